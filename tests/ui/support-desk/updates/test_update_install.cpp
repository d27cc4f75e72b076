// Staging downloaded packages, the checks before anything is written, and the
// package updater that swaps the staged files in after the program ended.
#include "UpdatesFixture.h"

#include "common/PrintQt.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"
#include "ui/support-desk/UpdateInstall.h"
#include "ui/support-desk/UpdateList.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QThread>

using namespace tw;
using namespace updatestest;

namespace {

QByteArray readAll(const QString& f)
{
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(UpdatePackageOperations, HeaderReplacementsAndTargets)
{
    QTemporaryDir dir;
    const QString pk = dir.filePath(QStringLiteral("pk.zip"));
    writeFile(pk, "PK");
    EXPECT_FALSE(IsZipPackageFile(pk));
    EXPECT_EQ(UpdateLastError(), QStringLiteral("Incorrect file header."));
    writeFile(pk, "PK\x03\x04");
    EXPECT_TRUE(IsZipPackageFile(pk));

    const QString zip = makeZip(dir.filePath(QStringLiteral("r.zip")),
                                {{"OQkUpdaterFileListForDelete.txt", "delete.me\r\n{Replaces}\r\nold/=\r\nno equals\r\n"},
                                 {"a.txt", "a"}});
    TZipArchiveReader reader;
    reader.OpenFile(zip);
    QStringList list;
    ReadPackageReplacementList(reader, list);
    EXPECT_EQ(list, QStringList({"old/=", "no equals"}));

    const QString s = dir.filePath(QStringLiteral("stage/0/"));
    struct Case {
        const char* item;
        QStringList lines;
        QStringList targets;
        bool refused;
    };
    const QList<Case> cases = {
        // Letter case: the name matches, the replacement does not take place.
        {"plugins/a.so", {"PLUGINS=\\ext"}, {s + "plugins/a.so"}, false},
        // An empty value removes the name.
        {"old/a.txt", {"old/="}, {s + "a.txt"}, false},
        {"a.txt", {"a.txt=\\b.txt", "a.txt=\\c/a.txt"}, {s + "b.txt", s + "c/a.txt"}, false},
        {"a.txt", {"no equals", "x.txt=\\y"}, {}, false},
        // Targets outside the staging folder are refused.
        {"a.txt", {"a.txt=\\../../x"}, {}, true},
        {"a.txt", {"a.txt=etc/passwd"}, {}, true},
    };
    for (const Case& c : cases) {
        QStringList targets;
        bool refused = false;
        const bool mapped = MapPackageItemTargets(s, QString::fromLatin1(c.item), c.lines, targets, &refused);
        EXPECT_EQ(targets, c.targets) << c.item << " " << c.lines.join(' ').toStdString();
        EXPECT_EQ(mapped, !c.targets.isEmpty());
        EXPECT_EQ(refused, c.refused) << c.lines.join(' ').toStdString();
    }
}

class UpdateInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + QLatin1Char('/');
        TUpdateEnvironment& e = UpdateEnvironment();
        e.UserDataFolder = root + QStringLiteral("data/");
        e.ProgramFolder = root + QStringLiteral("prog/");
        e.ExePath = e.ProgramFolder + QStringLiteral("Tarnwell");
        e.VersionText = QStringLiteral("5.2.0.123");
        e.TempFolder = root + QStringLiteral("tmp");
        QDir().mkpath(e.TempFolder);
        writeFile(e.ExePath, "old program");
        SetUpdatesLogSink([this](int, const QString& t) { log << t; });
        ::reg::Registry r;
        r.DeleteKey(QStringLiteral("\\Software\\Tarnwell\\Updates and News"));
    }
    void TearDown() override { SetUpdatesLogSink({}); }

    QString package0()
    {
        const QByteArray updater = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (root + "argv").toUtf8() + "'\n";
        return makeZip(root + QStringLiteral("data/Updates/p0.zip"),
                       {{"postupdateoperations.cfg", "[general]\r\nupdater=upd\r\nshowinfo=True\r\n"},
                        {"upd", updater},
                        {"Tarnwell", "new program"},
                        {"PreUpdateOperations.exe", "pre"},
                        {"sub/PreUpdateOperations.exe", "pre in sub"}});
    }
    QString package1() { return makeZip(root + QStringLiteral("data/Updates/p1.zip"), {{"plug.so", "plugin 2"}}); }

    void writeList(const QStringList& archives, const QStringList& dests, const QStringList& digests = {})
    {
        QString text;
        for (int i = 0; i < archives.size(); ++i) {
            const QString sha = i < digests.size() ? digests[i] : FileSha256Hex(archives[i]);
            text += DownloadedUpdateLine(archives[i], dests[i], QFileInfo(archives[i]).size(), sha) +
                    QStringLiteral("\r\n");
        }
        writeFile(DownloadedUpdatesListFile(), text.toUtf8());
    }
    QStringList tempRoots() const { return QDir(root + QStringLiteral("tmp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    QString logText() const { return log.join(QLatin1Char('\n')); }

    QTemporaryDir dir;
    QString root;
    QStringList log;
};

TEST_F(UpdateInstallTest, StagesBothPackagesAndStartsTheUpdater)
{
    const QString p0 = package0(), p1 = package1();
    writeList({p0, p1}, {root + "prog", root + "prog/Plug-ins"});
    ASSERT_TRUE(InstallDownloadedUpdates()) << logText().toStdString();
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(root + "argv") && t.elapsed() < 5000)
        QThread::msleep(20);
    QThread::msleep(100);
    const QStringList argv = QString::fromUtf8(readAll(root + "argv")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(argv.size(), 4) << argv.join(' ').toStdString();
    EXPECT_EQ(argv[0], "/UPDATE");
    EXPECT_EQ(argv[1], "INFORMATION");
    EXPECT_EQ(argv[3], "/PATHCOUNT=2");
    ASSERT_TRUE(argv[2].startsWith("/TEMPPATH="));
    const QString temp = argv[2].mid(10);
    EXPECT_EQ(tempRoots().size(), 1);
    EXPECT_EQ(readAll(temp + "/0/destination_path_description.cfg"), "[Path]\nName=" + (root + "prog/").toUtf8() + "\n");
    EXPECT_EQ(readAll(temp + "/1/destination_path_description.cfg"),
              "[Path]\nName=" + (root + "prog/Plug-ins/").toUtf8() + "\n");
    EXPECT_EQ(readAll(temp + "/0/Tarnwell"), "new program");
    EXPECT_EQ(readAll(temp + "/1/plug.so"), "plugin 2");
    EXPECT_FALSE(QFileInfo::exists(temp + "/0/PreUpdateOperations.exe"));
    EXPECT_TRUE(QFileInfo::exists(temp + "/0/sub/PreUpdateOperations.exe"));
    // The list and the archives are gone; the next start checks at once.
    EXPECT_FALSE(QFileInfo::exists(p0));
    EXPECT_FALSE(QFileInfo::exists(p1));
    EXPECT_FALSE(QFileInfo::exists(DownloadedUpdatesListFile()));
    ::reg::Registry r;
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Updates and News")));
    EXPECT_TRUE(r.ReadBool(QStringLiteral("UpdateCheckNextStart")));
    EXPECT_TRUE(logText().contains("... successful and ready to re-start Tarnwell."));
    // The installed program that the package replaces is in the backup.
    const QStringList backups = QDir(root + "data/Updates/Backup").entryList({"*.zip"});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(QRegularExpression("^Tarnwell 5_2_0_123 backup \\d{8} \\d{4}\\.zip$").match(backups[0]).hasMatch())
        << backups[0].toStdString();
    EXPECT_EQ(ReadFileFromZip(root + "data/Updates/Backup/" + backups[0], "Tarnwell"), "old program");
    EXPECT_EQ(readAll(root + "prog/Tarnwell"), "old program");
}

TEST_F(UpdateInstallTest, TwtoolInstall)
{
    writeList({package0(), package1()}, {root + "prog", root + "prog/Plug-ins"});
    QByteArray out, err;
    EXPECT_EQ(twtest::runProgram("twtool", {"updates-install", "--user-data", root + "data", "--program-folder", root + "prog",
                                            "--version", "5.2.0.123", "--temp", root + "tmp"},
                                 &out, &err),
              0)
        << err.constData();
    EXPECT_EQ(out, "true\n");
    EXPECT_TRUE(err.contains("... successful and ready to re-start Tarnwell.")) << err.constData();
    EXPECT_FALSE(QFileInfo::exists(DownloadedUpdatesListFile()));
}

TEST_F(UpdateInstallTest, FailuresKeepTheListAndRestore)
{
    const QString p1 = package1();
    // A missing archive: the other line is staged, nothing is deleted.
    writeList({root + "data/Updates/gone.zip", p1}, {root + "prog", root + "prog"}, {"00", FileSha256Hex(p1)});
    EXPECT_FALSE(InstallDownloadedUpdates());
    EXPECT_TRUE(QFileInfo::exists(p1));
    EXPECT_TRUE(QFileInfo::exists(DownloadedUpdatesListFile()));
    ASSERT_EQ(tempRoots().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(root + "tmp/" + tempRoots()[0] + "/1/plug.so"));
    EXPECT_TRUE(logText().contains(
        "Update failed. An attempt to update will be repeated on the next start of Tarnwell. "));

    // Not a zip (line 0, staged last): the loop stops, the backup comes back.
    log.clear();
    writeFile(root + "prog/plug.so", "plugin 1");
    writeFile(root + "data/Updates/bad.zip", "not a zip at all");
    writeList({root + "data/Updates/bad.zip", p1}, {root + "prog", root + "prog"});
    EXPECT_FALSE(InstallDownloadedUpdates());
    EXPECT_TRUE(logText().contains("Restoring files from backup..."));
    EXPECT_TRUE(logText().contains("is corrupted."));
    EXPECT_EQ(readAll(root + "prog/plug.so"), "plugin 1");

    // An empty list.
    log.clear();
    writeFile(DownloadedUpdatesListFile(), "");
    EXPECT_FALSE(InstallDownloadedUpdates());
    EXPECT_TRUE(logText().contains("No files should be restored from the backup"));
}

TEST_F(UpdateInstallTest, RefusedBeforeAnythingIsWritten)
{
    const QString p1 = package1();
    struct Case {
        QString name;
        QMap<QString, QByteArray> items;
        bool wrongDigest;
    };
    const QList<Case> cases = {
        {"climb.zip", {{"a.txt", "a"}, {"../x", "x"}}, false},
        {"abs.zip", {{"/etc/x", "x"}}, false},
        {"digest.zip", {{"a.txt", "a"}}, true},
        {"nodigest.zip", {{"a.txt", "a"}}, false},
    };
    for (const Case& c : cases) {
        log.clear();
        const QString bad = makeZip(root + "data/Updates/" + c.name, c.items);
        const QString digest = c.name == "nodigest.zip" ? QString() : c.wrongDigest ? QString(64, '0') : FileSha256Hex(bad);
        writeList({p1, bad}, {root + "prog", root + "prog"}, {FileSha256Hex(p1), digest});
        EXPECT_FALSE(InstallDownloadedUpdates()) << c.name.toStdString();
        EXPECT_TRUE(tempRoots().isEmpty()) << c.name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(bad));
        EXPECT_TRUE(QFileInfo::exists(DownloadedUpdatesListFile()));
        EXPECT_FALSE(QFileInfo::exists(root + "x"));
    }
}

// The package updater on a staged tree.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + QLatin1Char('/');
        writeFile(root + "stage/0/destination_path_description.cfg", ("[Path]\nName=" + root + "dest/\n").toUtf8());
        writeFile(root + "stage/0/a.txt", "new a");
        writeFile(root + "stage/0/lib/b.so", "new b");
        writeFile(root + "dest/a.txt", "old a");
        writeFile(root + "dest/lib/b.so", "old b");
        const QByteArray program = "#!/bin/sh\necho started > '" + (root + "restarted").toUtf8() + "'\n";
        writeFile(root + "dest/tarnwell", program);
        QFile::setPermissions(root + "dest/tarnwell", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    int run()
    {
        return twtest::runProgram(QStringLiteral("tarnwell-updater"),
                                  {"/UPDATE", "/TEMPPATH=" + root + "stage", "/PATHCOUNT=1"});
    }
    QStringList leftovers() const
    {
        return QDir(root + "dest").entryList({".tarnwell-update-*"}, QDir::AllEntries | QDir::Hidden);
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(UpdaterTest, SwapsTheFilesInAndRestarts)
{
    writeFile(root + "stage/0/new.txt", "new");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(readAll(root + "dest/a.txt"), "new a");
    EXPECT_EQ(readAll(root + "dest/lib/b.so"), "new b");
    EXPECT_EQ(readAll(root + "dest/new.txt"), "new");
    EXPECT_FALSE(QFileInfo::exists(root + "dest/destination_path_description.cfg"));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + "stage"));
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(root + "restarted") && t.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(root + "restarted"));
}

TEST_F(UpdaterTest, PutsTheOldFilesBackWhenAMoveFails)
{
    // "sub" is a file in the destination, so "sub/c.txt" cannot move in.
    writeFile(root + "stage/0/sub/c.txt", "c");
    writeFile(root + "dest/sub", "a file");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(readAll(root + "dest/a.txt"), "old a");
    EXPECT_EQ(readAll(root + "dest/lib/b.so"), "old b");
    EXPECT_EQ(readAll(root + "dest/sub"), "a file");
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(readAll(root + "stage/0/a.txt"), "new a");
    EXPECT_FALSE(QFileInfo::exists(root + "restarted"));
}

TEST(UpdatesTwtool, FolderList)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("F");
    const QString p = makeProductPackage(f + "/pkg53.zip", "5.3.0.1");
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"updates-list", "--folder", f, "--version", "5.2.0.123"}, &out), 0);
    const QStringList lines = QString::fromUtf8(out).split("\r\n");
    ASSERT_EQ(lines.size(), 3) << out.constData();
    EXPECT_TRUE(lines[1].startsWith("-1;5.3.0.1;" + QDate::currentDate().toString("yyyy-MM-dd") + ";"));
    EXPECT_TRUE(lines[1].endsWith(";" + f + "/pkg53.zip;pkg53.zip;Tarnwell;" + FileSha256Hex(p) + ";"));
    EXPECT_EQ(lines[2], "Finished;\n");
}

} // namespace
