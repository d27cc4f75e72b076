// Oracle forms the grammar once turned away: which scripts parse, which first error the
// others give, and that the formatter keeps their tokens.
#include "ParseHelpers.h"

#include "plsql/dump/RoundTrip.h"
#include "plsql/walk/WalkRunner.h"

#include <gtest/gtest.h>

using grammartest::parse;

namespace {

struct Case {
    const char* script;
    const char* actual;      // the first error's token; nullptr: the script parses
    const char* expecting;   // the first error's expected tokens, when given
};

const Case kCases[] = {
    // UPDATED is a keyword, so RETURN UPDATED ROWS parses; the word stays a name elsewhere.
    {"SELECT * FROM t MODEL RETURN UPDATED ROWS DIMENSION BY (d) MEASURES (m) RULES (m[1] = 2);", nullptr, nullptr},
    {"SELECT * FROM t MODEL RETURN ALL ROWS DIMENSION BY (d) MEASURES (m) RULES (m[1] = 2);", nullptr, nullptr},
    {"SELECT t.updated, x updated FROM t updated WHERE updated > 0;", nullptr, nullptr},
    {"DECLARE updated NUMBER; BEGIN updated := updated + 1; END;", nullptr, nullptr},
    // XMLSERIALIZE: HIDE DEFAULTS and SHOW DEFAULTS as Oracle writes them; the older
    // DEFAULT spelling still parses; any other word is an error at that word.
    {"SELECT XMLSERIALIZE(CONTENT x HIDE DEFAULTS) FROM dual;", nullptr, nullptr},
    {"SELECT XMLSERIALIZE(CONTENT x AS CLOB ENCODING 'UTF-8' show defaults) FROM dual;", nullptr, nullptr},
    {"SELECT XMLSERIALIZE(CONTENT x HIDE DEFAULT) FROM dual;", nullptr, nullptr},
    {"SELECT XMLSERIALIZE(CONTENT x HIDE nothing) FROM dual;", "nothing", "DEFAULTS"},
    // A multi-column FOR loop of the MODEL clause takes a list of tuples.
    {"SELECT * FROM t MODEL DIMENSION BY (d) MEASURES (m) RULES (m[FOR (d) IN ((1), (2))] = 0);", nullptr, nullptr},
    {"SELECT * FROM t MODEL DIMENSION BY (d, e) MEASURES (m) RULES (m[FOR (d, e) IN ((1, 'a'), (2, 'b'), (3, 'c'))] = 0);",
     nullptr, nullptr},
    {"SELECT * FROM t MODEL DIMENSION BY (d) MEASURES (m) RULES (m[FOR (d) IN ((1))] = 0);", nullptr, nullptr},
    {"SELECT * FROM t MODEL DIMENSION BY (d) MEASURES (m) RULES (m[FOR (d) IN ((1),)] = 0);", ")", nullptr},
    // A one-character text lexes as a character literal; the rules that take a text take it too.
    {"BEGIN COMMIT WORK COMMENT 'x'; COMMIT COMMENT 'ab' WRITE WAIT; END;", nullptr, nullptr},
    {"BEGIN COMMIT FORCE 'x'; COMMIT WORK FORCE 'y', 12; COMMIT FORCE CORRUPT_XID 'z'; END;", nullptr, nullptr},
    {"BEGIN SET TRANSACTION NAME 'x'; SET TRANSACTION READ ONLY NAME 'long name'; END;", nullptr, nullptr},
    {"SELECT INTERVAL '5' DAY, INTERVAL '10' MINUTE FROM dual;", nullptr, nullptr},
    {"CREATE TYPE p AS OBJECT EXTERNAL NAME 'Person' LANGUAGE JAVA USING SQLDATA (x NUMBER EXTERNAL NAME 'x', "
     "STATIC FUNCTION f RETURN NUMBER EXTERNAL VARIABLE NAME 'v');", nullptr, nullptr},
    {"BEGIN COMMIT COMMENT x; END;", "x", nullptr},
    // INNER, FULL, LEFT and RIGHT before JOIN open the join, not an alias of the table on the left.
    {"SELECT t1.a FROM t1 INNER JOIN t2 ON t1.a = t2.a;", nullptr, nullptr},
    {"SELECT * FROM t1 FULL JOIN t2 ON t1.a = t2.a;", nullptr, nullptr},
    {"SELECT * FROM t1 FULL OUTER JOIN t2 ON t1.a = t2.a;", nullptr, nullptr},
    {"SELECT * FROM t1 RIGHT OUTER JOIN t2 USING (a);", nullptr, nullptr},
    {"SELECT * FROM t1 LEFT JOIN t2 ON t1.a = t2.a RIGHT JOIN t3 ON t3.a = t2.a;", nullptr, nullptr},
    {"SELECT * FROM t1 x FULL OUTER JOIN t2 y ON x.a = y.a;", nullptr, nullptr},
    // The words stay names of columns and column aliases.
    {"SELECT t1.full, t2.right, a full, b inner, c offset FROM t1, t2;", nullptr, nullptr},
    // Row limiting needs no ORDER BY.
    {"SELECT * FROM t OFFSET 5 ROWS;", nullptr, nullptr},
    {"SELECT * FROM t OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY;", nullptr, nullptr},
    {"SELECT a FROM t x OFFSET :n ROW;", nullptr, nullptr},
    {"SELECT * FROM (SELECT * FROM t OFFSET 1 ROW) q;", nullptr, nullptr},
    {"SELECT * FROM t OFFSET 5;", ";", nullptr},
    // MAXVALUE is the upper bound of a VERSIONS range and stays a name elsewhere.
    {"SELECT * FROM t VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE v;", nullptr, nullptr},
    {"SELECT * FROM t VERSIONS BETWEEN TIMESTAMP SYSDATE - 1 AND MAXVALUE;", nullptr, nullptr},
    {"SELECT maxvalue, t.maxvalue FROM t maxvalue WHERE a = 1 AND maxvalue > 2 ORDER BY maxvalue;", nullptr, nullptr},
    {"DECLARE maxvalue NUMBER := 1; BEGIN maxvalue := maxvalue + 1; END;", nullptr, nullptr},
};

} // namespace

TEST(OracleForms, ParseOrFailAtTheRightToken)
{
    for (bool syntaxOnly : {false, true})
        for (const Case& c : kCases) {
            const auto o = parse(QString::fromUtf8(c.script), syntaxOnly);
            if (!c.actual) {
                EXPECT_EQ(o.nerrs, 0) << c.script;
                EXPECT_TRUE(o.errors.isEmpty()) << c.script;
                EXPECT_EQ(o.result, 0) << c.script;
                continue;
            }
            EXPECT_EQ(o.nerrs, 1) << c.script;
            ASSERT_FALSE(o.errors.isEmpty()) << c.script;
            EXPECT_EQ(o.errors[0].actual, QString::fromUtf8(c.actual)) << c.script;
            if (c.expecting)
                EXPECT_EQ(o.errors[0].expecting, QString::fromUtf8(c.expecting)) << c.script;
        }
}

TEST(OracleForms, FormatterKeepsTheTokens)
{
    const char* scripts[] = {
        "SELECT * FROM t MODEL RETURN UPDATED ROWS DIMENSION BY (d) MEASURES (m) RULES (m[1] = 2);",
        "SELECT XMLSERIALIZE(CONTENT x HIDE DEFAULTS) FROM dual;",
        "SELECT XMLSERIALIZE(CONTENT x AS CLOB ENCODING 'UTF-8' show defaults) FROM dual;",
        "SELECT * FROM t MODEL DIMENSION BY (d, e) MEASURES (m) RULES (m[FOR (d, e) IN ((1, 'a'), (2, 'b'), (3, 'c'))] = 0);",
        // The lexer reads "| |" and "( + )" as one operator each; the formatter closes them up.
        "SELECT 'A' | | 'B' FROM dual WHERE a = b ( + );",
        "SELECT * FROM t1 FULL OUTER JOIN t2 ON t1.a = t2.a RIGHT JOIN t3 USING (b) OFFSET 5 ROWS;",
        "SELECT * FROM t VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE v;",
        "BEGIN COMMIT WORK COMMENT 'x'; COMMIT FORCE 'y', 1; SET TRANSACTION NAME 'z'; END;",
    };
    for (const char* s : scripts) {
        const QString source = QString::fromUtf8(s);
        auto run = tw::RunWalk(source, tw::TWalkOptions());
        ASSERT_TRUE(run->Ok()) << s << ": " << run->Error.toStdString();
        const tw::TRoundTripResult rt = tw::CompareRoundTrip(source, run->FormattedText());
        EXPECT_TRUE(rt.equal) << s << ": " << rt.Describe().toStdString() << "\n"
                              << run->FormattedText().toStdString();
    }
    // Literals still compare exactly, so a changed literal is a difference.
    EXPECT_FALSE(tw::CompareRoundTrip(QStringLiteral("x := 'A' || 'B';"), QStringLiteral("x := 'A' || 'b';")).equal);
    // A label after END may be replaced by the block's own; elsewhere a name may not.
    EXPECT_TRUE(tw::CompareRoundTrip(QStringLiteral("<<b>> BEGIN NULL; END c;"), QStringLiteral("<<b>> BEGIN NULL; END b;")).equal);
    EXPECT_FALSE(tw::CompareRoundTrip(QStringLiteral("x := c;"), QStringLiteral("x := b;")).equal);
    // The unit's name and a terminator after a directive left open at the end are
    // additions; any other name there is not.
    const QString open = QStringLiteral("CREATE PACKAGE BODY P AS\nEND $IF P;\n");
    EXPECT_TRUE(tw::CompareRoundTrip(open, QStringLiteral("CREATE PACKAGE BODY P AS\nEND\n$IF P; P;\n")).equal);
    EXPECT_FALSE(tw::CompareRoundTrip(open, QStringLiteral("CREATE PACKAGE BODY P AS\nEND\n$IF P; Q;\n")).equal);
}
