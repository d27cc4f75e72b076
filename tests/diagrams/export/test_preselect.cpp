// The diagram modes' item tree: filled from the object list and preselected
// from a script, a page shown in the browser or the caller's selected rows.
#include "diagrams/lists/ListsFixture.h"

#include "diagrams/export/BulkExportTree.h"
#include "diagrams/lists/DiagramRows.h"

using namespace tw;

namespace {

struct Rows {
    listfix::Project p{QStringLiteral("export-preselect")};
    int s1 = 0, s2 = 0;
    Rows()
    {
        s1 = p.script(QStringLiteral("pkg.pkb"))->CodeID();
        s2 = p.script(QStringLiteral("q.prc"))->CodeID();
        p.flowchart(s1, QStringLiteral("PKG"), QStringLiteral("PKG.P"), QStringLiteral("Pkg_P1.html"));
        p.flowchart(s1, QStringLiteral("PKG"), QStringLiteral("PKG.P"), QStringLiteral("Pkg_P2.html"));
        p.flowchart(s2, QString(), QStringLiteral("Q"), QStringLiteral("q.html"));
    }
};

QStringList checked(const TBulkExportItemTree& tree)
{
    QStringList r;
    for (TBulkExportNode* n : tree.AllNodes())
        if (n->Checked())
            r << n->Text;
    return r;
}

} // namespace

TEST(BulkExportPreselection, ByScriptByPageAndByTheCallersRows)
{
    Rows f;
    {
        TBulkExportItemTree tree(BulkExportMode::Flowcharts);
        tree.FillDiagramTree(f.p.t.get());
        ASSERT_EQ(tree.TopCount(), 2);
        ASSERT_TRUE(tree.SelectByCodeId(f.s1));
        // The first row of the script with everything below it.
        EXPECT_EQ(checked(tree), (QStringList{"< Packages > - (2)", "PKG", "P - (1)", "P - (2)"}));
        EXPECT_EQ(tree.CountItemsToExport(), 3);
    }
    {
        TBulkExportItemTree tree(BulkExportMode::Flowcharts);
        tree.FillDiagramTree(f.p.t.get());
        ASSERT_TRUE(tree.SelectByFileName(QStringLiteral("/somewhere/PKG_P2.HTML")));
        EXPECT_EQ(checked(tree), QStringList{"P - (2)"});
        ASSERT_TRUE(tree.Focused);
        EXPECT_EQ(tree.Focused->Text, QStringLiteral("P - (2)"));
        EXPECT_TRUE(tree.Focused->Parent()->Expanded);
    }
    {
        // The caller's list with Q and the second P selected.
        TDiagramRowTree caller;
        FillFlowchartObjectList(f.p.db(), caller, nullptr, 0, 0, f.p.t->TreeView());
        for (TDiagramRow* r : caller.AllRows())
            r->Selected = r->Caption == QLatin1String("Q") || r->Caption == QLatin1String("P - (2)");
        TBulkExportItemTree tree(BulkExportMode::Flowcharts);
        tree.FillDiagramTree(f.p.t.get());
        tree.SelectFromDiagramTree(caller);
        EXPECT_EQ(checked(tree), (QStringList{"P - (2)", "Q"}));
    }
    {
        // Keys: groups by kind name, rows by caption, code id and occurrence.
        TBulkExportItemTree tree(BulkExportMode::Flowcharts);
        tree.FillDiagramTree(f.p.t.get());
        TBulkExportNode* p2 = nullptr;
        for (TBulkExportNode* n : tree.AllNodes())
            if (n->Text == QLatin1String("P - (2)"))
                p2 = n;
        ASSERT_TRUE(p2);
        EXPECT_EQ(tree.ItemPathKey(p2, true, false, QString()), QStringLiteral("Packages/PKG/P - (2)/"));
        EXPECT_EQ(tree.ItemPathKey(p2, false, true, QStringLiteral("Demo")),
                  QStringLiteral("Demo/Packages/PKG\t%1\t0/P - (2)\t%1\t1/").arg(f.s1));
    }
}
