#pragma once
// The split and rename dialog over TScriptSplitRenameCore: the original's
// name, the records with their editable file names, the options after
// splitting and the placement kept in the workspace's settings file.
#include "ui/splitrename/core/SplitRenameCore.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tw::ui {

class TFScriptSplitRename : public QDialog {
public:
    explicit TFScriptSplitRename(QWidget* parent = nullptr);
    ~TFScriptSplitRename() override;

    TScriptSplitRenameCore& core() { return m_core; }
    // The INI file of the placement; empty: none.
    QString WorkspaceFile;

    // Init, then the captions and rows; false when there is nothing to do.
    bool Init();
    // Init and the modal dialog; true on OK.
    bool SplitRename();
    // File mode on a plain file.
    static bool SplitRenameFile(const QString& sourceFileName, const QString& displayName, QString& results,
                                bool& deleteOriginalFile);

    QTreeWidget* grid() const { return m_grid; }
    QPushButton* splitButton() const { return m_split; }
    QCheckBox* deleteOriginalBox() const { return m_deleteOriginal; }
    // The Split button: validates, writes and closes with OK when all went well.
    void PerformClicked();
    // 2251 renaming, 2241 splitting.
    int HelpContext() const;
    QLabel* originalNameLabel() const { return m_originalName; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void applyCaptions();
    void fillRows();
    void itemChanged(QTreeWidgetItem* item, int column);
    void updateOptionStates();
    void loadPlacement();
    void savePlacement();
    void loadColumns();
    void shortenNames();

    TScriptSplitRenameCore m_core;
    QLabel* m_originalTitle = nullptr;
    QLabel* m_originalName = nullptr;
    QLabel* m_linkedTitle = nullptr;
    QLabel* m_linkedName = nullptr;
    QTreeWidget* m_grid = nullptr;
    QGroupBox* m_after = nullptr;
    QCheckBox* m_deleteOriginal = nullptr;
    QCheckBox* m_recycleBin = nullptr;
    QCheckBox* m_deleteLinked = nullptr;
    QPushButton* m_split = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_filling = false;
};

} // namespace tw::ui
