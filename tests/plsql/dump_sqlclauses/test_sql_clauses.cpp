// WITH, PIVOT/UNPIVOT, joins, flashback, sampling, analytic clauses, row
// limiting and the special SQL functions: layout and XML form.
#include "QueryDumpSupport.h"
#include "../dump_units/DumpUnitsSupport.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;
using twdumpq::DumpQuery;

namespace {

QString lines(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* s : l)
        r << QString::fromUtf8(s);
    return r.join(u'\n');
}

// The XML form holds every fragment, and none of the absent ones.
void expectXml(const twdumpq::QueryDump& r, std::initializer_list<const char*> present,
               std::initializer_list<const char*> absent = {})
{
    for (const char* f : present)
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(f))) << f << "\n" << r.xml.toStdString();
    for (const char* f : absent)
        EXPECT_FALSE(r.xml.contains(QString::fromUtf8(f))) << f << "\n" << r.xml.toStdString();
}

} // namespace

TEST(WithClause, ItemsStepInAndTheMainQueryReturnsToWith)
{
    struct Case {
        const char* sql;
        QString text;
    } cases[] = {
        {"with q as (select 1 from dual) select * from q",
         lines({"WITH", "  q AS", "    (SELECT 1", "       FROM dual)", "SELECT * ", "  FROM q"})},
        {"with q as (select 1 from dual), r (x, y) as (select 2, 3 from dual) select * from q",
         lines({"WITH", "  q AS", "    (SELECT 1", "       FROM dual),", "  r(x, y) AS", "    (SELECT 2, 3",
                "       FROM dual)", "SELECT * ", "  FROM q"})},
        // In a FROM item WITH, its items and the main SELECT keep the column of the query.
        {"select * from (with q as (select 1 a from dual) select a from q) x",
         lines({"SELECT * ", "  FROM (WITH", "          q AS", "            (SELECT 1 a", "               FROM dual)",
                "        SELECT a", "          FROM q) x"})},
    };
    for (const Case& c : cases) {
        auto r = DumpQuery(QString::fromUtf8(c.sql));
        ASSERT_TRUE(r.error.isEmpty()) << c.sql << ": " << r.error.toStdString();
        EXPECT_EQ(r.text, c.text) << c.sql;
    }
    // A PL/SQL declaration, a step in, leaves the main query its own keyword column.
    auto f = DumpQuery(QStringLiteral("with function f return number is begin return 1; end; select f from dual"));
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_TRUE(f.text.startsWith(QStringLiteral("WITH\n  FUNCTION f"))) << f.text.toStdString();
    EXPECT_TRUE(f.text.endsWith(QStringLiteral("\nSELECT f\n  FROM dual"))) << f.text.toStdString();
    expectXml(f, {"<plsql_declarations_list"});
}

TEST(WithClause, SearchAndCycleClauses)
{
    auto r = DumpQuery(QStringLiteral("with r (a, b) as (select 1, 2 from dual) search depth first by a asc, b desc set ord "
                                      "cycle a set is_cycle to 'Y' default 'N' select * from r"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("\n  SEARCH DEPTH FIRST BY a ASC, b DESC SET ord\n"
                                               "  CYCLE a SET is_cycle TO 'Y' DEFAULT 'N'\n")))
        << r.text.toStdString();
    expectXml(r, {"<subquery_block", "query_name=\"r\"", "<search_clause", "ordering_column=\"ord\"",
                  "alias=\"a\" dir=\"asc\"", "alias=\"b\" dir=\"desc\"", "to_value=\"'Y'\"", "default_value=\"'N'\"",
                  "<mark_c_alias"});

    // An ordering item that would pass the margin starts a line one step in.
    auto narrow = DumpQuery(QStringLiteral("with r (a, b) as (select 1, 2 from dual) search breadth first by "
                                           "a_long_column, b_long_column set ord select * from r"),
                            [](TOptionRec& o) { o.RightMargin = 40; });
    EXPECT_TRUE(narrow.text.contains(QStringLiteral("  SEARCH BREADTH FIRST BY a_long_column, \n    b_long_column SET ord")))
        << narrow.text.toStdString();

    auto plain = DumpQuery(QStringLiteral("with q as (select 1 from dual) select * from q"));
    expectXml(plain, {"<with_clause", "<subquery_factoring_clause"}, {"<search_clause", "<cycle_clause"});
}

TEST(PivotClause, PositionAgainstTheAliasAndXml)
{
    struct Case {
        const char* sql;
        const char* from;   // the text from the table on
    } cases[] = {
        {"select * from t pivot (sum(x) for y in (1 a, 2 b)) p", "t\n       PIVOT(sum(x) FOR y IN (1 a, 2 b)) p"},
        {"select * from t p pivot (sum(x) for y in (1 a, 2 b))", "t p\n       PIVOT(sum(x) FOR y IN (1 a, 2 b))"},
        // UNPIVOT keeps its side of the alias, as PIVOT does: moved, the alias
        // would name the other row source.
        {"select * from t a unpivot (v for c in (x as 'X', y as 'Y'))",
         "t a\n       UNPIVOT(v FOR c IN (x AS 'X', y AS 'Y'))"},
        {"select * from t unpivot (v for c in (x as 'X', y as 'Y')) a",
         "t\n       UNPIVOT(v FOR c IN (x AS 'X', y AS 'Y')) a"},
        {"select * from t unpivot exclude nulls ((v1, v2) for c in ((x, y) as ('X', 'Y'), z as 'Z'))",
         "t\n       UNPIVOT EXCLUDE NULLS ((v1, v2) FOR c IN ((x, y) AS('X', 'Y'), z AS 'Z'))"},
    };
    for (const Case& c : cases) {
        auto r = DumpQuery(QString::fromUtf8(c.sql));
        ASSERT_TRUE(r.error.isEmpty()) << c.sql << ": " << r.error.toStdString();
        EXPECT_EQ(r.text, QStringLiteral("SELECT * \n  FROM ") + QString::fromUtf8(c.from)) << c.sql;
    }

    auto x = DumpQuery(QStringLiteral("select * from t pivot xml (sum(x) s for y in (any, any))"));
    EXPECT_TRUE(x.text.endsWith(QStringLiteral("PIVOT XML(sum(x) s FOR y IN (ANY, ANY))"))) << x.text.toStdString();
    // The ANY items stand directly in the IN clause.
    EXPECT_TRUE(x.xml.contains(QRegularExpression(
        QStringLiteral("<pivot_in_clause [^>]*>\\s*<pivot_in_clause_any [^>]*/>\\s*<pivot_in_clause_any"))))
        << x.xml.toStdString();
    expectXml(x, {"xml=\"yes\"", "<pivot_aggregate_function_list", "<subprogram_call", "<pivot_for_clause"});

    auto nulls = DumpQuery(QStringLiteral("select * from t unpivot include nulls (v for c in (x as 1))"));
    expectXml(nulls, {"nulls=\"include\"", "<unpivot_in_clause_element_list", "<unpivot_column_mapping"});
    auto none = DumpQuery(QStringLiteral("select * from t unpivot (v for c in (x as 1))"));
    expectXml(none, {"<unpivot_clause"}, {"nulls="});
}

TEST(PivotClause, ForAndInMoveLeftOfTheOriginNearTheMargin)
{
    auto r = DumpQuery(QStringLiteral("select * from t pivot (sum(amount_sold) for y in (1 a))"),
                       [](TOptionRec& o) { o.RightMargin = 34; });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.text, lines({"SELECT * ", "  FROM t", "       PIVOT(sum(amount_sold)", "       FOR y IN (1 a))"}));

    // A value list flows and continues under its first item near the margin.
    auto list = DumpQuery(QStringLiteral("select * from t pivot (sum(x) for y in (10 ten, 20 twenty, 30 thirty, 40 forty))"),
                          [](TOptionRec& o) { o.RightMargin = 50; });
    EXPECT_EQ(list.text, lines({"SELECT * ", "  FROM t", "       PIVOT(sum(x) FOR y IN (10 ten, 20 twenty, ",
                                "                              30 thirty, 40 forty))"}));

    // Two ANY items take 8 columns.
    dumpunits::Script s(QStringLiteral("select * from t pivot xml (sum(x) for y in (any, any));"));
    auto* any = dumpunits::findFirst<Tpivot_in_clause_any_s>(s.tree.root);
    ASSERT_TRUE(any);
    TContextRec c;
    EXPECT_EQ(any->GetEstLen(c), 8);
}

TEST(Joins, KeywordsLinesAndJoinType)
{
    struct Case {
        const char* sql;
        QString from;
        const char* joinType;   // nullptr: no attribute
    } cases[] = {
        {"select a from t1 a left outer join t2 b on a.id = b.id",
         lines({"t1 a", "       LEFT OUTER JOIN t2 b", "         ON a.id = b.id"}), "left outer"},
        {"select a from t1 natural join t2", lines({"t1", "       NATURAL JOIN t2"}), "natural"},
        {"select a from t1 natural left outer join t2", lines({"t1", "       NATURAL LEFT OUTER JOIN t2"}),
         "natural left outer"},
        {"select a from t1 cross join t2", lines({"t1", "       CROSS JOIN t2"}), "cross"},
        {"select a from t1 join t2 on t1.k = t2.k and t1.m = t2.m",
         lines({"t1", "       JOIN t2", "         ON t1.k = t2.k AND t1.m = t2.m"}), nullptr},
        {"select a from t1 a right outer join t2 b using (id)", lines({"t1 a", "       RIGHT OUTER JOIN t2 b USING(id)"}),
         "right outer"},
        {"select a from t1 a inner join t2 b on a.x = b.x", lines({"t1 a", "       INNER JOIN t2 b", "         ON a.x = b.x"}),
         "inner"},
    };
    for (const Case& c : cases) {
        auto r = DumpQuery(QString::fromUtf8(c.sql));
        ASSERT_TRUE(r.error.isEmpty()) << c.sql << ": " << r.error.toStdString();
        EXPECT_EQ(r.text, QStringLiteral("SELECT a\n  FROM ") + c.from) << c.sql;
        if (c.joinType)
            EXPECT_TRUE(r.xml.contains(QStringLiteral("<join_clause line=\"2\" pos=\"8\" join_type=\"%1\">")
                                           .arg(QString::fromUtf8(c.joinType))))
                << c.sql << "\n" << r.xml.toStdString();
        else
            EXPECT_FALSE(r.xml.contains(QStringLiteral("join_type="))) << r.xml.toStdString();
        expectXml(r, {"join_side=\"left\"", "join_side=\"right\""});
    }
    // ON continues under its condition, USING holds its columns.
    auto u = DumpQuery(QStringLiteral("select a from t1 join t2 using (id, k)"));
    EXPECT_TRUE(u.xml.contains(QRegularExpression(QStringLiteral("<using [^>]*>\\s*<identifier_list"))))
        << u.xml.toStdString();
}

TEST(Joins, EveryTableOfNestedJoinsIsReadOnce)
{
    auto r = DumpQuery(QStringLiteral("select 1 from t1 a join t2 b on a.k = b.k natural join (t3 c cross join t4 d) "
                                      "join t5 e on e.k = (select max(k) from t6)"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    QStringList tables;
    for (const QString& ref : r.references)
        tables << ref.section(u'.', -1);
    EXPECT_EQ(tables, QStringList({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"),
                                   QStringLiteral("T5"), QStringLiteral("T6")}))
        << r.references.join(u' ').toStdString();
}

TEST(Joins, AliasOfAJoinIsTheAliasOfItsLeftSide)
{
    struct Case {
        const char* sql;
        bool aliased;
    } cases[] = {{"select 1 from t1 a join t2 on 1 = 1;", true}, {"select 1 from t1 join t2 b on 1 = 1;", false}};
    for (const Case& c : cases) {
        dumpunits::Script s(QString::fromUtf8(c.sql));
        auto* j = dumpunits::findFirst<Tjoined_table>(s.tree.root);
        ASSERT_TRUE(j) << c.sql;
        EXPECT_EQ(j->AliasIsSpecified(), c.aliased) << c.sql;
    }
}

TEST(Flashback, VersionsAsOfAndSample)
{
    auto v = DumpQuery(QStringLiteral("select * from t versions between scn minvalue and 5 as of scn 3"));
    ASSERT_TRUE(v.error.isEmpty()) << v.error.toStdString();
    // AND ends just before the column of SCN; AS OF starts one column right of the origin.
    EXPECT_EQ(v.text, lines({"SELECT * ", "  FROM t VERSIONS BETWEEN SCN MINVALUE", "                      AND 5",
                             "         AS OF SCN 3"}));
    EXPECT_TRUE(v.xml.contains(QRegularExpression(QStringLiteral(
        "<flashback_query_clause [^>]*type=\"VERSIONS_BETWEEN\" bound_type=\"scn\">\\s*<lower_bound [^>]*>\\s*"
        "<identifier identifier=\"MINVALUE\"/>"))))
        << v.xml.toStdString();
    // The AS OF element stands beside the VERSIONS one, in the table reference.
    EXPECT_TRUE(v.xml.contains(QRegularExpression(
        QStringLiteral("</flashback_query_clause>\\s*<flashback_query_clause [^>]*type=\"SINGLE_VERSION\""))))
        << v.xml.toStdString();

    // AS OF alone still gives the table reference an empty lower bound.
    auto a = DumpQuery(QStringLiteral("select * from t as of timestamp sysdate e"));
    EXPECT_EQ(a.text, lines({"SELECT * ", "  FROM t AS OF TIMESTAMP sysdate e"}));
    EXPECT_TRUE(a.xml.contains(QRegularExpression(QStringLiteral(
        "<table_reference [^>]*>(\\s*<query_table_expression.*</query_table_expression>)?\\s*<lower_bound [^>]*/>"),
        QRegularExpression::DotMatchesEverythingOption)))
        << a.xml.toStdString();
    expectXml(a, {"bound_type=\"timestamp\"", "type=\"SINGLE_VERSION\""}, {"VERSIONS_BETWEEN"});

    auto s = DumpQuery(QStringLiteral("select * from t sample block (10) seed (5)"));
    EXPECT_EQ(s.text, lines({"SELECT * ", "  FROM t SAMPLE BLOCK(10) SEED(5)"}));
    expectXml(s, {"block=\"yes\"", "<sample_percent_expression", "<seed_value_expression"});
    expectXml(DumpQuery(QStringLiteral("select * from t")), {}, {"<sample_clause"});
}

TEST(AnalyticClause, WindowingBoundsInTheXml)
{
    auto r = DumpQuery(QStringLiteral("select sum(x) over (order by y rows unbounded preceding) from t"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.text, lines({"SELECT sum(x) OVER (ORDER BY y ROWS UNBOUNDED PRECEDING)", "  FROM t"}));
    EXPECT_TRUE(r.xml.contains(QRegularExpression(QStringLiteral(
        "<windowing_clause [^>]*window=\"rows\">\\s*<start_point [^>]*value=\"unbounded preceding\"/>\\s*"
        "<end_point [^>]*value=\"current row\"/>\\s*</windowing_clause>"))))
        << r.xml.toStdString();
    expectXml(r, {"<over_clause", "<analytic_clause", "<order_by_clause"});

    auto b = DumpQuery(QStringLiteral("select sum(x) over (order by y range between 1 preceding and current row) from t"));
    EXPECT_EQ(b.text, lines({"SELECT sum(x) OVER (ORDER BY y RANGE BETWEEN 1 PRECEDING AND CURRENT ROW)", "  FROM t"}));
    EXPECT_TRUE(b.xml.contains(QRegularExpression(QStringLiteral(
        "<start_point [^>]*value=\"expression\">\\s*<expression.*</start_point>\\s*<end_point [^>]*value=\"current row\"/>"),
        QRegularExpression::DotMatchesEverythingOption)))
        << b.xml.toStdString();
    expectXml(b, {"window=\"range\""});

    auto f = DumpQuery(QStringLiteral("select sum(x) over (order by y rows between unbounded preceding and 2 following) from t"));
    EXPECT_EQ(f.text, lines({"SELECT sum(x)", "       OVER (ORDER BY y ROWS BETWEEN UNBOUNDED PRECEDING AND 2 FOLLOWING)", "  FROM t"}));
    expectXml(f, {"<start_point line=\"2\" pos=\"38\" value=\"unbounded preceding\"/>",
                  "<end_point line=\"2\" pos=\"62\" value=\"expression\">"});

    auto e = DumpQuery(QStringLiteral("select row_number() over () from t"));
    EXPECT_EQ(e.text, lines({"SELECT row_number() OVER ()", "  FROM t"}));
    expectXml(e, {"<over_clause"}, {"<analytic_clause"});
}

TEST(AnalyticClause, OverBreaksOnlyPastTheMargin)
{
    // "SELECT sum(x)" is 13 long, "OVER (ORDER BY y)" 17 with its blank.
    struct Case {
        int margin;
        QString text;
    } cases[] = {{30, lines({"SELECT sum(x) OVER (ORDER BY y)", "  FROM t"})},
                 {29, lines({"SELECT sum(x)", "       OVER (ORDER BY y)", "  FROM t"})}};
    for (const Case& c : cases) {
        auto r = DumpQuery(QStringLiteral("select sum(x) over (order by y) from t"),
                           [&](TOptionRec& o) { o.RightMargin = c.margin; });
        EXPECT_EQ(r.text, c.text) << c.margin;
    }
}

TEST(AnalyticClause, KeepWithOverOnItsOwnLine)
{
    auto r = DumpQuery(QStringLiteral("select max(x) keep (dense_rank last order by y) over (partition by z) from t"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.text, lines({"SELECT max(x) KEEP(DENSE_RANK LAST ORDER BY y)", "          OVER( PARTITION BY z)", "  FROM t"}));
    // The partition clause stands beside "keep".
    EXPECT_TRUE(r.xml.contains(QRegularExpression(
        QStringLiteral("<keep [^>]*dense_rank=\"last\">.*</keep>\\s*<query_partition_clause"),
        QRegularExpression::DotMatchesEverythingOption)))
        << r.xml.toStdString();
}

TEST(RowLimiting, FetchAndOffsetLinesAndXml)
{
    auto n = DumpQuery(QStringLiteral("select a from t fetch next row only"));
    ASSERT_TRUE(n.error.isEmpty()) << n.error.toStdString();
    EXPECT_EQ(n.text, lines({"SELECT a", "  FROM t", " FETCH  NEXT ROW ONLY"}));
    expectXml(n, {"<row_limiting_clause", "<fetch line=\"3\" pos=\"2\" scope=\"NEXT\" only=\"yes\"/>"});

    auto p = DumpQuery(QStringLiteral("select a from t order by a offset 5 rows fetch first 10 percent rows with ties"));
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    // OFFSET fills the keyword width of 6; FETCH gets one filler blank.
    EXPECT_TRUE(p.text.endsWith(lines({"\nOFFSET 5 ROWS ", " FETCH  FIRST 10 PERCENT ROWS WITH TIES"}))) << p.text.toStdString();
    EXPECT_TRUE(p.xml.contains(QRegularExpression(QStringLiteral(
        "<fetch [^>]*scope=\"FIRST\" with_ties=\"yes\">\\s*<fetch [^>]*>\\s*<expression"))))
        << p.xml.toStdString();
    EXPECT_TRUE(p.xml.contains(QRegularExpression(QStringLiteral("<offset line=\"4\" pos=\"1\">\\s*<expression"))))
        << p.xml.toStdString();
    expectXml(p, {}, {"PERCENT", "percent"});

    // The attribute keeps the word whatever the keyword case; left-aligned keywords pad on the right.
    auto l = DumpQuery(QStringLiteral("select a from t order by a offset 1 row fetch first row only"), [](TOptionRec& o) {
        o.KeywordCase = 2;
        o.SelectLeftAligned = 1;
    });
    const QStringList got = l.text.split(u'\n');
    ASSERT_EQ(got.size(), 5) << l.text.toStdString();
    EXPECT_EQ(got.mid(3), QStringList({QStringLiteral("offset 1 row "), QStringLiteral("fetch   first row only")}));
    expectXml(l, {"scope=\"FIRST\" only=\"yes\""});
}

TEST(SpecialFunctions, TrimTreatChrAndGroupComparison)
{
    struct Case {
        const char* sql;
        const char* text;   // the select line
        std::initializer_list<const char*> xml;
    } cases[] = {
        {"select trim(leading '0' from x) from t", "SELECT TRIM(LEADING '0' FROM x)",
         {"identifier=\"TRIM\" type=\"LEADING\"", "type=\"TRIM_CHARS\"", "type=\"TRIM_SOURCE\""}},
        {"select trim(x) from t", "SELECT TRIM(x)", {"identifier=\"TRIM\"", "type=\"TRIM_SOURCE\""}},
        {"select treat(x as ref t).a from t", "SELECT TREAT(x AS REF t).a", {"identifier=\"TREAT\" ref=\"yes\"", "<parameter"}},
        {"select chr(65 using nchar_cs) from t", "SELECT CHR(65 USING NCHAR_CS)",
         {"identifier=\"CHR\" using=\"NCHAR_CS\"", "<parameter "}},
        {"select translate(x, 'a', 'b') from t", "SELECT TRANSLATE(x, 'a', 'b')", {"identifier=\"TRANSLATE\"", "<param "}},
        {"select a from t where x > all (1, 2)", " WHERE x > ALL(1, 2)", {"identifier=\"ALL\"", "<param "}},
        {"select listagg(x, ',') within group (order by x) from t", "          WITHIN GROUP (ORDER BY x)",
         {"identifier=\"LISTAGG\"", "<within_group"}},
    };
    for (const Case& c : cases) {
        auto r = DumpQuery(QString::fromUtf8(c.sql));
        ASSERT_TRUE(r.error.isEmpty()) << c.sql << ": " << r.error.toStdString();
        EXPECT_TRUE(r.text.split(u'\n').contains(QString::fromUtf8(c.text))) << c.sql << "\n" << r.text.toStdString();
        for (const char* f : c.xml)
            EXPECT_TRUE(r.xml.contains(QString::fromUtf8(f))) << c.sql << ": " << f << "\n" << r.xml.toStdString();
    }
}

TEST(SpecialFunctions, ExtractStartsALineOnlyAfterALongOne)
{
    auto shortLine = DumpQuery(QStringLiteral("select extract(year from d) from t"));
    EXPECT_EQ(shortLine.text, lines({"SELECT EXTRACT(YEAR FROM d)", "  FROM t"}));
    auto longLine = DumpQuery(QStringLiteral("select a_rather_long_column_name + extract(year from d) from t"));
    EXPECT_EQ(longLine.text, lines({"SELECT a_rather_long_column_name + ", "       EXTRACT(YEAR FROM d)", "  FROM t"}));
}

TEST(SpecialFunctions, IsOfTypeAlignsTheTypesAndCountsOneOperator)
{
    auto r = DumpQuery(QStringLiteral("select x from t where y is not of type (only t1, t2)"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.text, lines({"SELECT x", "  FROM t", " WHERE y IS NOT OF TYPE (ONLY t1,", "                         t2)"}));
    expectXml(r, {"<is_of_type_condition line=\"3\" pos=\"8\" not=\"yes\">", "cond_side=\"left\"", "cond_side=\"right\"",
                  "<type_list_item line=\"3\" pos=\"26\" only=\"yes\">"});
    EXPECT_TRUE(r.sqlOperators.contains(QStringLiteral("IS NOT OF TYPE:1"))) << r.sqlOperators.join(u' ').toStdString();

    // The PL/SQL condition sets no column: its types still align under the first.
    auto p = twdumpq::DumpScript(QStringLiteral("begin if x is of type (only t1, t2) then null; end if; end;"));
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_TRUE(p.text.contains(QStringLiteral("  IF x IS OF TYPE(ONLY t1,\n                  t2)\n"))) << p.text.toStdString();
}

TEST(SpecialFunctions, RawAfterLong)
{
    auto r = twdumpq::DumpScript(QStringLiteral("declare v long raw; begin null; end;"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("\n  v long RAW;\n"))) << r.text.toStdString();
}
