// The figures and chart points of the dashboard's XML document.
#include "summary/SummaryExport.h"

#include "analysis/TechnicalDebt.h"
#include "app/Preferences.h"
#include "project/tree/TreeStatus.h"
#include "summary/export/XmlExport.h"

#include <cmath>

namespace tw {

namespace {

QString num(int v)
{
    return QString::number(v);
}

QString debt(double v, const TOptionRec& o)
{
    return TTechnicalDebt::FormatCurrencyValue(QString::number(std::llround(v)), o);
}

} // namespace

void TSummaryExporter::WriteWidgetValuesXML(TXmlExportDocument& d, _xmlNode* p, const QString& c)
{
    const TWidgetsRawData& r = RawData;
    auto four = [&](int sub, int obj, int script, int total) {
        d.AddElement(p, QStringLiteral("avg_per_subprogram"), num(sub));
        d.AddElement(p, QStringLiteral("avg_per_object"), num(obj));
        d.AddElement(p, QStringLiteral("avg_per_script"), num(script));
        d.AddElement(p, QStringLiteral("total"), num(total));
    };
    if (c == QLatin1String("wgProjectTreeSelection")) {
        d.AddElement(p, QStringLiteral("selection"), RemoveHTMLTags(r.Project_TreeSelection));
    } else if (c == QLatin1String("wgFilesFolders")) {
        d.AddElement(p, QStringLiteral("folders"), num(r.Project_FolderCount));
        _xmlNode* scripts = d.AddElement(p, QStringLiteral("scripts"));
        d.AddElement(scripts, QStringLiteral("total"), num(r.Project_ScriptCount));
        // isWarningNoWarning takes the word written before it; "ok" when none was.
        QString last = QStringLiteral("ok");
        for (int s = 0; s < ScriptStatusCount; ++s) {
            const auto status = TSQLItemStatus(s);
            if (status == isNotAvail || status == isUndefined || r.Project_ScriptStatuses[s] <= 0)
                continue;
            QString name = status == isWarningNoWarning ? last : CodeStatusText(status).toLower();
            if (name.isEmpty())
                name = last;
            d.AddElement(scripts, name, num(r.Project_ScriptStatuses[s]));
            last = name;
        }
    } else if (c == QLatin1String("wgCodeLines")) {
        d.AddElement(p, QStringLiteral("code_lines"), num(r.Code_CodeLines));
        d.AddElement(p, QStringLiteral("comment_lines"), num(r.Code_CommentLines));
        d.AddElement(p, QStringLiteral("blank_lines"), num(r.Code_BlankLines));
        d.AddElement(p, QStringLiteral("technical_debt"), debt(r.Code_TechDebt, Options));
    } else if (c == QLatin1String("wgDuplicates")) {
        d.AddElement(p, QStringLiteral("code_lines"), num(r.Duplicates_CodeLines));
        d.AddElement(p, QStringLiteral("blocks"), num(r.Duplicates_Blocks));
        d.AddElement(p, QStringLiteral("scripts"), num(r.Duplicates_Scripts));
    } else if (c == QLatin1String("wgQTrend")) {
        const QString fmt = GetPrefDateTimeFormat(true, false, QStringLiteral(" "));
        for (const TQualityTrendPoint& q : r.QTrend_Data.Points()) {
            _xmlNode* a = d.AddElement(p, QStringLiteral("analysis_date"), rtl::FormatDateTime(fmt, q.Date));
            d.AddElement(a, QStringLiteral("critical_and_major_issues"), num(q.HighIssues));
            d.AddElement(a, QStringLiteral("flagged_code_metrics"), num(q.FlaggedMetrics));
            d.AddElement(a, QStringLiteral("technical_debt"), debt(q.TechDebt, Options));
            d.AddElement(a, QStringLiteral("parser_errors"), num(q.ParserErrors));
        }
    } else if (c == QLatin1String("wgSync")) {
        // Valid links are the links less the broken ones.
        _xmlNode* l = d.AddElement(p, QStringLiteral("link_type"));
        d.AddElement(l, QStringLiteral("file_total"), num(r.Sync_LinkType_FileSystem));
        d.AddElement(l, QStringLiteral("file_valid"), num(r.Sync_LinkType_FileSystem - r.Sync_BrokenLink_File));
        d.AddElement(l, QStringLiteral("file_broken"), num(r.Sync_BrokenLink_File));
        d.AddElement(l, QStringLiteral("DB_total"), num(r.Sync_LinkType_DB));
        d.AddElement(l, QStringLiteral("DB_valid"), num(r.Sync_LinkType_DB - r.Sync_BrokenLink_DB));
        d.AddElement(l, QStringLiteral("DB_broken"), num(r.Sync_BrokenLink_DB));
        d.AddElement(l, QStringLiteral("no_link"), num(r.Sync_LinkType_Undefined));
        _xmlNode* s = d.AddElement(p, QStringLiteral("sync_status"));
        d.AddElement(s, QStringLiteral("added"), num(r.Sync_Status_Added));
        d.AddElement(s, QStringLiteral("broken"), num(r.Sync_Status_Broken));
        d.AddElement(s, QStringLiteral("updated"), num(r.Sync_Status_Updated));
        d.AddElement(s, QStringLiteral("up_to_date"), num(r.Sync_Status_UpTodate));
        d.AddElement(s, QStringLiteral("written_back"), num(r.Sync_Status_WrittenBack));
        d.AddElement(s, QStringLiteral("write_failure"), num(r.Sync_Status_WriteFailure));
        d.AddElement(s, QStringLiteral("compile_error"), num(r.Sync_Status_WrittenCompileError));
        d.AddElement(s, QStringLiteral("write_up_to_date"), num(r.Sync_Status_WrittenUpToDate));
        d.AddElement(s, QStringLiteral("linkvalidated"), num(r.Sync_Status_LinkValidated));
    } else if (c == QLatin1String("wgDiagrams")) {
        d.AddElement(p, QStringLiteral("crud1"), num(r.Diagrams_CRUD1));
        d.AddElement(p, QStringLiteral("crud2"), num(r.Diagrams_CRUD2));
        d.AddElement(p, QStringLiteral("flowcharts"), num(r.Diagrams_Flowcharts));
        d.AddElement(p, QStringLiteral("call_trees"), num(r.Diagram_CallTree));
    } else if (c == QLatin1String("wgErrorsAutofixes")) {
        d.AddElement(p, QStringLiteral("errors"), num(r.Alerts_ErrorCount));
        _xmlNode* cr = d.AddElement(p, QStringLiteral("code_review"));
        d.AddElement(cr, QStringLiteral("total"), num(r.Alerts_CodeReview));
        d.AddElement(p, QStringLiteral("code_metrics"), num(r.Alerts_CodeMetrics));
    } else if (c == QLatin1String("wgCycloComp")) {
        four(r.Vg_avg_per_subprogram, r.Vg_avg_per_object, r.Vg_avg_per_script, r.Vg_Total);
    } else if (c == QLatin1String("wgMI")) {
        four(r.MI_avg_per_subprogram, r.MI_avg_per_object, r.MI_avg_per_script, r.MI_Total);
    } else if (c == QLatin1String("wgHVolume")) {
        four(r.HVolume_avg_per_subprogram, r.HVolume_avg_per_object, r.HVolume_avg_per_script, r.HVolume_Total);
    } else if (c == QLatin1String("wgIntfCmp")) {
        four(r.IntfCmp_avg_per_subprogram, r.IntfCmp_avg_per_object, r.IntfCmp_avg_per_script, r.IntfCmp_Total);
    }
}

void TSummaryExporter::WriteWidgetChartXML(TXmlExportDocument& d, _xmlNode* p, const QString& AChart)
{
    const auto it = Content.Charts.constFind(AChart);
    if (it == Content.Charts.cend() || !it->Visible)
        return;
    QString first = QStringLiteral("X"), second = QStringLiteral("Y");
    if (AChart == QLatin1String("wgcStatuses"))
        first = QStringLiteral("script_status"), second = QStringLiteral("percent");
    else if (AChart == QLatin1String("wgcSync2") || AChart == QLatin1String("wgcSync3"))
        first = QStringLiteral("link_type"), second = QStringLiteral("percent");
    else if (AChart == QLatin1String("wgcCycloCompPerMethod") || AChart == QLatin1String("wgcMiPerMethodPie"))
        first = QStringLiteral("cyclomatic_complexity"), second = QStringLiteral("number_of_methods");
    else if (AChart == QLatin1String("wgcHVolumePerMethodPie"))
        first = QStringLiteral("halstead_volume"), second = QStringLiteral("number_of_methods");
    else if (AChart == QLatin1String("wgcIntfCmpPerMethodPie"))
        first = QStringLiteral("interface_complexity"), second = QStringLiteral("number_of_methods");
    _xmlNode* graph = d.AddElement(p, QStringLiteral("graph"));
    if (it->Series.isEmpty())
        return;
    const TChartSeries& s = it->Series[0];
    double sum = 0;
    for (const TChartPoint& pt : s.Points)
        sum += pt.Y;
    for (const TChartPoint& pt : s.Points) {
        _xmlNode* point = d.AddElement(graph, QStringLiteral("point"));
        if (it->Kind == ckPie) {
            d.AddElement(point, first, pt.Label);
            const double share = sum == 0 ? 0 : pt.Y * 100 / sum;
            d.AddElement(point, second, QString::number(std::llround(share)) + QStringLiteral(" %"));
        } else {
            d.AddElement(point, first, pt.Label.isEmpty() ? QString::number(pt.X, 'g', 15) : pt.Label);
            d.AddElement(point, second, QString::number(pt.Y, 'g', 15));
        }
    }
}

} // namespace tw
