// twtool fuzz: a mutation loop over seed scripts through the lexer, the parser
// and the analysis formatter. Every mutated input is lexed, then formatted the
// way the analysis writes the working copy; a formatted text must hold the
// tokens of its input. Each input is written to OUT/current.sql before it runs,
// so a crash leaves it behind; an input running longer than the hang limit is
// kept in OUT/hangs and ends the loop with status 3; token losses go to
// OUT/losses. Status 0 when nothing was found, 1 after a token loss.
#include "tools/twtool/twtool.h"

#include "analysis/PreFilter.h"
#include "analysis/ScriptAnalyzer.h"
#include "plsql/dump/RoundTrip.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

const char* const kDictionary[] = {
    "BEGIN ", "END;", "END IF;", "END LOOP;", "DECLARE ", "IF ", " THEN ", "ELSE ", "ELSIF ", "LOOP ", "FOR ",
    " IN ", "WHILE ", "CASE ", "WHEN ", "EXCEPTION ", "SELECT ", " FROM ", " WHERE ", " INTO ", "INSERT INTO ",
    "UPDATE ", "DELETE ", "MERGE ", "CREATE OR REPLACE ", "PACKAGE ", "BODY ", "PROCEDURE ", "FUNCTION ",
    "TRIGGER ", "TYPE ", " IS ", " AS ", " RETURN ", "CURSOR ", "(", ")", "((", "))", ",", ";", ":=", "=>",
    "..", "||", "'", "''", "\"", "q'[", "]'", "q'{", "}'", "N'", "/*", "*/", "--", "\n/\n", "\n", "\r\n", "\r",
    "\t", "$IF ", "$THEN ", "$END ", "$ELSE ", "@", "&", "&&", "%TYPE", "%ROWTYPE", "<<lbl>>", "--##", "REM ",
    "PROMPT ", "SET DEFINE OFF;\n", "WITH ", "1e10", "0.5", ".5d", "NULL", "x", "\"Quoted\"", "\\", ":b1",
    "PRAGMA AUTONOMOUS_TRANSACTION;", "EXECUTE IMMEDIATE ", "OPEN ", "FETCH ", "CLOSE ",
};

struct Seed {
    QString path;
    QString text;
};

QStringList seedFiles(const QStringList& args, int maxChars)
{
    QStringList files;
    for (const QString& a : args) {
        const QFileInfo fi(a);
        if (fi.isFile()) {
            files << fi.absoluteFilePath();
            continue;
        }
        QDirIterator it(a, {"*.sql", "*.pks", "*.pkb", "*.pls", "*.plb", "*.prc", "*.fnc", "*.trg", "*.tps", "*.tpb",
                            "*.pck", "*.pkg", "*.typ", "*.vw", "*.spc", "*.bdy", "*.ddl"},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (it.fileInfo().size() > 0 && it.fileInfo().size() <= maxChars)
                files << f;
        }
    }
    files.sort();
    return files;
}

class Mutator {
public:
    Mutator(quint64 seed, const std::vector<Seed>& seeds) : FRandom(seed), FSeeds(seeds) {}

    QString Next()
    {
        QString s = FSeeds[pick(FSeeds.size())].text;
        // Mostly one change, sometimes a few stacked: most inputs stay close
        // enough to parse, so the formatter sees them too.
        const int rounds = pick(4) == 0 ? 2 + int(pick(6)) : 1;
        for (int r = 0; r < rounds; ++r)
            mutateOnce(s);
        if (s.size() > 64 * 1024)
            s.truncate(64 * 1024);
        return s;
    }

private:
    size_t pick(size_t n) { return n ? size_t(FRandom() % n) : 0; }
    int pos(const QString& s) { return int(pick(size_t(s.size()) + 1)); }

    void mutateOnce(QString& s)
    {
        switch (pick(10)) {
        case 0: // one code unit changed, including NUL and lone surrogates
            if (!s.isEmpty()) {
                static const char16_t odd[] = {0, 1, 0x7F, 0xA0, 0xFEFF, 0xD800, 0xDC00, 0xFFFF, u'\'', u'"'};
                const int p = int(pick(s.size()));
                s[p] = pick(2) ? QChar(odd[pick(std::size(odd))]) : QChar(char16_t(32 + pick(95)));
            }
            break;
        case 1: // a range deleted
            if (!s.isEmpty()) {
                const int p = int(pick(s.size()));
                s.remove(p, 1 + int(pick(qMin<qsizetype>(s.size() - p, 64))));
            }
            break;
        case 2: // a range copied elsewhere
            if (!s.isEmpty()) {
                const int p = int(pick(s.size()));
                const QString part = s.mid(p, 1 + int(pick(256)));
                s.insert(pos(s), part);
            }
            break;
        case 3: case 4: case 5: // a dictionary word
            s.insert(pos(s), QString::fromUtf8(kDictionary[pick(std::size(kDictionary))]));
            break;
        case 6: { // a piece of another seed
            const QString& o = FSeeds[pick(FSeeds.size())].text;
            if (!o.isEmpty()) {
                const int p = int(pick(o.size()));
                s.insert(pos(s), o.mid(p, 1 + int(pick(512))));
            }
            break;
        }
        case 7: // cut short
            s.truncate(pos(s));
            break;
        case 8: { // a word repeated many times: deep or long input
            const QString w = QString::fromUtf8(kDictionary[pick(std::size(kDictionary))]);
            s.insert(pos(s), w.repeated(1 + int(pick(200))));
            break;
        }
        default: // two lines swapped
            {
                QStringList lines = s.split(u'\n');
                if (lines.size() > 1)
                    lines.swapItemsAt(int(pick(lines.size())), int(pick(lines.size())));
                s = lines.join(u'\n');
            }
        }
    }

    std::mt19937_64 FRandom;
    const std::vector<Seed>& FSeeds;
};

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
}

// The formatted text as the analysis writes it, or a null string when the
// script does not format (a syntax error is no finding). ASource receives the
// text as the analysis reads it: its lines (a lone CR ends one too) joined by LF.
QString formatted(const QString& text, QString& ASource)
{
    tw::TScriptAnalyzer a;
    a.FormattingEnabled = true;
    a.AnalysisEnabled = true;
    a.UnsupportedStatementsCheckActive = true;
    rtl::StringList lines;
    lines.setText(text);
    ASource.clear();
    for (int i = 0; i < lines.count(); ++i)
        ASource += lines[i] + QLatin1Char('\n');
    if (!a.AnalyzeCode(lines))
        return {};
    QString out;
    for (int i = 0; i < a.Output().count(); ++i)
        out += a.Output()[i] + QLatin1Char('\n');
    return out.isNull() ? QString(QLatin1String("")) : out;
}

int cmdFuzz(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const int seconds = twtool::takeOption(args, QStringLiteral("--seconds"), QStringLiteral("60")).toInt();
    const qint64 runs = twtool::takeOption(args, QStringLiteral("--runs"), QStringLiteral("0")).toLongLong();
    const quint64 seed = twtool::takeOption(args, QStringLiteral("--seed"), QStringLiteral("1")).toULongLong();
    const int hangMs = twtool::takeOption(args, QStringLiteral("--hang-ms"), QStringLiteral("10000")).toInt();
    const int maxSeed = twtool::takeOption(args, QStringLiteral("--max-seed"), QStringLiteral("16384")).toInt();
    const QString outDir = twtool::takeOption(args, QStringLiteral("--out"), QStringLiteral("fuzz-out"));
    if (args.isEmpty()) {
        twtool::err() << "usage: twtool fuzz [--seconds N] [--runs N] [--seed N] [--hang-ms N] [--max-seed CHARS] "
                         "[--out DIR] SEED_FILE|FOLDER...\n";
        return 2;
    }
    std::vector<Seed> seeds;
    for (const QString& f : seedFiles(args, maxSeed)) {
        QFile in(f);
        if (in.open(QIODevice::ReadOnly))
            seeds.push_back({f, QString::fromUtf8(in.readAll())});
    }
    if (seeds.empty()) {
        twtool::err() << "twtool fuzz: no seed scripts\n";
        return 2;
    }
    QDir().mkpath(outDir + QStringLiteral("/losses"));
    QDir().mkpath(outDir + QStringLiteral("/hangs"));
    const QString current = outDir + QStringLiteral("/current.sql");

    // The watchdog: an input that runs past the limit is kept and ends the loop.
    using clock = std::chrono::steady_clock;
    std::atomic<qint64> startedMs{-1};
    std::atomic<bool> done{false};
    const auto nowMs = [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(clock::now().time_since_epoch()).count());
    };
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 s = startedMs;
            if (s >= 0 && nowMs() - s > hangMs) {
                const QString keep = outDir + QStringLiteral("/hangs/hang.sql");
                QFile::remove(keep);
                QFile::copy(current, keep);
                std::fprintf(stderr, "twtool fuzz: hang over %d ms, input kept in %s\n", hangMs,
                             keep.toLocal8Bit().constData());
                std::fflush(stderr);
                _exit(3);
            }
        }
    });

    Mutator m(seed, seeds);
    QElapsedTimer timer;
    timer.start();
    qint64 execs = 0, formattedCount = 0, skippedCount = 0, losses = 0, slowest = 0;
    while ((runs > 0 ? execs < runs : timer.elapsed() < qint64(seconds) * 1000)) {
        const QString input = m.Next();
        writeFile(current, input);
        const qint64 t0 = nowMs();
        startedMs = t0;
        tw::RoundTripTokens(input);
        QString source;
        const QString out = formatted(input, source);
        startedMs = -1;
        slowest = qMax(slowest, nowMs() - t0);
        ++execs;
        if (out.isNull())
            continue;
        ++formattedCount;
        // Statements the parser skips (SQL*Plus commands, DDL) come back as they
        // were written; a quote in them would mislead the token comparison.
        if (out.contains(tw::UnsupportedStatementsNotice())) {
            ++skippedCount;
            continue;
        }
        const tw::TRoundTripResult r = tw::CompareRoundTrip(source, out);
        if (!r.equal) {
            ++losses;
            writeFile(QStringLiteral("%1/losses/loss-%2.sql").arg(outDir).arg(losses), input);
            twtool::err() << "token loss " << losses << ": " << r.Describe() << "\n";
            twtool::err().flush();
        }
    }
    done = true;
    watchdog.join();
    QFile::remove(current);
    const double secs = timer.elapsed() / 1000.0;
    twtool::out() << "seeds " << seeds.size() << "\n"
                  << "executions " << execs << ", per second " << QString::number(secs > 0 ? execs / secs : 0.0, 'f', 1)
                  << "\n"
                  << "formatted " << formattedCount << " (with skipped statements, not compared: " << skippedCount
                  << "), token losses " << losses << ", hangs 0, crashes 0\n"
                  << "slowest input ms " << slowest << "\n";
    return losses ? 1 : 0;
}

} // namespace

TW_COMMAND("fuzz",
           "[--seconds N] [--runs N] [--seed N] [--hang-ms N] [--max-seed CHARS] [--out DIR] SEED...   mutation "
           "loop through the lexer, parser and formatter; inputs that crash, hang or lose tokens are kept in DIR",
           cmdFuzz);
