#pragma once
// The recycle bin of a project tree: a hidden top-level node holding the
// deleted items, which are restored to their original folder or another one,
// or removed for good. The dialogs are the window's; this is the logic.
#include "platform/rtl/Exception.h"

#include <QList>
#include <QString>
#include <functional>

namespace tw {

class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;
class TSQLItem;

RTL_DECLARE_EXCEPTION(EProgrammerNotFound, rtl::Exception);

class TProjectRecycleBin {
public:
    enum TNameConflictAnswer { ncRename, ncRenameAll, ncSkip, ncSkipAll, ncCancel };
    using TNodeList = QList<TProjectTreeItem*>;
    using TOnPutNotify = std::function<void(TProjectRecycleBin*, const TNodeList&)>;
    using TOnItemPutNotify = std::function<void(TProjectRecycleBin*, TProjectTreeItem*, bool& doBreak)>;
    using TNotifyEvent = std::function<void(TProjectRecycleBin*)>;

    explicit TProjectRecycleBin(TProjectTreeView* tree);
    ~TProjectRecycleBin();
    TProjectRecycleBin(const TProjectRecycleBin&) = delete;
    TProjectRecycleBin& operator=(const TProjectRecycleBin&) = delete;

    // Builds the bin node and loads the project's deleted items under it.
    void Initialize(TMySQLTree* project);
    TProjectTreeItem* Root() const { return FRoot; }
    TProjectTreeView* TreeView() const { return FOwner; }
    int Count() const;
    bool IsEmpty() const;

    void Put(TProjectTreeItem* item);
    void Put(const TNodeList& list);
    // Into the destination, or each node into its original folder when none.
    void Restore(const TNodeList& list, TProjectTreeItem* destination);
    // Asks, then removes everything in the bin for good.
    void Empty();
    // Removes the stored data and rows of a subtree (the nodes stay).
    static void Purge(TMySQLTree* project, TProjectTreeItem* root);
    void GetItemCounters(int& fileCount, int& folderCount) const;
    void RootItemsSelectSet(bool selected);
    void SetFocus();
    // "p\Folder\Sub" followed downwards from the tree's first top-level node.
    TProjectTreeItem* FindItemByPath(const QString& path) const;

    TOnPutNotify OnBeforePut;
    TOnItemPutNotify OnBeforeItemPut;
    TOnItemPutNotify OnAfterItemPut;
    TNotifyEvent OnAfterPut;
    TOnPutNotify OnBeforeRestore;
    TOnItemPutNotify OnBeforeItemRestore;
    TOnItemPutNotify OnAfterItemRestore;
    TNotifyEvent OnAfterRestore;
    TNotifyEvent OnBeforeEmpty;
    TNotifyEvent OnAfterEmpty;
    std::function<void(TProjectRecycleBin*, bool& allowRestore)> OnTryRestore;
    // The name-conflict question; the default asks through the message box.
    std::function<TNameConflictAnswer(bool single, TProjectTreeItem* node)> AskNameConflict;

private:
    TProjectTreeView* FOwner;
    TMySQLTree* FSQLTree = nullptr;
    TProjectTreeItem* FRoot = nullptr;
    bool FDestroying = false;
};

} // namespace tw
