#include "SearchFixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString run(const QStringList& args, int* rc = nullptr, QString* err = nullptr)
{
    QByteArray out, e;
    const int code = twtest::runProgram("twtool", args, &out, &e);
    if (rc)
        *rc = code;
    if (err)
        *err = QString::fromUtf8(e);
    return QString::fromUtf8(out);
}

} // namespace

TEST(TwtoolFind, FixtureProjectEndToEnd)
{
    const QString dir = twtest::scratchDir() + "/twtool-find";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString tpj = dir + "/demo.tpj";
    const QString text = dir + "/pkg_orders.pks";
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stest::kOrdersText.toUtf8());
    }
    int rc = -1;
    run({"project-new", tpj}, &rc);
    ASSERT_EQ(rc, 0);
    run({"project-add", tpj, "folder", "Scripts"}, &rc);
    ASSERT_EQ(rc, 0);
    run({"project-add", "--parent", "Scripts", "--file", text, tpj, "script", "pkg_orders.pks"}, &rc);
    ASSERT_EQ(rc, 0);

    QString out = run({"find", tpj, "--names", "--whole-words", "--text", "ORDERS"}, &rc);
    EXPECT_EQ(rc, 0);
    QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    EXPECT_EQ(lines[0], "Search for \"ORDERS\"" + QString(12, ' '));
    EXPECT_TRUE(lines[1].startsWith("  0000\t"));
    EXPECT_TRUE(lines[1].endsWith("\t\\Scripts\\pkg_orders.pks")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "Found: 1");

    out = run({"find", tpj, "--contents", "--text", "order", "--whole-words", "--export", dir + "/out.html"}, &rc);
    lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << out.toStdString();
    EXPECT_TRUE(lines[1].contains("\t4\t6\t"));
    EXPECT_TRUE(lines[3].contains("\t4\t23\t"));
    EXPECT_EQ(lines[4], "Found: 3");
    EXPECT_TRUE(twtest::readFile(dir + "/out.html").contains("<title>Search result - [demo]</title>"));

    QString err;
    out = run({"find", tpj, "--regex", "--text", "("}, &rc, &err);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(err.startsWith("Incorrect syntax of the regular expression \"(\". \r\nError: ")) << err.toStdString();
    EXPECT_TRUE(out.endsWith("Found: 0\n"));

    EXPECT_EQ(run({"wildcard", "[a-]", "a"}), "6\n");
    EXPECT_EQ(run({"wildcard", "*.PKS", "PKG_ORDERS.PKS"}), "1\n");

    run({"search-xml", tpj, "save", "--names", "--wildcard", "--text", "*.pks", "--text", "S*"}, &rc);
    EXPECT_EQ(rc, 0);
    out = run({"search-xml", tpj, "load"}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(out.contains("Page 1 (active): \"Search for \"S*\"")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("Pages: 2\n"));
}
