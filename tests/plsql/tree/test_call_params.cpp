// Argument types of calls and the fit of a formal parameter list.
#include "plsql/tree/CallParams.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/TreeTestSupport.h"

using namespace tw;

namespace {
using Compat = TCallParamTool::TParamsCompatibility;

class CallParams : public TreeFixture {
protected:
    CallParams()
    {
        code.FNameTableAssoc = &names;
        auto* e = new TBaseStackElement;
        e->Data = &code;
        state.ProcDeclStack.Push(e);
    }
    void declare(const char* name, TDeclType kind, const char* type)
    {
        names.AddNameElement(QString::fromUtf8(name), kind, {}, true, QString::fromUtf8(type));
    }
    QString typeOf(const char* text) { return TParametersHandler::MakeBaseTypeString(QString::fromUtf8(text)); }

    // An argument whose source text is given (the walk's text of a node).
    Tvalue* arg(const char* text)
    {
        Tsimple_expression* se = NewSimpleExpression(nullptr, nullptr, nullptr, nullptr, nullptr, Lit(), Lit(), nullptr);
        se->setSerializedStringCache(QString::fromUtf8(text));
        Trelation* rel = NewRelation(Lit(), Lit(), nullptr, nullptr, nullptr, nullptr, se, nullptr, nullptr, nullptr,
                                     Tok(), Tok(), Tok(), nullptr, nullptr, nullptr, Tok(), nullptr);
        return NewValue(nullptr, EmptyFlag(false), NewExpression(nullptr, nullptr, rel), Tok(), Tok(), Tok());
    }
    Tvalue* named(const char* name, const char* text)
    {
        Tvalue* inner = arg(text);
        Texpression* e = inner->fexpression;
        inner->fexpression = nullptr;
        delete inner;
        Tcomp_assoc* assoc = NewCompAssoc(Tok(275), NewChoice(Txt(name)), e);
        return NewValue(assoc, EmptyFlag(false), nullptr, Tok(), Tok(), Tok());
    }

    TNameStack names;
    TCodeObj code;
};
} // namespace

TEST(CallParamTool, CompatibilityOfFormalAndCallLists)
{
    const QString formal = QStringLiteral("A:NUMBER,B:STRING");
    auto fit = [&](const char* call) { return TCallParamTool::ParamsCompatibilityWithCall(formal, QString::fromUtf8(call)); };
    EXPECT_EQ(fit("NUMBER,STRING"), Compat::pcFullyCompatible);
    EXPECT_EQ(fit("STRING"), Compat::pcTypeIncompatibility);
    EXPECT_EQ(fit("NUMBER"), Compat::pcFullyCompatible);
    EXPECT_EQ(fit("C:NUMBER"), Compat::pcIncompatible);
    EXPECT_EQ(fit("b:NUMBER,NUMBER"), Compat::pcTypeIncompatibility);
    EXPECT_EQ(fit("AMBIGUOUS_TYPE,STRING"), Compat::pcFullyCompatible);
    EXPECT_EQ(fit(""), Compat::pcFullyCompatible);
    EXPECT_EQ(fit("NUMBER,STRING,DATE"), Compat::pcTypeIncompatibility);  // beyond the formal list
    EXPECT_EQ(TCallParamTool::ParamsCompatibilityWithCall(QStringLiteral("A:AMBIGUOUS_TYPE"), QStringLiteral("DATE")),
              Compat::pcFullyCompatible);
    EXPECT_EQ(TCallParamTool::ExtractTypeByParamIndex(-1, {QStringLiteral("A:X")}), QString());
    EXPECT_EQ(TCallParamTool::ExtractTypeByParamName(QStringLiteral("A"), {QStringLiteral("A")}), QString());
    EXPECT_EQ(TCallParamTool::DeserializeParamNameType(QStringLiteral("A:B:C")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B:C")}));
}

TEST_F(CallParams, LiteralsDeclarationsAndChains)
{
    EXPECT_EQ(typeOf("42"), QStringLiteral("NUMBER"));
    EXPECT_EQ(typeOf("-7"), QStringLiteral("NUMBER"));
    EXPECT_EQ(typeOf("'abc'"), QStringLiteral("STRING"));
    EXPECT_EQ(typeOf("4.5"), kAmbiguousType);
    declare("v_name", dtVar, "varchar2(30)");
    declare("v_count", dtVar, "PLS_INTEGER");
    declare("v_emp", dtVar, "emp.ename%TYPE");
    declare("t_inner", dtType, "NUMBER");
    declare("t_outer", dtType, "t_inner");
    declare("v_chain", dtVar, "t_outer");
    declare("t_a", dtType, "t_b");
    declare("t_b", dtType, "t_a");
    declare("v_loop", dtVar, "t_a");
    declare("f_local", dtProcedure, "DATE");
    EXPECT_EQ(typeOf("v_name"), QStringLiteral("STRING"));
    EXPECT_EQ(typeOf("V_COUNT"), QStringLiteral("NUMBER"));
    EXPECT_EQ(typeOf("v_emp"), QStringLiteral("EMP.ENAME%TYPE"));
    EXPECT_EQ(typeOf("v_chain"), QStringLiteral("NUMBER"));
    EXPECT_EQ(typeOf("v_loop"), QStringLiteral("T_A"));  // the name met first again ends the chain
    EXPECT_EQ(typeOf("upper(v_name)"), QStringLiteral("STRING"));
    EXPECT_EQ(typeOf("f_local(1)"), QStringLiteral("DATE"));
    EXPECT_EQ(typeOf("unknown"), kAmbiguousType);
    EXPECT_EQ(NormalizeBuiltinType(QStringLiteral("CHAR")), QStringLiteral("STRING"));
    EXPECT_EQ(NormalizeBuiltinType(QStringLiteral("DECIMAL")), QStringLiteral("DECIMAL"));
    EXPECT_EQ(NormalizeBuiltinType(QStringLiteral("MY_TYPE")), QStringLiteral("MY_TYPE"));
}

TEST_F(CallParams, ArgumentListsOfACall)
{
    declare("v_name", dtVar, "VARCHAR2(10)");
    Tvalue_s* values = AppendValueList(nullptr, arg("42"));
    AppendValueList(values, named("p_name", "v_name"));
    Tindexed_comp* idx = NewIndexedComp(Lit("("), Lit(")"), NewSimpleName(Txt("proc")), values, Tok(), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    Tname* name = NewName(idx, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Tok(), nullptr, Lit(), Lit());
    Tprocedure_call* call = NewProcedureCall(Lit(";"), name, nullptr, Lit());

    TParamSearchResult r = TParametersHandler::Investigate(call);
    EXPECT_TRUE(r.Result);
    EXPECT_EQ(r.TotalCount, 2);
    EXPECT_EQ(r.TypesString, QStringLiteral("NUMBER,p_name:STRING"));
    EXPECT_EQ(TParametersHandler::Investigate(idx).TypesString, r.TypesString);
    EXPECT_FALSE(TParametersHandler::Investigate(name).Result);  // a name is no call form

    // An argument whose text cannot be formed empties the list.
    AppendValueList(values, NewValue(nullptr, EmptyFlag(true), nullptr, Tok(), Tok(), Tok()));
    r = TParametersHandler::Investigate(values);
    EXPECT_TRUE(r.Result);
    EXPECT_EQ(r.TotalCount, 0);
    EXPECT_EQ(r.TypesString, QString());

    Tprocedure_call* bare = NewProcedureCall(Lit(), nullptr, nullptr, Lit());
    EXPECT_FALSE(TParametersHandler::Investigate(bare).Result);
    delete bare;
    delete call;
}
