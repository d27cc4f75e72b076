// twtool color-scheme: an editor colour scheme as the preferences load it from
// the registry; twtool code-html: code as the syntax-coloured HTML fragment.
#include "twtool.h"

#include "app/ProgramSettings.h"
#include "options/HighlighterProcs.h"
#include "platform/rtl/Exception.h"

namespace {

bool parseKind(const QString& text, tw::TShortCutSchema& kind)
{
    const QString t = text.toLower();
    const QStringList names = {QStringLiteral("qk"), QStringLiteral("classic"), QStringLiteral("navy"), QStringLiteral("slate")};
    int k = int(names.indexOf(t));
    if (k < 0) {
        bool ok = false;
        k = t.toInt(&ok);
        if (!ok || k < 0 || k > 3)
            return false;
    }
    kind = tw::TShortCutSchema(k);
    return true;
}

// twtool color-scheme [--defaults-only] [--index N] KIND: one line per element,
// "Element: foreground background style".
int cmdColorScheme(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool defaultsOnly = twtool::takeFlag(args, QStringLiteral("--defaults-only"));
    const QString index = twtool::takeOption(args, QStringLiteral("--index"));
    tw::TShortCutSchema kind = tw::ssQk;
    const bool usable = index.isEmpty() ? args.size() == 1 && parseKind(args.first(), kind) : args.isEmpty();
    if (!usable) {
        twtool::err() << "usage: twtool color-scheme [--defaults-only] (--index N | KIND)   KIND: qk, classic, navy, slate or 0-3\n";
        return 2;
    }
    try {
        if (!index.isEmpty()) {
            bool ok = false;
            const int n = index.toInt(&ok);
            kind = tw::ColorSchemaIndexToKind(ok ? n : -1);
        }
        tw::TSQLHighlighterSettings target;
        tw::TSQLHighlighterSettings defaults;
        tw::THighlighterLineColors lines;
        tw::LoadHighlighterColors(&target, &defaults, kind, lines, defaultsOnly);
        const std::int32_t lineValues[] = {lines.SelectionFG, lines.SelectionBG, lines.SearchMatchFG, lines.SearchMatchBG,
                                           lines.ErrorFG, lines.ErrorBG, lines.HighlightFG, lines.HighlightBG};
        for (int i = 0; i < tw::ColorElementCount; ++i) {
            const tw::TColorElement& e = tw::ColorElement(i);
            QString fg, bg, style = QStringLiteral("0000");
            if (i < tw::ColorAttributeElementCount) {
                const tw::TSQLHighlighterAttribute a = target.Attributes.value(e.AttributeName);
                fg = tw::ColorToString(a.Foreground);
                bg = tw::ColorToString(a.Background);
                style = tw::AttributeToStyleText(a);
            } else {
                const int k = (i - tw::ColorAttributeElementCount) * 2;
                fg = tw::ColorToString(lineValues[k]);
                bg = tw::ColorToString(lineValues[k + 1]);
            }
            twtool::out() << e.Caption << ": " << fg << " " << bg << " " << style << "\n";
        }
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    return 0;
}

// twtool code-html FILE|-: the code as coloured HTML, by the first scheme's defaults.
int cmdCodeHtml(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool code-html FILE|-\n";
        return 2;
    }
    QString text;
    try {
        text = twtool::readInput(args.first());
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    twtool::out() << tw::CodeStringToHTML(text) << "\n";
    return 0;
}

} // namespace

TW_COMMAND("color-scheme", "color-scheme [--defaults-only] (--index N | KIND)", cmdColorScheme);
TW_COMMAND("code-html", "code-html FILE|-", cmdCodeHtml);
