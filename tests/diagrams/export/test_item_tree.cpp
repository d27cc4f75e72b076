// The item tree of the export: copying the project tree, checks spreading to
// children and parents, Ctrl+check, counts and the selection-to-check link.
#include "ExportFixture.h"

using namespace exportfix;
using tw::BulkExportMode;
using tw::TExportCheckState;

namespace {

struct Tree {
    Project p{QStringLiteral("tree")};
    tw::TSQLItem* x;
    tw::TSQLItem* y;
    tw::TSQLItem* z;
    Tree()
    {
        tw::TProjectTreeItem* a = p.folder(p.root(), QStringLiteral("A"));
        x = p.script(a, QStringLiteral("x.sql"), "x", "px");
        y = p.script(a, QStringLiteral("y.sql"), "y");
        z = p.script(p.root(), QStringLiteral("z.sql"), "z", "pz");
    }
};

} // namespace

TEST(BulkExportTree, ChecksSpreadToChildrenAndParents)
{
    Tree f;
    Export e(f.p, BulkExportMode::Project);
    bool ctrl = false;
    e.tree.CtrlHeld = [&ctrl] { return ctrl; };
    tw::TBulkExportNode* a = e.node("A");
    tw::TBulkExportNode* x = e.node("A/x.sql");
    tw::TBulkExportNode* y = e.node("A/y.sql");

    // Checking the folder checks its scripts; unchecking one grays it; checking it again checks it.
    e.tree.SetChecked(a, true);
    EXPECT_TRUE(x->Checked() && y->Checked());
    EXPECT_EQ(e.tree.CountItemsToExport(), 2);
    EXPECT_EQ(a->LeafCount, 2);
    EXPECT_EQ(f.x->ProjectTreeItem()->Parent()->Data()->FileCount, 2);
    e.tree.SetChecked(y, false);
    EXPECT_EQ(a->State, TExportCheckState::Grayed);
    EXPECT_EQ(e.tree.Top(0)->ContainerCount, 1);
    e.tree.SetChecked(y, true);
    EXPECT_EQ(a->State, TExportCheckState::Checked);

    // Ctrl+check on the folder leaves its children alone.
    ctrl = true;
    e.tree.SetChecked(a, false);
    EXPECT_EQ(a->State, TExportCheckState::Unchecked);
    EXPECT_TRUE(x->Checked() && y->Checked());
    ctrl = false;

    // An unchecked folder stays unchecked while its children are checked one by one.
    e.tree.SetChecked(x, false);
    e.tree.SetChecked(y, false);
    e.tree.SetChecked(x, true);
    e.tree.SetChecked(y, true);
    EXPECT_EQ(a->State, TExportCheckState::Unchecked);
    EXPECT_EQ(e.tree.CountItemsToExport(), 2);

    // Hidden nodes count only while the filter is off.
    x->Hidden = true;
    e.tree.FilteredVisibility = true;
    EXPECT_EQ(e.tree.CountItemsToExport(), 1);
}

TEST(BulkExportTree, SelectionBecomesChecks)
{
    Tree f;
    Export e(f.p, BulkExportMode::Project);
    tw::TBulkExportNode* x = e.node("A/x.sql");
    tw::TBulkExportNode* y = e.node("A/y.sql");
    tw::TBulkExportNode* z = e.node("z.sql");
    for (tw::TBulkExportNode* n : {x, y, z})
        n->Selected = true;
    e.tree.SyncChecksWithSelection();
    EXPECT_TRUE(x->Checked() && y->Checked() && z->Checked());
    EXPECT_EQ(e.tree.CountItemsToExport(), 3);
    for (tw::TBulkExportNode* n : e.tree.AllNodes())
        n->Selected = n == z;
    e.tree.SyncChecksWithSelection();
    EXPECT_EQ(e.tree.CountItemsToExport(), 0);
}

TEST(BulkExportTree, CopiesTheProjectTreeSelection)
{
    Tree f;
    // Selected in the main tree: x and z; focused: z.
    f.x->ProjectTreeItem()->Selected = true;
    f.z->ProjectTreeItem()->Selected = true;
    f.p.t->TreeView()->Focused = f.z->ProjectTreeItem();
    {
        tw::TBulkExportItemTree tree(BulkExportMode::Project);
        EXPECT_EQ(tree.PopulateFromProjectTree(f.p.t->TreeView(), false), 0);
        EXPECT_EQ(tree.CountItemsToExport(), 2);
    }
    {
        tw::TBulkExportItemTree tree(BulkExportMode::Project);
        tree.PopulateFromProjectTree(f.p.t->TreeView(), true);
        EXPECT_EQ(tree.CountItemsToExport(), 1);
        ASSERT_TRUE(tree.Focused);
        EXPECT_EQ(tree.Focused->Item, f.z);
    }
    {
        // y has no pseudocode: left out, and counted when it was selected.
        f.y->ProjectTreeItem()->Selected = true;
        tw::TBulkExportItemTree tree(BulkExportMode::Pseudocode);
        EXPECT_EQ(tree.PopulateFromProjectTree(f.p.t->TreeView(), false), 1);
        QStringList texts;
        for (tw::TBulkExportNode* n : tree.AllNodes())
            texts << n->Text;
        EXPECT_FALSE(texts.contains(QStringLiteral("y.sql")));
        EXPECT_TRUE(texts.contains(QStringLiteral("x.sql")));
        EXPECT_EQ(tree.CountItemsToExport(), 2);
    }
}

TEST(BulkExportTree, PathKeysAndNames)
{
    Tree f;
    Export e(f.p, BulkExportMode::Project);
    const QString project = f.p.t->ProjectDisplayName();
    EXPECT_EQ(e.tree.ItemPathKey(e.node("A"), true, false, project), QStringLiteral("A/"));
    EXPECT_EQ(e.tree.ItemPathKey(e.node("A"), true, true, project), project + QStringLiteral("/A/"));
    EXPECT_EQ(e.tree.ItemPathKey(e.tree.Top(0), true, false, project), QString());
    auto& s = e.run.Settings;
    s.AddPrefix = true;
    s.Prefix = QStringLiteral("  ");
    s.AddSuffix = true;
    s.Suffix = QStringLiteral(" _v2 ");
    EXPECT_EQ(e.run.BuildTargetFileName(QStringLiteral("pkg.body.pkb")), QStringLiteral("pkg.body_v2.pkb"));
    s.KeepExtension = false;
    s.Extension = QStringLiteral("txt");
    EXPECT_EQ(e.run.BuildTargetFileName(QStringLiteral("noext")), QStringLiteral("noext_v2.txt"));
    EXPECT_EQ(e.run.UniqueNameSuffix(QStringLiteral("P")), QString());
    EXPECT_EQ(e.run.UniqueNameSuffix(QStringLiteral("p")), QStringLiteral("_1"));
    EXPECT_EQ(e.run.UniqueNameSuffix(QStringLiteral("P")), QStringLiteral("_2"));
}
