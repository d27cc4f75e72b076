#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString run(const QStringList& args)
{
    QByteArray out, err;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), args, &out, &err), 0) << err.toStdString();
    return QString::fromUtf8(out);
}

TEST(TwtoolTokens, PrintsOffsetAttributeAndQuotedText)
{
    EXPECT_EQ(run({"tokens", "SELECT a||'x' FROM t -- c"}),
              QStringLiteral("0 ReservedWord \"SELECT\"\n6 Space \" \"\n7 Identifier \"a\"\n8 Symbol \"||\"\n"
                             "10 String \"'x'\"\n13 Space \" \"\n14 ReservedWord \"FROM\"\n18 Space \" \"\n"
                             "19 Identifier \"t\"\n20 Space \" \"\n21 Comment \"-- c\"\n"));
    // Line by line, the middle of a block comment is one comment token.
    const QString file = twtest::scratchDir() + QStringLiteral("/three.sql");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x /* a\r\nb\r\nc */ y\r\n");
    f.close();
    EXPECT_EQ(run({"tokens", "--lines", file}),
              QStringLiteral("1:0 Identifier \"x\"\n1:1 Space \" \"\n1:2 Comment \"/* a\"\n2:0 Comment \"b\"\n"
                             "3:0 Comment \"c */\"\n3:4 Space \" \"\n3:5 Identifier \"y\"\n"));
}

} // namespace
