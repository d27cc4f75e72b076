// The MODEL clause: MODEL in the keyword column, its options, reference and
// main models, the column clauses and the RULES box with cell references and
// FOR loops. Box layout only; the plain Dump of these classes stays abstract.
#include "plsql/dump/DumpSqlFunctions.h"

namespace tw {

using namespace dumpsf;

void Tmodel_clause_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!f_empty) {
        // MODEL ends where the clause keywords of the query end.
        Ctx.gOrigin += Ctx.gSRWWidth - 5;
        NewLine(Dst, Sp(Ctx.gOrigin));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Append(Dst, KW(QStringLiteral("MODEL")));
        Ctx.gOrigin += ModelStep();
        Box(f_model_cell_reference_options_opt, Dst, Ctx);
        Box(f_model_return_rows_clause_opt, Dst, Ctx);
        Box(f_reference_models_opt, Dst, Ctx);
        Box(f_main_model, Dst, Ctx);
    }
    Epilogue();
}

void Tmodel_cell_reference_options_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!f_empty) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Box(f_model_cell_reference_options_nav, Dst, Ctx);
        if (f_model_cell_reference_options_unique) {
            if (f_model_cell_reference_options_nav)
                Append(Dst, QStringLiteral(" "));
            f_model_cell_reference_options_unique->Dump_box(Dst, Ctx);
        }
    }
    Epilogue();
}

void Tmodel_cell_reference_options_nav::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString word = KW(f_nav == KW_IGNORE ? QStringLiteral("IGNORE") : QStringLiteral("KEEP"));
    Append(Dst, word + u' ' + KW(QStringLiteral("NAV")));
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("nav"), word);
    Epilogue();
}

void Tmodel_cell_reference_options_unique::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString text = f_unique == KW_DIMENSION ? KW(QStringLiteral("DIMENSION"))
                                                  : KW(QStringLiteral("SINGLE")) + u' ' + KW(QStringLiteral("REFERENCE"));
    AppendSpaceToLastLine(Dst);
    Append(Dst, KW(QStringLiteral("UNIQUE")) + u' ' + text);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("unique"), text);
    Epilogue();
}

void Tmodel_return_rows_clause_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_rows) {
        XMLInheritParentEl(Dst, &Ctx);
        NewLine(Dst, Sp(Ctx.gOrigin));
        const QString word = KW(f_rows == KW_ALL ? QStringLiteral("ALL") : QStringLiteral("UPDATED"));
        Append(Dst, KW(QStringLiteral("RETURN")) + u' ' + word + u' ' + KW(QStringLiteral("ROWS")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("return_rows"), word);
    }
    Epilogue();
}

void Treference_models_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_reference_models) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        f_reference_models->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

void Treference_models::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        for (TSTNode* n = FirstItem(); n; n = NextItem(n))
            n->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

QString Tcommon_model::XMLGetElementTagName() const
{
    if (f_type == KW_REFERENCE)
        return QStringLiteral("reference_model");
    if (f_type == KW_MAIN)
        return QStringLiteral("main_model");
    return QStringLiteral("abstract_model");
}

void Tcommon_model::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const int I = ModelStep();
    const bool reference = f_type == KW_REFERENCE;
    const bool named = reference || (f_type == KW_MAIN && f_model_name);
    if (named)
        NewLine(Dst, Sp(Ctx.gOrigin));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (reference)
        Append(Dst, KW(QStringLiteral("REFERENCE")) + u' ');
    else if (named)
        Append(Dst, KW(QStringLiteral("MAIN")) + u' ');
    if (f_model_name) {
        f_model_name->Dump(Dst, Ctx);
        Ctx.gOrigin += I;
    }
    AppendSpaceToLastLine(Dst);
    if (reference) {
        Append(Dst, KW(QStringLiteral("ON")) + u' ');
        Open(Dst);
        Ctx.gOrigin += I;
        NewLine(Dst, Sp(Ctx.gOrigin));
        DumpBoxWritten(f_query_expr, Dst, Ctx);
        Ctx.gOrigin -= I;
        const QString close = AddCloseParenthesis(Dst);
        NewLine(Dst, Sp(Ctx.gOrigin) + close + u' ');
    }
    Box(f_model_column_clauses, Dst, Ctx);
    Box(f_model_cell_reference_options_opt, Dst, Ctx);
    Box(f_model_rules_clause, Dst, Ctx);
    Epilogue();
}

void Tmodel_column_clauses::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int I = ModelStep();
    Box(f_model_partition_by, Dst, Ctx);
    auto part = [&](const QString& AHead, Tvalue_expr_list* AList) {
        NewLine(Dst, Sp(Ctx.gOrigin) + AHead);
        Open(Dst);
        TContextRec c = Ctx;
        c.gOrigin += I;
        Box(AList, Dst, c);
        Close(Dst);
    };
    part(KW(QStringLiteral("DIMENSION")) + u' ' + KW(QStringLiteral("BY")) + u' ', f_dim_by);
    part(KW(QStringLiteral("MEASURES")) + u' ', f_meas);
    Epilogue();
}

void Tmodel_partition_by::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    NewLine(Dst, Sp(Ctx.gOrigin));
    XMLDumpEl(Dst, &Ctx, nullptr);
    Append(Dst, KW(QStringLiteral("PARTITION")) + u' ' + KW(QStringLiteral("BY")) + u' ');
    Open(Dst);
    if (f_columns) {
        f_columns->XMLInheritParentEl(Dst, &Ctx);
        TContextRec c = Ctx;
        c.gOrigin += ModelStep();
        f_columns->Dump_box(Dst, c);
    }
    Close(Dst);
    Epilogue();
}

void Tmodel_rules_clause::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const int I = ModelStep();
    NewLine(Dst, Sp(Ctx.gOrigin));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_rules)
        Append(Dst, KW(QStringLiteral("RULES")) + u' ');
    Box(f_model_rules_update_insert_opt, Dst, Ctx);
    if (f_model_rules_order_opt && !f_model_rules_order_opt->Empty()) {
        if (LastLen(Dst) + f_model_rules_order_opt->GetEstLen(Ctx) >= RightMargin())
            NewLine(Dst, Sp(Ctx.gOrigin + I));
        f_model_rules_order_opt->Dump_box(Dst, Ctx);
    }
    if (f_model_iterate_clause_opt) {
        if (!f_model_iterate_clause_opt->Empty()) {
            if (LastLen(Dst) + f_model_iterate_clause_opt->GetEstLen(Ctx) >= RightMargin())
                NewLine(Dst, Sp(Ctx.gOrigin + I));
            TContextRec c = Ctx;
            c.gOrigin += I;
            f_model_iterate_clause_opt->Dump_box(Dst, c);
        }
        NewLine(Dst, Sp(Ctx.gOrigin));
    }
    AppendSpaceToLastLine(Dst);
    Open(Dst);
    NewLine(Dst, Sp(Ctx.gOrigin + I));
    if (f_model_rules_assignment_list) {
        TContextRec c = Ctx;
        c.gOrigin += I;
        f_model_rules_assignment_list->Dump_box(Dst, c);
    }
    const QString close = AddCloseParenthesis(Dst);
    NewLine(Dst, Sp(Ctx.gOrigin) + close);
    Epilogue();
}

void Tmodel_rules_update_insert_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!Empty()) {
        XMLInheritParentEl(Dst, &Ctx);
        AppendSpaceToLastLine(Dst);
        QString text = KW(f_upsert == KW_UPDATE ? QStringLiteral("UPDATE") : QStringLiteral("UPSERT"));
        if (f_all)
            text += u' ' + KW(QStringLiteral("ALL"));
        Append(Dst, text);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("update_insert"), text);
    }
    Epilogue();
}

int Tmodel_rules_update_insert_opt::GetEstLen(TContextRec&)
{
    if (FEstLenCached < 0)
        FEstLenCached = Empty() ? 0 : f_all ? 10 : 6;
    return FEstLenCached;
}

void Tmodel_rules_order_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!Empty()) {
        XMLInheritParentEl(Dst, &Ctx);
        AppendSpaceToLastLine(Dst);
        const QString word = KW(f_order == KW_AUTOMATIC ? QStringLiteral("AUTOMATIC") : QStringLiteral("SEQUENTIAL"));
        Append(Dst, word + u' ' + KW(QStringLiteral("ORDER")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("order"), word);
    }
    Epilogue();
}

int Tmodel_rules_order_opt::GetEstLen(TContextRec&)
{
    if (FEstLenCached < 0)
        FEstLenCached = Empty() ? 0 : f_order == KW_AUTOMATIC ? 15 : 16;
    return FEstLenCached;
}

void Tmodel_iterate_clause_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!Empty()) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        AppendSpaceToLastLine(Dst);
        Append(Dst, KW(QStringLiteral("ITERATE")) + u' ');
        Open(Dst);
        f_iterations->Dump(Dst, Ctx);
        Close(Dst);
        if (f_condition) {
            AppendSpaceToLastLine(Dst);
            Append(Dst, KW(QStringLiteral("UNTIL")) + u' ');
            if (f_condition_parentheses)
                Open(Dst);
            f_condition->Dump(Dst, Ctx);
            if (f_condition_parentheses)
                Close(Dst);
        }
    }
    Epilogue();
}

int Tmodel_iterate_clause_opt::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0) {
        int len = 0;
        if (!Empty()) {
            const int count = f_iterations->GetMaxLen();
            len = (count >= 0 ? count : f_iterations->GetEstLen()) + 8;
            if (f_condition) {
                const int cond = f_condition->GetMaxLen();
                len += 6 + (f_condition_parentheses ? 4 : 0) + (cond >= 0 ? cond : MeasureDump(f_condition, Ctx));
            }
        }
        FEstLenCached = len;
    }
    return FEstLenCached;
}

void Tmodel_rules_assignment_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        DumpFlowList<Tmodel_rules_assignment>(this, Dst, Ctx, CommaJoin());
    }
    Epilogue();
}

int Tmodel_rules_assignment_list::GetEstLen(TContextRec& Ctx)
{
    return ListEstLen<Tmodel_rules_assignment>(this, Ctx, 2, FEstLenCached);
}

void Tmodel_rules_assignment::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int I = ModelStep();
    AppendSpaceToLastLine(Dst);
    Box(f_model_rules_update_insert_opt, Dst, Ctx);
    AppendSpaceToLastLine(Dst);
    Box(f_model_cell_reference, Dst, Ctx);
    if (f_order_by_opt) {
        TContextRec c = Ctx;
        c.gOrigin += I;
        f_order_by_opt->Dump_box(Dst, c);
    }
    AppendSpaceToLastLine(Dst);
    Append(Dst, QStringLiteral("= "));
    if (f_expr) {
        TContextRec c = Ctx;
        c.gOrigin += I;
        if (LastLen(Dst) + f_expr->GetEstLen() >= RightMargin())
            NewLine(Dst, Sp(c.gOrigin));
        f_expr->Dump(Dst, c);
    }
    Epilogue();
}

int Tmodel_rules_assignment::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0) {
        int len = 0;
        if (f_model_rules_update_insert_opt && !f_model_rules_update_insert_opt->Empty())
            len += f_model_rules_update_insert_opt->GetEstLen(Ctx) + 1;
        if (f_model_cell_reference)
            len += f_model_cell_reference->GetEstLen(Ctx) + 1;
        if (f_order_by_opt && f_order_by_opt->f_order_by)
            len += f_order_by_opt->GetEstLen(Ctx) + 1;
        if (f_expr)
            len += f_expr->GetEstLen() + 3;
        FEstLenCached = len;
    }
    return FEstLenCached;
}

void Tmodel_cell_reference::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    AppendSpaceToLastLine(Dst);
    if (f_compound_name)
        f_compound_name->Dump(Dst, Ctx);
    else
        Plain(f_sql_func_ref, Dst, Ctx);
    OpenBracket(Dst, QStringLiteral("["));
    TContextRec c = Ctx;
    c.gOrigin += ModelStep();
    Box(f_model_single_cell_references, Dst, c);
    Box(f_model_multi_column_for_loop, Dst, c);
    CloseBracket(Dst, QStringLiteral("]"));
    Epilogue();
}

int Tmodel_cell_reference::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0) {
        int len = f_compound_name ? Len(f_compound_name->AsString())
                  : f_sql_func_ref ? f_sql_func_ref->GetEstLen(Ctx)
                                   : 0;
        if (f_model_single_cell_references)
            len += f_model_single_cell_references->GetEstLen(Ctx);
        if (f_model_multi_column_for_loop)
            len += f_model_multi_column_for_loop->GetEstLen(Ctx);
        FEstLenCached = len + 2;
    }
    return FEstLenCached;
}

void Tmodel_single_cell_references::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        DumpFlowList<Tmodel_single_cell_reference>(this, Dst, Ctx, CommaJoin());
    }
    Epilogue();
}

int Tmodel_single_cell_references::GetEstLen(TContextRec& Ctx)
{
    return ListEstLen<Tmodel_single_cell_reference>(this, Ctx, 2, FEstLenCached);
}

void Tmodel_single_cell_reference::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Ctx.gOrigin += ModelStep();
    if (f_expr) {
        f_expr->Dump(Dst, Ctx);
    } else if (f_condition) {
        f_condition->Dump(Dst, Ctx);
    } else if (f_model_single_column_for_loop) {
        f_model_single_column_for_loop->Dump_box(Dst, Ctx);
    } else if (f_any) {
        Append(Dst, KW(QStringLiteral("ANY")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("any"), QStringLiteral("yes"));
    }
    Epilogue();
}

int Tmodel_single_cell_reference::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = f_expr ? f_expr->GetEstLen()
                        : f_condition ? MeasureDump(f_condition, Ctx)
                        : f_model_single_column_for_loop ? f_model_single_column_for_loop->GetEstLen(Ctx)
                                                         : 3;
    return FEstLenCached;
}

void Tmodel_single_column_for_loop::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (XMLElementTagNameOverride().isEmpty())
        setXMLElementTagNameOverride(QStringLiteral("single_column_for_loop"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    Append(Dst, KW(QStringLiteral("FOR")) + u' ');
    DumpTagged(f_dimension_column, QStringLiteral("dimension_column"), Dst, Ctx);
    AppendSpaceToLastLine(Dst);
    Box(f_model_single_column_for_loop_in, Dst, Ctx);
    Box(f_model_single_column_for_loop_from, Dst, Ctx);
    Epilogue();
}

int Tmodel_single_column_for_loop::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = 4 + (f_dimension_column ? Len(f_dimension_column->AsString()) : 0) +
                        (f_model_single_column_for_loop_in ? f_model_single_column_for_loop_in->GetEstLen(Ctx)
                         : f_model_single_column_for_loop_from ? f_model_single_column_for_loop_from->GetEstLen(Ctx)
                                                               : 0);
    return FEstLenCached;
}

void Tmodel_single_column_for_loop_in::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    AppendSpaceToLastLine(Dst);
    Append(Dst, KW(QStringLiteral("IN")) + u' ');
    Open(Dst);
    Ctx.gOrigin += ModelStep();
    if (f_expr_s) {
        f_expr_s->Dump_box(Dst, Ctx);
    } else if (f_query_expr) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        DumpBoxWritten(f_query_expr, Dst, Ctx);
        NewLine(Dst, Sp(Ctx.gOrigin));
    }
    Close(Dst);
    Epilogue();
}

int Tmodel_single_column_for_loop_in::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = 5 + (f_expr_s ? f_expr_s->GetEstLen(Ctx) : 0);
    return FEstLenCached;
}

void Tmodel_single_column_for_loop_from::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    AppendSpaceToLastLine(Dst);
    Ctx.gOrigin += ModelStep();
    if (f_like) {
        Append(Dst, KW(QStringLiteral("LIKE")) + u' ');
        DumpTagged(f_like, QStringLiteral("like"), Dst, Ctx);
        AppendSpaceToLastLine(Dst);
    }
    Append(Dst, KW(QStringLiteral("FROM")) + u' ');
    DumpTagged(f_from, QStringLiteral("from"), Dst, Ctx);
    AppendSpaceToLastLine(Dst);
    Append(Dst, KW(QStringLiteral("TO")) + u' ');
    DumpTagged(f_to, QStringLiteral("to"), Dst, Ctx);
    AppendSpaceToLastLine(Dst);
    const QString word = f_step == KW_INCREMENT ? QStringLiteral("increment") : QStringLiteral("decrement");
    Append(Dst, KW(word) + u' ');
    DumpTagged(f_step_expr, word, Dst, Ctx);
    AppendSpaceToLastLine(Dst);
    Epilogue();
}

int Tmodel_single_column_for_loop_from::GetEstLen(TContextRec&)
{
    if (FEstLenCached < 0) {
        auto est = [](Texpr* E) { return E ? E->GetEstLen() : 0; };
        FEstLenCached = (f_like ? est(f_like) + 5 : 0) + est(f_from) + 6 + est(f_to) + 4 + est(f_step_expr) + 10;
    }
    return FEstLenCached;
}

void Tmodel_multi_column_for_loop::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (XMLElementTagNameOverride().isEmpty())
        setXMLElementTagNameOverride(QStringLiteral("multi_column_for_loop"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    AppendSpaceToLastLine(Dst);
    Ctx.gOrigin += ModelStep();
    Append(Dst, KW(QStringLiteral("FOR")) + u' ');
    Open(Dst);
    if (f_dimension_columns) {
        f_dimension_columns->setXMLElementTagNameOverride(QStringLiteral("dimension_columns"));
        f_dimension_columns->Dump_box(Dst, Ctx);
    }
    Close(Dst);
    AppendSpaceToLastLine(Dst);
    _xmlNode* in = XMLElAddChild(Dst, &Ctx, QStringLiteral("in"));
    Append(Dst, KW(QStringLiteral("IN")) + u' ');
    Open(Dst);
    if (f_expr_sp) {
        if (in)
            f_expr_sp->XMLDumpEl(Dst, &Ctx, in);
        f_expr_sp->Dump_box(Dst, Ctx);
        // The tuples after the first: IN ((1, 'a'), (2, 'b')).
        for (TSTNode* n = f_expr_ss ? f_expr_ss->FirstItem() : nullptr; n; n = f_expr_ss->NextItem(n)) {
            Append(Dst, QStringLiteral(", "));
            if (in)
                n->XMLDumpEl(Dst, &Ctx, in);
            n->Dump_box(Dst, Ctx);
        }
    } else if (f_query_expr) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        if (in)
            f_query_expr->XMLDumpEl(Dst, &Ctx, in);
        DumpBoxWritten(f_query_expr, Dst, Ctx);
        NewLine(Dst, Sp(Ctx.gOrigin));
    }
    Close(Dst);
    Epilogue();
}

int Tmodel_multi_column_for_loop::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0) {
        FEstLenCached = (f_dimension_columns ? f_dimension_columns->GetEstLen(Ctx) : 0) + 6 +
                        (f_expr_sp ? f_expr_sp->GetEstLen(Ctx) : 0);
        for (int i = 0; f_expr_ss && i < f_expr_ss->ItemCount(); ++i)
            FEstLenCached += 2 + f_expr_ss->ItemAt(i)->GetEstLen(Ctx);
    }
    return FEstLenCached;
}

} // namespace tw
