#pragma once
// The user comment of a script item or of the project: a text file beside
// the script in the work folder (base + ".ucm"), edited through a pending
// copy (base + ".ucm.tmp") that the project save makes permanent.
#include "app/DBTypes.h"

#include <QStringList>

namespace tw {

class TMySQLTree;
class TProjectTreeItem;

// What the properties panel's memo holds.
struct TCommentMemo {
    QStringList Lines;
    bool Modified = false;
    TColor FontColor = clWindowText;
};

// The script's full file name, or the work folder + "00000000" for the
// project (a node without project item, or none).
QString UserCommentsBase(const TMySQLTree& project, const TProjectTreeItem* item);
// The file that holds the current text (".ucm.tmp" while the flag is set).
QString UserCommentsFile(const TMySQLTree& project, const TProjectTreeItem* item);

// Writes a modified memo to the pending copy, the first time copying the
// saved comment there, and makes a saved project dirty. An emptied memo is
// written as an empty comment. Write errors propagate.
void SaveItemUserComments(TMySQLTree& project, TProjectTreeItem* item, TCommentMemo& memo);
// Loads the current comment into the memo; leaves it alone when there is none.
void LoadItemUserComments(const TMySQLTree& project, const TProjectTreeItem* item, TCommentMemo& memo);

} // namespace tw
