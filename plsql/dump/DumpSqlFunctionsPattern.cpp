// MATCH_RECOGNIZE: the clause box with its parts, the pattern grammar
// (alternatives, terms, factors, primaries, quantifiers), SUBSET and DEFINE.
#include "plsql/dump/DumpSqlFunctions.h"

namespace tw {

using namespace dumpsf;

namespace {
const TJoin& BarJoin()
{
    static const TJoin j{QStringLiteral(" | "), QStringLiteral(" |"), QStringLiteral("|"), QStringLiteral("| ")};
    return j;
}
const TJoin& BlankJoin()
{
    static const TJoin j{QStringLiteral(" "), QString(), QString(), QString(), false};
    return j;
}
QString NameText(Tsimple_name* N) { return N ? N->AsString() : QString(); }
} // namespace

void Trow_pattern_clause::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const int origin = Ctx.gOrigin;
    const int step = ClauseStep();
    NewLine(Dst, Sp(Ctx.gOrigin));
    XMLDumpEl(Dst, &Ctx, nullptr);
    Append(Dst, KW(QStringLiteral("MATCH_RECOGNIZE")));
    Open(Dst);
    Ctx.gOrigin += step;
    Box(f_row_pattern_partition_by_opt, Dst, Ctx);
    if (f_order_by_opt && f_order_by_opt->f_order_by) {
        const bool partitioned =
            f_row_pattern_partition_by_opt && f_row_pattern_partition_by_opt->f_query_partition_clause;
        // Without PARTITION BY the clause starts its own line, as every other part does.
        if (!partitioned || f_order_by_opt->GetEstLen(Ctx) + LastLen(Dst) >= RightMargin())
            NewLine(Dst, Sp(Ctx.gOrigin));
        f_order_by_opt->Dump_box(Dst, Ctx);
    }
    Box(f_row_pattern_measures_opt, Dst, Ctx);
    Box(f_row_pattern_rows_per_match_opt, Dst, Ctx);
    Box(f_row_pattern_skip_to_opt, Dst, Ctx);
    NewLine(Dst, Sp(Ctx.gOrigin) + KW(QStringLiteral("PATTERN")) + u' ' + u'(');
    Ctx.gOrigin += step;
    Box(f_row_pattern, Dst, Ctx);
    Ctx.gOrigin -= step;
    Close(Dst);
    Box(f_row_pattern_subset_clause_opt, Dst, Ctx);
    NewLine(Dst, Sp(Ctx.gOrigin) + KW(QStringLiteral("DEFINE")) + u' ');
    Ctx.gOrigin += step;
    Box(f_row_pattern_definition_list, Dst, Ctx);
    Ctx.gOrigin = origin;
    const QString close = AddCloseParenthesis(Dst);
    NewLine(Dst, Sp(Ctx.gOrigin) + close);
    Epilogue();
}

void Trow_pattern_partition_by_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_query_partition_clause) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Ctx.gOrigin += ClauseStep();
        f_query_partition_clause->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Torder_by_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_order_by) {
        XMLInheritParentEl(Dst, &Ctx);
        AppendSpaceToLastLine(Dst);
        Ctx.gOrigin += ClauseStep();
        Ctx.gListStyle = int(Opt().SelectWrapListsTOG);
        Ctx.auxOrigin = LastLen(Dst);
        f_order_by->f_same_line_flag = true;
        f_order_by->f_lead_space_flag = false;
        f_order_by->Dump3(Dst, Ctx);
    }
    Epilogue();
}

int Torder_by_opt::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = f_order_by ? f_order_by->GetEstLen(Ctx) : 0;
    return FEstLenCached;
}

void Trow_pattern_measures_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_row_pattern_measures_columns && f_row_pattern_measures_columns->ItemCount() > 0) {
        Ctx.gListStyle = int(Opt().SelectWrapListsTOG);
        NewLine(Dst, Sp(Ctx.gOrigin));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Append(Dst, KW(QStringLiteral("MEASURES")) + u' ');
        Ctx.gOrigin += ClauseStep();
        NewLine(Dst, Sp(Ctx.gOrigin));
        f_row_pattern_measures_columns->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

void Trow_pattern_measures_columns::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpFlowList<Trow_pattern_measures_column>(this, Dst, Ctx, CommaJoin());
    Epilogue();
}

int Trow_pattern_measures_columns::GetEstLen(TContextRec& Ctx)
{
    return ListEstLen<Trow_pattern_measures_column>(this, Ctx, 2, FEstLenCached);
}

void Trow_pattern_measures_column::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    TContextRec c = Ctx;
    c.gOrigin += ClauseStep();
    Plain(f_expr, Dst, c);
    if (f_RW_AS > 0)
        Append(Dst, u' ' + KW(QStringLiteral("AS")));
    if (!f_alias_ident.isEmpty()) {
        Append(Dst, u' ' + ApplyIdentifierCase(f_alias_ident));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("c_alias"), f_alias_ident);
    }
    Epilogue();
}

int Trow_pattern_measures_column::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = (f_expr ? f_expr->GetEstLen() : 0) + Len(f_alias_ident) + 4;
    return FEstLenCached;
}

void Trow_pattern_rows_per_match_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_rows > 0) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_rows == KW_ONE) {
            Append(Dst, KW(QStringLiteral("ONE")) + u' ' + KW(QStringLiteral("ROW")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("one row"));
        } else {
            Append(Dst, KW(QStringLiteral("ALL")) + u' ' + KW(QStringLiteral("ROWS")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("all rows"));
        }
        Append(Dst, KW(QStringLiteral("PER")) + u' ' + KW(QStringLiteral("MATCH")) + u' ');
    }
    Epilogue();
}

void Trow_pattern_skip_to_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_row > 0 || f_variable_name) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Append(Dst, KW(QStringLiteral("AFTER")) + u' ' + KW(QStringLiteral("MATCH")) + u' ' + KW(QStringLiteral("SKIP")) +
                        u' ');
        if (f_variable_name) {
            const bool first = f_row == KW_FIRST;
            Append(Dst, KW(QStringLiteral("TO")) + u' ' + KW(first ? QStringLiteral("FIRST") : QStringLiteral("LAST")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), first ? QStringLiteral("to first") : QStringLiteral("to last"));
            f_variable_name->Dump(Dst, Ctx);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("variable_name"), f_variable_name->AsString());
        } else if (f_row == KW_NEXT) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("to next row"));
            Append(Dst, KW(QStringLiteral("TO")) + u' ' + KW(QStringLiteral("NEXT")) + u' ' + KW(QStringLiteral("ROW")));
        } else if (f_row == KW_LAST) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("past last row"));
            Append(Dst, KW(QStringLiteral("PAST")) + u' ' + KW(QStringLiteral("LAST")) + u' ' + KW(QStringLiteral("ROW")));
        }
    }
    Epilogue();
}

// ---- the pattern

void Trow_pattern::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpFlowList<Trow_pattern_term>(this, Dst, Ctx, BarJoin());
    Epilogue();
}

int Trow_pattern::GetEstLen(TContextRec& Ctx)
{
    return ListEstLen<Trow_pattern_term>(this, Ctx, 3, FEstLenCached);
}

void Trow_pattern_term::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpFlowList<Trow_pattern_factor>(this, Dst, Ctx, BlankJoin());
    Epilogue();
}

int Trow_pattern_term::GetEstLen(TContextRec& Ctx)
{
    return ListEstLen<Trow_pattern_factor>(this, Ctx, 1, FEstLenCached);
}

void Trow_pattern_factor::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Box(f_row_pattern_primary, Dst, Ctx);
    Box(f_row_pattern_quantifier, Dst, Ctx);
    Epilogue();
}

int Trow_pattern_factor::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = (f_row_pattern_primary ? f_row_pattern_primary->GetEstLen(Ctx) : 0) +
                        (f_row_pattern_quantifier ? f_row_pattern_quantifier->GetEstLen(Ctx) : 0);
    return FEstLenCached;
}

void Trow_pattern_primary::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_simple_name) {
        DumpTagged(f_simple_name, QStringLiteral("variable_name"), Dst, Ctx);
    } else if (!f_position.isEmpty()) {
        Append(Dst, f_position);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("position"), f_position);
    } else if (f_row_pattern_permute) {
        f_row_pattern_permute->Dump_box(Dst, Ctx);
    } else {
        Append(Dst, f_left_bracket);
        if (f_row_pattern)
            f_row_pattern->Dump_box(Dst, Ctx);
        else
            Append(Dst, QStringLiteral(" "));
        Append(Dst, f_right_bracket);
    }
    Epilogue();
}

int Trow_pattern_primary::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0) {
        if (f_simple_name)
            FEstLenCached = Len(NameText(f_simple_name));
        else if (!f_position.isEmpty())
            FEstLenCached = Len(f_position);
        else if (f_row_pattern_permute)
            FEstLenCached = f_row_pattern_permute->GetEstLen(Ctx);
        else
            FEstLenCached = Len(f_left_bracket) + (f_row_pattern ? f_row_pattern->GetEstLen(Ctx) : 1) +
                            Len(f_right_bracket);
    }
    return FEstLenCached;
}

void Trow_pattern_permute::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Append(Dst, KW(QStringLiteral("PERMUTE")) + u' ');
    Open(Dst);
    Ctx.gOrigin += ClauseStep();
    Box(f_row_pattern_comma_list, Dst, Ctx);
    Close(Dst);
    Epilogue();
}

int Trow_pattern_permute::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = (f_row_pattern_comma_list ? f_row_pattern_comma_list->GetEstLen(Ctx) : 0) + 8;
    return FEstLenCached;
}

void Trow_pattern_comma_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpFlowList<Trow_pattern>(this, Dst, Ctx, CommaJoin());
    Epilogue();
}

int Trow_pattern_comma_list::GetEstLen(TContextRec& Ctx)
{
    return ListEstLen<Trow_pattern>(this, Ctx, 2, FEstLenCached);
}

void Trow_pattern_quantifier::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    // An exclusion marks the factor's element; it has none of its own.
    if (f_row_pattern)
        XMLInheritParentEl(Dst, &Ctx);
    else
        XMLDumpEl(Dst, &Ctx, nullptr);
    if (!f_mask.isEmpty()) {
        Append(Dst, f_mask);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("quantifier_mask"), f_mask);
    }
    if (!f_left_bracket.isEmpty())
        OpenBracket(Dst, f_left_bracket);
    if (f_row_pattern) {
        f_row_pattern->Dump_box(Dst, Ctx);
    } else {
        if (!f_numeric_lit_1.isEmpty()) {
            Append(Dst, f_numeric_lit_1);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("iterations_min"), f_numeric_lit_1);
        }
        Append(Dst, f_numeric_lit_sep);
        if (!f_numeric_lit_2.isEmpty()) {
            Append(Dst, f_numeric_lit_2);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("iterations_max"), f_numeric_lit_2);
        }
    }
    if (!f_right_bracket.isEmpty())
        CloseBracket(Dst, f_right_bracket);
    if (!f_reluctant.isEmpty()) {
        Append(Dst, f_reluctant);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("reluctant"), QStringLiteral("true"));
    }
    Epilogue();
}

int Trow_pattern_quantifier::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = Len(f_mask) + (f_left_bracket.isEmpty() ? 0 : Len(f_left_bracket) + 1) +
                        Len(f_numeric_lit_1) + Len(f_numeric_lit_sep) + Len(f_numeric_lit_2) +
                        (f_row_pattern ? f_row_pattern->GetEstLen(Ctx) : 0) +
                        (f_right_bracket.isEmpty() ? 0 : Len(f_right_bracket) + 1) + Len(f_reluctant);
    return FEstLenCached;
}

// ---- SUBSET and DEFINE

void Trow_pattern_subset_clause_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_row_pattern_subset_items && f_row_pattern_subset_items->ItemCount() > 0) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Append(Dst, KW(QStringLiteral("SUBSET")) + u' ');
        Ctx.gOrigin += ClauseStep();
        f_row_pattern_subset_items->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

void Trow_pattern_subset_items::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpFlowList<Trow_pattern_subset_item>(this, Dst, Ctx, CommaJoin());
    Epilogue();
}

void Trow_pattern_subset_item::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpTagged(f_variable_name, QStringLiteral("variable_name"), Dst, Ctx);
    Append(Dst, QStringLiteral(" = "));
    Open(Dst);
    if (f_variable_name_list) {
        f_variable_name_list->setXMLElementTagNameOverride(QStringLiteral("variable_names"));
        TContextRec c = Ctx;
        c.gOrigin += ClauseStep();
        f_variable_name_list->Dump_box(Dst, c);
    }
    Close(Dst);
    Epilogue();
}

int Trow_pattern_subset_item::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = Len(NameText(f_variable_name)) +
                        (f_variable_name_list ? f_variable_name_list->GetEstLen(Ctx) : 0) + 3;
    return FEstLenCached;
}

void Trow_pattern_definition_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpFlowList<Trow_pattern_definition>(this, Dst, Ctx, CommaJoin());
    Epilogue();
}

void Trow_pattern_definition::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpTagged(f_variable_name, QStringLiteral("variable_name"), Dst, Ctx);
    // The text keeps AS as written in upper case, whatever the keyword case.
    Append(Dst, QStringLiteral(" AS "));
    TContextRec c = Ctx;
    c.gOrigin += ClauseStep();
    Plain(f_condition, Dst, c);
    Epilogue();
}

int Trow_pattern_definition::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0) {
        TMeasure m;
        const int cond = f_condition && f_condition->fexpression ? f_condition->fexpression->GetEstLen(Ctx) : 0;
        FEstLenCached = Len(NameText(f_variable_name)) + cond + 4;
    }
    return FEstLenCached;
}

} // namespace tw
