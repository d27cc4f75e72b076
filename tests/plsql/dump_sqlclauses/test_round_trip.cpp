// The queries of the fixtures keep their tokens through the formatter under
// several list, comma and bracket styles and a narrow margin.
#include "QueryDumpSupport.h"
#include "plsql/dump/RoundTrip.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace tw;

TEST(SqlClauseRoundTrip, FixturesKeepTheirTokens)
{
    QStringList queries;
    for (const char* file : {"clauses.sql", "corpus_clauses.sql"}) {
        const QString text = twtest::readText(
            twtest::fixture(QStringLiteral("plsql/dump_sqlclauses/fixtures/") + QString::fromUtf8(file)));
        for (const QString& line : text.split(u'\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith(QStringLiteral("--")))
                queries << line.trimmed();
    }
    ASSERT_GE(queries.size(), 40);
    struct Style {
        int comma, brackets, lists, margin;
    } styles[] = {{0, 0, 0, 90}, {1, 1, 1, 40}, {2, 3, 2, 30}};
    for (const Style& s : styles)
        for (const QString& q : queries) {
            auto r = twdumpq::DumpQuery(q, [&](TOptionRec& o) {
                o.CommaStyle = s.comma;
                o.BracketsStyle = s.brackets;
                o.SelectWrapListsSI = s.lists;
                o.SelectWrapListsTOG = s.lists;
                o.RightMargin = s.margin;
            });
            if (!r.error.isEmpty()) {
                ADD_FAILURE() << q.toStdString() << ": " << r.error.toStdString();
                continue;
            }
            QString source = q;
            source.chop(1);   // the statement's ";" is not the query's
            const TRoundTripResult rt = CompareRoundTrip(source, r.text);
            EXPECT_TRUE(rt.equal) << "CommaStyle " << s.comma << ", margin " << s.margin << ": " << q.toStdString()
                                  << "\n" << rt.Describe().toStdString() << "\n" << r.text.toStdString();
        }
}
