#include "tools/twtool/twtool.h"
#ifdef HAVE_TW_ANALYSISRUN
#include "analysisrun/compare/TextComparator.h"

#include <QElapsedTimer>
#include <stdexcept>

namespace {

const char* StateName(tw::TLineState s)
{
    switch (s) {
    case tw::lsEqual: return "equal";
    case tw::lsInserted: return "inserted";
    case tw::lsDeleted: return "deleted";
    case tw::lsChanged: return "changed";
    case tw::lsFiller: return "filler";
    }
    return "?";
}

} // namespace

// twtool text-diff [--case] [--keep-blanks] [--window N] [--timing] A B: the
// comparator's alignment, one "STATE1 STATE2 LINE1 LINE2" row (tab-separated)
// per aligned pair; --timing reports the pairs and their rate on stderr.
static int cmdTextDiff(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool caseSensitive = twtool::takeFlag(args, QStringLiteral("--case"));
    const bool keepBlanks = twtool::takeFlag(args, QStringLiteral("--keep-blanks"));
    const bool timing = twtool::takeFlag(args, QStringLiteral("--timing"));
    const QString window = twtool::takeOption(args, QStringLiteral("--window"), QStringLiteral("1000"));
    bool ok = false;
    const int windowLines = window.toInt(&ok);
    if (args.size() != 2 || !ok) {
        twtool::err() << "usage: twtool text-diff [--case] [--keep-blanks] [--window N] [--timing] A B\n";
        return 2;
    }
    QString a, b;
    try {
        a = twtool::readInput(args.at(0));
        b = twtool::readInput(args.at(1));
    } catch (const std::exception& e) {
        twtool::err() << "twtool text-diff: " << e.what() << "\n";
        return 1;
    }
    tw::TTextComparator cmp;
    cmp.CaseSensitive = caseSensitive;
    cmp.IgnoreWhitespaces = !keepBlanks;
    cmp.MaxForwardLookupLines = windowLines;
    QElapsedTimer t;
    t.start();
    cmp.Compare(a, b);
    const qint64 ms = t.elapsed();
    const tw::TCompareList& l1 = cmp.Source1();
    const tw::TCompareList& l2 = cmp.Source2();
    for (qsizetype i = 0; i < l1.size(); ++i)
        twtool::out() << StateName(l1.at(i).State) << '\t' << StateName(l2.at(i).State) << '\t' << l1.at(i).Text
                      << '\t' << l2.at(i).Text << '\n';
    if (timing)
        twtool::err() << "pairs " << l1.size() << " ms " << ms << " pairs/s "
                      << (ms > 0 ? qint64(l1.size() * 1000 / ms) : qint64(l1.size() * 1000)) << "\n";
    return 0;
}

TW_COMMAND("text-diff", "text-diff [--case] [--keep-blanks] [--window N] [--timing] A B", cmdTextDiff);
#endif
