#include <gtest/gtest.h>

#include "AppTestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>

TEST(LogDemo, TwtoolWritesTheLayoutAndEverythingQueued)
{
    if (!QFileInfo::exists(QStringLiteral(TW_BINARY_DIR "/bin/twtool")))
        GTEST_SKIP() << "twtool is not built";
    const QString dir = apptest::freshDir(QStringLiteral("logdemo")) + QStringLiteral("/sub");
    QByteArray out;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("log-demo"), dir}, &out), 0);
    const QByteArray bytes = twtest::readFile(dir + QStringLiteral("/log-demo.log"));
    ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes);
    const QRegularExpression head(QStringLiteral(
        "^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d:\\d{3} Tw \\d+\\.\\d+ \\[Release \\d+ Build \\d+\\] \\(64-bit\\)\r\n"
        " log demo started\r\n"));
    EXPECT_TRUE(head.match(text).hasMatch()) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" an error\r\n with a second line\r\n and a third\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("not written")));
    // Nothing flushed by the program: the last entries came from the shutdown.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" entry 100 of 100\r\n"))) << text.right(100).toStdString();
}
