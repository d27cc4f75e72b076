#pragma once
// The main window without widgets: the creation in its logged steps, the
// deferred start after the first show, the window messages, the close query
// and closing with the settings the window keeps, the support-desk status,
// the layout and general commands and the start-up checks for updates, news
// and the registration notice. The window (ui/main/MainForm) binds its
// widgets to this model; tests drive the model alone.
#include "analysisrun/ClickStatistics.h"
#include "oracle/SessionHost.h"
#include "ui/main/model/MainDifferences.h"
#include "ui/main/model/MainWindowBus.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {
struct TCommandScript;
class TDBType;
class TMySQLTree;
class TProjectTreeItem;
class TSQLItem;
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
// The recent-projects box's text, which the support desk reports.
extern QString gCurrentProjectText;
// A reset to the default workspace asked for a restart.
extern bool RestartRequested;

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

// One panel of the main status bar or of the editor's.
struct TStatusPanel {
    QString Text;
    bool ResetTimer = false;
    int Width = 0;
};

// What the tray menu consults: the analysis progress dialog and the report generator of a job.
struct TJobWindowsState {
    bool AnalysisExists = false;
    bool AnalysisRan = false;
    bool AnalysisBreaking = false;
    bool ReportExists = false;
    bool ReportMaking = false;
    bool ReportBreaking = false;
};

// One background loader of the detail views (the dashboard, the history frames).
struct TDetailLoader {
    QString Name;
    std::function<bool()> ThreadActive;
    std::function<void()> Reset;
    std::function<void()> Uninitialize;
};

// The editor tool bar's loaded-version indicator.
struct TEditorVersionInfo {
    bool Visible = false;
    QString Caption;
    QString LoadedVersion;
    QString VersionType;
    bool TypeInRed = false;
    QString TypeHint;
    TProjectTreeItem* Item = nullptr;
    int LoadedSeqNo = 0;
    int VersionNo = 0;
    bool Actual = false;
};

// The texts one control receives from the caption pass.
struct TControlTexts {
    QString Caption;
    QString Hint;
    bool HasCaption = false;
    bool HasHint = false;
    bool EnglishOnly = false;
    // A combo box: its items with their values, and the selected index (-1: none).
    QStringList Items;
    QList<int> ItemValues;
    int ItemIndex = -1;
    // A grid: the column titles by index.
    QStringList Columns;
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
    // Where the usage statistics go (the maker's script folder, the customer id);
    // without it nothing is uploaded, counting goes on.
    std::function<TVralUpload()> UsageUpload;
    std::function<QString()> ScriptDetailsPage;

    // ---- status bars ----
    // The width of a text laid out as HTML in the status bar's font. Unset: 7 pixels a character, tags not counted.
    std::function<int(const QString& html)> MeasureStatusHtml;
    // The width of the tool bar's images. Unset: 16.
    std::function<int()> ToolbarImageWidth;
    // An HTML file path shortened to a width. Unset: unchanged.
    std::function<QString(const QString& html, int width)> ShortenHtmlPath;
    // The focused project item's path below the project ("" without one).
    std::function<QString()> FocusedItemPath;

    // The product's name with its version, or without. Unset: the program's own.
    std::function<QString(bool withVersion)> ProductNameWithVersion;

    // ---- errors, mail and programs ----
    // Unset: the data module's offer to reconnect.
    std::function<void(const QString& message, const QString& code)> ConfirmReconnect;
    // The application's exception box. Unset: an error box.
    std::function<void(const QString& message)> ShowExceptionBox;
    // A program started with an argument vector, never through a shell. Unset: a detached process.
    std::function<bool(const QString& program, const QStringList& args)> StartProgram;
    std::function<void(const QString& subject, const QString& body, const QString& attachment)> ComposeSupportMessage;

    // ---- projects ----
    // Unset: the project model opens the file.
    std::function<bool(const QString& fileName)> OpenProject;
    std::function<void()> CloseProject;

    // The split-and-rename helper of the project tree.
    std::function<void(TSQLItem* item)> SplitRenameHelper;

    // ---- the tray of a job ----
    std::function<TJobWindowsState()> JobWindows;
    // Shows or hides the window with the job's dialogs.
    std::function<void(bool show)> ShowJobWindows;
};

class TMainFormModel {
public:
    explicit TMainFormModel();
    ~TMainFormModel();
    TMainFormModel(const TMainFormModel&) = delete;
    TMainFormModel& operator=(const TMainFormModel&) = delete;

    TMainFormServices Services;
    // What the differences commands read of the window.
    TMainDifferencesServices DifferencesServices;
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

    // ---- captions and hints ------------------------------------------------
    // The texts of every control in the interface language, once per window.
    void AssignCaptionsAndHints();
    const QHash<QString, TControlTexts>& ControlTexts() const { return FControlTexts; }
    TControlTexts Texts(const QString& control) const { return FControlTexts.value(control); }

    // ---- title --------------------------------------------------------------
    bool FFlagHideWindowTitleVersion = false;
    bool FFlagHideWindowTitleBetaInVersion = false;
    QString Caption;
    QString GetMainWindowTitle() const;
    void UpdateMainWindowCaption();
    // A project is open in the box and has its project database.
    bool ProjectShown() const;

    // ---- showing, closing and destruction -----------------------------------
    void OpenLastProject();
    // cbProjects refilled; `s` selected with selectNewItem, else the text it had.
    void FillComboBox(const QStringList& list, const QString& s, bool selectNewItem);
    QString SaveChangesPromptText() const;
    // The open project's unsaved changes dropped; the project is saved afterwards.
    void CancelProjectSaving();
    QList<TDetailLoader> DetailLoaders;
    void StopDetailThreads(bool forceClear);
    void OnProjectClosing(bool applicationClosing);
    void ClearAnalysisData();
    void FormDestroy();
    int FMetricPointLine = -1;
    int FMetricPointLineEnd = -1;
    int FErrorPointLine = -1;
    QString FCallTreeLastPackage;
    QString FCallTreeLastSubroutine;
    bool FCRUDCallTreeResourcesExtracted = false;
    int ProjectTree_SelectedFilesCount = 0;

    // ---- status bars ----------------------------------------------------------
    void SetMainStatus(MainStatus panel, const QString& text, bool resetTimer = false);
    TStatusPanel StatusPanel(MainStatus panel) const { return FStatus[int(panel)]; }
    // tStatus: the process text goes after 3 s.
    void StartStatusTimer();
    // tOSDIconAnimate's tick: the blink phase flips.
    void OSDIconAnimateTimer();
    int OSDBlinkPhase() const { return FOSDBlinkPhase; }
    // The icon an owner-drawn panel shows now; -1 for none.
    int StatusPanelImage(MainStatus panel) const;
    // The hover hint of a panel; the hand cursor where a double click acts.
    QString StatusPanelHint(int panel, bool textCutOff, bool& handCursor) const;
    void StatusPanelDoubleClick(int panel);
    // The connection type the connection panel is drawn in (not owned; null: none).
    const TDBType* ConnectionType = nullptr;
    void UpdateItemPathCaption();
    void SetEditorLoadedVersion(TProjectTreeItem* item, int loadedSeqNo, int versionNo, bool isActual);
    const TEditorVersionInfo& EditorVersion() const { return FEditorVersion; }
    void SetScriptStatusPanel(int index, const QString& text);
    TStatusPanel ScriptStatusPanel(int index) const { return FScriptStatus[index]; }

    // ---- messages and the exception handler ------------------------------------
    qintptr MessengerUnreadChanged(qintptr count, qintptr worded);
    int MessengerButtonImage = -1;
    void ToggleTitleFlags(qintptr which);
    void MailProfilePasswordRequest();
    void PostProfilePasswordRequest();
    // The program's last handler of an error; `className` names the error's kind.
    void ApplicationException(const QString& sender, const QString& message,
                              const QString& className = QStringLiteral("Exception"));

    // ---- tray and help ----------------------------------------------------------
    QString TrayHint;
    QString PauseJobCaption = QStringLiteral("Pause Job Execution");
    bool PauseJobEnabled = false;
    bool BreakJobEnabled = false;
    QString ShowHideCaption = QStringLiteral("Show/Hide Tarnwell");
    bool OpenItemEnabled = true;
    void UpdateTriMain(int percent, bool paused);
    void TrayDoubleClick();
    void ShowHideClick();
    void BreakJobClick();
    // Splits the script into one per CREATE statement or renames it after its object.
    void SplitRenameScript(TSQLItem* item);
    // The help commands; false for another name.
    bool ExecuteHelpCommand(const QString& name);
    static QString InstantHelpHintText(const QString& tabCaption, bool panelVisible);
    // Not over a modified script while the preference says so.
    static bool InstantHelpHintAllowed(const TSQLItem* focused);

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
    // The executed-action counts, made only while the usage lock is open.
    std::unique_ptr<TExecutedActionLog> FExecutedActionLog;
    bool FWriteExecutedActionLog = false;
    // The start-up and on-request step: the usage identifier, then the upload.
    void InitUsageStatistics();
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
    TStatusPanel FStatus[6];
    TStatusPanel FScriptStatus[7];
    QHash<QString, TControlTexts> FControlTexts;
    TEditorVersionInfo FEditorVersion;
    QHash<QString, bool> FTimerEnabled;
    int FOSDBlinkPhase = 0;
    void enableTimer(const QString& name, int ms, std::function<void()> fire);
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

// The legend pictures of the project manager page with their images of the refresh masks.
const QList<std::pair<QString, int>>& LegendPictureImages();

// The four tool panels laid out from the widths of their texts, in pixels.
struct TToolPanelWidths {
    int FilterOnlyInvalidDiagramWidth = 0;
    int InstrCodeInsertDefineLeft = 0;
    int InstrCodeInsertDefineWidth = 0;
    int AutofixGotoLabelLeft = 0;
    int AutofixGotoLabelWidth = 0;
    int AutofixGotoWidth = 0;
    int AutofixSelectAllWidth = 0;
    int ReanalyseAfterAutofixWidth = 0;
    int CRUDOptionsLeft = 0;
    int CRUDOptionsWidth = 0;
    int CRUD2OptionsLeft = 0;
    int CRUD2OptionsWidth = 0;
};
struct TToolPanelLayout {
    int FilterOnlyInvDgrmLeft = 0;
    int InstrCodeHintWidth = 0;
    int AutofixGotoLeft = 0;
    int AutofixSelectAllLeft = 0;
    int ReanalyseAfterAutofixLeft = 0;
    int AutofixToolbarWidth = 0;
    int InstrCodeToolbarWidth = 0;
    int CRUDToolbarWidth = 0;
    int CRUD2ToolbarWidth = 0;
};
TToolPanelLayout LayoutToolPanels(const TToolPanelWidths& widths);

// The product's title for the window: every ".0" out and, when asked, every word holding "BETA".
QString ProductTitleForCaption(const QString& nameWithVersion, bool dropBeta);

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
