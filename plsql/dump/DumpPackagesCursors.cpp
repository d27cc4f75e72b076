// Cursor declarations, the SQL statement used as a PL/SQL statement, the
// RETURNING and THE clauses, and the cursor statements OPEN, OPEN FOR, CLOSE
// and FETCH with their cursor states, statistics and flowchart boxes.
#include "plsql/dump/DumpPackagesSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/format/NodeFormatting.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/Registrations.h"

namespace tw {

using namespace pkgdump;

namespace {

const char* const kExplicitCursor = "{3BCE72E5-56C4-4361-AE14-B6F1085F0A6A}";
const char* const kDynamicSql = "{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}";

// The identifier an OPEN names: a simple name, or the one of a cursor with
// actual parameters.
Tsimple_name* CursorIdentifier(Tname* AName)
{
    if (!AName)
        return nullptr;
    if (AName->fsimple_name)
        return AName->fsimple_name;
    if (AName->findexed_comp && AName->findexed_comp->fsimple_name)
        return AName->findexed_comp->fsimple_name;
    return nullptr;
}

// The letter case a name takes from the identifier case exceptions.
void ApplyIdentifierCaseExceptions(QString& AName, Tsimple_name* ANode)
{
    if (AName.isEmpty())
        return;
    const TCaseDictionaries& cd = CaseDictionaries();
    if (LookupCaseException(AName, cd.IdentifierCaseTable) && ANode)
        ANode->f_preserve_case = true;
    MatchCaseExceptionPattern(AName, cd.IdentifierCasePatterns);
}

// A FOR operand that is a query rather than a statement text.
bool HoldsQuery(Texpression* AExpr)
{
    Trelation* rel = AExpr ? AExpr->frelation : nullptr;
    if (!rel)
        return false;
    if (rel->fquery_expr)
        return true;
    Tsimple_expression* se = rel->fsimple_expression1;
    while (se && !se->fterm && se->fsimple_expression)
        se = se->fsimple_expression;
    Tterm* term = se ? se->fterm : nullptr;
    while (term && !term->ffactor && term->fterm)
        term = term->fterm;
    return term && term->ffactor && term->ffactor->fquery_expr;
}

} // namespace

// --- Tcursor_decl

void Tcursor_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (NeedBlankLineFor(2, Ctx))
        AddLineAfterNonEmpty(Dst);
    TParseTreeState& st = St();
    st.InCursorDeclaration = true;
    struct Leave {
        TParseTreeState& st;
        ~Leave() { st.InCursorDeclaration = false; }
    } leave{st};
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int ident = Ctx.gIdent;
    if (fcursor_spec) {
        fcursor_spec->Dump(Dst, Ctx);
        AssignPosition(fcursor_spec, Dst, &Ctx);
    }
    stmtdump::DumpOpt(fcursor_return_clause, Dst, Ctx);
    stmtdump::DumpOpt(fcursor_select_clause, Dst, Ctx);
    Append(Dst, f_lit0);
    // The cursor heading raised the indentation by one step.
    Ctx.gIdent = ident;
    if (NeedBlankLineFor(2, Ctx))
        AddEmptyLineIfNeeded(Dst);
    Epilogue();
}

// --- Tcursor_spec

void Tcursor_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    NewLine(Dst, IndentText(Ctx, 0, IndentSize()));
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    XMLElRememberPosition(Dst, &Ctx, true);
    Append(Dst, KW("CURSOR") + u' ');
    if (fsimple_name) {
        if (main) {
            const QString descr = GetLastLineTrimmed(Dst) + u' ' + fsimple_name->f__IDENTIFIER;
            AddStat(this, Dst, Ctx, wcDeclarations, 5, f_Dst_Pos, QString(), descr);
            AddStat(this, Dst, Ctx, wcCursor, 9, f_Dst_Pos, QString(), descr);
            stmtdump::Finding(this, Dst, &Ctx, kExplicitCursor, f_Dst_Pos, descr);
        }
        fsimple_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("cursor_name"), UpperCaseInvariant(fsimple_name->f__IDENTIFIER));
        AppendSpaceToLastLine(Dst);
        QString id = fsimple_name->f__IDENTIFIER;
        ApplyIdentifierCaseExceptions(id, fsimple_name);
        if (!id.isEmpty())
            fsimple_name->f__IDENTIFIER = id;
        if (main && CurrentOptions().NT_CursorName_Flag)
            CheckCursorName(this, this, Dst, Ctx, fsimple_name->f__IDENTIFIER, f_Dst_Pos);
    }
    if (fformal_part_opt) {
        Tparam_s* params = !fformal_part_opt->FEmpty && fformal_part_opt->fformal_part
                               ? fformal_part_opt->fformal_part->fparam_s
                               : nullptr;
        if (params && main)
            params->Copy2NameTable(&St().NameStack, dtCursorParameter);
        fformal_part_opt->Dump(Dst, Ctx);
    }
    Epilogue();
}

// --- Tcursor_return_clause

void Tcursor_return_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (!FEmpty) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        AppendSpaceToLastLine(Dst);
        if (f_RW_RETURN)
            Append(Dst, KW("RETURN") + u' ');
        if (f_RW_REF) {
            Append(Dst, KW("REF") + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("ref"), QStringLiteral("yes"));
        }
        stmtdump::DumpOpt(fcomponent_subtype_def, Dst, Ctx);
    }
    Epilogue();
}

// --- Tcursor_select_clause

void Tcursor_select_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        const bool main = IsMainDump(&Dst, &Ctx);
        if (f_RW_IS) {
            if (CurrentOptions().IS_SameLine) {
                AppendSpaceToLastLine(Dst);
            } else
                NewLine(Dst, IndentText(Ctx, 4, 0));
            if (main)
                f_Dst_Pos = CurrentOutputPosition(Dst);
            Append(Dst, KW("IS"));
        }
        if (fquery_expr) {
            NewLine(Dst, IndentText(Ctx, 4, 2));
            Ctx.gOrigin = Ctx.gIdent + 2;
            if (main)
                f_Dst_Pos = CurrentOutputPosition(Dst);
            fquery_expr->Dump_box(Dst, Ctx);
        }
    }
    Epilogue();
}

// --- Tallowed_sql_statement

void Tallowed_sql_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TDMLStatement* dml = fdelete_statement   ? static_cast<TDMLStatement*>(fdelete_statement)
                         : finsert_statement ? static_cast<TDMLStatement*>(finsert_statement)
                         : fselect_statement_2 ? static_cast<TDMLStatement*>(fselect_statement_2)
                         : fupdate_statement ? static_cast<TDMLStatement*>(fupdate_statement)
                         : fmerge_statement  ? static_cast<TDMLStatement*>(fmerge_statement)
                                             : nullptr;
    if (dml) {
        if (NeedBlankLineFor(0, Ctx))
            AddEmptyLineIfNeeded(Dst);
        XMLInheritParentEl(Dst, &Ctx);
        dml->WriteDMLTraceBefore(Dst, Ctx);
        dml->Dump_box(Dst, Ctx);
        Append(Dst, f_lit0);
        dml->WriteDMLTraceAfter(Dst, Ctx);
        if (NeedBlankLineFor(0, Ctx))
            AddEmptyLineIfNeeded(Dst);
    } else {
        XMLInheritParentEl(Dst, &Ctx);
        if (fclose_statement)
            fclose_statement->Dump(Dst, Ctx);
        else if (fcommit_statement)
            fcommit_statement->Dump(Dst, Ctx);
        else if (ffetch_statement)
            ffetch_statement->Dump_box(Dst, Ctx);
        else if (flock_table_statement)
            flock_table_statement->Dump(Dst, Ctx);
        else if (fopen_for_statement)
            fopen_for_statement->Dump(Dst, Ctx);
        else if (fopen_statement)
            fopen_statement->Dump(Dst, Ctx);
        else if (frollback_statement)
            frollback_statement->Dump(Dst, Ctx);
        else if (fsavepoint_statement) {
            fsavepoint_statement->_stat_flag = true;
            fsavepoint_statement->Dump(Dst, Ctx);
        } else if (fset_transaction_statement)
            fset_transaction_statement->Dump(Dst, Ctx);
        else if (fexec_immediate_stmt)
            fexec_immediate_stmt->Dump(Dst, Ctx);
        else if (fforall_statement)
            fforall_statement->Dump(Dst, Ctx);
        else if (fopen_for_using)
            fopen_for_using->Dump(Dst, Ctx);
        Append(Dst, f_lit0);
    }
    Epilogue();
}

void Tallowed_sql_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    TSTNode* dml = fdelete_statement   ? static_cast<TSTNode*>(fdelete_statement)
                   : finsert_statement ? static_cast<TSTNode*>(finsert_statement)
                   : fselect_statement_2 ? static_cast<TSTNode*>(fselect_statement_2)
                   : fupdate_statement ? static_cast<TSTNode*>(fupdate_statement)
                   : fmerge_statement  ? static_cast<TSTNode*>(fmerge_statement)
                                       : nullptr;
    if (dml) {
        dml->SC_Dump(Dst, Ctx);
        return;
    }
    if (fsavepoint_statement)
        fsavepoint_statement->_stat_flag = true;
    for (TSTNode* n : {static_cast<TSTNode*>(fclose_statement), static_cast<TSTNode*>(fcommit_statement),
                       static_cast<TSTNode*>(ffetch_statement), static_cast<TSTNode*>(flock_table_statement),
                       static_cast<TSTNode*>(fopen_for_statement), static_cast<TSTNode*>(fopen_statement),
                       static_cast<TSTNode*>(frollback_statement), static_cast<TSTNode*>(fsavepoint_statement),
                       static_cast<TSTNode*>(fset_transaction_statement), static_cast<TSTNode*>(fexec_immediate_stmt),
                       static_cast<TSTNode*>(fforall_statement), static_cast<TSTNode*>(fopen_for_using)})
        if (n) {
            n->SC_Dump(Dst, Ctx);
            return;
        }
}

// --- Treturning_opt

int Treturning_opt::GetMaxLen()
{
    if (FEmpty)
        return 0;
    return f_RW_BULK ? 12 : 9;
}

void Treturning_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        const TOptionRec& o = CurrentOptions();
        const int offset = Ctx.gOrigin;
        const int width = Ctx.gSRWWidth;
        const int align = node_cast<Tupdate_statement>(FParent)   ? int(o.UpdateLeftAligned)
                          : node_cast<Tdelete_statement>(FParent) ? int(o.DeleteLeftAligned)
                                                                      : int(o.InsertLeftAligned);
        if (f_RW_RETURNING)
            AddSRW(KW("RETURNING"), offset, align, Dst, &Ctx);
        if (f_RW_RETURN)
            AddSRW(KW("RETURN"), offset, align, Dst, &Ctx);
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (fexpr_s) {
            Ctx.gOrigin = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
            fexpr_s->setXMLElementTagNameOverride(QStringLiteral("columns"));
            fexpr_s->Dump_box(Dst, Ctx);
            Ctx.gOrigin = offset;
        }
        if (f_RW_BULK)
            NewLine(Dst, IndentSpaces(offset) + PadText(KW("BULK") + u' ' + KW("COLLECT"), width, align != 0) + u' ');
        if (finto_list) {
            Ctx.gOrigin = offset;
            finto_list->Dump_box(Dst, Ctx);
            if (f_RW_BULK)
                finto_list->XMLElSetAttr(Dst, &Ctx, QStringLiteral("bulk_collect"), QStringLiteral("yes"));
        }
    }
    Epilogue();
}

// --- Tthe_clause

void Tthe_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        const int saved = Ctx.gOrigin;
        struct Back {
            TContextRec& c;
            int v;
            ~Back() { c.gOrigin = v; }
        } back{Ctx, saved};
        AppendSpaceToLastLine(Dst);
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_THE)
            Append(Dst, KW("THE"));
        Ctx.gOrigin = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
        if (fquery_expr)
            fquery_expr->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

// --- Tfetch_statement

void Tfetch_statement::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    const TOptionRec& o = CurrentOptions();
    const bool left = o.InsertLeftAligned != 0;
    const int W = fbulk_collect_into ? 12 : 5;
    Ctx.gSRWWidth = W;
    const bool main = CanDoAnalysis(&Dst, &Ctx);
    if (main) {
        f_Dst_Pos = CurrentOutputPosition(Dst);
        if (!left)
            f_Dst_Pos.x += std::max(0, W - 5);
    }
    if (!_dump_done && stmtdump::Flowchart(this, Dst, &Ctx)) {
        _dump_done = true;
        const TContextRec copy = Ctx;
        const QString code = MeasuredText([&](rtl::StringList& l) { Dump_box(l, copy); }, QStringLiteral(";"));
        FlowchartCodeBox(this, Dst, Ctx, code, code.left(10));
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    Prologue(nullptr);
    if (f_RW_FETCH)
        Append(Dst, PadText(KW("FETCH"), W, left) + u' ');
    TTokenPosition p = CurrentOutputPosition(Dst);
    if (fcompound_name) {
        const TCaseDictionaries& cd = CaseDictionaries();
        fcompound_name->CheckOnDictionary(cd.IdentifierCaseTable);
        fcompound_name->CheckWildCards(cd.IdentifierCasePatterns);
        p = CurrentOutputPosition(Dst);
        fcompound_name->Dump(Dst, Ctx);
        Append(Dst, QStringLiteral(" "));
        if (main && &Dst == Ctx.gDst && o.NT_Identifier_Flag) {
            QString src, pattern;
            if (!fcompound_name->CheckOnPattern(NamingPatternsOf(ntCursorname), QString(), QString(), src, pattern)) {
                fcompound_name->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
                stmtdump::Finding(this, Dst, &Ctx, "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}", p,
                                  FormatNamingViolationText(QStringLiteral("Cursor Name"), src, pattern));
            }
        }
        TrackCursorState(this, fcompound_name->AsString(), TCursorStatement::Fetch, Dst, Ctx, p);
    }
    AddStat(this, Dst, Ctx, wcCursor, 5, f_Dst_Pos, QStringLiteral("FETCH"), GetLastLineTrimmed(Dst));
    if (finto_list2) {
        if (finto_list2->fbulk_collect_into)
            finto_list2->fbulk_collect_into->FSameLine = true;
        finto_list2->Dump_box(Dst, Ctx);
    }
    if (fbulk_collect_into) {
        fbulk_collect_into->FSameLine = true;
        fbulk_collect_into->Dump(Dst, Ctx);
    }
    if (f_RW_LIMIT) {
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + PadText(KW("LIMIT"), W, left) + u' ');
        if (fexpression) {
            _xmlNode* el = XMLElAddChild(Dst, &Ctx, QStringLiteral("limit"));
            static_cast<TSTNode*>(fexpression)->Dump(Dst, Ctx, el);
        }
    }
    Epilogue();
}

// --- Topen_statement

void Topen_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(nullptr);
    if (stmtdump::Flowchart(this, Dst, &Ctx)) {
        QString target = fname ? fname->AsString2() : QString();
        if (fsimple_name)
            target = fsimple_name->AsString() + u'.' + target;
        const QString code = QStringLiteral("OPEN ") + target;
        FlowchartCodeBox(this, Dst, Ctx, code + u';', code.left(10));
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    _xmlNode* cursorEl = XMLElAddChild(Dst, &Ctx, QStringLiteral("cursor"));
    if (f_RW_OPEN)
        Append(Dst, KW("OPEN") + u' ');
    QString cursor;
    if (fsimple_name) {
        cursor = fsimple_name->AsString();
        static_cast<TSTNode*>(fsimple_name)->Dump(Dst, Ctx, cursorEl);
    }
    Append(Dst, f_lit0);
    if (fname) {
        const TTokenPosition namePos = CurrentOutputPosition(Dst);
        static_cast<TSTNode*>(fname)->Dump(Dst, Ctx, cursorEl);
        if (Tsimple_name* id = CursorIdentifier(fname)) {
            cursor = id->f__IDENTIFIER;
            TrackCursorState(this, cursor, TCursorStatement::Open, Dst, Ctx, namePos);
            ApplyIdentifierCaseExceptions(cursor, id);
            if (CurrentOptions().NT_Identifier_Flag)
                CheckCursorName(this, fname, Dst, Ctx, cursor, namePos);
        }
    }
    AddStat(this, Dst, Ctx, wcCursor, 2, f_Dst_Pos, QStringLiteral("OPEN (Explicit cursor OPENs)"),
            QStringLiteral("OPEN ") + cursor);
    Epilogue();
}

// --- Topen_for_statement

void Topen_for_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    MeasuredFlowchartBox(this, Dst, Ctx, true);
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_OPEN)
        Append(Dst, KW("OPEN") + u' ');
    if (fsimple_name) {
        const TTokenPosition namePos = CurrentOutputPosition(Dst);
        fsimple_name->XMLInheritParentEl(Dst, &Ctx);
        fsimple_name->Dump(Dst, Ctx);
        TrackCursorState(fsimple_name, fsimple_name->f__IDENTIFIER, TCursorStatement::Open, Dst, Ctx, namePos);
    }
    if (f_RW_FOR)
        Append(Dst, u' ' + KW("FOR"));
    AddStat(this, Dst, Ctx, wcCursor, 3, f_Dst_Pos, QStringLiteral("OPEN FOR"), GetLastLineTrimmed(Dst));
    bool isQuery = false;
    if (fexpression) {
        const int est = fexpression->GetEstLen(Ctx);
        isQuery = HoldsQuery(fexpression);
        const int saved = Ctx.gOrigin;
        Ctx.gOrigin = Ctx.gIdent + 2;
        const int last = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
        if (isQuery || int(CurrentOptions().RightMargin) < last + est + 1)
            NewLine(Dst, IndentText(Ctx, 4, 2));
        else
            Append(Dst, QStringLiteral(" "));
        fexpression->setXMLElementTagNameOverride(QStringLiteral("for_expression"));
        fexpression->Dump(Dst, Ctx);
        Ctx.gOrigin = saved;
    }
    if (!isQuery && f_Dst_Pos.y > 0)
        stmtdump::Finding(this, Dst, &Ctx, kDynamicSql, f_Dst_Pos,
                          JoinLinesRange(Dst, f_Dst_Pos.y - 1, Dst.count() - 1));
    if (f_RW_USING)
        NewLine(Dst, IndentText(Ctx, 4, 2) + KW("USING") + u' ');
    if (fvalue_s) {
        fvalue_s->setXMLElementTagNameOverride(QStringLiteral("using"));
        fvalue_s->Dump(Dst, Ctx);
    }
    Epilogue();
}

// --- Topen_for_using

void Topen_for_using::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    MeasuredFlowchartBox(this, Dst, Ctx, true);
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_OPEN)
        Append(Dst, KW("OPEN") + u' ');
    stmtdump::DumpOpt(fsimple_name, Dst, Ctx);
    AddStat(this, Dst, Ctx, wcCursor, 4, f_Dst_Pos, QStringLiteral("OPEN FOR USING"), GetLastLineTrimmed(Dst));
    if (f_RW_FOR)
        Append(Dst, u' ' + KW("FOR") + u' ');
    if (fexpr) {
        fexpr->setXMLElementTagNameOverride(QStringLiteral("for_expression"));
        fexpr->Dump(Dst, Ctx);
    }
    if (f_RW_USING)
        Append(Dst, u' ' + KW("USING"));
    if (fvalue_s) {
        AppendSpaceToLastLine(Dst);
        fvalue_s->setXMLElementTagNameOverride(QStringLiteral("using"));
        fvalue_s->Dump(Dst, Ctx);
    }
    Epilogue();
}

// --- Tclose_statement

void Tclose_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(nullptr);
    if (stmtdump::Flowchart(this, Dst, &Ctx)) {
        const QString code = QStringLiteral("CLOSE ") + (fcompound_name ? fcompound_name->AsString() : QString());
        FlowchartCodeBox(this, Dst, Ctx, code + u';', code.left(10));
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_CLOSE)
        Append(Dst, KW("CLOSE") + u' ');
    if (fcompound_name) {
        const TTokenPosition namePos = CurrentOutputPosition(Dst);
        fcompound_name->Dump(Dst, Ctx);
        TrackCursorState(this, fcompound_name->AsString(), TCursorStatement::Close, Dst, Ctx, namePos);
    }
    AddStat(this, Dst, Ctx, wcCursor, 6, f_Dst_Pos, QStringLiteral("CLOSE (Explicit cursor CLOSEs)"),
            GetLastLineTrimmed(Dst));
    Epilogue();
}

} // namespace tw
