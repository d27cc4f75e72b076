#include "app/Preferences.h"
#include "app/ProgramEntry.h"
#include "app/StorageManager.h"
#include "app/gui/GuiClipboard.h"
#include "common/AppMessages.h"
#include "analysis/ProjectAnalyzer.h"
#include "analysisrun/CallGraphServices.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "diagrams/flowchart/FlowchartStack.h"
#include "app/AppFolders.h"
#include "app/ProgramSettings.h"
#include "app/TarnwellProject.h"
#include "jobs/AnalysisRunStep.h"
#include "jobs/DatabaseJob.h"
#include "analysis/ScriptAnalyzer.h"
#include "diagrams/render/DiagramPostProcess.h"
#include "jobs/DemoProject.h"
#include "jobs/DemoProjectRebuilder.h"
#include "project/model/MRUList.h"
#include "jobs/JobRunner.h"
#include "oracle/StoredSource.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/ProgramSession.h"
#include "jobs/TaskGuard.h"
#include "plsql/format/FormatState.h"
#include "plsql/tree/OptionRec.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "plsql/tree/StackGuard.h"
#include "project/database/ProjectDBServices.h"
#include "report/ReportRun.h"
#include "report/gui/ReportImages.h"
#include "review/rules/RuleTypes.h"
#include "ui/main/DesktopEntry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

#include <memory>

namespace {

// The project database logs, warns and asks through the program's own log and boxes.
void InstallProjectDBServices()
{
    tw::TProjectDBServices s;
    s.LogInfo = [](const QString& text) { tw::WriteAppLog(nullptr, text, false); };
    s.Warning = [](const QString& text) { tw::AppMessageDlg(text, tw::mtWarning, tw::mbOKOnly); };
    s.AskRetry = [](const QString& text) {
        return tw::AppMessageDlg(text, tw::mtWarning, tw::mbCancelRetry) == tw::mrRetry;
    };
    tw::SetProjectDBServices(s);
}

// A job's analysis runs the diagram subsystem's passes over the call graph, as twtool's does.
void InstallJobAnalysisPasses()
{
    // A job analyses on the analysis road: statistics, diagrams and the project's snapshot.
    tw::TAnalysisRunStep& road = tw::AnalysisRunStep();
    road.Configure = [](tw::TProjectAnalyzer& pa, tw::TMySQLTree& tree) {
        tw::TAnalysisDatabase* db = tree.AnalysisDatabase();
        tw::InstallCallGraphServices(pa, db);
        if (pa.ScriptAnalyzer().Options.FLOW_DoMake)
            pa.ScriptAnalyzer().RenumberFlowcharts = [db](tw::TScriptAnalyzer* a) {
                tw::UpdateFlowchartLineNumbers(db->_DB.Handle(), a->FlowchartDir, a->CodeId(),
                                               a->FormattingEnabled ? &a->Output() : nullptr,
                                               a->FormattingEnabled ? nullptr : &a->Checker().TokensCorrespondence);
            };
    };
    tw::JobServices().Analysis = &road;
}

// The demo project is installed at start-up and rebuilt from the command line.
void InstallDemoProject(bool desktop)
{
    tw::tarnwell::TStartupHooks& hooks = tw::tarnwell::StartupHooks();
    hooks.DemoProjectInit = [](const QString& programFolder, const QString& userDataFolder) {
        tw::DemoProjectHandler::Init(programFolder, userDataFolder, &tw::ProjectsMRUList(), QStringLiteral("tpj"));
    };
    hooks.RebuildDemoProjectRequested = [] { return tw::TDemoProjectRebuilder::CommandLineParamSpecified(); };
    hooks.UpgradeDemoProject = [](const QString& folder) {
        tw::DemoProjectHandler::UpgradeDemoProject(folder);
        // The start-up's copy of the flag was taken before the upgrade ran.
        tw::DemoProjectJustAdded = tw::DemoProjectJustAdded || tw::DemoProjectHandler::LastProjectChanged();
    };
    tw::SetDemoProjectJustAddedHook([] { return tw::DemoProjectHandler::LastProjectChanged(); });
    // A job run is watched by nobody: its notice waits for the next start with a window.
    QString first = QCoreApplication::arguments().value(1).toUpper();
    first.remove(QLatin1Char(' '));
    tw::DemoProjectHandler::SetInteractive(desktop && !first.startsWith(QLatin1String("SCRIPT=")));
    tw::JobServices().DemoRebuilder = &tw::DemoRebuilderService();
}

} // namespace

int main(int argc, char** argv)
{
    // A task's crontab line starts the program at every minute cron's fields
    // allow; the task's own trigger decides, before anything is opened or logged.
    const bool byTask = tw::StartedByTask();
    if (byTask && !tw::TaskStartPermitted())
        return 0;
    // Without a display nothing may connect to one, whatever is loaded later.
    const bool desktop = !tw::IsNonInteractiveSession();
    if (!desktop)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The main window exists only with a display; without one the program
    // runs on the offscreen GUI application, which a report's chart images need.
    std::unique_ptr<QCoreApplication> app(desktop ? new QApplication(argc, argv) : new QGuiApplication(argc, argv));
    tw::KeepProgramExports();
    // The clipboard is QtGui's; it answers once the program runs a GUI application.
    tw::InstallGuiClipboard();
    // Parse trees build real flowcharts, and renders restyle them.
    tw::RegisterFlowchartBuilder();
    tw::InstallFlowchartRestyleHook();
    tw::InstallCallTreeServices();
    InstallProjectDBServices();
    InstallJobAnalysisPasses();
    InstallDemoProject(desktop);
    // A job's report step writes the report and its summary pages without a window.
    tw::InstallReportJobStep();
    tw::InstallDashboardImageWriters();
    // A profile's severity names are what the review shows.
    tw::SetSeverityNameSink([](int severity, const QString& name) { tw::TIssueSeverity::SetUserDefinedName(severity, name); });
    // Until a profile is read the diagrams and the formatter work with the profile defaults.
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    // A job runs before the main form and ends the program without it.
    // Analyses parse and walk code on this path; deep code needs a deep stack.
    // Database-linked items of a job refresh through the program's one session.
    tw::TProgramSession programSession;
    try {
        programSession = tw::MakeProgramSession(tw::OracleClient::instance());
    } catch (const std::exception& e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    tw::OracleSession& session = *programSession.session;
    // With a display the session reports to the main window while it lives.
    tw::ui::TDesktopEntry desktopEntry;
    tw::TDM dataModule(session, desktop ? desktopEntry.Host() : nullptr, &tw::OracleClient::instance());
    tw::SetDataModule(&dataModule);
    // A database job logs the program's session on and reads stored source through it.
    tw::TDatabaseJobStep& dbJob = tw::DatabaseJobStep();
    // A session double needs no Oracle client.
    if (!programSession.isDouble)
        dbJob.SelectClient = [](const tw::TOraConnection& c) {
            tw::SelectOracleClient(tw::OracleClient::instance(), tw::StartupOracleHomeName, tw::StartupOCIDLL,
                                   c.ocOracleHome, c.ocOCIDLL);
        };
    dbJob.Connect = [&session](const tw::TOraConnection& c) {
        session.SetLogonUsername(c.ocUserName);
        session.SetLogonPassword(c.ocPassword);
        session.SetLogonDatabase(c.ocDatabase);
        session.LogOn();
    };
    dbJob.SourceContext = [&dataModule] { return tw::StoredSourceContextOf(dataModule, false); };
    dbJob.ReadSource = [&dataModule](const QString& owner, const QString& type, const QString& name) {
        QStringList lines;
        tw::ReadStoredObjectSource(tw::StoredSourceContextOf(dataModule, false), owner, type, name, lines);
        return lines;
    };
    dbJob.Sleep = [](int ms) { QThread::msleep(ulong(ms)); };
    tw::TProgramEntryHooks hooks;
    int jobCode = 0;
    hooks.commandLine = [&jobCode](int& exitStatus) {
        tw::TJobRunner runner(tw::GlobalPreferencesRec());
        runner.ProgramName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        bool ends = false;
        tw::RunWithLargeStack([&] { ends = runner.Run(QCoreApplication::arguments().mid(1), exitStatus); });
        jobCode = runner.ExitCode;
        return ends;
    };
    if (desktop)
        desktopEntry.Install(hooks);
    int rc = 1;
    // Widgets live on the main thread; the job's analysis gets its deep stack above.
    if (desktop)
        rc = tw::RunProgramEntry(hooks);
    else
        tw::RunWithLargeStack([&rc, &hooks] { rc = tw::RunProgramEntry(hooks); });
    tw::SetDataModule(nullptr);
    // A strict double fails the run on any statement it was not told of.
    const QStringList unexpected = programSession.unexpected();
    for (const QString& sql : unexpected)
        fprintf(stderr, "unexpected statement: %s\n", qPrintable(sql));
    if (!unexpected.isEmpty() && rc == 0)
        rc = 1;
    // The task keeps the 16-bit code; the process status has only 8 bits.
    if (byTask)
        tw::TaskRunFinished(jobCode);
    return rc;
}
