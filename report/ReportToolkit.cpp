#include "report/ReportToolkit.h"

#include "common/ReportPieces.h"
#include "platform/files/TextFiles.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"

#include <QFile>
#include <QFileInfo>

#include <iterator>

namespace tw {

namespace {

const TReportPrefRec* g_prefs = nullptr;

struct PageLink {
    const char* code;
    const char* file; // with the target, as one literal per page
    const char* caption;
    bool TObjectOptionsRec::*option;
    bool TScriptPageFlags::*flag;
};

const PageLink kPageLinks[] = {
    {"cr", "_cr.html\" target=\"tree_view\"", "Code Review", &TObjectOptionsRec::CodeAudit_CodeReview,
     &TScriptPageFlags::HasCodeReview},
    {"ax", "_ax.html\" target=\"tree_view\"", "Autofixes", &TObjectOptionsRec::CodeAudit_Autofix,
     &TScriptPageFlags::HasAutofix},
    {"sv", "_sv.html\" target=\"tree_view\"", "Structure View", &TObjectOptionsRec::CodeAudit_StructureView,
     &TScriptPageFlags::HasStructureView},
    {"cm", "_cm.html\" target=\"tree_view\"", "Code Metrics", &TObjectOptionsRec::CodeAudit_CodeMetrics,
     &TScriptPageFlags::HasCodeMetrics},
    {"fc", "_fc.html\" target=\"tree_view\"", "Flowchart", &TObjectOptionsRec::CodeAudit_Flowchart,
     &TScriptPageFlags::HasFlowchart},
    {"tr", "_tr.html\" target=\"tree_view\"", "Call Tree", &TObjectOptionsRec::CodeAudit_CallTree,
     &TScriptPageFlags::HasCallTree},
    {"rd", "_rd.html\" target=\"tree_view\"", "CRUD1", &TObjectOptionsRec::CodeAudit_CRUD, &TScriptPageFlags::HasCRUD},
    {"sm", "_sm.html\" target=\"tree_view\"", "Script Summary", &TObjectOptionsRec::SummaryForScript,
     &TScriptPageFlags::HasScriptSummary},
};

bool isFolderLike(TSQLItemType t)
{
    switch (t) {
    case itFolder:
    case itOFForm:
    case itOFProgUnitsFolder:
    case itOFCanvasesFolder:
    case itOFBlocksFolder:
    case itOFTriggersFolder:
    case itOFBlock:
    case itPlsqlLibFile:
    case itOFBlockItemsFolder:
    case itOFBlockItem:
    case itProject:
        return true;
    default:
        return false;
    }
}

// Index of the last line that is exactly the text, -1 when none.
int lastExactLine(const rtl::StringList& page, const QString& text)
{
    for (int i = page.count() - 1; i >= 0; --i)
        if (page[i] == text)
            return i;
    return -1;
}

} // namespace

const QStringList& ReportPageTemplateNames()
{
    static const QStringList names = {"head1",          "body1",        "index2",         "index2_error",
                                      "head_err_list",  "body_err_list", "metrics_header", "autofix_header",
                                      "crud_header",    "body_summary"};
    return names;
}

const TReportPrefRec& CurrentReportPrefs() { return g_prefs ? *g_prefs : GlobalPreferencesRec().ReportPrefRec; }

void SetCurrentReportPrefs(const TReportPrefRec* prefs) { g_prefs = prefs; }

QString ReportMetaCharset()
{
    const QString charset = CurrentReportPrefs().HTML_MetaCharset.trimmed();
    return charset.isEmpty() ? QStringLiteral("utf-8") : charset;
}

TScriptPageFlags& ScriptPageFlags()
{
    static TScriptPageFlags flags;
    return flags;
}

void AppendReportTemplate(const QString& name, rtl::StringList& page, const rtl::StringList& values)
{
    AppendDataFileTemplate(kReportSection, name, page, &values);
}

QString ReportHeaderTableHtml(const QString& left, const QString& right)
{
    const QStringList lines = {
        QStringLiteral("<table class=\"td_clear\" width=\"100%\">"),
        QStringLiteral("  <tr>"),
        QStringLiteral("    <td class=\"td_clear\" style=\"vertical-align: middle;\">"),
        left,
        QStringLiteral("    </td>"),
        QStringLiteral("    <td class=\"td_clear\" align=\"right\">"),
        QStringLiteral("      <table class=\"td_clear\" style=\"vertical-align: middle;\" style=\"margin-left: 20\">"),
        QStringLiteral("        <tr>"),
        QStringLiteral("          <td class=\"td_clear\">"),
        right,
        QStringLiteral("          </td>  "),
        QStringLiteral("        </tr>"),
        QStringLiteral("      </table>"),
        QStringLiteral("    </td>"),
        QStringLiteral("  </tr>"),
        QStringLiteral("</table>"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString ScriptPageLinksHtml(const QString& key, const QString& current)
{
    const TObjectOptionsRec& opt = ReportOptions();
    const TScriptPageFlags& flags = ScriptPageFlags();
    QStringList entries;
    const int count = int(std::size(kPageLinks));
    for (int i = 0; i < count; ++i) {
        const PageLink& l = kPageLinks[i];
        const bool last = i == count - 1;
        const bool on = last ? opt.*l.option : opt.CodeAudit_Enable && opt.*l.option;
        const QString caption = QLatin1String(l.caption);
        if (on && flags.*l.flag) {
            QString e = QStringLiteral("<a href=\"") + key + QLatin1String(l.file);
            if (current == QLatin1String(l.code))
                e += QStringLiteral(" class=\"alternative\"");
            e += QLatin1Char('>') + caption + (last ? QStringLiteral("</a>") : QStringLiteral("</a> |"));
            entries << e;
        } else {
            const QString title = on ? QStringLiteral(" title=\"There is no information for this page\"")
                                     : QStringLiteral(" title=\"This page has been disabled in the report options\"");
            entries << QStringLiteral("<span style=\"color: Gray;\"") + title + QLatin1Char('>') + caption +
                           (last ? QStringLiteral("</span>") : QStringLiteral("</span> |"));
        }
    }
    return entries.join(QStringLiteral("\r\n")).trimmed();
}

void AddScriptHideSrcFrame(rtl::StringList& page)
{
    for (const char* line : {"", "<script language=\"javascript\">", "window.onload = function hideBottomFrame()", "{",
                             "  var frame = FindFrame(\"src_code\", top);", "  if ( frame != undefined )", "  {",
                             "    top.bottomFrameRows = frame.frameElement.parentNode.rows;",
                             "    frame.frameElement.parentNode.rows = \"100%,0%\";", "  }", "}", "</script>"})
        page.add(QLatin1String(line));
}

void AddScriptRestoreSrcFrame(rtl::StringList& page)
{
    for (const char* line :
         {"<!--  HTMLReporter.AddScriptRestoreSrcFrame() START -->", "<script>", "var prev_onload = window.onload;",
          "window.onload = function restoreBottomFrame()", "{", "  if ( prev_onload ) prev_onload();",
          "  if ( top.bottomFrameRows != \"\" )", "  {", "    var frame = FindFrame(\"src_code\", top);",
          "    if ( frame != undefined )", "    {", "      frame.frameElement.parentNode.rows = top.bottomFrameRows;",
          "    }", "    top.bottomFrameRows = '';", "  }", "}", "</script>",
          "<!--  HTMLReporter.AddScriptRestoreSrcFrame() END -->"})
        page.add(QLatin1String(line));
}

void WrapSummaryPage(TProjectTreeItem* item, const QString& folder, const QString& key, const QString& suffix,
                     const QString& rightText, const QString& subtitle, const QString& linkSource)
{
    const QString file = folder + key + QLatin1Char('_') + suffix + QStringLiteral(".html");
    rtl::StringList page;
    LoadStringsRetrying(page, file);

    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    values.add(QStringLiteral("page_subtitle=") + subtitle);
    const TSQLItem* data = item ? item->Data() : nullptr;
    const bool noLinks = !data || isFolderLike(data->ItemType());
    values.add(QStringLiteral("page_links=") +
               (noLinks ? QString() : ReportHeaderTableHtml(ScriptPageLinksHtml(key, QStringLiteral("sm")), rightText)));
    if (!linkSource.isEmpty())
        values.add(QStringLiteral("link_source=") + linkSource);
    rtl::StringList body;
    AppendReportTemplate(QStringLiteral("body_summary"), body, values);

    for (int i = 0; i < page.count(); ++i)
        if (page[i] == QLatin1String("<body>")) {
            QString text = body.text();
            if (text.endsWith(QStringLiteral("\r\n")))
                text.chop(2);
            page.setStrings(i, text);
            break;
        }
    int at = lastExactLine(page, QStringLiteral("</html>"));
    if (at >= 0)
        page.remove(at);
    at = lastExactLine(page, QStringLiteral("</body>"));
    if (at >= 0)
        page.remove(at);
    AddScriptHideSrcFrame(page);
    page.add(QString());
    page.add(ReportFooterHtml(true));
    AppendFixedBottomMenu(&page);
    page.add(QStringLiteral("</body>"));
    page.add(QStringLiteral("</html>"));
    SaveReportPage(page, file);
}

void SaveReportPage(const rtl::StringList& page, const QString& fileName)
{
    if (QFileInfo::exists(fileName))
        QFile::remove(fileName);
    TEncodedStringList lines;
    lines.assign(page);
    lines.setWriteBOM(true);
    SaveStringsCheckedEnc(lines, fileName, &TEncoding::UTF8());
}

QString ParserStatusLabelHtml()
{
    return QStringLiteral("<span style=\"color: Gray; font-size: %1pt;\">Parser Status: </span>")
        .arg(CurrentReportPrefs().Style_Body_FontSize);
}

void AppendReportPageEnd(rtl::StringList& page, bool restoreSrcFrame)
{
    if (restoreSrcFrame)
        AddScriptRestoreSrcFrame(page);
    page.add(ReportFooterHtml(true));
    AppendFixedBottomMenu(&page);
    page.add(QStringLiteral("</body>"));
    page.add(QString());
    page.add(QStringLiteral("</html>"));
}

QString RowClassAttr(int row, const QString& extraClasses)
{
    QString classes = row % 2 == 0 ? QStringLiteral("even_line") : QString();
    const QString extra = extraClasses.trimmed();
    if (!extra.isEmpty())
        classes += QLatin1Char(' ') + extra;
    classes = classes.trimmed();
    return classes.isEmpty() ? QString() : QStringLiteral(" class=\"") + classes + QLatin1Char('"');
}

QString EscapeHashInUrl(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('#'), QStringLiteral("%23"));
}

} // namespace tw
