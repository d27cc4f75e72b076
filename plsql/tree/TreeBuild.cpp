#include "plsql/tree/TreeBuild.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

TTreeParse ParseScriptTree(TCustomSQLAnalyser& AAnalyser, const QString& AText, bool ASyntaxOnly, bool APseudocode)
{
    TParseTreeState& st = AAnalyser.State();
    TParseTreeStateScope scope(st);
    TOracle7Parser* parser = AAnalyser.SQLParser();
    TOracle7Lexer* lexer = AAnalyser.SQLLexer();
    st.SyntaxCheckOnly = ASyntaxOnly;
    st.TreeIncomplete = false;
    st.FactoryFailures.clear();
    parser->setSyntaxOnly(ASyntaxOnly);
    parser->yyErrorList->Clear();
    parser->yyForgottenErrors->Clear();
    parser->setRootStruct(nullptr);
    lexer->_recognize_pseudocode = APseudocode;
    lexer->SetInputText(AText);
    lexer->start(TOracle7Lexer::SC_COMMAND_START);
    lexer->_flag_keep_state = false;

    TTreeParse r;
    st.BeginTreeBuild();
    try {
        r.result = parser->yyparse();
    } catch (...) {
        parser->setRootStruct(nullptr);
        st.EndTreeBuild(nullptr);
        throw;
    }
    r.root = dynamic_cast<Tcompilation*>(parser->RootStruct());
    if (!r.root)
        parser->setRootStruct(nullptr);
    r.freedNodes = st.EndTreeBuild(r.root);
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
