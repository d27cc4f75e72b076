#include "Grab.h"
#include "app/ProgramSettings.h"
#include "common/AppHooks.h"
#include "support/TestSupport.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/dialogs/NameDialogs.h"
#include "ui/dialogs/SmallDialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;

namespace {

void whenModal(std::function<void(QWidget*)> act, int delay = 0)
{
    QTimer::singleShot(delay, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no modal window";
            return;
        }
        act(w);
    });
}

struct Folders {
    QString saveWs = WorkspacesFolder, saveJobs = CommandLineScriptsFolder, saveProjects = ProjectLocationFolder;
    Folders()
    {
        const QString base = twtest::scratchDir();
        WorkspacesFolder = base + "/Workspaces/";
        CommandLineScriptsFolder = base + "/Command Line Scripts/";
        ProjectLocationFolder = base + "/Data/";
        for (const QString& d : {WorkspacesFolder, CommandLineScriptsFolder, ProjectLocationFolder})
            QDir().mkpath(d);
    }
    ~Folders()
    {
        WorkspacesFolder = saveWs;
        CommandLineScriptsFolder = saveJobs;
        ProjectLocationFolder = saveProjects;
    }
};

} // namespace

TEST(NameRules, JobNames)
{
    Folders folders;
    QDir().mkpath(CommandLineScriptsFolder + "x");
    TRecordingResponder responder;
    struct Case {
        const char* name;
        bool ok;
        const char* message;
    } cases[] = {
        {"a/b", false, "Job Name must not contain the following characters: /\\?%*:|=\"<>"},
        {"x", false, "Job \"x\" already exists."},
        {"  x ", false, "Job \"x\" already exists."},
        {"   ", false, "Job Name cannot be empty"},
        {"line\nbreak", false, "Job Name must not contain the following characters: /\\?%*:|=\"<>"},
        {"nightly", true, nullptr},
    };
    for (const Case& c : cases) {
        responder.boxes.clear();
        EXPECT_EQ(ValidateJobName(QString::fromUtf8(c.name)), c.ok) << c.name;
        if (c.message) {
            ASSERT_EQ(responder.boxes.size(), 1) << c.name;
            EXPECT_EQ(responder.boxes[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(responder.boxes.isEmpty());
        }
    }
}

TEST(NameRules, WorkspaceNamesAskBeforeReplacing)
{
    Folders folders;
    QDir().mkpath(WorkspacesFolder + "Review");
    TRecordingResponder responder;
    EXPECT_FALSE(ValidateWorkspaceName("  "));
    EXPECT_EQ(responder.boxes.last().text, "Workspace Name cannot be empty");
    EXPECT_FALSE(ValidateWorkspaceName("a|b"));
    responder.answers = {mrYes, mrNo};
    EXPECT_TRUE(ValidateWorkspaceName(" Review "));
    EXPECT_EQ(responder.boxes.last().text,
              "The workspace \"Review\" already exists.\r\n\r\n Are you sure you want to replace it?");
    EXPECT_EQ(responder.boxes.last().buttons, mbYesNo);
    EXPECT_FALSE(ValidateWorkspaceName("Review"));
    EXPECT_TRUE(ValidateWorkspaceName("Fresh"));
}

TEST(NameDialog, ReturnsTheTrimmedWorkspaceName)
{
    Folders folders;
    TRecordingResponder responder;
    QString name = "  Layout 2 ";
    whenModal([](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>("cbNewProjectName");
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), "Zeta"); // the caller's order
        EXPECT_TRUE(grabWindow(*w, "name_dialog_workspace"));
        w->findChild<QPushButton*>("bOk")->click();
    });
    EXPECT_TRUE(AskWorkspaceName(nullptr, name, "Save Workspace As...", "Enter a workspace name", {"Zeta", "Alpha"},
                                 dtWorkspace));
    EXPECT_EQ(name, "Layout 2");
    EXPECT_TRUE(responder.boxes.isEmpty());
}

TEST(NameDialog, OkFollowsTheTextAndKeys)
{
    Folders folders;
    for (const char* f : {"b.tpj", "a.TPJ", "c.txt", "d.tpj.bak"}) {
        QFile file(ProjectLocationFolder + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TRecordingResponder responder;
    TFNewProjectName dlg;
    dlg.FDialogType = dtCLScript;
    dlg.Initialize();
    QStringList items;
    for (int i = 0; i < dlg.combo()->count(); ++i)
        items << dlg.combo()->itemText(i);
    EXPECT_EQ(items, (QStringList{"a", "b"}));
    dlg.setName("");
    EXPECT_FALSE(dlg.okButton()->isEnabled());
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Return); // empty: nothing
    EXPECT_TRUE(dlg.isVisible());
    dlg.combo()->setEditText("   ");
    EXPECT_TRUE(dlg.okButton()->isEnabled()); // blanks are text
    dlg.okButton()->click();
    EXPECT_TRUE(dlg.isVisible()); // rejected as empty
    EXPECT_EQ(responder.boxes.last().text, "Job Name cannot be empty");
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(ShortcutAndImportDialogs, KeysAndResults)
{
    TTemplateForm t;
    t.setWindowTitle("Add Template");
    t.Edit1->setText("sel");
    t.Edit2->setText("SELECT * FROM");
    EXPECT_TRUE(grabWindow(t, "template_form"));
    QTest::keyClick(t.Edit2, Qt::Key_Return);
    EXPECT_EQ(t.result(), QDialog::Accepted);
    t.show();
    QTest::keyClick(t.Edit1, Qt::Key_Escape);
    EXPECT_EQ(t.result(), QDialog::Rejected);

    TImportDlg d;
    EXPECT_TRUE(grabWindow(d, "import_dialog"));
    const std::pair<QPushButton*, int> cases[] = {
        {d.NewScriptButton, 20}, {d.AddToScriptButton, 21}, {d.ReplaceScriptButton, 23}, {d.CancelButton, 2}};
    for (const auto& [button, result] : cases) {
        d.show();
        button->click();
        EXPECT_EQ(d.result(), result);
    }
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), 2);
}

TEST(TimestampText, SplitsAndBuildsOracleTimestamps)
{
    const TimestampParts tz = SplitTimestampText(kOraTimestampTZ, "16.12.2026 13:45:07,123456 +02:00");
    EXPECT_EQ(tz.precision, 6);
    EXPECT_EQ(tz.fraction, 123456);
    EXPECT_EQ(tz.zoneHours, 2);
    EXPECT_EQ(tz.zoneMinutes, 0);
    EXPECT_EQ(tz.dateTimeText, "16.12.2026 13:45:07");
    const rtl::TDateTime dt = TimestampDefaultDateTime(tz, 1.0);
    EXPECT_EQ(BuildTimestampText(dt, true, tz.fraction, tz.precision, true, tz.zoneHours, tz.zoneMinutes),
              "16.12.2026 13:45:07,123456 +02:00");

    EXPECT_EQ(ZoneText(-5, 30), "-5:30");
    EXPECT_EQ(ZoneHourField(-5), "-05");
    EXPECT_EQ(ZoneText(11, 0), "+11:00");
    const TimestampParts plain = SplitTimestampText(kOraTimestamp, " 01.02.2020 03:04:05 ");
    EXPECT_EQ(plain.fractionText, "");
    EXPECT_EQ(plain.precision, 9);
    EXPECT_EQ(BuildTimestampText(TimestampDefaultDateTime(plain, 1.0), true, 7, 3, false, 0, 0), "01.02.2020 03:04:05,007");
    // Unparsable or blank texts and non-numeric parts fall back.
    EXPECT_EQ(TimestampDefaultDateTime(SplitTimestampText(kOraTimestampLTZ, "garbage,xx"), 42.5), 42.5);
    EXPECT_EQ(SplitTimestampText(kOraTimestampLTZ, "garbage,xx").fraction, 0);
    EXPECT_EQ(SplitTimestampText(kOraTimestampTZ, "x y:z").zoneHours, 0);
    EXPECT_EQ(SplitTimestampText(12, "01.02.2020,5").dateTimeText, "");
    EXPECT_EQ(LimitTimeField("27", 23), "23");
    EXPECT_EQ(LimitTimeField("ab", 59), "");
}

TEST(CalendarPopup, ConfirmingUnchangedKeepsTheTail)
{
    QString text = "16.12.2026 13:45:07,123456 +02:00";
    QTimer::singleShot(50, [] {
        TCalendarForm* c = TCalendarForm::current();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->fractionEdit()->text(), "123456");
        EXPECT_TRUE(c->zoneHourEdit()->isEnabled());
        EXPECT_TRUE(c->grab().save(grabPath("calendar_timestamp_tz")));
        // A second calendar while one is open: refused at once.
        QString other = "x";
        EXPECT_FALSE(TCalendarForm::ShowCalendarTimestamp(kOraTimestamp, other, 0, 0, false));
        c->okButton()->click();
    });
    EXPECT_TRUE(TCalendarForm::ShowCalendarTimestamp(kOraTimestampTZ, text, 100, 100, false));
    EXPECT_EQ(text, "16.12.2026 13:45:07,123456 +02:00");

    QString negative = "01.02.2020 03:04:05,5 -05:30";
    QTimer::singleShot(50, [] {
        TCalendarForm* c = TCalendarForm::current();
        EXPECT_EQ(c->zoneHourEdit()->text(), "-05");
        c->okButton()->click();
    });
    EXPECT_TRUE(TCalendarForm::ShowCalendarTimestamp(kOraTimestampTZ, negative, 0, 0, false));
    EXPECT_EQ(negative, "01.02.2020 03:04:05,5 -5:30");
}

TEST(CalendarPopup, ReadOnlyAndCancel)
{
    rtl::TDateTime dt = rtl::EncodeDateTime(2024, 2, 29, 8, 30, 0, 0);
    const rtl::TDateTime before = dt;
    QTimer::singleShot(50, [] {
        TCalendarForm* c = TCalendarForm::current();
        EXPECT_FALSE(c->okButton()->isEnabled());
        EXPECT_FALSE(c->todayButton()->isEnabled());
        EXPECT_TRUE(c->grab().save(grabPath("calendar_date_time")));
        QTest::keyClick(c->hours(), Qt::Key_Return); // read-only: no confirmation
        EXPECT_TRUE(c->isVisible());
        c->hours()->setValue(9);
        c->reset();
        EXPECT_EQ(c->hours()->value(), 8);
        QTest::keyClick(c, Qt::Key_Escape);
    });
    EXPECT_FALSE(TCalendarForm::ShowCalendar(dt, 0, 0, true));
    EXPECT_EQ(dt, before);

    QTimer::singleShot(50, [] {
        TCalendarForm* c = TCalendarForm::current();
        c->hours()->setValue(23);
        c->calendar()->setSelectedDate(QDate(2024, 3, 1));
        QTest::keyClick(c->hours(), Qt::Key_Return);
    });
    EXPECT_TRUE(TCalendarForm::ShowCalendar(dt, 0, 0, false));
    EXPECT_EQ(dt, rtl::EncodeDateTime(2024, 3, 1, 23, 30, 0, 0));
}

TEST(GoToLine, LimitsToTheUnfoldedLines)
{
    EXPECT_EQ((EditorLines{120, true, 300}).maxLine(), 300);
    EXPECT_EQ((EditorLines{120, false, 300}).maxLine(), 120);
    const std::pair<const char*, int> cases[] = {{"0", -1}, {"-3", -1}, {"12a", -1}, {" 42 ", 42}, {"300", 300}, {"301", -1}};
    for (const auto& [text, line] : cases)
        EXPECT_EQ(CheckLineNumber(QString::fromLatin1(text), 300), line) << text;

    TRecordingResponder responder;
    whenModal([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("eLineNumber");
        EXPECT_TRUE(grabWindow(*w, "goto_line"));
        edit->setText("301");
        w->findChild<QPushButton*>("bOK")->click();
        EXPECT_TRUE(w->isVisible());
        edit->setText("250");
        w->findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_EQ(AskGoToLine(nullptr, EditorLines{120, true, 300}), 250);
    ASSERT_EQ(responder.boxes.size(), 1);
    EXPECT_EQ(responder.boxes[0].text, "Line number must be between 1 and 300");
    whenModal([](QWidget* w) { w->findChild<QPushButton*>("bCancel")->click(); });
    EXPECT_EQ(AskGoToLine(nullptr, EditorLines{10, false, 0}), -1);
}

TEST(ChangePassword, EntriesMustMatch)
{
    TRecordingResponder responder;
    whenModal([](QWidget* w) {
        EXPECT_TRUE(grabWindow(*w, "change_password"));
        w->findChild<QLineEdit*>("eNewPassword")->setText("s3cret");
        w->findChild<QLineEdit*>("eVerPassword")->setText("s3cre");
        w->findChild<QPushButton*>("bOk")->click();
        EXPECT_TRUE(w->isVisible());
        w->findChild<QLineEdit*>("eVerPassword")->setText("s3cret");
        w->findChild<QPushButton*>("bOk")->click();
    });
    QString password;
    EXPECT_TRUE(ShowChangePasswordDialog("ORA-28002: the password will expire within 7 days", 0, password));
    EXPECT_EQ(password, "s3cret");
    ASSERT_EQ(responder.boxes.size(), 1);
    EXPECT_EQ(responder.boxes[0].text, "Passwords mismatch");
    whenModal([](QWidget* w) { w->findChild<QPushButton*>("bCancel")->click(); });
    QString none = "keep";
    EXPECT_FALSE(ShowChangePasswordDialog("ORA-28001: the password has expired", 1, none));
    EXPECT_EQ(none, "keep");
}

TEST(RegistrationNotice, AnswersYesAfterThreeSeconds)
{
    TNoticeCountdown c;
    int ticks = 0;
    while (!c.tick())
        ++ticks;
    EXPECT_EQ(ticks + 1, 30);

    int askMeIn = 5;
    QTimer::singleShot(100, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->grab().save(grabPath("registration_notice"));
    });
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ShowSupportRegistrationReminder("Register with the Online Support Desk to receive messages?", askMeIn), mrYes);
    EXPECT_GE(t.elapsed(), 2900);
    EXPECT_EQ(askMeIn, -1);

    whenModal([](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Return); // the default button is hidden
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
    }, 50);
    EXPECT_EQ(ShowSupportRegistrationReminder("Register?", askMeIn), mrNo);

    TFOSDRegConfirmationDlg d("Register?");
    d.chooseInterval(1);
    EXPECT_EQ(d.result(), 4);
    EXPECT_EQ(d.FAskMeIn, 1);
}

TEST(HelpForwarding, SmallDialogsSendHelpToTheMainWindow)
{
    QList<int> seen;
    SetApplicationHelpHandler([&seen](quint16 command, qintptr, bool& callHelp) {
        seen << -int(command); // the handler from before
        callHelp = true;
        return true;
    });
    SetMainWindowHelpSink([&seen](int message, quint16 command, qintptr data) { seen << message << command << int(data); });
    bool callHelp = false;
    {
        TGoLineForm form(nullptr, EditorLines{10, false, 0});
        EXPECT_TRUE(ApplicationHelp(1, 77, callHelp));
        EXPECT_FALSE(callHelp);
        {
            TFChangePassword nested("m", 0);
            EXPECT_TRUE(ApplicationHelp(2, 5, callHelp));
        }
        EXPECT_TRUE(ApplicationHelp(3, 6, callHelp));
    }
    EXPECT_TRUE(ApplicationHelp(4, 0, callHelp));
    EXPECT_TRUE(callHelp);
    EXPECT_EQ(seen, (QList<int>{0x413, 1, 77, 0x413, 2, 5, 0x413, 3, 6, -4}));
    // Without a main window the request is not taken.
    SetMainWindowHelpSink({});
    {
        TFOSDRegConfirmationDlg notice("x");
        EXPECT_FALSE(ApplicationHelp(5, 0, callHelp));
    }
    SetApplicationHelpHandler({});
}

TEST(CalendarPopup, APressOutsideCancelsAndInsideKeepsItOpen)
{
    rtl::TDateTime dt = rtl::EncodeDateTime(2025, 6, 1, 12, 0, 0, 0);
    QTimer::singleShot(50, [] {
        TCalendarForm* c = TCalendarForm::current();
        ASSERT_NE(c, nullptr);
        c->hours()->setValue(15);
        // Between the panels: still open.
        QTest::mousePress(c, Qt::LeftButton, {}, QPoint(c->width() - 2, c->height() - 2));
        EXPECT_TRUE(c->isVisible());
        QTest::mousePress(c, Qt::LeftButton, {}, QPoint(c->width() + 40, c->height() + 40));
    });
    EXPECT_FALSE(TCalendarForm::ShowCalendar(dt, 0, 0, false));
    EXPECT_EQ(dt, rtl::EncodeDateTime(2025, 6, 1, 12, 0, 0, 0));
}
