#include "analysis/ScriptAnalyzer.h"
#include "analysis/InstrumentedCode.h"
#include "analysis/LexerInput.h"
#include "analysis/PreFilter.h"
#include "analysis/ScriptVariablesStore.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/StackGuard.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/DmlBase.h"
#include "plsql/walk/Pseudocode.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsDatabaseAdapter.h"
#include "plsql/walk/RegistrationsStatisticsAdapter.h"
#include "plsql/walk/XmlForm.h"
#include "project/database/AnalysisDatabase.h"
#include "review/duplicates/CodeDuplicates.h"
#include "review/rules/BuiltinRules.h"
#include "review/suppression/Suppression.h"
#include "review/suppression/SuppressionTemplates.h"

#include <QFile>
#include <QRandomGenerator>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <typeinfo>
#include <unordered_map>
#include <vector>
#include <libxml/tree.h>
#include <optional>

namespace tw {

std::recursive_mutex& AnalysisLock()
{
    static std::recursive_mutex m;
    return m;
}

quint32 ProcessMemoryFigure()
{
    // Private memory in use: the anonymous resident pages (resident less
    // file-backed and shared ones). The data segment size would count the
    // address space reserved for thread stacks and the allocator's arenas, a
    // gigabyte before any script is read. Read twice per script: statm is one
    // short line, status some fifty.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof(text) - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    unsigned long long size = 0, resident = 0, shared = 0;
    if (std::sscanf(text, "%llu %llu %llu", &size, &resident, &shared) != 3 || resident < shared)
        return 0;
    const qint64 bytes = qint64(resident - shared) * qint64(::sysconf(_SC_PAGESIZE));
    return bytes > 0 ? quint32(qMin<qint64>(bytes, 0xFFFFFFFFLL)) : 0;
}

namespace {

uint32_t tickCount()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The suppression ranges behind the comment merger's interface.
class TRangesForMerger : public ICommentDirectiveRanges {
public:
    void Clear() override { Ranges.Clear(); }
    void ParseComment(const QString& AText, int ALineNo) override { Ranges.ParseComment(AText, ALineNo); }
    TCRSuppressedViolationLineRanges Ranges;
};

class TProfilerScope {
public:
    TProfilerScope(TCustomSQLAnalyser& A, const char* AName) : FA(A), FName(QString::fromLatin1(AName))
    {
        FA.ProfilerStart(FName);
    }
    ~TProfilerScope() { FA.ProfilerStop(FName); }

private:
    TCustomSQLAnalyser& FA;
    QString FName;
};

QString linesText(const rtl::StringList& ALines)
{
    QString s;
    for (int i = 0; i < ALines.count(); ++i)
        s += ALines[i] + QStringLiteral("\r\n");
    if (ALines.count() > 0 && !ALines[ALines.count() - 1].trimmed().isEmpty())
        s += QStringLiteral("\r\n");
    return s;
}

void copyLines(const rtl::StringList& ASource, TSourceLines& ADest)
{
    ADest.FreeObjects();
    ADest.clear();
    for (int i = 0; i < ASource.count(); ++i)
        ADest.AddLine(ASource[i], i);
}

// The code-line entries of the walk go to group 0 of the pseudocode cluster,
// the list its save step writes.
class TPseudocodeClusterSink : public TStructureViewSink {
public:
    explicit TPseudocodeClusterSink(TClustersWalkAdapter& AStats) : FStats(AStats) {}
    TCodeObj* AddCode(int AGroup, TTokenPosition APos, const QString& AName, const QString& AText) override
    {
        return FStats.AddAnalysisStat(1000, AGroup, APos, AName, AText, -1);
    }

private:
    TClustersWalkAdapter& FStats;
};

} // namespace

TScriptAnalyzer::TScriptAnalyzer()
    : FEngine(std::make_unique<TCodeReviewEngine>()), FClusters(std::make_unique<TStatisticsClusters>()),
      FChecker(std::make_unique<TFormatChecker>()), FSuppressionTemplates(std::make_unique<TCRSuppressionTemplateItemCollection>()),
      FScriptHashWrapper(std::make_unique<TCDScriptWrapper>(-1))
{
    Options = ProfileDefaultOptionRec();
    Options.ApplyIndentSteps();
    Options.RebuildCaseDictionaries();
    FEngine->Options = &Options;
    FStatsAdapter = std::make_unique<TClustersWalkAdapter>(*FClusters);
    FDbAdapter = std::make_unique<TAnalysisDatabaseWalkAdapter>(nullptr);
    FClusters->ClusterManager.Analyser = this;
    TCommentMergerOptions mo;
    mo.TakeLayoutFrom(Options);
    FCommentator = std::make_unique<TCommentMerger>(FSQLLexer, mo);
    auto ranges = std::make_unique<TRangesForMerger>();
    FRanges = &ranges->Ranges;
    FCommentator->setCRSuppressedViolationRanges(std::move(ranges));
    FCommentator->setCodeReviewEngine(FEngine.get());
    FChecker->setAnalyser(this);
    FRuleTreeProcessor.Analyser = this;
    setWalkStatistics(FStatsAdapter.get());
}

TScriptAnalyzer::~TScriptAnalyzer()
{
    try {
        Clear();
    } catch (...) {
    }
}

void TScriptAnalyzer::WriteAnalysisDatabase(TAnalysisDatabase* ADatabase)
{
    TCustomSQLAnalyser::WriteAnalysisDatabase(ADatabase);
    FEngine->WriteAnalysisDatabase(ADatabase);
    FDbAdapter = std::make_unique<TAnalysisDatabaseWalkAdapter>(ADatabase);
    setWalkDatabase(ADatabase ? FDbAdapter.get() : nullptr);
}

void TScriptAnalyzer::PerformPostprocessing()
{
    FStatsAdapter->SyncEntries();
    FilterOverloadedCallAlerts(*FEngine, *FClusters);
}

namespace {
// Ends a parse at a fault: one that fails anyway, or one whose units were
// dumped as it went (the analysis then starts again without the stream).
struct EUnitStreamCut {};
} // namespace

// The walk's services to the dump's end, installed by the dump, or by the parse
// that hands its units over to the dump as it goes.
struct TScriptAnalyzer::TUnitStream {
    TUnitStream(TWalkStatistics* AStatistics, TStructureViewSink* AStructure)
        : StatServices(AStatistics), Services(&StatServices), ServicesScope(Services), StructureScope(AStructure),
          TraceScope(&TraceSink)
    {
    }
    Tcompilation* Root = nullptr;  // owned until the parse's root hands it its list
    TContextRec Ctx;
    bool Active = true;
    bool Begun = false;
    bool StopAtFault = false;  // a failed parse is followed by the checked path
    bool Failed = false;       // stopped at a fault: the parse fails without the stream too
    TStatisticsFormatterServices StatServices;
    TXMLFormatterServices Services;
    TFormatterServicesScope ServicesScope;
    TStructureViewScope StructureScope;
    TInstrumentedCodeTraceSink TraceSink;
    TDMLTraceScope TraceScope;
};

void TScriptAnalyzer::UnitParsed(TSTNode* AUnits)
{
    auto* units = FStream && FStream->Active ? node_cast<Tcomp_units>(AUnits) : nullptr;
    if (!units)
        return;
    TOracle7Parser* parser = SQLParser();
    TParseTreeState& st = State();
    // A parse with a fault fails: when a parse after it builds the tree
    // anyway, the rest of this one is of no use.
    const bool failing = parser->yynerrs != 0 || parser->yyErrorList->count() != 0 || st.TreeIncomplete;
    if (failing && FStream->StopAtFault) {
        FStream->Failed = true;
        throw EUnitStreamCut();
    }
    // The newest unit waits for the next one: the last one is dumped after the
    // parse's end, which lets go of the parse's own memory first (a script of
    // one large unit gains nothing from the stream).
    if (!failing && !TSTNodeList::NextItem(units->FirstItem()))
        return;
    // Only a parse without a fault so far, whose units the walks can follow,
    // and without the WITH clauses that the whole tree is searched for.
    bool sound = !failing && !st.PlsqlWithClauseMade;
    const uint32_t halfLimit = uint32_t(MaxWalkableTreeDepth() / 2);
    for (TSTNode* n = units->FirstItem(); sound && n; n = TSTNodeList::NextItem(n))
        sound = n->FHeight + 3 <= halfLimit;
    if (!sound) {
        FStream->Active = false;
        if (FStream->Begun)
            throw EUnitStreamCut();
        return;
    }
    // The parse can leave over none of the nodes its units own; and the nodes
    // the dump makes for a moment are not the parse's.
    st.ForgetAdoptedLiveNodes();
    const bool paused = st.PauseTracking(true);
    struct TResume {
        TParseTreeState& St;
        bool Paused;
        ~TResume() { St.PauseTracking(Paused); }
    } resume{st, paused};
    const bool first = !FStream->Begun;
    FStream->Begun = true;
    try {
        if (first) {
            FStream->Root->groupobject_name_override = AnalyzerGroupObjectNameOverride;
            FStream->Root->groupobject_type_override = AnalyzerGroupObjectTypeOverride;
            BeginDump(FStream->Root, FStream->Ctx);
        }
        FStream->Root->DumpStreamedUnits(units, first, FOutput, FStream->Ctx);
    } catch (const EAnalysisBroken&) {
        throw;
    } catch (const std::exception&) {
        // Reported as the dump without the stream reports it.
        FStream->Active = false;
        throw EUnitStreamCut();
    }
}

void TScriptAnalyzer::AdoptStreamedRoot()
{
    if (!FStream || !FStream->Begun || !FCompilation) {
        if (FStream && !FStream->Begun)
            DropUnitStream();
        return;
    }
    // The root the parse made gives its list to the one the units were dumped under.
    Tcompilation* made = std::exchange(FCompilation, nullptr);
    Tcomp_units* units = std::exchange(made->fcomp_units, nullptr);
    made->FChildNodes.clear();
    {
        TParseTreeStateScope scope(State());
        TSTNode::DeleteRoot(made);
    }
    Tcompilation* root = std::exchange(FStream->Root, nullptr);
    root->fcomp_units = units;
    if (units)
        root->AddChildNode(units);
    FCompilation = root;
}

void TScriptAnalyzer::DropUnitStream()
{
    if (!FStream)
        return;
    // A tree whose nodes hold elements of the stream's document goes first.
    if (FStream->Begun && FStream->Root && FCompilation)
        DeleteTree();
    if (Tcompilation* root = std::exchange(FStream->Root, nullptr)) {
        TParseTreeStateScope scope(State());
        TSTNode::DeleteRoot(root);
        // What the units gave belongs to a parse that did not end well.
        if (FStream->Begun) {
            FOutput.FreeObjects();
            FOutput.clear();
        }
    }
    FStream.reset();
    FReleaseDumpedUnits = false;
}

void TScriptAnalyzer::StandInLinksInto(TSTNode* AItem, TSTNode* AList, TLinksSeen& ASeen)
{
    // Links are made as the items are dumped, so the ones made since the last
    // release, and the ones waiting, are all that can point into this item.
    // A link into a later item of the list waits for it; one out of the list
    // is done with (for a statement, its unit's release sees to it).
    std::unordered_map<const TDoubleListNode*, TDoubleListNode*> standIns;
    auto waits = [&](TDoubleListNode*& ALink) -> bool {
        const auto* n = ALink ? dynamic_cast<const TSTNode*>(ALink) : nullptr;
        const TSTNode* below = nullptr;
        for (; n && n != AList; n = n->FParent)
            below = n;
        if (!n || !below)
            return false;
        if (below != AItem)
            return true;
        auto [it, added] = standIns.try_emplace(ALink, nullptr);
        if (added) {
            it->second = &FPositionStandIns.emplace_back();
            it->second->f_Dst_Pos = ALink->f_Dst_Pos;
            it->second->f_Lexer_Pos = ALink->f_Lexer_Pos;
        }
        ALink = it->second;
        return false;
    };
    auto entryWaits = [&](size_t i) {
        bool w = false;
        FStatsAdapter->VisitEntryLinks(i, [&](TDoubleListNode*& ALink) { w = waits(ALink) || w; });
        return w;
    };
    std::erase_if(ASeen.EntriesWaiting, [&](size_t i) { return i >= FStatsAdapter->EntryCount() || !entryWaits(i); });
    for (; ASeen.Entries < FStatsAdapter->EntryCount(); ++ASeen.Entries)
        if (entryWaits(ASeen.Entries))
            ASeen.EntriesWaiting.push_back(ASeen.Entries);

    TAnalysisScriptAlerts& alerts = FEngine->Alerts();
    auto alertWaits = [&](int i) {
        TCRAlert* a = alerts.Item(i);
        TDoubleListNode* n = a->ParserObjectForPositionAdjust();
        if (!n)
            return false;
        const bool w = waits(n);
        a->SetParserObjectForPositionAdjust(n);
        return w;
    };
    std::erase_if(ASeen.AlertsWaiting, [&](int i) { return i >= alerts.ItemCount() || !alertWaits(i); });
    ASeen.Alerts = std::min(ASeen.Alerts, alerts.ItemCount());
    for (; ASeen.Alerts < alerts.ItemCount(); ++ASeen.Alerts)
        if (alertWaits(ASeen.Alerts))
            ASeen.AlertsWaiting.push_back(ASeen.Alerts);
}

QString TScriptAnalyzer::GenerateRemarkCode()
{
    auto* g = QRandomGenerator::global();
    const quint32 a = g->bounded(2147483647u), b = g->bounded(2147483647u);
    return QStringLiteral("%1%2").arg(a, 8, 16, QLatin1Char('0')).arg(b, 8, 16, QLatin1Char('0')).toUpper();
}

bool TScriptAnalyzer::IsPreprocessorNeeded(const rtl::StringList& ASourceCode) const
{
    return FPreprocessor.ConditionalDefinesExists(ASourceCode) || FPreprocessor.SubstVarsExists(ASourceCode);
}

void TScriptAnalyzer::Prepare()
{
    TProfilerScope p(*this, "PrepareCodeReview");
    FEngine->WriteAnalysisDatabase(FAnalysisDatabase);
    FEngine->PrepareForAnalysis();
    if (FEngine->Rules())
        FSuppressionTemplates->PrepareForAnalysis(FEngine->Rules());
    FReviewPrepared = true;
}

void TScriptAnalyzer::Clear()
{
    TCustomSQLAnalyser::Clear();
    ReleaseCodeLines();
    ReleaseCompilation();
    FChecker->ClearInternals();
    FCommentator->ClearInternals();
    FUnsupportedStatementsCommentResult = false;
    FPositionStandIns.clear();
    FReviewPrepared = false;
    FAutofixesFound = false;
    FLastError.clear();
}

void TScriptAnalyzer::ReleaseCodeLines()
{
    TProfilerScope p(*this, "ReleaseCodeLines");
    for (TSourceLines* l : {&FScriptLines, &FPreprocessedCode, &FOutput}) {
        l->FreeObjects();
        l->clear();
    }
    FPreprocessor.Clear();
}

void TScriptAnalyzer::ReleaseCompilation()
{
    TProfilerScope p(*this, "ReleaseCompilation");
    DeleteTree();
    FStructure.reset();
    State().BlockNodeStack.Clear();
    FStatsAdapter->Forget();
    FClusters->ClusterManager.ClearClusters();
}

bool TScriptAnalyzer::AnalyzeCode(const rtl::StringList& ASourceCode)
{
    if (!FReviewPrepared)
        Prepare();
    return RunAnalysis(ASourceCode, false);
}

bool TScriptAnalyzer::SyntaxCheck(const rtl::StringList& ASourceCode)
{
    return RunAnalysis(ASourceCode, true);
}

TScriptAnalyzer::TAnalysisResult TScriptAnalyzer::FailedParseResult() const
{
    return IsParsableScript(FScriptLines) ? arAnalysisError : arSkipped;
}

bool TScriptAnalyzer::RunAnalysis(const rtl::StringList& ASourceCode, bool ASyntaxOnly)
{
    // Everything but the instrumentation registry is this analyser's own; an
    // analysis that fills or reads the registry runs alone.
    std::unique_lock<std::recursive_mutex> registryLock(AnalysisLock(), std::defer_lock);
    if (!ASyntaxOnly && (AnalysisEnabled || InsertInstrumentedCodeDebugStmts))
        registryLock.lock();
    const uint32_t start = tickCount();
    // Also forgets the preparation: the next analysis reads changed rules again.
    Clear();
    AnalysisResult = arUndefined;
    bool ok = false;
    struct TFinally {
        TScriptAnalyzer& A;
        uint32_t Start;
        ~TFinally()
        {
            A.FElapsedMsec = tickCount() - Start;
            A.FPreprocessedCode.FreeObjects();
            A.FPreprocessedCode.clear();
        }
    } fin{*this, start};

    for (int i = 0; i < ASourceCode.count(); ++i)
        FScriptLines.AddLine(ASourceCode[i], i);
    if (!Preprocess()) {
        AnalysisResult = arPreprocessorError;
        return false;
    }
    // Known to fail, the first parse is left out; its walk state is not.
    if (!ASyntaxOnly && FFirstParseFails)
        PrepareDumpState();
    if (!ASyntaxOnly && !FFirstParseFails) {
        // Most scripts parse: their tree is built by the first parse, not by a
        // syntax check and then a second parse. The rest take the checked path.
        PrepareDumpState();
        // The dump of the units before the parse's end may not run ahead of the
        // step that precedes it.
        if (!OnBeforeDump)
            StartUnitStream(true);
        TStreamEnd streamEnd{*this};
        if (Parse(false)) {
            AnalysisResult = arSuccess;
            PrepareDumpDatabase();
            if (OnBeforeDump)
                OnBeforeDump(this);
            AnalysisResult = ProcessCodeTree();
            return AnalysisResult == arSuccess;
        }
        if (AnalysisResult == arAborted)
            return false;
        ReleaseCompilation();
        if (FStream && FStream->Begun)
            return RunAgainWithoutStream(ASourceCode, ASyntaxOnly, FStream->Failed);
        DropUnitStream();
    }
    ok = Parse(true);
    if (AnalysisResult == arAborted)
        return ok;
    if (!ok) {
        ProcessUnsuppStmts();
        ok = Parse(true);
    }
    if (ok)
        AnalysisResult = arSuccess;
    else if (AnalysisResult != arAborted)
        AnalysisResult = FailedParseResult();
    if (ok && !ASyntaxOnly) {
        PrepareDump();
        if (OnBeforeDump)
            OnBeforeDump(this);
        // The syntax is checked: this parse streams its units too.
        StartUnitStream(false);
        TStreamEnd streamEnd{*this};
        if (Parse(false)) {
            AnalysisResult = ProcessCodeTree();
            ok = AnalysisResult == arSuccess;
        } else {
            if (AnalysisResult != arAborted && FStream && FStream->Begun) {
                ReleaseCompilation();
                return RunAgainWithoutStream(ASourceCode, ASyntaxOnly, false);
            }
            ok = false;
            if (AnalysisResult != arAborted)
                AnalysisResult = FailedParseResult();
        }
    }
    return ok;
}

void TScriptAnalyzer::StartUnitStream(bool AStopAtFault)
{
    // The call tree writes its rows while the units are dumped.
    if (!FStreamAllowed || !UnitsGoOnceDumped() || Options.CALLTREE_DoMake)
        return;
    FStructure.reset();
    FStream = std::make_unique<TUnitStream>(FStatsAdapter.get(), nullptr);
    FStream->Root = new Tcompilation;
    FStream->Root->FAnalyser = this;
    FStream->StopAtFault = AStopAtFault;
}

bool TScriptAnalyzer::RunAgainWithoutStream(const rtl::StringList& ASourceCode, bool ASyntaxOnly,
                                            bool AFirstParseFails)
{
    // Units of a script that does not parse were dumped: all again, without
    // the stream; straight to the checked path when the first parse fails.
    DropUnitStream();
    FStreamAllowed = false;
    FFirstParseFails = AFirstParseFails;
    struct TAllow {
        TScriptAnalyzer& A;
        ~TAllow()
        {
            A.FStreamAllowed = true;
            A.FFirstParseFails = false;
        }
    } allow{*this};
    return RunAnalysis(ASourceCode, ASyntaxOnly);
}

bool TScriptAnalyzer::Preprocess()
{
    TProfilerScope p(*this, "Preprocess");
    if (!(PreprocessorActive && IsPreprocessorNeeded(FScriptLines))) {
        copyLines(FScriptLines, FPreprocessedCode);
        return true;
    }
    if (CodeId() != -1 && FAnalysisDatabase) {
        TProjectDBScriptVariables store(FAnalysisDatabase->_DB);
        FPreprocessor.LoadScriptVariables(store, CodeId());
    }
    FScriptLines.SetLinesInfo(0, FScriptLines.count());
    FPreprocessor.Preprocess(FScriptLines);
    FPreprocessedCode.FreeObjects();
    FPreprocessedCode.clear();
    FPreprocessor.GetResult(FPreprocessedCode);
    FScriptLines.FreeObjects();
    bool ok = true;
    if (FPreprocessor.ErrorFlag()) {
        const TTokenPosition pos = FPreprocessor.ErrorPos();
        DeleteErrorRows();
        SaveErrorRow(pos.y, rtl::FormatV(QStringLiteral("%6.4d"), 1), FPreprocessor.ErrorMessage(),
                     QString::number(pos.y), QString::number(pos.x < 1 ? 1 : pos.x), QStringLiteral(" "),
                     QStringLiteral(" "));
        ok = false;
    } else if (OnCodePreprocessed) {
        OnCodePreprocessed(this);
    }
    FPreprocessedCode.FreeObjects();
    return ok;
}

void TScriptAnalyzer::DeleteErrorRows()
{
    if (FAnalysisDatabase)
        FAnalysisDatabase->DeleteSyntaxErrors(0, CodeId());
}

void TScriptAnalyzer::SaveErrorRow(int ALine, const QString& S1, const QString& S2, const QString& S3,
                                   const QString& S4, const QString& S5, const QString& S6)
{
    if (FAnalysisDatabase)
        FAnalysisDatabase->SaveSyntaxError(0, CodeId(), ALine, S1, S2, S3, S4, S5, S6);
}

bool TScriptAnalyzer::Parse(bool ASyntaxOnly)
{
    TProfilerScope p(*this, "Parse");
    TParseTreeState& st = State();
    TParseTreeStateScope scope(st);
    st.CurrentOptions = &Options;
    auto statementHook = [this](TStatementPhase APhase) {
        if (OnStatement)
            OnStatement(this, APhase);
        if (FBroken)
            throw EAnalysisBroken(APhase == spCount ? QStringLiteral("Phase 1") : QStringLiteral("Phase 2"));
    };
    st.OnAnalyzerStmtCount = [statementHook](void*) { statementHook(spCount); };
    st.OnAnalyzerParseStmt = [statementHook](void*) { statementHook(spParse); };
    st.OnAnalyzerProcessStmt = [this](void*) {
        if (OnStatement)
            OnStatement(this, spDump);
    };
    TOracle7Parser* parser = SQLParser();
    parser->yyErrorList->setLineOffset(0);
    if (!ASyntaxOnly)
        ReleaseCompilation();
    try {
        const TTreeParse r = ParseScriptTree(*this, linesText(FPreprocessedCode), ASyntaxOnly, RecognizePseudocode);
        if (r.root) {
            if (ASyntaxOnly)
                delete r.root;
            else
                FCompilation = r.root;
        }
        if (!ASyntaxOnly)
            AdoptStreamedRoot();
        if (FCompilation && !ASyntaxOnly)
            CheckCodeTree(r.plsqlWithClauses);
        if (r.result != 0 && parser->yynerrs == 0 && parser->yyErrorList->count() == 0) {
            // Abandoned without a message of its own.
            parser->yyerror(QStringLiteral("syntax error"), QString());
            parser->yynerrs = 1;
        }
        if (!ASyntaxOnly && st.TreeIncomplete) {
            parser->yyerror(QStringLiteral("The tree is incomplete: ") + st.FactoryFailures.join(QStringLiteral("; ")),
                            QString());
            parser->yynerrs += 1;
        }
    } catch (const EUnitStreamCut&) {
        // The parse fails at a fault, or cannot go on with units dumped.
        parser->yynerrs += 1;
    } catch (const EAnalysisBroken&) {
        parser->yyerror(PickLangText(QStringLiteral("Aborted/Прерван/")), QString());
        parser->yynerrs += 1;
        AnalysisResult = arAborted;
    }
    if (parser->yynerrs == 0 && parser->yyErrorList->count() > 0)
        parser->yynerrs = parser->yyErrorList->count();
    DeleteErrorRows();
    if (parser->yynerrs != 0)
        SaveParserErrors(*parser->yyErrorList);
    return parser->yynerrs == 0;
}

void TScriptAnalyzer::SaveParserErrors(const TErrorList& AErrors)
{
    TProfilerScope p(*this, "SaveParserErrors");
    for (int i = 0; i < AErrors.count(); ++i) {
        TErrorDescr* e = AErrors.Entry(i);
        if (!e)
            continue;
        if (e->LineNo() > FPreprocessedCode.count())
            e->setLineNo(FPreprocessedCode.count());
        QStringList expected;
        for (int k = 0; k < e->count(); ++k)
            expected << (*e)[k];
        // The parser keys its entries by the error count before it counts the error.
        SaveErrorRow(i, rtl::FormatV(QStringLiteral("%6.4d"), AErrors[i].toInt() + 1), e->ErrMsg(),
                     QString::number(e->LineNo()),
                     QString::number(e->ColNo()) + QStringLiteral(" (near ") + e->NearText() + u')', e->ActualToken(),
                     expected.join(QStringLiteral(",  ")));
    }
}

QStringList TScriptAnalyzer::SyntaxErrors() const
{
    QStringList r;
    const TErrorList& errors = *FSQLParser->yyErrorList;
    for (int i = 0; i < errors.count(); ++i)
        if (const TErrorDescr* d = errors.Entry(i))
            r << QStringLiteral("line %1, column %2: %3").arg(d->LineNo()).arg(d->ColNo()).arg(d->ErrMsg());
    return r;
}

void TScriptAnalyzer::ProcessUnsuppStmts()
{
    if (!UnsupportedStatementsCheckActive) {
        FUnsupportedStatementsCommentResult = false;
        FRemarkCode.clear();
        return;
    }
    TProfilerScope p(*this, "ProcessUnsuppStmts");
    FRemarkCode = GenerateRemarkCode();
    FUnsupportedStatementsCommentResult =
        CommentOutUnsupportedStatements(FPreprocessedCode, FRemarkCode, FormattingEnabled);
}

void TScriptAnalyzer::PrepareDump()
{
    PrepareDumpDatabase();
    PrepareDumpState();
}

void TScriptAnalyzer::PrepareDumpDatabase()
{
    if (AnalysisEnabled && CodeId() != -1 && FAnalysisDatabase) {
        TProfilerScope p(*this, "Cleanup.Script");
        FAnalysisDatabase->ClearProjectItemInfo(0, CodeId());
        FAnalysisDatabase->DeleteFlowchartRecords(CodeId(), false, FlowchartDir, QString());
        FAnalysisDatabase->ClearGraph(0, CodeId());
        FAnalysisDatabase->DeleteInstrCodeRecords(CodeId());
    }
}

void TScriptAnalyzer::PrepareDumpState()
{
    FStatsAdapter->Forget();
    FClusters->ClusterManager.ClearClusters();
    TParseTreeState& st = State();
    st.FOCStack.Clear();
    st.InCursorDeclaration = false;
    st.BlockNodeStack.Clear();
    st.GroupObjectName = AnalyzerGroupObjectName;
    st.GroupObjectType = AnalyzerGroupObjectType;
    st.ScriptName = AnalyzerScriptName;
    st.AnalysisEnabled = AnalysisEnabled;
    st.InstrumentedCodeMode = InsertInstrumentedCodeDebugStmts;
    CurrentCodeID = CodeId();
    CurrentProjectID = 0;
}

void TScriptAnalyzer::CheckCodeTree(const std::vector<const TSTNode*>& APlsqlWithClauses)
{
    auto firstPos = [](const TSTNode* ARoot) {
        TTokenPosition best = ARoot->f_Lexer_Pos;
        std::vector<const TSTNode*> todo{ARoot};
        while (!todo.empty()) {
            const TSTNode* n = todo.back();
            todo.pop_back();
            const TTokenPosition p = n->f_Lexer_Pos;
            if (!IsEmptyTokenPosition(p) &&
                (IsEmptyTokenPosition(best) || p.y < best.y || (p.y == best.y && p.x < best.x)))
                best = p;
            if (n->ChildNodes())
                for (const TSTNode* c : *n->ChildNodes())
                    if (c)
                        todo.push_back(c);
        }
        return best;
    };
    for (const TSTNode* n : APlsqlWithClauses) {
        const auto* w = static_cast<const Twith_clause*>(n);
        const TTokenPosition p = firstPos(w->fplsql_declarations_list);
        SQLLexer()->yylineno = p.y;
        SQLLexer()->yycolno = p.x;
        SQLParser()->yynerrs += 1;
        SQLParser()->yyerror(QStringLiteral("The WITH clause with PL/SQL declarations is not allowed inside PL/SQL"),
                             QString());
    }
}

bool TScriptAnalyzer::XmlFormServesDumpOnly() const
{
    return !KeepXmlForm && !(AnalysisEnabled && TCRCodeTreeProcessor::HasRulesToEvaluate(FEngine->Rules()));
}

bool TScriptAnalyzer::UnitsGoOnceDumped() const
{
    // What reads the tree after the dump: the pseudocode walk, the rules over
    // a whole XML form, the package calls' resolution, and the flowcharts and
    // instrumentation the dump builds from its nodes.
    return XmlFormServesDumpOnly() && !RecognizePseudocode && !Options.FLOW_DoMake && !(Options.CALLTREE_DoMake && ResolvePackageCalls) &&
           !InsertInstrumentedCodeDebugStmts;
}

void TScriptAnalyzer::BeginDump(Tcompilation* ARoot, TContextRec& ACtx)
{
    FOutput.FreeObjects();
    FOutput.clear();
    ACtx.gDst = &FOutput;
    ARoot->XMLCreateDoc();
    // Without a rule to run over it and nobody to show it, the XML form
    // serves the dump alone: its elements keep their positions, and the
    // attributes, two thirds of the dump's memory, are never made.
    if (XmlFormServesDumpOnly())
        XMLKeepPositionsOnly(ARoot->XMLDoc());
    FReleaseDumpedUnits = UnitsGoOnceDumped();
    FUnitLinks = {};
    FStatementLinks = {};
}

TScriptAnalyzer::TAnalysisResult TScriptAnalyzer::ProcessCodeTree()
{
    Tcompilation* root = FCompilation;
    if (!root)
        return arSuccess;  // an empty script: nothing to walk
    root->groupobject_name_override = AnalyzerGroupObjectNameOverride;
    root->groupobject_type_override = AnalyzerGroupObjectTypeOverride;

    TParseTreeState& st = State();
    TParseTreeStateScope stateScope(st);
    st.CurrentOptions = &Options;
    // The units dumped while the parse went on had the stream's services.
    const bool streamed = FStream && FStream->Begun;
    std::optional<TUnitStream> own;
    if (!streamed) {
        FStructure.reset();
        if (RecognizePseudocode)
            FStructure = std::make_unique<TPseudocodeClusterSink>(*FStatsAdapter);
        own.emplace(FStatsAdapter.get(), FStructure.get());
    }

    {
        TProfilerScope p(*this, "Dump");
        const qint64 before = ProcessMemoryFigure();
        TContextRec& ctx = streamed ? FStream->Ctx : own->Ctx;
        struct TUnitsKept {
            bool& Release;
            ~TUnitsKept() { Release = false; }
        } unitsKept{FReleaseDumpedUnits};
        try {
            if (streamed) {
                root->DumpStreamEnd(FOutput, ctx);
            } else {
                // The tree's flowchart builder writes into the project's flowchart folder under this script.
                if (Options.FLOW_DoMake && root->FFlowchartDotGenerator)
                    root->FFlowchartDotGenerator->Configure({&Options, AnalyzerScriptName, CodeId(), FlowchartDir});
                BeginDump(root, ctx);
                root->Dump(FOutput, ctx);
            }
        } catch (const EAnalysisBroken&) {
            st.EstimationDepth = 0;
            ReleaseCompilation();
            return arAborted;
        } catch (const std::exception& e) {
            // A node without its dump yet, or a walk that failed: an error of this
            // script, stored like a syntax error, never the end of the run.
            st.EstimationDepth = 0;
            const auto* re = dynamic_cast<const rtl::Exception*>(&e);
            FLastError = re ? re->message() : QString::fromUtf8(e.what());
            DeleteErrorRows();
            SaveErrorRow(0, rtl::FormatV(QStringLiteral("%6.4d"), 1), FLastError, QStringLiteral("1"),
                         QStringLiteral("1"), QStringLiteral(" "), QStringLiteral(" "));
            return arAnalysisError;
        }
        st.EstimationDepth = 0;
        FDumpMemoryUsage = qint64(ProcessMemoryFigure()) - before;
        FStatsAdapter->SyncEntries();
    }

    TErrorList& forgiven = *SQLParser()->yyForgottenErrors;
    if (forgiven.count() > 0) {
        if (FScriptLines.count() > 0)
            DetectAutofixes();
        if (FAutofixesFound && !FChecker->AutofixesValid()) {
            SaveParserErrors(forgiven);
            return arAnalysisError;
        }
    }

    try {
        {
            TProfilerScope p(*this, "ClusterAdjust");
            FClusters->ClusterManager.AdjustPositionsByParserObjects();
            FEngine->Alerts().AdjustPositionsByParserObjects();
        }
        Step();
        if (AnalysisEnabled) {
            if (Options.CALLTREE_DoMake && ResolvePackageCalls) {
                TProfilerScope p(*this, "Cleanup.Calls");
                ResolvePackageCalls(this);
            }
            Step();
            {
                TProfilerScope p(*this, "ProcessFOC");
                FClusters->FlowOfControlCluster->MaxLoopNesting =
                    qMax(st.FOCStack._max_FOR(), st.FOCStack._max_WHILE());
                FClusters->FlowOfControlCluster->MaxIfNesting = st.FOCStack._max_IF();
                FClusters->FlowOfControlCluster->ProcessFOCStack();
            }
            Step();
        }
        ReleaseTreeWhenDone();
        FinishOutput();
        if (!AnalysisEnabled)
            ReleaseXmlForm();
        // The pseudocode is saved after the output's line marks are gone.
        FClusters->PseudocodeCluster->FixLines(FormattingEnabled);
        if (Options.FLOW_DoMake && RenumberFlowcharts) {
            TProfilerScope p(*this, "ProcessFlowcharts");
            RenumberFlowcharts(this);
        }
        Step();
        if (AnalysisEnabled) {
            {
                TProfilerScope p(*this, "Metrics");
                CollectLineMetrics(FMetrics, *FClusters, FOutput, Options);
                if (FAnalysisDatabase && CodeId() != -1)
                    SaveScriptMetrics(FMetrics, 0, CodeId(), *FAnalysisDatabase, Options);
            }
            Step();
            if (FCompilation && FCompilation->XMLDoc() && !XMLKeepsPositionsOnly(FCompilation->XMLDoc())) {
                TProfilerScope p(*this, "ProcessCodeReviewRules");
                FEngine->Alerts().CodeId = CodeId();
                FRuleTreeProcessor.SetRuleDefinitions(FEngine->Rules());
                FRuleTreeProcessor.SourceCode = &FOutput;
                FRuleTreeProcessor.ProcessMessagesInterval = 100;
                FRuleTreeProcessor.Process(FCompilation->XMLDoc(), &FEngine->Alerts());
            }
            ReleaseXmlForm();
            Step();
            FScriptHashWrapper = std::make_unique<TCDScriptWrapper>(CodeId());
            if (FEngine->EnabledRule(AnalysisRules::DuplicatedCode))
                FScriptHashWrapper->GenerateScripHash(FOutput);
            Step();
            TPostAnalysisCodeReview review(*FEngine);
            review.SourceCode = &FOutput;
            review.GenCodeAlerts();
            review.GenMetricsAlerts(FMetrics);
            Step();
            SuppressViolationsNow();
            Step();
            SaveResults();
        }
    } catch (const EAnalysisBroken&) {
        ReleaseCompilation();
        return arAborted;
    }
    return arSuccess;
}

void TScriptAnalyzer::DetectAutofixes()
{
    TProfilerScope p(*this, "DetectAutofixes");
    FChecker->SetCommentStorageMode(csmOff);
    FChecker->PreprocessorVarTable().Clear();
    FChecker->SetSources(FPreprocessedCode, FOutput, PreprocessorActive);
    Step();
    FAutofixesFound = !FChecker->Check();
    FChecker->ClearStreams();
}

void TScriptAnalyzer::FixFormattedAlertLines()
{
    TAnalysisScriptAlerts& alerts = FEngine->Alerts();
    for (int i = 0; i < alerts.ItemCount(); ++i) {
        TCRAlert* a = alerts.Item(i);
        if (!a->LineMark && TBuiltinRuleGUID::GetBasis(a->RuleGUID) != TBuiltinRuleGUID::TBasis::Comments) {
            for (int k = 0; k < FOutput.count(); ++k) {
                auto* m = dynamic_cast<TLineMark*>(FOutput.listObject(k));
                if (m && m->FOrigLN >= a->LineNo) {
                    a->LineNo = m->FCurrLN + (m->FOrigLN - a->LineNo);
                    break;
                }
            }
        }
        CheckAnalysisBroken(QStringLiteral("Phase 4 TScriptAnalyzer.FixFormattedAlertLines"));
    }
}

namespace {

// The text node of the first attribute of that name when it is held as one
// text node without namespace (every position attribute the dump writes).
xmlNodePtr plainAttributeText(xmlNodePtr AElement, const char* AName, bool& AFound)
{
    for (xmlAttrPtr a = AElement->properties; a; a = a->next)
        if (qstrcmp(reinterpret_cast<const char*>(a->name), AName) == 0) {
            AFound = true;
            xmlNodePtr t = a->children;
            return !a->ns && t && !t->next && t->type == XML_TEXT_NODE && t->content ? t : nullptr;
        }
    AFound = false;
    return nullptr;
}

// A decimal number as the dump writes it; false for anything else.
bool plainNumber(const xmlChar* AText, int& AValue)
{
    const char* b = reinterpret_cast<const char*>(AText);
    const char* e = b + qstrlen(b);
    const auto r = std::from_chars(b, e, AValue);
    return b != e && r.ec == std::errc() && r.ptr == e;
}

} // namespace

void TScriptAnalyzer::MapXmlPositions(_xmlDoc* ADoc, const TTokensCorrespondence& AMap, bool AWithColumns,
                                      const std::function<void()>& ABreakCheck)
{
    // A positions-only form is read by the dump alone, which is through.
    if (!ADoc || XMLKeepsPositionsOnly(ADoc))
        return;
    // Read and rewritten in place: the general attribute calls copied both
    // values for every element of the document.
    auto mapElement = [&](xmlNodePtr n) {
        bool hasLine = false, hasPos = false;
        xmlNodePtr lineText = plainAttributeText(n, "line", hasLine);
        xmlNodePtr posText = plainAttributeText(n, "pos", hasPos);
        if (!hasLine || !hasPos)
            return;
        int l = 0, c = 0;
        if (lineText && posText && plainNumber(lineText->content, l) && (!AWithColumns || plainNumber(posText->content, c))) {
            const TTokenPosition r = AMap.FmtToNonFmt(MakeTokenPosition(c, l));
            // Through the document's setter: the text of a value may be shared.
            if (AWithColumns && r.x != c)
                XMLSetNumberAttribute(n, "pos", r.x);
            if (r.y != l)
                XMLSetNumberAttribute(n, "line", r.y);
            return;
        }
        xmlChar* line = xmlGetProp(n, BAD_CAST "line");
        xmlChar* pos = xmlGetProp(n, BAD_CAST "pos");
        if (line && pos) {
            l = QString::fromUtf8(reinterpret_cast<const char*>(line)).toInt();
            c = AWithColumns ? QString::fromUtf8(reinterpret_cast<const char*>(pos)).toInt() : 0;
            const TTokenPosition r = AMap.FmtToNonFmt(MakeTokenPosition(c, l));
            if (AWithColumns)
                XMLSetNumberAttribute(n, "pos", r.x);
            XMLSetNumberAttribute(n, "line", r.y);
        }
        if (line)
            xmlFree(line);
        if (pos)
            xmlFree(pos);
    };
    std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr n) {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            mapElement(n);
            walk(n->children);
            if (ABreakCheck)
                ABreakCheck();
        }
    };
    walk(xmlDocGetRootElement(ADoc));
}

void TScriptAnalyzer::FinishOutput()
{
    if (FormattingEnabled) {
        FOutput.FreeObjects();
        AttachLineMarks(FOutput);
        FClusters->ClusterManager.SetLineMarks(FOutput);
        FEngine->Alerts().SetLineMarks(FOutput);
        Step();
    }
    if (FScriptLines.count() > 0) {
        TProfilerScope p(*this, "MergeComments");
        FChecker->setGeneratePseudocode(RecognizePseudocode);
        TCommentMergerOptions mo;
        mo.TakeLayoutFrom(Options);
        mo.TagLine = int(Options.TagLine);
        mo.TagLineText = Options.TagLineText;
        mo.LF_Before_CommentBlock = Options.LF_Before_CommentBlock;
        mo.LF_After_CommentBlock = Options.LF_After_CommentBlock;
        FCommentator->SetOptions(mo);
        FCommentator->setCodeReviewEngine(AnalysisEnabled ? FEngine.get() : nullptr);
        FChecker->GetComments(FPreprocessedCode, FOutput, FCommentator->SourceTokens, false, FRemarkCode);
        if (FormattingEnabled) {
            TSourceLines merged(true);
            FCommentator->Merge_v2(FOutput, merged);
            FOutput.FreeObjects();
            FOutput.clear();
            for (int i = 0; i < merged.count(); ++i)
                FOutput.addObject(merged[i], merged.listObject(i));
            merged.NullObjects();
        } else {
            FCommentator->GenerateCRAlertsFromComments(FPreprocessedCode);
        }
        // The texts both lexers read are copies of the whole script each.
        FCommentator->ClearInternals();
        FChecker->ClearStreams();
        Step();
    }
    if (FOutput.count() > 0) {
        TProfilerScope p(*this, "RemoveEL");
        LimitBlankLines(FOutput, FormattingEnabled ? 1 : 2147483646);
        if (FormattingEnabled)
            RefreshLineMarkNumbers(FOutput);
    }
    if (AnalysisEnabled && FormattingEnabled) {
        FixFormattedAlertLines();
        Step();
    }
    if (FScriptLines.count() > 0) {
        DetectAutofixes();
        Step();
    }
    if (FormattingEnabled) {
        {
            TProfilerScope p(*this, "Cleanup.Marks");
            if (FAnalysisDatabase && CodeId() != -1)
                FAnalysisDatabase->ScriptBookmarksUpdate(CodeId(), FChecker->LinesCorrespondence);
        }
        TProfilerScope p(*this, "CodeTreeRevertPos");
        TTokensCorrespondence marks;
        for (int k = 0; k < FOutput.count(); ++k)
            if (auto* m = dynamic_cast<TLineMark*>(FOutput.listObject(k)))
                marks.Add(MakeTokenPosition(0, m->FCurrLN), MakeTokenPosition(0, m->FOrigLN));
        if (FCompilation)
            MapXmlPositions(FCompilation->XMLDoc(), marks, false, [this] {
                CheckAnalysisBroken(QStringLiteral("Phase 4 TScriptAnalyzer.CodeTreeRevertNodesPositions"));
            });
    } else {
        TProfilerScope p(*this, "RevertFmtSource");
        FClusters->ClusterManager.RevertPositions(FChecker->TokensCorrespondence);
        if (FCompilation)
            MapXmlPositions(FCompilation->XMLDoc(), FChecker->TokensCorrespondence, true, [this] {
                CheckAnalysisBroken(QStringLiteral("Phase 4 TScriptAnalyzer.CodeTreeRevertNodesPositions"));
            });
        FEngine->Alerts().RevertPositions(FChecker->TokensCorrespondence);
        FOutput.FreeObjects();
        FOutput.clear();
        for (int i = 0; i < FPreprocessedCode.count(); ++i)
            FOutput.AddLine(FPreprocessedCode[i], i);
        for (int i = 0; i < FChecker->CheckResults.Count(); ++i) {
            TCheckItem* it = FChecker->CheckResults.Item(i);
            it->yyFmt.Pos = it->yyNonFmt.Pos;
        }
    }
    FClusters->GraphCallsCluster->UpdateCodeLines(FormattingEnabled, FOutput, true);
    FClusters->BuiltInProcsCluster->UpdateCodeLines(FormattingEnabled, FOutput, false);
    FClusters->BuiltInPkgsCluster->UpdateCodeLines(FormattingEnabled, FOutput, false);
    if (FUnsupportedStatementsCommentResult) {
        TProfilerScope p(*this, "Cleanup.UnsuppStmts");
        RestoreUnsupportedStatements(FOutput, FRemarkCode, FChecker->LinesCorrespondence, &FChecker->CheckResults,
                                     int(Options.IndentSize));
        Step();
    }
}

void TScriptAnalyzer::SuppressViolationsNow()
{
    SuppressViolations(*FEngine, *FClusters, FSuppressionTemplates.get(), *FRanges, CodeId());
}

void TScriptAnalyzer::SaveResults()
{
    if (!FAnalysisDatabase || CodeId() == -1)
        return;
    FClusters->ClusterManager.Save2DB(FormattingEnabled, 0, CodeId(), *FAnalysisDatabase);
    TAnalysisScriptAlerts& alerts = FEngine->Alerts();
    alerts.FillCodeLines(FormattingEnabled ? static_cast<const rtl::StringList&>(FOutput) : FScriptLines);
    alerts.CodeId = CodeId();
    alerts.Save();
    FRanges->Save(CodeId(), FAnalysisDatabase->_DB);
    FScriptHashWrapper->Save(CodeId(), FAnalysisDatabase->_DB);
    Step();
}

void TScriptAnalyzer::GeneratePseudocode(rtl::StringList& APseudocode)
{
    if (!RecognizePseudocode)
        return;
    TProfilerScope p(*this, "GenPseudocode");
    if (FCompilation) {
        TParseTreeStateScope scope(State());
        State().CurrentOptions = &Options;
        TStructureViewScope structureScope(FStructure.get());
        TContextRec ctx;
        ctx.gDst = &APseudocode;
        FCompilation->SC_Dump(APseudocode, ctx);
    }
    // The walk linked the pseudocode lines into its own fields; the positions
    // of the entries were carried through formatting already.
    for (const auto& o : FClusters->PseudocodeCluster->GetGroup(0)->FObjList)
        o->_num_info1 = o->F_NumInfo1;
    if (FAnalysisDatabase && CodeId() != -1)
        FClusters->PseudocodeCluster->Save2DB(FormattingEnabled, 0, CodeId(), *FAnalysisDatabase);
}

void TScriptAnalyzer::GenProjectLevelCR(TCDDuplicateList* ACRDuplicatesList)
{
    TProjectLevelCodeReview r(*FEngine);
    r.CRDuplicatesList = ACRDuplicatesList;
    r.DetectMutatingTriggers = DetectMutatingTriggers;
    r.GenAlerts();
}

void TScriptAnalyzer::ReleaseTreeWhenDone()
{
    // The steps after the dump read the output, the findings and the XML form;
    // the tree itself only the pseudocode walk and the rules over the XML form
    // (through the elements its nodes hold). Without them it goes now, and the
    // comparison and the saving reuse its memory instead of fresh pages.
    if (!FCompilation || RecognizePseudocode || !XMLKeepsPositionsOnly(FCompilation->XMLDoc()))
        return;
    TProfilerScope p(*this, "ReleaseTree");
    DeleteTree();
    State().BlockNodeStack.Clear();
}

void TScriptAnalyzer::DeleteTree()
{
    if (!FCompilation)
        return;
    TParseTreeStateScope scope(State());
    TSTNode::DeleteRoot(std::exchange(FCompilation, nullptr));
}

void TScriptAnalyzer::ReleaseXmlForm()
{
    // The review rules were the last to read the document; on a script of a
    // million characters it is a third of the analysis' memory, which the
    // steps that save the results need no more.
    if (FCompilation && !KeepXmlForm)
        FCompilation->ReleaseXMLForm();
}

QString TScriptAnalyzer::XmlText() const
{
    return FCompilation && FCompilation->XMLDoc() ? XMLDocumentText(FCompilation->XMLDoc()) : QString();
}

} // namespace tw
