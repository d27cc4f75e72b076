#include "SearchFixture.h"

#include "ui/project-tools/search/FindInProject.h"
#include "ui/project-tools/search/SearchResults.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

int count(const QStringList& lines, const QString& prefix)
{
    int n = 0;
    for (const QString& l : lines)
        n += l.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

TEST(SearchResultsHtml, ColumnsEscapingAndTitle)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    TSearchResultPages pages;

    TSearchResultList* names = pages.CurrentSearchList(stest::rec("*.PKS", true, false, false, true));
    TFindInProject(f.tree->TreeView()).SearchTextInTree(stest::rec("*.PKS", true, false, false, true), *names);
    const QStringList nameHtml = BuildSearchResultsHtml(*names, f.tree->ProjectDisplayName());
    EXPECT_EQ(count(nameHtml, "    <th>"), 2);
    EXPECT_TRUE(nameHtml.contains("    <th>#</th>"));
    EXPECT_TRUE(nameHtml.contains("    <th>Folder/Script</th>"));
    EXPECT_TRUE(nameHtml.contains("<title>Search result - [demo]</title>"));
    EXPECT_TRUE(nameHtml.contains("Occurrences found: 1"));
    EXPECT_EQ(count(nameHtml, "    <td>"), 2);

    const TMSQLSearchRec lt = stest::rec("< b &", false);
    TSearchResultList* contents = pages.CurrentSearchList(lt);
    TFindInProject(f.tree->TreeView()).SearchTextInTree(lt, *contents);
    ASSERT_EQ(contents->Count(), 1);
    const QStringList html = BuildSearchResultsHtml(*contents, f.tree->ProjectDisplayName());
    EXPECT_EQ(count(html, "    <th>"), 7);
    EXPECT_TRUE(html.contains("Searching for text: &lt; b &amp;<br>"));
    EXPECT_TRUE(html.contains("    <td>select 1 from dual where a &lt; b &amp; c;</td>"));
    EXPECT_TRUE(html.contains("    <td>\\Scripts\\notes.sql</td>"));
    EXPECT_EQ(html.first(), "<html>");
    EXPECT_EQ(html.last(), "</html>");

    contents->Clear();
    EXPECT_TRUE(BuildSearchResultsHtml(*contents, "demo").isEmpty());
}
