#pragma once
// The schema object tree of the connected database without its window: the
// connection, "Schemas", one node per schema, seven type folders each and the
// program units in them, loaded lazily from the data dictionary with name
// filters; check states with their counts, folders saved as a whole, the
// stored filters and recent filters, and the saved object list of database
// jobs with its reconciliation. The frame over it only draws and forwards.
#include "common/AppHooks.h"
#include "common/CheckTree.h"
#include "oracle/StoredSource.h"
#include "oracle/schematree/SchemaTreeItems.h"
#include "project/model/MRUList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

class OracleSession;
class TQkIniFile;

// The main session as the tree uses it.
struct TSchemaTreeConnection {
    OracleSession* session = nullptr;
    QString version = QStringLiteral("C.2"); // short server version text
    QString prefix = QStringLiteral("ALL");   // dictionary view prefix
    QString connectionString;                 // USER@DATABASE
    bool connected() const;
    QString userName() const;
    StoredSourceContext context() const;
};

// What the progress panel shows; the frame mirrors it after OnProgressChanged.
struct TSchemaTreeProgress {
    int max = 0;
    int position = 0;
    bool showPercent = false;
    bool showUserText = false;
    QString userText;
    QString label;
    QString timeLabel;
    bool breakEnabled = false;
    bool timerRunning = false;
    bool clearTimerRunning = false;
};

// The answers of the progress window that the reconciliation walks use.
class ISchemaTreeWalkProgress {
public:
    virtual ~ISchemaTreeWalkProgress() = default;
    virtual bool Broken() const = 0;
    virtual QString StartLabelCaption() const = 0;
    virtual void SetLabelCaption(const QString& text) = 0;
    virtual void ProcessMessages() {}
};

// The state of the frame's actions (UpdateActions).
struct TSchemaTreeActionState {
    bool noConnectionVisible = false;
    bool checkAllEnabled = false; // also Expand All, Collapse All and both hide actions
    bool changeConnectionEnabled = false;
    bool editFilterEnabled = false;
    bool editFilterVisible = false;
    bool removeFilterEnabled = false;
    QString editFilterCaption;
    QString removeFilterCaption;
};

inline const QString kFiltersKey = QStringLiteral("\\Software\\Tarnwell\\Import Wizard\\Database\\Filters");
inline const QString kRecentDBFoldersKey = QStringLiteral("\\Software\\Tarnwell\\New Project Wizard\\Recent DB folders\\");

class TSchemaObjectTree {
public:
    TSchemaObjectTree();
    ~TSchemaObjectTree();
    TSchemaObjectTree(const TSchemaObjectTree&) = delete;
    TSchemaObjectTree& operator=(const TSchemaObjectTree&) = delete;

    TCheckTree tvObjectsTree;
    TSchemaTreeConnection Connection;
    // Workspace.ini of the workspace's temporary folder unless set.
    QString SettingsFileName;

    TCheckTreeNode* gnode_Connection = nullptr;
    TCheckTreeNode* gnode_AllSchemas = nullptr;
    QList<TCheckTreeNode*> FSystemSchemasList;
    QList<TCheckTreeNode*> FSampleSchemasList;
    bool ObjectTreeIsBroken = false;
    QDateTime ObjectTreeStarted;
    qint64 FLastUpdate = 0;
    bool GlobalTreeActionIsRunning = false;
    bool GlobalTreeActionIsRunning_1 = false;
    bool PrefixWithSchema = true;
    int FDisableCount = 0;
    bool FTreeWasFocused = false;
    bool DBTreeInitialized = false;
    bool HideSystemSchemasAction = true; // checked states of the two actions
    bool HideSampleSchemasAction = false;
    TSchemaTreeProgress Progress;
    QStringList RecentFilters; // the filter editor's list
    TMRUList FRecentFolders;

    // Events of the owners.
    std::function<void(TSchemaObjectTree*)> OnGlobalTreeActionTriggered;
    std::function<void(TCheckTree*)> OnItemFocused;
    std::function<void(TSchemaObjectTree*)> OnErrorConnect;
    std::function<void(TCheckTreeNode*)> OnBeforeChildItemsDisconnected;
    // Seams to the window and the program: the Ctrl key now, whether the job
    // being edited is new, pumping messages (Break), the progress mirror, the
    // elapsed-time clock and the unlinking of a wizard item.
    std::function<bool()> CtrlDown;
    std::function<bool()> IsFocusedJobNew;
    std::function<void()> ProcessMessages;
    std::function<void()> OnProgressChanged;
    std::function<QDateTime()> Now;
    std::function<void(TCheckTreeNode* rightNode, TOraDictItem* left)> DisconnectLeftItem;
    // The tree's after-selection-change handler (the wizard updates its source view).
    std::function<void()> OnAfterSelectionChange;

    // ---- building and loading
    void Initialize();
    void InitializeDBTree();
    void ClearObjectTree();
    void BuildTreeTop();
    bool PopulateNode(TCheckTreeNode* item, bool validate, bool showProgress)
    {
        return PopulateNodeEx(item, validate, false, showProgress);
    }
    bool PopulateNodeEx(TCheckTreeNode* item, bool validate, bool bracket, bool showProgress);
    void LoadSchemas(TCheckTreeNode* schemas, bool validate);
    void AddTypeFolders(TCheckTreeNode* schema, const QString& schemaName, bool validate);
    void LoadFolder(TCheckTreeNode* schema, TCheckTreeNode* folder, bool validate, bool bracket, bool showProgress);
    void LoadFolderObjects(TCheckTreeNode* folder, int total, bool validate, bool bracket, bool showProgress);
    void LoadSchemaObjects(TCheckTreeNode* schema, bool bracket, bool showProgress);
    void LoadSchemaIfEmpty(TCheckTreeNode* node, bool bracket);
    TOraDictItem* NewDictItem(TCheckTreeNode* node, TOraObjectType kind, const QString& name);
    static void InitFilterColumns(TCheckTreeNode* node);

    // Expanding handlers: the frame's own and the one of the saved-list walks.
    void tvObjectsTreeItemExpanding(TCheckTreeNode* item, bool& canProcess);
    void ExpandingForWalk(TCheckTreeNode* item, bool& canProcess);

    // ---- queries on nodes
    bool ItemCanBeProcessed(const TCheckTreeNode* item) const;
    TCheckTreeNode* FindSchemaNode(const QString& name) const;
    bool MarkChildPresent(TCheckTreeNode* node, const QString& name);
    static QString GetNodePath(const TCheckTreeNode* node);
    static bool HasCheckedChild(const TCheckTreeNode* node);
    int CountCheckedProcessable(const TCheckTreeNode* node) const;
    int CountGrayedProcessable(const TCheckTreeNode* node) const;
    void DisconnectChildItems(TCheckTreeNode* node);
    bool IsFilterNode(const TCheckTreeNode* node) const;
    bool AllSchemasLoaded() const;

    // ---- progress and the tree lock
    void ClearProgressControls();
    void StartTreeProgress();
    void DisableTree();
    void EnableTree();
    void sbObjectTreeBreakClick() { ObjectTreeIsBroken = true; }
    // The elapsed-time label for the time since ObjectTreeStarted.
    void tObjectTreeTimer();
    void tClearProgressTimer();
    static QString ElapsedText(qint64 seconds);

    // ---- checks
    void ItemCheckedWithSelect(TCheckTreeNode* node);
    void ItemCheckedWithoutSelect(TCheckTreeNode* node);
    void UseWizardCheckHandler();
    void UseJobCheckHandler();
    void SetParentChecked(TCheckTreeNode* node);
    void SetChildrenChecked(TCheckTreeNode* node);
    void MarkChildOfSaveFolder(TCheckTreeNode* parent, TCheckTreeNode* child);
    void SetNodeText(TCheckTreeNode* root);
    void ApplySchemaHiding();
    void RefreshHiddenSchemas();
    void ApplyPreferences(bool refreshSchemas);
    void ObjTreeUncheckAllActionExecute();
    void ObjTreeCheckAllActionExecute();
    void ObjTreeExpandAllActionExecute();
    void ObjTreeCollapseAllActionExecute();
    void ExpandConnectedSchema();
    void HideSystemSchemasActionExecute();
    void HideSampleSchemasActionExecute();
    TCheckTreeNode* FindRecentLocationNode(const QString& text);
    // Choosing a recent location: focuses the folder found.
    TCheckTreeNode* SelectRecentLocation(const QString& text);
    TSchemaTreeActionState UpdateActions() const;

    // ---- filters
    void LoadRecentFilters();
    void SaveRecentFilters();
    void SaveSchemaFilters();
    static QString NormalizeFilterCondition(const QString& text);
    // An accepted edit of a filter cell: normalised, remembered in the recent
    // list (at most ten and the empty entry) and stored in the node.
    QString AcceptFilterEdit(TCheckTreeNode* node, const QString& text);
    // Applies the node's edited filter (the end of an in-place edit).
    void ApplyFilterEdit(TCheckTreeNode* node);
    // The filter check box clicked: flips the switch of a node with a text.
    bool ToggleFilterSwitch(TCheckTreeNode* node);
    void ResetFilteredNode(TCheckTreeNode* node);
    void ReloadFilteredNode(TCheckTreeNode* node, bool force, bool expand);
    void RemoveFilter(TCheckTreeNode* focused);
    void RecentFilterChosen(TCheckTreeNode* focused, const QString& caption);
    // The recent filter entries the popup offers for the node, and the checked one (-1: none).
    QStringList RecentFilterMenuEntries(TCheckTreeNode* focused, int& checkedIndex) const;
    // The node whose filter a node's popup edits (a folder for an object).
    TCheckTreeNode* FilterNodeOf(TCheckTreeNode* node) const;
    QString GetEffectiveFilterOf(const TCheckTreeNode* node, const QString& filterText) const;

    // ---- saved object list
    void SaveTreeToText(QString& ATree, int& AObjectCount, int& AFolderCount, bool ANeedExpand,
                        bool IsObjectTypeFolder, bool SetIsSavedToJobTrue);
    void LoadTreeFromText(const QString& ATree);
    void SynchronizationTreeFromText(const QString& ATree, int& AObjectCount, int& AFolderCount, bool ANeed);
    void SynchronizationTreeFromTree(int& AObjectCount, int& AFolderCount, QStringList* ALog,
                                     ISchemaTreeWalkProgress* AProgress);
    void LoadAndValidate(bool ASchemas, ISchemaTreeWalkProgress* AProgress);
    // Names the saved list can carry: no "\", no "[", not starting with "{".
    static bool SavedListCanCarry(const QString& name);

private:
    QString settingsFile() const;
    QString schemaFilterKey(const QString& schema) const;
    bool jobNew() const { return IsFocusedJobNew && IsFocusedJobNew(); }
    bool ctrlDown() const { return CtrlDown && CtrlDown(); }
    void pump();
    void progressChanged();
    qint64 tick() const;
    void expandingImpl(TCheckTreeNode* item, bool& canProcess, int attempt);
    void handleAbsentChildren(TCheckTreeNode* folder);
    void refreshFolderCaption(TCheckTreeNode* folder);
    void carryDown(TCheckTreeNode* node);
    void bringAncestorsUpToDate(TCheckTreeNode* node);
    void showFinished();
    TCheckBoxState recheckFromChildren(TCheckTreeNode* a, int* checked = nullptr);
    bool isHiddenForChecking(const TCheckTreeNode* node) const { return !ItemCanBeProcessed(node); }
    void countDescendants(const TCheckTreeNode* node, int& checked, int& total) const;
    QString countCaption(const QString& name, int c, int t) const;
    void endGlobalAction();
    void startGlobalAction();
    QString nodeLine(TCheckTreeNode* n) const;
    int savePass1(TCheckTreeNode* first, bool needExpand, bool objectTypeFolder, bool& warned,
                  TCheckTreeNode*& firstEmpty, bool& refused);
    void savePass2(TCheckTreeNode* first, QString& text, int& objects, int& folders, bool needExpand, bool markSaved);
    void syncFromTreeWalk(TCheckTreeNode* first, int& objects, int& folders, QStringList* log, ISchemaTreeWalkProgress* pr,
                          int& reported, QString& namesOwner, QString& namesKind, QStringList& names);
    void uncheckAbsentDescendants(TCheckTreeNode* node, ISchemaTreeWalkProgress* pr);
    void loadAndValidateWalk(TCheckTreeNode* node, bool inherited, bool schemas, ISchemaTreeWalkProgress* pr, bool& stop);
    int lineCount(const StoredSourceContext& ctx, bool users, const QString& owner, const QString& type);
};

} // namespace tw
