// The demo project at start-up: installation from the shipped archive, the
// links of the sample items, the upgrade of an older version with its backup,
// the notices, and the cases that install nothing.
#include "DemoSupport.h"

#include "app/ProgramSettings.h"
#include "app/ZipArchive.h"
#include "jobs/DemoProject.h"
#include "project/model/MRUList.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace tw;
using demotest::rows;

namespace {

const QString kName = QStringLiteral("Tarnwell 8 Demo Project v13");

struct Start {
    QString root = demotest::newDir(QStringLiteral("start"));
    QString user = root + QStringLiteral("/user/");
    QString data = user + QStringLiteral("Data/");
    QString bin = root + QStringLiteral("/bin/");
    QString project = data + kName + QStringLiteral(".tpj");
    QString work = data + kName;
    demotest::PrivateRegistry registry{root};
    demotest::Recorder rec;
    TMRUList mru;

    explicit Start(bool withArchive = true)
    {
        QDir().mkpath(data);
        QDir().mkpath(bin + QStringLiteral("Projects"));
        if (withArchive)
            EXPECT_TRUE(QFile::copy(demotest::builtArchive(), bin + QStringLiteral("Projects/DemoProject.zip")))
                << demotest::builtArchive().toStdString();
        mru.RootKey = QStringLiteral("\\Software\\Tarnwell\\Projects");
        mru.ListType = mltProjects;
        DemoProjectHandler::Init(bin, user, &mru, QStringLiteral("tpj"));
        DemoProjectHandler::SetInteractive(true);
    }
    ~Start() { DemoProjectHandler::SetInteractive(false); }

    int version() const
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (!r.OpenKeyReadOnly(kProductRootKey) || !r.ValueExists(kDemoProjectVersionValue))
            return 0;
        return r.ReadInteger(kDemoProjectVersionValue);
    }
    void setVersion(int v) const
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(kProductRootKey, true));
        r.WriteInteger(kDemoProjectVersionValue, v);
    }
    void setLastOpened(const QString& file) const
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(kProductRootKey, true));
        r.WriteString(QStringLiteral("LastOpenedProject"), file);
    }
    QString lastOpened() const
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        return r.OpenKeyReadOnly(kProductRootKey) ? r.ReadString(QStringLiteral("LastOpenedProject")) : QString();
    }
    bool noticePending() const
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        return r.OpenKeyReadOnly(kProductRootKey) && r.ValueExists(kDemoProjectNoticeValue);
    }
};

} // namespace

TEST(DemoProject, NamesFollowTheDemoVersion)
{
    const Start s;
    EXPECT_EQ(DemoProjectHandler::GetDisplayName(), kName);
    EXPECT_EQ(DemoProjectHandler::GetDemoProjectName(), s.project);
    EXPECT_EQ(DemoProjectHandler::ArchivePath(), s.bin + QStringLiteral("Projects/DemoProject.zip"));
}

TEST(DemoProject, FirstStartInstallsTheArchiveAndLinksTheSamples)
{
    Start s;
    DemoProjectHandler::UpgradeDemoProject(s.data);
    ASSERT_TRUE(QFileInfo(s.project).isFile());
    ASSERT_TRUE(QFileInfo(s.work).isDir());
    EXPECT_EQ(s.version(), 13);
    EXPECT_TRUE(s.rec.boxes.isEmpty()) << "no last project, no box";
    EXPECT_FALSE(s.rec.logged(QStringLiteral("Cannot link"))) << s.rec.lines.join('\n').toStdString();

    // Every child of the sample folder has a copy of its text, and its link names the copy.
    const auto samples = rows(s.project, QStringLiteral("SELECT ROWID FROM FileTree WHERE NAME = 'Samples from Oracle'"));
    ASSERT_EQ(samples.size(), 1);
    const auto children = rows(s.project, QStringLiteral("SELECT ROWID, NAME FROM FileTree WHERE PARENT_ROWID = ")
                                              + samples[0][0]);
    ASSERT_EQ(children.size(), 3);
    const QString linked = s.work + QStringLiteral("/Linked files");
    for (const QStringList& c : children) {
        const QString copy = linked + QLatin1Char('/') + c[1];
        ASSERT_TRUE(QFileInfo(copy).isFile()) << copy.toStdString();
        EXPECT_EQ(twtest::readFile(copy),
                  twtest::readFile(s.work + QStringLiteral("/%1.txt").arg(c[0].toInt(), 8, 10, QLatin1Char('0'))));
        EXPECT_EQ(rows(s.project, QStringLiteral("SELECT SOURCE_PATH FROM RefreshStatus WHERE CODEID = ") + c[0]),
                  (QList<QStringList>{{copy}}));
    }
    EXPECT_EQ(rows(s.project, QStringLiteral("SELECT SOURCE_PATH FROM RefreshStatus WHERE CODEID = ") + samples[0][0]),
              (QList<QStringList>{{linked + QLatin1Char('/')}}));

    // The recent list offers it; a second start with the version and the folder does nothing.
    EXPECT_TRUE(DemoProjectHandler::AddDemoProjectToProjectMRUList(&s.mru));
    EXPECT_EQ(s.mru.toQStringList().value(0), s.project);
    QFile::remove(linked + QStringLiteral("/emp_by_manager.sql"));
    DemoProjectHandler::UpgradeDemoProject(s.data);
    EXPECT_FALSE(QFileInfo::exists(linked + QStringLiteral("/emp_by_manager.sql")));

    // Without its work folder the version does not stop a new installation.
    QDir(s.work).removeRecursively();
    DemoProjectHandler::UpgradeDemoProject(s.data);
    EXPECT_TRUE(QFileInfo::exists(linked + QStringLiteral("/emp_by_manager.sql")));
}

TEST(DemoProject, WithoutAnArchiveTheWorkFolderIsEmptyAndTheFailureLogged)
{
    Start s(false);
    DemoProjectHandler::UpgradeDemoProject(s.data);
    ASSERT_TRUE(QFileInfo(s.work).isDir());
    EXPECT_TRUE(QDir(s.work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(s.project)) << "no empty project is made in its place";
    EXPECT_TRUE(s.rec.logged(QStringLiteral("Cannot link Demo Project items. Project: \"") + s.project
                             + QStringLiteral("\". Error: ")))
        << s.rec.lines.join('\n').toStdString();
    EXPECT_EQ(s.version(), 13);
    EXPECT_FALSE(DemoProjectHandler::AddDemoProjectToProjectMRUList(&s.mru));
}

TEST(DemoProject, AnArchiveWithAnEntryOutsideTheDataFolderIsNotExtracted)
{
    Start s(false);
    const QString archive = s.bin + QStringLiteral("Projects/DemoProject.zip");
    const QString escape = s.root + QStringLiteral("/escaped.txt");
    twtest::writeFile(escape + QStringLiteral(".src"), "x");
    TZipArchiveWriter w;
    w.AddFile(escape + QStringLiteral(".src"), kName + QStringLiteral(".tpj"));
    w.AddFile(escape + QStringLiteral(".src"), QStringLiteral("../../escaped.txt"));
    w.SaveToFile(archive, false);
    DemoProjectHandler::UpgradeDemoProject(s.data);
    EXPECT_FALSE(QFileInfo::exists(escape));
    EXPECT_FALSE(QFileInfo::exists(s.project)) << "the whole archive is refused";
    EXPECT_TRUE(s.rec.logged(QStringLiteral("Cannot extract the Demo Project archive"))) << s.rec.lines.join('\n').toStdString();
    EXPECT_TRUE(s.rec.logged(QStringLiteral("Cannot link Demo Project items.")));
}

TEST(DemoProject, AnOlderVersionIsMovedToABackupFirst)
{
    Start s;
    s.setVersion(12);
    QDir().mkpath(s.work);
    twtest::writeFile(s.work + QStringLiteral("/mine.txt"), "kept");
    twtest::writeFile(s.project, "old project");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    DemoProjectHandler::UpgradeDemoProject(s.data);
    EXPECT_EQ(s.version(), 13);

    const QStringList backups =
        QDir(s.data).entryList({kName + QStringLiteral(" backup *")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_EQ(backups.size(), 2) << backups.join(',').toStdString();
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(kName)
                                + QStringLiteral(" backup (\\d{8} \\d{6})(\\.tpj)?$"));
    for (const QString& b : backups) {
        const auto m = re.match(b);
        ASSERT_TRUE(m.hasMatch()) << b.toStdString();
        const QDateTime at = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd HHmmss"));
        EXPECT_GE(at, before.addSecs(-1));
    }
    const QString folder = backups.filter(QRegularExpression(QStringLiteral("\\d$"))).value(0);
    EXPECT_EQ(twtest::readFile(s.data + folder + QStringLiteral("/mine.txt")), "kept");
    EXPECT_EQ(twtest::readFile(s.data + folder + QStringLiteral(".tpj")), "old project");
    // The new project is the archive's.
    EXPECT_FALSE(QFileInfo::exists(s.work + QStringLiteral("/mine.txt")));
    EXPECT_EQ(rows(s.project, QStringLiteral("SELECT COUNT(*) FROM FileTree WHERE NAME = 'POSITION_IM.tps'")),
              (QList<QStringList>{{QStringLiteral("1")}}));
}

TEST(DemoProject, OnlyTheUsersOwnDataFolderGetsTheDemoProject)
{
    Start s;
    const QString other = s.root + QStringLiteral("/elsewhere/");
    for (const QString& folder : {other, s.user + QStringLiteral("data/"), s.user + QStringLiteral("Data/x/")}) {
        DemoProjectHandler::UpgradeDemoProject(folder);
        EXPECT_EQ(s.version(), 0) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder + kName)) << folder.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(s.work));
}

TEST(DemoProject, AnOlderDemoAsLastProjectIsReplacedWithOneInformationBox)
{
    Start s;
    s.setLastOpened(s.data + QStringLiteral("demoproject.TPJ"));
    DemoProjectHandler::UpgradeDemoProject(s.data);
    ASSERT_EQ(s.rec.boxes.size(), 1);
    EXPECT_EQ(s.rec.boxes[0].type, mtInformation);
    EXPECT_EQ(s.rec.boxes[0].buttons, mbOKOnly);
    EXPECT_EQ(s.rec.boxes[0].text, QStringLiteral("<html>Tarnwell Demo Project has been updated to the newer version."));
    EXPECT_EQ(s.lastOpened(), s.project);
    EXPECT_TRUE(DemoProjectHandler::LastProjectChanged());
    TMRUList stored;
    stored.RootKey = s.mru.RootKey;
    stored.ListType = mltProjects;
    stored.LoadFromReg();
    EXPECT_EQ(stored.toQStringList().value(0), s.project);
}

TEST(DemoProject, AnotherLastProjectIsReplacedOnlyWhenTheUserSaysYes)
{
    for (const int answer : {int(mrNo), int(mrYes)}) {
        Start s;
        const QString mine = s.data + QStringLiteral("Mine.tpj");
        s.setLastOpened(mine);
        s.rec.answer = answer;
        DemoProjectHandler::UpgradeDemoProject(s.data);
        ASSERT_EQ(s.rec.boxes.size(), 1);
        EXPECT_EQ(s.rec.boxes[0].type, mtConfirmation);
        EXPECT_EQ(s.rec.boxes[0].buttons, mbYesNo);
        EXPECT_TRUE(s.rec.boxes[0].text.endsWith(QStringLiteral("<br>Do you want to open the Demo Project?")));
        EXPECT_EQ(s.lastOpened(), answer == mrYes ? s.project : mine);
        EXPECT_EQ(DemoProjectHandler::LastProjectChanged(), answer == mrYes);
    }
}

TEST(DemoProject, ARunNobodyWatchesInstallsSilentlyAndTheNextStartAnnounces)
{
    Start s;
    const QString mine = s.data + QStringLiteral("Mine.tpj");
    s.setLastOpened(mine);
    DemoProjectHandler::SetInteractive(false);
    DemoProjectHandler::UpgradeDemoProject(s.data);
    EXPECT_TRUE(QFileInfo(s.project).isFile());
    EXPECT_TRUE(s.rec.boxes.isEmpty());
    EXPECT_EQ(s.lastOpened(), mine);
    EXPECT_TRUE(s.noticePending());
    // Another unattended start still waits.
    DemoProjectHandler::UpgradeDemoProject(s.data);
    EXPECT_TRUE(s.rec.boxes.isEmpty());

    DemoProjectHandler::SetInteractive(true);
    s.rec.answer = mrYes;
    DemoProjectHandler::UpgradeDemoProject(s.data);
    ASSERT_EQ(s.rec.boxes.size(), 1);
    EXPECT_EQ(s.rec.boxes[0].type, mtConfirmation);
    EXPECT_EQ(s.lastOpened(), s.project);
    EXPECT_FALSE(s.noticePending());
    DemoProjectHandler::UpgradeDemoProject(s.data);
    EXPECT_EQ(s.rec.boxes.size(), 1) << "announced once";
}

// The program's own start on an empty data folder, in a job run nobody watches.
TEST(DemoProject, TheProgramsFirstStartInstallsItSilently)
{
    const QString root = demotest::newDir(QStringLiteral("program"));
    const QByteArray data = qgetenv("XDG_DATA_HOME"), config = qgetenv("XDG_CONFIG_HOME"), display = qgetenv("DISPLAY");
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qunsetenv("DISPLAY");
    QByteArray out, err;
    // The job file is missing: the run fails, the start-up before it installed the demo.
    const int status = twtest::runProgram(QStringLiteral("tarnwell"), {QStringLiteral("SCRIPT=") + root + "/none.scr"},
                                          &out, &err);
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_CONFIG_HOME", config);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    EXPECT_NE(status, 0);
    const QString folder = root + QStringLiteral("/data/Tarnwell/Data/");
    EXPECT_TRUE(QFileInfo(folder + kName + QStringLiteral(".tpj")).isFile());
    EXPECT_TRUE(QFileInfo(folder + kName + QStringLiteral("/Linked files/add_job_history.prc")).isFile());
    QByteArray dump;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("reg-dump"), root + "/config/Tarnwell/registry.xml"},
                                 &dump),
              0);
    EXPECT_TRUE(dump.contains("Demo Project Version = REG_DWORD 13")) << dump.constData();
    EXPECT_TRUE(dump.contains("Demo Project Notice Pending = REG_DWORD 1")) << dump.constData();
}
