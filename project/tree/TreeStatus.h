#pragma once
// How a project tree item's status code is read and shown: the status before
// a modification, the flag, the status words, their colours and HTML.
#include "app/DBTypes.h"
#include "project/model/ItemStatus.h"

#include <QString>

namespace tw {

class TProjectTreeItem;
class TProjectTreeView;

// Characters 4 to 6 of the code; isUndefined for a three-character code.
TSQLItemStatus GetItemPreModifiedStatus(const TProjectTreeItem* item);
// The status, and for Modified the status the item had before.
TSQLItemStatus GetItemEffectiveStatus(const TProjectTreeItem* item);
// True when the code's third character is "Y" (set by the latest run or an edit).
bool GetItemStatusFlag(const TProjectTreeItem* item);

// "OK", "Error", "Skipped", "New", "Modified", "N/A"; empty for isWarningNoWarning.
QString CodeStatusText(TSQLItemStatus status);
// "#RRGGBB"; grey for a status carried over (flag false); empty for isWarningNoWarning.
QString CodeStatusColor(TSQLItemStatus status, bool flag);
// The colour value ($00BBGGRR), whatever the flag.
TColor CodeStatusTColor(TSQLItemStatus status);
// The font tag CodeStatusHtml writes; grey unless emphasised.
QString CodeStatusFontTag(TSQLItemStatus status, bool emphasis);
// The status word in bold, in its colour.
QString CodeStatusHtml(TSQLItemStatus status, bool flag);
// 1 generated, 2 detected but not generated, 3 generated but invalid.
quint8 ArtefactAvailState(bool present, bool invalid);
// Some script item of the tree reads as isUndefined (no fallback).
bool ProjectHasUnanalyzedScripts(const TProjectTreeView* tree);

} // namespace tw
