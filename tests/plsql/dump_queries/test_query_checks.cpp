// Naming checks of datasets and sequences in queries, WITH query names,
// keyword widths and grouping lists.
#include "QueryDumpSupport.h"
#include "plsql/tree/generated/Nodes.h"
#include <gtest/gtest.h>

using namespace tw;
using twdumpq::DumpQuery;

namespace {
const char* kNaming = "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}";

template <class T>
T* findFirst(TSTNode* n, const std::function<bool(T*)>& pred = {})
{
    if (!n)
        return nullptr;
    if (auto* t = dynamic_cast<T*>(n); t && (!pred || pred(t)))
        return t;
    if (n->ChildNodes())
        for (TSTNode* c : *n->ChildNodes())
            if (T* t = findFirst<T>(c, pred))
                return t;
    return nullptr;
}
} // namespace

TEST(QueryNaming, DatasetNameAgainstItsPatterns)
{
    auto on = [](TOptionRec& o) {
        o.NT_Dataset_Flag = true;
        o.NT_Dataset = QStringLiteral("^t_");
    };
    auto r = DumpQuery(QStringLiteral("select a from emp"), on, twdumpq::AllQueryRules());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.count(kNaming), 1);
    for (const auto& f : r.findings)
        if (f.guid == QString::fromUtf8(kNaming))
            EXPECT_EQ(f.token, QStringLiteral("\tDataset Name\t: \temp\t;   Pattern: \t/^t_/"));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("name_tpl_violation=\"yes\""))) << r.xml.toStdString();

    EXPECT_EQ(DumpQuery(QStringLiteral("select a from t_emp"), on, twdumpq::AllQueryRules()).count(kNaming), 0);
    auto off = DumpQuery(QStringLiteral("select a from emp"), [](TOptionRec& o) { o.NT_Dataset = QStringLiteral("^t_"); },
                         twdumpq::AllQueryRules());
    EXPECT_EQ(off.count(kNaming), 0);
}

TEST(QueryNaming, SequenceOfNextvalAndCurrval)
{
    auto on = [](TOptionRec& o) {
        o.NT_Sequence_Flag = true;
        o.NT_Sequence = QStringLiteral("_seq$");
    };
    struct Case {
        const char* sql;
        int findings;
    } cases[] = {{"select emp_s.nextval from dual", 1},
                 {"select emp_seq.nextval from dual", 0},
                 {"select scott.emp_s.currval from dual", 1},
                 {"select scott.emp_seq.currval from dual", 0},
                 {"select emp_s.other from dual", 0}};
    for (const Case& c : cases) {
        auto r = DumpQuery(QString::fromUtf8(c.sql), on, twdumpq::AllQueryRules());
        EXPECT_TRUE(r.error.isEmpty()) << c.sql << ": " << r.error.toStdString();
        EXPECT_EQ(r.count(kNaming), c.findings) << c.sql;
        for (const auto& f : r.findings)
            if (f.guid == QString::fromUtf8(kNaming))
                EXPECT_TRUE(f.token.startsWith(QStringLiteral("\tSequence Name\t: \temp_s\t"))) << c.sql;
    }
}

TEST(QueryReferences, WithQueryNameIsNotATable)
{
    bool checked = false;
    twdumpq::VisitTree(QStringLiteral("with w as (select a from emp) select a from w"), [&](Tcompilation* root) {
        auto* w = findFirst<Ttable_range>(root, [](Ttable_range* t) {
            return t->ftable_name1 && t->ftable_name1->f_T_ALIAS_IDENT.compare(QStringLiteral("w"), Qt::CaseInsensitive) == 0;
        });
        auto* emp = findFirst<Ttable_range>(root, [](Ttable_range* t) {
            return t->ftable_name1 && t->ftable_name1->f_T_ALIAS_IDENT.compare(QStringLiteral("emp"), Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(w, nullptr);
        ASSERT_NE(emp, nullptr);
        EXPECT_TRUE(w->IsAncestorSubqueryFactoringQueryName(QStringLiteral("w")));
        EXPECT_TRUE(w->IsAncestorSubqueryFactoringQueryName(QStringLiteral("W")));
        EXPECT_FALSE(w->IsAncestorSubqueryFactoringQueryName(QStringLiteral("s.w")));   // dotted: always a table
        EXPECT_FALSE(emp->IsAncestorSubqueryFactoringQueryName(QStringLiteral("emp")));
        checked = true;
    });
    EXPECT_TRUE(checked);
}

TEST(QueryLayout, KeywordColumnCountsNeitherHavingNorNocycle)
{
    auto r = DumpQuery(QStringLiteral("select a from t having count(*) > 1"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.text, QStringLiteral("SELECT a\n  FROM t\nHAVING count(*) > 1"));
    auto c = DumpQuery(QStringLiteral("select a from t connect by nocycle prior a = b"));
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_EQ(c.text, QStringLiteral("    SELECT a\n      FROM t\nCONNECT BY NOCYCLE PRIOR a = b"));
    EXPECT_TRUE(c.xml.contains(QStringLiteral("nocycle=\"yes\""))) << c.xml.toStdString();
}

TEST(QueryLayout, GroupingListStyles)
{
    struct Case {
        int wrap;
        int comma;
        const char* text;
    } cases[] = {{0, 0, "  SELECT a\n    FROM t\nGROUP BY a, b, c"},
                 {1, 0, "  SELECT a\n    FROM t\nGROUP BY a,\n         b,\n         c"},
                 {1, 1, "  SELECT a\n    FROM t\nGROUP BY a\n        ,b\n        ,c"},
                 {1, 2, "  SELECT a\n    FROM t\nGROUP BY a\n       , b\n       , c"}};
    for (const Case& c : cases) {
        auto r = DumpQuery(QStringLiteral("select a from t group by a, b, c"), [&](TOptionRec& o) {
            o.SelectWrapListsTOG = c.wrap;
            o.CommaStyle = c.comma;
        });
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.wrap << "/" << c.comma;
    }
    auto r = DumpQuery(QStringLiteral("select a from t group by rollup (a, b)"));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<rollup")) && r.xml.contains(QStringLiteral("<grouping_expression_list")))
        << r.xml.toStdString();
    auto s = DumpQuery(QStringLiteral("select a from t group by grouping sets ((a), b)"));
    EXPECT_TRUE(s.xml.contains(QStringLiteral("<grouping_sets_clause"))) << s.xml.toStdString();
}

TEST(QueryLayout, AndOrStyleTwoStacksOnlyOnOverflow)
{
    auto opts = [](int margin) {
        return [margin](TOptionRec& o) {
            o.AndOrStyle = 2;
            o.RightMargin = margin;
        };
    };
    const QString q = QStringLiteral("select a from t where x = 1 and (y = 2 or z = 3)");
    EXPECT_EQ(DumpQuery(q, opts(80)).text, QStringLiteral("SELECT a\n  FROM t\n WHERE x = 1 AND (y = 2 OR z = 3)"));
    EXPECT_EQ(DumpQuery(q, opts(30)).text,
              QStringLiteral("SELECT a\n  FROM t\n WHERE x = 1\n   AND (y = 2\n    OR z = 3)"));
}
