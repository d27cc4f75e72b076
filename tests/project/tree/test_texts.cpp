// Captions, counters, status hints and the small HTML text routines.
#include "TreeTestSupport.h"

#include "app/ProgramSettings.h"
#include "project/tree/TreeTexts.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Prefs {
    bool ext = AppRegistryOptionChecked(QStringLiteral("cbShowFileExt.Checked"));
    bool counters = AppRegistryOptionChecked(QStringLiteral("cbShowTreeCounters.Checked"));
    Prefs(bool e, bool c)
    {
        SetAppRegistryOptionChecked(QStringLiteral("cbShowFileExt.Checked"), e);
        SetAppRegistryOptionChecked(QStringLiteral("cbShowTreeCounters.Checked"), c);
    }
    ~Prefs()
    {
        SetAppRegistryOptionChecked(QStringLiteral("cbShowFileExt.Checked"), ext);
        SetAppRegistryOptionChecked(QStringLiteral("cbShowTreeCounters.Checked"), counters);
    }
};

} // namespace

TEST(TreeTexts, CaptionsAndCounters)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    Prefs prefs(false, true);
    TProjectTreeItem* folder = p.add(p.root(), QStringLiteral("Packages"), itFolder);
    TProjectTreeItem* script = p.add(folder, QStringLiteral("pkg_a.sql"), itSQLFile);
    TProjectTreeItem* empty = p.add(p.root(), QStringLiteral("Empty"), itFolder);
    folder->Data()->FolderCount = 3;
    folder->Data()->FileCount = 12;
    EXPECT_EQ(GetProjectItemCaption(folder), "Packages - (3/12)");
    EXPECT_EQ(GetProjectItemCaption(script), "pkg_a");
    EXPECT_EQ(GetProjectItemCaption(empty), "Empty");
    {
        Prefs shown(true, false);
        EXPECT_EQ(GetProjectItemCaption(script), "pkg_a.sql");
        EXPECT_EQ(GetProjectItemCaption(folder), "Packages");
    }

    // A node without item counts its visible children.
    TProjectTreeView view;
    TProjectTreeItem* top = view.AddItem(nullptr, QStringLiteral("top"));
    TProjectTreeItem* sub = top->AddChild(QStringLiteral("sub"));
    new TSQLItem(sub, nullptr, itFolder);
    sub->Data()->FileCount = 2;
    sub->Data()->FolderCount = 1;
    new TSQLItem(top->AddChild(QStringLiteral("a.sql")), nullptr, itSQLFile);
    TProjectTreeItem* hidden = top->AddChild(QStringLiteral("b.sql"));
    new TSQLItem(hidden, nullptr, itSQLFile);
    hidden->Hidden = true;
    int scripts = -1, folders = -1;
    GetFolderItemCounts(top, scripts, folders);
    EXPECT_EQ(scripts, 3);
    EXPECT_EQ(folders, 2);

    QVector<int> counts;
    CountItemsByType(p.root(), counts);
    EXPECT_EQ(counts.size(), int(itUnknown) + 1);
    EXPECT_EQ(counts[itFolder], 2);
    EXPECT_EQ(counts[itSQLFile], 1);
    EXPECT_EQ(counts[itProject], 0);
}

TEST(TreeTexts, StatusHints)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    TProjectTreeItem* modified = p.add(p.root(), QStringLiteral("m.sql"), itSQLFile, QStringLiteral("05Y01Y"));
    const QString m = BuildItemStatusHint(modified);
    EXPECT_TRUE(m.startsWith("<html><ind width=\"5\">Status<ind width=\"")) << m.toStdString();
    EXPECT_TRUE(m.contains("code modified, not analyzed"));
    EXPECT_TRUE(m.contains("color=\"#009933\"><b>Modified</b>"));
    EXPECT_TRUE(m.contains(": yes &#0187;&nbsp;&nbsp;&nbsp; Parser recommendations&nbsp;&nbsp;&nbsp;(before modification!)<br>"))
        << m.toStdString();

    TProjectTreeItem* error = p.add(p.root(), QStringLiteral("e.sql"), itSQLFile, QStringLiteral("02Y"));
    const QString e = BuildItemStatusHint(error);
    EXPECT_TRUE(e.contains("analysis stopped, parser ERRORS reported"));
    EXPECT_TRUE(e.contains(": --<br>"));
    EXPECT_FALSE(e.contains("yes"));
    EXPECT_EQ(e.count("not detected"), 4);
    EXPECT_FALSE(e.contains("before modification"));
    // Lines are aligned: the longest label gets the smallest gap.
    EXPECT_TRUE(e.contains("Flagged Code Metrics<ind width=\"4\">:")) << e.toStdString();

    EXPECT_EQ(BuildItemStatusHint(error, true), "");
    EXPECT_EQ(BuildItemStatusHint(p.add(p.root(), QStringLiteral("F"), itFolder)), "");

    EXPECT_EQ(ArtefactStateText(true, 0), "available");
    EXPECT_EQ(ArtefactStateText(false, 0), "not available");
    EXPECT_EQ(ArtefactStateText(true, 3), "invalid");
    EXPECT_EQ(ArtefactStateText(true, 9), "???");
}

TEST(TreeTexts, LineHintsAndFileNames)
{
    SetHtmlTextMeasure([](const QString& s) { return QSize(int(s.size()) * 10, s.contains("T") ? 20 : 12); });
    const QString h = BuildLineHintHtml(QString(), QStringLiteral("ab: 1\nabcd: 2\nplain"));
    EXPECT_EQ(h, "<html><no_typography>"
                 "<p line-height=\"15\"><ind width=\"5\">ab<ind width=\"24\">: 1</p>"
                 "<p line-height=\"15\"><ind width=\"5\">abcd<ind width=\"4\">: 2</p>"
                 "<p line-height=\"15\"><ind width=\"5\">plain</p>");
    const QString t = BuildLineHintHtml(QStringLiteral("Title long: x"), QStringLiteral("ab: 1"));
    EXPECT_TRUE(t.startsWith("<html><no_typography><p line-height=\"23\"><ind width=\"5\">Title long<ind width=\"1\">: x</p>"
                             "<br><br><p line-height=\"15\">"))
        << t.toStdString();
    SetHtmlTextMeasure(nullptr);

    EXPECT_EQ(EmphasizeFileNameHtml(QStringLiteral("src/pkg_a.sql")), "<html>src/<b>pkg_a.sql</b>");
    EXPECT_EQ(EmphasizeFileNameHtml(QStringLiteral("C:\\Work\\pkg_a.sql")), "<html>C:\\Work\\<b>pkg_a.sql</b>");
    EXPECT_EQ(EmphasizeFileNameHtml(QStringLiteral("<html>a/b")), "<html>a/<b>b</b>");
    EXPECT_EQ(EmphasizeFileNameHtml(QStringLiteral("pkg_a.sql")), "pkg_a.sql");
}
