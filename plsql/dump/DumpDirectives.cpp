// Conditional-compilation directives that stay in the tree: $IF ... $END and
// $ERROR ... $END, each directive on a line of its own.
#include "plsql/dump/DumpObjectTypesSupport.h"
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace objdump;

namespace {

// A directive line at the current indentation.
void DirectiveLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AText)
{
    NewLine(Dst, IndentSpaces(Ctx.gIdent) + AText);
}

template <class N>
void ScDump(N* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (ANode)
        ANode->SC_Dump(Dst, Ctx);
}

} // namespace

// --- Tpp_if_statement

void Tpp_if_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    // The label where the branches meet, reserved before the first decision.
    if (TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx)) {
        _code_label_tmp = fc->ReadNextLabel();
        fc->IncNextLabel();
    }
    const int ident = Ctx.gIdent;
    // The element is made on the directive's line, so that its position is the $IF.
    if (f_RW_PP_IF) {
        DirectiveLine(Dst, Ctx, QString());
        XMLDumpEl(Dst, &Ctx, nullptr);
        App(Dst, KW("$IF") + u' ');
        Ctx.gIdent += Step();
    } else {
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    D(fpp_cond_clause_s, Dst, Ctx);
    D(fpp_else_opt, Dst, Ctx);
    Ctx.gIdent = ident;
    if (f_RW_PP_END)
        DirectiveLine(Dst, Ctx, KW("$END"));
    if (TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx))
        fc->IF_PP_Action_Exit(_code_label_tmp);
    Epilogue();
}

void Tpp_if_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const int ident = Ctx.gIdent;
    if (f_RW_PP_IF) {
        DirectiveLine(Dst, Ctx, KW("$IF") + u' ');
        Ctx.gIdent += Step();
    }
    ScDump(fpp_cond_clause_s, Dst, Ctx);
    ScDump(fpp_else_opt, Dst, Ctx);
    Ctx.gIdent = ident;
    if (f_RW_PP_END)
        DirectiveLine(Dst, Ctx, KW("$END"));
}

// --- clauses

namespace {
template <class F>
void EachClause(Tpp_cond_clause_s* AList, rtl::StringList& Dst, TContextRec& Ctx, F&& AWrite)
{
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        AWrite(n);
        if (TSTNodeList::NextItem(n)) {
            Unindent(Ctx, Step());
            DirectiveLine(Dst, Ctx, KW("$ELSIF") + u' ');
            Ctx.gIdent += Step();
        }
    }
}
} // namespace

void Tpp_cond_clause_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    EachClause(this, Dst, Ctx, [&](TSTNode* n) { n->Dump(Dst, Ctx); });
    Epilogue();
}

void Tpp_cond_clause_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    EachClause(this, Dst, Ctx, [&](TSTNode* n) { n->SC_Dump(Dst, Ctx); });
}

void Tpp_cond_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fpp_cond_part, Dst, Ctx);
    D(fstatements, Dst, Ctx);
    if (CurrentOptions().FLOW_DoMake)
        if (TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx)) {
            auto* owner = FParent ? node_cast<Tpp_if_statement>(FParent->FParent) : nullptr;
            fc->IF_PP_Action_A2(owner ? owner->_code_label_tmp : QString());
        }
    Epilogue();
}

void Tpp_cond_clause::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    ScDump(fpp_cond_part, Dst, Ctx);
    ScDump(fstatements, Dst, Ctx);
}

void Tpp_cond_part::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (fcondition) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (IsMainDump(&Dst, &Ctx))
            f_Dst_Pos = CurrentOutputPosition(Dst);
        fcondition->XMLInheritParentEl(Dst, &Ctx);
        fcondition->Dump(Dst, Ctx);
        if (TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx)) {
            const QString code = stmtdump::ExpressionText(fcondition->fexpression);
            fc->IF_PP_Action_A1(code, GetStatementLabel(5), CodeLineMark(f_Dst_Pos, code.left(12)));
        }
    }
    if (f_RW_PP_THEN)
        App(Dst, u' ' + KW("$THEN"));
    Epilogue();
}

void Tpp_cond_part::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    // Conditions are written as they stand.
    D(fcondition, Dst, Ctx);
    if (f_RW_PP_THEN)
        App(Dst, u' ' + KW("$THEN"));
}

void Tpp_else_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        if (f_RW_PP_ELSE) {
            XMLDumpEl(Dst, &Ctx, nullptr);
            Unindent(Ctx, Step());
            DirectiveLine(Dst, Ctx, KW("$ELSE"));
            Ctx.gIdent += Step();
        }
        D(fstatements, Dst, Ctx);
    }
    Epilogue();
}

void Tpp_else_opt::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    if (f_RW_PP_ELSE) {
        Unindent(Ctx, Step());
        DirectiveLine(Dst, Ctx, KW("$ELSE"));
        Ctx.gIdent += Step();
    }
    ScDump(fstatements, Dst, Ctx);
}

// --- Tpp_error_statement

void Tpp_error_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int ident = Ctx.gIdent;
    if (f_RW_PP_ERROR) {
        DirectiveLine(Dst, Ctx, QString());
        XMLDumpEl(Dst, &Ctx, nullptr);
        App(Dst, KW("$ERROR"));
        Ctx.gIdent += Step();
    } else {
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    DirectiveLine(Dst, Ctx, QString());
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    D(fexpression, Dst, Ctx);
    if (TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx)) {
        const QString text = stmtdump::ExpressionText(fexpression);
        if (fc->AddCode(text, GetStatementLabel(2), true, 0, CodeLineMark(f_Dst_Pos, text.left(10))))
            fc->SetLastCodeAuxAttributes(QStringLiteral("blue"), QStringLiteral("blue"), QStringLiteral("box"),
                                         QStringLiteral("bold"));
        SC_SetFlowchartPseudocode();
    }
    Ctx.gIdent = ident;
    if (f_RW_PP_END)
        DirectiveLine(Dst, Ctx, KW("$END"));
    Epilogue();
}

void Tpp_error_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const int ident = Ctx.gIdent;
    if (f_RW_PP_ERROR) {
        DirectiveLine(Dst, Ctx, KW("$ERROR"));
        Ctx.gIdent += Step();
    }
    DirectiveLine(Dst, Ctx, QString());
    D(fexpression, Dst, Ctx);
    Ctx.gIdent = ident;
    if (f_RW_PP_END)
        DirectiveLine(Dst, Ctx, KW("$END"));
}

} // namespace tw
