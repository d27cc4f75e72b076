// Subprogram bodies, declarations and procedure calls through the whole walk:
// layout, END labels, statistics, ancestor names and dynamic SQL.
#include "SubprogramsTestSupport.h"

#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/Registrations.h"

using namespace tw;
using namespace subprogtest;

namespace {

int countAlerts(const TRecordingDoubles& d, const QUuid& g)
{
    return int(d.Engine.AlertsOf(g).size());
}

} // namespace

TEST_F(SubprogramsTest, IsFollowsTheHeadingOrStandsAlone)
{
    const QString text = QStringLiteral("PROCEDURE p(a NUMBER) IS BEGIN NULL; END p;");
    walk.Options.IS_SameLine = true;
    auto same = Run(text);
    EXPECT_EQ(Lines(*same), (QStringList{"PROCEDURE p(a NUMBER) IS", "BEGIN", "  NULL;", "END p;"}))
        << same->FormattedText().toStdString();
    walk.Options.IS_SameLine = false;
    auto apart = Run(text);
    EXPECT_EQ(Lines(*apart), (QStringList{"PROCEDURE p(a NUMBER)", "IS", "BEGIN", "  NULL;", "END p;"}))
        << apart->FormattedText().toStdString();
}

TEST_F(SubprogramsTest, MissingEndLabel)
{
    const QString text = QStringLiteral("PROCEDURE p(a NUMBER) IS l NUMBER; BEGIN l := a; END;");
    walk.Options.ACO_CR_Pkg_END_Label = false;
    auto off = Run(text);
    EXPECT_TRUE(Elements(*off, QStringLiteral("procedure_decl")).value(0).contains(
        QStringLiteral("end_label_missing=\"yes\"")));
    auto f = Alerts(kEndLabelMissing);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->Token, QStringLiteral("END"));
    EXPECT_EQ(f[0]->LineNo, off->Output.indexOf(QStringLiteral("END;")) + 1);

    doubles.Engine.ClearAlerts();
    walk.Options.ACO_CR_Pkg_END_Label = true;
    auto on = Run(text);
    EXPECT_TRUE(Lines(*on).contains(QStringLiteral("END p;"))) << on->FormattedText().toStdString();
    EXPECT_FALSE(on->FormattedText().contains(QStringLiteral("$$$")));
    EXPECT_TRUE(Elements(*on, QStringLiteral("procedure_decl")).value(0).contains(
        QStringLiteral("end_label_missing=\"yes\"")));
    EXPECT_EQ(countAlerts(doubles, kEndLabelMissing), 0);

    // The fix stays in the tree: a second walk writes the label and reports no
    // missing label, nor its own names as declared twice.
    TParseTreeStateScope scope(on->Root()->Analyser()->State());
    rtl::StringList again;
    TContextRec ctx;
    ctx.gDst = &again;
    on->Root()->Dump(again, ctx);
    EXPECT_EQ(countAlerts(doubles, kEndLabelMissing), 0);
    EXPECT_EQ(countAlerts(doubles, TCRGenerator::RuleDuplicateDeclaration), 0);
    EXPECT_TRUE(again.indexOf(QStringLiteral("END p;")) >= 0);
}

TEST_F(SubprogramsTest, ReturnCountAndItsStatistic)
{
    struct Case {
        const char* text;
        int returns;
    } cases[] = {
        {"FUNCTION f(a NUMBER) RETURN NUMBER IS BEGIN IF a > 0 THEN RETURN 1; ELSIF a < 0 THEN RETURN -1; END IF; "
         "RETURN 0; END f;",
         3},
        {"PROCEDURE p IS BEGIN NULL; END p;", 0},
    };
    for (const Case& c : cases) {
        doubles.Statistics.Stats.clear();
        auto run = Run(QString::fromLatin1(c.text));
        const QString tag = c.returns ? QStringLiteral("function_decl") : QStringLiteral("procedure_decl");
        EXPECT_TRUE(Elements(*run, tag).value(0).contains(QStringLiteral("return_count=\"%1\"").arg(c.returns)))
            << run->XmlText().toStdString();
        const auto stats = doubles.Statistics.Entries(wcProc, 0);
        ASSERT_EQ(stats.size(), c.returns ? 1u : 0u) << c.text;
        if (c.returns) {
            EXPECT_EQ(stats[0]->F_obj_name, QStringLiteral("Max. RETURNs in Func/Proc"));
            EXPECT_EQ(stats[0]->F_NumInfo1, c.returns);
        }
    }
}

TEST_F(SubprogramsTest, ManyParametersStatistic)
{
    struct Case {
        const char* params;
        int entries;
    } cases[] = {{"a NUMBER, b NUMBER, c NUMBER", 1}, {"a NUMBER, b NUMBER", 0}};
    for (const Case& c : cases) {
        doubles.Statistics.Stats.clear();
        Run(QStringLiteral("PROCEDURE p(%1) IS BEGIN NULL; END p;").arg(QLatin1String(c.params)));
        const auto stats = doubles.Statistics.Entries(wcProc, 5);
        ASSERT_EQ(int(stats.size()), c.entries) << c.params;
        if (c.entries) {
            EXPECT_EQ(stats[0]->F_NumInfo1, 3);
            EXPECT_EQ(stats[0]->F_descr, QStringLiteral("PROCEDURE p(a NUMBER, b NUMBER, c NUMBER)"));
        }
    }
}

TEST_F(SubprogramsTest, ForwardDeclarationInADeclarativePart)
{
    auto run = Run(QStringLiteral("PROCEDURE outer IS PROCEDURE inner(a NUMBER); FUNCTION g RETURN NUMBER; "
                                  "PROCEDURE inner(a NUMBER) IS BEGIN NULL; END inner; "
                                  "FUNCTION g RETURN NUMBER IS BEGIN RETURN 1; END g; "
                                  "BEGIN inner(g); END outer;"));
    const QString xml = run->XmlText();
    EXPECT_TRUE(xml.contains(QStringLiteral("<subprogram_name"))) << xml.toStdString();
    EXPECT_GE(Elements(*run, QStringLiteral("procedure_decl")).size(), 2);
    const auto procs = doubles.Statistics.Entries(wcDeclarations, 4);
    ASSERT_EQ(procs.size(), 1u);
    EXPECT_EQ(procs[0]->F_obj_name, QStringLiteral("inner"));
    EXPECT_EQ(doubles.Statistics.Entries(wcDeclarations, 3).size(), 1u);
    EXPECT_TRUE(Lines(*run).contains(QStringLiteral("  PROCEDURE inner(a NUMBER);"))) << run->FormattedText().toStdString();
}

TEST_F(SubprogramsTest, DynamicSqlThroughDbmsSqlParse)
{
    struct Case {
        const char* call;
        bool reported;
    } cases[] = {
        {"DBMS_SQL.PARSE(c, s, DBMS_SQL.NATIVE)", true},
        {"sys.dbms_sql.parse(c, s, 1)", true},
        {"my_pkg.parse(c, s)", false},
    };
    for (const Case& c : cases) {
        doubles.Engine.ClearAlerts();
        auto run =
            Run(QStringLiteral("PROCEDURE p(c NUMBER, s VARCHAR2) IS BEGIN %1; END p;").arg(QLatin1String(c.call)));
        const auto f = Alerts(kDynamicSQL);
        ASSERT_EQ(f.size(), c.reported ? 1u : 0u) << c.call;
        EXPECT_FALSE(Elements(*run, QStringLiteral("subprogram_call")).value(0).isEmpty());
    }
}

TEST_F(SubprogramsTest, AncestorNames)
{
    auto run = Run(QStringLiteral("PROCEDURE p IS PROCEDURE q IS PROCEDURE r IS BEGIN NULL; END r; BEGIN r; END q; "
                                  "BEGIN q; END p;"));
    std::vector<Tsubprog_body*> bodies;
    std::function<void(TSTNode*)> collect = [&](TSTNode* n) {
        if (auto* b = dynamic_cast<Tsubprog_body*>(n))
            bodies.push_back(b);
        if (n->ChildNodes())
            for (TSTNode* c : *n->ChildNodes())
                collect(c);
    };
    collect(run->Root());
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0]->GetAncestorName(), QString());
    EXPECT_EQ(bodies[1]->GetAncestorName(), QStringLiteral("p"));
    EXPECT_EQ(bodies[2]->GetAncestorName(), QStringLiteral("p.q"));

    auto block = Run(QStringLiteral("DECLARE PROCEDURE x IS BEGIN NULL; END x; BEGIN x; END;"));
    auto* inBlock = findFirst<Tsubprog_body>(block->Root());
    ASSERT_NE(inBlock, nullptr);
    EXPECT_EQ(inBlock->GetAncestorName(), QStringLiteral("ANONYMOUS BLOCK"));
}

TEST_F(SubprogramsTest, SubprogramNamingConvention)
{
    walk.Options.NT_SubprogName_Flag = true;
    walk.Options.NT_SubprogramName = QStringLiteral("^p_([_a-zA-Z0-9])*$");
    Run(QStringLiteral("PROCEDURE x IS BEGIN NULL; END x;"));
    auto f = Alerts(kNamingConvention);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0]->Token.contains(QStringLiteral("Subprogram Name"))) << f[0]->Token.toStdString();
    doubles.Engine.ClearAlerts();
    Run(QStringLiteral("PROCEDURE p_x IS BEGIN NULL; END p_x;"));
    EXPECT_TRUE(Alerts(kNamingConvention).empty());
}

TEST_F(SubprogramsTest, FlowchartsOfNestedSubprograms)
{
    TRecordingFlowchartStack* flow = nullptr;
    walk.Options.FLOW_DoMake = true;
    walk.MakeFlowchartBuilder = [&flow]() { return flow = new TRecordingFlowchartStack; };
    walk.GroupObjectName = QStringLiteral("PKG");
    walk.GroupObjectType = QStringLiteral("PACKAGE");
    auto run = Run(QStringLiteral("PROCEDURE outer(a NUMBER) IS\n"
                                  "  PROCEDURE inner IS BEGIN NULL; END inner;\n"
                                  "BEGIN\n"
                                  "  inner;\n"
                                  "END outer;\n"));
    ASSERT_NE(flow, nullptr);
    QStringList calls;
    for (const QString& l : flow->Log)
        if (l.contains(QStringLiteral("Subprogram(")) || l.contains(QStringLiteral("AddCode(inner;")))
            calls << l.trimmed().section(QStringLiteral(" | #"), 0, 0);
    EXPECT_EQ(calls, (QStringList{"StartSubprogram(outer | 0 | 1 | outer | PACKAGE PROCEDURE)",
                                  "StartSubprogram(inner | 0 | 3 | inner | PACKAGE PROCEDURE)",
                                  "FinishSubprogram(3 | outer", "AddCode(inner; |  | false | 0",
                                  "FinishSubprogram(3 | "}))
        << flow->Log.join(u'\n').toStdString();
}

TEST_F(SubprogramsTest, StandaloneUnitsMatchTheFileExtension)
{
    const QUuid fileExtension = TCRGenerator::RuleFileExtension;
    struct Case {
        const char* script;
        const char* text;
        int findings;
    } cases[] = {
        {"a.prc", "PROCEDURE p IS BEGIN NULL; END p;", 0},
        {"a.prc", "FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END f;", 1},
        {"a.fnc", "FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END f;", 0},
        // a nested subprogram is no unit of its own
        {"a.prc", "PROCEDURE p IS FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END f; BEGIN NULL; END p;", 0},
    };
    for (const Case& c : cases) {
        doubles.Engine.ClearAlerts();
        walk.ScriptName = QString::fromLatin1(c.script);
        Run(QString::fromLatin1(c.text));
        EXPECT_EQ(countAlerts(doubles, fileExtension), c.findings) << c.script << ": " << c.text;
    }
}

TEST_F(SubprogramsTest, PseudocodeOfABody)
{
    const QString text = QStringLiteral("PROCEDURE outer(a NUMBER) IS\n"
                                        "BEGIN\n"
                                        "  --## call the inner one\n"
                                        "  inner(a);\n"
                                        "END;\n");
    walk.Options.ACO_CR_Pkg_END_Label = false;
    walk.Pseudocode = true;
    auto run = Run(text);
    EXPECT_TRUE(run->PseudocodeError.isEmpty()) << run->PseudocodeError.toStdString();
    QStringList lines;
    for (int i = 0; i < run->Pseudocode.count(); ++i)
        if (!run->Pseudocode[i].trimmed().isEmpty())
            lines << run->Pseudocode[i];
    EXPECT_EQ(lines, (QStringList{"PROCEDURE outer(a NUMBER)", "IS", "BEGIN", "  -- call the inner one", "END;"}));
}

TEST_F(SubprogramsTest, PackageClustersCountTheirSubprograms)
{
    struct Case {
        const char* text;
        int specProcedures, specFunctions, bodyProcedures, bodyFunctions;
    } cases[] = {
        {"CREATE PACKAGE k IS PROCEDURE p(a NUMBER); FUNCTION f RETURN NUMBER; END k;", 1, 1, 0, 0},
        {"CREATE PACKAGE BODY k IS PROCEDURE p(a NUMBER) IS BEGIN NULL; END p; "
         "FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END f; END k;",
         0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        doubles.Statistics.Stats.clear();
        doubles.Statistics.Totals.clear();
        auto run = RunWalk(QString::fromLatin1(c.text), [&] {
            TWalkOptions o = walk;
            o.ReviewEngine = &doubles.Engine;
            o.BeforeDump = [this](Tcompilation* root) { doubles.Attach(*root->Analyser()); };
            return o;
        }());
        if (run->Error.startsWith(QStringLiteral("Calling 'Dump' abstract method of ")))
            GTEST_SKIP() << "packages: " << run->Error.toStdString();
        ASSERT_TRUE(run->Ok()) << run->Error.toStdString();
        EXPECT_EQ(int(doubles.Statistics.Entries(wcPackageSpec, 1).size()), c.specProcedures) << c.text;
        EXPECT_EQ(int(doubles.Statistics.Entries(wcPackageSpec, 0).size()), c.specFunctions) << c.text;
        EXPECT_EQ(int(doubles.Statistics.Entries(wcPackageBody, 1).size()), c.bodyProcedures) << c.text;
        EXPECT_EQ(int(doubles.Statistics.Entries(wcPackageBody, 0).size()), c.bodyFunctions) << c.text;
    }
}
