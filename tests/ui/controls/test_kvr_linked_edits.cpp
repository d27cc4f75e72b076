// The linked button beside its associate, the edit with buttons and the password edit.
#include "Grab.h"
#include "ui/controls/KvrEdits.h"
#include "ui/controls/KvrLinkedButton.h"
#include "ui/controls/SharedImages.h"

#include "platform/rtl/Exception.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;

TEST(KvrLinkedButton, FollowsItsAssociate)
{
    QWidget form;
    form.resize(300, 120);
    QLineEdit edit(&form), other(&form);
    edit.setGeometry(100, 50, 120, 21);
    other.setGeometry(10, 90, 80, 15);
    TKvrLinkedButton button(&form);
    button.setObjectName("LinkedButton1");
    button.setImages(&TSharedImages::Instance().il11x11Buttons);
    button.setImageIndex(TSharedImages::Refresh);
    int clicks = 0;
    button.OnClick = [&](TKvrLinkedButton*) { ++clicks; };

    button.setAssociate(&edit);
    EXPECT_EQ(button.geometry(), QRect(224, 52, 15, 15));
    form.show(); // a hidden widget's moves are reported when it is shown
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    edit.move(110, 60);
    EXPECT_EQ(button.pos(), QPoint(234, 62));
    edit.resize(100, 21);
    EXPECT_EQ(button.pos(), QPoint(214, 62));

    try {
        button.setAssociate(&button);
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "You can not establish an association to itself. [LinkedButton1]");
    }

    QTest::mouseMove(&button, QPoint(7, 7));
    form.grab().save(grabPath("linked_button"));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(7, 7));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 7)); // released outside: no click
    EXPECT_EQ(clicks, 1);

    // a second associate: the first one no longer moves the button
    button.resize(15, 20);
    button.setAssociate(&other);
    EXPECT_EQ(button.pos(), QPoint(94, 87)); // 20 high against 15: top - 3
    edit.move(0, 0);
    EXPECT_EQ(button.pos(), QPoint(94, 87));
    button.setMargin(-2);
    EXPECT_EQ(button.Margin(), -1);
}

TEST(KvrEdit, ButtonsAndTheWholeTextTooltip)
{
    QWidget form;
    form.resize(300, 80);
    TKvrEdit edit(&form);
    edit.setGeometry(10, 10, 120, 24);
    edit.setImages(&TSharedImages::Instance().il16x16Buttons);
    edit.RightButton()->setImageIndex(TSharedImages::Close);
    edit.RightButton()->show();
    edit.LeftButton()->setImageIndex(TSharedImages::Refresh);
    edit.LeftButton()->show();
    edit.UpdateButtons();
    edit.setTextHint("Search objects");
    int rightClicks = 0;
    edit.OnRightButtonClick = [&](TKvrCustomEdit*) { ++rightClicks; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // both glyphs at the right end, the text kept clear of them
    EXPECT_EQ(edit.RightButton()->geometry().right(), 120 - 4 - 1);
    EXPECT_EQ(edit.LeftButton()->geometry().right() + 1, edit.RightButton()->geometry().left());
    EXPECT_EQ(edit.textMargins().right(), 4 + 2 * 16);
    form.grab().save(grabPath("edit_with_buttons"));
    QTest::mouseClick(edit.RightButton(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(rightClicks, 1);

    // a text wider than the edit is shown whole below it, or above it at the screen's bottom
    edit.setText("SELECT owner, object_name FROM all_objects WHERE status = 'INVALID'");
    edit.setHintScreen(QRect(0, 0, 4000, 4000));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&edit, &enter);
    EXPECT_EQ(edit.AutoHintText(), edit.text());
    const QPoint below = edit.mapToGlobal(QPoint(0, edit.height()));
    EXPECT_EQ(edit.AutoHintRect().topLeft(), below);
    const QPoint top = edit.mapToGlobal(QPoint(0, 0));
    edit.setHintScreen(QRect(0, 0, 4000, top.y() + edit.height() + 5));
    QCoreApplication::sendEvent(&edit, &enter);
    EXPECT_EQ(edit.AutoHintRect().bottom() + 1, top.y() - 4);
    edit.setText("short");
    EXPECT_TRUE(edit.AutoHintText().isEmpty());
    QEvent leave(QEvent::Leave);
    edit.setText(edit.text().repeated(20));
    QCoreApplication::sendEvent(&edit, &leave);
    EXPECT_TRUE(edit.AutoHintText().isEmpty());
}

TEST(KvrPasswordEdit, EyeSourceAndPeeking)
{
    QWidget form;
    form.resize(260, 60);
    TKvrPasswordEdit pw(&form), next(&form);
    pw.setGeometry(10, 10, 180, 24);
    next.setGeometry(10, 36, 180, 20);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    pw.setFocus();
    ASSERT_TRUE(pw.hasFocus());

    // a stored password: no eye, whatever the user does short of replacing it
    pw.setText("tiger");
    EXPECT_EQ(pw.InitialState(), TPasswordSource::State::FromProp);
    EXPECT_FALSE(pw.EyeVisible());
    QTest::keyClick(&pw, Qt::Key_Left);
    QTest::keyClick(&pw, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&pw, Qt::Key_V); // V alone does not count
    EXPECT_EQ(pw.text(), "v");
    EXPECT_FALSE(pw.EyeVisible());
    QTest::keyClick(&pw, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText("scott");
    QTest::keyClick(&pw, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pw.text(), "scott");
    EXPECT_TRUE(pw.EyeVisible());

    // Backspace that empties a stored password makes it the user's
    next.setText("lion");
    next.setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&next, Qt::Key_Backspace);
    EXPECT_EQ(next.InitialState(), TPasswordSource::State::FromKB);
    EXPECT_FALSE(next.EyeVisible());
    QTest::keyClicks(&next, "x");
    EXPECT_TRUE(next.EyeVisible());
    next.clearFocus();
    EXPECT_FALSE(next.EyeVisible());

    // peeking: clear text shown, nothing for other readers
    pw.setFocus();
    ASSERT_TRUE(pw.EyeVisible());
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(&pw);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->text(QAccessible::Value), pw.displayText());
    EXPECT_NE(pw.displayText(), "scott");
    QTest::mousePress(pw.LeftButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(pw.Peeking());
    EXPECT_EQ(pw.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(pw.WindowText(), "");
    EXPECT_EQ(acc->text(QAccessible::Value), "");
    form.grab().save(grabPath("password_edit_peeking"));
    QTest::mouseRelease(pw.LeftButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(pw.Peeking());
    EXPECT_EQ(pw.echoMode(), QLineEdit::Password);
    EXPECT_EQ(pw.WindowText(), "scott");

    // the check box image toggles and reports once per click
    pw.setShowCheckbox(true);
    int boxClicks = 0;
    pw.OnCheckboxClick = [&](TKvrCustomPasswordEdit*) { ++boxClicks; };
    QTest::mouseClick(pw.RightButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(pw.Checked());
    EXPECT_EQ(boxClicks, 1);
    QTest::mouseClick(pw.RightButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(pw.Checked());
    EXPECT_EQ(boxClicks, 2);
    pw.setChecked(true);
    EXPECT_EQ(boxClicks, 2);
    form.grab().save(grabPath("password_edit"));
}
