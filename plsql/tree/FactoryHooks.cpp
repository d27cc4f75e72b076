#include "plsql/tree/FactoryHooks.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Factories.h"
#include <stdexcept>

namespace tw {

namespace {
// Start conditions of the lexer: 0 the initial one, 2 the start of a command.
constexpr int kStartInitial = 0;
constexpr int kStartCommand = 2;

// The analysis that parses: the parser's owner, else the one of this thread's state.
TTreeBuildHost* hostOf(TOracle7Parser* parser)
{
    if (parser)
        return parser->TreeHost();
    return TreeState().Host;
}
} // namespace

void LinkChildNode(TSTNode* AChild, TSTNode* AParent)
{
    if (!AChild || !AParent)
        return;
    AChild->FParent = AParent;
    AParent->AddChildNode(AChild);
}

void AppendItem(TSTNodeList* list, TSTNode* item)
{
    if (!item)
        return;
    list->FList->Append(item);
    AdoptChild(item);
    LinkChildNode(item, list);
}

void FactoryCheckpoint()
{
    int& countdown = TreeState().FactoryFaultCountdown;
    if (countdown > 0 && --countdown == 0)
        throw std::runtime_error("injected factory fault");
}

void FactoryFailed(const char* className, const std::exception& e)
{
    TreeState().ReportFactoryFailure(className, QString::fromUtf8(e.what()));
}

void FactoryFailed(const char* className)
{
    TreeState().ReportFactoryFailure(className, QString());
}

TCustomSQLAnalyser* FactoryAnalyser(TOracle7Parser* parser)
{
    TTreeBuildHost* host = hostOf(parser);
    return host ? host->HostAnalyser() : nullptr;
}

void ReportDuplicateDeclaration(TCustomSQLAnalyser* AAnalyser, const QString& AText)
{
    if (!AAnalyser)
        return;
    AAnalyser->ParserError(QStringLiteral("At most one declaration for \"%1\" is permitted").arg(AText));
}

void ReportDuplicateClause(TOracle7Parser* parser, const QString& AText)
{
    if (TCustomSQLAnalyser* analyser = FactoryAnalyser(parser)) {
        ReportDuplicateDeclaration(analyser, AText);
        return;
    }
    // A parser without an analyser reports to its own error list.
    if (TTreeBuildHost* host = hostOf(parser))
        host->ParserError(QStringLiteral("At most one declaration for \"%1\" is permitted").arg(AText));
}

void FactoryHook_LexerStart0(TOracle7Parser* parser)
{
    if (TTreeBuildHost* host = hostOf(parser))
        host->LexerStart(kStartInitial);
}

void FactoryHook_ExecCommandRestart(TOracle7Parser* parser)
{
    if (TTreeBuildHost* host = hostOf(parser)) {
        // The lexer keeps its state when it has already read the keyword that
        // begins the next command.
        if (!host->LexerKeepState())
            host->LexerStart(kStartCommand);
        host->SetLexerKeepState(false);
    }
}

void FactoryHook_StatementHooks(TOracle7Parser* parser)
{
    // Outside the exception guard: a hook that raises EAnalysisBroken ends the parse.
    TParseTreeState& st = TreeState();
    if (st.SyntaxCheckOnly) {
        if (st.OnAnalyzerStmtCount)
            st.OnAnalyzerStmtCount(parser);
    } else if (st.OnAnalyzerParseStmt) {
        st.OnAnalyzerParseStmt(parser);
    }
}

void FactoryHook_SetAnalyser(Tcompilation* node, TOracle7Parser* parser)
{
    TTreeBuildHost* host = hostOf(parser);
    node->FAnalyser = host ? host->HostAnalyser() : nullptr;
}

void FactoryHook_NotNullOptEmpty(Tnot_null_opt* node, TOracle7Parser*)
{
    node->FEmpty = node->IsEmpty();
}

void FactoryHook_CaseStatementHeader(Tcase_statement* node, TOracle7Parser*)
{
    // The header was built for an expression; under a CASE statement it starts a line.
    if (node->fcase_hdr)
        node->fcase_hdr->isStatement = true;
}

void FactoryHook_NotePlsqlWithClause(Twith_clause* node, TOracle7Parser*)
{
    if (node->fplsql_declarations_list)
        TreeState().PlsqlWithClauseMade = true;
}

void FactoryHook_PseudoCommentTag(Tpseudo_comment* node, TOracle7Parser*)
{
    node->f_WITHOUT_TAG.clear();
    node->GetTag();
}

} // namespace tw
