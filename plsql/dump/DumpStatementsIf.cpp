// IF statements, their clauses and conditions, and the ELSE part shared with CASE.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace stmtdump;

namespace {

const char* const kIfThenExitRule = "{110C67B1-5572-4228-9F2A-D0CF6CB6814D}";

void AddDecisions(int ACount)
{
    if (TCodeObj* obj = St().ProcDeclStack.GetTopCodeObj())
        obj->F_AuxCount2 += ACount;
}

} // namespace

// --- Tif_statement

void Tif_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    // The label where all branches meet.
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
        _code_label_tmp = fc->ReadNextLabel();
        fc->IncNextLabel();
    }
    if (f_RW_IF) {
        NewLine(Dst, IndentText(Ctx, 1, IndentStep()));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (IsMainDump(&Dst, &Ctx))
            SC_RegisterCodeStart(f_Dst_Pos);
        Append(Dst, KW("IF") + QStringLiteral(" "));
    }
    TParseTreeState& st = St();
    auto* info = new TFOCInfo;
    info->_loop_type = IF_loop;
    info->_loop_ptr = this;
    info->_line_no = Dst.count();
    st.FOCStack.Push(info);
    st.FOCStack.IncLevel(info);

    DumpOpt(fcond_clause_s, Dst, Ctx);
    DumpOpt(felse_opt, Dst, Ctx);

    if (f_RW_END) {
        NewLine(Dst, IndentText(Ctx, 2, IndentStep()));
        if (IsMainDump(&Dst, &Ctx))
            SC_RegisterCodeEnd(CurrentOutputPosition(Dst));
        Append(Dst, KW("END") + QStringLiteral(" ") + KW("IF") + f_lit0);
    }
    // The IF entry leaves the stack even without END, so loops around stay found.
    if (auto* top = static_cast<TFOCInfo*>(st.FOCStack.Top()); top && top->_loop_ptr == this) {
        st.FOCStack.Pop();
        st.FOCStack.DecLevel(top);
        delete top;
    }
    if (NeedBlankLineFor(5, Ctx))
        AddEmptyLineIfNeeded(Dst);
    --Ctx.IF_level;
    Epilogue();
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
        fc->IF_Action_Exit(_code_label_tmp);
}

// --- Tcond_clause_s

void Tcond_clause_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XmlInherit(this, Dst, Ctx);
    bool first = true;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (auto* clause = node_cast<Tcond_clause>(n)) {
            clause->_IF_flag = first;
            clause->_ELSIF_flag = !first;
        }
        first = false;
        n->Dump(Dst, Ctx);
        if (NextItem(n)) {
            NewLine(Dst, IndentText(Ctx, 2, IndentStep()) + KW("ELSIF") + QStringLiteral(" "));
            Ctx.gIdent += IndentStep();
        }
    }
    Epilogue();
}

// --- Tcond_clause

void Tcond_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XmlInherit(this, Dst, Ctx);
    const TTokenPosition pos = CurrentOutputPosition(Dst);
    DumpOpt(fcond_part, Dst, Ctx);
    if (fstatements && fstatements->ItemCount() == 1) {
        Tstatement* only = fstatements->ItemAt(0);
        if (only && only->fsimple_statement && only->fsimple_statement->fexit_statement) {
            const int line = pos.y - 1;
            const QString text = line >= 0 && line < Dst.count() ? TrimText(Dst[line]) : QString();
            Finding(only->fsimple_statement, Dst, &Ctx, kIfThenExitRule, pos, text);
        }
    }
    DumpOpt(fstatements, Dst, Ctx);
    if (CurrentOptions().FLOW_DoMake) {
        auto* owner = FParent ? node_cast<Tif_statement>(FParent->FParent) : nullptr;
        const QString exitLabel = owner ? owner->_code_label_tmp : QString();
        if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
            fc->IF_Action_A2(exitLabel);
    }
    Epilogue();
}

// --- Tcond_part

void Tcond_part::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    _DoGraph = true;
    St().BoolOperatorCount = 0;
    XmlInherit(this, Dst, Ctx);
    const TTokenPosition pos = CurrentOutputPosition(Dst);
    DumpOpt(fcondition, Dst, Ctx);
    if (IsMainDump(&Dst, &Ctx))
        AddDecisions(St().BoolOperatorCount + 1);
    if (fcondition) {
        if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
            const QString code = ExpressionText(fcondition->fexpression);
            fc->IF_Action_A1(code, GetStatementLabel(5), CodeLineMark(pos, code.left(10)));
            auto* clause = node_cast<Tcond_clause>(FParent);
            if (clause && clause->_IF_flag)
                SC_SetFlowchartPseudocode();
        }
    }
    if (f_RW_THEN) {
        if (CurrentOptions().THEN_SameLine) {
            AppendSpaceToLastLine(Dst);
            Append(Dst, KW("THEN"));
        } else {
            NewLine(Dst, IndentText(Ctx, 4, -IndentStep()) + KW("THEN"));
        }
    }
    _DoGraph = false;
    Epilogue();
}

// --- Tcondition

void Tcondition::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpOpt(fexpression, Dst, Ctx);
    Epilogue();
}

// --- Telse_opt

void Telse_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (FEmpty) {
        Epilogue();
        return;
    }
    const bool underCase = node_cast<Tcase_statement>(FParent) != nullptr;
    if (f_RW_ELSE) {
        const QString indent = underCase ? IndentText(Ctx, 1, IndentStep()) : IndentText(Ctx, 4, -IndentStep());
        NewLine(Dst, indent);
        if (IsMainDump(&Dst, &Ctx)) {
            f_Dst_Pos = CurrentOutputPosition(Dst);
            SC_RegisterCodeStart(f_Dst_Pos);
        }
        Append(Dst, KW("ELSE"));
        if (underCase && CurrentOptions().FLOW_DoMake)
            if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
                fc->CASE_A6(CodeLineMark(f_Dst_Pos, QStringLiteral("ELSE")));
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpOpt(fstatements, Dst, Ctx);
    if (underCase && f_RW_ELSE)
        Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
    Epilogue();
}

} // namespace tw
