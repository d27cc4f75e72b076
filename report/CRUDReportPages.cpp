// The CRUD matrices of the report: a script's CRUD.html with its links
// rewritten into the report and its call tree pop-ups, and the CRUD2 page
// assembled from the work folder's per-object pages.
#include "report/CRUDReportPages.h"

#include "app/FreeDiskSpaceHandler.h"
#include "app/ProgramSettings.h"
#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "diagrams/crud/CRUDGenerator.h"
#include "diagrams/crud/CRUDPageParts.h"
#include "diagrams/render/DiagramLegend.h"
#include "diagrams/render/DiagramPostProcess.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/DateTime.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/MySQLTree.h"
#include "project/model/SQLItem.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace tw {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kInvalidMark = QStringLiteral("id=\"invalid-mark\"");
const QString kInvalidMarkComment = QStringLiteral("<!--id=\"invalid-mark\"-->");
const QString kMatrixStart = QStringLiteral("<div class=\"table1_caption\">");
const QString kLegendDivStart = QStringLiteral("<div class=\"legend_color\">");

QString withSlash(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString readText(const QString& file)
{
    rtl::StringList lines;
    LoadStringsRetrying(lines, file);
    return lines.text();
}

QString urlDecoded(const QString& s)
{
    return QUrl::fromPercentEncoding(s.toUtf8());
}

// A value for a single-quoted script string inside a double-quoted attribute.
QString scriptQuoted(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return HTMLEscape(r);
}

QString standardLegend()
{
    return QStringLiteral(
               "<div class=\"legend_color\"><span class=\"col_create legend_item\">C</span><span "
               "class=\"legend_text\">- Create,</span>") +
           kCRLF + QStringLiteral("<span class=\"col_read legend_item\">R</span><span class=\"legend_text\">- Read,</span>") +
           kCRLF +
           QStringLiteral("<span class=\"col_update legend_item\">U</span><span class=\"legend_text\">- Update,</span>") +
           kCRLF +
           QStringLiteral("<span class=\"col_delete legend_item\">D</span><span class=\"legend_text\">- Delete</span></div>");
}

QString filterBox()
{
    return QStringLiteral("<div class=\"filter_box\" id=\"filter_box\">") + QStringLiteral("Filter: ") +
           QStringLiteral("<input id=\"filter-c\" type=\"checkbox\" title=\"CREATE\"><span title=\"CREATE\">C</span>") +
           QStringLiteral("<input id=\"filter-r\" type=\"checkbox\" title=\"READ\"><span title=\"READ\">R</span>") +
           QStringLiteral("<input id=\"filter-u\" type=\"checkbox\" title=\"UPDATE\"><span title=\"UPDATE\">U</span>") +
           QStringLiteral("<input id=\"filter-d\" type=\"checkbox\" title=\"DELETE\"><span title=\"DELETE\">D</span></div>");
}

// Copies into the report folder after the free-space check; false when the copy failed.
bool copyInto(const QString& source, const QString& target)
{
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    if (QFileInfo::exists(target))
        QFile::remove(target);
    return GetOutOfFreeDiskSpaceFileHandler().CopyFile(source, target, false);
}

void removeIfExists(const QString& file)
{
    if (QFileInfo::exists(file))
        QFile::remove(file);
}

// The ids of the elements of an SVG file, in document order (for the page
// script that highlights the call tree's elements).
QStringList svgElementIds(const QString& svgFile)
{
    QStringList ids;
    QFile f(svgFile);
    if (!f.open(QIODevice::ReadOnly))
        return ids;
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression re(QStringLiteral("<[A-Za-z][^<>]*?\\sid=\"([^\"]*)\""));
    for (auto it = re.globalMatch(text); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

} // namespace

QString ScriptSourceLinkTemplate(const QString& key)
{
    return key + QStringLiteral("_sc.html#line_%d\" target=\"src_code");
}


void RewriteImageMapLinks(const QString& pageFile, const QString& mapFile, const QString& linkTemplate)
{
    if (!QFileInfo::exists(pageFile))
        return;
    const QString page = readText(pageFile);
    const qsizetype a = page.indexOf(QLatin1String("<area "));
    const qsizetype b = page.indexOf(QLatin1String("</map>"));
    if (a < 0 || b < 0 || b <= a)
        return;
    QString part = page.mid(a, b - a);
    static const QRegularExpression re(QStringLiteral("(href=\"[^\\s]*#LINE_(\\d+)#[^\"]*\")"));
    const QString snapshot = part;
    for (auto it = re.globalMatch(snapshot); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        part.replace(m.captured(1), QStringLiteral("href=\"") +
                                        QString(linkTemplate).replace(QLatin1String("%d"),
                                                                      QString::number(m.captured(2).toInt())) +
                                        QLatin1Char('"'));
    }
    rtl::StringList out;
    out.setText(part);
    SaveStringsCheckedEnc(out, mapFile, nullptr);
}

void WriteScriptCRUDPage(const QString& folderIn, const QString& key, const QString& linkTemplate, int codeId,
                         double lastAnalyzed, bool legend, const QString& crudFolder, const QString& callTreeFolder)
{
    const QString folder = withSlash(folderIn);
    const QString source = withSlash(crudFolder) + QFileInfo(CodeIdToFileName(codeId)).completeBaseName() +
                           QStringLiteral(".html");
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists() || rtl::QDateTimeToDateTime(sourceInfo.lastModified()) < lastAnalyzed)
        return;
    const QString src = readText(source);
    const qsizetype matrixAt = src.indexOf(kMatrixStart);
    const qsizetype bodyEnd = matrixAt < 0 ? -1 : src.indexOf(QLatin1String("</body>"), matrixAt);
    if (matrixAt < 0 || bodyEnd < 0)
        return;
    const TOptionRec& o = CurrentOptions();
    const bool svg = o.DIAGRAM_Output == 3;

    // 1-4: head, invalid marker, filter box, matrix.
    QString text;
    const qsizetype styleAt = src.indexOf(QLatin1String("<style "));
    const qsizetype scriptEnd = styleAt < 0 ? -1 : src.indexOf(QLatin1String("</script>"), styleAt);
    if (styleAt >= 0 && scriptEnd >= 0)
        text = src.mid(styleAt, scriptEnd + 9 - styleAt) + kCRLF;
    if (src.contains(kInvalidMark))
        text += kCRLF + kInvalidMarkComment + kCRLF;
    // The matrix starts its own line: its caption line gets the legend switch.
    text += filterBox() + kCRLF;
    text += src.mid(matrixAt, bodyEnd - matrixAt);

    // 5: the links. Each link is rewritten where it stands: a table's later
    // links carry the same attribute as its first and lose it.
    static const QRegularExpression linkRe(QStringLiteral("(href=\"[^\\s]*%23LINE_(\\d+)%23(\\w+[^\"]*\"))"));
    const QString snapshot = text;
    text.clear();
    QString legendImage, tempFile;
    QStringList copied, svgIds;
    qsizetype done = 0;
    int n = 0;
    for (auto it = linkRe.globalMatch(snapshot); it.hasNext(); ++n) {
        const QRegularExpressionMatch m = it.next();
        text += snapshot.mid(done, m.capturedStart(1) - done);
        done = m.capturedEnd(1);
        if (tempFile.isEmpty()) {
            tempFile = MakeSystemTempFile(folder, QStringLiteral("Cal"));
            if (!tempFile.isEmpty()) {
                legendImage = QFileInfo(tempFile).path() + QLatin1Char('/') + QFileInfo(tempFile).completeBaseName() +
                              QStringLiteral(".png");
                SaveDiagramLegendImage(legendImage, o, 1);
            }
        }
        const int line = urlDecoded(m.captured(2)).toInt();
        const QString rest = urlDecoded(m.captured(3));
        const qsizetype tableAt = rest.indexOf(QLatin1String("TABLE "));
        if (tableAt < 0) {
            text += QStringLiteral("href=\"") + QString(linkTemplate).replace(QLatin1String("%d"), QString::number(line)) +
                    QLatin1Char('"');
            continue;
        }
        const qsizetype from = tableAt + 6;
        const qsizetype quote = rest.indexOf(QLatin1Char('"'), from);
        const QString table = rest.mid(from, quote < 0 ? -1 : quote - from);
        const QString page = withSlash(callTreeFolder) + DiagramFileKey(table) + QStringLiteral(".html");
        if (!QFileInfo::exists(page))
            continue;
        const QString image = QFileInfo(page).completeBaseName() + DiagramImageFileExt(page);
        if (copied.contains(image) || !copyInto(QFileInfo(page).path() + QLatin1Char('/') + image, folder + image))
            continue;
        text += QStringLiteral("id = \"") + QString::number(n) +
                QStringLiteral("\" href=\"javascript:;\" onclick=\"show_call_tree(this, '") + scriptQuoted(image) +
                QStringLiteral("', 'Call Tree for table: ") + scriptQuoted(TextAfterFirstDot(table)) +
                QStringLiteral("', '") + scriptQuoted(QFileInfo(legendImage).fileName()) + QStringLiteral("');\"");
        RewriteImageMapLinks(page, folder + QFileInfo(page).completeBaseName() + QStringLiteral(".map"), linkTemplate);
        copied << image;
        if (svg)
            for (const QString& id : svgElementIds(folder + image))
                svgIds << QLatin1Char('"') + QString(id).replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
                              QLatin1Char('"');
    }
    text += snapshot.mid(done);
    if (!tempFile.isEmpty())
        QFile::remove(tempFile);

    // 6: the SVG ids.
    if (svg)
        text += kCRLF + QStringLiteral("<script>") + kCRLF + QStringLiteral("var svgIDs = [") + svgIds.join(QLatin1Char(',')) +
                QStringLiteral("]") + kCRLF + QStringLiteral("window.useSVG = true") + kCRLF +
                QStringLiteral("highlightOption = ") + (o.CALLTREE_Highlight ? QStringLiteral("true") : QStringLiteral("false")) +
                kCRLF + QStringLiteral("</script>");

    // 7: the image maps and the pop-up.
    rtl::StringList lines;
    lines.setText(text);
    if (copied.isEmpty()) {
        removeIfExists(legendImage);
    } else {
        for (const QString& image : std::as_const(copied)) {
            const QString map = folder + QFileInfo(image).completeBaseName() + QStringLiteral(".map");
            if (!QFileInfo::exists(map) || QFileInfo(map).size() == 0)
                continue;
            rtl::StringList mapLines;
            LoadStringsRetrying(mapLines, map);
            lines.add(QStringLiteral("<map name=\"") + HTMLEscape(image) + QStringLiteral("\">"));
            lines.addStrings(mapLines);
            lines.add(QStringLiteral("</map>"));
            QFile::remove(map);
        }
        AddCallTreePopup(&lines, legend, svg);
    }

    // 8: the legend switch after the matrix caption.
    const QString caption = QStringLiteral("<div class=\"table1_caption\">Matrix 1: Data Object");
    for (int i = 0; i + 1 < lines.count(); ++i)
        if (lines[i] == caption)
            lines.setStrings(i + 1, lines[i + 1] +
                                        QStringLiteral("<span style=\"margin-left: 40px; font-weight: normal;\"><label>") +
                                        QStringLiteral("<input type=\"checkbox\"") +
                                        (o.CRUD_ShowLegend ? QStringLiteral(" checked") : QString()) +
                                        QStringLiteral(" onclick=\"show_legend_onclick(this);\">Show legend</label></span>"));
    // 9: the standard legend where the page has none.
    if (!lines.text().contains(kLegendDivStart, Qt::CaseInsensitive)) {
        const int at = lines.indexOf(QStringLiteral("<!-- CRUD_LEGEND -->"));
        if (at >= 0) {
            lines.setStrings(at, standardLegend());
        } else {
            const int before = lines.indexOf(QStringLiteral("<a name=\"table2\"></a>"));
            if (before > 0)
                lines.setStrings(before - 1, standardLegend() + kCRLF);
        }
    }
    // 10: every legend gets its id and display.
    text = lines.text();
    static const QRegularExpression legendRe(QRegularExpression::escape(kLegendDivStart),
                                             QRegularExpression::CaseInsensitiveOption);
    text.replace(legendRe, QStringLiteral("<div class=\"legend_color\" id=\"diagram_legend\"") +
                               (o.CRUD_ShowLegend ? QString() : QStringLiteral(" style=\"display: none;\"")) +
                               QStringLiteral(">"));
    lines.setText(text);
    // 11: the legend script.
    for (const char* l : {"<script>", "function show_legend_onclick(obj)", "{", "  var obj_legend = null;",
                          "  obj_legend = document.getElementById(\"diagram_legend\");", "  if ( obj_legend != null )",
                          "  {", "    if ( obj.checked )", "      obj_legend.style.display = \"\";", "    else",
                          "      obj_legend.style.display = \"none\";", "  }", "}", "</script>"})
        lines.add(QString::fromLatin1(l));
    SaveReportPage(lines, folder + QStringLiteral("CRUD.html"));
}

// ---- the CRUD2 page -------------------------------------------------------------------

namespace {

// Matches with the engine of the assembly: lazy, letter case ignored, the dot
// matching line breaks.
QRegularExpression lazyRe(const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::InvertedGreedinessOption |
                                           QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
}

QString joinedGroups(const QRegularExpression& re, const QString& text, int group, TProjectReportGenerator& g)
{
    QString out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        g.ProcessMessagesThrottled();
        out += it.next().captured(group);
    }
    return out;
}

} // namespace

bool BuildCRUD2Matrices(TProjectReportGenerator& g, const QString& folderIn, int projectId, rtl::StringList* out,
                        const QString& crud2FolderIn)
{
    if (!out)
        return false;
    const QString folder = withSlash(folderIn), crud2Folder = withSlash(crud2FolderIn);
    g.LogLine(QString(), ltNormal);
    g.LogLine(PickLangText(QStringLiteral("CRUD2/CRUD2/")), ltNormal);
    TAnalysisDatabase* db = g.Project() ? g.Project()->AnalysisDatabase() : nullptr;
    if (!db)
        return false;
    const TOptionRec& o = CurrentOptions();
    TASQLite3Query q(db->_DB);
    // The id list is the run's own integers; the query checks every element again.
    db->PrepareQueryCRUD2ForReport(projectId, &q, g.FIncludedCodeIDListSerialized, false);
    q.Open();
    if (q.Eof())
        return false;

    // Our diagram pages write the anchor with two blanks before its class and
    // pass the pop-up's values as attribute-escaped JSON strings: both forms match.
    const QRegularExpression titleRe = lazyRe(QStringLiteral("(<a\\s+class=\"crud_link\".*>(.*)</a>)"));
    const QRegularExpression imageRe = lazyRe(QStringLiteral("this, (?:'|&quot;)(.*)(?:'|&quot;),"));
    const QRegularExpression legendNameRe = lazyRe(QStringLiteral("(, (?:'|&quot;).*){3}(.*)(?:'|&quot;)\\);"));
    const QRegularExpression matrixRe = lazyRe(QStringLiteral("(<!--REP_DATA_BEGIN-->(.*)<!--REP_DATA_END-->)"));
    const QRegularExpression legendRe = lazyRe(QStringLiteral("<div class=\"legend_color\"(.*)</span></div>"));
    const QRegularExpression styleRe = lazyRe(QStringLiteral("<style( type=\"text/css\")*>(.*)\n</style>"));
    const QRegularExpression scriptRe = lazyRe(QStringLiteral("(\n<script.*>(.*)\n</script>)"));
    const QRegularExpression popupRe = lazyRe(QStringLiteral("(<div id=\"crudcalltree\".*\n</div>)"));
    const QRegularExpression filterRe = lazyRe(QStringLiteral("(<div class=\"filter_box\" id=\"filter_box\">(.*)</div>)"));

    rtl::StringList ids, selector, matrices;
    ids.add(QStringLiteral("<script>"));
    for (const char* l : {"<table>", "<tr>", "  <th style=\"height: 32px; vertical-align: middle;\">Data Object</th>",
                          "</tr>", "<tr>", "  <td class=\"table_no_border\" style=\"height: 2px;\"></td>", "</tr>"})
        selector.add(QString::fromLatin1(l));
    QString styles, scripts, popup, filter, firstName, firstMatrix, objects;
    QJsonArray menuRows;
    bool invalid = false, even = true;
    int c = 0, row = 0;
    g.Counters.FCRUD2Count = 0;
    for (; !q.Eof(); q.Next()) {
        // 1.
        if (g.IsAborted()) {
            out->clear();
            return false;
        }
        if (++row % 10 == 0)
            g.StepProgress();
        g.ProcessMessagesThrottled();
        const QString fullName = q.FieldText(QStringLiteral("Node2"));
        const QString displayName = TextAfterFirstDot(fullName);
        g.LogLine(QStringLiteral("  ") + displayName, ltInformation);
        // 2.
        const QString pageFile = crud2Folder + DiagramFileKey(fullName) + QStringLiteral(".html");
        if (!QFileInfo::exists(pageFile))
            continue;
        rtl::StringList pageLines;
        LoadStringsRetrying(pageLines, pageFile);
        QString page = pageLines.text();
        if (page.contains(kInvalidMark))
            invalid = true;
        // 3.
        const QString found = ExtractLocateInSourceObjects(page);
        if (!found.isEmpty()) {
            const QString tail = objects.right(2);
            objects += (tail.contains(QLatin1Char('}')) && !tail.contains(QLatin1Char(',')) ? QStringLiteral(",") + kCRLF
                                                                                             : kCRLF) +
                       found;
        }
        TCRUDGenerator::DelOldCrudNodesFromCRUD2(pageLines);
        // The emptied block would join the call tree pop-up to the page's scripts.
        page = pageLines.text().replace(QStringLiteral("<script></script>"), QString());
        // 4. The title link with its call tree and legend images.
        QString title = HTMLEscape(displayName);
        const QRegularExpressionMatch tm = titleRe.match(page);
        if (tm.hasMatch()) {
            QString link = tm.captured(1);
            link.replace(QStringLiteral("<a"), QStringLiteral("<a id=\"call_onclick_") + QString::number(c) +
                                                   QStringLiteral("\" "));
            const QRegularExpressionMatch im = imageRe.match(link);
            const QString image = im.hasMatch() ? HTMLUnescape(im.captured(1)) : QString();
            const QString imageName = QFileInfo(image).fileName();
            if (!imageName.isEmpty() && QFileInfo::exists(crud2Folder + imageName) &&
                copyInto(crud2Folder + imageName, folder + imageName)) {
                title = link;
                const QRegularExpressionMatch lm = legendNameRe.match(link);
                const QString legendName = lm.hasMatch() ? lm.captured(2) : QString();
                const QString legendFile = QFileInfo(HTMLUnescape(legendName)).fileName();
                if (!legendName.isEmpty() &&
                    !(!legendFile.isEmpty() && QFileInfo::exists(crud2Folder + legendFile) &&
                      copyInto(crud2Folder + legendFile, folder + legendFile)))
                    title.replace(legendName, QString());
            }
        }
        // 5. The matrix.
        const QRegularExpressionMatch mm = matrixRe.match(page);
        QString matrix = mm.hasMatch() ? mm.captured(1) : QString();
        if (matrix.isEmpty())
            continue;
        const unsigned N = g.Counters.FCRUD2Count;
        const QRegularExpressionMatch gm = legendRe.match(page);
        QString legend = gm.hasMatch() ? gm.captured(0).replace(QStringLiteral("class=\"legend\""),
                                                                 QStringLiteral("style=\"padding-top: 6px; padding-bottom: 4px;\""))
                                       : standardLegend();
        legend.replace(QStringLiteral("class=\"legend_color\""),
                       QStringLiteral("class=\"legend_color\" id=\"crud2_table_") + QString::number(c) +
                           QStringLiteral("_legend\"") + (o.CRUD_ShowLegend ? QString() : QStringLiteral(" style=\"display: none;\"")));
        const QString numbered = QStringLiteral("<table class=\"wrapped rep_table\" parsid=\"summary_") + QString::number(N) +
                                 QStringLiteral("\" name=\"matrix-1\" width=\"100%\">");
        matrix.replace(QStringLiteral("<table style=\"margin-left: 10px\" class=\"wrapped rep_table\" parsid=\"summary\" "
                                      "name=\"matrix-1\">"),
                       numbered);
        // The pages of our diagram generation start the table without the margin.
        matrix.replace(QStringLiteral("<table class=\"wrapped rep_table\" parsid=\"summary\" name=\"matrix-1\">"), numbered);
        matrix.replace(QStringLiteral("'summary'"), QStringLiteral("'summary_") + QString::number(N) + QLatin1Char('\''));
        matrix.replace(QStringLiteral("&quot;summary&quot;"),
                       QStringLiteral("&quot;summary_") + QString::number(N) + QStringLiteral("&quot;"));
        matrix.replace(QStringLiteral("processNodeClick(event, 0"), QStringLiteral("processNodeClick(event, ") + QString::number(N));
        matrix += kCRLF + legend + kCRLF;
        // 6.
        ++g.Counters.FCRUD2Count;
        // 7. Placing it.
        const QString cs = QString::number(c);
        if (ids.count() == 1)
            ids.add(QStringLiteral("  var ids = ["));
        else if (ids.count() > 2)
            ids.setStrings(ids.count() - 1, ids[ids.count() - 1] + QLatin1Char(','));
        ids.add(QStringLiteral("    [\"crud2_table_%1\", \"crud2_table_link_top_%1\", \"crud2_table_margin_%1\", "
                               "\"crud2_table_%1_link\", \"crud2_table_%1_legend\"]")
                    .arg(cs));
        matrices.add(QStringLiteral("        <tr id=\"crud2_table_") + cs + QLatin1Char('"') +
                     (c >= 1 ? QStringLiteral(" style=\"display: none;\"") : QString()) + QLatin1Char('>'));
        matrices.add(QStringLiteral("          <td class=\"td_as_body\">"));
        matrices.add(QStringLiteral("            <div><a name=\"crud2_table_") + cs + QStringLiteral("\"></a></div>"));
        matrices.add(QStringLiteral("            <div id=\"DiagramTitle\" style=\"font-weight: bold; margin-top: 6px; "
                                    "margin-bottom: 6px;\">Data Object Name: ") +
                     title + QStringLiteral("</div>"));
        matrices.add(QStringLiteral("            <div align=\"left\">") + matrix + QStringLiteral("</div>"));
        matrices.add(QStringLiteral("          </td>"));
        matrices.add(QStringLiteral("        </tr>"));
        matrices.add(QStringLiteral("        <tr id=\"crud2_table_margin_") + cs +
                     QStringLiteral("\" style=\"display: none;\"><td class=\"table_no_border\" style=\"height: "
                                    "8px;\"></td></tr>"));
        QString objectScripts;
        if (c == 0) {
            const QString s = joinedGroups(styleRe, page, 2, g);
            const QString j = joinedGroups(scriptRe, page, 2, g);
            const QRegularExpressionMatch pm = popupRe.match(page);
            popup = pm.hasMatch() ? pm.captured(1) : QString();
            const QRegularExpressionMatch fm = filterRe.match(page);
            if (fm.hasMatch())
                filter = QStringLiteral("<div class=\"filter_box\" id=\"filter_box\">") + fm.captured(2) +
                         QStringLiteral("</div>");
            if (!s.isEmpty())
                styles = QStringLiteral("<style>") + s + QStringLiteral("</style>") + kCRLF;
            if (!j.isEmpty())
                scripts = QStringLiteral("<script>") + j + QStringLiteral("</script>") + kCRLF;
            firstName = displayName;
            firstMatrix = matrix;
            objectScripts = scripts;
        } else {
            objectScripts = joinedGroups(scriptRe, page, 2, g);
        }
        if (const std::optional<QJsonArray> menu = ReadPageNodeExtInfo(objectScripts, g.FIncludedCodeIdList))
            menuRows.append(*menu);
        selector.add(QStringLiteral("<tr> <td class=\"") + (even ? QStringLiteral("even_line ") : QString()) +
                     QStringLiteral("obj_name\">"));
        selector.add(QStringLiteral("  <div>"));
        selector.add(QStringLiteral("    <a href=\"javascript:\" onClick=\"showCRUD2_local(this, 'crud2_table_") + cs +
                     QStringLiteral("', 'call_onclick_") + cs + QStringLiteral("')\" id=\"crud2_table_") + cs +
                     QStringLiteral("_link\">") + HTMLEscape(displayName) + QStringLiteral("</a>"));
        selector.add(QStringLiteral("  </div>"));
        selector.add(QStringLiteral("</td> </tr>"));
        ++c;
        even = !even;
    }
    // 8-10.
    selector.add(QStringLiteral("</table>"));
    if (c == 0)
        return false;
    out->add(styles);
    if (c < 2) {
        out->add(QString());
        out->add(QStringLiteral("      <table class=\"rep_table\">"));
        out->add(QStringLiteral("        <tr>"));
        out->add(QStringLiteral("          <td class=\"td_as_body\">"));
        if (!filter.isEmpty())
            out->add(filter);
        out->add(QStringLiteral("            <div style=\"font-weight: bold; margin-top: 6px;\">") + HTMLEscape(firstName) +
                 QStringLiteral("</div>"));
        out->add(QStringLiteral("            <div class=\"even_line\" align=\"center\">") + firstMatrix +
                 QStringLiteral("</div>"));
        out->add(QStringLiteral("          </td>"));
        out->add(QStringLiteral("        </tr>"));
        out->add(QStringLiteral("      </table>"));
    } else {
        for (const char* l : {"<table class=\"rep_table table_no_border\">", "  <tr>", "    <td class=\"table_no_border\">"})
            out->add(QString::fromLatin1(l));
        out->addStrings(selector);
        for (const char* l : {"    </td>", "    <td class=\"table_no_border\">", "      <table>", "        <tr>"})
            out->add(QString::fromLatin1(l));
        AppendReportSelectorHTML(*out, true, true, QStringLiteral("picture_style_click_local"), QStringLiteral("checkbox"),
                                 true, o.CRUD_ShowLegend);
        out->add(QStringLiteral("        </tr>"));
        out->add(QStringLiteral("        <tr><td class=\"table_no_border\" style=\"height: 2px;\"></td></tr>"));
        if (!filter.isEmpty()) {
            out->add(QStringLiteral("        <tr><td class=\"even_line\">"));
            out->add(filter);
            out->add(QStringLiteral("        </td></tr>"));
        }
        out->addStrings(matrices);
        for (const char* l : {"      </table>", "    </td>", "  </tr>", "</table>"})
            out->add(QString::fromLatin1(l));
        out->insert(0, QStringLiteral("</script>"));
        out->insert(0, QStringLiteral("  load_diagram_page(\"#92241C\", \"\", \"\", \"\", \"crud2_table_0_link\");"));
        out->insert(0, QStringLiteral("<script>"));
    }
    // 11.
    if (ids.count() > 1) {
        ids.add(QStringLiteral("  ]"));
        ids.add(QString());
        AppendCRUD2Scripts(&ids);
    }
    ids.add(QStringLiteral("</script>"));
    out->addStrings(ids);
    out->add(popup);
    // 12.
    out->insert(0, QStringLiteral("<script>") + kCRLF + CRUDNodeExtInfoScript(objects) + kCRLF +
                       TCRUDGenerator::AddCrudNodePopupMenu() + kCRLF + QStringLiteral("</script>"));
    // 13.
    out->add(ReplacePageNodeExtInfo(scripts, menuRows));
    // 14.
    // The body holds no body tag: the notice goes in front of its first line.
    if (invalid)
        InsertDiagramInvalidMark(*out, -1);
    return true;
}

void WriteCRUD2Page(const QString& fileName, const rtl::StringList& body)
{
    removeIfExists(fileName);
    rtl::StringList page;
    for (const char* l : {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">",
                          "<html>", "", "<head>", "<title></title>"})
        page.add(QString::fromLatin1(l));
    page.add(QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + ReportMetaCharset() +
             QStringLiteral("\">"));
    // The matrices' scripts are plain loops: the page loads no query library.
    for (const char* l :
         {"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">", "<link href=\"trnw.css\" rel=\"stylesheet\">",
          "<script language=\"JavaScript\" src=\"common.js\" type=\"text/javascript\"></script>",
          "<link rel=\"stylesheet\" type=\"text/css\" href=\"libs/ExtJS/resources/css/ext-all.css\"/>",
          "<script language=\"JavaScript\" type=\"text/javascript\" src=\"libs/ExtJS/adapter/ext/ext-base.js\"></script>",
          "<script language=\"JavaScript\" type=\"text/javascript\" src=\"libs/ExtJS/ext-all.js\"></script>", "</head>", "",
          "<body style=\"border-left: 0; border-top: 0; margin: 15px 10px 15px 10px;\">", "",
          "<a name=\"diagram_home\"></a>", "",
          "<div class=\"subtitle\" style=\"margin-bottom: 15px;\"><span style=\"color: #92241C\">CRUD2 type "
          "MATRIX</span></div>"})
        page.add(QString::fromLatin1(l));
    page.addStrings(body);
    page.add(ReportFooterHtml(true));
    AppendFixedBottomMenu(&page);
    page.add(QString());
    page.add(QStringLiteral("</body>"));
    page.add(QStringLiteral("</html>"));
    SaveReportPage(page, fileName);
}

void MakeCRUD2Page(TProjectReportGenerator& g, const QString& folder, const QString& pageName, bool anyCRUD)
{
    g.Counters.FCRUD2Count = 0;
    const TObjectOptionsRec& opt = ReportOptions();
    const bool wanted = anyCRUD && opt.CodeAudit_Enable && opt.CodeAudit_CRUD2;
    const QString file = withSlash(folder) + pageName;
    if (wanted) {
        rtl::StringList body;
        if (BuildCRUD2Matrices(g, folder, g.Project() ? int(g.Project()->ProjectID) : CurrentProjectID, &body, CRUD2Folder))
            WriteCRUD2Page(file, body);
    }
    ScriptPageFlags().HasCRUD2 = wanted && QFileInfo::exists(file);
}

void InstallCRUDPageWriters(TReportStepWriters& w)
{
    w.CountCRUD2Nodes = [](TProjectReportGenerator& g) {
        TAnalysisDatabase* db = g.Project() ? g.Project()->AnalysisDatabase() : nullptr;
        return db ? db->CountCRUD2Nodes(int(g.Project()->ProjectID), g.FIncludedCodeIDListSerialized) : 0;
    };
    w.CRUD2Page = [](TProjectReportGenerator& g) {
        MakeCRUD2Page(g, g.PageFolder(), QStringLiteral("CRUD2.html"), g.Counters.FCRUDAvail >= 1);
    };
    w.ResolveCRUD2NodeLinks = [](TProjectReportGenerator& g, QString& mainTree) {
        const QString page = g.PageFolder() + QStringLiteral("CRUD2.html");
        if (!QFileInfo::exists(page))
            return;
        ResolveCRUD2NodeLinks(mainTree, page, withSlash(CRUD2Folder));
        TCRUDGenerator::ReplaceCrud2NodeLinks(mainTree, page);
    };
}

} // namespace tw
