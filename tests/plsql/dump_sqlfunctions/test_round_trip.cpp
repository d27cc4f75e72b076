// Scripts of the corpus that use MATCH_RECOGNIZE, MODEL, the SQL/XML, mining
// and analytic functions keep their tokens through the formatter, under each
// comma style and a narrow margin that makes the lists break.
#include "plsql/dump/RoundTrip.h"
#include "plsql/walk/WalkRunner.h"
#include "support/TestSupport.h"
#include <QDir>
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
