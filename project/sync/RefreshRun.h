#pragma once
// A refresh run over the project tree: the walk that decides per node
// whether it takes part and with which permissions, the refresh of file- and
// database-linked items with the switch of the program's Oracle session, the
// removal of broken scripts, the report, and the validation of links.
#include "project/sync/SyncRun.h"

#include <QString>

namespace tw {

class TMySQLTree;
class TProjectTreeItem;
class TSQLItem;

// rsAdd by rtRefresh at the run's start time (to the millisecond: the
// project database keeps no finer times).
bool IsAddedInRefreshRun(const TRefreshStatus& status);

// One run from the start node; all: every linked item, else the selected
// nodes and what is under them. An Oracle error of a logon ends the run.
void RefreshSubtreeFromSources(TProjectTreeItem* start, bool all, const TRefreshEnv& env);
// Scripts of the selection whose source is gone and whose settings say
// ScriptDeleteFromProjectIfBroken go to the recycle bin and out of the tree.
void DeleteBrokenLinkedScripts(const TRefreshEnv& env, TProjectTreeItem* node, bool all);
// Folders the run added that stayed empty, unless their settings keep them.
void RemoveEmptyAddedFolders(const TRefreshEnv& env, TProjectTreeItem* node, bool all);

QString BuildRefreshReport(bool broken);
QString FormatReportTitle(const QString& format, int count, bool broken);
QString FormatReportCountLine(const QString& format, int count);
QString FormatReportUpToDateLine(const QString& format, int count);
QString FormatWriteBackCountLine(const QString& format, int count);

// The main window's refresh of the open project: the run, the removal of
// empty added folders and of broken scripts, the display update; returns
// the report. Unless silent the report is shown. Errors reach the caller
// without a report.
QString RefreshLinkedItems(TMySQLTree& tree, bool all, bool silent, IRefreshProgress* progress = nullptr);

// Validation: a broken link that is valid again counts as restored; links
// that were valid are left alone. twin: the item's counterpart, or nullptr.
void ValidateItemLink(const TRefreshEnv& env, TSQLItem& item, TSQLItem* twin, int& brokenCount,
                      int& restoredCount);
void ValidateLinksOfSubtree(const TRefreshEnv& env, TProjectTreeItem* node, int& brokenCount, int& restoredCount);
QString LinkValidationReportText(int brokenCount, int restoredCount, bool askToFilter);
// True when the user asked to see the broken links.
bool ShowLinkValidationReport(int brokenCount, int restoredCount, bool askToFilter);

} // namespace tw
