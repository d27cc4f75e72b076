// What the factories do beyond filling fields: lexer restarts, the statement
// hooks, the analyser link, the exception-handler list, the duplicate-clause
// report and the exception guard.
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/TestAnalyser.h"
#include "plsql/tree/TreeTestSupport.h"

using namespace tw;

namespace {
class FactoryHooks : public ::testing::Test {
protected:
    FactoryHooks() : scope(analyser.State()) {}
    TOracle7Parser* parser() { return analyser.SQLParser(); }
    TOracle7Lexer* lexer() { return analyser.SQLLexer(); }
    TestAnalyser analyser;
    TParseTreeStateScope scope;
};
} // namespace

TEST_F(FactoryHooks, RestartsHappenAlsoInASyntaxOnlyParse)
{
    for (bool syntaxOnly : {false, true}) {
        analyser.State().SyntaxCheckOnly = syntaxOnly;
        lexer()->start(2);
        Tcreate_replace* cr = NewCreateReplace(parser(), EmptyFlag(false), Tok(KW_CREATE), Tok(KW_OR), Tok(KW_REPLACE));
        EXPECT_EQ(lexer()->startCondition(), 0);
        EXPECT_EQ(cr == nullptr, syntaxOnly);
        delete cr;

        lexer()->_flag_keep_state = true;
        Texec_command* ec = NewExecCommand(parser(), Lit("/"), Lit(";"), EmptyFlag(false));
        EXPECT_EQ(lexer()->startCondition(), 0) << "the next statement already began";
        EXPECT_FALSE(lexer()->_flag_keep_state);
        delete ec;
        ec = NewExecCommand(parser(), Lit(), Lit(), EmptyFlag(true));
        EXPECT_EQ(lexer()->startCondition(), 2);
        EXPECT_EQ(ec == nullptr, syntaxOnly);
        delete ec;
    }
}

TEST_F(FactoryHooks, CompilationKnowsItsAnalyser)
{
    Tcompilation* root = NewCompilation(parser(), nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FAnalyser, &analyser);
    EXPECT_EQ(root->fcomp_units, nullptr);
    delete root;
    analyser.State().SyntaxCheckOnly = true;
    EXPECT_EQ(NewCompilation(parser(), nullptr), nullptr);
}

TEST_F(FactoryHooks, StatementHooksFireOncePerStatementAndMayBreak)
{
    int counted = 0, parsed = 0;
    void* sender = nullptr;
    analyser.State().OnAnalyzerStmtCount = [&](void* s) { ++counted; sender = s; };
    analyser.State().OnAnalyzerParseStmt = [&](void* s) {
        if (++parsed == 3)
            throw EAnalysisBroken(QStringLiteral("Phase 2"));
    };
    analyser.State().SyntaxCheckOnly = true;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(NewStatement(parser(), RuleNo(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(sender, parser());
    EXPECT_EQ(parsed, 0);
    analyser.State().SyntaxCheckOnly = false;
    for (int i = 0; i < 2; ++i)
        delete NewStatement(parser(), RuleNo(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_THROW(NewStatement(parser(), RuleNo(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                 EAnalysisBroken);
    EXPECT_EQ(counted, 4);
}

TEST_F(FactoryHooks, NotNullOptIsEmptyExactlyWithoutKeywords)
{
    Tnot_null_opt* both = NewNotNullOpt(EmptyFlag(true), Tok(KW_NOT), Tok(KW_NULL));
    Tnot_null_opt* none = NewNotNullOpt(EmptyFlag(false), Tok(), Tok());
    EXPECT_FALSE(both->FEmpty);
    EXPECT_TRUE(none->FEmpty);
    EXPECT_TRUE(none->IsEmpty());
    delete both;
    delete none;
}

TEST_F(FactoryHooks, ExceptionHandlerList)
{
    auto *h1 = new Texception_handler, *h2 = new Texception_handler, *h3 = new Texception_handler;
    Texcept_handler_part* part = AppendExceptHandlerPart(Tok(KW_EXCEPTION), nullptr, h1);
    EXPECT_EQ(AppendExceptHandlerPart(Tok(), part, h2), part);
    EXPECT_EQ(AppendExceptHandlerPart(Tok(), part, h3), part);
    EXPECT_EQ(part->f_RW_EXCEPTION, KW_EXCEPTION);
    ExpectItems(part, {h1, h2, h3});

    auto* stray = new Texception_handler;
    EXPECT_EQ(AppendExceptHandlerPart(Tok(), nullptr, stray), nullptr);
    EXPECT_EQ(stray->FParent, nullptr);
    delete stray;

    // A non-zero EXCEPTION token starts a new list whatever list is handed in.
    auto* h4 = new Texception_handler;
    Texcept_handler_part* second = AppendExceptHandlerPart(Tok(KW_EXCEPTION), part, h4);
    EXPECT_NE(second, part);
    ExpectItems(second, {h4});
    delete second;
    delete part;
}

TEST_F(FactoryHooks, DuplicateClauseIsRecordedInTheParsersErrorList)
{
    ReportDuplicateDeclaration(&analyser, QStringLiteral("DETERMINISTIC"));
    TErrorList* errors = parser()->yyErrorList;
    ASSERT_EQ(errors->count(), 1);
    EXPECT_EQ(errors->Entry(0)->ErrMsg(), QStringLiteral("At most one declaration for \"DETERMINISTIC\" is permitted"));
    ReportDuplicateDeclaration(nullptr, QStringLiteral("x"));  // no analyser: nothing to record
    EXPECT_EQ(errors->count(), 1);
}

TEST_F(FactoryHooks, GuardedFailureIsRecordedAndUnguardedPassesThrough)
{
    TParseTreeState& st = analyser.State();
    st.FactoryFaultCountdown = 1;
    EXPECT_EQ(NewNullStatement(Tok(KW_NULL), Lit(";")), nullptr);
    EXPECT_TRUE(st.TreeIncomplete);
    ASSERT_EQ(st.FactoryFailures.size(), 1);
    EXPECT_TRUE(st.FactoryFailures[0].startsWith(QStringLiteral("internal error building Tnull_statement")));
    ASSERT_EQ(parser()->yyErrorList->count(), 1);
    EXPECT_TRUE(parser()->yyErrorList->Entry(0)->ErrMsg().startsWith(QStringLiteral("internal error building")));

    st.FactoryFaultCountdown = 1;
    EXPECT_THROW(NewCompUnit(nullptr, nullptr, nullptr), std::runtime_error);
    st.FactoryFaultCountdown = 1;
    EXPECT_THROW(AppendCompUnits(nullptr, nullptr), std::runtime_error);
}

TEST_F(FactoryHooks, LexerPositionOfANode)
{
    lexer()->yylineno = 7;
    lexer()->yycolno = 12;
    Tsimple_name* n = NewSimpleName(Txt("a"));
    TSTNode::FixLexerPosition(n, parser());
    EXPECT_EQ(n->f_Lexer_Pos, (TTokenPosition{12, 7}));
    TSTNode::FixLexerPosition(nullptr, parser());
    EXPECT_EQ(n->FNameKind, -1);
    delete n;
}
