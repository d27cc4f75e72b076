#pragma once
// The main window without widgets: the creation in its logged steps, the
// deferred start after the first show, the window messages, the close query
// and closing with the settings the window keeps, the support-desk status,
// the layout and general commands and the start-up checks for updates, news
// and the registration notice. The window (ui/main/MainForm) binds its
// widgets to this model; tests drive the model alone.
#include "ui/main/model/MainWindowBus.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {
struct TCommandScript;
class TMySQLTree;
} // namespace tw

namespace tw::ui {

// Program-wide values the window reads at start-up and writes at the end.
extern QString gLastOpenedProject;
extern QString gLastDiagramsSaveFolder;
extern bool ShowSplashOnStart;
extern bool RemoveLinksInDiagramsHTML;
extern bool KeepDOTFiles;
extern bool PreprocOnFlag;
extern bool gShowResultFlag;

enum TFormStatusFlag : int { fsHelp = 1, fsNormal = 2, fsIcon = 4, fsAssigShortCut = 8 };
enum TCheckUpdatesFormMode : int { cfmCheckForUpdates = 0, cfmCheckForNews = 1, cfmDefault = 2 };
enum TAnalyzerOptionsPage : int { aoCodeReview, aoCodeMetrics, aoFlowchart, aoCallTree, aoCRUD, aoLastOpened };
enum TEnvOptionsPage : int { epLastOpened = -1, epCodeTemplates = 1 };
// The editors' search options, as bits in this order.
enum TSynSearchOption : int {
    ssoMatchCase = 1 << 0, ssoWholeWord = 1 << 1, ssoBackwards = 1 << 2, ssoEntireScope = 1 << 3,
    ssoSelectedOnly = 1 << 4, ssoReplace = 1 << 5, ssoReplaceAll = 1 << 6, ssoPrompt = 1 << 7,
    ssoRegularExpression = 1 << 8, ssoSubFolders = 1 << 9
};

// What the trigger query (0x597) fills.
struct TTriggerReferencingDetails {
    bool ObjectBased = false;
    QString NewAlias;
    QString OldAlias;
    QString TableOwner;
    QString TableName;
};

// The state of one command as the window shows it.
struct TActionState {
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    int ImageIndex = -1;
    QString Caption;
};

// One panel of the main status bar.
struct TStatusPanel {
    QString Text;
    bool ResetTimer = false;
};

// What the model asks of the window and of other parts of the program. An
// unset hook is skipped (a result hook then answers as noted).
struct TMainFormServices {
    // The widgets' share of a creation step, after the model's own share.
    std::function<void(const QString& step)> CreateStep;
    // Routines of other parts without arguments or result, by name
    // ("UpdateActions", "ValidateTreeHintPanel", "ApplyEnvPreferences" ...).
    std::function<void(const QString& routine)> Call;
    // One-shot timers: the name, the interval and what runs when it fires.
    // Unset: a QTimer single shot.
    std::function<void(const QString& timer, int ms, std::function<void()> fire)> StartTimer;
    // Unset: the current time.
    std::function<QDateTime()> Now;

    std::function<void()> OpenLastProject;
    // The splash window's modal result (1: closed with OK). Unset: 0.
    std::function<int()> ShowSplash;
    // The state changed (status panels, actions, counts): the window repaints.
    std::function<void(const QString& what)> Changed;

    // Closing. SaveProject: unset saves the project model.
    std::function<bool()> SaveProject;
    std::function<void()> CancelProjectSaving;
    std::function<void(bool applicationClosing)> OnProjectClosing;
    std::function<void()> SaveItemUserComments;
    std::function<void()> DeleteProject;
    // Unset: true (no support desk window open).
    std::function<bool()> SupportDeskCanClose;
    std::function<void()> BringToFront;

    // Support desk, messenger and notices.
    std::function<void(bool messages, bool updates, bool reportConnectionErrors)> StartSupportCheck;
    std::function<bool()> SupportCheckRunning;
    std::function<void()> StopSupportCheck;
    std::function<void(TCheckUpdatesFormMode mode)> OpenSupportDesk;
    std::function<void()> ShowMessengerWindow;
    // The registration notice's result and chosen interval. Unset: 2 (nothing written).
    std::function<int(const QString& text, int& askMeIn)> ShowRegistrationReminder;

    // Messages.
    std::function<QStringList()> EditorLines;
    std::function<bool(const QString& text, TTriggerReferencingDetails& details)> ParseTrigger;
    std::function<void(qintptr window)> MinimizeWindow;
    std::function<void(int command, qintptr data)> InheritedApplicationHelp;
    std::function<void(qintptr error)> ReportError;
    std::function<void(qintptr wParam, qintptr lParam)> PostToPreferences;
    std::function<bool()> ProjectTreeDisabledOnCRUD2;
    // The objects the code-insight threads ask for (0x592, 0x596); unset: none.
    std::function<qintptr()> WordListTree;
    std::function<qintptr()> CodeExplorerFrame;

    // Layout.
    std::function<void(TAnalyzerOptionsPage page)> ShowAnalyzerOptions;
    std::function<void(TEnvOptionsPage page)> ShowEnvironmentOptions;
    // The find and replace dialog on the current editor; it writes the chosen options back.
    std::function<void(int& searchOptions)> ShowFindReplaceDialog;
    // Active pages of the analysis view (object names of the tab sheets).
    std::function<QString()> AnalyzerInfoPage;
    std::function<QString()> ScriptDetailsPage;
};

class TMainFormModel {
public:
    explicit TMainFormModel();
    ~TMainFormModel();
    TMainFormModel(const TMainFormModel&) = delete;
    TMainFormModel& operator=(const TMainFormModel&) = delete;

    TMainFormServices Services;
    MainWindowBus& Bus() { return FBus; }

    // ---- the job in command-line mode (not owned; null without one) ---------
    TCommandScript* Job = nullptr;
    bool JobRuns() const;
    bool JobHidesApplication() const;
    // Runs the job when the deferred start reaches it.
    std::function<void()> RunJob;

    // ---- creation ----------------------------------------------------------
    // The texts of the creation steps in their order.
    static const QStringList& CreateStepTexts();
    void FormCreate();
    // One step of the start-up log: "STARTUP\MF\<n>\<text>" while it is on.
    void WriteStartupDebugLog(const QString& text);
    // The end of the show handler: posts the deferred start.
    void FormShow();
    // 0x466.
    void OnAfterShowMessage();

    // ---- closing -----------------------------------------------------------
    bool NeedsSaveOnExit() const;
    // The close query: true when the window may close.
    bool FormCloseQuery();
    void FormClose();
    // The session ends: 1 lets it end, 0 refuses.
    qintptr QueryEndSession();
    void LoadMainWindowSettings();
    void SaveMainWindowSettings();
    void LoadSupportDeskStatus();
    void SaveSupportDeskStatus();

    // ---- status ------------------------------------------------------------
    int OSDNewMessagesCount() const { return FOSDNewMessagesCount; }
    void SetOSDNewMessagesCount(int count);
    bool OSDHasUpdates() const { return FOSDHasUpdates; }
    void SetOSDHasUpdates(bool value);
    int MessengerNewMessagesCount() const { return FMessengerNewMessagesCount; }
    void SetMessengerNewMessagesCount(int count);
    void SetMainStatus(const QString& panel, const QString& text, bool resetTimer);
    TStatusPanel StatusPanel(const QString& panel) const { return FStatusPanels.value(panel); }
    // The image of the support-desk action from the two values above.
    void UpdateOSDActionImage();
    bool OSDIconAnimating() const { return FOSDIconAnimate; }

    // ---- commands ----------------------------------------------------------
    TActionState& Action(const QString& name) { return FActions[name]; }
    const TActionState Action(const QString& name) const { return FActions.value(name); }
    void ExecuteAction(const QString& name);
    void SetProjectTreeVisible(bool visible);
    void SetAnalysisViewVisible(bool visible);
    void SetEditorToolbarVisible(bool visible);
    void SetMainToolbarVisible(bool visible);
    static TAnalyzerOptionsPage AnalyzerOptionsPageFor(const QString& analyzerInfoPage, const QString& scriptDetailsPage);
    void ApplyPreferences();
    // Always in find mode, whatever the last search was.
    void ShowEditorFindDialog();
    int SearchOptions = 0;
    // The error test of the workspace label: throws for Shift+Alt+Ctrl with "TrayTest" = "1".
    void WorkspaceLabelMouseUp(bool shift, bool alt, bool ctrl, bool otherFlags);

    // ---- start-up checks ---------------------------------------------------
    // Due for a last check at `last` (0: never) and period 0 to 3 at `now`.
    static bool CheckDue(const QDateTime& last, int period, const QDateTime& now);
    static bool IsValidUserId(const QString& id);
    void CheckForUpdatesAndNews();
    void RunRegistrationNotice();

    // ---- state -------------------------------------------------------------
    bool FStartupLogEnabled = false;
    int FStartupPointIndex = 0;
    int FFormStatus = fsNormal;
    bool FJobIsDoing = false;
    bool FFormShown = false;
    bool FRequestEndSession = false;
    bool FIsRequestEndSession = false;
    bool FBulkOperationIsInProgress = false;
    bool DemoProjectJustInstalled = false;
    bool DemoRebuildRunning = false;
    bool ProjectTreeShowDisabledMsg = true;
    bool FSplashTimerEnabled = false;
    bool FMainFormShowTimerEnabled = false;

    QString CurrOptionFileSave;
    QString CurrScrPreferencesFileSave;
    QString LastOpenedProjectSave;

    std::unique_ptr<TMySQLTree> FMySQLTree;
    // cbProjects.
    QStringList ProjectsComboItems;
    int ProjectsComboIndex = -1;
    QString ProjectsComboText;

    // Kept in the settings.
    int AutofixGotoIndex = 0;
    bool AutofixSelectAll = false;
    bool ReanalyseAfterAutofixApply = false;
    bool FShowMesFlowchart = true;
    bool FShowMesCallTree = true;
    bool FilterHideEmptyFolders = false;
    // The code-review tree loader's grouping and the combo box entries (their values).
    int CodeReviewGrouping = 0;
    QList<int> CodeReviewGroupingValues = {0, 1, 2, 3, 4};
    int CodeReviewGroupingIndex = -1;
    int FTopViolatedRulesFilterGroupID = -1;
    QString FTopViolatedRulesFilterGroupName;
    int CodeReviewDescriptionSplitterPos = -1; // -1: as designed
    bool CodeReviewDescriptionMaximized = false;

private:
    void installHandlers();
    void call(const QString& routine);
    void startTimer(const QString& name, int ms, std::function<void()> fire);
    void changed(const QString& what);
    QDateTime now() const;
    void splashTimerTimer();
    void mainFormShowTimer();
    qintptr onNewSupportMessages(qintptr w, qintptr l);
    qintptr onProjectOpenedNotice(qintptr w);
    qintptr onProjectTreeDisabled();
    qintptr onTriggerDetails(qintptr l);
    qintptr onSessionText(qintptr w, qintptr l, bool prefix);

    MainWindowBus FBus;
    QHash<QString, TActionState> FActions;
    QHash<QString, TStatusPanel> FStatusPanels;
    int FOSDNewMessagesCount = 0;
    bool FOSDHasUpdates = false;
    int FMessengerNewMessagesCount = 0;
    bool FOSDIconAnimate = false;
};

// ---- routines of the main window's unit --------------------------------------

// The analysis progress dialog as the callbacks see it.
class IAnalysisProgressDialog {
public:
    virtual ~IAnalysisProgressDialog() = default;
    virtual bool Shown() const = 0;
    virtual bool ProjectAnalysisMode() const = 0;
    virtual void OnStatementCount(void* parser) {}
    virtual void OnStatementParse(void* parser) {}
    virtual void OnStatementDump(void* analyser) {}
    virtual void ProgressBarStep() {}
    virtual void UpdateElapsedTime() {}
    virtual void CheckProcessPaused(const QString& caller) {}
    virtual void UpdateCommonProgressBar(int stepItems) {}
    virtual void SetProgressBarPosition(int position) {}
};
// The program's dialog (not owned); null when none exists.
void SetAnalysisProgressDialog(IAnalysisProgressDialog* dialog);
// The window's own progress bar of a long operation: stepped while no dialog shows.
void SetMainProgressBarStep(std::function<bool()> stepIfVisible);

extern int AnalyzerStmtCount;
void AnalyzerStmtCounterReset();
void AnalyzerStmtCounterIncrement(void* parser);
void AnalyzerOnParseStmt(void* parser);
void AnalyzerOnProcessStmt(void* analyser);
void AnalyzerBeforeDump();

// The selected text with every letter a to z after a separator raised.
QString CapitalizeText(const QString& text);

} // namespace tw::ui

namespace tw {
class TProjectTreeItem;
class TProjectTreeView;
} // namespace tw

namespace tw::ui {
// Both instrumentation package scripts in the tree; every item is visited.
bool FindTraceDebugPackageScripts(const TProjectTreeView& tree, bool& hasSpec, bool& hasBody);
bool IsRenameableItem(const TProjectTreeItem* item);
// Every check mark off, then the items selected before deselected.
void UncheckAndDeselectTreeItems(TProjectTreeView& tree);
// Removes the item and every item below it from the views that keep items.
void ForgetItemInViews(TProjectTreeItem* item, const std::function<void(TProjectTreeItem*)>& removeFromLockList,
                       const std::function<void(TProjectTreeItem*)>& removeSearchResults);
} // namespace tw::ui
