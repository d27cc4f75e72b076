#include "Grab.h"
#include "ui/controls/KvrForms.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace tw::ui;
namespace Forms = tw::ui::KvrAux::Forms;

TEST(KvrForms, EnableChildControlsCountsAndStopsAtOwnControls)
{
    QWidget form;
    form.resize(320, 200);
    auto* edit = new QLineEdit(QStringLiteral("an edit"), &form);
    auto* label = new QLabel(QStringLiteral("a label"), &form);
    auto* panel = new QFrame(&form);
    panel->setFrameShape(QFrame::Box);
    auto* button = new QPushButton(QStringLiteral("a button"), panel);
    auto* spin = new QSpinBox(panel); // its inner line edit is not a control of ours
    edit->setGeometry(10, 10, 140, 24);
    label->setGeometry(10, 40, 140, 20);
    panel->setGeometry(10, 66, 300, 50);
    button->setGeometry(6, 10, 100, 28);
    spin->setGeometry(120, 10, 80, 28);
    auto* group = new QGroupBox(QStringLiteral("own group box"), &form);
    group->setProperty(KvrAux::KvrWinControlProperty, true);
    group->setGeometry(10, 122, 300, 70);
    auto* inGroup = new QCheckBox(QStringLiteral("inside the group"), group);
    inGroup->setGeometry(10, 24, 200, 24);
    auto* painted = new QWidget(&form);
    painted->setProperty(KvrAux::KvrGraphicControlProperty, true);

    QImage before = form.grab().toImage();
    // edit, label, panel, button, spin box, group box: six, not the box's check box.
    EXPECT_EQ(KvrAux::EnableChildControls(&form, false, true), 6);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(group->isEnabled());
    EXPECT_FALSE(inGroup->testAttribute(Qt::WA_ForceDisabled)); // disabled through its parent only
    EXPECT_TRUE(painted->isEnabled());
    QImage after = form.grab().toImage();
    QImage both(before.width(), before.height() * 2, QImage::Format_RGB32);
    {
        QPainter p(&both);
        p.drawImage(0, 0, before);
        p.drawImage(0, before.height(), after);
    }
    both.save(grabPath("enable_child_controls"));
    EXPECT_NE(before, after);

    // Not recursive: the direct children only.
    EXPECT_EQ(KvrAux::EnableChildControls(&form, true, false), 4);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(button->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_EQ(KvrAux::EnableChildControls(nullptr, true, true), 0);
}

TEST(KvrForms, OwnerFormKind)
{
    QWidget mainForm;
    QWidget other;
    QWidget standalone;
    Forms::SetStandalone(&standalone);
    QDialog childDialog(&mainForm); // a form owned by another form
    auto* onMain = new QLabel(&mainForm);
    auto* panel = new QWidget(&other);
    auto* onOther = new QLabel(panel);
    auto* onStandalone = new QLabel(&standalone);
    auto* onDialog = new QLabel(&childDialog);
    auto* frame = new QWidget(&mainForm);
    frame->setProperty(KvrAux::KvrFrameProperty, true);
    auto* inFrame = new QLabel(new QWidget(frame));

    // No main form yet: every application form counts as the main one.
    EXPECT_EQ(Forms::GetOwnerFormKind(onOther), Forms::FormKind::MainForm);
    Forms::SetMainForm(&mainForm);
    EXPECT_EQ(Forms::GetOwnerFormKind(onMain), Forms::FormKind::MainForm);
    EXPECT_EQ(Forms::GetOwnerFormKind(onOther), Forms::FormKind::SecondaryForm);
    EXPECT_EQ(Forms::GetOwnerFormKind(onStandalone), Forms::FormKind::StandaloneForm);
    EXPECT_EQ(Forms::GetOwnerFormKind(onDialog), Forms::FormKind::Unknown);
    EXPECT_EQ(Forms::GetOwnerFormKind(inFrame), Forms::FormKind::Frame);
    EXPECT_EQ(Forms::GetOwnerFormKind(&mainForm), Forms::FormKind::Unknown);
    EXPECT_EQ(Forms::GetOwnerFormKind(nullptr), Forms::FormKind::Unknown);
    Forms::SetMainForm(nullptr);
}

TEST(KvrForms, ShowOnWorkAreaCentresOnlyWhatSticksOut)
{
    const QRect desktop(0, 0, 1000, 800);
    QWidget form;
    form.setGeometry(100, 50, 300, 200);
    Forms::ShowOnWorkArea(&form, false, desktop);
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(100, 50));

    form.move(900, 700); // bottom-right beyond the desktop
    Forms::ShowOnWorkArea(&form, false, desktop);
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(350, 300));

    form.move(700, 600); // bottom-right exactly on the edge counts as outside
    Forms::ShowOnWorkArea(&form, false, desktop);
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(350, 300));

    form.move(10, 10);
    Forms::ShowOnWorkArea(&form, true, QRect(-200, 100, 1000, 800));
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(150, 400));
    EXPECT_FALSE(Forms::DesktopRect().isEmpty());
}

TEST(KvrForms, ExcludeRegionAndIcon)
{
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        EXPECT_TRUE(KvrAux::ExcludeRegion(p, QRect(10, 10, 20, 20)));
        p.fillRect(0, 0, 60, 60, Qt::darkBlue);
        p.setClipping(false);
        // The hole is kept while the procedure runs, all clipping goes afterwards.
        EXPECT_THROW(KvrAux::ExcludeRegion(p, QRect(70, 10, 20, 20),
                                           [&] {
                                               p.fillRect(60, 0, 60, 60, Qt::darkRed);
                                               throw std::runtime_error("stop");
                                           }),
                     std::runtime_error);
        EXPECT_FALSE(p.hasClipping());
        p.fillRect(0, 50, 120, 10, Qt::darkGreen);
        const QIcon icon = KvrAux::Icons::LoadMainIcon(QStringLiteral(":/no/such/module"));
        EXPECT_FALSE(icon.isNull());
        icon.paint(&p, QRect(35, 12, 16, 16));
    }
    img.save(grabPath("exclude_region_icon"));
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::darkBlue));
    EXPECT_EQ(img.pixelColor(80, 20), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(100, 40), QColor(Qt::darkRed));
    EXPECT_EQ(img.pixelColor(20, 55), QColor(Qt::darkGreen));

    QPainter idle;
    EXPECT_FALSE(KvrAux::ExcludeRegion(idle, QRect(0, 0, 5, 5)));
    QWidget parent;
    auto* client = new QWidget(&parent);
    client->move(30, 40);
    EXPECT_EQ(KvrAux::TranslateForeignMouseMsg(client, QPoint(35, 42)), QPoint(5, 2));
    EXPECT_EQ(KvrAux::TranslateForeignMouseMsg(client, QPoint(10, 10)), QPoint(-20, -30));
}
