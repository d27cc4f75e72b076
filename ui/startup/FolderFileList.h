#pragma once
// A folder's entries in a list with the desktop's icons and type names, in
// the manner of a file manager's details view: caption, size, type, changed,
// created, attributes, file name, full path.
#include <QString>

class QTreeWidget;

namespace tw::ui {

// The icon sizes the desktop uses for the list.
void AssignSystemImageLists(QTreeWidget* list);
// folder with a trailing "/"; mask empty for all names. The attributes: D a
// folder, A (no archive bit here: always set), R no write permission,
// H a dot-name; S and T never.
void FillFolderListView(QTreeWidget* list, const QString& folder, const QString& mask, bool subFolders,
                        bool displayNames);

} // namespace tw::ui
