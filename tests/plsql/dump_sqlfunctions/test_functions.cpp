// SQL/XML, data-mining and analytic functions: their text, the attributes and
// children they give the call's element, and the built-in references.
#include "SqlFunctionsSupport.h"
#include <gtest/gtest.h>

using namespace tw;
using twsqlf::Dump;
using twsqlf::Lines;

namespace {
struct Case {
    const char* sql;
    const char* text;                    // a part of the formatted text
    std::vector<const char*> xml;        // parts of the XML form
};

void Check(const Case& c, const std::function<void(TOptionRec&)>& options = {})
{
    auto r = Dump(QString::fromUtf8(c.sql), options);
    ASSERT_TRUE(r.error.isEmpty()) << c.sql << ": " << r.error.toStdString();
    EXPECT_TRUE(r.text.contains(QString::fromUtf8(c.text))) << c.sql << "\n" << r.text.toStdString();
    for (const char* x : c.xml)
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(x))) << c.sql << ": " << x << "\n" << r.xml.toStdString();
}
} // namespace

TEST(XmlFunctions, TextAndCallElement)
{
    const Case cases[] = {
        {"select xmlagg(x order by a desc, b) from t;", "XMLAGG(x ORDER BY a DESC,b)",
         {"identifier=\"XMLAGG\"", "<order_by", "<order_by_item", "dir=\"desc\""}},
        {"select xmlcast(x as varchar2(100)) from t;", "XMLCAST(x AS varchar2(100))",
         {"identifier=\"XMLCAST\"", "<cast_as", "data_type=\"VARCHAR2(100)\""}},
        {"select xmlparse(document '<a/>' wellformed) from t;", "XMLPARSE(DOCUMENT '<a/>' WELLFORMED)",
         {"xml_value=\"document\"", "wellformed=\"yes\"", "<xml_value"}},
        {"select xmlroot(x, version no value, standalone yes) from t;", "XMLROOT(x, VERSION NO VALUE, STANDALONE YES)",
         {"no_value=\"yes\"", "standalone=\"yes\""}},
        {"select xmlroot(x, version '1.0', standalone no value) from t;", "STANDALONE NO VALUE)",
         {"standalone=\"no_value\"", "<version"}},
        {"select xmlroot(x, version '1.0', standalone no) from t;", "STANDALONE NO)", {"standalone=\"no\""}},
        {"select xmlelement(noentityescaping \"Emp\", xmlattributes(e.id as \"ID\"), e.name) from t e;",
         "XMLELEMENT(NOENTITYESCAPING \"Emp\"", {"entity_escaping=\"no\"", "<xml_attributes_clause", "<xml_element"}},
        {"select xmlelement(\"e\", xmlattributes(noentityescaping noschemacheck a)) from t;",
         "XMLATTRIBUTES(NOENTITYESCAPING NOSCHEMACHECK a)", {"schemacheck=\"no\"", "entity_escaping=\"no\""}},
        {"select xmlexists('/a' passing by value x) from t;", "XMLEXISTS('/a' PASSING  BY VALUE x)",
         {"<xquery_string", "by_value=\"yes\"", "<xml_passing_clause"}},
        {"select xmlpi(name \"php\", 'x') from t;", "XMLPI(NAME \"php\", 'x')", {"identifier=\"XMLPI\"", "<value_expr"}},
        {"select xmlconcat(a, b) from t;", "XMLCONCAT(a, b)", {"identifier=\"XMLCONCAT\"", "<value_expr_list"}},
        {"select extract(x, '/a') from t;", "EXTRACT(x, '/a')", {"identifier=\"EXTRACT\""}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(XmlFunctions, OneItemPerLineLists)
{
    auto r = Dump(QStringLiteral("select xmlforest(a, b as bb, c) from t;"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(Lines(r.text, QStringLiteral("XMLFOREST"), QStringLiteral("c)")),
              QStringLiteral("SELECT XMLFOREST(a,\n%1b AS bb,\n%1c)").arg(QString(17, u' ')))
        << r.text.toStdString();
    EXPECT_TRUE(r.xml.contains(QStringLiteral("c_alias=\"bb\""))) << r.xml.toStdString();
}

TEST(XmlFunctions, QueryAndSerializeStartLinesAtTheirParenthesis)
{
    auto q = Dump(QStringLiteral("select xmlquery('/a' passing x returning content null on empty) from t;"));
    ASSERT_TRUE(q.error.isEmpty()) << q.error.toStdString();
    const QStringList ql = Lines(q.text, QStringLiteral("XMLQUERY"), QStringLiteral("EMPTY")).split(u'\n');
    ASSERT_EQ(ql.size(), 3) << q.text.toStdString();
    const int c = int(ql[0].indexOf(u'(')) + 1;
    EXPECT_EQ(ql[1], QString(c, u' ') + QStringLiteral(" PASSING x"));
    EXPECT_EQ(ql[2], QString(c, u' ') + QStringLiteral(" RETURNING CONTENT NULL ON EMPTY)"));
    EXPECT_TRUE(q.xml.contains(QStringLiteral("null_on_empty=\"yes\""))) << q.xml.toStdString();

    auto s = Dump(QStringLiteral("select xmlserialize(content x as clob encoding 'UTF-8' no indent) from t;"));
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    const QStringList sl = Lines(s.text, QStringLiteral("XMLSERIALIZE"), QStringLiteral("INDENT")).split(u'\n');
    ASSERT_EQ(sl.size(), 3) << s.text.toStdString();
    const int sc = int(sl[0].indexOf(u'(')) + 1;
    EXPECT_EQ(sl[1], QString(sc, u' ') + QStringLiteral("ENCODING 'UTF-8'"));
    EXPECT_EQ(sl[2], QString(sc, u' ') + QStringLiteral("NO INDENT)"));
    for (const char* x : {"xml_value=\"content\"", "<datatype", "<encoding", "no_value=\"yes\""})
        EXPECT_TRUE(s.xml.contains(QString::fromUtf8(x))) << x << "\n" << s.xml.toStdString();
}

TEST(XmlFunctions, XmlTableOptionsAndColumns)
{
    auto r = Dump(QStringLiteral("select x.* from t, xmltable(xmlnamespaces(default 'urn:a'), '/r/row' passing t.doc"
                                 " columns n for ordinality, name varchar2(30) default 'none' path 'NAME') x;"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QStringList l = Lines(r.text, QStringLiteral("XMLTABLE"), QStringLiteral("PATH")).split(u'\n');
    ASSERT_EQ(l.size(), 6) << r.text.toStdString();
    const int c = int(l[0].indexOf(u'(')) + 1;
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("XMLTABLE(XMLNAMESPACES(DEFAULT 'urn:a'),"))) << l[0].toStdString();
    EXPECT_EQ(l[1], QString(c, u' ') + QStringLiteral("'/r/row'"));
    EXPECT_EQ(l[2], QString(c, u' ') + QStringLiteral("PASSING t.doc"));
    EXPECT_EQ(l[3], QString(c, u' ') + QStringLiteral("COLUMNS"));
    EXPECT_EQ(l[4], QString(c + 3, u' ') + QStringLiteral("n FOR ORDINALITY, "));
    EXPECT_EQ(l[5], QString(c + 3, u' ') + QStringLiteral("name varchar2(30) DEFAULT 'none' PATH 'NAME') x;"));
    for (const char* x : {"for_ordinality=\"yes\"", "default=\"yes\"", "<datatype", "<path", "value=\"'NAME'\"",
                          "<default", "<XML_table_column_list", "<xmltable_options"})
        EXPECT_TRUE(r.xml.contains(QString::fromUtf8(x))) << x << "\n" << r.xml.toStdString();
}

TEST(XmlFunctions, XmlTableWithoutPassingLeavesNoBlankLine)
{
    auto r = Dump(QStringLiteral("select * from xmltable('/a' columns x number path 'x') t;"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QStringList l = Lines(r.text, QStringLiteral("XMLTABLE"), QStringLiteral("PATH")).split(u'\n');
    ASSERT_EQ(l.size(), 3) << r.text.toStdString();
    const int c = int(l[0].indexOf(u'(')) + 1;
    EXPECT_EQ(l[1], QString(c, u' ') + QStringLiteral("COLUMNS"));
}

TEST(XmlFunctions, WrappedValueListBreaksAtTheMargin)
{
    // The second item's estimate (its length and one) exactly reaching the margin
    // breaks the line; a margin one column wider keeps it.
    struct Row {
        int margin;
        int style;
        bool breaks;
        const char* join;
    } rows[] = {{38, 0, true, ",\n"}, {39, 0, false, ", "}, {38, 1, true, "\n"}, {38, 2, true, "\n"},
                  {38, 7, true, ",\n"}};   // an unknown comma style breaks as style 0, keeping the comma
    for (const Row& w : rows) {
        auto r = Dump(QStringLiteral("select xmlconcat(aaaaaaaaaa, bbbbbbbbbb) from t;"), [&](TOptionRec& o) {
            o.RightMargin = w.margin;
            o.CommaStyle = w.style;
        });
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        const QString f = Lines(r.text, QStringLiteral("XMLCONCAT"), QStringLiteral("bbbbbbbbbb"));
        EXPECT_EQ(f.contains(u'\n'), w.breaks) << w.margin << "\n" << f.toStdString();
        EXPECT_TRUE(f.contains(QString::fromUtf8(w.join))) << w.margin << "\n" << f.toStdString();
        if (w.breaks && (w.style == 1 || w.style == 2)) {
            const QStringList l = f.split(u'\n');
            const int S = int(l[0].indexOf(u'(')) + 1;
            EXPECT_EQ(l[1], QString(S - w.style, u' ') + (w.style == 1 ? QStringLiteral(",") : QStringLiteral(", ")) +
                                QStringLiteral("bbbbbbbbbb)"));
        }
    }
}

TEST(MiningFunctions, ArgumentsAndRoles)
{
    const Case cases[] = {
        {"select prediction_set(m, 3, 0.5 cost model auto using *) from t;",
         "PREDICTION_SET(m, 3, 0.5 COST MODEL AUTO USING *)",
         {"identifier=\"PREDICTION_SET\"", "<identifier line=", "<model", "<bestN", "<cutoff", "cost=\"model auto\"",
          "<mining_attribute"}},
        {"select prediction_bounds(m, 0.98, 1 using *).upper from t;", "PREDICTION_BOUNDS(m, 0.98, 1 USING *).UPPER",
         {"<confidence_level", "<class_value"}},
        {"select prediction(m cost ('a', 'b') values ((0, 1), (1, 0)) using *) from t;",
         "PREDICTION(m COST('a', 'b') VALUES((0, 1),", {"cost=\"values\"", "<class_values", "<cost_values"}},
        {"select cluster_id(m using a, b) from t;", "CLUSTER_ID(m USING a, b)", {"identifier=\"CLUSTER_ID\""}},
        {"select feature_value(m, 3 using *) from t;", "FEATURE_VALUE(m, 3 USING *)", {"<feature_id"}},
        {"select cluster_set(m, 2, 0.1 using *) from t;", "CLUSTER_SET(m, 2, 0.1 USING *)", {"<topN", "<cutoff"}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(AnalyticFunctions, NullsOptionInsideOrAfterTheParenthesis)
{
    const Case cases[] = {
        {"select lag(x, 1, 0) ignore nulls over (order by y) from t;", "LAG(x, 1, 0) IGNORE NULLS ",
         {"identifier=\"LAG\"", "nulls=\"ignore\"", "<parameters", "<parameter", "<ofs_expr", "<def_expr"}},
        {"select first_value(x respect nulls) over (order by y) from t;", "FIRST_VALUE(x RESPECT NULLS)",
         {"nulls=\"respect\""}},
        {"select lead(x) over (order by y) from t;", "LEAD(x) ", {"identifier=\"LEAD\""}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(FunctionReferences, BuiltInsRegisteredByTheirOwnRule)
{
    struct Row {
        const char* sql;
        const char* name;
        bool registered;
    } rows[] = {
        {"select prediction(m using *) from t;", "PREDICTION", false},
        {"select prediction_cost(m, 'a' cost model using *) from t;", "PREDICTION_COST", true},
        {"select cluster_id(m using *) from t;", "CLUSTER_ID", false},
        {"select lag(x) over (order by y) from t;", "LAG", true},
        {"select xmlagg(x) from t;", "XMLAGG", true},
    };
    for (const Row& w : rows) {
        auto r = Dump(QString::fromUtf8(w.sql));
        ASSERT_TRUE(r.error.isEmpty()) << w.sql << ": " << r.error.toStdString();
        EXPECT_EQ(r.builtins.contains(QString::fromUtf8(w.name)), w.registered)
            << w.sql << ": " << r.builtins.join(u' ').toStdString();
    }
}
