// SELECT ... INTO and a query used as a statement, with its set operators.
#include "plsql/dump/DumpDmlSupport.h"

namespace tw {

using namespace dumpdml;

// ---- the statement with set operators

void Tselect_statement_2::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    struct Guard {
        TSTNode* n;
        ~Guard() { n->Epilogue(); }
    } guard{this};
    StorePositionMark(this, Dst, Ctx, 0);
    AddToFlowchart(Dst, Ctx);
    const bool setOperation = f_RW_UNION || f_RW_INTERSECT || f_RW_MINUS;
    if (setOperation)
        XMLDumpEl(Dst, &Ctx, nullptr);
    else
        XMLInheritParentEl(Dst, &Ctx);
    if (fselect_statement)
        fselect_statement->Dump_box(Dst, Ctx);
    QString op;
    if (f_RW_UNION) {
        NewLine(Dst, Sp(Ctx.gIdent) + KW(QStringLiteral("UNION")));
        op = QStringLiteral("UNION");
        if (f_RW_ALL) {
            Append(Dst, u' ' + KW(QStringLiteral("ALL")));
            op = QStringLiteral("UNION ALL");
        }
    } else if (f_RW_INTERSECT) {
        NewLine(Dst, Sp(Ctx.gIdent) + KW(QStringLiteral("INTERSECT")));
        op = QStringLiteral("INTERSECT");
    } else if (f_RW_MINUS) {
        NewLine(Dst, Sp(Ctx.gIdent) + KW(QStringLiteral("MINUS")));
        op = QStringLiteral("MINUS");
    }
    if (!op.isEmpty() && fselect_statement)
        fselect_statement->XMLElSetAttr(Dst, &Ctx, QStringLiteral("query_set_operator"), op);
    if (fquery_expr) {
        TContextRec c = Ctx;
        NewLine(Dst, Sp(Ctx.gIdent));
        c.gOrigin = LastLen(Dst);
        fquery_expr->Dump_box(Dst, c);
    }
}

void Tselect_statement_2::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tselect_statement_2::AddToFlowchart(rtl::StringList& Dst, TContextRec& Ctx)
{
    AddLinearFlowchartItem(this, _dump_done, Dst, Ctx, true, [&](rtl::StringList& S) { Dump_box(S, Ctx); });
}

void Tselect_statement_2::GetTraceValuesAfter(rtl::StringList& AList, QString& ACaption)
{
    ACaption = QStringLiteral("INTO values");
    if (fselect_statement && fselect_statement->finto_list && fselect_statement->finto_list->fexpr_s)
        fselect_statement->finto_list->fexpr_s->GetAsList(AList);
}

// ---- SELECT ... INTO

void Tselect_statement::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLDumpEl(Dst, &Ctx, nullptr);
    Prologue(nullptr);
    struct Guard {
        TSTNode* n;
        ~Guard() { n->Epilogue(); }
    } guard{this};
    const TOptionRec& Op = Opt();
    const int a = Ctx.gIdent;
    if (Present(fwith_clause)) {
        TContextRec c = Ctx;
        fwith_clause->Dump(Dst, c);
    }
    const int d = fdistinct_opt ? std::max(0, fdistinct_opt->GetMaxLen()) : 0;
    int W = (f_RW_SELECT ? 6 : 0) + d;
    if (ftable_expr)
        W = std::max(W, ftable_expr->GetMaxLen());
    Ctx.gSRWWidth = W;
    if (IsMainDump(&Dst, &Ctx)) {
        TTokenPosition p = CurrentOutputPosition(Dst);
        if (!Op.SelectLeftAligned)
            p.x += std::max(0, W - 6);
        f_Dst_Pos = p;
    }
    if (f_RW_SELECT)
        Append(Dst, Pad(KW(QStringLiteral("SELECT")), W - d, Op.SelectLeftAligned) + u' ');
    if (fdistinct_opt) {
        TContextRec c = Ctx;
        fdistinct_opt->Dump(Dst, c);
    }
    DmlStat(this, Dst, Ctx, kClusterDml, kDmlSelectInto, QStringLiteral("SELECT INTO"));
    if (fselection) {
        TContextRec c = Ctx;
        c.gListStyle = int(Op.SelectWrapListsSI);
        c.gOrigin = LastLen(Dst);
        fselection->Dump_box(Dst, c);
    }
    Ctx.gOrigin = a;
    if (f_RW_BULK) {
        NewLine(Dst, Sp(a) + Pad(KW(QStringLiteral("BULK")), W, Op.SelectLeftAligned) + u' ');
        if (f_RW_COLLECT)
            Append(Dst, KW(QStringLiteral("COLLECT")) + u' ');
    }
    if (finto_list) {
        TContextRec c = Ctx;
        c.gListStyle = int(Op.SelectWrapListsSI);
        finto_list->Dump_box(Dst, c);
        if (f_RW_BULK)
            finto_list->XMLElSetAttr(Dst, &Ctx, QStringLiteral("bulk_collect"), QStringLiteral("yes"));
    }
    Ctx.gOrigin = a;
    if (ftable_expr)
        ftable_expr->Dump_box(Dst, Ctx);
}

} // namespace tw
