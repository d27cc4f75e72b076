#include "StartupTestSupport.h"

#include "app/AppFolders.h"
#include "app/DataFile.h"
#include "app/DebugLog.h"
#include "app/ProgramSettings.h"
#include "app/TarnwellProject.h"
#include "common/ReportPieces.h"
#include "platform/rtl/Format.h"
#include "platform/shm/SharedMapData.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace tw;
using Program = tarnwell::Project;
using tarnwell::StartupHooks;
using tarnwell::TStartupHooks;

namespace {

class StartSequence : public starttest::UserDataTest {
protected:
    void TearDown() override
    {
        StartupHooks() = TStartupHooks();
        starttest::UserDataTest::TearDown();
    }
};

} // namespace

TEST_F(StartSequence, ServicesFoldersAndTheSharedBlock)
{
    QStringList calls;
    StartupHooks().CreateDataModule = [&] { calls << QStringLiteral("dm"); };
    StartupHooks().LoadPreferencesRec = [&] { calls << QStringLiteral("prefs"); };
    StartupHooks().DemoProjectInit = [&](const QString&, const QString& userData) {
        calls << QStringLiteral("demo-init ") + userData;
    };
    StartupHooks().UpgradeDemoProject = [&](const QString& location) { calls << QStringLiteral("demo-up ") + location; };
    ASSERT_TRUE(Program::TryStart());
    EXPECT_EQ(calls, (QStringList{"dm", "prefs", QStringLiteral("demo-init ") + data,
                                  QStringLiteral("demo-up ") + data + QStringLiteral("Data/")}));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("Workspaces/Default/Temp")).isDir());
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("Tw_DBTypes.sdf")));

    TSharedMapData* block = SharedMapData();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(SharedMapDataName(), QStringLiteral("/QkSharedMapData") + QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(block->Application, reinterpret_cast<quintptr>(QCoreApplication::instance()));
    EXPECT_EQ(block->DecimalSeparator, rtl::formatSettings().decimalSeparator.unicode());
    EXPECT_EQ(block->ThousandSeparator, rtl::formatSettings().thousandSeparator.unicode());
    // The report pieces read the program's packed data file.
    EXPECT_EQ(DataFileName(), ProgramDataFileName());
    EXPECT_TRUE(OpenDataFile()->ValueExists(QStringLiteral("HTMLREPORT"), QStringLiteral("trnw_custom")));

    // The command line asks to rebuild the demo project: no upgrade at start-up.
    calls.clear();
    StartupHooks().RebuildDemoProjectRequested = [] { return true; };
    ASSERT_TRUE(Program::TryStart());
    EXPECT_FALSE(calls.contains(QStringLiteral("demo-up ") + data + QStringLiteral("Data/")));
}

TEST_F(StartSequence, PendingUpdates)
{
    starttest::RecordingPresenter boxes;
    setMessagePresenter(&boxes);
    const QString list = data + QStringLiteral("Updates/DownloadedUpdatesList.upd");
    starttest::writeFile(list, "setup.exe\r\n");

    // Yes, and the installation takes over: the program ends.
    boxes.answer = mrYes;
    bool installed = false;
    StartupHooks().InstallDownloadedUpdates = [&] { return installed = true; };
    EXPECT_FALSE(Program::TryStart());
    // The user data folder is known once a start has set it up.
    EXPECT_EQ(Program::DownloadedUpdatesListFile(), list);
    EXPECT_TRUE(installed);
    EXPECT_EQ(Program::StartRefusal(), tarnwell::TStartRefusal::InstallingUpdates);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("update files detected, install them now?")));

    // Yes with a failed installation goes on, the list stays.
    StartupHooks().InstallDownloadedUpdates = [] { return false; };
    EXPECT_TRUE(Program::TryStart());
    EXPECT_TRUE(QFileInfo::exists(list));

    // No: the list is deleted; the next start asks nothing.
    boxes.answer = mrNo;
    EXPECT_TRUE(Program::TryStart());
    EXPECT_FALSE(QFileInfo::exists(list));
    const int asked = boxes.texts.size();
    EXPECT_TRUE(Program::TryStart());
    EXPECT_EQ(boxes.texts.size(), asked);
}

TEST_F(StartSequence, UnwritableUserDataFolderRefusesTheStart)
{
    starttest::RecordingPresenter boxes;
    setMessagePresenter(&boxes);
    setDataHome(QStringLiteral("/proc/self/tw-none"));
    EXPECT_FALSE(Program::TryStart());
    EXPECT_EQ(Program::StartRefusal(), tarnwell::TStartRefusal::FoldersNotWritable);
    ASSERT_FALSE(boxes.texts.isEmpty());
    EXPECT_TRUE(boxes.texts.last().startsWith(QStringLiteral("Directory write access denied:\r")));
    EXPECT_EQ(boxes.texts.last(), Program::StartRefusalText());
}
