#pragma once
// The report's scope, filter and sort applied to the tree it reports: the
// assistant's filter page as project-tree filter conditions, then the
// filter and the sort on the tree. A job reports from the project's own
// tree, so its state can be put back afterwards.
#include "report/ReportSettings.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace tw {

class TFilterData;
class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;

// The rule GUIDs of the checked entries of a stored code-review category
// text ("<group>;<GUID>." per entry), in order, each once.
QStringList RuleGUIDsOfCodeReviewCategories(const QString& stored);
void FillFilterDataFromReporter(const TReportSettings& s, TFilterData& filter);
// Scope "only selected" makes a checked-only filter; an inactive filter
// shows every item. The tree is then sorted below its first item.
void ApplyReportTreeFilterAndSort(TMySQLTree& project, TProjectTreeView* tree, const TReportSettings& s,
                                  bool selectedOnly);

// Remembers visibility and child order of a tree and puts them back when it ends.
class TReportTreeStateGuard {
public:
    explicit TReportTreeStateGuard(TProjectTreeView* tree);
    ~TReportTreeStateGuard();
    TReportTreeStateGuard(const TReportTreeStateGuard&) = delete;
    TReportTreeStateGuard& operator=(const TReportTreeStateGuard&) = delete;

private:
    TProjectTreeView* FTree;
    bool FFilteredVisibility = false;
    QHash<const TProjectTreeItem*, int> FOrder;
    QHash<TProjectTreeItem*, bool> FHidden;
};

} // namespace tw
