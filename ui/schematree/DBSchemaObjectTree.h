#pragma once
// The schema object tree frame: the tree of the connected database with its
// filter cells, the recent locations box, the progress panel with Break and
// the popup of global actions. Its state and logic live in
// TSchemaObjectTree; the frame draws it and forwards the user's actions.
#include "oracle/schematree/SchemaObjectTree.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;
class QAction;

namespace tw::ui {

class TKvrFindDialog;

// The three columns of the tree over the check-tree model.
class TSchemaTreeItemModel : public QAbstractItemModel {
public:
    explicit TSchemaTreeItemModel(TSchemaObjectTree& core, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    TCheckTreeNode* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(TCheckTreeNode* node, int column = 0) const;
    // Nodes the view shows: hidden ones drop out under filtered visibility.
    QList<TCheckTreeNode*> visibleChildren(TCheckTreeNode* parent) const;
    void resetFromTree();

    TCheckTreeNode* hovered = nullptr;

    // Repaint request of a change that leaves the shape alone.
    std::function<void()> looksChanged;

private:
    TSchemaObjectTree& m_core;
};

// The tree's header: captions word-wrapped, themed section faces, the
// caption 2 pixels lower and hot while its section is pressed.
class TSchemaTreeHeader : public QHeaderView {
public:
    explicit TSchemaTreeHeader(QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_pressed = -1;
};

class TSchemaTreeDelegate : public QStyledItemDelegate {
public:
    TSchemaTreeDelegate(TSchemaObjectTree& core, TSchemaTreeItemModel& model, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    static QRect checkRect(const QRect& cell);

private:
    TSchemaObjectTree& m_core;
    TSchemaTreeItemModel& m_model;
    TCheckTreeNode* m_pressed = nullptr; // the filter box the button went down on
};

class TFDBSchemaObjectTree : public QWidget {
public:
    explicit TFDBSchemaObjectTree(QWidget* parent = nullptr);
    ~TFDBSchemaObjectTree() override;

    TSchemaObjectTree& core() { return m_core; }
    QTreeView* tree() const { return m_view; }
    TSchemaTreeItemModel* model() const { return m_model; }

    void Initialize();
    void ApplyFrameCaptions();
    void UpdateActions();
    void AutoSizeColumns();
    // Mirrors the tree after a change made outside the view.
    void RefreshView();
    void ValidateRecentListLabel();

    QComboBox* recentFolders() const { return m_recent; }
    QLabel* progressLabel() const { return m_lObjectTree; }
    QLabel* elapsedLabel() const { return m_lObjectTreeTime; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* breakButton() const { return m_break; }
    QPushButton* changeConnectionButton() const { return m_changeConnection; }
    QLabel* noConnectionPanel() const { return m_noConnection; }
    QMenu* popupMenu() const { return m_popup; }
    QAction* checkAllAction() const { return m_checkAll; }
    QAction* uncheckAllAction() const { return m_uncheckAll; }
    QAction* expandAllAction() const { return m_expandAll; }
    QAction* collapseAllAction() const { return m_collapseAll; }
    QAction* hideSystemAction() const { return m_hideSystem; }
    QAction* hideSampleAction() const { return m_hideSample; }
    QAction* editFilterAction() const { return m_editFilter; }
    QAction* removeFilterAction() const { return m_removeFilter; }
    // Ctrl+F and the popup's Find: the owner's find window when set, else the simple find dialog.
    std::function<void()> OnFindTextInTree;
    QAction* findAction() const { return m_find; }
    TKvrFindDialog* findDialog() const { return m_findDialog; }
    // Focuses the next loaded, shown node (depth-first, whatever is expanded)
    // after the focused one whose caption holds the text, ignoring case;
    // says so when there is none.
    bool FindTextInTree(const QString& text, bool down);
    // Fills the filter submenu for the focused node (the popup handler).
    void PreparePopup();
    QMenu* filterMenu() const { return m_filterMenu; }

private:
    void mirrorProgress();
    void applyExpansion();
    void onViewExpanded(const QModelIndex& index);

    TSchemaObjectTree m_core;
    TSchemaTreeItemModel* m_model = nullptr;
    TSchemaTreeDelegate* m_delegate = nullptr;
    QTreeView* m_view = nullptr;
    QLabel* m_lRecent = nullptr;
    QComboBox* m_recent = nullptr;
    QLabel* m_noRecent = nullptr;
    QLabel* m_lObjectTree = nullptr;
    QLabel* m_lObjectTreeTime = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_break = nullptr;
    QPushButton* m_changeConnection = nullptr;
    QLabel* m_noConnection = nullptr;
    QMenu* m_popup = nullptr;
    QMenu* m_filterMenu = nullptr;
    QAction* m_filtersTitle = nullptr;
    QAction* m_find = nullptr;
    TKvrFindDialog* m_findDialog = nullptr;
    QAction* m_checkAll = nullptr;
    QAction* m_uncheckAll = nullptr;
    QAction* m_expandAll = nullptr;
    QAction* m_collapseAll = nullptr;
    QAction* m_hideSystem = nullptr;
    QAction* m_hideSample = nullptr;
    QAction* m_editFilter = nullptr;
    QAction* m_removeFilter = nullptr;
    QTimer* m_elapsed = nullptr;
    QTimer* m_clearProgress = nullptr;
    QTimer* m_hoverTrack = nullptr;
    bool m_syncingView = false;
};

} // namespace tw::ui
