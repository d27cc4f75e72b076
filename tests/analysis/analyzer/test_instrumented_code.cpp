// Instrumented code: the tracing lines, their activation, and the storage of
// the traceable subprograms of a script.
#include "AnalyzerTestSupport.h"
#include "analysis/InstrumentedCode.h"
#include "analysis/InstrumentedCodeGeneration.h"
#include "plsql/tree/Node.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;

namespace {
const QString M = QStringLiteral("--") + kInstrMarker;
}

TEST(InstrumentedCode, LineBuilders)
{
    TContextRec ctx;
    ctx.gIdent = 2;
    struct Case {
        const char* name;
        std::function<void(rtl::StringList&)> build;
        QStringList expected;
    } cases[] = {
        {"print with a value, unwrapped",
         [&](rtl::StringList& d) { AddInstrTraceCall(d, ctx, "print", "text", "value", "", false); },
         {"  " + M + "ET_DEBUG.print( 'text'||TO_CHAR(value) );"}},
        {"other procedure with value and extra",
         [&](rtl::StringList& d) { AddInstrTraceCall(d, ctx, "procedure_begin", "P", "1", "x", false); },
         {"  " + M + "ET_DEBUG.procedure_begin( 'P', 1, 'x' );"}},
        {"apostrophes in the texts are doubled",
         [&](rtl::StringList& d) { AddInstrTraceCall(d, ctx, "print", "it's", "", "o'k", false); },
         {"  " + M + "ET_DEBUG.print( 'it''s', 'o''k' );"}},
        {"wrapped into a blank last line",
         [&](rtl::StringList& d) {
             d.add("   ");
             AddInstrTraceCall(d, ctx, "print", "t", "", "", true);
         },
         {"  " + M + "{$IFDEF DEBUG}", "  " + M + "ET_DEBUG.print( 't' );", "  " + M + "{$ENDIF}", "  "}},
        {"show a parameter", [&](rtl::StringList& d) { AddInstrShowParamLine(d, ctx, "p_name's", "p_name"); },
         {"  " + M + "ET_DEBUG.show_value( 'p_name''s', p_name );"}},
        {"show a value",
         [&](rtl::StringList& d) { AddInstrShowValueLine(d, ctx, "x", "TO_CHAR(x)", "BEFORE assignment"); },
         {"  " + M + "ET_DEBUG.show_value( 'BEFORE assignment: x = ', TO_CHAR(x) );"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::StringList d;
        c.build(d);
        EXPECT_EQ(d.toQStringList(), c.expected);
    }
}

TEST(InstrumentedCode, StripMarkersActivatesLinesAndLimitsBlanks)
{
    rtl::StringList l = atest::lines("BEGIN\n  " + M + "ET_DEBUG.print( 'x' );\n\n\n\n  -- a comment\nEND;\n");
    StripInstrMarkers(l, 1);
    EXPECT_EQ(l.toQStringList(),
              (QStringList{"BEGIN", "  ET_DEBUG.print( 'x' );", "", "  -- a comment", "END;"}));
}

TEST(InstrumentedCode, RegistryKeepsOneEntryPerSubprogram)
{
    TInstrCodeTraceSubprograms& reg = TInstrCodeTraceSubprograms::Instance();
    reg.Clear();
    TInstrCodeSubprogramData* a = reg.RegisterSubprogram("PROCEDURE", "pkg.p", "A:NUMBER");
    EXPECT_EQ(reg.RegisterSubprogram("procedure", "PKG.P", "A:NUMBER"), a);
    EXPECT_NE(reg.RegisterSubprogram("PROCEDURE", "pkg.p", "A:VARCHAR2"), a);
    a->AddVariable("v_Total", false);
    a->AddVariable("V_TOTAL", true);
    EXPECT_EQ(a->VariableNames(), QStringList{"v_Total"});
    EXPECT_FALSE(a->VariableTraceEnabled("v_total"));
    a->SetVariableTraceEnabled("V_total", true);
    EXPECT_TRUE(a->VariableTraceEnabled("v_total"));
    a->SetVariableTraceEnabled("absent", true);
    EXPECT_EQ(a->VariableNames().size(), 1);
    reg.Clear();
}

TEST(InstrumentedCode, StoredTreeRoundTrip)
{
    atest::ProjectServices services;
    auto t = atest::newProject(atest::newDir() + "/instr.tpj");
    ASSERT_TRUE(t);
    TInstrCodeTraceSubprograms reg;
    TInstrCodeSubprogramData* p = reg.RegisterSubprogram("PROCEDURE", "P1", "A:NUMBER");
    p->LineNo = 3;
    p->AddVariable("v_x", false);
    reg.RegisterSubprogram("FUNCTION", "F1", "")->LineNo = 9;
    TInstrCodeTraceSubprogramsUI ui;
    ui.AnalysisDatabase = t->AnalysisDatabase();
    ui.Subprograms = &reg;
    ui.SaveToDB(42);

    TASQLite3Query q(t->AnalysisDatabase()->_DB,
                     "SELECT CAPTION FROM InstrCode WHERE CODEID = 42 AND PARENT_ROWID = 0 ORDER BY ROWID");
    QStringList cats;
    for (q.Open(); !q.Eof(); q.Next())
        cats << q.FieldText(0);
    q.Close();
    // All four categories are stored, also the empty ones.
    EXPECT_EQ(cats, (QStringList{"Procedures", "Functions", "Triggers", "Package Bodies"}));

    TInstrCodeTraceSubprograms loaded;
    ui.Subprograms = &loaded;
    ui.LoadFromDB(42);
    const auto items = loaded.Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->ObjectType, "PROCEDURE");
    EXPECT_EQ(items[0]->ObjectName, "P1");
    EXPECT_EQ(items[0]->Parameters, "A:NUMBER");
    EXPECT_EQ(items[0]->LineNo, 3);
    EXPECT_EQ(items[0]->VariableNames(), QStringList{"v_x"});
    EXPECT_EQ(items[1]->ObjectType, "FUNCTION");
    EXPECT_EQ(items[1]->LineNo, 9);
    t->CloseProject();
}

TEST(InstrumentedCode, GeneratedTracesBecomeCode)
{
    const rtl::StringList text = atest::lines(
        "CREATE OR REPLACE PROCEDURE upd_emp (p_id IN NUMBER) IS\nBEGIN\n  UPDATE emp SET sal = sal + 1 WHERE empno = "
        "p_id;\nEND;\n/\n");
    std::lock_guard<std::recursive_mutex> lock(AnalysisLock());
    TInstrCodeTraceSubprograms& reg = TInstrCodeTraceSubprograms::Instance();
    reg.Clear();
    // The normal analysis registers the traceable subprograms.
    TScriptAnalyzer normal;
    normal.AnalysisEnabled = true;
    normal.FormattingEnabled = true;
    ASSERT_TRUE(normal.AnalyzeCode(text)) << normal.LastError().toStdString();
    const auto items = reg.Items();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]->ObjectType, "PROCEDURE");
    EXPECT_EQ(items[0]->ObjectName, "UPD_EMP");
    for (TInstrCodeSubprogramData* d : items)
        d->FTraceEntry = d->FTraceDML = d->FTraceExitPoints = d->FTraceInputParameters = true;

    TScriptAnalyzer gen;
    gen.FormattingEnabled = true;
    gen.InsertInstrumentedCodeDebugStmts = true;
    ASSERT_TRUE(gen.AnalyzeCode(text)) << gen.LastError().toStdString();
    TSourceLines& out = gen.Output();
    const QString marked = out.text();
    EXPECT_TRUE(marked.contains("--" + kInstrMarker)) << marked.toStdString();
    StripInstrMarkers(out, 1);
    const QString code = out.text();
    EXPECT_FALSE(code.contains(kInstrMarker));
    EXPECT_TRUE(QRegularExpression("(^|\\n)\\s*ET_DEBUG\\.print\\( '").match(code).hasMatch()) << code.toStdString();
    if (qEnvironmentVariableIsSet("TW_SHOW")) printf("%s\n", qPrintable(code));
    EXPECT_TRUE(QRegularExpression("(^|\\n)\\s*\\{\\$IFDEF DEBUG\\}").match(code).hasMatch()) << code.toStdString();
    reg.Clear();
}

TEST(InstrumentedCode, GenerationWithTheDefineLine)
{
    const rtl::StringList text = atest::lines("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  DELETE FROM emp;\nEND;\n/\n");
    ASSERT_TRUE(RegisterAllTraces(text));
    const TInstrumentedCodeResult r = GenerateInstrumentedCode(text, true, false);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ASSERT_GT(r.Lines.count(), 1);
    EXPECT_EQ(r.Lines[0], "{$DEFINE DEBUG}");
    EXPECT_TRUE(r.Lines.text().contains("ET_DEBUG.print( 'BEFORE DELETE STATEMENT; Datasets: emp' );"))
        << r.Lines.text().toStdString();
    // A script that does not parse gives its error, no text.
    const TInstrumentedCodeResult bad = GenerateInstrumentedCode(atest::lines("BEGIN x := ; END;\n/\n"), false, false);
    EXPECT_FALSE(bad.Ok);
    EXPECT_FALSE(bad.Error.isEmpty());
    TInstrCodeTraceSubprograms::Instance().Clear();
}
