#pragma once
// TScriptAnalyzer: one script from its text to its stored results. The
// phases run in a fixed order: preprocessing, a syntax-only parse (again
// after unsupported statements were commented out), the tree-building parse
// and its one dump walk, the finishing passes over the output, metrics, the
// review, suppression and storage. Every phase can be broken off.
//
// The walk's state (tree state, statistics clusters, options profile) belongs
// to the analyser, so two analysers on two threads do not meet; the only
// process-wide piece left, the instrumentation registry, is used under
// AnalysisLock() by whoever fills and reads it.
#include "analysis/AnalysisReview.h"
#include "analysis/Clusters.h"
#include "analysis/CommentMerger.h"
#include "analysis/FormatChecker.h"
#include "analysis/Metrics.h"
#include "analysis/Preprocessor.h"
#include "plsql/lexer/YaccLib.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/OptionRec.h"
#include "review/xpath/CodeTreeProcessor.h"

#include <QString>
#include <deque>
#include <vector>
#include <functional>
#include <memory>
#include <mutex>

namespace tw {

class TCDScriptWrapper;
class TCRSuppressedViolationLineRanges;
class TCRSuppressionTemplateItemCollection;
class TClustersWalkAdapter;
class TAnalysisDatabaseWalkAdapter;
class TStructureViewSink;

// Serialises the analyses that share process-wide walk services.
std::recursive_mutex& AnalysisLock();

// The private memory of this process in bytes; 0 when it cannot be read.
quint32 ProcessMemoryFigure();

class TScriptAnalyzer : public TCustomSQLAnalyser, public ICRAnalysisBreakCheck, public IAnalysisBreakCheck {
public:
    enum TAnalysisResult : quint8 { arSuccess, arAnalysisError, arPreprocessorError, arSkipped, arAborted, arUndefined };

    TScriptAnalyzer();
    ~TScriptAnalyzer() override;

    // --- settings
    bool AnalysisEnabled = false;
    bool FormattingEnabled = false;
    bool PreprocessorActive = false;
    bool UnsupportedStatementsCheckActive = false;
    bool RecognizePseudocode = false;
    bool InsertInstrumentedCodeDebugStmts = false;
    QString AnalyzerGroupObjectName;
    QString AnalyzerGroupObjectType;
    QString AnalyzerGroupObjectNameOverride;
    QString AnalyzerGroupObjectTypeOverride;
    QString AnalyzerScriptName;
    QString FlowchartDir;
    // The options profile of the analysis (a copy; the program's default profile).
    TOptionRec Options;

    int CodeId() const { return FEngine->CodeID; }
    void SetCodeId(int v) { FEngine->CodeID = v; }

    // --- results
    TAnalysisResult AnalysisResult = arUndefined;
    bool AutofixesFound() const { return FAutofixesFound; }
    int CRBookletID() const { return FEngine->Booklet().ID; }
    Tcompilation* Compilation() const { return FCompilation; }
    TFormatChecker& Checker() { return *FChecker; }
    TCommentMerger& Commentator() { return *FCommentator; }
    TPreprocessor& Preprocessor() { return FPreprocessor; }
    TSourceLines& Output() { return FOutput; }
    TSourceLines& PreprocessedCode() { return FPreprocessedCode; }
    TTokenPosition PreprocessorErrorPosition() const { return FPreprocessor.ErrorPos(); }
    quint32 ElapsedMsec() const { return FElapsedMsec; }
    double Elapsed() const { return FElapsedMsec / 86400000.0; }
    qint64 DumpMemoryUsage() const { return FDumpMemoryUsage; }
    TStatisticsClusters& Clusters() { return *FClusters; }
    TMetricList& Metrics() { return FMetrics; }
    TCodeReviewEngine& Engine() { return *FEngine; }
    TCRSuppressedViolationLineRanges& SuppressedRanges() { return *FRanges; }
    TCDScriptWrapper& ScriptHashWrapper() { return *FScriptHashWrapper; }
    // The XML form of the last tree as text; empty without one, and once the
    // review rules are through unless KeepXmlForm is set.
    QString XmlText() const;
    bool KeepXmlForm = false;
    // What ended the last analysis when it was no syntax error (an unfinished dump ...).
    const QString& LastError() const { return FLastError; }
    // The syntax errors of the last parse: "line L, column C: message".
    QStringList SyntaxErrors() const;

    // --- events (sender: this analyser)
    std::function<void(TScriptAnalyzer*)> OnAfterAnalysisStep;
    std::function<void(TScriptAnalyzer*)> OnBeforeDump;
    std::function<void(TScriptAnalyzer*)> OnCodePreprocessed;
    // Called at each statement of a parse or a dump (the caller's break point);
    // the break check follows it. The phase: the syntax-only count, the
    // tree-building parse, or the dump walk.
    enum TStatementPhase { spCount, spParse, spDump };
    std::function<void(TScriptAnalyzer*, TStatementPhase)> OnStatement;
    // Renumbers the flowchart files of the script (the diagram subsystem installs it).
    std::function<void(TScriptAnalyzer*)> RenumberFlowcharts;
    // Resolves the calls tagged for the caller's own package (the diagram subsystem installs it).
    std::function<void(TScriptAnalyzer*)> ResolvePackageCalls;
    // The project-level mutating-trigger detection (the diagram subsystem installs it).
    std::function<void(TCodeReviewEngine&, const QString& ARuleGUID)> DetectMutatingTriggers;

    // --- operations
    bool AnalyzeCode(const rtl::StringList& ASourceCode);
    bool SyntaxCheck(const rtl::StringList& ASourceCode);
    void Prepare();
    void Clear() override;
    void GeneratePseudocode(rtl::StringList& APseudocode);
    static QString GenerateRemarkCode();
    bool IsPreprocessorNeeded(const rtl::StringList& ASourceCode) const;
    void SuppressViolationsNow();
    void GenProjectLevelCR(TCDDuplicateList* ACRDuplicatesList);
    void ReleaseCompilation();
    void ReleaseXmlForm();
    // Frees the tree once nothing of the analysis reads it any more.
    void ReleaseTreeWhenDone();
    void DeleteTree();

    // --- TCustomSQLAnalyser
    TCustomCodeReviewEngine* ReadCodeReviewEngine() override { return FEngine.get(); }
    void WriteAnalysisDatabase(TAnalysisDatabase* ADatabase) override;
    void PerformPostprocessing() override;
    bool ReleasesDumpedUnits() const override { return FReleaseDumpedUnits; }
    void BeforeUnitRelease(TSTNode* AUnit, TSTNode* AList) override { StandInLinksInto(AUnit, AList, FUnitLinks); }
    void BeforeStatementRelease(TSTNode* AStatement, TSTNode* AList) override
    {
        StandInLinksInto(AStatement, AList, FStatementLinks);
    }
    // A unit parsed: dumped and let go at once when the analysis streams.
    void UnitParsed(TSTNode* AUnits) override;
    // --- break checks of the review and the clusters
    bool IsAnalysisBroken() const override { return FBroken.load(); }
    void CheckAnalysisBroken(const QString& AText) override { TCustomSQLAnalyser::CheckAnalysisBroken(AText); }

    // The remark code of the last analysis (tests).
    const QString& RemarkCode() const { return FRemarkCode; }
    // The XML "line"/"pos" mapping, visible for tests: every element with both attributes.
    static void MapXmlPositions(_xmlDoc* ADoc, const TTokensCorrespondence& AMap, bool AWithColumns,
                                const std::function<void()>& ABreakCheck);

private:
    bool RunAnalysis(const rtl::StringList& ASourceCode, bool ASyntaxOnly);
    bool Preprocess();
    bool Parse(bool ASyntaxOnly);
    void SaveParserErrors(const TErrorList& AErrors);
    void ProcessUnsuppStmts();
    void PrepareDump();
    // The two halves of PrepareDump: the walk's state, which the full parse
    // already builds on, and the script's old rows, cleared once the parse succeeded.
    void PrepareDumpState();
    void PrepareDumpDatabase();
    TAnalysisResult ProcessCodeTree();
    // No rule reads the XML form and nobody shows it.
    bool XmlFormServesDumpOnly() const;
    // Nothing after the dump reads the tree: the units may go once dumped.
    bool UnitsGoOnceDumped() const;
    // The dump's first steps: the output, the XML form, the release of units.
    void BeginDump(Tcompilation* ARoot, TContextRec& ACtx);
    // Ends a stream of units: the parse took the root, or failed.
    void AdoptStreamedRoot();
    void DropUnitStream();
    void StartUnitStream(bool AStopAtFault);
    bool RunAgainWithoutStream(const rtl::StringList& ASourceCode, bool ASyntaxOnly, bool AFirstParseFails);
    struct TStreamEnd {
        TScriptAnalyzer& A;
        ~TStreamEnd() { A.DropUnitStream(); }
    };
    void FinishOutput();
    void SaveResults();
    void ReleaseCodeLines();
    void FixFormattedAlertLines();
    void DetectAutofixes();
    void CheckCodeTree(const std::vector<const TSTNode*>& APlsqlWithClauses);
    void SaveErrorRow(int ALine, const QString& S1, const QString& S2, const QString& S3, const QString& S4,
                      const QString& S5, const QString& S6);
    void DeleteErrorRows();
    bool HasDatabase() const { return FAnalysisDatabase != nullptr; }
    void Step()
    {
        if (OnAfterAnalysisStep)
            OnAfterAnalysisStep(this);
    }
    TAnalysisResult FailedParseResult() const;

    std::unique_ptr<TCodeReviewEngine> FEngine;
    std::unique_ptr<TStatisticsClusters> FClusters;
    std::unique_ptr<TClustersWalkAdapter> FStatsAdapter;
    std::unique_ptr<TAnalysisDatabaseWalkAdapter> FDbAdapter;
    // Puts the walk's code-line entries into the pseudocode cluster (only when
    // pseudocode is recognised: nothing else reads them).
    std::unique_ptr<TStructureViewSink> FStructure;
    std::unique_ptr<TFormatChecker> FChecker;
    std::unique_ptr<TCommentMerger> FCommentator;
    TCRSuppressedViolationLineRanges* FRanges = nullptr;  // owned by the merger
    std::unique_ptr<TCRSuppressionTemplateItemCollection> FSuppressionTemplates;
    std::unique_ptr<TCDScriptWrapper> FScriptHashWrapper;
    TCRCodeTreeProcessor FRuleTreeProcessor;
    TPreprocessor FPreprocessor;
    TSourceLines FScriptLines{true};
    TSourceLines FPreprocessedCode{true};
    TSourceLines FOutput{true};
    TMetricList FMetrics;
    Tcompilation* FCompilation = nullptr;
    QString FRemarkCode;
    bool FUnsupportedStatementsCommentResult = false;
    bool FReviewPrepared = false;
    bool FAutofixesFound = false;
    quint32 FElapsedMsec = 0;
    qint64 FDumpMemoryUsage = 0;
    // Units go as they are dumped; findings and entries that take a unit's
    // output position later hold stand-ins with that position.
    bool FReleaseDumpedUnits = false;
    // The entries and findings a release has looked at, and those whose links
    // point into an item of the list still to be dumped. One for the units,
    // one for the statements: a statement's release leaves to its unit's the
    // links out of its list.
    struct TLinksSeen {
        size_t Entries = 0;
        int Alerts = 0;
        std::vector<size_t> EntriesWaiting;
        std::vector<int> AlertsWaiting;
    };
    TLinksSeen FUnitLinks;
    TLinksSeen FStatementLinks;
    std::deque<TDoubleListNode> FPositionStandIns;
    // The findings and entries take their nodes' output positions only after
    // the whole dump: a link into the item about to go is pointed at a
    // stand-in that keeps the node's positions.
    void StandInLinksInto(TSTNode* AItem, TSTNode* AList, TLinksSeen& ASeen);
    // The units of a script parsed without a fault so far are dumped as the
    // parse goes on, so the tree never holds more than one of them; a parse
    // that fails after one was dumped starts again without the stream.
    struct TUnitStream;
    std::unique_ptr<TUnitStream> FStream;
    bool FStreamAllowed = true;
    bool FFirstParseFails = false;
    QString FLastError;
};

} // namespace tw
