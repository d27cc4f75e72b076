// Scripts of the corpus that use MATCH_RECOGNIZE, MODEL, the SQL/XML, mining
// and analytic functions keep their tokens through the formatter, under each
// comma style and a narrow margin that makes the lists break.
#include "plsql/dump/RoundTrip.h"
#include "plsql/walk/WalkRunner.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tw;

TEST(SqlFunctionsRoundTrip, CorpusScriptsKeepTheirTokens)
{
    const QDir dir(twtest::fixture(QStringLiteral("plsql/dump_sqlfunctions/fixtures")));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 20);
    for (int comma = 0; comma <= 2; ++comma)
        for (const QString& f : files) {
            const QString source = twtest::readText(dir.filePath(f));
            TWalkOptions o;
            o.Options.CommaStyle = comma;
            o.Options.RightMargin = comma == 1 ? 40 : 90;
            o.Options.BracketsStyle = comma;
            o.Options.KeywordCase = comma == 2 ? 2 : 1;
            auto run = RunWalk(source, o);
            if (!run->Ok()) {
                ADD_FAILURE() << f.toStdString() << ": " << run->Error.toStdString();
                continue;
            }
            const TRoundTripResult rt = CompareRoundTrip(source, run->FormattedText());
            EXPECT_TRUE(rt.equal) << f.toStdString() << ", CommaStyle " << comma << ": " << rt.Describe().toStdString()
                                  << "\n" << run->FormattedText().toStdString();
        }
}

// Not a CTest case: run with --gtest_also_run_disabled_tests and TW_CORPUS set to
// a folder (TW_PSEUDOCODE set: with the pseudocode walk); lists the scripts that
// parse but do not format, and round-trip failures.
TEST(SqlFunctionsRoundTrip, DISABLED_CorpusFolder)
{
    const QString root = qEnvironmentVariable("TW_CORPUS");
    if (root.isEmpty())
        GTEST_SKIP() << "TW_CORPUS not set";
    QStringList files;
    std::function<void(const QDir&)> walk = [&](const QDir& d) {
        for (const QFileInfo& i : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (i.isDir())
                walk(QDir(i.filePath()));
            else
                files << i.filePath();
        }
    };
    walk(QDir(root));
    int parsed = 0, failed = 0, differ = 0;
    qint64 lines = 0, nanoseconds = 0;
    for (const QString& f : files) {
        const QString source = twtest::readText(f);
        TWalkOptions o;
        o.Pseudocode = qEnvironmentVariableIsSet("TW_PSEUDOCODE");
        QElapsedTimer timer;
        timer.start();
        auto run = RunWalk(source, o);
        const qint64 spent = timer.nsecsElapsed();
        if (!run->SyntaxErrors.isEmpty() || run->ParseResult != 0)
            continue;
        ++parsed;
        lines += source.count(u'\n') + 1;
        nanoseconds += spent;
        if (!run->Ok() || !run->PseudocodeError.isEmpty()) {
            ++failed;
            printf("FAIL %s: %s\n", qPrintable(f), qPrintable((run->Error + run->PseudocodeError).left(200)));
            continue;
        }
        const TRoundTripResult rt = CompareRoundTrip(source, run->FormattedText());
        if (!rt.equal) {
            ++differ;
            printf("DIFF %s: %s\n", qPrintable(f), qPrintable(rt.Describe()));
        }
    }
    printf("files %d, parsed %d, dump errors %d, round-trip differences %d\n", int(files.size()), parsed, failed, differ);
    // Parse and walk together, over the scripts that parse.
    printf("%lld lines in %.3f s: %.0f lines/s\n", lines, nanoseconds / 1e9, nanoseconds ? lines * 1e9 / nanoseconds : 0.0);
}
