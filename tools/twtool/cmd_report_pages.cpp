// The pieces of a script's report pages: the numbered source listing and the
// links bar between the pages, as the report writes them.
#include "tools/twtool/twtool.h"

#include "platform/rtl/StringList.h"
#include "report/ReportOptions.h"
#include "report/ReportToolkit.h"
#include "report/ScriptPages.h"

#include <stdexcept>

namespace {

int cmdReportListing(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool report-listing FILE|-\n";
        return 2;
    }
    rtl::StringList source;
    try {
        source.setText(twtool::readInput(args[0]));
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    rtl::StringList page;
    tw::WriteSourceListing(source, page, false, false);
    for (int i = 0; i < page.count(); ++i)
        twtool::out() << page[i] << "\n";
    return 0;
}

int cmdReportLinks(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QStringList opts = twtool::takeOptions(args, QStringLiteral("--opt"));
    const QString has = twtool::takeOption(args, QStringLiteral("--has"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool report-links KEY CODE [--opt Field=Value]... [--has cr,ax,...]\n";
        return 2;
    }
    tw::ResetReportOptionsDefaults();
    tw::TObjectOptionsRec& options = tw::ReportOptions();
    for (const QString& o : opts) {
        const qsizetype eq = o.indexOf(QLatin1Char('='));
        QString error;
        if (eq <= 0 || !tw::SetReportOptionField(options, o.left(eq), o.mid(eq + 1), &error)) {
            twtool::err() << (eq <= 0 ? QStringLiteral("--opt wants Field=Value: ") + o : error) << "\n";
            return 2;
        }
    }
    tw::TScriptPageFlags& f = tw::ScriptPageFlags();
    f = tw::TScriptPageFlags{};
    const std::pair<const char*, bool tw::TScriptPageFlags::*> codes[] = {
        {"cr", &tw::TScriptPageFlags::HasCodeReview},  {"sv", &tw::TScriptPageFlags::HasStructureView},
        {"cm", &tw::TScriptPageFlags::HasCodeMetrics}, {"ax", &tw::TScriptPageFlags::HasAutofix},
        {"fc", &tw::TScriptPageFlags::HasFlowchart},   {"tr", &tw::TScriptPageFlags::HasCallTree},
        {"rd", &tw::TScriptPageFlags::HasCRUD},        {"sm", &tw::TScriptPageFlags::HasScriptSummary}};
    for (const QString& c : has.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool known = false;
        for (const auto& [code, flag] : codes)
            if (c.trimmed() == QLatin1String(code)) {
                f.*flag = true;
                known = true;
            }
        if (!known) {
            twtool::err() << "unknown page code " << c << " (cr, sv, cm, ax, fc, tr, rd, sm)\n";
            return 2;
        }
    }
    twtool::out() << tw::ScriptPageLinksHtml(args[0], args[1]).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                  << "\n";
    return 0;
}

} // namespace

TW_COMMAND("report-listing", "FILE|-   the numbered, highlighted listing lines of a script's report source page",
           cmdReportListing);
TW_COMMAND("report-links", "KEY CODE [--opt Field=Value]... [--has cr,ax,...]   the links bar of a script's report pages",
           cmdReportLinks);
