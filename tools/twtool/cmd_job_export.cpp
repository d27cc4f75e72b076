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
