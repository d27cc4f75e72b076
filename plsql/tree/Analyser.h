#pragma once
// The frame of an analysis: the analyser base (owner of lexer, parser and
// streams, the user's break, the step profiler), the exception that ends a
// broken analysis, and the base of the code-review engine that nodes reach
// through the analyser.
#include "plsql/tree/Node.h"
#include "plsql/tree/TreeState.h"
#include <QBuffer>
#include <QHash>
#include <QString>
#include <QUuid>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace tw {

class TOracle7Lexer;
class TOracle7Parser;
class TAnalysisDatabase;
class TCodeObj;
class TDoubleListNode;
struct TCallTreeDBRec;

// The walk's own view of the code-review engine and the project database.
// The review and project libraries sit above this one, so the walk names
// only these narrow interfaces; their implementations adapt the real
// engine, rule set and database (or record, in tests).

enum TWalkRuleFireType { wrfXPathExpression, wrfPlugin, wrfHardcoded };

// What a built-in check reads of a rule definition.
struct TWalkRule {
    QString GUID;  // "{XXXXXXXX-...}" as the rule set stores it
    bool Enabled = false;
    TWalkRuleFireType FireType = wrfHardcoded;
};

enum TWalkAlertObject { waoCurObject, waoParameters, waoParentObject, waoRootObject };

// What a built-in check writes on a finding; the engine owns it.
class TWalkAlert {
public:
    virtual ~TWalkAlert() = default;
    virtual void SetRuleGUID(const QString& AGUID) = 0;
    virtual void SetLineNo(int ALineNo) = 0;
    virtual void SetCharPos(int ACharPos) = 0;
    virtual void SetToken(const QString& AToken) = 0;
    virtual void SetValue(int AValue) = 0;
    virtual void SetMinLimit(int AValue) = 0;
    virtual void SetMaxLimit(int AValue) = 0;
    virtual void SetParserObjectForPositionAdjust(TDoubleListNode* ANode) = 0;
    // Post-processing data: one object descriptor, and the overload index.
    virtual void SetPostprocessingObject(TWalkAlertObject AWhich, const QString& AName, const QString& AType) = 0;
    virtual void SetOverloadIndex(int AIndex) = 0;
};

// The kind of limit a metrics-based rule has in the options.
enum TWalkLimitType { wltLimitMinValue, wltLimitMaxValue, wltStatValue };

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, as the rule texts store GUIDs.
QString GUIDToString(const QUuid& AGUID);

class TCustomCodeReviewEngine {
public:
    virtual ~TCustomCodeReviewEngine() = default;

    // The rule with this GUID text; false when the rule set has none.
    virtual bool FindRule(const QString& AGUIDText, TWalkRule& ARule) = 0;
    // A new empty alert in the engine's alert list, owned by the engine. The
    // writer handed out may serve the next alert: write the alert before asking
    // for another.
    virtual TWalkAlert* CreateAlert() = 0;
    virtual void ClearAlerts() = 0;
    // For a metrics-based rule: its limit from the options and the limit's kind.
    virtual bool GetCorrespondingMetricLimitValue(const QString& AGUIDText, int& AValue, TWalkLimitType& AType)
    {
        (void)AGUIDText;
        (void)AValue;
        (void)AType;
        return false;
    }
    virtual void WriteAnalysisDatabase(TAnalysisDatabase* ADatabase) { FAnalysisDatabase = ADatabase; }
    virtual void PrepareForAnalysis() = 0;

    bool GetRuleByGUID(const QUuid& AGUID, TWalkRule& ARule) { return FindRule(GUIDToString(AGUID), ARule); }

    TAnalysisDatabase* AnalysisDatabase() const { return FAnalysisDatabase; }

protected:
    TAnalysisDatabase* FAnalysisDatabase = nullptr;
};

// What the walk hands to the project database: call and table-reference edges.
class TWalkAnalysisDatabase {
public:
    virtual ~TWalkAnalysisDatabase() = default;
    // The edge's row id; negative when nothing was stored.
    virtual qint64 AddFanInRec(const TCallTreeDBRec& ARec) = 0;
};

// What the walk hands to the statistics of the analysis. Clusters are named by
// their numbers (TWalkClusterID).
class TWalkStatistics {
public:
    virtual ~TWalkStatistics() = default;
    // A new entry of the cluster's group, or nil when the cluster has no such group.
    virtual TCodeObj* AddAnalysisStat(int ACluster, int AGroupID, TTokenPosition APos, const QString& AObjectName,
                                      const QString& AProblemDescr, int ANumInfo1) = 0;
    // Structure-view clusters record also while the analysis is off.
    virtual bool IsStructureView(int ACluster) const = 0;
    // The counter of a cluster group (read, and raised directly by some statistics).
    virtual int Total(int ACluster, int AGroupID) const = 0;
    virtual void AddToTotal(int ACluster, int AGroupID, int ADelta) = 0;
    // A reference to a built-in package or function: the entry, nil for other names.
    virtual TCodeObj* CheckAndRegisterBuiltinIdentifier(const QString& AIdentifier, TTokenPosition APos) = 0;
    // The overload index among subprograms of the same name in the same scope.
    virtual void AssignOverloadIndex(TCodeObj* AObj) { (void)AObj; }
};

// Milliseconds per named step; tick arithmetic wraps at 2^32 like the system counter.
class TAnalyzerProfiler {
public:
    void Clear();
    void Start(const QString& AProcessName);
    void Stop(const QString& AProcessName);
    QString Report() const;

    // The tick source, replaceable for tests.
    std::function<uint32_t()> TickCount;

    TAnalyzerProfiler();

private:
    QHash<QString, uint32_t> FStarted;
    QHash<QString, uint32_t> FElapsed;
    QStringList FOrder;  // enumeration order of FElapsed: first stop first
};

using TUpdateProgressProc = std::function<void(const QString& AProgressText)>;

class TCustomSQLAnalyser : public TTreeBuildHost {
public:
    TCustomSQLAnalyser();
    ~TCustomSQLAnalyser() override;
    TCustomSQLAnalyser(const TCustomSQLAnalyser&) = delete;
    TCustomSQLAnalyser& operator=(const TCustomSQLAnalyser&) = delete;

    // virtual slots
    virtual TCustomCodeReviewEngine* ReadCodeReviewEngine() = 0;
    virtual void WriteAnalysisDatabase(TAnalysisDatabase* ADatabase) { FAnalysisDatabase = ADatabase; }
    virtual void Clear();
    virtual void PerformPostprocessing() = 0;
    // Whether the units of the script go as soon as each is dumped: nothing
    // after the dump reads their nodes, so a script of many statements never
    // holds more than one of them beside its output.
    virtual bool ReleasesDumpedUnits() const { return false; }
    // An item of a list, dumped and about to go: what still points into it
    // lets go. A unit of the script's units, or a statement of a body's
    // outermost statement list while the rest of its unit is dumped.
    virtual void BeforeUnitRelease(TSTNode* AUnit, TSTNode* AList)
    {
        (void)AUnit;
        (void)AList;
    }
    virtual void BeforeStatementRelease(TSTNode* AStatement, TSTNode* AList)
    {
        (void)AStatement;
        (void)AList;
    }

    void InternalBreak() { FBroken = true; }
    void CheckAnalysisBroken(const QString& AText);
    void CheckAnalysisBroken(const QString& AText, const QString& AProgressText);
    void ProfilerStart(const QString& AProcessName);
    void ProfilerStop(const QString& AProcessName);

    TAnalysisDatabase* AnalysisDatabase() const { return FAnalysisDatabase; }
    // The walk's sinks; nil when the analysis has none.
    TWalkAnalysisDatabase* WalkDatabase() const { return FWalkDatabase; }
    void setWalkDatabase(TWalkAnalysisDatabase* d) { FWalkDatabase = d; }
    TWalkStatistics* WalkStatistics() const { return FWalkStatistics; }
    void setWalkStatistics(TWalkStatistics* s) { FWalkStatistics = s; }
    TOracle7Lexer* SQLLexer() const { return FSQLLexer; }
    TOracle7Parser* SQLParser() const { return FSQLParser; }
    TCustomCodeReviewEngine* CodeReviewEngine() { return ReadCodeReviewEngine(); }
    TAnalyzerProfiler* Profiler() const { return FProfiler; }
    void setProfiler(TAnalyzerProfiler* p) { FProfiler = p; }
    bool Broken() const { return FBroken; }
    void setBroken(bool b) { FBroken = b; }

    // The root of the last tree built by this analyser's parser, nil before.
    virtual Tcompilation* RootStruct() const;

    // The node-module state of this analysis; make it current with a scope
    // around the parse and the walk.
    TParseTreeState& State() { return FState; }

    // TTreeBuildHost: the analyser's lexer and parser.
    TCustomSQLAnalyser* HostAnalyser() override { return this; }
    void LexerStart(int startCondition) override;
    bool LexerKeepState() const override;
    void SetLexerKeepState(bool value) override;
    TTokenPosition LexerPosition() const override;
    void ParserError(const QString& message) override;

    TAnalysisDatabase* FAnalysisDatabase = nullptr;
    TWalkAnalysisDatabase* FWalkDatabase = nullptr;  // not owned
    TWalkStatistics* FWalkStatistics = nullptr;      // not owned
    // The script being analysed, as the call-graph rows name it.
    int CurrentProjectID = 0;
    int CurrentCodeID = 0;
    QString CurrentObjectOwner;
    QString CurrentObjectType;
    TOracle7Lexer* FSQLLexer = nullptr;
    TOracle7Parser* FSQLParser = nullptr;
    QBuffer* FInputStream = nullptr;
    QBuffer* FOutputStream = nullptr;
    QBuffer* FErrorStream = nullptr;
    TAnalyzerProfiler* FProfiler = nullptr;  // not owned
    // Set by a break from another thread (the XPath task, the rule editor's caller).
    std::atomic<bool> FBroken{false};
    TUpdateProgressProc FUpdateProgressProc;

private:
    TParseTreeState FState;
};

} // namespace tw
