#include "Grab.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "project/model/ProjectHost.h"
#include "ui/dialogs/HtmlLabel.h"
#include "ui/dialogs/MessageForm.h"
#include "ui/dialogs/MessageResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;

namespace {

MessageBoxRequest request(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    MessageBoxRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    return r;
}

// Runs `act` on the modal box once it is up.
void whenModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no modal box";
            return;
        }
        act(w);
    });
}

int g_lang = 0;
int lang() { return g_lang; }

} // namespace

TEST(MessageForm, KeysPressTheRoleButtons)
{
    struct Case {
        TMsgDlgButtons set;
        Qt::Key key;
        int result; // 0: still open
    } cases[] = {
        {mbYesNoCancel, Qt::Key_Return, mrYes}, {mbYesNoCancel, Qt::Key_Escape, mrCancel},
        {mbYesNo, Qt::Key_Escape, mrNo},        {mbOKOnly, Qt::Key_Escape, mrOk},
        {mbOKOnly, Qt::Key_Return, mrOk},       {mbAbortRetryIgnore, Qt::Key_Return, mrRetry},
        {mbAbortRetryIgnore, Qt::Key_Escape, 0}, {btnSet(mbHelp), Qt::Key_Escape, 0},
        {btnSet(mbHelp), Qt::Key_Return, 0},
    };
    for (const Case& c : cases) {
        TMessageForm form(request("Go on?", mtConfirmation, c.set));
        form.show();
        form.setFocus();
        QTest::keyClick(&form, c.key);
        EXPECT_EQ(form.result(), c.result) << c.set << " " << c.key;
        EXPECT_EQ(form.isVisible(), c.result == 0) << c.set;
    }
}

TEST(MessageForm, HelpAloneClosesOnlyThroughTheTitleBar)
{
    int helps = 0;
    messageBoxHost().showHelp = [&helps](int, const QString&) { ++helps; };
    whenModal([](QWidget* w) {
        w->findChild<QPushButton*>("Help")->click();
        EXPECT_TRUE(w->isVisible());
        w->close();
    });
    EXPECT_EQ(ShowMessageBox("Help only", mtInformation, btnSet(mbHelp), 17), mrCancel);
    EXPECT_EQ(helps, 1);
    messageBoxHost().showHelp = nullptr;
}

TEST(MessageForm, CustomCaptionsAnswerByKind)
{
    const QStringList five{"Save", "Discard", "Merge", "Later", "Skip"};
    for (int i = 0; i < 5; ++i) {
        whenModal([i](QWidget* w) { w->findChildren<QPushButton*>().at(i)->click(); });
        EXPECT_EQ(ShowMessageBoxCustom("Pick", mtConfirmation, five), (QList<int>{6, 7, 1, 2, 3}).at(i));
    }
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(ShowMessageBoxCustom("Pick", mtConfirmation, five), mrOk); // the third
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ShowMessageBoxCustom("Pick", mtConfirmation, five), mrCancel); // the fourth

    // An eleventh caption lands on Help: it shows help and does not close.
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QStringLiteral("B%1").arg(i);
    whenModal([](QWidget* w) {
        auto* help = w->findChild<QPushButton*>("Help");
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), "B11");
        help->click();
        EXPECT_TRUE(w->isVisible());
        w->findChild<QPushButton*>("Yes")->click();
    });
    EXPECT_EQ(ShowMessageBoxCustom("Many", mtCustom, eleven), mrYes);
}

TEST(MessageForm, CtrlCCopiesTheWholeBox)
{
    TMessageForm form(request("a<b", mtWarning, mbYesNo));
    form.show();
    QClipboard* cb = QGuiApplication::clipboard();
    cb->setText("before");
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cb->text(), "before");
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    const QString h(27, u'-');
    EXPECT_EQ(cb->text(), h + "\r\nWarning\r\n" + h + "\r\n<html><p>a&lt;b</p>\r\n" + h + "\r\nYes   No   \r\n" + h + "\r\n");
    EXPECT_TRUE(form.isVisible());
}

TEST(MessageForm, RussianButtonsAndCheckBox)
{
    g_lang = 1;
    setLanguageIndexHook(&lang);
    MessageBoxRequest r = request("Сохранить изменения?", mtConfirmation, mbYesNoCancel);
    r.showCheckBox = true;
    TMessageForm form(r);
    QStringList captions;
    for (QPushButton* b : form.buttons())
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{"Да", "Нет", "Отмена"}));
    EXPECT_EQ(form.checkBox()->text(), "Больше не показывать это сообщение");
    EXPECT_EQ(form.windowTitle(), "Подтверждение");
    EXPECT_TRUE(grabWindow(form, "msgbox_russian_check"));
    g_lang = 0;
    setLanguageIndexHook(nullptr);
}

TEST(MessageForm, CheckStateTravelsBothWays)
{
    whenModal([](QWidget* w) {
        auto* cb = w->findChild<QCheckBox*>("CheckBox");
        EXPECT_TRUE(cb->isChecked());
        cb->setChecked(false);
        w->close(); // whatever closes the box
    });
    bool checked = true;
    EXPECT_EQ(ShowMessageBoxCheck("Again?", mtWarning, mbOKOnly, 0, checked), mrCancel);
    EXPECT_FALSE(checked);
}

TEST(MessageForm, LinksOpenDetailsAndPostListedMessages)
{
    QList<int> posted;
    messageBoxHost().postToMainWindow = [&posted](int id, QWidget*) { posted << id; };
    MessageBoxRequest r = request("<html>Upgrade the options?<br><a href=\"msg 1437\">Open Options</a> "
                                  "<a href=\"ExpandCollapse\" expanded=\"Hide Sample\" collapsed=\"Show Sample\">Show Sample</a>",
                                  mtConfirmation, mbYesNo);
    r.details1 = "<title>Sample</title><html>SELECT a,<br>&nbsp;&nbsp;b<br>FROM t";
    TMessageForm form(r);
    ASSERT_NE(form.expandButton(), nullptr);
    EXPECT_TRUE(form.expandButton()->isHidden()); // the message's own link does it
    const int collapsed = form.height();
    EXPECT_TRUE(grabWindow(form, "msgbox_details_collapsed"));
    form.handleLink("ExpandCollapse");
    EXPECT_TRUE(form.expanded());
    EXPECT_GT(form.height(), collapsed);
    EXPECT_TRUE(form.messageLabel()->caption().contains(">Hide Sample</a>"));
    EXPECT_TRUE(grabWindow(form, "msgbox_details_expanded"));
    form.handleLink("ExpandCollapse");
    EXPECT_EQ(form.height(), collapsed);
    EXPECT_TRUE(form.messageLabel()->caption().contains(">Show Sample</a>"));

    for (const char* t : {"msg 1437", "msg 16", "msg 1437x", "msg", "javascript:alert(1)"})
        form.handleLink(QString::fromLatin1(t));
    EXPECT_EQ(posted, QList<int>{1437});
    messageBoxHost().postToMainWindow = nullptr;
}

TEST(MessageForm, CountdownKeepsTheButtonsDisabled)
{
    MessageBoxRequest r = request("Read this first.", mtInformation, mbOKOnly);
    r.delaySeconds = 1;
    TMessageForm form(r);
    ASSERT_NE(form.timerLabel(), nullptr);
    EXPECT_EQ(form.timerLabel()->text(), "1");
    EXPECT_EQ(form.timerLabel()->parentWidget(), form.buttons().first()); // one button: inside it
    EXPECT_FALSE(form.buttons().first()->isEnabled());
    EXPECT_TRUE(grabWindow(form, "msgbox_countdown"));
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    QTest::qWait(1150);
    EXPECT_TRUE(form.buttons().first()->isEnabled());
    EXPECT_EQ(form.timerLabel()->text(), "");
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), mrOk);
}

TEST(MessageForm, LockedBoxHasNoRolesAndNoCloseBox)
{
    MessageBoxRequest r = request("Busy.", mtWarning, mbYesNo);
    r.locked = true;
    TMessageForm form(r);
    form.show();
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_Return);
    form.close();
    EXPECT_TRUE(form.isVisible());
    form.button(mbNo)->click();
    EXPECT_EQ(form.result(), mrNo);
}

TEST(MessageForm, PresenterShowsWindowsAndStaysHeadlessInHiddenJobs)
{
    InstallWidgetMessagePresenter();
    whenModal([](QWidget* w) { w->findChild<QPushButton*>("No")->click(); });
    EXPECT_EQ(AppMessageBox("Delete it?", mtConfirmation, mbYesNo), mrNo);
    CommandLineJobState().Active = true;
    CommandLineJobState().Silent = true;
    EXPECT_EQ(AppMessageBox("Delete it?", mtConfirmation, mbYesNoCancel), mrCancel); // no window, no wait
    CommandLineJobState() = {};
    setMessagePresenter(nullptr);
}

TEST(MessageForm, ResponderRecordsAndAnswers)
{
    TRecordingResponder responder;
    responder.answers = {mrYes};
    EXPECT_EQ(AppMessageBox("First", mtWarning, mbYesNo), mrYes);
    EXPECT_EQ(AppMessageDlgButtons("Second", mtConfirmation, {"A", "B", "C", "D"}), mrCancel);
    ASSERT_EQ(responder.boxes.size(), 2);
    EXPECT_EQ(responder.boxes[0].text, "First");
    EXPECT_EQ(responder.boxes[0].buttons, mbYesNo);
    EXPECT_EQ(responder.boxes[1].customCaptions.size(), 4);
}

TEST(MessageForm, Pictures)
{
    {
        MessageBoxRequest r = request("The project \"Billing\" has unsaved changes.\r\n\r\nSave them before closing?",
                                      mtWarning, mbYesNoCancel);
        r.showCheckBox = true;
        TMessageForm form(r);
        EXPECT_TRUE(grabWindow(form, "msgbox_warning_check"));
    }
    {
        TMessageForm form(request("Done", mtCustom, mbYesNo));
        const MsgSizeResult& s = form.sizeSearch();
        // A one-word message: the box is as wide as its buttons.
        EXPECT_GT(s.buttonGroupWidth, s.textWidth);
        const int cx = QFontMetrics(form.font()).horizontalAdvance(AverageCharSample()) / 52;
        EXPECT_EQ(form.width(), s.buttonGroupWidth + 2 * MulDiv(8, cx, 4));
        EXPECT_EQ(form.button(mbYes)->x(), (form.width() - s.buttonGroupWidth) / 2);
        EXPECT_TRUE(grabWindow(form, "msgbox_one_word"));
    }
    {
        MessageBoxRequest r = request("Stop the analysis?", mtConfirmation, mbYesNo);
        r.showCheckBox = true;
        r.checkBoxCaption = "<html>Stop <b>every</b> running analysis";
        TMessageForm form(r);
        EXPECT_EQ(form.checkBox()->text(), "Stop every running analysis");
        EXPECT_TRUE(grabWindow(form, "msgbox_html_check"));
    }
    {
        MessageBoxRequest r = request("<html>Tarnwell found <b>12</b> scripts with <i>errors</i>.<br>See the "
                                      "<a href=\"https://tarnwell.example/help\">help page</a>.",
                                      mtInformation, mbOKOnly);
        TMessageForm form(r);
        EXPECT_TRUE(grabWindow(form, "msgbox_html"));
    }
    {
        MessageBoxRequest r = request("The scripts below changed on disk. What should happen to them?", mtCustom, 0);
        r.customCaptions = {"Reload All", "Keep Mine", "Compare...", "Cancel", "Skip"};
        r.buttons = 0x1F;
        TMessageForm form(r);
        form.applyCustomButtons(r.customCaptions, -1, -1, true);
        EXPECT_TRUE(grabWindow(form, "msgbox_custom_autosize"));
    }
}
