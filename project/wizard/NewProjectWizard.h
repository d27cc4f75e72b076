#pragma once
// The project wizard without its window: the new project tree and the
// file-system source tree as check trees, adding checked sources in the
// three modes with the duplicate and Forms-home questions, linking with its
// rules, undo and validation, creating a project from the tree, the
// window's stored settings and the rules of its action states.
#include "project/wizard/WizardItems.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tw {

class TMySQLTree;
class TPreferencesRec;
class TSchemaObjectTree;

// The options of the window that the settings keep.
struct TWizardSettings {
    bool PrefixWithSchema = true;
    bool IgnoreWrapped = true;
    TAddMode AddMode = amFoldersAndFiles;
    bool WriteDebugLog = false;
    bool FileFilterOn = false;
    bool FileFilterOracleForms = false;
    bool FileFilterPlsqlLibs = false;
    bool FileFilterOff = true;
    bool RememberProjectTreeFilter = false;
    int ProjectTreeFilter1 = 0; // item indexes; 0 is "No filter"
    int ProjectTreeFilter2 = 0;
};

inline const QString kNewProjectWizardKey = QStringLiteral("\\Software\\Tarnwell\\New Project Wizard");
inline const QString kLinkManagerKey = QStringLiteral("\\Software\\Tarnwell\\Link Manager");
inline const QString kFileSystemFiltersKey = QStringLiteral("\\Software\\Tarnwell\\New Project Wizard\\File System Filters V2");

// Reads the options as the window opens; the Forms import leaves the file filters alone.
void LoadWizardSettings(TWizardSettings& s, bool forceOracleForms, int filterItemCount = 8);
void SaveWizardSettings(const TWizardSettings& s, bool forceOracleForms);

// ---- action states ---------------------------------------------------------------
struct TWizardStateInput {
    bool busy = false;               // the schema frame runs a global action
    bool fileTreeHasEntries = false;
    bool hasCheckedSources = false;
    bool fileTreeFocused = false;
    bool fileFocusedIsFile = false;
    bool activeTreeHasItems = false;
    bool leftLinkable = false;
    bool rightHasData = false;
    bool rightHasImportItem = false;
    bool rightLinked = false;
    bool rightLinkChanged = false;   // rtManualRelink or stDelete
    bool linkMgrModified = false;
    bool linkMgrHaveLinks = false;
    bool rightIsNew = false;         // not bound to an item of the open project
    bool selectionHasNewItems = false;
    bool rootHasChildren = false;
    bool rightHasParent = false;
    bool rightIsContainerWithChildren = false;
    bool connected = false;
    QString connectionText;
    bool projectTreeFilteredByMainTree = false;
};

struct TWizardActionStates {
    bool SelectAllFiles = false, FilesExpandAll = false, SelectNoneFiles = false, ImportFilesLink = false,
         ImportFiles = false, UncheckAll = false, FileOpen = false, FileView = false, FindTextInTree = false,
         Link = false, RemoveLink = false, UndoLinkChanges = false, SyncSettings = false, FindLink = false,
         Validate = false, UndoAllLinkChanges = false, UndoMenu = false, RemoveAllLinks = false,
         RemoveLinkMenu = false, ValidateAll = false, ValidateMenu = false, CreateNewFolder = false,
         RenameItem = false, RemoveItem = false, ClearAll = false, ProjectExpandAll = false, GoUp = false,
         SelectAllInFolder = false, SelectNoneInFolder = false, CreateProject = false, CopyFullPath = false,
         ProjectTreeFilterControls = false;
    QString LinkCaption, LinkHint;       // empty: left as they were
    QString ChangeConnectionCaption, ChangeConnectionHint;
};
// One pass of the rules; `removeLinkBefore` is the state aRemoveLink keeps when no rule sets it.
TWizardActionStates WizardActionStates(const TWizardStateInput& in, bool removeLinkBefore = false);

// ---- the wizard ----------------------------------------------------------------------
class TNewProjectWizardModel {
public:
    TNewProjectWizardModel(TImportWizardMode mode, TTypeWizard type);
    ~TNewProjectWizardModel();

    TImportWizardMode WizardMode;
    TTypeWizard TypeWizard;
    TWizardSettings Settings;
    TCheckTree NewProjectTree;
    TCheckTree FileTree;
    TSchemaObjectTree* SchemaTree = nullptr; // the database page's tree, not owned
    IFormsImport* Forms = &NullFormsImport();
    QString FormsHome;     // the preference; empty: Forms modules cannot be imported
    bool Unattended = false;
    bool IncludeImportComments = false;
    bool Broken = false;   // the progress window's Break
    bool FModified = false;
    TWizardCounters Counters;
    QStringList RecentLocations;

    // ---- sources
    // The file-system tree for a folder (its content read whole).
    TCheckTreeNode* LoadFileSystemSource(const QString& folder);
    TCheckTreeNode* FindFileTreeNodeByPath(const QString& path) const;
    // A user's click: sets the state and recomputes the ancestors.
    void CheckFileNode(TCheckTreeNode* node, bool checked);
    static void RecomputeAncestors(TCheckTreeNode* node);
    static bool FileMatchesFilter(const QString& fileName, const QString& masks);
    void RememberRecentLocation(const QString& location);

    // ---- the new project tree
    TCheckTreeNode* SetRoot(const QString& projectName);
    TCheckTreeNode* Root() const { return NewProjectTree.First(); }
    TCheckTreeNode* AddFolderNode(TCheckTreeNode* target, const QString& dir, TImportSource source);
    TCheckTreeNode* AddScriptNode(TCheckTreeNode* target, const QString& dir, TImportSource source, const QString& caption);
    TCheckTreeNode* CreateNewFolder(TCheckTreeNode* target, const QString& caption);
    bool RenameItem(TCheckTreeNode* node, const QString& caption);
    void RemoveItem(TCheckTreeNode* node);
    void ClearAll();

    // ---- adding (kind 1 the file system, 2 the schema tree)
    void AddSelection(int kind, bool link);
    bool HasCheckedSources(int kind) const;

    // ---- linking
    struct TLinkRun {
        int folders = 0, scripts = 0, pairs = 0;
        bool wasLinked = false, cancelled = false, asking = true, noToAll = false, silent = false, childrenAsked = false;
    };
    bool LinkSelection(TCheckTreeNode* left, TCheckTreeNode* node);
    bool CheckLinkRules(TPrjItem& s, TCheckTreeNode* w, const QString& sourceCaption, const QString& nodeCaption, TLinkRun& run);
    // The child of a source node that a wizard child matches: equal names on
    // the file system (ASCII case ignored); in a schema tree a script name
    // must end at a "." boundary after the object name.
    TCheckTreeNode* FindMatchingSourceChild(TCheckTreeNode* left, TCheckTreeNode* wizardChild) const;
    static bool SameDBObject(const TOraObject& stored, const TOraDictItem& item, bool isFolder);
    void UndoLinkChanges(TCheckTreeNode* node);
    void ValidateLink(TCheckTreeNode* node);
    void UnlinkItem(TCheckTreeNode* node);

    // ---- the wizard tree's filter (source: 0 file, 1 database, 2 none;
    // status: 0 none, 1 to 15; -1 for a text the combo boxes do not know)
    bool ProjectTreeFilteredByMainTree = false;
    TColor TreeBackground = checktree::clWindow;
    void ApplyWizardTreeFilter(int source, int status);
    // Switched off, every node is shown again and the two values apply.
    void SetProjectTreeFilteredByMainTree(bool value, int source, int status);

    // ---- the open project (import and Link Manager)
    // Copies the open project into the wizard tree; every node stands for its item.
    void LoadCurrentProject(TMySQLTree& project);
    // Reads the sources of relinked existing scripts: equal text gives
    // rsUpToDate, a different one rsUpdate and a version "Updated via relink".
    bool LoadPendingSources();
    void ApplyWizardTreeToProject(TMySQLTree& project);
    void ApplyItemLinkChange(TCheckTreeNode* node, rtl::TDateTime now);
    void CopyLinkToProjectItem(TCheckTreeNode* node, TProjectTreeItem* target);
    // The ShowImportWizard core after OK: the root's link, the tree, the report (empty: none).
    QString ApplyToOpenProject(TMySQLTree& project);

    // ---- applying
    // The core of RunNewProjectWizard: a project file folder/name.tpj from the
    // tree. An existing project is replaced only after the new one was saved.
    QString CreateProject(const QString& folder, TPreferencesRec* prefs);
    void AssignSourceLink(TSQLItem& item, TPrjItem& record, TRefresh_Type type, rtl::TDateTime date, bool force);

private:
    struct TAddRun {
        TCheckTreeNode* firstAdded = nullptr;
        bool link = false, reached = false, yesToAll = false, noToAll = false, skipAllForms = false;
    };
    void addFileTreeChildren(TCheckTreeNode* source, TCheckTreeNode* target, bool force, TAddRun& run);
    void addSchemaTreeChildren(TCheckTreeNode* source, TCheckTreeNode* target, bool force, TAddRun& run);
    TCheckTreeNode* findDuplicateFile(const QString& path, TCheckTreeNode* target) const;
    bool askAddCopy(TCheckTreeNode* dup, const QString& kind, const QString& name, TAddRun& run, bool& add);
    void linkAtAdd(TCheckTreeNode* node);
    bool linkPair(TCheckTreeNode* left, TCheckTreeNode* w, TLinkRun& run);
    void linkWithChildren(TCheckTreeNode* left, TCheckTreeNode* w, TLinkRun& run);
    void importWizardItems(TCheckTreeNode* wizardParent, TProjectTreeItem* projectParent, TMySQLTree& project);
    void applyLevel(TCheckTreeNode* wizardParent, TMySQLTree& project);
    TProjectTreeItem* importScript(TCheckTreeNode* child, TProjectTreeItem* parent, TMySQLTree& project, rtl::TDateTime now);
    TCodeStatus loadFileSource(TCheckTreeNode* node, bool link);
    void loadFolder(TCheckTreeNode* node, const QString& path);
};

} // namespace tw
