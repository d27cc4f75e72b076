// The CRUD pages of a script and of a data object, their styles and the
// filter script. The page script is our own and small: it needs no outside
// library. Every name and code line that reaches a script is JSON-encoded.
#include "diagrams/crud/CRUDGenerator.h"

#include "common/DiagramObjectNames.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "platform/rtl/DateTime.h"
#include "project/database/AnalysisDatabase.h"

#include <QUrl>

namespace tw {

namespace {

QString L(const char* bilingual)
{
    return PickLangText(QString::fromUtf8(bilingual));
}

const char* const kNoDataCRUD1 =
    "No CRUD1 type matrix possible, script does not contain data access statements!/Не возможно получить CRUD матрицу, "
    "скрипт не содержит запросов данных!/";
const char* const kNoDataCRUD2 =
    "No CRUD2 type matrix possible, no stored object accesses the data object!/Не возможно получить CRUD матрицу, к "
    "объекту данных нет запросов!/";

QString attr(const QString& s)
{
    return HTMLEscape(s);
}

// Adds a block of fixed lines, one list line per text line.
void addLines(rtl::StringList& out, QStringView block)
{
    for (QStringView line : block.split(u'\n'))
        out.add(line.toString());
}

void addPageEnd(rtl::StringList& out)
{
    out.add(QStringLiteral("</body>"));
    out.add(QStringLiteral("</html>"));
}

// The C, R, U and D column heads of a matrix.
void addCRUDHeads(rtl::StringList& out, const QString& AStyle)
{
    for (const auto& [l, t] : {std::pair{"C", "CREATE"}, {"R", "READ"}, {"U", "UPDATE"}, {"D", "DELETE"}})
        out.add(QStringLiteral("<th style=\"%1\" width=\"20\"><div title=\"%2\">%3</div></th>")
                    .arg(AStyle, QString::fromLatin1(t), QString::fromLatin1(l)));
}

// The shown text inside an object anchor, closed where there is one.
QString anchored(const QString& anchor, const QString& shown)
{
    return anchor + shown + (anchor.isEmpty() ? QString() : QStringLiteral("</a>"));
}

} // namespace

namespace {

const char* const kFilterLine =
    "<input id=\"filter-c\" type=\"checkbox\" title=\"CREATE\"><span title=\"CREATE\">&nbsp;C</span><input "
    "id=\"filter-r\" type=\"checkbox\" title=\"READ\"><span title=\"READ\">&nbsp;R</span><input id=\"filter-u\" "
    "type=\"checkbox\" title=\"UPDATE\"><span title=\"UPDATE\">&nbsp;U</span><input id=\"filter-d\" type=\"checkbox\" "
    "title=\"DELETE\"><span title=\"DELETE\">&nbsp;D</span>";
const char* const kLegendLine =
    "<span class=\"col_create legend_item\">&nbsp;&nbsp;C</span><span class=\"legend_text\">- Create,</span><span "
    "class=\"col_read legend_item\">&nbsp;&nbsp;R</span><span class=\"legend_text\">- Read,</span><span "
    "class=\"col_update legend_item\">&nbsp;&nbsp;U</span><span class=\"legend_text\">- Update,</span><span "
    "class=\"col_delete legend_item\">&nbsp;&nbsp;D</span><span class=\"legend_text\">- Delete</span>";

void GenerateCRUDFilter(rtl::StringList& h, bool AShowLegend)
{
    h.add(QStringLiteral("<table class=\"crud1_filter\"><tr><th align=\"right\">Filter:</th><td>"));
    h.add(QStringLiteral("<div class=\"filter_box\" id=\"filter_box\">"));
    h.add(QString::fromUtf8(kFilterLine));
    h.add(QStringLiteral("</div></td></tr>"));
    if (AShowLegend) {
        h.add(QStringLiteral("<tr><th align=\"right\">Legend:</th><td class=\"title\">"));
        h.add(QString::fromUtf8(kLegendLine));
        h.add(QStringLiteral("</td></tr>"));
    }
    h.add(QStringLiteral("</table>"));
}

void GenerateDataCRUDFilter(rtl::StringList& h, bool AShowLegend)
{
    const QString c1 = QStringLiteral("    <td style=\"border: 0; padding-left: 10; padding-right: 0; padding-top: 2; "
                                      "padding-bottom: 0;\"; class=\"title\">");
    auto row = [&](int paddingLeft, const char* caption, const char* content) {
        h.add(QStringLiteral("  <tr>"));
        h.add(QStringLiteral("    <th style=\"text-align: right; border: 0; padding-left: %1; padding-right: 6; "
                             "padding-top: 2; padding-bottom: 0; font-weight: bold;\"; class=\"title\">%2</th>")
                  .arg(paddingLeft)
                  .arg(QString::fromLatin1(caption)));
        h.add(c1);
        h.add(QString::fromUtf8(content));
        h.add(QStringLiteral("    </td>"));
        h.add(QStringLiteral("  </tr>"));
    };
    h.add(QStringLiteral("<table style=\"border: 0; margin: 0; padding: 15px 0 20px 0;\">"));
    row(0, "Filter:", kFilterLine);
    if (AShowLegend)
        row(4, "Legend:", kLegendLine);
    h.add(QStringLiteral("</table>"));
}

QString decl(const char* name, const QString& value)
{
    return (QStringLiteral("    ") + QString::fromLatin1(name)).leftJustified(18) + QStringLiteral(": ") + value +
           QLatin1Char(';');
}

// The header table of a page: kind 1 with the script and the analysis time, kind 2 with the project.
void GenerateCRUDHeader(rtl::StringList& h, bool AKind1, const QString& AValue1, const QString& AValue2,
                        const QString& AHeaderFont)
{
    const QString font = AHeaderFont + QStringLiteral(", Verdana, Geneva, Arial, Helvetica, sans-serif");
    h.add(QStringLiteral("<style type=\"text/css\">"));
    h.add(QStringLiteral("  table.chdr_list {"));
    h.add(QStringLiteral("  }"));
    h.add(QStringLiteral("  th.chdr_item_name {"));
    for (const QString& d : {decl("font-size", "9pt"), decl("font-family", font), decl("text-align", "right"),
                             decl("padding-right", "8px"), decl("font-weight", "bold"), decl("white-space", "nowrap"),
                             decl("border-width", "0px")})
        h.add(d);
    h.add(QStringLiteral("  }"));
    h.add(QStringLiteral("  td.chdr_item_value {"));
    for (const QString& d : {decl("font-size", "9pt"), decl("font-family", font), decl("text-align", "left"),
                             decl("border-width", "0px")})
        h.add(d);
    h.add(QStringLiteral("  }"));
    h.add(QStringLiteral("  td.chdr_item_padding {"));
    h.add(decl("padding-right", "40px"));
    h.add(decl("border-width", "0px"));
    h.add(QStringLiteral("  }"));
    h.add(QStringLiteral("</style>"));
    h.add(AKind1 ? QStringLiteral("<table class=\"chdr_list\">")
                 : QStringLiteral("<table style=\"padding-top: 15px;\" class=\"chdr_list\">"));
    auto esc = [](const QString& t) { return HTMLEscape(t); };
    auto row = [&](const QString& name, const QString& value, const char* countId, const QString& countName,
                   const char* valueId) {
        h.add(QStringLiteral("  <tr>"));
        h.add(QStringLiteral("    <th class=\"chdr_item_name\">%1</th>").arg(name));
        h.add(QStringLiteral("    <td class=\"chdr_item_value\">%1</td>").arg(value));
        h.add(QStringLiteral("    <td class=\"chdr_item_padding\">&nbsp;</td>"));
        h.add(QStringLiteral("    <th class=\"chdr_item_name\" id=\"%1\">%2</th>").arg(QString::fromLatin1(countId), countName));
        h.add(QStringLiteral("    <td class=\"chdr_item_value\" id=\"%1\">%2</td>").arg(QString::fromLatin1(valueId), QStringLiteral("0")));
        h.add(QStringLiteral("  </tr>"));
    };
    if (AKind1) {
        row(esc(L("Project Script:\t")), esc(AValue1), "data_object_count_caption", esc(L("Data Objects:\t")),
            "data_object_count");
        row(esc(L("Analyzed:\t")), esc(AValue2), "stored_object_count_caption", esc(L("Subprograms:\t")),
            "stored_object_count");
    } else {
        row(esc(L("Project:\t")), esc(AValue1), "data_object_count_caption", esc(L("Data Objects:\t")),
            "data_object_count");
        row(QStringLiteral("&nbsp;"), QStringLiteral("&nbsp;"), "stored_object_count_caption",
            esc(L("Stored Objects:\t")), "stored_object_count");
    }
    h.add(QStringLiteral("</table>"));
    h.add(QStringLiteral("<hr align=\"left\">"));
}

} // namespace

void TCRUDGenerator::WritePageHead()
{
    addLines(*FOut, uR"(<html>
<head>
<meta content="text/html; charset=UTF-8" http-equiv="content-type">
<meta http-equiv="X-UA-Compatible" content="IE=9; IE=8; IE=7;">
<title></title>)");
}

void TCRUDGenerator::WriteMessageBody(const QString& AText)
{
    if (!FOnlyBody)
        addLines(*FOut, uR"(<style>p { font-family: Verdana, sans-serif; font-size: 9pt; }</style>
</head>
<body>
<span class="x-menu-item-arrow embed_ie_fix"></span>)");
    FOut->add(AText);
    if (FOnlyBody)
        FOut->add(QStringLiteral("<p>&nbsp;</p>"));
    else
        addPageEnd(*FOut);
}

void TCRUDGenerator::WriteStyles()
{
    FOut->add(QStringLiteral("<style>"));
    addLines(*FOut, uR"(body, td, th { font-family: Verdana, sans-serif; font-size: 9pt; }
table { border-collapse: collapse; }
td, th { border: 1px solid #a0a0a0; padding: 2px 4px; }
.table1_caption, .table2_caption { font-weight: bold; margin: 6px 0; })");
    if (FColorPrint) {
        const struct {
            const char* op;
            int64_t bg, fg;
        } ops[] = {{"create", FOptions.CRUD_CreateColor, FOptions.CRUD_CreateFGColor},
                   {"read", FOptions.CRUD_ReadColor, FOptions.CRUD_ReadFGColor},
                   {"update", FOptions.CRUD_UpdateColor, FOptions.CRUD_UpdateFGColor},
                   {"delete", FOptions.CRUD_DeleteColor, FOptions.CRUD_DeleteFGColor}};
        for (const auto& o : ops)
            FOut->add(QStringLiteral(".col_%1, span.col_%1_text { background-color: %2; color: %3; }")
                          .arg(QString::fromLatin1(o.op), ColorToHex(TColor(o.bg)), ColorToHex(TColor(o.fg))));
    }
    addLines(*FOut, uR"(td.col_create, td.col_read, td.col_update, td.col_delete { text-align: center; } .cursor_pointer { cursor: pointer; }
table.second th.noborder_up { border-top: 0; } table.second th.noborder_down { border-bottom: 0; } table.second th.noborder { border: 0; }
table.second th.odd { background-color: #f4f4f4; } table.second td.last { border: 0; }
th.vertical_text div { writing-mode: vertical-rl; }
</style>)");
}

void TCRUDGenerator::WriteFilterScript()
{
    // Once per list.
    const QString marker = QStringLiteral("<!--crud filter script-->");
    if (FOut->indexOf(marker) >= 0)
        return;
    FOut->add(marker);
    addLines(*FOut, uR"js(<script type="text/javascript">
var CRUDNodeExtInfo = {};
function doFilter() {
  var want = [];
  ['C','R','U','D'].forEach(function (l) { var b = document.getElementById('filter-' + l.toLowerCase()); if (b && b.checked) want.push(l); });
  var rows = document.querySelectorAll('table[name="matrix-1"] tr');
  for (var i = 1; i < rows.length; i++) {
    var text = ''; var cells = rows[i].querySelectorAll('td.col_create, td.col_read, td.col_update, td.col_delete');
    for (var j = 0; j < cells.length; j++) text += cells[j].textContent;
    var show = want.length === 0 || want.some(function (l) { return text.indexOf(l) >= 0; });
    rows[i].style.display = show ? '' : 'none';
  }
}
function setCRUDCounts() {
  [['data_object', 'data_object_count'], ['stored_object', 'stored_object_count']].forEach(function (p) {
    var seen = {}, n = 0, cells = document.getElementsByName(p[0]);
    for (var i = 0; i < cells.length; i++) { var t = cells[i].textContent; if (t && !seen[t]) { seen[t] = true; n++; } }
    var c = document.getElementById(p[1]); if (c) c.textContent = String(n);
  });
  ['c', 'r', 'u', 'd'].forEach(function (l) { var b = document.getElementById('filter-' + l); if (b) b.onclick = doFilter; });
}
document.addEventListener('DOMContentLoaded', setCRUDCounts);
function collapseOrExpand(group, link) {
  var rows = document.querySelectorAll('tr[parsid="summary_' + Number(group) + '"]');
  var show = link.textContent === '[+]';
  for (var i = 0; i < rows.length; i++) if (rows[i].className !== 'proc_header') rows[i].style.display = show ? '' : 'none';
  link.textContent = show ? '[-]' : '[+]';
  link.title = show ? 'Click to hide details' : 'Click to show details';
}
function CRUDNodeClick(e, stored, data, op) {
  var info = CRUDNodeExtInfo[stored + '\t' + data + '\t' + op];
  var box = document.getElementById('crud_lines');
  if (!box || !info) return false;
  box.textContent = '';
  info.forEach(function (l) { var d = document.createElement('div'); d.textContent = l.LineNo + ': ' + l.SourceCode; box.appendChild(d); });
  return false;
}
</script>)js");
}

namespace {

QString d8(int v)
{
    return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0'));
}

QString urlEncoded(const QString& s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

} // namespace

QString TCRUDGenerator::CodeNavigateLink(const QString& AObjectName, int AClusterID, int AFallbackCodeId)
{
    QString descr;
    int codeId = 0;
    int line = FAnalysisDatabase->GetLineNoByObjName(FProjectID, AClusterID, AObjectName, descr, codeId, FCodeID);
    if (line == 0 && descr.isEmpty()) {
        descr = AObjectName;
        codeId = AFallbackCodeId;
        line = 1;
    }
    return QStringLiteral("internal://code/navigate?#") + d8(FProjectID) + QLatin1Char('#') + d8(codeId) +
           QStringLiteral("#LINE_") + d8(AClusterID == 6 ? 0 : line) + QLatin1Char('#') + descr;
}

QString TCRUDGenerator::CRUDObjectLinkTarget(const QString& AObjectName, bool ACallTree)
{
    if (ACallTree) {
        if (FNeedCRUDCallTreePopup)
            return QStringLiteral("javascript:;");
        return QStringLiteral("internal://calltree/open?") +
               urlEncoded(QStringLiteral("#%1#%2#LINE_%3#TABLE %4").arg(d8(FProjectID), d8(0), d8(0), AObjectName));
    }
    if (!AObjectName.contains(QLatin1Char('.')))
        return QString();
    QString descr;
    int codeId = 0;
    int line = FAnalysisDatabase->GetLineNoByObjName(FProjectID, 11, AObjectName, descr, codeId, FCodeID);
    if (line == 0) {
        descr = AObjectName;
        line = 1;
    }
    if (!FLinkTemplate.isEmpty())
        return QString(FLinkTemplate).replace(QLatin1String("%d"), QString::number(line));
    return QStringLiteral("internal://code/navigate?") +
           urlEncoded(QLatin1Char('#') + d8(FProjectID) + QLatin1Char('#') + d8(codeId) + QStringLiteral("#LINE_") +
                      d8(line) + QLatin1Char('#') + descr);
}

QString TCRUDGenerator::CRUDObjectAnchor(const QString& AObjectName, bool AOrientation, bool AForce)
{
    if (!FNeedLinks)
        return QString();
    const bool callTree = AForce || AOrientation == FDataTop;
    const QString target = CRUDObjectLinkTarget(AObjectName, callTree);
    if (target.isEmpty())
        return QString();
    // The target is URL-encoded or the caller's template; attribute-escaped all the same.
    return QStringLiteral("<a class=\"crud_link\" href=\"%1\" objname=\"%2\">")
        .arg(attr(target), urlEncoded(AObjectName));
}

QString TCRUDGenerator::CRUDCell(const QString& AMark, const QString& AClass, const QString& AStored,
                                 const QString& AData, int ACodeId) const
{
    if (AMark == QLatin1String("&nbsp;"))
        return QStringLiteral("<td>&nbsp;</td>");
    if (AStored.isEmpty() || ACodeId < 0)
        return QStringLiteral("<td class=\"%1\">%2</td>").arg(AClass, AMark);
    // The names go into the script as JSON strings, then attribute-escaped.
    const QString args = JSValue(AStored) + QStringLiteral(", ") + JSValue(AData) + QStringLiteral(", ") + JSValue(AMark);
    return QStringLiteral("<td class=\"%1 cursor_pointer\"><a href=\"javascript:void(0)\" onclick=\"return "
                          "CRUDNodeClick(event, %2);\">%3</a></td>")
        .arg(AClass, attr(args), AMark);
}

namespace {

// One span per letter, classed by operation; "&nbsp;" without letters.
QString GenerateCRUDSpans(const QString& letters)
{
    if (letters.isEmpty())
        return QStringLiteral("&nbsp;");
    QString r;
    for (QChar c : letters) {
        const char* cls = c == u'C' ? "col_create_text" : c == u'R' ? "col_read_text" : c == u'U' ? "col_update_text"
                          : c == u'D' ? "col_delete_text" : nullptr;
        r += cls ? QStringLiteral("<span class=\"%1\">").arg(QString::fromLatin1(cls)) : QStringLiteral("<span >");
        r += c;
        r += QStringLiteral("</span>");
    }
    return r;
}

QString matrixDisplayName(const QString& key)
{
    QString s = XMLEscape(StripSchemaTag(key));
    if (s.startsWith(QLatin1String("NO_PACKAGE.")))
        s = s.mid(11);
    return s;
}

} // namespace

bool TCRUDGenerator::OpenPageQuery(bool AKind1, const QString& AHeader1, const QString& AHeader2,
                                   const char* ANoDataText)
{
    FQuery->Open();
    const bool result = !FQuery->Eof();
    if (!result && !FNeedEmptyMessage) {
        FQuery->Close();
        return false;
    }
    if (!FOnlyBody)
        WritePageHead();
    if (!result) {
        if (FOnlyBody && FOpts.ShowHeader)
            GenerateCRUDHeader(*FOut, AKind1, AHeader1, AHeader2, FOptions.DIAGRAMHeader_Font);
        WriteMessageBody(QStringLiteral("<p>") + L(ANoDataText) + QStringLiteral("</p>"));
        FQuery->Close();
    }
    return result;
}

void TCRUDGenerator::WriteBodyStart(bool AMenuFix)
{
    if (!FOnlyBody)
        AddCRUDGenerationSettings(*FOut);
    WriteFilterScript();
    if (FOnlyBody)
        return;
    if (!FExternalStyle)
        WriteStyles();
    FOut->add(QStringLiteral("</head>"));
    FOut->add(QStringLiteral("<body>"));
    if (AMenuFix)
        FOut->add(QStringLiteral("<span class=\"x-menu-item-arrow embed_ie_fix\"></span>"));
    FOut->add(QStringLiteral("<a name=\"diagram_home\"></a>"));
}

bool TCRUDGenerator::CRUDToHTML(rtl::StringList* AOut, const TOptionRec& AOptions)
{
    if (!AOut)
        return false;
    FOut = AOut;
    SetOptions(AOptions);
    PrepareQueryCRUD(*FAnalysisDatabase, FProjectID, FCodeID, FQuery.get());
    const QString header = FProjectName + FFullScriptPath;
    const QString analyzed = rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), FLastAnalyzed);
    if (!OpenPageQuery(true, header, analyzed, kNoDataCRUD1))
        return false;
    if (FModified) {
        WriteMessageBody(L("<p>The selected script has been modified but not analyzed yet. After analysis is done, "
                           "CRUD1 type Matrix will be shown again.</p>\t"));
        FQuery->Close();
        return true;
    }
    WriteBodyStart(true);
    if (FOpts.ShowHeader)
        GenerateCRUDHeader(*FOut, true, header, analyzed, FOptions.DIAGRAMHeader_Font);
    GenerateCRUDFilter(*FOut, FOpts.ShowLegend);
    FOut->add(QStringLiteral("<a name=\"table1\"></a>"));
    FOut->add(QStringLiteral("<div style=\"margin-top: 20px;\"></div>"));
    FOut->add(QStringLiteral("<div class=\"table1_caption\">Matrix 1: ") + L("Data Object\t"));
    FOut->add(QStringLiteral("<!--LinkTable2-->"));
    FOut->add(QStringLiteral("</div>"));
    FOut->add(QStringLiteral("<table name=\"matrix-1\">"));
    FOut->add(QStringLiteral("<tr>"));
    FOut->add(QStringLiteral("<th>Object Name</th>"));
    addCRUDHeads(*FOut, QStringLiteral("text-align: center;"));
    FOut->add(QStringLiteral("</tr>"));

    QList<TTableRecord> entries;
    QStringList columns;
    auto writeRow1 = [&](const QString& key, const QString& c, const QString& r, const QString& u, const QString& d) {
        const QString display = StripNoPackagePrefix(StripSchemaTag(key));
        FOut->add(QStringLiteral("<tr>"));
        const QString anchor = CRUDObjectAnchor(key, false, true);
        FOut->add(QStringLiteral("<td>") + anchored(anchor, XMLEscape(display)) + QStringLiteral("</td>"));
        FOut->add(QStringLiteral("<td name=\"data_object\" style=\"display: none;\">%1</td>")
                      .arg(XMLEscape(StripSchemaTag(key))));
        FOut->add(CRUDCell(c, QStringLiteral("col_create"), QString(), QString(), -1));
        FOut->add(CRUDCell(r, QStringLiteral("col_read"), QString(), QString(), -1));
        FOut->add(CRUDCell(u, QStringLiteral("col_update"), QString(), QString(), -1));
        FOut->add(CRUDCell(d, QStringLiteral("col_delete"), QString(), QString(), -1));
        FOut->add(QStringLiteral("</tr>"));
    };

    QString key = FQuery->FieldText(QStringLiteral("Node2"));
    QString c, r, u, d;
    SetOfVars(c, r, u, d, false);
    for (; !FQuery->Eof(); FQuery->Next()) {
        const QString node1 = FQuery->FieldText(QStringLiteral("Node1"));
        const QString node2 = FQuery->FieldText(QStringLiteral("Node2"));
        QString lc, lr, lu, ld;
        SetOfVars(lc, lr, lu, ld, false);
        QString letters;
        for (const QString* v : {&lc, &lr, &lu, &ld})
            if (*v != QLatin1String("&nbsp;"))
                letters += *v;
        if (FDataTop)
            AddCRUDEntry(entries, columns, node1, node2, letters);
        else
            AddCRUDEntry(entries, columns, node2, node1, letters);
        if (node2 != key) {
            writeRow1(key, c, r, u, d);
            c = lc, r = lr, u = lu, d = ld;
            key = node2;
        } else {
            SetOfVars(c, r, u, d, true);
        }
    }
    writeRow1(key, c, r, u, d);
    FQuery->Close();
    FOut->add(QStringLiteral("</table>"));
    if (!FOpts.ShowLegend)
        FOut->add(QStringLiteral("<!-- CRUD_LEGEND -->"));

    if (!entries.isEmpty() && !columns.isEmpty()) {
        FOut->add(QString());
        FOut->add(QStringLiteral("<a name=\"table2\"></a>"));
        FOut->add(QStringLiteral("<p class=\"table2_caption\">Matrix 2: ") + L("Data Object\t") + QStringLiteral(" / ") +
                  L("Subprogram\t"));
        FOut->add(QStringLiteral("<!--LinkTable1-->"));
        FOut->add(QStringLiteral("</p>"));
        FOut->add(FCRUDTableCaptionMode == tcmHorVer || FCRUDTableCaptionMode == tcmHorVerBottom
                      ? QStringLiteral("<table class=\"second\" name=\"matrix-2\">")
                      : QStringLiteral("<table name=\"matrix-2\">"));
        const QString corner = FDataTop ? L("Stored Object\t") + QStringLiteral(" / ") + L("Data Object\t")
                                        : L("Data Object\t") + QStringLiteral(" / ") + L("Stored Object\t");
        auto parity = [](int k) { return k % 2 ? QStringLiteral("odd") : QStringLiteral("even"); };
        auto linked = [&](const QString& col, const QString& shown) {
            return anchored(CRUDObjectAnchor(col, true, false), shown);
        };
        const int n = int(columns.size());
        if (FCRUDTableCaptionMode == tcmHorVer) {
            for (int i = 0; i < n; ++i) {
                const QString name = matrixDisplayName(columns.at(i));
                FOut->add(QStringLiteral("<tr>"));
                if (i == 0)
                    FOut->add(QStringLiteral("<th style=\"vertical-align: middle;\" rowspan=\"%1\">").arg(n + 1) + corner +
                              QStringLiteral("</th>"));
                else
                    FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder_up %1\" rowspan=\"%2\">&nbsp;</th>")
                                  .arg(parity(i))
                                  .arg(n - i + 1));
                FOut->add(QStringLiteral("<th align=\"left\" class=\"noborder_up %1 header_down\" colspan=\"%2\"><div "
                                         "title=\"%3\">")
                              .arg(parity(i + 1))
                              .arg(n - i + 1)
                              .arg(name) +
                          linked(columns.at(i), name) + QStringLiteral("</div></th>"));
                FOut->add(QStringLiteral("<td name=\"stored_object\" style=\"display: none;\">%1</td>").arg(name));
                FOut->add(QStringLiteral("</tr>"));
            }
            FOut->add(QStringLiteral("<tr>"));
            FOut->add(QStringLiteral("<td align=\"left\" class=\"last %1\" colspan=\"2\"><table cellspacing=\"0\"><tr>")
                          .arg(parity(n + 1)));
            FOut->add(QStringLiteral("<th align=\"center\" class=\"empty_cell_cube noborder_up %1\">&nbsp;</th>")
                          .arg(parity(n)));
            FOut->add(QStringLiteral("</tr></table></td>"));
            FOut->add(QStringLiteral("</tr>"));
        } else if (FCRUDTableCaptionMode == tcmHorVerBottom) {
            FOut->add(QStringLiteral("<tr>"));
            FOut->add(QStringLiteral("<th style=\"vertical-align: middle;\">") + corner + QStringLiteral("</th>"));
            for (int i = 0; i < n; ++i)
                FOut->add(QStringLiteral("<th style=\"text-align: center;\"><div title=\"%1\">%2</div></th>")
                              .arg(matrixDisplayName(columns.at(i)))
                              .arg(i + 1));
            FOut->add(QStringLiteral("</tr>"));
        } else {
            FOut->add(QStringLiteral("<th style=\"vertical-align: middle;\">") + corner + QStringLiteral("</th>"));
            for (const QString& col : columns) {
                const QString name = matrixDisplayName(col);
                QString shown = name;
                if (FCRUDTableCaptionMode == tcmHorWrap) {
                    shown.clear();
                    for (int i = 0; i < name.size(); ++i)
                        shown += name.at(i) + QString((i + 1) % 4 == 0 ? QStringLiteral("<br>") : QString());
                }
                FOut->add(QStringLiteral("<th valign=\"top\" align=\"left\"") +
                          (FCRUDTableCaptionMode == tcmVertical ? QStringLiteral(" class=\"vertical_text\"") : QString()) +
                          QStringLiteral("><div title=\"") + name + QStringLiteral("\">") + linked(col, shown) +
                          QStringLiteral("</div></th>"));
            }
        }
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells << QString();
        const bool cube = FCRUDTableCaptionMode == tcmHorVer || FCRUDTableCaptionMode == tcmHorVerBottom;
        auto writeRow2 = [&](const QString& row) {
            FOut->add(QStringLiteral("<tr>"));
            const QString anchor = CRUDObjectAnchor(row, false, false);
            FOut->add(QStringLiteral("<td>") + anchored(anchor, XMLEscape(StripSchemaTag(row))) + QStringLiteral("</td>"));
            for (const QString& v : cells)
                FOut->add(QStringLiteral("<td align=\"center\"") +
                          (cube ? QStringLiteral(" class=\"empty_cell_cube\"") : QString()) + QLatin1Char('>') +
                          GenerateCRUDSpans(v) + QStringLiteral("</td>"));
            if (FCRUDTableCaptionMode == tcmHorVer)
                FOut->add(QStringLiteral("<td class=\"last\"></td>"));
            FOut->add(QStringLiteral("</tr>"));
        };
        QString current = entries.first().trRow;
        for (const TTableRecord& e : entries) {
            if (e.trRow != current) {
                writeRow2(current);
                current = e.trRow;
                for (QString& v : cells)
                    v.clear();
            }
            const int i = int(columns.indexOf(e.trColumn));
            cells[i] = MergeCRUDLetters(cells.at(i), e.CRUD);
        }
        writeRow2(current);
        if (FCRUDTableCaptionMode == tcmHorVerBottom) {
            FOut->add(QStringLiteral("<tr>"));
            FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder even\">&nbsp;</th>"));
            FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder_down odd\">&nbsp;</th>"));
            for (int i = 0; i <= n - 2; ++i)
                FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder_down %1\" rowspan=\"%2\">&nbsp;</th>")
                              .arg(parity(i))
                              .arg(i + 2));
            FOut->add(QStringLiteral("</tr>"));
            for (int i = 0; i < n; ++i) {
                const QString name = matrixDisplayName(columns.at(i));
                FOut->add(QStringLiteral("<tr>"));
                FOut->add(QStringLiteral("<th align=\"left\" class=\"noborder_down %1 header_up\" colspan=\"%2\"><div "
                                         "title=\"%3\">")
                              .arg(parity(i + 1))
                              .arg(i + 2)
                              .arg(name) +
                          linked(columns.at(i), QString::number(i + 1) + QStringLiteral(". ") + name) +
                          QStringLiteral("</div></th>"));
                FOut->add(QStringLiteral("</tr>"));
            }
        }
        FOut->add(QStringLiteral("</table>"));
        const bool links = FDataTop ? columns.size() > 6 : entries.size() > 6;
        if (links) {
            QString text = FOut->text();
            text.replace(QStringLiteral("<!--LinkTable2-->"),
                         QStringLiteral("<span style=\"margin-left: 40px;\">[<a href=\"#table2\">... go to Matrix "
                                        "2</a>]</span>"));
            text.replace(QStringLiteral("<!--LinkTable1-->"),
                         QStringLiteral("<span style=\"margin-left: 40px;\">[<a href=\"#table1\">... go to Matrix "
                                        "1</a>]</span>"));
            FOut->setText(text);
        }
    }
    if (!FOnlyBody)
        addPageEnd(*FOut);
    return true;
}

bool TCRUDGenerator::CRUDByDataToHTML(rtl::StringList* AOut, const TOptionRec& AOptions)
{
    FIsCRUD2 = true;
    if (!AOut)
        return false;
    if (FMode < 0 || FMode > 3)
        throw rtl::Exception(QStringLiteral("TCRUDGenerator.CRUDByDataToHTML: Unknown AMode (%1)!").arg(FMode));
    FOut = AOut;
    SetOptions(AOptions);
    if (FNeedSubProgram)
        PrepareQueryCRUDByDataWithSubprograms(*FAnalysisDatabase, FProjectID, FTable, FQuery.get());
    else
        PrepareQueryCRUDByData(*FAnalysisDatabase, FProjectID, FTable, FQuery.get());
    if (!OpenPageQuery(false, FProjectName, QString(), kNoDataCRUD2))
        return false;
    WriteBodyStart(false);
    FOut->add(QStringLiteral("<!--IMGTYPE//%1//ENDIMGTYPE-->").arg(FOptions.DIAGRAM_Output));
    if (FOpts.ShowHeader)
        GenerateCRUDHeader(*FOut, false, FProjectName, QString(), FOptions.DIAGRAMHeader_Font);
    GenerateDataCRUDFilter(*FOut, FOpts.ShowLegend);
    if (FMode != 3)
        FOut->add(QStringLiteral("<p class=\"table1_caption\" style=\"padding-top: 15px;\" name=\"data_object\">") +
                  L("Data Object Name\t") + QStringLiteral(": ") + XMLEscape(StripSchemaTag(FTable)) +
                  QStringLiteral("</p>"));
    FOut->add(QStringLiteral("<!--REP_DATA_BEGIN-->"));
    FOut->add(QStringLiteral("<table name=\"matrix-1\" width=\"100%\">"));
    FOut->add(QStringLiteral("<tr>"));
    const QString stored = L("Stored Object Name\t"), scriptName = L("Script Name\t");
    switch (FMode) {
    case 0:
        FOut->add(QStringLiteral("<th style=\"font-weight: bold; text-align: center\">") + stored + QStringLiteral("</th>"));
        FOut->add(QStringLiteral("<th style=\"font-weight: bold; text-align: center\">") + scriptName +
                  QStringLiteral("</th>"));
        break;
    case 1:
        FOut->add(QStringLiteral("<th style=\"min-width:125px;\">") + stored + QStringLiteral("</th>"));
        FOut->add(QStringLiteral("<th>Owner</th>"));
        FOut->add(QStringLiteral("<th style=\"min-width:125px;\">Type</th>"));
        break;
    case 2:
        FOut->add(QStringLiteral("<th class=\"td_as_body\">") + stored + QStringLiteral("</th>"));
        break;
    default:
        FOut->add(QStringLiteral("<th>") + L("Data Object Name\t") + QStringLiteral("</th>"));
        FOut->add(QStringLiteral("<th>") + stored + QStringLiteral("</th>"));
        FOut->add(QStringLiteral("<th>") + scriptName + QStringLiteral("</th>"));
        break;
    }
    addCRUDHeads(*FOut, QStringLiteral("text-align: center; font-weight: bold;"));
    FOut->add(QStringLiteral("</tr>"));

    // "Locate in Source Code" data of every set cell: the edge's lines.
    QStringList nodeInfo;
    auto extra = [this]() -> QString {
        if (FMode == 0 || FMode == 3) {
            const QString s = FQuery->FieldText(QStringLiteral("ScriptName"));
            return s.isEmpty() ? QStringLiteral("&nbsp;") : XMLEscape(s);
        }
        if (FMode == 1)
            return FQuery->FieldText(QStringLiteral("Package1_Owner")) + QLatin1Char('\t') +
                   FQuery->FieldText(QStringLiteral("Package1_ObjType"));
        return QString();
    };
    struct Group {
        QString key, name, extra, c, r, u, d, data;
        int codeId = -1;
        QStringList storedNames; // the raw stored-object names of the group's records
        TRowParams* params = nullptr; // of the group's first record (with subprogram rows)
    } g;
    std::vector<std::unique_ptr<TRowParams>> rowParams;
    QString latestHeader;
    // One row parameter object per record (subprogram rows only).
    auto recordParams = [&]() -> TRowParams* {
        if (!FNeedSubProgram)
            return nullptr;
        const QString stored = FQuery->FieldText(QStringLiteral("Package1"));
        const QString key = StripNoPackagePrefix(stored);
        const bool header = FQuery->FieldInt(QStringLiteral("Root_Node")) == 0;
        if (header)
            latestHeader = key;
        rowParams.push_back(std::make_unique<TRowParams>(int(FQuery->FieldInt(QStringLiteral("CodeId"))), header, false,
                                                         stored.contains(QLatin1String("NO_PACKAGE")), latestHeader,
                                                         stored, FQuery->FieldText(QStringLiteral("Node2"))));
        return rowParams.back().get();
    };
    auto startGroup = [&] {
        g.name = FQuery->FieldText(QStringLiteral("Package1"));
        g.key = StripNoPackagePrefix(g.name);
        g.extra = extra();
        g.c = g.r = g.u = g.d = QString();
        SetOfVars(g.c, g.r, g.u, g.d, false);
        g.storedNames.clear();
    };
    auto writeGroup = [&] {
        const TRowParams* P = g.params;
        QString shown = XMLEscape(StripSchemaTag(g.key));
        if (!P) {
            FOut->add(QStringLiteral("<tr>"));
        } else if (P->IsHeader) {
            ++FIsHeaderCount;
            FOut->add(QStringLiteral("<tr class=\"proc_header\" parsid=\"summary_%1\">").arg(FIsHeaderCount - 1));
        } else if (P->IsNoPakage) {
            FOut->add(QStringLiteral("<tr parsid=\"summary\">"));
        } else {
            // A subprogram under its package: hidden until the group is expanded.
            if (g.key.startsWith(P->RootObjName + QLatin1Char('.')))
                shown = XMLEscape(StripSchemaTag(g.key.mid(P->RootObjName.size() + 1)));
            FOut->add(QStringLiteral("<tr parsid=\"summary_%1\" class=\"collapsed\" style=\"display: none\">")
                          .arg(FIsHeaderCount - 1));
        }
        if (FMode == 3)
            FOut->add(QStringLiteral("<td name=\"data_object\">") + XMLEscape(StripSchemaTag(FTable)) +
                      QStringLiteral("</td>"));
        if (P && P->IsHeader && P->CollapseOrExpand)
            // The group is named by its number only: no object name reaches the script.
            FOut->add(QStringLiteral("<td><a href=\"#\" class=\"expand_link\" onclick=\"collapseOrExpand(%1, this); "
                                     "return false\" title=\"Click to show details\">[+]</a> %2</td>")
                          .arg(FIsHeaderCount - 1)
                          .arg(shown));
        else if (P && !P->IsHeader)
            FOut->add(QStringLiteral("<td><div style=\"margin-left: %1\">%2</div></td>")
                          .arg(P->IsNoPakage ? QStringLiteral("20px") : QStringLiteral("36px"), shown));
        else
            FOut->add(QStringLiteral("<td>") + shown + QStringLiteral("</td>"));
        FOut->add(QStringLiteral("<td name=\"stored_object\" style=\"display: none;\">%1</td>")
                      .arg(XMLEscape(StripSchemaTag(g.key))));
        if (FMode == 0 || FMode == 3)
            FOut->add(QStringLiteral("<td>") + g.extra + QStringLiteral("</td>"));
        else if (FMode == 1) {
            const QString owner = g.extra.section(QLatin1Char('\t'), 0, 0),
                          type = g.extra.section(QLatin1Char('\t'), 1);
            FOut->add(QStringLiteral("<td>") + (owner.isEmpty() ? QStringLiteral("&nbsp;") : XMLEscape(owner)) +
                      QStringLiteral("</td>"));
            FOut->add(QStringLiteral("<td>") + (type.isEmpty() ? QStringLiteral("&nbsp;") : XMLEscape(type)) +
                      QStringLiteral("</td>"));
        }
        const struct {
            const QString* v;
            const char* cls;
        } cs[] = {{&g.c, "col_create"}, {&g.r, "col_read"}, {&g.u, "col_update"}, {&g.d, "col_delete"}};
        for (const auto& x : cs) {
            FOut->add(CRUDCell(*x.v, QString::fromLatin1(x.cls), g.key, g.data, g.codeId));
            if (*x.v == QLatin1String("&nbsp;") || g.codeId < 0)
                continue;
            // The source lines of the group's edges with this operation.
            QStringList lines;
            for (const QString& storedName : g.storedNames) {
                TASQLite3Query lq(FAnalysisDatabase->_DB);
                OpenCRUDLineQuery(&lq, storedName, g.data, *x.v, g.codeId);
                for (; !lq.Eof(); lq.Next())
                    lines << QStringLiteral("{\"LineNo\": %1, \"SourceCode\": %2}")
                                 .arg(lq.FieldInt(0))
                                 .arg(JSValue(lq.FieldText(1)));
            }
            nodeInfo << QStringLiteral("CRUDNodeExtInfo[%1] = [%2];")
                            .arg(JSValue(g.key + QLatin1Char('\t') + g.data + QLatin1Char('\t') + *x.v),
                                 lines.join(QStringLiteral(", ")));
        }
        FOut->add(QStringLiteral("</tr>"));
    };
    startGroup();
    g.params = nullptr;
    bool firstRecord = true;
    for (; !FQuery->Eof(); FQuery->Next()) {
        const QString name = FQuery->FieldText(QStringLiteral("Package1"));
        const QString key = StripNoPackagePrefix(name);
        TRowParams* rp = recordParams();
        if (firstRecord) {
            g.params = rp;
            firstRecord = false;
            SetOfVars(g.c, g.r, g.u, g.d, true);
        } else if (key != g.key) {
            if (g.params)
                g.params->CollapseOrExpand = g.params->IsHeader && rp && !rp->IsHeader && !rp->IsNoPakage;
            writeGroup();
            startGroup();
            g.params = rp;
        } else {
            SetOfVars(g.c, g.r, g.u, g.d, true);
        }
        g.data = FQuery->FieldText(QStringLiteral("Node2"));
        g.codeId = int(FQuery->FieldInt(QStringLiteral("CodeId")));
        if (!g.storedNames.contains(name))
            g.storedNames << name;
    }
    if (g.params)
        g.params->CollapseOrExpand = false;
    writeGroup();
    FQuery->Close();
    FOut->add(QStringLiteral("</table>"));
    FOut->add(QStringLiteral("<!--REP_DATA_END-->"));
    FOut->add(QStringLiteral("<div id=\"crud_lines\"></div>"));
    FOut->add(QStringLiteral("<script><!-- Start Locate in Source Code objects crud node -->"));
    FOut->add(nodeInfo.join(QStringLiteral("\r\n")));
    FOut->add(QStringLiteral("<!-- End Locate in Source Code objects crud node --></script>"));
    if (!FOnlyBody)
        addPageEnd(*FOut);
    return true;
}

namespace {

// What both pages take alike from their callers.
void SetPageFields(TCRUDGenerator& g, int ProjectID, const QString& ProjectName, bool OnlyBody, bool NeedLinks,
                   const TCRUDLocalOptions& CRUDLocalOptions)
{
    g.FProjectID = ProjectID;
    g.FProjectName = ProjectName;
    g.FOnlyBody = OnlyBody;
    g.FNeedLinks = NeedLinks;
    g.FOpts = CRUDLocalOptions;
}

} // namespace

bool GenerateCRUDMatrixHTML(int ProjectID, int CodeID, rtl::StringList* AOut, const QString& ProjectName,
                            bool Modified, double LastAnalyzed, const QString& FullScriptPath, bool OnlyBody,
                            bool NeedLinks, bool ExternalStyle, bool ColorPrint, bool NeedEmptyMessage,
                            const QString& LinkTemplate, const TOptionRec& Options,
                            const TCRUDLocalOptions& CRUDLocalOptions, TAnalysisDatabase* AAnalysisDatabase)
{
    TCRUDGenerator g(AAnalysisDatabase);
    SetPageFields(g, ProjectID, ProjectName, OnlyBody, NeedLinks, CRUDLocalOptions);
    g.FCodeID = CodeID;
    g.FModified = Modified;
    g.FLastAnalyzed = LastAnalyzed;
    g.FFullScriptPath = FullScriptPath;
    g.FExternalStyle = ExternalStyle;
    g.FColorPrint = ColorPrint;
    g.FNeedEmptyMessage = NeedEmptyMessage;
    g.FLinkTemplate = LinkTemplate;
    return g.CRUDToHTML(AOut, Options);
}

bool GenerateDataCRUDMatrixHTML(int ProjectID, const QString& Table, rtl::StringList* AOut, const QString& ProjectName,
                                bool OnlyBody, bool NeedLinks, int Mode, const TOptionRec& Options,
                                const TCRUDLocalOptions& CRUDLocalOptions, TAnalysisDatabase* AAnalysisDatabase,
                                bool NeedSubProgram, int& IsHeaderCount)
{
    TCRUDGenerator g(AAnalysisDatabase);
    SetPageFields(g, ProjectID, ProjectName, OnlyBody, NeedLinks, CRUDLocalOptions);
    g.FTable = Table;
    g.FMode = Mode;
    g.FNeedSubProgram = NeedSubProgram;
    g.FIsHeaderCount = IsHeaderCount;
    const bool r = g.CRUDByDataToHTML(AOut, Options);
    IsHeaderCount = g.FIsHeaderCount;
    return r;
}

} // namespace tw
