// The CRUD pages of a script (kind 1) and of a data object (kind 2): rows,
// cells, Matrix 2, header and filter blocks, and the page frames. Every name
// and code line that reaches a script is JSON-encoded, then attribute-escaped.
#include "diagrams/crud/CRUDGenerator.h"

#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "diagrams/crud/CRUDPageParts.h"
#include "diagrams/render/DiagramLegend.h"
#include "diagrams/render/DiagramPage.h"
#include "platform/files/Folders.h"
#include "platform/rtl/DateTime.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace tw {

namespace {

QString L(const char* bilingual)
{
    return PickLangText(QString::fromUtf8(bilingual));
}

const char* const kNoData =
    "No CRUD1 type matrix possible, script does not contain data access statements!/Не возможно получить CRUD матрицу, "
    "скрипт не содержит запросов данных!/";
const QString kNbsp = QStringLiteral("&nbsp;");

void addLines(rtl::StringList& out, QStringView block)
{
    for (QStringView line : block.split(u'\n'))
        out.add(line.toString());
}

QString closing(const QString& anchor)
{
    return anchor.isEmpty() ? QString() : QStringLiteral("</a>");
}

QString parity(int k)
{
    return k % 2 ? QStringLiteral("odd") : QStringLiteral("even");
}

// Display name of a Matrix 2 column or row object.
QString displayName(const QString& key)
{
    QString s = XMLEscape(StripSchemaTag(key));
    if (s.startsWith(QLatin1String("NO_PACKAGE.")))
        s = s.mid(11);
    return s;
}

QString objectDisplayName(const QString& name)
{
    return StripNoPackagePrefix(StripSchemaTag(name));
}

QString d8(int v)
{
    return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0'));
}

void addCRUDHeads(rtl::StringList& out, const QString& AStyle)
{
    for (const auto& [l, t] : {std::pair{"C", "CREATE"}, {"R", "READ"}, {"U", "UPDATE"}, {"D", "DELETE"}})
        out.add(QStringLiteral("<th style=\"%1\" width=\"20\"><div title=\"%2\">%3</div></th>")
                    .arg(AStyle, QString::fromLatin1(t), QString::fromLatin1(l)));
}

void addPageEnd(rtl::StringList& out)
{
    out.add(QStringLiteral("</body>"));
    out.add(QStringLiteral("</html>"));
}

QString decl(const char* name, const QString& value)
{
    return (QStringLiteral("    ") + QString::fromLatin1(name)).leftJustified(18) + QStringLiteral(": ") + value +
           QLatin1Char(';');
}

void headerTable(rtl::StringList& h, bool AKind1, const QString& AValue1, const QString& AValue2,
                 const QString& AHeaderFont)
{
    const QString font = AHeaderFont + QStringLiteral("Verdana, Geneva, Arial, Helvetica, sans-serif");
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
        row(kNbsp, kNbsp, "stored_object_count_caption", esc(L("Stored Objects:\t")), "stored_object_count");
    }
    h.add(QStringLiteral("</table>"));
    h.add(QStringLiteral("<hr align=\"left\">"));
}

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

} // namespace

// ---- small texts ------------------------------------------------------------------

QString VerticalCaptionText(const QString& AText)
{
    QString t = AText;
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    QString r;
    for (int i = 0; i < t.size(); ++i) {
        r += t.at(i);
        if ((i + 1) % 4 == 0)
            r += QStringLiteral("<br>");
    }
    return r;
}

QString CRUDNameIndent(bool AStandalone)
{
    return AStandalone ? QStringLiteral("20px") : QStringLiteral("36px");
}

QString CRUDLetterIfSet(const QString& AValue, const QString& ALetter)
{
    return AValue.trimmed().isEmpty() ? QString() : ALetter;
}

QString GenerateCRUDSpans(const QString& ALetters)
{
    if (ALetters.isEmpty())
        return kNbsp;
    QString r;
    for (QChar c : ALetters) {
        const char* cls = c == u'C'   ? "class=\"col_create_text\""
                          : c == u'R' ? "class=\"col_read_text\""
                          : c == u'U' ? "class=\"col_update_text\""
                          : c == u'D' ? "class=\"col_delete_text\""
                                      : "";
        r += QStringLiteral("<span ") + QString::fromLatin1(cls) + QLatin1Char('>') + c + QStringLiteral("</span>");
    }
    return r;
}

void TCRUDHeaderGenerator::GenerateCRUD1Header(rtl::StringList& AHTML, const QString& AProjectScript,
                                               const QString& ALastAnalyzed, const QString& AHeaderFont)
{
    headerTable(AHTML, true, AProjectScript, ALastAnalyzed, AHeaderFont);
}

void TCRUDHeaderGenerator::GenerateCRUD2Header(rtl::StringList& AHTML, const QString& AProjectName,
                                               const QString& AHeaderFont)
{
    headerTable(AHTML, false, AProjectName, QString(), AHeaderFont);
}

void TCRUDGenerator::GenerateFilter(rtl::StringList& AHTML)
{
    AHTML.add(QString::fromUtf8(kFilterLine));
}

void TCRUDGenerator::GenerateLegend(rtl::StringList& AHTML)
{
    AHTML.add(QString::fromUtf8(kLegendLine));
}

void TCRUDGenerator::GenerateCRUDFilter(rtl::StringList& h, bool AShowLegend)
{
    h.add(QStringLiteral("<table class=\"crud1_filter\"><tr><th align=\"right\">Filter:</th><td>"));
    h.add(QStringLiteral("<div class=\"filter_box\" id=\"filter_box\">"));
    GenerateFilter(h);
    h.add(QStringLiteral("</div></td></tr>"));
    if (AShowLegend) {
        h.add(QStringLiteral("<tr><th align=\"right\">Legend:</th><td class=\"title\">"));
        GenerateLegend(h);
        h.add(QStringLiteral("</td></tr>"));
    }
    h.add(QStringLiteral("</table>"));
}

void TCRUDGenerator::GenerateDataCRUDFilter(rtl::StringList& h, const TCRUDLocalOptions& AOptions)
{
    const QString c1 = QStringLiteral("    <td style=\"border: 0; padding-left: 10; padding-right: 0; padding-top: 2; "
                                      "padding-bottom: 0;\"; class=\"title\">");
    auto head = [&](int paddingLeft, const char* caption) {
        h.add(QStringLiteral("    <th style=\"text-align: right; border: 0; padding-left: %1; padding-right: 6; "
                             "padding-top: 2; padding-bottom: 0; font-weight: bold;\"; class=\"title\">%2</th>")
                  .arg(paddingLeft)
                  .arg(QString::fromLatin1(caption)));
    };
    h.add(QStringLiteral("<table style=\"border: 0; margin: 0; padding: 15px 0 20px 0;\">"));
    h.add(QStringLiteral("  <tr>"));
    head(0, "Filter:");
    h.add(c1);
    GenerateFilter(h);
    h.add(QStringLiteral("    </td>"));
    h.add(QStringLiteral("  </tr>"));
    if (AOptions.ShowLegend) {
        h.add(QStringLiteral("  <tr>"));
        head(4, "Legend:");
        h.add(c1);
        GenerateLegend(h);
        h.add(QStringLiteral("    </td>"));
        h.add(QStringLiteral("  </tr>"));
    }
    h.add(QStringLiteral("</table>"));
}

// ---- cells --------------------------------------------------------------------------

QString TCRUDGenerator::GenerateCRUDCell(const QString& ACellText, const QString& AClassName, bool APlain)
{
    if (ACellText == kNbsp)
        return QStringLiteral("<td>&nbsp;</td>");
    TCurrentCRUDNodeInfo& node = FCurrentCRUDNodeInfo;
    QString cell;
    if (APlain || node.FCurrentObjectName.isEmpty()) {
        cell = QStringLiteral("<td class=\"") + AClassName + QStringLiteral("\">") + ACellText + QStringLiteral("</td>");
    } else {
        const QString args = JSValue(node.FCurrentObjectName) + QStringLiteral(", ") + JSValue(node.FCurrentProc) +
                             QStringLiteral(", ") + JSValue(ACellText);
        cell = QStringLiteral("<td class=\"") + AClassName + QStringLiteral(" cursor_pointer\">") +
               QStringLiteral("<a href=\"javascript:void(0)\" onclick=\"CRUDNodeClick(event, %1)\">%2</a>")
                   .arg(HTMLEscape(args), ACellText) +
               QStringLiteral("</td>");
    }
    if (!node.FCurrentObjectName.isEmpty() && !node.FCurrentProc.isEmpty()) {
        rtl::StringList& l = node.FSLJSON;
        if (l.count() > 0 && l[l.count() - 1].endsWith(QLatin1Char('}')))
            l.setStrings(l.count() - 1, l[l.count() - 1] + QStringLiteral(",\r\n"));
        l.add(QStringLiteral("{"));
        l.add(QStringLiteral("\"DataObject\": ") + JSValue(node.FCurrentObjectName) + QLatin1Char(','));
        l.add(QStringLiteral("\"StoredObject\": ") + JSValue(node.FCurrentProc) + QLatin1Char(','));
        l.add(QStringLiteral("\"crud\": ") + JSValue(ACellText) + QLatin1Char(','));
        l.add(QStringLiteral("\"LinksLineNo\":["));
        TASQLite3Query q(FAnalysisDatabase->_DB);
        OpenCRUDLineQuery(&q, node.FCurrentObjectName, node.FCurrentProc, ACellText, node.FCodeId);
        int first = l.count();
        for (; !q.Eof(); q.Next()) {
            const int line = int(q.FieldInt(0));
            l.add(QStringLiteral("{\"LineNo\": %1, \"SourceCode\": %2, \"Link\": %3},")
                      .arg(line)
                      .arg(JSValue(q.FieldText(1)),
                           JSValue(QStringLiteral("internal://code/navigate?#") + d8(FProjectID) + QLatin1Char('#') +
                                   d8(node.FCodeId) + QStringLiteral("#LINE_") + d8(line) + QLatin1Char('#'))));
        }
        if (l.count() > first)
            l.setStrings(l.count() - 1, l[l.count() - 1].chopped(1));
        l.add(QStringLiteral("]"));
        l.add(QStringLiteral("},"));
    }
    return cell;
}

QString TCRUDGenerator::CRUDObjectFileName(const QString& AName, const QString& AObjectType, const QString& AOwner) const
{
    static const QHash<QString, QString> kinds{{"PROCEDURE", "_prc"},   {"FUNCTION", "_fnc"},    {"PACKAGE", "_pkg"},
                                               {"PACKAGE BODY", "_pbd"}, {"TYPE", "_type"},      {"TYPE BODY", "_typebdy"},
                                               {"TRIGGER", "_trg"},     {"JOB", "_job"},         {"SCHED. JOB", "_sjob"}};
    return DiagramFileKey(AOwner + QLatin1Char('_') + AName).toLower() + FOpts.Suffix + kinds.value(AObjectType) +
           QStringLiteral(".html");
}

void TCRUDGenerator::PrepareCallTreeLegend()
{
    FCallTreeLegendFileName.clear();
    if (FCRUDDir.isEmpty())
        return;
    const QString temp = MakeSystemTempFile(FCRUDDir, QStringLiteral("Cal"));
    if (temp.isEmpty())
        return;
    QFile::remove(temp);
    const QFileInfo fi(temp);
    const QString png = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".png");
    SaveDiagramLegendImage(png, CurrentOptions(), 1);
    FCallTreeLegendFileName = png;
}

void TCRUDGenerator::FinishCallTreePopup()
{
    if (FFileList && FCollectCallTreeMaps)
        CollectCallTreeMaps(FFileList, FOut);
    if (FFileList && !FCallTreeLegendFileName.isEmpty())
        FFileList->add(FCallTreeLegendFileName);
    if (FNeedScriptForCallTreePopup)
        AddCallTreePopup(FOut, FOptions.CALLTREE_Legend, FOptions.DIAGRAM_Output == 3);
}

// ---- rows -----------------------------------------------------------------------------

void TCRUDGenerator::OutputCRUDRow(const QString& AObjectName, const QString& AExtra, const QString& AC,
                                   const QString& AR, const QString& AU, const QString& AD, TCRUDObjectCache* ACache,
                                   bool ANeedLink, const QString& AHiddenCellName)
{
    const QString anchor = ANeedLink ? CRUDObjectAnchor(AObjectName, false, true, ACache) : QString();
    const QString shown = XMLEscape(objectDisplayName(AObjectName));
    const QString owner = AExtra.section(QLatin1Char('\t'), 0, 0), type = AExtra.section(QLatin1Char('\t'), 1);
    FOut->add(QStringLiteral("<tr>"));
    if (FMode == 1) {
        FOut->add(QStringLiteral("<td><a href=\"") +
                  HTMLEscape(CRUDObjectFileName(TextAfterFirstDot(StripNoPackagePrefix(AObjectName)), type, owner)) +
                  QStringLiteral("\">") + shown + QStringLiteral("</a></td>"));
    } else if (FMode != 3) {
        FOut->add(QStringLiteral("<td>") + anchor + shown + closing(anchor) + QStringLiteral("</td>"));
        FOut->add(QStringLiteral("<td name=\"%1\" style=\"display: none;\">%2</td>")
                      .arg(AHiddenCellName, XMLEscape(StripSchemaTag(AObjectName))));
    }
    switch (FMode) {
    case 0:
        if (!AExtra.isEmpty())
            FOut->add(QStringLiteral("<td>") + AExtra + QStringLiteral("</td>"));
        break;
    case 1:
        if (!AExtra.isEmpty()) {
            FOut->add(QStringLiteral("<td>") + (owner.isEmpty() ? kNbsp : XMLEscape(owner)) + QStringLiteral("</td>"));
            FOut->add(QStringLiteral("<td>") + (type.isEmpty() ? kNbsp : XMLEscape(type)) + QStringLiteral("</td>"));
        }
        break;
    case 3: {
        const QString t = CRUDObjectAnchor(FTable, false, true, nullptr);
        FOut->add(QStringLiteral("<td name=\"data_object\">") + t + XMLEscape(StripSchemaTag(FTable)) + closing(t) +
                  QStringLiteral("</td>"));
        FOut->add(QStringLiteral("<td name=\"stored_object\">") + shown + QStringLiteral("</td>"));
        FOut->add(QStringLiteral("<td>") + (AExtra.isEmpty() ? kNbsp : AExtra) + QStringLiteral("</td>"));
        break;
    }
    default: break;
    }
    FOut->add(GenerateCRUDCell(AC, QStringLiteral("col_create"), false));
    FOut->add(GenerateCRUDCell(AR, QStringLiteral("col_read"), false));
    FOut->add(GenerateCRUDCell(AU, QStringLiteral("col_update"), false));
    FOut->add(GenerateCRUDCell(AD, QStringLiteral("col_delete"), false));
    FOut->add(QStringLiteral("</tr>"));
}

void TCRUDGenerator::OutputCRUDByDataRow(const TRowParams& P, const QString& AObjectName, const QString& AExtra,
                                         const QString& AC, const QString& AR, const QString& AU, const QString& AD,
                                         TCRUDObjectCache* ACache)
{
    const QString A = CRUDObjectPopupAnchor(P, AObjectName, false, true, ACache);
    QString N = AObjectName;
    QString D = objectDisplayName(AObjectName);
    const QString owner = AExtra.section(QLatin1Char('\t'), 0, 0), type = AExtra.section(QLatin1Char('\t'), 1);
    if (P.IsHeader) {
        ++FIsHeaderCount;
        FOut->add(QStringLiteral("<tr class=\"proc_header\" parsid=\"summary_%1\">").arg(FIsHeaderCount - 1));
    } else if (P.IsNoPakage) {
        FOut->add(QStringLiteral("<tr parsid=\"summary\">"));
    } else {
        if (N.contains(QLatin1Char('.')))
            N = N.mid(P.RootObjName.size() + 1);
        if (D.startsWith(P.RootObjName + QLatin1Char('.')))
            D = D.mid(P.RootObjName.size() + 1);
        FOut->add(QStringLiteral("<tr parsid=\"summary_%1\" class=\"%2 SUB_%3 collapsed\" style=\"display: none\">")
                      .arg(FIsHeaderCount - 1)
                      .arg(XMLEscape(StripSchemaTag(P.RootObjName)), XMLEscape(StripSchemaTag(N))));
    }
    const int G = FIsHeaderCount - 1;
    const QString shown = A + XMLEscape(D) + QStringLiteral("</a>");
    if (FMode == 1) {
        FOut->add(QStringLiteral("<td><a href=\"") +
                  HTMLEscape(CRUDObjectFileName(TextAfterFirstDot(N), type, owner)) + QStringLiteral("\">") +
                  XMLEscape(D) + QStringLiteral("</a></td>"));
    } else {
        if (FMode == 3) {
            if (!AExtra.isEmpty() && (P.IsHeader || P.IsNoPakage)) {
                const QString t = CRUDObjectAnchor(FTable, false, true, nullptr);
                FOut->add(QStringLiteral("<td name=\"data_object\">") + t + XMLEscape(StripSchemaTag(FTable)) +
                          closing(t) + QStringLiteral("</td>"));
            } else {
                FOut->add(QStringLiteral("<td name=\"stored_object\"></td>"));
            }
        }
        if (P.IsHeader) {
            FOut->add(QStringLiteral("    <td>"));
            if (P.CollapseOrExpand) {
                const QString id = XMLEscape(StripSchemaTag(N));
                // The group id reaches the script as a JSON string.
                const QString section = FMode == 3 ? QStringLiteral("_%1").arg(G) : QString();
                const QString call = HTMLEscape(QStringLiteral("collapseOrExpand(%1, false, %2, refreshFunc, 'Click to show "
                                                               "details|Click to hide details');return false")
                                                    .arg(JSValue(StripSchemaTag(N)),
                                                         JSValue(QStringLiteral("summary") + section)));
                FOut->add(QStringLiteral("\t<a href=\"#\" >\r\n\t\t<img class=\"img_%1 expand_img\" align=\"left\" "
                                         "border=\"0\" width=\"16px\" height=\"18px\" alt=\"\" onclick=\"%2\" "
                                         "title=\"Click to show details\" style=\"margin-top:-2px;\">\r\n\t</a>\r\n\t<div "
                                         "style=\"margin-left: 20px\">%3</div>")
                              .arg(id, call, shown));
            } else {
                FOut->add(QStringLiteral("\t<img src=\"%1\" align=\"left\" border=\"0\" width=\"16px\" height=\"18px\" "
                                         "alt=\"\" title=\"\" style=\"margin-top:-2px;\">\r\n\t<div style=\"margin-left: "
                                         "20px\">%2</div>")
                              .arg(CRUDElbowImage(false), shown));
            }
            FOut->add(QStringLiteral("\t</td>"));
        } else {
            FOut->add(QStringLiteral("<td><div style=\"margin-left: %1\">%2</div></td>")
                          .arg(CRUDNameIndent(P.IsNoPakage), shown));
        }
        FOut->add(QStringLiteral("<td name=\"stored_object\" style=\"display: none;\">%1</td>")
                      .arg(XMLEscape(StripSchemaTag(N))));
    }
    if (FMode == 0 || FMode == 3)
        FOut->add(QStringLiteral("<td>") + (!AExtra.isEmpty() && (P.IsHeader || P.IsNoPakage) ? AExtra : QString()) +
                  QStringLiteral("</td>"));
    else if (FMode == 1 && !AExtra.isEmpty()) {
        FOut->add(QStringLiteral("<td>") + (owner.isEmpty() ? kNbsp : XMLEscape(owner)) + QStringLiteral("</td>"));
        FOut->add(QStringLiteral("<td>") + (type.isEmpty() ? kNbsp : XMLEscape(type)) + QStringLiteral("</td>"));
    }
    FOut->add(GenerateCRUDCell(AC, QStringLiteral("col_create"), P.IsHeader));
    FOut->add(GenerateCRUDCell(AR, QStringLiteral("col_read"), P.IsHeader));
    FOut->add(GenerateCRUDCell(AU, QStringLiteral("col_update"), P.IsHeader));
    FOut->add(GenerateCRUDCell(AD, QStringLiteral("col_delete"), P.IsHeader));
    FOut->add(QStringLiteral("</tr>"));
}

// ---- Matrix 2 ----------------------------------------------------------------------------

QString TCRUDGenerator::GenerateCornerCaption() const
{
    return FDataTop ? L("Stored Object\t") + QStringLiteral(" / ") + L("Data Object\t")
                    : L("Data Object\t") + QStringLiteral(" / ") + L("Stored Object\t");
}

QString TCRUDGenerator::ColumnLinkOpening(const QString& AKey, TCRUDObjectCache* ACache)
{
    return CRUDObjectAnchor(AKey, true, false, ACache);
}

void TCRUDGenerator::GenerateMatrix2Header(const QStringList& AColumns, QStringList& ACells, TCRUDObjectCache* ACache)
{
    FOut->add(QStringLiteral("<th style=\"vertical-align: middle;\">") + GenerateCornerCaption() + QStringLiteral("</th>"));
    for (const QString& col : AColumns) {
        const QString name = displayName(col);
        const QString a = ColumnLinkOpening(col, ACache);
        FOut->add(QStringLiteral("<th valign=\"top\" align=\"left\"") +
                  (FCRUDTableCaptionMode == tcmVertical ? QStringLiteral(" class=\"vertical_text\"") : QString()) +
                  QStringLiteral("><div title=\"") + name + QStringLiteral("\">") + a +
                  (FCRUDTableCaptionMode == tcmHorWrap ? VerticalCaptionText(name) : name) + closing(a) +
                  QStringLiteral("</div></th>"));
        ACells << QString();
    }
}

void TCRUDGenerator::GenerateMatrix2StairHeader(const QStringList& AColumns, QStringList& ACells,
                                                TCRUDObjectCache* ACache)
{
    const int n = int(AColumns.size());
    for (int i = 0; i < n; ++i) {
        const QString name = displayName(AColumns.at(i));
        const QString a = ColumnLinkOpening(AColumns.at(i), ACache);
        FOut->add(QStringLiteral("<tr>"));
        if (i == 0)
            FOut->add(QStringLiteral("<th style=\"vertical-align: middle;\" rowspan=\"%1\">").arg(n + 1) +
                      GenerateCornerCaption() + QStringLiteral("</th>"));
        else
            FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder_up %1\" rowspan=\"%2\">&nbsp;</th>")
                          .arg(parity(i))
                          .arg(n - i + 1));
        FOut->add(QStringLiteral("<th align=\"left\" class=\"noborder_up %1 header_down\" colspan=\"%2\"><div title=\"%3\">")
                      .arg(parity(i + 1))
                      .arg(n - i + 1)
                      .arg(name) +
                  a + name + closing(a) + QStringLiteral("</div></th>"));
        FOut->add(QStringLiteral("<td name=\"stored_object\" style=\"display: none;\">%1</td>").arg(name));
        FOut->add(QStringLiteral("</tr>"));
        ACells << QString();
    }
    FOut->add(QStringLiteral("<tr>"));
    FOut->add(QStringLiteral("<td align=\"left\" class=\"last %1\" colspan=\"2\"><table cellspacing=\"0\"><tr>")
                  .arg(parity(n + 1)));
    FOut->add(QStringLiteral("<th align=\"center\" class=\"empty_cell_cube noborder_up %1\">&nbsp;</th>").arg(parity(n)));
    FOut->add(QStringLiteral("</tr></table></td>"));
    FOut->add(QStringLiteral("</tr>"));
}

void TCRUDGenerator::GenerateMatrix2NumberedHeader(const QStringList& AColumns, QStringList& ACells,
                                                   TCRUDObjectCache*)
{
    FOut->add(QStringLiteral("<tr>"));
    FOut->add(QStringLiteral("<th style=\"vertical-align: middle;\">") + GenerateCornerCaption() + QStringLiteral("</th>"));
    for (int i = 0; i < AColumns.size(); ++i) {
        FOut->add(QStringLiteral("<th style=\"text-align: center;\"><div title=\"%1\">%2</div></th>")
                      .arg(displayName(AColumns.at(i)))
                      .arg(i + 1));
        ACells << QString();
    }
    FOut->add(QStringLiteral("</tr>"));
}

void TCRUDGenerator::GenerateMatrix2BottomCaptions(const QStringList& AColumns, QStringList& ACells,
                                                   TCRUDObjectCache* ACache)
{
    const int n = int(AColumns.size());
    FOut->add(QStringLiteral("<tr>"));
    FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder even\">&nbsp;</th>"));
    FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder_down odd\">&nbsp;</th>"));
    for (int i = 0; i <= n - 2; ++i)
        FOut->add(QStringLiteral("<th valign=\"center\" class=\"noborder_down %1\" rowspan=\"%2\">&nbsp;</th>")
                      .arg(parity(i))
                      .arg(i + 2));
    FOut->add(QStringLiteral("</tr>"));
    for (int i = 0; i < n; ++i) {
        const QString name = displayName(AColumns.at(i));
        const QString a = ColumnLinkOpening(AColumns.at(i), ACache);
        FOut->add(QStringLiteral("<tr>"));
        FOut->add(QStringLiteral("<th align=\"left\" class=\"noborder_down %1 header_up\" colspan=\"%2\"><div title=\"%3\">")
                      .arg(parity(i + 1))
                      .arg(i + 2)
                      .arg(name) +
                  a + QString::number(i + 1) + QStringLiteral(". ") + name + closing(a) + QStringLiteral("</div></th>"));
        FOut->add(QStringLiteral("</tr>"));
        ACells << QString();
    }
}

void TCRUDGenerator::OutputRowToMatrix2(const QString& ARow, const QStringList& AColumns, const QStringList& ACells,
                                        TCRUDObjectCache* ACache)
{
    const bool cube = FCRUDTableCaptionMode == tcmHorVer || FCRUDTableCaptionMode == tcmHorVerBottom;
    FOut->add(QStringLiteral("<tr>"));
    const QString a = CRUDObjectAnchor(ARow, false, false, ACache);
    FOut->add(QStringLiteral("<td>") + a + XMLEscape(StripSchemaTag(ARow)) + closing(a) + QStringLiteral("</td>"));
    for (int i = 0; i < AColumns.size(); ++i)
        FOut->add(QStringLiteral("<td align=\"center\"") + (cube ? QStringLiteral(" class=\"empty_cell_cube\"") : QString()) +
                  QLatin1Char('>') + GenerateCRUDSpans(ACells.value(i)) + QStringLiteral("</td>"));
    if (FCRUDTableCaptionMode == tcmHorVer)
        FOut->add(QStringLiteral("<td class=\"last\"></td>"));
    FOut->add(QStringLiteral("</tr>"));
}

// ---- pages ---------------------------------------------------------------------------------

namespace {

void addHead(rtl::StringList& out, const QString& charset)
{
    out.add(QStringLiteral("<html>"));
    out.add(QStringLiteral("<head>"));
    out.add(QStringLiteral("<meta content=\"text/html; charset=") + charset + QStringLiteral("\" http-equiv=\"content-type\">"));
    out.add(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">"));
}

void addBodyStart(rtl::StringList& out)
{
    out.add(QStringLiteral("</head>"));
    out.add(QStringLiteral("<body>"));
    out.add(QStringLiteral("<span class=\"x-menu-item-arrow embed_ie_fix\"></span>"));
}

} // namespace

// From the settings block through the page title: what both kinds of page with data write first.
void TCRUDGenerator::WritePageStart(bool AKind1, bool AWithSubprograms)
{
    if (!FOnlyBody)
        AddCRUDGenerationSettings(*FOut);
    AddCRUDFilterPrerequisites(FOut, FOptions, FExternalStyle, FColorPrint, AWithSubprograms);
    if (FOnlyBody)
        return;
    AddCRUDStyles(FOut, FOptions, FExternalStyle, FColorPrint);
    addBodyStart(*FOut);
    FOut->add(QStringLiteral("<a name=\"diagram_home\"></a>"));
    if (FOpts.ShowHeader)
        AddCRUDPageTitle(FOut, FOptions, AKind1);
}

void TCRUDGenerator::WriteNoDataPage(bool AKind1, const QString& AHeader1, const QString& AHeader2)
{
    if (!FOnlyBody) {
        AddCRUDMessageStyle(FOut);
        addBodyStart(*FOut);
    } else if (FOpts.ShowHeader) {
        if (AKind1)
            TCRUDHeaderGenerator::GenerateCRUD1Header(*FOut, AHeader1, AHeader2, FOptions.DIAGRAMHeader_Font);
        else
            TCRUDHeaderGenerator::GenerateCRUD2Header(*FOut, AHeader1, FOptions.DIAGRAMHeader_Font);
    }
    FOut->add(QStringLiteral("<p>") + L(kNoData) + QStringLiteral("</p>"));
    if (FOnlyBody)
        FOut->add(QStringLiteral("<p>&nbsp;</p>"));
    else
        addPageEnd(*FOut);
}

bool TCRUDGenerator::CRUDToHTML(rtl::StringList* AOut, const TOptionRec& AOptions)
{
    if (!AOut)
        return false;
    FOut = AOut;
    SetOptions(AOptions);
    FCurrentCRUDNodeInfo.Reset();
    PrepareQueryCRUD(*FAnalysisDatabase, FProjectID, FCodeID, FQuery.get());
    FQuery->Open();
    const bool result = !FQuery->Eof();
    struct Closer {
        TASQLite3Query* q;
        ~Closer() { q->Close(); }
    } closer{FQuery.get()};
    if (!result && !FNeedEmptyMessage)
        return false;
    const QString header = FProjectName + FFullScriptPath;
    const QString analyzed = rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), FLastAnalyzed);
    if (!FOnlyBody) {
        addHead(*FOut, QStringLiteral("UTF-8"));
        FOut->add(QStringLiteral("<title></title>"));
    }
    if (!result) {
        WriteNoDataPage(true, header, analyzed);
        return false;
    }
    if (FModified) {
        if (!FOnlyBody) {
            AddCRUDMessageStyle(FOut);
            addBodyStart(*FOut);
        }
        FOut->add(L("<p>The selected script has been modified but not analyzed yet. After analysis is done, CRUD1 type "
                    "Matrix will be shown again.</p>\t"));
        if (!FOnlyBody)
            addPageEnd(*FOut);
        return true;
    }
    WritePageStart(true, false);
    if (FOpts.ShowHeader)
        TCRUDHeaderGenerator::GenerateCRUD1Header(*FOut, header, analyzed, FOptions.DIAGRAMHeader_Font);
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
    TCRUDObjectCache cache;
    if (FNeedCRUDCallTreePopup)
        PrepareCallTreeLegend();
    try {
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
                if (*v != kNbsp)
                    letters += *v;
            if (!cache.contains(node2))
                cache.insert(node2, TDataRecord{});
            if (FDataTop)
                AddCRUDEntry(entries, columns, node1, node2, letters);
            else
                AddCRUDEntry(entries, columns, node2, node1, letters);
            if (node2 != key) {
                OutputCRUDRow(key, QString(), c, r, u, d, &cache, true, QStringLiteral("data_object"));
                c = lc, r = lr, u = lu, d = ld;
                key = node2;
            } else {
                SetOfVars(c, r, u, d, true);
            }
        }
        OutputCRUDRow(key, QString(), c, r, u, d, &cache, true, QStringLiteral("data_object"));
        FOut->add(QStringLiteral("</table>"));
        if (!FOpts.ShowLegend)
            FOut->add(QStringLiteral("<!-- CRUD_LEGEND -->"));

        if (!entries.isEmpty() && !columns.isEmpty()) {
            FOut->add(QString());
            FOut->add(QStringLiteral("<a name=\"table2\"></a>"));
            FOut->add(QStringLiteral("<p class=\"table2_caption\">Matrix 2: ") + L("Data Object\t") +
                      QStringLiteral(" / ") + L("Subprogram\t"));
            FOut->add(QStringLiteral("<!--LinkTable1-->"));
            FOut->add(QStringLiteral("</p>"));
            FOut->add(FCRUDTableCaptionMode == tcmHorVer || FCRUDTableCaptionMode == tcmHorVerBottom
                          ? QStringLiteral("<table class=\"second\" name=\"matrix-2\">")
                          : QStringLiteral("<table name=\"matrix-2\">"));
            QStringList cells;
            switch (FCRUDTableCaptionMode) {
            case tcmHorVer: GenerateMatrix2StairHeader(columns, cells, &cache); break;
            case tcmHorVerBottom: GenerateMatrix2NumberedHeader(columns, cells, &cache); break;
            default: GenerateMatrix2Header(columns, cells, &cache); break;
            }
            QString current = entries.first().trRow;
            for (const TTableRecord& e : entries) {
                if (e.trRow != current) {
                    OutputRowToMatrix2(current, columns, cells, &cache);
                    current = e.trRow;
                    for (QString& v : cells)
                        v.clear();
                }
                const int i = int(columns.indexOf(e.trColumn));
                if (i >= 0 && i < cells.size())
                    cells[i] = MergeCRUDLetters(cells.at(i), e.CRUD);
            }
            OutputRowToMatrix2(current, columns, cells, &cache);
            if (FCRUDTableCaptionMode == tcmHorVerBottom)
                GenerateMatrix2BottomCaptions(columns, cells, &cache);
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
        if (FNeedCRUDCallTreePopup)
            FinishCallTreePopup();
    } catch (...) {
        if (!FOnlyBody)
            addPageEnd(*FOut);
        throw;
    }
    if (!FOnlyBody)
        addPageEnd(*FOut);
    return true;
}

void TCRUDGenerator::OpenLocateList()
{
    rtl::StringList& l = FCurrentCRUDNodeInfo.FSLJSON;
    l.clear();
    for (const char* s : {"var CRUDNodeExtInfo = [", "{", "\"Text\": \"Locate in Source Code\",", "\"Links\":[",
                          "<!-- Start Locate in Source Code objects -->"})
        l.add(QString::fromLatin1(s));
}

void TCRUDGenerator::CloseLocateList()
{
    rtl::StringList& l = FCurrentCRUDNodeInfo.FSLJSON;
    if (l.count() > 0 && l[l.count() - 1].endsWith(QLatin1Char(',')))
        l.setStrings(l.count() - 1, l[l.count() - 1].chopped(1));
    for (const char* s : {"<!-- End Locate in Source Code objects -->", "]", "}", "];"})
        l.add(QString::fromLatin1(s));
}

bool TCRUDGenerator::CRUDByDataToHTML(rtl::StringList* AOut, const TOptionRec& AOptions)
{
    FIsCRUD2 = true;
    if (!AOut)
        return false;
    FOut = AOut;
    SetOptions(AOptions);
    FCurrentCRUDNodeInfo.Reset();
    std::vector<std::unique_ptr<TRowParams>> rowParams;
    rtl::StringList holding;
    const bool external = FOpts.ExternalCRUDTable;
    const bool single = FOpts.SingleDoc && !external;
    bool result = false;
    struct Closer {
        TASQLite3Query* q;
        ~Closer() { q->Close(); }
    } closer{FQuery.get()};
    if (external) {
        holding.assign(*FOut);
        FOut->clear();
    } else {
        if (FNeedSubProgram)
            PrepareQueryCRUDByDataWithSubprograms(*FAnalysisDatabase, FProjectID, FTable, FQuery.get());
        else
            PrepareQueryCRUDByData(*FAnalysisDatabase, FProjectID, FTable, FQuery.get());
        FQuery->Open();
        result = !FQuery->Eof();
        if (!result && !FNeedEmptyMessage)
            return false;
    }
    if (!single) {
        if (!FOnlyBody) {
            addHead(*FOut, DiagramPreferences().HTML_MetaCharset);
            FOut->add(QStringLiteral("<title></title>"));
        }
        if (!result && !external) {
            AddCRUDFilterStyles(FOut);
            WriteNoDataPage(false, FProjectName, QString());
            return false;
        }
        WritePageStart(false, FNeedSubProgram);
        FOut->add(QStringLiteral("<!--IMGTYPE//%1//ENDIMGTYPE-->").arg(FOptions.DIAGRAM_Output));
        if (FOpts.ShowHeader)
            TCRUDHeaderGenerator::GenerateCRUD2Header(*FOut, FProjectName, FOptions.DIAGRAMHeader_Font);
        GenerateDataCRUDFilter(*FOut, FOpts);
        if (FNeedCRUDCallTreePopup && FCallTreeLegendFileName.isEmpty())
            PrepareCallTreeLegend();
        const QString link = CRUDObjectAnchor(FTable, false, true, nullptr);
        if (FMode != 3)
            FOut->add(QStringLiteral("<p class=\"table1_caption\" style=\"padding-top: 15px;\" name=\"data_object\">") +
                      L("Data Object Name\t") + QStringLiteral(": ") + link + XMLEscape(StripSchemaTag(FTable)) +
                      closing(link) + QStringLiteral("</p>"));
        FOut->add(QStringLiteral("<!--REP_DATA_BEGIN-->"));
        FOut->add(FNeedSubProgram ? QStringLiteral("<table class=\"wrapped rep_table\" parsid=\"summary\" name=\"matrix-1\">")
                                  : QStringLiteral("<table name=\"matrix-1\" width=\"100%\">"));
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
        case 2: FOut->add(QStringLiteral("<th class=\"td_as_body\">") + stored + QStringLiteral("</th>")); break;
        case 3:
            FOut->add(QStringLiteral("<th>") + L("Data Object Name\t") + QStringLiteral("</th>"));
            FOut->add(QStringLiteral("<th>") + stored + QStringLiteral("</th>"));
            FOut->add(QStringLiteral("<th>") + scriptName + QStringLiteral("</th>"));
            break;
        default:
            throw rtl::Exception(QStringLiteral("TCRUDGenerator.CRUDByDataToHTML: Unknown AMode (%1)!").arg(FMode));
        }
        addCRUDHeads(*FOut, QStringLiteral("text-align: center; font-weight: bold;"));
        FOut->add(QStringLiteral("</tr>"));
    } else if (FMode < 0 || FMode > 3) {
        throw rtl::Exception(QStringLiteral("TCRUDGenerator.CRUDByDataToHTML: Unknown AMode (%1)!").arg(FMode));
    }

    TCRUDObjectCache cache;
    auto finish = [&] {
        if (!single && !FOnlyBody)
            addPageEnd(*FOut);
    };
    try {
        if (external) {
            for (int i = 0; i < holding.count(); ++i)
                FOut->add(holding[i]);
        } else if (result) {
            auto extra = [this]() -> QString {
                if (FMode == 0 || FMode == 3) {
                    const QString s = FQuery->FieldText(QStringLiteral("ScriptName"));
                    return s.isEmpty() ? kNbsp : XMLEscape(s);
                }
                if (FMode == 1)
                    return FQuery->FieldText(QStringLiteral("Package1_Owner")) + QLatin1Char('\t') +
                           FQuery->FieldText(QStringLiteral("Package1_ObjType"));
                return QString();
            };
            QString groupKey = StripNoPackagePrefix(FQuery->FieldText(QStringLiteral("Package1")));
            QString groupName = FQuery->FieldText(QStringLiteral("Package1"));
            QString groupExtra = extra();
            QString c, r, u, d;
            SetOfVars(c, r, u, d, false);
            size_t groupFirst = 0;
            if (!single)
                OpenLocateList();
            QString latestHeader;
            auto writeGroup = [&] {
                if (FNeedSubProgram)
                    OutputCRUDByDataRow(*rowParams.at(groupFirst), groupName, groupExtra, c, r, u, d, &cache);
                else
                    OutputCRUDRow(groupName, groupExtra, c, r, u, d, &cache, FOpts.SingleDoc,
                                  QStringLiteral("stored_object"));
            };
            for (; !FQuery->Eof(); FQuery->Next()) {
                const QString name = FQuery->FieldText(QStringLiteral("Package1"));
                const QString key = StripNoPackagePrefix(name);
                const QString data = FQuery->FieldText(QStringLiteral("Node2"));
                const int codeId = int(FQuery->FieldInt(QStringLiteral("CodeId")));
                if (FNeedSubProgram) {
                    const bool header = FQuery->FieldInt(QStringLiteral("Root_Node")) == 0;
                    if (header)
                        latestHeader = key;
                    rowParams.push_back(std::make_unique<TRowParams>(codeId, header, false,
                                                                     name.contains(QLatin1String("NO_PACKAGE")),
                                                                     latestHeader, name, data));
                }
                if (!cache.contains(key))
                    cache.insert(key, TDataRecord{});
                if (key != groupKey) {
                    if (FNeedSubProgram) {
                        TRowParams& first = *rowParams.at(groupFirst);
                        const TRowParams& now = *rowParams.back();
                        first.CollapseOrExpand = first.IsHeader && !now.IsHeader && !now.IsNoPakage;
                    }
                    writeGroup();
                    SetOfVars(c, r, u, d, false);
                    groupKey = key;
                    groupName = name;
                    groupFirst = FNeedSubProgram ? rowParams.size() - 1 : 0;
                    groupExtra = extra();
                } else {
                    SetOfVars(c, r, u, d, true);
                }
                FCurrentCRUDNodeInfo.Init(name, data);
                FCurrentCRUDNodeInfo.FCodeId = codeId;
            }
            if (FNeedSubProgram && rowParams.at(groupFirst)->IsHeader)
                rowParams.at(groupFirst)->CollapseOrExpand = false;
            writeGroup();
            if (!single)
                CloseLocateList();
        }
        if (!single) {
            FOut->add(QStringLiteral("</table>"));
            FOut->add(QStringLiteral("<!--REP_DATA_END-->"));
            if (FOptions.DIAGRAM_Output == 3) {
                FOut->add(QStringLiteral("<script>"));
                FOut->add(QStringLiteral("window.useSVG = true"));
                FOut->add(QStringLiteral("</script>"));
            }
            FOut->add(QStringLiteral("<script><!-- Start Locate in Source Code objects crud node -->"));
            FOut->add((external ? QString() : FCurrentCRUDNodeInfo.FSLJSON.text()) + QStringLiteral("\r\n") +
                      AddCrudNodePopupMenu());
            FOut->add(QStringLiteral("<!-- End Locate in Source Code objects crud node --></script>"));
            if (FNeedCRUDCallTreePopup)
                FinishCallTreePopup();
            if (FNeedSubProgram) {
                const QJsonArray* arr = FJSNodeExtInfoArray ? FJSNodeExtInfoArray : FOwnJSNodeExtInfo.get();
                AddCRUDPopUpMenuScript(FOut, arr ? QString::fromUtf8(QJsonDocument(*arr).toJson(QJsonDocument::Compact))
                                                       .replace(QLatin1Char('<'), QLatin1String("\\u003c"))
                                                 : QString());
                AddExpandIconsScript(FOut);
            }
        } else if (FslJsonCrudNodeLinks) {
            for (int i = 0; i < FCurrentCRUDNodeInfo.FSLJSON.count(); ++i)
                FslJsonCrudNodeLinks->add(FCurrentCRUDNodeInfo.FSLJSON[i]);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

// ---- entry points ---------------------------------------------------------------------------

bool GenerateCRUDMatrixHTML(int ProjectID, int CodeID, rtl::StringList* AOut_strings, const QString& ProjectName,
                            bool Modified, double LastAnalyzed, const QString& FullScriptPath, bool OnlyBody,
                            bool NeedLinks, bool ExternalStyle, bool ColorPrint, bool NeedEmptyMessage,
                            const QString& LinkTemplate, bool NeedCRUDCallTreePopup, rtl::StringList* FileList,
                            const TOptionRec& Options, const QString& CRUDDir, const TCRUDLocalOptions& CRUDLocalOptions,
                            TAnalysisDatabase* AAnalysisDatabase)
{
    TCRUDGenerator g(AAnalysisDatabase);
    g.FProjectID = ProjectID;
    g.FCodeID = CodeID;
    g.FProjectName = ProjectName;
    g.FModified = Modified;
    g.FLastAnalyzed = LastAnalyzed;
    g.FFullScriptPath = FullScriptPath;
    g.FOnlyBody = OnlyBody;
    g.FNeedLinks = NeedLinks;
    g.FExternalStyle = ExternalStyle;
    g.FColorPrint = ColorPrint;
    g.FNeedEmptyMessage = NeedEmptyMessage;
    g.FLinkTemplate = LinkTemplate;
    g.FNeedCRUDCallTreePopup = NeedCRUDCallTreePopup;
    g.FNeedIDInHref = false;
    g.FMode = 0;
    g.FFileList = FileList;
    g.FCRUDDir = CRUDDir;
    g.FOpts = CRUDLocalOptions;
    return g.CRUDToHTML(AOut_strings, Options);
}

bool GenerateDataCRUDMatrixHTML(int ProjectID, const QString& Table, rtl::StringList* AOut_strings,
                                const QString& ProjectName, bool OnlyBody, bool NeedLinks, bool ExternalStyle,
                                bool ColorPrint, bool NeedEmptyMessage, bool NeedCRUDCallTreePopup,
                                bool NeedScriptForCallTreePopup, bool NeedIDInHref, int Mode, rtl::StringList* FileList,
                                const TOptionRec& Options, const QString& CRUDDir,
                                const TCRUDLocalOptions& CRUDLocalOptions, TAnalysisDatabase* AAnalysisDatabase,
                                bool NeedSubProgram, QJsonArray* JSNodeExtInfoArray, int& IsHeaderCount,
                                rtl::StringList* slJsonCrudNodeLinks, bool CanGenerateCallTrees)
{
    TCRUDGenerator g(AAnalysisDatabase);
    g.FProjectID = ProjectID;
    g.FTable = Table;
    g.FProjectName = ProjectName;
    g.FOnlyBody = OnlyBody;
    g.FNeedLinks = NeedLinks;
    g.FExternalStyle = ExternalStyle;
    g.FColorPrint = ColorPrint;
    g.FNeedEmptyMessage = NeedEmptyMessage;
    g.FLinkTemplate = QStringLiteral("_sc.html#line_%d\" target=\"src_code");
    g.FNeedCRUDCallTreePopup = NeedCRUDCallTreePopup;
    g.FNeedScriptForCallTreePopup = NeedScriptForCallTreePopup;
    g.FCanGenerateCallTrees = CanGenerateCallTrees;
    g.FNeedIDInHref = NeedIDInHref;
    g.FMode = Mode;
    g.FFileList = FileList;
    g.FCRUDDir = CRUDDir;
    g.FOpts = CRUDLocalOptions;
    g.FCallTreeLegendFileName = CRUDLocalOptions.CallTreeCustomLegendFileName;
    g.FNeedSubProgram = NeedSubProgram;
    g.FJSNodeExtInfoArray = JSNodeExtInfoArray;
    g.FslJsonCrudNodeLinks = slJsonCrudNodeLinks;
    g.FIsHeaderCount = IsHeaderCount;
    const bool r = g.CRUDByDataToHTML(AOut_strings, Options);
    IsHeaderCount = g.FIsHeaderCount;
    return r;
}

} // namespace tw
