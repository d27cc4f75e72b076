// The per-script detail tables of the observation pages, the links between
// the lists and the details, and the script table of a list page.
#include "report/Observations.h"

#include "common/Escaping.h"
#include "common/HtmlText.h"
#include "common/LangText.h"
#include "common/TimeTexts.h"
#include "report/ReportToolkit.h"
#include "report/ReportTree.h"
#include "report/ScriptPages.h"

namespace tw {

namespace {

const QString kCell = QStringLiteral("    <td class=\"even_line\">");
const QString kRightCell = QStringLiteral("    <td class=\"even_line\" align=\"right\">");

void startTable(rtl::StringList& page) { page.add(QStringLiteral("<table class=\"rep_observ\" width=\"100%\">")); }

// Also closes the detail block the page opened before the table.
void endTable(rtl::StringList& page)
{
    for (const char* l : {"</table>", "  </div>", "</div>", ""})
        page.add(QLatin1String(l));
}

void cell(rtl::StringList& page, const QString& text) { page.add(kCell + text + QStringLiteral("</td>")); }
void rightCell(rtl::StringList& page, const QString& text) { page.add(kRightCell + text + QStringLiteral("</td>")); }

// Script and database texts are plain text in a cell.
QString plainCell(const QString& text) { return HTMLCellText(HTMLEscape(text)); }

QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

void headerRow(rtl::StringList& page, std::initializer_list<const char*> cells)
{
    page.add(QStringLiteral("  <tr>"));
    for (const char* c : cells)
        page.add(QString::fromUtf8(c));
    page.add(QStringLiteral("  </tr>"));
}

} // namespace

void WriteAutofixObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g)
{
    startTable(page);
    headerRow(page, {"    <th>Autofix Num</th>", "    <th>Autofix</th>", "    <th>Line Number</th>",
                     "    <th>Position</th>", "    <th>Current</th>", "    <th>Recommended</th>"});
    for (const TObservationIssue& issue : g.IssuesList()) {
        page.add(QStringLiteral("  <tr>"));
        if (!issue.Text.isEmpty())
            cell(page, plainCell(issue.Text));
        for (int i = 0; i < issue.Columns.size(); ++i) {
            if (i == 2)
                rightCell(page, plainCell(issue.Columns[i]));
            else
                cell(page, plainCell(issue.Columns[i]));
        }
        page.add(QStringLiteral("  </tr>"));
    }
    endTable(page);
}

void WriteCodeReviewObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g)
{
    startTable(page);
    headerRow(page, {"    <th width=\"50\">Line</th>", "    <th width=\"40%\">Description</th>", "    <th>Near Token</th>"});
    const bool suppressed = g.ObservationType() == ostSuppressedCodeReviewViolations;
    QString rule;
    // The columns are HTML already: the rule's HTML title and the highlighted code line.
    for (const TObservationIssue& issue : g.IssuesList()) {
        if (suppressed && issue.Columns.size() > 1 && issue.Columns[0] != rule) {
            page.add(QStringLiteral("  <tr>"));
            page.add(QStringLiteral("    <td class=\"even_line\" colspan=\"3\"><b>") + issue.Columns[0] +
                     QStringLiteral("</b></td>"));
            page.add(QStringLiteral("  </tr>"));
        }
        if (suppressed && !issue.Columns.isEmpty())
            rule = issue.Columns[0];
        page.add(QStringLiteral("  <tr>"));
        if (!issue.Text.isEmpty())
            rightCell(page, issue.Text);
        for (const QString& c : issue.Columns)
            cell(page, HTMLCellText(c));
        page.add(QStringLiteral("  </tr>"));
    }
    endTable(page);
}

void WriteErrorObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g)
{
    startTable(page);
    headerRow(page, {"    <th>Error Num</th>", "    <th>Line Number</th>", "    <th>Position</th>",
                     "    <th>Actual</th>", "    <th>Expecting</th>"});
    for (const TObservationIssue& issue : g.IssuesList()) {
        page.add(QStringLiteral("  <tr>"));
        cell(page, plainCell(issue.Text));
        rightCell(page, plainCell(issue.Columns.value(0)));
        cell(page, plainCell(issue.Columns.value(1)));
        cell(page, plainCell(issue.Columns.value(2)));
        cell(page, plainCell(issue.Columns.value(3).left(1000)));
        page.add(QStringLiteral("  </tr>"));
    }
    endTable(page);
}

void WriteMetricsObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g)
{
    startTable(page);
    WriteMetricsHeaderRows(&page, QStringLiteral("Subprogram"));
    int row = 0;
    for (const TObservationIssue& issue : g.IssuesList()) {
        if (!issue.Metric)
            continue;
        const bool flagged = (issue.Metric->FImageIndex & 2) != 0;
        if (!flagged && g.IssuesCount != 0)
            continue;
        ++row;
        const qsizetype eq = issue.Text.indexOf(QLatin1Char('='));
        const QString name = eq >= 0 ? issue.Text.mid(eq + 1) : issue.Text;
        page.add(QStringLiteral("  <tr>"));
        page.add(QStringLiteral("    <td nowrap ") + RowClassAttr(row) + QLatin1Char('>') +
                 (flagged ? QStringLiteral("<img border=\"0\" src=\"redflag.gif\" alt=\"\" title=\"\">&nbsp;") : QString()) +
                 QStringLiteral("<span") +
                 (flagged ? QStringLiteral(" style=\"position: relative; top: -3px;\"") : QString()) +
                 QLatin1Char('>') + HTMLEscape(name) + QStringLiteral("</span></td>"));
        WriteMetricsRow(&page, *issue.Metric, row, false);
        page.add(QStringLiteral("  </tr>"));
    }
    endTable(page);
}

void WriteLinkErrorObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g,
                                    const QString& caption)
{
    startTable(page);
    page.add(QStringLiteral("  <tr>"));
    page.add(QStringLiteral("    <th>") + caption + QStringLiteral("</th>"));
    page.add(QStringLiteral("  </tr>"));
    page.add(QStringLiteral("  <tr>"));
    const TObservationScriptLinkInfo* link = g.Script()->LinkInfo.get();
    cell(page, TextToHTML(HTMLEscape(link ? link->ErrorDescription : QString())));
    page.add(QStringLiteral("  </tr>"));
    endTable(page);
}

QString ObservationDetailLink(const TObservationScriptIssueGroup& g, int number, const QString& pageFile)
{
    const QString n = QString::number(number);
    const TObservationScript* s = g.Script();
    return QStringLiteral("<a href=\"") + withoutExtension(pageFile) + QStringLiteral("_det.html#a_") + n +
           QStringLiteral("\" target=\"observ_det\" onclick=\"showObservDet(this, 'det_") + n + QStringLiteral("');\"") +
           QStringLiteral(" id=\"det_") + n + QStringLiteral("\" title=\"") + s->Path + QStringLiteral("\">") +
           HTMLEscapeText(s->Name) + QStringLiteral("</a>");
}

QString ObservationLinksBarItem(const QString& caption, const QString& pageFile, const QString& tabId, int count,
                                bool last)
{
    QString r;
    if (count > 0)
        r = QStringLiteral("<a href=\"") + pageFile + QStringLiteral("\" onClick=\"return !selectnode('") +
            withoutExtension(pageFile) + QStringLiteral("', '") + tabId + QStringLiteral("');\">");
    r += caption + QStringLiteral("&nbsp;[") + QString::number(count) + QLatin1Char(']');
    if (count > 0)
        r += QStringLiteral("</a>");
    if (!last)
        r += QStringLiteral(" &nbsp;<b>|</b>&nbsp; ");
    return r;
}

void AddObservationScriptTable(rtl::StringList& page, const TObservationModel& m,
                               const TObservationIssueGroupCollection& c, const QString& title)
{
    const TObservationEpicItem* group = m.FCodeReviewGroups.ListBelongsToGroup(&c);
    const TObservationType k = c.ObservationType();
    const bool sync = k == ostSync;
    const bool status = IsParserStatusObservation(k);
    const bool details = ObservationHasIssueDetails(k);
    const bool diagrams = !status && !sync;
    const QString placeholder = PickLangText(QStringLiteral("---/---/"));
    const int n = c.Count();

    auto captionOf = [&](const QString& what) {
        return QStringLiteral("Scripts with \"%1\" issues detected: %2"
                              "<span style=\"font-weight: normal;\"> (Total)</span>")
            .arg(what)
            .arg(n);
    };
    QString caption;
    if (k == ostMetric)
        caption = captionOf(QStringLiteral("Flagged Code Metrics"));
    else if (k == ostAutofix)
        caption = captionOf(QStringLiteral("Autofixes"));
    else if (title.isEmpty())
        caption = QStringLiteral("Total: ") + QString::number(n);
    else
        caption = captionOf(HTMLEscapeText(title));
    page.add(QStringLiteral("<div class=\"table_caption\"><span style=\"margin-left: 20px;\">") + caption +
             QStringLiteral("</span></div>"));

    page.add(QStringLiteral("<table class=\"rep_observ\" style=\"margin-bottom: 20px;\" width=\"100%\">"));
    page.add(QStringLiteral("  <tr>"));
    page.add(QStringLiteral("    <th width=\"20\">#</th>"));
    page.add(QStringLiteral("    <th>") + (sync ? QStringLiteral("Item") : QStringLiteral("Script")) +
             QStringLiteral("&nbsp;Name</th>"));
    page.add(details ? QStringLiteral("    <th width=\"60\">Issues detected in Script</th>")
                     : QStringLiteral("    <th width=\"60\">") +
                           PickLangText(QStringLiteral("Parser Status/Статус парсера/")) + QStringLiteral("</th>"));
    if (group)
        page.add(QStringLiteral("    <th>Code Review in Script</th>"));
    if (diagrams) {
        page.add(QStringLiteral("    <th>Flowcharts in Script</th>"));
        page.add(QStringLiteral("    <th>Call Tree in Script</th>"));
    }
    if (sync) {
        for (const char* h : {"    <th>Sync Status</th>", "    <th>Script Status</th>", "    <th>Sync Time Stamp</th>"})
            page.add(QLatin1String(h));
    } else {
        for (const char* h : {"    <th>Added to Project</th>", "    <th>Last Modified</th>", "    <th>Last Analyzed</th>"})
            page.add(QLatin1String(h));
    }
    page.add(QStringLiteral("    <th>Actual Version</th>"));
    page.add(QStringLiteral("    <th>Version Comments</th>"));
    page.add(QStringLiteral("  </tr>"));

    // The page file whose detail page the name links of this list lead to; empty: the script's own pages.
    QString detailFile;
    switch (k) {
    case ostStatusError: detailFile = QStringLiteral("Observations_Error.html"); break;
    case ostCodeReviewGroup:
        detailFile = QStringLiteral("Observations_CR_Group_%1.html").arg(group ? group->ObservationGroupID : 0);
        break;
    case ostSuppressedCodeReviewViolations: detailFile = QStringLiteral("Observations_CR_Group_-1.html"); break;
    case ostMetric: detailFile = QStringLiteral("Observations_Metrics.html"); break;
    case ostAutofix: detailFile = QStringLiteral("Observations_Autofix.html"); break;
    case ostSync:
        if (&c == &m.FWriteBackError)
            detailFile = QStringLiteral("ObservationsHTML_WriteBackError.html");
        else if (&c == &m.FWriteBackCompileError)
            detailFile = QStringLiteral("ObservationsHTML_WriteBackCompileError.html");
        break;
    default: break;
    }

    const QString align = group || details ? kRightCell : kCell;
    for (int i = 0; i < n; ++i) {
        const TObservationScriptIssueGroup& g = *c.Item(i);
        const TObservationScript& s = *g.Script();
        const TObservationScriptLinkInfo* link = s.LinkInfo.get();
        const bool linkFolder = sync && link && link->IsFolder;
        page.add(QStringLiteral("  <tr>"));
        cell(page, QString::number(i + 1));
        if (detailFile.isEmpty())
            cell(page, QStringLiteral("<a href=\"") + s.Href +
                           QStringLiteral("\" target=\"page_view\" onClick=\"return !selectnode('") +
                           withoutExtension(s.Href) + QStringLiteral("');\" title=\"") + s.Path +
                           QStringLiteral("\">") + HTMLEscapeText(s.Name) + QStringLiteral("</a>"));
        else
            cell(page, ObservationDetailLink(g, i, detailFile));
        QString issue;
        switch (k) {
        case ostStatusError: issue = CodeStatusLabelHtml(s.Status, true, int(g.IssuesList().size())); break;
        case ostStatusSkipped:
        case ostStatusModified:
        case ostStatusNew: issue = CodeStatusLabelHtml(s.Status, true, -1); break;
        case ostSync: issue = linkFolder ? placeholder : CodeStatusLabelHtml(s.Status, true, -1); break;
        case ostCodeReviewGroup: issue = QString::number(g.IssuesList().size()); break;
        default: issue = QString::number(g.IssuesCount); break;
        }
        page.add(align + issue + QStringLiteral("</td>"));
        if (group)
            rightCell(page, QString::number(g.IssuesList().size()));
        if (diagrams) {
            rightCell(page, QString::number(s.CountFlowChart));
            rightCell(page, QString::number(s.CountCallTree));
        }
        if (sync) {
            cell(page, link ? HTMLCellText(HTMLEscape(link->Refresh_Status)) : QStringLiteral("&nbsp;"));
            cell(page, linkFolder ? placeholder : HTMLCellText(link ? HTMLEscape(link->ScriptStatus) : QString()));
            cell(page, FormatDateTimeOrDash(link ? link->DateSyncStatus : 0));
        } else {
            cell(page, FormatDateTimeOrDash(s.DateCreated));
            cell(page, FormatDateTimeOrDash(s.DateModified));
            cell(page, FormatDateTimeOrDash(s.DateAnalyzed));
        }
        rightCell(page, linkFolder ? placeholder : QString::number(s.ActualVersion));
        cell(page, linkFolder ? placeholder : HTMLCellText(HTMLEscapeText(s.ActualVersionComment)));
        page.add(QStringLiteral("  </tr>"));
    }
    page.add(QStringLiteral("</table>"));
    page.add(QString());

    page.add(QStringLiteral("<script>"));
    page.add(QStringLiteral("var"));
    page.add(QStringLiteral("  lastSingle = true;"));
    page.add(QStringLiteral("  ids = ["));
    for (int i = 0; i < n; ++i)
        page.add(QStringLiteral("    [\"det_") + QString::number(i) + QStringLiteral("\"]") +
                 (i + 1 < n ? QStringLiteral(",") : QString()));
    static const char* const script[] = {
        "  ];",
        "SelectColor = '#92241C';",
        "start_object = document.getElementById(\"det_0\");",
        "if ( start_object != null )",
        "{",
        "  LastObj = start_object;",
        "  LastObjColor = LastObj.style.color;",
        "  LastObj.style.color = SelectColor;",
        "}",
        "function showObservDet(obj, detId)",
        "{",
        "  if ( lastSingle )",
        "  {",
        "    ObjectSetColor(obj);",
        "  }",
        "  else",
        "  {",
        "    LastObj = obj;",
        "  };",
        "  var frame = FindFrame(\"observ_det\", top);",
        "  if ( frame != undefined )",
        "  {",
        "    frame.activateObservDet(detId);",
        "  }",
        "}",
        "function setView(setSingle, detId)",
        "{",
        "  lastSingle = setSingle;",
        "  var detObj = null;",
        "  for ( var i = 0; i < ids.length; i++ )",
        "  {",
        "    for ( var g = 0; g < ids[i].length; g++ )",
        "    {",
        "      detObj = document.getElementById(ids[i][g]);",
        "      if ( detObj != null )",
        "      {",
        "        if ( lastSingle )",
        "        {",
        "          if ( detObj.id == detId )",
        "            detObj.style.color = SelectColor;",
        "          else",
        "            detObj.style.color = LastObjColor;",
        "        }",
        "        else",
        "        {",
        "          detObj.style.color = SelectColor;",
        "        }",
        "      }",
        "    }",
        "  }",
        "}",
        "</script>"};
    for (const char* l : script)
        page.add(QLatin1String(l));
}

} // namespace tw
