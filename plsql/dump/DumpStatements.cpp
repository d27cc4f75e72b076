// Statement lists, the statement wrapper, simple and compound statements,
// labels, NULL, assignment and PIPE ROW.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace stmtdump;

namespace {

const char* const kNullStatementRule = "{894B2A06-A5B7-4420-871D-ACA3066EA4B9}";
const char* const kNestedLoopLabelRule = "{F65FB0A2-921E-4A1F-8253-7341DD17D420}";

bool IsReturnStatement(const Tstatement* AStmt)
{
    return AStmt && AStmt->fsimple_statement && AStmt->fsimple_statement->freturn_statement
        && !AStmt->fsimple_statement->freturn_statement->FEmpty;
}

// From the top of the flow-of-control stack, loops only: true as soon as one is
// labelled; APos the position of the last loop seen, line -1 without any.
bool FindLabeledLoop(TTokenPosition& APos)
{
    APos = TTokenPosition{-1, -1};
    for (TBaseStackElement* e = St().FOCStack.Top(); e; e = e->Next) {
        auto* info = static_cast<TFOCInfo*>(e);
        if (info->_loop_type == IF_loop)
            continue;
        auto* loop = static_cast<Tloop_statement*>(info->_loop_ptr);
        if (!loop)
            continue;
        APos = loop->f_Dst_Pos;
        if (loop->_labeled)
            return true;
    }
    return false;
}

QString OutputLineTrimmed(const rtl::StringList& Dst, TTokenPosition APos)
{
    const int line = APos.y - 1;
    if (line < 0 || line >= Dst.count())
        return {};
    return TrimText(Dst[line]);
}

} // namespace

// --- Tstatements

void Tstatements::Prologue(TSemElement* Item)
{
    TSTNode::Prologue(Item);
    if (auto* b = node_cast<Tblock_body>(FParent))
        FAncestor_ref_block_body = b;
    else
        FAncestor_ref_block_body = FParent ? static_cast<Tblock_body*>(FParent->CachedAncestor(asBlockBody)) : nullptr;
    for (TSTNode* p = FParent; p && !node_cast<Tstatements>(p); p = p->FParent)
        if (node_cast<Tif_statement>(p) || node_cast<Tcase_statement>(p))
            FAncestor_ref_statements_conditional = true;
}

namespace {
// The statement list of a body that lies in no other statement list.
bool IsOutermostList(const Tstatements* AList)
{
    if (!node_cast<Thandled_stmt_s>(AList->FParent))
        return false;
    for (const TSTNode* p = AList->FParent; p; p = p->FParent)
        if (node_cast<Tstatements>(p))
            return false;
    return true;
}
} // namespace

void Tstatements::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    _return_count = 0;
    if (St().AnalysisEnabled && IsMainDump(&Dst, &Ctx))
        AddStatementCount(this, ItemCount());
    XMLDumpEl(Dst, &Ctx, nullptr);
    int returns = 0;
    // When the units go once dumped, so do the statements of a body's own
    // list, each once dumped, but the last, which the body's checks read.
    TCustomSQLAnalyser* releasing = nullptr;
    if (!IsEstimating() && IsMainDump(&Dst, &Ctx) && IsOutermostList(this))
        if (TCustomSQLAnalyser* a = Analyser(); a && a->ReleasesDumpedUnits())
            releasing = a;
    TReleasedGaps gaps(releasing ? this : nullptr);
    size_t index = 0;
    for (TSTNode* n = FirstItem(); n; ++index) {
        TSTNode* next = NextItem(n);
        n->Dump(Dst, Ctx);
        if (St().AnalysisEnabled && IsReturnStatement(node_cast<Tstatement>(n)))
            ++returns;
        if (releasing && next) {
            releasing->BeforeStatementRelease(n, this);
            ReleaseItem(n, index);
        }
        n = next;
    }
    if (!IsEstimating() && St().HalsteadCountingOn && returns > 0)
        for (TSTNode* p = FParent; p; p = p->FParent)
            if (auto* up = node_cast<Tstatements>(p))
                up->_return_count += returns;
    _return_count += returns;
    XmlAttr(this, Dst, Ctx, QStringLiteral("return_count"), _return_count);
    Epilogue();
}

Tstatements* Tstatements::EnclosingStatements() const
{
    return AncestorOf<Tstatements>(this);
}

// --- Tstatement

void Tstatement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (St().OnAnalyzerProcessStmt)
        St().OnAnalyzerProcessStmt(Analyser());
    if (fcompound_statement) {
        if (fcompound_statement->fblock_statement) {
            if (NeedBlankLineFor(7, Ctx))
                AddLineAfterNonEmpty(Dst);
        } else if (fcompound_statement->fif_statement) {
            ++Ctx.IF_level;
            if (NeedBlankLineFor(5, Ctx))
                AddLineAfterNonEmpty(Dst);
        } else if (fcompound_statement->floop_statement) {
            ++Ctx.LOOP_level;
            if (NeedBlankLineFor(6, Ctx))
                AddLineAfterNonEmpty(Dst);
        }
    }
    const bool before = f_rule_no == 4 || f_rule_no == 5 || f_rule_no == 12 || f_rule_no == 13;
    if (before && fpseudo_comment_s1) {
        SC_Flag = sfNormal;
        MarkStatementChain();
        fpseudo_comment_s1->Dump_box(Dst, Ctx);
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpOpt(fopt_label, Dst, Ctx);
    if (f_rule_no >= 6 && f_rule_no <= 9 && fpseudo_comment_s1) {
        SC_Flag = sfNormal;
        MarkStatementChain();
        fpseudo_comment_s1->Dump_box(Dst, Ctx);
    }
    if ((f_rule_no == 12 || f_rule_no == 13) && fpseudo_comment_s2) {
        SC_Flag = sfNormal;
        MarkStatementChain();
        fpseudo_comment_s2->Dump_box(Dst, Ctx);
    }
    DumpOpt(fsimple_statement, Dst, Ctx);
    if (fcompound_statement) {
        fcompound_statement->_labeled = fopt_label && !fopt_label->FEmpty;
        fcompound_statement->_label.clear();
        if (fcompound_statement->_labeled && fopt_label->fsimple_name)
            fcompound_statement->_label = fopt_label->fsimple_name->f__IDENTIFIER;
        fcompound_statement->Dump(Dst, Ctx);
    }
    DumpOpt(fpragma, Dst, Ctx);
    XmlRememberFirstChildPosition(this, Dst, Ctx);
    Epilogue();
}

// --- Tsimple_statement

void Tsimple_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XmlInherit(this, Dst, Ctx);
    auto* stmt = node_cast<Tstatement>(FParent);
    auto* list = stmt ? node_cast<Tstatements>(stmt->FParent) : nullptr;
    bool inlineStmt = !IsEstimating() && list && list->FDumpChildSimpleStmtInline && !fallowed_sql_statement;
    if (inlineStmt) {
        const int last = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
        inlineStmt = last + FirstLineLength(GetSerializedString()) <= CurrentOptions().RightMargin;
    }
    if (inlineStmt)
        Append(Dst, QStringLiteral(" "));
    else if (!(Dst.count() > 0 && !Dst[Dst.count() - 1].isEmpty() && LastLineIsBlank(Dst)))
        NewLine(Dst, IndentText(Ctx, 4, 0));
    if (stmt)
        XmlRememberPosition(stmt, Dst, Ctx, false);
    if (fnull_statement)
        fnull_statement->Dump(Dst, Ctx);
    else if (fassignment_statement) {
        Tname* target = fassignment_statement->fname;
        const bool traced = St().InstrumentedCodeMode && CanDoAnalysis(&Dst, &Ctx) && target && target->fsimple_name
            && !target->findexed_comp && !target->fselected_comp && !target->fora_attribute
            && VariableTraceEnabled(target->fsimple_name->f__IDENTIFIER);
        if (traced)
            AddInstrAssignmentTrace(fassignment_statement, Dst, Ctx, true);
        fassignment_statement->Dump(Dst, Ctx);
        if (traced)
            AddInstrAssignmentTrace(fassignment_statement, Dst, Ctx, false);
    } else if (fprocedure_call)
        fprocedure_call->Dump(Dst, Ctx);
    else if (fexit_statement)
        fexit_statement->Dump(Dst, Ctx);
    else if (freturn_statement)
        freturn_statement->Dump(Dst, Ctx);
    else if (fgoto_statement)
        fgoto_statement->Dump(Dst, Ctx);
    else if (fraise_statement)
        fraise_statement->Dump(Dst, Ctx);
    else if (fallowed_sql_statement)
        fallowed_sql_statement->Dump(Dst, Ctx);
    else if (fpipe_row_statement)
        fpipe_row_statement->Dump(Dst, Ctx);
    else if (fcontinue_statement)
        fcontinue_statement->Dump(Dst, Ctx);
    Epilogue();
}

// --- Tcompound_statement

void Tcompound_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XmlInherit(this, Dst, Ctx);
    if (fblock_statement) {
        fblock_statement->_labeled = _labeled;
        fblock_statement->_label = _label;
        fblock_statement->Dump(Dst, Ctx);
    }
    if (fif_statement) {
        fif_statement->_labeled = _labeled;
        fif_statement->_label = _label;
        fif_statement->Dump(Dst, Ctx);
    }
    if (floop_statement) {
        TTokenPosition ep;
        const bool enclosing = FindLabeledLoop(ep);
        floop_statement->_labeled = _labeled;
        floop_statement->_label = _label;
        floop_statement->Dump(Dst, Ctx);
        {
            TTokenPosition p = floop_statement->f_Dst_Pos;
            const bool epExists = ep.y >= 0;
            if (!enclosing && _labeled && epExists && ep.y < p.y)
                p = ep;
            if ((enclosing && !_labeled) || (!enclosing && _labeled && epExists))
                Finding(this, Dst, &Ctx, kNestedLoopLabelRule, p, OutputLineTrimmed(Dst, p));
        }
    }
    if (fcase_statement) {
        fcase_statement->_labeled = _labeled;
        fcase_statement->_label = _label;
        fcase_statement->Dump(Dst, Ctx);
    }
    DumpOpt(fpp_error_statement, Dst, Ctx);
    DumpOpt(fpp_if_statement, Dst, Ctx);
    XmlRememberFirstChildPosition(this, Dst, Ctx);
    Epilogue();
}

// --- Topt_label

void Topt_label::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (FEmpty) {
        Epilogue();
        return;
    }
    if (node_cast<Topt_label>(FParent))
        XmlInherit(this, Dst, Ctx);
    else
        XMLDumpEl(Dst, &Ctx, nullptr);
    if (NeedBlankLineFor(8, Ctx))
        AddLineAfterNonEmpty(Dst);
    if (f_opt_label && !f_opt_label->FEmpty) {
        // The earlier label comes first, on a line of its own.
        f_opt_label->Dump(Dst, Ctx);
    }
    NewLine(Dst, IndentText(Ctx, 4, 0) + QStringLiteral("<<"));
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        if (auto* stmt = SelfOrAncestorOf<Tstatement>(this))
            XmlAttr(stmt, Dst, Ctx, QStringLiteral("label"), fsimple_name->f__IDENTIFIER);
    }
    Append(Dst, QStringLiteral(">>"));
    Epilogue();
}

// --- Tnull_statement

void Tnull_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const TTokenPosition pos = CurrentOutputPosition(Dst);
    if (IsMainDump(&Dst, &Ctx))
        _pos = pos;
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
        fc->AddCode(QStringLiteral("NULL;"), GetStatementLabel(2), true, 0,
                    CodeLineMark(pos, QStringLiteral("NULL;")));
        SC_SetFlowchartPseudocode();
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    Append(Dst, KW("NULL") + f_lit1);
    Finding(this, Dst, &Ctx, kNullStatementRule, pos, GetLastLineTrimmed(Dst));
    Epilogue();
}

// --- Tassignment_statement

void Tassignment_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    const TTokenPosition p0 = CurrentOutputPosition(Dst);
    Tsimple_name* target = fname && !fname->findexed_comp && !fname->fselected_comp && !fname->fora_attribute
        ? fname->fsimple_name
        : nullptr;
    if (fname) {
        fname->setXMLElementTagNameOverride(QStringLiteral("target"));
        if (target) {
            // The target is never taken for a built-in reference.
            target->FBuiltinsCheckDisabled = true;
            RegisterAssignedVariable(this, target->f__IDENTIFIER);
        }
        fname->Dump(Dst, Ctx);
        if (target && St().AnalysisEnabled && &Dst == Ctx.gDst) {
            if (auto* list = AncestorOf<Tstatements>(this)) {
                const QString v = TrimText(target->f__IDENTIFIER);
                if (list->IsIdentifierCursor(v, false) || list->IsParameterSysRefCursor(v))
                    list->RegisterCursorState(this, v, TCursorStatement::Call, Dst, f_Dst_Pos, true, false);
            }
        }
    }
    if (f__ASSIGN)
        Append(Dst, QStringLiteral(" := "));
    Ctx.gOrigin = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
    // Conditions inside the source wrap when the whole does not fit. Only the
    // AND / OR styles that follow the overflow read it, and the estimate is a
    // whole measuring dump of the source.
    if (const int64_t style = CurrentOptions().AndOrStyle; style == 2 || style == 3) {
        const int est = fexpression ? fexpression->GetEstLen(Ctx) : 0;
        Ctx.gAssignOpLineOverflow = CurrentOptions().RightMargin < Ctx.gOrigin + est + 3;
    }
    if (CurrentOptions().FLOW_DoMake) {
        _text = GetLastLineTrimmed(Dst) + u' ' + ExpressionText(fexpression) + u';';
        if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
            const QString s = _text.left(10);
            fc->AddCode(_text, GetStatementLabel(2), false, 0, CodeLineMark(p0, s));
            SC_SetFlowchartPseudocode();
        }
    }
    if (fexpression) {
        fexpression->setXMLElementTagNameOverride(QStringLiteral("source"));
        fexpression->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit0);
    Epilogue();
}

// --- Tpipe_row_statement

void Tpipe_row_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    const TTokenPosition p0 = CurrentOutputPosition(Dst);
    if (f_RW_PIPE)
        Append(Dst, KW("PIPE") + QStringLiteral(" "));
    if (fname) {
        fname->setXMLElementTagNameOverride(QStringLiteral("row"));
        fname->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit0);
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
        fc->PIPE_A1(ExpressionText(fname), CodeLineMark(p0, QStringLiteral("PIPE")));
    Epilogue();
}

} // namespace tw
