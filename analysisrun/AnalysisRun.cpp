#include "analysisrun/AnalysisRun.h"

#include "analysis/Snapshots.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "diagrams/render/Plotoperator.h"
#include "platform/power/KeepAwake.h"
#include "platform/registry/Registry.h"
#include "plsql/tree/Node.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QCoreApplication>
#include <QThread>
#include <cmath>

namespace tw {

void IAnalysisRunView::ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

namespace {

bool isScriptType(TSQLItemType t) { return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger; }

const QString kDoubleLine = QString(52, u'=');

} // namespace

TAnalysisRun::TAnalysisRun(TPAOptions& AOptions, IAnalysisRunView* AView, const TAnalysisRunSettings& ASettings)
    : FPAOptions(AOptions), FView(AView ? AView : &FHeadless), FSettings(ASettings)
{
    FOptions = ASettings.Options ? ASettings.Options : std::make_shared<TOptionRec>(ProfileDefaultOptionRec());
    FMySQLTree = AOptions.SQLTree;
    FTreeView = FMySQLTree ? FMySQLTree->TreeView() : nullptr;
    int selected = 0;
    if (FTreeView)
        for (TProjectTreeItem* n : FTreeView->AllItems())
            if (n->Selected)
                ++selected;
    FAnalyzeProject = selected > 1;
}

TAnalysisRun::~TAnalysisRun() = default;

QString TAnalysisRun::DiagramMode(TDiagramKind AKind) const
{
    if (FSettings.Make[AKind])
        return QStringLiteral("MAKE");
    switch (FSettings.Validate[AKind]) {
    case dvValidateAndMark: return QStringLiteral("VALIDATE AND MARK");
    case dvValidateAndRemove: return QStringLiteral("VALIDATE AND REMOVE");
    default: return QStringLiteral("REMOVE");
    }
}

QString TAnalysisRun::DiagramWord() const
{
    bool allMade = true, allDelete = true, allValidate = true;
    for (int k = 0; k < 4; ++k) {
        const auto kind = TDiagramKind(k);
        allMade = allMade && IsGenerated(kind);
        allDelete = allDelete && (IsGenerated(kind) || FSettings.Validate[k] == dvRemove);
        allValidate = allValidate && (IsGenerated(kind) || IsValidated(kind));
    }
    if (allMade)
        return PickLangText(QStringLiteral("generated/созданы/"));
    if (allDelete)
        return PickLangText(QStringLiteral("deleted/удалены/"));
    if (allValidate)
        return PickLangText(QStringLiteral("validated/проверены/"));
    return PickLangText(QStringLiteral("deleted/validated\tудалены/проверены\t"));
}

void TAnalysisRun::Log(const QString& AText, TLogLevel ALevel) { WriteAnalysisLog(ALevel, AText); }

void TAnalysisRun::ShowMessage(const QString& AText)
{
    if (!Hidden && !Unattended)
        FView->ShowMessage(AText);
}

bool TAnalysisRun::IsFormattingEnabled() const
{
    if (FPAOptions.Formatting == foNone)
        return FSettings.FormatScript;
    return FPAOptions.Formatting == foFormat;
}

// ---- time -----------------------------------------------------------------------

void TAnalysisRun::SetElapsedTimerActive(bool AActive)
{
    if (AActive == FTimerActive)
        return;
    if (FTimerActive && FCurrentRow >= 1 && FCurrentRow < kRowAfterLast)
        FStepElapsed[FCurrentRow] += FIntervalTimer.elapsed();
    FTimerActive = AActive;
    if (AActive)
        FIntervalTimer.start();
}

qint64 TAnalysisRun::StepElapsedMs(int ARow) const
{
    if (ARow < 1 || ARow >= kRowAfterLast)
        return 0;
    qint64 v = FStepElapsed[ARow];
    if (FTimerActive && ARow == FCurrentRow)
        v += FIntervalTimer.elapsed();
    return v;
}

double TAnalysisRun::CalcElapsedTotal() const
{
    qint64 ms = 0;
    for (int r = 1; r < kRowAfterLast; ++r)
        ms += StepElapsedMs(r);
    return double(ms) / 86400000.0;
}

void TAnalysisRun::StepStarted(int ARow)
{
    const bool active = FTimerActive;
    SetElapsedTimerActive(false);
    FCurrentRow = ARow;
    SetElapsedTimerActive(active && !FPaused);
    FView->StepStarted(ARow);
}

void TAnalysisRun::StepFinished(int ARow)
{
    const bool active = FTimerActive;
    SetElapsedTimerActive(false);
    SetElapsedTimerActive(active);
    FView->StepFinished(ARow);
}

// ---- pause, break, pumping ------------------------------------------------------

void TAnalysisRun::TogglePause()
{
    if (FBreaking && !FPaused)
        return;
    FPaused = !FPaused;
    // The elapsed time does not advance while paused.
    SetElapsedTimerActive(!FPaused && FWorking);
    FView->PausedChanged(FPaused);
}

void TAnalysisRun::CheckProcessPaused(const QString& AProcessName)
{
    if (!FPaused)
        return;
    Log(AProcessName + QStringLiteral(" has been paused"));
    while (FPaused && !FBroken) {
        QThread::msleep(10);
        FView->ProcessMessages();
    }
    if (!FBroken)
        Log(AProcessName + QStringLiteral(" has been resumed"));
}

void TAnalysisRun::DoProcessMessages()
{
    if (!FLastProcessMessages.isValid() || FLastProcessMessages.elapsed() > 100) {
        FView->UpdateElapsedTime();
        FView->ProcessMessages();
        FLastProcessMessages.start();
    }
}

void TAnalysisRun::AbortProcess()
{
    FStepBroken = FCurrentRow;
    SharedPlotoperator().BreakGenerating();
    if (FPaused) {
        FPaused = false;
        SetElapsedTimerActive(FWorking);
        FView->PausedChanged(false);
    }
    FBreaking = true;
    FBroken = true;
}

void TAnalysisRun::OnAnalyserStatementCount(bool AHasParser)
{
    if (FBroken && AHasParser)
        throw EAnalysisBroken(QStringLiteral("Phase 1"));
    DoProcessMessages();
}

void TAnalysisRun::OnAnalyserStatementParse(bool AHasParser)
{
    if (FBroken && AHasParser)
        throw EAnalysisBroken(QStringLiteral("Phase 2"));
    DoProcessMessages();
}

void TAnalysisRun::OnAnalyserStatementDump(TScriptAnalyzer* AAnalyser)
{
    if (FBroken && AAnalyser)
        AAnalyser->InternalBreak();
    DoProcessMessages();
}

// ---- the run --------------------------------------------------------------------

bool TAnalysisRun::Execute()
{
    // A hidden run has nobody to press Run: it always starts itself.
    PrepareRun();
    if (DiagramNotices())
        RunAnalysis();
    FPAOptions.AnalysisPerformed = FFinished && !FBroken;
    return FPAOptions.AnalysisPerformed;
}

void TAnalysisRun::PrepareRun()
{
    FWorking = false;
    FPaused = false;
    FFinished = false;
    FBreaking = false;
    FStepBroken = kRowAfterLast;
    FCurrentRow = 0;
    FAnalyzedScriptCount = 0;
    for (qint64& e : FStepElapsed)
        e = 0;
    FTimerActive = false;
}

bool TAnalysisRun::DiagramNotices()
{
    bool allMade = true;
    for (int k = 0; k < 4; ++k)
        allMade = allMade && IsGenerated(TDiagramKind(k));
    if (allMade || Unattended || Hidden)
        return true;
    const QString key = QStringLiteral("\\Software\\Tarnwell\\AnalyzeProject");
    bool shown = false;
    try {
        reg::Registry r;
        if (r.OpenKeyReadOnly(key) && r.ValueExists(QStringLiteral("ShowFlowchartRemovingInfo")))
            shown = r.ReadBool(QStringLiteral("ShowFlowchartRemovingInfo"));
    } catch (const rtl::Exception&) {
    }
    if (!shown) {
        bool dontShow = false;
        FView->AskNotice(
            PickLangText(QStringLiteral(
                "<html><h4>IMPORTANT</h4><p>Generation of diagrams/matrices as a part of script analysis is optional. "
                "When the generation is off, existing diagrams/matrices are either deleted or validated to ensure "
                "synchronization between the analyzed scripts and their diagrams/matrices.</p><p>Invalid "
                "diagrams/matrices are marked as invalid or deleted.</p><p>Diagrams = Flowcharts/Call "
                "Trees<br>Matrices = CRUD</p>\t")),
            false, dontShow);
        if (dontShow) {
            reg::Registry r;
            if (r.OpenKey(key, true))
                r.WriteBool(QStringLiteral("ShowFlowchartRemovingInfo"), true);
        }
    }
    if (FPAOptions.AutoRun || !FSettings.ShowDiagramRemovalWarning)
        return true;
    DetectExistingDiagrams();
    if (!(FCRUDExists || FCRUDExists2 || FFlowchartExists || FCallTreeExists))
        return true;
    bool dontShow = false;
    const bool yes = FView->AskNotice(
        PickLangText(QStringLiteral(
            "<html><p>The diagrams/matrices with the “Delete diagrams” option enabled will be deleted during the next "
            "analysis.</p><p>The diagrams/matrices with the “Validate diagram/matrix” option enabled will be validated "
            "to avoid a version conflict between the script and its diagrams/matrices. The invalid diagrams/matrices "
            "will be either marked as invalid or deleted. The valid diagrams/matrices will be kept.</p><p>Are you sure "
            "you want to continue?</p><p>Diagrams = Flowcharts/Call Trees<br>Matrices = CRUD</br></p>\t")),
        true, dontShow);
    if (!yes)
        return false;
    if (dontShow) {
        reg::Registry r;
        if (r.OpenKey(key, true))
            r.WriteBool(QStringLiteral("ShowDiagramsExistMsg"), false);
        FSettings.ShowDiagramRemovalWarning = false;
    }
    return true;
}

void TAnalysisRun::DetectExistingDiagrams()
{
    FCRUDExists = FCRUDExists2 = FFlowchartExists = FCallTreeExists = false;
    if (!FTreeView)
        return;
    for (TProjectTreeItem* n : FTreeView->AllItems()) {
        TSQLItem* it = n->Data();
        if (!it || !n->Selected)
            continue;
        if (!it->BitFlagsValid())
            it->ValidateBitFlags();
        if (!IsGenerated(dkCRUD1) && it->CRUDAvail())
            FCRUDExists = true;
        if (!IsGenerated(dkFlowchart) && it->FlowchartAvail())
            FFlowchartExists = true;
        if (!IsGenerated(dkCallTree) && it->CallTreeAvail())
            FCallTreeExists = true;
        // CRUD2 matrices belong to tables, not scripts: their flag stays off.
        if ((IsGenerated(dkCRUD1) || FCRUDExists) && (IsGenerated(dkFlowchart) || FFlowchartExists) &&
            (IsGenerated(dkCallTree) || FCallTreeExists))
            break;
    }
}

void TAnalysisRun::CountRunItems()
{
    FItemCount = 0;
    FProjectScriptCount = 0;
    if (!FTreeView)
        return;
    for (TProjectTreeItem* n : FTreeView->AllItems()) {
        TSQLItem* it = n->Data();
        if (!it || !isScriptType(it->ItemType()))
            continue;
        SetItemCodeStatus(n, GetItemCodeStatus(n), false);
        ++FProjectScriptCount;
        if (TProjectAnalyzer::IsSelectedScript(n))
            ++FItemCount;
    }
    if (!FAnalyzeProject)
        FItemCount = 1;
}

void TAnalysisRun::RunAnalysis()
{
    const rtl::TDateTime started = rtl::Now();
    FCount[0] = FCount[1] = FCount[2] = FCount[3] = 0;
    FAnalysisStatistics.Clear();
    FAnalysisStatistics.FStartDate = rtl::Now();
    LoadAnalysisStatistics(FAnalysisStatistics);

    FAnalysisRan = true;
    SuspendAutosave();
    auto analyzer = std::make_unique<TProjectAnalyzer>();
    CountRunItems();
    if (FMySQLTree)
        FMySQLTree->SetState(tsDirty);
    FWorking = true;
    FAnalysisBrokenByPreprocessor = false;
    FBroken = false;
    SharedPlotoperator().ResetConsecutiveErrorCount();
    FStatusOK = FStatusError = FStatusSkipped = FOK_Autofix = FOK_CodeReview = FOK_CodeMetrics =
        FOK_FlaggedCodeMetrics = FOK_Pseudocode = FOK_CRUD = FOK_Flowchart = FOK_CallTree = 0;
    FLastProcessMessages.start();
    FTotalSteps = 1;
    for (int k = 0; k < 4; ++k)
        if (IsGenerated(TDiagramKind(k)) || IsValidated(TDiagramKind(k)))
            ++FTotalSteps;
    FCurrentStep = 1;
    FCurrentRow = kRowScripts;
    SetElapsedTimerActive(true);
    FCurrentScript.clear();

    TKeepAwake keepAwake;
    keepAwake.Acquire(QStringLiteral("Project analysis"));

    if (FMySQLTree) {
        const QString history = FSettings.HistoryFile.isEmpty() ? AnalysisLogsHistoryFile() : FSettings.HistoryFile;
        try {
            // The time stamps follow the preferences' date and time pictures unless the caller names its own.
            QString stamps = FSettings.LogDateTimeFormat;
            const TDateFormat& pref = GlobalPreferencesRec().DateFormat;
            if (stamps.isEmpty() && !pref.Date.trimmed().isEmpty())
                stamps = pref.Date + QLatin1Char(' ') + pref.Time;
            FLogFileName = OpenRunLog(FMySQLTree->GetProjectLogsFolder(), FSettings.Log, FMySQLTree->FileName(),
                                      history, stamps);
        } catch (const rtl::Exception& e) {
            // Without its history entry the run still logs.
            WriteAppLogClass(QStringLiteral("TAnalysisRun"), e.message(), false);
        }
    }

    try {
        StepStarted(kRowScripts);
        FView->SetCurrentProcess(PickLangText(QStringLiteral("Current script:/Текущий скрипт:/")));
        FView->UpdateCommonProgressBar(100);
        TOptionRec& o = *FOptions;
        o.CALLTREE_DoMake = IsGenerated(dkCallTree) || IsGenerated(dkCRUD1) || IsGenerated(dkCRUD2) ||
                            IsValidated(dkCallTree) || IsValidated(dkCRUD1) || IsValidated(dkCRUD2);
        o.FLOW_DoMake = IsGenerated(dkFlowchart) || IsValidated(dkFlowchart);
        FView->ProcessMessages();
        FAnalyzer = analyzer.get();
        AnalyzeScripts(*analyzer);
        StepFinished(kRowScripts);
        const TDiagramKind kinds[] = {dkCRUD1, dkCRUD2, dkFlowchart, dkCallTree};
        for (TDiagramKind k : kinds) {
            if (FBroken || !(IsGenerated(k) || IsValidated(k)))
                continue;
            ++FCurrentStep;
            StepStarted(RowOfKind(k));
            switch (k) {
            case dkCRUD1: GenerateCRUD(); break;
            case dkCRUD2: GenerateCRUD2(); break;
            case dkFlowchart: GenerateFlowcharts(); break;
            case dkCallTree: GenerateCallTrees(); break;
            }
            StepFinished(RowOfKind(k));
        }
        StepStarted(kRowAfterLast);
    } catch (const std::exception& e) {
        AbortProcess();
        const QString msg = QString::fromUtf8(e.what());
        FFailure = msg;
        Log(QStringLiteral("FAILED; Unexpected error: \"") + msg + QStringLiteral("\r\n--"), llError);
        if (!Hidden)
            ShowMessage(msg);
    }

    // Epilogue.
    keepAwake.Release();
    SetElapsedTimerActive(false);
    const bool wasBreaking = FBreaking;
    FFinished = true;
    FBreaking = false;
    try {
        InsertAnalysisStat(started, wasBreaking || FAnalysisBrokenByPreprocessor);
    } catch (const rtl::Exception& e) {
        Log(QStringLiteral("FAILED; ") + e.message(), llError);
        WriteAppLogClass(QStringLiteral("TAnalysisRun"), e.message(), false);
    }
    TProjectTreeItem* root = FTreeView && FTreeView->TopCount() ? FTreeView->Top(0) : nullptr;
    if (!FBroken && root && root->Checked)
        CreateAnalysisSnapshot(analyzer->CRBookletID());
    SaveAnalysisStatistics(FAnalysisStatistics);
    FAnalysisRan = false;
    if (FAnalysisBrokenByPreprocessor && !Unattended)
        ShowMessage(PickLangTextFmt(
            QStringLiteral("The analysis has been broken because parser has encountered the script \"%s\" which "
                           "contains the preprocessor directives but preprocessor is switched off.\r\nDiagrams/matrices "
                           "haven't been %s for the analyzed scripts.\tПроцесс анализа скриптов был прерван, т.к. был "
                           "встречен скрипт \"%s\", содержащий директивы препроцессора, но препроцессор выключен. "
                           "Диаграммы/матрицы не были %s для проанализированных скриптов\t"),
            {FCurrentScript, DiagramWord()}));
    FAnalyzer = nullptr;
    FWorking = false;
    ResumeAutosave();
    if (RunLog())
        RunLog()->Flush();
}

void TAnalysisRun::AnalyzeScripts(TProjectAnalyzer& A)
{
    A.AnalysisDatabase = FMySQLTree ? FMySQLTree->AnalysisDatabase() : nullptr;
    A.ProjectTree = FTreeView;
    A.FormattingEnabled = IsFormattingEnabled();
    A.GeneratePseudocode = FSettings.GeneratePseudocode;
    A.PreprocessorSwitch = FSettings.Preprocessor;
    A.PreprocOffAction = FSettings.PreprocOffAction;
    A.HiddenJob = Hidden || Unattended;
    A.RunCRUD = IsGenerated(dkCRUD1) || IsValidated(dkCRUD1);
    A.RunCRUD2 = IsGenerated(dkCRUD2) || IsValidated(dkCRUD2);
    A.RunFlowcharts = IsGenerated(dkFlowchart) || IsValidated(dkFlowchart);
    A.RunCallTrees = IsGenerated(dkCallTree) || IsValidated(dkCallTree);
    // The analyzer doubles "%" for a formatting log; this log writes texts as they are.
    A.DebugLog = [](TLogLevel l, const QString& t) {
        WriteAnalysisLog(l, QString(t).replace(QStringLiteral("%%"), QStringLiteral("%")));
    };
    A.OnProgress = [this](TProjectAnalyzer* s, TProjectTreeItem* i, TProjectAnalyzer::TProgressEventStatus st,
                          const QString& t) { OnProjectAnalyzerProgress(s, i, st, t); };
    A.OnMessage = [this](const QString& m) {
        Log(m);
        ShowMessage(m);
    };
    TScriptAnalyzer& sa = A.ScriptAnalyzer();
    const bool flow = FOptions->FLOW_DoMake, calls = FOptions->CALLTREE_DoMake;
    sa.Options = *FOptions;
    sa.Options.FLOW_DoMake = flow;
    sa.Options.CALLTREE_DoMake = calls;
    sa.Options.ApplyIndentSteps();
    sa.Options.RebuildCaseDictionaries();
    sa.OnStatement = [this](TScriptAnalyzer* a, TScriptAnalyzer::TStatementPhase p) {
        switch (p) {
        case TScriptAnalyzer::spCount: OnAnalyserStatementCount(a != nullptr); break;
        case TScriptAnalyzer::spParse: OnAnalyserStatementParse(a != nullptr); break;
        case TScriptAnalyzer::spDump: OnAnalyserStatementDump(a); break;
        }
    };
    if (SaveEachScript && FMySQLTree)
        A.OnScriptDone = [this](TProjectTreeItem*) { FMySQLTree->SaveProgress(); };
    if (ConfigureAnalyzer)
        ConfigureAnalyzer(A);
    A.Analyze();
    FSeverityStatistics = A.CRSeverityStatistics();
    A.DebugLog = nullptr;
}

void TAnalysisRun::OnProjectAnalyzerProgress(TProjectAnalyzer* ASender, TProjectTreeItem* AItem,
                                             TProjectAnalyzer::TProgressEventStatus AStatus, const QString& AText)
{
    if (FBroken && ASender)
        ASender->BreakAnalysis();
    using P = TProjectAnalyzer;
    switch (AStatus) {
    case P::esScriptAnalysisStarted:
        CheckProcessPaused(QStringLiteral("Project Analysis"));
        FCurrentScript = AItem && AItem->Data() ? AItem->Data()->ProjectDisplayItemPath() : QString();
        FView->SetCurrentScript(FCurrentScript);
        break;
    case P::esScriptAnalysisFinished: {
        const int n = ASender ? ASender->AnalyzedScriptCount() : FAnalyzedScriptCount + 1;
        FAnalyzedScriptCount = n;
        IncrementStatusLabel(AItem);
        FView->ScriptFinished(AItem);
        // Without an analysable script the part counts as complete.
        if (FAnalyzeProject)
            FView->SetProgressBarPosition(FItemCount > 0 ? int(std::lround(n * 90.0 / FItemCount)) : 90);
        DoProcessMessages();
        if (FMySQLTree && FMySQLTree->State() == tsSaved)
            FMySQLTree->SetState(tsDirty);
        FView->UpdateElapsedTime();
        break;
    }
    case P::esScriptAnalysisAborted:
        AbortProcess();
        if (FSettings.PreprocOffAction == poaAbort)
            FAnalysisBrokenByPreprocessor = true;
        break;
    case P::esProjectLevelAnalysisStarted:
        FProjectLevelItemCount = 0;
        FView->SetCurrentProcess(PickLangText(QStringLiteral("Current status:/Текущий процесс:/")));
        FView->SetCurrentScript(PickLangText(QStringLiteral("\"Project level\" analysis/Анализ уровня проекта/")));
        break;
    case P::esProjectLevelAnalysisFinished:
        if (!FBroken && ASender)
            AddUsageStatistics(*ASender, true);
        FView->SetProgressBarPosition(100);
        FView->SetCurrentScript(QString());
        break;
    case P::esScriptSnapshotStep:
        if (ASender)
            AddUsageStatistics(*ASender, false);
        [[fallthrough]];
    case P::esProjectLevelAnalysisStep:
        ++FProjectLevelItemCount;
        FView->SetProgressBarPosition(
            FItemCount > 0 ? std::min(100, int(std::lround(100 - (10.0 - FProjectLevelItemCount * 10.0 / 2 / FItemCount))))
                           : 100);
        break;
    case P::esStopElapsedTimer: SetElapsedTimerActive(false); break;
    case P::esStartElapsedTimer: SetElapsedTimerActive(!FPaused); break;
    default: break;
    }
    (void)AText;
    DoProcessMessages();
}

void TAnalysisRun::IncrementStatusLabel(TProjectTreeItem* AItem)
{
    const TSQLItemStatus s = GetItemCodeStatus(AItem);
    if (s == isOK || s == isWarning) {
        ++FStatusOK;
        TSQLItem* it = AItem ? AItem->Data() : nullptr;
        if (!it)
            return;
        it->ValidateBitFlags();
        if (s == isWarning)
            ++FOK_Autofix;
        if (it->CodeReviewAvail())
            ++FOK_CodeReview;
        if (it->CodeMetricsAvail())
            ++FOK_CodeMetrics;
        if (it->FlaggedCodeMetricsAvail())
            ++FOK_FlaggedCodeMetrics;
        if (it->PseudocodeAvail())
            ++FOK_Pseudocode;
        if (it->CRUDAvail())
            ++FOK_CRUD;
        if (it->FlowchartAvail())
            ++FOK_Flowchart;
        if (it->CallTreeAvail() && (IsGenerated(dkCallTree) || IsValidated(dkCallTree)))
            ++FOK_CallTree;
    } else if (s == isSkipped) {
        ++FStatusSkipped;
    } else {
        ++FStatusError;
    }
}

void TAnalysisRun::InsertAnalysisStat(rtl::TDateTime AStarted, bool ATerminated)
{
    TAnalysisDatabase* db = FMySQLTree ? FMySQLTree->AnalysisDatabase() : nullptr;
    if (!db)
        return;
    TASQLite3Query q(
        db->_DB,
        QStringLiteral(
            "INSERT INTO AnalysisStat (STARTED, FINISHED, ELAPSED_TIME, SCRIPTS_TOTAL, SCRIPTS_ANALYZED, STATUS_OK, "
            "STATUS_ERROR, STATUS_SKIPPED, CRUD1_MODE, CRUD2_MODE, FLOWCHART_MODE, CALLTREE_MODE, CRUD1_COUNT, "
            "CRUD2_COUNT, FLOWCHART_COUNT, CALLTREE_COUNT, STATUS_OK_ALERT, STATUS_OK_NO_ALERT, STATUS_AUTOFIX, "
            "STATUS_CODE_METRICS, STATUS_FLAGGED_CODE_METRICS, PSEUDOCODE_COUNT, ANALYSIS_TERMINATED) VALUES ( "
            ":STARTED, :FINISHED, :ELAPSED_TIME, :SCRIPTS_TOTAL, :SCRIPTS_ANALYZED, :STATUS_OK, :STATUS_ERROR, "
            ":STATUS_SKIPPED, :CRUD1_MODE, :CRUD2_MODE, :FLOWCHART_MODE, :CALLTREE_MODE, :CRUD1_COUNT, :CRUD2_COUNT, "
            ":FLOWCHART_COUNT, :CALLTREE_COUNT, :STATUS_OK_ALERT, :STATUS_OK_NO_ALERT, :STATUS_AUTOFIX, "
            ":STATUS_CODE_METRICS, :STATUS_FLAGGED_CODE_METRICS, :PSEUDOCODE_COUNT, :ANALYSIS_TERMINATED )"));
    q.ParamFloat(QStringLiteral("STARTED"), AStarted);
    q.ParamFloat(QStringLiteral("FINISHED"), rtl::Now());
    q.ParamFloat(QStringLiteral("ELAPSED_TIME"), CalcElapsedTotal());
    q.ParamInt(QStringLiteral("SCRIPTS_TOTAL"), FProjectScriptCount);
    q.ParamInt(QStringLiteral("SCRIPTS_ANALYZED"), FAnalyzedScriptCount);
    q.ParamInt(QStringLiteral("STATUS_OK"), FStatusOK);
    q.ParamInt(QStringLiteral("STATUS_ERROR"), FStatusError);
    q.ParamInt(QStringLiteral("STATUS_SKIPPED"), FStatusSkipped);
    q.ParamText(QStringLiteral("CRUD1_MODE"), DiagramMode(dkCRUD1));
    q.ParamText(QStringLiteral("CRUD2_MODE"), DiagramMode(dkCRUD2));
    q.ParamText(QStringLiteral("FLOWCHART_MODE"), DiagramMode(dkFlowchart));
    q.ParamText(QStringLiteral("CALLTREE_MODE"), DiagramMode(dkCallTree));
    q.ParamInt(QStringLiteral("CRUD1_COUNT"), FCount[dkCRUD1]);
    q.ParamInt(QStringLiteral("CRUD2_COUNT"), FCount[dkCRUD2]);
    q.ParamInt(QStringLiteral("FLOWCHART_COUNT"), FCount[dkFlowchart]);
    q.ParamInt(QStringLiteral("CALLTREE_COUNT"), FCount[dkCallTree]);
    q.ParamInt(QStringLiteral("STATUS_OK_ALERT"), FOK_CodeReview);
    q.ParamInt(QStringLiteral("STATUS_OK_NO_ALERT"), FStatusOK - FOK_CodeReview);
    q.ParamInt(QStringLiteral("STATUS_AUTOFIX"), FOK_Autofix);
    q.ParamInt(QStringLiteral("STATUS_CODE_METRICS"), FOK_CodeMetrics);
    q.ParamInt(QStringLiteral("STATUS_FLAGGED_CODE_METRICS"), FOK_FlaggedCodeMetrics);
    q.ParamInt(QStringLiteral("PSEUDOCODE_COUNT"), FOK_Pseudocode);
    q.ParamInt(QStringLiteral("ANALYSIS_TERMINATED"), ATerminated ? 1 : 0);
    q.ExecSQL();
}

void TAnalysisRun::CreateAnalysisSnapshot(int ABookletID)
{
    Log(QStringLiteral("Analysis results snapshot creation started"));
    try {
        TAnalysisDatabase* db = FMySQLTree ? FMySQLTree->AnalysisDatabase() : nullptr;
        if (!db)
            throw rtl::Exception(QStringLiteral("the project has no database"));
        TProjectAnalysisSnapshot s(*FOptions);
        s.CRBookletID = ABookletID;
        s.Collect(*db);
        s.SaveSnapshot();
    } catch (const std::exception& e) {
        const QString msg = QString::fromUtf8(e.what());
        Log(QStringLiteral("FAILED; ") + msg, llError);
        WriteAppLogClass(QStringLiteral("TAnalysisRun"),
                         QStringLiteral("Analysis results snapshot creation error: ") + msg, false);
        // An unattended run never waits on a box: the job's warning bit tells.
        if (Unattended || Hidden)
            FJobResultFlags |= kJobWarningFlag;
        else
            ShowMessage(msg);
    }
    Log(QStringLiteral("DONE"));
}

void TAnalysisRun::AddUsageStatistics(TProjectAnalyzer& A, bool AProjectLevel)
{
    TAnalysisStatistics& s = FAnalysisStatistics;
    if (AProjectLevel) {
        for (int sev : {4, 3, 2, 1})
            s.FCRAlerts += A.CRSeverityStatistics().value(sev, 0);
        return;
    }
    const auto& m = A.CodeMetrics();
    if (Unattended) {
        s.FLOCJob += m.LOC;
        s.FScriptsJob += 1;
    } else {
        s.FLOCManual += m.LOC;
        s.FScriptsManual += 1;
    }
    s.FCM_CC += m.ComplexityMetrixPerSubprogram.CyclomaticComplexity;
    s.FCM_MI += m.ComplexityMetrixPerSubprogram.MaintainabilityIndex;
    s.FCM_HV += m.ComplexityMetrixPerSubprogram.HalsteadVolume;
    s.FSubprograms += m.SubprogramCount;
}

} // namespace tw
