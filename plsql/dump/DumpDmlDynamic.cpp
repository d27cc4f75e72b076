// EXECUTE IMMEDIATE with its INTO, USING and RETURNING parts, bulk collect,
// and FORALL with its bounds and the one statement it drives.
#include "plsql/dump/DumpDmlSupport.h"

namespace tw {

using namespace dumpdml;

// ---- EXECUTE IMMEDIATE

void Texec_immediate_stmt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool main = CanDoAnalysis(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    const bool first = !_dump_done;
    AddLinearFlowchartItem(this, _dump_done, Dst, Ctx, false, [&](rtl::StringList& S) {
        TContextRec c = Ctx;
        Dump(S, c);
    });
    Prologue(nullptr);
    struct Guard {
        TSTNode* n;
        ~Guard() { n->Epilogue(); }
    } guard{this};
    int W = f_RW_EXECUTE ? 7 : 0;
    if (f_RW_IMMEDIATE)
        W = W + std::max(W, 9) + 1;
    Ctx.gSRWWidth = W;
    const int a = Ctx.gIdent;
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_EXECUTE)
        Append(Dst, KW(QStringLiteral("EXECUTE")));
    if (f_RW_IMMEDIATE)
        Append(Dst, u' ' + KW(QStringLiteral("IMMEDIATE")) + u' ');
    const bool analysis = main && first && TreeState().AnalysisEnabled;
    if (analysis)
        DmlStat(this, Dst, Ctx, kClusterDml, kDmlExecuteImmediate, QStringLiteral("EXECUTE IMMEDIATE"));
    if (fexpr) {
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        DumpUnder(fexpr, XMLElAddChild(Dst, &Ctx, QStringLiteral("dynamic_sql_stmt_expression")), Dst, c);
    }
    AppendSpaceToLastLine(Dst);
    TContextRec c = Ctx;
    c.gOrigin = a;
    if (finto_list2)
        finto_list2->Dump_box(Dst, c);
    if (Present(fusing_opt))
        fusing_opt->Dump(Dst, c);
    if (Present(freturning2_opt))
        freturning2_opt->Dump(Dst, c);
    // The finding quotes the whole statement on one line.
    if (analysis)
        RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleDynamicSql, f_Dst_Pos,
                                       JoinLinesRange(Dst, std::max(0, f_Dst_Pos.y - 1), Dst.count() - 1));
}

void Texec_immediate_stmt::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tdynamic_string::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!f_char_string2.isEmpty())
        Append(Dst, f_char_string2);
    if (fcompound_name)
        fcompound_name->Dump(Dst, Ctx);
    Epilogue();
}

void Tinto_list2::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (finto_list)
        finto_list->Dump_box(Dst, Ctx);
    if (fbulk_collect_into)
        fbulk_collect_into->Dump(Dst, Ctx);
    Epilogue();
}

void Tbulk_collect_into::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (FSameLine)
        AppendSpaceToLastLine(Dst);
    else
        NewLine(Dst, Sp(std::max(Ctx.gIdent, Ctx.gOrigin) + Ctx.gSRWWidth - 12));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_BULK)
        Append(Dst, KW(QStringLiteral("BULK")) + u' ');
    if (f_RW_COLLECT)
        Append(Dst, KW(QStringLiteral("COLLECT")) + u' ');
    if (finto_list) {
        TContextRec c = Ctx;
        c.gExprListActive = true;
        finto_list->FSameLine = FSameLine;
        finto_list->Dump_box(Dst, c);
        if (f_RW_BULK)
            finto_list->XMLElSetAttr(Dst, &Ctx, QStringLiteral("bulk_collect"), QStringLiteral("yes"));
    }
    Epilogue();
}

void Tusing_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    if (f_RW_USING)
        AddSRW(QStringLiteral("USING"), std::max(Ctx.gIdent, Ctx.gOrigin), int(Opt().SelectLeftAligned), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fbind_list)
        fbind_list->Dump(Dst, Ctx);
    Epilogue();
}

void Tbind_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int a = LastLen(Dst);
    int n = a;
    const int margin = int(Opt().RightMargin);
    for (TSTNode* arg = FirstItem(); arg; arg = NextItem(arg)) {
        if (margin - 10 < n)
            NewLine(Dst, Sp(a));
        arg->Dump(Dst, Ctx);
        n = LastLen(Dst);
        if (NextItem(arg))
            Append(Dst, QStringLiteral(", "));
    }
    Epilogue();
}

void Tbind_arg::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const QString mode = ModeText(fmode);
    if (!mode.isEmpty()) {
        Append(Dst, mode);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("mode"), UpperUnits(mode));
    }
    if (fexpression) {
        if (!mode.isEmpty())
            AppendSpaceToLastLine(Dst);
        fexpression->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Treturning2_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    const QString k = f_RW_RETURN ? QStringLiteral("RETURN") : QStringLiteral("RETURNING");
    AddSRW(k, std::max(Ctx.gIdent, Ctx.gOrigin), int(Opt().SelectLeftAligned), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("token"), k.toLower());
    if (f_RW_BULK)
        Append(Dst, KW(QStringLiteral("BULK")) + u' ');
    if (f_RW_COLLECT)
        Append(Dst, KW(QStringLiteral("COLLECT")) + u' ');
    if (finto_list) {
        finto_list->Dump_box(Dst, Ctx);
        if (f_RW_BULK)
            finto_list->XMLElSetAttr(Dst, &Ctx, QStringLiteral("bulk_collect"), QStringLiteral("yes"));
    }
    Epilogue();
}

// ---- FORALL

QString Tforall_statement::AsString()
{
    QString s = KW(QStringLiteral("FORALL")) + u' ';
    if (f_RW_IN)
        s += KW(QStringLiteral("IN")) + u' ';
    if (fbounds_clause)
        s += fbounds_clause->AsString();
    if (f_RW_SAVE && f_RW_EXCEPTIONS)
        s += u' ' + KW(QStringLiteral("SAVE EXCEPTIONS"));
    return s;
}

void Tforall_statement::AddToFlowchart(rtl::StringList& Dst, TContextRec& Ctx)
{
    TFlowchartCollection* fc = stmtdump::Flowchart(this, Dst, &Ctx);
    if (!fc || _dump_done)
        return;
    _dump_done = true;
    TFlowIterationInfo info;
    info.iteration_exists = true;
    info.iter_no = 2;
    info.iteration_code = AsString();
    fc->LOOP_Action_A1(GetStatementLabel(3), info, stmtdump::CodeLineMark(f_Dst_Pos, info.iteration_code.left(10)));
    SC_SetFlowchartPseudocode();
}

void Tforall_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    struct Guard {
        TSTNode* n;
        TContextRec& c;
        int ident;
        ~Guard()
        {
            c.gIdent = ident;
            n->Epilogue();
        }
    } guard{this, Ctx, Ctx.gIdent};
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_FORALL)
        Append(Dst, KW(QStringLiteral("FORALL")) + u' ');
    Ctx.gIdent += Step();
    const bool opens = !_dump_done && stmtdump::Flowchart(this, Dst, &Ctx);
    AddToFlowchart(Dst, Ctx);
    DmlStat(this, Dst, Ctx, kClusterDml, kDmlForAll, QStringLiteral("FOR ALL"));
    if (fsimple_name) {
        fsimple_name->XMLInheritParentEl(Dst, &Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("index"), fsimple_name->f__IDENTIFIER);
        fsimple_name->Dump(Dst, Ctx);
    }
    AppendSpaceToLastLine(Dst);
    if (f_RW_IN)
        Append(Dst, KW(QStringLiteral("IN")) + u' ');
    if (fbounds_clause) {
        TContextRec c = Ctx;
        fbounds_clause->Dump(Dst, c);
    }
    AppendSpaceToLastLine(Dst);
    if (f_RW_SAVE) {
        NewLine(Dst, Sp(Ctx.gIdent));
        Append(Dst, KW(QStringLiteral("SAVE")) + u' ');
        if (f_RW_EXCEPTIONS)
            Append(Dst, KW(QStringLiteral("EXCEPTIONS")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("save_exceptions"), QStringLiteral("yes"));
    }
    NewLine(Dst, Sp(Ctx.gIdent));
    if (fforall_allowed_stat) {
        TContextRec c = Ctx;
        c.gOrigin = Ctx.gIdent;
        fforall_allowed_stat->Dump(Dst, c);
    }
    if (opens)
        if (TFlowchartCollection* fc = stmtdump::Flowchart(this, Dst, &Ctx))
            fc->LOOP_Action_A2();
}

void Tforall_statement::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tforall_allowed_stat::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fdelete_statement)
        fdelete_statement->Dump_box(Dst, Ctx);
    if (finsert_statement)
        finsert_statement->Dump_box(Dst, Ctx);
    if (fupdate_statement)
        fupdate_statement->Dump_box(Dst, Ctx);
    if (fmerge_statement)
        fmerge_statement->Dump_box(Dst, Ctx);
    if (fexec_immediate_stmt)
        fexec_immediate_stmt->Dump(Dst, Ctx);
    Epilogue();
}

QString Tbounds_clause::AsString()
{
    if (!FAsStringCached.isEmpty())
        return FAsStringCached;
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c;
        Dump(scratch, c);
    }
    QStringList parts;
    for (int i = 0; i < scratch.count(); ++i) {
        const QString t = TrimText(scratch[i]);
        if (!t.isEmpty())
            parts << t;
    }
    FreeListObjects(scratch);
    FAsStringCached = TrimRightText(parts.join(u' '));
    return FAsStringCached;
}

void Tbounds_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (frange) {
        frange->Dump(Dst, Ctx);
        frange->XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("range"));
    }
    if (f_RW_INDICES) {
        Append(Dst, KW(QStringLiteral("INDICES")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("indices"));
    }
    if (f_RW_VALUES) {
        Append(Dst, KW(QStringLiteral("VALUES")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("values"));
    }
    if (f_RW_OF)
        Append(Dst, KW(QStringLiteral("OF")) + u' ');
    if (fname) {
        fname->setXMLElementTagNameOverride(f_RW_INDICES ? QStringLiteral("collection")
                                                         : QStringLiteral("index_collection"));
        fname->Dump(Dst, Ctx);
    }
    if (f_RW_BETWEEN) {
        NewLine(Dst, Sp(Ctx.gIdent) + KW(QStringLiteral("BETWEEN")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("between"), QStringLiteral("yes"));
    }
    if (fsimple_expression1) {
        fsimple_expression1->setXMLElementTagNameOverride(QStringLiteral("lower_bound"));
        fsimple_expression1->Dump(Dst, Ctx);
    }
    if (f_RW_AND)
        Append(Dst, u' ' + KW(QStringLiteral("AND")) + u' ');
    if (fsimple_expression2) {
        fsimple_expression2->setXMLElementTagNameOverride(QStringLiteral("upper_bound"));
        fsimple_expression2->Dump(Dst, Ctx);
    }
    Epilogue();
}

} // namespace tw
