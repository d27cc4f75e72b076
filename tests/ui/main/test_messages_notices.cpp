// The window messages, the start-up notices and the small routines of the window.
#include "MainFormTestSupport.h"

#include "jobs/JobRecord.h"
#include "platform/rtl/DateTime.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "ui/main/model/ControlClickList.h"

#include <QEventLoop>
#include <QThread>

using namespace tw;
using namespace tw::ui;
using maintest::MainFormTest;

namespace {
const QString kUpdatesKey = QStringLiteral("\\Software\\Tarnwell\\Updates and News");
const QString kSenderKey = QStringLiteral("\\Software\\Tarnwell\\Updates and News\\Web Message Sender");
} // namespace

TEST_F(MainFormTest, SupportDeskMessagesSetTheCountsPanelsAndImage)
{
    start();
    TMainFormModel model;
    struct Case {
        int start;
        qintptr w, l;
        int count;
        QString panel;
        bool reset;
        int image;
    } cases[] = {
        {3, -1, 5, 0, "No new OSD messages", true, -1},
        {3, -1, 1, 2, "2 New Message(s)", false, 4},
        {0, 7, 0, 7, "7 New Message(s)", false, 4},
        {4, 0, 0, 0, "No new OSD messages", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.w << " " << c.l);
        model.SetOSDNewMessagesCount(c.start);
        model.Bus().send(TMainMessage::SupportNewMessages, c.w, c.l);
        EXPECT_EQ(model.OSDNewMessagesCount(), c.count);
        EXPECT_EQ(model.StatusPanel(MainStatus::OSDMessages).Text, c.panel);
        EXPECT_EQ(model.StatusPanel(MainStatus::OSDMessages).ResetTimer, c.reset);
        EXPECT_EQ(model.Action(QStringLiteral("OSDAction")).ImageIndex, c.image);
        EXPECT_EQ(model.OSDIconAnimating(), c.image >= 0);
    }
    // Updates as well: 6 with messages, 5 without.
    model.Bus().send(TMainMessage::SupportHasUpdates, 1);
    EXPECT_TRUE(model.OSDHasUpdates());
    EXPECT_EQ(model.Action(QStringLiteral("OSDAction")).ImageIndex, 5);
    model.SetOSDNewMessagesCount(2);
    EXPECT_EQ(model.Action(QStringLiteral("OSDAction")).ImageIndex, 6);

    // The status survives the run.
    model.SaveSupportDeskStatus();
    TMainFormModel next;
    next.LoadSupportDeskStatus();
    EXPECT_EQ(next.OSDNewMessagesCount(), 2);
    EXPECT_TRUE(next.OSDHasUpdates());
    EXPECT_EQ(next.StatusPanel(MainStatus::OSDUpdates).Text, QStringLiteral("New updates available"));
}

TEST_F(MainFormTest, CodeInsightQueriesAnswerWithoutASession)
{
    start();
    TMainFormModel model;
    QChar buffer[51];
    std::fill(std::begin(buffer), std::end(buffer), QLatin1Char('x'));
    EXPECT_EQ(model.Bus().send(TMainMessage::SysViewPrefix, 0, reinterpret_cast<qintptr>(buffer)), 3);
    EXPECT_EQ(QString(buffer), QStringLiteral("ALL"));
    EXPECT_EQ(model.Bus().send(TMainMessage::OracleVersion, 0, reinterpret_cast<qintptr>(buffer)), 0);
    EXPECT_EQ(QString(buffer), QString());
    EXPECT_EQ(model.Bus().send(TMainMessage::MainSession), 0);

    // A worker's send waits for the window's thread to answer.
    qintptr fromWorker = -1;
    QChar workerBuffer[51];
    QThread* worker = QThread::create([&] {
        fromWorker = model.Bus().send(TMainMessage::SysViewPrefix, 0, reinterpret_cast<qintptr>(workerBuffer));
    });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    EXPECT_EQ(fromWorker, 3);
    EXPECT_EQ(QString(workerBuffer), QStringLiteral("ALL"));
}

TEST_F(MainFormTest, TriggerDetailsParseOnlyATriggerText)
{
    start();
    TMainFormModel model;
    QString editor;
    int parsed = 0;
    model.Services.EditorLines = [&] { return editor.split(QLatin1Char('\n')); };
    model.Services.ParseTrigger = [&](const QString&, TTriggerReferencingDetails& d) {
        ++parsed;
        d.TableName = QStringLiteral("EMP");
        d.NewAlias = QStringLiteral("N");
        d.OldAlias = QStringLiteral("O");
        return true;
    };
    TTriggerReferencingDetails details;
    editor = QStringLiteral("create or replace procedure p is\nbegin\n  null;\nend;");
    EXPECT_EQ(model.Bus().send(TMainMessage::TriggerDetails, 0, reinterpret_cast<qintptr>(&details)), 0);
    EXPECT_EQ(parsed, 0);
    EXPECT_FALSE(details.ObjectBased);
    editor = QStringLiteral("create or replace\nTrigger t before insert on emp\nbegin null; end;");
    EXPECT_EQ(model.Bus().send(TMainMessage::TriggerDetails, 0, reinterpret_cast<qintptr>(&details)), 1);
    EXPECT_EQ(parsed, 1);
    EXPECT_TRUE(details.ObjectBased);
    EXPECT_EQ(details.TableName, QStringLiteral("EMP"));
    EXPECT_EQ(details.NewAlias, QStringLiteral("N"));
}

TEST_F(MainFormTest, ProjectNoticesOnlyOutsideAJob)
{
    start();
    TMainFormModel model;
    model.FormCreate();
    TCommandScript job;
    job.csDoit = true;
    model.Job = &job;
    model.Bus().send(TMainMessage::ProjectOpenedNotice, 0);
    model.Bus().send(TMainMessage::ProjectOpenedNotice, 1);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    model.Job = nullptr;
    model.Bus().send(TMainMessage::ProjectOpenedNotice, 0);
    model.Bus().send(TMainMessage::ProjectOpenedNotice, 1);
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(boxes.boxes[0].type, mtWarning);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("without PARSER STATUS")));
    EXPECT_EQ(boxes.boxes[1].type, mtInformation);
    const TVersionValue v = GetProductVersion();
    EXPECT_TRUE(boxes.boxes[1].text.startsWith(
        QStringLiteral("The project structure has been updated to the version %1.%2.%3.\r\n").arg(v.Major).arg(v.Minor).arg(v.Release)));
}

TEST_F(MainFormTest, ProjectTreeNoticeUntilTickedAway)
{
    start();
    TMainFormModel model;
    bool onCRUD2 = false;
    model.Services.ProjectTreeDisabledOnCRUD2 = [&] { return onCRUD2; };
    model.Bus().send(TMainMessage::ProjectTreeDisabled);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    onCRUD2 = true;
    boxes.answer = [](MessageBoxRequest& r) {
        r.checked = true;
        return int(mrOk);
    };
    model.Bus().send(TMainMessage::ProjectTreeDisabled);
    model.Bus().send(TMainMessage::ProjectTreeDisabled);
    boxes.answer = nullptr;
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("The Project Tree is disabled")));
    EXPECT_FALSE(model.ProjectTreeShowDisabledMsg);
}

TEST(MainFormChecks, DueTestByPeriod)
{
    const QDate today(2026, 12, 16);
    const QDateTime yesterday2359(today.addDays(-1), QTime(23, 59));
    struct Case {
        QDateTime last;
        int period;
        QDateTime now;
        bool due;
    } cases[] = {
        {yesterday2359, 1, QDateTime(today, QTime(0, 1)), true},
        {QDateTime(today, QTime(0, 0, 30)), 1, QDateTime(today, QTime(23, 59)), false},
        {QDateTime(today, QTime(9, 0)), 0, QDateTime(today, QTime(9, 1)), true},
        {QDateTime(), 3, QDateTime(today, QTime(9, 1)), true},
        {QDateTime(today, QTime(10, 0)), 2, QDateTime(today.addDays(6), QTime(23, 0)), false},
        {QDateTime(today, QTime(10, 0)), 2, QDateTime(today.addDays(7), QTime(0, 1)), true},
        {QDateTime(today, QTime(10, 0)), 3, QDateTime(today.addDays(29), QTime(23, 0)), false},
        {QDateTime(today, QTime(10, 0)), 3, QDateTime(today.addDays(30), QTime(0, 1)), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMainFormModel::CheckDue(c.last, c.period, c.now), c.due)
            << c.last.toString().toStdString() << " period " << c.period << " at " << c.now.toString().toStdString();
}

TEST(MainFormChecks, UserIdValidity)
{
    const std::pair<const char*, bool> cases[] = {{"", false}, {"0", true}, {"AB12Z9", true},
                                                  {"Ab12", false}, {"A B", false}, {"AB-1", false}};
    for (const auto& [id, valid] : cases)
        EXPECT_EQ(TMainFormModel::IsValidUserId(QString::fromLatin1(id)), valid) << id;
}

TEST_F(MainFormTest, RegistrationNoticeByItsResult)
{
    start();
    TMainFormModel model;
    const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
    model.Services.Now = [&] { return now; };
    int shown = 0;
    int result = 0, interval = -1;
    model.Services.ShowRegistrationReminder = [&](const QString& text, int& askMeIn) {
        ++shown;
        EXPECT_EQ(text, QStringLiteral("  Checking for updates. Please wait..."));
        askMeIn = interval;
        return result;
    };
    auto value = [](const QString& key, const QString& name) -> QVariant {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (!r.OpenKeyReadOnly(key) || !r.ValueExists(name))
            return {};
        return r.GetDataType(name) == reg::DataType::String ? QVariant(r.ReadString(name)) : QVariant(r.ReadFloat(name));
    };
    // Esc: never again.
    result = mrNo;
    model.RunRegistrationNotice();
    EXPECT_EQ(value(kUpdatesKey, QStringLiteral("NextRegistrationRequest")).toDouble(), -1.0);
    model.RunRegistrationNotice();
    EXPECT_EQ(shown, 1);

    // In a week: not before that day.
    maintest::MainFormTest::writeValue(kUpdatesKey, [](reg::Registry& r) { r.DeleteValue(QStringLiteral("NextRegistrationRequest")); });
    result = mrCancel;
    interval = 1;
    model.RunRegistrationNotice();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(rtl::DateTimeToQDateTime(value(kUpdatesKey, QStringLiteral("NextRegistrationRequest")).toDouble()).date(),
              now.date().addDays(7));
    model.RunRegistrationNotice();
    EXPECT_EQ(shown, 2);

    // A lower-case identifier is not valid; running out writes a valid one.
    maintest::MainFormTest::writeValue(kSenderKey, [](reg::Registry& r) { r.WriteString(QStringLiteral("UserId"), QStringLiteral("ab")); });
    maintest::MainFormTest::writeValue(kUpdatesKey, [](reg::Registry& r) { r.DeleteValue(QStringLiteral("NextRegistrationRequest")); });
    result = mrYes;
    model.RunRegistrationNotice();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(value(kSenderKey, QStringLiteral("UserId")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(value(kUpdatesKey, QStringLiteral("NextRegistrationRequest")).isValid());
    model.RunRegistrationNotice();
    EXPECT_EQ(shown, 3);
}

TEST_F(MainFormTest, StartupChecksAskAndKeepTheAnswer)
{
    start();
    TPreferencesRec& prefs = GlobalPreferencesRec();
    TMainFormModel model;
    QStringList started;
    int reminders = 0;
    model.Services.StartSupportCheck = [&](bool m, bool u, bool report) {
        started << QStringLiteral("%1 %2 %3").arg(m).arg(u).arg(report);
    };
    model.Services.ShowRegistrationReminder = [&](const QString&, int&) {
        ++reminders;
        return int(mrCancel);
    };
    // Both off: nothing at all.
    prefs.CheckForMessagesAutomatically = prefs.CheckForUpdatesAutomatically = false;
    model.CheckForUpdatesAndNews();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(reminders, 0);
    EXPECT_TRUE(boxes.boxes.isEmpty());

    // Messages asked for with the box ticked and No: switched off for good; updates checked unasked.
    prefs.CheckForMessagesAutomatically = prefs.CheckForMessagesConfirmationDialog = true;
    prefs.CheckForUpdatesAutomatically = true;
    prefs.CheckForUpdatesConfirmationDialog = false;
    boxes.answer = [](MessageBoxRequest& r) {
        r.checked = true;
        return int(mrNo);
    };
    model.CheckForUpdatesAndNews();
    boxes.answer = nullptr;
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Check for \"Online Support Desk\" messages now?"));
    EXPECT_EQ(started, QStringList{"0 1 0"});
    EXPECT_EQ(reminders, 1);
    EXPECT_FALSE(prefs.CheckForMessagesAutomatically);
    EXPECT_FALSE(prefs.CheckForMessagesConfirmationDialog);
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Updates and messages")));
    EXPECT_FALSE(r.ReadBool(QStringLiteral("CheckForMessagesAutomatically")));
    EXPECT_FALSE(r.ReadBool(QStringLiteral("CheckForMessagesConfirmationDialog")));
}

// ---- routines ------------------------------------------------------------------

TEST(MainFormRoutines, CapitalizeRaisesLettersAfterSeparatorsOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"hello world(foo_bar.baz)", "Hello World(Foo_Bar.Baz)"},
        {"o'neil-smith", "O'neil-smith"},
        {"GROSS", "Gross"},
        {"1st place,second", "1st Place,Second"},
        {"one\ntwo\n\tthree", "One\ntwo\n\tThree"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CapitalizeText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(MainFormRoutines, TotalBarBeforeTheDump)
{
    struct Dialog : IAnalysisProgressDialog {
        bool projectMode = false;
        int steps = -1, position = -1, counted = 0;
        bool Shown() const override { return true; }
        bool ProjectAnalysisMode() const override { return projectMode; }
        void OnStatementCount(void*) override { ++counted; }
        void UpdateCommonProgressBar(int n) override { steps = n; }
        void SetProgressBarPosition(int p) override { position = p; }
    } dialog;
    SetAnalysisProgressDialog(&dialog);
    // 250 statements put the position on a half: it goes to the even neighbour.
    const int cases[][3] = {{200, 248, 10}, {250, 310, 12}, {0, 0, 0}, {7, 9, 0}};
    for (const auto& c : cases) {
        AnalyzerStmtCounterReset();
        for (int i = 0; i < c[0]; ++i)
            AnalyzerStmtCounterIncrement(nullptr);
        AnalyzerBeforeDump();
        EXPECT_EQ(dialog.steps, c[1]) << c[0];
        EXPECT_EQ(dialog.position, c[2]) << c[0];
    }
    EXPECT_EQ(dialog.counted, 457);
    // The project-level run leaves the bar alone.
    dialog.projectMode = true;
    dialog.steps = -1;
    AnalyzerBeforeDump();
    EXPECT_EQ(dialog.steps, -1);
    SetAnalysisProgressDialog(nullptr);
}

TEST(MainFormRoutines, TracePackageScriptsAndRenameableItems)
{
    TProjectTreeView view;
    auto add = [&](TProjectTreeItem* parent, const QString& text, TSQLItemType type) {
        TProjectTreeItem* item = view.AddItem(parent, text);
        new TSQLItem(item, nullptr, type);
        return item;
    };
    TProjectTreeItem* root = add(nullptr, QStringLiteral("Project"), itProject);
    TProjectTreeItem* folder = add(root, QStringLiteral("ET_DEBUG_BODY"), itFolder);
    add(folder, QStringLiteral(" et_debug_spec.pks "), itSQLFile);
    bool spec = false, body = false;
    EXPECT_FALSE(FindTraceDebugPackageScripts(view, spec, body));
    EXPECT_TRUE(spec);
    EXPECT_FALSE(body);
    add(root, QStringLiteral("Et_Debug_Body.pkb"), itSQLFile);
    EXPECT_TRUE(FindTraceDebugPackageScripts(view, spec, body));

    const std::pair<TSQLItemType, bool> kinds[] = {{itFolder, true},    {itSQLFile, true},   {itOFForm, true},
                                                   {itPlsqlLibFile, true}, {itOFCanvas, false}, {itOFTrigger, false},
                                                   {itProject, false}};
    for (const auto& [type, renameable] : kinds)
        EXPECT_EQ(IsRenameableItem(add(root, QStringLiteral("x"), type)), renameable) << int(type);
    EXPECT_FALSE(IsRenameableItem(nullptr));
    EXPECT_FALSE(IsRenameableItem(view.AddItem(root, QStringLiteral("no data"))));

    // Forgetting a folder forgets everything below it, depth first.
    QStringList forgotten;
    ForgetItemInViews(folder, nullptr, [&](TProjectTreeItem* i) { forgotten << i->Text.trimmed(); });
    EXPECT_EQ(forgotten, (QStringList{"ET_DEBUG_BODY", "et_debug_spec.pks"}));
}

TEST(MainFormCommands, ToolbarTogglesSupportDeskAndOptionsPages)
{
    TMainFormModel model;
    for (const char* action : {"LayoutShowMainTbrActionTB", "LayoutShowMainTbrAction", "LayoutShowMainTbrActionTB"}) {
        const bool was = model.Action(QStringLiteral("LayoutShowMainTbrAction")).Checked;
        model.ExecuteAction(QLatin1String(action));
        EXPECT_EQ(model.Action(QStringLiteral("LayoutShowMainTbrAction")).Checked, !was) << action;
        EXPECT_EQ(model.Action(QStringLiteral("LayoutShowMainTbrActionTB")).Checked, !was) << action;
    }
    EXPECT_EQ(model.Action(QStringLiteral("LayoutShowMainTbrAction")).ImageIndex, 58);

    QList<TCheckUpdatesFormMode> modes;
    model.Services.OpenSupportDesk = [&](TCheckUpdatesFormMode m) { modes << m; };
    model.SetOSDNewMessagesCount(3);
    model.SetOSDHasUpdates(true);
    model.ExecuteAction(QStringLiteral("OSDAction"));
    model.SetOSDNewMessagesCount(0);
    model.ExecuteAction(QStringLiteral("OSDAction"));
    model.SetOSDHasUpdates(false);
    model.ExecuteAction(QStringLiteral("OSDAction"));
    EXPECT_EQ(modes, (QList<TCheckUpdatesFormMode>{cfmCheckForNews, cfmCheckForUpdates, cfmDefault}));

    const std::tuple<const char*, const char*, TAnalyzerOptionsPage> pages[] = {
        {"tsScriptDetails", "tsErrors", aoLastOpened},  {"tsScriptDetails", "tsAutofixes", aoCodeReview},
        {"tsScriptDetails", "tsCRUD1", aoCRUD},         {"tsCRUD2", "tsCodeMetrics", aoCRUD},
        {"tsFlowchart", "", aoFlowchart},               {"tsSummary", "tsCodeReview", aoLastOpened}};
    for (const auto& [info, details, page] : pages)
        EXPECT_EQ(TMainFormModel::AnalyzerOptionsPageFor(QLatin1String(info), QLatin1String(details)), page)
            << info << " " << details;
    EXPECT_EQ(model.Action(QStringLiteral("acOpenMessenger")).Caption, QStringLiteral("Messenger"));
}

TEST_F(MainFormTest, ErrorTestNeedsAllThreeKeysAndTheOption)
{
    writeCustomIni("[Custom]\r\nTrayTest=true\r\n");
    start();
    TMainFormModel model;
    EXPECT_NO_THROW(model.WorkspaceLabelMouseUp(true, true, true, false));
    writeCustomIni("[Custom]\r\nTrayTest=1\r\n");
    start();
    EXPECT_NO_THROW(model.WorkspaceLabelMouseUp(true, true, false, false));
    EXPECT_NO_THROW(model.WorkspaceLabelMouseUp(true, true, true, true));
    try {
        model.WorkspaceLabelMouseUp(true, true, true, false);
        ADD_FAILURE() << "no error raised";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Test Error Message");
    }
}

TEST(MainFormRoutines, ClickListUncheckingAndTheFindDialog)
{
    TControlClickList clicks;
    int hits = 0;
    clicks.Add(QStringLiteral("miOpen"), [&](void*) { hits += 1; });
    clicks.Add(QStringLiteral("miOpen"), [&](void*) { hits += 10; });
    EXPECT_FALSE(clicks.GetClickByName(QStringLiteral("miSave")));
    EXPECT_FALSE(clicks.GetClickByName(QStringLiteral("miopen")));
    clicks.GetClickByName(QStringLiteral("miOpen"))(nullptr);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(clicks.FControlClick->FName, QStringLiteral("miOpen"));
    clicks.Clear();
    EXPECT_FALSE(clicks.GetClickByName(QStringLiteral("miOpen")));

    TProjectTreeView view;
    TProjectTreeItem* a = view.AddItem(nullptr, QStringLiteral("a"));
    TProjectTreeItem* b = view.AddItem(a, QStringLiteral("b"));
    a->Grayed = true;
    b->Checked = true;
    b->Selected = true;
    UncheckAndDeselectTreeItems(view);
    EXPECT_FALSE(a->Grayed || b->Checked || b->Selected);

    // Find after a replace: the dialog opens in find mode, and keeps what the user chose.
    TMainFormModel model;
    model.SearchOptions = ssoReplace | ssoMatchCase;
    int seen = -1;
    model.Services.ShowFindReplaceDialog = [&](int& options) {
        seen = options;
        options |= ssoWholeWord;
    };
    model.ShowEditorFindDialog();
    EXPECT_EQ(seen, int(ssoMatchCase));
    EXPECT_EQ(model.SearchOptions, ssoMatchCase | ssoWholeWord);
}
