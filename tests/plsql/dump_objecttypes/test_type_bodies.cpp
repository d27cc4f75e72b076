// CREATE TYPE BODY: method bodies as subprograms of the type, their flowcharts,
// RETURN counts, END labels and parameters, and the body layout.
#include "ObjectTypesTestSupport.h"

#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"

using namespace tw;
using namespace objtest;

namespace {

const char* const kBody = "CREATE OR REPLACE TYPE BODY person_t AS\n"
                          "  MEMBER FUNCTION get_name RETURN VARCHAR2 IS\n"
                          "  BEGIN\n"
                          "    IF a THEN RETURN 'a'; END IF;\n"
                          "    IF b THEN RETURN 'b'; END IF;\n"
                          "    RETURN name;\n"
                          "  END get_name;\n"
                          "  CONSTRUCTOR FUNCTION person_t(n VARCHAR2) RETURN SELF AS RESULT IS\n"
                          "  BEGIN\n"
                          "    name := n;\n"
                          "    RETURN;\n"
                          "  END person_t;\n"
                          "  STATIC PROCEDURE reset(p NUMBER) IS\n"
                          "  BEGIN\n"
                          "    IF p > 0 THEN RETURN; END IF;\n"
                          "  END reset;\n"
                          "END;\n/\n";

QStringList Names(const std::vector<TRecordedStat*>& entries)
{
    QStringList out;
    for (const TRecordedStat* e : entries)
        out << e->F_obj_type + u' ' + e->F_obj_name + QStringLiteral(" in ") + e->F_ParentObjectName;
    return out;
}

} // namespace

TEST_F(ObjectTypesTest, MethodsAreSubprogramsOfTheTypeWithOwnFlowcharts)
{
    RecordFlowcharts();
    auto run = Run(QString::fromLatin1(kBody));
    EXPECT_EQ(Names(Stats(wcProcsBounds, 0)),
              (QStringList{"FUNCTION get_name in person_t", "FUNCTION person_t in person_t", "PROCEDURE reset in person_t"}));
    const auto bodies = Stats(wcModule, 8);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->F_obj_name, QStringLiteral("person_t"));
    QStringList starts;
    for (const QString& l : FlowLog())
        if (l.startsWith(QStringLiteral("StartSubprogram(")) || l.startsWith(QStringLiteral("SetGroupUnitName(")))
            starts << l;
    EXPECT_EQ(starts, (QStringList{"SetGroupUnitName(person_t)",
                                   "StartSubprogram(get_name | 0 | 3 | get_name | TYPE METHOD FUNCTION)",
                                   "StartSubprogram(person_t_constructor | 0 | 21 | person_t | CONSTRUCTOR)",
                                   "StartSubprogram(reset | 0 | 29 | reset | TYPE METHOD PROCEDURE)"}))
        << FlowLog().join(u'\n').toStdString();
    EXPECT_EQ(FlowLog().filter(QStringLiteral("FinishSubprogram(")).size(), 3);
}

TEST_F(ObjectTypesTest, ReturnCountsOfMethods)
{
    // The statement lists count RETURNs only under analysis, so formatting
    // alone gives every method a count of 0 and no statistic.
    auto run = Run(QString::fromLatin1(kBody));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<function_decl line=\"3\" pos=\"10\" type=\"FUNCTION\" return_count=\"3\"")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("type=\"PROCEDURE\" identifier=\"RESET\" return_count=\"1\"")));
    QList<int> numbers;
    for (const TRecordedStat* e : Stats(wcProc, 0))
        if (e->F_obj_name == QStringLiteral("Max. RETURNs in Func/Proc"))
            numbers << e->F_NumInfo1;
    EXPECT_EQ(numbers, (QList<int>{3, 1, 1}));
}

TEST_F(ObjectTypesTest, EndLabelOfMethods)
{
    const QString text = QStringLiteral("CREATE TYPE BODY t AS\n  MEMBER PROCEDURE p(x NUMBER) IS BEGIN NULL; END;\nEND;\n/\n");
    walk.Options.ACO_CR_Pkg_END_Label = false;
    {
        auto run = Run(text);
        EXPECT_TRUE(XmlHas(*run, QStringLiteral("end_label_missing=\"yes\"")));
        EXPECT_EQ(doubles.Engine.AlertsOf(kEndLabelRule).size(), 1u);
        EXPECT_TRUE(Lines(*run).contains(QStringLiteral("  END;")));
    }
    doubles.Engine.Alerts.clear();
    walk.Options.ACO_CR_Pkg_END_Label = true;
    auto run = Run(text);
    EXPECT_TRUE(doubles.Engine.AlertsOf(kEndLabelRule).empty());
    EXPECT_TRUE(Lines(*run).contains(QStringLiteral("  END p;"))) << run->FormattedText().toStdString();
}

TEST_F(ObjectTypesTest, MethodBodyLayout)
{
    walk.Options.LF_SubprogramGap = 2;
    walk.Options.IS_SameLine = true;
    auto run = Run(QStringLiteral("CREATE TYPE BODY t AS\n"
                                  "  MEMBER PROCEDURE p(x NUMBER) IS BEGIN x := 1; END p;\n"
                                  "  MEMBER PROCEDURE q(x NUMBER) IS BEGIN x := 2; END q;\n"
                                  "END;\n/\n"));
    QStringList lines;
    for (QString l : run->Output.toQStringList()) {
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
        lines << l;
    }
    // The first method starts on the line after AS, a later one after two
    // empty lines; IS stays on the line of the heading.
    const int first = int(lines.indexOf(QStringLiteral("  MEMBER PROCEDURE p(x NUMBER) IS")));
    const int second = int(lines.indexOf(QStringLiteral("  MEMBER PROCEDURE q(x NUMBER) IS")));
    ASSERT_GE(first, 1) << run->FormattedText().toStdString();
    EXPECT_TRUE(lines[first - 1].endsWith(QStringLiteral(" AS")));
    ASSERT_GE(second, 3) << run->FormattedText().toStdString();
    EXPECT_EQ(lines.mid(second - 3, 3), (QStringList{"  END p;", "", ""})) << run->FormattedText().toStdString();
}

TEST_F(ObjectTypesTest, FunctionHeadingsKeepABlankBeforeReturn)
{
    auto run = Run(QStringLiteral("CREATE TYPE BODY t AS\n"
                                  "  STATIC FUNCTION h(x NUMBER) RETURN NUMBER IS BEGIN RETURN x; END h;\n"
                                  "  MEMBER FUNCTION k RETURN NUMBER IS BEGIN RETURN 1; END k;\n"
                                  "END;\n/\n"));
    const QStringList lines = Lines(*run);
    EXPECT_TRUE(lines.contains(QStringLiteral("  STATIC FUNCTION h(x NUMBER) RETURN NUMBER"))) << run->FormattedText().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  MEMBER FUNCTION k RETURN NUMBER"))) << run->FormattedText().toStdString();
}

TEST_F(ObjectTypesTest, UnreferencedParametersOfMethods)
{
    auto run = Run(QStringLiteral("CREATE TYPE BODY t AS\n"
                                  "  CONSTRUCTOR FUNCTION t(x NUMBER) RETURN SELF AS RESULT AS LANGUAGE JAVA NAME 'T.make(int)'\n"
                                  "  CONSTRUCTOR FUNCTION t(y NUMBER, z NUMBER) RETURN SELF AS RESULT IS BEGIN RETURN; END;\n"
                                  "  MEMBER PROCEDURE q(u NUMBER, v NUMBER) IS BEGIN u := 1; END q;\n"
                                  "END;\n/\n"));
    QStringList names;
    for (const TRecordedAlert* a : doubles.Engine.AlertsOf(kUnreferencedParamRule))
        names << a->Token;
    // A constructor with a body is not tested; one implemented by a call spec is.
    EXPECT_EQ(names, (QStringList{"X", "V"}));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("identifier=\"X\" mode=\"\" data_type=\"NUMBER\" referenced=\"no\"")));
}

TEST_F(ObjectTypesTest, MethodsAndTriggersRegisterForTracingInInstrumentedCode)
{
    TInstrCodeTraceSubprograms& reg = TInstrCodeTraceSubprograms::Instance();
    reg.Clear();
    walk.InstrumentedCodeMode = true;
    auto run = Run(QStringLiteral("CREATE TYPE BODY t AS\n"
                                  "  MEMBER PROCEDURE p(x NUMBER) IS BEGIN NULL; END;\n"
                                  "  CONSTRUCTOR FUNCTION t(y NUMBER) RETURN SELF AS RESULT IS BEGIN RETURN; END;\n"
                                  "END;\n/\n"
                                  "CREATE TRIGGER trg BEFORE INSERT ON emp BEGIN NULL; END;\n/\n"));
    // Methods under the type's name, with their parameters; constructors are not traced.
    EXPECT_NE(reg.GetSubprogram(QStringLiteral("PROCEDURE"), QStringLiteral("T.P"), QStringLiteral("x  NUMBER")), nullptr);
    EXPECT_EQ(reg.GetSubprogram(QStringLiteral("FUNCTION"), QStringLiteral("T.T"), QStringLiteral("y  NUMBER")), nullptr);
    EXPECT_NE(reg.GetSubprogram(QStringLiteral("TRIGGER"), QStringLiteral("TRG"), QString()), nullptr);
    reg.Clear();
}
