#pragma once
// TProjectAnalyzer: the selected scripts of the open project analysed one
// after another with one script analyser, each script's results, status and
// working copies stored, then the project-level steps (duplicate code across
// scripts, project-level findings, overload indexes, review-based metrics,
// script snapshots). Reports every step through one progress event and
// writes the run's log.
#include "analysis/InstrumentedCode.h"
#include "analysis/ScriptAnalyzer.h"
#include "analysis/Snapshots.h"
#include "app/DebugLog.h"
#include "project/model/ItemStatus.h"
#include "project/tree/TreeStatus.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

namespace tw {

class TAnalysisDatabase;
class TCDDuplicateList;
class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;
class TSQLItem;

enum TPreprocOffAction { poaPrompt, poaEnableAndContinue, poaSkip, poaAbort };

class TProjectAnalyzer {
public:
    enum TProgressEventStatus {
        esAnalysisStarted,
        esAnalysisFinished,
        esScriptAnalysisStarted,
        esScriptAnalysisFinished,
        esScriptAnalysisAborted,
        esSingleScriptAnalysisStep,
        esProjectLevelAnalysisStarted,
        esProjectLevelAnalysisFinished,
        esProjectLevelAnalysisStep,
        esScriptSnapshotStarted,
        esScriptSnapshotFinished,
        esScriptSnapshotStep,
        esStopElapsedTimer,
        esStartElapsedTimer,
        esUpdateScriptStatus
    };
    enum TState { asIdle, asRunning, asBroken, asAborted, asFinished };
    using TProgressEvent =
        std::function<void(TProjectAnalyzer*, TProjectTreeItem*, TProgressEventStatus, const QString& AAdditText)>;
    // The answer to the question about a script with directives while the preprocessor is off.
    enum TPreprocAnswer { paContinueWithout, paEnable, paSkip, paAbort };

    TProjectAnalyzer();
    ~TProjectAnalyzer();
    TProjectAnalyzer(const TProjectAnalyzer&) = delete;
    TProjectAnalyzer& operator=(const TProjectAnalyzer&) = delete;

    TAnalysisDatabase* AnalysisDatabase = nullptr;  // not owned
    TProjectTreeView* ProjectTree = nullptr;        // not owned
    bool FormattingEnabled = true;
    bool GeneratePseudocode = false;
    // The run's log; receives texts already escaped for a format ("%" doubled).
    std::function<void(TLogLevel, const QString&)> DebugLog;
    TProgressEvent OnProgress;
    // Message boxes of the run (headless: logged).
    std::function<void(const QString&)> OnMessage;

    // --- settings of the run
    bool PreprocessorSwitch = false;   // the run's preprocessor switch
    bool PreprocOnSetting = true;      // the program's preprocessor setting
    TPreprocOffAction PreprocOffAction = poaPrompt;
    bool HiddenJob = false;            // a job run that hides the application: no questions
    std::function<TPreprocAnswer(const QString& AItemPath)> AskPreprocessorOff;
    bool AlwaysAnalyzeErrorScripts = false;
    // The diagram kinds this run makes (set by the caller), read per script.
    bool RunFlowcharts = false, RunCRUD = false, RunCRUD2 = false, RunCallTrees = false;
    // Resolves the script's calls tagged for the caller's schema (the diagram subsystem installs it).
    std::function<void(int ACodeId)> ResolveSameSchemaCalls;
    // Called after each script that ran to its end (also one recorded as an internal error), outside
    // its savepoint: a run that must keep every finished script through a crash of the process
    // commits here. What it raises ends the run.
    std::function<void(TProjectTreeItem* ANode)> OnScriptDone;

    int AnalyzedScriptCount() const { return FAnalyzedScriptCount; }
    int CRBookletID() const { return FScriptAnalyzer->CRBookletID(); }
    const QMap<int, int>& CRSeverityStatistics() const { return FSeverityStatistics; }
    TState State() const { return FState; }
    // The code metrics of the last script snapshot of the run (zero before one).
    const TCustomAnalysisSnapshot::TCodeMetrics& CodeMetrics() const { return FCodeMetrics; }
    TScriptAnalyzer& ScriptAnalyzer() { return *FScriptAnalyzer; }
    // A script of the run that is selected: a script item whose row is
    // selected or whose check box is checked, not hidden.
    static bool IsSelectedScript(const TProjectTreeItem* ANode);

    void Analyze();
    void BreakAnalysis();
    void WriteLog(TLogLevel ALevel, const QString& AMsg);

    // The parser version stamped on analysed items.
    static QString ParserVersion() { return QStringLiteral("1.5.551"); }

private:
    TCustomAnalysisSnapshot::TCodeMetrics FCodeMetrics{};
    void SetState(TState AState);
    void Progress(TProjectTreeItem* AItem, TProgressEventStatus AStatus, const QString& AText = QString());
    void PrepareScriptAnalyzer();
    // "Generate Pseudocode" and "AlwaysAnalyzeErrorScripts" of the user's registry, when stored.
    void ReadStoredSettings();
    void VisitScript(TProjectTreeItem* ANode);
    bool NeedsAnalysis(TProjectTreeItem* ANode) const;
    void CleanScriptData(TSQLItem& AItem);
    TSQLItemStatus AnalyzeScript(TProjectTreeItem* ANode);
    void SetWalkNames(TProjectTreeItem* ANode);
    bool CheckPreprocessorState(const rtl::StringList& AText, const QString& APath);
    void SavePreprocessorErrorRow(TSQLItem& AItem);
    void RecordInternalError(TProjectTreeItem* ANode, const QString& AMessage);
    void SaveAfx(TSQLItem& AItem);
    void ScriptSave(TSQLItem& AItem);
    void SavePseudocode(TSQLItem& AItem);
    void AddSeverityStatistics();
    void ProjectLevelSteps();
    void DuplicatesAcrossScripts();
    void OracleFormsAggregation();
    // The summed metrics row of a Forms module; false when its scripts have none.
    bool CollectFormMetrics(TProjectTreeItem* AModule, const QString& AChildCodeIds);
    bool AnalysedOK(const TProjectTreeItem* ANode) const;
    void ProfilerStart(const QString& AName);
    void ProfilerStop(const QString& AName);
    QString MemoryText() const;

    std::unique_ptr<TScriptAnalyzer> FScriptAnalyzer;
    std::unique_ptr<TAnalyzerProfiler> FProfiler;
    std::unique_ptr<TCDDuplicateList> FDuplicates;
    TInstrCodeCollector FCollector;
    TState FState = asIdle;
    QList<TProjectTreeItem*> FFormsList;
    TProjectTreeItem* FCurrentItem = nullptr;
    TProjectTreeItem* FCurrentFormsItem = nullptr;  // the Forms module of the current script
    qint64 FMaxMemoryGrowth = 0;
    QString FScriptLineBreak = QStringLiteral("\r\n");   // of the script being analysed
    QString FMaxMemoryScript;
    int FAnalyzedScriptCount = 0;
    QMap<int, int> FSeverityStatistics;
};

} // namespace tw
