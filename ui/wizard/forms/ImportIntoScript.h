#pragma once
// A text file added to or replacing the script of the focused project item.
#include <QString>
#include <functional>

namespace tw {

class TKvrFileOpenDialog;
class TMySQLTree;
class TProjectTreeView;

inline const QString kLastFolderPathValue = QStringLiteral("Last Folder Path");

// What the main window lends the exchange.
struct TImportIntoScriptHost {
    TProjectTreeView* Tree = nullptr;   // the project tree; its focused item is the target
    TMySQLTree* Project = nullptr;
    TKvrFileOpenDialog* Dialog = nullptr;
    std::function<bool()> EditorModified;
    std::function<QString()> EditorText;
    // Shows the text in the editor and marks it modified.
    std::function<void(const QString&)> LoadEditor;
    // The analysis tabs and the version dates of the script.
    std::function<void()> Refresh;
};

// Nothing without a focused item; true when the script was changed.
bool ImportFileIntoScript(TImportIntoScriptHost& host);

} // namespace tw
