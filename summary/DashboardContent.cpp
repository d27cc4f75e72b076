#include "summary/DashboardContent.h"

#include "analysis/Metrics.h"
#include "analysis/TechnicalDebt.h"
#include "app/Preferences.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ShortNumber.h"
#include "platform/rtl/DateTime.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/MetricItems.h"
#include "summary/QualityTrend.h"
#include "summary/WidgetHTML.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace tw {

namespace {

const QString kSuppressed = QStringLiteral("(##Suppressed_CR_Rule_Violations##)");
const QString kGrey = QStringLiteral("#60606f");
const QString kNbsp2 = QStringLiteral("&nbsp;&nbsp;");

TChartContent& ResetChart(QMap<QString, TChartContent>& charts, const QString& name, TChartKind kind)
{
    TChartContent& c = charts[name];
    c.Kind = kind;
    if (c.Series.isEmpty())
        c.Series.append(TChartSeries());
    for (TChartSeries& s : c.Series)
        s.Points.clear();
    return c;
}

void AddPoint(TChartContent& c, double x, double y, const QString& label, TColor color)
{
    c.Series[0].Points.append({x, y, label, color});
}

int FieldIndex(const QString& AFieldName)
{
    const QList<TAccordionFieldsAssoc>& f = CodeMetricsByMethodFields();
    for (int i = 0; i < f.size(); ++i)
        if (f[i].FieldName == AFieldName)
            return i;
    return -1;
}

// A column text of a code-metrics item by its field name, as an integer.
int FieldValue(const TGridRow& ARow, const QString& AFieldName)
{
    const int i = FieldIndex(AFieldName);
    return i >= 1 && i - 1 < ARow.ColumnTexts.size() ? ARow.ColumnTexts[i - 1].toInt() : 0;
}

} // namespace

TDashboardContent::TDashboardContent()
{
    Init();
}

QString TDashboardContent::Pick(const QString& ALiteral) const
{
    return PickLangText(ALiteral, FLang);
}

void TDashboardContent::Init()
{
    FLang = qMax(0, currentLanguageIndex());
    Captions.clear();
    ShownHints.clear();
    InitCaptions();
}

bool TDashboardContent::HasOnlyScriptStatus(TSQLItemStatus AStatus) const
{
    const TWidgetsRawData& r = FRawData ? *FRawData : FNoRawData;
    if (r.Project_ScriptStatuses[AStatus] == 0)
        return false;
    for (int i = 0; i < ScriptStatusCount; ++i)
        if (i != AStatus && r.Project_ScriptStatuses[i] > 0)
            return false;
    return true;
}

void TDashboardContent::InitProgress(int max)
{
    ProgressMax = max;
    ProgressPosition = 0;
}

void TDashboardContent::AdvanceProgress()
{
    if (ProgressPosition < ProgressMax)
        ++ProgressPosition;
}

void TDashboardContent::RenderQualityTrend(const TSummaryThread& t)
{
    HideWidgetLoading(QStringLiteral("wgQTrend"));
    const TQualityTrendData empty;
    const TQualityTrendData& data = t.Params().QTrend ? *t.Params().QTrend : empty;
    const QList<TQualityTrendPoint>& points = data.Points();
    const bool supported = t.Params().QTrendScope == ssProject || t.Params().QTrendScope == ssScript;
    QString body;
    if (!supported)
        body = MakeWidgetRowHTML(
            Pick(QStringLiteral("Nothing to show for the selection.<br>To see Quality Trend, select a single script or "
                                "the whole project in the Project Tree.\tТренд Качества доступен только для одиночных "
                                "скриптов и всего проекта.<br>Пожалуйста, выберите скриппт или весь проект\t")),
            QString(), QString(), {}, -1, 0, QString());
    else if (points.size() < 2)
        body = MakeWidgetRowHTML(
            Pick(QStringLiteral(
                "Nothing to show yet.<br>To show Quality Trend, at least two successful analyses are required.<br>Run "
                "one more analysis or select another Quality Trend period at \"Preference > Summary > Limitation\"."
                "\tНет данных для построения Тренда.<br>Необходимы как минимум два успешных анализа.<br>Так же Вы "
                "можете попробовать изменить лимит Тренда Качества в \"Preferences\">\"Summary\">\"Limitation\"\t")),
            QString(), QString(), {}, -1, 0, QString());
    else {
        TChartContent& c = Charts[QStringLiteral("wgcQTrend")];
        c.Kind = ckLine;
        c.Series.clear();
        const QVector<TQualityTrendScaled> scaled = ScaleData(points);
        for (int s = 0; s < QTrendSeriesCount; ++s) {
            TChartSeries series;
            series.Title = Pick(QTrendSeriesTitle(s));
            series.Color = QTrendSeriesColor(s);
            series.Active = s != 0;
            for (int i = 0; i < points.size(); ++i) {
                const TQualityTrendScaled& v = scaled[i];
                const double y = s == 0   ? points[i].Date
                                 : s == 1 ? v.HighIssuesScaled
                                 : s == 2 ? v.FlaggedMetricsScaled
                                 : s == 3 ? v.TechDeptScaled
                                          : v.ParserErrorsScaled;
                series.Points.append({double(i), y, QTrendPointLabel(points[i], s, t.Params().Options), series.Color});
            }
            c.Series.append(series);
        }
        for (int i = 1; i < QTrendSeriesCount; ++i)
            body += MakeWidgetRowHTML(kNbsp2 + Pick(QTrendSeriesTitle(i)), QString(), LegendImageName(29 + i), {}, 140,
                                      2, QString());
    }
    Labels[QStringLiteral("wglQTrend")].Caption = WrapWidgetHTML(body);
    if (points.size() >= 2) {
        const QString f = GetPrefDateTimeFormat(true, false, QStringLiteral(" "));
        auto dateHTML = [&](double d) {
            return QStringLiteral("<font name=\"Tahoma\" size=12 color=\"%1\"><span><b>%2</b></span></font>\r\n")
                .arg(kGrey, rtl::FormatDateTime(f, d));
        };
        Labels[QStringLiteral("wglQTrendBegin")].Caption = dateHTML(points.first().Date);
        Labels[QStringLiteral("wglQTrendEnd")].Caption = dateHTML(points.last().Date);
    }
    Charts[QStringLiteral("wgcQTrend")].Kind = ckLine;
    Charts[QStringLiteral("wgcQTrend")].Visible = supported && points.size() >= 2;
}

void TDashboardContent::RenderDiagrams(const TSummaryThread& t)
{
    HideWidgetLoading(QStringLiteral("wgDiagrams"));
    auto line = [&](const char* label, const char* caption, int count, const QString& value) {
        if (count < 0)
            return;
        Labels[QLatin1String(label)].Caption = WrapWidgetHTML(
            MakeWidgetRowHTML(Pick(QString::fromUtf8(caption)), value, QString(), {}, -1, 0, QString()));
    };
    line("wglCRUD1", "CRUD1/CRUD1/", t.FCRUD1Count, MakeCountLinkHTML(QStringLiteral("diagcrud"), t.FCRUD1Count, {}));
    line("wglCRUD2", "CRUD2/CRUD2/", t.FCRUD2Count, GetShortNumber(t.FCRUD2Count));
    line("wglFlowcharts", "Flowcharts/Блок-схемы/", t.FFlowchartsCount,
         MakeCountLinkHTML(QStringLiteral("diagflchrt"), t.FFlowchartsCount, {}));
    line("wglCallTrees", "Call Trees/Деревья Вызовов/", t.FCallTreesCount,
         MakeCountLinkHTML(QStringLiteral("diagcltr"), t.FCallTreesCount, {}));
}

void TDashboardContent::RenderMetricAverages(const QString& ALabel, int APerSubprogram, int APerObject, int APerScript)
{
    QString body = MakeWidgetRowHTML(Pick(QStringLiteral("Average:\tВ среднем:\t")), QString(), QString(), {}, 100, 1,
                                     QString());
    const std::pair<const char*, int> rows[] = {{"Per subprogram\tНа подпрограмму\t", APerSubprogram},
                                                {"Per object\tНа объект\t", APerObject},
                                                {"Per script\tНа скрипт\t", APerScript}};
    for (const auto& [text, v] : rows)
        body += MakeWidgetRowHTML(kNbsp2 + Pick(QString::fromUtf8(text)),
                                  v == -1 ? QStringLiteral("&nbsp;") : GetShortNumber(v), QString(), {}, 100, 1,
                                  QString());
    Labels[ALabel].Caption = WrapWidgetHTML(body + QStringLiteral("<p>&nbsp;</p>"));
}

void TDashboardContent::RenderCodeLines(const TSummaryThread& t)
{
    for (const char* w : {"wgCodeLines", "wgDuplicates", "wgCycloComp", "wgMI", "wgHVolume", "wgIntfCmp"})
        HideWidgetLoading(QLatin1String(w));
    const TOptionRec& o = t.Params().Options;
    const TColor blue = AverageColor(RGBColor(255, 255, 255), RGBColor(0, 0, 255));
    const TColor red = AverageColor(RGBColor(255, 255, 255), RGBColor(255, 0, 0));
    const TColor green = AverageColor(RGBColor(255, 255, 255), RGBColor(0, 128, 0));

    // Code lines.
    const int total = t.FLOC + t.FCommentLines + t.FBlankLines;
    QString pctComments = QStringLiteral("N/A"), pctBlank = pctComments, pctLOC = pctComments;
    TLabelContent& loc = Labels[QStringLiteral("wglLOC")];
    if (total >= 1) {
        const int p = RoundHalfEven(double(t.FCommentLines) / total * 100);
        const bool low = p < o.M_Min_Comment_percent;
        pctComments = FormatPercentHTML(t.FCommentLines, total, low ? QStringLiteral("#ff0000") : kGrey);
        pctBlank = FormatPercentHTML(t.FBlankLines, total, kGrey);
        pctLOC = FormatPercentHTML(t.FLOC, total, kGrey);
        loc.Hint = low ? Pick(QStringLiteral("Red indicates: the \"lines of comments\" percentage is below the defined "
                                             "minimum (=%1%)/Процент строк комментариев ниже установленного минимума (%1%)/"))
                             .arg(o.M_Min_Comment_percent)
                       : QString();
        loc.ShowHint = low;
    }
    loc.Caption = WrapWidgetHTML(
        MakeWidgetCountRowHTML(kNbsp2 + Pick(QStringLiteral("Lines of code/Строк кода/")), t.FLOC,
                               LegendImageName(25), {}, 85, 1, pctLOC)
        + MakeWidgetCountRowHTML(kNbsp2 + Pick(QStringLiteral("Blank lines/Пустых строк/")), t.FBlankLines,
                                 LegendImageName(27), {}, 85, 1, pctBlank)
        + MakeWidgetCountRowHTML(kNbsp2 + Pick(QStringLiteral("Comments/Комментариев/")), t.FCommentLines,
                                 LegendImageName(26), {QString()}, 85, 1, pctComments)
        + MakeWidgetRowHTML(kNbsp2 + Pick(QStringLiteral("Technical debt/Технический долг/")),
                            TTechnicalDebt::FormatCurrencyValue(QString::number(RoundHalfEven(t.FTechDebt)), o),
                            QString(), {}, 100, 1, QString()));
    {
        TChartContent& c = ResetChart(Charts, QStringLiteral("wgcCodeLines"), ckPie);
        if (t.FLOC > 0)
            AddPoint(c, 0, t.FLOC, Pick(QStringLiteral("Lines of code/Строк кода/")), blue);
        if (t.FBlankLines > 0)
            AddPoint(c, 1, t.FBlankLines, Pick(QStringLiteral("Blank lines/Пустых строк/")), RGBColor(255, 255, 255));
        if (t.FCommentLines > 0)
            AddPoint(c, 2, t.FCommentLines, Pick(QStringLiteral("Comments/Комментариев/")), green);
    }

    // Cyclomatic complexity.
    RenderMetricAverages(QStringLiteral("wglCycloComp"), t.FCycloCompSubprogram, t.FCycloCompObject, t.FCycloCompScript);
    {
        TChartContent& c = ResetChart(Charts, QStringLiteral("wgcCycloCompPerMethod"), ckBar);
        const int n = int(t.FCycloCompMethodsInRanges.size());
        auto colour = [&](int x) { return x > o.M_Max_V_G ? red : blue; };
        for (int i = 1; i <= n; ++i)
            AddPoint(c, i, t.FCycloCompMethodsInRanges[i - 1], QString::number(i), colour(i));
        if (t.FCycloCompMoreThanLast > 0)
            AddPoint(c, n + 1, t.FCycloCompMoreThanLast, QStringLiteral(">") + QString::number(n), colour(n + 1));
    }

    // The three two-slice pies; volume and interface complexity count
    // "at or below" and "above" the maximum and are labelled so.
    auto twoSlices = [&](const char* chart, const QVector<int>& v, const QString& first, const QString& second) {
        TChartContent& c = ResetChart(Charts, QLatin1String(chart), ckPie);
        AddPoint(c, 1, v.value(0), first, blue);
        AddPoint(c, 2, v.value(1), second, red);
        c.TitleVisible = true;
    };
    RenderMetricAverages(QStringLiteral("wglMI"), t.FMISubprogram, t.FMIObject, t.FMIScript);
    twoSlices("wgcMiPerMethodPie", t.FMiMethodsInRanges,
              QStringLiteral("Maintainability Index >= %1").arg(o.M_Min_MI),
              QStringLiteral("Maintainability Index < %1").arg(o.M_Min_MI));
    RenderMetricAverages(QStringLiteral("wglHVolume"), t.FHVolumeSubprogram, t.FHVolumeObject, t.FHVolumeScript);
    twoSlices("wgcHVolumePerMethodPie", t.FHVolumeMethodsInRanges,
              QStringLiteral("Halstead Volume <= %1").arg(o.M_Max_HVolume),
              QStringLiteral("Halstead Volume > %1").arg(o.M_Max_HVolume));
    RenderMetricAverages(QStringLiteral("wglIntfCmp"), t.FIntfCmpSubprogram, t.FIntfCmpObject, t.FIntfCmpScript);
    twoSlices("wgcIntfCmpPerMethodPie", t.FIntfCmpMethodsInRanges,
              QStringLiteral("Interface Complexity <= %1").arg(o.M_Max_Interface_Cmplx),
              QStringLiteral("Interface Complexity > %1").arg(o.M_Max_Interface_Cmplx));

    // Duplicates.
    const QString pctDup = t.FLOC >= 1 ? FormatPercentHTML(t.FDuplicateLines, t.FLOC, kGrey) : QStringLiteral("N/A");
    Labels[QStringLiteral("wglDuplicates")].Caption = WrapWidgetHTML(
        MakeWidgetCountRowHTML(kNbsp2 + Pick(QStringLiteral("Lines of code/Строк кода/")), t.FDuplicateLines, QString(),
                               {}, 85, 1, pctDup)
        + MakeWidgetCountRowHTML(kNbsp2 + Pick(QStringLiteral("Blocks/Блоки/")), t.FDuplicateBlocks, QString(), {}, 85,
                                 1, QString())
        + MakeWidgetRowHTML(kNbsp2 + Pick(QStringLiteral("Scripts/Скрипты/")),
                            MakeCountLinkHTML(QStringLiteral("duplicate"), t.FDuplicateScripts, {}), QString(), {}, 85, 1,
                            QString()));
    {
        TChartContent& c = ResetChart(Charts, QStringLiteral("wgcDuplicates"), ckPie);
        if (t.FDuplicateLines > 0)
            AddPoint(c, 0, t.FDuplicateLines, Pick(QStringLiteral("Duplicated lines of code/Дублированных строк кода/")),
                     green);
        const int rest = t.FLOC - qMin(t.FDuplicateLines, t.FLOC);
        if (rest > 0)
            AddPoint(c, 1, rest, Pick(QStringLiteral("Lines of code/Строк кода/")), blue);
    }
}

TGridRow& TDashboardContent::AddProblemRow(QList<TGridRow>& AList, const QString& ACaption, const TProblem& AProblem,
                                           const QString& ALink)
{
    TGridRow row;
    row.Text = ACaption;
    row.IsHTML = true;
    row.ColumnTexts << QString::number(AProblem.Issues)
                    << QStringLiteral("<html><p align=\"right\"><a href=\"%1\">%2</a></p>")
                           .arg(HTMLEscape(ALink))
                           .arg(AProblem.Scripts);
    AList.append(row);
    return AList.last();
}

void TDashboardContent::RenderErrorsAutofixes(const TSummaryThread& t)
{
    HideWidgetLoading(QStringLiteral("wgErrorsAutofixes"));
    TGridContent& g = Grids[QStringLiteral("eltErrorsAutofixes")];
    g.Rows.clear();
    const TProblems& p = t.FProblems;
    AddProblemRow(g.Rows, Pick(QStringLiteral("Errors/Ошибки/")), p.Errors, QStringLiteral("sterr"));
    AddProblemRow(g.Rows, Pick(QStringLiteral("Autofixes/Автозамена/")), p.Autofixes, QStringLiteral("autofix"));
    AddProblemRow(g.Rows, Pick(QStringLiteral("Flagged Code Metrics/Метрики кода/")), p.FlaggedCM,
                  QStringLiteral("alrtcdmet"));
    AddProblemRow(g.Rows, Pick(QStringLiteral("Code Review/Обзор Кода/")), p.CR_Total, QStringLiteral("alrtcdrvw"));
    const int review = int(g.Rows.size()) - 1;
    const TCRProblemCluster* suppressed = nullptr;
    for (const TCRProblemCluster& c : p.CR_Categories) {
        if (c.CategoryName == kSuppressed) {
            suppressed = &c;
            continue;
        }
        AddProblemRow(g.Rows[review].Children, HTMLEscape(c.CategoryName), c.Problem,
                      QStringLiteral("cr_group") + c.CategoryName);
    }
    if (suppressed)
        AddProblemRow(g.Rows,
                      Pick(QStringLiteral("Suppressed Code Review Rule Violations\tПодавленные нарушения правил обзора кода\t")),
                      suppressed->Problem, QStringLiteral("cr_group") + kSuppressed);
    g.Rows[review].Expanded = true;
    AddProblemRow(g.Rows, Pick(QStringLiteral("Duplicated Code/Дублированный Код/")), p.Duplicates,
                  QStringLiteral("duplicate"));
}

void TDashboardContent::RenderSync(const TSummaryThread&)
{
    HideWidgetLoading(QStringLiteral("wgSync"));
    const TWidgetsRawData& r = FRawData ? *FRawData : FNoRawData;
    const QString linkColour = ColorToHex(RGBColor(104, 104, 104));
    const QString broken = Pick(QStringLiteral("Broken/Испорчено/"));
    // Link types.
    const int linkTotal = r.Sync_LinkType_FileSystem + r.Sync_LinkType_DB + r.Sync_LinkType_Undefined;
    QString lines;
    auto linkLine = [&](bool cond, const QString& caption, int count, const char* link, int image, int width) {
        if (!cond)
            return;
        lines += MakeWidgetRowHTML(caption, MakeCountLinkHTML(QLatin1String(link), count, linkColour),
                                   image < 0 ? QString() : LegendImageName(image), {}, width, 1,
                                   FormatPercentHTML(count, linkTotal, kGrey));
    };
    const int fileValid = r.Sync_LinkType_FileSystem - r.Sync_BrokenLink_File;
    const int dbValid = r.Sync_LinkType_DB - r.Sync_BrokenLink_DB;
    const bool file = r.Sync_LinkType_FileSystem > 0, db = r.Sync_LinkType_DB > 0;
    linkLine(file, Pick(QStringLiteral("File/Файл/")), r.Sync_LinkType_FileSystem, "lnfls", -1, 76);
    linkLine(file && fileValid > 0, kNbsp2 + Pick(QStringLiteral("Valid/Ок/")), fileValid, "lnflval", 10, 60);
    linkLine(file && r.Sync_BrokenLink_File > 0, kNbsp2 + broken.toLower(), r.Sync_BrokenLink_File, "lnflbrk", 11, 60);
    linkLine(db, Pick(QStringLiteral("DB/Б.Д./")), r.Sync_LinkType_DB, "lnkdb", -1, 76);
    linkLine(db && dbValid > 0, kNbsp2 + Pick(QStringLiteral("Valid/Ок/")), dbValid, "lndbval", 13, 60);
    linkLine(db && r.Sync_BrokenLink_DB > 0, kNbsp2 + broken.toLower(), r.Sync_BrokenLink_DB, "lndbbrk", 14, 60);
    linkLine(r.Sync_LinkType_Undefined > 0, kNbsp2 + Pick(QStringLiteral("No link/Без связи/")),
             r.Sync_LinkType_Undefined, "nlnk", 15, 60);
    Labels[QStringLiteral("wglLinkType")].Caption =
        WrapWidgetHTML(MakeWidgetRowHTML(Pick(QStringLiteral("Link type/Тип связи/")), QStringLiteral("&nbsp;"),
                                         QString(), {}, 60, 1, QString())
                       + lines);

    // Statuses.
    struct S {
        int Count;
        const char *Caption, *Link;
        int Image, Slice;
    };
    const S statuses[] = {
        {r.Sync_Status_Added, "Added/Добавлено/", "rsadd", 0, 0},
        {r.Sync_Status_Broken, "Broken/Испорчено/", "rsdel", 1, 1},
        {r.Sync_Status_Updated, "Updated/Обновлено/", "rsupd", 2, 2},
        {r.Sync_Status_UpTodate, "Up-to-date/Не требует обновления/", "rsuptdt", 3, 3},
        {r.Sync_Status_EncodingError, "Encoding error/Ошибка кодирования/", "rsencoderr", 29, -1},
        {r.Sync_Status_WrittenBack, "Written back/Записано назад/", "rswbok", 4, 4},
        {r.Sync_Status_WriteFailure, "Write failure/Сбой записи/", "rswbfe", 5, 5},
        {r.Sync_Status_WrittenCompileError, "Written (compile error)/Записано (с предупреждением)/", "rswbce", 6, -1},
        {r.Sync_Status_WrittenUpToDate, "Written (up-to-date)/Записано (нет необходимости)/", "rswbutd", 7, 7},
        {r.Sync_Status_LinkValidated, "Folder link validated/Источник проверен/", "rsutdsp", 8, 8},
    };
    int statusTotal = 0;
    for (const S& s : statuses)
        statusTotal += s.Count;
    lines.clear();
    for (const S& s : statuses)
        if (s.Count > 0)
            lines += MakeWidgetRowHTML(kNbsp2 + Pick(QString::fromUtf8(s.Caption)),
                                       MakeCountLinkHTML(QLatin1String(s.Link), s.Count, linkColour),
                                       LegendImageName(s.Image), {}, 128, 1, FormatPercentHTML(s.Count, statusTotal, kGrey));
    Labels[QStringLiteral("wglSyncStatus")].Caption =
        WrapWidgetHTML(MakeWidgetRowHTML(Pick(QStringLiteral("Refresh and write back/Статус обновления/")),
                                         QStringLiteral("&nbsp;"), QString(), {}, 128, 1, QString())
                       + lines);

    // Pies; a slice takes the fill colour of its legend swatch.
    TChartContent& links = ResetChart(Charts, QStringLiteral("wgcSync2"), ckPie);
    TChartContent& stats = ResetChart(Charts, QStringLiteral("wgcSync3"), ckPie);
    auto slice = [](TChartContent& c, int value, const QString& label, int image) {
        if (value > 0)
            AddPoint(c, c.Series[0].Points.size(), value, label, LegendColors(image).Fill);
    };
    const QString fileWord = Pick(QStringLiteral("File/Файл/")), dbWord = Pick(QStringLiteral("DB/Б.Д./")),
                  noLink = Pick(QStringLiteral("No link/Без связи/"));
    slice(links, fileValid, fileWord, 9);
    slice(links, r.Sync_BrokenLink_File, fileWord + QStringLiteral(" (") + broken.toLower() + QStringLiteral(")"), 11);
    slice(links, dbValid, dbWord, 12);
    slice(links, r.Sync_BrokenLink_DB, dbWord + QStringLiteral(" (") + broken.toLower() + QStringLiteral(")"), 14);
    slice(links, r.Sync_LinkType_Undefined, noLink, 15);
    for (const S& s : statuses)
        if (s.Slice >= 0)
            slice(stats, s.Count, Pick(QString::fromUtf8(s.Caption)), s.Slice);
    for (TChartContent* c : {&links, &stats})
        if (c->Series[0].Points.isEmpty())
            AddPoint(*c, 0, r.Sync_LinkType_Undefined, noLink, LegendColors(15).Fill);
}

const TRankedListInfo* RankedListInfo(TWidgetGroup AGroup)
{
    static const QMap<int, TRankedListInfo> lists = {
        {wggTopComplexPkgsByVg, {"wgTopComplexPkgsByVg", "eltTopComplexPkgsByVg", "FTopComplexPkgsByVgOpts", true}},
        {wggTopComplexPkgsByMI, {"wgTopComplexPkgsByMI", "eltTopComplexPkgsByMI", "FTopComplexPkgsByMIOpts", true}},
        {wggTopComplexPkgsByHVolume,
         {"wgTopComplexPkgsByHVolume", "eltTopComplexPkgsByHVolume", "FTopComplexPkgsByHVolumeOpts", true}},
        {wggTopComplexPkgsByIntfCmp,
         {"wgTopComplexPkgsByIntfCmp", "eltTopComplexPkgsByIntfCmp", "FTopComplexPkgsByIntfCmpOpts", true}},
        {wggTopAvgMethodComplexity,
         {"wgTopAvgMethodComplexity", "eltTopAvgMethodComplexity", "FTopAvgMethodComplexityOpts", false}},
        {wggTopAvgMethodMI, {"wgTopAvgMethodMI", "eltTopAvgMethodMI", "FTopAvgMethodMIOpts", false}},
        {wggTopAvgMethodHVolume, {"wgTopAvgMethodHVolume", "eltTopAvgMethodHVolume", "FTopAvgMethodHVolumeOpts", false}},
        {wggTopAvgMethodIntfCmp, {"wgTopAvgMethodIntfCmp", "eltTopAvgMethodIntfCmp", "FTopAvgMethodIntfCmpOpts", false}},
    };
    auto it = lists.find(int(AGroup));
    return it == lists.end() ? nullptr : &*it;
}

void TDashboardContent::RenderTopList(TWidgetGroup group, const TSummaryThread& t)
{
    const TRankedListInfo* info = RankedListInfo(group);
    if (!info)
        return;
    HideWidgetLoading(info->Widget);
    const TSummarySort& opts = t.Sort(info->Options);
    TGridContent& g = Grids[info->Grid];
    const QString header = info->ByObject ? QStringLiteral("Object Name/Наименование объекта/")
                                          : QStringLiteral("Package Name/Наименование пакета/");
    if (g.Headers.isEmpty())
        g.Headers.append(QString());
    g.Headers[0] = Pick(header) + QLatin1Char(' ') + ShownOfTotalText(opts, FLang);
    g.Rows.clear();
    if (t.FTopComplexRows.isEmpty()) {
        TGridRow row;
        row.Text = Pick(info->ByObject
                            ? QStringLiteral("No PL/SQL objects in the selected analyzed scripts\tНет объектов PL/SQL в "
                                             "выделенных анализированных скриптах\t")
                            : QStringLiteral("No packages in the selected analyzed scripts/Нет пакетов в выделенных "
                                             "анализированных скриптах/"));
        g.Rows.append(row);
        return;
    }
    for (const TTopComplexRow& r : t.FTopComplexRows) {
        TGridRow row;
        row.IsHTML = true;
        row.Text = QStringLiteral("<html><a href=\"") + QString::number(r.CodeID) + QLatin1Char('\t')
                   + HTMLEscape(r.ClearUnitName, false) + QStringLiteral("\">") + HTMLEscape(r.DisplayUnitName)
                   + QStringLiteral("</a>");
        row.ColumnTexts << QString::number(r.Complexity) << QString::number(r.CodeID) << r.ClearUnitName
                        << r.ScriptName << r.FullScriptPath;
        g.Rows.append(row);
    }
}

void TDashboardContent::RenderTopViolatedRules(const TSummaryThread& t)
{
    HideWidgetLoading(QStringLiteral("wgTopViolatedRules"));
    TGridContent& g = Grids[QStringLiteral("eltTopViolatedRules")];
    if (g.Headers.isEmpty())
        g.Headers.append(QString());
    g.Headers[0] = Pick(QStringLiteral("Rule Name/Наименование правила/")) + QLatin1Char(' ')
                   + ShownOfTotalText(t.Sort(QStringLiteral("FTopViolatedRulesOpts")), FLang);
    g.Rows.clear();
    for (const TTopComplexRow& r : t.FTopComplexRows) {
        TGridRow row;
        row.IsHTML = true;
        row.Text = r.DisplayUnitName; // the rule title, HTML by design
        row.ColumnTexts << QString::number(r.Complexity)
                        << QStringLiteral("<html><p align=\"right\"><a href=\"cdrvwrule_%1\">%2</a></p>")
                               .arg(HTMLEscape(r.RuleGUID))
                               .arg(r.ScriptCount)
                        << QString::number(r.BookletID) << r.RuleGUID << r.ClearUnitName << QStringLiteral("0")
                        << QStringLiteral("0") << r.ObjectType << r.ClusterName << r.Severity << r.ClusterName
                        << r.CodeElement << r.Package;
        row.ForceButtons = true;
        g.Rows.append(row);
    }
    g.SelectedRow = g.Rows.isEmpty() ? -1 : 0;
}

void TDashboardContent::RenderParserErrors(const TSummaryThread& t)
{
    if (t.FDataRows.isEmpty())
        HideWidgetLoading(QStringLiteral("wgParserErrors"));
    TGridContent& g = Grids[QStringLiteral("eltParserErrors")];
    for (const QStringList& r : t.FDataRows) {
        TGridRow row;
        row.IsHTML = true;
        row.Text = QStringLiteral("<html><a href=\"lineno\t") + HTMLEscape(r.value(5)) + QLatin1Char('\t')
                   + HTMLEscape(r.value(1)) + QStringLiteral("\">") + HTMLEscape(r.value(0)) + QStringLiteral("</a>");
        row.ColumnTexts = r.mid(1);
        row.ImageIndex = 2;
        g.Rows.append(row);
    }
    SortGridRows(g);
    if (g.Rows.isEmpty()) {
        const TWidgetsRawData& raw = FRawData ? *FRawData : FNoRawData;
        auto text = [&](TSQLItemStatus s, const char* one, const char* many) {
            return Pick(QString::fromUtf8(raw.Project_ScriptStatuses[s] < 2 ? one : many));
        };
        if (HasOnlyScriptStatus(isSkipped))
            ParserNoErrorsText =
                text(isSkipped,
                     "Script contains non-supported code/content and was skipped by the Parser\tСкрипт содержит "
                     "неподдерживаемый код и был пропущен парсером\t",
                     "Scripts contain non-supported code/content and were skipped by the Parser\tСкрипты содержат "
                     "неподдерживаемый код/содержимое и были пропущены парсером\t");
        else if (HasOnlyScriptStatus(isNew))
            ParserNoErrorsText = text(isNew,
                                      "Script has been newly added and was not analyzed by the Parser\tСкрипт был "
                                      "недавно добавлен и еще не анализировался парсером\t",
                                      "Scripts have been newly added and were not analyzed by the Parser\tСкрипты были "
                                      "недавно добавлены и еще не анализировались парсером\t");
        else if (!HasOnlyScriptStatus(isModified))
            ParserNoErrorsText = Pick(QStringLiteral("No errors/Нет ошибок/"));
        else
            ParserNoErrorsText = text(isModified,
                                      "Script has been modified and was not re-analyzed by the Parser\tСкрипт был "
                                      "изменен и еще не анализировался парсером\t",
                                      "Scripts have been modified and were not re-analyzed by the Parser\tСкрипты были "
                                      "изменены и еще не анализировались парсером\t");
        ParserNoErrorsVisible = true;
        g.Visible = false;
    } else {
        ParserNoErrorsText.clear();
        ParserNoErrorsVisible = false;
        g.Visible = true;
    }
}

TGridRow* TDashboardContent::RowAt(TGridContent& AGrid, const QList<int>& APath)
{
    TGridRow* row = nullptr;
    QList<TGridRow>* list = &AGrid.Rows;
    for (int i : APath) {
        if (i < 0 || i >= list->size())
            return nullptr;
        row = &(*list)[i];
        list = &row->Children;
    }
    return row;
}

QString TDashboardContent::DisplayText(const QString& AHTML)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString s = AHTML;
    s.remove(tags);
    return HTMLUnescape(s);
}

QList<int> TDashboardContent::AddCodeMetricsItem(TGridContent& AGrid, const QList<int>& AParentPath,
                                                 const QStringList& ATexts, int AKind, const TOptionRec& AOptions)
{
    QString name = ATexts.value(0);
    QList<int> target = AParentPath;
    if (AKind == 2) {
        // The rows below the parent in display order, for the name walk.
        struct Flat {
            int Level;
            QString Name;
            QList<int> Path;
        };
        QList<Flat> flat;
        std::function<void(const QList<TGridRow>&, int, QList<int>)> walk = [&](const QList<TGridRow>& rows, int level,
                                                                                 QList<int> path) {
            for (int i = 0; i < rows.size(); ++i) {
                QList<int> p = path;
                p << i;
                flat.append({level, DisplayText(rows[i].Text), p});
                walk(rows[i].Children, level + 1, p);
            }
        };
        const TGridRow* parent = RowAt(AGrid, AParentPath);
        int rootIndex = -1;
        if (parent) {
            flat.append({0, DisplayText(parent->Text), AParentPath});
            walk(parent->Children, 1, AParentPath);
            rootIndex = 0;
        } else
            walk(AGrid.Rows, 0, {});
        const int found = TAnalysisDatabase::FindSubprogramHierarchyTreeParent(
            int(flat.size()), [&](int i) { return flat[i].Level; }, [&](int i) { return flat[i].Name; }, rootIndex,
            QString(), name);
        if (found >= 0 && flat[found].Path != AParentPath) {
            target = flat[found].Path;
            name = ATexts.value(30);
            RowAt(AGrid, target)->Expanded = true;
        }
    }
    TGridRow row;
    row.Text = QStringLiteral("<html><a href=\"")
               + HTMLEscape(ATexts.value(29) + QLatin1Char('\t') + ATexts.value(30) + QLatin1Char('\t')
                            + ATexts.value(32) + QLatin1Char('\t') + ATexts.value(31) + QLatin1Char('\t'))
               + QStringLiteral("\">") + HTMLEscape(name) + QStringLiteral("</a>");
    row.IsHTML = true;
    const bool group = AKind != -1 && ATexts.value(35).toInt() > 1;
    row.ForceButtons = group;
    row.ColumnTexts = ATexts.mid(1);
    const bool flagged = IsMetricsFlagged(group, FieldValue(row, QStringLiteral("Vg")), FieldValue(row, QStringLiteral("MI")),
                                          FieldValue(row, QStringLiteral("Volume")),
                                          FieldValue(row, QStringLiteral("Interface_comp")), AOptions);
    row.ImageIndex = flagged ? 2 : 0;
    QList<TGridRow>& list = target.isEmpty() ? AGrid.Rows : RowAt(AGrid, target)->Children;
    list.append(row);
    target << int(list.size()) - 1;
    return target;
}

void TDashboardContent::RenderCodeMetricsByMethod(const TSummaryThread& t)
{
    if (t.FDataRows.isEmpty())
        HideWidgetLoading(QStringLiteral("wgCodeMetricsByMethod"));
    TGridContent& g = Grids[QStringLiteral("eltCodeMetricsByMethod")];
    const int kind = t.Sort(QStringLiteral("FCodeMetricsByMethodOpts")).GroupingMode;
    for (const QStringList& r : t.FDataRows)
        AddCodeMetricsItem(g, {}, r, kind, t.Params().Options);
    SortGridRows(g);
    UpdateCodeMetricsByMethodHeader(t);
}

void TDashboardContent::UpdateCodeMetricsByMethodHeader(const TSummaryThread& t)
{
    const TSummarySort& o = t.Sort(QStringLiteral("FCodeMetricsByMethodOpts"));
    TGridContent& g = Grids[QStringLiteral("eltCodeMetricsByMethod")];
    while (g.Headers.size() < 2)
        g.Headers.append(QString());
    g.Section1Visible = o.GroupingMode != 1;
    std::function<int(const QList<TGridRow>&)> count = [&](const QList<TGridRow>& rows) {
        int n = int(rows.size());
        for (const TGridRow& r : rows)
            n += count(r.Children);
        return n;
    };
    const QString countText = o.MaxRows == -1 && o.FilterType == -1 ? Pick(QStringLiteral("All/Все/"))
                                                                     : QString::number(count(g.Rows));
    const QString kindText = o.GroupingMode == 0   ? Pick(QStringLiteral("Object/Объект/"))
                             : o.GroupingMode == 1 ? Pick(QStringLiteral("Script/Скрипт/"))
                                                   : Pick(QStringLiteral("Subprogram/Подпрограмма/"));
    g.Headers[0] = kindText + Pick(QStringLiteral("\r\n%1 of %2/\r\n%1 из %2/")).arg(countText).arg(o.TotalRows);
    g.Filtered = o.FilterType != -1;
    g.ShowButtons = o.GroupingMode != -1;
}

void SortGridRows(TGridContent& AGrid)
{
    if (AGrid.SortColumn < 0)
        return;
    const int col = AGrid.SortColumn;
    auto key = [col](const TGridRow& r) {
        if (col == 0)
            return r.IsHTML ? TDashboardContent::DisplayText(r.Text) : r.Text;
        return r.ColumnTexts.value(col - 1);
    };
    auto less = [&](const TGridRow& a, const TGridRow& b) {
        const QString ka = key(a), kb = key(b);
        int c;
        if (AGrid.SortNumeric) {
            const double da = ka.toDouble(), db = kb.toDouble();
            c = da < db ? -1 : da > db ? 1 : 0;
        } else {
            c = ka.compare(kb, Qt::CaseInsensitive);
        }
        return AGrid.SortAscending ? c < 0 : c > 0;
    };
    std::function<void(QList<TGridRow>&)> sortLevel = [&](QList<TGridRow>& rows) {
        std::stable_sort(rows.begin(), rows.end(), less);
        for (TGridRow& r : rows)
            sortLevel(r.Children);
    };
    sortLevel(AGrid.Rows);
}

int FitFirstColumnWidth(int AClientWidth, const QList<int>& AOtherSectionWidths, bool AHasRows, bool AVScrollVisible,
                        int AScrollBarWidth, const std::function<bool(int)>& AScrollBarAfter)
{
    int w = AClientWidth - 2;
    for (int s : AOtherSectionWidths)
        w -= s;
    if (w <= 0)
        return -1;
    if (AHasRows && !AVScrollVisible)
        return w;
    const int narrow = w - AScrollBarWidth;
    if (AVScrollVisible && AScrollBarAfter && !AScrollBarAfter(narrow))
        return w;
    return narrow;
}

} // namespace tw
