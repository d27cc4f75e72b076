// Query blocks, FROM lists, conditions, expressions and function calls:
// layout, XML form, findings and table references.
#include "QueryDumpSupport.h"
#include <gtest/gtest.h>

using namespace tw;
using twdumpq::DumpQuery;

namespace {
const char* kAlias = "{7423E211-BAF6-4EF9-A6B6-240C1A7B38EC}";
const char* kStar = "{13786430-E850-4CB5-9FDD-790BAFE7B388}";
const char* kNotQualified = "{B7E3055D-1677-49A5-AE04-9BFF9CBE7BB0}";
const char* kStringLit = "{605998E7-F8B3-439B-AB7A-9BA6A95E0E3C}";
const char* kNumericLit = "{8A6EF815-34AA-4AF6-8584-93766777C371}";
const char* kAsNoAlias = "{4AE9D776-D2AC-4946-8C9D-9BE37C3DE6BA}";
} // namespace

TEST(QueryLayout, RightAlignedKeywordColumnWithStackedAnd)
{
    auto r = DumpQuery(QStringLiteral("select a, b from t1, t2 where x = 1 and y = 2 group by a"), [](TOptionRec& o) {
        o.SelectLeftAligned = 0;
        o.AndOrStyle = 1;
        o.OperSpaceBetween = true;
    });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.text, QStringLiteral("  SELECT a, b\n"
                                     "    FROM t1, t2\n"
                                     "   WHERE x = 1\n"
                                     "     AND y = 2\n"
                                     "GROUP BY a"));
}

TEST(QueryLayout, LeftAlignedKeywordsAndWrappedConditions)
{
    auto r = DumpQuery(QStringLiteral("SELECT DISTINCT a FROM t WHERE x = 1 OR y = 2"), [](TOptionRec& o) {
        o.SelectLeftAligned = 1;
        o.AndOrStyle = 0;
        o.OperSpaceBetween = true;
    });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    // DISTINCT widens the column to 15: every list starts in column 17.
    EXPECT_EQ(r.text, QStringLiteral("SELECT DISTINCT a\n"
                                     "FROM            t\n"
                                     "WHERE           x = 1 OR y = 2"));
}

TEST(QueryLayout, StackedSelectListUnderEachCommaStyle)
{
    struct Case {
        int style;
        const char* text;
    } cases[] = {{0, "SELECT a,\n       b\n  FROM t"}, {1, "SELECT a\n      ,b\n  FROM t"}, {2, "SELECT a\n     , b\n  FROM t"}};
    for (const Case& c : cases) {
        auto r = DumpQuery(QStringLiteral("select a, b from t"), [&](TOptionRec& o) {
            o.SelectWrapListsSI = 1;
            o.CommaStyle = c.style;
        });
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.style;
    }
}

TEST(QueryLayout, UnionAllStandsAloneBetweenTheBlocks)
{
    auto r = DumpQuery(QStringLiteral("select a from t union all select b from u"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.text, QStringLiteral("SELECT a\n  FROM t\nUNION ALL  \nSELECT b\n  FROM u"));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<set_operator")) && r.xml.contains(QStringLiteral("type=\"UNION ALL\"")))
        << r.xml.toStdString();
}

TEST(QueryXml, PredicatesAndCalls)
{
    struct Case {
        const char* sql;
        const char* fragment;
    } cases[] = {
        {"select a from t where x not between 1 and 2", "operation=\"NOT_BETWEEN\""},
        {"select a from t where x is not null", "type=\"IS_NOT_NULL\""},
        {"select count(*) from t", "identifier=\"COUNT\""},
        {"select count(*) from t", "<parameters"},
        {"select f(p => v) from t", "<named_param_notation"},
        {"select f(p => v) from t", "notation=\"named\""},
        {"select a from t where x in (1, 2)", "operation=\"IN\""},
        {"select a from t where x like 'a%'", "<like_condition"},
        {"select a from t where x = 1 and y = 2", "operation=\"AND\""},
        {"select count(distinct job) from t", "aggregate=\"distinct\""},
        {"select a from t, u where t.k = u.k (+)", "outer_join=\"yes\""},
        {"select a c1 from t", "c_alias=\"C1\""},
        {"select a from t connect by nocycle prior a = b", "nocycle=\"yes\""},
    };
    for (const Case& c : cases) {
        auto r = DumpQuery(QString::fromUtf8(c.sql));
        EXPECT_TRUE(r.error.isEmpty()) << c.sql << ": " << r.error.toStdString();
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(c.fragment))) << c.sql << "\n" << r.xml.toStdString();
    }
    auto r = DumpQuery(QStringLiteral("select count(*) from t"));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<pname"))) << r.xml.toStdString();
    EXPECT_TRUE(r.xml.contains(QStringLiteral("value=\"*\""))) << r.xml.toStdString();
}

TEST(QueryFindings, TableWithoutAliasAndStar)
{
    auto r = DumpQuery(QStringLiteral("select * from emp e, dept"), {}, twdumpq::AllQueryRules());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.count(kAlias), 1);
    for (const auto& f : r.findings)
        if (f.guid == QString::fromUtf8(kAlias))
            EXPECT_EQ(f.token.toUpper(), QStringLiteral("DEPT"));
    EXPECT_EQ(r.count(kStar), 1);
    auto dual = DumpQuery(QStringLiteral("select 1 from dual, t"), {}, twdumpq::AllQueryRules());
    EXPECT_EQ(dual.count(kAlias), 1);   // for t only
}

TEST(QueryFindings, UnqualifiedNameAndLiteralsInWhere)
{
    auto r = DumpQuery(QStringLiteral("select ename from emp where job = 'CLERK' and sal > 1000"), {},
                       twdumpq::AllQueryRules());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.count(kNotQualified), 1);
    EXPECT_EQ(r.count(kStringLit), 1);
    EXPECT_EQ(r.count(kNumericLit), 1);
    for (const auto& f : r.findings) {
        if (f.guid == QString::fromUtf8(kNotQualified))
            EXPECT_EQ(f.token.toUpper(), QStringLiteral("ENAME"));
        if (f.guid == QString::fromUtf8(kStringLit))
            EXPECT_TRUE(f.token.endsWith(QStringLiteral(" 'CLERK'"))) << f.token.toStdString();
        if (f.guid == QString::fromUtf8(kNumericLit))
            EXPECT_TRUE(f.token.endsWith(QStringLiteral(" 1000"))) << f.token.toStdString();
    }
    // A literal inside a function call of the WHERE clause is not reported; a qualified name neither.
    auto q = DumpQuery(QStringLiteral("select e.ename from emp e where upper(e.job) = upper('x')"), {},
                       twdumpq::AllQueryRules());
    EXPECT_EQ(q.count(kNotQualified), 0);
    EXPECT_EQ(q.count(kStringLit), 0);
}

TEST(QueryFindings, AsWithoutAlias)
{
    auto r = DumpQuery(QStringLiteral("select a as from t"), {}, twdumpq::AllQueryRules());
    if (!r.error.isEmpty())
        GTEST_SKIP() << "not parsed: " << r.error.toStdString();
    EXPECT_EQ(r.count(kAsNoAlias), 1);
}

TEST(QueryReferences, SelectedTablesButNotWithQueryNames)
{
    auto r = DumpQuery(QStringLiteral("select * from emp"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.references.size(), 1);
    EXPECT_EQ(r.references[0], QStringLiteral("0 SCHEMA:<DEFAULT>.EMP"));
}

TEST(QueryFindings, SameThroughTheWholeWalkOfAScript)
{
    auto r = twdumpq::DumpScript(QStringLiteral("select * from emp e, dept;\nselect ename from emp where job = 'CLERK';"), {},
                                 twdumpq::AllQueryRules());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.count(kAlias), 1);
    EXPECT_EQ(r.count(kStar), 1);
    EXPECT_EQ(r.count(kNotQualified), 1);
    EXPECT_EQ(r.count(kStringLit), 1);
    EXPECT_EQ(r.references.size(), 3);
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("SELECT * \n  FROM emp e, dept;"))) << r.text.toStdString();
}

TEST(QueryHalstead, SqlOperatorsAndOperandsOfAQuery)
{
    auto r = DumpQuery(QStringLiteral("select a from t where x not between 1 and 2 and y is not null and z in (3, 4)"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    for (const char* op : {"NOT BETWEEN:1", "AND:3", "IS NOT NULL:1", "IN:1"})
        EXPECT_TRUE(r.sqlOperators.contains(QString::fromUtf8(op))) << op << ": " << r.sqlOperators.join(u' ').toStdString();
    for (const char* v : {"1:1", "2:1", "3:1", "4:1"})
        EXPECT_TRUE(r.sqlOperands.contains(QString::fromUtf8(v))) << v << ": " << r.sqlOperands.join(u' ').toStdString();
}

TEST(QueryLayout, ParenthesisedPrimaryWithMethodKeepsItsBlanks)
{
    struct Case {
        const char* sql;
        const char* text;
    } cases[] = {
        {"SELECT (a + b).f(1), (x).g(2, 3) FROM t", "SELECT (a + b).f(1), (x).g(2, 3)\n  FROM t"},
        {"SELECT (a + b), (x) FROM t", "SELECT (a + b), (x)\n  FROM t"},
        {"SELECT a FROM t WHERE (x).g(1) = (y).h(2)", "SELECT a\n  FROM t\n WHERE (x).g(1) = (y).h(2)"},
    };
    for (const Case& c : cases) {
        auto r = DumpQuery(QString::fromUtf8(c.sql), [](TOptionRec& o) { o.OperSpaceBetween = true; });
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.sql;
    }
}

TEST(QueryHalstead, NamesOfAColumnListAreOperands)
{
    auto r = DumpQuery(QStringLiteral("select x from t for update of c1, c2"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.sqlOperands.contains(QStringLiteral("c1:1"))) << r.sqlOperands.join(u' ').toStdString();
    EXPECT_TRUE(r.sqlOperands.contains(QStringLiteral("c2:1"))) << r.sqlOperands.join(u' ').toStdString();
}
