#include "plsql/tree/TreeBuild.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/StackGuard.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

TTreeParse ParseScriptTree(TCustomSQLAnalyser& AAnalyser, const QString& AText, bool ASyntaxOnly, bool APseudocode)
{
    TParseTreeState& st = AAnalyser.State();
    TOracle7Parser* parser = AAnalyser.SQLParser();
    TOracle7Lexer* lexer = AAnalyser.SQLLexer();
    st.TreeIncomplete = false;
    st.FactoryFailures.clear();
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
    r.root = dynamic_cast<Tcompilation*>(parser->RootStruct());
    if (r.root)
        parser->TakeRootStruct();
    r.freedNodes = parser->LastFreedNodes();
    // The script's text stays with the analyser; the lexer's copies go.
    lexer->ReleaseInput();
    // The walks recurse once per level: a tree deeper than this thread's stack
    // can follow is a parse error, not a crash in the walk.
    if (r.root) {
        const int depth = TreeDepth(r.root);
        if (depth > MaxWalkableTreeDepth()) {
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
