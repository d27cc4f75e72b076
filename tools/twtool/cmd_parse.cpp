// twtool parse: runs the PL/SQL parser over one script and lists its error entries;
// twtool parse-bench: parse rates and throughput over folders of scripts.
#include "tools/twtool/twtool.h"

#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/grammar/ParseTables.h"
#include "plsql/lexer/Oracle7Lexer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace {

struct ParseRun {
    tw::TOracle7Lexer lexer;
    tw::TOracle7Parser parser;
    int result = 0;

    void run(const QString& text, bool syntaxOnly, bool pseudocode)
    {
        parser.yyLexer = &lexer;
        lexer._parser = &parser;
        parser.setSyntaxOnly(syntaxOnly);
        parser.yyErrorList->Clear();
        parser.yyForgottenErrors->Clear();
        lexer._recognize_pseudocode = pseudocode;
        lexer.SetInputText(text);
        lexer.start(tw::TOracle7Lexer::SC_COMMAND_START);
        lexer._flag_keep_state = false;
        result = parser.yyparse();
    }
};

void printEntries(QTextStream& out, const char* tag, const tw::TErrorList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        const tw::TErrorDescr* d = list.Entry(i);
        if (!d)
            continue;
        out << tag << " key=" << list.strings(i) << " no=" << d->ErrNo() << " line=" << d->LineNo()
            << " col=" << d->ColNo() << " msg=\"" << d->ErrMsg() << "\" actual=\"" << d->ActualToken()
            << "\" near=\"" << d->NearText() << "\" expecting=\"" << d->ExpectingTokens() << "\"\n";
    }
}

int cmdParse(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (twtool::takeFlag(args, QStringLiteral("--table-stats"))) {
        const auto& t = tw::grammar::parseTables();
        twtool::out() << "rules=" << t.rules << " states=" << t.states
                      << " action_entries=" << t.actionEntries << " default_states=" << t.defaultStates
                      << " sr_states=" << t.srStates << " rr_states=" << t.rrStates << "\n";
        return 0;
    }
    const bool syntaxOnly = twtool::takeFlag(args, QStringLiteral("--syntax-only"));
    const bool pseudocode = twtool::takeFlag(args, QStringLiteral("--pseudocode"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool parse [--syntax-only] [--pseudocode] FILE | --table-stats\n";
        return 2;
    }
    const QString text = twtool::readInput(args.first());
    ParseRun r;
    r.run(text, syntaxOnly, pseudocode);
    twtool::out() << "result=" << r.result << " nerrs=" << r.parser.yynerrs << "\n";
    printEntries(twtool::out(), "E", *r.parser.yyErrorList);
    printEntries(twtool::out(), "F", *r.parser.yyForgottenErrors);
    return 0;
}

TW_COMMAND("parse", "[--syntax-only] [--pseudocode] FILE | --table-stats   parse a script, list its errors",
           cmdParse);

// Per folder below each root: files without errors out of files; the failing files with
// their first error; throughput and the slowest file per 1,000 lines.
int cmdParseBench(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool syntaxOnly = twtool::takeFlag(args, QStringLiteral("--syntax-only"));
    const bool listFailures = twtool::takeFlag(args, QStringLiteral("--failures"));
    const bool listAll = twtool::takeFlag(args, QStringLiteral("--all"));
    const int depth = std::max(1, twtool::takeOption(args, QStringLiteral("--depth"), QStringLiteral("2")).toInt());
    if (args.isEmpty()) {
        twtool::err() << "usage: twtool parse-bench [--syntax-only] [--failures|--all] [--depth N] DIR...\n";
        return 2;
    }
    struct Folder { int files = 0; int clean = 0; };
    std::map<QString, Folder> folders;
    qint64 totalLines = 0, totalNs = 0;
    double worstMsPer1000 = 0;
    QString worstFile;
    {
        ParseRun warmUp;   // first use builds the keyword table and the display texts
        warmUp.run(QStringLiteral("BEGIN x := ; END;"), syntaxOnly, false);
    }
    for (const QString& root : args) {
        QDirIterator it(root, {QStringLiteral("*.sql"), QStringLiteral("*.pks"), QStringLiteral("*.pkb"),
                               QStringLiteral("*.pkg"), QStringLiteral("*.pls"), QStringLiteral("*.plb"),
                               QStringLiteral("*.prc"), QStringLiteral("*.fnc"), QStringLiteral("*.fun"),
                               QStringLiteral("*.trg"), QStringLiteral("*.tps"), QStringLiteral("*.tpb"),
                               QStringLiteral("*.typ"), QStringLiteral("*.pck"), QStringLiteral("*.bdy"),
                               QStringLiteral("*.spc"), QStringLiteral("*.tab"), QStringLiteral("*.pcd"),
                               QStringLiteral("*.tgg")},
                        QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        std::sort(files.begin(), files.end());
        for (const QString& file : files) {
            QString text;
            try {
                text = twtool::readInput(file);
            } catch (const std::exception&) {
                continue;
            }
            const qint64 lines = text.count(QLatin1Char('\n')) + 1;
            // The best of three runs, so that other load on the machine does not count.
            ParseRun r;
            qint64 ns = 0;
            for (int run = 0; run < 3; ++run) {
                QElapsedTimer timer;
                timer.start();
                r.run(text, syntaxOnly, false);
                const qint64 t = timer.nsecsElapsed();
                ns = run == 0 ? t : std::min(ns, t);
            }
            totalLines += lines;
            totalNs += ns;
            const double msPer1000 = (ns / 1e6) * 1000.0 / double(std::max<qint64>(lines, 1));
            if (msPer1000 > worstMsPer1000) {
                worstMsPer1000 = msPer1000;
                worstFile = file;
            }
            // the folder of the file below the root, cut to the depth asked for
            QStringList parts = QDir(root).relativeFilePath(QFileInfo(file).path()).split(QLatin1Char('/'));
            if (parts.size() > depth)
                parts = parts.mid(0, depth);
            const QString folder = QFileInfo(root).fileName() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
            Folder& f = folders[folder];
            ++f.files;
            const bool clean = r.parser.yynerrs == 0 && r.parser.yyErrorList->isEmpty();
            if (clean) {
                ++f.clean;
                if (listAll)
                    twtool::out() << "OK " << file << "\n";
            } else if (listFailures || listAll) {
                const tw::TErrorDescr* d = r.parser.yyErrorList->isEmpty() ? nullptr : r.parser.yyErrorList->Entry(0);
                twtool::out() << "FAIL " << file;
                if (d)
                    twtool::out() << " line=" << d->LineNo() << " col=" << d->ColNo() << " msg=\"" << d->ErrMsg()
                                  << "\" actual=\"" << d->ActualToken() << "\"";
                twtool::out() << "\n";
            }
        }
    }
    int files = 0, clean = 0;
    for (const auto& [name, f] : folders) {
        twtool::out() << name << ": " << f.clean << "/" << f.files << "\n";
        files += f.files;
        clean += f.clean;
    }
    const double secs = totalNs / 1e9;
    twtool::out() << "total: " << clean << "/" << files << " files, " << totalLines << " lines in "
                  << QString::number(secs, 'f', 3) << " s, "
                  << QString::number(secs > 0 ? totalLines / secs : 0, 'f', 0) << " lines/s\n";
    twtool::out() << "slowest: " << QString::number(worstMsPer1000, 'f', 2) << " ms per 1000 lines (" << worstFile
                  << ")\n";
    return 0;
}

TW_COMMAND("parse-bench", "[--syntax-only] [--failures|--all] [--depth N] DIR...   parse rates and throughput over script folders",
           cmdParseBench);

} // namespace
