// job export: the export step of a job on a project, as the runner calls it.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "app/Preferences.h"
#include "jobs/JobExport.h"
#include "jobs/JobFiles.h"
#include "jobs/JobRecord.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"

#include <QFileInfo>

int jobExportCommand(QStringList args)
{
    const QString stamp = twtool::takeOption(args, QStringLiteral("--time-stamp"));
    const QDateTime now = stamp.isEmpty() ? QDateTime::currentDateTime()
                                          : QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (args.size() != 2 || !now.isValid()) {
        twtool::err() << "usage: twtool job export PROJECT.tpj JOB.scr [--time-stamp \"yyyy-MM-dd hh:mm:ss\"]\n";
        return 2;
    }
    if (!QFileInfo(args[1]).isFile()) {
        twtool::err() << "no job file " << args[1] << "\n";
        return 1;
    }
    twtool::useProgramDataFile();
    tw::TCommandScript job;
    job.csScriptFile = args[1];
    tw::ReadJobFile(job, twtool::prefs());
    job.csDoit = true;
    job.csHideApplication = true;
    tw::CommandLineJobState().Active = true;
    tw::TMySQLTree tree(QFileInfo(args[0]).absolutePath(), &twtool::prefs());
    if (!tree.Open(QFileInfo(args[0]).absoluteFilePath())) {
        twtool::err() << "cannot open " << args[0] << "\n";
        return 1;
    }
    tw::TProjectTreeView* view = tree.TreeView();
    for (tw::TProjectTreeItem* n : view->AllItems())
        n->ShowCheckBox = true;
    int scripts = 0, folders = 0;
    tw::ApplyJobSelection(job.csRefreshPrefStorageFile, job.csSelectItems, job.csAllItemsSelected, view, true, scripts,
                          folders);
    bool ok = false;
    try {
        ok = tw::ExportJobAnalysisData(job, tree, tree.ProjectDisplayName(), now);
    } catch (const std::exception& e) {
        job.csResult |= 0x8010;
        twtool::err() << e.what() << "\n";
    }
    twtool::out() << (ok ? "true" : "false") << "\n";
    if (job.csResult)
        twtool::out() << "result=0x" << QString::number(job.csResult, 16) << "\n";
    tree.CloseProject();
    tw::FreeJobRecord(job);
    return job.csResult & 0x8000 ? 1 : 0;
}

// job dbproject: the database job's logon, the validation of its stored
// selection and the build, against the strict dictionary double.
#include "jobs/DatabaseJob.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/StoredSource.h"
#include "project/model/SQLItem.h"

int jobDbProjectCommand(QStringList args)
{
    const QString fixture = twtool::takeOption(args, QStringLiteral("--fixture"));
    const int breakAfter = twtool::takeOption(args, QStringLiteral("--break-after"), QStringLiteral("-1")).toInt();
    if (args.size() != 1 || fixture.isEmpty()) {
        twtool::err() << "usage: twtool job dbproject JOB.scr --fixture DOUBLE.txt [--break-after N]\n";
        return 2;
    }
    tw::TCommandScript job;
    job.csScriptFile = args[0];
    tw::ReadJobFile(job, twtool::prefs());
    if (job.csProjectFile.isEmpty())
        job.csProjectFile = QFileInfo(args[0]).absolutePath() + QStringLiteral("/") + QFileInfo(args[0]).completeBaseName()
                            + QStringLiteral(".tpj");
    tw::OracleSessionDouble session;
    try {
        session.loadFixture(fixture);
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    session.setStrict(true);
    int sleeps = 0, polls = 0;
    tw::TDatabaseJobRun run{job};
    run.Connect = [&session](const tw::TOraConnection& c) {
        session.SetLogonUsername(c.ocUserName);
        session.SetLogonPassword(c.ocPassword);
        session.SetLogonDatabase(c.ocDatabase);
        session.LogOn();
    };
    run.SourceContext = [&session] {
        tw::StoredSourceContext ctx;
        ctx.session = &session;
        return ctx;
    };
    run.ReadSource = [&session](const QString& owner, const QString& type, const QString& name) {
        tw::StoredSourceContext ctx;
        ctx.session = &session;
        QStringList lines;
        tw::ReadStoredObjectSource(ctx, owner, type, name, lines);
        return lines;
    };
    // The fake clock: waits are counted, never slept.
    run.Sleep = [&sleeps](int) { ++sleeps; };
    run.BreakPressed = [&polls, breakAfter] { return breakAfter >= 0 && ++polls > breakAfter; };
    run.Log = [](const QString& m) { twtool::out() << "log\t" << QString(m).replace(QLatin1String("\r\n"), QLatin1String("\\r\\n")) << "\n"; };
    bool ok = false;
    try {
        ok = tw::PrepareDatabaseJobProject(run, twtool::prefs());
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    twtool::out() << "attempts=" << session.logons().size() << "\nwaits=" << sleeps << "\nobjects="
                  << job.csSelectItemsCount << "\nfolders=" << job.csSelectFolderCount << "\n";
    if (job.csMySQLTree) {
        for (tw::TProjectTreeItem* n : job.csMySQLTree->TreeView()->AllItems())
            if (n->Data() && n->Level() > 0)
                twtool::out() << QString(2 * n->Level(), QLatin1Char(' ')) << n->Text << "\t"
                              << (n->Data()->ItemType() == tw::itFolder ? "folder" : "script") << "\n";
        job.csMySQLTree->CloseProject();
    }
    twtool::out() << (ok ? "true" : "false") << "\n";
    tw::FreeJobRecord(job);
    for (const QString& sql : session.unexpected())
        twtool::err() << "unexpected statement: " << sql << "\n";
    return session.unexpected().isEmpty() ? 0 : 1;
}
