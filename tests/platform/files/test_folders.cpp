#include <gtest/gtest.h>

#include "platform/files/Folders.h"
#include "platform/shm/SharedMapData.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tw;

namespace {

QString fresh(const QString& name)
{
    const QString d = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d;
}

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(Folders, DeleteFolderWithContentsNeverFollowsLinks)
{
    const QString base = fresh(QStringLiteral("del"));
    const QString outside = base + QStringLiteral("/outside");
    touch(outside + QStringLiteral("/keep.txt"));

    for (const QString& suffix : {QString(), QStringLiteral("/")}) {
        const QString old = base + QStringLiteral("/Old");
        touch(old + QStringLiteral("/a.txt"));
        touch(old + QStringLiteral("/sub/b.txt"));
        ASSERT_TRUE(QFile::link(outside, old + QStringLiteral("/link")));
        EXPECT_TRUE(DeleteFolderWithContents(old + suffix));
        EXPECT_FALSE(QFileInfo::exists(old)) << suffix.toStdString();
        EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    }

    // A hidden sub-folder stays, and so does its parent.
    const QString withCache = base + QStringLiteral("/Cached");
    touch(withCache + QStringLiteral("/a.txt"));
    touch(withCache + QStringLiteral("/.cache/c.txt"));
    EXPECT_TRUE(DeleteFolderWithContents(withCache));
    EXPECT_TRUE(QFileInfo::exists(withCache + QStringLiteral("/.cache/c.txt")));
    EXPECT_FALSE(QFileInfo::exists(withCache + QStringLiteral("/a.txt")));

    // A link given as the folder goes as a link.
    ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("/linked")));
    EXPECT_TRUE(DeleteFolderWithContents(base + QStringLiteral("/linked")));
    EXPECT_FALSE(QFileInfo(base + QStringLiteral("/linked")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    EXPECT_FALSE(DeleteFolderWithContents(QString()));
}

TEST(Folders, TemporaryFilesAreCreatedExclusively)
{
    const QString dir = fresh(QStringLiteral("tmp")) + QLatin1Char('/');
    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        const QString name = RandomTempFileName(dir, QStringLiteral("dot"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^tw_tmp\\d{8}\\.dot$")).match(name).hasMatch()) << name.toStdString();
        EXPECT_TRUE(QFileInfo(dir + name).isFile());
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50);
    EXPECT_TRUE(RandomTempFileName(dir, QString()).startsWith(QStringLiteral("tw_tmp")));

    // A name somebody prepared as a link is never opened through it.
    const QString target = dir + QStringLiteral("victim");
    touch(target);
    ASSERT_TRUE(QFile::link(target, dir + QStringLiteral("trap")));
    EXPECT_FALSE(CreateFileExclusive(dir + QStringLiteral("trap")));
    EXPECT_FALSE(CreateFileExclusive(target));
    EXPECT_EQ(twtest::readFile(target), QByteArray("x"));

    const QString sys = MakeSystemTempFile(dir, QStringLiteral("plotdata"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/plo[0-9A-F]+\\.tmp$")).match(sys).hasMatch()) << sys.toStdString();
    EXPECT_TRUE(QFileInfo(sys).isFile());
    EXPECT_TRUE(MakeSystemTempFile(QStringLiteral("/proc/no/such"), QStringLiteral("x")).isEmpty());

    const QString priv = PrivateTempFolder();
    ASSERT_FALSE(priv.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(priv).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Folders, PathPartsAndFileNameCharacters)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\a\\b.txt", "C:\\a\\", "b", "txt"}, {"README", "", "README", ""},
        {"/home/u/x.tar.gz", "/home/u/", "x.tar", "gz"}, {"a.b\\c", "", "a", "b\\c"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        QString folder, name, ext;
        SplitPathParts(QString::fromLatin1(c.path), folder, name, ext);
        EXPECT_EQ(folder, QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(ext, QString::fromLatin1(c.ext)) << c.path;
    }

    FileNameCharsRemovedCount() = 0;
    EXPECT_EQ(StripInvalidFileNameChars(QStringLiteral("A=B%C")), QStringLiteral("ABC"));
    EXPECT_EQ(FileNameCharsRemovedCount(), 1);
    EXPECT_EQ(StripInvalidFileNameChars(QStringLiteral("ABC")), QStringLiteral("ABC"));
    EXPECT_EQ(StripInvalidFileNameChars(QStringLiteral("a/b\\c:d\r\n\tЖ")), QStringLiteral("abcd\tЖ"));
    EXPECT_EQ(FileNameCharsRemovedCount(), 2);
    EXPECT_EQ(FilterCharSet(QStringLiteral("a1b2Ж"), "12", true), QStringLiteral("12"));
    EXPECT_EQ(FilterCharSet(QStringLiteral("a1b2Ж"), "12", false), QStringLiteral("abЖ"));
}

TEST(SharedMapData, BlockLayoutNameAndLifetime)
{
    const QByteArray name = SharedMapDataBaseName().toLatin1();
    // Left behind by a killed process of the same identifier: replaced.
    const int stale = ::shm_open(name.constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(stale, 0);
    ASSERT_EQ(::ftruncate(stale, 216), 0);
    ASSERT_EQ(::write(stale, "junk", 4), 4);
    ::close(stale);

    OpenSharedMapData();
    TSharedMapData* block = SharedMapData();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(SharedMapDataName(), QString::fromLatin1(name));
    EXPECT_EQ(block->Application, 0u); // a new, zero-filled block
    block->DecimalSeparator = u',';
    OpenSharedMapData(); // a second call keeps the view
    EXPECT_EQ(SharedMapData(), block);

    const int fd = ::shm_open(name.constData(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    EXPECT_EQ(st.st_size, 216);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    char16_t sep = 0;
    ASSERT_EQ(::pread(fd, &sep, 2, 40), 2);
    EXPECT_EQ(sep, u',');
    ::close(fd);

    CloseSharedMapData();
    EXPECT_EQ(SharedMapData(), nullptr);
    EXPECT_LT(::shm_open(name.constData(), O_RDONLY, 0), 0); // the name is gone

    // A name held by another user is left alone; the block takes its own name.
    if (::geteuid() == 0) {
        const int other = ::shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::fchown(other, 65534, 65534), 0);
        ::close(other);
        OpenSharedMapData();
        EXPECT_TRUE(SharedMapDataName().startsWith(QString::fromLatin1(name) + QLatin1Char('.')));
        CloseSharedMapData();
        EXPECT_EQ(::shm_unlink(name.constData()), 0); // still there, untouched
    }
}
