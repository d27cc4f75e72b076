#pragma once
// The hand-written steps of the generated factories: what they do beyond
// filling fields (lexer restarts, the statement hooks, the analyser link), and
// the shared pieces of every factory body.
#include <QString>
#include <exception>

namespace tw {

class TSTNode;
class TSTNodeList;
class TOracle7Parser;
class Tcompilation;
class Tnot_null_opt;
class Tcase_statement;
class Tpseudo_comment;
class Twith_clause;

// Marks a node stored in a field or list of another node as owned by it.
inline void AdoptChild(TSTNode* child);
// Appends a list item at the tail of FList, adopts and links it; nil is skipped.
void AppendItem(TSTNodeList* list, TSTNode* item);
// The point inside the exception guard where a test can make a factory fail.
void FactoryCheckpoint();
// A guarded factory that failed: recorded, so the tree is known to be incomplete.
void FactoryFailed(const char* className, const std::exception& e);
void FactoryFailed(const char* className);
// The analyser of the parse: the parser's owner, else this thread's analysis.
class TCustomSQLAnalyser;
TCustomSQLAnalyser* FactoryAnalyser(TOracle7Parser* parser);
// A clause that a list allows once, written again: reported to the parse's error list.
void ReportDuplicateClause(TOracle7Parser* parser, const QString& AText);

void FactoryHook_LexerStart0(TOracle7Parser* parser);
void FactoryHook_ExecCommandRestart(TOracle7Parser* parser);
void FactoryHook_StatementHooks(TOracle7Parser* parser);
void FactoryHook_SetAnalyser(Tcompilation* node, TOracle7Parser* parser);
void FactoryHook_NotNullOptEmpty(Tnot_null_opt* node, TOracle7Parser* parser);
void FactoryHook_CaseStatementHeader(Tcase_statement* node, TOracle7Parser* parser);
void FactoryHook_PseudoCommentTag(Tpseudo_comment* node, TOracle7Parser* parser);
void FactoryHook_NotePlsqlWithClause(Twith_clause* node, TOracle7Parser* parser);

} // namespace tw

#include "plsql/tree/Node.h"

inline void tw::AdoptChild(TSTNode* child)
{
    if (child)
        child->FAdopted = true;
}
