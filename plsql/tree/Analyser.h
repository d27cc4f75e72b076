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
#include <cstdint>
#include <functional>
#include <memory>

namespace tw {

class TOracle7Lexer;
class TOracle7Parser;
class TAnalysisDatabase;
class TCRAlert;
class TCRCustomRuleDefinition;

// What the engine base needs of the alert collection of the review engine.
class TCRAlertCollection {
public:
    virtual ~TCRAlertCollection() = default;
    virtual TCRAlert* Add() = 0;                 // a new empty alert, held by the collection
    virtual void AddAlert(TCRAlert* AAlert) = 0;
    virtual void Clear() = 0;
};

// What the engine base needs of the rule collection: the lookup by GUID text.
class TCustomAnalyzerCRRules {
public:
    virtual ~TCustomAnalyzerCRRules() = default;
    virtual TCRCustomRuleDefinition* FindByGUIDText(const QString& AGUIDText) const = 0;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, as the rule texts store GUIDs.
QString GUIDToString(const QUuid& AGUID);

class TCustomCodeReviewEngine {
public:
    virtual ~TCustomCodeReviewEngine() = default;

    virtual TCRAlertCollection* ReadAlerts() = 0;
    virtual TCustomAnalyzerCRRules* ReadRules() = 0;
    virtual void WriteAnalysisDatabase(TAnalysisDatabase* ADatabase) { FAnalysisDatabase = ADatabase; }
    virtual void AddAlert(TCRAlert* AAlert);
    virtual TCRAlert* CreateAlert();
    virtual void PrepareForAnalysis() = 0;

    TCRCustomRuleDefinition* GetRuleByGUID(const QUuid& AGUID);

    TCRAlertCollection* Alerts() { return ReadAlerts(); }
    TCustomAnalyzerCRRules* Rules() { return ReadRules(); }
    TAnalysisDatabase* AnalysisDatabase() const { return FAnalysisDatabase; }

protected:
    TAnalysisDatabase* FAnalysisDatabase = nullptr;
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

    void InternalBreak() { FBroken = true; }
    void CheckAnalysisBroken(const QString& AText);
    void CheckAnalysisBroken(const QString& AText, const QString& AProgressText);
    void ProfilerStart(const QString& AProcessName);
    void ProfilerStop(const QString& AProcessName);

    TAnalysisDatabase* AnalysisDatabase() const { return FAnalysisDatabase; }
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
    TOracle7Lexer* FSQLLexer = nullptr;
    TOracle7Parser* FSQLParser = nullptr;
    QBuffer* FInputStream = nullptr;
    QBuffer* FOutputStream = nullptr;
    QBuffer* FErrorStream = nullptr;
    TAnalyzerProfiler* FProfiler = nullptr;  // not owned
    bool FBroken = false;
    TUpdateProgressProc FUpdateProgressProc;

private:
    TParseTreeState FState;
};

} // namespace tw
