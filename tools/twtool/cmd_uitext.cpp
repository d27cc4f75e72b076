#include "tools/twtool/twtool.h"
#ifdef HAVE_TW_UI_TEXT
#include "ui/text/HtmlTypograph.h"
#include "ui/text/KvrShrink.h"

using tw::ui::TCharCountMeasurer;
using tw::ui::TKvrShrink;

// twtool typograph TEXT: the caption after the typography pass.
static int cmdTypograph(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool typograph TEXT\n";
        return 2;
    }
    tw::ui::THTMLTypograph typograph;
    twtool::out() << typograph.Process(args.first()) << "\n";
    if (tw::ui::THTMLTypograph::TypographFailed()) {
        twtool::err() << tw::ui::THTMLTypograph::InitializationFailureMessage() << "\n";
        return 1;
    }
    return 0;
}

// twtool shrink (--length N | --width N [--html] [--file] [--left]) TEXT, measured
// one unit per character outside tags.
static int cmdShrink(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString length = twtool::takeOption(args, QStringLiteral("--length"));
    const QString width = twtool::takeOption(args, QStringLiteral("--width"));
    const bool html = twtool::takeFlag(args, QStringLiteral("--html"));
    const bool file = twtool::takeFlag(args, QStringLiteral("--file"));
    const bool left = twtool::takeFlag(args, QStringLiteral("--left"));
    bool ok = false;
    const int n = (length.isEmpty() ? width : length).toInt(&ok);
    if (args.size() != 1 || length.isEmpty() == width.isEmpty() || !ok) {
        twtool::err() << "usage: twtool shrink (--length N | --width N [--html] [--file] [--left]) TEXT\n";
        return 2;
    }
    const QString text = args.first();
    QString result;
    if (!length.isEmpty()) {
        result = TKvrShrink::FileNameToLength(text, n);
    } else {
        const TCharCountMeasurer measurer(html);
        const auto dir = left ? TKvrShrink::sdLeft : TKvrShrink::sdRight;
        if (html)
            result = file ? TKvrShrink::HTMLFileNameToWidth(text, measurer, n)
                          : TKvrShrink::HTMLTextToWidth(text, measurer, n, dir);
        else
            result = file ? TKvrShrink::FileNameToWidth(text, measurer, n, dir)
                          : TKvrShrink::TextToWidth(text, measurer, n);
    }
    twtool::out() << result << "\n";
    return 0;
}

TW_COMMAND("typograph", "typograph TEXT", cmdTypograph);
TW_COMMAND("shrink", "shrink (--length N | --width N [--html] [--file] [--left]) TEXT", cmdShrink);
#endif
