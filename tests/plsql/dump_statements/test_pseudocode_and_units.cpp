// The pseudocode walk of statements, the flowchart of an anonymous block,
// cursor attributes in the cursor-state checks, and the assignment trace of
// instrumented code.
#include "StatementsTestSupport.h"

#include <QRegularExpression>

#include "plsql/tree/CodeObj.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/RegistrationsInstrumentation.h"

using namespace tw;
using namespace stmttest;

namespace {

QStringList Trimmed(const rtl::StringList& l)
{
    QStringList out;
    for (int i = 0; i < l.count(); ++i) {
        QString t = l[i];
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

} // namespace

TEST_F(StatementsTest, PseudocodeShowsTheConstructsAroundPseudoComments)
{
    struct Case {
        const char* script;
        QStringList pseudocode;
    } cases[] = {
        {"BEGIN\n--## count the rows\nx := 1;\nNULL;\nEND;\n", {"BEGIN", "  -- count the rows", "END;"}},
        {"BEGIN\nIF a > 0 THEN\n--## take it\nx := 1;\nELSE\nNULL;\nEND IF;\nEND;\n",
         {"BEGIN", "  IF a > 0 THEN", "    -- take it", "  END IF;", "END;"}},
        {"BEGIN\nFOR i IN 1 .. 3 LOOP\n--## every row\nx := i;\nEND LOOP;\nEND;\n",
         {"BEGIN", "  FOR i IN 1..3 LOOP", "    -- every row", "  END LOOP;", "END;"}},
        {"BEGIN\nWHILE x < 3 LOOP\n--## step\nx := x + 1;\n--## stop early\nEXIT WHEN x = 2;\nEND LOOP;\nEND;\n",
         {"BEGIN", "  WHILE x < 3 LOOP", "    -- step", "    -- stop early", "    EXIT WHEN x = 2;", "  END LOOP;",
          "END;"}},
    };
    walk.Pseudocode = true;
    walk.Options.KeywordCase = 1;
    walk.Options.IndentSize = 2;
    walk.Options.THEN_SameLine = true;
    walk.Options.LOOP_SameLine = true;
    for (const Case& c : cases) {
        auto run = Run(QString::fromLatin1(c.script));
        EXPECT_TRUE(run->PseudocodeError.isEmpty()) << run->PseudocodeError.toStdString();
        EXPECT_EQ(Trimmed(run->Pseudocode), c.pseudocode) << c.script;
    }
    // THEN on its own line; what follows the IF keeps its depth.
    walk.Options.THEN_SameLine = false;
    auto run = Run(QStringLiteral("BEGIN\nIF a > 0 THEN\n--## take it\nx := 1;\nEND IF;\n--## after\nx := 2;\nEND;\n"));
    EXPECT_EQ(Trimmed(run->Pseudocode),
              (QStringList{"BEGIN", "  IF a > 0", "  THEN", "    -- take it", "  END IF;", "  -- after", "END;"}));
}

TEST_F(StatementsTest, PseudocodeWalkReportsNothingOfItsOwn)
{
    // The EXIT in a FOR loop and the NULL statement are findings of the main
    // dump; the pseudocode walk writes them again without reporting them again.
    const QString script = QStringLiteral("BEGIN\nFOR i IN 1 .. 3 LOOP\n--## leave\nEXIT WHEN i = 2;\nNULL;\nEND LOOP;\nEND;\n");
    walk.RecognizePseudocode = true;
    auto plain = Run(script);
    const size_t once = engine.findings.size();
    engine.ClearAlerts();
    walk.Pseudocode = true;
    auto both = Run(script);
    EXPECT_FALSE(both->Pseudocode.count() == 0);
    EXPECT_EQ(engine.findings.size(), once);
    EXPECT_EQ(both->XmlText(), plain->XmlText());
}

TEST_F(StatementsTest, AnonymousBlocksOpenTheirOwnFlowcharts)
{
    TRecordingFlowchartStack* stack = nullptr;
    walk.Options.FLOW_DoMake = true;
    walk.MakeFlowchartBuilder = [&stack]() -> TCCollectionStack* {
        stack = new TRecordingFlowchartStack;
        return stack;
    };
    auto run = Run(QStringLiteral("BEGIN NULL; END;\n/\n<<second>> BEGIN NULL; END;\n/\n"));
    ASSERT_NE(stack, nullptr);
    QStringList units;
    for (const QString& l : stack->Log)
        if (l.contains(QStringLiteral("Subprogram")) || l.startsWith(QStringLiteral("SetGroupUnitName")))
            units.append(l.trimmed().section(QStringLiteral(" | "), 0, 0));
    EXPECT_EQ(units, (QStringList{"SetGroupUnitName()", "StartSubprogram(ANONYMOUS BLOCK #1",
                                  "FinishSubprogram(3", "SetGroupUnitName(second)",
                                  "StartSubprogram(ANONYMOUS BLOCK #2", "FinishSubprogram(3"}))
        << stack->Log.join(u'\n').toStdString();
    // The NULL statements went into the blocks' own flowcharts.
    EXPECT_EQ(stack->Log.filter(QStringLiteral("  AddCode(NULL;")).size(), 2);
}

TEST_F(StatementsTest, CursorAttributesTakePartInCursorStates)
{
    const QString closedUse = QStringLiteral("DC5AF29C-CB03-4326-ABEA-2F352B88098B");
    const QString unknown = QStringLiteral("7EE50594-A573-4E16-BB50-16E3B4EAF82D");
    const QString decl = QStringLiteral("DECLARE CURSOR c IS SELECT 1 FROM dual; n NUMBER;\nBEGIN\n");
    // %ROWCOUNT of a closed cursor is a use of it.
    Run(decl + QStringLiteral("OPEN c;\nCLOSE c;\nn := c%ROWCOUNT;\nEND;\n"));
    const auto used = engine.Of(closedUse);
    ASSERT_EQ(used.size(), 1);
    EXPECT_EQ(used[0].token, QStringLiteral("c"));
    engine.ClearAlerts();
    // A CLOSE guarded by %ISOPEN is safe although the cursor may be open.
    Run(decl + QStringLiteral("IF n > 0 THEN OPEN c; END IF;\nIF c%ISOPEN THEN CLOSE c; END IF;\nEND;\n"));
    EXPECT_TRUE(engine.Of(unknown).isEmpty());
}

TEST_F(StatementsTest, TracedAssignmentIsWrappedInTraceLines)
{
    TInstrCodeTraceSubprograms::Instance().Clear();
    TInstrCodeSubprogramData* data = TInstrCodeTraceSubprograms::Instance().RegisterSubprogram(
        QStringLiteral("PROCEDURE"), QStringLiteral("P"), QString());
    data->AddVariable(QStringLiteral("X"), true);
    // The subprogram's trace data is found through its statistics entry.
    TRecordingStatistics stats;
    walk.BeforeDump = [&stats](Tcompilation* root) { root->Analyser()->setWalkStatistics(&stats); };
    walk.AnalysisEnabled = true;
    walk.InstrumentedCodeMode = true;
    walk.Options.KeywordCase = 1;
    auto run = Run(QStringLiteral("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  x := 1;\n  y := 2;\nEND p;\n/\n"));
    const QStringList lines = Lines(*run);
    const QStringList shows = lines.filter(QStringLiteral("ET_DEBUG.show_value"));
    ASSERT_EQ(shows.size(), 2) << run->FormattedText().toStdString();
    EXPECT_TRUE(shows[0].endsWith(QStringLiteral("--%@dG&4Jw#^ET_DEBUG.show_value( 'BEFORE assignment: x = ', x );")))
        << shows[0].toStdString();
    EXPECT_TRUE(shows[1].contains(QStringLiteral("'AFTER assignment: x = ', x );")));
    const int at = int(lines.indexOf(QStringLiteral("  x := 1;")));
    ASSERT_GT(at, 2) << run->FormattedText().toStdString();
    EXPECT_TRUE(lines[at - 3].endsWith(QStringLiteral("{$IFDEF DEBUG}")));
    EXPECT_TRUE(lines[at + 3].endsWith(QStringLiteral("{$ENDIF}")));
    TInstrCodeTraceSubprograms::Instance().Clear();
}

TEST_F(StatementsTest, CursorVariablesAndCursorsPassedOn)
{
    const QString notClosed = QStringLiteral("ACA0B23D-29FD-4EFF-AFB3-C78DE7E6B4BC");
    struct Case {
        const char* script;
        bool reported;
    } cases[] = {
        {"DECLARE c SYS_REFCURSOR; BEGIN OPEN c FOR SELECT 1 FROM dual; END;", true},
        // A cursor variable of a REF CURSOR type of the same declarations.
        {"DECLARE TYPE rc_t IS REF CURSOR; c rc_t; BEGIN OPEN c FOR SELECT 1 FROM dual; END;", true},
        // Handed to a subprogram, the cursor is that subprogram's to close.
        {"DECLARE c SYS_REFCURSOR; BEGIN OPEN c FOR SELECT 1 FROM dual; p(c); END;", false},
    };
    for (const Case& c : cases) {
        engine.ClearAlerts();
        Run(QString::fromLatin1(c.script));
        EXPECT_EQ(!engine.Of(notClosed).isEmpty(), c.reported) << c.script;
    }
}

TEST_F(StatementsTest, EntryAndExitTracesOfATracedProcedure)
{
    TInstrCodeTraceSubprograms::Instance().Clear();
    TInstrCodeSubprogramData* data = TInstrCodeTraceSubprograms::Instance().RegisterSubprogram(
        QStringLiteral("PROCEDURE"), QStringLiteral("P"), QString());
    data->FTraceEntry = true;
    data->FTraceExitPoints = true;
    TRecordingStatistics stats;
    walk.BeforeDump = [&stats](Tcompilation* root) { root->Analyser()->setWalkStatistics(&stats); };
    walk.InstrumentedCodeMode = true;
    walk.Options.KeywordCase = 1;
    auto run = Run(QStringLiteral("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  IF x THEN RETURN; END IF;\n  x := 1;\nEND p;\n/\n"));
    const QStringList lines = Lines(*run);
    const QString text = run->FormattedText();
    const QStringList calls = lines.filter(QStringLiteral("ET_DEBUG."));
    ASSERT_EQ(calls.size(), 3) << text.toStdString();
    EXPECT_TRUE(calls[0].endsWith(QStringLiteral("ET_DEBUG.procedure_begin( 'p' );"))) << text.toStdString();
    EXPECT_TRUE(calls[1].endsWith(QStringLiteral("ET_DEBUG.print( 'PROCEDURE p: exit by RETURN' );")))
        << text.toStdString();
    EXPECT_TRUE(calls[2].endsWith(QStringLiteral("ET_DEBUG.procedure_end( 'PROCEDURE p: normal exit point' );")))
        << text.toStdString();
    // The RETURN stays on the line after the trace, at its own depth.
    const int ret = int(lines.indexOf(QRegularExpression(QStringLiteral("^ +RETURN;$"))));
    ASSERT_GT(ret, 0) << text.toStdString();
    EXPECT_TRUE(lines[ret - 1].endsWith(QStringLiteral("{$ENDIF}")));
    EXPECT_TRUE(lines[ret - 3].endsWith(QStringLiteral("{$IFDEF DEBUG}")));
    EXPECT_FALSE(text.contains(QStringLiteral("THEN\n    \n"))) << text.toStdString();
    TInstrCodeTraceSubprograms::Instance().Clear();
}
