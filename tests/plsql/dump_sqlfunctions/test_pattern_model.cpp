// MATCH_RECOGNIZE and the MODEL clause: the box layouts, the pattern's
// joining and breaking, and the attributes of the XML form.
#include "SqlFunctionsSupport.h"
#include <gtest/gtest.h>

using namespace tw;
using twsqlf::Dump;
using twsqlf::Lines;

namespace {
const QString kTicker = QStringLiteral(
    "select * from ticker match_recognize ("
    " measures strt.tstamp as start_tstamp, last(up.tstamp) end_tstamp"
    " one row per match after match skip to last up"
    " pattern (strt down+ up+ | c{2,3}?) subset u = (up, down)"
    " define down as down.price < prev(down.price), up as up.price > 1) mr;");
} // namespace

TEST(RowPattern, ClauseBoxWithPartsOneStepIn)
{
    auto r = Dump(kTicker);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(Lines(r.text, QStringLiteral("MATCH_RECOGNIZE"), QStringLiteral(") mr")),
              QStringLiteral("       MATCH_RECOGNIZE(\n"
                             "         MEASURES \n"
                             "           strt.tstamp AS start_tstamp, last(up.tstamp) end_tstamp\n"
                             "         ONE ROW PER MATCH \n"
                             "         AFTER MATCH SKIP TO LAST up\n"
                             "         PATTERN (strt down+ up+ | c{2,3}?)\n"
                             "         SUBSET u = (up, down)\n"
                             "         DEFINE down AS down.price < prev(down.price), up AS up.price > 1\n"
                             "       ) mr;"))
        << r.text.toStdString();
    for (const char* fragment :
         {"<row_pattern_clause", "quantifier_mask=\"+\"", "iterations_min=\"2\"", "iterations_max=\"3\"",
          "reluctant=\"true\"", "value=\"one row\"", "value=\"to last\"", "variable_name=\"up\"",
          "c_alias=\"start_tstamp\"", "<row_pattern_subset_clause", "<variable_names"})
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(fragment))) << fragment << "\n" << r.xml.toStdString();
}

TEST(RowPattern, FlushToRightMarginKeepsEveryPartAtTheOrigin)
{
    auto r = Dump(kTicker, [](TOptionRec& o) { o.FlushToRightMargin = true; });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QString box = Lines(r.text, QStringLiteral("MATCH_RECOGNIZE"), QStringLiteral(") mr"));
    EXPECT_TRUE(box.contains(QStringLiteral("\n       PATTERN (strt")) && box.contains(QStringLiteral("\n       DEFINE down")))
        << box.toStdString();
}

TEST(RowPattern, DefineKeepsAsUpperCaseUnderLowerKeywords)
{
    auto r = Dump(kTicker, [](TOptionRec& o) { o.KeywordCase = 2; });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("define down AS down.price"))) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("pattern (strt"))) << r.text.toStdString();
}

TEST(RowPattern, SkipToAndEmptyAndExcludedPatterns)
{
    struct Case {
        const char* clause;
        const char* text;
        const char* xml;
        bool quantifierElement;
    } cases[] = {
        {"after match skip past last row pattern (a)", "AFTER MATCH SKIP PAST LAST ROW", "value=\"past last row\"", false},
        {"after match skip to next row pattern (a)", "AFTER MATCH SKIP TO NEXT ROW", "value=\"to next row\"", false},
        {"after match skip to first b pattern (a)", "AFTER MATCH SKIP TO FIRST b", "value=\"to first\"", false},
        {"pattern (() a)", "PATTERN (( ) a)", "<row_pattern_primary", false},
        {"pattern (^ a {- b -} $)", "PATTERN (^ a{-b-} $)", "position=\"^\"", false},
        {"pattern (permute (a, b) c*)", "PATTERN (PERMUTE(a, b) c*)", "<row_pattern_permute", true},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("select * from t match_recognize (%1 define a as a.x > 1);")
                          .arg(QString::fromUtf8(c.clause)));
        ASSERT_TRUE(r.error.isEmpty()) << c.clause << ": " << r.error.toStdString();
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(c.text))) << c.clause << "\n" << r.text.toStdString();
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(c.xml))) << c.clause << "\n" << r.xml.toStdString();
        EXPECT_EQ(r.xml.contains(QStringLiteral("<row_pattern_quantifier")), c.quantifierElement) << c.clause;
    }
}

TEST(RowPattern, OrderByFollowsPartitionByUntilTheMargin)
{
    struct Case {
        const char* clause;
        int margin;
        const char* lines;
    } cases[] = {
        {"partition by s order by ts", 90, "         PARTITION BY s ORDER BY ts\n         PATTERN (a)"},
        {"partition by s order by ts", 34, "         PARTITION BY s\n         ORDER BY ts\n         PATTERN (a)"},
        {"order by ts, s desc", 90, "         ORDER BY ts, s DESC\n         PATTERN (a)"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("select * from t match_recognize (%1 pattern (a) define a as a.x > 1);")
                          .arg(QString::fromUtf8(c.clause)),
                      [&](TOptionRec& o) { o.RightMargin = c.margin; });
        ASSERT_TRUE(r.error.isEmpty()) << c.clause << ": " << r.error.toStdString();
        EXPECT_EQ(Lines(r.text, QStringLiteral("BY"), QStringLiteral("PATTERN")), QString::fromUtf8(c.lines))
            << c.clause << "\n" << r.text.toStdString();
        EXPECT_TRUE(r.xml.contains(QStringLiteral("<order_by_clause"))) << r.xml.toStdString();
    }
}

TEST(RowPattern, LongAlternativesBreakByCommaStyle)
{
    struct Case {
        int style;
        const char* lines;
    } cases[] = {
        {0, "         PATTERN (aaaaaaaa bbbbbbbb |\n           cccccccc dddddddd |\n           eeeeeeee ffffffff gggggggg)"},
        {1, "         PATTERN (aaaaaaaa bbbbbbbb\n          |cccccccc dddddddd\n          |eeeeeeee ffffffff gggggggg)"},
        {2, "         PATTERN (aaaaaaaa bbbbbbbb\n         | cccccccc dddddddd\n         | eeeeeeee ffffffff gggggggg)"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("select * from t match_recognize (pattern (aaaaaaaa bbbbbbbb | cccccccc dddddddd "
                                     "| eeeeeeee ffffffff gggggggg) define aaaaaaaa as 1 = 1);"),
                      [&](TOptionRec& o) {
                          o.CommaStyle = c.style;
                          o.RightMargin = 50;
                      });
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(Lines(r.text, QStringLiteral("PATTERN"), QStringLiteral("gggggggg")), QString::fromUtf8(c.lines))
            << "CommaStyle " << c.style << "\n" << r.text.toStdString();
    }
}

// ---- MODEL

namespace {
const QString kModel = QStringLiteral(
    "select country, prod, year, s from sales_view_ref"
    " model ignore nav unique dimension return all rows"
    " partition by (country) dimension by (prod, year) measures (sale s)"
    " rules upsert sequential order"
    " (s[prod = 'Mouse Pad', year = 2000] = s['Mouse Pad', 1998] + s['Mouse Pad', 1999],"
    " s['Standard Mouse', 2001] = s['Standard Mouse', 2000]);");
} // namespace

TEST(ModelClause, BoxUnderTheKeywordColumn)
{
    auto r = Dump(kModel);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(Lines(r.text, QStringLiteral("MODEL"), QStringLiteral("  )")),
              QStringLiteral(" MODEL\n"
                             "   IGNORE NAV UNIQUE DIMENSION\n"
                             "   RETURN ALL ROWS \n"
                             "   PARTITION BY(country)\n"
                             "   DIMENSION BY(prod, year)\n"
                             "   MEASURES(sale s)\n"
                             "   RULES UPSERT SEQUENTIAL ORDER\n"
                             "   (\n"
                             "     s[prod = 'Mouse Pad', year = 2000] = \n"
                             "       s['Mouse Pad', 1998] + s['Mouse Pad', 1999],\n"
                             "     s['Standard Mouse', 2001] = s['Standard Mouse', 2000]\n"
                             "   );"))
        << r.text.toStdString();
    for (const char* fragment : {"<model_clause", "nav=\"IGNORE\"", "unique=\"DIMENSION\"", "return_rows=\"ALL\"",
                                 "<main_model", "<model_column_clauses", "<partition_by", "update_insert=\"UPSERT\"",
                                 "order=\"SEQUENTIAL\"", "<model_rules_list", "<model_rule", "<cell_assignment",
                                 "<model_single_cell_references", "<reference"})
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(fragment))) << fragment << "\n" << r.xml.toStdString();
}

TEST(ModelClause, AttributesFollowTheKeywordCase)
{
    auto r = Dump(kModel, [](TOptionRec& o) { o.KeywordCase = 2; });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.xml.contains(QStringLiteral("nav=\"ignore\""))) << r.xml.toStdString();
}

TEST(ModelClause, RulesWithoutKeywordForLoopsAndAny)
{
    auto r = Dump(QStringLiteral("select * from t model dimension by (d) measures (m)"
                                 " (m[for d from 1 to 10 increment 1] = 0, m[any] = 1,"
                                 " m[for d in (1, 2)] = 2, m[for (d) in ((1, 2))] = 3);"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QString box = Lines(r.text, QStringLiteral("MEASURES"), QStringLiteral("   )"));
    EXPECT_TRUE(box.contains(QStringLiteral("\n   (\n     m[FOR d FROM 1 TO 10 INCREMENT 1] = 0"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("m[ANY] = 1"))) << box.toStdString();
    for (const char* fragment : {"<single_column_for_loop", "<range", "<increment", "<dimension_column", "any=\"yes\"",
                                 "<in", "<multi_column_for_loop", "<dimension_columns"})
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(fragment))) << fragment << "\n" << r.xml.toStdString();
}

TEST(ModelClause, SecondRuleBreaksByCommaStyle)
{
    struct Case {
        int style;
        const char* lines;
    } cases[] = {
        {0, "     m[1] = 10000000000,\n     m[2] = 20000000000"},
        {1, "     m[1] = 10000000000\n    , m[2] = 20000000000"},
        {2, "     m[1] = 10000000000\n   , m[2] = 20000000000"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("select * from t model dimension by (d) measures (m)"
                                     " rules (m[1] = 10000000000, m[2] = 20000000000);"),
                      [&](TOptionRec& o) {
                          o.CommaStyle = c.style;
                          o.RightMargin = 30;
                      });
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(Lines(r.text, QStringLiteral("m[1]"), QStringLiteral("m[2]")), QString::fromUtf8(c.lines))
            << "CommaStyle " << c.style << "\n" << r.text.toStdString();
    }
}

TEST(ModelClause, OrderOptionMovesOnlyWhenItDoesNotFit)
{
    struct Case {
        const char* rules;
        int margin;
        const char* lines;
    } cases[] = {
        {"rules update sequential order", 90, "   RULES UPDATE SEQUENTIAL ORDER\n   ("},
        {"rules update sequential order", 30, "   RULES UPDATE\n     SEQUENTIAL ORDER\n   ("},
        {"rules update", 12, "   RULES UPDATE\n   ("},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("select * from t model dimension by (d) measures (m) %1 (m[1] = 1);")
                          .arg(QString::fromUtf8(c.rules)),
                      [&](TOptionRec& o) { o.RightMargin = c.margin; });
        ASSERT_TRUE(r.error.isEmpty()) << c.rules << ": " << r.error.toStdString();
        EXPECT_EQ(Lines(r.text, QStringLiteral("RULES"), QStringLiteral("(")), QString::fromUtf8(c.lines))
            << c.rules << "\n" << r.text.toStdString();
    }
}
