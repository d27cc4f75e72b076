#include "jobs/JobExport.h"

#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "platform/files/Folders.h"
#include "plsql/format/FormatState.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "summary/DashboardModel.h"
#include "summary/SummaryRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace tw {

QString GetJobOutputFolder(const QString& AFolders, int AIndex)
{
    const QStringList lines = QString(AFolders).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    QStringList folders;
    for (const QString& l : lines)
        folders << l.trimmed();
    if (AIndex >= 0 && AIndex < folders.size() && !folders[AIndex].isEmpty())
        return folders[AIndex];
    if (!folders.isEmpty() && !folders[0].isEmpty())
        return folders[0];
    return ExportFolder;
}

QString UniqueExportFileName(const QString& AFolder, const QString& ABase, const QString& ASuffix)
{
    QString name = AFolder + ABase + ASuffix;
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = AFolder + ABase + QLatin1Char('_') + QString::number(n) + ASuffix;
    return name;
}

const TWidgetRecord* FindWidgetByName(TDashboardModel& ADashboard, const QString& AName)
{
    for (const TWidgetRecord& w : SummaryWidgets())
        if (w.Container.compare(AName.trimmed(), Qt::CaseInsensitive) == 0) {
            ADashboard.Exporter.HiddenWidgets.remove(w.Container);
            return &w;
        }
    return nullptr;
}

namespace {

bool isScriptKind(TSQLItemType t)
{
    return t == itSQLFile || t == itOFForm || t == itOFProgUnit || t == itOFCanvas || t == itOFTrigger
           || t == itPlsqlLibFile;
}

struct Items {
    TProjectTreeSummaryItems adapters;
    QList<ISummaryItem*> selection;
    QList<TProjectTreeItem*> scripts; // selected, OK or Warning, in tree order
    explicit Items(TProjectTreeView* view) : adapters(view)
    {
        for (TProjectTreeItem* n : view->AllItems()) {
            if (!n->Selected || !n->Data())
                continue;
            selection << adapters.Item(n);
            const TSQLItemStatus s = GetItemCodeStatus(n);
            if (isScriptKind(n->Data()->ItemType()) && (s == isOK || s == isWarning))
                scripts << n;
        }
    }
};

void fill(TJobExportRun& r, const QList<ISummaryItem*>& selection)
{
    r.Dashboard.Fill(r.Tree.AnalysisDatabase(), int(r.Tree.ProjectID), selection, r.ProjectName, CurrentOptions());
}

QString title(TJobExportRun& r, const TWidgetRecord& w)
{
    // Titles go into file names stripped as well: a translated title may hold quotes.
    return StripInvalidFileNameChars(RemoveHTMLTags(r.Dashboard.Exporter.WidgetTitle(w.Container)));
}

QString scriptPath(TProjectTreeItem* n, TProjectTreeSummaryItems& items)
{
    return TSummaryExporter::GetFullScriptPath(items.Item(n));
}

} // namespace

bool ExportJobWidget(TJobExportRun& r, const QString& AName)
{
    const TWidgetRecord* w = FindWidgetByName(r.Dashboard, AName);
    if (!w)
        return false;
    TSummaryExporter& x = r.Dashboard.Exporter;
    const TExportOptions& o = r.Job.csExportOptions;
    // The sheet setting counts only for workbooks.
    const bool sheets = o.eoExelSheets && o.eoExportFormat == eefExcel;
    QStringList grids = TSummaryExporter::WidgetGrids(w->Container);
    if (grids.isEmpty()) {
        grids << QStringLiteral("eltCodeMetricsByMethod");
        x.HiddenWidgets.remove(QStringLiteral("wgCodeMetricsByMethod"));
    }
    const QString grid = grids.first();
    const QString ext = x.GetFileExtension(o.eoExportFormat);
    const QString project = StripInvalidFileNameChars(r.ProjectName);
    const QString t = title(r, *w);
    const QString sheet = o.eoExportFormat == eefHTML ? QString() : RemoveHTMLTags(x.WidgetTitle(w->Container));
    const QString projectFile = r.Folder + project + QStringLiteral(" - ") + t + QStringLiteral(" - ") + r.Stamp + ext;
    bool result = false;
    Items items(r.Tree.TreeView());
    if (o.eoProjectLevel) {
        fill(r, items.selection);
        const TarExportHeaderInfo h = x.PrepareExportHeaderInfo(
            {w->Container}, o.eoScriptLevel && sheets ? QStringLiteral("-0-") : QString(), r.ProjectName, QString(),
            true, true);
        x.MakeProjectExport(grid, projectFile, sheet, o.eoExportFormat, sheets, x.GetFullScriptPathInd(grid), h);
        result = true;
    }
    if (o.eoScriptLevel && !w->PerProjectOnly) {
        TarExportHeaderInfo h;
        if (sheets && !o.eoProjectLevel) {
            fill(r, items.selection);
            h = x.PrepareExportHeaderInfo({w->Container}, QStringLiteral("-1-"), r.ProjectName, QString(), true, true);
        }
        for (TProjectTreeItem* n : items.scripts) {
            QString file = projectFile;
            if (!sheets) {
                fill(r, {items.adapters.Item(n)});
                const QString caption = StripInvalidFileNameChars(n->Text);
                h = x.PrepareExportHeaderInfo({w->Container}, caption, r.ProjectName, scriptPath(n, items.adapters),
                                              true, true);
                file = UniqueExportFileName(r.Folder, project + QStringLiteral(" - ") + caption,
                                            QStringLiteral(" - ") + t + QStringLiteral(" - ") + r.Stamp + ext);
            }
            x.MakeProjectExport(grid, file, sheet, o.eoExportFormat, sheets, -1, h);
            result = true;
        }
    }
    return result;
}

bool ExportJobWidgetsToWorkbook(TJobExportRun& r, const QStringList& ANames)
{
    TSummaryExporter& x = r.Dashboard.Exporter;
    const TExportOptions& o = r.Job.csExportOptions;
    QStringList tables;
    for (const QString& n : ANames)
        if (const TWidgetRecord* w = FindWidgetByName(r.Dashboard, n))
            tables << w->Container;
    // Only the listed tables go into the workbooks.
    for (const TWidgetRecord& w : SummaryWidgets())
        if (!tables.contains(w.Container))
            x.HiddenWidgets.insert(w.Container);
    const QString ext = x.GetFileExtension(eefExcel);
    const QString project = StripInvalidFileNameChars(r.ProjectName);
    bool result = false;
    Items items(r.Tree.TreeView());
    if (o.eoProjectLevel) {
        fill(r, items.selection);
        result = x.MakeProjectExportExcel(r.Folder + project + QStringLiteral(" - ") + r.Stamp + ext);
    }
    if (o.eoScriptLevel) {
        for (TProjectTreeItem* n : items.scripts) {
            const QString caption = StripInvalidFileNameChars(n->Text);
            const QString file = UniqueExportFileName(r.Folder, project + QStringLiteral(" - ") + caption,
                                                      QStringLiteral(" - ") + r.Stamp + ext);
            fill(r, {items.adapters.Item(n)});
            TExcelExporter* xl = x.CreateExcelExporter();
            if (!xl)
                break;
            TarExportHeaderInfo h = x.PrepareExportHeaderInfo(tables, caption, r.ProjectName,
                                                              scriptPath(n, items.adapters), true, true);
            for (const QString& t : tables) {
                if (TSummaryExporter::WidgetGrids(t).isEmpty())
                    continue;
                const QString grid = TSummaryExporter::WidgetGrids(t).first();
                x.ExportGridToWorkbook(grid, RemoveHTMLTags(x.WidgetTitle(t)), -1, h);
                h.clear();
            }
            x.SaveWorkbook(file);
            result = true;
        }
    }
    return result;
}

bool ExportJobAnalysisData(TCommandScript& AJob, TMySQLTree& ATree, const QString& AProjectName, const QDateTime& ANow)
{
    TDashboardModel dashboard;
    TExportJobContext context;
    context.Doit = AJob.csDoit;
    context.HideApplication = AJob.csHideApplication;
    context.NeedExport = true;
    context.Result = &AJob.csResult;
    dashboard.Exporter.Job = &context;
    // One run, one time stamp: in the names and in the headers.
    dashboard.Exporter.Now = [ANow] { return ANow; };
    const TExportOptions& o = AJob.csExportOptions;
    QString folder = GetJobOutputFolder(o.eoOutputFolder, o.eoOutputFolderInd);
    if (!QDir().mkpath(folder))
        throw std::runtime_error("The output folder \"" + folder.toStdString() + "\" cannot be created");
    folder = QDir(folder).absolutePath() + QLatin1Char('/');
    if (o.eoExportFormat == eefExcel && !dashboard.Exporter.CreateExcelExporter())
        return true; // reported; the runner adds no "no selected tables" line
    // The job's row limits of the preferences (1 Top 10 ... 4 all).
    const TPreferencesRec& p = GlobalPreferencesRec();
    for (const TRowLimitPreference& l : SummaryRowLimitPreferences(p))
        if (TSummarySort* s = dashboard.Engine.FindSummarySort(QLatin1String(l.Options)))
            s->MaxRows = SummaryMaxRowsOfCode(l.Code);
    // Every widget starts hidden; a listed name makes its widget visible.
    for (const TWidgetRecord& w : SummaryWidgets())
        dashboard.Exporter.HiddenWidgets.insert(w.Container);
    const QStringList names = QString(o.eoExportContent).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    TJobExportRun run{AJob, ATree, dashboard, folder, ANow.toString(QStringLiteral("yyyyMMdd_HHmmss")), AProjectName};
    if (o.eoExelSheets && o.eoExportFormat == eefExcel)
        return ExportJobWidgetsToWorkbook(run, names);
    bool result = false;
    for (const QString& n : names)
        result = ExportJobWidget(run, n.trimmed()) || result;
    return result;
}

bool TJobExportStep::ExportAnalysisData(TCommandScript& job, TMySQLTree& tree)
{
    return ExportJobAnalysisData(job, tree, GetJobProjectName(job), Now());
}

TJobExportStep& JobExportStep()
{
    static TJobExportStep step;
    return step;
}

} // namespace tw
