#pragma once
// Split and rename applied to a script of the open project: the dialog runs
// on the item's file (a temporary copy, or the linked file), and its result
// becomes new script items, or the item's new name, with their links.
#include "ui/splitrename/core/SplitRenameCore.h"

#include <functional>

namespace tw {

class TSQLItem;
class TProjectRecycleBin;

class TScriptSplitRenameHelper {
public:
    // The dialog: shows the prepared records and returns true on OK (after
    // its own Perform). Tests and twtool script it; the window shows it.
    using TDialog = std::function<bool(TScriptSplitRenameCore&)>;

    // Splits or renames the item's script; the recycle bin of the project
    // tree receives a deleted original when there is one. Returns true when
    // the project changed.
    static bool Process(TSQLItem& item, const TDialog& dialog, TProjectRecycleBin* recycleBin = nullptr);
    // Failure injection for tests: runs after the dialog, before applying.
    static std::function<void()>& BeforeApplyHook();

    TSQLItem* SQLItem = nullptr;
    bool FLinkedFileMode = false;
    QString FWorkFolder;

private:
    bool apply(const QString& results, bool renameMode);
    bool addScript(const TSplitterFileItem& r);
};

} // namespace tw
