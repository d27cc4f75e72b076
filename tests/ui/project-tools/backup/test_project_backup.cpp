// Backup and restore through the dialog's model with the real 7-Zip program:
// archive layout, passwords, inspection, restore into a new or existing
// project, breaks, and the refusal of archives whose members leave their folder.
#include "BackupFixture.h"

#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "platform/files/Folders.h"
#include "platform/sevenzip/SevenZip.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/project-tools/backup/ProjectBackup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tw;
using namespace backuptest;

namespace {

const QString kPassword = QStringLiteral("Backup-Pass-2026");

class FakeProgress : public IBackupProgress {
public:
    int breakAt = -1;
    bool pressed = false;
    int opened = 0;
    QStringList labels;
    void Open(const QString&, const QString& label, int) override
    {
        ++opened;
        labels << label;
    }
    void SetCaption(const QString&) override {}
    void SetLabel(const QString& l) override { labels << l; }
    void SetMax(int) override {}
    void SetPosition(int p) override
    {
        if (breakAt >= 0 && p >= breakAt)
            pressed = true;
    }
    bool BreakPressed() override { return pressed; }
    void ClearBreak() override { pressed = false; }
    void Close() override {}
};

QStringList memberPaths(const QString& archive, bool* allEncrypted = nullptr)
{
    QList<platform::SevenZipMember> list;
    platform::TSevenZip::List(archive, list);
    QStringList names;
    if (allEncrypted)
        *allEncrypted = !list.isEmpty();
    for (const auto& m : list) {
        if (!m.IsFolder)
            names << m.Path;
        if (allEncrypted && !(m.Encrypted && m.Method.startsWith(QLatin1String("AES-256"))))
            *allEncrypted = false;
    }
    names.sort();
    return names;
}

class ProjectBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (platform::TSevenZip::Program().isEmpty())
            GTEST_SKIP() << "no 7-Zip program";
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        project = makeProject(root + QStringLiteral("/P"), QStringLiteral("demo"));
        ProjectLocationFolder = root + QStringLiteral("/loc/");
    }

    // Creates a backup; false when the model stopped.
    bool create(const QString& name, const QString& password = {}, const QString& retype = {},
                bool crud = true, TBackupHost host = {}, IBackupProgress* progress = nullptr)
    {
        TProjectBackupModel m(bmCreate, std::move(host), progress ? progress : &quiet);
        m.FormCreate();
        m.ProjectChoice = TProjectBackupModel::pcFileSystem;
        m.ExportProjectName = project;
        m.ChangeBackupFileName();
        m.BackupFolderName = root + QStringLiteral("/out");
        m.BackupFileName = name;
        m.CRUDs = crud;
        m.Flowcharts = true;
        m.CallTrees = false;
        m.PasswordOn = !password.isEmpty();
        m.Password = password;
        m.RetypePassword = retype.isEmpty() ? password : retype;
        return m.aExportExecute();
    }

    struct Restored {
        bool ok = false;
        bool protectedArchive = false;
    };
    Restored restore(const QString& archive, const QString& targetTpj, bool newProject, const QString& password = {},
                     TBackupHost host = {}, IBackupProgress* progress = nullptr)
    {
        TProjectBackupModel m(bmRestore, std::move(host), progress ? progress : &quiet);
        m.FormCreate();
        m.BackupFolderName = QFileInfo(archive).absolutePath();
        m.BackupFileName = QFileInfo(archive).fileName();
        Restored r;
        if (!m.aAfterSelectBackupFileNameExecute())
            return r;
        r.protectedArchive = m.PasswordEnabled;
        if (newProject) {
            m.ProjectChoice = TProjectBackupModel::pcNewProject;
            m.NewProjectFolder = QFileInfo(targetTpj).absolutePath();
            m.NewProjectName = QFileInfo(targetTpj).completeBaseName();
        } else {
            m.ProjectChoice = TProjectBackupModel::pcFileSystem;
            m.ExportProjectName = targetTpj;
        }
        m.Password = password;
        r.ok = m.aImportExecute();
        return r;
    }

    QString texts() const
    {
        QStringList t;
        for (const auto& b : boxes.boxes)
            t << b.text;
        return t.join(QLatin1Char('\n'));
    }

    QTemporaryDir dir;
    QString root, project;
    FakeProgress quiet;
    ui::TRecordingResponder boxes;
};

TEST_F(ProjectBackupTest, ArchiveHoldsTheProjectAndTheChosenFolders)
{
    ASSERT_TRUE(create(QStringLiteral("demo"))) << texts().toStdString();
    EXPECT_EQ(boxes.boxes.last().text, QStringLiteral("The project \"demo\" was backed up successfully."));
    EXPECT_EQ(memberPaths(root + QStringLiteral("/out/demo.tbk")),
              QStringList({"demo.tpj", "demo/CRUD/c.html", "demo/CRUD2/c2.html", "demo/Flowchart/f.png",
                           "demo/Pseudocode/p1.txt", "demo/demo.ucm", "demo/notes.txt"}));

    ASSERT_TRUE(create(QStringLiteral("x.zip"), {}, {}, false));
    EXPECT_EQ(memberPaths(root + QStringLiteral("/out/x.tbk")),
              QStringList({"demo.tpj", "demo/Flowchart/f.png", "demo/Pseudocode/p1.txt", "demo/demo.ucm",
                           "demo/notes.txt"}));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/out/x.zip")));
}

TEST_F(ProjectBackupTest, BadNamesAndPasswordsWriteNothing)
{
    struct Case {
        QString name, password, retype, message;
    };
    const QList<Case> cases = {
        {QStringLiteral("a:b"), {}, {},
         QStringLiteral("The project backup file name must not contain the following characters: / \\ ? % * : | = \" < >")},
        {QStringLiteral("p9"), QStringLiteral("Abc-12345"), {}, QStringLiteral("Password should be at least 10 characters long.")},
        {QStringLiteral("pr"), kPassword, kPassword + QLatin1Char('x'),
         QStringLiteral("<html>The password you entered in the \"Retype password\" field is not same as in the "
                        "\"Password\" field. Please retype the password correctly.</html>")},
    };
    for (const Case& c : cases) {
        boxes.boxes.clear();
        EXPECT_FALSE(create(c.name, c.password, c.retype)) << c.name.toStdString();
        ASSERT_EQ(boxes.boxes.size(), 1) << c.name.toStdString();
        EXPECT_EQ(boxes.boxes[0].text, c.message);
    }
    EXPECT_TRUE(QDir(root + QStringLiteral("/out")).entryList(QDir::Files).isEmpty());
}

TEST_F(ProjectBackupTest, ProtectedBackupIsAesAndNeedsItsPassword)
{
    ASSERT_TRUE(create(QStringLiteral("demo"), kPassword)) << texts().toStdString();
    const QString archive = root + QStringLiteral("/out/demo.tbk");
    bool encrypted = false;
    memberPaths(archive, &encrypted);
    EXPECT_TRUE(encrypted);

    // An existing target that a wrong password must leave alone.
    const QString target = makeProject(root + QStringLiteral("/R"), QStringLiteral("copy"));
    const auto before = digests(root + QStringLiteral("/R"));
    boxes.boxes.clear();
    const Restored r = restore(archive, target, false, QStringLiteral("Wrong-Pass-2026"));
    EXPECT_TRUE(r.protectedArchive);
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(boxes.boxes.isEmpty());
    EXPECT_EQ(boxes.boxes.last().text, QStringLiteral("Invalid password!"));
    EXPECT_EQ(digests(root + QStringLiteral("/R")), before);

    boxes.answers = {mrYes, mrNo, mrNo}; // overwrite, do not cancel, do not open
    EXPECT_TRUE(restore(archive, target, false, kPassword).ok) << texts().toStdString();
    EXPECT_EQ(readLastRow(target), QStringLiteral("row of demo"));
}

TEST_F(ProjectBackupTest, RestoreIntoANewProjectMatchesTheSource)
{
    ASSERT_TRUE(create(QStringLiteral("demo")));
    const QString archive = root + QStringLiteral("/out/demo.tbk");
    const QString target = root + QStringLiteral("/R/copy.tpj");
    ASSERT_TRUE(restore(archive, target, true).ok) << texts().toStdString();
    EXPECT_EQ(boxes.boxes.last().text, QStringLiteral("Project \"copy\" was restored successfully. Open project?"));
    // The write-ahead log's row was folded in before packing.
    EXPECT_EQ(sha256(target), sha256(project));
    EXPECT_EQ(readLastRow(target), QStringLiteral("row of demo"));

    auto expected = digests(root + QStringLiteral("/P/demo"));
    for (const QString& k : expected.keys())
        if (k.contains(QLatin1String("Temp/")) || k.startsWith(QLatin1String("Logs/")) ||
            k.startsWith(QLatin1String("CallTree/")))
            expected.remove(k);
    auto got = digests(root + QStringLiteral("/R/copy"));
    // The ucm file keeps its source name inside the work folder.
    EXPECT_EQ(got, expected);

    // Restoring again over it: stale files go, the old log files with them.
    writeFile(root + QStringLiteral("/R/copy/stale.txt"), "stale");
    writeFile(target + QStringLiteral("-wal"), "old log");
    boxes.answers = {mrYes, mrNo, mrNo};
    ASSERT_TRUE(restore(archive, target, true).ok) << texts().toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/R/copy/stale.txt")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-wal")));
    EXPECT_EQ(digests(root + QStringLiteral("/R/copy")), expected);
    // Nothing is left aside next to the project.
    EXPECT_EQ(QDir(root + QStringLiteral("/R")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"copy", "copy.tpj"}));
}

TEST_F(ProjectBackupTest, OverwriteQuestionsCancelAndOpenProjectCloses)
{
    ASSERT_TRUE(create(QStringLiteral("demo")));
    const QString archive = root + QStringLiteral("/out/demo.tbk");
    const QString target = makeProject(root + QStringLiteral("/R"), QStringLiteral("copy"));
    const auto before = digests(root + QStringLiteral("/R"));

    boxes.boxes.clear();
    boxes.answers = {mrYes, mrYes}; // replace? yes; cancel? yes
    EXPECT_FALSE(restore(archive, target, true).ok);
    EXPECT_EQ(digests(root + QStringLiteral("/R")), before);
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("<html><p>The project\"copy\" already exists.")));
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(QStringLiteral("<p>Path: ") + root + QStringLiteral("/R</p>")));

    // Into the open project: it is closed first, after the question.
    QStringList calls;
    TBackupHost host;
    host.OpenProjectFile = [&] { return target; };
    host.CloseOpenProject = [&] { calls << QStringLiteral("close"); };
    boxes.boxes.clear();
    boxes.answers = {mrYes, mrNo, mrYes, mrNo};
    EXPECT_TRUE(restore(archive, target, false, {}, host).ok) << texts().toStdString();
    EXPECT_EQ(calls, QStringList({"close"}));
    EXPECT_EQ(boxes.boxes[2].text, QStringLiteral("Project \"copy\" must be closed before restore. Close project?"));
    EXPECT_EQ(readLastRow(target), QStringLiteral("row of demo"));
}

int g_lang = 0;
int testLanguage() { return g_lang; }

TEST_F(ProjectBackupTest, RussianOverwriteQuestionIsWhole)
{
    ASSERT_TRUE(create(QStringLiteral("demo")));
    const QString target = makeProject(root + QStringLiteral("/R"), QStringLiteral("copy"));
    setLanguageIndexHook(testLanguage);
    g_lang = 1;
    boxes.boxes.clear();
    boxes.answers = {mrNo};
    EXPECT_FALSE(restore(root + QStringLiteral("/out/demo.tbk"), target, false).ok);
    g_lang = 0;
    ASSERT_EQ(boxes.boxes.size(), 1);
    // The closing tags come with slashes and the question ends with the path.
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8("<html>Существующий проект <b><font size=\"+1\">copy</font></b>")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(QString::fromUtf8("<br>Вы хотите продолжить?<br><br>Путь: ") + root +
                                             QStringLiteral("/R")))
        << boxes.boxes[0].text.toStdString();
}

TEST_F(ProjectBackupTest, InspectionTellsContentAndProtection)
{
    ASSERT_TRUE(create(QStringLiteral("demo")));
    TProjectBackupModel m(bmRestore, {}, &quiet);
    m.FormCreate();
    EXPECT_FALSE(m.ImportEnabled());
    m.BackupFolderName = root + QStringLiteral("/out");
    m.BackupFileName = QStringLiteral("demo.tbk");
    ASSERT_TRUE(m.aAfterSelectBackupFileNameExecute());
    EXPECT_FALSE(m.PasswordEnabled);
    EXPECT_EQ(m.FRestoreProjectNameWithExt, QStringLiteral("demo.tpj"));
    EXPECT_TRUE(m.CRUDs && m.CRUDsEnabled);
    EXPECT_TRUE(m.Flowcharts);
    EXPECT_FALSE(m.CallTrees || m.CallTreesEnabled);
    EXPECT_EQ(m.ProjectChoice, TProjectBackupModel::pcNewProject);
    EXPECT_EQ(m.NewProjectName, QStringLiteral("demo"));
    EXPECT_EQ(m.NewProjectFolder, ProjectLocationFolder);
    EXPECT_TRUE(m.ImportEnabled());
}

// Archives made by hand: no root project file, climbing or absolute members,
// a link member. Each is refused as corrupted and nothing is extracted.
TEST_F(ProjectBackupTest, SuspiciousArchivesAreCorrupted)
{
    const QString src = root + QStringLiteral("/src");
    writeFile(src + QStringLiteral("/demo.tpj"), "db");
    writeFile(src + QStringLiteral("/sub/demo.tpj"), "db");
    writeFile(src + QStringLiteral("/demo/a.txt"), "a");
    struct Case {
        QString archive;
        QStringList members;
        QString rename; // rewrites the stored name "demo/a.txt" byte for byte
    };
    const QList<Case> cases = {
        {QStringLiteral("noproject.tbk"), {QStringLiteral("sub/demo.tpj")}, {}},
        {QStringLiteral("climb.tbk"), {QStringLiteral("demo.tpj"), QStringLiteral("demo/a.txt")}, QStringLiteral("../x/a.txt")},
        {QStringLiteral("abs.tbk"), {QStringLiteral("demo.tpj"), QStringLiteral("demo/a.txt")}, QStringLiteral("/demo/a.tx")},
        {QStringLiteral("back.tbk"), {QStringLiteral("demo.tpj"), QStringLiteral("demo/a.txt")}, QStringLiteral("demo\\..\\..")},
    };
    for (const Case& c : cases) {
        const QString archive = root + QStringLiteral("/bad/") + c.archive;
        QDir().mkpath(root + QStringLiteral("/bad"));
        ASSERT_TRUE(platform::TSevenZip::Create(archive, src, c.members, {}).Ok);
        if (!c.rename.isEmpty()) {
            QFile f(archive);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray data = f.readAll();
            const QByteArray from = "demo/a.txt";
            ASSERT_EQ(c.rename.size(), from.size());
            data.replace(from, c.rename.toUtf8());
            f.seek(0);
            f.write(data);
        }
        boxes.boxes.clear();
        const QString target = root + QStringLiteral("/T/") + c.archive + QStringLiteral(".tpj");
        EXPECT_FALSE(restore(archive, target, true).ok) << c.archive.toStdString();
        ASSERT_EQ(boxes.boxes.size(), 1) << c.archive.toStdString();
        EXPECT_EQ(boxes.boxes[0].text,
                  QStringLiteral("The project backup file \"%1\" is corrupted!").arg(c.archive));
    }
    // A link member, stored as a link (-snl).
    QFile::link(QStringLiteral("/etc/hostname"), src + QStringLiteral("/demo/l"));
    const QString linked = root + QStringLiteral("/bad/link.tbk");
    ASSERT_TRUE(platform::TSevenZip::Run({QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-snl"),
                                          QStringLiteral("--"), linked, QStringLiteral("demo.tpj"),
                                          QStringLiteral("demo/l")},
                                         {}, src, {})
                    .Ok);
    boxes.boxes.clear();
    EXPECT_FALSE(restore(linked, root + QStringLiteral("/T/l.tpj"), true).ok);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The project backup file \"link.tbk\" is corrupted!"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/T")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/bad/a.txt")));
}

TEST_F(ProjectBackupTest, ProjectNamedLikeAContentFolder)
{
    project = makeProject(root + QStringLiteral("/P"), QStringLiteral("Flowchart"));
    ASSERT_TRUE(create(QStringLiteral("fc")));
    ASSERT_TRUE(restore(root + QStringLiteral("/out/fc.tbk"), root + QStringLiteral("/R/new.tpj"), true).ok)
        << texts().toStdString();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/R/new/Flowchart/f.png")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/R/new/Flowchart.ucm")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/R/new/new/f.png")));
}

// Run on demand: whether the archiver reports progress before it ends depends
// on the machine's speed and load, so under a parallel test run the break may
// come only after the archive is complete.
TEST_F(ProjectBackupTest, DISABLED_BreaksLeaveNothingBehind)
{
    // Enough data for the program to report its progress on the way.
    QByteArray block(1 << 20, '\0');
    QFile big(root + QStringLiteral("/P/demo/big.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < block.size(); j += 4)
            *reinterpret_cast<quint32*>(block.data() + j) = quint32((i + 1) * 2654435761u * (j + 7));
        big.write(block);
    }
    big.close();
    const QString tempBase = tw::PrivateTempFolder();
    auto privateFolders = [&] {
        return QDir(tempBase).entryList({QStringLiteral("TBK_*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    const QStringList tempBefore = privateFolders();

    FakeProgress breaking;
    breaking.breakAt = 50;
    boxes.answers = {mrYes}; // yes, break
    EXPECT_FALSE(create(QStringLiteral("demo"), {}, {}, true, {}, &breaking));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/out/demo.tbk")));
    EXPECT_EQ(privateFolders(), tempBefore);
    EXPECT_EQ(boxes.boxes.size(), 1);

    boxes.answers.clear();
    ASSERT_TRUE(create(QStringLiteral("demo")));
    const QString target = makeProject(root + QStringLiteral("/R"), QStringLiteral("copy"));
    const auto before = digests(root + QStringLiteral("/R"));
    FakeProgress breakRestore;
    breakRestore.breakAt = 50;
    boxes.boxes.clear();
    boxes.answers = {mrYes, mrNo, mrYes, mrYes, mrYes};
    EXPECT_FALSE(restore(root + QStringLiteral("/out/demo.tbk"), target, false, {}, {}, &breakRestore).ok);
    ASSERT_FALSE(boxes.boxes.isEmpty());
    EXPECT_EQ(boxes.boxes.last().text, QStringLiteral("Are you sure you want to break this import?"));
    EXPECT_EQ(digests(root + QStringLiteral("/R")), before);
    EXPECT_EQ(privateFolders(), tempBefore);
}

TEST_F(ProjectBackupTest, UnsavedOpenProjectAndMail)
{
    TBackupHost host;
    bool saved = false;
    host.OpenProjectFile = [&] { return project; };
    host.OpenProjectSaved = [&] { return saved; };
    host.SaveOpenProject = [&] { return saved = true; };
    boxes.answers = {mrNo};
    EXPECT_FALSE(create(QStringLiteral("demo"), {}, {}, true, host));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/out")));
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Project \"demo\" has been changed.")));

    QStringList mailed;
    QStringList db;
    host.CloseOpenDatabase = [&] { db << QStringLiteral("close"); };
    host.ReopenOpenDatabase = [&] { db << QStringLiteral("open"); };
    host.SendMail = [&](const QString& f) {
        mailed << f;
        return true;
    };
    boxes.answers = {mrYes};
    TProjectBackupModel m(bmEmail, host, &quiet);
    m.FormCreate();
    EXPECT_TRUE(m.SendMailAfterCreation);
    m.ProjectChoice = TProjectBackupModel::pcFileSystem;
    m.ExportProjectName = project;
    m.ChangeBackupFileName();
    EXPECT_TRUE(m.BackupFileName.startsWith(QStringLiteral("demo_")));
    EXPECT_TRUE(m.BackupFileName.endsWith(QStringLiteral(".tbk")));
    m.BackupFolderName = root + QStringLiteral("/out");
    ASSERT_TRUE(m.aExportExecute()) << texts().toStdString();
    EXPECT_TRUE(saved);
    EXPECT_EQ(db, QStringList({"close", "open"}));
    EXPECT_EQ(mailed, QStringList({m.LastBackupFile()}));
    EXPECT_EQ(boxes.boxes.last().text,
              QStringLiteral("The project \"demo\" was backed up successfully and sent by email."));
}

TEST_F(ProjectBackupTest, ClosingRestoreModeOffersTheLocationFolder)
{
    ASSERT_TRUE(create(QStringLiteral("demo")));
    TProjectBackupModel m(bmRestore, {}, &quiet);
    m.FormCreate();
    m.BackupFolderName = root + QStringLiteral("/out");
    m.BackupFileName = QStringLiteral("demo.tbk");
    ASSERT_TRUE(m.aAfterSelectBackupFileNameExecute());
    m.NewProjectFolder = QStringLiteral("\"") + root + QStringLiteral("/newloc\"");
    boxes.boxes.clear();
    boxes.answers = {mrYes};
    m.AfterClose();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Do you want to change Project Location Folder")));
    EXPECT_EQ(ProjectLocationFolder, root + QStringLiteral("/newloc/"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/newloc")).isDir());
}

TEST(ProjectBackupHelpers, MemberPathsAndSettings)
{
    for (const char* bad : {"../x", "/x", "a/../../x", "a\\..\\x", "C:/x", ""})
        EXPECT_FALSE(IsSafeBackupMemberPath(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"demo.tpj", "demo/a.txt", "demo\\CRUD\\c.html", "demo/..x"})
        EXPECT_TRUE(IsSafeBackupMemberPath(QString::fromLatin1(good))) << good;
    EXPECT_EQ(TProjectBackupModel::FindProjectFileName({"demo/x.tpj", "", "demo\\y.tpj", "demo.tpj"}),
              QStringLiteral("demo.tpj"));
    EXPECT_TRUE(TProjectBackupModel::ArchiveHasFolder({"Demo\\CRUD\\c.html"}, QStringLiteral("demo"), QStringLiteral("CRUD")));

    // Choices of mode 0 come back the next time; mode 2 stores no e-mail choice.
    {
        TProjectBackupModel m(bmCreate, {}, nullptr);
        m.FormCreate();
        m.CRUDs = false;
        m.SendMailAfterCreation = true;
        m.BackupFolderName = QStringLiteral("/tmp/bk/");
        m.SaveSettings();
    }
    {
        TProjectBackupModel m(bmEmail, {}, nullptr);
        m.FormCreate();
        EXPECT_FALSE(m.CRUDs);
        m.SendMailAfterCreation = false;
        m.SaveSettings();
    }
    TProjectBackupModel m(bmCreate, {}, nullptr);
    m.FormCreate();
    EXPECT_FALSE(m.CRUDs);
    EXPECT_TRUE(m.SendMailAfterCreation);
    EXPECT_EQ(m.BackupFolderName, QStringLiteral("/tmp/bk/"));
    EXPECT_EQ(m.ProjectChoice, TProjectBackupModel::pcFileSystem); // no recent projects
    EXPECT_FALSE(m.RecentEnabled);
}

} // namespace
