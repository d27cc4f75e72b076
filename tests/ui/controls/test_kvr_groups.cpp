// Radio groups across containers.
#include "ui/controls/KvrGroupBox.h"
#include "ui/controls/KvrGrouping.h"
#include "ui/controls/KvrRadioButton.h"

#include "platform/rtl/Exception.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace tw::ui;

TEST(KvrGroup, ErrorTexts)
{
    QWidget form;
    QWidget panel(&form);
    TKvrRadioButton onPanel(&panel);
    TKvrRadioButton orphan; // no parent, no owner
    TKvrRadioButton ownedByPainted(&panel);
    SetKvrOwner(&ownedByPainted, &onPanel);
    std::intptr_t p2 = 0;

    struct Case {
        QWidget* sender;
        TKvrGroupIndex gi;
        int code;
        std::intptr_t p1;
        std::intptr_t* p2;
        const char* message;
    } cases[] = {
        {&orphan, 5, GNM_CHECKED, 0, nullptr, "TKvrGroup.Notify: ASender should have be owned!"},
        {&orphan, 5, GNM_SET_CHECKED, 0, nullptr, "TKvrGroup.Notify: ASender should have be owned!"},
        {&ownedByPainted, 5, GNM_CHECKED, 0, nullptr,
         "TKvrGroup.Notify: ASender should have be owned by a TWinControl!"},
        {&onPanel, 0, GNM_GET_CHECKED, 0, &p2,
         "TKvrGroup.Notify: ASender should be a TWinControl parent for a control you want set/get check!"},
        {&orphan, 0, GNM_CHECKED, 0, nullptr, "TKvrGroup.Notify: ASender should have a parent!"},
        {&onPanel, 5, GNM_SET_CHECKED, 1, nullptr,
         "TKvrGroup.Notify: GNM_SET_CHECKED should be used with GI_OLD_BEHAVIOR only!"},
        {&panel, 0, GNM_SET_CHECKED, -1, nullptr,
         "TKvrGroup.Notify: p1 should be >= 0 when used with GNM_SET_CHECKED."},
        {&onPanel, 5, GNM_GET_CHECKED, 0, &p2,
         "TKvrGroup.Notify: GNM_GET_CHECKED should be used with GI_OLD_BEHAVIOR only!"},
        {&panel, 0, GNM_GET_CHECKED, 0, nullptr, "TKvrGroup.Notify: p2: PNativeInt expected to be assigned!"},
    };
    for (const Case& c : cases) {
        try {
            TKvrGroup::Notify(c.sender, c.gi, c.code, c.p1, c.p2);
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(KvrGroup, ScopesOfGroupZeroAndOfANonZeroGroup)
{
    QWidget form;
    QWidget left(&form), right(&form), nested(&right), deeper(&nested);
    TKvrRadioButton a1(&left), a2(&left), b1(&right);
    a1.setChecked(true);
    b1.setChecked(true); // another panel: a1 stays
    EXPECT_TRUE(a1.Checked());
    a2.setChecked(true);
    EXPECT_FALSE(a1.Checked());
    EXPECT_TRUE(b1.Checked());

    TKvrRadioButton g1(&left), g2(&nested), g3(&deeper);
    for (TKvrRadioButton* b : {&g1, &g2, &g3})
        b->setGroupIndex(5);
    g1.setChecked(true);
    g3.setChecked(true);
    EXPECT_FALSE(g1.Checked());
    g2.setChecked(true);
    EXPECT_FALSE(g3.Checked());
    EXPECT_TRUE(a2.Checked()); // group 0 members are not touched
    EXPECT_TRUE(b1.Checked());
}

TEST(KvrGroup, SetAndGetByTag)
{
    QWidget panel;
    TKvrRadioButton r1(&panel), r2(&panel), r3(&panel);
    r1.setTag(10);
    r2.setTag(20);
    r3.setTag(-1);
    std::intptr_t p2 = 99;

    TKvrGroup::Notify(&panel, 0, GNM_SET_CHECKED, 20, nullptr);
    EXPECT_TRUE(r2.Checked());
    TKvrGroup::Notify(&panel, 0, GNM_GET_CHECKED, 0, &p2);
    EXPECT_EQ(p2, 20);
    TKvrGroup::Notify(&panel, 0, GNM_SET_CHECKED, 77, nullptr); // no such tag
    EXPECT_TRUE(r2.Checked());

    r3.setChecked(true);
    EXPECT_FALSE(r2.Checked());
    TKvrGroup::Notify(&panel, 0, GNM_GET_CHECKED, 0, &p2);
    EXPECT_EQ(p2, -1);

    // a group box header takes part only as a radio button
    TKvrCustomGroupBox box(&panel);
    box.setTag(30);
    box.setShowCheckbox(true);
    TKvrGroup::Notify(&panel, 0, GNM_SET_CHECKED, 30, nullptr);
    EXPECT_FALSE(box.Checked());
    box.setChecked(true);
    EXPECT_TRUE(r3.Checked()); // a plain box sends nothing either
    EXPECT_EQ(box.GroupNotify(&panel, GNM_CHECKED, 0, nullptr), 0);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(box.GroupNotify(&panel, GNM_GET_CHECKED, 0, &p2), 0);

    box.setCheckboxKind(TCheckboxKind::RadioButton); // checked radio header: the others uncheck
    EXPECT_FALSE(r3.Checked());
    TKvrGroup::Notify(&panel, 0, GNM_GET_CHECKED, 0, &p2);
    EXPECT_EQ(p2, 30);
    TKvrGroup::Notify(&panel, 0, GNM_SET_CHECKED, 10, nullptr);
    EXPECT_TRUE(r1.Checked());
    EXPECT_FALSE(box.Checked());
}
