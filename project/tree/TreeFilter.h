#pragma once
// The project tree filter: the conditions (TFilterData), the decision for one
// item, the passes over a whole tree with the two folder passes, and the
// removal of the filter.
#include "project/model/ItemStatus.h"

#include <QString>
#include <QStringList>

namespace tw {

class TAnalysisDatabase;
class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;

// One row of the code-review rule picker: its check box and its GUID column
// ("-1" for a group row).
struct TRulePickerRow {
    enum TCheckState { csUnchecked, csChecked, csGrayed };
    TCheckState State = csUnchecked;
    QString Guid;
};

class TFilterData {
public:
    TFilterData() = default;
    TFilterData(const TFilterData&) = delete;
    TFilterData& operator=(const TFilterData&) = delete;

    // Copies every condition, the rule list in its order and Active.
    void Assign(const TFilterData& source);
    void Clear();

    const QStringList& CodeReviewGUIDs() const { return FCodeReviewGUIDs; }
    // The picker hands over its checked rules' GUIDs; "-1" marks a group row.
    void SetCodeReviewGUIDs(const QStringList& guids);
    // The GUIDs of the checked (not grayed) rule rows, in picker order.
    void FillRuleGUIDsFromComboBox(const QList<TRulePickerRow>& rows);

    bool StatusFlags[isWarningNoWarning + 1] = {};
    bool StatusesUsed = false;
    bool MaskUsed = false;
    bool ContentUsed = false;
    bool RefreshStatusUsed = false;
    bool HideEmptyFolders = false;
    QString Mask;
    QString Content;
    bool OK_Autofix = false;
    bool OK_CodeReview = false;
    bool OK_CodeMetrics = false;
    bool OK_Pseudocode = false;
    bool OK_CRUD = false;
    bool OK_Flowchart = false;
    bool OK_CallTree = false;
    bool OK_OnlyInvalidDiagram = false;
    bool OK_OnlySuppressedCodeReview = false;
    bool SetFromLockedSummary = false;
    bool CheckedOnly = false;
    qint32 SyncFilter_Source = 0;
    qint32 SyncFilter_Status = 0;
    bool Active = false;

    bool NeedBulkFlagsUpdate() const
    {
        return OK_CodeReview || OK_CodeMetrics || OK_CRUD || OK_Flowchart || OK_CallTree ||
               OK_OnlySuppressedCodeReview;
    }
    bool NeedIndividualFlagsValidation() const { return OK_OnlyInvalidDiagram || OK_Pseudocode; }
    // Some condition that makes a filter (artefacts, rules and empty folders alone do not).
    bool HasCondition() const { return StatusesUsed || MaskUsed || ContentUsed || CheckedOnly || RefreshStatusUsed; }

private:
    QStringList FCodeReviewGUIDs;
};

// 1 to 5: the quick filter in force; 6: none.
quint8& ProjectTreeQuickFilterKind();

// An alert of the rule for the script (only unsuppressed ones unless any
// suppression counts). Code id and GUID are bound parameters.
bool ItemHasCRAlert(TAnalysisDatabase* db, int codeId, const QString& ruleGuid, bool anySuppression);

// Hides or shows one item (see the filter's rules); a hidden item is deselected.
void ApplyFilterToTreeItem(TAnalysisDatabase* db, TProjectTreeItem* item, const TFilterData& filter);

// The folder passes; each returns whether some child is visible after it.
bool HideEmptyFolderItems(TProjectTreeItem* node, const TFilterData& filter);
bool ShowParentsOfVisibleItems(TProjectTreeItem* node);

class IProjectTreeWindow;

// The filter applied to every item of the tree, or removed when it has no
// condition. The window, when given and showing this tree, gets its tree
// width and status bar updated.
void FilterProjectTree(TMySQLTree& project, TProjectTreeView* tree, const TFilterData& filter, bool silent,
                       IProjectTreeWindow* window = nullptr);
// Shows every item again except the recycle bin and deleted items.
void RemoveTreeFilter(TMySQLTree& project, TProjectTreeView* tree, bool silent, IProjectTreeWindow* window = nullptr);

} // namespace tw
