// The checked and tooltip combo boxes, the date-time picker, the file and
// folder dialogs and the help pages.
#include "Grab.h"
#include "ui/controls/KvrDialogs.h"
#include "ui/controls/QkComboBoxes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;

TEST(CheckedCombo, JoinedTextQuotesAndEvents)
{
    TQkCheckedComboBox c;
    c.NotCheckedText = "(none)";
    c.AddChecked("A", false);
    c.AddChecked("B", true);
    c.AddChecked("C", true);
    EXPECT_EQ(c.Text(), "B; C");
    EXPECT_EQ(c.CheckedCount(), 2);
    c.HintSeparator = "\n";
    c.InvalidateText();
    c.Text();
    EXPECT_EQ(c.toolTip(), "B\nC");
    c.OnIsEnabledItem = [](TQkCheckedComboBox*, int i, bool& e) { e = i != 2; };
    c.InvalidateText();
    EXPECT_EQ(c.Text(), "B");
    c.OnIsEnabledItem = nullptr;
    c.CheckAll(false);
    EXPECT_EQ(c.Text(), "(none)");
    EXPECT_EQ(c.CheckedCount(), 0);

    TQkCheckedComboBox q;
    q.QuoteStyle = TATCBQuoteStyle::qsSingle;
    q.AddChecked("x,y", true);
    EXPECT_EQ(q.Text(), "'x','y'");
    q.QuoteStyle = TATCBQuoteStyle::qsDouble;
    EXPECT_EQ(q.Text(), "\"x\",\"y\"");

    int events = 0;
    q.OnCheckClick = [&](TQkCheckedComboBox*, int, bool) { ++events; };
    q.SetCheck(-1, true);
    q.SetCheck(5, true);
    EXPECT_EQ(events, 0);
    q.SetCheck(0, false);
    EXPECT_EQ(events, 1);
}

TEST(CheckedCombo, ClickTogglesAndTheListStaysOpen)
{
    QWidget form;
    form.resize(240, 200);
    auto* c = new TQkCheckedComboBox(&form);
    c->setGeometry(10, 10, 200, 24);
    for (const char* m : {"January", "February", "March"})
        c->AddChecked(m, false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    c->showPopup();
    QTest::qWait(50);
    QAbstractItemView* v = c->view();
    ASSERT_TRUE(v->isVisible());
    const QRect r = v->visualRect(c->model()->index(1, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_TRUE(c->IsChecked(1));
    EXPECT_TRUE(v->isVisible());
    v->setCurrentIndex(c->model()->index(2, 0));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_TRUE(c->IsChecked(2));
    EXPECT_EQ(c->Text(), "February; March");
    c->ClosePopup();
    EXPECT_FALSE(v->isVisible());
    form.grab().save(grabPath("checkedcombo"));
}

TEST(TooltipCombo, HintOnlyForTextsThatDoNotFit)
{
    QWidget form;
    form.resize(240, 80);
    auto* c = new TTooltipComboBox(&form);
    c->setGeometry(10, 10, 120, 24);
    c->addItem("short");
    c->addItem("/a/very/long/path/to/a/project/file/that/does/not/fit.tpj");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(c->HintFor(0), "");
    c->setCurrentIndex(0);
    c->HoverEditPart(QPoint(20, 10));
    EXPECT_FALSE(c->HintShown());
    c->setCurrentIndex(1);
    c->HoverEditPart(QPoint(20, 10));
    EXPECT_TRUE(c->HintShown());
    c->HoverEditPart(QPoint(c->width() - 3, 10)); // onto the drop-down button
    EXPECT_FALSE(c->HintShown());
    // In the dropped-down list: the long item shows its hint, the short one none.
    c->showPopup();
    QTest::qWait(30);
    c->HoverListItem(0);
    EXPECT_FALSE(c->HintShown());
    c->HoverListItem(1);
    EXPECT_TRUE(c->HintShown());
    EXPECT_EQ(c->CurHint(), c->itemText(1));
    c->hidePopup();
    EXPECT_FALSE(c->HintShown()); // closing the list hides it
    c->HintXOffset = 200;
    EXPECT_EQ(c->HintFor(0), "short");
}

TEST(DateTimePicker, TimeKindKeepsTheDate)
{
    TGDateTimePicker p;
    p.setDateTimeValue(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    p.setKind(TDateTimeKind::dtkTime);
    int changes = 0;
    p.OnChange = [&](TGDateTimePicker*) { ++changes; };
    p.setTime(QTime(14, 30)); // as the user's edit arrives
    EXPECT_EQ(p.DateTime(), QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
    EXPECT_EQ(changes, 1);
    p.ShowCheckbox = true;
    p.ClearCheck();
    EXPECT_FALSE(p.Checked);
    EXPECT_EQ(p.DateTime().date(), QDate(2026, 3, 5));
}

TEST(FileDialogs, EncodingsBomAndCancel)
{
    QStringList names;
    QList<std::int32_t> idents;
    TKvrFileOptionsEncoding::GetEncodings(names, idents, TKvrFileDialogKind::Open);
    EXPECT_EQ(names, QStringList({"Autodetect", "ANSI", "UTF-8", "UTF-16 (Little endian)", "UTF-16 (Big endian)"}));
    TKvrFileOptionsEncoding::GetEncodings(names, idents, TKvrFileDialogKind::Save);
    EXPECT_EQ(names, QStringList({"ANSI", "UTF-8", "UTF-16 (Little endian)", "UTF-16 (Big endian)"}));

    // Save dialog with ANSI: the BOM box hides, shows for UTF-8; Cancel keeps the values.
    TQtFileSaveDialog save;
    save.EncodingIdent = 10;
    save.BOMChecked = true;
    save.UnixChecked = false;
    bool bomHiddenAtStart = false, bomShownForUtf8 = false;
    SetFileDialogShownHook([&](QFileDialog* d) {
        auto* combo = d->findChild<QComboBox*>(kEncodingComboName);
        auto* bom = d->findChild<QCheckBox*>(kWriteBOMName);
        auto* unix = d->findChild<QCheckBox*>(kUnixFormatName);
        bomHiddenAtStart = bom && bom->isHidden();
        combo->setCurrentIndex(1);
        bomShownForUtf8 = !bom->isHidden();
        bom->setChecked(false);
        unix->setChecked(true);
        d->grab().save(grabPath("savedialog"));
        d->reject();
    });
    EXPECT_FALSE(save.Execute());
    EXPECT_TRUE(bomHiddenAtStart);
    EXPECT_TRUE(bomShownForUtf8);
    EXPECT_TRUE(save.BOMChecked);
    EXPECT_FALSE(save.UnixChecked);
    EXPECT_EQ(save.EncodingIdent, 10);

    // Open dialog confirmed: the chosen encoding comes back.
    QTemporaryDir dir;
    const QString file = dir.filePath("a.sql");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("select 1 from dual;\n");
    f.close();
    TQtFileOpenDialog open;
    open.DefaultFolder = dir.path();
    SetFileDialogShownHook([&](QFileDialog* d) {
        d->findChild<QComboBox*>(kEncodingComboName)->setCurrentIndex(2);
        d->selectFile(file);
        QMetaObject::invokeMethod(d, "accept");
    });
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.EncodingIdent, 65001);
    EXPECT_EQ(open.FileName, file);

    // A missing folder gives no preselection.
    QString folder = dir.filePath("missing");
    QString seen = "unset";
    SetFileDialogShownHook([&](QFileDialog* d) {
        seen = folder;
        d->reject();
    });
    EXPECT_FALSE(BrowseForFolderDialog("Folder", "Choose", QString(), folder));
    EXPECT_EQ(seen, "");
    EXPECT_EQ(folder, "");
    SetFileDialogShownHook(nullptr);
}

TEST(HtmlHelp, ContextIdsOpenTheirPages)
{
    THtmlHelp help;
    help.ChmFile = "/opt/tarnwell/help/";
    help.setContextMap({{120, "options/preferences.html"}});
    QList<QUrl> opened;
    help.setOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    EXPECT_TRUE(help.HelpContext(120));
    EXPECT_FALSE(help.HelpContext(999));
    EXPECT_TRUE(help.HelpTopic(QString()));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), "/opt/tarnwell/help/options/preferences.html");
    EXPECT_EQ(opened[1].toLocalFile(), "/opt/tarnwell/help/index.html");
}
