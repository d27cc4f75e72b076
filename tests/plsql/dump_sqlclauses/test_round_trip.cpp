// The queries of the fixtures keep their tokens through the formatter under
// several list, comma and bracket styles and a narrow margin.
#include "QueryDumpSupport.h"
#include "plsql/dumpsupport/DumpTestSupport.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace tw;

TEST(SqlClauseRoundTrip, FixturesKeepTheirTokens)
{
    const QStringList queries = dumptest::ReadQueryLines(
        {twtest::fixture(QStringLiteral("plsql/dump_sqlclauses/fixtures/clauses.sql")),
         twtest::fixture(QStringLiteral("plsql/dump_sqlclauses/fixtures/corpus_clauses.sql"))},
        true);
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
            dumptest::ExpectQueryKeepsTokens(
                q, r.text, "CommaStyle " + std::to_string(s.comma) + ", margin " + std::to_string(s.margin));
        }
}
