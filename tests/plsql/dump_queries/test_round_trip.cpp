// Every query of the fixture keeps its tokens through the formatter, under
// each comma style and each AND/OR style.
#include "QueryDumpSupport.h"
#include "support/TestSupport.h"
#include "plsql/dump/RoundTrip.h"
#include <gtest/gtest.h>

using namespace tw;

TEST(QueryRoundTrip, FixtureKeepsItsTokensUnderEveryListAndConditionStyle)
{
    // Our own cases, and single queries of the reference corpus (one per line).
    QStringList queries;
    for (const char* file : {"queries.sql", "corpus_queries.sql"}) {
        const QString text = twtest::readText(
            twtest::fixture(QStringLiteral("plsql/dump_queries/fixtures/") + QString::fromUtf8(file)));
        for (const QString& line : text.split(u'\n'))
            if (!line.trimmed().isEmpty())
                queries << line.trimmed();
    }
    ASSERT_GE(queries.size(), 50);
    // The list styles and bracket styles go along with the comma style.
    for (int comma = 0; comma <= 2; ++comma)
        for (int andOr = 0; andOr <= 3; ++andOr)
            for (const QString& q : queries) {
                auto r = twdumpq::DumpQuery(q, [&](TOptionRec& o) {
                    o.CommaStyle = comma;
                    o.AndOrStyle = andOr;
                    o.SelectWrapListsSI = (comma + andOr) % 3;
                    o.SelectWrapListsTOG = (comma + andOr + 1) % 3;
                    o.BracketsStyle = andOr;
                    o.RightMargin = 40;
                });
                if (!r.error.isEmpty()) {
                    ADD_FAILURE() << q.toStdString() << ": " << r.error.toStdString();
                    continue;
                }
                QString source = q;
                source.chop(1);   // the statement's ";" is not the query's
                const TRoundTripResult rt = CompareRoundTrip(source, r.text);
                EXPECT_TRUE(rt.equal) << "CommaStyle " << comma << ", AndOrStyle " << andOr << ": " << q.toStdString()
                                      << "\n" << rt.Describe().toStdString() << "\n" << r.text.toStdString();
            }
}
