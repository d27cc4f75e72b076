#pragma once
// The export wizard window over TBulkExportWizardModel: the item tree with
// check boxes, the target folder tree and its file list, the settings pages
// of the mode, Export and Close.
#include "ui/diagrams/core/BulkExportWizardModel.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QTreeView>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QStatusBar;
class QTabWidget;
class QTimer;
class QGroupBox;

namespace tw {
class TProjectTreeView;
}

namespace tw::ui {

class THtmlLabel;
class TAdvancedSplitter;

// The item tree as a Qt model: captions and three-state check boxes.
class TBulkExportTreeModel : public QAbstractItemModel {
public:
    explicit TBulkExportTreeModel(TBulkExportItemTree& tree, QObject* parent = nullptr);
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TBulkExportNode* node(const QModelIndex& index) const;
    QModelIndex indexOf(TBulkExportNode* node) const;
    // After checks changed anywhere: every row is repainted.
    void refresh();
    void reset();

private:
    void emitChanged(const QModelIndex& parent);
    TBulkExportItemTree& m_tree;
};

// A tree view whose check boxes toggle without touching the selection.
class TCheckTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;
    // Whether Ctrl is held for the toggle under way (the click's own modifiers).
    bool CtrlHeld() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool onIndicator(const QPoint& pos, QModelIndex* index) const;
    bool m_pressOnIndicator = false;
    bool m_toggling = false;
    bool m_ctrlAtPress = false;
};

class TBulkExportWizard : public QDialog {
public:
    // The user-message base + 105: fills the script tree once the window is shown.
    static constexpr int kWMPopulateProjectTree = 0x0469;

    explicit TBulkExportWizard(QWidget* parent = nullptr);
    ~TBulkExportWizard() override;

    // Creates the window, applies the options, shows it modally; the settings are saved at the end.
    static int ShowDialog(const TBulkExportWizardOptions& options, TProjectTreeView* mainTree,
                          QWidget* parent = nullptr);

    void InitFromOptions(const TBulkExportWizardOptions& options, TProjectTreeView* mainTree);
    TBulkExportWizardModel& model() { return m_model; }

    // The enabling rules (run on a timer while the window is shown).
    void UpdateActions();
    QString FocusedFolder() const;
    void SetFocusedFolder(const QString& path);
    void ExportClicked();
    // The workspace file with the window's placement.
    QString WorkspaceFile;

    // Controls, for tests.
    TCheckTreeView* itemTree() const { return m_itemTree; }
    TBulkExportTreeModel* itemModel() const { return m_itemModel; }
    QTreeView* folderTree() const { return m_folders; }
    QTreeView* fileList() const { return m_files; }
    QTabWidget* pages() const { return m_pages; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* closeButton() const { return m_close; }
    QStatusBar* statusBar() const { return m_status; }
    QLabel* fileListTitle() const { return m_filesTitle; }
    QCheckBox* keepStructureBox() const { return m_keep; }
    QCheckBox* htmlPageBox() const { return m_htmlPage; }
    QComboBox* formatBox() const { return m_format; }
    QLineEdit* archiveEdit() const { return m_archive; }
    QRadioButton* asArchiveRadio() const { return m_asArchive; }
    THtmlLabel* sampleLabel() const { return m_sample; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildUi();
    void buildPages();
    void controlsFromModel();
    void onSelectionChanged();
    void onSelectionTimer();
    void pushSelection();
    void onFolderFocused();
    void folderMenu(const QPoint& pos);
    void filesMenu(const QPoint& pos);
    void showSample();
    void savePlacement();
    void loadPlacement();

    TBulkExportWizardModel m_model;
    TProjectTreeView* m_mainTree = nullptr;
    TAdvancedSplitter* m_projectSplit = nullptr;
    TAdvancedSplitter* m_fileSplit = nullptr;
    bool m_syncing = false;
    TBulkExportTreeModel* m_itemModel = nullptr;
    TCheckTreeView* m_itemTree = nullptr;
    QFileSystemModel* m_folderModel = nullptr;
    QFileSystemModel* m_fileModel = nullptr;
    QSortFilterProxyModel* m_fileFilter = nullptr;
    QTreeView* m_folders = nullptr;
    QTreeView* m_files = nullptr;
    QLabel* m_filesTitle = nullptr;
    QTabWidget* m_pages = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
    QTimer* m_selectionTimer = nullptr;
    QTimer* m_idle = nullptr;
    // Option controls.
    QCheckBox* m_treeStructure = nullptr;
    QCheckBox* m_diagramProjectFolder = nullptr;
    QComboBox* m_format = nullptr;
    QCheckBox* m_htmlPage = nullptr;
    QRadioButton* m_asFiles = nullptr;
    QRadioButton* m_asArchive = nullptr;
    QLineEdit* m_archive = nullptr;
    QCheckBox* m_keep = nullptr;
    QCheckBox* m_createFolder = nullptr;
    QComboBox* m_encoding = nullptr;
    QCheckBox* m_bom = nullptr;
    QCheckBox* m_unix = nullptr;
    QCheckBox* m_addPrefix = nullptr;
    QLineEdit* m_prefix = nullptr;
    QCheckBox* m_addSuffix = nullptr;
    QLineEdit* m_suffix = nullptr;
    QGroupBox* m_extGroup = nullptr;
    QRadioButton* m_extOriginal = nullptr;
    QRadioButton* m_extOverride = nullptr;
    QComboBox* m_extension = nullptr;
    THtmlLabel* m_sample = nullptr;
    QRadioButton* m_preOn = nullptr;
    QRadioButton* m_preOff = nullptr;
    QWidget* m_pageWidgets[6] = {};
};

// Shows the path in the desktop's file manager: over D-Bus
// (org.freedesktop.FileManager1.ShowItems) when it answers, else the
// desktop's opener on the folder, by argument vector.
bool ShowInFileManager(const QString& path);

// The preprocessor's variable dialog: a value for every substitution
// variable of the script; false when the user cancels.
bool AskScriptVariables(QWidget* parent, const QString& title, TVarTable& vars);

} // namespace tw::ui
