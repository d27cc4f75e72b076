#pragma once
// Finding the source node of a linked wizard item in the wizard's source
// trees: the file-system tree by path, the schema object tree by owner, kind
// folder and name. Nodes on the way are opened so that their children exist.
#include "common/CheckTree.h"

#include <QString>
#include <functional>

namespace tw {

class TPrjItem;
class TSchemaObjectTree;
struct TOraObject;

// What a walk reports to the progress window: the label, and whether Break was pressed.
struct TLocateProgress {
    std::function<void(const QString& label)> SetLabel;
    std::function<bool()> Broken;
};

// The node of `path` below the root of a file-system tree loaded from a
// folder; none for a path outside it. A file or folder made after the tree
// was read is found too: the missing entries of its folder are read again.
TCheckTreeNode* LocateShellPath(TCheckTreeNode* shellRoot, const QString& path, const TLocateProgress* progress = nullptr);
// Only while the tree's session is connected: the schema node, its kind folder, or the object.
TCheckTreeNode* LocateDictObject(TSchemaObjectTree& tree, const TOraObject& object, const TLocateProgress* progress = nullptr);
// The shell node of a file-linked item, the schema node of a database-linked
// one; none for other items or an item without its working project item.
TCheckTreeNode* LocatePrjItemSource(const TPrjItem& item, TCheckTreeNode* shellRoot, TSchemaObjectTree* schemaTree,
                                    const TLocateProgress* progress = nullptr);

} // namespace tw
