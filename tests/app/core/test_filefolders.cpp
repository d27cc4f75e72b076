#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/AppFileRoutines.h"
#include "app/FreeDiskSpaceHandler.h"
#include "app/ProgramSettings.h"

#include <QFile>
#include <QFileInfo>

using namespace tw;

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

bool exists(const QString& p) { return QFileInfo::exists(p); }

qint64 noSpace(const QString&) { return 0; }

// src/a.txt (3), src/sub/deeper/b.txt (5), src/.hidden/c.txt (7)
QString makeTree(const QString& name)
{
    const QString d = apptest::freshDir(name);
    put(d + QStringLiteral("/src/a.txt"), "aaa");
    put(d + QStringLiteral("/src/sub/deeper/b.txt"), "bbbbb");
    put(d + QStringLiteral("/src/.hidden/c.txt"), "ccccccc");
    return d;
}

} // namespace

TEST(FolderRoutines, SizeAndDeleteSkipDotFoldersAndNeverFollowLinks)
{
    const QString d = makeTree(QStringLiteral("folders-size"));
    EXPECT_EQ(GetFolderSize(d + QStringLiteral("/src")), 8);
    EXPECT_EQ(GetFolderSize(QString()), 0);

    put(d + QStringLiteral("/outside/keep.txt"), "keep");
    ASSERT_TRUE(QFile::link(d + QStringLiteral("/outside"), d + QStringLiteral("/src/link")));
    EXPECT_FALSE(DeleteFolderTree(QString()));
    EXPECT_TRUE(DeleteFolderTree(QLatin1Char('"') + d + QStringLiteral("/src\"")));
    EXPECT_TRUE(exists(d + QStringLiteral("/src")));              // the folder itself stays
    EXPECT_FALSE(exists(d + QStringLiteral("/src/a.txt")));
    EXPECT_FALSE(exists(d + QStringLiteral("/src/sub")));
    EXPECT_TRUE(exists(d + QStringLiteral("/src/.hidden/c.txt"))); // skipped
    EXPECT_FALSE(QFileInfo(d + QStringLiteral("/src/link")).isSymLink()); // the link goes as a link
    EXPECT_TRUE(exists(d + QStringLiteral("/outside/keep.txt")));
    EXPECT_TRUE(FolderHasFiles(d + QStringLiteral("/outside")));
    EXPECT_FALSE(FolderHasFiles(d + QStringLiteral("/src")));
}

TEST(FolderRoutines, CopyMoveAndTheSpaceCheck)
{
    const QString d = makeTree(QStringLiteral("folders-copy"));
    CopyFolderTree(d + QStringLiteral("/src"), d + QStringLiteral("/copy"));
    EXPECT_EQ(twtest::readFile(d + QStringLiteral("/copy/sub/deeper/b.txt")), QByteArray("bbbbb"));
    EXPECT_TRUE(exists(d + QStringLiteral("/copy/a.txt")));
    EXPECT_FALSE(exists(d + QStringLiteral("/copy/.hidden")));

    // No room: the headless answer is Cancel; each level reports and stops, nothing escapes.
    TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(noSpace);
    EXPECT_NO_THROW(CopyFolderTree(d + QStringLiteral("/src"), d + QStringLiteral("/full")));
    TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(nullptr);
    EXPECT_FALSE(exists(d + QStringLiteral("/full/a.txt")));
    EXPECT_FALSE(exists(d + QStringLiteral("/full/sub/deeper/b.txt")));

    MoveFolderTree(d + QStringLiteral("/copy"), d + QStringLiteral("/moved"));
    EXPECT_EQ(twtest::readFile(d + QStringLiteral("/moved/sub/deeper/b.txt")), QByteArray("bbbbb"));
    EXPECT_FALSE(exists(d + QStringLiteral("/copy/sub")));
    EXPECT_FALSE(exists(d + QStringLiteral("/copy/a.txt")));

    EXPECT_FALSE(CopyFileByStreams(d + QStringLiteral("/none"), d + QStringLiteral("/x")));
    EXPECT_TRUE(CopyFileByStreams(d + QStringLiteral("/src/a.txt"), d + QStringLiteral("/streams.txt")));
    EXPECT_THROW(CopyFileByStreams(d + QStringLiteral("/src/a.txt"), d + QStringLiteral("/no/such/dir/x")),
                 rtl::EFileError);
    EXPECT_FALSE(CopyFileNoThrow(d + QStringLiteral("/src/a.txt"), d + QStringLiteral("/no/such/dir/x")));
}

TEST(FolderRoutines, PrefixesCaptionsAndShellCodes)
{
    const QString d = apptest::freshDir(QStringLiteral("folders-prefix"));
    put(d + QStringLiteral("/flow_1.dot"), "x");
    put(d + QStringLiteral("/FLOW_2.svg"), "x");
    put(d + QStringLiteral("/other.dot"), "x");
    DeleteFilesWithPrefix(d, QStringLiteral("Flow_"));
    EXPECT_FALSE(exists(d + QStringLiteral("/flow_1.dot")));
    EXPECT_FALSE(exists(d + QStringLiteral("/FLOW_2.svg")));
    EXPECT_TRUE(exists(d + QStringLiteral("/other.dot")));

    const QString saved = ProjectLocationFolder;
    ProjectLocationFolder = d + QLatin1Char('/');
    EXPECT_EQ(ProjectCaptionFromFileName(d.toUpper() + QStringLiteral("/Demo.tpj")), QStringLiteral("Demo"));
    EXPECT_EQ(ProjectCaptionFromFileName(QStringLiteral("/elsewhere/Demo.tpj")), QStringLiteral("/elsewhere/Demo"));
    ProjectLocationFolder = saved;

    EXPECT_FALSE(CheckShellExecuteResult(2));
    EXPECT_TRUE(CheckShellExecuteResult(42));
}
