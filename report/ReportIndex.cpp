#include "report/ReportIndex.h"

#include "app/FreeDiskSpaceHandler.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "common/TextFields.h"
#include "platform/files/TextFiles.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"
#include "report/ReportTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iterator>

namespace tw {

namespace {

// The product's and the maker's web addresses, without scheme.
const QString kProjectSite = QStringLiteral("www.brindlemoor.example/tarnwell");
const QString kCompanySite = QStringLiteral("www.brindlemoor.example");
const QString kFileAccessHelp = QStringLiteral("https://www.brindlemoor.example/tarnwell/local-file-access");

QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString metaLine()
{
    return QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + ReportMetaCharset() +
           QStringLiteral("\">");
}

QString compatLine(const char* versions)
{
    return QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"") + QLatin1String(versions) +
           QStringLiteral("\">");
}

// An existing page goes first; then the page in UTF-8 with its mark.
void savePage(const rtl::StringList& page, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    SaveReportPage(page, path);
}

void addLines(rtl::StringList& page, std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        page.add(QString::fromUtf8(l));
}

// A name value of the header: the tooltip escaped, the shown text escaped with the product markup.
QString headerValueTitle(const QString& text) { return HTMLCellText(XMLEscape(text)); }
QString headerValueText(const QString& text) { return HTMLCellText(MarkupProductName(XMLEscape(text))); }

QString headerButton(const QString& hint, const QString& call, const QString& image, const QString& size)
{
    return QStringLiteral("<div title=\"%1\"><a href=\"#\" onclick=\"%2; return false;\"><img src=\"%3\" %4 "
                          "border=\"0\"></a></div>")
        .arg(hint, call, image, size);
}

// The path of a list entry below the target: "/" for "\", nothing that climbs out of it.
bool safeRelativePath(QString& path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return false;
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

// The blank-separated fields of a list line (TAB does not separate).
QStringList listFields(const QString& line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString unquoted(QString s)
{
    return s.remove(QLatin1Char('"'));
}

} // namespace

QString EscapeReportMarker(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
}

QString WriteReportIndex(const QString& outputFolder, const QString& pageFolderName, const QString& entryFileName,
                         const QString& startPage, const QString& topFrameFile, const QString& leftFrameFile,
                         const QString& treeFile, const QString& legendFile, const TReportStatusLabels& labels,
                         const QString& projectName, const QString& dateText, const QString& reportName,
                         const QString& author, const QString& comments, bool showLegend, bool broken)
{
    const QString rawPrefix = pageFolderName.isEmpty() ? QString() : pageFolderName + QLatin1Char('/');
    const QString urlPrefix = EscapeHashInUrl(rawPrefix);
    const QString out = withSlash(outputFolder);
    const QString entry = out + entryFileName;
    const TObjectOptionsRec& opt = ReportOptions();

    rtl::StringList page;
    page.add(QStringLiteral("<html>"));
    page.add(QStringLiteral("<head>"));
    page.add(QStringLiteral("<!--PROJECTNAME//") + EscapeReportMarker(projectName) + QStringLiteral("//PROJECTNAME-->"));
    page.add(QStringLiteral("<!--AUTHOR//") + EscapeReportMarker(author) + QStringLiteral("//AUTHOR-->"));
    page.add(QStringLiteral("<title>"));
    page.add(HTMLCellText(EscapeReportMarker(opt.DocTitle)));
    page.add(QStringLiteral("</title>"));
    page.add(metaLine());
    page.add(compatLine("IE=9; IE=8; IE=7;"));
    page.add(QStringLiteral("<script type=\"text/javascript\" src=\"") + urlPrefix + QStringLiteral("common.js\"></script>"));
    page.add(QStringLiteral("</head>"));
    page.add(QString());
    addLines(page, {
        "<script type=\"text/javascript\">",
        "var nodeId = \"\";",
        "var tabId = \"\";",
        "var anchor = \"\";",
        "var doSelectNode = true;",
        "var bottomFrameRows = \"\";",
        "",
        "function navigate(obj)",
        "{",
        "  try",
        "  {",
        "    var w = obj.contentWindow;",
        "    if (doSelectNode == true)",
        "    {",
        "      var m = /.+\\/+(.*)\\.html/i.exec(w.location.href);",
        "      if (m != null)",
        "        selectnode_only(m[1]);",
        "    }",
        "    else if (w.frames.length == 0)",
        "    {",
        "      if (anchor != \"\" && anchor != undefined)",
        "        w.location = w.location.href + \"#\" + anchor;",
        "    }",
        "    else",
        "    {",
        "      if (tabId == \"\" || tabId == undefined)",
        "        tabId = w.tabIdLocal;",
        "      var tv = w.frames[\"tree_view\"];",
        "      if (tv != undefined)",
        "      {",
        "        var folder = /(.*)\\/index_/i.exec(w.location.href);",
        "        var name = /\\/index_(.*).html/i.exec(w.location.href);",
        "        if (folder != null && name != null)",
        "        {",
        "          var url = folder[1] + \"/\" + name[1] + \"_\" + tabId + \".html\";",
        "          if (anchor != \"\" && anchor != undefined)",
        "            url = url + \"#\" + anchor;",
        "          tv.location = url;",
        "        }",
        "      }",
        "    }",
        "  }",
        "  catch (e)",
        "  {",
        "  }",
        "  tabId = \"\";",
        "  anchor = \"\";",
        "  doSelectNode = true;",
        "}",
        "",
        "function setObjectTreeFrameWidth(maxNodeWidth)",
        "{",
        "  var w = window.innerWidth || document.documentElement.clientWidth || document.body.clientWidth;",
        "  var largest = (w > 1024) ? w / 3 : w / 2;",
        "  var width = maxNodeWidth;",
        "  if (width < 400)",
        "    width = 400;",
        "  if (width > largest)",
        "    width = largest;",
        "  document.getElementById(\"main_frameset\").cols = Math.floor(width) + \",*\";",
        "}",
        "</script>",
    });
    page.add(QString());
    page.add(QStringLiteral("<frameset rows=\"89,*\" frameborder=\"yes\" framespacing=\"1\" border=\"1\" "
                            "bordercolor=\"#C8CDDE\">"));
    page.add(QStringLiteral("  <frame src=\"") + urlPrefix + topFrameFile +
             QStringLiteral("\" noresize=\"no\" scrolling=\"no\" style=\"border-style: none\">"));
    page.add(QStringLiteral("  <frameset cols=\"400,*\" frameborder=\"yes\" border=\"4\" style=\"border-style: none\" "
                            "framespacing=\"2\" id=\"main_frameset\">"));
    page.add(QStringLiteral("    <frame name=\"left_frame\" scrolling=\"no\" src=\"") + urlPrefix + leftFrameFile +
             QStringLiteral("\" style=\"border-right: 1px dotted #999999\">"));
    page.add(QStringLiteral("    <frame name=\"page_view\" scrolling=\"auto\" src=\"") + urlPrefix +
             (startPage.isEmpty() ? QStringLiteral("checksecurity.html") : startPage) +
             QStringLiteral("\" style=\"border-left: 1px dotted #999999\" onload=\"navigate(this);\">"));
    page.add(QStringLiteral("  </frameset>"));
    page.add(QStringLiteral("  <noframes>Frame support required!</noframes>"));
    page.add(QStringLiteral("</frameset>"));
    page.add(QStringLiteral("<noframes>Frame support required!</noframes>"));
    page.add(QStringLiteral("</html>"));
    savePage(page, entry);

    WriteTopFramePage(out, rawPrefix + topFrameFile, projectName, reportName, dateText, author, comments, broken);
    WriteLeftFramePage(out, rawPrefix + leftFrameFile, treeFile, legendFile, showLegend);
    WriteLegendPage(out, rawPrefix + legendFile, labels);
    WriteCheckSecurityPage(out + rawPrefix, entryFileName);
    return entry;
}

QString WriteTopFramePage(const QString& outputFolder, const QString& relativePath, const QString& projectName,
                          const QString& reportName, const QString& dateText, const QString& authorIn,
                          const QString& comments, bool broken)
{
    const QString path = withSlash(outputFolder) + relativePath;
    const QString author = authorIn.trimmed();
    QString thirdLabel, thirdValue;
    if (!author.isEmpty()) {
        thirdLabel = PickLangText(QStringLiteral("Author:/Автор:/"));
        thirdValue = HTMLCellText(XMLEscape(author)) + QStringLiteral("&nbsp;&nbsp;&nbsp; ") + dateText;
    } else {
        thirdLabel = PickLangText(QStringLiteral("Generation Date:/Дата генерации:/"));
        thirdValue = dateText;
    }
    if (broken)
        thirdValue += QStringLiteral(" (") + PickLangText(QStringLiteral("The report was broken/Отчёт был прерван/")) +
                      QLatin1Char(')');
    const QString reportLabel = PickLangText(QStringLiteral("Report Name:/Имя отчета:/"));
    const QString projectLabel = PickLangText(QStringLiteral("Project Name:/Имя проекта:/"));
    const QString commentsLabel = PickLangText(QStringLiteral("Comments:/Комментарий:/"));
    auto value = [](const QString& text) {
        return QStringLiteral(" title=\"") + headerValueTitle(text) + QStringLiteral("\">") + headerValueText(text);
    };
    auto buttons = [&](bool expand) {
        QStringList b;
        b << QStringLiteral("<td>") +
                 headerButton(QStringLiteral("Previous"), QStringLiteral("history.back()"), QStringLiteral("previous.png"),
                              QStringLiteral("height=\"21\"")) +
                 QStringLiteral("</td>");
        b << QStringLiteral("<td>") +
                 headerButton(QStringLiteral("Next"), QStringLiteral("history.forward()"), QStringLiteral("next.png"),
                              QStringLiteral("width=\"23\" height=\"21\"")) +
                 QStringLiteral("</td>");
        b << QStringLiteral("<td>") +
                 headerButton(QStringLiteral("Print Page"), QStringLiteral("conPrint()"), QStringLiteral("print.png"),
                              QStringLiteral("width=\"23\" height=\"21\"")) +
                 QStringLiteral("</td>");
        b << QStringLiteral("<td>") +
                 (expand ? headerButton(QStringLiteral("Expand"), QStringLiteral("toggle_expanded(true)"),
                                        QStringLiteral("header_expand.png"),
                                        QStringLiteral("width=\"13\" height=\"13\" vspace=\"4\""))
                         : headerButton(QStringLiteral("Collapse"), QStringLiteral("toggle_expanded(false)"),
                                        QStringLiteral("header_collapse.png"),
                                        QStringLiteral("width=\"13\" height=\"13\" vspace=\"4\""))) +
                 QStringLiteral("</td>");
        return b.join(QString());
    };

    rtl::StringList page;
    addLines(page, {"<html>", "<head>", "<title></title>", "<style type=\"text/css\">",
                    "body { margin: 2px; border: none; padding: 0px; }",
                    "table.top_frm_layout_table { background: #EFEFF7; border-collapse: collapse; }",
                    "table.top_frm_layout_table td, table.top_frm_layout_table th { background: #EFEFF7; "
                    "border: 0px solid #000 !important; padding: 0px; text-align: left; vertical-align: top; "
                    "font-family: Verdana; font-size: 8pt; }",
                    "table.top_frm_layout_table td { font-weight: normal; }",
                    "table.top_frm_layout_table th { font-weight: bold; }",
                    "#top_full_docu_props th { text-align: right; }", "#top_full_buttons td { color: #44678d; }",
                    "#top_collapsed_client th { line-height: 22px; }",
                    "#top_collapsed_client div { height: 22px; overflow: hidden; line-height: 22px; }", "</style>"});
    page.add(metaLine());
    page.add(compatLine("IE=9; IE=8; IE=7;"));
    addLines(page, {"<link rel=\"stylesheet\" type=\"text/css\" href=\"trnw.css\">",
                    "<script type=\"text/javascript\" src=\"common.js\"></script>", "<script type=\"text/javascript\">",
                    "function conPrint(obj)", "{", "  var frame = FindFrame(\"page_view\", top);",
                    "  if (frame != undefined)", "  {", "    frame.focus();", "    frame.print();", "  }", "}",
                    "function edit_focus(obj)", "{", "  if (obj.value == \"Search...\")", "    obj.value = \"\";", "}",
                    "function edit_keypress(obj)", "{", "  var e = window.event;",
                    "  if (e && e.keyCode == 13)", "    button_click(obj);", "}", "function toggle_expanded(e)", "{",
                    "  window.frameElement.parentNode.rows = e ? \"89,*\" : \"40,*\";",
                    "  document.getElementById(\"top_full\").style.display = e ? \"\" : \"none\";",
                    "  document.getElementById(\"top_collapsed\").style.display = e ? \"none\" : \"\";", "}",
                    "function button_click(obj)", "{", "  alert(\"under development\");", "}", "</script>",
                    "</head>", "<body class=\"top_body\">"});
    // The collapsed header.
    page.add(QStringLiteral("<table id=\"top_collapsed\" class=\"top_frm_layout_table\" width=\"100%\" "
                            "style=\"display: none; margin-top: 8px;\">"));
    page.add(QStringLiteral("<tr id=\"top_collapsed_client\">"));
    page.add(QStringLiteral("<td><table class=\"top_frm_layout_table\"><tr><th width=\"100\">") + reportLabel +
             QStringLiteral("</th><td><div><span class=\"title_h2\"") + value(reportName) +
             QStringLiteral("</span></div></td></tr></table></td>"));
    page.add(QStringLiteral("<td><table class=\"top_frm_layout_table\" align=\"right\"><tr><th width=\"100\">") +
             projectLabel + QStringLiteral("</th><td><div") + value(projectName) +
             QStringLiteral("</div></td></tr></table></td>"));
    page.add(QStringLiteral("<td><table class=\"top_frm_layout_table\" align=\"right\"><tr><th width=\"80px\" "
                            "nowrap>") +
             thirdLabel + QStringLiteral("</th><td><div title=\"") + thirdValue + QStringLiteral("\">") + thirdValue +
             QStringLiteral("</div></td></tr></table></td>"));
    page.add(QStringLiteral("<td width=\"115\"><table id=\"top_collapsed_buttons\" style=\"margin-left: 10px;\"><tr>") +
             buttons(true) + QStringLiteral("</tr></table></td>"));
    page.add(QStringLiteral("</tr>"));
    page.add(QStringLiteral("</table>"));
    // The full header.
    page.add(QStringLiteral("<table id=\"top_full\" class=\"top_frm_layout_table\" width=\"100%\" "
                            "style=\"margin-top: 12px;\">"));
    page.add(QStringLiteral("<tr>"));
    page.add(QStringLiteral("<td width=\"40%\"><table id=\"top_full_docu_title\" class=\"top_frm_layout_table\">"));
    page.add(QStringLiteral("<tr><th>") + reportLabel + QStringLiteral("</th></tr>"));
    page.add(QStringLiteral("<tr><td style=\"padding-top: 8px;\"><span class=\"title_h2\"") + value(reportName) +
             QStringLiteral("</span></td></tr>"));
    page.add(QStringLiteral("</table></td>"));
    page.add(QStringLiteral("<td style=\"padding-left: 30px;\"><table id=\"top_full_docu_props\" "
                            "class=\"top_frm_layout_table\">"));
    page.add(QStringLiteral("<tr><th>") + projectLabel + QStringLiteral("</th><td><div style=\"height: 14px; "
                                                                       "overflow: hidden;\"") +
             value(projectName) + QStringLiteral("</div></td></tr>"));
    page.add(QStringLiteral("<tr><th>") + thirdLabel + QStringLiteral("</th><td><div style=\"height: 14px; overflow: "
                                                                     "hidden;\" title=\"") +
             thirdValue + QStringLiteral("\">") + thirdValue + QStringLiteral("</div></td></tr>"));
    page.add(QStringLiteral("<tr><th>") + commentsLabel + QStringLiteral("</th><td>") +
             (comments.trimmed().isEmpty()
                  ? QString()
                  : QStringLiteral("<div style=\"height: 28px; overflow: hidden;\"") + value(comments) +
                        QStringLiteral("</div>")) +
             QStringLiteral("</td></tr>"));
    page.add(QStringLiteral("</table></td>"));
    page.add(QStringLiteral("<td width=\"155\"><table id=\"top_full_buttons\" class=\"top_frm_layout_table\" "
                            "style=\"margin-left: 50px;\">"));
    page.add(QStringLiteral("<tr><td colspan=\"3\" style=\"font-size: 7pt; font-weight: bold; vertical-align: "
                            "bottom;\">") +
             MarkupProductName(QStringLiteral("Tarnwell")) +
             QStringLiteral("</td><td width=\"29\"><a href=\"http://") + kProjectSite +
             QStringLiteral("\" target=\"_blank\" title=\"Click to go to ") + kCompanySite +
             QStringLiteral(" web site\"><img src=\"Tarnwelllogo.png\" width=\"28\" height=\"29\" "
                            "border=\"0\"></a></td></tr>"));
    page.add(QStringLiteral("<tr><td>&nbsp;</td>") + buttons(false) + QStringLiteral("</tr>"));
    page.add(QStringLiteral("</table></td>"));
    page.add(QStringLiteral("</tr>"));
    page.add(QStringLiteral("</table>"));
    page.add(QStringLiteral("</body>"));
    page.add(QStringLiteral("</html>"));
    savePage(page, path);
    return path;
}

QString WriteLeftFramePage(const QString& outputFolder, const QString& relativePath, const QString& treeFile,
                           const QString& legendFile, bool showLegend)
{
    const QString path = withSlash(outputFolder) + relativePath;
    rtl::StringList page;
    addLines(page, {"<html>", "<head>", "<title></title>"});
    page.add(metaLine());
    page.add(compatLine("IE=9; IE=8; IE=7;"));
    page.add(QStringLiteral("</head>"));
    page.add(QStringLiteral("<frameset id=\"left_frameset\" rows=\"") +
             (showLegend ? QStringLiteral("71%,29%") : QStringLiteral("100%,0%")) +
             QStringLiteral("\" frameborder=\"yes\" framespacing=\"2\" border=\"2 px\" bordercolor=\"#C8CDDE\">"));
    page.add(QStringLiteral("  <frame name=\"object_tree\" scrolling=\"no\" src=\"") + treeFile +
             QStringLiteral("\" style=\"border-bottom: 1px dotted #999999\">"));
    page.add(QStringLiteral("  <frame name=\"legend_tree\" id=\"id_legend_tree\" scrolling=\"auto\" src=\"") +
             legendFile + QStringLiteral("\" style=\"border-top: 1px dotted #999999\">"));
    page.add(QStringLiteral("  <noframes>Frame support required!</noframes>"));
    page.add(QStringLiteral("</frameset>"));
    page.add(QStringLiteral("</html>"));
    savePage(page, path);
    return path;
}

QString WriteLegendPage(const QString& outputFolder, const QString& relativePath, const TReportStatusLabels& labels)
{
    const QString path = withSlash(outputFolder) + relativePath;
    const QString bg = ColorToHex(CurrentReportPrefs().Style_Body_BgColor);
    auto caption = [&](const QString& text) {
        return QStringLiteral("<div style=\"position: relative;\"><span class=\"table_caption\" style=\"background-color: ") +
               bg + QStringLiteral("; display: table; left: 8px; top: 6px; position: relative; z-index: 100;\">") +
               PickLangText(text) + QStringLiteral("</span></div>");
    };
    const QString boxStart = QStringLiteral("<div style=\"border: 1px solid black; border-radius: 3px; padding: 11px 12px;\">");
    auto rows = [&](rtl::StringList& page, std::initializer_list<std::pair<const char*, const char*>> items) {
        page.add(QStringLiteral("<table class=\"table_no_border\">"));
        for (const auto& [image, text] : items)
            page.add(QStringLiteral("<tr><td><img src=\"") + QLatin1String(image) +
                     QStringLiteral("\"></td><td style=\"padding-left: 5px; vertical-align: middle;\">") +
                     PickLangText(QString::fromUtf8(text)) + QStringLiteral("</td></tr>"));
        page.add(QStringLiteral("</table>"));
    };

    rtl::StringList page;
    addLines(page, {"<html>", "<head>", "<title></title>"});
    page.add(metaLine());
    page.add(compatLine("IE=9; IE=8; IE=7;"));
    addLines(page, {"<link rel=\"stylesheet\" type=\"text/css\" href=\"trnw.css\">",
                    "<link rel=\"stylesheet\" type=\"text/css\" href=\"Parser_status.css\">", "</head>",
                    "<body style=\"border-top: none; border-right: none; margin-bottom: 0\">"});
    page.add(caption(QStringLiteral("Link and Sync/Синхронизация/")));
    page.add(boxStart);
    page.add(QStringLiteral("<b>") + PickLangText(QStringLiteral("Link type/Тип связи/")) + QStringLiteral("</b>"));
    rows(page, {{"link_type_file.png", "File/Файл/"},
                {"link_type_db.png", "DB/Б.Д./"},
                {"link_type_file_relinked.png", "File (manually linked/relinked)\tФайл (вручную)\t"},
                {"link_type_db_relinked.png", "DB (manually linked/relinked)\tБ.Д. (вручную)\t"},
                {"refresh_remove_link.png", "Removed/Удалено/"}});
    page.add(QStringLiteral("<b>") + PickLangText(QStringLiteral("Refresh and write back/Статус обновления/")) +
             QStringLiteral("</b>"));
    rows(page, {{"refresh_add.png", "Added/Добавлено/"},
                {"refresh_add_error.png", "Added (encoding error)/Добавлено с ошибкой кодирования/"},
                {"refresh_remove_link.png", "Broken/Испорчено/"},
                {"refresh_updated.png", "Updated/Обновлено/"},
                {"refresh_updated_error.png", "Updated (encoding error)/Обновлено с ошибкой кодирования/"},
                {"refresh_up_to_date.png", "Up-to-date/Не требует обновления/"},
                {"refresh_up_to_date_error.png", "Up-to-date (encoding error)/Не требует обновления/"},
                {"write_back_success.png", "Written back/Записано назад/"},
                {"write_back_error.png", "Written back (error)/Записано назад (с ошибкой)/"},
                {"write_back_compile_error.png", "Written back (compile error)/Записано назад (с предупреждением)/"},
                {"write_back_up_to_date.png", "Written back (up-to-date)/Записано назад (нет необходимости)/"}});
    page.add(QStringLiteral("<b>") + PickLangText(QStringLiteral("Script Status/Статус скрипта/")) + QStringLiteral("</b>"));
    rows(page, {{"synch_user_modified.png", "Modified/Модифицирован/"},
                {"synch_user_formatted.png", "Formatted/Форматирован/"}});
    page.add(QStringLiteral("</div>"));
    page.add(QStringLiteral("<p></p>"));
    page.add(caption(QStringLiteral("Parser Status/Статус парсера/")));
    page.add(boxStart);
    const std::pair<const QString*, const char*> statuses[] = {
        {&labels.Ok, " = analyzed, code OK"},
        {&labels.Error, " = analysis stoped, parser errors reported"},
        {&labels.New, " = new code, not analyzed"},
        {&labels.Modified, " = code modified, not analyzed"},
        {&labels.Skipped, " = analysis skipped, code not supported by parser"}};
    for (const auto& [label, text] : statuses)
        page.add(QStringLiteral("<div><span style=\"margin-left: 10; display: inline-block; width: 55px;\">") + *label +
                 QStringLiteral("</span><span>") + QLatin1String(text) + QStringLiteral("</span></div>"));
    page.add(QString());
    // The artefact columns of the report tree, as a staircase of line cells.
    const char* const columns[] = {"&nbsp;Autofix available",        "&nbsp;Code Review report available",
                                   "&nbsp;Flagged Code Metrics available", "&nbsp;Pseudocode generated",
                                   "&nbsp;CRUD1 matrix generated",   "&nbsp;Flowchart(s) generated",
                                   "&nbsp;Call Tree generated"};
    const int n = int(std::size(columns));
    const QString lineCell = QStringLiteral("leg_table_no_border td_legend_frame");
    page.add(QStringLiteral("<table class=\"table_no_border\" style=\"margin-left: 15; margin-top: 10px;\" "
                            "cellspacing=\"0\" cellpadding=\"0\">"));
    for (int step = 0; step < n; ++step) {
        QString row = QStringLiteral("<tr>");
        for (int c = 0; c < n; ++c) {
            if (c < step)
                row += QStringLiteral("<td class=\"LineVertical ") + lineCell + QStringLiteral("\"></td>");
            else if (c == step)
                row += QStringLiteral("<td class=\"LineCorner ") + lineCell + QStringLiteral("\"></td>");
            else
                row += QStringLiteral("<td class=\"LineHorizontal ") + lineCell + QStringLiteral("\"></td>");
        }
        row += QStringLiteral("<td class=\"LineHorizontal ") + lineCell + QStringLiteral("\" nowrap>") +
               QLatin1String(columns[step]) + QStringLiteral("</td></tr>");
        page.add(row);
    }
    QString marks = QStringLiteral("<tr style=\"height: 12px;\">");
    marks += QStringLiteral("<td class=\"RadioCheckRed\"></td><td class=\"RadioCheckRed\"></td>"
                            "<td><img src=\"radio_check_red.gif\"></td>");
    for (int c = 3; c < n; ++c)
        marks += QStringLiteral("<td class=\"RadioCheck\"></td>");
    marks += QStringLiteral("<td></td></tr>");
    page.add(marks);
    auto explain = [&](int from, const char* image, const char* text) {
        QString row = QStringLiteral("<tr>");
        for (int c = 0; c < n; ++c)
            row += c >= from ? QStringLiteral("<td><img src=\"") + QLatin1String(image) + QStringLiteral("\"></td>")
                             : QStringLiteral("<td></td>");
        row += QStringLiteral("<td class=\"") + lineCell + QStringLiteral("\" width=\"20px\" nowrap>") +
               QLatin1String(text) + QStringLiteral("</td></tr>");
        page.add(row);
    };
    explain(0, "radio_uncheck.gif", "&nbsp;not detected");
    explain(n - 3, "radiooncirlegray.gif", "&nbsp;detected, but not generated");
    explain(n - 3, "radiooncirlered.gif", "&nbsp;invalid");
    page.add(QStringLiteral("</table>"));
    page.add(QStringLiteral("</div>"));
    page.add(QStringLiteral("</body>"));
    page.add(QStringLiteral("</html>"));
    savePage(page, path);
    return path;
}

void WriteCheckSecurityPage(const QString& pageFolder, const QString& entryFileName)
{
    const QString path = withSlash(pageFolder) + QStringLiteral("checksecurity.html");
    // The command names the entry page by its full path, quoted for the shell.
    QString entryPath = QDir(pageFolder).absoluteFilePath(QStringLiteral("../") + entryFileName);
    entryPath = QDir::cleanPath(entryPath);
    QString quoted;
    for (const QChar c : entryPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    const QString entry = JsStringText(XMLEscape(quoted));
    rtl::StringList page;
    page.add(QStringLiteral("<html>"));
    page.add(QStringLiteral("<head>"));
    page.add(QStringLiteral("<title>") + HTMLCellText(EscapeReportMarker(ReportOptions().DocTitle)) +
             QStringLiteral("</title>"));
    page.add(metaLine());
    page.add(compatLine("IE=8; IE=7;"));
    addLines(page, {"<link rel=\"stylesheet\" type=\"text/css\" href=\"libs/ExtJS/resources/css/ext-all.css\">",
                    "<script type=\"text/javascript\" src=\"libs/ExtJS/adapter/ext/ext-base.js\"></script>",
                    "<script type=\"text/javascript\" src=\"libs/ExtJS/ext-all.js\"></script>",
                    "<script type=\"text/javascript\" src=\"common.js\"></script>", "<script type=\"text/javascript\">",
                    "function securityIsOk()", "{", "  try", "  {", "    var id = top.nodeId;", "  }", "  catch (e)",
                    "  {", "    return false;", "  }", "  return true;", "}", "", "function showSecurityMessage()", "{",
                    "  if (!window.chrome || securityIsOk())", "    return;", "  var browser = \"Chromium\";",
                    "  var program = \"chromium\";", "  var brands = navigator.userAgentData ? navigator.userAgentData.brands : [];",
                    "  for (var i = 0; i < brands.length; i++)", "    if (brands[i].brand == \"Google Chrome\")", "    {",
                    "      browser = \"Chrome\";", "      program = \"google-chrome\";", "    }",
                    "  if (navigator.userAgent.indexOf(\"OPR/\") >= 0)", "  {",
                    "    browser = \"Opera\";", "    program = \"opera\";", "  }"});
    page.add(QStringLiteral("  var text = browser + \" prevents the display of the content of a documentation because "
                            "of its structure and \" + browser + \"'s own behavior.<br><br>\" +"));
    page.add(QStringLiteral("    \"Please run \" + browser + \" from the command line as:<br><b>\" + program + "
                            "\" --allow-file-access-from-files &quot;") +
             entry + QStringLiteral("&quot;</b><br><br>\" +"));
    page.add(QStringLiteral("    \"Or open the report from the Project Report Assistant of Tarnwell, which starts the "
                            "browser with allow-file-access-from-files.<br><br>\" +"));
    page.add(QStringLiteral("    \"<a href=\\\"") + kFileAccessHelp +
             QStringLiteral("\\\" target=\\\"_top\\\">Why does the browser behave like this?</a>\";"));
    addLines(page, {"  var box = Ext.Msg.show({", "    title: \"Browser Notification\",", "    msg: text,",
                    "    width: 500,", "    modal: false,", "    buttons: Ext.Msg.OK,", "    icon: Ext.MessageBox.WARNING",
                    "  });", "  var el = box.getDialog();",
                    "  el.setPosition(el.getPosition()[0], Math.floor(Ext.lib.Dom.getViewHeight() / 3));", "}",
                    "</script>", "</head>", "<body onload=\"showSecurityMessage();\">", "</body>", "</html>"});
    savePage(page, path);
}

void ExtractTreeStoreFiles(const QString& targetFolder, rtl::StringList* links)
{
    if (!QFileInfo::exists(DataFileName()))
        return;
    std::unique_ptr<IDataFileRecords> df = OpenDataFile();
    QByteArray listBytes;
    if (!df->ReadRecord(kTreeStoreSection, kTreeStoreList, listBytes))
        return;
    const QString target = withSlash(targetFolder);
    TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(target, 0);
    rtl::StringList lines;
    lines.setText(DecodeSystemText(listBytes));
    QStringList from, to;
    auto replaced = [&](QString s) {
        for (int i = 0; i < from.size(); ++i)
            if (!from[i].isEmpty() && s.contains(from[i]))
                s.replace(from[i], to[i]);
        return s;
    };
    auto dropBracket = [](QString& s) {
        if (s.endsWith(QLatin1Char(']')))
            s.chop(1);
    };
    bool inContent = false;
    for (int i = 0; i < lines.count(); ++i) {
        const QString line = lines[i];
        const QStringList f = listFields(line);
        const QString name = f.value(0);
        QString path = unquoted(f.value(2));
        if (name.startsWith(QLatin1String("//["))) {
            inContent = false;
            const QString section = name.toUpper();
            if (section == QLatin1String("//[CONTENT]")) {
                inContent = true;
            } else if (section == QLatin1String("//[REPLACEPATH")) {
                from << unquoted(f.value(1));
                to << unquoted(f.value(2));
                dropBracket(from.last());
                dropBracket(to.last());
            } else if (section == QLatin1String("//[LINK") && links) {
                QString link = replaced(line.mid(8));
                dropBracket(link);
                links->add(link);
            }
            continue;
        }
        if (!inContent || path.isEmpty())
            continue;
        QByteArray bytes;
        if (!df->ReadRecord(kTreeStoreSection, name, bytes))
            continue;
        path = replaced(path);
        if (!safeRelativePath(path))
            continue;
        const QString file = target + path;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush())
            throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(file, out.errorString()));
    }
}

} // namespace tw
