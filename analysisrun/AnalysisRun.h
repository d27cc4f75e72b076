#pragma once
// TAnalysisRun: one analysis run of the selected project items, without a
// window. The script analysis, then the CRUD1, CRUD2, flowchart and call-tree
// passes, the AnalysisStat row, the project snapshot, the usage counters and
// the run log. A view (the dialog, or the headless view of twtool and jobs)
// shows the progress and pumps events; pause and break come back through
// TogglePause and AbortProcess.
#include "analysis/ProjectAnalyzer.h"
#include "analysisrun/AnalysisLog.h"
#include "analysisrun/AnalysisStatistics.h"
#include "plsql/tree/OptionRec.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

namespace tw {

class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;
class TSQLItem;

enum TDiagramValidation { dvRemove = 0, dvValidateAndMark = 1, dvValidateAndRemove = 2 };
enum TUserFormattingOverride { foNone = 0, foFormat = 1, foNotFormat = 2 };
// The four diagram kinds, in the order of their rows 2 to 5.
enum TDiagramKind { dkCRUD1 = 0, dkCRUD2 = 1, dkFlowchart = 2, dkCallTree = 3 };

// The rows of a run: 1 script analysis, 2 to 5 the diagram kinds; 6 after the last.
constexpr int kRowScripts = 1;
constexpr int kRowAfterLast = 6;
inline int RowOfKind(TDiagramKind k) { return int(k) + 2; }

// The job's warning bit of an unattended run's exit code.
constexpr int kJobWarningFlag = 0x4000;

struct TAnalysisRunSettings {
    bool Make[4] = {false, false, false, false};
    TDiagramValidation Validate[4] = {dvRemove, dvRemove, dvRemove, dvRemove};
    bool KeepLocalDiagramSettings = false;
    bool KeepDOTFiles = false;
    // Warn before a visible run about existing diagrams that will be deleted or validated.
    bool ShowDiagramRemovalWarning = true;
    bool FormatScript = true;
    bool GeneratePseudocode = false;
    bool Preprocessor = false;
    TPreprocOffAction PreprocOffAction = poaSkip;
    TAnalysisLogSettings Log;
    // Time stamps of the log lines; empty keeps the log service's own.
    QString LogDateTimeFormat;
    // The per-user history of logs; empty: AnalysisLogsHistoryFile().
    QString HistoryFile;
    // The options profile of the run (default: the program's default profile).
    std::shared_ptr<TOptionRec> Options;
};

// What the caller hands to a run and reads back.
struct TPAOptions {
    TMySQLTree* SQLTree = nullptr;
    TUserFormattingOverride Formatting = foNone;
    bool AutoClose = false;
    bool AutoRun = false;
    bool AnalysisPerformed = false; // out
};

class TAnalysisRun;

// The dialog implements it; the headless view shows nothing and only pumps events.
class IAnalysisRunView {
public:
    virtual ~IAnalysisRunView() = default;
    virtual void StepStarted(int ARow) {}
    virtual void StepFinished(int ARow) {}
    virtual void SetCurrentProcess(const QString& AText) {}
    virtual void SetCurrentScript(const QString& AText) {}
    virtual void UpdateCommonProgressBar(int AStepItemCount) {}
    virtual void ProgressBarStep() {}
    virtual void SetProgressBarPosition(int APosition) {}
    virtual void UpdateElapsedTime() {}
    virtual void RowStateError(int ARow) {}
    virtual void ScriptFinished(TProjectTreeItem* AItem) {}
    virtual void PausedChanged(bool APaused) {}
    // A message box of a visible run (a hidden run shows none).
    virtual void ShowMessage(const QString& AText) {}
    // A notice with a "Don't show me again" box before a visible run: true for OK or Yes.
    virtual bool AskNotice(const QString& AText, bool AYesNo, bool& ADontShowAgain) { return true; }
    // A file step that keeps failing: true to try again, false to go on without it.
    virtual bool AskRetry(const QString& AError) { return false; }
    // Pending events of the program: the dialog's buttons act from here.
    virtual void ProcessMessages();
};

class THeadlessRunView : public IAnalysisRunView {};

class TAnalysisRun {
public:
    TAnalysisRun(TPAOptions& AOptions, IAnalysisRunView* AView, const TAnalysisRunSettings& ASettings);
    ~TAnalysisRun();
    TAnalysisRun(const TAnalysisRun&) = delete;
    TAnalysisRun& operator=(const TAnalysisRun&) = delete;

    // The job of an unattended run: no boxes; hidden: the application shows nothing.
    bool Unattended = false;
    bool Hidden = false;
    // Commits each finished script at once (a run whose project is saved at its
    // end anyway): a crash of the process then loses only the script in progress.
    bool SaveEachScript = false;
    // Installs the diagram subsystem's services on the run's analyzer (the caller's part).
    std::function<void(TProjectAnalyzer&)> ConfigureAnalyzer;

    // The whole run; a hidden run always starts itself. AnalysisPerformed of the options is set.
    bool Execute();
    bool DiagramsExist(TDiagramKind AKind) const
    {
        const bool e[4] = {FCRUDExists, FCRUDExists2, FFlowchartExists, FCallTreeExists};
        return e[AKind];
    }

    // --- state
    bool Broken() const { return FBroken; }
    // The error that ended the run early (empty when none did).
    const QString& Failure() const { return FFailure; }
    bool Paused() const { return FPaused; }
    bool Finished() const { return FFinished; }
    bool Working() const { return FWorking; }
    bool AnalysisRan() const { return FAnalysisRan; }
    bool ProjectAnalysisMode() const { return FAnalyzeProject; }
    int CurrentStep() const { return FCurrentStep; }
    int TotalSteps() const { return FTotalSteps; }
    int CurrentRow() const { return FCurrentRow; }
    int StepBroken() const { return FStepBroken; }
    int ItemCount() const { return FItemCount; }
    int ProjectScriptCount() const { return FProjectScriptCount; }
    int AnalyzedScriptCount() const { return FAnalyzedScriptCount; }
    int CRUD1Count() const { return FCount[dkCRUD1]; }
    int CRUD2Count() const { return FCount[dkCRUD2]; }
    int FlowchartCount() const { return FCount[dkFlowchart]; }
    int CallTreeCount() const { return FCount[dkCallTree]; }
    int StatusOK() const { return FStatusOK; }
    int StatusError() const { return FStatusError; }
    int StatusSkipped() const { return FStatusSkipped; }
    // Bits for the job's result (kJobWarningFlag after a failed snapshot).
    int JobResultFlags() const { return FJobResultFlags; }
    const QString& LogFileName() const { return FLogFileName; }
    const TAnalysisStatistics& AnalysisStatistics() const { return FAnalysisStatistics; }
    // The review findings of the run by severity.
    const QMap<int, int>& SeverityStatistics() const { return FSeverityStatistics; }
    // Milliseconds of one row, pauses left out; the sum over rows 1 to 5 in days.
    qint64 StepElapsedMs(int ARow) const;
    double CalcElapsedTotal() const;
    // "MAKE", "REMOVE", "VALIDATE AND MARK" or "VALIDATE AND REMOVE".
    QString DiagramMode(TDiagramKind AKind) const;
    bool IsGenerated(TDiagramKind AKind) const { return FSettings.Make[AKind]; }
    bool IsValidated(TDiagramKind AKind) const
    {
        return !FSettings.Make[AKind] && FSettings.Validate[AKind] != dvRemove;
    }
    const TOptionRec& Options() const { return *FOptions; }
    // The word of the break question and the preprocessor message: what happens to the diagrams.
    QString DiagramWord() const;

    // --- operations of the dialog's buttons and of the main window
    void TogglePause();
    void AbortProcess();
    void CheckProcessPaused(const QString& AProcessName);
    void DoProcessMessages();

    // --- analyser callbacks (a break takes effect within one statement)
    void OnAnalyserStatementCount(bool AHasParser);
    void OnAnalyserStatementParse(bool AHasParser);
    void OnAnalyserStatementDump(TScriptAnalyzer* AAnalyser);

    // --- services of the passes
    void CheckRendererFaults();
    void ValidateCRUDMatrixFile(TSQLItem* AItem, const rtl::StringList& ALines, const QString& AFileName);

private:
    void PrepareRun();
    // False when the user declined the diagram warning: nothing was done.
    bool DiagramNotices();
    void DetectExistingDiagrams();
    void RunAnalysis();
    void CountRunItems();
    void AnalyzeScripts(TProjectAnalyzer& AAnalyzer);
    void OnProjectAnalyzerProgress(TProjectAnalyzer* ASender, TProjectTreeItem* AItem,
                                   TProjectAnalyzer::TProgressEventStatus AStatus, const QString& AText);
    void IncrementStatusLabel(TProjectTreeItem* AItem);
    void InsertAnalysisStat(rtl::TDateTime AStarted, bool ATerminated);
    void CreateAnalysisSnapshot(int ABookletID);
    void AddUsageStatistics(TProjectAnalyzer& AAnalyzer, bool AProjectLevel);
    bool IsFormattingEnabled() const;
    void SetElapsedTimerActive(bool AActive);
    void StepStarted(int ARow);
    void StepFinished(int ARow);
    void Log(const QString& AText, TLogLevel ALevel = llInfo);
    void ShowMessage(const QString& AText);

    // The passes (their own file).
    void GenerateCRUD();
    void GenerateCRUD2();
    void GenerateFlowcharts();
    void GenerateCallTrees();
    void RefreshCallTreeFlags(int ACodeId);
    void RendererCheck(const QString& AFailureText);
    bool IsEligible(const TProjectTreeItem* ANode) const;
    QList<TProjectTreeItem*> TreeOrder() const;
    QString ProjectDisplayName() const;
    QString AnalysisDateText(rtl::TDateTime ADate) const;

    TPAOptions& FPAOptions;
    IAnalysisRunView* FView;
    THeadlessRunView FHeadless;
    TAnalysisRunSettings FSettings;
    std::shared_ptr<TOptionRec> FOptions;
    TMySQLTree* FMySQLTree = nullptr;
    TProjectTreeView* FTreeView = nullptr;
    TProjectAnalyzer* FAnalyzer = nullptr; // while the scripts are analysed

    QString FFailure;
    bool FWorking = false, FAnalysisRan = false, FPaused = false, FFinished = false, FBroken = false,
         FBreaking = false, FAnalyzeProject = false, FAnalysisBrokenByPreprocessor = false;
    int FCurrentStep = 0, FTotalSteps = 0, FStepBroken = kRowAfterLast, FCurrentRow = 0;
    int FItemCount = 0, FProjectScriptCount = 0, FAnalyzedScriptCount = 0, FProjectLevelItemCount = 0;
    int FStatusOK = 0, FStatusError = 0, FStatusSkipped = 0, FOK_Autofix = 0, FOK_CodeReview = 0,
        FOK_CodeMetrics = 0, FOK_FlaggedCodeMetrics = 0, FOK_Pseudocode = 0, FOK_CRUD = 0, FOK_Flowchart = 0,
        FOK_CallTree = 0;
    int FCount[4] = {0, 0, 0, 0};
    // Some selected script has diagrams of a kind whose generation is off.
    bool FCRUDExists = false, FCRUDExists2 = false, FFlowchartExists = false, FCallTreeExists = false;
    int FJobResultFlags = 0;
    TAnalysisStatistics FAnalysisStatistics;
    QString FCurrentScript;
    QString FLogFileName;
    QMap<int, int> FSeverityStatistics;

    qint64 FStepElapsed[kRowAfterLast] = {0, 0, 0, 0, 0, 0};
    QElapsedTimer FIntervalTimer;
    bool FTimerActive = false;
    QElapsedTimer FLastProcessMessages;
};

} // namespace tw
