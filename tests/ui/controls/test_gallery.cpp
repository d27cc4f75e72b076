// Every control in its main states drawn into one picture each, for review by eye.
#include "support/TestSupport.h"

#include "ui/controls/KvrEdits.h"
#include "ui/controls/KvrFindDialog.h"
#include "ui/controls/KvrGroupBox.h"
#include "ui/controls/KvrLinkedButton.h"
#include "ui/controls/KvrRadioButton.h"
#include "ui/controls/KvrRadioGroup.h"
#include "ui/controls/MenuBitBtns.h"
#include "ui/controls/SharedImages.h"
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <functional>
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>

using namespace tw::ui;


namespace {

QString g_out;
int g_written = 0;

bool save(QWidget& w, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const QString path = g_out + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    g_written += ok;
    return ok;
}

void groupBoxes()
{
    for (int state = 0; state < 4; ++state) {
        QWidget form;
        form.resize(250, 130);
        auto* box = new TKvrCustomGroupBox(&form);
        box->BeginLoading(); // as a form builds it: the children are there when it is loaded
        box->setGeometry(10, 10, 230, 110);
        box->setCaption(QStringLiteral("<html><b>Connection</b> options"));
        box->setShowCheckbox(state != 3);
        box->setCheckboxMaxState(TCheckBoxState::cbGrayed);
        box->setCheckboxState(state == 0 ? TCheckBoxState::cbChecked
                              : state == 1 ? TCheckBoxState::cbUnchecked : TCheckBoxState::cbGrayed);
        box->setImages(&TSharedImages::Instance().il16x16Buttons);
        for (int i : {TSharedImages::Refresh, TSharedImages::Close})
            box->Buttons().Add()->setImageIndex(i);
        auto* edit = new QLineEdit(QStringLiteral("scott@orcl"), box);
        edit->setGeometry(12, 32, 160, 24);
        auto* check = new QCheckBox(QStringLiteral("Keep the session alive"), box);
        check->setGeometry(12, 62, 200, 22);
        box->Loaded();
        if (state == 3)
            box->setEnabled(false);
        static const char* names[] = {"group_box_checked", "group_box_unchecked", "group_box_grayed",
                                      "group_box_disabled"};
        save(form, QString::fromLatin1(names[state]));
    }
    QWidget form;
    form.resize(200, 90);
    auto* radio = new TKvrCustomGroupBox(&form);
    radio->setGeometry(10, 10, 180, 70);
    radio->setCaption(QStringLiteral("Use a directory server"));
    radio->setShowCheckbox(true);
    radio->setCheckboxKind(TCheckboxKind::RadioButton);
    radio->setChecked(true);
    save(form, QStringLiteral("group_box_radio_header"));
}

void radios()
{
    QWidget form;
    form.resize(420, 150);
    auto* group = new TKvrCustomRadioGroup(&form);
    group->setGeometry(10, 10, 400, 130);
    group->setCaption(QStringLiteral("Export format"));
    group->setColumns(3);
    group->Items().Add({QStringLiteral("HTML"), QStringLiteral("PDF"), QStringLiteral("<html><b>Excel</b>"),
                        QStringLiteral("CSV"), QStringLiteral("XML"), QStringLiteral("JSON"),
                        QStringLiteral("Plain text")},
                       TKvrCustomRadioGroup::Scope::Caption);
    group->Items().GetItemByIndex(5)->setEnabled(false);
    group->setItemIndex(1);
    save(form, QStringLiteral("radio_group"));
    group->setEnabled(false);
    save(form, QStringLiteral("radio_group_disabled"));

    QWidget buttons;
    buttons.resize(220, 70);
    auto* a = new TKvrRadioButton(&buttons);
    a->setCaption(QStringLiteral("<html>Use <b>direct</b> connection"));
    a->setAutoSize(true);
    a->move(8, 8);
    auto* b = new TKvrRadioButton(&buttons);
    b->setCaption(QStringLiteral("Use TNS alias"));
    b->setAutoSize(true);
    b->move(8, 30);
    b->setChecked(true);
    auto* c = new TKvrRadioButton(&buttons);
    c->setCaption(QStringLiteral("LDAP entry (disabled)"));
    c->setAutoSize(true);
    c->move(8, 50);
    c->setEnabled(false);
    save(buttons, QStringLiteral("radio_buttons"));
}

void editsAndButtons()
{
    QWidget form;
    form.resize(300, 110);
    auto* edit = new TKvrEdit(&form);
    edit->setGeometry(10, 10, 180, 24);
    edit->setImages(&TSharedImages::Instance().il16x16Buttons);
    edit->RightButton()->setImageIndex(TSharedImages::Close);
    edit->RightButton()->show();
    edit->UpdateButtons();
    edit->setTextHint(QStringLiteral("Search objects"));
    auto* linked = new TKvrLinkedButton(&form);
    linked->setImages(&TSharedImages::Instance().il11x11Buttons);
    linked->setImageIndex(TSharedImages::Refresh);
    linked->setAssociate(edit);
    auto* pw = new TKvrPasswordEdit(&form);
    pw->setGeometry(10, 44, 180, 24);
    pw->setText(QStringLiteral("tiger"));
    pw->setShowCheckbox(true);
    pw->setChecked(true);
    auto* main = new TLinkedBitBtn(&form);
    main->setText(QStringLiteral("Validate"));
    main->setGeometry(10, 76, 90, 26);
    auto* arrow = new TLinkedMenuBitBtn(&form);
    main->setMenuButton(arrow);
    auto* menuButton = new TMenuBitBtn(&form);
    menuButton->setText(QStringLiteral("Export"));
    menuButton->setGeometry(140, 76, 90, 26);
    save(form, QStringLiteral("edits_and_buttons"));
    main->setEnabled(false);
    save(form, QStringLiteral("edits_and_buttons_disabled_split"));
}

void findDialog()
{
    TKvrFindDialog dlg;
    dlg.setFindText(QStringLiteral("pkg_util"));
    save(dlg, QStringLiteral("find_dialog"));
}

} // namespace


TEST(ControlsGallery, WritesOnePicturePerControlState)
{
    g_out = QStringLiteral(TW_BINARY_DIR "/tests/ui_controls_png/gallery");
    QDir(g_out).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(g_out));
    groupBoxes();
    radios();
    editsAndButtons();
    findDialog();
    EXPECT_EQ(g_written, 11);
    const QStringList pngs = QDir(g_out).entryList({QStringLiteral("*.png")});
    EXPECT_EQ(pngs.size(), 11);
    for (const QString& name : pngs)
        EXPECT_FALSE(QImage(g_out + QLatin1Char('/') + name).isNull()) << name.toStdString();
}
