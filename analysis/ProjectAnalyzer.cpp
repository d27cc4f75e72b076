#include "analysis/ProjectAnalyzer.h"
#include "platform/files/TextFiles.h"
#include "analysis/CheckItems.h"
#include "analysis/PreFilter.h"
#include "analysis/ProjectAnalyzerSnapshots.h"
#include "app/GlobalsBase.h"
#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "common/TextUtils.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/ProjectDBRecords.h"
#include "project/database/SQLiteDB.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/model/ScriptVersionsView.h"
#include "review/duplicates/CodeDuplicates.h"
#include "platform/registry/Registry.h"
#include "review/suppression/Suppression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

bool isScriptType(TSQLItemType t)
{
    return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger;
}

bool isFolderKind(TSQLItemType t)
{
    return t == itFolder || t == itOFProgUnitsFolder || t == itOFCanvasesFolder || t == itOFBlocksFolder ||
           t == itOFTriggersFolder || t == itOFBlock || t == itOFBlockItemsFolder || t == itOFBlockItem;
}

QString withoutExtension(const QString& ACaption)
{
    const int dot = ACaption.lastIndexOf(u'.');
    return dot > 0 ? ACaption.left(dot) : ACaption;
}

QString elapsedText(quint32 AMsec)
{
    const quint32 s = AMsec / 1000;
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg((s / 60) % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10,
                                                                                                     QLatin1Char('0'));
}

QString byteSize(quint64 v)
{
    return FormatByteSize(v, 2, {QStringLiteral("Bytes"), QStringLiteral("KB"), QStringLiteral("MB"),
                                 QStringLiteral("GB")});
}

QString banner()
{
    const QString line(104, u'=');
    return QStringLiteral("\r\n\r\n\r\n\r\n") + line + QStringLiteral("\r\nProject analysis started\r\n") + line +
           QStringLiteral("\r\n");
}

// Visits a subtree in tree order, leaving out hidden nodes with everything below them.
void iterate(TProjectTreeItem* ANode, const std::function<bool(TProjectTreeItem*)>& AVisit)
{
    if (ANode->Hidden)
        return;
    if (!AVisit(ANode))
        return;
    for (int i = 0; i < ANode->Count(); ++i)
        iterate(ANode->Child(i), AVisit);
}

} // namespace

TProjectAnalyzer::TProjectAnalyzer() : FScriptAnalyzer(std::make_unique<TScriptAnalyzer>())
{
    FScriptAnalyzer->FUpdateProgressProc = [this](const QString& t) { Progress(FCurrentItem, esUpdateScriptStatus, t); };
    if (TProjectCustomSettings* s = Project::GetCustomSettings())
        if (s->GetOption(QStringLiteral("CodeAnalyserProfiler"), QStringLiteral("0")) == QLatin1String("1"))
            FProfiler = std::make_unique<TAnalyzerProfiler>();
    FDuplicates = std::make_unique<TCDDuplicateList>(true, true);
    FDuplicates->CallbackProc = [this](const QString& AText, const QString& AProgress) {
        FScriptAnalyzer->TCustomSQLAnalyser::CheckAnalysisBroken(AText, AProgress);
    };
}

TProjectAnalyzer::~TProjectAnalyzer() = default;

bool TProjectAnalyzer::IsSelectedScript(const TProjectTreeItem* ANode)
{
    const TSQLItem* it = ANode ? ANode->Data() : nullptr;
    return it && (ANode->Selected || ANode->Checked) && !ANode->Hidden && isScriptType(it->ItemType());
}

void TProjectAnalyzer::WriteLog(TLogLevel ALevel, const QString& AMsg)
{
    if (DebugLog)
        DebugLog(ALevel, QString(AMsg).replace(u'%', QStringLiteral("%%")));
}

void TProjectAnalyzer::Progress(TProjectTreeItem* AItem, TProgressEventStatus AStatus, const QString& AText)
{
    if (OnProgress)
        OnProgress(this, AItem, AStatus, AText);
}

void TProjectAnalyzer::SetState(TState AState)
{
    if (AState == FState)
        return;
    FState = AState;
    if (AState == asRunning)
        WriteLog(llInfo, banner());
    else if (AState == asBroken) {
        WriteLog(llInfo, QStringLiteral("\r\n\r\nProject analysis has been terminated\r\n\r\n"));
        // A parse in progress stops at its next statement.
        FScriptAnalyzer->InternalBreak();
    }
}

void TProjectAnalyzer::BreakAnalysis()
{
    SetState(asBroken);
}

void TProjectAnalyzer::ProfilerStart(const QString& AName)
{
    if (FProfiler)
        FProfiler->Start(QStringLiteral("ProjectAnalyzer.") + AName);
}

void TProjectAnalyzer::ProfilerStop(const QString& AName)
{
    if (FProfiler)
        FProfiler->Stop(QStringLiteral("ProjectAnalyzer.") + AName);
}

QString TProjectAnalyzer::MemoryText() const
{
    const quint32 m = ProcessMemoryFigure();
    if (m == 0)
        return QStringLiteral(" (Memory: unable to retrieve memory usage structure)");
    return QStringLiteral(" (Memory: %1 bytes, %2)").arg(m).arg(byteSize(m));
}

void TProjectAnalyzer::PrepareScriptAnalyzer()
{
    TScriptAnalyzer& a = *FScriptAnalyzer;
    a.WriteAnalysisDatabase(AnalysisDatabase);
    a.FormattingEnabled = FormattingEnabled;
    a.AnalysisEnabled = true;
    a.UnsupportedStatementsCheckActive = true;
    a.RecognizePseudocode = GeneratePseudocode;
    a.setProfiler(FProfiler.get());
    a.FlowchartDir = FlowchartFolder;
    a.Prepare();
    a.OnCodePreprocessed = [this](TScriptAnalyzer* s) {
        if (!FCurrentItem || !FCurrentItem->Data())
            return;
        AddScriptVersion(AnalysisDatabase, *FCurrentItem->Data(),
                         PickLangText(QStringLiteral("Preprocessed code/Код обработанные препроцессором/")),
                         s->PreprocessedCode().text());
    };
    a.OnAfterAnalysisStep = [this](TScriptAnalyzer*) { Progress(FCurrentItem, esSingleScriptAnalysisStep); };
}

void TProjectAnalyzer::Analyze()
{
    FMaxMemoryGrowth = 0;
    FMaxMemoryScript.clear();
    FAnalyzedScriptCount = 0;
    PrepareScriptAnalyzer();
    ReadStoredSettings();
    // A run after a break starts clean.
    FState = asIdle;
    FScriptAnalyzer->setBroken(false);
    SetState(asRunning);
    Progress(nullptr, esAnalysisStarted);
    try {
        if (ProjectTree)
            for (int t = 0; t < ProjectTree->TopCount() && FState == asRunning; ++t)
                iterate(ProjectTree->Top(t), [this](TProjectTreeItem* n) {
                    if (FState != asRunning)
                        return false;
                    if (IsSelectedScript(n))
                        VisitScript(n);
                    return FState == asRunning;
                });
    } catch (...) {
        WriteLog(llInfo, QStringLiteral("Max memory consumption was registered for the script: %1 %2")
                             .arg(FMaxMemoryScript, byteSize(quint64(qMax<qint64>(0, FMaxMemoryGrowth)))));
        Progress(nullptr, esAnalysisFinished);
        throw;
    }
    WriteLog(llInfo, QStringLiteral("Max memory consumption was registered for the script: %1 %2")
                         .arg(FMaxMemoryScript, byteSize(quint64(qMax<qint64>(0, FMaxMemoryGrowth)))));
    Progress(nullptr, esAnalysisFinished);
    ProjectLevelSteps();
    if (FProfiler)
        WriteLog(llInfo, PickLangText(QStringLiteral("Profiler results:/Данные профайлера:/")) + QStringLiteral("\r\n") +
                             FProfiler->Report());
}

void TProjectAnalyzer::ReadStoredSettings()
{
    // Read only; a value of another kind counts as missing.
    try {
        reg::Registry r;
        if (r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell")) &&
            r.ValueExists(QStringLiteral("Generate Pseudocode")))
            GeneratePseudocode = r.ReadBool(QStringLiteral("Generate Pseudocode"));
        r.CloseKey();
        if (r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\AnalyzeProject")) &&
            r.ValueExists(QStringLiteral("AlwaysAnalyzeErrorScripts")))
            AlwaysAnalyzeErrorScripts = r.ReadBool(QStringLiteral("AlwaysAnalyzeErrorScripts"));
    } catch (const std::exception&) {
    }
}

bool TProjectAnalyzer::NeedsAnalysis(TProjectTreeItem* ANode) const
{
    const TSQLItemStatus s = GetItemCodeStatus(ANode);
    const TSQLItem* it = ANode->Data();
    if (AlwaysAnalyzeErrorScripts)
        return true;
    if (s != isError && s != isSkipped && s != isPreprocessorError)
        return true;
    if (s == isPreprocessorError && !PreprocessorSwitch)
        return true;
    return it->AnalyzedByParserVersion() != ParserVersion();
}

void TProjectAnalyzer::VisitScript(TProjectTreeItem* ANode)
{
    TSQLItem& item = *ANode->Data();
    FCurrentItem = ANode;
    Progress(ANode, esScriptAnalysisStarted);
    WriteLog(llInfo, QStringLiteral("Analysing script: %1").arg(item.ProjectItemPath()));
    CurrentProjectID = 0;
    TSQLItemStatus status = GetItemCodeStatus(ANode);
    struct TFinally {
        TProjectAnalyzer& P;
        TProjectTreeItem* N;
        TSQLItemStatus& S;
        ~TFinally()
        {
            ++P.FAnalyzedScriptCount;
            P.WriteLog(llInfo, QStringLiteral("DONE; Status = %1; Elapsed time: %2; %3\r\n--")
                                   .arg(CodeStatusText(GetItemCodeStatus(N)),
                                        elapsedText(P.FScriptAnalyzer->ElapsedMsec()), P.MemoryText()));
            P.Progress(N, esScriptAnalysisFinished);
            P.FCurrentItem = nullptr;
        }
    } fin{*this, ANode, status};
    // Each script's writes sit in a savepoint of their own: a script that
    // fails takes back only its own rows, and the scripts before it keep theirs.
    bool inSavepoint = false;
    const auto undoScript = [&] {
        if (!inSavepoint)
            return;
        inSavepoint = false;
        AnalysisDatabase->DropCachedRows();
        AnalysisDatabase->_DB.RollbackToSavepoint();
    };
    try {
        if (item.CodeID() == 0)
            item.UpdateItemInProjectDB();
        if (AnalysisDatabase) {
            AnalysisDatabase->StmtsCacheFlush();
            AnalysisDatabase->FlushMetricItems();
            AnalysisDatabase->_DB.Savepoint();
            inSavepoint = true;
        }
        CleanScriptData(item);
        if (NeedsAnalysis(ANode))
            status = AnalyzeScript(ANode);
        SetItemCodeStatus(ANode, status, true);
        if (status == isPreprocessorError)
            SavePreprocessorErrorRow(item);
        item.SetLastAnalyzed(Project::DateTimeNow());
        item.SetAnalyzedByParserVersion(ParserVersion());
        item.SetAnalyzedByAppVersion(GetExeFullVersion());
        item.UpdateItemInProjectDB();
        item.SetBitFlagsValid(false);
        if (inSavepoint) {
            AnalysisDatabase->StmtsCacheFlush();
            AnalysisDatabase->FlushMetricItems();
            inSavepoint = false;
            AnalysisDatabase->_DB.ReleaseSavepoint();
        }
    } catch (const EAnalysisBroken&) {
        undoScript();
        throw;
    } catch (const rtl::Exception& e) {
        undoScript();
        // SQLite rolls the whole transaction back after some failures (a full
        // disk, an I/O error): the run cannot go on writing.
        if (AnalysisDatabase && AnalysisDatabase->_DB.Connected() && !AnalysisDatabase->_DB.InTransaction())
            throw;
        RecordInternalError(ANode, e.message());
    } catch (const std::exception& e) {
        undoScript();
        RecordInternalError(ANode, QString::fromUtf8(e.what()));
    } catch (...) {
        undoScript();
        RecordInternalError(ANode, QStringLiteral("unknown exception"));
    }
    if (OnScriptDone)
        OnScriptDone(ANode);
}

void TProjectAnalyzer::RecordInternalError(TProjectTreeItem* ANode, const QString& AMessage)
{
    WriteLog(llError, QStringLiteral("FAILED; Unexpected error: \"%1\" %2\r\n--").arg(AMessage, QString()));
    try {
        SetItemCodeStatus(ANode, isError, true);
        ANode->Data()->UpdateItemInProjectDB();
        if (AnalysisDatabase)
            AnalysisDatabase->SaveSyntaxError(
                0, ANode->Data()->CodeID(), 2147483647, QStringLiteral(" "),
                PickLangTextFmt(QStringLiteral("Internal Error: %s/Внутренняя ошибка: %s/"), {AMessage}),
                QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "));
    } catch (const EASQLite3Error& e) {
        WriteLog(llError, QStringLiteral("FAILED; Unexpected error: \"%1\" %2\r\n--")
                              .arg(e.message(), QStringLiteral("when saving the error text")));
    }
}

void TProjectAnalyzer::CleanScriptData(TSQLItem& AItem)
{
    ProfilerStart(QStringLiteral("DataCleanup"));
    if (AnalysisDatabase) {
        if (!RunFlowcharts) {
            AItem.SetFlowchartHaveInvalid(false);
            AItem.SetFlowchartGenerated(false);
        }
        if (AItem.CodeID() > 0)
            AnalysisDatabase->DeleteFlowchartRecords(AItem.CodeID(), !RunFlowcharts, FlowchartFolder,
                                                     FlowchartTempFolder);
        if (!RunCRUD) {
            AItem.SetCRUDHaveInvalid(false);
            AItem.SetCRUDGenerated(false);
        }
        if (AItem.CodeID() > 0) {
            AItem.BackupCRUDMatrixToTemp(!RunCRUD);
            AnalysisDatabase->DeletePseudoCodeLineLinks(AItem.CodeID(), AItem.VersionHolder().ActualVersionNo());
        }
    }
    if (AItem.CodeID() == 0)
        AItem.UpdateItemInProjectDB();
    ProfilerStop(QStringLiteral("DataCleanup"));
}

void TProjectAnalyzer::SetWalkNames(TProjectTreeItem* ANode)
{
    ProfilerStart(QStringLiteral("ExtOverrides"));
    TScriptAnalyzer& a = *FScriptAnalyzer;
    TSQLItem& item = *ANode->Data();
    a.SetCodeId(item.CodeID());
    a.AnalyzerGroupObjectName.clear();
    a.AnalyzerGroupObjectType.clear();
    a.AnalyzerGroupObjectNameOverride.clear();
    a.AnalyzerGroupObjectTypeOverride.clear();
    TProjectTreeItem* formsItem = nullptr;
    QString path;
    if (item.ItemType() != itSQLFile) {
        for (TProjectTreeItem* p = ANode->Parent(); p && p->Data(); p = p->Parent()) {
            const TSQLItemType t = p->Data()->ItemType();
            if (t == itOFBlock || t == itOFBlockItem || !isFolderKind(t))
                path += (path.isEmpty() ? QString() : QStringLiteral("->")) + withoutExtension(p->Text).toLower();
            if (t == itOFForm || t == itPlsqlLibFile) {
                a.AnalyzerGroupObjectName = u'"' + withoutExtension(p->Text) + u'"';
                a.AnalyzerGroupObjectType = t == itOFForm ? QStringLiteral("FORM") : QStringLiteral("LIBRARY");
                formsItem = p;
                break;
            }
        }
    }
    const QString own = ShowFileExtensions() ? ANode->Text : withoutExtension(ANode->Text);
    path += (path.isEmpty() ? QString() : QStringLiteral("->")) + own;
    if (item.ItemType() == itOFTrigger && formsItem) {
        const QString form = withoutExtension(formsItem->Text);
        TProjectTreeItem* gp = ANode->Parent() ? ANode->Parent()->Parent() : nullptr;
        const QString trig = withoutExtension(ANode->Text);
        if (gp && gp->Data() && gp->Data()->ItemType() == itOFBlock) {
            a.AnalyzerGroupObjectNameOverride = form + QStringLiteral("->") + withoutExtension(gp->Text) +
                                                QStringLiteral("->") + trig;
            a.AnalyzerGroupObjectTypeOverride = QStringLiteral("FORM BLOCK");
        } else if (gp && gp->Data() && gp->Data()->ItemType() == itOFForm) {
            a.AnalyzerGroupObjectNameOverride = form + QStringLiteral("->") + trig;
            a.AnalyzerGroupObjectTypeOverride = QStringLiteral("FORM");
        }
    }
    a.AnalyzerScriptName = u'"' + path + u'"';
    FCurrentFormsItem = formsItem;
    ProfilerStop(QStringLiteral("ExtOverrides"));
}

bool TProjectAnalyzer::CheckPreprocessorState(const rtl::StringList& AText, const QString& APath)
{
    TScriptAnalyzer& a = *FScriptAnalyzer;
    bool needed = a.IsPreprocessorNeeded(AText);
    if (needed && !PreprocessorSwitch) {
        ProfilerStart(QStringLiteral("PpcState"));
        rtl::StringList copy = AText;
        CommentOutUnsupportedStatements(copy, TScriptAnalyzer::GenerateRemarkCode(), FormattingEnabled);
        needed = a.IsPreprocessorNeeded(copy);
        ProfilerStop(QStringLiteral("PpcState"));
    }
    bool refused = false;
    if (needed && !PreprocessorSwitch && PreprocOnSetting) {
        TPreprocAnswer answer = paContinueWithout;
        switch (PreprocOffAction) {
        case poaEnableAndContinue: answer = paEnable; break;
        case poaSkip: answer = paSkip; break;
        case poaAbort: answer = paAbort; break;
        case poaPrompt:
            if (HiddenJob || !AskPreprocessorOff) {
                answer = paSkip;
            } else {
                Progress(FCurrentItem, esStopElapsedTimer);
                answer = AskPreprocessorOff(APath);
                Progress(FCurrentItem, esStartElapsedTimer);
            }
            break;
        }
        if (answer == paEnable)
            PreprocessorSwitch = true;
        else if (answer == paSkip)
            refused = true;
        else if (answer == paAbort) {
            refused = true;
            SetState(asAborted);
        }
    }
    a.PreprocessorActive = PreprocessorSwitch;
    return !refused;
}

void TProjectAnalyzer::SavePreprocessorErrorRow(TSQLItem& AItem)
{
    if (!AnalysisDatabase)
        return;
    const TTokenPosition p = FScriptAnalyzer->PreprocessorErrorPosition();
    AnalysisDatabase->DeleteSyntaxErrors(0, AItem.CodeID());
    AnalysisDatabase->SaveSyntaxError(
        0, AItem.CodeID(), p.y, rtl::FormatV(QStringLiteral("%6.4d"), 1),
        PickLangText(QStringLiteral(
            "Script contains preprocessor directives or substitution variables but preprocessor is switched off "
            "(preprocessor error)/Скрипт содержит директивы препроцессора или переменные подстановки, но "
            "препроцессор отключен (ошибка препроцессора)/")),
        QString::number(p.y), QString::number(p.x), QStringLiteral(" "), QStringLiteral(" "));
}

TSQLItemStatus TProjectAnalyzer::AnalyzeScript(TProjectTreeItem* ANode)
{
    TSQLItem& item = *ANode->Data();
    const TSQLItemStatus old = GetItemCodeStatus(ANode);
    TScriptAnalyzer& a = *FScriptAnalyzer;
    FCollector.Initialize();
    FCollector.CodeId = item.CodeID();
    FCollector.AnalysisDatabase = AnalysisDatabase;
    struct TFinally {
        TProjectAnalyzer& P;
        ~TFinally()
        {
            P.FCollector.Finalize();
            P.ProfilerStart(QStringLiteral("MemoryCleanup"));
            P.FScriptAnalyzer->Clear();
            P.FScriptAnalyzer->Metrics().Clear();
            P.ProfilerStop(QStringLiteral("MemoryCleanup"));
        }
    } fin{*this};

    rtl::StringList text;
    ProfilerStart(QStringLiteral("ScriptLoad"));
    try {
        const int version = item.VersionHolder().HasVersions() ? item.VersionHolder().ActualVersionNo() : 1;
        item.LoadTextFromFile(text, version);
        FScriptLineBreak = FileLineBreak(item.GetFileNameByVersionNo(version));
    } catch (const rtl::Exception& e) {
        ProfilerStop(QStringLiteral("ScriptLoad"));
        const QString msg = QStringLiteral("Cannot analyze the script %1. Error: %2").arg(item.ProjectItemPath(), e.message());
        WriteLog(llError, msg);
        if (OnMessage)
            OnMessage(msg);
        return old;
    }
    ProfilerStop(QStringLiteral("ScriptLoad"));
    SetWalkNames(ANode);
    if (!CheckPreprocessorState(text, item.ProjectItemPath()))
        return isPreprocessorError;

    // The instrumentation registry is process-wide.
    std::lock_guard<std::recursive_mutex> lock(AnalysisLock());
    a.AnalyzeCode(text);
    TSQLItemStatus status = old;
    switch (a.AnalysisResult) {
    case TScriptAnalyzer::arSuccess:
        status = a.AutofixesFound() ? isWarning : isOK;
        if (a.AutofixesFound()) {
            ProfilerStart(QStringLiteral("SaveAfx"));
            SaveAfx(item);
            ProfilerStop(QStringLiteral("SaveAfx"));
        } else if (AnalysisDatabase) {
            AnalysisDatabase->DeleteSyntaxErrors(0, item.CodeID());
        }
        ProfilerStart(QStringLiteral("ScriptSave"));
        ScriptSave(item);
        ProfilerStop(QStringLiteral("ScriptSave"));
        FCollector.SaveToDB(FormattingEnabled);
        item.SetCRBookletID(a.CRBookletID());
        Progress(ANode, esSingleScriptAnalysisStep);
        ProfilerStart(QStringLiteral("SavePC"));
        SavePseudocode(item);
        ProfilerStop(QStringLiteral("SavePC"));
        AddSeverityStatistics();
        break;
    case TScriptAnalyzer::arAnalysisError: status = isError; break;
    case TScriptAnalyzer::arPreprocessorError: status = isPreprocessorError; break;
    case TScriptAnalyzer::arSkipped: status = isSkipped; break;
    case TScriptAnalyzer::arAborted: Progress(ANode, esScriptAnalysisAborted); break;
    case TScriptAnalyzer::arUndefined: break;
    }
    if (a.DumpMemoryUsage() > FMaxMemoryGrowth) {
        FMaxMemoryGrowth = a.DumpMemoryUsage();
        FMaxMemoryScript = item.ProjectDisplayItemPath();
    }
    return status;
}

void TProjectAnalyzer::SaveAfx(TSQLItem& AItem)
{
    TScriptAnalyzer& a = *FScriptAnalyzer;
    if (AnalysisDatabase)
        AnalysisDatabase->DeleteSyntaxErrors(0, AItem.CodeID());
    rtl::StringList copy = a.Output();
    TCheckCollection& results = a.Checker().CheckResults;
    bool allValid = true;
    for (int i = 0; i < results.Count(); ++i) {
        TCheckItem* r = results.Item(i);
        if (FormattingEnabled)
            r->RevertFmtString(copy);
        if (!r->Valid())
            allValid = false;
        const TTokenPosition p = r->yyFmt.Pos;
        if (AnalysisDatabase)
            AnalysisDatabase->SaveSyntaxError(0, AItem.CodeID(), i + 1, rtl::FormatV(QStringLiteral("%6.4d"), i + 1),
                                              QStringLiteral("Different tokens"), QString::number(p.y),
                                              QString::number(p.x), r->yyNonFmt.CodeLine, r->yyFmt.CodeLine);
    }
    if (allValid) {
        // The code objects still point at the old lines' marks, which the
        // instrumentation save reads: they stay alive with the output.
        a.Output().DetachObjects();
        a.Output().clear();
        for (int i = 0; i < copy.count(); ++i)
            a.Output().AddLine(copy[i], i);
    }
    AItem.UseTmpAutofixFile = true;
    results.SaveToXMLFile(AItem.AutofixListFileName(), copy, FormattingEnabled);
}

void TProjectAnalyzer::ScriptSave(TSQLItem& AItem)
{
    TScriptAnalyzer& a = *FScriptAnalyzer;
    if (FormattingEnabled) {
        AItem.SetScriptStatus(ssEditFormat, Project::DateTimeNow());
        // The working copy keeps the script's line breaks (its literals hold them).
        a.Output().setLineBreak(FScriptLineBreak);
        AItem.SaveTextToFile(a.Output().text());
        AItem.SetLinesCount(a.Output().count());
    }
    Progress(FCurrentItem, esSingleScriptAnalysisStep);
    if (FCurrentFormsItem && AnalysisDatabase) {
        AnalysisDatabase->SetParentCodeIdForMetrics(0, AItem.CodeID(), FCurrentFormsItem->Data()->CodeID());
        if (!FFormsList.contains(FCurrentFormsItem))
            FFormsList.append(FCurrentFormsItem);
    }
}

void TProjectAnalyzer::SavePseudocode(TSQLItem& AItem)
{
    if (!GeneratePseudocode)
        return;
    rtl::StringList ps;
    FScriptAnalyzer->GeneratePseudocode(ps);
    AItem.UseTmpPseudocodeFile = true;
    const QString file = AItem.GetPseudocodeFileFullName() + QStringLiteral(".tmp");
    if (ps.count() == 0) {
        QFile::remove(file);
        return;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(ps.text().toUtf8());
}

void TProjectAnalyzer::AddSeverityStatistics()
{
    TCodeReviewEngine& e = FScriptAnalyzer->Engine();
    if (!e.Rules())
        return;
    for (int i = 0; i < e.Alerts().ItemCount(); ++i)
        if (TCRCustomRuleDefinition* r = e.Rules()->FindByGUIDText(e.Alerts().Item(i)->RuleGUID))
            FSeverityStatistics[r->Severity()] += 1;
}

bool TProjectAnalyzer::AnalysedOK(const TProjectTreeItem* ANode) const
{
    const TSQLItemStatus s = GetItemCodeStatus(ANode);
    return s == isOK || s == isWarning;
}

void TProjectAnalyzer::DuplicatesAcrossScripts()
{
    TScriptAnalyzer& a = *FScriptAnalyzer;
    if (!AnalysisDatabase || !a.Engine().EnabledRule(AnalysisRules::DuplicatedCode))
        return;
    ProfilerStart(QStringLiteral("CRDuplicates"));
    Progress(nullptr, esUpdateScriptStatus,
             PickLangTextFmt(QStringLiteral("[Duplicated code...%d%%]/[Дублированный код...%d%%]/"), {0}));
    FDuplicates = std::make_unique<TCDDuplicateList>(true, true);
    FDuplicates->CallbackProc = [this](const QString& AText, const QString& AProgress) {
        FScriptAnalyzer->TCustomSQLAnalyser::CheckAnalysisBroken(AText, AProgress);
    };
    for (TProjectTreeItem* n : ProjectTree->AllItems()) {
        if (FState != asRunning)
            break;
        const TSQLItem* it = n->Data();
        if (!it || !isScriptType(it->ItemType()) || it->IsDeleted() || !AnalysedOK(n))
            continue;
        auto w = std::make_unique<TCDScriptWrapper>(it->CodeID());
        w->Load(it->CodeID(), AnalysisDatabase->_DB);
        if (w->ScriptHash.empty())
            continue;
        if (IsSelectedScript(n))
            FDuplicates->AnalizedScripts->append(it->CodeID());
        FDuplicates->WrapersList->push_back(w.release());
    }
    FDuplicates->ProcessWrappersList(int(a.Options.PS_MinLinesDuplicateCode));
    FDuplicates->Save(AnalysisDatabase->_DB);
    Progress(nullptr, esUpdateScriptStatus);
    ProfilerStop(QStringLiteral("CRDuplicates"));
}

bool TProjectAnalyzer::CollectFormMetrics(TProjectTreeItem* AModule, const QString& AChildCodeIds)
{
    // The child ids come from FileTree row ids, checked to be numbers before they enter the list.
    QStringList ids;
    for (const QString& p : AChildCodeIds.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = p.trimmed().toLongLong(&ok);
        if (ok)
            ids << QString::number(v);
    }
    if (ids.isEmpty())
        return false;
    TASQLite3Query q(AnalysisDatabase->_DB, QStringLiteral(
        "SELECT SUM(LOC), SUM(eLOC), SUM(lLOC), SUM(Comments), SUM(Ps), SUM(Blanks), SUM(ReturnPoints), SUM(Vg), "
        "SUM(Input_params), SUM(Req_input_params), SUM(start_LN), SUM(end_LN), SUM(idx_aux), SUM(Interface_comp), "
        "SUM(Functional_comp), SUM(Program_len), SUM(Program_voc), SUM(Volume), SUM(Difficulty), SUM(Effort), "
        "SUM(MI), IFNULL(ROUND(SUM(Comments), 1) * 100 / (SUM(LOC) + SUM(Comments) + SUM(Blanks)), 0) AS "
        "Comments_prc, COUNT(*) FROM CAMetrics WHERE ProjectID = :ProjectID AND CodeID IN (%1)")
                                              .arg(ids.join(u',')));
    q.ParamInt(QStringLiteral("ProjectID"), 0);
    q.Open();
    if (q.Eof() || q.FieldInt(22) <= 0)
        return false;
    TCAMetricsRec r;
    r.CodeID = AModule->Data()->CodeID();
    r.LOC = int(q.FieldInt(0));
    r.eLOC = int(q.FieldInt(1));
    r.lLOC = int(q.FieldInt(2));
    r.Comments = int(q.FieldInt(3));
    r.Ps = int(q.FieldInt(4));
    r.Blanks = int(q.FieldInt(5));
    r.ReturnPoints = int(q.FieldInt(6));
    r.Vg = int(q.FieldInt(7));
    r.Input_params = int(q.FieldInt(8));
    r.Req_input_params = int(q.FieldInt(9));
    r.idx_aux = int(q.FieldInt(12));
    r.Interface_comp = int(q.FieldInt(13));
    r.Functional_comp = int(q.FieldInt(14));
    r.Program_len = float(q.FieldFloat(15));
    r.Program_voc = float(q.FieldFloat(16));
    r.Volume = float(q.FieldFloat(17));
    r.Difficulty = float(q.FieldFloat(18));
    r.Comments_prc = float(q.FieldFloat(21));
    const bool form = AModule->Data()->ItemType() == itOFForm;
    r.RootObj = withoutExtension(AModule->Text) + QStringLiteral("###") +
                (form ? QStringLiteral("FORM") : QStringLiteral("LIBRARY"));
    const double cm = r.Comments_prc / (FScriptAnalyzer->Options.M_MI_Comments_model != 0 ? 100.0 : 1.0);
    r.MI = float(RoundHalfEven(CalcAverageMaintainabilityIndex(r.Volume, float(r.Vg), float(r.LOC), float(cm))));
    r.Aggr = true;
    q.Close();
    AnalysisDatabase->SaveMetricItem(r);
    AnalysisDatabase->FlushMetricItems();
    return true;
}

void TProjectAnalyzer::OracleFormsAggregation()
{
    if (FFormsList.isEmpty())
        return;
    ProfilerStart(QStringLiteral("OracleForms"));
    const QString head = PickLangText(QStringLiteral("[Oracle Forms]/[Oracle Forms]/"));
    Progress(nullptr, esUpdateScriptStatus, head);
    WriteLog(llInfo, head + QStringLiteral("..."));
    struct TFinally {
        TProjectAnalyzer& P;
        ~TFinally() { P.Progress(nullptr, esUpdateScriptStatus); }
    } fin{*this};
    for (TProjectTreeItem* m : std::as_const(FFormsList)) {
        const int id = m->Data()->CodeID();
        AnalysisDatabase->ClearProjectItemInfo(0, id);
        const QString children = AnalysisDatabase->MakeChildCodeIdList(QString::number(id));
        ProfilerStart(QStringLiteral("FormMetricsCollect"));
        const bool stored = !children.isEmpty() && CollectFormMetrics(m, children);
        ProfilerStop(QStringLiteral("FormMetricsCollect"));
        if (stored) {
            ProfilerStart(QStringLiteral("OracleFormSnapshot"));
            SaveFormsModuleSnapshot(*AnalysisDatabase, FScriptAnalyzer->Options, id, children);
            ProfilerStop(QStringLiteral("OracleFormSnapshot"));
        }
    }
    WriteLog(llInfo, QStringLiteral("DONE"));
    ProfilerStop(QStringLiteral("OracleForms"));
}

void TProjectAnalyzer::ProjectLevelSteps()
{
    Progress(nullptr, esProjectLevelAnalysisStarted);
    struct TFinally {
        TProjectAnalyzer& P;
        ~TFinally() { P.Progress(nullptr, esProjectLevelAnalysisFinished); }
    } fin{*this};
    if (!AnalysisDatabase || !ProjectTree) {
        WriteLog(llInfo, QStringLiteral("DONE"));
        return;
    }
    TScriptAnalyzer& a = *FScriptAnalyzer;
    TCodeReviewEngine& engine = a.Engine();
    OracleFormsAggregation();
    DuplicatesAcrossScripts();
    const int rowtypeBefore = AnalysisDatabase->GetViolatedRulesCount(AnalysisRules::SharedRowtype);
    const QString head = PickLangText(QStringLiteral("[Project-level Code Review rules generation]/[Обзор кода уровня проекта]/"));
    WriteLog(llInfo, head + QStringLiteral("..."));
    Progress(nullptr, esUpdateScriptStatus, head);
    engine.ClearAlerts();
    const QList<TProjectTreeItem*> all = ProjectTree->AllItems();
    for (TProjectTreeItem* n : all) {
        if (FState != asRunning)
            break;
        if (!IsSelectedScript(n))
            continue;
        TSQLItem& it = *n->Data();
        if (AnalysedOK(n)) {
            ProfilerStart(QStringLiteral("ProjectLevelAnalysis"));
            a.SetCodeId(it.CodeID());
            a.GenProjectLevelCR(FDuplicates.get());
            if (engine.Alerts().ContainsCodeTreeItemUID(it.CodeID())) {
                a.SuppressedRanges().Clear();
                a.SuppressedRanges().Load(it.CodeID(), AnalysisDatabase->_DB);
                if (a.SuppressedRanges().Count() > 0)
                    a.SuppressViolationsNow();
                it.SetBitFlagsValid(false);
            }
            ProfilerStop(QStringLiteral("ProjectLevelAnalysis"));
            ProfilerStart(QStringLiteral("OverloadsIdxs"));
            AnalysisDatabase->AssignOverloadIndexesToCalls(it.CodeID());
            ProfilerStop(QStringLiteral("OverloadsIdxs"));
            if (ResolveSameSchemaCalls) {
                ProfilerStart(QStringLiteral("SubprogramSchemas"));
                ResolveSameSchemaCalls(it.CodeID());
                ProfilerStop(QStringLiteral("SubprogramSchemas"));
            }
        }
        Progress(n, esProjectLevelAnalysisStep);
        if (engine.Alerts().ItemCount() > 1000) {
            engine.Alerts().Save();
            engine.ClearAlerts();
        }
    }
    AddSeverityStatistics();
    const int decrease = rowtypeBefore - AnalysisDatabase->GetViolatedRulesCount(AnalysisRules::SharedRowtype);
    if (decrease > 0 && engine.Rules())
        if (TCRCustomRuleDefinition* r = engine.Rules()->FindByGUIDText(AnalysisRules::SharedRowtype))
            if (FSeverityStatistics.contains(r->Severity()))
                FSeverityStatistics[r->Severity()] -= decrease;
    engine.Alerts().Save();
    engine.ClearAlerts();
    Progress(nullptr, esUpdateScriptStatus);

    ProfilerStart(QStringLiteral("CRBasedMetrics"));
    Progress(nullptr, esUpdateScriptStatus, PickLangText(QStringLiteral("[Technical Debt]/[Технический Долг]/")));
    for (TProjectTreeItem* n : all) {
        if (FState != asRunning)
            break;
        if (IsSelectedScript(n) && AnalysedOK(n))
            TAnalysisDatabase::TCRBasedMetrics::Calc(n->Data()->CodeID(), *AnalysisDatabase, a.Options.TechDebtMetric);
    }
    Progress(nullptr, esUpdateScriptStatus);
    ProfilerStop(QStringLiteral("CRBasedMetrics"));

    Progress(nullptr, esScriptSnapshotStarted);
    {
        ProfilerStart(QStringLiteral("ScriptSnapshot"));
        for (TProjectTreeItem* n : all) {
            if (FState != asRunning)
                break;
            if (!IsSelectedScript(n))
                continue;
            if (AnalysedOK(n))
                FCodeMetrics =
                    SaveScriptAnalysisSnapshot(*AnalysisDatabase, a.Options, n->Data()->CodeID(), a.CRBookletID());
            Progress(n, esScriptSnapshotStep);
        }
        ProfilerStop(QStringLiteral("ScriptSnapshot"));
    }
    Progress(nullptr, esScriptSnapshotFinished);
    ProfilerStart(QStringLiteral("ClearUnusedDuplicates"));
    AnalysisDatabase->ClearUnusedDuplicatesData();
    ProfilerStop(QStringLiteral("ClearUnusedDuplicates"));
    WriteLog(llInfo, QStringLiteral("DONE"));
}

} // namespace tw
