#pragma once
#include <vector>
// The state of the node module for one analysis: the switch for a parse without
// a tree, the statement hooks, the options profile in use, the walk state and
// the walk's stacks. Each analysis owns one; the running thread reaches it
// through TreeState(), which falls back to a default of its own per thread.
#include "plsql/tree/FlowStacks.h"
#include "plsql/tree/OptionRec.h"
#include "plsql/tree/DoubleList.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace tw {

class TSTNode;
class TCustomSQLAnalyser;

// Method pointer with its object: called with the sender.
using TNotifyEvent = std::function<void(void* Sender)>;

// What the node factories need of the analysis that parses: its lexer and the
// parser's error list.
class TTreeBuildHost {
public:
    virtual ~TTreeBuildHost() = default;
    virtual TCustomSQLAnalyser* HostAnalyser() = 0;
    virtual void LexerStart(int startCondition) = 0;
    virtual bool LexerKeepState() const = 0;
    virtual void SetLexerKeepState(bool value) = 0;
    virtual TTokenPosition LexerPosition() const = 0;
    // yyerror of the parser with an empty token text.
    virtual void ParserError(const QString& message) = 0;
    // The list of a script's units, just grown by a whole unit.
    virtual void UnitParsed(TSTNode* AUnits) { (void)AUnits; }
};

enum THalsteadList { hlPlsqlOperators, hlPlsqlOperands, hlSqlOperators, hlSqlOperands };

class TParseTreeState {
public:
    TParseTreeState();
    ~TParseTreeState();
    TParseTreeState(const TParseTreeState&) = delete;
    TParseTreeState& operator=(const TParseTreeState&) = delete;

    // --- tree building
    bool SyntaxCheckOnly = false;
    TNotifyEvent OnAnalyzerStmtCount;    // NewStatement in a syntax-only parse
    TNotifyEvent OnAnalyzerParseStmt;    // NewStatement while the tree is built
    TNotifyEvent OnAnalyzerProcessStmt;  // the analyser's break check and each statement's dump
    TTreeBuildHost* Host = nullptr;

    // A guarded factory that failed: its clause is missing from the tree, so the
    // tree must not be formatted or written back.
    bool TreeIncomplete = false;
    // Tests only: the n-th factory from now fails inside its exception guard.
    int FactoryFaultCountdown = 0;
    QStringList FactoryFailures;
    void ReportFactoryFailure(const char* className, const QString& detail);
    // The parse made a WITH clause that declares PL/SQL: the new tree is then
    // searched for those that stand inside PL/SQL code.
    bool PlsqlWithClauseMade = false;

    // Nodes made between BeginTreeBuild and EndTreeBuild are tracked, so the
    // parse can free what error recovery dropped. EndTreeBuild frees every
    // tracked node that no node adopted, except keep; returns how many.
    void BeginTreeBuild();
    int EndTreeBuild(TSTNode* keep);
    bool TrackingNodes() const { return FTracking; }
    // Nodes made meanwhile (by a dump during the parse) are not the parse's;
    // the ones it tracks still let go of their places. Returns the old setting.
    bool PauseTracking(bool APause)
    {
        const bool paused = !FTracking;
        FTracking = !APause;
        return paused;
    }
    void NodeCreated(TSTNode* n);
    // A tracked node going away: the build of this thread that tracks it lets go of it.
    static void NodeDestroyed(TSTNode* n);
    int LiveNodeCount() const { return FLiveCount; }
    // Stops tracking the nodes a parent owns: only the others can be left
    // over at the end. Their places close up.
    void ForgetAdoptedLiveNodes();
    // Tests: the classes of the nodes the last EndTreeBuild freed, when asked for.
    bool RecordFreedClasses = false;
    QStringList FreedClasses;

    // --- options
    TOptionRec DefaultOptions;
    TOptionRec* CurrentOptions = nullptr;

    // --- walk state
    QString GroupObjectName;
    QString GroupObjectType;
    QString ScriptName;
    QString LastProcedureName;
    QString LastFunctionName;
    int EstimationDepth = 0;
    bool InEndLabel = false;
    int ExceptHandlerLevel = 0;
    int PseudocodeExceptHandlerLevel = 0;
    int ExitWhenCount = 0;
    bool HalsteadCountingOn = true;
    bool gFullDump = true;
    bool AnalysisEnabled = false;
    bool InstrumentedCodeMode = false;
    int BoolOperatorCount = 0;
    int ComplexityPrimaryCount = 0;
    int ComplexityParenCount = 0;
    bool InCursorDeclaration = false;

    // --- stacks and lists of the walk
    TFOC_Stack FOCStack;
    TBaseStack BlockNodeStack;
    TNameStack NameStack;
    TProcDeclStack ProcDeclStack;
    TSemStack SemanticStack;
    std::array<TOperatorList, 4> OperatorLists;  // indexed by THalsteadList

    // Column-aligned declaration collectors.
    std::unique_ptr<TItemList> ObjectDeclList;
    std::unique_ptr<TItemList> ExceptionDeclList;
    std::unique_ptr<TItemList> CompDeclList;
    std::unique_ptr<TItemList> ParamList;

    // The reset at the start of a root dump: the stacks in the walk's order.
    void ClearWalkStacks();
    void ClearHalsteadLists();

private:
    // Unlinks every tracked node without freeing it.
    void ForgetLiveNodes();
    // Empties the list of tracked nodes; their places are forgotten already.
    void ClearLiveList();
    bool FTracking = false;
    // The tracked nodes in creation order, each knowing its place (a hole once
    // freed): a node keeps no links of its own, which its whole life would carry.
    std::vector<TSTNode*> FLive;
    int FLiveCount = 0;
};

// The state a scope made current on this thread (TParseTreeStateScope); nil
// without one. Read by TreeState at every node of every walk, so inline.
extern thread_local constinit TParseTreeState* gCurrentTreeState;
// The thread's own default state, for a thread without an analysis.
TParseTreeState& FallbackTreeState();

// The state of the analysis running on this thread.
inline TParseTreeState& TreeState()
{
    if (TParseTreeState* s = gCurrentTreeState)
        return *s;
    return FallbackTreeState();
}
// The state a scope made current on this thread; nil without one. Nodes report
// their creation and destruction only to it, so a node freed late (after the
// thread's default state is gone) touches no state.
TParseTreeState* InstalledTreeState();

// Makes a state current on this thread for the scope's lifetime.
class TParseTreeStateScope {
public:
    explicit TParseTreeStateScope(TParseTreeState& state);
    ~TParseTreeStateScope();
    TParseTreeStateScope(const TParseTreeStateScope&) = delete;
    TParseTreeStateScope& operator=(const TParseTreeStateScope&) = delete;

private:
    TParseTreeState* FPrevious;
};

} // namespace tw
