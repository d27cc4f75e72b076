#include "OldProjTestSupport.h"

#include "project/oldproj/OldProjectFormat.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tw;
using namespace oldprojtest;

namespace {

const char* kRootAndFour = R"({"file": "p.twp", "itemCount": 0, "items": [
  {"level": 0, "caption": "p"},
  {"level": 1, "caption": "a.sql", "codeId": 3},
  {"level": 1, "caption": "f", "type": 0, "codeId": 4},
  {"level": 2, "caption": "b.sql", "codeId": 5},
  {"level": 2, "caption": "c.sql", "codeId": 6}]})";

} // namespace

TEST(OldProjectFormat, CountsByHeaderOrTree)
{
    struct Case {
        const char* name;
        const char* spec;
        quint32 expected;
    } cases[] = {
        {"fifteen bytes of a signature", R"({"file": "p.twp", "truncate": 15})", 0},
        {"no signature", R"({"file": "p.twp", "signature": "NOT_A_PROJECT__", "itemCount": 7})", 0},
        {"header count", R"({"file": "p.twp", "itemCount": 7})", 7},
        {"second signature", R"({"file": "p.twp", "signature": "TARNWELL_VER_50", "itemCount": 7})", 7},
        {"version 3", R"({"file": "p.twp", "version": 3, "itemCount": 7})", 0},
        {"tree of a root and four", kRootAndFour, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = freshDir(QStringLiteral("count"));
        WriteOldProjectFixture(json(c.spec), dir);
        EXPECT_EQ(CountOldProjectItems(dir, QStringLiteral("p.twp")), c.expected);
    }
}

TEST(OldProjectFormat, TwtoolCountAndLoadShowTheEngineResult)
{
    const QString dir = freshDir(QStringLiteral("cli"));
    WriteOldProjectFixture(json(kRootAndFour), dir);
    QByteArray out;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"oldproj", "count", dir, "p.twp"}, &out), 0);
    EXPECT_EQ(out.trimmed(), "5");
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"oldproj", "load", dir, "p.twp"}, &out), 0);
    const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "version 2 project 0 items 5");
    EXPECT_EQ(lines[1], "p");
    EXPECT_TRUE(lines[3].startsWith("  f\tcode 4\tfolder\tfolders 0\tfiles 2")) << lines[3].toStdString();
    EXPECT_TRUE(lines[5].startsWith("    c.sql\tcode 6\tscript")) << lines[5].toStdString();
}

TEST(OldProjectFormat, RecordLengthFollowsVersionAndZeroIdsAreNumberedAbove)
{
    // Two items without a code id in a file whose largest is 17: 18 and 19.
    const char* items = R"([
      {"level": 0, "caption": "p"},
      {"level": 1, "caption": "a.sql", "codeId": 0, "created": 45000.5, "lastAnalyzed": 45001.25},
      {"level": 1, "caption": "b.sql", "codeId": 17, "created": 45000.5},
      {"level": 1, "caption": "c.sql", "codeId": 0, "created": 45000.5}])";
    for (int version : {0, 1, 2}) {
        SCOPED_TRACE(version);
        const QString dir = freshDir(QStringLiteral("load"));
        QJsonObject spec = json("{}");
        spec["file"] = "p.kst";
        spec["version"] = version;
        spec["items"] = QJsonDocument::fromJson(items).array();
        WriteOldProjectFixture(spec, dir);
        const int recordSize = version == 0 ? 38 : version == 1 ? 46 : 70;
        const qint64 treeSize = 4 + (4 + 4 + 2 * 1 + 4 + 1) + 3 * (4 + 4 + 2 * 5 + 4 + 1);
        EXPECT_EQ(QFileInfo(QDir(dir).filePath("p.kst")).size(), 548 + treeSize + 3 * recordSize);

        TMySQLTreeOld project(dir, QStringLiteral("p.kst"));
        ASSERT_TRUE(LoadOldProject(project));
        ASSERT_EQ(project.Items.size(), 4);
        EXPECT_FALSE(project.Items[0].HasData); // a top-level item takes no record
        EXPECT_EQ(project.Items[1].Data.CodeID, 18);
        EXPECT_EQ(project.Items[2].Data.CodeID, 17);
        EXPECT_EQ(project.Items[3].Data.CodeID, 19);
        EXPECT_EQ(project.Items[1].Data.FileName, "a.txt");
        EXPECT_EQ(project.Items[1].Data.Created, version == 2 ? 45000.5 : 0.0);
        EXPECT_EQ(project.Items[1].Data.LastAnalyzed, version >= 1 ? 45001.25 : 0.0);
        EXPECT_EQ(project.Items[0].Data.FileCount, 3);
    }
}

TEST(OldProjectFormat, ShortFilesAndLockedFilesRaise)
{
    const QString dir = freshDir(QStringLiteral("short"));
    QJsonObject spec = json(kRootAndFour);
    spec["truncate"] = 560; // inside the tree section
    WriteOldProjectFixture(spec, dir);
    EXPECT_THROW(CountOldProjectItems(dir, QStringLiteral("p.twp")), EOldProjectReadError);

    spec = json(kRootAndFour);
    WriteOldProjectFixture(spec, dir);
    const qint64 full = QFileInfo(QDir(dir).filePath("p.twp")).size();
    spec["truncate"] = int(full - 1); // inside the last record
    WriteOldProjectFixture(spec, dir);
    TMySQLTreeOld project(dir, QStringLiteral("p.twp"));
    EXPECT_THROW(LoadOldProject(project), EOldProjectReadError);

    WriteOldProjectFixture(json(kRootAndFour), dir);
    const int fd = ::open(QFile::encodeName(QDir(dir).filePath("p.twp")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_THROW(CountOldProjectItems(dir, QStringLiteral("p.twp")), rtl::EFileError);
    ::close(fd);
    EXPECT_EQ(CountOldProjectItems(dir, QStringLiteral("p.twp")), 5u);
}
