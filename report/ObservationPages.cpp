// The observation pages: the overview, parser status, code review and link
// status overviews, one list page per observation, and for the observations
// with per-script details a frameset of the list and its detail page.
#include "report/Observations.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "project/tree/TreeStatus.h"
#include "report/ReportGenerator.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"
#include "report/ReportTree.h"

#include <QRegularExpression>

namespace tw {

namespace {

QString charsetLine()
{
    return QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + ReportMetaCharset() +
           QStringLiteral("\">");
}
const QString kCompatLine = QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">");
const QString kCommonScriptLine =
    QStringLiteral("<script language=\"JavaScript\" src=\"common.js\" type=\"text/javascript\"></script>");
const QString kBodyLine = QStringLiteral("<body style=\"border-left: 0; border-top: 0; margin: 15px 10px 15px 10px;\">");

void addHeadStyles(rtl::StringList& L)
{
    L.add(charsetLine());
    L.add(kCompatLine);
    L.add(QStringLiteral("<link href=\"trnw.css\" rel=\"stylesheet\">"));
    L.add(QStringLiteral("<link href=\"trnw_print.css\" rel=\"stylesheet\">"));
    L.add(kCommonScriptLine);
}

QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

QString detailFileOf(const QString& file) { return withoutExtension(file) + QStringLiteral("_det.html"); }

QString tr(const char* literal) { return PickLangText(QString::fromUtf8(literal)); }

struct Sentences {
    const char* oneOne;
    const char* oneMany;
    const char* manyOne;
    const char* manyMany;
    QString format(int issues, int scripts) const
    {
        return FormatIssueScriptCount(issues, scripts, QString::fromUtf8(oneOne), QString::fromUtf8(oneMany),
                                      QString::fromUtf8(manyOne), QString::fromUtf8(manyMany));
    }
};

const Sentences kMetricsSentences = {
    "%d Flagged Code Metric was detected in %d script/Найдена %d метрика кода с флагами в %d скрипте./",
    "%d Flagged Code Metric was detected in %d scripts/Найдена %d метрика кода с флагами в %d скриптах./",
    "%d Flagged Code Metrics were detected in %d script/Найдено %d метрик кода с флагами в %d скрипте./",
    "%d Flagged Code Metrics were detected in %d scripts/Найдено %d метрик кода с флагами в %d скриптах./"};
const Sentences kAutofixSentences = {
    "%d Autofix can be applied in %d script/Может быть выполнен %d автофикс в %d скрипте/",
    "%d Autofix can be applied in %d scripts/Может быть выполнен %d автофикс в %d скриптах/",
    "%d Autofixes can be applied in %d script/Может быть выполнено %d автофиксов в %d скрипте/",
    "%d Autofixes can be applied in %d scripts/Может быть выполнено %d автофиксов в %d скриптах/"};
const Sentences kParserSentences = {
    "%d Parser alert was detected in %d script/Найдено %d предупреждение парсера в %d скрипте/",
    "%d Parser alert was detected in %d scripts/Найдено %d предупреждение парсера в %d скриптах/",
    "%d Parser alerts were detected in %d script/Найдено %d предупреждений парсера в %d скрипте/",
    "%d Parser alerts were detected in %d scripts/Найдено %d предупреждений парсера в %d скриптах/"};
const Sentences kReviewSentences = {
    "%d time Code Review Rule was violated in %d script/%d нарушение правил обзора кода в %d скрипте/",
    "%d time Code Review Rule was violated in %d scripts/%d нарушение правил обзора кода в %d скриптах/",
    "%d times Code Review Rules were violated in %d script/%d нарушений правил обзора кода в %d скрипте/",
    "%d times Code Review Rules were violated in %d scripts/%d нарушений правил обзора кода в %d скриптах/"};
const Sentences kErrorSentences = {
    "%d Parser Error was detected in %d script/Найдена %d ошибка в %d скрипте./",
    "%d Parser Error was detected in %d scripts/Найдена %d ошибка в %d скриптах./",
    "%d Parser Errors were detected in %d script/Найдено %d ошибок в %d скрипте./",
    "%d Parser Errors were detected in %d scripts/Найдено %d ошибок в %d скриптах./"};
const Sentences kGroupSentences = {
    "%d time Program Structure Rule was violated in %d script/%d нарушений правил обзора кода структуры программы в "
    "%d скрипте/",
    "%d time Program Structure Rule was violated in %d scripts/%d нарушений правил обзора кода структуры программы в "
    "%d скриптах/",
    "%d times Program Structure Rules were violated in %d script/%d нарушение правил обзора кода структуры программы "
    "в %d скрипте/",
    "%d times Program Structure Rules were violated in %d scripts/%d нарушение правил обзора кода структуры "
    "программы в %d скриптах/"};

const char* const kOverviewTitle = "Report Observations/Отчет наблюдений/";
const char* const kParserStatusTitle = "Parser Status/Статус парсера/";
const char* const kSyncTitle = "Refresh and write back/Статус обновления/";
const char* const kSuppressedTitle = "Suppressed Code Review Rule Violations\tПодавленные нарушения правил обзора кода\t";
const char* const kBrokenTitle = "Broken/Испорчено/";
const char* const kWriteFailureTitle = "Write failure/Сбой записи/";
const char* const kCompileErrorTitle = "Written back (compile error)/Записано назад (с предупреждением)/";
const QString kCodeReviewTitle = QStringLiteral("Code Review - OK >> Alert");

QString statusFont(TSQLItemStatus status) { return StatusFontOpenTag(status, true); }

enum class DetailTable { Error, CodeReview, Metrics, Autofix, SyncError, CompileError };

// One observation with a frameset and a detail page.
struct DetailObservation {
    const TObservationIssueGroupCollection* C;
    QString Title;       // page title, resolved
    QString Empty;       // empty-state text
    QString ListFile;    // the list page when there are scripts
    QString FrameFile;   // the frameset, or the list page when there are none
    QString LowerPage;   // the frameset's lower page
    QString DetailFile;
    QString DetailTitle;
    QString HeaderTitle; // the observation title of the section captions
    DetailTable Table;
};

class PageWriter {
public:
    PageWriter(const TObservationModel& m, const QString& folder) : m(m), folder(folder) {}
    void writeAll();

private:
    void save(const QString& name) { SaveReportPage(L, folder + name); }
    void listPage(const TObservationIssueGroupCollection* C, const QString& T, const QString& E);
    void crumb(const QString& file, const QString& id, const QString& caption);
    void navTable(const TObservationIssueGroupCollection* C);
    void noObservations(const QString& E);
    void overviewOpening(const QString& firstHeading);
    void overviewTable();
    void parserStatusTable();
    void codeReviewTable();
    void syncStatusTable();
    void standardRow(const QString& sentence, const QString& link, bool indented, const QString& font, int issues,
                     int scripts);
    void singleCountRow(const QString& link, bool indented, const QString& font, int scripts);
    void parserStatusRows(bool indented);
    void syncStatusRows(bool indented);
    void codeReviewGroupRows(bool indented);
    void frameset(const QString& file, const QString& upper, const QString& lower);
    void withDetails(const DetailObservation& o);
    void plainList(const TObservationIssueGroupCollection& C, const QString& T, const QString& E, const QString& file);

    const TObservationModel& m;
    QString folder;
    rtl::StringList L;
};

void PageWriter::crumb(const QString& file, const QString& id, const QString& caption)
{
    L.add(QStringLiteral("  <a href=\"%1\" target=\"page_view\" onClick=\"return !selectnode('%2');\">%3</a> &gt;")
              .arg(file, id, caption));
}

void PageWriter::listPage(const TObservationIssueGroupCollection* C, const QString& T, const QString& E)
{
    L.clear();
    const TObservationEpicItem* G = C ? m.FCodeReviewGroups.ListBelongsToGroup(C) : nullptr;
    for (const char* l : {"<html>", "", "<head>", "<title></title>"})
        L.add(QLatin1String(l));
    addHeadStyles(L);
    for (const QString& l : {QStringLiteral("</head>"), QString(), kBodyLine, QString(),
                             QStringLiteral("<div class=\"subtitle\">")})
        L.add(l);
    const QString overview = tr(kOverviewTitle);
    if (T != overview)
        crumb(QStringLiteral("Observations.html"), QStringLiteral("Observations"), overview);
    if (C == &m.FErrorScripts || C == &m.FSkippedScripts || C == &m.FModifiedScripts || C == &m.FNewScripts)
        crumb(QStringLiteral("Observations_Status.html"), QStringLiteral("Observations_Status"), tr(kParserStatusTitle));
    // The code review crumb leads to the code review overview.
    if (G)
        crumb(QStringLiteral("Observations_CR.html"), QStringLiteral("Observations_CR"), kCodeReviewTitle);
    L.add(QStringLiteral("  <span style=\"color: #92241C;\">") + HTMLEscapeText(T) + QStringLiteral("</span>"));
    if (C == &m.FMetricsScripts_Flagged)
        L.add(QStringLiteral("  (Shows only flagged Code Metrics values)"));
    L.add(QStringLiteral("</div>"));
    L.add(QString());
    navTable(C);
    if (C) {
        if (C->Count() == 0)
            noObservations(E);
        else
            AddObservationScriptTable(L, m, *C, T);
    } else if (T == overview) {
        if (m.FTotalCount.Count() > 0)
            overviewTable();
        else
            noObservations(E);
    } else if (T == tr(kParserStatusTitle)) {
        if (m.FParserStatusTotalCount.Count() > 0)
            parserStatusTable();
        else
            noObservations(E);
    } else if (T == kCodeReviewTitle) {
        if (m.FCodeReviewTotalCount.Count() > 0)
            codeReviewTable();
        else
            noObservations(E);
    } else if (T == tr(kSyncTitle)) {
        if (m.SyncObservationScripts() > 0)
            syncStatusTable();
        else
            noObservations(E);
    }
}

void PageWriter::navTable(const TObservationIssueGroupCollection* C)
{
    for (const char* l : {"<p>", "<table class=\"td_clear observ_nav\">", "    <tr>"})
        L.add(QLatin1String(l));
    for (const char* caption : {"General/Общий/", kParserStatusTitle, kSyncTitle})
        L.add(QStringLiteral("        <td class=\"td_clear\" style=\"vertical-align: middle;\"><b>") + tr(caption) +
              QStringLiteral("</b>:</td>"));
    L.add(QStringLiteral("    </tr>"));
    L.add(QStringLiteral("  <tr>"));
    struct Link {
        int cell;
        const char* file;
        QString caption;
        const char* separator;
        const TObservationIssueGroupCollection* current;
    };
    const Link links[] = {
        {1, "Observations_Metrics", QStringLiteral("Code Metrics (flagged)"), " - ", &m.FMetricsScripts_Flagged},
        {1, "Observations_Autofix", QStringLiteral("Autofixes"), "", &m.FAutofixesScripts},
        {2, "Observations_Error", QStringLiteral("Error"), " - ", &m.FErrorScripts},
        {2, "Observations_Skipped", QStringLiteral("Skipped"), " - ", &m.FSkippedScripts},
        {2, "Observations_Modified", QStringLiteral("Modified"), " - ", &m.FModifiedScripts},
        {2, "Observations_New", QStringLiteral("New"), "", &m.FNewScripts},
        {3, "ObservationsHTML_Broken", tr(kBrokenTitle), " - ", &m.FBrokenObjects},
        {3, "ObservationsHTML_WriteBackError", tr(kWriteFailureTitle), " - ", &m.FWriteBackError},
        {3, "ObservationsHTML_WriteBackCompileError", tr(kCompileErrorTitle), "", &m.FWriteBackCompileError}};
    for (int cell = 1; cell <= 3; ++cell) {
        L.add(QStringLiteral("    <td class=\"td_clear\" style=\"vertical-align: middle;\">"));
        for (const Link& l : links) {
            if (l.cell != cell)
                continue;
            const QString id = QLatin1String(l.file);
            // The first two cells' pages are the framesets "index_..."; the link pages of the third are named as they are.
            const QString href = cell == 3 ? id + QStringLiteral(".html") : QStringLiteral("index_") + id + QStringLiteral(".html");
            L.add(QStringLiteral("<a href=\"") + href + QStringLiteral("\" onClick=\"return !selectnode('index_") + id +
                  QStringLiteral("');\" target=\"page_view\"") +
                  (C == l.current ? QStringLiteral(" class=\"alternative\"") : QString()) + QLatin1Char('>') +
                  l.caption + QStringLiteral("</a>") + QLatin1String(l.separator));
        }
        L.add(QStringLiteral("    </td>"));
    }
    for (const char* l : {"  </tr>", "</table>", "</p>", ""})
        L.add(QLatin1String(l));
}

void PageWriter::noObservations(const QString& E)
{
    L.add(QStringLiteral("<table class=\"table_no_border\" style=\"margin-bottom: 20px;\">"));
    L.add(QStringLiteral("  <tr>"));
    L.add(QStringLiteral("    <td>") + E + QStringLiteral("</td>"));
    L.add(QStringLiteral("  </tr>"));
    L.add(QStringLiteral("</table>"));
}

void PageWriter::overviewOpening(const QString& firstHeading)
{
    L.add(QStringLiteral("<div class=\"table_caption\"></div>"));
    L.add(QStringLiteral("<table class=\"rep_observ\" style=\"margin-bottom: 20px;\">"));
    L.add(QStringLiteral("  <tr>"));
    L.add(firstHeading);
    L.add(QStringLiteral("    <th width=\"60\" style=\"text-align: center;\">") + tr("Issues/Проблемы/") +
          QStringLiteral("</th>"));
    L.add(QStringLiteral("    <th width=\"60\" style=\"text-align: center;\">") + tr("Scripts/Скрипты/") +
          QStringLiteral("</th>"));
    L.add(QStringLiteral("  </tr>"));
}

QString scriptsSpan()
{
    return QStringLiteral("<span style=\"font-weight: normal;\">&nbsp; (") +
           tr("Scripts with issues detected/Найдено скриптов с проблемами/") + QStringLiteral(")</span></th>");
}

void PageWriter::standardRow(const QString& sentence, const QString& link, bool indented, const QString& font,
                             int issues, int scripts)
{
    const QString indent = indented ? QStringLiteral("<span style=\"margin-right: 30px;\">&nbsp;</span>") : QString();
    L.add(QStringLiteral("  <tr title=\"") + sentence + QStringLiteral("\">"));
    L.add(QStringLiteral("    <td class=\"even_line\">") + indent + link + QStringLiteral("</td>"));
    for (int n : {issues, scripts})
        L.add(QStringLiteral("    <td class=\"even_line\" align=\"right\">") + font + QStringLiteral("<b>") +
              QString::number(n) + QStringLiteral("</b></font></td>"));
    L.add(QStringLiteral("  </tr>"));
}

void PageWriter::singleCountRow(const QString& link, bool indented, const QString& font, int scripts)
{
    const QString indent = indented ? QStringLiteral("<span style=\"margin-right: 30px;\">&nbsp;</span>") : QString();
    L.add(QStringLiteral("  <tr>"));
    L.add(QStringLiteral("    <td class=\"even_line\">") + indent + link + QStringLiteral("</td>"));
    L.add(QStringLiteral("    <td class=\"even_line\" align=\"right\" colspan=\"2\">") + font + QStringLiteral("<b>") +
          QString::number(scripts) + QStringLiteral("</b></font></td>"));
    L.add(QStringLiteral("  </tr>"));
}

QString pageLink(const QString& file, const QString& caption)
{
    return QStringLiteral("<a href=\"") + file + QStringLiteral("\" onClick=\"return !selectnode('") +
           withoutExtension(file) + QStringLiteral("');\">") + caption + QStringLiteral("</a>");
}

QString boldPageLink(const QString& file, const QString& caption)
{
    return QStringLiteral("<a href=\"") + file + QStringLiteral("\" onClick=\"return !selectnode('") +
           withoutExtension(file) + QStringLiteral("');\"><b>") + caption + QStringLiteral("</b></a>");
}

void PageWriter::parserStatusRows(bool indented)
{
    if (m.FErrorScripts.Count() > 0) {
        const int issues = m.FErrorScripts.GetTotalIssueCount(), scripts = m.FErrorScripts.Count();
        standardRow(kErrorSentences.format(issues, scripts),
                    pageLink(QStringLiteral("index_Observations_Error.html"), tr("Error/Ошибки/")), indented,
                    statusFont(isError), issues, scripts);
    }
    if (m.FSkippedScripts.Count() > 0)
        singleCountRow(pageLink(QStringLiteral("index_Observations_Skipped.html"), tr("Skipped/Пропущен/")), indented,
                       statusFont(isSkipped), m.FSkippedScripts.Count());
    if (m.FModifiedScripts.Count() > 0)
        singleCountRow(pageLink(QStringLiteral("index_Observations_Modified.html"), tr("Modified/Изменен/")),
                       indented, statusFont(isModified), m.FModifiedScripts.Count());
    if (m.FNewScripts.Count() > 0)
        singleCountRow(pageLink(QStringLiteral("index_Observations_New.html"), tr("New/Новый/")), indented,
                       statusFont(isNew), m.FNewScripts.Count());
}

void PageWriter::syncStatusRows(bool indented)
{
    if (m.FBrokenObjects.Count() > 0)
        singleCountRow(pageLink(QStringLiteral("ObservationsHTML_Broken.html"), tr(kBrokenTitle)), indented,
                       statusFont(isError), m.FBrokenObjects.Count());
    if (m.FWriteBackError.Count() > 0)
        singleCountRow(pageLink(QStringLiteral("ObservationsHTML_WriteBackError.html"), tr(kWriteFailureTitle)),
                       indented, statusFont(isError), m.FWriteBackError.Count());
    if (m.FWriteBackCompileError.Count() > 0)
        singleCountRow(pageLink(QStringLiteral("ObservationsHTML_WriteBackCompileError.html"), tr(kCompileErrorTitle)),
                       indented, CodeStatusFontTag(isPreprocessorError, true), m.FWriteBackCompileError.Count());
}

void PageWriter::codeReviewGroupRows(bool indented)
{
    for (int i = 0; i < m.FCodeReviewGroups.Count(); ++i) {
        const TObservationEpicItem& item = *m.FCodeReviewGroups.Item(i);
        const QString file = QStringLiteral("index_Observations_CR_Group_%1.html").arg(item.ObservationGroupID);
        const int issues = item.Scripts().GetTotalIssueCount(), scripts = item.Scripts().Count();
        standardRow(kGroupSentences.format(issues, scripts), pageLink(file, HTMLEscapeText(item.DisplayName)), indented,
                    statusFont(isOK), issues, scripts);
    }
}

void PageWriter::overviewTable()
{
    overviewOpening(QStringLiteral("    <th width=\"460\">") + tr(kOverviewTitle) + QStringLiteral(": &nbsp;") +
                    QString::number(m.FTotalCount.Count()) + scriptsSpan());
    if (m.FMetricsScripts_Flagged.Count() > 0) {
        const int issues = m.FMetricsScripts_Flagged.GetTotalIssueCount(), scripts = m.FMetricsScripts_Flagged.Count();
        standardRow(kMetricsSentences.format(issues, scripts),
                    pageLink(QStringLiteral("index_Observations_Metrics.html"), tr("Flagged Code Metrics/Метрики кода/")),
                    false, statusFont(isOK), issues, scripts);
    }
    if (m.FAutofixesScripts.Count() > 0) {
        const int issues = m.FAutofixesScripts.GetTotalIssueCount(), scripts = m.FAutofixesScripts.Count();
        standardRow(kAutofixSentences.format(issues, scripts),
                    pageLink(QStringLiteral("index_Observations_Autofix.html"), tr("Autofixes/Autofixes/")), false,
                    statusFont(isOK), issues, scripts);
    }
    if (m.FParserStatusTotalCount.Count() > 0) {
        const int scripts = m.FParserStatusTotalCount.Count();
        const int issues = m.FErrorScripts.GetTotalIssueCount() + scripts;
        L.add(QStringLiteral("  <tr title=\"") + kParserSentences.format(issues, scripts) + QStringLiteral("\">"));
        L.add(QStringLiteral("    <td class=\"even_line\">") +
              boldPageLink(QStringLiteral("Observations_Status.html"), tr(kParserStatusTitle)) + QStringLiteral("</td>"));
        for (int n : {issues, scripts})
            L.add(QStringLiteral("    <td class=\"even_line\" align=\"right\"><b>") + QString::number(n) +
                  QStringLiteral("</b></td>"));
        L.add(QStringLiteral("  </tr>"));
        parserStatusRows(true);
    }
    if (m.FCodeReviewTotalCount.Count() > 0) {
        const int issues = m.CodeReviewObservationTotal(), scripts = m.FCodeReviewTotalCount.Count();
        L.add(QStringLiteral("  <tr title=\"") + kReviewSentences.format(issues, scripts) + QStringLiteral("\" >"));
        L.add(QStringLiteral("    <td class=\"even_line\">") +
              boldPageLink(QStringLiteral("Observations_CR.html"), kCodeReviewTitle) + QStringLiteral("</td>"));
        for (int n : {issues, scripts})
            L.add(QStringLiteral("    <td class=\"even_line\" align=\"right\">") + statusFont(isOK) +
                  QStringLiteral("<b>") + QString::number(n) + QStringLiteral("</b></font></td>"));
        L.add(QStringLiteral("  </tr>"));
        codeReviewGroupRows(true);
    }
    if (m.SyncObservationScripts() > 0) {
        L.add(QStringLiteral("  <tr>"));
        L.add(QStringLiteral("    <td class=\"even_line\">") +
              boldPageLink(QStringLiteral("Observations_SyncStatus.html"), tr(kSyncTitle)) + QStringLiteral("</td>"));
        L.add(QStringLiteral("    <td class=\"even_line\" align=\"right\" colspan=\"2\" ><b>") +
              QString::number(m.SyncObservationScripts()) + QStringLiteral("</b></td>"));
        L.add(QStringLiteral("  </tr>"));
        syncStatusRows(true);
    }
    L.add(QStringLiteral("</table>"));
}

void PageWriter::parserStatusTable()
{
    overviewOpening(QStringLiteral("    <th width=\"460\">") + tr(kParserStatusTitle) + QStringLiteral(": &nbsp;") +
                    QString::number(m.FParserStatusTotalCount.Count()) + QStringLiteral(" / ") +
                    QString::number(m.FTotalCount.Count()) + scriptsSpan());
    parserStatusRows(false);
    L.add(QStringLiteral("</table>"));
}

void PageWriter::codeReviewTable()
{
    overviewOpening(QStringLiteral("    <th width=\"460\">Code Review: &nbsp;") +
                    QString::number(m.CodeReviewObservationTotal()) + QStringLiteral(" / ") +
                    QString::number(m.FCodeReviewTotalCount.Count()) +
                    QStringLiteral("<span style=\"font-weight: normal;\">&nbsp; (Scripts with issues detected)</span></th>"));
    codeReviewGroupRows(false);
    L.add(QStringLiteral("</table>"));
}

void PageWriter::syncStatusTable()
{
    overviewOpening(QStringLiteral("    <th width=\"460\">") + tr(kSyncTitle) + QStringLiteral(": &nbsp;") +
                    QString::number(m.SyncObservationScripts()) + QStringLiteral(" / ") +
                    QString::number(m.FTotalCount.Count()) +
                    QStringLiteral("<span style=\"font-weight: normal;\">&nbsp; (Scripts with issues detected)</span></th>"));
    syncStatusRows(false);
    L.add(QStringLiteral("</table>"));
}

void PageWriter::frameset(const QString& file, const QString& upper, const QString& lower)
{
    L.clear();
    for (const char* l : {"<html>", "<head>", "<title></title>"})
        L.add(QLatin1String(l));
    L.add(charsetLine());
    L.add(kCompatLine);
    for (const char* l : {"</head>", "", "<frameset rows=\"60%,40%\">"})
        L.add(QLatin1String(l));
    L.add(QStringLiteral("  <frame scrolling=Auto src=\"") + upper +
          QStringLiteral("\" name=\"observ_sum\" style=\"border-bottom: 1px dotted #999999\">"));
    L.add(QStringLiteral("  <frame scrolling=Auto src=\"") + lower +
          QStringLiteral("\" name=\"observ_det\" style=\"border-top: 1px dotted #999999\">"));
    for (const char* l : {"  <noframes>Frame support required!</noframes>", "</frameset>", "", "</html>"})
        L.add(QLatin1String(l));
    save(file);
}

void PageWriter::withDetails(const DetailObservation& o)
{
    listPage(o.C, o.Title, o.Empty);
    EndObservationPage(L);
    if (o.C->Count() == 0) {
        // Links to the frameset still open the list with its empty-state text.
        save(o.FrameFile);
        return;
    }
    save(o.ListFile);
    frameset(o.FrameFile, o.ListFile, o.LowerPage);
    StartObservationDetailPage(L, o.DetailTitle);
    for (int i = 0; i < o.C->Count(); ++i) {
        const TObservationScriptIssueGroup& g = *o.C->Item(i);
        AddObservationDetailHeader(L, i, g, o.HeaderTitle);
        switch (o.Table) {
        case DetailTable::Error: WriteErrorObservationTable(L, g); break;
        case DetailTable::CodeReview: WriteCodeReviewObservationTable(L, g); break;
        case DetailTable::Metrics: WriteMetricsObservationTable(L, g); break;
        case DetailTable::Autofix: WriteAutofixObservationTable(L, g); break;
        case DetailTable::SyncError: WriteLinkErrorObservationTable(L, g, QStringLiteral("Sync Error")); break;
        case DetailTable::CompileError: WriteLinkErrorObservationTable(L, g, QStringLiteral("Compile Error")); break;
        }
    }
    AddObservationDetailScript(L, *o.C);
    EndObservationPage(L);
    save(o.DetailFile);
}

void PageWriter::plainList(const TObservationIssueGroupCollection& C, const QString& T, const QString& E,
                           const QString& file)
{
    listPage(&C, T, E);
    EndObservationPage(L);
    save(file);
}

DetailObservation framed(const TObservationIssueGroupCollection* c, const QString& title, const QString& empty,
                         const QString& listFile, const QString& detailTitle, const QString& headerTitle,
                         DetailTable table)
{
    return {c,
            title,
            empty,
            listFile,
            QStringLiteral("index_") + listFile,
            detailFileOf(listFile) + QStringLiteral("#a_0"),
            detailFileOf(listFile),
            detailTitle,
            headerTitle,
            table};
}

DetailObservation writeBack(const TObservationIssueGroupCollection* c, const QString& title, const QString& frameFile,
                            const QString& detailTitle, DetailTable table)
{
    const QString empty = QStringLiteral("No items (scripts/folders) with sync status <b>\"") + title +
                          QStringLiteral("\"</b>");
    return {c, title, empty, QStringLiteral("fr_") + frameFile, frameFile, detailFileOf(frameFile),
            detailFileOf(frameFile), detailTitle, detailTitle, table};
}

void PageWriter::writeAll()
{
    L.clear();
    listPage(nullptr, tr(kOverviewTitle), QStringLiteral("No scripts with observations"));             // 1
    EndObservationPage(L);
    save(QStringLiteral("Observations.html"));
    listPage(nullptr, tr(kParserStatusTitle),                                                           // 2
             QStringLiteral("No scripts with parser status different from <b>\"OK\"</b>"));
    EndObservationPage(L);
    save(QStringLiteral("Observations_Status.html"));
    const QString errorTitle = tr("Error/Ошибки/");                                                     // 3
    withDetails(framed(&m.FErrorScripts, errorTitle, QStringLiteral("No scripts with parser status <b>\"Error\"</b>"),
                       QStringLiteral("Observations_Error.html"), QStringLiteral("Code Errors"),
                       QStringLiteral("Code Errors"), DetailTable::Error));
    plainList(m.FSkippedScripts, QStringLiteral("Skipped"),                                             // 4
              QStringLiteral("No scripts with parser status <b>\"Skipped\"</b>"),
              QStringLiteral("index_Observations_Skipped.html"));
    plainList(m.FModifiedScripts, QStringLiteral("Modified"),
              QStringLiteral("No scripts with parser status <b>\"Modified\"</b>"),
              QStringLiteral("index_Observations_Modified.html"));
    plainList(m.FNewScripts, QStringLiteral("New"), QStringLiteral("No scripts with parser status <b>\"New\"</b>"),
              QStringLiteral("index_Observations_New.html"));
    listPage(nullptr, kCodeReviewTitle, QStringLiteral("No scripts with <b>\"Code Review\"</b> item"));  // 5
    EndObservationPage(L);
    save(QStringLiteral("Observations_CR.html"));
    for (int i = 0; i < m.FCodeReviewGroups.Count(); ++i) {                                            // 6
        const TObservationEpicItem& item = *m.FCodeReviewGroups.Item(i);
        const QString name = HTMLEscapeText(item.DisplayName);
        withDetails(framed(&item.Scripts(), item.DisplayName,
                           QStringLiteral("No scripts with <b>\"") + name + QStringLiteral("\"</b> item"),
                           QStringLiteral("Observations_CR_Group_%1.html").arg(item.ObservationGroupID),
                           QStringLiteral("Code Review -> ") + item.DisplayName, item.DisplayName,
                           DetailTable::CodeReview));
    }
    const QString suppressed = tr(kSuppressedTitle);                                                    // 7
    withDetails(framed(&m.FSuppressedCRViolationsScripts, suppressed,
                       QStringLiteral("No scripts with <b>\"") + suppressed + QStringLiteral("\"</b> item"),
                       QStringLiteral("Observations_CR_Group_-1.html"), suppressed, suppressed,
                       DetailTable::CodeReview));
    withDetails(framed(&m.FMetricsScripts_Flagged, QStringLiteral("Flagged Code Metrics"),             // 8
                       QStringLiteral("No scripts with <b>\"Code Metrics\"</b> item"),
                       QStringLiteral("Observations_Metrics.html"), QStringLiteral("Flagged Code Metrics"),
                       QStringLiteral("Flagged Code Metrics"), DetailTable::Metrics));
    withDetails(framed(&m.FAutofixesScripts, QStringLiteral("Autofixes"),
                       QStringLiteral("No scripts with <b>\"Autofixes\"</b> item"),
                       QStringLiteral("Observations_Autofix.html"), QStringLiteral("Autofixes"),
                       QStringLiteral("Autofixes"), DetailTable::Autofix));
    listPage(nullptr, tr(kSyncTitle), QStringLiteral("No items (scripts/folders) with Linked Sources</b>")); // 9
    EndObservationPage(L);
    save(QStringLiteral("Observations_SyncStatus.html"));
    const QString broken = tr(kBrokenTitle);                                                            // 10
    plainList(m.FBrokenObjects, broken,
              QStringLiteral("No items (scripts/folders) with sync status <b>\"") + broken + QStringLiteral("\"</b>"),
              QStringLiteral("ObservationsHTML_Broken.html"));
    withDetails(writeBack(&m.FWriteBackError, tr(kWriteFailureTitle),                                  // 11
                          QStringLiteral("ObservationsHTML_WriteBackError.html"), QStringLiteral("WriteBack Errors"),
                          DetailTable::SyncError));
    withDetails(writeBack(&m.FWriteBackCompileError, tr(kCompileErrorTitle),
                          QStringLiteral("ObservationsHTML_WriteBackCompileError.html"),
                          QStringLiteral("WriteBack Compile Errors"), DetailTable::CompileError));
}

} // namespace

void EndObservationPage(rtl::StringList& page)
{
    page.add(ReportFooterHtml(true));
    AppendFixedBottomMenu(&page);
    page.add(QStringLiteral("</body>"));
    page.add(QStringLiteral("</html>"));
}

void StartObservationDetailPage(rtl::StringList& L, const QString& detailTitle)
{
    L.clear();
    L.add(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"));
    for (const char* l : {"<html>", "", "<head>", "<title></title>"})
        L.add(QLatin1String(l));
    addHeadStyles(L);
    for (const QString& l : {QStringLiteral("</head>"), QString(), kBodyLine, QString()})
        L.add(l);
    L.add(QStringLiteral("<div id=\"fixeddiv\" class=\"top_body\" style=\"position: absolute; z-index: 100; left: 0px; "
                         "top: 0px; width: 100%; padding: 10px 10px 14px 10px;\">"));
    const QString d = HTMLEscapeText(detailTitle);
    const QString title1 = PickLangTextFmt(QStringLiteral("Displays %s details for the selected script from the list "
                                                          "above/Показать информацию о %s для выбранного скрипта из "
                                                          "верхнего списка/"),
                                           {d});
    const QString title2 = PickLangTextFmt(QStringLiteral("Displays %s details for all scripts from the list above/"
                                                          "Показать информацию о %s для всех скриптов из верхнего "
                                                          "списка/"),
                                           {d});
    L.add(QStringLiteral("  <a href=\"javascript: void(0);\" onclick=\"setViewDet(true);\" id=\"observ_single\" "
                         "class=\"alternative\" title=\"") +
          title1 +
          QStringLiteral("\">Show&nbsp;Current</a>&nbsp;|&nbsp;<a href=\"javascript: void(0);\" "
                         "onclick=\"setViewDet(false);\" id=\"observ_all\" title=\"") +
          title2 + QStringLiteral("\">Show&nbsp;All</a>"));
    for (const char* l : {"</div>", "", "<script type=\"text/javascript\">", "  createFixedMenu();",
                          "  fixedMenu.addEvent(window, 'onload', fixedMenu.init);", "</script>", ""})
        L.add(QLatin1String(l));
}

void AddObservationDetailHeader(rtl::StringList& L, int number, const TObservationScriptIssueGroup& g,
                                const QString& observationTitle)
{
    const TObservationScript& s = *g.Script();
    const TObservationType k = g.ObservationType();
    QString tab;
    switch (k) {
    case ostStatusError: tab = QStringLiteral("error"); break;
    case ostCodeReviewGroup:
    case ostSuppressedCodeReviewViolations: tab = QStringLiteral("cr"); break;
    case ostMetric: tab = QStringLiteral("cm"); break;
    case ostAutofix: tab = QStringLiteral("ax"); break;
    default: break;
    }
    const QString n = QString::number(number);
    L.add(QStringLiteral("<a name=\"a_") + n + QStringLiteral("\"></a>"));
    L.add(QStringLiteral("<div id=\"det_") + n + QLatin1Char('"') +
          (number != 0 ? QStringLiteral(" style=\"display: none;\"") : QString()) + QLatin1Char('>'));
    L.add(QStringLiteral("  <div style=\"width: 100%;\">"));
    L.add(QStringLiteral("    <br><br><br><br>"));
    L.add(QStringLiteral("    <div class=\"table_caption no_top_margin\">"));
    QString trailing;
    if (ObservationHasIssueDetails(k)) {
        trailing = QLatin1Char('"') + HTMLEscapeText(observationTitle) + QStringLiteral("\" issues in Script: ") +
                   QString::number(g.IssuesCount);
    } else if (k == ostSync) {
        trailing = QStringLiteral("Sync Status: ") + (s.LinkInfo ? HTMLEscape(s.LinkInfo->Refresh_Status) : QString());
    } else {
        trailing = CodeStatusLabelHtml(s.Status, true, g.IssuesCount);
        static const QRegularExpression bold(QStringLiteral("b>"), QRegularExpression::CaseInsensitiveOption);
        trailing.replace(bold, QStringLiteral("span>"));
    }
    L.add(QStringLiteral("      <div># %1<span style=\"font-weight: normal; color: #0000FF;\"> &nbsp;<b>|</b>&nbsp; "
                         "<a href=\"%2\" onClick=\"return !selectnode('%3', '%4');\">%5</a> &nbsp;<b>|</b>&nbsp; "
                         "</span>%6</div>")
              .arg(QString::number(number + 1), s.Href, withoutExtension(s.Href), tab, HTMLEscapeText(s.Name),
                   trailing));
    L.add(QStringLiteral("      <br>"));
    L.add(QStringLiteral("    </div>"));
    L.add(QStringLiteral("    <div class=\"table_caption no_top_margin\">"));
    if (k != ostStatusError && k != ostSync)
        L.add(QStringLiteral("      <div style=\"float: left; font-weight: normal;\">") +
              ObservationLinksBarItem(QStringLiteral("Code Review"), s.Href, QStringLiteral("cr"), s.CountCodeReview,
                                      false) +
              ObservationLinksBarItem(QStringLiteral("Flagged Code Metrics"), s.Href, QStringLiteral("cm"),
                                      s.CodeMetricsRedFlagCount, false) +
              ObservationLinksBarItem(QStringLiteral("Autofixes"), s.Href, QStringLiteral("ax"), s.AutofixCount, false) +
              ObservationLinksBarItem(QStringLiteral("Flowcharts"), s.Href, QStringLiteral("fc"), s.CountFlowChart,
                                      false) +
              ObservationLinksBarItem(QStringLiteral("Call Tree"), s.Href, QStringLiteral("tr"), s.CountCallTree, true) +
              QStringLiteral("</div>"));
    for (const char* l : {"      <div style=\"float: right; font-weight: normal;\">", "      </div>", "      <br>",
                          "    </div>", "  </div>", "  <div style=\"width: 100%;\">"})
        L.add(QLatin1String(l));
}

void AddObservationDetailScript(rtl::StringList& L, const TObservationIssueGroupCollection& c)
{
    for (const char* l : {"<script>", "var", "  singleView = true;", "  lastDetId = \"det_0\"", "  ids = ["})
        L.add(QLatin1String(l));
    for (int i = 0; i < c.Count(); ++i)
        L.add(QStringLiteral("    [\"det_") + QString::number(i) + QStringLiteral("\"]") +
              (i + 1 < c.Count() ? QStringLiteral(",") : QString()));
    static const char* const script[] = {
        "  ];",
        "function activateObservDet(detId)",
        "{",
        "  lastDetId = detId;",
        "  var detObj = null;",
        "  for ( var i = 0; i < ids.length; i++ )",
        "  {",
        "    for ( var g = 0; g < ids[i].length; g++ )",
        "    {",
        "      detObj = document.getElementById(ids[i][g]);",
        "      if ( detObj != null )",
        "      {",
        "        if ( singleView )",
        "        {",
        "          if ( detObj.id == detId )",
        "            detObj.style.display = \"\";",
        "          else",
        "            detObj.style.display = \"none\";",
        "        }",
        "        else",
        "        {",
        "          detObj.style.display = \"\";",
        "        }",
        "      }",
        "    }",
        "  }",
        "}",
        "function setViewDet(setSingle)",
        "{",
        "  singleView = setSingle;",
        "  var observ_single = document.getElementById(\"observ_single\");",
        "  var observ_all = document.getElementById(\"observ_all\");",
        "  if ( ( observ_single != undefined ) && ( observ_all != undefined ) )",
        "  {",
        "    if ( singleView )",
        "    {",
        "      observ_single.className = \"alternative\";",
        "      observ_all.className = \"\";",
        "    }",
        "    else",
        "    {",
        "      observ_single.className = \"\";",
        "      observ_all.className = \"alternative\";",
        "    }",
        "  }",
        "  var frame = FindFrame(\"observ_sum\", top);",
        "  if ( frame != undefined )",
        "  {",
        "    frame.setView(singleView, lastDetId);",
        "  }",
        "  activateObservDet(lastDetId);",
        "}",
        "</script>"};
    for (const char* l : script)
        L.add(QLatin1String(l));
}

void WriteObservationPages(const TObservationModel& m, const QString& pageFolder)
{
    PageWriter(m, pageFolder).writeAll();
}

void InstallObservationWriters(TReportStepWriters& w)
{
    w.ObservationPages = [](TProjectReportGenerator& g) { WriteObservationPages(g.Observations(), g.PageFolder()); };
}

} // namespace tw
