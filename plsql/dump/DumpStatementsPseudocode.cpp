// The pseudocode walk of statements, blocks, IF, loops, jumps and CASE: the
// skeleton around the statements that carry pseudo-comments.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace stmtdump;

namespace {

bool Marked(const TSTNode* ANode)
{
    return ANode && ANode->SC_Flag != sfNone;
}

template <class N>
void ScOpt(N* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (ANode)
        ANode->SC_Dump(Dst, Ctx);
}

int LastLineNo(const rtl::StringList& Dst)
{
    return Dst.count() - 1;
}

// The pseudo-comments of a statement list that carry ATag, dumped once.
void DumpTagged(Tpseudo_comment_s* AList, TPseudocodeTag ATag, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (AList && AList->HasChildWithTag(ATag, false)) {
        AList->SC_Flag = ATag;
        AList->SC_Dump(Dst, Ctx);
    }
}

void HandOverLabel(const Tcompound_statement* AFrom, bool& ALabeled, QString& ALabel)
{
    ALabeled = AFrom->_labeled;
    ALabel = AFrom->_label;
}

// The loop index and the loop entries that the iteration's ordinary dump
// pushes are not wanted after the pseudocode of the loop.
struct WalkStacksGuard {
    TBaseStackElement* names = St().NameStack.Top();
    ~WalkStacksGuard()
    {
        TParseTreeState& st = St();
        st.NameStack.DropElements(names);
    }
};

} // namespace

// --- statement lists and statements

void Tstatements::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->SC_Dump(Dst, Ctx);
}

void Tstatement::SC_MarkDown()
{
    SC_MarkThis();
    if (fsimple_statement)
        fsimple_statement->SC_MarkDown();
    if (fcompound_statement)
        fcompound_statement->SC_MarkDown();
}

void Tstatement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    const bool before = f_rule_no == 4 || f_rule_no == 5 || f_rule_no == 12 || f_rule_no == 13;
    if (before)
        DumpTagged(fpseudo_comment_s1, sfNormal, Dst, Ctx);
    DumpOpt(fopt_label, Dst, Ctx);
    if (f_rule_no >= 6 && f_rule_no <= 9)
        DumpTagged(fpseudo_comment_s1, sfNormal, Dst, Ctx);
    else if (f_rule_no == 12 || f_rule_no == 13)
        DumpTagged(fpseudo_comment_s2, sfNormal, Dst, Ctx);
    ScOpt(fsimple_statement, Dst, Ctx);
    if (fcompound_statement) {
        fcompound_statement->_labeled = fopt_label && !fopt_label->FEmpty;
        fcompound_statement->_label.clear();
        if (fcompound_statement->_labeled && fopt_label->fsimple_name)
            fcompound_statement->_label = fopt_label->fsimple_name->f__IDENTIFIER;
        fcompound_statement->SC_Dump(Dst, Ctx);
    }
    DumpOpt(fpragma, Dst, Ctx);
    DumpTagged(fpseudo_comment_s1, sfInline, Dst, Ctx);
}

void Tsimple_statement::SC_MarkDown()
{
    SC_MarkThis();
    for (TSTNode* child : {static_cast<TSTNode*>(fnull_statement), static_cast<TSTNode*>(fassignment_statement),
                           static_cast<TSTNode*>(fprocedure_call), static_cast<TSTNode*>(fexit_statement),
                           static_cast<TSTNode*>(freturn_statement), static_cast<TSTNode*>(fgoto_statement),
                           static_cast<TSTNode*>(fraise_statement), static_cast<TSTNode*>(fallowed_sql_statement),
                           static_cast<TSTNode*>(fpipe_row_statement), static_cast<TSTNode*>(fcontinue_statement)})
        if (child)
            child->SC_MarkDown();
}

void Tsimple_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool hadText = Dst.count() > 0 && !LastLineIsBlank(Dst);
    const QString indent = IndentText(Ctx, 4, 0);
    if (hadText || (Dst.count() > 0 && Dst[Dst.count() - 1].isEmpty()) || Dst.count() == 0)
        NewLine(Dst, indent);
    const int n = Dst.count();
    TSTNode* child = fnull_statement        ? static_cast<TSTNode*>(fnull_statement)
                     : fassignment_statement ? static_cast<TSTNode*>(fassignment_statement)
                     : fprocedure_call       ? static_cast<TSTNode*>(fprocedure_call)
                     : fexit_statement       ? static_cast<TSTNode*>(fexit_statement)
                     : freturn_statement     ? static_cast<TSTNode*>(freturn_statement)
                     : fgoto_statement       ? static_cast<TSTNode*>(fgoto_statement)
                     : fraise_statement      ? static_cast<TSTNode*>(fraise_statement)
                     : fallowed_sql_statement ? static_cast<TSTNode*>(fallowed_sql_statement)
                     : fpipe_row_statement   ? static_cast<TSTNode*>(fpipe_row_statement)
                                             : static_cast<TSTNode*>(fcontinue_statement);
    if (child)
        child->SC_Dump(Dst, Ctx);
    // A statement that wrote nothing leaves no indentation line behind.
    if (hadText && Dst.count() == n && Dst.count() > 0 && Dst[Dst.count() - 1] == indent)
        Dst.remove(Dst.count() - 1);
}

void Tcompound_statement::SC_MarkDown()
{
    SC_MarkThis();
    for (TSTNode* child : {static_cast<TSTNode*>(fblock_statement), static_cast<TSTNode*>(fif_statement),
                           static_cast<TSTNode*>(floop_statement), static_cast<TSTNode*>(fcase_statement),
                           static_cast<TSTNode*>(fpp_if_statement), static_cast<TSTNode*>(fpp_error_statement)})
        if (child)
            child->SC_MarkDown();
}

void Tcompound_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (fblock_statement) {
        HandOverLabel(this, fblock_statement->_labeled, fblock_statement->_label);
        fblock_statement->SC_Dump(Dst, Ctx);
    }
    if (fif_statement) {
        HandOverLabel(this, fif_statement->_labeled, fif_statement->_label);
        fif_statement->SC_Dump(Dst, Ctx);
    }
    if (floop_statement) {
        HandOverLabel(this, floop_statement->_labeled, floop_statement->_label);
        floop_statement->SC_Dump(Dst, Ctx);
    }
    if (fcase_statement) {
        HandOverLabel(this, fcase_statement->_labeled, fcase_statement->_label);
        fcase_statement->SC_Dump(Dst, Ctx);
    }
    if (fpp_if_statement)
        fpp_if_statement->SC_Dump(Dst, Ctx);
    if (fpp_error_statement)
        fpp_error_statement->SC_Dump(Dst, Ctx);
}

void Tnull_statement::SC_MarkDown() { SC_MarkThis(); }

void Tnull_statement::SC_Dump(rtl::StringList& Dst, TContextRec&)
{
    if (Marked(this))
        Append(Dst, KW("NULL") + QStringLiteral(";"));
}

void Tassignment_statement::SC_MarkDown() { SC_MarkThis(); }

// The pseudo-comment stands for the assignment.
void Tassignment_statement::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tpipe_row_statement::SC_MarkDown() { SC_MarkThis(); }

void Tpipe_row_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (Marked(this))
        Dump(Dst, Ctx);
}

// --- blocks

void Tblock_statement::SC_MarkDown() { SC_MarkThis(); }

void Tblock_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    const int levels = Ctx.BODY_level > 0 ? 2 : 1;
    Ctx.BLOCK_level += levels;
    if (fblock_decl) {
        fblock_decl->SC_MarkThis();
        fblock_decl->SC_Dump(Dst, Ctx);
    }
    if (fblock_body) {
        fblock_body->SC_MarkThis();
        fblock_body->SC_Dump(Dst, Ctx);
    }
    Ctx.gOrigin = 0;
    NewLine(Dst, IndentText(Ctx, 2, IndentStep()) + KW("END"));
    SC_LinkPsEndLine(LastLineNo(Dst));
    if (fid_opt && !fid_opt->FEmpty) {
        AppendSpaceToLastLine(Dst);
        fid_opt->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit0);
    if (NeedBlankLineFor(7, Ctx))
        AddEmptyLineIfNeeded(Dst);
    Ctx.BLOCK_level -= levels;
}

void Tblock_decl::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty || !Marked(this))
        return;
    const int ident = Ctx.gIdent;
    NewLine(Dst, IndentText(Ctx, 4, 0) + KW("DECLARE"));
    SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
    SC_LinkPsStartLine(LastLineNo(Dst));
    Ctx.gIdent = ident;
}

void Tblock_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    if (NeedBlankLineFor(7, Ctx) || NeedBlankLineFor(4, Ctx))
        AddEmptyLineIfNeeded(Dst);
    NewLine(Dst, IndentText(Ctx, 1, IndentStep()) + KW("BEGIN"));
    SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
    SC_LinkPsEndLine(LastLineNo(Dst));
    TRuntimeGlobals* globals = RuntimeGlobals();
    if (globals)
        ++globals->PseudocodeBlockBodyLevel;
    _proc_flag = false;
    ScOpt(fhandled_stmt_s, Dst, Ctx);
    if (globals)
        --globals->PseudocodeBlockBodyLevel;
}

void Thandled_stmt_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    ScOpt(fstatements, Dst, Ctx);
    if (fexcept_handler_part_opt) {
        fexcept_handler_part_opt->SC_MarkThis();
        fexcept_handler_part_opt->SC_Dump(Dst, Ctx);
    }
}

void Texcept_handler_part_opt::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty || !Marked(this) || !fexcept_handler_part)
        return;
    fexcept_handler_part->SC_MarkThis();
    fexcept_handler_part->SC_Dump(Dst, Ctx);
}

// --- IF

void Tif_statement::SC_MarkDown() { SC_MarkThis(); }

void Tif_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    if (f_RW_IF) {
        NewLine(Dst, IndentText(Ctx, 1, IndentStep()) + KW("IF") + QStringLiteral(" "));
        SC_LinkPsStartLine(LastLineNo(Dst));
    }
    ScOpt(fcond_clause_s, Dst, Ctx);
    ScOpt(felse_opt, Dst, Ctx);
    if (f_RW_END) {
        NewLine(Dst, IndentText(Ctx, 2, IndentStep()) + KW("END") + QStringLiteral(" ") + KW("IF") + f_lit0);
        SC_LinkPsEndLine(LastLineNo(Dst));
    }
    if (NeedBlankLineFor(5, Ctx))
        AddEmptyLineIfNeeded(Dst);
    --Ctx.IF_level;
}

void Tcond_clause_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->SC_Dump(Dst, Ctx);
        if (NextItem(n)) {
            NewLine(Dst, IndentText(Ctx, 2, IndentStep()) + KW("ELSIF") + QStringLiteral(" "));
            Ctx.gIdent += IndentStep();
        }
    }
}

namespace {
// THEN after an inline pseudo-comment that stands for the condition, placed
// as the condition part places it in the code (under IF, at the same depth).
void ScThen(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (CurrentOptions().THEN_SameLine) {
        AppendSpaceToLastLine(Dst);
        Append(Dst, KW("THEN"));
    } else {
        NewLine(Dst, IndentText(Ctx, 4, -IndentStep()) + KW("THEN"));
    }
}
} // namespace

void Tcond_clause::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool inlineText = SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
    if (!inlineText)
        DumpOpt(fcond_part, Dst, Ctx);
    else if (fcond_part && fcond_part->f_RW_THEN)
        ScThen(Dst, Ctx);
    SC_DumpStatementPseudocodeByType(Dst, Ctx, sfTrue);
    ScOpt(fstatements, Dst, Ctx);
}

void Tcond_part::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_THEN)
        ScThen(Dst, Ctx);
}

void Telse_opt::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    // An ELSE without pseudo-comments below it stays out of the pseudocode.
    if (FEmpty || !Marked(this))
        return;
    if (f_RW_ELSE) {
        NewLine(Dst, IndentText(Ctx, 2, IndentStep()) + KW("ELSE"));
        SC_LinkPsStartLine(LastLineNo(Dst));
        Ctx.gIdent += IndentStep();
        SC_DumpStatementPseudocodeByType(Dst, Ctx, sfFalse);
    }
    ScOpt(fstatements, Dst, Ctx);
}

// --- loops

void Tloop_statement::SC_MarkDown() { SC_MarkThis(); }

void Tloop_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    WalkStacksGuard guard;
    TFOC_Stack& foc = St().FOCStack;
    TBaseStackElement* focTop = foc.Top();
    NewLine(Dst, IndentText(Ctx, 1, IndentStep()));
    if (fiteration) {
        fiteration->_loop_stmt = this;
        if (fiteration->fiter_part)
            fiteration->fiter_part->_loop_stmt = this;
        fiteration->SC_Dump(Dst, Ctx);
    }
    // What the iteration's ordinary dump pushed leaves the stack again.
    while (foc.Top() && foc.Top() != focTop) {
        auto* top = static_cast<TFOCInfo*>(foc.Pop());
        foc.DecLevel(top);
        delete top;
    }
    if (fbasic_loop) {
        fbasic_loop->_loop_stmt = this;
        fbasic_loop->SC_Dump(Dst, Ctx);
    }
    if (fid_opt && !fid_opt->FEmpty) {
        AppendSpaceToLastLine(Dst);
        fid_opt->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit0);
    if (NeedBlankLineFor(6, Ctx))
        AddEmptyLineIfNeeded(Dst);
    --Ctx.LOOP_level;
}

void Titeration::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    if (f_RW_WHILE) {
        Append(Dst, KW("WHILE") + QStringLiteral(" "));
        SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
        SC_LinkPsStartLine(LastLineNo(Dst));
        DumpOpt(fcondition, Dst, Ctx);
        Append(Dst, QStringLiteral(" "));
    } else if (frange) {
        DumpOpt(fiter_part, Dst, Ctx);
        if (f_RW_REVERSE || (freverse_opt && !freverse_opt->FEmpty))
            Append(Dst, QStringLiteral(" ") + KW("REVERSE") + QStringLiteral(" "));
        frange->Dump(Dst, Ctx);
        AppendSpaceToLastLine(Dst);
    } else if (fname) {
        DumpOpt(fiter_part, Dst, Ctx);
        fname->Dump(Dst, Ctx);
    } else if (fquery_expr) {
        DumpOpt(fiter_part, Dst, Ctx);
        Append(Dst, QStringLiteral(" ") + f_lit0);
        const int origin = Ctx.gOrigin;
        Ctx.gOrigin = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
        Append(Dst, QStringLiteral("<QUERY>"));
        Ctx.gOrigin = origin;
        Append(Dst, QStringLiteral(" ") + f_lit1);
    } else {
        DumpOpt(fiter_part, Dst, Ctx);
    }
}

void Tbasic_loop::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const int s = IndentStep();
    bool raised = false;
    if (f_RW_LOOP) {
        const int L = int(GetLastLineTrimmed(Dst).size());
        if (CurrentOptions().LOOP_SameLine) {
            if (L > 1)
                AppendSpaceToLastLine(Dst);
            Append(Dst, KW("LOOP"));
        } else if (L < 2) {
            Append(Dst, KW("LOOP"));
        } else {
            NewLine(Dst, IndentText(Ctx, 1, s) + KW("LOOP"));
            raised = true;
        }
    }
    SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
    SC_LinkPsStartLine(LastLineNo(Dst));
    ScOpt(fstatements, Dst, Ctx);
    if (f_RW_END) {
        NewLine(Dst, IndentText(Ctx, 2, s) + KW("END") + QStringLiteral(" ") + KW("LOOP"));
        SC_LinkPsEndLine(LastLineNo(Dst));
        if (raised)
            Ctx.gIdent = qMax(0, Ctx.gIdent - s);
    }
}

// --- jumps

void Texit_statement::SC_MarkDown() { SC_MarkThis(); }

void Texit_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    if (f_RW_EXIT)
        Append(Dst, KW("EXIT"));
    if (fsimple_name) {
        Append(Dst, QStringLiteral(" "));
        fsimple_name->Dump(Dst, Ctx);
    }
    if (f_RW_WHEN)
        Append(Dst, QStringLiteral(" ") + KW("WHEN") + QStringLiteral(" "));
    DumpOpt(fcondition, Dst, Ctx);
    Append(Dst, f_lit0);
}

void Treturn_statement::SC_MarkDown() { SC_MarkThis(); }

void Treturn_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    if (f_RW_RETURN) {
        Append(Dst, KW("RETURN"));
        SC_LinkPsStartLine(LastLineNo(Dst));
    }
    if (f_RW_REF)
        Append(Dst, QStringLiteral(" ") + KW("REF") + QStringLiteral(" "));
    if (fexpression) {
        Append(Dst, QStringLiteral(" "));
        fexpression->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit0);
    if (f_RW_RETURN)
        SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
}

void Tgoto_statement::SC_MarkDown() { SC_MarkThis(); }

void Tgoto_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    if (f_RW_GOTO)
        Append(Dst, KW("GOTO") + QStringLiteral(" "));
    DumpOpt(fsimple_name, Dst, Ctx);
    Append(Dst, f_lit0);
}

// --- CASE

void Tcase_statement::SC_MarkDown() { SC_MarkThis(); }

void Tcase_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!Marked(this))
        return;
    ScOpt(fcase_hdr, Dst, Ctx);
    ScOpt(fvariant_s, Dst, Ctx);
    ScOpt(felse_opt, Dst, Ctx);
    if (f_RW_END) {
        Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("END"));
        if (f_RW_CASE)
            Append(Dst, QStringLiteral(" ") + KW("CASE"));
        if (fid_opt && !fid_opt->FEmpty) {
            AppendSpaceToLastLine(Dst);
            fid_opt->Dump(Dst, Ctx);
        }
        Append(Dst, f_lit0);
    }
    if (NeedBlankLineFor(5, Ctx))
        AddEmptyLineIfNeeded(Dst);
}

void Tcase_expr::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (Dst.count() > 0)
        Ctx.gOrigin += int(Dst[Dst.count() - 1].size());
    ScOpt(fcase_hdr, Dst, Ctx);
    ScOpt(fvariant2_s, Dst, Ctx);
    ScOpt(fcase_else_opt, Dst, Ctx);
    if (f_RW_END)
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("END"));
}

void Tcase_hdr::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const QString text = IndentSpaces(Ctx.gIdent) + KW("CASE") + QStringLiteral(" ");
    if (isStatement)
        NewLine(Dst, text);
    else
        Append(Dst, text);
    Ctx.gIdent += IndentStep();
    DumpOpt(fexpression, Dst, Ctx);
}

void Tvariant_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->SC_Dump(Dst, Ctx);
}

void Tvariant2_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const int origin = Ctx.gOrigin;
    const int ident = Ctx.gIdent;
    Ctx.gIdent = origin + ident;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->SC_Dump(Dst, Ctx);
    Ctx.gOrigin = origin;
    Ctx.gIdent = ident;
}

void Tvariant::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_WHEN)
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("WHEN") + QStringLiteral(" "));
    DumpOpt(fcond, Dst, Ctx);
    if (f_RW_THEN)
        Append(Dst, QStringLiteral(" ") + KW("THEN"));
    Ctx.gIdent += IndentStep();
    ScOpt(fstatements, Dst, Ctx);
    Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
}

void Tvariant2::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_WHEN)
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("WHEN") + QStringLiteral(" "));
    DumpOpt(fcond, Dst, Ctx);
    if (f_RW_THEN) {
        Ctx.gIdent += IndentStep();
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("THEN") + QStringLiteral(" "));
    }
    DumpOpt(fexpression2, Dst, Ctx);
    if (f_RW_THEN)
        Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
}

void Tcase_else_opt::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    if (f_RW_ELSE)
        NewLine(Dst, IndentSpaces(Ctx.gIdent + Ctx.gOrigin) + KW("ELSE") + QStringLiteral(" "));
    DumpOpt(fexpression, Dst, Ctx);
}

// --- the owner's name for instrumented code

QString Tblock_body::GetWrappingObjectName()
{
    auto lastWord = [](Tcompound_name* AName, Tdesignator* ADesignator) -> QString {
        if (AName)
            return AName->GetLastWord();
        if (ADesignator && ADesignator->fcompound_name)
            return ADesignator->fcompound_name->GetLastWord();
        return ADesignator ? ADesignator->f_char_string : QString();
    };
    Tsubprog_body* body = _fsubprog_body ? _fsubprog_body : node_cast<Tsubprog_body>(FParent);
    if (body && body->fsubprog_spec)
        return lastWord(body->fsubprog_spec->fcompound_name, body->fsubprog_spec->fdesignator);
    if (Ftrigger_header)
        return Ftrigger_header->fcompound_name ? Ftrigger_header->fcompound_name->AsString() : QString();
    // The methods of an object type body.
    auto* proc = _f_ot_proc_body ? _f_ot_proc_body : node_cast<Tot_proc_body>(FParent);
    if (proc && proc->fot_proc_spec)
        return lastWord(proc->fot_proc_spec->fcompound_name, nullptr);
    auto* func = _f_ot_func_body ? _f_ot_func_body : node_cast<Tot_func_body>(FParent);
    if (func && func->fot_func_spec)
        return lastWord(nullptr, func->fot_func_spec->fdesignator);
    auto* ctor = _f_ot_constructor_body ? _f_ot_constructor_body : node_cast<Tot_constructor_body>(FParent);
    if (ctor) {
        Tot_constructor_spec_aux* aux = ctor->fot_constructor_spec_aux;
        if (!aux && ctor->fot_constructor_spec)
            aux = ctor->fot_constructor_spec->fot_constructor_spec_aux;
        if (aux)
            return lastWord(nullptr, aux->fdesignator);
    }
    return {};
}

void Tblock_body::Writetrigger_header(Tcreate_trigger* Value)
{
    Ftrigger_header = Value;
    if (!Value)
        return;
    _proc_flag = true;
    if (St().InstrumentedCodeMode && fhandled_stmt_s) {
        fhandled_stmt_s->_GenerateDegugCode1 = true;
        fhandled_stmt_s->FParentObjectType = QStringLiteral("TRIGGER");
        fhandled_stmt_s->FParentObjectName = Value->fcompound_name ? Value->fcompound_name->AsString() : QString();
    }
}

} // namespace tw
