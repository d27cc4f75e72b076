#include "plsql/tree/TreeBuild.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/StackGuard.h"
#include "plsql/tree/generated/Nodes.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

namespace tw {

namespace {

// One walk over the new tree, which is the first touch of most of its nodes
// after the parse: its depth, and the WITH clauses the analysis reports. The
// classes are told apart by their exact type (none of the three has
// subclasses), far cheaper than a failing dynamic_cast.
int walkNewTree(const TSTNode* ARoot, std::vector<const TSTNode*>& AWithClauses)
{
    struct TItem {
        const TSTNode* node;
        int depth;
        bool inPlsql;
    };
    int best = 0;
    std::vector<TItem> todo;
    todo.push_back({ARoot, 1, false});
    while (!todo.empty()) {
        const TItem it = todo.back();
        todo.pop_back();
        best = std::max(best, it.depth);
        const TChildNodes* kids = it.node->ChildNodes();
        if (!kids)
            continue;
        bool inPlsql = it.inPlsql;
        const std::type_info& type = typeid(*it.node);
        if (type == typeid(Tdecl_part) || type == typeid(Tblock_body))
            inPlsql = true;
        else if (inPlsql && type == typeid(Twith_clause) &&
                 static_cast<const Twith_clause*>(it.node)->fplsql_declarations_list)
            AWithClauses.push_back(it.node);
        for (auto c = kids->rbegin(); c != kids->rend(); ++c)
            if (*c)
                todo.push_back({*c, it.depth + 1, inPlsql});
    }
    return best;
}

} // namespace

TTreeParse ParseScriptTree(TCustomSQLAnalyser& AAnalyser, const QString& AText, bool ASyntaxOnly, bool APseudocode)
{
    TParseTreeState& st = AAnalyser.State();
    TOracle7Parser* parser = AAnalyser.SQLParser();
    TOracle7Lexer* lexer = AAnalyser.SQLLexer();
    st.TreeIncomplete = false;
    st.FactoryFailures.clear();
    st.PlsqlWithClauseMade = false;
    parser->setSyntaxOnly(ASyntaxOnly);
    parser->yyErrorList->Clear();
    parser->yyForgottenErrors->Clear();
    lexer->_recognize_pseudocode = APseudocode;
    lexer->SetInputText(AText);
    lexer->start(TOracle7Lexer::SC_COMMAND_START);
    lexer->_flag_keep_state = false;

    // The parse frees the nodes no tree adopted, also when a hook ends it by an exception.
    TTreeParse r;
    r.result = parser->yyparse();
    r.root = node_cast<Tcompilation>(parser->RootStruct());
    if (r.root)
        parser->TakeRootStruct();
    r.freedNodes = parser->LastFreedNodes();
    // The script's text stays with the analyser; the lexer's copies go.
    lexer->ReleaseInput();
    // The walks recurse once per level: a tree deeper than this thread's stack
    // can follow is a parse error, not a crash in the walk.
    if (r.root) {
        // The heights the links kept give the depth; the walk, the first touch
        // of most nodes since the parse, runs only for the WITH clauses it
        // looks for, and near the limit, where the depth must be exact.
        const int limit = MaxWalkableTreeDepth();
        int depth = int(std::min<uint32_t>(r.root->FHeight, uint32_t(INT_MAX - 1))) + 1;
        if (st.PlsqlWithClauseMade || depth > limit / 2)
            depth = walkNewTree(r.root, r.plsqlWithClauses);
        if (depth > limit) {
            r.plsqlWithClauses.clear();
            {
                TParseTreeStateScope scope(st);
                DisposeNode(r.root);
            }
            r.root = nullptr;
            r.result = 1;
            parser->yyerror(ExpressionTooDeepText(depth), QString());
            parser->yynerrs += 1;
        }
    }
    return r;
}

namespace {
void outline(const TSTNode* n, int depth, QStringList& out)
{
    QString line = QString(depth * 2, u' ') + QString::fromLatin1(n->ClassName());
    const QString fields = n->OutlineFields();
    if (!fields.isEmpty())
        line += u' ' + fields;
    out.append(line);
    if (n->ChildNodes())
        for (const TSTNode* c : *n->ChildNodes())
            outline(c, depth + 1, out);
}
} // namespace

QStringList TreeOutline(const TSTNode* ARoot)
{
    QStringList out;
    if (ARoot)
        outline(ARoot, 0, out);
    return out;
}

} // namespace tw
