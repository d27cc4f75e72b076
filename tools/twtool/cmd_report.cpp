// The HTML report of a whole project, written by the same run as the
// program's, with the console host: the log on standard output, Ctrl+C breaks
// the run off; and the page key of an item.
#include "tools/twtool/shared_helpers.h"
#include "tools/twtool/twtool.h"

#include "app/Preferences.h"
#include "common/LangText.h"
#include "options/PreferencesRec.h"
#include "plsql/format/FormatState.h"
#include "project/model/MySQLTree.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "platform/files/TextFiles.h"
#include "report/ExportPage.h"
#include "report/SummaryPages.h"
#include "review/rules/RuleXMLStorage.h"
#ifdef HAVE_TW_REPORT_IMAGES
#include "report/gui/ReportImages.h"
#endif

#include <QFileInfo>

namespace {

int g_lang = 0;
int reportLanguage() { return g_lang; }

int cmdReport(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString lang = twtool::takeOption(args, QStringLiteral("--lang"), QStringLiteral("en"));
    const bool timing = twtool::takeFlag(args, QStringLiteral("--timing"));
    QStringList opts;
    for (QString o; !(o = twtool::takeOption(args, QStringLiteral("--opt"))).isEmpty();)
        opts << o;
    if (args.size() != 2 || (lang != QLatin1String("en") && lang != QLatin1String("ru"))) {
        twtool::err() << "usage: twtool report PROJECT.tpj OUT [--opt Field=Value]... [--lang en|ru]\n";
        return 2;
    }
    g_lang = lang == QLatin1String("ru") ? 1 : 0;
    tw::setLanguageIndexHook(&reportLanguage);

    // A run from the command line opens no browser unless asked to.
    tw::ResetReportOptionsDefaults();
    tw::TObjectOptionsRec& options = tw::ReportOptions();
    options.ViewChmAfterCreation = false;
    for (const QString& o : std::as_const(opts)) {
        const qsizetype eq = o.indexOf(QLatin1Char('='));
        QString error;
        if (eq <= 0 || !tw::SetReportOptionField(options, o.left(eq), o.mid(eq + 1), &error)) {
            twtool::err() << (eq <= 0 ? QStringLiteral("--opt wants Field=Value: ") + o : error) << "\n";
            return 2;
        }
    }
    // The metric limits and diagram options of the pages: the default profile.
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    tw::ResetPreferencesRec(twtool::prefs(), true, QString());
    twtool::useProgramDataFile();
    auto rules = tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage>(new tw::TAnalyzerCRRulesXMLStorage());
    try {
        rules->LoadFromFile(QString());
    } catch (const std::exception& e) {
        twtool::err() << "cannot load the review rules: " << e.what() << "\n";
        return 1;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    tw::SetReportReviewRules(rules.get());
#ifdef HAVE_TW_REPORT_IMAGES
    tw::InstallDashboardImageWriters();
#endif
    tw::ResetSummaryPageSeconds();
    int rc = 0;
    {
        tw::TConsoleReportRunHost host(twtool::out());
        try {
            tw::MakeProjectReport(t.get(), t->TreeView(), QFileInfo(args[1]).absoluteFilePath(), &host,
                                  options.DocTitle, t->ProjectDisplayName(), false);
        } catch (const std::exception&) {
            rc = 1;
        }
        if (host.Failed()) {
            twtool::err() << host.FailureText() << "\n";
            rc = 1;
        }
    }
    tw::SetReportReviewRules(nullptr);
    t->CloseProject();
    if (timing)
        twtool::err() << "summary pages: " << QString::number(tw::SummaryPageSeconds(), 'f', 2) << " s\n";
    return rc;
}

// The analysis history report of a project, as the main window shows it.
int cmdReportHistory(const QStringList& args)
{
    if (args.size() != 2) {
        twtool::err() << "usage: twtool report-history PROJECT.tpj OUT.html\n";
        return 2;
    }
    tw::ResetPreferencesRec(twtool::prefs(), true, QString());
    twtool::useProgramDataFile();
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    int rc = 0;
    try {
        rtl::StringList page;
        tw::WriteAnalysisHistoryReport(page, t.get());
        tw::SaveStringsChecked(page, QFileInfo(args[1]).absoluteFilePath());
    } catch (const std::exception& e) {
        twtool::err() << "twtool report-history: " << e.what() << "\n";
        rc = 1;
    }
    t->CloseProject();
    return rc;
}

int cmdReportKey(const QStringList& args)
{
    bool ok = false;
    const int id = args.value(1).toInt(&ok);
    if (args.size() != 2 || !ok) {
        twtool::err() << "usage: twtool report-key NAME CODEID\n";
        return 2;
    }
    twtool::out() << tw::MakeItemFileKey(args[0], id) << "\n";
    return 0;
}

} // namespace

TW_COMMAND("report", "PROJECT.tpj OUT [--opt Field=Value]... [--lang en|ru] [--timing]   the HTML report of the whole project",
           cmdReport);
TW_COMMAND("report-history", "PROJECT.tpj OUT.html   the analysis history report of a project", cmdReportHistory);
TW_COMMAND("report-key", "NAME CODEID   the report page key of an item", cmdReportKey);
