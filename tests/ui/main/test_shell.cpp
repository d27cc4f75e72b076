// The shell around the window's creation: captions in both languages, the
// title, the messenger count, the exception handler, the status bars, the
// tray of a job, the start-up log across showing and closing, and dropping a
// project's changes.
#include "MainFormTestSupport.h"

#include "common/LangText.h"
#include "jobs/JobRecord.h"
#include "jobs/JobRunner.h"
#include "platform/shm/UsageLogLock.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectHost.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "support/ProjectTestSupport.h"
#include "app/DBTypes.h"
#include "app/GlobalsProject.h"
#include "oracle/DMod.h"
#include "oracle/OracleSessionDouble.h"
#include "platform/rtl/Exception.h"
#include "ui/main/model/MainCaptionsTable.h"
#include "ui/main/model/WindowSessionHost.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

using namespace tw;
using namespace tw::ui;
using maintest::MainFormTest;

namespace {

int g_language = 0;
int testLanguage() { return g_language; }

struct Language {
    explicit Language(int index)
    {
        g_language = index;
        setLanguageIndexHook(&testLanguage);
    }
    ~Language()
    {
        g_language = 0;
        setLanguageIndexHook(nullptr);
    }
};

QHash<QString, TControlTexts> captionsIn(int language)
{
    Language lang(language);
    TMainFormModel model;
    model.AssignCaptionsAndHints();
    return model.ControlTexts();
}

bool hasCyrillic(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))); }

// A fixed measure: 7 pixels a character, tags not counted.
int measure(const QString& html)
{
    QString plain = html;
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return 7 * int(plain.size());
}

} // namespace

TEST(MainCaptions, OneTableOverBothLanguages)
{
    const QHash<QString, TControlTexts> en = captionsIn(0);
    const QHash<QString, TControlTexts> ru = captionsIn(1);
    struct Row {
        const char* control;
        bool hint;
        const char* english;
        const char* russian;
    } rows[] = {
        {"TreeNodeDeleteAction", false, "Delete Selection", "Удалить выбранные"},
        {"TreeNodeDeleteAction", true, "Delete selection", "Удалить выбранные"},
        {"PrevVerProjectConverterAction", false, "Import/Convert Projects - Tarnwell 4.3 and older...",
         "Импорт/преобразование проектов - Tarnwell 4.3 и старее..."},
        {"MaximizeViewAction", false, "Maximize View", "Maximize View"},
        {"MaximizeViewAction", true, "Maximize view", "Maximize view"},
        {"tsSummary", false, "     Summary", "     Сводка"},
        {"aSwitchEditorPos", true, "Switch the script analysis details and the editor position",
         "Переключить позиции результатов анализа и редактора"},
        {"aSwitchEditorPos", false, "Switch the Script Analysis Details and the Editor Position",
         "Переключить позиции результатов анализа и редактора"},
        {"aProjectScriptDifferences", false, "Differences in Selected Scripts", "Сравнить выделенные скрипты"},
        {"lByLinkType", false, "Link type:", "Тип связи:"},
        {"lSyncSettings", false, "<html><a href=\"help\">Selection Sync Settings</a>",
         "<html><a href=\"help\">Настройки синхронизации выбранных элементов</a>"},
        // A literal without a Russian part shows the English one.
        {"miReportScopeReportsList", false, "View Report List", "View Report List"},
        {"tsCRUD2", false, " CRUD2 ", " CRUD2 "},
        {"acSendTextToMessenger", false, "Send Text to Messenger", "Отправить текст в мессенджер"},
        {"aOpenInWindowsExplorer", false, "Open in File Manager", "Открыть в файловом менеджере"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.control << (r.hint ? " hint" : " caption"));
        const TControlTexts e = en.value(QLatin1String(r.control));
        const TControlTexts u = ru.value(QLatin1String(r.control));
        EXPECT_EQ(r.hint ? e.Hint : e.Caption, QString::fromUtf8(r.english));
        EXPECT_EQ(r.hint ? u.Hint : u.Caption, QString::fromUtf8(r.russian));
    }

    // No text names another maker's product or system.
    for (const auto* texts : {&en, &ru})
        for (auto it = texts->constBegin(); it != texts->constEnd(); ++it)
            for (const QString& text : {it->Caption, it->Hint})
                EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Telegram|Windows|Explorer|Internet"))))
                    << it.key().toStdString() << ": " << text.toStdString();

    // The ten call levels show their tags and share the parent's hint.
    const QString levelHint = en.value(QStringLiteral("miCRUDCTCallLevel")).Hint;
    EXPECT_TRUE(levelHint.startsWith(QLatin1String("Show subroutine calls")));
    for (int i = 1; i <= 10; ++i) {
        const TControlTexts t = ru.value(QStringLiteral("miCRUDCTCallLevel%1").arg(i));
        EXPECT_EQ(t.Caption, QString::number(i));
        EXPECT_EQ(en.value(QStringLiteral("miCRUDCTCallLevel%1").arg(i)).Hint, levelHint);
    }

    // The grouping box has no selection; the other four select their "off" item.
    EXPECT_EQ(en.value(QStringLiteral("cbCodeReviewGrouping")).ItemIndex, -1);
    EXPECT_EQ(en.value(QStringLiteral("cbCodeReviewGrouping")).ItemValues, (QList<int>{0, 2, 1, 3, 4}));
    for (const char* box : {"cbCMByMethodGrouping", "cbScriptCodeMetricsFilter", "cbProjectTreeFilter_1", "cbProjectTreeFilter_2"}) {
        SCOPED_TRACE(box);
        const TControlTexts e = en.value(QLatin1String(box));
        ASSERT_GE(e.ItemIndex, 0);
        EXPECT_TRUE(e.Items.at(e.ItemIndex) == QLatin1String("No filter") || e.Items.at(e.ItemIndex) == QLatin1String("Filter Off")
                    || e.Items.at(e.ItemIndex) == QLatin1String("By Subprogram"))
            << e.Items.at(e.ItemIndex).toStdString();
    }
    EXPECT_EQ(ru.value(QStringLiteral("cbProjectTreeFilter_2")).Items.size(), 16);
    EXPECT_EQ(ru.value(QStringLiteral("eltWarnings")).Columns.value(6), QStringLiteral("Рекомендуется"));

    // Every action has a caption and a hint in both languages, English in one and
    // Russian in the other, unless marked English only.
    const QSet<QString> sameInBoth = {QStringLiteral("OSDAction")};
    // Where a control is assigned twice the later row stands.
    QHash<QString, int> lastRow;
    for (int i = 0; i < kMainCaptionRowCount; ++i)
        lastRow.insert(QLatin1String(kMainCaptionRows[i].Control) + QLatin1Char(kMainCaptionRows[i].Property), i);
    int actions = 0;
    for (int i = 0; i < kMainCaptionRowCount; ++i) {
        if (lastRow.value(QLatin1String(kMainCaptionRows[i].Control) + QLatin1Char(kMainCaptionRows[i].Property)) != i)
            continue;
        const QString control = QLatin1String(kMainCaptionRows[i].Control);
        const bool action = control.contains(QLatin1String("Action")) || QRegularExpression(QStringLiteral("^ac?[A-Z]")).match(control).hasMatch();
        if (!action)
            continue;
        SCOPED_TRACE(control.toStdString());
        const TControlTexts e = en.value(control);
        const TControlTexts u = ru.value(control);
        ++actions;
        EXPECT_TRUE(e.HasCaption || control == QLatin1String("AnalysisPreferencesAction"));
        EXPECT_FALSE(hasCyrillic(e.Caption) || hasCyrillic(e.Hint));
        if (kMainCaptionRows[i].Way == 'E' || sameInBoth.contains(control))
            continue;
        const QString ruText = kMainCaptionRows[i].Property == 'C' ? u.Caption : u.Hint;
        const QString enText = kMainCaptionRows[i].Property == 'C' ? e.Caption : e.Hint;
        EXPECT_TRUE(hasCyrillic(ruText)) << ruText.toStdString();
        EXPECT_NE(ruText, enText);
    }
    EXPECT_GT(actions, 300);
}

TEST(MainCaptions, ToolPanelsFollowTheirTexts)
{
    TToolPanelWidths w;
    w.FilterOnlyInvalidDiagramWidth = 200;
    w.InstrCodeInsertDefineLeft = 6;
    w.InstrCodeInsertDefineWidth = 300;
    w.AutofixGotoLabelLeft = 4;
    w.AutofixGotoLabelWidth = 40;
    w.AutofixGotoWidth = 100;
    w.AutofixSelectAllWidth = 80;
    w.ReanalyseAfterAutofixWidth = 120;
    w.CRUDOptionsLeft = 10;
    w.CRUDOptionsWidth = 70;
    const TToolPanelLayout l = LayoutToolPanels(w);
    EXPECT_EQ(l.FilterOnlyInvDgrmLeft, 208);
    EXPECT_EQ(l.InstrCodeHintWidth, 312);
    EXPECT_EQ(l.AutofixGotoLeft, 52);
    EXPECT_EQ(l.AutofixSelectAllLeft, 160);
    EXPECT_EQ(l.ReanalyseAfterAutofixLeft, 248);
    EXPECT_EQ(l.AutofixToolbarWidth, 372);
    EXPECT_EQ(l.InstrCodeToolbarWidth, 310);
    EXPECT_EQ(l.CRUDToolbarWidth, 84);
    EXPECT_EQ(LegendPictureImages().size(), 15);
}

TEST_F(MainFormTest, TitleFlagsAndTheProbes)
{
    start();
    twtest::ProjectServices project;
    TMainFormModel model;
    model.Services.ProductNameWithVersion = [](bool withVersion) {
        return withVersion ? QStringLiteral("Tarnwell 5.0 BETA2 (64-bit)") : QStringLiteral("Tarnwell");
    };
    EXPECT_EQ(model.GetMainWindowTitle(), QStringLiteral("Tarnwell 5 BETA2 (64-bit)"));
    // Without a project database the title stands alone.
    model.ProjectsComboIndex = 0;
    model.UpdateMainWindowCaption();
    EXPECT_EQ(model.Caption, QStringLiteral("Tarnwell 5 BETA2 (64-bit)"));

    model.FMySQLTree = twtest::newProject(maintest::freshDir(QStringLiteral("title")) + QStringLiteral("/demo.tpj"));
    ASSERT_TRUE(model.FMySQLTree);
    model.Bus().send(TMainMessage::RefreshCaption);
    EXPECT_EQ(model.Caption, QStringLiteral("Tarnwell 5 BETA2 (64-bit) - [ demo ]"));
    model.Bus().send(TMainMessage::ToggleTitleFlag, 0, 2);
    EXPECT_EQ(model.Caption, QStringLiteral("Tarnwell 5 (64-bit) - [ demo ]"));
    model.Bus().send(TMainMessage::ToggleTitleFlag, 0, 1);
    EXPECT_EQ(model.Caption, QStringLiteral("Tarnwell - [ demo ]"));
    model.Bus().send(TMainMessage::ToggleTitleFlag, 0, 3);
    EXPECT_EQ(model.Caption, QStringLiteral("Tarnwell - [ demo ]"));

    EXPECT_EQ(model.Bus().send(TMainMessage::AliveProbe), -1);
    EXPECT_EQ(model.Bus().send(TMainMessage::CodeInsightRequest), 0);
    model.FMySQLTree->FreeSQLiteDatabase();
}

TEST(MainFormMessages, MessengerCountWordsItsCaption)
{
    struct Case {
        qintptr count;
        qintptr worded;
        const char* caption;
        int shownCount;
        int image;
    } cases[] = {
        {2, 1, "2 unread messages", 2, 127}, {1, 1, "1 unread message", 1, 127}, {2, 0, "Messenger (2)", 2, 127},
        {-1, 1, "Unread messages", 0, 127},  {-1, 0, "Messenger", 0, 127},      {0, 1, "Messenger", 0, -1},
    };
    TMainFormModel model;
    model.Services.MeasureStatusHtml = measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << "," << c.worded);
        model.Bus().send(TMainMessage::MessengerUnread, c.count, c.worded);
        const TActionState a = model.Action(QStringLiteral("acOpenMessenger"));
        EXPECT_EQ(a.Caption, QLatin1String(c.caption));
        EXPECT_EQ(a.ImageIndex, c.image);
        EXPECT_EQ(model.MessengerNewMessagesCount(), c.shownCount);
        EXPECT_EQ(model.StatusPanel(MainStatus::MessengerMessages).Text, c.shownCount ? QLatin1String(c.caption) : QString());
        EXPECT_EQ(model.StatusPanelImage(MainStatus::MessengerMessages), c.shownCount ? 127 : -1);
        EXPECT_EQ(model.MessengerButtonImage, 127);
    }
}

TEST_F(MainFormTest, ExceptionHandlerByErrorAndJob)
{
    start();
    struct Case {
        const char* message;
        bool job;
        bool hidden;
        bool reconnect;
        int boxes;
        int result;
    } cases[] = {
        {"ORA-03113: end-of-file on communication channel", false, false, true, 0, 0},
        {"ORA-00942: table or view does not exist", false, false, false, 1, 0},
        {"  ", false, false, false, 1, 0},
        // A job that shows the window shows the error too; a hidden one only marks its result.
        {"ORA-00942: table or view does not exist", true, false, false, 1, 0x8010},
        {"Access violation", true, true, false, 0, 0x8010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TMainFormModel model;
        TCommandScript job;
        job.csDoit = true;
        job.csHideApplication = c.hidden;
        if (c.job)
            model.Job = &job;
        CommandLineJobState().ExitCode = 0;
        QStringList reconnects, shown;
        model.Services.ConfirmReconnect = [&](const QString& m, const QString& code) { reconnects << code + QLatin1Char('|') + m; };
        model.Services.ShowExceptionBox = [&](const QString& m) { shown << m; };
        model.ApplicationException(QStringLiteral("TForm1"), QString::fromUtf8(c.message));
        EXPECT_EQ(reconnects.size(), c.reconnect ? 1 : 0);
        if (c.reconnect)
            EXPECT_EQ(reconnects.value(0), QStringLiteral("ORA-03113|ORA-03113: end-of-file on communication channel"));
        EXPECT_EQ(shown.size(), c.boxes);
        if (c.boxes)
            EXPECT_EQ(shown.value(0), QByteArray(c.message).trimmed().isEmpty() ? QStringLiteral("Unknown error.")
                                                                                : QString::fromUtf8(c.message));
        EXPECT_EQ(job.csResult, c.result);
        EXPECT_EQ(CommandLineJobState().ExitCode, c.result);
    }
    CommandLineJobState().ExitCode = 0;
}

TEST_F(MainFormTest, PasswordRequestMailIsAnArgumentVector)
{
    start();
    TMainFormModel model;
    CodeAnalyzerOptionsFile = base + QStringLiteral("/my profile; rm -rf ~.xml");
    QList<QStringList> calls;
    bool ok = true;
    model.Services.StartProgram = [&](const QString& program, const QStringList& args) {
        calls << (QStringList{program} + args);
        return ok;
    };
    model.Bus().send(TMainMessage::MailPasswordRequest);
    ASSERT_EQ(calls.size(), 1);
    const QStringList call = calls.value(0);
    EXPECT_EQ(call.value(0), QStringLiteral("xdg-email"));
    EXPECT_EQ(call.at(call.indexOf(QStringLiteral("--attach")) + 1), CodeAnalyzerOptionsFile);
    EXPECT_EQ(call.at(call.indexOf(QStringLiteral("--subject")) + 1),
              QStringLiteral("Code Analyzer Options profile password recovery"));
    EXPECT_TRUE(call.last().contains(QLatin1Char('@')));
    EXPECT_TRUE(boxes.boxes.isEmpty());
    ok = false;
    model.Bus().send(TMainMessage::MailPasswordRequest);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.value(0).text, QStringLiteral("Cannot establish connection with your email client."));
}

TEST(MainFormStatus, PanelWidthsTimersAndTheEditorBar)
{
    TMainFormModel model;
    maintest::ManualClock clock;
    clock.install(model.Services);
    model.Services.MeasureStatusHtml = measure;
    model.Services.ToolbarImageWidth = [] { return 16; };

    model.SetMainStatus(MainStatus::ProcessInfo, QStringLiteral("OK"));
    EXPECT_EQ(model.StatusPanel(MainStatus::ProcessInfo).Width, 50);
    model.SetMainStatus(MainStatus::OSDMessages, QStringLiteral("OK"));
    EXPECT_EQ(model.StatusPanel(MainStatus::OSDMessages).Width, 16 + 50);
    const QString wide(20, QLatin1Char('w'));
    model.SetMainStatus(MainStatus::MessengerMessages, wide);
    EXPECT_EQ(model.StatusPanel(MainStatus::MessengerMessages).Width, 140 + 16 + 12);
    model.SetMainStatus(MainStatus::ProcessInfo, QString());
    EXPECT_EQ(model.StatusPanel(MainStatus::ProcessInfo).Width, 0);

    // A support-desk text with the reset flag goes after 15 s; a process text after 3 s.
    model.SetMainStatus(MainStatus::OSDUpdates, QStringLiteral("New updates available"), true);
    model.SetMainStatus(MainStatus::ProcessInfo, QStringLiteral("Saved"));
    model.StartStatusTimer();
    model.StartStatusTimer(); // a running timer is not started twice
    ASSERT_EQ(clock.pending.size(), 2);
    EXPECT_EQ(clock.pending.at(0).ms, 15000);
    EXPECT_EQ(clock.pending.at(1).ms, 3000);
    EXPECT_EQ(model.StatusPanel(MainStatus::ProcessInfo).Text, QStringLiteral("Saved"));
    clock.fireNext();
    EXPECT_TRUE(model.StatusPanel(MainStatus::OSDUpdates).Text.isEmpty());
    EXPECT_EQ(model.StatusPanel(MainStatus::OSDUpdates).Width, 0);
    clock.fireNext();
    EXPECT_TRUE(model.StatusPanel(MainStatus::ProcessInfo).Text.isEmpty());

    // The node path: the file name in bold, shortened to 450 pixels in the middle.
    const QString path = QStringLiteral("Project\\") + QStringList(QList<QString>(12, QStringLiteral("folder"))).join(QLatin1Char('\\'))
                         + QStringLiteral("\\script.sql");
    model.SetMainStatus(MainStatus::NodeName, path);
    const QString node = model.StatusPanel(MainStatus::NodeName).Text;
    EXPECT_TRUE(node.startsWith(QLatin1String("<html>")));
    EXPECT_TRUE(node.endsWith(QLatin1String("<b>script.sql</b>"))) << node.toStdString();
    EXPECT_TRUE(node.contains(QLatin1String("...")));
    EXPECT_LE(measure(node), 450);

    // The update image blinks; the hint invites a click only while something waits.
    bool hand = false;
    EXPECT_EQ(model.StatusPanelHint(0, false, hand), QString());
    model.SetOSDHasUpdates(true);
    EXPECT_EQ(model.StatusPanelImage(MainStatus::OSDUpdates), 5);
    model.OSDIconAnimateTimer();
    EXPECT_EQ(model.StatusPanelImage(MainStatus::OSDUpdates), 9);
    EXPECT_EQ(model.StatusPanelHint(0, false, hand), QStringLiteral("Click here to open OSD-Online Support Desk"));
    EXPECT_TRUE(hand);

    model.SetScriptStatusPanel(2, QStringLiteral("x"));
    EXPECT_EQ(model.ScriptStatusPanel(2).Text, QStringLiteral("<font color=red>x</font>"));
    EXPECT_EQ(model.ScriptStatusPanel(2).Width, 75);
    model.SetScriptStatusPanel(0, QString(30, QLatin1Char('n')));
    EXPECT_EQ(model.ScriptStatusPanel(0).Width, 210 + 12);
    model.SetScriptStatusPanel(0, QString());
    EXPECT_EQ(model.ScriptStatusPanel(0).Width, 0);
}

TEST(MainFormTray, HintMenuAndShowHide)
{
    TMainFormModel model;
    TCommandScript job;
    job.csDoit = true;
    job.csHideApplication = true;
    model.Job = &job;
    TJobWindowsState windows;
    model.Services.JobWindows = [&] { return windows; };
    QStringList calls;
    model.Services.Call = [&](const QString& r) { calls << r; };
    QList<bool> shown;
    model.Services.ShowJobWindows = [&](bool show) { shown << show; };

    model.UpdateTriMain(45, true);
    EXPECT_EQ(model.TrayHint, QStringLiteral("45 % [Paused] - Tarnwell [command line mode]"));
    EXPECT_EQ(model.PauseJobCaption, QStringLiteral("Resume Job Execution"));
    EXPECT_FALSE(model.PauseJobEnabled);
    EXPECT_FALSE(model.BreakJobEnabled);
    model.UpdateTriMain(-1, false);
    EXPECT_EQ(model.TrayHint, QStringLiteral("Tarnwell [command line mode]"));
    EXPECT_EQ(model.PauseJobCaption, QStringLiteral("Pause Job Execution"));

    // Break: the analysis while it runs and is not breaking; else the report while it is made.
    struct Case {
        TJobWindowsState w;
        bool pause, brk;
        QStringList clicks;
    } cases[] = {
        {{true, true, false, false, false, false}, true, true, {"AnalysisBreakClick"}},
        {{true, true, true, true, true, false}, true, true, {"ReportStartClick"}},
        {{true, true, true, false, false, false}, true, false, {}},
        {{false, false, false, true, true, true}, false, false, {}},
    };
    for (const Case& c : cases) {
        windows = c.w;
        calls.clear();
        model.UpdateTriMain(10, false);
        EXPECT_EQ(model.PauseJobEnabled, c.pause);
        EXPECT_EQ(model.BreakJobEnabled, c.brk);
        model.BreakJobClick();
        EXPECT_EQ(calls, c.clicks);
    }

    // Twice: back where it began.
    model.ShowHideClick();
    EXPECT_FALSE(job.csHideApplication);
    EXPECT_EQ(model.ShowHideCaption, QStringLiteral("Hide Tarnwell"));
    model.ShowHideClick();
    EXPECT_TRUE(job.csHideApplication);
    EXPECT_EQ(model.ShowHideCaption, QStringLiteral("Show Tarnwell"));
    EXPECT_EQ(shown, (QList<bool>{true, false}));

    calls.clear();
    model.OpenItemEnabled = false;
    model.TrayDoubleClick();
    model.OpenItemEnabled = true;
    model.TrayDoubleClick();
    EXPECT_EQ(calls, QStringList{QStringLiteral("pmOpenClick")});

    // The help pages open as local files in the browser; a missing one is an error with its path.
    QList<QStringList> opened;
    model.Services.StartProgram = [&](const QString& program, const QStringList& args) {
        opened << (QStringList{program} + args);
        return true;
    };
    for (const auto& [action, file] : {std::pair{"HelpReadmeAction", "readme.htm"}, std::pair{"HelpTOCAction", "help/index.html"}}) {
        SCOPED_TRACE(action);
        const QString path = GetProgramFolder() + QLatin1String(file);
        opened.clear();
        if (QFileInfo::exists(path)) {
            EXPECT_TRUE(model.ExecuteHelpCommand(QLatin1String(action)));
            EXPECT_EQ(opened, (QList<QStringList>{{QStringLiteral("xdg-open"), path}}));
            continue;
        }
        try {
            model.ExecuteHelpCommand(QLatin1String(action));
            ADD_FAILURE() << "no error for a missing page";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("File %1 not found").arg(path));
        }
        EXPECT_TRUE(opened.isEmpty());
    }
    calls.clear();
    EXPECT_TRUE(model.ExecuteHelpCommand(QStringLiteral("miHelpSupportFeedback")));
    EXPECT_TRUE(model.ExecuteHelpCommand(QStringLiteral("aFeatInfoPanelCloseAll")));
    EXPECT_FALSE(model.ExecuteHelpCommand(QStringLiteral("NoSuchAction")));
    EXPECT_EQ(calls, (QStringList{"OpenWebLink:Feedback", "FeatureInfoPanelCloseAll"}));

    EXPECT_EQ(TMainFormModel::InstantHelpHintText(QStringLiteral(" Code Review "), true),
              QStringLiteral("Hide the instant help panel for the \"Code Review\" page"));
}

namespace {
class WholeRunLog : public MainFormTest, public ::testing::WithParamInterface<const char*> {};
} // namespace

TEST_P(WholeRunLog, StartupLogRunsOnThroughShowingClosingAndDestruction)
{
    writeCustomIni(QByteArray("[Custom]\r\nAppInitLog=") + GetParam() + "\r\n");
    start();
    SetAppRegistryOption(QStringLiteral("cbOpenLastProject.Checked"), QStringLiteral("1"));
    writeValue(QStringLiteral("\\Software\\Tarnwell"), [](reg::Registry& r) { r.WriteBool(QStringLiteral("ShowSplashOnStart"), true); });
    {
        TMainFormModel model;
        maintest::ManualClock clock;
        clock.install(model.Services);
        QStringList order;
        TDetailLoader loader;
        loader.Name = QStringLiteral("history");
        loader.Uninitialize = [&] { order << QStringLiteral("loader"); };
        model.DetailLoaders << loader;
        model.Services.Call = [&](const QString& r) {
            if (r == QLatin1String("FreeSQLiteDatabase"))
                order << r;
        };
        model.FormCreate();
        model.FormShow();
        QCoreApplication::processEvents();
        while (clock.fireNext()) {
        }
        ASSERT_TRUE(model.FormCloseQuery());
        model.FormClose();
        model.FormDestroy();
        EXPECT_EQ(order, (QStringList{"loader", "FreeSQLiteDatabase"}));
    }
    const QStringList lines = logLines(QStringLiteral("STARTUP\\MF\\"));
    if (QByteArray(GetParam()) != "1") {
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        return;
    }
    QStringList texts;
    for (int i = 0; i < lines.size(); ++i) {
        const QString prefix = QStringLiteral("STARTUP\\MF\\%1\\").arg(i + 1);
        ASSERT_TRUE(lines.at(i).startsWith(prefix)) << lines.at(i).toStdString();
        texts << lines.at(i).mid(prefix.size());
    }
    const int created = int(texts.indexOf(QStringLiteral("creating finished")));
    ASSERT_EQ(created, 76);
    const QStringList after = texts.mid(created + 1);
    const QStringList expectedStart = {"showing", "shown", "after showing", "history", "fill prj MRU", "after showing finished",
                                       "Startuptimer\\before", "Startup form before show", "Open last project",
                                       "open last project\\started", "open last project\\finished",
                                       "Startup form after show", "Startuptimer\\after", "delayed actions", "RN dialog",
                                       "updates and news", "vral", "opts upgrade", "delayed actions finished",
                                       "FormClose", "prj close", "on project closing\\started"};
    EXPECT_EQ(after.mid(0, expectedStart.size()), expectedStart);
    EXPECT_EQ(after.count(QStringLiteral("on project closing\\stop code explorer")), 0);
    const int finished = int(after.indexOf(QStringLiteral("on project closing\\finished")));
    ASSERT_GT(finished, 0);
    EXPECT_EQ(after.mid(finished + 1), (QStringList{"save parms", "FormClose_end", "FormDestroy", "FormDestroy_end"}));
}

INSTANTIATE_TEST_SUITE_P(AppInitLog, WholeRunLog, ::testing::Values("1", "0"));

namespace {

// A saved project with one script "s.sql" (code 2) in the model.
TSQLItem* addSavedScript(TMainFormModel& model, const QString& dir)
{
    model.FMySQLTree = twtest::newProject(dir + QStringLiteral("/c.tpj"));
    if (!model.FMySQLTree)
        return nullptr;
    TMySQLTree& tree = *model.FMySQLTree;
    TProjectTreeItem* node = tree.TreeView()->Top(0)->AddChild(QStringLiteral("s.sql"));
    auto* script = new TSQLItem(node, &tree, itSQLFile);
    TMySQLTree::UpdateProjectTreeItemDisplay(node);
    script->UpdateItemInProjectDB();
    script->SaveTextToFile(QStringLiteral("original text"));
    tree.SetProjectModifiedFlag(true);
    return tree.Save() ? script : nullptr;
}

} // namespace

TEST_F(MainFormTest, InstantHelpHintNotOverAModifiedScript)
{
    start();
    twtest::ProjectServices project;
    TMainFormModel model;
    TSQLItem* script = addSavedScript(model, maintest::freshDir(QStringLiteral("hint")));
    ASSERT_TRUE(script);
    EXPECT_TRUE(TMainFormModel::InstantHelpHintAllowed(nullptr));
    EXPECT_TRUE(TMainFormModel::InstantHelpHintAllowed(script));
    SetItemCodeStatus(script->ProjectTreeItem(), isModified, true);
    EXPECT_FALSE(TMainFormModel::InstantHelpHintAllowed(script));
    writeValue(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Bottom Info Panel"),
               [](reg::Registry& r) { r.WriteString(QStringLiteral("misc-modified-script"), QStringLiteral("0")); });
    EXPECT_TRUE(TMainFormModel::InstantHelpHintAllowed(script));
    model.FMySQLTree->FreeSQLiteDatabase();
}

TEST_F(MainFormTest, ClosingAHiddenAutoSavingJobDropsNothingAndCancelDropsTheWorkingCopies)
{
    start();
    twtest::ProjectServices project;
    const QString dir = maintest::freshDir(QStringLiteral("cancel"));
    TMainFormModel model;
    TSQLItem* script = addSavedScript(model, dir);
    ASSERT_TRUE(script);
    TMySQLTree& tree = *model.FMySQLTree;
    ASSERT_TRUE(QFileInfo::exists(dir + QStringLiteral("/c/00000002.txt")));
    model.ProjectsComboIndex = 0;

    // A hidden job that saves by itself: closing asks nothing and keeps the work.
    TCommandScript job;
    job.csDoit = true;
    job.csHideApplication = true;
    job.csAutoSave = true;
    model.Job = &job;
    script->VersionHolder().AddNewVersion(QStringLiteral("two"), QStringLiteral("2"));
    const QString workingCopy = dir + QStringLiteral("/c/00000002.2.tmp");
    ASSERT_TRUE(QFileInfo::exists(workingCopy));
    tree.SetState(tsDirty);
    EXPECT_FALSE(model.NeedsSaveOnExit());
    EXPECT_TRUE(model.FormCloseQuery());
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(project.texts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(workingCopy));

    // Outside the job the user's "No" drops the working copies and leaves the project saved.
    model.Job = nullptr;
    EXPECT_TRUE(model.NeedsSaveOnExit());
    EXPECT_TRUE(model.SaveChangesPromptText().startsWith(QLatin1String("<html><p>The Project \"%s\" has been modified.")));
    model.CancelProjectSaving();
    EXPECT_FALSE(QFileInfo::exists(workingCopy));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/c/00000002.txt")));
    EXPECT_EQ(tree.State(), tsSaved);
    EXPECT_FALSE(model.NeedsSaveOnExit());
    tree.FreeSQLiteDatabase();
}

TEST(MainFormSessionHost, TheSessionReportsToTheWindowWhileItLives)
{
    OracleSessionDouble session;
    TWindowSessionHost host;
    TDM dm(session, &host);
    TMainFormModel model;
    model.Services.MeasureStatusHtml = measure;
    QStringList shown;
    model.Services.ShowExceptionBox = [&](const QString& m) { shown << m; };
    host.Attach(&model);
    TDBType type{QStringLiteral("Development")};
    host.SetStatusBarConnectionType(&type);
    host.SetMainStatus(MainStatus::Connection, QStringLiteral(" Connected: scott@orcl"));
    EXPECT_EQ(model.StatusPanel(MainStatus::Connection).Text, QStringLiteral(" Connected: scott@orcl"));
    EXPECT_EQ(model.ConnectionType, &type);
    host.HandleAppException(dm, rtl::Exception(QStringLiteral("ORA-00942: table or view does not exist")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("ORA-00942: table or view does not exist")});
    // Detached, the host keeps the text for itself and the window's model hears nothing more.
    host.Attach(nullptr);
    host.SetMainStatus(MainStatus::Connection, QString());
    EXPECT_EQ(model.StatusPanel(MainStatus::Connection).Text, QStringLiteral(" Connected: scott@orcl"));
    EXPECT_TRUE(host.MainStatusText(MainStatus::Connection).isEmpty());
}

TEST_F(MainFormTest, ActionsAreCountedWhileTheUsageLockIsOpen)
{
    start();
    SetUsageLogLockFolder(maintest::freshDir(QStringLiteral("usage-lock")));
    OpenUsageLogLock();
    {
        TMainFormModel model;
        model.FormCreate();
        model.ExecuteAction(QStringLiteral("HelpCheckForNewsAction"));
        model.ExecuteAction(QStringLiteral("OQkAction"));
        TExecutedActionLog log;
        EXPECT_EQ(log.Read(QStringLiteral("TForm1"), QStringLiteral("OnlineSupportDeskAction")).alClicks, 2);
    }
    CloseUsageLogLock();
    SetUsageLogLockFolder({});
    // Without the lock the window makes no log and counts nothing.
    TMainFormModel model;
    model.FormCreate();
    model.ExecuteAction(QStringLiteral("aNothing"));
    SetUsageLogLockFolder(maintest::freshDir(QStringLiteral("usage-lock")));
    OpenUsageLogLock();
    EXPECT_FALSE(TExecutedActionLog().Read(QStringLiteral("TForm1"), QStringLiteral("aNothing")).alResult);
    CloseUsageLogLock();
    SetUsageLogLockFolder({});
}
