#pragma once
// The status code a script's tree item keeps in its first column: two digits,
// a flag ("Y" set by the latest run or an edit, "N" carried over) and, for
// Modified, the code the item had before.
#include <QString>

namespace tw {

class TProjectTreeItem;

enum TSQLItemStatus : int {
    isOK,
    isWarning,
    isError,
    isSkipped,
    isNew,
    isModified,
    isPreprocessorError,
    isNotAvail,
    isUndefined,
    // Only the tree filter's: OK items with and without alerts alike; no code.
    isWarningNoWarning
};

// Empty for isWarningNoWarning.
QString MakeItemStatusCode(TSQLItemStatus status, bool flag);
TSQLItemStatus ParseItemStatusCode(const QString& text, bool fallback);
TSQLItemStatus GetItemCodeStatus(const TProjectTreeItem* item);
void InitItemStatusColumn(TProjectTreeItem* item);
// Writes the code unless unchanged and marks the item's row for writing.
void SetItemCodeStatus(TProjectTreeItem* item, TSQLItemStatus status, bool flag);

} // namespace tw
