// twtool roundtrip: formats a script and checks that the formatted text holds
// the source's tokens in order.
#include "tools/twtool/twtool.h"

#include "plsql/dump/RoundTrip.h"
#include "plsql/walk/WalkRunner.h"

namespace {

int cmdRoundTrip(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool show = twtool::takeFlag(args, QStringLiteral("--show"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool roundtrip [--show] FILE\n";
        return 2;
    }
    const QString text = twtool::readInput(args.first());
    std::unique_ptr<tw::TWalkRun> run = tw::RunWalk(text);
    if (!run->Ok()) {
        twtool::out() << "not formatted: " << run->Error << "\n";
        return 1;
    }
    const QString formatted = run->FormattedText();
    if (show)
        twtool::out() << formatted;
    const tw::TRoundTripResult r = tw::CompareRoundTrip(text, formatted);
    twtool::out() << r.Describe() << "\n";
    return r.equal ? 0 : 1;
}

} // namespace

TW_COMMAND("roundtrip", "[--show] FILE   format a script and compare the tokens of source and formatted text",
           cmdRoundTrip);
