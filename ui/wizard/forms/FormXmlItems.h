#pragma once
// A Forms module's XML (written by the reader into the module item's working
// copy) turned into child items: folders of program units, canvases, blocks,
// block items and triggers; a script per program unit and trigger, a file
// per canvas, and a "SQL Statement" per table-based block.
#include "project/model/SQLItem.h"

#include <QString>

struct _xmlNode;

namespace tw {

class TMySQLTree;
class TProjectTreeItem;

// True when the file is a module or library XML and its items were built.
bool LoadFormXMLDocument(const QString& xmlPath, TProjectTreeItem* moduleItem, TMySQLTree& project);
void CreateItemsFromFormXML(_xmlNode* element, TProjectTreeItem* parent, const QString& prefix, TMySQLTree& project);
// A second program unit of a name gets " [n]" before its extension; other
// kinds merge into the existing child of that caption.
TProjectTreeItem* FindOrAddFormsChildItem(TProjectTreeItem* parent, const QString& name, TSQLItemType kind, TMySQLTree& project);

QString WrapInBeginEnd(const QString& text);
QString WrapFormulaInBlock(const QString& text);
QString BuildBlockSelect(_xmlNode* block);
QString ClauseWithKeyword(const QString& keyword, const QString& clause);

} // namespace tw
