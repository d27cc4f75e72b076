#pragma once
// The main window's differences commands: the linked-source comparison of
// the focused script or of the script in the editor, the comparison of two
// synchronisation history entries, and the main tool bar's command that runs
// whichever comparison is available.
#include "ui/compare/model/ViewDifferencesModel.h"

#include <QList>
#include <QString>

#include <functional>

namespace tw {
class TRefreshStatus;
class TSQLItem;
} // namespace tw

namespace tw::ui {

class TMainFormModel;

// What the commands read of the window; an unset hook answers "none".
struct TMainDifferencesServices {
    std::function<bool()> ProjectTreeEnabled;
    // The project item of the tree's focused node.
    std::function<TSQLItem*()> FocusedItem;
    std::function<int()> SelectedItemCount;
    // The current text of the main code editor.
    std::function<QString()> EditorText;
    std::function<bool()> HistoryListEnabled;
    // The selected entries of the synchronisation history, in the list's order.
    std::function<QList<TRefreshStatus*>()> SelectedHistoryEntries;
    // The text of the script's node in the project tree.
    std::function<QString(TSQLItem*)> NodeText;
    // The preference that shows file extensions in the project tree.
    std::function<bool()> ShowFileExt;
    TDifferencesCommandServices Windows;
};

// Runs aRefreshDifferences, aRefreshDifferencesCurItem, aRefreshHistoryDiff or
// aProjectScriptDifferences; false for any other name.
bool ExecuteDifferencesAction(TMainFormModel& AModel, const QString& AName);
// The four actions' enabled states (and the tool bar command's caption, hint and image).
void UpdateDifferencesActions(TMainFormModel& AModel);

} // namespace tw::ui
