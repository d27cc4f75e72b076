// The dashboard's data exports over its content: header blocks, value hooks,
// one grid per call (HTML, CSV, XML) and the XML document of widgets.
#include "summary/SummaryExport.h"

#include "analysis/TechnicalDebt.h"
#include "app/Preferences.h"
#include "common/DiagramKeys.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "platform/files/Folders.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "project/tree/TreeStatus.h"
#include "summary/SummaryLists.h"
#include "summary/export/XmlExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

QString pick(const char* literal)
{
    return PickLangText(QString::fromUtf8(literal));
}

rtl::TDateTime toDateTime(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return rtl::EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QString changeFileExt(const QString& AFileName, const QString& AExt)
{
    const int slash = std::max(AFileName.lastIndexOf(QLatin1Char('/')), AFileName.lastIndexOf(QLatin1Char('\\')));
    const int dot = AFileName.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? AFileName.left(dot) : AFileName) + AExt;
}

struct WidgetControls {
    const char* Container;
    QStringList Grids;
    QStringList Charts;
};

const QList<WidgetControls>& widgetControls()
{
    static const QList<WidgetControls> l = {
        {"wgFilesFolders", {}, {"wgcStatuses"}},
        {"wgErrorsAutofixes", {"eltErrorsAutofixes"}, {}},
        {"wgCodeLines", {}, {"wgcCodeLines"}},
        {"wgDuplicates", {}, {"wgcDuplicates"}},
        {"wgCycloComp", {}, {"wgcCycloCompPerMethod"}},
        {"wgCodeMetricsByMethod", {"eltCodeMetricsByMethod"}, {}},
        {"wgTopComplexPkgsByVg", {"eltTopComplexPkgsByVg"}, {}},
        {"wgTopAvgMethodComplexity", {"eltTopAvgMethodComplexity"}, {}},
        {"wgTopViolatedRules", {"eltTopViolatedRules"}, {}},
        {"wgParserErrors", {"eltParserErrors"}, {}},
        {"wgMI", {}, {"wgcMiPerMethodPie"}},
        {"wgHVolume", {}, {"wgcHVolumePerMethodPie"}},
        {"wgTopComplexPkgsByMI", {"eltTopComplexPkgsByMI"}, {}},
        {"wgTopComplexPkgsByHVolume", {"eltTopComplexPkgsByHVolume"}, {}},
        {"wgTopAvgMethodMI", {"eltTopAvgMethodMI"}, {}},
        {"wgTopAvgMethodHVolume", {"eltTopAvgMethodHVolume"}, {}},
        {"wgTopComplexPkgsByIntfCmp", {"eltTopComplexPkgsByIntfCmp"}, {}},
        {"wgTopAvgMethodIntfCmp", {"eltTopAvgMethodIntfCmp"}, {}},
        {"wgIntfCmp", {}, {"wgcIntfCmpPerMethodPie"}},
        {"wgSync", {}, {"wgcSync2", "wgcSync3"}},
        {"wgQTrend", {}, {"wgcQTrend"}},
    };
    return l;
}

// The filter and grouping boxes of the grid widgets.
QString groupingCombo(const QString& AContainer)
{
    return AContainer == QLatin1String("wgCodeMetricsByMethod") ? QStringLiteral("cbCMByMethodGrouping") : QString();
}

QString filterCombo(const QString& AContainer)
{
    if (AContainer == QLatin1String("wgCodeMetricsByMethod"))
        return QStringLiteral("cbCMByMethodFilter");
    if (AContainer == QLatin1String("wgTopViolatedRules"))
        return QStringLiteral("cbTopViolatedRulesFilter");
    return QString();
}

} // namespace

TSummaryExporter::TSummaryExporter(TDashboardContent& AContent, const TWidgetsRawData& ARawData)
    : Content(AContent), RawData(ARawData), Options(ProfileDefaultOptionRec())
{
    for (const TWidgetRecord& w : SummaryWidgets())
        if (w.ForExportFromJob)
            ForExportFromJob.insert(w.Container);
}

void TSummaryExporter::ApplyDefaultLayoutVisibility()
{
    HiddenWidgets = {QStringLiteral("wgParserErrors"), QStringLiteral("wgSync")};
}

QString TSummaryExporter::WidgetTitle(const QString& AContainer) const
{
    const TWidgetRecord* w = GetWidgetStruct(AContainer);
    return w ? PickLangText(w->Title) : QString();
}

QStringList TSummaryExporter::WidgetGrids(const QString& AContainer)
{
    for (const WidgetControls& c : widgetControls())
        if (AContainer == QLatin1String(c.Container))
            return c.Grids;
    return {};
}

QStringList TSummaryExporter::WidgetCharts(const QString& AContainer)
{
    for (const WidgetControls& c : widgetControls())
        if (AContainer == QLatin1String(c.Container))
            return c.Charts;
    return {};
}

QString TSummaryExporter::FindWidgetOfGrid(const QString& AGridName)
{
    for (const WidgetControls& c : widgetControls())
        if (c.Grids.contains(AGridName))
            return QString::fromLatin1(c.Container);
    return QString();
}

const TSummarySort* TSummaryExporter::SortOf(const TWidgetRecord& AWidget) const
{
    if (AWidget.POptions.isEmpty() || !SummarySorts)
        return nullptr;
    for (const TSummarySort& s : *SummarySorts)
        if (s.Name == AWidget.POptions)
            return &s;
    return nullptr;
}

// ---- header blocks -------------------------------------------------------

QString TSummaryExporter::CollectExportTables(const QStringList& AWidgetsList, bool AExportFromJob,
                                              QList<const TWidgetRecord*>& ATitles)
{
    ForCurrentExport.clear();
    if (AWidgetsList.size() == 1 && AWidgetsList[0].startsWith(QLatin1String("-1-"))) {
        const QString title = AWidgetsList[0].mid(3);
        for (const TWidgetRecord& w : SummaryWidgets())
            if (RemoveHTMLTags(PickLangText(w.Title)).compare(title, Qt::CaseInsensitive) == 0) {
                ForCurrentExport.insert(w.Container);
                break;
            }
    } else {
        for (const QString& n : AWidgetsList)
            if (GetWidgetStruct(n))
                ForCurrentExport.insert(n);
    }
    ATitles.clear();
    for (const TWidgetRecord& w : SummaryWidgets()) {
        if (WidgetGrids(w.Container).isEmpty())
            continue;
        ATitles << &w;
        if (AWidgetsList.isEmpty() && WidgetVisible(w.Container)
            && (!AExportFromJob || ForExportFromJob.contains(w.Container)))
            ForCurrentExport.insert(w.Container);
    }
    std::stable_sort(ATitles.begin(), ATitles.end(), [](const TWidgetRecord* a, const TWidgetRecord* b) {
        return RemoveHTMLTags(PickLangText(a->Title)).compare(RemoveHTMLTags(PickLangText(b->Title)),
                                                               Qt::CaseInsensitive)
               < 0;
    });
    int marked = 0;
    for (const TWidgetRecord* w : ATitles)
        if (ForCurrentExport.contains(w->Container))
            ++marked;
    return QString::number(marked) + QStringLiteral(" of ") + QString::number(ATitles.size());
}

QString TSummaryExporter::GetGroupingCaption(const TWidgetRecord& AWidget) const
{
    if (!ForCurrentExport.contains(AWidget.Container))
        return QStringLiteral("--");
    const QString combo = groupingCombo(AWidget.Container);
    const auto it = Content.Combos.constFind(combo);
    if (combo.isEmpty() || it == Content.Combos.cend() || it->ItemIndex < 0 || it->ItemIndex >= it->Items.size())
        return QStringLiteral("--");
    return it->Items[it->ItemIndex].Text;
}

QString TSummaryExporter::GetFilterCaption(const TWidgetRecord& AWidget) const
{
    if (!ForCurrentExport.contains(AWidget.Container))
        return QStringLiteral("--");
    const TSummarySort* o = SortOf(AWidget);
    QString s;
    if (!o)
        s = QStringLiteral("--");
    else if (o->MaxRows >= 0)
        s = pick("Top %1/Первых %1/").arg(o->MaxRows);
    else
        s = AWidget.MaxRowsSupported ? pick("Show All/Показать Все/") : QStringLiteral("--");
    const auto it = Content.Combos.constFind(filterCombo(AWidget.Container));
    if (it != Content.Combos.cend() && it->ItemIndex >= 0 && it->ItemIndex < it->Items.size()
        && it->Items[it->ItemIndex].Number != -1)
        s += QStringLiteral(", ") + it->Items[it->ItemIndex].Text;
    return s;
}

QString TSummaryExporter::GetExportSortCaption(const TWidgetRecord& AWidget) const
{
    if (!ForCurrentExport.contains(AWidget.Container))
        return QStringLiteral("--");
    const QStringList grids = WidgetGrids(AWidget.Container);
    const TSummarySort* o = SortOf(AWidget);
    if (grids.isEmpty() || !o)
        return QStringLiteral("--");
    const TExportGrid g = Grid(grids[0]);
    QStringList parts;
    for (const TSortEntry& e : ParseSortList(o->SortList, int(g.Columns.size()) - 1)) {
        QString caption = g.Columns.value(e.Column).Caption;
        caption.replace(QLatin1String("\r\n"), QLatin1String(" "));
        caption = StripInvalidFileNameChars(caption);
        if (e.Direction.toUpper() == QLatin1String("DESC"))
            caption += QStringLiteral(" (desc)");
        parts << caption;
    }
    return parts.join(QStringLiteral(", "));
}

TarExportHeaderInfo TSummaryExporter::PrepareExportHeaderInfo(const QStringList& AWidgetsList,
                                                              const QString& AScriptName, const QString& AProjectName,
                                                              const QString& AScriptPath, bool AExportFromJob,
                                                              bool AExportFromSummary)
{
    TarExportHeaderInfo h;
    if (!GlobalPreferencesRec().ExportIncludeHeader)
        return h;
    if (!AExportFromSummary && AWidgetsList.size() == 1)
        AddExportHeaderInfo(h, {stTitle}, QStringLiteral("Tarnwell - ") + AWidgetsList[0]);
    AddExportHeaderInfo(h, {stEmptyRow}, QString());
    int i = AddExportHeaderInfo(h, {stTable1, stTable1Title}, QStringLiteral("Project Name:"));
    AddExportHeaderRow(h, i, QStringLiteral("project_name"), AProjectName);
    i = AddExportHeaderInfo(h, {stTable1}, QStringLiteral("Export Time Stamp:"));
    AddExportHeaderRow(h, i, QStringLiteral("time_stamp"),
                       rtl::FormatDateTime(GetPrefDateTimeFormat(true, false, QStringLiteral(" ")),
                                           toDateTime(Now())));
    const bool scriptNamed = !AScriptName.isEmpty() && AScriptName != QLatin1String("-0-")
                             && AScriptName != QLatin1String("-1-");
    i = AddExportHeaderInfo(h, {stTable1}, QStringLiteral("Level of Exported Data:"));
    AddExportHeaderRow(h, i, QStringLiteral("level"),
                       AScriptName == QLatin1String("-0-") ? QStringLiteral("Project, Script")
                       : AScriptName.isEmpty()             ? QStringLiteral("Project")
                                                           : QStringLiteral("Script"));
    if (scriptNamed) {
        i = AddExportHeaderInfo(h, {stTable1}, QStringLiteral("Script Name:"));
        AddExportHeaderRow(h, i, QStringLiteral("script_name"), AScriptName);
        i = AddExportHeaderInfo(h, {stTable1}, QStringLiteral("Script Path:"));
        AddExportHeaderRow(h, i, QStringLiteral("script_path"), AScriptPath);
    } else {
        i = AddExportHeaderInfo(h, {stTable1}, QStringLiteral("Number of Scripts:"));
        AddExportHeaderRow(h, i, QStringLiteral("number_scripts"), QString::number(RawData.Project_ScriptCount));
    }
    if (AExportFromSummary) {
        QList<const TWidgetRecord*> titles;
        const QString count = CollectExportTables(AWidgetsList, AExportFromJob, titles);
        i = AddExportHeaderInfo(h, {stTable1}, QStringLiteral("Summary Tables included:"));
        AddExportHeaderRow(h, i, QStringLiteral("number_tables"), count);
        AddExportHeaderInfo(h, {stEmptyRow}, QString());
        i = AddExportHeaderInfo(h, {stTable2, stTable2Title}, QStringLiteral(" "));
        AddExportHeaderRow(h, i, QStringLiteral("table_name"), QStringLiteral("Table Name:"));
        AddExportHeaderRow(h, i, QStringLiteral("grouped_by"), QStringLiteral("Grouped by:"));
        AddExportHeaderRow(h, i, QStringLiteral("filtered_by"), QStringLiteral("Filtered by:"));
        AddExportHeaderRow(h, i, QStringLiteral("sorted_by"), QStringLiteral("Sorted by:"));
        AddExportHeaderRow(h, i, QStringLiteral("table_long_name"), QStringLiteral(" "));
        for (const TWidgetRecord* w : titles) {
            const QString title = PickLangText(w->Title);
            i = AddExportHeaderInfo(h, {stTable2}, RemoveHTMLTags(title), ForCurrentExport.contains(w->Container));
            AddExportHeaderRow(h, i, QStringLiteral("table_name"), title);
            AddExportHeaderRow(h, i, QStringLiteral("grouped_by"), GetGroupingCaption(*w));
            AddExportHeaderRow(h, i, QStringLiteral("filtered_by"), GetFilterCaption(*w));
            AddExportHeaderRow(h, i, QStringLiteral("sorted_by"), GetExportSortCaption(*w));
            AddExportHeaderRow(h, i, QStringLiteral("table_long_name"), QString());
        }
    } else {
        AddExportHeaderInfo(h, {stTable2, stTable2Title}, QStringLiteral(" "));
    }
    AddExportHeaderInfo(h, {stEmptyRow}, QString());
    AddExportHeaderInfo(h, {stEmptyRow}, QString());
    AddExportHeaderInfo(h, {stRemark, stRemarkTitle}, QStringLiteral("Remark"));
    AddExportHeaderInfo(
        h, {stRemark},
        AExportFromJob ? pick("Define filtering by \"Show Top [N]\" or sorting for each Tarnwell Summary Data Export at "
                              "\"Preferences (Job) | Export\"./Определите фильтрацию по \"Top <n>\" или сортировку "
                              "для экспорта сводных данных Tarnwell через настройки задания./")
                       : pick("Define filtering by \"Show Top [N]\" or sorting for each Tarnwell Summary Data Export "
                              "at \"Preferences (Job) | Export\".\t"));
    AddExportHeaderInfo(h, {stRemark},
                        pick("You can specify grouping, sorting, and filtering for Code Metrics as well (flagged "
                             "metrics, specific flagged metrics, or non-flagged metrics)./Вы можете задать "
                             "группировку, сортировку и фильтрацию для так же Code Metrics (flagged metrics, specific "
                             "flagged metrics, or non-flagged metrics)./"));
    AddExportHeaderInfo(h, {stRemark},
                        pick("Summary Data is information grouped at the project, folder, or script level./Сводные "
                             "данные = информация сгруппированная либо по проекту либо по папке или по скрипту./"));
    return h;
}

// ---- value hooks ---------------------------------------------------------

QString TSummaryExporter::ReportKey(const TGridRow& item, int idColumn, int nameColumn, bool* ok) const
{
    const int id = item.ColumnTexts.value(idColumn).toInt(ok);
    return DiagramFileKey(HTMLUnescape(item.ColumnTexts.value(nameColumn)))
           + rtl::Format(QStringLiteral("%8.8d"), {id});
}

namespace {

QString frameLink(const QString& key, const QString& text)
{
    return QStringLiteral("<a href=\"") + key + QStringLiteral("_cm.html\" target=\"tree_view\">") + text
           + QStringLiteral("</a>");
}

QString selectionLink(const QString& page, const QString& extra, const QString& text)
{
    return QStringLiteral("<a href=\"") + page + QStringLiteral(".html\" onClick=\"return !selectnode('") + page
           + QLatin1Char('\'') + extra + QStringLiteral(");\">") + text + QStringLiteral("</a>");
}

} // namespace

void TSummaryExporter::ParserErrorsProcessValue(QString&, QString& value, const TGridRow& item, int, int column,
                                                TElTreeExportFormat)
{
    if (column != 0)
        return;
    bool ok = false;
    if (MakeForReport) {
        const QString key = ReportKey(item, 4, 5, &ok);
        if (ok) {
            const QString text = RemoveHTMLTags(value);
            value = SummaryScope == ssScript ? frameLink(key, text)
                                             : selectionLink(QStringLiteral("index_") + key, QString(), text);
            return;
        }
    }
    value = RemoveHTMLTags(value);
}

void TSummaryExporter::CodeMetricsProcessValue(QString& tag, QString& value, const TGridRow& item, int level,
                                               int column, TElTreeExportFormat mode)
{
    if (mode == eefHTML && MakeForReport && column == 1) {
        bool ok = false;
        const QString key = ReportKey(item, 28, 32, &ok);
        if (ok) {
            const QString text = RemoveHTMLTags(value);
            if (SummaryScope == ssScript) {
                value = frameLink(key, text);
            } else {
                const QString kind = item.ColumnTexts.value(31);
                const QString page = kind == QLatin1String("FORM") || kind == QLatin1String("LIBRARY")
                                         ? key + QStringLiteral("_sm")
                                         : QStringLiteral("index_") + key;
                value = selectionLink(page, QStringLiteral(", 'cm'"), text);
            }
            return;
        }
    }
    // The accordion's cell rules that do not need its drawing state.
    Q_UNUSED(tag);
    Q_UNUSED(level);
    const QList<TAccordionFieldsAssoc>& fields = CodeMetricsByMethodFields();
    const QString field = column >= 0 && column < fields.size() ? fields[column].FieldName : QString();
    if (mode == eefCSV || mode == eefXML || (mode == eefHTML && field == QLatin1String("SUB_NAME")))
        value = RemoveHTMLTags(value);
    if (field == QLatin1String("Comments_prc") && !value.isEmpty())
        value += QLatin1Char('%');
    else if (field == QLatin1String("TechDebt"))
        value = TTechnicalDebt::FormatCurrencyValue(value, Options);
}

void TSummaryExporter::TopListProcessValue(QString&, QString& value, const TGridRow& item, int, int column,
                                           TElTreeExportFormat mode)
{
    if (mode != eefHTML || column != 0)
        return;
    if (MakeForReport && item.ColumnTexts.size() > 2) {
        bool ok = false;
        const QString key = ReportKey(item, 1, 3, &ok);
        if (ok) {
            value = selectionLink(QStringLiteral("index_") + key, QString(), RemoveHTMLTags(value));
            return;
        }
    }
    value = RemoveHTMLTags(value);
}

void TSummaryExporter::TopViolatedRulesProcessValue(QString& tag, QString& value, const TGridRow& item, int level,
                                                    int column, TElTreeExportFormat mode)
{
    if (mode == eefHTML) {
        if (MakeForReport) {
            if (column == 2 && level == 0)
                value = QStringLiteral("<a href=\"javascript: void(0);\" onClick=\"filterMainTree('status_ok_alert'); "
                                       "return false;\">")
                        + RemoveHTMLTags(value) + QStringLiteral("</a>");
        } else if (column == 0 || column == 2) {
            value = RemoveHTMLTags(value);
        }
    } else if (mode == eefXML) {
        if (column == 0 && level == 1) {
            tag = QStringLiteral("script");
            value = item.ColumnTexts.value(4);
        } else if (column == 0 && level == 2) {
            tag = QStringLiteral("line");
            value = item.ColumnTexts.value(6);
        } else if ((column == 1 && level == 2) || (column == 2 && (level == 1 || level == 2))) {
            tag.clear();
        }
    }
}

void TSummaryExporter::PlainProcessValue(QString&, QString& value, const TGridRow&, int, int,
                                         TElTreeExportFormat mode)
{
    if (mode == eefHTML && !MakeForReport)
        value = RemoveHTMLTags(value);
}

TProcessElTreeItemValueEvent TSummaryExporter::GetOnProcessFunction(const QString& AGridName)
{
    using namespace std::placeholders;
    auto bind = [this](auto member) {
        return TProcessElTreeItemValueEvent(std::bind(member, this, _1, _2, _3, _4, _5, _6));
    };
    if (AGridName == QLatin1String("eltParserErrors"))
        return bind(&TSummaryExporter::ParserErrorsProcessValue);
    if (AGridName == QLatin1String("eltCodeMetricsByMethod"))
        return bind(&TSummaryExporter::CodeMetricsProcessValue);
    if (AGridName == QLatin1String("eltTopAvgMethodComplexity"))
        return bind(&TSummaryExporter::TopListProcessValue);
    if (AGridName == QLatin1String("eltTopViolatedRules"))
        return bind(&TSummaryExporter::TopViolatedRulesProcessValue);
    static const QStringList plain = {
        "eltErrorsAutofixes",    "eltTopAvgMethodHVolume", "eltTopAvgMethodIntfCmp",     "eltTopAvgMethodMI",
        "eltTopComplexPkgsByVg", "eltTopComplexPkgsByHVolume", "eltTopComplexPkgsByIntfCmp", "eltTopComplexPkgsByMI"};
    if (plain.contains(AGridName))
        return bind(&TSummaryExporter::PlainProcessValue);
    return {};
}

// ---- paths and names -----------------------------------------------------

QString TSummaryExporter::GetFullScriptPath(const ISummaryItem* ANode)
{
    if (!ANode)
        return QString();
    QString path;
    for (const ISummaryItem* p = ANode->Parent(); p && p->Parent(); p = p->Parent())
        path = path.isEmpty() ? p->Caption() : p->Caption() + QLatin1Char('\\') + path;
    return path.isEmpty() ? path : QLatin1Char('\\') + path + QLatin1Char('\\');
}

int TSummaryExporter::GetFullScriptPathInd(const QString& AGridName)
{
    if (AGridName.isEmpty() || !GlobalPreferencesRec().IncludeScriptPath)
        return -1;
    if (AGridName == QLatin1String("eltCodeMetricsByMethod"))
        return 36;
    if (AGridName == QLatin1String("eltParserErrors"))
        return 7;
    return -1;
}

// ---- files ---------------------------------------------------------------

void SaveExportFile(const QString& AFileName, const QByteArray& ABytes)
{
    const QFileInfo info(AFileName);
    QStorageInfo storage(info.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < ABytes.size())
        throw std::runtime_error("There is not enough free disk space to write \"" + AFileName.toStdString() + "\"");
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(ABytes) != ABytes.size() || !f.commit())
        throw std::runtime_error("Cannot write \"" + AFileName.toStdString() + "\": " + f.errorString().toStdString());
}

namespace {

QByteArray utf8WithBOM(const QStringList& lines)
{
    return QByteArray("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The page head of an exported page with its header blocks or banner.
void writeExportPageHeader(QStringList& page, const QString& ATitle, const QString& AAssets,
                           const TarExportHeaderInfo& AHeader, const QString& AProjectName, const TOptionRec& AOptions)
{
    const QString prefix = AAssets.isEmpty() ? QString() : AAssets + QLatin1Char('/');
    QString charset = GlobalPreferencesRec().ReportPrefRec.HTML_MetaCharset.trimmed();
    if (charset.isEmpty())
        charset = QStringLiteral("utf-8");
    const QString font = QStringLiteral("  font-family: ") + AOptions.DIAGRAMHeader_Font
                         + QStringLiteral(", Verdana, Geneva, Arial, Helvetica, sans-serif;");
    const QString size = QStringLiteral("\t font-size: ") + QString::number(AOptions.DIAGRAMHeader_FontSize)
                         + QStringLiteral("pt;");
    const QString style = FontStyleToStyleText(int(AOptions.DIAGRAMHeader_FontStyle));
    page << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">")
         << QStringLiteral("<html>") << QStringLiteral("<head>")
         << QStringLiteral("<title>") + HTMLEscape(ATitle) + QStringLiteral("</title>")
         << QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + charset
                + QStringLiteral("\">")
         << QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">")
         << QStringLiteral("<link href=\"") + prefix + QStringLiteral("trnw.css\" rel=\"stylesheet\">")
         << QStringLiteral("<script language=\"JavaScript\" src=\"") + prefix
                + QStringLiteral("common.js\" type=\"text/javascript\"></script>")
         << QStringLiteral("<style type=\"text/css\">") << QStringLiteral("body, table {")
         << QStringLiteral("\tcolor: #000000;") << QStringLiteral("\tbackground-color: #FFFFFF;")
         << QStringLiteral("\tfont-family: Tahoma;") << QStringLiteral("\tfont-size: 8pt;") << QStringLiteral("}")
         << QStringLiteral("th.title {") << size << style << font << QStringLiteral("  text-align: right;")
         << QStringLiteral("  padding-right: 8px;") << QStringLiteral("}") << QStringLiteral("td.title {") << size
         << style << font << QStringLiteral("  text-align: left;") << QStringLiteral("}")
         << QStringLiteral(".dashboard-title {") << QStringLiteral("  font-family: Tahoma;")
         << QStringLiteral("  font-size: 12pt;") << QStringLiteral("  font-weight: bold;")
         << QStringLiteral("  color: #92241C;") << QStringLiteral("}") << QStringLiteral(".widget-table {")
         << QStringLiteral("  border-collapse: collapse;") << QStringLiteral("  margin-left: 5px; ")
         << QStringLiteral("  table-layout: fixed") << QStringLiteral("}") << QStringLiteral(".widget-table th {")
         << QStringLiteral("  background-color: #f2f2fa;") << QStringLiteral("  font-family: Tahoma;")
         << QStringLiteral("  font-weight: normal !important;") << QStringLiteral("  padding: 0px 4px 0px 4px;")
         << QStringLiteral("}") << QStringLiteral(".widget-table td {") << QStringLiteral("  font-family: Tahoma;")
         << QStringLiteral("  font-size: 8pt;") << QStringLiteral("  padding: 0px 4px 0px 4px;")
         << QStringLiteral("  background-color: inherit; ") << QStringLiteral("}") << QStringLiteral(".like-div {")
         << QStringLiteral("\t padding: 0px;") << QStringLiteral("\t margin-top: 0px;")
         << QStringLiteral("\t margin-bottom: 0px;") << QStringLiteral("\t background-color: inherit; ")
         << QStringLiteral("}") << QStringLiteral(".like-div table {") << QStringLiteral("\t background-color: inherit; ")
         << QStringLiteral("}") << QStringLiteral(".like-div table td {")
         << QStringLiteral("\t background-color: inherit; ") << QStringLiteral("}") << QStringLiteral("</style>")
         << QStringLiteral("</head>") << QStringLiteral("<body>");
    const QString logo = QStringLiteral("      <a href=\"https://tarnwell.example/\" target=\"_blank\"><img src=\"")
                         + prefix + QStringLiteral("Tarnwelllogo.png\" border=\"0\" title=\"Visit the Tarnwell web site\"></a>");
    if (AHeader.isEmpty()) {
        page << QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0>") << QStringLiteral("  <tr>")
             << QStringLiteral("    <td width=70 class=\"td_top_frame\">") << logo << QStringLiteral("    </td>")
             << QStringLiteral("    <td class=\"td_top_frame\"><span class=\"title_tree\">Project name:</span> ")
                    + HTMLEscape(AProjectName, true) + QStringLiteral(" <span class=\"title_h2\">")
                    + HTMLEscape(ATitle) + QStringLiteral("</span></td>")
             << QStringLiteral("  </tr>") << QStringLiteral("</table>") << QStringLiteral("<br>");
        return;
    }
    // Names and values stand as they are: the blocks hold HTML-ready texts.
    page << QStringLiteral("<table border=0 cellspacing=0 cellpadding=0>") << QStringLiteral("  <tr>")
         << QStringLiteral("    <td width=50% class=\"td_top_frame\">")
         << QStringLiteral("      <table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
    const QString cell = QStringLiteral("            <td class=\"td_top_frame\">");
    for (const TExportHeaderInfo& b : AHeader) {
        if (b.eiSectionType == TSectionTypes{stTitle}) {
            page << QStringLiteral("        <tr>")
                 << QStringLiteral("          <td class=\"td_top_frame\" colspan=\"2\"><h2>") + b.eiName
                        + QStringLiteral("</h2></td>")
                 << QStringLiteral("        </tr>");
        } else if (b.eiSectionType == TSectionTypes{stTable1}) {
            page << QStringLiteral("        <tr>")
                 << QStringLiteral("          <td class=\"td_top_frame\"><span class=\"title_tree\">") + b.eiName
                        + QStringLiteral("</span></td>")
                 << QStringLiteral("          <td class=\"td_top_frame\"><div style=\"white-space:nowrap;\">")
                        + b.eiValues.value(0).eiValue + QStringLiteral("</div></td>")
                 << QStringLiteral("        </tr>");
        } else if (b.eiSectionType.Has(stTable2) || b.eiSectionType.Has(stTable2Title)) {
            const bool title = b.eiSectionType.Has(stTable2Title);
            if (title)
                page << QStringLiteral("      </table>") << QStringLiteral("    </td>")
                     << QStringLiteral("    <td width=50% class=\"td_top_frame\" align=\"center\">") << logo
                     << QStringLiteral("    </td>") << QStringLiteral("  </tr>") << QStringLiteral("</table>")
                     << QStringLiteral("        <table style=\"margin-top: 5px\">");
            page << QStringLiteral("          <tr>");
            page << (b.eiEnabledRow ? cell + QStringLiteral("<span class=\"title_tree\"><i>")
                                    : cell + QStringLiteral("<span class=\"title_tree\" style=\"color: Gray;\"><i>"))
                        + b.eiName + QStringLiteral("</i></span></td>");
            for (int i = 1; i < b.eiValues.size(); ++i) {
                const QString v = b.eiValues[i].eiValue;
                if (title)
                    page << cell + QStringLiteral("<span class=\"title_tree\">") + v + QStringLiteral("</span></td>");
                else if (v == QLatin1String("--"))
                    page << QStringLiteral("            <td class=\"td_top_frame\" align=\"center\"><div "
                                           "style=\"white-space:nowrap; font-size: 7pt\">")
                                + v + QStringLiteral("</div></td>");
                else
                    page << cell + QStringLiteral("<div style=\"white-space:nowrap; font-size: 7pt\">") + v
                                + QStringLiteral("</div></td>");
            }
            page << QStringLiteral("          </tr>");
        }
    }
    page << QStringLiteral("        </table>") << QStringLiteral("<br>");
}

} // namespace

void TSummaryExporter::ExportTreeToHTML(const QString& AFileName, const TExportGrid& AGrid, const QString& ATitle,
                                        TElTreeExportFormat AMode, const TProcessElTreeItemValueEvent& AHook,
                                        int AScriptFullPathColIdx, const TarExportHeaderInfo& AHeader)
{
    if (AMode == eefHTML) {
        WriteHTMLPage(AFileName, ATitle, {{QString(), AGrid, AHook, AScriptFullPathColIdx}}, AHeader);
        return;
    }
    QStringList page = WriteHeaderInfoCSV(AHeader);
    page << ExportElTreeToStrings(AGrid, AMode, AHook, AScriptFullPathColIdx);
    SaveExportFile(AFileName, utf8WithBOM(page));
}

void TSummaryExporter::WriteHTMLPage(const QString& AFileName, const QString& ATitle, const QList<THTMLTable>& ATables,
                                     const TarExportHeaderInfo& AHeader)
{
    QStringList page;
    const QString assets = QFileInfo(changeFileExt(AFileName, QStringLiteral("_files"))).fileName();
    const QString folder = QFileInfo(AFileName).absolutePath() + QLatin1Char('/') + assets;
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the folder \"" + folder.toStdString() + "\"");
    WriteReportStyleSheet(folder, GlobalPreferencesRec().ReportPrefRec);
    ExtractHTMLReportFiles(folder, {QStringLiteral("tarnwell_logo_icon"), QStringLiteral("redflag"),
                                    QStringLiteral("yellowflag"), QStringLiteral("empty"), QStringLiteral("pixel"),
                                    QStringLiteral("btn_minus"), QStringLiteral("btn_plus"), QStringLiteral("common")});
    writeExportPageHeader(page, ATitle, assets, AHeader, ProjectDisplayName, Options);
    for (const THTMLTable& t : ATables) {
        if (!t.Title.isEmpty())
            page << QStringLiteral("<div class=\"dashboard-title\">") + HTMLEscape(t.Title) + QStringLiteral("</div>");
        page << ExportElTreeToStrings(t.Grid, eefHTML, t.Hook, t.ScriptPathCol, assets + QLatin1Char('/'));
    }
    page << WriteExportHeaderTableLines(AHeader);
    page << QStringLiteral("</body>") << QStringLiteral("</html>");
    SaveExportFile(AFileName, utf8WithBOM(page));
}

void TSummaryExporter::ExportWidgetsToHTML(const QString& AFileName, const QString& ATitle,
                                           const QStringList& AWidgetsList, const TarExportHeaderInfo& AHeader)
{
    ReportDataSubdir = QFileInfo(changeFileExt(AFileName, QStringLiteral("_files"))).fileName();
    QList<THTMLTable> tables;
    for (const TWidgetRecord& w : SummaryWidgets()) {
        if (!WidgetVisible(w.Container) || (!AWidgetsList.isEmpty() && !AWidgetsList.contains(w.Container)))
            continue;
        for (const QString& g : WidgetGrids(w.Container))
            tables.append({RemoveHTMLTags(WidgetTitle(w.Container)), Grid(g), GetOnProcessFunction(g), -1});
    }
    WriteHTMLPage(AFileName, ATitle, tables, AHeader);
}

QString TSummaryExporter::GetFileExtension(TElTreeExportFormat AMode)
{
    switch (AMode) {
    case eefHTML: return QStringLiteral(".html");
    case eefCSV: return QStringLiteral(".csv");
    case eefXML: return QStringLiteral(".xml");
    case eefExcel: return CreateExcelExporter() ? QStringLiteral(".xlsx") : QString();
    }
    return QString();
}

void TSummaryExporter::MakeProjectExport(const QString& AGridName, const QString& AFileName, const QString& ATitle,
                                         TElTreeExportFormat AMode, bool ABulkExport, int AScriptFullPathColIdx,
                                         const TarExportHeaderInfo& AExportHeaderInfo)
{
    Q_UNUSED(ABulkExport); // the workbook is written at save; nothing stays connected
    if (AMode == eefXML) {
        const QString widget = FindWidgetOfGrid(AGridName);
        if (!widget.isEmpty())
            ExportWidgetsToXML(AFileName, {widget}, AExportHeaderInfo);
        return;
    }
    if (AMode == eefExcel) {
        MakeProjectExportExcelGrid(AGridName, AFileName, ATitle, AScriptFullPathColIdx, AExportHeaderInfo);
        return;
    }
    if (AMode != eefHTML && AMode != eefCSV)
        return;
    ReportDataSubdir = QFileInfo(changeFileExt(AFileName, QStringLiteral("_files"))).fileName();
    ExportTreeToHTML(AFileName, Grid(AGridName), ATitle, AMode, GetOnProcessFunction(AGridName),
                     AScriptFullPathColIdx, AExportHeaderInfo);
}

// ---- the XML document ----------------------------------------------------

void TSummaryExporter::ExportWidgetsToXML(const QString& AFileName, const QStringList& AWidgetsList,
                                          const TarExportHeaderInfo& AHeader)
{
    TXmlExportDocument doc(QStringLiteral("summary"));
    xmlNode* root = doc.Root();
    if (!AHeader.isEmpty()) {
        xmlNode* header = doc.AddElement(root, QStringLiteral("header"));
        xmlNode* table = nullptr;
        xmlNode* remark = nullptr;
        for (const TExportHeaderInfo& b : AHeader) {
            const TSectionTypes& t = b.eiSectionType;
            if (t == TSectionTypes{stTable1}) {
                if (!b.eiValues.isEmpty())
                    doc.AddElement(header, b.eiValues[0].eiTagName, b.eiValues[0].eiValue);
            } else if (t == TSectionTypes{stTable1, stTable1Title}) {
                // The project name is kept, as the workbook's header sheet keeps it.
                if (!b.eiValues.isEmpty())
                    doc.AddElement(header, b.eiValues[0].eiTagName, b.eiValues[0].eiValue);
            } else if (t.Has(stTable2) || t.Has(stTable2Title)) {
                if (t.Has(stTable2Title) || !table)
                    table = doc.AddElement(header, QStringLiteral("table"));
                xmlNode* row = doc.AddElement(table, QStringLiteral("row"));
                for (const TExportHeaderTableInfo& c : b.eiValues)
                    doc.AddElement(row, c.eiTagName, c.eiValue.trimmed().isEmpty() ? QStringLiteral("--") : c.eiValue);
            } else if (t.Has(stRemark) || t.Has(stRemarkTitle)) {
                if (t.Has(stRemarkTitle))
                    remark = doc.AddElement(header, b.eiName);
                else if (remark)
                    doc.AddElement(remark, QStringLiteral("data"), b.eiName);
            }
        }
    }
    for (const TWidgetRecord& w : SummaryWidgets()) {
        if (!WidgetVisible(w.Container) || (!AWidgetsList.isEmpty() && !AWidgetsList.contains(w.Container)))
            continue;
        xmlNode* panel = doc.AddElement(root, QStringLiteral("panel"));
        doc.SetAttribute(panel, QStringLiteral("title"), RemoveHTMLTags(PickLangText(w.Title)));
        WriteWidgetValuesXML(doc, panel, w.Container);
        for (const QString& g : WidgetGrids(w.Container)) {
            xmlNode* table = doc.AddElement(panel, QStringLiteral("table"));
            ExportElTreeToXML(doc, table, Grid(g), GetOnProcessFunction(g), GetFullScriptPathInd(g));
        }
        for (const QString& c : WidgetCharts(w.Container))
            WriteWidgetChartXML(doc, panel, c);
    }
    SaveExportFile(AFileName, doc.IndentedText());
}

} // namespace tw
