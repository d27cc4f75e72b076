// The main window's entry points of the filter and the sort, over a window
// that records what it is asked; the progress windows of the passes.
#include "TreeTestSupport.h"

#include "project/model/RefreshStatus.h"
#include "project/tree/TreeFilter.h"
#include "project/tree/TreeWindow.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Host : IProjectHost {
    QStringList captions;
    QList<int> maxima;
    std::unique_ptr<IProjectProgress> ShowProgress(const QString& caption, const QString& label, int max) override
    {
        captions << caption;
        maxima << max;
        return IProjectHost::ShowProgress(caption, label, max);
    }
};

struct Window : IProjectTreeWindow {
    ttest::Project& p;
    TFilterData filter;
    std::function<void(TFilterData&)> controls;
    QStringList calls;
    explicit Window(ttest::Project& project) : p(project) {}
    TMySQLTree* Project() const override { return p.tree.get(); }
    TProjectTreeView* ProjectTree() const override { return p.view(); }
    TFilterData& LastUsedFilter() override { return filter; }
    void ReadFilterControls(TFilterData& f) override
    {
        calls << "read";
        if (controls)
            controls(f);
    }
    void AdjustTreeWidth() override { calls << "width"; }
    void WriteFilterStatusBar() override { calls << "status bar"; }
    void AfterSelectionChange() override { calls << "selection"; }
    bool HasUnlockedSummary() const override { return true; }
    void MarkSummaryNotFilled() override { calls << "summary stale"; }
    bool SummaryTabActive() const override { return true; }
    void RefillSummary() override { calls << "summary refill"; }
    int SortDirectionIndex() const override { return 1; }
    void SetProcessStatus(const QString& text) override { calls << "status:" + text; }
};

} // namespace

TEST(TreeWindow, ApplyFocusesTheFirstVisibleScriptAndRemoveRefillsTheSummary)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    Host host;
    p.tree->SetHost(&host);
    TProjectTreeItem* folder = p.add(p.root(), QStringLiteral("Packages"), itFolder);
    TProjectTreeItem* a = p.add(folder, QStringLiteral("a.sql"), itSQLFile, QStringLiteral("02Y"));
    TProjectTreeItem* b = p.add(folder, QStringLiteral("b.sql"), itSQLFile, QStringLiteral("00Y"));
    Window w(p);
    w.controls = [](TFilterData& f) {
        f.StatusesUsed = true;
        f.StatusFlags[isOK] = f.StatusFlags[isWarning] = f.StatusFlags[isWarningNoWarning] = true;
        f.SetFromLockedSummary = true;
    };
    p.view()->Focused = a;
    a->Selected = true;
    ApplyProjectTreeFilter(w, true);
    EXPECT_TRUE(a->Hidden);
    EXPECT_FALSE(a->Selected);
    EXPECT_EQ(p.view()->Focused, b);
    EXPECT_TRUE(b->Selected);
    EXPECT_TRUE(folder->Expanded);
    EXPECT_TRUE(w.ProjectTreeFilterActive());
    EXPECT_FALSE(w.filter.SetFromLockedSummary);
    EXPECT_EQ(w.calls, (QStringList{"read", "width", "status bar", "selection"}));
    EXPECT_EQ(host.captions, QStringList{"Filtering..."});
    EXPECT_EQ(host.maxima, QList<int>{int(p.view()->AllItems().size())});
    EXPECT_TRUE(w.AllowAutofitProjectTree());

    // Re-filtering the selection after a new analysis.
    b->ColumnText[0] = QStringLiteral("02Y");
    ReapplyFilterToSelection(w);
    EXPECT_TRUE(b->Hidden);

    w.calls.clear();
    host.captions.clear();
    RemoveProjectTreeFilter(w, false);
    EXPECT_FALSE(p.view()->FilteredVisibility);
    EXPECT_FALSE(a->Hidden);
    EXPECT_EQ(host.captions, QStringList{"Removing filter..."});
    EXPECT_EQ(w.calls, (QStringList{"width", "status bar", "summary stale", "summary refill"}));
    w.calls.clear();
    RemoveProjectTreeFilter(w, true); // keep summary: silent, no refill
    EXPECT_EQ(w.calls, QStringList{"summary stale"});

    a->Data()->SetBitFlagsValid(true);
    folder->Data()->SetBitFlagsValid(true);
    InvalidateScriptArtefactFlags(w);
    EXPECT_FALSE(a->Data()->BitFlagsValid());
    EXPECT_TRUE(folder->Data()->BitFlagsValid());

    w.calls.clear();
    SortProjectTree(w, folder);
    EXPECT_EQ(folder->Child(0), b); // name, descending
    EXPECT_EQ(w.calls, (QStringList{"status:Sorting...", "status:"}));
    p.tree->SetHost(nullptr);
}

TEST(TreeWindow, RefreshStatusFilterKeepsAnEmptyFolderWhoseOwnLinkMatches)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    TProjectTreeItem* linked = p.add(p.root(), QStringLiteral("Linked"), itFolder);
    TProjectTreeItem* plain = p.add(p.root(), QStringLiteral("Plain"), itFolder);
    TProjectTreeItem* s1 = p.add(linked, QStringLiteral("x.sql"), itSQLFile, QStringLiteral("00Y"));
    p.add(plain, QStringLiteral("y.sql"), itSQLFile, QStringLiteral("00Y"));
    TRefreshStatus& r = linked->Data()->RefreshStatus();
    r.SourceType = stFile;
    r.Refresh_Status = rsUpToDateSourcePath;
    TFilterData f;
    f.RefreshStatusUsed = true;
    f.SyncFilter_Source = 2;
    f.SyncFilter_Status = 15;
    FilterProjectTree(*p.tree, p.view(), f, true);
    EXPECT_TRUE(s1->Hidden);
    EXPECT_FALSE(linked->Hidden);
    EXPECT_TRUE(plain->Hidden);
}
