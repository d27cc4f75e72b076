#include "SearchFixture.h"

#include "common/AppErrors.h"
#include "ui/project-tools/search/FindInProject.h"
#include "ui/project-tools/search/SearchResults.h"

#include <gtest/gtest.h>

using namespace tw;
using stest::rec;

namespace {

// Rows of one search over the fixture, on the pages' current list.
TSearchResultList& search(stest::Fixture& f, TSearchResultPages& pages, const TMSQLSearchRec& r)
{
    TSearchResultList* list = pages.CurrentSearchList(r);
    TFindInProject(f.tree->TreeView()).SearchTextInTree(r, *list, nullptr, &pages);
    return *list;
}

} // namespace

TEST(FindInProject, NameSearchMethods)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    struct Case {
        TMSQLSearchRec r;
        bool hit;
    };
    const Case cases[] = {
        // the underscore is no separator: "pkg_orders" is one field holding the text
        {rec("ORDERS", true, true), true},
        {rec("ORDERS", true, true, false, false, true), false},
        // a wildcard must match the whole caption (or a whole field)
        {rec("*.PKS", true, false, false, true), true},
        {rec("PKG*", true, false, false, true), true},
        {rec("ORDERS", true, false, false, true), false},
        {rec("PKS", true, true, false, true), true},
        {rec("^pkg_.+s$", true, false, true), true},
        {rec("^ORDERS", true, true, true), false},
        {rec("", true), false},
    };
    for (const Case& c : cases) {
        TSearchResultPages pages;
        TSearchResultList& list = search(f, pages, c.r);
        bool hit = false;
        for (const auto& row : list.Rows)
            hit = hit || row->Item() == f.orders;
        EXPECT_EQ(hit, c.hit) << c.r.sText.toStdString() << " ww=" << c.r.sWholeWords << " re=" << c.r.sIsRegExpr
                              << " wc=" << c.r.sIsWildCard;
    }
}

TEST(FindInProject, NameRowAndScopes)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    TSearchResultPages pages;
    TSearchResultList& list = search(f, pages, rec("ORDERS", true, true));
    ASSERT_EQ(list.Count(), 1);
    const TSearchResultRow& row = list.Row(0);
    EXPECT_EQ(row.Text, "  0000");
    EXPECT_EQ(row.ColumnText(3), "\\Scripts\\pkg_orders.pks");
    EXPECT_EQ(row.ColumnText(4), " ");
    EXPECT_EQ(row.ImageIndex, 1);
    EXPECT_EQ(row.Key->Value(), 2); // project, Scripts, pkg_orders.pks
    EXPECT_EQ(pages.Status[0], "Found: 1");

    // Folders and the project are named as such; the project root has no path.
    TSearchResultList& all = search(f, pages, rec("*", true, false, false, true));
    ASSERT_EQ(all.Count(), 4);
    EXPECT_EQ(all.Row(0).ColumnText(2), "Project");
    EXPECT_EQ(all.Row(0).ColumnText(3), "");
    EXPECT_EQ(all.Row(1).ColumnText(2), "Folder");
    EXPECT_EQ(all.Row(1).ImageIndex, 0);
    EXPECT_EQ(all.Row(3).Text, "  0003");

    TMSQLSearchRec filtered = rec("*", true, false, false, true);
    filtered.sScopeAll = false;
    filtered.sScopeFiltered = true;
    EXPECT_EQ(search(f, pages, filtered).Count(), 0);
    EXPECT_EQ(pages.Status[0], "Found: 0");
    f.tree->TreeView()->FilteredVisibility = true;
    f.notes->Hidden = true;
    EXPECT_EQ(search(f, pages, filtered).Count(), 3);
    f.tree->TreeView()->FilteredVisibility = false;

    TMSQLSearchRec selected = filtered;
    selected.sScopeFiltered = false;
    selected.sScopeSelected = true;
    f.notes->Selected = true;
    TSearchResultList& sel = search(f, pages, selected);
    ASSERT_EQ(sel.Count(), 1);
    EXPECT_EQ(sel.Row(0).Item(), f.notes);
}

TEST(FindInProject, ContentHitsOnOneLine)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    TSearchResultPages pages;
    TSearchResultList& list = search(f, pages, rec("order", false));
    // "orders" on line 2 counts too without whole words; line 4 has three.
    QList<int> positions;
    for (const auto& row : list.Rows)
        if (row->ColumnText(4) == "4")
            positions << row->ColumnText(5).toInt();
    EXPECT_EQ(positions, (QList<int>{6, 13, 23}));

    TSearchResultList& whole = search(f, pages, rec("order", false, true));
    ASSERT_EQ(whole.Count(), 3);
    const TSearchResultRow& r = whole.Row(1);
    EXPECT_EQ(r.ColumnText(3), "-- order, Order and ORDER");
    EXPECT_EQ(r.ColumnText(6), "\\Scripts\\pkg_orders.pks");
    EXPECT_EQ(r.Key->LineNo, 3);
    EXPECT_EQ(r.Key->ColNo, 12);
    EXPECT_EQ(r.Key->TextLength, 5);

    EXPECT_EQ(search(f, pages, rec("order", false, true, false, false, true)).Count(), 1);
    // Expressions keep their meaning without case: "\d" is still a digit.
    TSearchResultList& digits = search(f, pages, rec("select \\d", false, false, true));
    ASSERT_EQ(digits.Count(), 1);
    EXPECT_EQ(digits.Row(0).Key->TextLength, 8);
    EXPECT_TRUE(digits.Row(0).Key->IsRegExpr);
}

TEST(FindInProject, WildcardContentTakesPlusLiterally)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    TSearchResultPages pages;
    TSearchResultList& list = search(f, pages, rec("a+b", false, false, false, true));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Row(0).ColumnText(5), "8");
    EXPECT_EQ(search(f, pages, rec("+b", false, false, false, true)).Count(), 1);
}

TEST(FindInProject, BadExpressionStopsAndKeepsRows)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    TSearchResultPages pages;
    TSearchResultList& list = *pages.CurrentSearchList(rec("(", false, false, true));
    TFindInProject::AddNameSearchHit(list, f.orders, 2, rec("(", false));
    try {
        TFindInProject(f.tree->TreeView()).SearchTextInTree(rec("(", false, false, true), list, nullptr, &pages);
        FAIL() << "no error";
    } catch (const EIgnoreDebugLogError& e) {
        EXPECT_TRUE(e.message().startsWith("Incorrect syntax of the regular expression \"(\". \r\nError: "))
            << e.message().toStdString();
        EXPECT_GT(e.message().size(), 60);
    }
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(pages.Status[0], "Found: 1");
    EXPECT_THROW(search(f, pages, rec("[", true, false, true)), EIgnoreDebugLogError);
}

TEST(FindInProject, BreakStopsAndIsNoted)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    struct BreakAtOnce : IFindProgress {
        int steps = 0;
        void Step() override { ++steps; }
        bool Broken() const override { return steps > 0; }
    } progress;
    TSearchResultPages pages;
    TMSQLSearchRec r = rec("*", true, false, false, true);
    TSearchResultList* list = pages.CurrentSearchList(r);
    TFindInProject(f.tree->TreeView()).SearchTextInTree(r, *list, &progress, &pages);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(pages.Status[2], "Search has been interrupted");
}

TEST(SearchTexts, CaptionAndElapsedTime)
{
    EXPECT_EQ(SearchPageCaption("abcdefghijk"), "Search for \"abcdefghij...\"" + QString(12, ' '));
    EXPECT_EQ(SearchPageCaption("abcdefghij"), "Search for \"abcdefghij\"" + QString(12, ' '));
    EXPECT_EQ(ElapsedTimeText(0), "00:00");
    EXPECT_EQ(ElapsedTimeText(59'999), "00:59");
    EXPECT_EQ(ElapsedTimeText(3'599'000), "59:59");
    EXPECT_EQ(ElapsedTimeText(3'600'000), "1:00:00");
    EXPECT_EQ(ElapsedTimeText(36'061'000), "10:01:01");
    EXPECT_EQ(EncodeNbsp("   "), "&nbsp;");
    EXPECT_EQ(EncodeNbsp("a   b"), "a&nbsp;&nbsp; b");
    EXPECT_EQ(DecodeNbsp(EncodeNbsp("a   b")), "a   b");
}

TEST(SearchTexts, NavigationOfARow)
{
    TSPrimKeyItem key(0);
    key.LineNo = 3;
    key.ColNo = 5;
    key.TextLength = 5;
    const QString line = "  -- order, Order   ";
    struct Case {
        bool regex, wildcard, whole;
        int column, length;
    };
    const Case cases[] = {
        {false, false, false, 6, 5}, // occurrence: the hit itself
        {true, false, true, 6, 5},   // the word from the hit up to ","
        {false, true, false, 1, 17}, // the line up to its last non-blank
    };
    for (const Case& c : cases) {
        key.IsRegExpr = c.regex;
        key.IsWildCard = c.wildcard;
        key.WholeWords = c.whole;
        const TSearchNavigation n = SearchRowNavigation(key, line);
        EXPECT_EQ(n.Line, 4);
        EXPECT_EQ(n.Column, c.column);
        EXPECT_EQ(n.SelectLength, c.length);
    }
}
