#pragma once
// The bulk export run: a project's scripts, their pseudocode, or its
// flowchart and call-tree diagrams written into a folder as files, or the
// scripts as one ZIP archive, with the naming, encoding and overwrite rules
// of the export wizard. Display-free: questions go through the program's
// message boxes, progress through the interface below, so that the wizard,
// twtool and the tests run one path.
#include "diagrams/export/BulkExportTree.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {

class TVarTable;
class TZipArchiveWriter;

// The options the wizard is opened with.
enum TDiagramExportFormat : int { defNone = 0, defHTML, defImage, defVisio, defXML };

struct TBulkExportWizardOptions {
    TMySQLTree* MySQLTree = nullptr;
    BulkExportMode Mode = BulkExportMode::Flowcharts;
    TDiagramExportFormat DefaultExtension = defNone;
    QString BrowserFileName;
    TDiagramRowTree* DiagramTree = nullptr;
    qint32 CodeId = -1;
    bool ProjectExport = false;
    void* Images = nullptr;
    bool FocusedOnly = false;
};
void InitBulkExportWizardOptions(TBulkExportWizardOptions& o);

// Diagram output formats (index = position in the format list) and script encodings.
QStringList DiagramExportFormatTexts(bool withXml);
QString DiagramExportFormatExt(int index);
QStringList ScriptExportEncodingTexts();
constexpr int kDiagramFormatPNG = 2;
constexpr int kDiagramFormatVDX = 4;
constexpr int kDiagramFormatXML = 5;

// The state of the wizard's option controls that a run reads.
struct TBulkExportSettings {
    QString TargetFolder; // empty: no folder focused
    // Script modes.
    bool AsFiles = true;
    QString ArchiveFileName;
    bool ScriptKeepStructure = true;
    bool ScriptCreateFolder = false;
    int Encoding = 1; // 0 ANSI, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE
    bool WriteBOM = true;
    bool UnixLineBreaks = false;
    bool AddPrefix = false;
    QString Prefix;
    bool AddSuffix = false;
    QString Suffix;
    bool KeepExtension = true;
    QString Extension = QStringLiteral("sql");
    QStringList Extensions = {QStringLiteral("pbd"), QStringLiteral("psp"), QStringLiteral("sql"), QStringLiteral("txt")};
    bool Preprocess = false;
    // Diagram modes.
    bool DiagramTreeStructure = false;
    bool DiagramProjectFolder = false;
    int DiagramFormat = kDiagramFormatPNG;
    bool MakePage = true;
};

// The progress window with its break button.
class IBulkExportProgress {
public:
    virtual ~IBulkExportProgress() = default;
    virtual void Open(const QString& caption, const QString& label, int max) = 0;
    virtual void Step() = 0;
    virtual bool BreakPressed() = 0;
    virtual void ClearBreak() = 0;
    virtual void Close() = 0;
};

class TBulkExportRun {
public:
    TBulkExportRun(TBulkExportItemTree& tree, TMySQLTree* project);
    ~TBulkExportRun();
    TBulkExportRun(const TBulkExportRun&) = delete;
    TBulkExportRun& operator=(const TBulkExportRun&) = delete;

    TBulkExportSettings Settings;
    IBulkExportProgress* Progress = nullptr; // not owned; none: no progress
    // The variable dialog of the preprocessor: false when the user cancels.
    std::function<bool(const QString& title, TVarTable& vars)> AskVariables;
    // Refresh of the folder views after a run (the folder written into).
    std::function<void(const QString& folder)> RefreshFolders;

    BulkExportMode Mode() const { return m_tree.Mode(); }
    void SetProject(TMySQLTree* project) { m_project = project; }
    // Every file and folder the wizard wrote or created while it is open (sorted, no duplicates).
    const QStringList& ExportedFileList() const { return m_exported; }
    void ClearExportedFileList() { m_exported.clear(); }
    void AddExportedFile(const QString& path);
    void RemoveExportedFile(const QString& path);

    // The Export button: validation, then the run. False when validation stopped it.
    bool ExportActionExecute();
    // The run; the number of items written.
    int RunExport();

    QString BuildTargetFileName(const QString& sourceName) const;
    bool ConfirmOverwrite(const QString& fullPath);
    // "" the first time a name is asked in the run, then "_1", "_2" ... (case ignored).
    QString UniqueNameSuffix(const QString& objectName);

    // The outcome of the last run.
    int ExportedCount() const { return m_exportedCount; }
    bool Cancelled() const { return m_cancelled; }
    QString LastTarget() const { return m_target; }

private:
    bool ExportScriptFile(const QString& source, const QString& target, const QString& relFolder,
                          const QString& displayName, const QString& fileName);
    bool SaveScriptText(const QString& source, const QString& destination) const;
    QString PreprocessScriptForExport(const QString& displayName, const QString& source);
    bool ExportDiagram(TBulkExportNode* node, const QString& target, const QString& relFolder,
                       const QString& exportName, const QString& strippedExportName);
    QString ExportName(TBulkExportNode* node) const;
    bool MakePage() const;

    TBulkExportItemTree& m_tree;
    TMySQLTree* m_project;
    QStringList m_exported;
    bool m_overwriteAll = false;
    bool m_skipAll = false;
    bool m_cancelled = false;
    int m_exportedCount = 0;
    QString m_target;
    std::unique_ptr<TZipArchiveWriter> m_zip;
    QStringList m_tempFiles; // preprocessed files that wait for the archive
    QMap<QString, int> m_names; // the run's name list, keys in lower case
};

// Edits of a copied or generated diagram page.
void RemoveImageMap(const QString& pageFile);
void RelinkCopiedPage(const QString& copiedPage, const QString& sourcePage);

// The stored settings of the wizard (registry key "\Software\Tarnwell\Export Wizard").
struct TBulkExportStoredSettings {
    bool FileExtKeepOriginal = true;
    bool ShowAllFiles = true;
    bool ShowHiddenFolders = false;
    bool MakeFiles = true;
    QString LastFolder;
    bool KeepFolderStructure = true;
    bool PreprocessorOn = false;
    bool DiagramHtmlWrapper = true;
    bool CreateDiagramTreeStructure = false;
    bool DiagramsCreateProjectFolder = false;
    int ScriptEncoding = 1;
    bool ScriptEncodingBOM = true;
    bool ScriptEncodingUnix = false;
    bool ScriptsCreateProjectFolder = false;
    QString Prefix, Suffix;
    bool AddPrefix = false, AddSuffix = false;
    QStringList LastExtensions = {QStringLiteral("pbd"), QStringLiteral("psp"), QStringLiteral("sql"), QStringLiteral("txt")};
    QString LastExtension = QStringLiteral("sql");
};
extern const QString kExportWizardKey;
// A missing key leaves the defaults (the controls' own); a missing value its table default.
bool LoadBulkExportSettings(TBulkExportStoredSettings& s);
void SaveBulkExportSettings(const TBulkExportStoredSettings& s);

} // namespace tw
