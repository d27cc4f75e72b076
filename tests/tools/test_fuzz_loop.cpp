// A short run of the mutation loop over the seed scripts: no crash, no hang,
// no token lost by the formatter.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FuzzLoop, MutatedSeedsKeepTheirTokens)
{
    const QString out = QDir(twtest::scratchDir()).filePath(QStringLiteral("fuzz"));
    QByteArray stdOut, stdErr;
    const int rc = twtest::runProgram(QStringLiteral("twtool"),
                                      {QStringLiteral("fuzz"), QStringLiteral("--runs"), QStringLiteral("400"),
                                       QStringLiteral("--seed"), QStringLiteral("104"), QStringLiteral("--out"), out,
                                       twtest::fixture(QStringLiteral("tools/fuzz-seeds"))},
                                      &stdOut, &stdErr);
    EXPECT_EQ(rc, 0) << stdOut.toStdString() << stdErr.left(2000).toStdString();
    EXPECT_TRUE(stdOut.contains("executions 400,")) << stdOut.toStdString();
    EXPECT_TRUE(stdOut.contains("token losses 0,")) << stdOut.toStdString();
}

// Found by the loop: the blank lines of a multi-line literal in a statement
// the parser does not take (it is commented out around the parse) fell to the
// blank-line limit of the formatted text.
TEST(FuzzLoop, LiteralsOfSkippedStatementsKeepTheirBlankLines)
{
    const QString path = QDir(twtest::scratchDir()).filePath(QStringLiteral("skipped_literal.sql"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE t (a NUMBER);\nCOMMENT ON TABLE t IS 'a\n\n\n\nb';\n"
            "CREATE VIEW v AS SELECT '\n\n\n' x FROM dual /* c\n\n\nd */;\n"
            "SELECT 'x\n\n\ny' FROM dual;\n");
    f.close();
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("format"), path}, &out, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(out.contains("COMMENT ON TABLE t IS 'a\n\n\n\nb';")) << out.toStdString();
    EXPECT_TRUE(out.contains("SELECT '\n\n\n' x FROM dual /* c\n\n\nd */;")) << out.toStdString();
    EXPECT_TRUE(out.contains("'x\n\n\ny'")) << out.toStdString();
}

// Found by the loop: a q-quoted literal without its closing delimiter ran to
// the end of the script and the formatter's terminator landed inside it; it
// is an error now, as an unclosed plain quote is.
TEST(FuzzLoop, UnclosedQuotedLiteralIsAnError)
{
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"q_bracket", "SELECT COUNT(*) FROM t WHERE v = q'[abc;\n"},
        {"q_letter", "SELECT COUNT(*) FROM t WHERE v = Q'X';\n"},
        {"nq", "BEGIN x := nq'{abc; END;\n/\n"},
        {"q_at_end", "SELECT q'"},
        {"plain", "SELECT COUNT(*) FROM t WHERE v = 'abc;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(twtest::scratchDir()).filePath(QString::fromLatin1(c.name) + ".sql");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
        f.close();
        QByteArray out, err;
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("format"), path}, &out, &err), 1)
            << out.toStdString();
        EXPECT_TRUE(err.contains("Illegal character")) << err.toStdString();
    }
    // A closed one still formats.
    const QString ok = QDir(twtest::scratchDir()).filePath(QStringLiteral("q_closed.sql"));
    QFile f(ok);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SELECT q'[a'b]', nq'{c}' FROM dual;\n");
    f.close();
    QByteArray out;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("format"), ok}, &out), 0);
    EXPECT_TRUE(out.contains("q'[a'b]'")) << out.toStdString();
}
