// twtool tokens: the SQL tokenizer's tokens of a text or file, one a line.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"
#include "analysis/SqlTokenizer.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

QStringList filesOf(const QStringList& args)
{
    QStringList files;
    for (const QString& a : args) {
        if (QFileInfo(a).isDir()) {
            QDirIterator it(a, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << a;
        }
    }
    files.sort();
    return files;
}

// Lines as the editor holds them: split at CR LF, LF or CR.
QStringList editorLines(const QString& text)
{
    QStringList lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

int bench(const QStringList& args)
{
    QList<QStringList> texts;
    qint64 lines = 0;
    qint64 chars = 0;
    for (const QString& f : filesOf(args)) {
        texts.append(editorLines(twtool::readInput(f)));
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
    const QStringList lines = editorLines(text);
    for (int i = 0; i < lines.size(); ++i)
        for (t.setLine(lines.at(i), i); !t.eol(); t.next())
            out << i + 1 << ':' << t.tokenPos() << ' ' << t.attribute() << ' ' << twtool::quoted(t.token()) << '\n';
    return 0;
}

} // namespace

TW_COMMAND("tokens", "[--lines] TEXT|FILE  the SQL tokenizer's tokens: offset, attribute, text", cmdTokens);
