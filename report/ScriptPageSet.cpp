// The page set of one script: the entry page (a frameset, or the single source
// page), the source listing and one page per kind of result.
#include "report/ScriptPages.h"

#include "app/FreeDiskSpaceHandler.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "diagrams/crud/CRUDPageParts.h"
#include "diagrams/render/DiagramPostProcess.h"
#include "platform/files/TextFiles.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/tree/SyncFilters.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tw {

namespace {

const QStringList* columnsOf(const rtl::StringList& list, int i)
{
    static const QStringList none;
    const auto* cols = list.objectAs<QStringList>(i);
    return cols ? cols : &none;
}

// A file named in a list file: relative names lie in the folder.
QString listedPath(const QString& folder, const QString& name)
{
    return QFileInfo(name).isAbsolute() ? name : folder + name;
}

// Only files inside the page folder are ever deleted for a list page.
void removeInsideFolder(const QString& folder, const QString& file)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString path = QFileInfo(file).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty())
        return;
    if (path.startsWith(root + QLatin1Char('/')))
        QFile::remove(path);
}

// The lines of a list file without blank ones; empty when it is missing.
QStringList readListFile(const QString& file)
{
    QStringList out;
    if (!QFileInfo::exists(file))
        return out;
    rtl::StringList lines;
    LoadStringsRetrying(lines, file);
    for (int i = 0; i < lines.count(); ++i)
        if (!lines[i].trimmed().isEmpty())
            out << lines[i].trimmed();
    return out;
}

void replaceCustomHeader(rtl::StringList& page, const QString& header)
{
    static const QRegularExpression tag(QStringLiteral("<%custom_header%>"), QRegularExpression::CaseInsensitiveOption);
    QString text = page.text();
    text.replace(tag, header);
    page.setText(text);
}

// The list page of the diagram generation, with the report's header block;
// false (page empty) when there is none. `files` gets the list's names.
bool loadDiagramListPage(rtl::StringList& page, const QString& folder, const QString& listFile, const QString& code,
                         const QString& key, const QString& rightText, const QString& subtitle, QStringList& files)
{
    page.clear();
    files = readListFile(folder + listFile);
    if (files.isEmpty() || !QFileInfo::exists(listedPath(folder, files.first())))
        return false;
    LoadStringsRetrying(page, listedPath(folder, files.first()));
    replaceCustomHeader(page, DiagramListHeaderHtml(subtitle, ReportHeaderTableHtml(ScriptPageLinksHtml(key, code), rightText)));
    return true;
}

void addLines(rtl::StringList& page, std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        page.add(QLatin1String(l));
}

} // namespace

QString ScriptIndexFileName(const QString& folder, const QString& key)
{
    return folder + QStringLiteral("index_") + key + QStringLiteral(".html");
}

QString ScriptStartTab()
{
    const TObjectOptionsRec& o = ReportOptions();
    const TScriptPageFlags& f = ScriptPageFlags();
    QString tab = QStringLiteral("cr");
    const std::pair<bool, const char*> order[] = {
        {o.SummaryForScript && f.HasScriptSummary, "sm"}, {o.CodeAudit_CRUD && f.HasCRUD, "rd"},
        {o.CodeAudit_CallTree && f.HasCallTree, "tr"},    {o.CodeAudit_Flowchart && f.HasFlowchart, "fc"},
        {o.CodeAudit_CodeMetrics && f.HasCodeMetrics, "cm"}, {o.CodeAudit_Autofix && f.HasAutofix, "ax"},
        {o.CodeAudit_StructureView && f.HasStructureView, "sv"}, {o.CodeAudit_CodeReview && f.HasCodeReview, "cr"}};
    for (const auto& [on, code] : order)
        if (on)
            tab = QLatin1String(code);
    return tab;
}

void WriteScriptFramesetPage(rtl::StringList& page, const QString& key)
{
    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    values.add(QStringLiteral("fname1=javascript:"));
    values.add(QStringLiteral("fname2=") + key + QStringLiteral("_sc.html"));
    AppendReportTemplate(QStringLiteral("index2"), page, values);
    const QString script = QStringLiteral("</head>\r\n\r\n<script>\r\n  var tabIdLocal = '") + ScriptStartTab() +
                           QStringLiteral("'\r\n</script>");
    for (int i = 0; i < page.count(); ++i) {
        QString line = page[i];
        if (!line.contains(QStringLiteral("</head>"), Qt::CaseInsensitive))
            continue;
        line.replace(QStringLiteral("</head>"), script, Qt::CaseInsensitive);
        page.setStrings(i, line);
    }
}

void WriteScriptErrorFramesetPage(rtl::StringList& page, const QString& key)
{
    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    values.add(QStringLiteral("fname1=") + key + QStringLiteral("_error.html"));
    values.add(QStringLiteral("fname2=") + key + QStringLiteral("_sc.html"));
    AppendReportTemplate(QStringLiteral("index2_error"), page, values);
}

void WriteSingleSourcePage(rtl::StringList& page, rtl::StringList& source, const QString& rightText,
                           const QString& subtitle, const QString& linkSource)
{
    addLines(page, {"<html>", "", "<head>", "<title></title>"});
    page.add(QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + ReportMetaCharset() +
             QStringLiteral("\">"));
    addLines(page, {"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">",
                    "<link href=\"trnw.css\" rel=\"stylesheet\">", "<link href=\"Parser_status.css\" rel=\"stylesheet\">",
                    "<base target=\"src_code\">", "</head>", "", "<body style=\"border-left: 0; border-top: 0\">", "",
                    "<script language=\"JavaScript\" src=\"common.js\" type=\"text/javascript\"></script>", ""});
    page.add(QStringLiteral("<div class=\"subtitle\">\r\n") + ReportHeaderTableHtml(subtitle, rightText) +
             QStringLiteral("\r\n</div>"));
    if (!linkSource.isEmpty())
        page.add(linkSource);
    page.add(QStringLiteral("<div class=\"table_caption\">Source Code</div>"));
    WriteSourceListing(source, page, false, true);
    page.add(ReportFooterHtml(true));
    AppendFixedBottomMenu(&page);
    addLines(page, {"</body>", "</html>"});
}

void WriteErrorListPage(const rtl::StringList& errors, rtl::StringList& page, const QString& key,
                        const QString& rightText, const QString& subtitle, const QString& linkSource)
{
    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    AppendReportTemplate(QStringLiteral("head_err_list"), page, values);
    values.clear();
    values.add(QStringLiteral("page_subtitle=") + ReportHeaderTableHtml(subtitle, rightText));
    if (!linkSource.isEmpty())
        values.add(QStringLiteral("link_source=") + linkSource);
    AppendReportTemplate(QStringLiteral("body_err_list"), page, values);
    addLines(page, {"", "<table class=\"rep_table\">", "  <tr>", "    <th>Error Num</th>", "    <th>Line Number</th>",
                    "    <th>Position</th>", "    <th>Actual</th>", "    <th>Expecting</th>", "  </tr>"});
    for (int i = 0; i < errors.count(); ++i) {
        const QStringList& c = *columnsOf(errors, i);
        const QString rc = RowClassAttr(i);
        auto plain = [&](const QString& text) {
            page.add(QStringLiteral("    <td") + rc + QLatin1Char('>') + HTMLCellText(text) + QStringLiteral("</td>"));
        };
        const QString line = c.value(0);
        page.add(QStringLiteral("  <tr>"));
        plain(errors[i]);
        page.add(QStringLiteral("    <td") + rc + QStringLiteral(" align=\"right\"><a href=\"") + key +
                 QStringLiteral("_sc.html#line_") + line + QStringLiteral("\">") + line + QStringLiteral("</a></td>"));
        plain(c.value(1));
        // Source text is shown as text, never as markup.
        plain(HTMLEscape(c.value(2)));
        plain(HTMLEscape(c.value(3).left(1000)));
        page.add(QStringLiteral("  </tr>"));
    }
    page.add(QStringLiteral("</table>"));
    AppendReportPageEnd(page, false);
}

void WriteAutofixPage(const rtl::StringList& autofixes, rtl::StringList& page, const QString& key,
                      const QString& rightText, const QString& subtitle, const QString& linkSource)
{
    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    values.add(QStringLiteral("page_subtitle=") + subtitle);
    values.add(QStringLiteral("page_links=") + ReportHeaderTableHtml(ScriptPageLinksHtml(key, QStringLiteral("ax")), rightText));
    if (!linkSource.isEmpty())
        values.add(QStringLiteral("link_source=") + linkSource);
    AppendReportTemplate(QStringLiteral("autofix_header"), page, values);
    addLines(page, {"<table class=\"rep_table\">", "  <tr>", "    <th>Autofix Num</th>", "    <th>Autofix</th>",
                    "    <th>Line Number</th>", "    <th>Position</th>", "    <th>Current</th>", "    <th>Recommended</th>",
                    "  </tr>"});
    for (int i = 0; i < autofixes.count(); ++i) {
        const QStringList& c = *columnsOf(autofixes, i);
        const QString rc = RowClassAttr(i);
        page.add(QStringLiteral("  <tr>"));
        for (int j = 0; j < c.size(); ++j) {
            if (j == 2)
                page.add(QStringLiteral("    <td") + rc + QStringLiteral(" align=\"right\"><a href=\"") + key +
                         QStringLiteral("_sc.html#line_") + c[j] + QStringLiteral("\">") + c[j] +
                         QStringLiteral("</a></td>"));
            else
                // The current and recommended code are source text.
                page.add(QStringLiteral("    <td") + rc + QLatin1Char('>') + (j >= 4 ? HTMLEscape(c[j]) : c[j]) +
                         QStringLiteral("</td>"));
        }
        page.add(QStringLiteral("  </tr>"));
    }
    page.add(QStringLiteral("</table>"));
    AppendReportPageEnd(page, true);
}

QString DiagramListHeaderHtml(const QString& subtitle, const QString& headerTable)
{
    return QStringList{QStringLiteral("<div class=\"subtitle\">"), subtitle,
                       QStringLiteral("</div> <!-- div subtitle -->"), QStringLiteral("<p> <!-- Links -->"),
                       headerTable + QStringLiteral("</p> <!-- Links -->")}
        .join(QStringLiteral("\r\n"));
}

void WriteFlowchartListPage(rtl::StringList& page, const QString& folder, const QString& key,
                            const QString& rightText, const QString& subtitle)
{
    QStringList files;
    if (!loadDiagramListPage(page, folder, QStringLiteral("FlowChartList.lst"), QStringLiteral("fc"), key, rightText,
                             subtitle, files))
        return;
    for (const QString& f : std::as_const(files))
        removeInsideFolder(folder, listedPath(folder, f));
}

void WriteCallTreeListPage(rtl::StringList& page, const QString& folder, const QString& key,
                           const QString& rightText, const QString& subtitle)
{
    QStringList files;
    if (!loadDiagramListPage(page, folder, QStringLiteral("CallTreeList.lst"), QStringLiteral("tr"), key, rightText,
                             subtitle, files))
        return;
    removeInsideFolder(folder, listedPath(folder, files.takeFirst()));
    for (const QString& f : std::as_const(files)) {
        const QString source = listedPath(folder, f);
        const QString target = folder + QFileInfo(source).fileName();
        if (!QFileInfo::exists(source) || QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        GetOutOfFreeDiskSpaceFileHandler().CopyFile(source, target, false);
    }
}

void WriteCRUDPage(rtl::StringList& page, const QString& matrixFile, const QString& key, const QString& rightText,
                   const QString& subtitle, const QString& linkSource)
{
    if (!QFileInfo::exists(matrixFile))
        return;
    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    values.add(QStringLiteral("page_subtitle=") + subtitle);
    values.add(QStringLiteral("page_links=") + ReportHeaderTableHtml(ScriptPageLinksHtml(key, QStringLiteral("rd")), rightText));
    if (!linkSource.isEmpty())
        values.add(QStringLiteral("link_source=") + linkSource);
    AppendReportTemplate(QStringLiteral("crud_header"), page, values);
    page.add(QString());
    AddCRUDStyles(&page, CurrentOptions(), false, false);
    page.add(QString());
    rtl::StringList matrix;
    LoadStringsRetrying(matrix, matrixFile);
    QFile::remove(matrixFile);
    page.addStrings(matrix);
    for (int i = 0; i < page.count(); ++i)
        if (page[i] == QLatin1String("<!--id=\"invalid-mark\"-->"))
            InsertDiagramInvalidMark(page, i);
    AppendReportPageEnd(page, true);
}

void InsertBeforeFooter(rtl::StringList& page, const QString& line)
{
    const int at = page.indexOf(kBeforeFooterLine);
    if (at >= 0)
        page.insert(at, line);
}

QString WriteScriptPages(TProjectReportGenerator* g, const TScriptPageInput& in)
{
    const QString rightText =
        in.ParserStatus.isEmpty() ? QString() : ParserStatusLabelHtml() + in.ParserStatus;
    TSQLItem* item = in.Node ? in.Node->Data() : nullptr;
    const QString linkSource = item ? SourceParagraphHtml(item->RefreshStatus().GetSourcePathStr()) : QString();
    const TScriptPageFlags& f = ScriptPageFlags();
    TScriptPageData& d = *in.Data;
    const QString& folder = in.Folder;
    const QString& key = in.Key;
    const QString entry = ScriptIndexFileName(folder, key);
    rtl::StringList page;
    auto save = [&](const QString& file) {
        SaveReportPage(page, file);
        page.clear();
    };
    const bool any = f.HasCodeReview || f.HasStructureView || f.HasCodeMetrics || f.HasAutofix || f.HasFlowchart ||
                     f.HasCallTree || f.HasCRUD || f.HasScriptSummary;
    if (in.StatusCode == 2) {
        WriteScriptErrorFramesetPage(page, key);
        save(entry);
        WriteSourceListing(d.ScriptText, page, true, true);
        save(folder + key + QStringLiteral("_sc.html"));
        WriteErrorListPage(d.Errors, page, key, rightText, in.Subtitle, linkSource);
        save(folder + key + QStringLiteral("_error.html"));
        return entry;
    }
    if (!any) {
        WriteSingleSourcePage(page, d.ScriptText, rightText, in.Subtitle, linkSource);
        save(entry);
        return entry;
    }
    WriteScriptFramesetPage(page, key);
    save(entry);
    WriteSourceListing(d.ScriptText, page, true, true);
    save(folder + key + QStringLiteral("_sc.html"));
    TAnalysisDatabase* db = in.Project ? in.Project->AnalysisDatabase() : nullptr;
    if (f.HasCodeReview) {
        WriteReviewTreePage(db, &d.ReviewTree, page, key, kCodeReviewPageTitle, rightText, in.Subtitle, linkSource);
        if (in.Suppressed > 0)
            InsertBeforeFooter(page, QStringLiteral("<div class=\"table_caption\">") +
                                         PickLangText(QStringLiteral("Suppressed Code Review Rule Violations\t"
                                                                     "Подавленные нарушения правил обзора кода\t")) +
                                         QStringLiteral(": ") + QString::number(in.Suppressed) + QStringLiteral("</div>"));
        save(folder + key + QStringLiteral("_cr.html"));
    }
    if (f.HasStructureView) {
        WriteReviewTreePage(db, &d.StructureTree, page, key, kStructureViewPageTitle, rightText, in.Subtitle, linkSource);
        save(folder + key + QStringLiteral("_sv.html"));
    }
    if (f.HasCodeMetrics) {
        MetricsToHTML(d.Metrics, page, key, rightText, in.Subtitle, linkSource, in.FlaggedCount);
        save(folder + key + QStringLiteral("_cm.html"));
    }
    if (f.HasAutofix) {
        WriteAutofixPage(d.Autofixes, page, key, rightText, in.Subtitle, linkSource);
        save(folder + key + QStringLiteral("_ax.html"));
    }
    if (f.HasFlowchart) {
        WriteFlowchartListPage(page, folder, key, rightText, in.Subtitle);
        save(folder + key + QStringLiteral("_fc.html"));
    }
    if (f.HasCallTree) {
        WriteCallTreeListPage(page, folder, key, rightText, in.Subtitle);
        save(folder + key + QStringLiteral("_tr.html"));
    }
    if (f.HasCRUD) {
        WriteCRUDPage(page, folder + QStringLiteral("CRUD.html"), key, rightText, in.Subtitle, linkSource);
        save(folder + key + QStringLiteral("_rd.html"));
    }
    if (f.HasScriptSummary && ScriptPageHooks().ScriptSummary)
        ScriptPageHooks().ScriptSummary(g, in.Node, folder, key, in.Caption, rightText, in.Subtitle);
    return entry;
}

} // namespace tw
