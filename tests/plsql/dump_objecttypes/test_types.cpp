// CREATE TYPE headings: layout, XML form, registrations and the checks of
// type and method names.
#include "ObjectTypesTestSupport.h"

#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Registrations.h"

using namespace tw;
using namespace objtest;

TEST_F(ObjectTypesTest, TypeKindsRegisterOnlyObjectAndNestedTableTypes)
{
    struct Case {
        const char* text;
        const char* element;
        bool registered;
    } cases[] = {
        {"CREATE TYPE t FORCE;\n/\n", "<create_type line=\"1\" pos=\"1\" identifier=\"T\" FORCE=\"yes\"", false},
        {"CREATE TYPE va AS VARRAY(5) OF NUMBER;\n/\n", "<create_varray_type", false},
        {"CREATE TYPE nt AS TABLE OF NUMBER;\n/\n", "<create_nested_table_type", true},
        {"CREATE TYPE ot AS OBJECT (a NUMBER);\n/\n", "<create_object_type", true},
    };
    for (const Case& c : cases) {
        doubles.Statistics.Stats.clear();
        doubles.Engine.Alerts.clear();
        auto run = Run(QString::fromLatin1(c.text));
        EXPECT_TRUE(XmlHas(*run, QString::fromLatin1(c.element))) << c.text;
        EXPECT_EQ(Stats(wcModule, 7).size(), c.registered ? 1u : 0u) << c.text;
        EXPECT_EQ(doubles.Engine.AlertsOf(TCRGenerator::RuleFileExtension).size(), c.registered ? 1u : 0u) << c.text;
    }
}

TEST_F(ObjectTypesTest, ObjectTypeLayout)
{
    // "(" takes the first attribute one step in; a line of indentation alone
    // stands between the attributes and the methods and between methods; ")"
    // starts column 1. Without attributes the methods start on the line after "(".
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"CREATE TYPE person_t AS OBJECT (name VARCHAR2(30), age NUMBER,\n"
         "MEMBER PROCEDURE p, MEMBER FUNCTION f RETURN NUMBER) NOT FINAL;\n/\n",
         {"CREATE", "  TYPE person_t", "  AS OBJECT", "( name VARCHAR2(30),", "  age NUMBER,", "", "  MEMBER PROCEDURE p,",
          "", "  MEMBER FUNCTION f  RETURN NUMBER", "", ") NOT FINAL;"}},
        {"CREATE TYPE t AS OBJECT (MEMBER PROCEDURE p, MEMBER FUNCTION f RETURN NUMBER) NOT INSTANTIABLE NOT FINAL;\n/\n",
         {"CREATE", "  TYPE t", "  AS OBJECT", "(", "  MEMBER PROCEDURE p,", "", "  MEMBER FUNCTION f  RETURN NUMBER", "",
          ") NOT INSTANTIABLE NOT FINAL;"}},
    };
    for (const Case& c : cases) {
        auto run = Run(QString::fromLatin1(c.text));
        EXPECT_EQ(RawLines(*run).mid(0, c.lines.size()), c.lines) << run->FormattedText().toStdString();
    }
}

TEST_F(ObjectTypesTest, TypeStatisticSpansTheStatementFromTheUnit)
{
    auto run = Run(QStringLiteral("CREATE OR REPLACE TYPE ot AS OBJECT (a NUMBER) NOT FINAL;\n/\n"));
    const auto types = Stats(wcModule, 7);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0]->F_obj_name, QStringLiteral("ot"));
    EXPECT_EQ(types[0]->F_obj_type, QStringLiteral("TYPE"));
    EXPECT_EQ(types[0]->F_line_no, 1);
    // Ends after the inheritance options, on the line of ")".
    EXPECT_EQ(types[0]->F_line_no2, 5) << run->FormattedText().toStdString();
    EXPECT_EQ(types[0]->F_pos2, 12);
}

TEST_F(ObjectTypesTest, ClausesInTheXmlForm)
{
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"CREATE TYPE t UNDER s.parent (a NUMBER);", "<under line=\"3\" pos=\"9\" supertype=\"s.parent\""},
        {"CREATE TYPE t AUTHID DEFINER AS OBJECT (a NUMBER);", "<invoker_rights_clause line=\"3\" pos=\"3\" authid=\"definer\""},
        {"CREATE TYPE t AS OBJECT (a NUMBER) NOT FINAL;", "<inheritance_clause line=\"5\" pos=\"3\" value=\"NOT FINAL\""},
        {"CREATE TYPE t AS OBJECT (r REF t2);", "<attribute line=\"4\" pos=\"3\" identifier=\"R\" ref=\"yes\""},
        {"CREATE TYPE t AS OBJECT EXTERNAL NAME 'x.T' LANGUAGE JAVA USING SQLData (a NUMBER);",
         "<sqlj_object_type line=\"4\" pos=\"3\" external_name=\"'x.T'\" using=\"sqldata\""},
        {"CREATE TYPE t AS OBJECT (a NUMBER, STATIC PROCEDURE p AS LANGUAGE C NAME \"cp\" LIBRARY lib);",
         "method_type=\"static\" type=\"PROCEDURE\" identifier=\"P\""},
        {"CREATE TYPE t AS OBJECT (a NUMBER, STATIC PROCEDURE p AS LANGUAGE C NAME \"cp\" LIBRARY lib);",
         "<call_spec line=\"6\" pos=\"26\" language=\"c\""},
        {"CREATE TYPE t AS OBJECT (a NUMBER, MEMBER FUNCTION f RETURN NUMBER);",
         "<subprogram_spec line=\"6\" pos=\"3\" method_type=\"member\" type=\"FUNCTION\">"},
        {"CREATE TYPE t AS OBJECT (a NUMBER, ORDER MEMBER FUNCTION f(o t) RETURN NUMBER);",
         "method_type=\"order_member\""},
        {"CREATE TYPE t AS OBJECT (a NUMBER, CONSTRUCTOR FUNCTION t(a NUMBER) RETURN SELF AS RESULT);",
         "<return line=\"6\" pos=\"43\" self_as_result=\"yes\">\n"
         "                <self_as_result line=\"6\" pos=\"43\"/>"},
        {"CREATE TYPE t AS OBJECT (a NUMBER, PRAGMA RESTRICT_REFERENCES(f, WNDS));",
         "<pragma line=\"6\" pos=\"3\" type=\"RESTRICT_REFERENCES\""},
    };
    for (const Case& c : cases) {
        auto run = Run(QString::fromLatin1(c.text) + QStringLiteral("\n/\n"));
        EXPECT_TRUE(XmlHas(*run, QString::fromLatin1(c.fragment))) << c.text;
    }
}

TEST_F(ObjectTypesTest, AsObjectMakesNoUnderElement)
{
    auto run = Run(QStringLiteral("CREATE TYPE t AS OBJECT (a NUMBER);\n/\n"));
    EXPECT_FALSE(run->XmlText().contains(QStringLiteral("<under")));
}

TEST_F(ObjectTypesTest, InheritanceWordsStayUpperCase)
{
    walk.Options.KeywordCase = 2;
    auto run = Run(QStringLiteral("CREATE TYPE t AS OBJECT (a NUMBER) NOT FINAL;\n/\n"));
    EXPECT_TRUE(run->FormattedText().contains(QStringLiteral(") NOT FINAL;"))) << run->FormattedText().toStdString();
    EXPECT_TRUE(run->FormattedText().contains(QStringLiteral("as object"))) << run->FormattedText().toStdString();
}

TEST_F(ObjectTypesTest, MethodsWithoutParametersAreReportedAtTheirKeyword)
{
    auto run = Run(QStringLiteral("CREATE TYPE t AS OBJECT (a NUMBER,\nMEMBER PROCEDURE p,\nMEMBER FUNCTION f RETURN NUMBER,\n"
                                  "MEMBER PROCEDURE q(x NUMBER));\n/\n"));
    const auto procs = doubles.Engine.AlertsOf(TCRGenerator::RuleProcedureWithoutParams);
    const auto funcs = doubles.Engine.AlertsOf(TCRGenerator::RuleFunctionWithoutParams);
    ASSERT_EQ(procs.size(), 1u);
    ASSERT_EQ(funcs.size(), 1u);
    // The position of PROCEDURE / FUNCTION, after MEMBER.
    EXPECT_EQ(procs[0]->LineNo, 6);
    EXPECT_EQ(procs[0]->CharPos, 10);
    EXPECT_EQ(funcs[0]->LineNo, 8);
    EXPECT_EQ(funcs[0]->CharPos, 10);
}

TEST_F(ObjectTypesTest, NamingChecksOfTypeAndMethodNames)
{
    // The default templates want type_... for types; the method template is set here.
    walk.Options.NT_SubprogramName = QStringLiteral("^m_");
    const QString text = QStringLiteral("CREATE TYPE person_t AS OBJECT (a NUMBER, MEMBER PROCEDURE p(x NUMBER));\n/\n");
    {
        auto run = Run(text);
        EXPECT_TRUE(doubles.Engine.AlertsOf(kNamingRule).empty());
        EXPECT_FALSE(run->XmlText().contains(QStringLiteral("name_tpl_violation")));
    }
    walk.Options.NT_ObjectTypeName_Flag = true;
    walk.Options.NT_SubprogName_Flag = true;
    auto run = Run(text);
    const auto alerts = doubles.Engine.AlertsOf(kNamingRule);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(alerts[0]->Token.contains(QStringLiteral("person_t"))) << alerts[0]->Token.toStdString();
    EXPECT_TRUE(alerts[1]->Token.contains(QStringLiteral("Subprogram Name"))) << alerts[1]->Token.toStdString();
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<compound_name line=\"2\" pos=\"8\" identifier=\"PERSON_T\" "
                                            "name_tpl_violation=\"yes\"")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("identifier=\"P\" name_tpl_violation=\"yes\"")));
}
