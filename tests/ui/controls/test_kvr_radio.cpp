// The radio group with its drawn items and the single radio button.
#include "Grab.h"
#include "ui/controls/KvrRadioButton.h"
#include "ui/controls/KvrRadioGroup.h"

#include "platform/rtl/Exception.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;
using RG = TKvrCustomRadioGroup;

TEST(KvrRadioGroup, ColumnsIndexAndLoading)
{
    QWidget host;
    host.resize(420, 200);
    RG group(&host);
    group.setObjectName("RadioGroup1");
    group.setGeometry(10, 10, 400, 180);
    group.setCaption("Export format");
    group.setColumns(3);
    group.Items().Add({"HTML", "PDF", "<html><b>Excel</b> workbook", "CSV", "XML", "JSON", "Plain text"},
                      RG::Scope::Caption);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const TRadioLayout& L = group.ItemsLayout();
    ASSERT_EQ(L.Rows.size(), 3u);
    EXPECT_EQ(L.Rows[0].back(), 2);
    EXPECT_EQ(L.Rows[1].back(), 5);
    EXPECT_EQ(L.Rows[2].back(), 6);

    EXPECT_EQ(group.ItemIndex(), -1);
    try {
        group.setItemIndex(7);
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "Index (7) is out of bounds");
    }
    group.setItemIndex(2);
    EXPECT_EQ(group.ItemChecked(), group.Items().GetItemByIndex(2));
    group.setItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.ItemChecked(), nullptr);

    // a form loading items with none checked checks item 0
    RG loaded(&host);
    loaded.BeginLoading();
    loaded.Items().Add({"a", "b"}, RG::Scope::Alias);
    loaded.Loaded();
    EXPECT_EQ(loaded.ItemIndex(), 0);

    group.setItemIndex(4);
    QTest::mouseMove(&group, L.Items[4].Button.toQRect().center());
    group.grab().save(grabPath("radio_group_columns"));

    try {
        group.Items().GetItemByAlias("nope");
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "There is no such button with alias: \"nope\" in \"RadioGroup1\"!");
    }
}

TEST(KvrRadioGroup, ChangeEventWaitsForTheBatchEnd)
{
    QWidget host;
    host.resize(220, 140);
    RG group(&host);
    group.setGeometry(0, 0, 200, 130);
    group.setCaption("Mode");
    group.Items().Add({"one", "two", "three"}, RG::Scope::Caption);
    int changes = 0;
    group.Items().OnChange = [&](RG*, RG::ItemsChangeEvent e) {
        EXPECT_EQ(e, RG::ItemsChangeEvent::Checked);
        ++changes;
    };
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    group.Items().GetItemByIndex(1)->setChecked(true); // by code: nothing yet
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(group.ItemIndex(), 1);
    const QPoint third = group.ItemsLayout().Items[2].Caption.toQRect().center();
    QTest::mouseClick(&group, Qt::LeftButton, {}, third);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    QTest::mouseClick(&group, Qt::LeftButton, {}, third); // already checked
    EXPECT_EQ(changes, 1);

    group.setItemIndex(0); // silenced by default
    EXPECT_EQ(changes, 1);
    group.Items().setOptions(group.Items().Options() & ~RG::ibit(RG::ItemsOption::ItemIndexSetSilenced));
    group.setItemIndex(1);
    EXPECT_EQ(changes, 2);

    // a shown, unchecked header box keeps the items from the mouse
    group.setShowCheckbox(true);
    QTest::mouseClick(&group, Qt::LeftButton, {}, third);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.setChecked(true);
    QTest::mouseClick(&group, Qt::LeftButton, {}, third);
    EXPECT_EQ(group.ItemIndex(), 2);

    group.Items().SetCaptions({"x"}); // wrong count: nothing
    EXPECT_EQ(group.Items().GetItemByIndex(0)->Caption(), "one");
    group.Items().GetItemByIndex(0)->setAlias("gone");
    group.Items().GetItemByIndex(2)->setAlias("gone");
    group.Items().Remove({"gone"}, RG::Scope::Alias);
    EXPECT_EQ(group.Items().Count(), 1);
    EXPECT_EQ(group.Items().IndexOf("two", RG::Scope::Caption), 0);
}

TEST(KvrRadioButton, ClickAutoSizeAndVeto)
{
    QWidget host;
    host.resize(240, 80);
    TKvrRadioButton a(&host), b(&host), empty(&host);
    a.setCaption("<html>Use <b>direct</b> connection");
    b.setCaption("Use TNS alias");
    a.setAutoSize(true);
    b.setAutoSize(true);
    a.move(8, 8);
    b.move(8, 30);
    empty.move(8, 52);
    empty.setCaptionIdent(6);
    empty.setAutoSize(true);
    EXPECT_EQ(empty.width(), 13 + 6);
    EXPECT_EQ(empty.height(), 13);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    int clicks = 0;
    a.OnClick = [&](TKvrCustomRadioButton*, bool&) { ++clicks; };
    const QPoint onCaption = a.RectOf(TKvrCustomRadioButton::ControlType::Caption).toQRect().center();
    QTest::mouseClick(&a, Qt::LeftButton, {}, onCaption);
    EXPECT_TRUE(a.Checked());
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&a, Qt::LeftButton, {}, onCaption);
    EXPECT_EQ(clicks, 1); // a checked button clicked again: nothing
    EXPECT_TRUE(a.Checked());

    b.OnClick = [&](TKvrCustomRadioButton*, bool& newState) { newState = false; };
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(b.Checked());
    EXPECT_TRUE(a.Checked()); // no group message either
    b.OnClick = nullptr;
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(a.Checked());
    host.grab().save(grabPath("radio_buttons"));
}
