// Menu buttons and the split pair, the find dialog and the wait cursor.
#include "Grab.h"
#include "ui/controls/KvrFindDialog.h"
#include "ui/controls/MenuBitBtns.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tw::ui;

TEST(MenuBitBtn, ClickThenMenuBelowTheLeftEdge)
{
    QWidget form;
    form.resize(300, 120);
    TMenuBitBtn button(&form);
    button.setText("Export");
    button.setGeometry(20, 20, 90, 26);
    QMenu menu;
    menu.addAction("HTML");
    menu.addAction("Excel");
    button.setActiveMenu(&menu);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    int clicks = 0;
    bool menuOpenAtClick = true;
    button.OnClick = [&](TUngroupedBitBtn*) {
        ++clicks;
        menuOpenAtClick = menu.isVisible();
    };
    QPoint where(-1, -1);
    int opened = 0;
    QTimer::singleShot(100, &menu, [&] {
        where = menu.pos();
        ++opened;
        menu.close();
    });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(menuOpenAtClick);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(where, button.mapToGlobal(QPoint(0, button.height())));

    // a right release opens nothing; a release outside neither clicks nor opens
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(clicks, 1);
    button.click(); // a keyboard or code click still works
    EXPECT_EQ(clicks, 2);
    button.setGroupIndex(3);
    EXPECT_EQ(button.GroupIndex(), 0);
}

TEST(MenuBitBtn, SplitPairAlignsAndSharesEnabling)
{
    QWidget form;
    form.resize(300, 120);
    TLinkedBitBtn main(&form);
    main.setText("Validate");
    main.setGeometry(20, 40, 90, 26);
    TLinkedMenuBitBtn arrow(&form);
    main.setMenuButton(&arrow);
    EXPECT_EQ(arrow.MasterButton(), &main);
    EXPECT_EQ(arrow.geometry(), QRect(20 + 90 - 1, 40, 15, 26));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    main.setGeometry(30, 50, 100, 30);
    EXPECT_EQ(arrow.geometry(), QRect(129, 50, 15, 30));
    arrow.setGeometry(0, 0, 15, 10); // its own bounds are replaced
    EXPECT_EQ(arrow.geometry(), QRect(129, 50, 15, 30));

    main.setEnabled(false);
    EXPECT_FALSE(arrow.isEnabled());
    arrow.setEnabled(true); // does not stick
    EXPECT_FALSE(arrow.isEnabled());
    main.setKeepMenuButtonEnabled(true);
    EXPECT_TRUE(arrow.isEnabled());
    main.setEnabled(true);
    main.setEnabled(false);
    EXPECT_TRUE(arrow.isEnabled());
    main.setKeepMenuButtonEnabled(false);
    EXPECT_FALSE(arrow.isEnabled());
    main.setEnabled(true);
    EXPECT_TRUE(arrow.isEnabled());

    // the menu of the arrow opens below the pair's left edge
    QMenu menu;
    menu.addAction("Validate all");
    arrow.setActiveMenu(&menu);
    EXPECT_EQ(arrow.GetMenuPoint(), QPoint(30 - 129, 80 - 50));

    // pressing the main button and releasing over the arrow clicks the main button, no menu
    int mainClicks = 0;
    main.OnClick = [&](TUngroupedBitBtn*) { ++mainClicks; };
    QTest::mousePress(&main, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(arrow.ControlCaptured());
    form.grab().save(grabPath("split_button_pressed"));
    QTest::mouseRelease(&main, Qt::LeftButton, {}, QPoint(105, 10));
    EXPECT_EQ(mainClicks, 1);
    EXPECT_FALSE(arrow.ControlCaptured());
    EXPECT_FALSE(menu.isVisible());
    form.grab().save(grabPath("split_button"));
}

TEST(KvrFindDialog, FindNextFollowsTheText)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    TKvrFindDialog dlg(&owner);
    int finds = 0;
    dlg.OnFind = [&](TKvrFindDialog*) { ++finds; };
    EXPECT_TRUE(dlg.Execute());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_TRUE(dlg.DownButton()->isChecked());
    EXPECT_EQ(dlg.Options & TKvrFindDialog::frDown, TKvrFindDialog::frDown);
    EXPECT_FALSE(dlg.FindNextButton()->isEnabled());

    QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return); // empty: nothing
    EXPECT_EQ(finds, 0);
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClicks(dlg.SearchEdit(), "p");
    EXPECT_TRUE(dlg.FindNextButton()->isEnabled());
    QTest::keyClick(dlg.SearchEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(dlg.FindNextButton()->isEnabled());

    int edits = 0;
    QObject::connect(dlg.SearchEdit(), &QLineEdit::textChanged, [&] { ++edits; });
    dlg.setFindText("pkg_util");
    dlg.setFindText("pkg_util"); // the same text: the edit is left alone
    EXPECT_EQ(edits, 1);
    QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
    QTest::mouseClick(dlg.FindNextButton(), Qt::LeftButton);
    EXPECT_EQ(finds, 2);

    QTest::mouseClick(dlg.UpButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.Options & TKvrFindDialog::frDown, 0u);
    dlg.grab().save(grabPath("find_dialog"));
    QTest::keyClick(dlg.SearchEdit(), Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(WaitCursor, NestedScopesEndWithTheCursorBefore)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        IWaitCursor outer = WaitCursor();
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            IWaitCursor inner = WaitCursor();
            IWaitCursor shared = inner; // held twice, released once
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
