#include "ui/project-tools/search/SearchFixture.h"

#include "ui/project-tools/FindTextDialog.h"
#include "ui/project-tools/SearchResultsView.h"
#include "ui/project-tools/search/FindInProject.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace tw;
using namespace tw::ui;

namespace {

// The scratch folder goes with the program; TW_KEEP_PNG names a folder that keeps a copy.
void keepCopy(const QString& png)
{
    const QString keep = qEnvironmentVariable("TW_KEEP_PNG");
    if (!keep.isEmpty())
        QFile::copy(png, keep + '/' + QFileInfo(png).fileName());
}

} // namespace

TEST(FindTextDialog, HistoryKeysAndRecord)
{
    TFindTextDialog d;
    TMSQLSearchRec r = stest::rec("pkg", true, true, false, true, true);
    r.sScopeAll = false;
    r.sScopeFiltered = true;
    d.SetData(r);
    TMSQLSearchRec back;
    d.GetData(back);
    EXPECT_EQ(back.sText, "pkg");
    EXPECT_TRUE(back.sSrcFNames && !back.sSrcAll && back.sWholeWords && back.sIsWildCard && !back.sIsRegExpr);
    EXPECT_TRUE(back.sCaseSensitive && back.sScopeFiltered && !back.sScopeAll);
    EXPECT_TRUE(d.lSearchMethodHint->text().contains("wildcard for one character"));
    d.rbSearchByRegExpr->setChecked(true);
    EXPECT_TRUE(d.lSearchMethodHint->text().contains("two digits"));

    // OK adds a new text at the top, at most 20; a known or blank text is not added again.
    for (int i = 0; i < 22; ++i) {
        d.ComboBox1->setCurrentText(QString("text %1").arg(i));
        d.OKButtonClick();
    }
    EXPECT_EQ(d.ComboBox1->count(), 20);
    EXPECT_EQ(d.ComboBox1->itemText(0), "text 21");
    d.ComboBox1->setCurrentText("text 21");
    d.OKButtonClick();
    d.ComboBox1->setCurrentText("   ");
    d.OKButtonClick();
    EXPECT_EQ(d.ComboBox1->count(), 20);

    // Enter closes with OK past the history.
    d.show();
    d.ComboBox1->setCurrentText("by enter");
    QTest::keyClick(d.ComboBox1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ComboBox1->findText("by enter"), -1);
    EXPECT_EQ(d.ComboBox1->count(), 20);
}

TEST(FindWindows, CommandPagesAndNavigation)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    TSearchResultPages pages;
    TSearchResultsView view(pages);
    view.SetProject(f.tree.get());
    view.resize(1100, 300);

    TFindTextDialog d;
    d.resize(d.sizeHint());
    SearchRec = stest::rec("order", false, true);
    d.show();
    QTest::qWaitForWindowExposed(&d);
    const QString scratch = twtest::scratchDir();
    const QString dialogPng = scratch + "/find_text_dialog.png";
    ASSERT_TRUE(d.grab().save(dialogPng));
    std::cout << "dialog picture: " << dialogPng.toStdString() << std::endl;
    keepCopy(dialogPng);
    d.hide();

    d.ShowModalHook = [&d] {
        d.ComboBox1->setCurrentText("order");
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(d.SearchInTreeCommand(f.tree->TreeView(), pages));
    EXPECT_EQ(AutosaveSuspendCount.load(), 0);
    view.Refresh();
    ASSERT_EQ(view.pcSearchResults()->count(), 1);
    EXPECT_TRUE(pages.TabVisible());
    QTreeWidget* list = view.ListOfPage(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->columnCount(), 7);
    EXPECT_EQ(view.StatusPanel(0)->text(), "Found: 3");
    EXPECT_TRUE(view.StatusPanel(1)->text().startsWith("Elapsed time: "));

    // Hints: the path over the name, the cell text only where it does not fit.
    EXPECT_EQ(view.CellHint(0, 0, 1), "\\Scripts\\pkg_orders.pks");
    EXPECT_EQ(view.CellHint(0, 0, 4), "");

    // Sorting by a header click marks the header.
    list->header()->sectionClicked(5);
    list = view.ListOfPage(0);
    list->header()->sectionClicked(5);
    list = view.ListOfPage(0);
    EXPECT_EQ(list->headerItem()->text(5), QString("Pos \u25BC"));
    EXPECT_EQ(list->topLevelItem(0)->text(5), "23");

    QList<std::pair<TProjectTreeItem*, TSearchNavigation>> visits;
    view.NavigateToItem = [&](TProjectTreeItem* item, const TSearchNavigation& n) { visits << std::make_pair(item, n); };
    view.OnSearchResultItemFocused(0);
    ASSERT_EQ(visits.size(), 1);
    EXPECT_EQ(visits[0].first, f.orders);
    EXPECT_EQ(visits[0].second.Line, 4);
    EXPECT_EQ(visits[0].second.Column, 23);
    EXPECT_EQ(visits[0].second.SelectLength, 5);

    // Hidden by the filter: asked first; No (the safe answer) leaves everything.
    f.tree->TreeView()->FilteredVisibility = true;
    f.orders->Hidden = true;
    view.OnSearchResultItemFocused(0);
    EXPECT_EQ(visits.size(), 1);
    ASSERT_FALSE(f.services.texts.isEmpty());
    EXPECT_TRUE(f.services.texts.last().contains("The Project Tree is filtered"));
    f.tree->TreeView()->FilteredVisibility = false;
    f.orders->Hidden = false;

    pages.Page(0)->Pinned = true;
    pages.AddPage("Search for \"x\"" + QString(12, ' '), false);
    pages.SetActiveIndex(0);
    view.Refresh();
    view.show();
    QTest::qWaitForWindowExposed(&view);
    const QString viewPng = scratch + "/search_results.png";
    ASSERT_TRUE(view.grab().save(viewPng));
    std::cout << "results picture: " << viewPng.toStdString() << std::endl;
    keepCopy(viewPng);
}
