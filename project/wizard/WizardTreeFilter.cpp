// The synchronisation filters applied to the wizard's project tree.
#include "project/wizard/NewProjectWizard.h"

#include "project/model/RefreshStatus.h"
#include "project/tree/SyncFilters.h"

namespace tw {

namespace {

// The filtered tree's background (red 252, green 243, blue 244).
constexpr TColor kFilteredBackground = TColor(0x00F4F3FC);

// Hidden when the filters hide it and no descendant stays visible.
bool applyFilter(TCheckTreeNode* n, int source, int status)
{
    bool childVisible = false;
    for (int i = 0; i < n->Count(); ++i)
        childVisible = applyFilter(n->Child(i), source, status) || childVisible;
    auto* r = PrjItem(n);
    const TRefreshStatus* st = r && r->ImportItem ? &r->ImportItem->RefreshStatus() : nullptr;
    n->Hidden = !childVisible && IsHiddenBySyncFilters(st, source, status);
    return !n->Hidden;
}

} // namespace

void TNewProjectWizardModel::ApplyWizardTreeFilter(int source, int status)
{
    TCheckTree& t = NewProjectTree;
    if (source != -1 || status != -1 || ProjectTreeFilteredByMainTree) {
        if (ProjectTreeFilteredByMainTree) {
            t.FilteredVisibility = true;
        } else {
            t.BeginUpdate();
            for (int i = 0; i < t.TopCount(); ++i)
                applyFilter(t.Top(i), source, status);
            t.EndUpdate();
            t.FilteredVisibility = status != 0 || source == 0 || source == 1;
        }
    } else {
        t.FilteredVisibility = false;
    }
    TreeBackground = t.FilteredVisibility ? kFilteredBackground : checktree::clWindow;
    TCheckTreeNode* focused = t.FocusedNode();
    if (focused && (!focused->Hidden || !t.FilteredVisibility))
        focused->MakeVisible();
    else if (t.First())
        t.First()->MakeVisible();
}

void TNewProjectWizardModel::SetProjectTreeFilteredByMainTree(bool value, int source, int status)
{
    ProjectTreeFilteredByMainTree = value;
    if (value)
        return;
    NewProjectTree.BeginUpdate();
    for (auto* n : NewProjectTree.AllItems())
        n->Hidden = false;
    NewProjectTree.EndUpdate();
    ApplyWizardTreeFilter(source, status);
}

} // namespace tw
