// The query operations of the node classes that only read the tree.
#include "plsql/lexer/TokenCodes.h"
#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/TreeTestSupport.h"

using namespace tw;

namespace {
using NodeQueries = TreeFixture;

Tstatement* simple(Tsimple_statement* s)
{
    return NewStatement(nullptr, RuleNo(1), nullptr, s, nullptr, nullptr, nullptr, nullptr);
}
Tstatement* nullStmt()
{
    return simple(NewSimpleStatement(NewNullStatement(Tok(KW_NULL), Lit(";")), nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr));
}
Tstatement* returnStmt()
{
    return simple(NewSimpleStatement(nullptr, nullptr, nullptr, nullptr,
                                     NewReturnStatement(Lit(";"), nullptr, Tok(KW_RETURN), Tok()), nullptr, nullptr,
                                     nullptr, nullptr, nullptr));
}
Tstatement* blockOf(Tstatements* inner)
{
    Tblock_statement* b = NewBlockStatement(Lit(";"), NewBlockBody(NewHandledStmtList(nullptr, inner), Tok(KW_BEGIN)),
                                            nullptr, nullptr, Tok(KW_END));
    return NewStatement(nullptr, RuleNo(2), nullptr, nullptr,
                        NewCompoundStatement(b, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr, nullptr, nullptr);
}
Tcomp_unit* unitWith(Tblock_statement* block)
{
    Tunit* u = NewUnit(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, block, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    return NewCompUnit(u, nullptr, NewSqlTerm(nullptr, EmptyFlag(true)));
}
Tblock_statement* emptyBlock()
{
    return NewBlockStatement(Lit(";"), nullptr, nullptr, nullptr, Tok(KW_END));
}
} // namespace

TEST_F(NodeQueries, LastStatementOfAListLooksIntoBlocks)
{
    Tstatements* list = AppendStatements(nullptr, nullStmt());
    AppendStatements(list, blockOf(AppendStatements(nullptr, returnStmt())));
    EXPECT_TRUE(list->LastStatementIsReturn());
    EXPECT_FALSE(list->OnlyStatementIsNULL());
    Tstatements* endsWithNull = AppendStatements(nullptr, returnStmt());
    AppendStatements(endsWithNull, nullStmt());
    EXPECT_FALSE(endsWithNull->LastStatementIsReturn());
    EXPECT_TRUE(endsWithNull->OnlyStatementIsNULL());
    Tstatements empty;
    EXPECT_FALSE(empty.LastStatementIsReturn());
    delete list;
    delete endsWithNull;
}

TEST_F(NodeQueries, AnonymousBlockNames)
{
    Tcomp_units* units = AppendCompUnits(nullptr, unitWith(emptyBlock()));
    AppendCompUnits(units, unitWith(emptyBlock()));
    AppendCompUnits(units, unitWith(emptyBlock()));
    Tunit* second = units->ItemAt(1)->funit;
    EXPECT_EQ(second->GetAnonymousBlockCount(), 3);
    EXPECT_EQ(second->GetAnonymousBlockOrdinal(), 2);
    EXPECT_EQ(second->GetAnonymousBlockName(), QStringLiteral("ANONYMOUS BLOCK #2"));
    EXPECT_EQ(second->GetQualifiedAnonymousBlockName(), QStringLiteral("ANONYMOUS BLOCK #2"));
    state.ScriptName = QStringLiteral("S");
    EXPECT_EQ(second->GetQualifiedAnonymousBlockName(), QStringLiteral("S \\ ANONYMOUS BLOCK #2"));
    state.GroupObjectName = QStringLiteral("G");
    EXPECT_EQ(second->GetQualifiedAnonymousBlockName(), QStringLiteral("G \\ ANONYMOUS BLOCK #2"));
    delete units;

    Tcomp_units* one = AppendCompUnits(nullptr, unitWith(emptyBlock()));
    EXPECT_EQ(one->ItemAt(0)->funit->GetAnonymousBlockName(), QStringLiteral("ANONYMOUS BLOCK"));
    delete one;
    Tunit alone;
    EXPECT_EQ(alone.GetAnonymousBlockCount(), 0);
    EXPECT_EQ(alone.GetAnonymousBlockOrdinal(), 1);
}

TEST_F(NodeQueries, DeclarationsNamesAndCalls)
{
    Tobject_decl* c = NewObjectDecl(Lit(";"), Txt("c"), nullptr,
                                    NewObjectQualifierOpt(EmptyFlag(false), Tok(KW_CONSTANT), Tok()), nullptr);
    Tobject_decl* v = NewObjectDecl(Lit(";"), Txt("v"), nullptr, nullptr, nullptr);
    EXPECT_TRUE(c->IsConstant());
    EXPECT_FALSE(v->IsConstant());
    delete c;
    delete v;

    Tsimple_name* pkg = NewSimpleName(Txt("dbms_output"));
    Tsimple_name* fn = NewSimpleName(Txt("substr"));
    Tsimple_name* exc = NewSimpleName(Txt("no_data_found"));
    Tsimple_name* mine = NewSimpleName(Txt("my_proc"));
    EXPECT_EQ(pkg->NameKind(), 2);
    EXPECT_EQ(fn->NameKind(), 1);
    EXPECT_EQ(exc->NameKind(), 3);
    EXPECT_EQ(mine->NameKind(), 0);
    delete pkg;
    delete fn;
    delete exc;
    delete mine;

    Tvalue* positional = NewValue(nullptr, EmptyFlag(false), NewExpression(nullptr, nullptr, nullptr), Tok(), Tok(), Tok());
    Tvalue* byName = NewValue(NewCompAssoc(Tok(TK_ARROW), NewChoice(Txt("p")), nullptr), EmptyFlag(false), nullptr,
                              Tok(), Tok(), Tok());
    Tvalue_s* values = AppendValueList(AppendValueList(nullptr, positional), byName);
    Tindexed_comp* idx = NewIndexedComp(Lit("("), Lit(")"), NewSimpleName(Txt("p")), values, Tok(), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    Tname* name = NewName(idx, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Tok(), nullptr, Lit(), Lit());
    EXPECT_FALSE(idx->IsProcedureCall());
    Tprocedure_call* call = NewProcedureCall(Lit(";"), name, nullptr, Lit());
    EXPECT_TRUE(idx->IsProcedureCall());
    EXPECT_EQ(idx->PositionalParamCount(), 1);
    EXPECT_TRUE(positional->IsCallParameter());
    EXPECT_EQ(call->GetCallParameterList(), values);
    call->f_lit0.clear();
    EXPECT_EQ(call->GetCallParameterList(), nullptr);
    delete call;
}

TEST_F(NodeQueries, ParametersAndCursorStates)
{
    auto param = [](const char* name, bool withDefault) {
        Tinit_opt* init = withDefault ? NewInitOpt(NewAssignOpt(Tok(TK_ASSIGN), EmptyFlag(false), nullptr, Tok()), nullptr)
                                      : NewInitOpt(NewAssignOpt(Tok(), EmptyFlag(true), nullptr, Tok()), nullptr);
        return NewParam(Txt(name), nullptr, nullptr, init, Tok());
    };
    Tparam_s* params = AppendParamList(AppendParamList(nullptr, param("P_A", false)), param("p_b", true));
    EXPECT_EQ(params->GetRequiredParamCount(), 1);
    EXPECT_EQ(params->GetParameterByName(QStringLiteral("p_a")), params->ItemAt(0));
    EXPECT_EQ(params->GetParameterByName(QStringLiteral("x")), nullptr);
    EXPECT_FALSE(params->IsCursorParameters());
    Tcursor_spec* spec = NewCursorSpec(NewFormalPartOpt(EmptyFlag(false), NewFormalPart(Lit("("), Lit(")"), params)),
                                       Tok(KW_CURSOR), NewSimpleName(Txt("c")));
    EXPECT_TRUE(params->IsCursorParameters());
    delete spec;

    Tcond_clause* branch = NewCondClause(nullptr, nullptr);
    Telse_opt* otherwise = NewElseOpt(EmptyFlag(false), Tok(KW_ELSE), nullptr);
    Tif_statement* ifs = NewIfStatement(Lit(";"), AppendCondClauseList(nullptr, branch), otherwise, Tok(KW_END), Tok(KW_IF));
    EXPECT_EQ(ifs->GetInitCursorState(QStringLiteral("c1")), TCursorState::Undefined);
    ifs->RegisterInitCursorState(QStringLiteral("c1"), TCursorState::Opened);
    ifs->RegisterInitCursorState(QStringLiteral("C1"), TCursorState::Closed);  // the first state wins
    EXPECT_EQ(ifs->GetInitCursorState(QStringLiteral("C1")), TCursorState::Opened);
    EXPECT_FALSE(branch->HasCursorProtection(QStringLiteral("c1")));
    ifs->SetCursorProtected(QStringLiteral("c1"), true);
    EXPECT_TRUE(branch->GetCursorProtected(QStringLiteral("C1")));
    EXPECT_TRUE(otherwise->HasCursorProtection(QStringLiteral("c1")));
    EXPECT_FALSE(otherwise->GetCursorProtected(QStringLiteral("c2")));
    delete ifs;
}

TEST_F(NodeQueries, EndLabelMadeByAnAutomaticFix)
{
    Tcompound_name* fixed = AppendCompoundNamePart(nullptr, NewSimpleName(Txt("p$$$1073870409")));
    Tid_opt* label = NewIdOpt(NewDesignator(Txt(), fixed), EmptyFlag(false));
    EXPECT_TRUE(label->GetAutofixed());
    Tc_id_opt* written = NewCIdOpt(AppendCompoundNamePart(AppendCompoundNamePart(nullptr, NewSimpleName(Txt("a"))),
                                                          NewSimpleName(Txt("b"))), EmptyFlag(false));
    EXPECT_FALSE(written->GetAutofixed());
    EXPECT_EQ(written->fcompound_name->RawText(), QStringLiteral("a.b"));
    EXPECT_FALSE(Tid_opt().GetAutofixed());
    delete label;
    delete written;
}
