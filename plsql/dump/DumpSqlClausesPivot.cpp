// PIVOT and UNPIVOT of a table reference: aggregate list, FOR and IN clauses,
// value columns and their mappings to literals.
#include "plsql/dump/DumpSqlClausesSupport.h"

namespace tw {

using namespace dumpc;

namespace {

// A FOR or IN keyword that would start near the right margin moves to a new
// line one column left of the origin.
void MarginBreak(rtl::StringList& Dst, const TContextRec& Ctx)
{
    if (LastLen(Dst) + 6 >= Margin())
        NewLine(Dst, Sp(Ctx.gOrigin - 1));
}

} // namespace

void Tpivot_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_PIVOT)
        NewLine(Dst, Sp(Ctx.gOrigin) + KW(QStringLiteral("PIVOT")) + u' ');
    if (f_RW_XML) {
        Append(Dst, KW(QStringLiteral("XML")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("xml"), QStringLiteral("yes"));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_pivot_aggr_funcs_s)
        f_pivot_aggr_funcs_s->Dump_box(Dst, Ctx);
    if (f_pivot_for_clause)
        f_pivot_for_clause->Dump(Dst, Ctx);
    if (f_pivot_in_clause)
        f_pivot_in_clause->Dump(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tpivot_aggr_funcs_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump_box(Dst, Ctx);
}

void Tpivot_aggr_funcs_s::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpFlowingItems(this, true, Dst, Ctx);
    Epilogue();
}

int Tpivot_aggr_funcs_s::GetEstLen(TContextRec& Ctx)
{
    return EstimateItems(this, FEstLenCached, Ctx);
}

void Tpivot_aggr_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_sql_func_ref)
        f_sql_func_ref->Dump(Dst, Ctx);
    if (f_t_alias)
        f_t_alias->Dump(Dst, Ctx);
    Epilogue();
}

void Tpivot_for_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    MarginBreak(Dst, Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_FOR)
        Append(Dst, u' ' + KW(QStringLiteral("FOR")) + u' ');
    if (f_compound_name)
        f_compound_name->Dump(Dst, Ctx);
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_c_name_list)
        f_c_name_list->Dump_box(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tpivot_in_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    MarginBreak(Dst, Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_IN)
        Append(Dst, u' ' + KW(QStringLiteral("IN")) + u' ');
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_pivot_in_clause_any_s)
        f_pivot_in_clause_any_s->Dump_box(Dst, Ctx);
    if (f_subquery)
        f_subquery->Dump(Dst, Ctx);
    if (f_pivot_in_clause_element_s)
        f_pivot_in_clause_element_s->Dump_box(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tpivot_in_clause_any_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump_box(Dst, Ctx);
}

void Tpivot_in_clause_any_s::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpFlowingItems(this, false, Dst, Ctx);
    Epilogue();
}

int Tpivot_in_clause_any_s::GetEstLen(TContextRec&)
{
    if (FEstLenCached < 0)
        FEstLenCached = 5 * ItemCount() - 2;
    return FEstLenCached;
}

void Tpivot_in_clause_any::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_ANY) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        Append(Dst, KW(QStringLiteral("ANY")));
    }
    Epilogue();
}

void Tpivot_in_clause_element_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump_box(Dst, Ctx);
}

void Tpivot_in_clause_element_s::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpFlowingItems(this, true, Dst, Ctx);
    Epilogue();
}

int Tpivot_in_clause_element_s::GetEstLen(TContextRec& Ctx)
{
    return EstimateItems(this, FEstLenCached, Ctx);
}

void Tpivot_in_clause_element::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_expr_x)
        f_expr_x->Dump(Dst, Ctx);
    if (f_t_alias)
        f_t_alias->Dump(Dst, Ctx);
    Epilogue();
}

void Tunpivot_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_UNPIVOT)
        NewLine(Dst, Sp(Ctx.gOrigin) + KW(QStringLiteral("UNPIVOT")) + u' ');
    if (f_RW_INCLUDE) {
        Append(Dst, KW(QStringLiteral("INCLUDE")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("nulls"), QStringLiteral("include"));
    }
    if (f_RW_EXCLUDE) {
        Append(Dst, KW(QStringLiteral("EXCLUDE")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("nulls"), QStringLiteral("exclude"));
    }
    if (f_RW_NULLS)
        Append(Dst, KW(QStringLiteral("NULLS")) + u' ');
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_unpivot_columns)
        f_unpivot_columns->Dump(Dst, Ctx);
    if (f_pivot_for_clause)
        f_pivot_for_clause->Dump(Dst, Ctx);
    if (f_unpivot_in_clause)
        f_unpivot_in_clause->Dump(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tunpivot_columns::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_compound_name)
        f_compound_name->Dump(Dst, Ctx);
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_c_name_list)
        f_c_name_list->Dump_box(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tunpivot_in_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    MarginBreak(Dst, Ctx);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_IN)
        Append(Dst, u' ' + KW(QStringLiteral("IN")) + u' ');
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_unpivot_in_clause_element_s)
        f_unpivot_in_clause_element_s->Dump_box(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tunpivot_in_clause_element_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump_box(Dst, Ctx);
}

void Tunpivot_in_clause_element_s::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpFlowingItems(this, true, Dst, Ctx);
    Epilogue();
}

int Tunpivot_in_clause_element_s::GetEstLen(TContextRec& Ctx)
{
    return EstimateItems(this, FEstLenCached, Ctx);
}

void Tunpivot_in_clause_element::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_unpivot_columns)
        f_unpivot_columns->Dump(Dst, Ctx);
    if (f_RW_AS)
        Append(Dst, u' ' + KW(QStringLiteral("AS")) + u' ');
    if (f_unpivot_map_literals)
        f_unpivot_map_literals->Dump(Dst, Ctx);
    Epilogue();
}

void Tunpivot_map_literals::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_literal)
        f_literal->Dump(Dst, Ctx);
    if (f_expr_x)
        f_expr_x->Dump(Dst, Ctx);
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_literals_list)
        f_literals_list->Dump_box(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tliterals_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump_box(Dst, Ctx);
}

void Tliterals_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpFlowingItems(this, true, Dst, Ctx);
    Epilogue();
}

int Tliterals_list::GetEstLen(TContextRec& Ctx)
{
    return EstimateItems(this, FEstLenCached, Ctx);
}

} // namespace tw
