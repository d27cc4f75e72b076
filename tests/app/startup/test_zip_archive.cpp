#include "StartupTestSupport.h"

#include "app/ZipArchive.h"

#include <QFileInfo>

#include <zip.h>

using namespace tw;

namespace {

// An archive with the given entry names, written by the library directly.
void craftArchive(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        if (name.endsWith('/')) {
            zip_dir_add(z, name.left(name.size() - 1).constData(), 0);
            continue;
        }
        char* copy = static_cast<char*>(malloc(size_t(data.size()) + 1));
        memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t* s = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
        ASSERT_GE(zip_file_add(z, name.constData(), s, ZIP_FL_ENC_UTF_8), 0) << name.constData();
    }
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace

TEST(ZipArchive, ExtractionStaysInsideTheTargetFolder)
{
    const QString dir = starttest::freshDir(QStringLiteral("zipslip"));
    const QString archive = dir + QStringLiteral("/evil.zip");
    craftArchive(archive, {{"../x", "escaped"}, {"/tmp/tw-abs-x", "abs"}, {"sub/../../y", "up"}, {"ok/a.txt", "fine"},
                           {"link/b.txt", "through a link"}});
    const QString target = dir + QStringLiteral("/target");
    QDir().mkpath(target + QStringLiteral("/"));
    QDir().mkpath(dir + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/elsewhere"), target + QStringLiteral("/link")));

    TZipArchiveReader r;
    r.OpenFile(archive);
    for (quint32 i : {0u, 1u, 2u, 4u})
        EXPECT_THROW(ExtractArchiveItemToFolder(r, i, target), ESevenZipException) << r.ItemPath(i).toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/tw-abs-x")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/y")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/elsewhere/b.txt")));
    EXPECT_EQ(ExtractArchiveItemToFolder(r, 3, target), QFileInfo(target).canonicalFilePath() + QStringLiteral("/ok/a.txt"));
    EXPECT_EQ(twtest::readFile(target + QStringLiteral("/ok/a.txt")), QByteArray("fine"));
    EXPECT_THROW(ExtractAllArchiveItems(r, target), ESevenZipException);
    // An empty target would mean a path relative to the current folder: refused.
    EXPECT_THROW(ExtractArchiveItem(r, 3, QString()), ESevenZipException);

    try {
        ExtractArchiveItem(r, 5, dir + QStringLiteral("/out.txt"));
        ADD_FAILURE();
    } catch (const ESevenZipException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Index out of range (5).  Must be >= 0 and < 5"));
    }
    EXPECT_THROW(ExtractArchiveItem(r, -1, dir + QStringLiteral("/out.txt")), ESevenZipException);
    ExtractArchiveItem(r, 3, dir + QStringLiteral("/deep/er/out.txt"));
    EXPECT_EQ(twtest::readFile(dir + QStringLiteral("/deep/er/out.txt")), QByteArray("fine"));
    try {
        ExtractArchiveItem(r, 3, QStringLiteral("/proc/self/no/out.txt"));
        ADD_FAILURE();
    } catch (const ESevenZipException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot create AFolder:\r/proc/self/no"));
    }
}

TEST(ZipArchive, WritingExtendsAnExistingArchive)
{
    const QString dir = starttest::freshDir(QStringLiteral("zipadd"));
    starttest::writeFile(dir + QStringLiteral("/src/a.txt"), "A");
    starttest::writeFile(dir + QStringLiteral("/src/sub/b.sql"), "B");
    starttest::writeFile(dir + QStringLiteral("/src/sub/c.txt"), "C");
    const QString archive = dir + QStringLiteral("/out.zip");

    CompressFileToArchive(archive, dir + QStringLiteral("/src/a.txt"), QStringLiteral("first.txt"), true);
    auto w = CreateZipArchiveWriter();
    AddFolderToArchive(*w, dir + QStringLiteral("/src/sub"), QStringLiteral("*.*"), true, true, dir + QStringLiteral("/SRC/"));
    AddFileToArchive(*w, dir + QStringLiteral("/src/a.txt"), false, QString());
    AddFileToArchive(*w, dir + QStringLiteral("/src/a.txt"), true, QStringLiteral("/not/a/prefix/"));
    SaveArchive(*w, archive, true);

    auto r = CreateZipArchiveReader();
    r->OpenFile(archive);
    rtl::StringList names;
    ListArchiveFileNames(*r, names);
    const QString full = dir + QStringLiteral("/src/a.txt");
    EXPECT_EQ(names.toQStringList(),
              (QStringList{"first.txt", "sub/b.sql", "sub/c.txt", "a.txt", full}));
    EXPECT_EQ(ExtractArchiveItemToString(*r, QStringLiteral("SUB\\B.SQL")), QStringLiteral("B"));
    EXPECT_TRUE(ArchiveContainsFile(*r, QStringLiteral("First.TXT")));
    EXPECT_FALSE(ArchiveContainsFile(*r, QStringLiteral("none")));
    try {
        FindArchiveItem(*r, QStringLiteral("none"));
        ADD_FAILURE();
    } catch (const ESevenZipException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The specified file was not found\rnone"));
    }
    r->Close();
    EXPECT_EQ(ReadFileFromZip(archive, QStringLiteral("first.txt")), QStringLiteral("A"));

    // A mask keeps only matching files.
    auto masked = CreateZipArchiveWriter();
    AddFolderToArchive(*masked, dir + QStringLiteral("/src"), QStringLiteral("*.sql"), true, false, QString());
    ASSERT_EQ(masked->Entries().size(), 1);
    EXPECT_EQ(masked->Entries()[0].entryName, QStringLiteral("sub/b.sql"));
}

TEST(ZipArchive, FoldersAndEmptyArchives)
{
    const QString dir = starttest::freshDir(QStringLiteral("zipdir"));
    const QString archive = dir + QStringLiteral("/d.zip");
    craftArchive(archive, {{"doc/", ""}, {"DOC", "file"}, {"doc/x", "x"}});
    TZipArchiveReader r;
    r.OpenFile(archive);
    QList<TSevenZipFileInfo> items;
    ListArchiveItems(r, items, false);
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0].IsFolder);
    ListArchiveItems(r, items, true);
    EXPECT_EQ(items.size(), 2);
    // A folder item never matches, whatever its letter case.
    EXPECT_EQ(FindArchiveItem(r, QStringLiteral("doc")), 1u);

    // An archive without items (just the end record).
    const QString empty = dir + QStringLiteral("/empty.zip");
    starttest::writeFile(empty, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    TZipArchiveReader e;
    e.OpenFile(empty);
    ListArchiveItems(e, items, false);
    EXPECT_TRUE(items.isEmpty());
    rtl::StringList names;
    names.add(QStringLiteral("stale"));
    ListArchiveFileNames(e, names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_THROW(r.OpenFile(dir + QStringLiteral("/missing.zip")), ESevenZipException);
}

TEST(ZipArchive, LinksRefusedBeforeAnythingIsCreated)
{
    const QString dir = starttest::freshDir(QStringLiteral("ziplinks"));
    const QString target = dir + QStringLiteral("/target");
    QDir().mkpath(target);
    QDir().mkpath(dir + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/elsewhere"), target + QStringLiteral("/out")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/missing"), target + QStringLiteral("/dangling")));

    // A folder through the link would be made outside before any check.
    const QString archive = dir + QStringLiteral("/deep.zip");
    craftArchive(archive, {{"out/new/deeper/c.txt", "x"}, {"dangling/d.txt", "x"}, {"fine/e.txt", "fine"}});
    TZipArchiveReader r;
    r.OpenFile(archive);
    EXPECT_THROW(ExtractArchiveItemToFolder(r, 0, target), ESevenZipException);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/elsewhere/new")));
    EXPECT_THROW(ExtractArchiveItemToFolder(r, 1, target), ESevenZipException);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/missing")));
    EXPECT_THROW(ExtractAllArchiveItems(r, target), ESevenZipException);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/fine")));
    r.Close();

    // A link stored in the archive is never extracted, whatever its target.
    const QString links = dir + QStringLiteral("/links.zip");
    craftArchive(links, {{"a.txt", "text"}, {"l", "/etc/passwd"}});
    {
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(links).constData(), 0, &err);
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(zip_file_set_external_attributes(z, 1, 0, ZIP_OPSYS_UNIX, 0120777u << 16), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    r.OpenFile(links);
    EXPECT_FALSE(r.ItemIsLink(0));
    EXPECT_TRUE(r.ItemIsLink(1));
    const QString fresh = dir + QStringLiteral("/fresh");
    EXPECT_THROW(ExtractAllArchiveItems(r, fresh), ESevenZipException);
    EXPECT_FALSE(QFileInfo::exists(fresh + QStringLiteral("/a.txt")));
    EXPECT_THROW(ExtractArchiveItemToFolder(r, 1, fresh), ESevenZipException);
    EXPECT_THROW(ExtractArchiveItem(r, 1, dir + QStringLiteral("/l.txt")), ESevenZipException);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/l.txt")));
    EXPECT_EQ(twtest::readFile(ExtractArchiveItemToFolder(r, 0, fresh)), QByteArray("text"));
}
