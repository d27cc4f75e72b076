#pragma once
// The export wizard without widgets: the option controls' state with their
// defaults and stored values, the pages per mode, the texts, the file-name
// sample, the enabling rules, the target folder and file list commands, and
// the run. The window binds its controls to it; tests drive it directly.
#include "diagrams/export/BulkExport.h"

#include <QString>
#include <QStringList>

namespace tw {

class TProjectTreeView;

enum class TBulkExportPage {
    DiagramOutput,
    DiagramOutputSettings,
    ScriptOutput,
    ScriptOutputSettings,
    ScriptOutputPreprocessor,
    ScriptOutputEncoding
};

class TBulkExportWizardModel {
public:
    TBulkExportWizardModel();

    TBulkExportItemTree Tree;
    TBulkExportRun Run;
    TBulkExportSettings& S() { return Run.Settings; }
    const TBulkExportSettings& S() const { return Run.Settings; }

    // --- state of the controls outside the run's settings ----------------------
    bool ShowAllFiles = true;       // else "Show Exported Only (Current Session)"
    bool ShowHiddenFolders = false;
    QString LastFolder;             // the folder the folder tree selects at start
    bool FocusedOnly = false;
    bool CloseEnabled = false;      // false until the script tree was filled
    QString ExtensionText() const { return S().Extension; }
    // The extension box's items (editable, sorted).
    QStringList& Extensions() { return S().Extensions; }
    TMySQLTree* Project() const { return m_project; }

    // --- preparation -----------------------------------------------------------
    void InitFromOptions(const TBulkExportWizardOptions& options);
    void SetMode(BulkExportMode mode);
    BulkExportMode Mode() const { return Tree.Mode(); }
    // Registry values (a missing key keeps the defaults); the show-hidden and
    // extension items follow.
    void LoadSettings();
    void SaveSettings() const;
    // The window was shown: empties the exported list, names a default archive.
    void Shown();
    // Script modes, once the window is visible: fills the item tree from the
    // main window's tree, tells about scripts without pseudocode, enables Close.
    void PopulateProjectTree(TProjectTreeView* mainTree);

    // --- texts -------------------------------------------------------------------
    QString WindowTitle() const;
    QList<TBulkExportPage> Pages() const;
    TBulkExportPage ActivePage() const;
    bool ExtensionGroupVisible() const { return Mode() != BulkExportMode::Pseudocode; }
    QStringList FormatTexts() const;
    QString FileNameSample() const;
    // The status bar for the shown page.
    QString StatusText(TBulkExportPage shown) const;
    QString KeepStructureCaption() const;
    // The file list title for the focused folder (empty: none).
    QString FileListCaption(const QString& focusedFolder, bool topLevel) const;
    QString FileListHint() const;
    // Whether the file list shows the file (always unless "exported only").
    bool FileListAdmits(const QString& focusedFolder, const QString& fileName) const;
    int HelpContext() const { return IsDiagramExportMode(Mode()) ? 241 : 261; }

    // --- enabling rules -------------------------------------------------------------
    bool ExportEnabled() const { return Tree.CountItemsToExport() > 0; }
    bool SelectAllEnabled() const { return Tree.TopCount() > 0; }
    bool ExtensionEnabled() const { return !S().KeepExtension; }
    bool ArchiveNameReadOnly() const { return S().AsFiles; }
    bool CreateFolderEnabled() const { return S().ScriptKeepStructure; }
    bool DiagramProjectFolderEnabled() const { return S().DiagramTreeStructure; }
    bool HtmlPageEnabled() const { return S().DiagramFormat != kDiagramFormatXML; }
    bool BOMEnabled() const { return S().Encoding != 0; }

    // --- option events ----------------------------------------------------------------
    // Typing in the prefix (suffix) box checks its box exactly when it is not empty.
    void SetPrefixText(const QString& text);
    void SetSuffixText(const QString& text);
    // Delete in the extension box removes the selected entry.
    void RemoveExtension(const QString& ext);

    // --- commands ------------------------------------------------------------------------
    // The Export button, with the focused folder as the target.
    bool Export(const QString& focusedFolder);
    // "Create Folder...": the name asked with an input box; the new folder's path (empty: none).
    QString CreateFolder(const QString& focusedFolder, const std::function<QString()>& askName);
    // "Delete Folder": confirmations, then the folder with its contents.
    bool DeleteFolder(const QString& folder);
    // "Delete..." in the file list: the selection (or the focused item) after confirmation.
    int DeleteFiles(const QStringList& paths);

private:
    TMySQLTree* m_project = nullptr;
};

} // namespace tw
