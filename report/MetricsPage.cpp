// The code metrics page of a script: one row per subprogram (object, script)
// with 25 measures, coloured by family, limits breaks on red.
#include "report/ScriptPages.h"

#include "analysis/Metrics.h"
#include "analysis/TechnicalDebt.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "plsql/format/FormatState.h"
#include "report/ReportToolkit.h"
#include "review/rules/RuleTypes.h"

namespace tw {

namespace {

constexpr int kTechDebtIndex = 21;

// The family colour of a measure index; empty for the indexes that take the row class.
QString indexColour(int index)
{
    switch (index) {
    case 0: return QStringLiteral("#FFEFEF");
    case 1: return QStringLiteral("#C7EEFD");
    case 2:
    case 3: return QStringLiteral("#E6F7FE");
    case 4: return QStringLiteral("#FEECB8");
    case 5:
    case 6:
    case 7:
    case 8: return QStringLiteral("#FFFFC9");
    case 9: return QStringLiteral("#CAFACF");
    case 10:
    case 11:
    case 12:
    case 13: return QStringLiteral("#E9FDEB");
    default: return QString();
    }
}

bool isLimited(int index) { return index == 0 || index == 1 || index == 4 || index == 9; }

bool breaksLimit(int index, int value)
{
    const TOptionRec& o = CurrentOptions();
    switch (index) {
    case 0: return value > o.M_Max_V_G;
    case 1: return value < o.M_Min_MI;
    case 4: return value > o.M_Max_HVolume;
    case 9: return value > o.M_Max_Interface_Cmplx;
    default: return false;
    }
}

} // namespace

QString TreeIndentHtml(int position, int count, const std::function<int(int)>& levelAt)
{
    auto level = [&](int p) { return p >= 0 && p < count ? levelAt(p) : -1; };
    const int depth = level(position);
    if (depth <= 0)
        return QString();
    QString out;
    for (int d = 1; d <= depth; ++d) {
        bool continues = false;
        for (int p = position + 1; p < count; ++p) {
            const int l = level(p);
            if (l == d) {
                continues = true;
                break;
            }
            if (l < d)
                break;
        }
        QString style = QStringLiteral("margin-left: %1px; background-position: left top; ").arg(15);
        if (continues)
            style += QStringLiteral("background-image: url('tree_i.gif'); background-repeat: repeat-y;");
        else if (d == depth)
            style += QStringLiteral("background-image: url('tree_i_half.gif'); background-repeat: no-repeat;");
        out += QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
    }
    out += QStringLiteral("<span style=\"background-position: left -2px; background-image: url('tree_expand_leaf.gif'); "
                          "background-repeat: no-repeat; padding-right: 17px;\">");
    out += QStringLiteral("&nbsp;");
    for (int i = 0; i <= depth; ++i)
        out += QStringLiteral("</span>");
    return out;
}

QString LevelIndent(const TReportMetricList& list, int position)
{
    return TreeIndentHtml(position, list.Count(), [&list](int p) { return list.Item(p)->FItemLevel; });
}

QString MetricCellAttributes(int index, const QString& rowClass, const QString& value, bool percentage)
{
    const QString colour = indexColour(index);
    QString result = colour.isEmpty() ? rowClass : QStringLiteral(" style=\"background-color: %1;\"").arg(colour);
    bool ok = false;
    int v = value.toInt(&ok);
    if (!ok)
        v = 0;
    const bool red = percentage ? isLimited(index) && v > 0 : breaksLimit(index, v);
    if (red)
        result = QStringLiteral(" class=\"redbg\"");
    return result;
}

QString WriteMetricCell(const QString& value, int row, bool percentage, int index)
{
    QString shown = index == kTechDebtIndex ? TTechnicalDebt::FormatCurrencyHTMLValue(value, CurrentOptions()) : value;
    QString title;
    if (percentage && isLimited(index)) {
        title = QStringLiteral(" title=\"") +
                HTMLEscape(PickLangTextFmt(
                    QStringLiteral("%s%% of code violates the Code Metrics limits defined at \"Code Analyzer "
                                   "Options\" on the \"Code Metrics Options\" page/%s%% кода нарушает пределы метрик "
                                   "кода, определенных в \"Опциях анализатора кода\" на странице \"Опции метрик "
                                   "кода\"/"),
                    {shown})) +
                QLatin1Char('"');
        shown = PickLangTextFmt(QStringLiteral("%s%% flagged/%s%% с флагами/"), {shown});
    }
    return QStringLiteral("    <td nowrap ") + MetricCellAttributes(index, RowClassAttr(row), value, percentage) + title +
           QStringLiteral(" align=\"right\">") + HTMLCellText(shown) + QStringLiteral("</td>");
}

void WriteMetricsHeaderRows(rtl::StringList* page, const QString& caption)
{
    if (!page)
        return;
    auto spanned = [page](const QString& text) { page->add(QStringLiteral("    <th rowspan=\"2\">%1</th>").arg(text)); };
    page->add(QStringLiteral("  <tr>"));
    spanned(caption);
    for (const char* h : {"Technical Debt", "Cyclomatic Complexity", "Maintainability Index", "LOC", "Comment %",
                          "Halstead Volume", "Program Length", "Program Vocabulary", "Difficulty", "Effort",
                          "Interface Complexity", "Input parameters", "Required input parameters", "Return Points"})
        spanned(QLatin1String(h));
    page->add(QStringLiteral("    <th colspan=\"%1\">%2</th>").arg(5).arg(QStringLiteral("Code Review Rule Violations")));
    for (const char* h :
         {"Functional Complexity", "Blank Lines", "Comment Lines", "eLOC", "lsLOC", "Pseudocode Lines"})
        spanned(QLatin1String(h));
    page->add(QStringLiteral("  </tr>"));
    page->add(QStringLiteral("  <tr>"));
    page->add(QStringLiteral("    <th>Total</th>"));
    for (int s = 1; s <= 4; ++s)
        page->add(QStringLiteral("    <th>%1</th>").arg(TIssueSeverity::DisplayName(s)));
    page->add(QStringLiteral("  </tr>"));
}

void WriteMetricsRow(rtl::StringList* page, const TReportMetricItem& m, int row, bool percentage)
{
    if (!page)
        return;
    auto cell = [&](const QString& value, int index) { page->add(WriteMetricCell(value, row, percentage, index)); };
    auto num = [&](int value, int index) { cell(QString::number(value), index); };
    cell(rtl::FloatToStr(m.FTechDebt), kTechDebtIndex);
    num(m.F_Vg, 0);
    num(m.FMI, 1);
    num(m.F_LOC, 2);
    cell(QString::number(m.FCommentPct) + QLatin1Char('%'), 3);
    num(m.FHalsteadVolume, 4);
    num(m.FProgramLength, 5);
    num(m.FProgramVocabulary, 6);
    num(m.FDifficulty, 7);
    num(m.FEffort, 8);
    num(m.FInterfaceComplexity, 9);
    num(m.F_InputParams, 10);
    num(m.F_ReqInputParams, 11);
    num(m.F_ReturnPoints, 12);
    num(m.FTotalViolations, 20);
    for (int s = 1; s <= 4; ++s)
        num(m.GetViolationsBySeverity(s), 20);
    num(m.FFunctionalComplexity, 13);
    num(m.F_Blanks, 14);
    num(m.F_Comments, 15);
    num(m.F_eLOC, 16);
    num(m.F_lLOC, 17);
    num(m.F_Ps, 18);
}

void MetricsToHTML(const TReportMetricList& list, rtl::StringList& page, const QString& key, const QString& rightText,
                   const QString& subtitle, const QString& linkSource, rtl::StringList* result)
{
    if (result)
        result->clear();
    const TScriptPageChoices& choices = ScriptPageChoices();
    QString caption = PickLangText(QStringLiteral("Subprogram/Подпрограмма/"));
    QString extra;
    if (choices.MetricsGrouping != -1) {
        if (choices.MetricsGrouping == 0)
            caption = PickLangText(QStringLiteral("Object/Объект/"));
        else if (choices.MetricsGrouping == 1)
            caption = PickLangText(QStringLiteral("Script/Скрипт/"));
        extra += QStringLiteral("<div class=\"subtitle\"><span>") + PickLangText(QStringLiteral("Grouping/Группировка/")) +
                 QStringLiteral(":</span> ") + choices.MetricsGroupingText + QStringLiteral("</div>");
    }
    if (choices.MetricsFilter != -1)
        extra += QStringLiteral("<div class=\"subtitle\"><span>") + PickLangText(QStringLiteral("Filter:/Фильтр:/")) +
                 QStringLiteral("</span>") + QLatin1Char(' ') + choices.MetricsFilterText + QStringLiteral("</div>");

    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    values.add(QStringLiteral("page_subtitle=") + subtitle);
    values.add(QStringLiteral("page_links=") +
               ReportHeaderTableHtml(ScriptPageLinksHtml(key, QStringLiteral("cm")), rightText + extra));
    if (!linkSource.isEmpty())
        values.add(QStringLiteral("link_source=") + linkSource);
    AppendReportTemplate(QStringLiteral("metrics_header"), page, values);
    WriteMetricsHeaderRows(&page, caption);

    int flagged = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TReportMetricItem& m = *list.Item(i);
        const int row = i + 1;
        const bool percentage = m.FGrouping == 0 || m.FGrouping == 1 || m.FGrouping == 3;
        const QString image =
            QStringLiteral("<img border=\"0\" src=\"%1\" alt=\"\" title=\"\">")
                .arg(m.FImageIndex > 0 && (m.FImageIndex & 2) ? QStringLiteral("redflag.gif") : QStringLiteral("empty.gif"));
        page.add(QStringLiteral("  <tr>"));
        if (m.F_start_line == -1)
            page.add(QStringLiteral("    <td nowrap ") + RowClassAttr(row) + QLatin1Char('>') + image +
                     QStringLiteral("&nbsp;<span style=\"position: relative; top: -3px;\">GLOBAL</span></td>"));
        else
            page.add(QStringLiteral("    <td nowrap ") + RowClassAttr(row) +
                     QStringLiteral(" style=\"padding-top: 1px; padding-bottom: 1px; \">") + image + LevelIndent(list, i) +
                     QStringLiteral("&nbsp;<a style=\"position: relative; top: -3px;\" href=\"") + key +
                     QStringLiteral("_sc.html#line_") + QString::number(m.F_start_line) + QStringLiteral("\">") +
                     m.F_ProcName + QStringLiteral("</a></td>"));
        WriteMetricsRow(&page, m, row, percentage);
        page.add(QStringLiteral("  </tr>"));
        flagged += CountFlaggedMetrics(percentage, m.F_Vg, m.FMI, m.FHalsteadVolume, m.FInterfaceComplexity,
                                       CurrentOptions());
    }
    page.add(QStringLiteral("</table>"));
    AppendReportPageEnd(page, true);
    if (result)
        result->add(QString::number(flagged));
}

} // namespace tw
