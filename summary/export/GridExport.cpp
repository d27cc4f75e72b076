// Header blocks, the grids of the dashboard as the exporters see them, and
// their CSV and HTML table lines.
#include "summary/export/ExportHeader.h"

#include "app/ErrorLog.h"
#include "common/AppMessages.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "summary/SummaryRegistry.h"

#include <QRegularExpression>

namespace tw {

int AddExportHeaderInfo(TarExportHeaderInfo& AHeader, TSectionTypes ATypes, const QString& AName, bool AEnabledRow)
{
    TExportHeaderInfo b;
    b.eiSectionType = ATypes;
    b.eiName = AName;
    b.eiEnabledRow = AEnabledRow;
    AHeader.append(b);
    return int(AHeader.size()) - 1;
}

void AddExportHeaderRow(TarExportHeaderInfo& AHeader, int AIndex, const QString& ATagName, const QString& AValue)
{
    AHeader[AIndex].eiValues.append({ATagName, AValue});
}

QStringList WriteHeaderInfoCSV(const TarExportHeaderInfo& AHeader)
{
    QStringList lines;
    if (AHeader.isEmpty())
        return lines;
    for (const TExportHeaderInfo& b : AHeader) {
        if (b.eiSectionType.Has(stEmptyRow)) {
            lines << QString();
        } else if (b.eiSectionType == TSectionTypes{stTable1}
                   || b.eiSectionType == TSectionTypes{stTable1, stTable1Title}) {
            // The project name block keeps its value, as the header sheet does.
            lines << b.eiName + QStringLiteral("; ") + (b.eiValues.isEmpty() ? QString() : b.eiValues[0].eiValue);
        } else {
            QString l = b.eiName;
            for (int i = 1; i < b.eiValues.size(); ++i)
                l += QStringLiteral("; ") + b.eiValues[i].eiValue;
            lines << l;
        }
    }
    lines << QString();
    return lines;
}

QStringList WriteExportHeaderTableLines(const TarExportHeaderInfo& AHeader)
{
    QStringList page;
    if (AHeader.isEmpty())
        return page;
    for (const TExportHeaderInfo& b : AHeader) {
        const bool title = b.eiSectionType.Has(stRemarkTitle);
        if (!title && !b.eiSectionType.Has(stRemark))
            continue;
        if (title)
            page << QStringLiteral("        <table style=\"margin-top: 25px\">");
        page << QStringLiteral("          <tr>");
        page << (title ? QStringLiteral("            <td class=\"td_top_frame\"><span class=\"title_tree\">")
                             + XMLEscape(b.eiName) + QStringLiteral("</span></td>")
                       : QStringLiteral("            <td class=\"td_top_frame\"><div style=\"white-space:nowrap; "
                                        "font-size: 7pt\">")
                             + XMLEscape(b.eiName) + QStringLiteral("</div></td>"));
        page << QStringLiteral("          </tr>");
    }
    page << QStringLiteral("        </table>");
    return page;
}

void ReportExportFailure(const TExportJobContext* AJob, const QString& AText, const QString& AError)
{
    if (!AJob || !AJob->HideApplication)
        AppMessageBox(AText, mtError, mbOKOnly);
    if (AJob && AJob->Doit) {
        const QString entry = AText + QStringLiteral("\r\n") + AError;
        if (AJob->LogErrorEntry)
            AJob->LogErrorEntry(entry);
        else
            LogErrorEntry(nullptr, entry);
        if (AJob->Result)
            *AJob->Result |= 0x8040;
    }
}

QList<int> TExportGrid::ShownColumns() const
{
    QList<int> order = DisplayOrder;
    if (order.isEmpty())
        for (int i = 0; i < Columns.size(); ++i)
            order << i;
    QList<int> shown;
    for (int c : order)
        if (c >= 0 && c < Columns.size() && Columns[c].Visible)
            shown << c;
    return shown;
}

namespace {

TExportColumn col(const char* caption, TExportFieldType type = eftText, bool visible = true, const char* hint = "")
{
    return {PickLangText(QString::fromUtf8(caption)), QString::fromUtf8(hint), visible, type};
}

// The metric column of a ranked list by its group.
const char* rankedMetricCaption(const QString& AGrid)
{
    if (AGrid.endsWith(QLatin1String("MI")))
        return "Maintainability Index/Индекс обслуживаемости/";
    if (AGrid.endsWith(QLatin1String("HVolume")))
        return "Halstead Volume/Объем по Холстеду/";
    if (AGrid.endsWith(QLatin1String("IntfCmp")))
        return "Interface Complexity/Интерфейсная сложность/";
    return "Cyclomatic Complexity/Цикломатическая сложность/";
}

} // namespace

TExportGrid MakeExportGrid(const QString& AGridName, const TDashboardContent& AContent)
{
    TExportGrid g;
    g.Name = AGridName;
    const TGridContent content = AContent.Grids.value(AGridName);
    g.Rows = content.Rows;
    if (AGridName == QLatin1String("eltCodeMetricsByMethod")) {
        const QList<TAccordionFieldsAssoc>& fields = CodeMetricsByMethodFields();
        for (int i = 0; i < fields.size(); ++i) {
            TExportColumn c;
            c.Caption = PickLangText(fields[i].Caption);
            c.Hint = QStringLiteral("xml_tag=") + fields[i].FieldName.toLower() + QLatin1Char(';');
            c.Type = fields[i].TextType ? eftText : eftCustom;
            g.Columns << c;
        }
        g.Columns[1].Visible = content.Section1Visible;
    } else if (AGridName == QLatin1String("eltErrorsAutofixes")) {
        g.Columns << col("Alert/Предупреждение/") << col("Issues/Проблемы/", eftNumber)
                  << col("Scripts/Скрипты/", eftNumber);
    } else if (AGridName == QLatin1String("eltTopViolatedRules")) {
        g.Columns << col("Rule Name/Наименование правила/", eftText, true, "xml_tag=rule_name;")
                  << col("Alerts/Предупреждения/", eftNumber) << col("Scripts/Скрипты/", eftNumber);
        for (int i = 3; i <= 13; ++i)
            g.Columns << col("", eftText, false);
    } else if (AGridName == QLatin1String("eltParserErrors")) {
        g.Columns << col("Script/Скрипт/") << col("Line/Строка/", eftNumber) << col("Column/Колонка/", eftNumber)
                  << col("Error/Ошибка/") << col("Token/Лексема/") << col("Code ID/Код/", eftNumber, false)
                  << col("Script Name/Имя скрипта/", eftText, false) << col("Script Path/Путь/", eftText, false);
    } else if (AGridName.startsWith(QLatin1String("eltTop"))) {
        const bool byObject = AGridName.startsWith(QLatin1String("eltTopComplexPkgs"));
        g.Columns << col(byObject ? "Object Name/Наименование объекта/" : "Package Name/Наименование пакета/",
                         eftText, true, byObject ? "xml_tag=object_name;" : "xml_tag=package_name;")
                  << col(rankedMetricCaption(AGridName), eftNumber) << col("Code ID/Код/", eftNumber, false)
                  << col("Name/Имя/", eftText, false) << col("Script/Скрипт/")
                  << col("Script Path/Путь/", eftText, false);
    }
    // The captions the content wrote (shown-of-total counts) stand over the defaults.
    for (int i = 0; i < content.Headers.size() && i < g.Columns.size(); ++i)
        if (!content.Headers[i].isEmpty())
            g.Columns[i].Caption = content.Headers[i];
    return g;
}

namespace {

QString csvCell(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')))
        s = QLatin1Char('"') + s.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    return s;
}

QString captionText(QString s)
{
    return s.replace(QLatin1String("\r\n"), QLatin1String(" "));
}

void walkRows(const QList<TGridRow>& rows, int level, const std::function<void(const TGridRow&, int)>& f)
{
    for (const TGridRow& r : rows) {
        f(r, level);
        walkRows(r.Children, level + 1, f);
    }
}

} // namespace

QStringList ExportElTreeToStrings(const TExportGrid& AGrid, TElTreeExportFormat AMode,
                                  const TProcessElTreeItemValueEvent& AHook, int AScriptPathCol,
                                  const QString& AImagePrefix)
{
    QStringList lines;
    if (AMode != eefCSV && AMode != eefHTML)
        return lines;
    const QList<int> shown = AGrid.ShownColumns();
    const QString yes = PickLangText(QStringLiteral("Yes/Да/")), no = PickLangText(QStringLiteral("No/Нет/"));
    if (AMode == eefCSV) {
        QStringList head;
        if (AScriptPathCol != -1)
            head << csvCell(QStringLiteral("Script Path"));
        if (AGrid.ShowCheckBoxes)
            head << csvCell(QStringLiteral("Checked"));
        for (int c : shown)
            head << csvCell(captionText(AGrid.Columns[c].Caption));
        lines << head.join(QLatin1Char(';'));
        walkRows(AGrid.Rows, 0, [&](const TGridRow& r, int level) {
            QStringList cells;
            if (AScriptPathCol != -1)
                cells << csvCell(TExportGrid::Cell(r, AScriptPathCol));
            if (AGrid.ShowCheckBoxes)
                cells << (r.Checked ? yes : no);
            for (int c : shown) {
                QString tag, value = TExportGrid::Cell(r, c);
                if (AHook)
                    AHook(tag, value, r, level, c, AMode);
                if (r.IsHTML)
                    value = HTMLUnescape(RemoveHTMLTags(value));
                if (c == 0)
                    value = QString(level * 2, QLatin1Char(' ')) + value;
                cells << csvCell(value);
            }
            lines << cells.join(QLatin1Char(';'));
        });
        return lines;
    }
    lines << QStringLiteral("<table class=\"widget-table\" cellpadding=\"2\" cellspacing=\"0\">");
    QString head = QStringLiteral("<tr>");
    if (AScriptPathCol != -1)
        head += QStringLiteral("<th>Script Path</th>");
    if (AGrid.ShowCheckBoxes)
        head += QStringLiteral("<th>Checked</th>");
    for (int c : shown)
        head += QStringLiteral("<th>") + HTMLEscape(captionText(AGrid.Columns[c].Caption)) + QStringLiteral("</th>");
    lines << head + QStringLiteral("</tr>");
    walkRows(AGrid.Rows, 0, [&](const TGridRow& r, int level) {
        QString l = QStringLiteral("<tr>");
        if (AScriptPathCol != -1)
            l += QStringLiteral("<td>") + HTMLCellText(HTMLEscape(TExportGrid::Cell(r, AScriptPathCol)))
                 + QStringLiteral("</td>");
        if (AGrid.ShowCheckBoxes)
            l += QStringLiteral("<td>") + (r.Checked ? yes : no) + QStringLiteral("</td>");
        for (int c : shown) {
            QString tag, value = TExportGrid::Cell(r, c);
            if (!r.IsHTML)
                value = HTMLEscape(value);
            else if (value.startsWith(QLatin1String("<html>")))
                value = value.mid(6);
            if (AHook)
                AHook(tag, value, r, level, c, AMode);
            QString indent;
            if (c == 0 && level > 0)
                indent = QStringLiteral("<img src=\"%1pixel.gif\" width=\"%2\" height=\"1\" alt=\"\"/>")
                             .arg(AImagePrefix)
                             .arg(level * 16);
            l += QStringLiteral("<td>") + indent + (value.isEmpty() ? QStringLiteral("&nbsp;") : value)
                 + QStringLiteral("</td>");
        }
        lines << l + QStringLiteral("</tr>");
    });
    lines << QStringLiteral("</table>");
    return lines;
}

} // namespace tw
