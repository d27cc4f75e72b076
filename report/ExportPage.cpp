#include "report/ExportPage.h"

#include "app/FreeDiskSpaceHandler.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "common/TimeTexts.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "report/ReportIndex.h"
#include "report/ReportToolkit.h"

#include <QDir>

namespace tw {

namespace {

QString nbspIfBlank(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : text; }

QString escapedNbsp(const QString& text) { return HTMLEscape(text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;")); }

QString logoLine(const QString& prefix)
{
    return QStringLiteral("      <a href=\"https://tarnwell.org/\" target=\"_blank\"><img src=\"") + prefix +
           QStringLiteral("Tarnwelllogo.png\" border=\"0\" title=\"Visit the Tarnwell web site\"></a>");
}

void add(rtl::StringList& page, std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        page.add(QString::fromUtf8(l));
}

void writeHeaderBlocks(rtl::StringList& page, const TarExportHeaderInfo& header, const QString& prefix)
{
    add(page, {"<table border=0 cellspacing=0 cellpadding=0>", "  <tr>", "    <td width=50% class=\"td_top_frame\">",
               "      <table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"});
    for (const TExportHeaderInfo& b : header) {
        const TSectionTypes s = b.eiSectionType;
        if (s == TSectionTypes{stTitle}) {
            page.add(QStringLiteral("        <tr>"));
            page.add(QStringLiteral("          <td class=\"td_top_frame\" colspan=\"2\"><h2>") + b.eiName +
                     QStringLiteral("</h2></td>"));
            page.add(QStringLiteral("        </tr>"));
        } else if (s == TSectionTypes{stTable1}) {
            page.add(QStringLiteral("        <tr>"));
            page.add(QStringLiteral("          <td class=\"td_top_frame\"><span class=\"title_tree\">") + b.eiName +
                     QStringLiteral("</span></td>"));
            page.add(QStringLiteral("          <td class=\"td_top_frame\"><div style=\"white-space:nowrap;\">") +
                     (b.eiValues.isEmpty() ? QString() : b.eiValues[0].eiValue) + QStringLiteral("</div></td>"));
            page.add(QStringLiteral("        </tr>"));
        } else if (s.Has(stTable2) || s.Has(stTable2Title)) {
            const bool title = s.Has(stTable2Title);
            if (title) {
                add(page, {"      </table>", "    </td>", "    <td width=50% class=\"td_top_frame\" align=\"center\">"});
                page.add(logoLine(prefix));
                add(page, {"    </td>", "  </tr>", "</table>", "        <table style=\"margin-top: 5px\">"});
            }
            page.add(QStringLiteral("          <tr>"));
            page.add(b.eiEnabledRow
                         ? QStringLiteral("            <td class=\"td_top_frame\"><span class=\"title_tree\"><i>") +
                               b.eiName + QStringLiteral("</i></span></td>")
                         : QStringLiteral("            <td class=\"td_top_frame\"><span class=\"title_tree\" "
                                          "style=\"color: Gray;\"><i>") +
                               b.eiName + QStringLiteral("</i></span></td>"));
            for (int i = 1; i < b.eiValues.size(); ++i) {
                const QString& v = b.eiValues[i].eiValue;
                if (title)
                    page.add(QStringLiteral("            <td class=\"td_top_frame\"><span class=\"title_tree\">") + v +
                             QStringLiteral("</span></td>"));
                else if (v == QLatin1String("--"))
                    page.add(QStringLiteral("            <td class=\"td_top_frame\" align=\"center\"><div "
                                            "style=\"white-space:nowrap; font-size: 7pt\">") +
                             v + QStringLiteral("</div></td>"));
                else
                    page.add(QStringLiteral("            <td class=\"td_top_frame\"><div style=\"white-space:nowrap; "
                                            "font-size: 7pt\">") +
                             v + QStringLiteral("</div></td>"));
            }
            page.add(QStringLiteral("          </tr>"));
        }
    }
    page.add(QStringLiteral("        </table>"));
}

} // namespace

void WriteExportPageHeader(const QString& title, const QString& assetFolder, rtl::StringList& page, bool withHeader,
                           const TarExportHeaderInfo& header, TMySQLTree* project)
{
    const QString prefix = assetFolder.isEmpty() ? QString() : assetFolder + QLatin1Char('\\');
    const QString escTitle = HTMLEscape(title);
    page.add(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
    page.add(QStringLiteral("<html>"));
    page.add(QStringLiteral("<head>"));
    page.add(QStringLiteral("<title>") + escTitle + QStringLiteral("</title>"));
    page.add(QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + ReportMetaCharset() +
             QStringLiteral("\">"));
    page.add(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">"));
    page.add(QStringLiteral("<link href=\"") + prefix + QStringLiteral("trnw.css\" rel=\"stylesheet\">"));
    page.add(QStringLiteral("<script language=\"JavaScript\" src=\"") + prefix +
             QStringLiteral("common.js\" type=\"text/javascript\"></script>"));

    const TOptionRec& o = CurrentOptions();
    const QString fontLines[] = {QStringLiteral("\t font-size: %1pt;").arg(o.DIAGRAMHeader_FontSize),
                                 FontStyleToStyleText(int(o.DIAGRAMHeader_FontStyle)),
                                 QStringLiteral("  font-family: ") + o.DIAGRAMHeader_Font +
                                     QStringLiteral(", Verdana, Geneva, Arial, Helvetica, sans-serif;")};
    page.add(QStringLiteral("<style type=\"text/css\">"));
    add(page, {"body, table {", "\tcolor: #000000;", "\tbackground-color: #FFFFFF;", "\tfont-family: Tahoma;",
               "\tfont-size: 8pt;", "}", "th.title {"});
    for (const QString& l : fontLines)
        page.add(l);
    add(page, {"  text-align: right;", "  padding-right: 8px;", "}", "td.title {"});
    for (const QString& l : fontLines)
        page.add(l);
    add(page, {"  text-align: left;", "}", ".dashboard-title {", "  font-family: Tahoma;", "  font-size: 12pt;",
               "  font-weight: bold;", "  color: #92241C;", "}", ".widget-table {", "  border-collapse: collapse;",
               "  margin-left: 5px; ", "  table-layout: fixed", "}", ".widget-table th {",
               "  background-color: #f2f2fa;", "  font-family: Tahoma;", "  font-weight: normal !important;",
               "  padding: 0px 4px 0px 4px;", "}", ".widget-table td {", "  font-family: Tahoma;", "  font-size: 8pt;",
               "  padding: 0px 4px 0px 4px;", "  background-color: inherit; ", "}", ".like-div {", "\t padding: 0px;",
               "\t margin-top: 0px;", "\t margin-bottom: 0px;", "\t background-color: inherit; ", "}",
               ".like-div table {", "\t background-color: inherit; ", "}", ".like-div table td {",
               "\t background-color: inherit; ", "}", "</style>", "</head>", "<body>"});
    if (!withHeader) {
        page.add(QStringLiteral("<div class=\"subtitle\" style=\"margin-bottom: 15px;\"><span style=\"color: #92241C\">") +
                 escTitle + QStringLiteral("</span></div>"));
        return;
    }
    if (!header.isEmpty()) {
        writeHeaderBlocks(page, header, prefix);
    } else {
        const double last = project && project->AnalysisDatabase() ? project->AnalysisDatabase()->GetProjectLastAnalysisDate() : 0;
        const QString format = GetPrefDateTimeFormat(true, false, QStringLiteral(" "));
        const QString lastText = last == 0 ? PickLangText(QStringLiteral("Not available/Нет данных/"))
                                           : rtl::FormatDateTime(format, last);
        const QString nowText = rtl::FormatDateTime(format, rtl::Now());
        add(page, {"<table width=100% border=0 cellspacing=0 cellpadding=0>", "  <tr>",
                   "    <td width=70 class=\"td_top_frame\">"});
        page.add(logoLine(prefix));
        add(page, {"    </td>", "    <td class=\"td_top_frame\">",
                   "      <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "        <tr>",
                   "          <td class=\"td_top_frame\" width=\"130\"><span class=\"title_tree\">Project name:</span></td>"});
        page.add(QStringLiteral("          <td class=\"td_top_frame\" width=\"130\"><div style=\"white-space:nowrap;\">") +
                 escapedNbsp(project ? project->ProjectDisplayName() : QString()) + QStringLiteral("</div></td>"));
        page.add(QStringLiteral("          <td class=\"td_top_frame\" align=\"center\" rowspan=\"3\"><span "
                                "class=\"title_h2\">") +
                 escTitle + QStringLiteral("</span></td>"));
        add(page, {"        </tr>", "        <tr>",
                   "          <td class=\"td_top_frame\"><span class=\"title_tree\">Last analysis: </span></td>"});
        page.add(QStringLiteral("          <td class=\"td_top_frame\"><div style=\"white-space:nowrap;\">") +
                 escapedNbsp(lastText) + QStringLiteral("</div></td>"));
        add(page, {"        </tr>", "        <tr>",
                   "          <td class=\"td_top_frame\"><span class=\"title_tree\">Report generated: </span></td>"});
        page.add(QStringLiteral("          <td class=\"td_top_frame\"><div style=\"white-space:nowrap;\">") +
                 escapedNbsp(nowText) + QStringLiteral("</div></td>"));
        add(page, {"        </tr>", "      </table>", "    </td>", "  </tr>", "</table>"});
    }
    page.add(QStringLiteral("<br>"));
}

void WriteExportHeaderTables(rtl::StringList& page, const TarExportHeaderInfo& header)
{
    page.addStrings(WriteExportHeaderTableLines(header));
}

void WritePageEnd(rtl::StringList& page)
{
    page.add(QStringLiteral("</body>"));
    page.add(QStringLiteral("</html>"));
}

void PrepareDiagramHtmlFolder(const QString& folder)
{
    TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(folder, 0);
    WriteReportStyleSheet(folder, CurrentReportPrefs());
    ExtractHTMLReportFiles(folder, {QStringLiteral("common"), QStringLiteral("flowcharts_js")});
    ExtractTreeStoreFiles(folder);
}

QString DiagramGenModeHtml(std::int64_t count, const QString& mode)
{
    QString caption;
    if (mode == QLatin1String("MAKE"))
        caption = PickLangText(QStringLiteral("Generated/Созданы/"));
    else if (mode == QLatin1String("REMOVE"))
        caption = PickLangText(QStringLiteral("Deleted/Удалены/"));
    else if (mode == QLatin1String("VALIDATE AND MARK"))
        caption = PickLangText(QStringLiteral(
            "Validated<div style=\"font-size: 8px\">Mark invalid and</div><div style=\"font-size: 8px\">keep "
            "valid</div>\tПроверены<div style=\"font-size: 8px\">Помечать не актуальные</div><div style=\"font-size: "
            "8px\">сохранять актуальные</div>\t"));
    else if (mode == QLatin1String("VALIDATE AND REMOVE"))
        caption = PickLangText(QStringLiteral(
            "Validated<div style=\"font-size: 8px\">Delete invalid and</div><div style=\"font-size: 8px\">keep "
            "valid</div>\tПроверены<div style=\"font-size: 8px\">Удалять не актуальные</div><div style=\"font-size: "
            "8px\">сохранять актуальные</div>\t"));
    return QStringLiteral("<div>") + QString::number(count) + QStringLiteral("</div><div class=\"diagram-gen-mode\">") +
           caption + QStringLiteral("</div>");
}

void WriteAnalysisHistoryReport(rtl::StringList& page, TMySQLTree* project)
{
    WriteReportStyleSheet(TmpFolder, CurrentReportPrefs());
    TAnalysisDatabase* db = project ? project->AnalysisDatabase() : nullptr;
    if (!db)
        throw rtl::Exception(QStringLiteral("No project is open"));
    const QString name = project->ProjectDisplayName();
    add(page, {"<html>", "", "<head>", "<style>", ".diagram-gen-mode {", "  color: #666666;", "}", "</style>"});
    page.add(QStringLiteral("<title>") +
             PickLangText(QStringLiteral("Project Analysis History Report/Отчет об истории анализа проекта/")) +
             QStringLiteral(" - [") + name + QStringLiteral("]</title>"));
    page.add(QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + ReportMetaCharset() +
             QStringLiteral("\">"));
    add(page, {"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">",
               "<link href=\"trnw.css\" rel=\"stylesheet\">", "</head>", "",
               "<body style=\"border-left: 0; border-top: 0; margin: 15px 10px 15px 10px;\">", "",
               "<div style=\"margin-bottom: 15px;\"><span style=\"font-weight: bold; color: #483D8B; font-size: "
               "11pt;\">Project Analysis History Report</span></div>"});
    page.add(QStringLiteral("<div><span style=\"font-weight: bold; width: 130; \">Project name: </span>") + name +
             QStringLiteral("</div>"));
    page.add(QStringLiteral("<div><span style=\"font-weight: bold; width: 130; \">Report generated: </span> ") +
             FormatDateTimeOrDash(rtl::Now()) + QStringLiteral("</div>"));
    add(page, {"<table class=\"rep_table\" style=\"margin-top: 20px; \">", "  <tr>",
               "    <th rowspan=\"2\">Analysis<br>Started</th>", "    <th rowspan=\"2\">Analysis<br>Finished</th>",
               "    <th rowspan=\"2\">Elapsed<br>Time</th>", "    <th rowspan=\"2\">Analysis<br>Process</th>",
               "    <th colspan=\"4\" style=\"text-align: center\">Scripts Analyzed</th>",
               "    <th colspan=\"6\" style=\"text-align: center\">Scripts Attributes</th>",
               "    <th colspan=\"4\" style=\"text-align: center\">Diagrams/matrices</th>", "  </tr>", "  <tr>",
               "    <th width=\"40\">Total</th>", "    <th width=\"40\">OK</th>", "    <th width=\"40\">Error</th>",
               "    <th width=\"40\">Skipped</th>", "    <th width=\"40\">Autofix</th>",
               "    <th width=\"40\">OK&nbsp;&raquo;&nbsp;Alert</th>",
               "    <th width=\"40\">OK&nbsp;&raquo;&nbsp;No&nbsp;Alert</th>", "    <th width=\"40\">Code Metrics</th>",
               "    <th width=\"40\">Flagged Code Metrics</th>", "    <th width=\"40\">Pseudocode</th>",
               "    <th>CRUD1</th>", "    <th>Flowchart</th>", "    <th>CRUD2</th>", "    <th>Call Tree</th>", "  </tr>"});

    TASQLite3Query q(db->_DB, QStringLiteral("SELECT * FROM AnalysisStat\r\nORDER BY STARTED DESC"));
    q.Open();
    int hasElapsed = -1;
    for (int i = 0; i < q.FieldCount(); ++i)
        if (q.FieldName(i).compare(QLatin1String("ELAPSED_TIME"), Qt::CaseInsensitive) == 0)
            hasElapsed = i;
    int rows = 0;
    const QString blue = QStringLiteral(" style=\"color: #0000FF; text-align: right; \">");
    for (; !q.Eof(); q.Next(), ++rows) {
        const QString attr = rows == 0 ? QString() : QStringLiteral(" class=\"even_line\"");
        auto cell = [&](const QString& own, const QString& text) {
            page.add(QStringLiteral("    <td") + attr + own + nbspIfBlank(text) + QStringLiteral("</td>"));
        };
        auto value = [&](const char* field) { return q.FieldText(QLatin1String(field)); };
        const double started = q.FieldFloat(QStringLiteral("STARTED"));
        const double finished = q.FieldFloat(QStringLiteral("FINISHED"));
        const double elapsed = hasElapsed >= 0 && !q.FieldIsNull(hasElapsed) ? q.FieldFloat(hasElapsed) : finished - started;
        page.add(QStringLiteral("  <tr>"));
        cell(QStringLiteral(">"), FormatDateTimeOrDash(started).replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
        cell(QStringLiteral(">"), FormatDateTimeOrDash(finished).replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
        cell(QStringLiteral(">"), FormatElapsedTime(elapsed));
        cell(QStringLiteral(">"), q.FieldInt(QStringLiteral("ANALYSIS_TERMINATED")) == 0
                                      ? PickLangText(QStringLiteral("Completed/Завершено/"))
                                      : QStringLiteral("<div style=\"color: #FF0000\">") +
                                            PickLangText(QStringLiteral("Aborted/Прерван/")) + QStringLiteral("</div>"));
        cell(QStringLiteral(" style=\"text-align: right; \">"),
             value("SCRIPTS_ANALYZED") + QStringLiteral("&nbsp;of&nbsp;") + value("SCRIPTS_TOTAL"));
        cell(blue, value("STATUS_OK"));
        cell(QStringLiteral(" style=\"color: #FF0000; text-align: right; \">"), value("STATUS_ERROR"));
        cell(QStringLiteral(" style=\"color: #A0A0A0; text-align: right; \">"), value("STATUS_SKIPPED"));
        for (const char* f : {"STATUS_AUTOFIX", "STATUS_OK_ALERT", "STATUS_OK_NO_ALERT", "STATUS_CODE_METRICS",
                              "STATUS_FLAGGED_CODE_METRICS", "PSEUDOCODE_COUNT"})
            cell(blue, value(f));
        for (const auto& [count, mode] : {std::pair{"CRUD1_COUNT", "CRUD1_MODE"}, {"FLOWCHART_COUNT", "FLOWCHART_MODE"},
                                          {"CRUD2_COUNT", "CRUD2_MODE"}, {"CALLTREE_COUNT", "CALLTREE_MODE"}})
            cell(QStringLiteral(" nowrap>"),
                 DiagramGenModeHtml(q.FieldInt(QLatin1String(count)), q.FieldText(QLatin1String(mode))));
        page.add(QStringLiteral("  </tr>"));
    }
    q.Close();
    page.add(QStringLiteral("</table>"));
    page.add(QStringLiteral("<div class=\"table_caption\"><span margin-left: 20px;\">") +
             PickLangTextFmt(QStringLiteral("The project has been analyzed %d time%s./Проект был проанализирован %d раз%s./"),
                             {rows, rows == 1 ? QString() : QStringLiteral("s")}) +
             QStringLiteral("</span></div>"));
    page.add(QStringLiteral("</body>"));
    page.add(QStringLiteral("</html>"));
}

} // namespace tw
