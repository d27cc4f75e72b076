// The creation steps, the deferred start, closing and the settings the window keeps.
#include "MainFormTestSupport.h"

#include "jobs/JobRecord.h"
#include "platform/shm/SharedMapData.h"
#include "project/model/MySQLTree.h"

#include <QCoreApplication>

using namespace tw;
using namespace tw::ui;
using maintest::MainFormTest;

namespace {

const QString kRoot = QStringLiteral("\\Software\\Tarnwell");

class StartupLog : public MainFormTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(StartupLog, CreationAndCloseStepsOnlyWithTheSwitch)
{
    writeCustomIni(QByteArray("[Custom]\r\nAppInitLog=") + GetParam() + "\r\n");
    start();
    {
        TMainFormModel model;
        model.FormCreate();
        ASSERT_TRUE(model.FormCloseQuery());
        model.FormClose();
    }
    const QStringList lines = logLines(QStringLiteral("STARTUP\\MF\\"));
    if (QByteArray(GetParam()) != "1") {
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        return;
    }
    QStringList expected;
    const QStringList steps = TMainFormModel::CreateStepTexts();
    ASSERT_EQ(steps.size(), 77);
    // Closing the project at the window's close logs its own steps in between.
    const QStringList closing = {"started", "stop threads", "write search", "clear verinfo", "clr analysis data",
                                 "clr editor", "reset flags", "p_flch clr", "s_flch clr", "p_ct clr", "s_ct clr",
                                 "cr clr", "counter clr", "upd tabs", "flt clr", "menu upd", "summary sel clr",
                                 "pc upd", "rec upd", "p_an_stat upd", "cr flt clr", "aupd", "finished"};
    QStringList closeSteps = {"FormClose", "prj close"};
    for (const QString& c : closing)
        closeSteps << QStringLiteral("on project closing\\") + c;
    closeSteps << QStringLiteral("save parms") << QStringLiteral("FormClose_end");
    for (const QString& s : steps + closeSteps)
        expected << QStringLiteral("STARTUP\\MF\\%1\\%2").arg(expected.size() + 1).arg(s);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines.value(76), QStringLiteral("STARTUP\\MF\\77\\creating finished"));
}

INSTANTIATE_TEST_SUITE_P(AppInitLog, StartupLog, ::testing::Values("1", "0", "true"));

TEST_F(MainFormTest, SharedBlockNamesTheWindowsEndpointWhileTheWindowLives)
{
    start();
    TSharedMapData* block = SharedMapData();
    ASSERT_TRUE(block);
    {
        TMainFormModel model;
        model.FormCreate();
        EXPECT_EQ(block->MainFormHandle, reinterpret_cast<quintptr>(&model));
        EXPECT_EQ(QString::fromUtf16(block->MainWindowEndpoint), MainWindowEndpointName());
        EXPECT_TRUE(MainWindowEndpointName().startsWith(QLatin1String("tarnwell-main-")));
        model.FormDestroy();
    }
    EXPECT_EQ(block->MainFormHandle, 0u);
    EXPECT_EQ(block->MainWindowEndpoint[0], u'\0');
}

TEST_F(MainFormTest, DeferredStartIsPostedAndRunsItsTimersInTurn)
{
    // Splash on or off, with the last project opened at start or not, and the splash's answer.
    struct Case {
        bool splash;
        bool openLast;
        int splashResult;
        QStringList events;
    } cases[] = {
        {false, true, 0, {"UpdateActions", "OpenLastProject", "AutoLogonSavedConnections", "ValidateTreeHintPanel",
                          "timer tMainFormShow 200", "NotTopmost", "fire", "ShowReleaseNotes", "InitUsageStatId",
                          "UpgradeOptionDefaults"}},
        // The splash opens the project when it was not closed with OK.
        {true, true, 0, {"UpdateActions", "fill MRU", "AutoLogonSavedConnections", "timer SplashTimer 200", "NotTopmost",
                         "fire", "ShowSplash", "OpenLastProject", "ValidateTreeHintPanel", "timer tMainFormShow 200",
                         "fire", "ShowReleaseNotes", "InitUsageStatId", "UpgradeOptionDefaults"}},
        {true, true, mrOk, {"UpdateActions", "fill MRU", "AutoLogonSavedConnections", "timer SplashTimer 200",
                            "NotTopmost", "fire", "ShowSplash", "ValidateTreeHintPanel", "timer tMainFormShow 200",
                            "fire", "ShowReleaseNotes", "InitUsageStatId", "UpgradeOptionDefaults"}},
        {false, false, 0, {"UpdateActions", "fill MRU", "AutoLogonSavedConnections", "ValidateTreeHintPanel",
                           "timer tMainFormShow 200", "NotTopmost", "fire", "ShowReleaseNotes", "InitUsageStatId",
                           "UpgradeOptionDefaults"}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "splash " << c.splash << " openLast " << c.openLast);
        SetAppRegistryOption(QStringLiteral("cbOpenLastProject.Checked"), c.openLast ? QStringLiteral("1") : QStringLiteral("0"));
        writeValue(kRoot, [&](reg::Registry& r) { r.WriteBool(QStringLiteral("ShowSplashOnStart"), c.splash); });
        TMainFormModel model;
        maintest::ManualClock clock;
        clock.install(model.Services);
        QStringList events;
        const QSet<QString> watched = {"UpdateActions", "AutoLogonSavedConnections", "ValidateTreeHintPanel",
                                       "NotTopmost", "ShowReleaseNotes", "InitUsageStatId", "UpgradeOptionDefaults"};
        model.Services.Call = [&](const QString& r) {
            // The action pass runs twice in the deferred start; the first is enough here.
            if (watched.contains(r) && !(r == QLatin1String("UpdateActions") && events.contains(r)))
                events << r;
        };
        model.Services.OpenLastProject = [&] { events << QStringLiteral("OpenLastProject"); };
        model.Services.ShowSplash = [&] {
            events << QStringLiteral("ShowSplash");
            return c.splashResult;
        };
        model.Services.Changed = [&](const QString& what) {
            if (what == QLatin1String("cbProjects"))
                events << QStringLiteral("fill MRU");
        };
        model.Services.StartTimer = [&](const QString& name, int ms, std::function<void()> fire) {
            events << QStringLiteral("timer %1 %2").arg(name).arg(ms);
            clock.pending.append({name, ms, std::move(fire)});
        };
        model.FormCreate();
        model.FormShow();
        // Posted, not run: the window paints first.
        EXPECT_FALSE(model.FFormShown);
        QCoreApplication::processEvents();
        EXPECT_TRUE(model.FFormShown);
        while (!clock.pending.isEmpty()) {
            events << QStringLiteral("fire");
            clock.fireNext();
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(model.ProjectsComboIndex, -1);
    }
}

TEST_F(MainFormTest, SettingsWithoutTheKeyAndWithoutSingleValues)
{
    start();
    {
        // No key at all: the creation's defaults stand.
        reg::Registry r(reg::HKEY_CURRENT_USER);
        r.DeleteKey(kRoot);
        ShowSplashOnStart = false;
        RemoveLinksInDiagramsHTML = false;
        TMainFormModel model;
        model.FormCreate();
        EXPECT_TRUE(ShowSplashOnStart);
        EXPECT_TRUE(RemoveLinksInDiagramsHTML);
        EXPECT_TRUE(gLastDiagramsSaveFolder.isEmpty());
    }
    // The key with odd values: an unknown sort is ignored, a grouping out of range is 0.
    struct Case {
        int sort;
        int grouping;
        bool byName, byIssue;
        int expectedGrouping;
    } cases[] = {{3, 7, true, false, 0}, {2, 3, false, true, 3}, {1, -1, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sort " << c.sort << " grouping " << c.grouping);
        writeValue(kRoot, [&](reg::Registry& r) {
            r.DeleteValue(QStringLiteral("LastDiagramsSaveFolder"));
            r.WriteInteger(QStringLiteral("CodeReviewSort"), c.sort);
            r.WriteInteger(QStringLiteral("CodeReviewGrouping"), c.grouping);
            // A value of another kind leaves the default.
            r.WriteString(QStringLiteral("ShowSplashOnStart"), QStringLiteral("no"));
        });
        QDir(data + QStringLiteral("Data/Export")).removeRecursively();
        TMainFormModel model;
        QStringList calls;
        model.Services.Call = [&](const QString& r) { calls << r; };
        model.FormCreate();
        EXPECT_EQ(gLastDiagramsSaveFolder, data + QStringLiteral("Data/Export"));
        EXPECT_TRUE(QFileInfo(gLastDiagramsSaveFolder).isDir());
        EXPECT_TRUE(ShowSplashOnStart);
        EXPECT_EQ(model.Action(QStringLiteral("aCodeReviewSortByName")).Checked, c.byName);
        EXPECT_EQ(model.Action(QStringLiteral("aCodeReviewSortByIssueName")).Checked, c.byIssue);
        EXPECT_EQ(calls.contains(QStringLiteral("ApplyCodeReviewSorting")), c.sort != 3);
        EXPECT_EQ(model.CodeReviewGrouping, c.expectedGrouping);
        EXPECT_EQ(model.CodeReviewGroupingValues.value(model.CodeReviewGroupingIndex), c.expectedGrouping);
    }
}

TEST_F(MainFormTest, SettingsRoundTripKeepsFlagsSwitchedOff)
{
    start();
    {
        TMainFormModel model;
        model.FormCreate();
        PreprocOnFlag = false;
        KeepDOTFiles = false;
        ShowSplashOnStart = false;
        model.ExecuteAction(QStringLiteral("LayoutShowEditorTbrAction"));
        model.ProjectsComboText = QStringLiteral("/p/one.tpj");
        model.SaveMainWindowSettings();
    }
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(kRoot));
    EXPECT_FALSE(r.ReadBool(QStringLiteral("PreprocOn")));
    EXPECT_FALSE(r.ReadBool(QStringLiteral("KeepDOTFiles")));
    EXPECT_EQ(r.ReadString(QStringLiteral("LastOpenedProject")), QStringLiteral("/p/one.tpj"));
    PreprocOnFlag = true;
    TMainFormModel again;
    again.FormCreate();
    EXPECT_FALSE(PreprocOnFlag);
    EXPECT_FALSE(ShowSplashOnStart);
    EXPECT_FALSE(again.Action(QStringLiteral("LayoutShowEditorTbrAction")).Checked);
    EXPECT_EQ(again.Action(QStringLiteral("LayoutShowEditorTbrAction")).ImageIndex, 94);
    EXPECT_EQ(gLastOpenedProject, QStringLiteral("/p/one.tpj"));
}

TEST_F(MainFormTest, AfterAJobTheUsersFilesAndLastProjectStay)
{
    start();
    writeValue(kRoot, [](reg::Registry& r) { r.WriteString(QStringLiteral("LastOpenedProject"), QStringLiteral("/u/mine.tpj")); });
    const QString userOptions = CodeAnalyzerOptionsFile, userPrefs = ScrPreferencesFile;
    TCommandScript job;
    job.csDoit = true;
    job.csHideApplication = true;
    job.csChangeLastOpenedProject = false;
    TMainFormModel model;
    model.Job = &job;
    model.FormCreate();
    model.CurrOptionFileSave = userOptions;
    model.CurrScrPreferencesFileSave = userPrefs;
    CodeAnalyzerOptionsFile = QStringLiteral("/job/options.xml");
    ScrPreferencesFile = QStringLiteral("/job/prefs.ini");
    model.ProjectsComboText = QStringLiteral("/job/project.tpj");
    model.FormClose();
    model.SaveMainWindowSettings();
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(kRoot));
    EXPECT_EQ(r.ReadString(QStringLiteral("LastOpenedProject")), QStringLiteral("/u/mine.tpj"));
    EXPECT_EQ(r.ReadString(QStringLiteral("CodeAnalyzerOptions")), userOptions);
    EXPECT_EQ(r.ReadString(QStringLiteral("ScrPreferencesFile")), userPrefs);
}

TEST_F(MainFormTest, CloseQueryAsksOnceForAModifiedProject)
{
    start();
    struct Case {
        int answer;
        bool saveSucceeds;
        bool closes;
        QStringList calls;
    } cases[] = {{mrCancel, true, false, {}},
                 {mrNo, true, true, {"cancel saving"}},
                 {mrYes, true, true, {"save"}},
                 // A save that fails keeps the window and the changes.
                 {mrYes, false, false, {"save"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TMainFormModel model;
        model.FormCreate();
        model.ProjectsComboIndex = 0;
        model.FMySQLTree->SetState(tsDirty);
        QStringList calls;
        model.Services.SaveProject = [&] {
            calls << QStringLiteral("save");
            return c.saveSucceeds;
        };
        model.Services.CancelProjectSaving = [&] { calls << QStringLiteral("cancel saving"); };
        boxes.boxes.clear();
        bool nested = true;
        boxes.answer = [&](MessageBoxRequest&) {
            // A second close request while the question is open is refused.
            nested = model.FormCloseQuery();
            return c.answer;
        };
        EXPECT_EQ(model.FormCloseQuery(), c.closes);
        EXPECT_FALSE(nested);
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].type, mtWarning);
        EXPECT_EQ(boxes.boxes[0].buttons, mbYesNoCancel);
        EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("has been modified. Save changes?")));
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(model.FIsRequestEndSession);
    }
    boxes.answer = nullptr;
}

TEST_F(MainFormTest, CloseRefusedDuringDeletionAndSilentForAHiddenJob)
{
    start();
    TMainFormModel model;
    model.FormCreate();
    model.ProjectsComboIndex = 0;
    model.FMySQLTree->SetState(tsDirty);
    model.FBulkOperationIsInProgress = true;
    EXPECT_FALSE(model.FormCloseQuery());
    EXPECT_EQ(model.Bus().send(TMainMessage::QueryEndSession), 0);
    EXPECT_TRUE(boxes.boxes.isEmpty());

    // A hidden job that does not save: closes without a question, dropping the changes.
    model.FBulkOperationIsInProgress = false;
    TCommandScript job;
    job.csDoit = true;
    job.csHideApplication = true;
    job.csAutoSave = false;
    model.Job = &job;
    int cancelled = 0;
    model.Services.CancelProjectSaving = [&] { ++cancelled; };
    EXPECT_TRUE(model.FormCloseQuery());
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(boxes.boxes.isEmpty());

    // Without a job the session end is refused while the project needs saving, whatever was answered.
    model.Job = nullptr;
    boxes.answers = {mrNo};
    int fronted = 0;
    model.Services.BringToFront = [&] { ++fronted; };
    EXPECT_EQ(model.QueryEndSession(), 0);
    EXPECT_EQ(fronted, 1);
    EXPECT_FALSE(model.FRequestEndSession);
    model.FMySQLTree->SetState(tsSaved);
    EXPECT_EQ(model.QueryEndSession(), 1);
}
