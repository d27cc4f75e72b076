#include "SearchFixture.h"

#include "ui/project-tools/search/FindInProject.h"
#include "ui/project-tools/search/SearchResults.h"
#include "ui/project-tools/search/SearchResultsFile.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tw;

namespace {

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A file of an earlier version: rows without code_id, d_ispattern for the wildcard flag.
QString oldFile(const QString& version, const QString& items)
{
    return "<search_data version=\"" + version + "\" project_name=\"demo.tpj\" active_page=\"7\">"
           "<search_result caption=\"old\"><result_list searched=\"order\" columns=\"7\">" + items +
           "</result_list><sort_list><list_item column=\"4\" sort=\"DESC\"/><list_item column=\"x\" sort=\"ASC\"/>"
           "</sort_list></search_result></search_data>";
}

} // namespace

TEST(SearchResultsFile, PinnedPagesRoundTrip)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    const QString file = SearchResultsFileName(*f.tree);
    EXPECT_EQ(file, f.tree->WorkDirectory() + "search.xml");

    TSearchResultPages pages;
    const TMSQLSearchRec r = stest::rec("order", false, true, false, false);
    TSearchResultList* list = pages.CurrentSearchList(r);
    TFindInProject(f.tree->TreeView()).SearchTextInTree(r, *list);
    TFindInProject::AddNameSearchHit(*list, f.root, 0, r);
    list->ToggleSortColumn(5);
    list->ToggleSortColumn(5);
    // Only unpinned pages: nothing written.
    EXPECT_FALSE(SaveSearchResults(pages, *f.tree));
    EXPECT_FALSE(QFile::exists(file));

    pages.Page(0)->Pinned = true;
    pages.Page(0)->Caption = "a  & b";
    pages.AddPage("unpinned", false);
    ASSERT_TRUE(SaveSearchResults(pages, *f.tree));
    const QByteArray xml = twtest::readFile(file);
    EXPECT_TRUE(xml.contains("caption=\"a&amp;nbsp;&amp;nbsp;&amp;amp; b\"")) << xml.constData();
    EXPECT_FALSE(xml.contains("unpinned"));
    EXPECT_TRUE(xml.contains("code_id=\"-1\""));

    TSearchResultPages loaded;
    QString error;
    ASSERT_TRUE(LoadSearchResults(loaded, *f.tree, &error)) << error.toStdString();
    ASSERT_EQ(loaded.Count(), 1);
    const TSearchResultPage* p = loaded.Page(0);
    EXPECT_EQ(p->Caption, "a  & b");
    EXPECT_TRUE(p->Pinned);
    EXPECT_TRUE(loaded.TabVisible());
    EXPECT_EQ(loaded.Status[0], "Found: 4");
    const TSearchResultList& l = *p->List;
    EXPECT_EQ(l.Hint, "order");
    EXPECT_EQ(l.SortListText(), "5-DESC~");
    ASSERT_EQ(l.Count(), 4);
    for (int i = 0; i < l.Count(); ++i) {
        const TSearchResultRow& a = l.Row(i);
        const TSearchResultRow& b = list->Row(i);
        EXPECT_EQ(a.Text, b.Text);
        EXPECT_EQ(a.Item(), b.Item());
        // The project's row: code id -1; its blank cells come back as one blank each.
        if (a.Item() == f.root)
            continue;
        EXPECT_EQ(a.Columns, b.Columns) << i;
        EXPECT_EQ(a.Key->LineNo, b.Key->LineNo);
        EXPECT_EQ(a.Key->ColNo, b.Key->ColNo);
        EXPECT_EQ(a.Key->TextLength, b.Key->TextLength);
        EXPECT_TRUE(a.Key->WholeWords);
    }
}

TEST(SearchResultsFile, OlderAndDamagedFiles)
{
    stest::Fixture f;
    ASSERT_TRUE(f.tree);
    const QString file = SearchResultsFileName(*f.tree);
    const int ordersId = f.orders->Data()->CodeID();
    struct Case {
        const char* what;
        QString text;
        int pages;
        int rows;
    };
    const QString byIndex = "<list_item caption=\"0\" name=\"pkg_orders\" text=\"x\" line=\"4\" pos=\"6\" d_value=\"2\" "
                            "d_lineno=\"3\" d_ispattern=\"TRUE\"/>"
                            "<list_item caption=\"1\" name=\"gone\" d_value=\"99\"/>";
    const QString byCode = "<list_item caption=\"0\" name=\"a\" d_value=\"99\" code_id=\"" + QString::number(ordersId) +
                           "\" d_iswildcard=\"0\" d_ispattern=\"1\"/>"
                           "<list_item caption=\"1\" name=\"b\" d_value=\"2\" code_id=\"4711\"/>";
    const Case cases[] = {
        {"no code_id", oldFile("1", byIndex), 1, 1},
        {"code_id", oldFile("1", byCode), 1, 1},
        {"version 2", oldFile("2", byIndex), 0, 0},
        {"no version", "<search_data><search_result caption=\"x\"/></search_data>", 0, 0},
    };
    for (const Case& c : cases) {
        writeFile(file, c.text);
        TSearchResultPages pages;
        QString error;
        EXPECT_TRUE(LoadSearchResults(pages, *f.tree, &error)) << c.what;
        ASSERT_EQ(pages.Count(), c.pages) << c.what;
        if (!c.pages)
            continue;
        const TSearchResultList& l = *pages.Page(0)->List;
        ASSERT_EQ(l.Count(), c.rows) << c.what;
        EXPECT_EQ(l.Row(0).Item(), f.orders) << c.what;
        EXPECT_EQ(l.Row(0).ColumnText(6), "\\Scripts\\pkg_orders.pks");
        EXPECT_EQ(l.SortListText(), "4-DESC~");
        EXPECT_EQ(pages.ActiveIndex(), 0); // active_page past the pages changes nothing
    }
    // d_ispattern stands in only where d_iswildcard is absent.
    writeFile(file, oldFile("1", byIndex));
    TSearchResultPages a;
    LoadSearchResults(a, *f.tree);
    EXPECT_TRUE(a.Page(0)->List->Row(0).Key->IsWildCard);
    EXPECT_EQ(a.Page(0)->List->Row(0).Key->LineNo, 3);
    writeFile(file, oldFile("1", byCode));
    TSearchResultPages b;
    LoadSearchResults(b, *f.tree);
    EXPECT_FALSE(b.Page(0)->List->Row(0).Key->IsWildCard);

    writeFile(file, "<search_data version=\"1\"><search_result caption=\"x\">");
    TSearchResultPages bad;
    QString error;
    EXPECT_FALSE(LoadSearchResults(bad, *f.tree, &error));
    EXPECT_TRUE(error.startsWith("Error while loading search results file: ")) << error.toStdString();
    EXPECT_GT(error.size(), 45);
    EXPECT_EQ(bad.Count(), 0);
}

TEST(SearchResultsFile, ProjectsOfOneNameKeepApart)
{
    stest::Fixture one;
    stest::Fixture two;
    ASSERT_TRUE(one.tree && two.tree);
    EXPECT_EQ(one.tree->ProjectDisplayName(), two.tree->ProjectDisplayName());
    EXPECT_NE(SearchResultsFileName(*one.tree), SearchResultsFileName(*two.tree));
}
