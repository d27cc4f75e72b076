// Loops: plain LOOP, WHILE, FOR over a range, a named cursor or an inline query.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace stmtdump;

namespace {

const char* const kEndLabelMissingLoop = "{36C9C471-2697-42D6-B023-C14A0E8B8DD2}";
const char* const kEndLabelMismatchLoop = "{750FC15D-FA23-4CB7-B075-AE1BFBE963E4}";
const char* const kLoopIndexUnreferenced = "{44F2F4B9-E0FB-4DBD-BDC5-FA606D12DF87}";
const char* const kLoopIndexHidesName = "{41E93A9A-85F5-4110-BFE8-B348096A220B}";

void AddDecisions(int ACount)
{
    if (TCodeObj* obj = St().ProcDeclStack.GetTopCodeObj())
        obj->F_AuxCount2 += ACount;
}

void PushLoop(TLoopType AType, Tloop_statement* ALoop, const rtl::StringList& Dst)
{
    auto* info = new TFOCInfo;
    info->_loop_type = AType;
    info->_loop_ptr = ALoop;
    info->_line_no = Dst.count();
    St().FOCStack.Push(info);
    St().FOCStack.IncLevel(info);
}

} // namespace

// --- Tloop_statement

void Tloop_statement::FlowchartLoopStart(rtl::StringList& Dst, TContextRec& Ctx)
{
    QString label;
    if (auto* stmt = FParent ? node_cast<Tstatement>(FParent->FParent) : nullptr)
        if (stmt->fopt_label && !stmt->fopt_label->FEmpty && stmt->fopt_label->fsimple_name)
            label = stmt->fopt_label->fsimple_name->f__IDENTIFIER;
    TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx);
    TFlowIterationInfo info;
    QString forText;
    if (fiteration) {
        if (fiteration->f_RW_WHILE) {
            info.iter_no = 1;
            info.iteration_code = fiteration->fcondition ? ExpressionText(fiteration->fcondition->fexpression) : QString();
        } else if (Titer_part* part = fiteration->fiter_part) {
            info.iter_no = 2;
            QString code = QStringLiteral("FOR ") + part->f__IDENTIFIER + QStringLiteral(" IN");
            if (fiteration->f_RW_REVERSE || (fiteration->freverse_opt && !fiteration->freverse_opt->FEmpty))
                code += QStringLiteral(" REVERSE");
            if (fiteration->frange)
                code += u' ' + ExpressionText(fiteration->frange);
            if (fiteration->fname)
                code += u' ' + ExpressionText(fiteration->fname);
            if (fiteration->fquery_expr)
                code += QStringLiteral(" ( QUERY )");
            code += QStringLiteral(" LOOP");
            info.iteration_code = code;
            forText = code;
        }
        info.iteration_exists = !fiteration->FEmpty;
    } else if (fc && SC_GetStatementPseudocodeObject()) {
        info.iteration_exists = true;
        info.iteration_code = QStringLiteral("LOOP");
        info.iter_no = 2;
    }
    if (fc) {
        fc->LOOP_Action_A1(label, info, CodeLineMark(f_Dst_Pos, forText.left(10)));
        SC_SetFlowchartPseudocode();
    }
}

void Tloop_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const int s = IndentStep();
    NewLine(Dst, IndentText(Ctx, 1, s));
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (CurrentOptions().FLOW_DoMake)
        FlowchartLoopStart(Dst, Ctx);
    TParseTreeState& st = St();
    TBaseStackElement* remembered = st.NameStack.Top();
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fiteration) {
        fiteration->_loop_stmt = this;
        if (fiteration->fiter_part)
            fiteration->fiter_part->_loop_stmt = this;
        fiteration->Dump(Dst, Ctx);
    }
    if (fbasic_loop) {
        fbasic_loop->_loop_stmt = this;
        fbasic_loop->Dump(Dst, Ctx);
    }

    if (fid_opt) {
        const TOptionRec& o = CurrentOptions();
        if (fid_opt->FEmpty && o.ACO_CR_END_Labeled_LOOP && !_label.isEmpty()) {
            XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
            InsertEndLabel(fid_opt, _label);
        } else if (o.ACO_CR_END_Label_Loop_dismatch && fid_opt->fdesignator && _labeled) {
            if (!IsOneOfItsLabels(this, EndLabelText(fid_opt)))
                InsertEndLabel(fid_opt, _label);
        }
        if (!fid_opt->FEmpty)
            AppendSpaceToLastLine(Dst);
        const TTokenPosition labelPos = CurrentOutputPosition(Dst);
        fid_opt->Dump(Dst, Ctx);
        if (fid_opt->FEmpty && _labeled) {
            XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
            Finding(this, Dst, &Ctx, kEndLabelMissingLoop, labelPos, GetLastLineTrimmed(Dst));
        }
        if (!fid_opt->FEmpty && RuleEnabled(this, kEndLabelMismatchLoop)) {
            const QString text = RemoveNoFormatMarker(EndLabelText(fid_opt));
            if (!_labeled || (UpperCaseInvariant(_label) != UpperCaseInvariant(text) && !IsOneOfItsLabels(this, text))) {
                XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_mismatch"), QStringLiteral("yes"));
                Finding(this, Dst, &Ctx, kEndLabelMismatchLoop, labelPos, text);
            }
        }
    }
    Append(Dst, f_lit0);

    if (RuleEnabled(this, kLoopIndexUnreferenced)) {
        for (TBaseStackElement* e = st.NameStack.Top(); e && e != remembered; e = e->Next) {
            auto* name = static_cast<TNameElement*>(e);
            if (name->_decl_type != dtImplicit)
                continue;
            XmlAttr(this, Dst, Ctx, QStringLiteral("loop_index_refs"), name->_ref_count);
            if (name->_ref_count == 0) {
                Titer_part* part = fiteration ? fiteration->fiter_part : nullptr;
                TTokenPosition pos = part ? part->f_ident_pos : f_Dst_Pos;
                if (IsEmptyTokenPosition(pos))
                    pos = f_Dst_Pos;
                Finding(this, Dst, &Ctx, kLoopIndexUnreferenced, pos, part ? part->f__IDENTIFIER : name->_name);
            }
        }
    }
    st.NameStack.DropElements(remembered);
    if (NeedBlankLineFor(6, Ctx))
        AddEmptyLineIfNeeded(Dst);
    --Ctx.LOOP_level;
    Epilogue();
}

// --- Titeration

void Titeration::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (FEmpty) {
        Epilogue();
        return;
    }
    XmlInherit(this, Dst, Ctx);
    if (f_RW_WHILE) {
        XmlAttr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("while"));
        if (IsMainDump(&Dst, &Ctx)) {
            f_Dst_Pos = CurrentOutputPosition(Dst);
            SC_RegisterCodeStart(f_Dst_Pos);
        }
        Append(Dst, KW("WHILE") + QStringLiteral(" "));
        PushLoop(WHILE_loop, _loop_stmt, Dst);
        St().BoolOperatorCount = 0;
        DumpOpt(fcondition, Dst, Ctx);
        Append(Dst, QStringLiteral(" "));
        if (IsMainDump(&Dst, &Ctx))
            AddDecisions(St().BoolOperatorCount + 1);
    } else {
        XmlAttr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("for"));
        if (frange) {
            DumpOpt(fiter_part, Dst, Ctx);
            if (f_RW_REVERSE) {
                XmlAttr(this, Dst, Ctx, QStringLiteral("reverse"), QStringLiteral("yes"));
                Append(Dst, QStringLiteral(" ") + KW("REVERSE") + QStringLiteral(" "));
            } else if (freverse_opt) {
                freverse_opt->Dump(Dst, Ctx);
            }
            frange->Dump(Dst, Ctx);
            AppendSpaceToLastLine(Dst);
        } else if (fname) {
            const TTokenPosition pos = CurrentOutputPosition(Dst);
            DumpOpt(fiter_part, Dst, Ctx);
            if (St().AnalysisEnabled)
                Stat(this, Dst, Ctx, kClusterCursor, 0, pos, QStringLiteral("Defined cursor FOR..LOOP"),
                     GetLastLineTrimmed(Dst));
            fname->setXMLElementTagNameOverride(QStringLiteral("cursor_name"));
            fname->Dump(Dst, Ctx);
        } else if (fquery_expr) {
            const TTokenPosition pos = CurrentOutputPosition(Dst);
            DumpOpt(fiter_part, Dst, Ctx);
            Stat(this, Dst, Ctx, kClusterCursor, 1, pos, QStringLiteral("Immediate cursor FOR..LOOP"),
                 GetLastLineTrimmed(Dst));
            if (!f_lit0.isEmpty())
                Append(Dst, QStringLiteral(" ") + f_lit0);
            const int origin = Ctx.gOrigin;
            Ctx.gOrigin = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
            fquery_expr->Dump_box(Dst, Ctx);
            Ctx.gOrigin = origin;
            if (!f_lit1.isEmpty())
                Append(Dst, QStringLiteral(" ") + f_lit1);
        } else {
            DumpOpt(fiter_part, Dst, Ctx);
        }
    }
    Epilogue();
}

// --- Titer_part

void Titer_part::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XmlInherit(this, Dst, Ctx);
    XmlAttr(this, Dst, Ctx, QStringLiteral("identifier"), f__IDENTIFIER);
    if (f_RW_FOR)
        Append(Dst, KW("FOR") + QStringLiteral(" "));
    PushLoop(FOR_loop, _loop_stmt, Dst);
    TParseTreeState& st = St();
    const QString upper = UpperCaseInvariant(f__IDENTIFIER);
    if (CanDoAnalysis(&Dst, &Ctx))
        f_ident_pos = CurrentOutputPosition(Dst);
    Append(Dst, ApplyIdentifierCase(f__IDENTIFIER));
    if (CanDoAnalysis(&Dst, &Ctx) && RuleEnabled(this, kLoopIndexHidesName) && st.NameStack.ContainsName(upper, true))
        Finding(this, Dst, &Ctx, kLoopIndexHidesName, f_ident_pos, GetLastLineTrimmed(Dst));
    TNameElement* e = st.NameStack.AddNameElement(upper, dtImplicit, f_ident_pos, false, QString());
    e->_block_level = st.NameStack._block_level;
    e->_ref_count = 0;
    if (f_RW_IN)
        Append(Dst, QStringLiteral(" ") + KW("IN") + QStringLiteral(" "));
    if (IsMainDump(&Dst, &Ctx))
        AddDecisions(1);
    Epilogue();
}

// --- Treverse_opt

void Treverse_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (!FEmpty) {
        XmlInherit(this, Dst, Ctx);
        AppendSpaceToLastLine(Dst);
        if (f_RW_REVERSE)
            Append(Dst, KW("REVERSE") + QStringLiteral(" "));
    }
    Epilogue();
}

// --- Tbasic_loop

void Tbasic_loop::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XmlInherit(this, Dst, Ctx);
    const int s = IndentStep();
    const bool sameLine = CurrentOptions().LOOP_SameLine;
    bool raised = false;
    const bool pushed = _loop_stmt && !_loop_stmt->fiteration;
    if (f_RW_LOOP) {
        const int L = int(GetLastLineTrimmed(Dst).size());
        if (L > 1) {
            if (sameLine) {
                AppendSpaceToLastLine(Dst);
            } else {
                NewLine(Dst, IndentText(Ctx, 1, s));
                raised = true;
            }
        }
        if (IsMainDump(&Dst, &Ctx))
            SC_RegisterCodeStart(CurrentOutputPosition(Dst));
        Append(Dst, KW("LOOP"));
    }
    if (pushed)
        PushLoop(Base_loop, _loop_stmt, Dst);
    DumpOpt(fstatements, Dst, Ctx);
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
        fc->LOOP_Action_A2();
    if (f_RW_END) {
        NewLine(Dst, IndentText(Ctx, 2, s));
        if (IsMainDump(&Dst, &Ctx))
            SC_RegisterCodeEnd(CurrentOutputPosition(Dst));
        Append(Dst, KW("END") + QStringLiteral(" ") + KW("LOOP"));
    }
    TParseTreeState& st = St();
    if (auto* top = static_cast<TFOCInfo*>(st.FOCStack.Top()); top && top->_loop_ptr == _loop_stmt && top->_loop_type != IF_loop) {
        st.FOCStack.Pop();
        st.FOCStack.DecLevel(top);
        delete top;
    }
    if (IsMainDump(&Dst, &Ctx))
        AddDecisions(st.ExitWhenCount);
    st.ExitWhenCount = 0;
    if (raised && f_RW_END)
        Ctx.gIdent = qMax(0, Ctx.gIdent - s);
    Epilogue();
}

} // namespace tw
