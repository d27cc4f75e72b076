#include "report/SummaryPages.h"

#include "app/Preferences.h"

#include "app/ErrorLog.h"
#include "app/FreeDiskSpaceHandler.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "platform/files/TextFiles.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/tree/SyncFilters.h"
#include "project/tree/TreeStatus.h"
#include "report/ExportPage.h"
#include "report/Observations.h"
#include "report/ReportDashboard.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportOptionsTree.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"
#include "report/ReportTree.h"
#include "report/ScriptPages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

double g_summarySeconds = 0;

const QString kFilterHint = QStringLiteral(
    "Click for filtering out the project tree scripts by status/Щелкните, чтобы отфильтровать скрипты по статусу/");

QString nbspIfBlank(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : text; }

// Header texts come from the user: escaped first, then the product name marked up.
QString headerText(const QString& text, bool markup)
{
    const QString escaped = HTMLEscape(text);
    return nbspIfBlank(markup ? MarkupProductName(escaped) : escaped);
}

QString filterCall(const QString& key, const QString& extra)
{
    QString k = key.toLower();
    k.remove(QLatin1Char(' '));
    return QStringLiteral("filterMainTree('") + k + QLatin1Char('\'') +
           (extra.isEmpty() ? QString() : QStringLiteral(", '") + extra + QLatin1Char('\'')) + QLatin1Char(')');
}

QString linkValue(int value, const QString& color, const QString& key, bool link)
{
    const QString text = QStringLiteral("<b>%1</b>").arg(value);
    if (!link)
        return QStringLiteral("<span style=\"color: %1\">%2</span>").arg(color, text);
    return QStringLiteral("<a href=\"javascript: void(0);\" style=\"color: %1\" onClick=\"%2; return false;\">%3</a>")
        .arg(color, filterCall(key, QString()), text);
}

void addLinkCell(rtl::StringList& p, bool withLabels, int valid, int broken, const QString& brokenKey,
                 const QString& totalKey)
{
    const QString black = QStringLiteral("#000000");
    const QString red = CodeStatusColor(isError, true);
    p.add(QStringLiteral("    <td class=\"even_line total\" style=\"margin: 0 0 0 0; padding: 0 0 0 0;\">"));
    p.add(QStringLiteral("      <table><tr>"));
    if (withLabels)
        p.add(QStringLiteral("        <td class=\"no_bold\"><div class=\"even_line total\">") +
              PickLangText(QStringLiteral("Valid links/Присутствующие связи/")) + QStringLiteral("</div><div>") +
              PickLangText(QStringLiteral("Broken links/Отсутствующие связи/")) +
              QStringLiteral("</div><div>TOTAL</div></td>"));
    p.add(QStringLiteral("        <td class=\"no_bold\"><div class=\"even_line total\" align=\"right\">") +
          linkValue(valid, black, QString(), false) + QStringLiteral("</div><div align=\"right\">") +
          linkValue(broken, red, brokenKey, !brokenKey.isEmpty() && broken >= 1) +
          QStringLiteral("</div><div align=\"right\">") +
          linkValue(valid + broken, black, totalKey, valid + broken >= 1) + QStringLiteral("</div></td>"));
    p.add(QStringLiteral("      </tr></table>"));
    p.add(QStringLiteral("    </td>"));
}

void attributeCell(rtl::StringList& p, bool on, int figure, const QString& tooltip, const QString& onClick,
                   bool spanPlain = false, const QString& href = QStringLiteral("javascript: void(0);"))
{
    if (!on) {
        p.add(QStringLiteral("    <td class=\"even_line total\" align=\"center\"><span style=\"font-weight: normal;\" "
                             "title=\"This value has been disabled in the report options\">") +
              PickLangText(QStringLiteral("Not available/Нет данных/")) + QStringLiteral("</span></td>"));
        return;
    }
    if (figure < 1) {
        p.add(QStringLiteral("    <td class=\"even_line total\" align=\"right\">") +
              (spanPlain ? QStringLiteral("<span>%1</span>").arg(figure) : QString::number(figure)) +
              QStringLiteral("</td>"));
        return;
    }
    p.add(QStringLiteral("    <td class=\"even_line total\" align=\"right\" title=\"") + HTMLEscape(tooltip) +
          QStringLiteral("\"><a href=\"") + href + QStringLiteral("\" onClick=\"") + onClick +
          QStringLiteral("\">") + QString::number(figure) + QStringLiteral("</a></td>"));
}

void sourceParagraph(TProjectTreeItem* item, QString& out)
{
    TSQLItem* data = item ? item->Data() : nullptr;
    out = data ? SourceParagraphHtml(data->RefreshStatus().GetSourcePathStr()) : QString();
}

} // namespace

void WriteStatusCountCell(rtl::StringList& page, int count, TSQLItemStatus status, const QString& filterKey,
                          const QString& extra, bool allowLink)
{
    if (allowLink && count > 0) {
        page.add(QStringLiteral("    <td class=\"even_line total\" align=\"right\" title=\"") +
                 PickLangText(kFilterHint) + QStringLiteral("\"><span style=\"color: ") + CodeStatusColor(status, true) +
                 QStringLiteral("\"><a href=\"javascript: void(0);\" onClick=\"") + filterCall(filterKey, extra) +
                 QStringLiteral("; return false;\">") + QString::number(count) + QStringLiteral("</a></span></td>"));
        return;
    }
    page.add(QStringLiteral("    <td class=\"even_line total\" align=\"right\"><span style=\"color: ") +
             CodeStatusColor(isOK, true) + QStringLiteral("\">") + QString::number(count) + QStringLiteral("</span></td>"));
}

void WriteReportSummaryPage(TProjectReportGenerator& g, const QString& pagePath, const rtl::StringList& headLinks,
                            int crud2Count)
{
    const TObjectOptionsRec& o = ReportOptions();
    const TReportCounters& c = g.Counters;
    TObservationModel& m = g.Observations();
    const rtl::TDateTime last = g.ReadLastAnalysisDate();
    if (QFileInfo::exists(pagePath))
        QFile::remove(pagePath);
    rtl::StringList p;
    WriteOptionsTreePageHead(p, headLinks, QString(), true);
    p.add(QString());
    p.add(QStringLiteral("<div class=\"subtitle\" style=\"margin-bottom: 15px;\"><span style=\"color: #92241C\">") +
          PickLangText(QStringLiteral("Report Summary/Report Summary/")) + QStringLiteral("</span></div>"));
    p.add(QString());
    p.add(PickLangText(QStringLiteral("This report is based on the actual status of the project and was generated by/"
                                      "Этот отчет основан на последнем актуальном состоянии проекта и сгенерирован при "
                                      "помощи/")) +
          QLatin1Char(' ') + MarkupProductName(QStringLiteral("Tarnwell")) + QLatin1Char(' ') + GetExeReleaseText(true));
    p.add(QString());

    // Report Header.
    p.add(QStringLiteral("<div class=\"table_caption\">Report Header</div>"));
    p.add(QStringLiteral("<table class=\"rep_table\" width=\"100%\">"));
    p.add(QStringLiteral("  <tr><th>Report Name</th><th>Project Name</th><th>Author</th><th width=\"200\">Comments</th>"
                         "<th>Generation Date</th><th>Last Analysis</th></tr>"));
    p.add(QStringLiteral("  <tr>"));
    p.add(QStringLiteral("    <td class=\"even_line\">") + headerText(o.DocTitle, true) + QStringLiteral("</td>"));
    p.add(QStringLiteral("    <td class=\"even_line\">") + headerText(g.ProjectName(), true) + QStringLiteral("</td>"));
    p.add(QStringLiteral("    <td class=\"even_line\">") + headerText(o.DocAuthor, false) + QStringLiteral("</td>"));
    p.add(QStringLiteral("    <td class=\"even_line\">") + headerText(o.DocComments, true) + QStringLiteral("</td>"));
    p.add(QStringLiteral("    <td class=\"even_line\">") + TProjectReportGenerator::FormatRunDate(g.StartTime()) +
          QStringLiteral("</td>"));
    p.add(last == 0 ? QStringLiteral("    <td class=\"even_line\" align=\"center\">") +
                          PickLangText(QStringLiteral("Not available/Нет данных/")) + QStringLiteral("</td>")
                    : QStringLiteral("    <td class=\"even_line\">") + TProjectReportGenerator::FormatRunDate(last) +
                          QStringLiteral("</td>"));
    p.add(QStringLiteral("  </tr>"));
    p.add(QStringLiteral("</table>"));
    p.add(QString());

    // Project Overview.
    const int alerts = m.FCodeReviewTotalCount.Count();
    p.add(QStringLiteral("<div class=\"table_caption\">Project Overview</div>"));
    p.add(QStringLiteral("<table class=\"rep_table\">"));
    p.add(QStringLiteral("  <tr><th rowspan=\"3\" width=\"50\">Total Scripts</th><th colspan=\"10\" align=\"center\">"
                         "Parser / Script Status / Link Status</th></tr>"));
    p.add(QStringLiteral("  <tr><th colspan=\"4\" align=\"center\">") +
          PickLangText(QStringLiteral("Analysis Report - Total Scripts with Issues/")) +
          QStringLiteral("</th><th colspan=\"2\" align=\"center\">") +
          PickLangText(QStringLiteral("Scripts Not Analyzed/")) + QStringLiteral("</th><th colspan=\"4\" align=\"center\">") +
          PickLangText(QStringLiteral("Linked and Non-Linked Scripts and Folders/")) + QStringLiteral("</th></tr>"));
    const QString ok = CodeStatusWord(isOK, true);
    p.add(QStringLiteral("  <tr><th width=\"90\">") + ok + QStringLiteral(" &raquo; Alert</th><th width=\"100\">") + ok +
          QStringLiteral(" &raquo; No Alert</th><th width=\"40\">") + CodeStatusWord(isError, true) +
          QStringLiteral("</th><th width=\"50\">") + CodeStatusWord(isSkipped, true) + QStringLiteral("</th><th width=\"50\">") +
          CodeStatusWord(isModified, true) + QStringLiteral("</th><th width=\"50\">") + CodeStatusWord(isNew, true) +
          QStringLiteral("</th><th width=\"50\">") + PickLangText(QStringLiteral("Total Links/Все связанные/")) +
          QStringLiteral("</th><th width=\"50\">") + PickLangText(QStringLiteral("Linked Files/Связанные файлы/")) +
          QStringLiteral("</th><th width=\"50\">") +
          PickLangText(QStringLiteral("Linked DB Objects/Связанные объекты базы/")) + QStringLiteral("</th><th width=\"50\">") +
          PickLangText(QStringLiteral("Non-Linked/Все несвязанные/")) + QStringLiteral("</th></tr>"));
    p.add(QStringLiteral("  <tr>"));
    p.add(QStringLiteral("    <td class=\"even_line total\" align=\"right\">") + QString::number(c.FStatTotal) +
          QStringLiteral("</td>"));
    WriteStatusCountCell(p, alerts, isOK, QStringLiteral("stokalrt"), QString(), true);
    WriteStatusCountCell(p, c.FStatOk - alerts, isOK, QStringLiteral("stoknalrt"), QString(), o.CodeAudit_Enable);
    WriteStatusCountCell(p, c.FStatError, isError, QStringLiteral("sterr"), QString(), true);
    WriteStatusCountCell(p, c.FStatSkipped, isSkipped, QStringLiteral("stskpd"), QString(), true);
    WriteStatusCountCell(p, c.FStatModified, isModified, QStringLiteral("stupd"), QString(), true);
    WriteStatusCountCell(p, c.FStatNew, isNew, QStringLiteral("stnew"), QString(), true);
    addLinkCell(p, true, c.FStatTotalLinksValid, c.FStatTotalLinksBroked, QStringLiteral("rsdel"), QStringLiteral("totallnk"));
    addLinkCell(p, false, c.FStatLinkedFilesValid, c.FStatLinkedFilesBroken, QString(), QStringLiteral("lnfls"));
    addLinkCell(p, false, c.FStatLinkedDBValid, c.FStatLinkedDBBroken, QString(), QStringLiteral("lnkdb"));
    p.add(QStringLiteral("    <td class=\"even_line total\" style=\"vertical-align: bottom; padding: 5px;\">") +
          linkValue(c.FStatNonLinked, QStringLiteral("#000000"), QStringLiteral("nlnk"), c.FStatNonLinked >= 1) +
          QStringLiteral("</td>"));
    p.add(QStringLiteral("  </tr>"));
    p.add(QStringLiteral("</table>"));
    p.add(QString());

    // Script Attributes Summary.
    const bool ca = o.CodeAudit_Enable;
    const QString hint = PickLangText(kFilterHint);
    const int autofixes = m.FAutofixesScripts.GetTotalIssueCount(), autofixScripts = m.FAutofixesScripts.Count();
    const QString autofixHint = FormatIssueScriptCount(
        autofixes, autofixScripts,
        QStringLiteral("%d Autofix can be applied in %d script/Может быть выполнен %d автофикс в %d скрипте/"),
        QStringLiteral("%d Autofix can be applied in %d scripts/Может быть выполнен %d автофикс в %d скриптах/"),
        QStringLiteral("%d Autofixes can be applied in %d script/Может быть выполнено %d автофиксов в %d скрипте/"),
        QStringLiteral("%d Autofixes can be applied in %d scripts/Может быть выполнено %d автофиксов в %d скриптах/"));
    p.add(QStringLiteral("<div class=\"table_caption\">") +
          PickLangText(QStringLiteral("Script Attributes Summary/Script Attributes Summary/")) + QStringLiteral("</div>"));
    p.add(QStringLiteral("<table class=\"rep_table\">"));
    p.add(QStringLiteral("  <tr><th colspan=\"6\" align=\"center\">") + PickLangText(QStringLiteral("Script level/Уровень скрипта/")) +
          QStringLiteral("</th><td class=\"table_no_border\">&nbsp;</td><th align=\"center\">") +
          PickLangText(QStringLiteral("Project level/Уровень проекта/")) + QStringLiteral("</th></tr>"));
    QString h2 = QStringLiteral("  <tr>");
    for (const char* t : {"Autofix/Автокоррекция/", "Code Review/Обзор кода/",
                          "Code Metrics (flagged)/Метрики кода (с флагами)/", " CRUD1/", "Flowchart/Блок-схема/",
                          "Call Tree/Дерево вызовов/"})
        h2 += QStringLiteral("<th width=\"50\">") + PickLangText(QString::fromUtf8(t)) + QStringLiteral("</th>");
    h2 += QStringLiteral("<td class=\"table_no_border\">&nbsp;</td><th width=\"100\" align=\"center\">") +
          PickLangText(QStringLiteral(" CRUD2/")) + QStringLiteral("</th></tr>");
    p.add(h2);
    p.add(QStringLiteral("  <tr>"));
    auto fc = [](const char* key, const char* page) {
        return filterCall(QLatin1String(key), QLatin1String(page)) + QStringLiteral("; return false;");
    };
    attributeCell(p, ca && o.CodeAudit_Autofix, autofixScripts, autofixHint, fc("autofix", "ax"));
    attributeCell(p, ca && o.CodeAudit_CodeReview, alerts, hint, fc("alrtcdrvw", "cr"));
    attributeCell(p, ca && o.CodeAudit_CodeMetrics, m.FMetricsScripts_Flagged.Count(), hint, fc("alrtcdmet", "cm"), true);
    attributeCell(p, ca && o.CodeAudit_CRUD, c.FCRUDAvail, hint, fc("diagcrud", "rd"));
    attributeCell(p, ca && o.CodeAudit_Flowchart, c.FFlowchartAvail, hint, fc("diagflchrt", "fc"));
    attributeCell(p, ca && o.CodeAudit_CallTree, c.FCallTreeAvail, hint, fc("diagcltr", "tr"));
    p.add(QStringLiteral("    <td class=\"table_no_border\">&nbsp;</td>"));
    attributeCell(p, ca && o.CodeAudit_CRUD2, crud2Count, hint, QStringLiteral("return !selectnode('CRUD2');"), false,
                  QStringLiteral("CRUD2.html"));
    p.add(QStringLiteral("  </tr>"));
    p.add(QStringLiteral("</table>"));
    p.add(QString());

    // The options tree script.
    rtl::StringList tree;
    WriteOptionsTree(&tree, o, ReportReviewRules());
    SaveStringsChecked(tree, g.PageFolder() + QStringLiteral("OptionsTree.js"));

    const QString templ = CurrentReportTemplateFile();
    p.add(QString());
    p.add(QStringLiteral("<table class=\"table_no_border\" width=\"100%\" style=\"margin-bottom: 10px; margin-top: "
                         "20px;\"><tr><th align=\"left\">Report is based on the following ") +
          MarkupProductName(QStringLiteral("Tarnwell")) +
          QStringLiteral(" Report options</th><td align=\"right\">") +
          QStringLiteral("<b>Report template</b>: %1")
              .arg(templ.isEmpty() ? PickLangText(QStringLiteral("default/по умолчанию/"))
                                   : HTMLEscape(QFileInfo(templ).completeBaseName())) +
          QStringLiteral("</td></tr></table>"));
    p.add(QString());
    p.add(QStringLiteral("<table width=\"100%\" style=\"margin-bottom: 10px;\">"));
    p.add(QStringLiteral("  <tr><td id=\"options_tree_toolbar\"></td></tr>"));
    p.add(QStringLiteral("  <tr class=\"rep_table\"><td id=\"options_tree\"></td></tr>"));
    p.add(QStringLiteral("</table>"));
    p.add(ReportFooterHtml(true));
    AppendFixedBottomMenu(&p);
    p.add(QStringLiteral("</body>"));
    p.add(QStringLiteral("</html>"));
    SaveReportPage(p, pagePath);
}

QString MakeReportTreeTopEntries(TProjectReportGenerator& g, int L)
{
    const TObjectOptionsRec& o = ReportOptions();
    TObservationModel& m = g.Observations();
    const bool crud2 = ScriptPageFlags().HasCRUD2;
    const bool obs = o.IncludeObservations;
    rtl::StringList l;
    auto withCount = [](const QString& caption, int n) {
        return PickLangText(caption) + QStringLiteral(" [") + QString::number(n) + QLatin1Char(']');
    };
    auto type = [](bool undefined) {
        return undefined ? QStringLiteral("undefined") : QStringLiteral("global_observations");
    };
    WriteTreeNodeRecord(l, L, QStringLiteral("Report Summary"), QString(), QStringLiteral("ReportSummary.html"),
                        QString(), nullptr, QString(), 0, false, type(obs || crud2 || o.SummaryForProject));
    if (o.SummaryForProject)
        WriteTreeNodeRecord(l, L, QStringLiteral("Project Summary"), QString(), QStringLiteral("Project_sm.html"),
                            QString(), nullptr, QString(), 0, false, type(obs || crud2));
    if (crud2) {
        TNodeFilter f;
        f.nfParserStatus = isUndefined;
        f.nfCodeMetricsFlagsCount = f.nfErrorCount = f.nfAutofixCount = f.nfCrudCount = f.nfFlowchartCount =
            f.nfCalltreeCount = f.nfCodeReviewCount = f.nfSuppressedCodeReviewCount = -1;
        WriteTreeNodeRecord(l, L, QStringLiteral("CRUD2 type matrices"), QString(), QStringLiteral("CRUD2.html"),
                            QString(), &f, QString(), 0, false, type(obs));
    }
    if (obs && m.FTotalCount.Count() > 0) {
        WriteTreeFolderRecord(l, L, withCount(QStringLiteral("Report Observations/Отчет наблюдений/"), m.FTotalCount.Count()),
                              QStringLiteral("Observations.html"), QStringLiteral("folder-red"), QString(), 0,
                              QStringLiteral("global_observations"));
        auto leaf = [&](int level, const QString& caption, int n, const char* link, const TNodeFilter& f) {
            if (n > 0)
                WriteTreeNodeRecord(l, level, withCount(caption, n), QString(), QLatin1String(link),
                                    QStringLiteral("leaf-red"), &f, QString(), 0, false, QStringLiteral("undefined"));
        };
        auto filter = [](TSQLItemStatus s) {
            TNodeFilter f;
            f.nfParserStatus = s;
            return f;
        };
        TNodeFilter f = filter(isUndefined);
        f.nfCodeMetricsFlagsCount = 1;
        leaf(L + 1, QStringLiteral("Flagged Code Metrics/Мкетрика кода с флагом/"), m.FMetricsScripts_Flagged.Count(),
             "index_Observations_Metrics.html", f);
        f = filter(isUndefined);
        f.nfAutofixCount = 1;
        leaf(L + 1, QStringLiteral("Autofixes/Autofixes/"), m.FAutofixesScripts.Count(), "index_Observations_Autofix.html", f);
        const int parser = m.FParserStatusTotalCount.Count();
        if (parser > 0) {
            WriteTreeFolderRecord(l, L + 1, withCount(QStringLiteral("Parser Status/Статус парсера/"), parser),
                                  QStringLiteral("Observations_Status.html"), QStringLiteral("folder-red"), QString(), 0,
                                  QStringLiteral("undefined"));
            f = filter(isUndefined);
            f.nfErrorCount = 1;
            leaf(L + 2, CodeStatusWord(isError, false), m.FErrorScripts.Count(), "index_Observations_Error.html", f);
            leaf(L + 2, CodeStatusWord(isSkipped, false), m.FSkippedScripts.Count(), "index_Observations_Skipped.html",
                 filter(isSkipped));
            leaf(L + 2, CodeStatusWord(isModified, false), m.FModifiedScripts.Count(),
                 "index_Observations_Modified.html", filter(isModified));
            leaf(L + 2, CodeStatusWord(isNew, false), m.FNewScripts.Count(), "index_Observations_New.html", filter(isNew));
            CloseTreeNodeRecord(l, L + 1, true);
        }
        const int review = m.FCodeReviewTotalCount.Count();
        if (review > 0) {
            WriteTreeFolderRecord(l, L + 1, QStringLiteral("Code Review - OK >> Alert [%1]").arg(review),
                                  QStringLiteral("Observations_CR.html"), QStringLiteral("folder-red"), QString(), 0,
                                  QStringLiteral("code_review_alert_ok"));
            for (int i = 0; i < m.FCodeReviewGroups.Count(); ++i) {
                const TObservationEpicItem* grp = m.FCodeReviewGroups.Item(i);
                if (grp->IssueCount <= 0)
                    continue;
                TNodeFilter gf = filter(isWarning);
                gf.nfCodeReviewCount = grp->IssueCount;
                gf.nfCodeReviewGroups.append({grp->DisplayName, grp->ObservationGroupID, grp->IssueCount});
                WriteTreeNodeRecord(l, L + 2, QStringLiteral("%1 [%2]").arg(grp->DisplayName).arg(grp->IssueCount),
                                    QString(),
                                    QStringLiteral("index_Observations_CR_Group_%1.html").arg(grp->ObservationGroupID),
                                    QStringLiteral("leaf-red"), &gf, QString(), 0, false, QStringLiteral("undefined"));
            }
            CloseTreeNodeRecord(l, L + 1, true);
        }
        const int suppressed = m.FSuppressedCRViolationsScripts.Count();
        if (suppressed > 0) {
            TNodeFilter sf = filter(isWarning);
            sf.nfSuppressedCodeReviewCount = m.FSuppressedCRViolationsScripts.GetTotalIssueCount();
            sf.nfCodeReviewGroups.append(
                {PickLangText(QStringLiteral("Suppressed Code Review Rule Violations\tПодавленные нарушения правил обзора кода\t")),
                 -1, sf.nfSuppressedCodeReviewCount});
            WriteTreeNodeRecord(l, L + 1,
                                PickLangTextFmt(QStringLiteral("Suppressed Rule Violations [%d]\tПодавленные нарушения "
                                                               "правил [%d]\t"),
                                                {suppressed}),
                                QString(), QStringLiteral("index_Observations_CR_Group_-1.html"),
                                QStringLiteral("leaf-red"), &sf, QString(), 0, false, QStringLiteral("undefined"));
        }
        const int sync = m.FBrokenObjects.Count() + m.FWriteBackError.Count() + m.FWriteBackCompileError.Count();
        if (sync > 0) {
            WriteTreeFolderRecord(l, L + 1, withCount(QStringLiteral("Refresh and write back/Статус обновления/"), sync),
                                  QStringLiteral("Observations_SyncStatus.html"), QStringLiteral("folder-red"),
                                  QString(), 0, QStringLiteral("undefined"));
            TNodeFilter bf = filter(isUndefined);
            bf.nfSynchRefresh_Status = rsDel;
            leaf(L + 2, QStringLiteral("Broken/Испорчено/"), m.FBrokenObjects.Count(), "ObservationsHTML_Broken.html", bf);
            TNodeFilter wf = filter(isUndefined);
            leaf(L + 2, QStringLiteral("Write failure/Сбой записи/"), m.FWriteBackError.Count(),
                 "ObservationsHTML_WriteBackError.html", wf);
            leaf(L + 2, QStringLiteral("Written back (compile error)/Записано назад (с предупреждением)/"),
                 m.FWriteBackCompileError.Count(), "ObservationsHTML_WriteBackCompileError.html", wf);
            CloseTreeNodeRecord(l, L + 1, true);
        }
        CloseTreeNodeRecord(l, L, true);
    }
    QString text = l.text();
    while (!text.isEmpty() && (text.back().isSpace()))
        text.chop(1);
    return text;
}

void WriteItemSummaryPage(TMySQLTree* project, TProjectTreeView* tree, TProjectTreeItem* item, const QString& folder,
                          const QString& key, const QString&, const QString& links, const QString& subtitle)
{
    QElapsedTimer clock;
    clock.start();
    struct Count {
        QElapsedTimer& c;
        ~Count() { g_summarySeconds += double(c.nsecsElapsed()) / 1e9; }
    } count{clock};
    TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(folder, 0);
    const TObjectOptionsRec& o = ReportOptions();
    TReportDashboard dashboard;
    dashboard.Init();
    struct Done {
        TReportDashboard& d;
        ~Done() { d.Uninitialize(); }
    } done{dashboard};
    dashboard.MakeForReport = true;
    TDashboardLayoutState copied;
    // The main window's dashboard when it runs, else the workspace's stored
    // layout, else the default one.
    if (o.ProjectSummaryDefaultLayout
        || !((ReportDashboardLayoutSource() && ReportDashboardLayoutSource()(copied)) || StoredWorkspaceLayout(copied)))
        dashboard.RestoreDefaultLayout();
    else
        dashboard.CopyState(copied);
    dashboard.ApplyPreferences(GlobalPreferencesRec());
    for (const QString& entry : o.ProjectSummaryWidgets.split(QLatin1Char('~'))) {
        const QStringList f = entry.split(QLatin1Char('\t'));
        if (entry.isEmpty() || f.size() < 2)
            continue;
        TLayoutWidget* w = dashboard.Widget(f[1]);
        if (!w)
            continue;
        if (f[0] == QLatin1String("0")) {
            w->Visible = false;
            continue;
        }
        if (!o.ProjectSummaryDefaultLayout && !w->Visible) {
            const QRect r = dashboard.GetWidgetBoundsRect();
            w->Bounds.moveTopLeft(QPoint(r.left(), r.top() + r.height() + 6));
            if (w->Dashboard < 0)
                w->Dashboard = 0;
        }
        w->Visible = true;
    }
    if (TLayoutWidget* sel = dashboard.Widget(QStringLiteral("wgProjectTreeSelection")))
        sel->Visible = false;
    dashboard.MakeProjectSummaryReport(project, tree, item, folder + key + QStringLiteral("_sm.html"),
                                       !o.ProjectSummaryDefaultLayout);
    QString sub = subtitle;
    const TSQLItem* data = item ? item->Data() : nullptr;
    if (data && data->ItemType() == itFolder)
        sub.replace(QStringLiteral("</span>"), QStringLiteral("</span>|&nbsp;&nbsp;&nbsp;Folder Summary"));
    QString source;
    sourceParagraph(item, source);
    WrapSummaryPage(item, folder, key, QStringLiteral("sm"), links, sub, source);
}

void WriteDisabledSummaryPage(TProjectTreeItem* item, const QString& folder, const QString& key, const QString& caption,
                              const QString& links, const QString& subtitle, TMySQLTree* project)
{
    const TSQLItem* data = item ? item->Data() : nullptr;
    QString title;
    if (!data) {
        title = PickLangText(QStringLiteral("Project Summary/Сводка проекта/"));
    } else {
        switch (data->ItemType()) {
        case itFolder: case itOFForm: case itOFProgUnitsFolder: case itOFCanvasesFolder: case itOFBlocksFolder:
        case itOFTriggersFolder: case itOFBlock: case itPlsqlLibFile: case itOFBlockItemsFolder: case itOFBlockItem:
        case itProject:
            title = PickLangText(QStringLiteral("Folder Summary/Сводка папки/"));
            break;
        default:
            title = PickLangText(caption);
        }
    }
    rtl::StringList p;
    WriteExportPageHeader(title, QString(), p, false, {}, project);
    p.add(QString());
    p.add(QStringLiteral("<p>This page has been disabled in the report options</p>"));
    p.add(QString());
    WritePageEnd(p);
    SaveReportPage(p, folder + key + QStringLiteral("_sm.html"));
    QString source;
    sourceParagraph(item, source);
    WrapSummaryPage(item, folder, key, QStringLiteral("sm"), links, subtitle, source);
}

double SummaryPageSeconds() { return g_summarySeconds; }
void ResetSummaryPageSeconds() { g_summarySeconds = 0; }

void InstallSummaryPageWriters(TReportStepWriters& w)
{
    w.ReportSummaryPage = [](TProjectReportGenerator& g) {
        WriteReportSummaryPage(g, g.PageFolder() + QStringLiteral("ReportSummary.html"), g.LinkLines,
                               int(g.Counters.FCRUD2Count));
    };
    w.ProjectSummaryPage = [](TProjectReportGenerator& g, TProjectTreeItem* first) {
        WriteItemSummaryPage(g.Project(), g.Tree(), first, g.PageFolder(), QStringLiteral("Project"), QString(),
                             QString(), first ? ReportNodePathHtml(first, false, true) : QString());
    };
    w.TreeTopEntries = [](TProjectReportGenerator& g, TProjectTreeItem* start) {
        return MakeReportTreeTopEntries(g, start ? start->Level() : 0);
    };
    w.FolderSummaryPage = [](TProjectReportGenerator& g, TProjectTreeItem* node, const QString& key,
                             const QString& caption, const QString& pathHtml) {
        if (ReportOptions().SummaryForFolder)
            WriteItemSummaryPage(g.Project(), g.Tree(), node, g.PageFolder(), key, caption, QString(), pathHtml);
        else
            WriteDisabledSummaryPage(node, g.PageFolder(), key, caption, QString(), pathHtml, g.Project());
    };
    ScriptPageHooks().ScriptSummary = [](TProjectReportGenerator* g, TProjectTreeItem* node, const QString& folder,
                                         const QString& key, const QString& caption, const QString& rightText,
                                         const QString& subtitle) {
        WriteItemSummaryPage(g ? g->Project() : nullptr, g ? g->Tree() : node->TreeView(), node, folder, key, caption,
                             rightText, subtitle);
    };
}

} // namespace tw
