// Code review engine: the built-in rules, suppression directives of a
// script, and pattern sets.
#include "tools/twtool/twtool.h"

#include "common/LangText.h"
#include "review/rules/RuleXMLStorage.h"
#include "review/suppression/PatternSet.h"
#include "review/suppression/Suppression.h"

#include <QFileInfo>

namespace {

int g_ui = 0;
int uiLanguage() { return g_ui; }

void setUi(QStringList& args)
{
    g_ui = twtool::takeOption(args, QStringLiteral("--ui"), QStringLiteral("en")) == QLatin1String("ru") ? 1 : 0;
    tw::setLanguageIndexHook(&uiLanguage);
}

int cmdReviewRules(const QStringList& argsIn)
{
    QStringList args = argsIn;
    setUi(args);
    const bool rewrite = twtool::takeFlag(args, QStringLiteral("--rewrite"));
    if (args.size() > 1) {
        twtool::err() << "usage: twtool review-rules [--ui en|ru] [--rewrite] [OPTIONS-FILE]\n";
        return 2;
    }
    try {
        auto rules = tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage>(new tw::TAnalyzerCRRulesXMLStorage());
        if (rewrite) {
            // Writes the built-in file again in the form the storage writes.
            rules->SetFileMode(tw::TCRCollectionFileMode::EditBuiltins);
            rules->LoadFromFile(QString());
            rules->SaveToFile(QString());
            twtool::out() << "rewrote " << tw::TRulesCommon::BuiltinRulesFullFilename() << " (" << rules->Count()
                          << " rules)\n";
            return 0;
        }
        rules->LoadFromFile(args.isEmpty() ? QString() : args.first());
        twtool::out() << "# " << tw::TRulesCommon::BuiltinRulesFullFilename() << "\n";
        twtool::out() << "# rules " << rules->Count() << ", enabled " << rules->EnabledCount() << ", hash "
                      << rules->Hash() << "\n";
        for (const auto& r : rules->Items())
            twtool::out() << r->ID() << "\t" << r->GUID() << "\t" << tw::TCRPackage::Name(r->Package()) << "\t"
                          << (r->Enabled() ? "on" : "off") << "\t" << tw::TIssueSeverity::DisplayName(r->Severity())
                          << "\t" << r->Objective() << "\t" << r->Title() << "\n";
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    return 0;
}

int cmdReviewDirectives(const QStringList& argsIn)
{
    QStringList args = argsIn;
    setUi(args);
    if (args.size() != 1) {
        twtool::err() << "usage: twtool review-directives [--ui en|ru] FILE|-\n";
        return 2;
    }
    QString text = twtool::readInput(args.first());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tw::TCRSuppressedViolationLineRanges ranges;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        ranges.ParseComment(lines[i], i + 1);
    for (int i = 0; i < ranges.Count(); ++i) {
        const tw::TCommentDirectiveItem* item = ranges.Item(i);
        const QString to = item->LineRangeTo == 0    ? QStringLiteral("end")
                           : item->LineRangeTo < 0   ? QStringLiteral("none")
                                                     : QString::number(item->LineRangeTo);
        twtool::out() << "range " << item->LineRangeFrom << "-" << to << " rules "
                      << (item->RuleIds.AsString().isEmpty() ? QStringLiteral("(none)") : item->RuleIds.AsString())
                      << "\n";
    }
    for (auto it = ranges.ParseErrors().begin(); it != ranges.ParseErrors().end(); ++it)
        twtool::out() << "error " << it.key() << ": " << it.value() << "\n";
    return 0;
}

int cmdReviewPatterns(const QStringList& args)
{
    if (args.size() < 2) {
        twtool::err() << "usage: twtool review-patterns PATTERN-SET VALUE...\n";
        return 2;
    }
    try {
        tw::TScopedPatternCollection set(true, args.first());
        for (int i = 1; i < args.size(); ++i)
            twtool::out() << (set.ValueFitsPatterns(args[i]) ? "fits\t" : "no\t") << args[i] << "\n";
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

TW_COMMAND("review-rules", "[--ui en|ru] [--rewrite] [OPTIONS-FILE]   built-in (and user) review rules",
           cmdReviewRules);
TW_COMMAND("review-directives", "[--ui en|ru] FILE|-   suppression ranges and errors of a script's directives",
           cmdReviewDirectives);
TW_COMMAND("review-patterns", "PATTERN-SET VALUE...   which values fit a stored pattern set", cmdReviewPatterns);
