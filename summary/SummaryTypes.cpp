#include "summary/SummaryTypes.h"

#include <QStringList>

namespace tw {

QString WidgetGroupName(TWidgetGroup g)
{
    static const char* const names[WidgetGroupCount] = {
        "wggErrorsAutofixesCodeAudit", "wggDiagrams", "wggCodeLines", "wggCodeMetricsByMethod",
        "wggTopComplexPkgsByVg", "wggTopComplexPkgsByMI", "wggTopComplexPkgsByHVolume", "wggTopComplexPkgsByIntfCmp",
        "wggTopAvgMethodComplexity", "wggTopAvgMethodMI", "wggTopAvgMethodHVolume", "wggTopAvgMethodIntfCmp",
        "wggTopViolatedRules", "wggParserErrors", "wggSync", "wggQTrend"};
    return int(g) >= 0 && int(g) < WidgetGroupCount ? QString::fromLatin1(names[int(g)]) : QString();
}

QString ScopeName(TScope s)
{
    static const char* const names[] = {"ssProject", "ssFolder", "ssScript", "ssMixed", "ssUnknown"};
    return QString::fromLatin1(names[int(s)]);
}

void TQualityTrendData::AddData(double ADate, int AHighIssues, int AFlaggedMetrics, double ATechDept, int AParserErrors)
{
    for (TQualityTrendPoint& p : m_points)
        if (p.Date == ADate) {
            p.HighIssues += AHighIssues;
            p.FlaggedMetrics += AFlaggedMetrics;
            p.TechDebt += ATechDept;
            p.ParserErrors += AParserErrors;
            return;
        }
    m_points.prepend(TQualityTrendPoint{ADate, AHighIssues, AFlaggedMetrics, ATechDept, AParserErrors});
}

void TWidgetsRawData::ClearForWidgets()
{
    Project_TreeSelection.clear();
    Project_ScriptCount = Project_FolderCount = 0;
    Project_ScriptStatuses.fill(0);
    Code_CodeLines = Code_CommentLines = Code_BlankLines = 0;
    Code_TechDebt = 0;
    Duplicates_CodeLines = Duplicates_Blocks = Duplicates_Scripts = 0;
    Diagrams_CRUD1 = Diagrams_CRUD2 = Diagrams_Flowcharts = Diagram_CallTree = 0;
    Vg_avg_per_subprogram = Vg_avg_per_object = Vg_avg_per_script = Vg_Total = 0;
    Alerts_ErrorCount = Alerts_Autofixes = Alerts_CodeReview = Alerts_CodeMetrics = 0;
    Sync_LinkType_FileSystem = Sync_LinkType_DB = Sync_LinkType_Undefined = 0;
    Sync_BrokenLink_File = Sync_BrokenLink_DB = 0;
    Sync_Status_Added = Sync_Status_Broken = Sync_Status_Updated = Sync_Status_UpTodate = 0;
    Sync_Status_WrittenBack = Sync_Status_WriteFailure = Sync_Status_WrittenCompileError = 0;
    Sync_Status_WrittenUpToDate = Sync_Status_LinkValidated = 0;
    Sync_UserModified = 0;
}

namespace {

QString num(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

QStringList WidgetsRawDataLines(const TWidgetsRawData& r)
{
    QStringList l;
    auto add = [&l](const char* name, const QString& v) { l << QString::fromLatin1(name) + QLatin1Char('=') + v; };
    auto i = [&add](const char* name, int v) { add(name, QString::number(v)); };
    add("Project_TreeSelection", r.Project_TreeSelection);
    i("Project_ScriptCount", r.Project_ScriptCount);
    i("Project_FolderCount", r.Project_FolderCount);
    QStringList st;
    for (int v : r.Project_ScriptStatuses)
        st << QString::number(v);
    add("Project_ScriptStatuses", st.join(QLatin1Char(',')));
    i("Code_CodeLines", r.Code_CodeLines);
    i("Code_CommentLines", r.Code_CommentLines);
    i("Code_BlankLines", r.Code_BlankLines);
    add("Code_TechDebt", num(r.Code_TechDebt));
    i("Duplicates_CodeLines", r.Duplicates_CodeLines);
    i("Duplicates_Blocks", r.Duplicates_Blocks);
    i("Duplicates_Scripts", r.Duplicates_Scripts);
    i("Diagrams_CRUD1", r.Diagrams_CRUD1);
    i("Diagrams_CRUD2", r.Diagrams_CRUD2);
    i("Diagrams_Flowcharts", r.Diagrams_Flowcharts);
    i("Diagram_CallTree", r.Diagram_CallTree);
    i("Vg_avg_per_subprogram", r.Vg_avg_per_subprogram);
    i("Vg_avg_per_object", r.Vg_avg_per_object);
    i("Vg_avg_per_script", r.Vg_avg_per_script);
    i("Vg_Total", r.Vg_Total);
    i("MI_avg_per_subprogram", r.MI_avg_per_subprogram);
    i("MI_avg_per_object", r.MI_avg_per_object);
    i("MI_avg_per_script", r.MI_avg_per_script);
    i("MI_Total", r.MI_Total);
    i("HVolume_avg_per_subprogram", r.HVolume_avg_per_subprogram);
    i("HVolume_avg_per_object", r.HVolume_avg_per_object);
    i("HVolume_avg_per_script", r.HVolume_avg_per_script);
    i("HVolume_Total", r.HVolume_Total);
    i("IntfCmp_avg_per_subprogram", r.IntfCmp_avg_per_subprogram);
    i("IntfCmp_avg_per_object", r.IntfCmp_avg_per_object);
    i("IntfCmp_avg_per_script", r.IntfCmp_avg_per_script);
    i("IntfCmp_Total", r.IntfCmp_Total);
    i("Alerts_ErrorCount", r.Alerts_ErrorCount);
    i("Alerts_Autofixes", r.Alerts_Autofixes);
    i("Alerts_CodeReview", r.Alerts_CodeReview);
    i("Alerts_CodeMetrics", r.Alerts_CodeMetrics);
    i("Sync_LinkType_FileSystem", r.Sync_LinkType_FileSystem);
    i("Sync_LinkType_DB", r.Sync_LinkType_DB);
    i("Sync_LinkType_Undefined", r.Sync_LinkType_Undefined);
    i("Sync_BrokenLink_File", r.Sync_BrokenLink_File);
    i("Sync_BrokenLink_DB", r.Sync_BrokenLink_DB);
    i("Sync_Status_Added", r.Sync_Status_Added);
    i("Sync_Status_Broken", r.Sync_Status_Broken);
    i("Sync_Status_Updated", r.Sync_Status_Updated);
    i("Sync_Status_UpTodate", r.Sync_Status_UpTodate);
    i("Sync_Status_EncodingError", r.Sync_Status_EncodingError);
    i("Sync_Status_WrittenBack", r.Sync_Status_WrittenBack);
    i("Sync_Status_WriteFailure", r.Sync_Status_WriteFailure);
    i("Sync_Status_WrittenCompileError", r.Sync_Status_WrittenCompileError);
    i("Sync_Status_WrittenUpToDate", r.Sync_Status_WrittenUpToDate);
    i("Sync_Status_LinkValidated", r.Sync_Status_LinkValidated);
    i("Sync_UserModified", r.Sync_UserModified);
    QStringList pts;
    for (const TQualityTrendPoint& p : r.QTrend_Data.Points())
        pts << QStringLiteral("%1/%2/%3/%4/%5")
                   .arg(num(p.Date))
                   .arg(p.HighIssues)
                   .arg(p.FlaggedMetrics)
                   .arg(num(p.TechDebt))
                   .arg(p.ParserErrors);
    add("QTrend_Data", pts.join(QLatin1Char(';')));
    return l;
}

QStringList ProblemsLines(const TProblems& p)
{
    QStringList l;
    auto pr = [&l](const QString& name, const TProblem& v) {
        l << name + QStringLiteral(".Issues=") + QString::number(v.Issues)
          << name + QStringLiteral(".Scripts=") + QString::number(v.Scripts);
    };
    pr(QStringLiteral("Errors"), p.Errors);
    pr(QStringLiteral("Autofixes"), p.Autofixes);
    pr(QStringLiteral("FlaggedCM"), p.FlaggedCM);
    pr(QStringLiteral("CR_Total"), p.CR_Total);
    for (const TCRProblemCluster& c : p.CR_Categories)
        pr(QStringLiteral("CR_Categories[%1]").arg(c.CategoryName), c.Problem);
    pr(QStringLiteral("Duplicates"), p.Duplicates);
    return l;
}

} // namespace tw
