// The group box with its header check box and caption buttons.
#include "Grab.h"
#include "ui/controls/KvrGroupBox.h"
#include "ui/controls/KvrImageList.h"
#include "ui/controls/SharedImages.h"

#include "platform/rtl/Exception.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;
using S = TCheckBoxState;

namespace {

struct Form {
    QWidget window;
    TKvrCustomGroupBox* box;
    QLineEdit* edit;
    QCheckBox* check;
    Form()
    {
        window.resize(260, 160);
        window.setObjectName("Form1");
        box = new TKvrCustomGroupBox(&window);
        box->setObjectName("GroupBox1");
        box->setGeometry(10, 10, 220, 120);
        box->setCaption("<html><b>Connection</b> options");
        box->setShowCheckbox(true);
        edit = new QLineEdit(box);
        edit->setGeometry(12, 30, 150, 22);
        check = new QCheckBox("Keep alive", box);
        check->setGeometry(12, 60, 150, 22);
    }
    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QPoint checkboxCentre() const { return box->ControlRectOf(TKvrCustomGroupBox::ControlType::Checkbox).center(); }
};

} // namespace

TEST(KvrGroupBox, HeaderCheckBoxStatesAndChildren)
{
    Form f;
    f.show();
    auto* box = f.box;
    box->setCheckboxMaxState(S::cbUnchecked);
    EXPECT_EQ(box->CheckboxMaxState(), S::cbChecked);

    std::vector<S> seen;
    int after = 0;
    box->OnCheckboxClickAfter = [&](TKvrCustomGroupBox*) { ++after; };
    box->OnCheckboxClick = [&](TKvrCustomGroupBox*, S, S& next) { seen.push_back(next); };
    box->setCheckboxMaxState(S::cbGrayed);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(box, Qt::LeftButton, {}, f.checkboxCentre());
    EXPECT_EQ(seen, (std::vector<S>{S::cbChecked, S::cbGrayed, S::cbUnchecked, S::cbChecked}));
    EXPECT_EQ(after, 4);
    // a click on the caption toggles as well
    QTest::mouseClick(box, Qt::LeftButton, {}, box->ControlRectOf(TKvrCustomGroupBox::ControlType::Caption).center());
    EXPECT_EQ(box->CheckboxState(), S::cbGrayed);

    // grayed counts as unchecked for the children
    EXPECT_FALSE(f.edit->isEnabled());
    EXPECT_FALSE(f.check->isEnabled());
    box->setChecked(true);
    EXPECT_TRUE(f.edit->isEnabled());
    box->setCheckboxState(S::cbGrayed);
    EXPECT_FALSE(f.edit->isEnabled());
    box->setChecked(true);

    // without the option the children stay as they are; adding it applies it at once
    box->OptionsExclude(TKvrCustomGroupBox::Option::DisableChildControlsIfUnchecked, false);
    box->setChecked(false);
    EXPECT_TRUE(f.edit->isEnabled());
    box->setOptions(box->Options() | TKvrCustomGroupBox::bit(TKvrCustomGroupBox::Option::DisableChildControlsIfUnchecked));
    EXPECT_FALSE(f.edit->isEnabled());

    // an action replaces the after-click event
    QAction action;
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++runs; });
    box->setAction(&action);
    QTest::mouseClick(box, Qt::LeftButton, {}, f.checkboxCentre());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(after, 5);
    action.setCheckable(true);
    action.setText("Pooled sessions");
    action.setChecked(true); // the box follows its action
    EXPECT_EQ(box->Caption(), "Pooled sessions");
    EXPECT_TRUE(box->Checked());

    // the maximum lowered below the state lowers the state quietly
    box->setCheckboxState(S::cbGrayed);
    box->setCheckboxMaxState(S::cbChecked);
    EXPECT_EQ(box->CheckboxState(), S::cbChecked);
    box->setCheckboxKind(TCheckboxKind::RadioButton);
    seen.clear();
    QTest::mouseClick(box, Qt::LeftButton, {}, f.checkboxCentre());
    EXPECT_TRUE(seen.empty()); // a checked radio header changes nothing
}

TEST(KvrGroupBox, CaptionButtonsAndTheDisabledBox)
{
    Form f;
    auto* box = f.box;
    box->setImages(&TSharedImages::Instance().il16x16Buttons);
    auto* refresh = box->Buttons().Add();
    refresh->setImageIndex(TSharedImages::Refresh);
    refresh->setAlias("refresh");
    refresh->setHint("Refresh now");
    refresh->setAlwaysEnabled(true);
    auto* close = box->Buttons().Add();
    close->setImageIndex(TSharedImages::Close);
    close->setAlias("close");
    auto* pin = box->Buttons().Add();
    pin->setImageIndex(TSharedImages::Pin);
    EXPECT_EQ(pin->ControlImposer()->objectName(), "GroupBox1_TCaptionButton_2");
    f.show();

    int refreshClicks = 0;
    std::vector<TKvrCustomGroupBox::TCaptionButton*> fallthrough;
    refresh->OnClick = [&](TButtonCollectionItem*) { ++refreshClicks; };
    box->OnButtonClick = [&](TKvrCustomGroupBox*, TKvrCustomGroupBox::TCaptionButton* b) { fallthrough.push_back(b); };
    const auto& L = box->Layout();
    const QPoint onRefresh = L.ButtonRects[0].toQRect().center();
    const QPoint onClose = L.ButtonRects[1].toQRect().center();

    QTest::mouseClick(box, Qt::LeftButton, {}, onClose);
    ASSERT_EQ(fallthrough.size(), 1u); // no action, no OnClick: the box's event
    EXPECT_EQ(fallthrough[0], close);
    QTest::mouseMove(box, onRefresh);
    EXPECT_EQ(box->ButtonOver(), 0);
    EXPECT_EQ(box->toolTip(), "Refresh now");
    f.window.grab().save(grabPath("group_box_hot_button"));

    // disabled: the always-enabled button still hovers and clicks, the others are dead
    box->setEnabled(false);
    QTest::mouseMove(&f.window, QPoint(5, 150));
    QTest::mouseMove(box, onRefresh);
    EXPECT_EQ(box->ControlOver(), TKvrCustomGroupBox::ControlType::Buttons);
    EXPECT_EQ(box->ButtonOver(), 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, onRefresh);
    EXPECT_EQ(refreshClicks, 1);
    QTest::mouseClick(box, Qt::LeftButton, {}, onClose);
    EXPECT_EQ(fallthrough.size(), 1u);
    S before = box->CheckboxState();
    QTest::mouseClick(box, Qt::LeftButton, {}, f.checkboxCentre());
    EXPECT_EQ(box->CheckboxState(), before);
    QTest::mouseMove(box, onRefresh);
    f.window.grab().save(grabPath("group_box_disabled"));
    printf("%s\n", qPrintable(grabPath("group_box_disabled")));

    EXPECT_EQ(box->Buttons().GetButtonByAlias("close"), close);
    try {
        box->Buttons().GetButtonByAlias("nope");
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "There is no such button with alias: \"nope\" in \"GroupBox1\" groupbox!");
    }
    EXPECT_THROW(box->Buttons().GetButtonByAlias(""), rtl::Exception);
}

TEST(KvrGroupBox, EmptyCaptionDrawsOnlyTheFrame)
{
    QWidget host;
    host.resize(200, 100);
    TKvrCustomGroupBox box(&host);
    box.setGeometry(10, 10, 180, 80);
    box.setImages(&TSharedImages::Instance().il11x11Buttons);
    box.setShowCheckbox(true);
    box.Buttons().Add()->setImageIndex(0);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QImage img = host.grab().toImage();
    img.save(grabPath("group_box_empty_caption"));
    const auto& L = box.Layout();
    ASSERT_EQ(L.HeaderH, 16); // 11 + 4 with the hot-track spacing
    // above the frame line the header is bare: no check box, no button
    const QRgb bg = img.pixel(5, 5);
    for (int y = 10; y < 10 + L.Control.Top - 1; ++y)
        for (int x = 10; x < 190; ++x)
            ASSERT_EQ(img.pixel(x, y), bg) << x << "," << y;
    // and the frame runs along the whole top edge, through the header
    const int frameY = 10 + L.Control.Top;
    EXPECT_NE(img.pixel(10 + L.Checkbox.Left + 3, frameY), bg);
    EXPECT_NE(img.pixel(10 + L.ButtonRects[0].Left + 3, frameY), bg);

    QTest::mouseClick(&box, Qt::LeftButton, {}, box.ControlRectOf(TKvrCustomGroupBox::ControlType::Checkbox).center());
    EXPECT_EQ(box.CheckboxState(), S::cbUnchecked);
}
