#include "project/tree/TreeWindow.h"

#include "common/LangText.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/tree/TreeFilter.h"
#include "project/tree/TreeSort.h"

namespace tw {

namespace {

bool isFocusTargetType(const TProjectTreeItem* n)
{
    const TSQLItem* d = n->Data();
    if (!d)
        return false;
    const TSQLItemType t = d->ItemType();
    return t == itSQLFile || t == itOFProgUnit || t == itOFCanvas || t == itOFTrigger;
}

// Visible: neither the node nor a parent is hidden.
bool isShown(const TProjectTreeItem* n)
{
    for (; n; n = n->Parent())
        if (n->Hidden)
            return false;
    return true;
}

void makeVisible(TProjectTreeItem* n)
{
    for (TProjectTreeItem* p = n->Parent(); p; p = p->Parent())
        p->Expanded = true;
}

} // namespace

void FilterMainProjectTree(IProjectTreeWindow& window, bool silent)
{
    if (TMySQLTree* p = window.Project())
        FilterProjectTree(*p, window.ProjectTree(), window.LastUsedFilter(), silent, &window);
}

void ApplyProjectTreeFilter(IProjectTreeWindow& window, bool focusFirst)
{
    TFilterData& f = window.LastUsedFilter();
    window.ReadFilterControls(f);
    f.SetFromLockedSummary = false;
    FilterMainProjectTree(window, false);
    window.SetProjectTreeFilterActive(true);
    TProjectTreeView* tree = window.ProjectTree();
    if (!tree)
        return;
    if (focusFirst) {
        TProjectTreeItem* target = nullptr;
        if (tree->Focused && isShown(tree->Focused) && isFocusTargetType(tree->Focused))
            target = tree->Focused;
        else
            for (TProjectTreeItem* n : tree->AllItems())
                if (isShown(n) && isFocusTargetType(n)) {
                    target = n;
                    break;
                }
        if (target) {
            tree->BeginUpdate();
            tree->Focused = target;
            for (TProjectTreeItem* n : tree->AllItems())
                n->Selected = n == target;
            tree->EndUpdate();
            makeVisible(target);
        }
    } else if (tree->Focused && !tree->Focused->Selected)
        tree->Focused->Selected = true;
    window.AfterSelectionChange();
}

void RemoveProjectTreeFilter(IProjectTreeWindow& window, bool keepSummary)
{
    if (TMySQLTree* p = window.Project())
        RemoveTreeFilter(*p, window.ProjectTree(), keepSummary, &window);
    if (window.HasUnlockedSummary()) {
        window.MarkSummaryNotFilled();
        if (!keepSummary && window.SummaryTabActive())
            window.RefillSummary();
    }
}

void ReapplyFilterToSelection(IProjectTreeWindow& window)
{
    TMySQLTree* p = window.Project();
    TProjectTreeView* tree = window.ProjectTree();
    if (!p || !tree)
        return;
    const TFilterData& f = window.LastUsedFilter();
    window.SetItemFocusedHandler(false);
    tree->BeginUpdate();
    struct Finally {
        IProjectTreeWindow& w;
        TProjectTreeView* t;
        ~Finally()
        {
            t->EndUpdate();
            w.SetItemFocusedHandler(true);
            w.RepaintTree();
        }
    } fin{window, tree};
    bool anyHidden = false;
    for (TProjectTreeItem* n : tree->AllItems()) {
        if (!n->Selected)
            continue;
        ApplyFilterToTreeItem(p->AnalysisDatabase(), n, f);
        anyHidden = anyHidden || n->Hidden;
    }
    if (anyHidden) {
        if (f.HideEmptyFolders && tree->TopCount() > 0)
            HideEmptyFolderItems(tree->Top(0), f);
        p->RefreshProjectTreeItemsDisplay(tree, true);
    }
}

void InvalidateScriptArtefactFlags(IProjectTreeWindow& window)
{
    TProjectTreeView* tree = window.ProjectTree();
    if (!tree)
        return;
    for (TProjectTreeItem* n : tree->AllItems())
        if (TSQLItem* d = n->Data(); d && d->ItemType() == itSQLFile)
            d->SetBitFlagsValid(false);
}

void SortProjectTree(IProjectTreeWindow& window, TProjectTreeItem* start)
{
    if (!start)
        return;
    window.SetBusyCursor(true);
    window.SetProcessStatus(PickLangText(QStringLiteral("Sorting.../Сортировка.../")));
    struct Finally {
        IProjectTreeWindow& w;
        ~Finally()
        {
            w.SetBusyCursor(false);
            w.SetProcessStatus(QString());
        }
    } fin{window};
    SortProjectTreeItems(start, window.SortByIndex(), window.SortDirectionIndex());
}

} // namespace tw
