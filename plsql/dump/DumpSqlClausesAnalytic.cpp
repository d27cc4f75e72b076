// Analytic clauses: OVER, PARTITION BY, the windowing clause with its bounds,
// and KEEP (DENSE_RANK FIRST|LAST ORDER BY ...).
#include "plsql/dump/DumpSqlClausesSupport.h"
#include <libxml/tree.h>

namespace tw {

using namespace dumpc;

namespace {

int ExprEstLen(Texpr* E)
{
    return E ? E->GetEstLen() : 0;
}

// A window bound: UNBOUNDED PRECEDING|FOLLOWING or the offset of Trow_aux.
template <class N>
int WindowBoundEstLen(N* ABound, bool ADirection, TContextRec& Ctx)
{
    if (ABound->FEstLenCached < 0)
        ABound->FEstLenCached = (ABound->f_RW_UNBOUNDED ? 10 : 0) + (ADirection ? 10 : 0) +
                                (ABound->frow_aux ? ABound->frow_aux->GetEstLen(Ctx) : 0);
    return ABound->FEstLenCached;
}

template <class N>
void DumpWindowBound(N* ABound, bool ADirection, const char* AWord, rtl::StringList& Dst, TContextRec& Ctx)
{
    const QString word = QString::fromLatin1(AWord);
    ABound->XMLDumpEl(Dst, &Ctx, nullptr);
    if (ABound->f_RW_UNBOUNDED) {
        Append(Dst, KW(QStringLiteral("UNBOUNDED")) + u' ');
        ABound->XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("unbounded ") + word.toLower());
    }
    if (ADirection)
        Append(Dst, KW(word));
    if (ABound->frow_aux)
        ABound->frow_aux->Dump(Dst, Ctx);
}

} // namespace

int Tover_clause_opt::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached >= 0)
        return FEstLenCached;
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c = Ctx;
        Append(scratch, KW(QStringLiteral("OVER")));
        AddOpenParenthesesOpt(f_lit0, scratch);
        if (fanalytic_clause_opt)
            fanalytic_clause_opt->Dump(scratch, c);
        AddCloseParenthesesOpt(f_lit1, scratch);
    }
    FEstLenCached = SumOfLineLengths(scratch);
    return FEstLenCached;
}

void Tover_clause_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    if (Dst.count() > 0 && LastLen(Dst) + GetEstLen(Ctx) > Margin())
        NewLine(Dst, Sp(Ctx.gOrigin));
    else
        Append(Dst, QStringLiteral(" "));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_OVER)
        Append(Dst, KW(QStringLiteral("OVER")));
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fanalytic_clause_opt)
        fanalytic_clause_opt->Dump(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tanalytic_clause_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fquery_partition_clause) {
        fquery_partition_clause->Dump(Dst, Ctx);
        AssignPosition(fquery_partition_clause, Dst, &Ctx);
    }
    DumpOrderBySameLine(forder_by_clause, fquery_partition_clause != nullptr, Dst, Ctx);
    if (fwindowing_clause)
        fwindowing_clause->Dump(Dst, Ctx);
    Epilogue();
}

void Tquery_partition_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_PARTITION) {
        AppendSpaceToLastLine(Dst);
        XMLDumpEl(Dst, &Ctx, nullptr);
        Append(Dst, KW(QStringLiteral("PARTITION")));
    }
    if (f_RW_BY)
        Append(Dst, u' ' + KW(QStringLiteral("BY")) + u' ');
    if (f_parenthesized)
        Append(Dst, QStringLiteral("("));
    if (fexpr_s)
        fexpr_s->Dump_box(Dst, Ctx);
    if (f_parenthesized)
        Append(Dst, QStringLiteral(")"));
    Epilogue();
}

int Twindowing_clause::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached >= 0)
        return FEstLenCached;
    int r = (f_RW_ROWS ? 5 : 0) + (f_RW_RANGE ? 6 : 0) + (f_RW_BETWEEN ? 8 : 0) + (f_RW_UNBOUNDED ? 10 : 0) +
            (f_RW_PRECEDING ? 10 : 0) + (f_RW_AND ? 4 : 0);
    if (frow_preceding)
        r += frow_preceding->GetEstLen(Ctx);
    if (frow_following)
        r += frow_following->GetEstLen(Ctx);
    if (frow_aux1)
        r += frow_aux1->GetEstLen(Ctx);
    FEstLenCached = r;
    return r;
}

void Twindowing_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (LastLen(Dst) + GetEstLen(Ctx) > Margin())
        NewLine(Dst, Sp(Ctx.gOrigin));
    else
        AppendSpaceToLastLine(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ROWS) {
        Append(Dst, KW(QStringLiteral("ROWS")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("window"), QStringLiteral("rows"));
    }
    if (f_RW_RANGE) {
        Append(Dst, KW(QStringLiteral("RANGE")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("window"), QStringLiteral("range"));
    }
    if (f_RW_BETWEEN)
        Append(Dst, KW(QStringLiteral("BETWEEN")) + u' ');
    if (f_RW_UNBOUNDED) {
        XMLElSetAttr(Dst, &Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("start_point")), QStringLiteral("value"),
                     QStringLiteral("unbounded preceding"));
        Append(Dst, KW(QStringLiteral("UNBOUNDED")) + u' ');
    }
    if (f_RW_PRECEDING)
        Append(Dst, KW(QStringLiteral("PRECEDING")) + u' ');
    if (frow_preceding)
        frow_preceding->Dump(Dst, Ctx);
    if (f_RW_AND)
        Append(Dst, u' ' + KW(QStringLiteral("AND")) + u' ');
    if (frow_following)
        frow_following->Dump(Dst, Ctx);
    if (frow_aux1)
        frow_aux1->Dump(Dst, Ctx);
    // The short form ends at the current row.
    if (!f_RW_BETWEEN)
        XMLElSetAttr(Dst, &Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("end_point")), QStringLiteral("value"),
                     QStringLiteral("current row"));
    Epilogue();
}

int Trow_preceding::GetEstLen(TContextRec& Ctx)
{
    return WindowBoundEstLen(this, f_RW_PRECEDING, Ctx);
}

void Trow_preceding::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    DumpWindowBound(this, f_RW_PRECEDING, "PRECEDING", Dst, Ctx);
    Epilogue();
}

int Trow_following::GetEstLen(TContextRec& Ctx)
{
    return WindowBoundEstLen(this, f_RW_FOLLOWING, Ctx);
}

void Trow_following::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    DumpWindowBound(this, f_RW_FOLLOWING, "FOLLOWING", Dst, Ctx);
    Epilogue();
}

int Trow_aux::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = (frow_aux1 ? frow_aux1->GetEstLen(Ctx) : 0) + (frow_aux2 ? frow_aux2->GetEstLen(Ctx) : 0);
    return FEstLenCached;
}

void Trow_aux::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    // The bound's attributes land on the element of the bound.
    if (frow_aux1) {
        frow_aux1->XMLInheritParentEl(Dst, &Ctx);
        frow_aux1->Dump(Dst, Ctx);
    }
    if (frow_aux2) {
        frow_aux2->XMLInheritParentEl(Dst, &Ctx);
        frow_aux2->Dump(Dst, Ctx);
    }
    Epilogue();
}

int Trow_aux1::GetEstLen(TContextRec&)
{
    if (FEstLenCached < 0)
        FEstLenCached = (f_RW_CURRENT ? 8 : 0) + (f_RW_ROW ? 4 : 0) + ExprEstLen(fexpr) + (f_RW_PRECEDING ? 10 : 0);
    return FEstLenCached;
}

void Trow_aux1::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (node_cast<Twindowing_clause>(FParent))
        XMLDumpEl(Dst, &Ctx, nullptr);
    else
        XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_CURRENT) {
        Append(Dst, KW(QStringLiteral("CURRENT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("current row"));
    }
    if (f_RW_ROW)
        Append(Dst, KW(QStringLiteral("ROW")));
    if (fexpr) {
        fexpr->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("expression"));
    }
    if (f_RW_PRECEDING)
        Append(Dst, u' ' + KW(QStringLiteral("PRECEDING")));
    Epilogue();
}

int Trow_aux2::GetEstLen(TContextRec&)
{
    if (FEstLenCached < 0)
        FEstLenCached = ExprEstLen(fexpr) + (f_RW_FOLLOWING ? 10 : 0);
    return FEstLenCached;
}

void Trow_aux2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (node_cast<Twindowing_clause>(FParent))
        XMLDumpEl(Dst, &Ctx, nullptr);
    else
        XMLInheritParentEl(Dst, &Ctx);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("expression"));
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (f_RW_FOLLOWING)
        Append(Dst, u' ' + KW(QStringLiteral("FOLLOWING")));
    Epilogue();
}

void Tfirst_last_func_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_KEEP)
        Append(Dst, u' ' + KW(QStringLiteral("KEEP")));
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_RW_DENSE_RANK) {
        if (CanDoAnalysis(&Dst, &Ctx))
            CheckAndRegisterBuiltinReference(QStringLiteral("DENSE_RANK"), f_Dst_Pos);
        Append(Dst, KW(QStringLiteral("DENSE_RANK")));
    }
    if (f_RW_FIRST) {
        Append(Dst, u' ' + KW(QStringLiteral("FIRST")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("dense_rank"), QStringLiteral("first"));
    }
    if (f_RW_LAST) {
        Append(Dst, u' ' + KW(QStringLiteral("LAST")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("dense_rank"), QStringLiteral("last"));
    }
    DumpOrderBySameLine(forder_by_clause, true, Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    if (f_RW_OVER)
        NewLine(Dst, Sp(Ctx.gOrigin) + Sp(3) + KW(QStringLiteral("OVER")));
    if (fquery_partition_clause) {
        Append(Dst, QStringLiteral("("));
        // The partition clause stands beside "keep", not inside it.
        if (FXMLElement && FXMLElement->parent)
            fquery_partition_clause->XMLDumpEl(Dst, &Ctx, FXMLElement->parent);
        fquery_partition_clause->Dump(Dst, Ctx);
        Append(Dst, QStringLiteral(")"));
    }
    Epilogue();
}

} // namespace tw
