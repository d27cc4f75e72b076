#include "StartupTestSupport.h"

#include "app/AppFolders.h"
#include "app/DataFile.h"
#include "app/ProductInfo.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/Workspaces.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace tw;
using starttest::UserDataTest;

namespace {

reg::Registry& rootKey()
{
    static reg::Registry r(reg::HKEY_CURRENT_USER);
    r.CloseKey();
    EXPECT_TRUE(r.OpenKey(kProductRootKey, true));
    return r;
}

} // namespace

using AppFolders = UserDataTest;

TEST_F(AppFolders, FirstStartMakesTheLayoutAndASecondChangesNothing)
{
    InitAppFolders();
    EXPECT_TRUE(AllFoldersWritable) << FolderWriteDeniedText.toStdString();
    for (const char* f : {"Data", "Tmp", "Templates", "HTML", "Import", "Export", "Updates", "Settings",
                          "Settings/Code Analyzer Options", "Settings/Naming Rules Templates Sets", "Workspaces",
                          "Command Line Scripts", "Temporary Projects Reports", "Workspaces/Default/Temp"})
        EXPECT_TRUE(QFileInfo(data + QLatin1String(f)).isDir()) << f;
    EXPECT_EQ(ProjectLocationFolder, data + QStringLiteral("Data/"));
    EXPECT_EQ(ScrPreferencesFile, data + QStringLiteral("ScrPreferences.ini"));
    EXPECT_TRUE(QFileInfo::exists(ScrPreferencesFile));
    EXPECT_EQ(CurrWorkSpace, QStringLiteral("Default"));
    EXPECT_EQ(WorkspaceTempFolder, data + QStringLiteral("Workspaces/Default/Temp/"));
    for (const QString& f : {kWorkspaceIni, kToolBarsIni, kWorkspaceXml}) {
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("Workspaces/Default/") + f).isFile()) << f.toStdString();
        EXPECT_TRUE(QFileInfo(WorkspaceTempFolder + f).isFile()) << f.toStdString();
    }
    EXPECT_EQ(QFileInfo(data + QStringLiteral("Workspaces/Default/ToolBars.ini")).size(), 0);
    EXPECT_EQ(rootKey().ReadString(QStringLiteral("CurrWorkSpace")), QStringLiteral("Default"));
    EXPECT_TRUE(FreshLayout());

    // The template database beside the program is copied (and made writable).
    const QString shipped = FindProgramDataFile(QStringLiteral("trnw.db"));
    if (QFileInfo::exists(shipped))
        EXPECT_EQ(twtest::readFile(data + QStringLiteral("trnw.db")), twtest::readFile(shipped));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Tarnwell.tpl"))); // not shipped, not made

    const auto before = starttest::snapshot(data);
    InitAppFolders();
    EXPECT_EQ(starttest::snapshot(data), before);
    EXPECT_EQ(CurrWorkSpace, QStringLiteral("Default"));
}

TEST_F(AppFolders, UnwritableFoldersAreReported)
{
    setDataHome(QStringLiteral("/proc/self/tw-no-such-home"));
    InitAppFolders();
    EXPECT_FALSE(AllFoldersWritable);
    EXPECT_EQ(FolderWriteDeniedMask, 0x3FF);
    EXPECT_TRUE(FolderWriteDeniedText.startsWith(QStringLiteral("Directory write access denied:\r") + data + QLatin1Char('\r')))
        << FolderWriteDeniedText.toStdString();
    EXPECT_TRUE(FolderWriteDeniedText.endsWith(QStringLiteral("\r\rPlease check user access rights!")));

    // The check never touches a file of the user's.
    const QString mine = base + QStringLiteral("/mine/");
    starttest::writeFile(mine + QStringLiteral("$$$_.$$$"), "precious");
    EXPECT_EQ(CheckFolderWritable(mine), QString());
    EXPECT_EQ(twtest::readFile(mine + QStringLiteral("$$$_.$$$")), QByteArray("precious"));
    EXPECT_EQ(QDir(mine).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(CheckFolderWritable(base + QStringLiteral("/missing/")), base + QStringLiteral("/missing/\r"));
}

TEST_F(AppFolders, ProjectLocationAndScriptPreferences)
{
    auto& r = rootKey();
    const QString elsewhere = base + QStringLiteral("/projects");
    r.WriteString(QStringLiteral("Project Location Folder"), QStringLiteral("  ") + elsewhere + QStringLiteral("  "));
    r.WriteString(QStringLiteral("ScrPreferencesFile"), base + QStringLiteral("/other/ScrPreferences.ini"));
    r.WriteBool(QStringLiteral("Analysis Make CRUDs"), true);
    InitAppFolders();
    EXPECT_EQ(ProjectLocationFolder, elsewhere + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(elsewhere).isDir());
    // The file in another folder is replaced by the one in the user data folder,
    // which takes the values of earlier versions.
    EXPECT_EQ(ScrPreferencesFile, data + QStringLiteral("ScrPreferences.ini"));
    {
        TQkIniFile ini(ScrPreferencesFile);
        ini.SetNotNeedUpdate(true);
        EXPECT_TRUE(ini.ReadBool(kProductRootKey, QStringLiteral("Analysis Make CRUDs"), false));
    }

    // A location that cannot be made: the message and the default.
    starttest::RecordingPresenter boxes;
    setMessagePresenter(&boxes);
    rootKey().WriteString(QStringLiteral("Project Location Folder"), QStringLiteral("/proc/self/tw/none"));
    InitAppFolders();
    EXPECT_EQ(ProjectLocationFolder, data + QStringLiteral("Data/"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Project location folder \"/proc/self/tw/none/\" cannot be created and will "
                                             "be reset to the default."));

    // One that exists but cannot be written: projects silently go to the user data folder.
    rootKey().WriteString(QStringLiteral("Project Location Folder"), QStringLiteral("/proc/self/"));
    InitAppFolders();
    EXPECT_TRUE(AllFoldersWritable);
    EXPECT_EQ(ProjectLocationFolder, data);
    EXPECT_EQ(boxes.texts.size(), 1);
}

TEST_F(AppFolders, OlderJobFoldersAreMigratedOnce)
{
    const QString jobs = data + QStringLiteral("Command Line Scripts/");
    const QString job = jobs + QStringLiteral("Nightly/");
    starttest::writeFile(job + QStringLiteral("ScrPreferences.ini"), "");
    starttest::writeFile(job + kOldJobOptionsFileName, "<options/>");
    const QByteArray plain = "[Options]\r\nAnalyzeOptionsFile=\"" + QFile::encodeName(job) +
                             "Tarnwell Code Analyzer Options.xml\"\r\nProject=Демо\r\n";
    starttest::writeFile(job + QStringLiteral("Nightly.scr"), plain);
    // A current job and a folder that is no job.
    starttest::writeFile(jobs + QStringLiteral("Ready/ScrPreferences.ini"), "");
    starttest::writeFile(jobs + QStringLiteral("Ready/") + kJobOptionsFileName, "<options/>");
    starttest::writeFile(jobs + QStringLiteral("Ready/Ready.scr"), Base64EncodeText(QStringLiteral("[Options]\r\n")).toLatin1());
    starttest::writeFile(jobs + QStringLiteral("Junk/readme.txt"), "x");

    InitAppFolders();
    rtl::StringList valid;
    ASSERT_TRUE(ListJobFolders(&valid));
    valid.sort();
    EXPECT_EQ(valid.toQStringList(), (QStringList{"Nightly", "Ready"}));
    EXPECT_EQ(twtest::readFile(job + QStringLiteral("Backup/Nightly.scr")), plain);
    EXPECT_TRUE(QFileInfo::exists(job + kJobOptionsFileName));
    EXPECT_FALSE(QFileInfo::exists(job + kOldJobOptionsFileName));
    EXPECT_TRUE(IsEncodedJobFile(job + QStringLiteral("Nightly.scr")));
    const QString decoded = Base64DecodeText(QString::fromLatin1(twtest::readFile(job + QStringLiteral("Nightly.scr"))));
    EXPECT_TRUE(decoded.contains(QStringLiteral("AnalyzeOptionsFile=$XDG_DATA_HOME/Tarnwell/Command Line Scripts/Nightly/"
                                                "Tarnwell Code Analyzer Options_cr.xml")))
        << decoded.toStdString();
    EXPECT_TRUE(decoded.contains(QStringLiteral("Project=Демо")));

    // The job file reads back through the INI class in its Base64 form.
    {
        TQkIniFile ini(job + QStringLiteral("Nightly.scr"), true);
        ini.SetNotNeedUpdate(true);
        EXPECT_EQ(ExpandEnvironmentVars(ini.ReadString(QStringLiteral("Options"), QStringLiteral("AnalyzeOptionsFile"), {})),
                  job + kJobOptionsFileName);
    }
    const auto after = starttest::snapshot(jobs);
    InitAppFolders();
    EXPECT_EQ(starttest::snapshot(jobs), after);
}

TEST_F(AppFolders, OptionsProfileOfAnOldNameIsRenamed)
{
    InitAppFolders();
    const QString folder = CodeAnalyzerOptionsFolder + QLatin1Char('/');
    starttest::writeFile(folder + QStringLiteral("Tarnwell.xml"), "<x/>");
    CodeAnalyzerOptionsFile = folder + QStringLiteral("Tarnwell.xml");
    MigrateOptionsFileName();
    EXPECT_EQ(CodeAnalyzerOptionsFile, folder + QStringLiteral("CAO_default.xml"));
    EXPECT_TRUE(QFileInfo::exists(CodeAnalyzerOptionsFile));
    EXPECT_EQ(rootKey().ReadString(QStringLiteral("CodeAnalyzerOptions")), CodeAnalyzerOptionsFile);
    // Once the default name exists nothing is renamed.
    starttest::writeFile(folder + QStringLiteral("Tarnwell Code Analyzer Options.xml"), "<y/>");
    CodeAnalyzerOptionsFile = folder + QStringLiteral("Tarnwell Code Analyzer Options.xml");
    MigrateOptionsFileName();
    EXPECT_EQ(CodeAnalyzerOptionsFile, folder + QStringLiteral("Tarnwell Code Analyzer Options.xml"));

    starttest::writeFile(base + QStringLiteral("/ro.db"), "x");
    ::chmod(QFile::encodeName(base + QStringLiteral("/ro.db")).constData(), 0444);
    ClearReadOnlyAttr(base + QStringLiteral("/ro.db"));
    EXPECT_EQ(QFileInfo(base + QStringLiteral("/ro.db")).permissions() & QFileDevice::WriteOwner, QFileDevice::WriteOwner);
}

using WorkspacesTest = UserDataTest;

TEST_F(WorkspacesTest, OlderLayoutIsMigratedIntoTheCurrentWorkspace)
{
    auto& r = rootKey();
    r.WriteInteger(QStringLiteral("Left"), 10);
    r.WriteInteger(QStringLiteral("Top"), 20);
    r.WriteBool(QStringLiteral("Maximized"), true);
    r.WriteString(QStringLiteral("Width"), QStringLiteral("wrong kind")); // left out
    reg::Registry sub(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(sub.OpenKey(kProductRootKey + QStringLiteral("\\MainForm\\Versions"), true));
    sub.WriteInteger(QStringLiteral("Col A"), 1);
    sub.WriteInteger(QStringLiteral("Col B"), 2);
    ASSERT_TRUE(sub.OpenKey(kProductRootKey + QStringLiteral("\\Updates and News\\Sort v2"), true));
    sub.WriteString(QStringLiteral("ListSort"), QStringLiteral("date desc"));
    ASSERT_TRUE(sub.OpenKey(kProductRootKey + QStringLiteral("\\Updates and News"), true));
    sub.WriteInteger(QStringLiteral("xsgAdd_ons_Col_6"), 66);
    starttest::writeFile(data + QStringLiteral("ToolBars.ini"), "[\\Software\\Tarnwell\\ToolBars]\r\nx=1\r\n");

    InitAppFolders();
    EXPECT_FALSE(FreshLayout());
    EXPECT_EQ(CurrWorkSpace, QStringLiteral("Current"));
    EXPECT_EQ(twtest::readFile(WorkspaceFolder() + kToolBarsIni), QByteArray("[\\Software\\Tarnwell\\ToolBars]\r\nx=1\r\n"));
    TQkIniFile ini(WorkspaceFolder() + kWorkspaceIni);
    ini.SetNotNeedUpdate(true);
    EXPECT_EQ(ini.ReadInteger(kProductRootKey, QStringLiteral("Left"), 0), 10);
    EXPECT_EQ(ini.ReadInteger(kProductRootKey, QStringLiteral("Top"), 0), 20);
    EXPECT_TRUE(ini.ReadBool(kProductRootKey, QStringLiteral("Maximized"), false));
    EXPECT_FALSE(ini.ValueExists(kProductRootKey, QStringLiteral("Width")));
    EXPECT_EQ(ini.ReadInteger(kProductRootKey + QStringLiteral("\\MainForm\\Versions"), QStringLiteral("Col B"), 0), 2);
    EXPECT_EQ(ini.ReadString(kProductRootKey + QStringLiteral("\\Updates and News\\Sort v2"), QStringLiteral("ListSort"), {}),
              QStringLiteral("date desc"));
    EXPECT_EQ(ini.ReadInteger(kProductRootKey + QStringLiteral("\\Updates and News"), QStringLiteral("xsgAdd_ons_Col_6"), 0), 66);
    EXPECT_FALSE(ini.SectionExists(kProductRootKey + QStringLiteral("\\HTML Viewer")));
    EXPECT_EQ(r.ReadInteger(QStringLiteral("Left")), 10); // the registry keeps its values
}

TEST_F(WorkspacesTest, InvalidAndMissingCurrentWorkspaces)
{
    InitAppFolders();
    const QString ws = WorkspacesFolder;
    // A second complete workspace, and one missing its Workspace.ini.
    starttest::writeFile(ws + QStringLiteral("Review/") + kToolBarsIni, "");
    starttest::writeFile(ws + QStringLiteral("Review/") + kWorkspaceIni, "");
    starttest::writeFile(ws + QStringLiteral("Broken/") + kToolBarsIni, "");
    rtl::StringList list;
    ListWorkspaces(&list);
    list.sort();
    EXPECT_EQ(list.toQStringList(), (QStringList{"Default", "Review"}));
    EXPECT_FALSE(ListWorkspaces(nullptr));

    // The current one is incomplete: the first valid one becomes current.
    rootKey().WriteString(QStringLiteral("CurrWorkSpace"), QStringLiteral("Broken"));
    InitAppFolders();
    EXPECT_TRUE(CurrWorkSpace == QStringLiteral("Default") || CurrWorkSpace == QStringLiteral("Review"));
    EXPECT_EQ(rootKey().ReadString(QStringLiteral("CurrWorkSpace")), CurrWorkSpace);
    EXPECT_TRUE(QFileInfo::exists(ws + QStringLiteral("Review/") + kWorkspaceIni));

    // Saving the working copies into another workspace.
    starttest::writeFile(WorkspaceTempFolder + kWorkspaceIni, "[\\Software\\Tarnwell]\r\nLeft=1\r\n");
    EXPECT_FALSE(CopyTempToWorkspace(QStringLiteral("Saved"))); // the caller makes the workspace's folder
    QDir().mkdir(ws + QStringLiteral("Saved"));
    QDir().mkdir(ws + QStringLiteral("Other"));
    EXPECT_TRUE(CopyTempToWorkspace(QStringLiteral("Saved")));
    EXPECT_EQ(twtest::readFile(ws + QStringLiteral("Saved/") + kWorkspaceIni), QByteArray("[\\Software\\Tarnwell]\r\nLeft=1\r\n"));
    EXPECT_TRUE(QFileInfo::exists(ws + QStringLiteral("Saved/Temp/") + kToolBarsIni));
    EXPECT_TRUE(QFileInfo::exists(ws + QStringLiteral("Saved/") + kWorkspaceXml));
    QFile::remove(WorkspaceTempFolder + kToolBarsIni);
    EXPECT_FALSE(CopyTempToWorkspace(QStringLiteral("Other")));

    // The current workspace's folder removed by hand: the default workspace
    // becomes current, and the other workspaces stay.
    rootKey().WriteString(QStringLiteral("CurrWorkSpace"), QStringLiteral("Review"));
    QDir(ws + QStringLiteral("Review")).removeRecursively();
    InitAppFolders();
    EXPECT_EQ(CurrWorkSpace, QStringLiteral("Default"));
    ListWorkspaces(&list);
    list.sort();
    EXPECT_EQ(list.toQStringList(), (QStringList{"Default", "Saved"}));
    EXPECT_EQ(twtest::readFile(ws + QStringLiteral("Saved/") + kWorkspaceIni), QByteArray("[\\Software\\Tarnwell]\r\nLeft=1\r\n"));
}
