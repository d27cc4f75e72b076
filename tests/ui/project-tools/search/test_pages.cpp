#include "SearchFixture.h"

#include "ui/project-tools/search/SearchResults.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

TSearchResultList contentList(const QStringList& lines)
{
    TSearchResultList list;
    list.SetupColumns(true);
    int n = 0;
    for (const QString& l : lines) {
        TSearchResultRow& r = list.AddRow();
        r.Text = QStringLiteral("%1").arg(n++, 6);
        r.Columns = QStringList{"a.sql", "OK", "x", l, "1", "\\a.sql"};
    }
    return list;
}

QStringList column(const TSearchResultList& list, int c)
{
    QStringList v;
    for (const auto& r : list.Rows)
        v << r->CellText(c);
    return v;
}

} // namespace

TEST(SearchResultList, SortsNumbersAndTogglesKeys)
{
    TSearchResultList list = contentList({"9", "100", "10"});
    list.ToggleSortColumn(4);
    EXPECT_EQ(column(list, 4), (QStringList{"9", "10", "100"}));
    EXPECT_EQ(list.SortListText(), "4-ASC~");
    list.ToggleSortColumn(4);
    EXPECT_EQ(column(list, 4), (QStringList{"100", "10", "9"}));
    EXPECT_EQ(list.SortListText(), "4-DESC~");
    list.ToggleSortColumn(4);
    EXPECT_TRUE(list.SortList.isEmpty());

    // Text columns compare as text; a second key breaks ties; "#" with blanks is a number.
    TSearchResultList two = contentList({"2", "1", "2"});
    two.Row(0).Columns[0] = "b.sql";
    two.Row(2).Columns[0] = "a.sql";
    two.ToggleSortColumn(4);
    two.ToggleSortColumn(1);
    EXPECT_EQ(column(two, 1), (QStringList{"a.sql", "a.sql", "b.sql"}));
    EXPECT_EQ(column(two, 4), (QStringList{"1", "2", "2"}));
    two.ToggleSortColumn(4);
    two.ToggleSortColumn(4);
    two.ToggleSortColumn(0);
    two.ToggleSortColumn(0);
    EXPECT_EQ(column(two, 0), (QStringList{"     2", "     1", "     0"}));
}

TEST(SearchResultPages, ReuseCloseAndHide)
{
    TSearchResultPages pages;
    TMSQLSearchRec r;
    r.sText = "one";
    TSearchResultList* first = pages.CurrentSearchList(r);
    first->AddRow();
    first->ToggleSortColumn(1);
    r.sText = "two";
    // The first unpinned page is reused: rows go, the sort order stays.
    EXPECT_EQ(pages.CurrentSearchList(r), first);
    EXPECT_EQ(pages.Count(), 1);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(first->SortListText(), "1-ASC~");
    EXPECT_EQ(pages.Page(0)->Caption, "Search for \"two\"" + QString(12, ' '));
    EXPECT_EQ(first->Hint, "two");
    EXPECT_TRUE(first->IsContentList());

    pages.Page(0)->Pinned = true;
    r.sSrcAll = false;
    r.sSrcFNames = true;
    TSearchResultList* second = pages.CurrentSearchList(r);
    EXPECT_NE(second, first);
    EXPECT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages.ActiveIndex(), 1);
    EXPECT_EQ(second->ColumnCount(), 4);
    pages.AddPage("third", false);

    // Closing the active page activates the next one, wrapping.
    pages.SetActiveIndex(2);
    pages.CloseSearchResultPage(2);
    EXPECT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages.ActivePage()->Caption, pages.Page(0)->Caption);

    // A close of unpinned pages keeps the pinned one; close all frees everything.
    pages.ShowTab();
    pages.HideSearchResultsTab(false);
    EXPECT_FALSE(pages.TabVisible());
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_TRUE(pages.Page(0)->Pinned);
    pages.ShowTab();
    pages.CloseSearchResultPage(0);
    EXPECT_EQ(pages.Count(), 0);
    EXPECT_FALSE(pages.TabVisible());
    EXPECT_EQ(pages.ActiveIndex(), -1);
    EXPECT_FALSE(pages.FreeSearchResultPage(0, true));
}

TEST(SearchResultPages, RemovesRowsOfDeletedItems)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    TSearchResultPages pages;
    TSearchResultList* list = pages.CurrentSearchList(stest::rec("x", true));
    for (TProjectTreeItem* item : {f.root, f.scripts, f.orders, f.notes}) {
        TSearchResultRow& row = list->AddRow();
        row.Key = std::make_unique<TSPrimKeyItem>(0);
        row.Key->Data = item;
    }
    pages.RemoveSearchResultsOfItem(f.scripts);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Row(0).Item(), f.root);
}
