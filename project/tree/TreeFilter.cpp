#include "project/tree/TreeFilter.h"

#include "common/FormatRoutines.h"
#include "common/LangText.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/BulkBitFlags.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/tree/SyncFilters.h"
#include "project/tree/TreeWindow.h"

#include <memory>

namespace tw {

// ---- TFilterData -------------------------------------------------------------

void TFilterData::Assign(const TFilterData& source)
{
    if (&source == this)
        return;
    FCodeReviewGUIDs = source.FCodeReviewGUIDs;
    for (int i = 0; i <= isWarningNoWarning; ++i)
        StatusFlags[i] = source.StatusFlags[i];
    StatusesUsed = source.StatusesUsed;
    MaskUsed = source.MaskUsed;
    ContentUsed = source.ContentUsed;
    RefreshStatusUsed = source.RefreshStatusUsed;
    HideEmptyFolders = source.HideEmptyFolders;
    Mask = source.Mask;
    Content = source.Content;
    OK_Autofix = source.OK_Autofix;
    OK_CodeReview = source.OK_CodeReview;
    OK_CodeMetrics = source.OK_CodeMetrics;
    OK_Pseudocode = source.OK_Pseudocode;
    OK_CRUD = source.OK_CRUD;
    OK_Flowchart = source.OK_Flowchart;
    OK_CallTree = source.OK_CallTree;
    OK_OnlyInvalidDiagram = source.OK_OnlyInvalidDiagram;
    OK_OnlySuppressedCodeReview = source.OK_OnlySuppressedCodeReview;
    SetFromLockedSummary = source.SetFromLockedSummary;
    CheckedOnly = source.CheckedOnly;
    SyncFilter_Source = source.SyncFilter_Source;
    SyncFilter_Status = source.SyncFilter_Status;
    Active = source.Active;
}

void TFilterData::Clear()
{
    FCodeReviewGUIDs.clear();
    for (bool& f : StatusFlags)
        f = false;
    StatusesUsed = MaskUsed = ContentUsed = RefreshStatusUsed = HideEmptyFolders = false;
    OK_Autofix = OK_CodeReview = OK_CodeMetrics = OK_Pseudocode = OK_CRUD = OK_Flowchart = OK_CallTree = false;
    OK_OnlyInvalidDiagram = OK_OnlySuppressedCodeReview = SetFromLockedSummary = CheckedOnly = false;
    Mask.clear();
    Content.clear();
    SyncFilter_Source = 0;
    SyncFilter_Status = 0;
    Active = false;
}

void TFilterData::SetCodeReviewGUIDs(const QStringList& guids)
{
    FCodeReviewGUIDs.clear();
    for (const QString& g : guids)
        if (g != QLatin1String("-1"))
            FCodeReviewGUIDs << g;
}

void TFilterData::FillRuleGUIDsFromComboBox(const QList<TRulePickerRow>& rows)
{
    FCodeReviewGUIDs.clear();
    for (const TRulePickerRow& r : rows)
        if (r.State == TRulePickerRow::csChecked && r.Guid != QLatin1String("-1"))
            FCodeReviewGUIDs << r.Guid;
}

quint8& ProjectTreeQuickFilterKind()
{
    static quint8 kind = 6;
    return kind;
}

// ---- one item ------------------------------------------------------------------

bool ItemHasCRAlert(TAnalysisDatabase* db, int codeId, const QString& ruleGuid, bool anySuppression)
{
    if (!db)
        return false;
    QString sql = QStringLiteral("SELECT 1 FROM CR_Alerts WHERE CodeID = :CODE_ID AND RULE_GUID = :RULE_GUID ");
    if (!anySuppression)
        sql += QStringLiteral("AND SUPPRESS = 0 ");
    sql += QStringLiteral("LIMIT 1");
    TASQLite3Query q(db->_DB, sql);
    q.ParamInt(QStringLiteral("CODE_ID"), codeId);
    q.ParamText(QStringLiteral("RULE_GUID"), ruleGuid);
    q.Open();
    return !q.Eof() && q.FieldInt(0) == 1;
}

namespace {

bool anyItemChecked(const TProjectTreeItem* item)
{
    if (item->Checked)
        return true;
    for (int i = 0; i < item->Count(); ++i)
        if (anyItemChecked(item->Child(i)))
            return true;
    return false;
}

// Whether the alert test of OK items runs; it reads CodeReviewAvail.
bool needsAlertTest(const TFilterData& f)
{
    return f.StatusesUsed && f.StatusFlags[isOK] && !f.StatusFlags[isWarningNoWarning];
}

// True when the OK conditions hide the item.
bool hiddenByOKConditions(TAnalysisDatabase* db, TSQLItem& data, TSQLItemStatus status, const TFilterData& f,
                          bool codeReviewFetched)
{
    if (f.NeedIndividualFlagsValidation() && !data.BitFlagsValid())
        data.ValidateBitFlags();
    if (!f.StatusFlags[isWarningNoWarning]) {
        // Stale flags would count every OK script as one without alerts.
        if (!codeReviewFetched && !data.BitFlagsValid())
            data.ValidateBitFlags();
        const bool alerts = status == isWarning || data.CodeReviewAvail();
        if (alerts != f.StatusFlags[isWarning])
            return true;
    }
    if ((f.OK_Autofix && status != isWarning) || (f.OK_CodeReview && !data.CodeReviewAvail()) ||
        (f.OK_CodeMetrics && !data.FlaggedCodeMetricsAvail()) || (f.OK_Pseudocode && !data.PseudocodeAvail()) ||
        (f.OK_CRUD && !data.CRUDAvail()) || (f.OK_Flowchart && !data.FlowchartAvail()) ||
        (f.OK_CallTree && !data.CallTreeAvail()) ||
        (f.OK_OnlySuppressedCodeReview && !data.HasSuppressedCodeReview()))
        return true;
    if (f.OK_OnlyInvalidDiagram) {
        const bool invalid = (data.CRUDAvail() && data.CRUDGenerated() && data.CRUDHaveInvalid()) ||
                             (data.FlowchartAvail() && data.FlowchartGenerated() && data.FlowchartHaveInvalid()) ||
                             (data.CallTreeAvail() && data.CallTreeGenerated() && data.CallTreeHaveInvalid());
        if (!invalid)
            return true;
    }
    if (f.CodeReviewGUIDs().isEmpty())
        return false;
    for (const QString& guid : f.CodeReviewGUIDs())
        if (ItemHasCRAlert(db, data.CodeID(), guid, f.OK_OnlySuppressedCodeReview))
            return false;
    return true;
}

void applyFilter(TAnalysisDatabase* db, TProjectTreeItem* item, const TFilterData& f, bool codeReviewFetched)
{
    TSQLItem* data = item->Data();
    // The recycle bin and what lies in it stay as they are (hidden).
    if (data && (data->ItemType() == itRecycleBin || data->IsDeleted()))
        data = nullptr;
    if (data) {
        if (data->IsFileType()) {
            const TSQLItemStatus status = GetItemCodeStatus(item);
            bool hidden = false;
            if (f.StatusesUsed && !f.StatusFlags[status])
                hidden = true;
            else if (f.MaskUsed && !MatchesWildcard(item->Text, f.Mask, true))
                hidden = true;
            else if (f.ContentUsed &&
                     !MatchesWildcard(data->LoadTextFromFile(data->VersionHolder().ActualVersionNo()),
                                      QStringLiteral("*") + f.Content + QStringLiteral("*"), true))
                hidden = true;
            else if (f.CheckedOnly && !item->Checked)
                hidden = true;
            if (!hidden && f.StatusesUsed && f.StatusFlags[isOK] && (status == isOK || status == isWarning))
                hidden = hiddenByOKConditions(db, *data, status, f, codeReviewFetched);
            if (!hidden && f.RefreshStatusUsed)
                hidden = IsHiddenBySyncFilters(&data->RefreshStatus(), f.SyncFilter_Source, f.SyncFilter_Status);
            item->Hidden = hidden;
        } else {
            data->FileCount = 0;
            data->FolderCount = 0;
            if (f.CheckedOnly && !anyItemChecked(item))
                item->Hidden = true;
            else if (!f.HideEmptyFolders)
                item->Hidden = false;
            item->Checked = false;
        }
    }
    if (item->Hidden)
        item->Selected = false;
}

bool hideEmptyFolderChildren(TProjectTreeItem* node, const TFilterData& f)
{
    bool any = false;
    for (int i = 0; i < node->Count(); ++i) {
        TProjectTreeItem* c = node->Child(i);
        const bool below = hideEmptyFolderChildren(c, f);
        TSQLItem* data = c->Data();
        if (data && !data->IsFileType()) {
            const bool empty = !below;
            if (!f.RefreshStatusUsed)
                c->Hidden = empty && f.HideEmptyFolders;
            else
                c->Hidden = empty &&
                            IsHiddenBySyncFilters(&data->RefreshStatus(), f.SyncFilter_Source, f.SyncFilter_Status);
        }
        if (!c->Hidden)
            any = true;
    }
    return any;
}

bool isMainTree(IProjectTreeWindow* window, TProjectTreeView* tree)
{
    return window && window->ProjectTree() == tree;
}

void deselectAll(TProjectTreeView* tree)
{
    for (TProjectTreeItem* n : tree->AllItems())
        n->Selected = false;
}

// Puts back what a pass changed, also when it fails.
struct TPassGuard {
    TProjectTreeView* tree;
    IProjectTreeWindow* window;
    bool main;
    bool autofit = false;
    std::unique_ptr<IProjectProgress> progress;
    std::function<void()> before; // runs first in the final step
    TPassGuard(TProjectTreeView* t, IProjectTreeWindow* w) : tree(t), window(w), main(isMainTree(w, t))
    {
        tree->BeginUpdate();
        if (main) {
            autofit = window->AllowAutofitProjectTree();
            window->SetAllowAutofitProjectTree(false);
        }
    }
    ~TPassGuard()
    {
        progress.reset();
        if (before)
            before();
        tree->EndUpdate();
        if (main) {
            window->SetAllowAutofitProjectTree(autofit);
            window->RepaintTree();
            window->AdjustTreeWidth();
            window->WriteFilterStatusBar();
        }
    }
};

} // namespace

void ApplyFilterToTreeItem(TAnalysisDatabase* db, TProjectTreeItem* item, const TFilterData& filter)
{
    if (item)
        applyFilter(db, item, filter, false);
}

bool HideEmptyFolderItems(TProjectTreeItem* node, const TFilterData& filter)
{
    return node ? hideEmptyFolderChildren(node, filter) : false;
}

bool ShowParentsOfVisibleItems(TProjectTreeItem* node)
{
    if (!node)
        return false;
    bool any = false;
    for (int i = 0; i < node->Count(); ++i) {
        TProjectTreeItem* c = node->Child(i);
        if (!c->Data())
            continue;
        if (ShowParentsOfVisibleItems(c)) {
            c->Hidden = false;
            any = true;
        } else if (!c->Hidden)
            any = true;
    }
    return any;
}

void FilterProjectTree(TMySQLTree& project, TProjectTreeView* tree, const TFilterData& filter, bool silent,
                       IProjectTreeWindow* window)
{
    if (!tree)
        return;
    if (!filter.HasCondition()) {
        RemoveTreeFilter(project, tree, silent, window);
        return;
    }
    TPassGuard guard(tree, window);
    const bool individual = filter.NeedIndividualFlagsValidation() || filter.ContentUsed;
    bool twoPhase = false;
    // The alert test of OK items needs the code review flag of every script.
    const bool alertTest = needsAlertTest(filter);
    bool codeReviewFetched = false;
    if (filter.NeedBulkFlagsUpdate() || alertTest) {
        TMySQLTree::TBulkBitFlagsUpdater& u = project.BulkBitFlagsUpdater();
        u.FetchCodeReview = filter.OK_Autofix || filter.OK_CodeMetrics || filter.OK_CodeReview || alertTest;
        u.FetchSuppressedCodeReview = filter.OK_OnlySuppressedCodeReview;
        u.FetchFlaggedCodeMetrics = filter.OK_CodeMetrics;
        u.FetchCRUD = filter.OK_CRUD;
        u.FetchFlowchart = filter.OK_Flowchart;
        u.FetchCallTree = filter.OK_CallTree;
        if (u.Update(silent, individual ? 50 : 0))
            twoPhase = individual;
        codeReviewFetched = u.FetchCodeReview;
    }
    const QList<TProjectTreeItem*> items = tree->AllItems();
    if (!silent) {
        const int n = int(items.size());
        guard.progress = project.Host().ShowProgress(PickLangText(QStringLiteral("Filtering.../Применение фильтра.../")),
                                                     project.ProjectDisplayName(), n * (twoPhase ? 2 : 1));
        if (twoPhase)
            guard.progress->SetPosition(n);
    }
    tree->FilteredVisibility = false;
    deselectAll(tree);
    for (TProjectTreeItem* item : items) {
        if (guard.progress)
            guard.progress->Step();
        applyFilter(project.AnalysisDatabase(), item, filter, codeReviewFetched);
    }
    if (tree->TopCount() > 0) {
        // The first node is the project's; the passes work below it.
        TProjectTreeItem* first = tree->Top(0);
        if (filter.HideEmptyFolders || filter.RefreshStatusUsed)
            hideEmptyFolderChildren(first, filter);
        ShowParentsOfVisibleItems(first);
    }
    tree->FilteredVisibility = true;
    project.RefreshProjectTreeItemsDisplay(tree, true);
}

void RemoveTreeFilter(TMySQLTree& project, TProjectTreeView* tree, bool silent, IProjectTreeWindow* window)
{
    ProjectTreeQuickFilterKind() = 6;
    if (!tree || !tree->FilteredVisibility)
        return;
    TPassGuard guard(tree, window);
    guard.before = [tree] {
        if (tree->Focused && !tree->Focused->Selected)
            tree->Focused->Selected = true;
    };
    const QList<TProjectTreeItem*> items = tree->AllItems();
    if (!silent)
        guard.progress = project.Host().ShowProgress(QStringLiteral("Removing filter..."), project.ProjectDisplayName(),
                                                     int(items.size()));
    tree->FilteredVisibility = false;
    deselectAll(tree);
    for (int i = 0; i < items.size(); ++i) {
        if (guard.progress)
            guard.progress->SetPosition(i);
        TProjectTreeItem* item = items.at(i);
        const TSQLItem* data = item->Data();
        if (data && (data->ItemType() == itRecycleBin || data->IsDeleted()))
            continue;
        item->Hidden = false;
        item->Checked = false;
        item->Selected = false;
    }
    project.RefreshProjectTreeItemsDisplay(tree, true);
}

} // namespace tw
