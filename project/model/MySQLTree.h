#pragma once
// TMySQLTree: the open project. It knows the project file and its work
// folder, owns the project database object, holds the tree of items and the
// state that decides whether the project must be saved. Until a save, every
// change lives in working copies, the deletion queue, the diagram Temp
// folders and the database's one open transaction.
#include "app/Preferences.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "project/model/ProjectHost.h"
#include "project/model/SQLItem.h"

#include <QHash>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace tw {

class TAnalysisDatabase;
class TProjectTreeItem;
class TProjectTreeView;
class TProjectFileLock;

enum TMySQLTreeState : quint8 { tsNew, tsSaved, tsDirty };
enum TRefreshPrefStorageType { stSQLite, stXML };
enum TItemLoadRecurseMode { rmNotRecurse, rmRecurseAllExpandAll, rmRecurseAllExpandAsSaved };

// The project number of the analysis tables; always 0.
extern int CurrentProjectID;

QString GetDefaultProjectFolder();
// The user data folder + "Data/".
QString ProjectDataFolder();
int CountFolderFiles(const QString& folder);
int CountDiagramTempFiles();
bool FindItemLastAnalyzedByCodeId(TProjectTreeView* tree, int codeId, rtl::TDateTime& lastAnalyzed);
// The preferences the project model reads.
bool ShowFileExtensions();
bool IncludeImportHeader();
int TreeExpandingMode();

class TMySQLTree {
public:
    class TBulkBitFlagsUpdater;
    struct TFileTreeQueryOptions {
        TSQLItem* Parent = nullptr;
        int SortBy = -1;
        int SortDir = -1;
        bool ExcludeCanvas = false;
    };

    // Create: the base name "DefaultPrj".
    TMySQLTree(const QString& folder, TPreferencesRec* prefs);
    // Create2.
    TMySQLTree(const QString& folder, const QString& baseName, TPreferencesRec* prefs);
    virtual ~TMySQLTree();
    TMySQLTree(const TMySQLTree&) = delete;
    TMySQLTree& operator=(const TMySQLTree&) = delete;

    virtual bool Autosave();
    virtual bool Save();
    virtual bool Open(const QString& fileName);
    virtual void LoadFromStream(QIODevice& stream);
    bool ForceSave();
    // Keeps the work done so far through a crash of the process: posts the
    // unposted items, applies the working copies, deletes the queued files,
    // empties the diagram Temp folders and commits on the open connection.
    // The state stays as it is; the next save does the rest.
    void SaveProgress();
    // ProjectName := empty; the lock of the project file goes too.
    void Close();
    // A new project file made from the template, opened.
    bool CreateNew(const QString& fileName);
    // The main window's CloseProject in its skip-save form: the transaction is
    // rolled back, the tree cleared and the database freed.
    void CloseProject();

    // --- properties -----------------------------------------------------------
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    QString ProjectName() const { return FProjectName; }
    void SetProjectName(const QString& path);
    QString ProjectDisplayName() const;
    QString WorkDirectory() const { return FWorkDirectory; }
    void SetWorkDirectory(const QString& folder);
    TMySQLTreeState State() const { return FState; }
    void SetState(TMySQLTreeState s);
    TProjectTreeView* TreeView() const { return FTreeView; }
    void SetTreeView(TProjectTreeView* view) { FTreeView = view; }
    quint32 Version = 0;
    quint32 ProjectID = 0;
    quint32 TreeItemCount = 0;
    quint32 Spare1 = 0;
    quint32 Spare2 = 0;
    bool OldFormatProject = false;
    bool UseTmpCommentsFile = false;
    TAnalysisDatabase* AnalysisDatabase() const { return FAnalysisDatabase.get(); }
    TBulkBitFlagsUpdater& BulkBitFlagsUpdater() const { return *FBulkBitFlagsUpdater; }
    QString RefreshPrefStoragePath;
    TRefreshPrefStorageType RefreshPrefStorageType = stSQLite;
    TPreferencesRec* WorkPreferencesRec() const { return FPrefs; }
    bool DatabaseStructureUpdated() const { return FDatabaseStructureUpdated; }
    // Why the last Open refused its file (empty after a successful one).
    const QString& LastOpenError() const { return FLastOpenError; }
    bool HaveLinked();
    bool AutoSaving() const { return FAutoSaving; }
    const rtl::StringList& DeletionQueue() const { return FDeletionQueue; }
    int UnnamedCounter = 0;

    IProjectHost& Host() const { return *FHost; }
    // nullptr restores the headless host; not owned.
    void SetHost(IProjectHost* host);

    void SetProjectModifiedFlag(bool force);

    // --- the deletion queue and the work folder ----------------------------------
    void AddFileToBeDeleted(const QString& fileName, int codeId, bool includeWorkingCopy);
    void RemoveFromDeletionList(int codeId);
    void RemoveFromDeletionList(const QString& fileName);
    void DeletePendingFiles();
    void RestoreTempFiles();
    void PrepareProjectFolders();
    QString GetProjectLogsFolder() const;

    TSQLItem* IndexOf(int codeId, bool allowFolders) const;
    TProjectTreeItem* FindParentNodeByType(TProjectTreeItem* item, TSQLItemType type) const;

    // --- opening and loading ---------------------------------------------------------
    void LoadProjectTree(TProjectTreeView* view, bool excludeCanvas, bool checkExclusive);
    void InitSQLiteDatabase(const QString& driverFolder, const QString& dbPath, bool upgrade);
    void FreeSQLiteDatabase();
    void ReadProjectProperties();
    TProjectTreeItem* CreateProjectRootItem(TProjectTreeView* view);
    void ReadItemsFromProjectDB(TProjectTreeView* view, TProjectTreeItem* parent, TItemLoadRecurseMode mode,
                                bool excludeCanvas);
    TFileTreeQueryOptions InitFileTreeQueryOptions() const;
    static QString BuildFileTreeQuery(const TFileTreeQueryOptions& options);

    // --- display of tree items -----------------------------------------------------------
    static void UpdateProjectTreeItemDisplay(TProjectTreeItem* item);
    static void CountProjectTreeItems(TProjectTreeItem* item, TProjectTreeView* view);
    void RefreshProjectTreeItemsDisplay(TProjectTreeView* view, bool useTimer);
    static int GetProjectItemImageIndex(TProjectTreeView* view, TProjectTreeItem* item);

    static void DeleteFolderFiles(const QString& folder, IProjectProgress* progress);
    static void MoveDiagramTempFiles(const QString& tempFolder, const QString& diagramFolder, int kind,
                                     IProjectProgress* progress);
    static void DeleteDiagramCompanionFiles(int kind, const QString& pageFile);

private:
    void SaveProjectTree(TProjectTreeView* view, IProjectProgress* progress);
    void dropCache() { FHaveLinkedValid = false; }

    QString FFileName;
    QString FProjectName;
    QString FWorkDirectory;
    TMySQLTreeState FState = tsNew;
    TProjectTreeView* FTreeView = nullptr;
    std::unique_ptr<TProjectTreeView> FOwnView; // the view of a container without a window
    std::unique_ptr<TAnalysisDatabase> FAnalysisDatabase;
    std::unique_ptr<TBulkBitFlagsUpdater> FBulkBitFlagsUpdater;
    std::unique_ptr<TProjectFileLock> FLock;
    TPreferencesRec* FPrefs = nullptr;
    bool FDatabaseStructureUpdated = false;
    QString FLastOpenError;
    bool FHaveLinkedValid = false;
    bool FHaveLinkedValue = false;
    bool FAutoSaving = false;
    rtl::StringList FDeletionQueue;
    IProjectHost* FHost;
    IProjectProgress* FProgress = nullptr; // the progress window shown, if any
};

} // namespace tw
