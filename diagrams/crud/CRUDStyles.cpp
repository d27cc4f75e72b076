// Style sheets and the title of the CRUD pages.
#include "diagrams/crud/CRUDPageParts.h"

#include "common/ReportPieces.h"
#include "platform/files/TextFiles.h"

#include <QFile>

namespace tw {

namespace {

const QString kFontTail = QStringLiteral("Verdana, Geneva, Arial, Helvetica, sans-serif;");

void add(rtl::StringList& l, std::initializer_list<const char*> lines)
{
    for (const char* s : lines)
        l.add(QString::fromLatin1(s));
}

// A rule of one selector line, its declaration lines and "}".
void rule(rtl::StringList& l, const char* selector, const QStringList& decls)
{
    l.add(QString::fromLatin1(selector));
    for (const QString& d : decls)
        l.add(d);
    l.add(QStringLiteral("}"));
}

QStringList borders(int width, const char* indent = "")
{
    QStringList r;
    for (const char* side : {"top", "right", "bottom", "left"})
        r << QStringLiteral("%1border-%2: %3px solid #C8CDDE;")
                 .arg(QString::fromLatin1(indent), QString::fromLatin1(side))
                 .arg(width);
    return r;
}

QStringList fontLines(int size, int style, const QString& font)
{
    return {QStringLiteral("font-size: %1pt;").arg(size), FontStyleToStyleText(style),
            QStringLiteral("font-family: ") + font + QStringLiteral(", ") + kFontTail};
}

struct TOpColors {
    const char* op;
    int64_t fg, bg;
};

void operationRules(rtl::StringList& l, const QString& prefix, const TOpColors (&ops)[4])
{
    for (const TOpColors& o : ops)
        l.add(prefix + QStringLiteral(".col_%1 {color: %2; background-color: %3 !important; text-align: center;}")
                           .arg(QString::fromLatin1(o.op), ColorToHex(TColor(o.fg)), ColorToHex(TColor(o.bg))));
    l.add(prefix + QStringLiteral(".col_empty {text-align: center;}"));
    for (const TOpColors& o : ops)
        l.add(prefix + QStringLiteral(".col_%1_text {color: %2;}").arg(QString::fromLatin1(o.op), ColorToHex(TColor(o.fg))));
}

} // namespace

void AddCRUDStyles(rtl::StringList* AList, const TOptionRec& O, bool AExternalStyle, bool AColorPrint)
{
    if (!AList)
        return;
    rtl::StringList& l = *AList;
    if (!AExternalStyle) {
        add(l, {"<style type=\"text/css\">", "<!--"});
        add(l, {"body, table {", "\tcolor: #000000;", "\tfont-family: Verdana, Geneva, Arial, Helvetica, sans-serif;",
                "\tfont-size: 8pt;", "}"});
        add(l, {"body {", "\tbackground-color: #FFFFFF;", "\tmargin:8px;", "}"});
        add(l, {"table {", "\tbackground-color: #FFFFFF;", "}"});
        l.add(QStringLiteral("th, td {"));
        for (const QString& b : borders(1, "\t"))
            l.add(b);
        add(l, {"\tpadding: 3px 5px 3px 5px;", "}"});
    }
    const QStringList header =
        fontLines(int(O.DIAGRAMHeader_FontSize), int(O.DIAGRAMHeader_FontStyle), O.DIAGRAMHeader_Font);
    const QStringList legend =
        fontLines(int(O.DIAGRAMLegend_FontSize), int(O.DIAGRAMLegend_FontStyle), O.DIAGRAMLegend_Font);
    rule(l, ".table1_caption {", {"margin-bottom: 0px;", "padding-top: 1px;", "padding-bottom: 6px;", "font-weight: bold;"});
    rule(l, ".table2_caption {", {"margin-bottom: 0px;", "padding-top: 10px;", "padding-bottom: 6px;", "font-weight: bold;"});
    rule(l, ".title {", header + QStringList{"padding-bottom: 4px;"});
    rule(l, ".title span{", header + QStringList{"width: 80;", "text-align: right;", "padding-right: 8px;"});
    rule(l, ".footer {", {"padding-top: 14px;"});
    rule(l, ".legend_color {", {"padding-top: 6px;", "padding-bottom: 4px;"});
    rule(l, ".legend_item {", QStringList{"width: 20px;"} + borders(1) + legend);
    rule(l, ".legend_text {", legend + QStringList{"padding-left: 4px;", "padding-right: 10px;"});
    const TOpColors ops[4] = {{"create", O.CRUD_CreateFGColor, O.CRUD_CreateColor},
                              {"read", O.CRUD_ReadFGColor, O.CRUD_ReadColor},
                              {"update", O.CRUD_UpdateFGColor, O.CRUD_UpdateColor},
                              {"delete", O.CRUD_DeleteFGColor, O.CRUD_DeleteColor}};
    operationRules(l, QString(), ops);
    operationRules(l, QStringLiteral(".rep_table "), ops);
    const QStringList noBorder = borders(0) + QStringList{"padding: 3px 5px 3px 5px;", "margin: 2px 2px 2px 2px;"};
    rule(l, ".vertical_text {", {"writing-mode : tb-rl; filter: flipH flipV;"});
    rule(l, ".empty_cell_cube {", {"width: 40px;"});
    rule(l, ".gray_cell {", {"background-color: #90FF90;"});
    rule(l, ".white_cell {", {"background-color: #FF9090;"});
    rule(l, "td.last {", QStringList{"background-color: #FFFFFF;"} + borders(0) + QStringList{"padding: 0px 0px 0px 0px;"});
    rule(l, "table.second {", borders(1));
    rule(l, "table.second th.first_cell {", {"background-color: #FFFFFF"});
    rule(l, "table.second th.noborder_up {", noBorder);
    rule(l, "table.second th.noborder_down {", noBorder);
    rule(l, "table.second th.noborder {", noBorder);
    rule(l, ".odd {", {"background-color: #EFEFF7 !important;"});
    rule(l, ".even {", {"background-color: #FFFFFF !important;"});
    rule(l, ".header_down {", {"margin-top: 2px !important;"});
    rule(l, ".header_up {", {"margin-bottom: 2px !important;"});
    rule(l, "a:hover.crud_link, a:link.crud_link, a:visited.crud_link, a:active.crud_link {",
         {"color: #0000FF;", "text-decoration: underline;"});
    rule(l, "a:hover {", {"color: #3366FF;", "text-decoration: underline;"});
    if (!AExternalStyle) {
        add(l, {"-->", "</style>"});
        AddCRUDPrintStyles(AList, O, AColorPrint);
    }
}

void AddCRUDPrintStyles(rtl::StringList* AList, const TOptionRec&, bool AColorPrint)
{
    if (!AList)
        return;
    rtl::StringList& l = *AList;
    l.add(QStringLiteral("<style type=\"text/css\" media=\"print\">"));
    for (const QString& prefix : {QString(), QStringLiteral(".rep_table ")})
        for (const char* op : {"create", "read", "update", "delete"})
            l.add(prefix + QStringLiteral(".col_%1 {color: #000000; background-color: #FFFFFF; text-align: center;}")
                               .arg(QString::fromLatin1(op)));
    l.add(QStringLiteral(".odd {background-color: #FFFFFF;}"));
    l.add(QStringLiteral(".even {background-color: #FFFFFF;}"));
    if (!AColorPrint)
        l.add(SecondTablePrintRules(false));
    l.add(QStringLiteral("</style>"));
}

QString SecondTablePrintRules(bool AFlag)
{
    QStringList lines{"table.second th.noborder_up {", "border-left: 1px solid #C8CDDE;", "}",
                      "table.second th.noborder_down {", "border-right: 1px solid #C8CDDE;", "}",
                      "table.second th.first_cell {", "border-left: 0px solid #C8CDDE;", "background-color: #FFFFFF", "}"};
    for (const char* sel : {"table.second th.header_down {", "table.second th.header_up {"})
        lines << QString::fromLatin1(sel) << borders(1) << QStringLiteral("}");
    QString text = lines.join(QStringLiteral("\r\n"));
    if (!AFlag)
        text += QStringLiteral(".odd {\r\nbackground-color: #FFFFFF;\r\n}");
    return text;
}

void SetCRUDPrintStyle(const QString& ASource, const QString& ATarget, bool AFlag)
{
    if (!QFile::exists(ASource))
        return;
    rtl::StringList lines;
    LoadStringsRetrying(lines, ASource);
    auto is = [](const QString& line, const char* text) {
        return line.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    };
    bool inPrint = false;
    for (int i = 0; i < lines.count(); ++i) {
        const QString& line = lines[i];
        if (!inPrint) {
            inPrint = is(line, "<style type=\"text/css\" media=\"print\">");
            continue;
        }
        if (is(line, "table.second th.noborder_up {"))
            return;
        if (is(line, "</style>")) {
            lines.insert(i, SecondTablePrintRules(AFlag));
            if (QFile::exists(ATarget))
                QFile::remove(ATarget);
            SaveStringsChecked(lines, ATarget);
            return;
        }
    }
}

void AddCRUDMessageStyle(rtl::StringList* AList)
{
    if (!AList)
        return;
    add(*AList, {"<style type=\"text/css\">", "<!--", "p {", "font-family: Verdana, Geneva, Arial, Helvetica, sans-serif;",
                 "font-size: 10pt;", "}", "-->", "</style>"});
}

void AddCRUDFilterStyles(rtl::StringList* AList)
{
    if (!AList)
        return;
    rtl::StringList& l = *AList;
    add(l, {"<style type=\"text/css\">", "<!--"});
    rule(l, "div.filter_box {", {"padding-top: 10px;", "padding-bottom: 10px;", "white-space: nowrap;", "min-width: 250px;"});
    rule(l, "div.filter_box input {", {"margin-right: 3px !important;", "vertical-align: -2px !important;"});
    rule(l, "div.filter_box span {", {"margin-right: 15px !important;"});
    rule(l, "table.filterEnabled {", {"background-color: #FCF3F4 !important;"});
    rule(l, "table.filterEnabled table {", {"background-color: #FCF3F4;"});
    rule(l, "table.filterEnabled th {", {"background-color: #FCF3F4 !important;"});
    rule(l, "table.filterEnabled td {", {"background-color: #FCF3F4;"});
    rule(l, "table.filterEnabled table th {", {"background-color: #FCF3F4; !important;"});
    rule(l, "td.filterHidden {", {"color: #bbbbbb;"});
    rule(l, "td.filterHidden span {", {"color: #bbbbbb;"});
    add(l, {"-->", "</style>"});
}

void AddCRUDPageTitle(rtl::StringList* AList, const TOptionRec& O, bool ACRUD1)
{
    if (!AList)
        return;
    AList->add(QStringLiteral("<h4 style=\"padding-top: 15px; font-size: ") + QString::number(O.DIAGRAMHeader_FontSize) +
               QStringLiteral("pt;font-family: ") + O.DIAGRAMHeader_Font + QStringLiteral(", ") + kFontTail +
               QStringLiteral("\">Tarnwell&nbsp;-&nbsp;CRUD") + (ACRUD1 ? QStringLiteral("1") : QStringLiteral("2")) +
               QStringLiteral("&nbsp;type&nbsp;MATRIX</h4>"));
}

} // namespace tw
