#include "ui/main/model/MainFormModel.h"

#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QFileInfo>

namespace tw::ui {

bool FindTraceDebugPackageScripts(const TProjectTreeView& tree, bool& hasSpec, bool& hasBody)
{
    hasSpec = false;
    hasBody = false;
    for (TProjectTreeItem* item : tree.AllItems()) {
        if (!item->Data() || item->Data()->ItemType() != itSQLFile)
            continue;
        const QString text = item->Text.trimmed();
        const int dot = text.lastIndexOf(QLatin1Char('.'));
        const QString name = (dot > 0 ? text.left(dot) : text).toUpper();
        if (name == QLatin1String("ET_DEBUG_SPEC"))
            hasSpec = true;
        else if (name == QLatin1String("ET_DEBUG_BODY"))
            hasBody = true;
    }
    return hasSpec && hasBody;
}

bool IsRenameableItem(const TProjectTreeItem* item)
{
    if (!item || !item->Data())
        return false;
    switch (item->Data()->ItemType()) {
    case itFolder: case itSQLFile: case itOFForm: case itPlsqlLibFile: return true;
    default: return false;
    }
}

void UncheckAndDeselectTreeItems(TProjectTreeView& tree)
{
    // The selection is taken before the check marks go, then cleared item by item.
    QList<TProjectTreeItem*> selected;
    const QList<TProjectTreeItem*> all = tree.AllItems();
    for (TProjectTreeItem* item : all)
        if (item->Selected)
            selected << item;
    for (TProjectTreeItem* item : all) {
        item->Checked = false;
        item->Grayed = false;
    }
    for (TProjectTreeItem* item : selected)
        item->Selected = false;
}

void ForgetItemInViews(TProjectTreeItem* item, const std::function<void(TProjectTreeItem*)>& removeFromLockList,
                       const std::function<void(TProjectTreeItem*)>& removeSearchResults)
{
    if (!item)
        return;
    if (removeFromLockList)
        removeFromLockList(item);
    if (removeSearchResults)
        removeSearchResults(item);
    for (int i = 0; i < item->Count(); ++i)
        ForgetItemInViews(item->Child(i), removeFromLockList, removeSearchResults);
}

} // namespace tw::ui
