// The token round trip itself, and a table of scripts whose formatted text
// must keep every token of the source.
#include "plsql/dump/RoundTrip.h"
#include "plsql/walk/WalkRunner.h"
#include "support/TestSupport.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace tw;

TEST(RoundTrip, ComparesTokensNotLayout)
{
    struct Case {
        const char* source;
        const char* formatted;
        bool equal;
    } cases[] = {
        {"begin x := 1; end;", "BEGIN\n  X := 1;\nEND;\n", true},          // case and layout
        {"begin x := 'a'; end;", "BEGIN X := 'A'; END;", false},           // literal letter case counts
        {"begin /* c */ x := 1; -- d\nend;", "BEGIN x := 1; END;", true},  // comments are no tokens
        {"begin \"Ab\" := 1; end;", "begin \"AB\" := 1; end;", false},     // quoted names exactly
        {"begin x := 1.5; end;", "begin x := 1.50; end;", false},
        {"begin loop exit; end loop; end;", "begin loop exit; end loop; end;", true},
        {"begin x := 1; end;", "begin x := 1; end", false},                // lost token
    };
    for (const Case& c : cases) {
        const TRoundTripResult r = CompareRoundTrip(QString::fromUtf8(c.source), QString::fromUtf8(c.formatted));
        EXPECT_EQ(r.equal, c.equal) << c.source << " | " << r.Describe().toStdString();
    }
}

TEST(RoundTrip, SetsAsideLabelsThatTheFormatterAdds)
{
    const QString src = QStringLiteral("create procedure p is begin null; end;");
    EXPECT_TRUE(CompareRoundTrip(src, QStringLiteral("CREATE PROCEDURE p IS BEGIN NULL; END p;")).equal);
    // A name the source does not have, elsewhere than after END, is a difference.
    EXPECT_FALSE(CompareRoundTrip(src, QStringLiteral("CREATE PROCEDURE p IS BEGIN NULL q; END;")).equal);
}

TEST(RoundTrip, ReportsTheFirstDifferenceWithLines)
{
    const TRoundTripResult r =
        CompareRoundTrip(QStringLiteral("begin\n  a := 1;\n  b := 2;\nend;"), QStringLiteral("begin a := 1;\nc := 2; end;"));
    ASSERT_FALSE(r.equal);
    EXPECT_EQ(r.sourceToken, QStringLiteral("b"));
    EXPECT_EQ(r.sourceLine, 3);
    EXPECT_EQ(r.formattedToken, QStringLiteral("c"));
    EXPECT_EQ(r.formattedLine, 2);
}

namespace {
// Every script of the folder formats without error and keeps its tokens.
void checkFolder(const QString& folder)
{
    const QDir dir(twtest::sourceDir() + QStringLiteral("/tests/plsql/dump_units/") + folder);
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    for (const QString& f : files) {
        const QString text = twtest::readText(dir.filePath(f));
        std::unique_ptr<TWalkRun> run = RunWalk(text);
        if (!run->Ok()) {
            ADD_FAILURE() << f.toStdString() << ": " << run->Error.toStdString();
            continue;
        }
        const TRoundTripResult r = CompareRoundTrip(text, run->FormattedText());
        EXPECT_TRUE(r.equal) << f.toStdString() << ": " << r.Describe().toStdString() << "\n"
                             << run->FormattedText().toStdString();
    }
}
} // namespace

TEST(RoundTrip, FixturesKeepTheirTokens)
{
    checkFolder(QStringLiteral("fixtures"));
}

// Scripts with exception and package declarations as well.
TEST(RoundTrip, PackageAndExceptionFixturesKeepTheirTokens)
{
    checkFolder(QStringLiteral("fixtures/packages"));
}

TEST(RoundTrip, LabelsAddedAfterEndAreSetAside)
{
    struct Case {
        const char* source;
        const char* formatted;
        bool equal;
    } cases[] = {
        {"<<b1>> begin null; end;", "<<b1>>\nBEGIN\n  NULL;\nEND b1;", true},
        // A label may be a keyword that is not reserved.
        {"<<outer>> begin null; end;", "<<outer>>\nBEGIN\n  NULL;\nEND outer;", true},
        {"begin loop exit; end loop; end;", "BEGIN LOOP EXIT outer; END LOOP; END;", true},
        // A word that closes a construct is no label: it was not in the source.
        {"begin null; end;", "BEGIN NULL; END IF;", false},
        {"begin null; end;", "BEGIN NULL; END LOOP;", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareRoundTrip(QString::fromUtf8(c.source), QString::fromUtf8(c.formatted)).equal, c.equal)
            << c.source << " / " << c.formatted;
}
