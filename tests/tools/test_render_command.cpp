// twtool render as its usage line says: the MAP argument may be left out.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(TwToolRender, WithoutMapWritesTheImageAndLeavesNoMap)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dot")).isEmpty())
        GTEST_SKIP() << "Graphviz is not installed";
    const QString dir = QDir(twtest::scratchDir()).filePath(QStringLiteral("render_nomap"));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile dot(dir + QStringLiteral("/g.dot"));
    ASSERT_TRUE(dot.open(QIODevice::WriteOnly));
    dot.write("digraph G { a -> b; }\n");
    dot.close();
    QByteArray out, err;
    const int rc = twtest::runProgram(QStringLiteral("twtool"),
                                      {QStringLiteral("render"), dir + QStringLiteral("/g.dot"), dir + QStringLiteral("/g.png")},
                                      &out, &err);
    ASSERT_EQ(rc, 0) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(twtest::readFile(dir + QStringLiteral("/g.png")).startsWith("\x89PNG"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 2) << "only the DOT file and the image";
}
