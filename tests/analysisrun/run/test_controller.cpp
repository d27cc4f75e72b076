// The run controller driven by test views: break, pause, the analyser
// callbacks and the renderer-fault check.
#include "RunTestSupport.h"
#include "analysisrun/AnalysisRun.h"
#include "common/AppHooks.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/flowchart/FlowchartStack.h"
#include "common/DiagramKeys.h"
#include "diagrams/render/Plotoperator.h"
#include "plsql/tree/Node.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "support/ProjectTestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tw;
using namespace runtest;

namespace {

struct CapturingSink : IAppLogSink {
    QStringList lines;
    void log(const QString& text, int) override { lines << text; }
};

struct Fixture {
    twtest::ProjectServices services;
    QString dir;
    std::unique_ptr<TMySQLTree> tree;
    explicit Fixture(const QString& name, const QStringList& scripts)
        : dir(freshDir(name)), tree(twtest::newProject(dir + QStringLiteral("/P.tpj")))
    {
        TProjectTreeItem* root = tree->TreeView()->Top(0);
        for (const QString& s : scripts) {
            TProjectTreeItem* node = root->AddChild(s);
            auto* item = new TSQLItem(node, tree.get(), itSQLFile);
            TMySQLTree::UpdateProjectTreeItemDisplay(node);
            item->UpdateItemInProjectDB();
            item->ImportText(fixture(s), true);
            node->Selected = true;
        }
        root->Checked = true;
    }
    // Read on the project's own connection: its transaction is still open.
    QString sql(const QString& q) const
    {
        tree->AnalysisDatabase()->StmtsCacheFlush();
        TASQLite3Query r(tree->AnalysisDatabase()->_DB, q);
        QString out;
        for (r.Open(); !r.Eof(); r.Next()) {
            QStringList cols;
            for (int i = 0; i < r.FieldCount(); ++i)
                cols << r.FieldText(i);
            out += cols.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        return out;
    }
    QString log(const TAnalysisRun& run) const { return twtest::readText(run.LogFileName()); }
};

TAnalysisRunSettings settings()
{
    TAnalysisRunSettings s;
    s.HistoryFile = twtest::scratchDir() + QStringLiteral("/run/AnalysisLogsHistory.xml");
    return s;
}

void flowchartServices(TAnalysisRun& run)
{
    run.ConfigureAnalyzer = [](TProjectAnalyzer& pa) {
        if (pa.ScriptAnalyzer().Options.FLOW_DoMake)
            RegisterFlowchartBuilder();
    };
}

// Breaks the run after the first script.
struct BreakingView : THeadlessRunView {
    TAnalysisRun* run = nullptr;
    QList<int> rows;
    void ScriptFinished(TProjectTreeItem*) override { run->AbortProcess(); }
    void StepStarted(int ARow) override { rows << ARow; }
};

// Pauses at the start of the analysis and resumes after a while.
struct PausingView : THeadlessRunView {
    TAnalysisRun* run = nullptr;
    QElapsedTimer paused;
    bool once = false;
    void StepStarted(int ARow) override
    {
        if (ARow == kRowScripts && !once) {
            once = true;
            run->TogglePause();
            paused.start();
        }
    }
    void ProcessMessages() override
    {
        if (run->Paused() && paused.elapsed() > 400)
            run->TogglePause();
    }
};

} // namespace

TEST(AnalysisRunController, BreakAfterTheFirstScript)
{
    Fixture f(QStringLiteral("break"), {QStringLiteral("emp_api.pkb"), QStringLiteral("give_raise.prc")});
    ASSERT_TRUE(f.tree);
    TPAOptions o;
    o.SQLTree = f.tree.get();
    BreakingView view;
    TAnalysisRunSettings s = settings();
    s.Make[dkCRUD1] = s.Make[dkFlowchart] = true;
    TAnalysisRun run(o, &view, s);
    view.run = &run;
    flowchartServices(run);
    EXPECT_FALSE(run.Execute());
    EXPECT_FALSE(o.AnalysisPerformed);
    EXPECT_TRUE(run.Broken());
    EXPECT_EQ(run.TotalSteps(), 3);
    EXPECT_EQ(view.rows, (QList<int>{kRowScripts, kRowAfterLast})) << "no pass after a break";
    EXPECT_EQ(f.sql(QStringLiteral("SELECT ANALYSIS_TERMINATED, CRUD1_MODE FROM AnalysisStat")),
              QStringLiteral("1|MAKE\n"));
    EXPECT_EQ(f.sql(QStringLiteral("SELECT COUNT(*) FROM TM_ProjectAnalysisSnapshots")), QStringLiteral("0\n"));
    EXPECT_FALSE(f.log(run).contains(QStringLiteral("CRUD generation started")));
}

TEST(AnalysisRunController, PauseIsLoggedAndLeftOutOfTheTime)
{
    Fixture f(QStringLiteral("pause"), {QStringLiteral("give_raise.prc")});
    ASSERT_TRUE(f.tree);
    TPAOptions o;
    o.SQLTree = f.tree.get();
    PausingView view;
    TAnalysisRun run(o, &view, settings());
    view.run = &run;
    QElapsedTimer wall;
    wall.start();
    EXPECT_TRUE(run.Execute());
    const qint64 total = wall.elapsed();
    const QString log = f.log(run);
    EXPECT_TRUE(log.contains(QStringLiteral("Project Analysis has been paused"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Project Analysis has been resumed")));
    EXPECT_LE(run.StepElapsedMs(kRowScripts), total - 350);
    EXPECT_NEAR(run.CalcElapsedTotal() * 86400000.0, double(run.StepElapsedMs(kRowScripts)), 1.0);
    EXPECT_EQ(f.sql(QStringLiteral("SELECT COUNT(*), ANALYSIS_TERMINATED FROM AnalysisStat")), QStringLiteral("1|0\n"));
    EXPECT_EQ(f.sql(QStringLiteral("SELECT COUNT(*) FROM TM_ProjectAnalysisSnapshots")), QStringLiteral("1\n"));
}

TEST(AnalysisRunController, BrokenRunStopsTheParserCallbacks)
{
    TPAOptions o;
    TAnalysisRun run(o, nullptr, settings());
    EXPECT_NO_THROW(run.OnAnalyserStatementCount(true));
    run.AbortProcess();
    try {
        run.OnAnalyserStatementCount(true);
        ADD_FAILURE() << "no break";
    } catch (const EAnalysisBroken& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Phase 1"));
    }
    try {
        run.OnAnalyserStatementParse(true);
        ADD_FAILURE() << "no break";
    } catch (const EAnalysisBroken& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Phase 2"));
    }
    EXPECT_NO_THROW(run.OnAnalyserStatementCount(false));
    TScriptAnalyzer analyser;
    EXPECT_NO_THROW(run.OnAnalyserStatementDump(&analyser));
    EXPECT_TRUE(analyser.IsAnalysisBroken());
}

TEST(AnalysisRunController, SixthRendererFailureInARowAborts)
{
    const QString agents = failingRendererFolder(QStringLiteral("failing-agent"));
    InitializeSharedPlotoperator(agents);
    CapturingSink sink;
    setAppLogSink(&sink);
    struct Case {
        const char* script;
        bool broken;
        int flowcharts;
    };
    // Five failures in a row do nothing; the sixth ends the run.
    const Case cases[] = {{"five_units.pkb", false, 5}, {"many_units.pkb", true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        sink.lines.clear();
        Fixture f(QStringLiteral("faults-") + QString::fromLatin1(c.script), {QString::fromLatin1(c.script)});
        ASSERT_TRUE(f.tree);
        TPAOptions o;
        o.SQLTree = f.tree.get();
        TAnalysisRunSettings s = settings();
        s.Make[dkFlowchart] = true;
        TAnalysisRun run(o, nullptr, s);
        run.Unattended = run.Hidden = true;
        flowchartServices(run);
        run.Execute();
        EXPECT_EQ(run.Broken(), c.broken);
        EXPECT_EQ(run.FlowchartCount(), c.flowcharts);
        const QString all = sink.lines.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QStringLiteral("Flowchart generation has failed. Project: "))) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("Consecutive general faults")), c.broken);
        EXPECT_EQ(f.sql(QStringLiteral("SELECT ANALYSIS_TERMINATED FROM AnalysisStat")),
                  c.broken ? QStringLiteral("1\n") : QStringLiteral("0\n"));
    }
    setAppLogSink(nullptr);
    FinalizeSharedPlotoperator();
    qunsetenv("TW_TEST_BRIDGE_SLEEP_MS");
}

TEST(AnalysisRunController, RefreshedFlowchartPageKeepsItsFirstCopyInTemp)
{
    InitializeSharedPlotoperator(QStringLiteral(TW_PLOTOP_FOLDER));
    Fixture f(QStringLiteral("temp"), {QStringLiteral("give_raise.prc")});
    ASSERT_TRUE(f.tree);
    TAnalysisRunSettings s = settings();
    s.Make[dkFlowchart] = true;
    auto runOnce = [&] {
        TPAOptions o;
        o.SQLTree = f.tree.get();
        TAnalysisRun run(o, nullptr, s);
        run.Unattended = run.Hidden = true;
        flowchartServices(run);
        const bool ok = run.Execute();
        EXPECT_TRUE(ok) << f.log(run).toStdString();
        return f.log(run);
    };
    EXPECT_TRUE(runOnce().contains(QStringLiteral("DONE")));
    const QString fc = f.dir + QStringLiteral("/P/Flowchart");
    const QStringList pages = files(fc, QStringLiteral("*.html"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(files(fc + QStringLiteral("/Temp"), QStringLiteral("*.html")).isEmpty());

    // Unchanged code: nothing rendered, the page refreshed, its earlier state kept in Temp.
    EXPECT_TRUE(runOnce().contains(QStringLiteral("Skipped - current flowchart is valid")));
    const QString copy = fc + QStringLiteral("/Temp/") + pages.first();
    ASSERT_TRUE(QFileInfo::exists(copy));
    {
        QFile c(copy);
        ASSERT_TRUE(c.open(QIODevice::Append));
        c.write("<!-- first copy -->");
    }
    runOnce();
    EXPECT_TRUE(twtest::readText(copy).endsWith(QStringLiteral("<!-- first copy -->")));
    FinalizeSharedPlotoperator();
}

TEST(AnalysisRunController, UnattendedRunsNeverWaitOnABox)
{
    CapturingSink sink;
    setAppLogSink(&sink);
    Fixture f(QStringLiteral("unattended"), {QStringLiteral("emp_api.pkb"), QStringLiteral("give_raise.prc")});
    ASSERT_TRUE(f.tree);
    // A snapshot that cannot be stored, and a CRUD1 page that cannot be written.
    f.tree->AnalysisDatabase()->_DB.ExecSQL(QStringLiteral("DROP TABLE TM_ProjectAnalysisSnapshots"));
    const int id = f.tree->TreeView()->Top(0)->Child(0)->Data()->CodeID();
    const QString blocked = f.dir + QStringLiteral("/P/CRUD/") + QString::number(id).rightJustified(8, QLatin1Char('0')) +
                            QStringLiteral(".html");
    // Blocked once the scripts are analysed, just before the pass writes.
    struct BlockingView : THeadlessRunView {
        QString path;
        void StepStarted(int ARow) override
        {
            if (ARow == RowOfKind(dkCRUD1))
                QDir().mkpath(path);
        }
    } view;
    view.path = blocked;
    TPAOptions o;
    o.SQLTree = f.tree.get();
    TAnalysisRunSettings s = settings();
    s.Make[dkCRUD1] = true;
    TAnalysisRun run(o, &view, s);
    run.Unattended = run.Hidden = true;
    EXPECT_TRUE(run.Execute());
    EXPECT_EQ(run.JobResultFlags() & kJobWarningFlag, kJobWarningFlag);
    const QString log = f.log(run);
    EXPECT_TRUE(log.contains(QStringLiteral("FAILED; Cannot write the file ") + blocked + QStringLiteral(" (ignored)")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Analysis results snapshot creation started\r\n FAILED; ")));
    EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("DONE")));
    const int other = f.tree->TreeView()->Top(0)->Child(1)->Data()->CodeID();
    EXPECT_TRUE(QFileInfo(f.dir + QStringLiteral("/P/CRUD/") + QString::number(other).rightJustified(8, QLatin1Char('0')) +
                          QStringLiteral(".html"))
                    .isFile());
    EXPECT_TRUE(sink.lines.join(QLatin1Char('\n')).contains(QStringLiteral("Analysis results snapshot creation error: ")));
    setAppLogSink(nullptr);
}

TEST(AnalysisRunController, SelectionWithoutScriptsCompletes)
{
    Fixture f(QStringLiteral("noscripts"), {});
    ASSERT_TRUE(f.tree);
    TProjectTreeItem* root = f.tree->TreeView()->Top(0);
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
        TProjectTreeItem* node = root->AddChild(name);
        auto* item = new TSQLItem(node, f.tree.get(), itFolder);
        item->UpdateItemInProjectDB();
        node->Selected = true;
    }
    TPAOptions o;
    o.SQLTree = f.tree.get();
    TAnalysisRunSettings s = settings();
    s.Make[dkCallTree] = true;
    TAnalysisRun run(o, nullptr, s);
    EXPECT_TRUE(run.ProjectAnalysisMode());
    EXPECT_TRUE(run.Execute());
    EXPECT_EQ(run.ItemCount(), 0);
    EXPECT_EQ(f.sql(QStringLiteral("SELECT SCRIPTS_ANALYZED, ANALYSIS_TERMINATED FROM AnalysisStat")),
              QStringLiteral("0|0\n"));
}

TEST(AnalysisRunController, DeclinedDiagramWarningChangesNothing)
{
    Fixture f(QStringLiteral("warning"), {QStringLiteral("emp_api.pkb")});
    ASSERT_TRUE(f.tree);
    {
        TPAOptions o;
        o.SQLTree = f.tree.get();
        TAnalysisRunSettings s = settings();
        s.Make[dkCRUD1] = true;
        TAnalysisRun first(o, nullptr, s);
        first.Unattended = true;
        ASSERT_TRUE(first.Execute());
    }
    struct AnsweringView : THeadlessRunView {
        QStringList asked;
        bool answer = false;
        bool AskNotice(const QString& AText, bool AYesNo, bool& ADontShowAgain) override
        {
            asked << AText.left(30);
            ADontShowAgain = !AYesNo;
            return AYesNo ? answer : true;
        }
    } view;
    const int logs = int(runLogs(f.dir + QStringLiteral("/P")).size());
    {
        TPAOptions o;
        o.SQLTree = f.tree.get();
        TAnalysisRun run(o, &view, settings());
        EXPECT_FALSE(run.Execute());
        EXPECT_FALSE(o.AnalysisPerformed);
        EXPECT_TRUE(run.DiagramsExist(dkCRUD1));
        EXPECT_FALSE(run.DiagramsExist(dkCRUD2));
    }
    ASSERT_EQ(view.asked.size(), 2);
    EXPECT_TRUE(view.asked[0].contains(QStringLiteral("IMPORTANT")));
    EXPECT_EQ(f.sql(QStringLiteral("SELECT COUNT(*) FROM AnalysisStat")), QStringLiteral("1\n"));
    EXPECT_EQ(int(runLogs(f.dir + QStringLiteral("/P")).size()), logs);

    // The information was ticked away; the warning comes again and is answered Yes.
    view.asked.clear();
    view.answer = true;
    TPAOptions o;
    o.SQLTree = f.tree.get();
    TAnalysisRun run(o, &view, settings());
    EXPECT_TRUE(run.Execute());
    ASSERT_EQ(view.asked.size(), 1);
    EXPECT_FALSE(view.asked[0].contains(QStringLiteral("IMPORTANT")));
    EXPECT_EQ(f.sql(QStringLiteral("SELECT COUNT(*) FROM AnalysisStat")), QStringLiteral("2\n"));
}

TEST(AnalysisRunController, CallTreeValidationSecuresPagesInTempOnce)
{
    InitializeSharedPlotoperator(QStringLiteral(TW_PLOTOP_FOLDER));
    Fixture f(QStringLiteral("ctvalid"), {QStringLiteral("emp_api.pkb"), QStringLiteral("give_raise.prc")});
    ASSERT_TRUE(f.tree);
    auto runOnce = [&](bool make, TDiagramValidation mode, int format) {
        TAnalysisRunSettings s = settings();
        s.Make[dkCallTree] = make;
        s.Validate[dkCallTree] = mode;
        s.Options = std::make_shared<TOptionRec>(ProfileDefaultOptionRec());
        s.Options->DIAGRAM_Output = format;
        TPAOptions o;
        o.SQLTree = f.tree.get();
        TAnalysisRun run(o, nullptr, s);
        run.Unattended = run.Hidden = true;
        EXPECT_TRUE(run.Execute()) << f.log(run).toStdString();
        return f.log(run);
    };
    runOnce(true, dvRemove, dofGIF);
    const QString ct = f.dir + QStringLiteral("/P/CallTree");
    const QStringList pages = files(ct, QStringLiteral("*.html"));
    ASSERT_FALSE(pages.isEmpty());
    const QString base = QFileInfo(pages.first()).completeBaseName();

    // Another format: every page is out of date. Marking keeps a copy of the page and its images first.
    EXPECT_TRUE(runOnce(false, dvValidateAndMark, dofPNG).contains(QStringLiteral("Marked as INVALID")));
    for (const QString& page : pages)
        EXPECT_TRUE(twtest::readText(ct + QLatin1Char('/') + page).contains(QStringLiteral("id=\"invalid-mark\"")));
    for (const QString& name : {base + QStringLiteral(".html"), base + QStringLiteral(".gif"), base + QStringLiteral("_l.png")})
        EXPECT_TRUE(QFileInfo::exists(ct + QStringLiteral("/Temp/") + name)) << name.toStdString();
    EXPECT_FALSE(twtest::readText(ct + QStringLiteral("/Temp/") + base + QStringLiteral(".html"))
                     .contains(QStringLiteral("id=\"invalid-mark\"")));
    EXPECT_TRUE(f.tree->TreeView()->Top(0)->Child(1)->Data()->CallTreeHaveInvalid());

    // Removing with copies already there: the files go, the first copies stay as they were.
    EXPECT_TRUE(runOnce(false, dvValidateAndRemove, dofPNG).contains(QStringLiteral("Removed")));
    for (const QString& name : {base + QStringLiteral(".html"), base + QStringLiteral(".gif"), base + QStringLiteral("_l.png")})
        EXPECT_FALSE(QFileInfo::exists(ct + QLatin1Char('/') + name)) << name.toStdString();
    EXPECT_FALSE(twtest::readText(ct + QStringLiteral("/Temp/") + base + QStringLiteral(".html"))
                     .contains(QStringLiteral("id=\"invalid-mark\"")));
    EXPECT_FALSE(f.tree->TreeView()->Top(0)->Child(1)->Data()->CallTreeGenerated());
    FinalizeSharedPlotoperator();
}
