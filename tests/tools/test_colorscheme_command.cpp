#include <gtest/gtest.h>
#include "support/TestSupport.h"

#include <QFile>

TEST(TwToolColorScheme, ListsTheEighteenElements)
{
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"color-scheme", "--defaults-only", "navy"}, &out), 0);
    QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "Comment: clRed clNone 0100");
    EXPECT_EQ(lines[6], "Keywords: clNavy clNone 1000");
    EXPECT_EQ(lines[14], "Selection: clHighlightText clHighlight 0000");
    EXPECT_EQ(lines[17], "Highlight Line: clHighlightText clGrayText 0000");

    // List position 2 is the Slate scheme.
    ASSERT_EQ(twtest::runProgram("twtool", {"color-scheme", "--index", "2"}, &out), 0);
    lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[11], "String: clTeal clNone 0000");
    EXPECT_EQ(lines[14], "Selection: clAqua clGray 0000");

    QByteArray err;
    EXPECT_EQ(twtest::runProgram("twtool", {"color-scheme", "--index", "4"}, &out, &err), 1);
    EXPECT_EQ(QString::fromUtf8(err).trimmed(), "Unexpected error.");
    EXPECT_EQ(twtest::runProgram("twtool", {"color-scheme", "purple"}), 2);
}

TEST(TwToolColorScheme, CodeAsHtml)
{
    const QString file = twtest::scratchDir() + "/code.sql";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("select 1 from dual;\n");
    f.close();
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"code-html", file}, &out), 0);
    const QString html = QString::fromUtf8(out);
    EXPECT_TRUE(html.startsWith("<span style=\"font-weight: bold;\">select</span>")) << html.toStdString();
    EXPECT_FALSE(html.contains("<html"));
}
