#pragma once
// The export step of a job: dashboard tables of the job's project written to
// files at project and script level, through the dashboard's data engine and
// exporter used as models, so the step runs without a display.
#include "jobs/JobRunner.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

class TDashboardModel;
class TProjectTreeView;
struct TWidgetRecord;

// Line AIndex of the folder list when it has one, else its first line, else
// the program's Export folder.
QString GetJobOutputFolder(const QString& AFolders, int AIndex);
// AFolder + ABase + ASuffix, or with "_n" after ABase (n from 1) while that file exists.
QString UniqueExportFileName(const QString& AFolder, const QString& ABase, const QString& ASuffix);
// By container name without regard to case; finding it makes it visible.
const TWidgetRecord* FindWidgetByName(TDashboardModel& ADashboard, const QString& AName);

// One call of the step: its dashboard, folder and time stamp.
struct TJobExportRun {
    TCommandScript& Job;
    TMySQLTree& Tree;
    TDashboardModel& Dashboard;
    QString Folder;     // with a trailing slash
    QString Stamp;      // "yyyymmdd_hhnnss"
    QString ProjectName;
};

bool ExportJobWidget(TJobExportRun& ARun, const QString& AName);
bool ExportJobWidgetsToWorkbook(TJobExportRun& ARun, const QStringList& ANames);
// The step; true when something was exported or the spreadsheet failure was reported.
bool ExportJobAnalysisData(TCommandScript& AJob, TMySQLTree& ATree, const QString& AProjectName,
                           const QDateTime& ANow);

// The runner's export service.
class TJobExportStep : public IJobExportStep {
public:
    bool ExportAnalysisData(TCommandScript& job, TMySQLTree& tree) override;
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
};
TJobExportStep& JobExportStep();

} // namespace tw
