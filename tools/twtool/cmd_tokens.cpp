// twtool tokens: the SQL tokenizer's tokens of a text or file, one a line.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"
#include "analysis/SqlTokenizer.h"
#include "ui/editor/text/EditorText.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

int bench(const QStringList& args)
{
    QList<QStringList> texts;
    qint64 lines = 0;
    qint64 chars = 0;
    for (const QString& f : twtool::filesOf(args)) {
        texts.append(tw::SplitEditorLines(twtool::readInput(f)));
        lines += texts.back().size();
        for (const QString& l : std::as_const(texts.back()))
            chars += l.size();
    }
    // Line by line from the stored states, as the editor styles.
    qint64 tokens = 0;
    QElapsedTimer timer;
    timer.start();
    tw::TSqlLineTokenizer t;
    for (const QStringList& text : std::as_const(texts)) {
        t.resetRange();
        for (const QString& line : text)
            for (t.setLine(line); !t.eol(); t.next())
                ++tokens;
    }
    const double secs = std::max(1e-9, timer.nsecsElapsed() / 1e9);
    twtool::out() << "files " << texts.size() << " lines " << lines << " characters " << chars << " tokens " << tokens
                  << " seconds " << QString::number(secs, 'f', 3) << " tokens/s " << qint64(tokens / secs) << "\n";
    return 0;
}

int cmdTokens(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool perLine = twtool::takeFlag(args, QStringLiteral("--lines"));
    if (twtool::takeFlag(args, QStringLiteral("--bench")) && !args.isEmpty())
        return bench(args);
    if (args.size() != 1) {
        twtool::err() << "usage: twtool tokens [--lines] TEXT|FILE\n"
                         "       twtool tokens --bench FILE|FOLDER...\n";
        return 2;
    }
    const QString text = QFileInfo(args.first()).isFile() || args.first() == QLatin1String("-")
                             ? twtool::readInput(args.first())
                             : args.first();
    auto& out = twtool::out();
    tw::TSqlLineTokenizer t;
    if (!perLine) {
        // The whole text as one line, as the statement tree and the parsers read it.
        for (t.setLine(text); !t.eol(); t.next())
            out << t.tokenPos() << ' ' << t.attribute() << ' ' << twtool::quoted(t.token()) << '\n';
        return 0;
    }
    const QStringList lines = tw::SplitEditorLines(text);
    for (int i = 0; i < lines.size(); ++i)
        for (t.setLine(lines.at(i), i); !t.eol(); t.next())
            out << i + 1 << ':' << t.tokenPos() << ' ' << t.attribute() << ' ' << twtool::quoted(t.token()) << '\n';
    return 0;
}

} // namespace

TW_COMMAND("tokens", "[--lines] TEXT|FILE  the SQL tokenizer's tokens: offset, attribute, text", cmdTokens);
