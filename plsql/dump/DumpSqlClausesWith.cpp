// The WITH clause: PL/SQL declarations, subquery factoring items and the
// SEARCH and CYCLE clauses of recursive subqueries.
#include "plsql/dump/DumpSqlClausesSupport.h"

namespace tw {

using namespace dumpc;

void Twith_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int step = Step();
    // A query that starts right of the indentation (under INSERT, in a FROM
    // item) keeps WITH, its items and the main SELECT in its own column.
    const int ident = Ctx.gIdent;
    if (Ctx.gOrigin > Ctx.gIdent)
        Ctx.gIdent = Ctx.gOrigin;
    if (f_RW_WITH) {
        Append(Dst, KW(QStringLiteral("WITH")));
        Ctx.gIdent += step;
    }
    // Whole subprograms: what they change in the context stays with them, so
    // the query keeps its own keyword column.
    if (fplsql_declarations_list) {
        TContextRec c = Ctx;
        fplsql_declarations_list->Dump(Dst, c);
    }
    if (ffactoring_clause_list)
        ffactoring_clause_list->Dump(Dst, Ctx);
    if (f_RW_WITH)
        Ctx.gIdent -= step;
    // The main query continues at the indentation of WITH.
    NewLine(Dst, Sp(Ctx.gIdent));
    Ctx.gIdent = ident;
    Epilogue();
}

void Tplsql_declarations_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLDumpEl(Dst, &Ctx, nullptr);
    FChildNodeDumpNewLine = true;
    setChildNodeDumpSeparator(Sp(Ctx.gIdent));
    DumpChildNodes(Dst, Ctx);
}

void Tfactoring_clause_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int origin = Ctx.gOrigin;
    Ctx.gOrigin = Ctx.gIdent;
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (NextItem(n))
            Append(Dst, QStringLiteral(","));
    }
    Ctx.gOrigin = origin;
    Epilogue();
}

void Tfactoring_clause_item::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    NewLine(Dst, Sp(Ctx.gIdent));
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("query_name"), fsimple_name->f__IDENTIFIER);
    }
    if (fcalias_list) {
        Append(Dst, QStringLiteral(" "));
        if (!f_lit_c0.isEmpty())
            OpenParen(Dst);
        fcalias_list->Dump_box(Dst, Ctx);
        if (!f_lit_c1.isEmpty())
            CloseParen(Dst);
    }
    if (f_RW_AS)
        Append(Dst, u' ' + KW(QStringLiteral("AS")));
    const int head = HeadStep();
    if (!f_lit0.isEmpty()) {
        NewLine(Dst, Sp(Ctx.gIdent + head));
        OpenParen(Dst);
    }
    Ctx.gOrigin += head + 1;
    if (fquery_expr)
        fquery_expr->Dump_box(Dst, Ctx);
    if (!f_lit1.isEmpty())
        CloseParen(Dst);
    Ctx.gOrigin -= head + 1;
    if (Present(ffact_search_clause))
        ffact_search_clause->Dump(Dst, Ctx);
    if (Present(ffact_cycle_clause))
        ffact_cycle_clause->Dump(Dst, Ctx);
    Epilogue();
}

void Tfact_search_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    NewLine(Dst, Sp(Ctx.gIdent));
    XMLDumpEl(Dst, &Ctx, nullptr);
    QString t = KW(QStringLiteral("SEARCH")) + u' ';
    if (f_RW_DEPTH)
        t += KW(QStringLiteral("DEPTH")) + u' ';
    else if (f_RW_BREADTH)
        t += KW(QStringLiteral("BREADTH")) + u' ';
    Append(Dst, t + KW(QStringLiteral("FIRST BY")) + u' ');
    if (ffact_search_aliases)
        ffact_search_aliases->Dump(Dst, Ctx);
    Append(Dst, u' ' + KW(QStringLiteral("SET")) + u' ');
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("ordering_column"), fsimple_name->f__IDENTIFIER);
    }
    Epilogue();
}

void Tfact_search_aliases::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int origin = Ctx.gOrigin;
    Ctx.gOrigin = Ctx.gIdent;
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* a = node_cast<Tfact_search_alias>(n);
        if (a && Margin() < LastLen(Dst) + a->GetEstLen())
            NewLine(Dst, Sp(Ctx.gIdent + Step()));
        n->Dump(Dst, Ctx);
        if (NextItem(n))
            Append(Dst, QStringLiteral(", "));
    }
    Ctx.gOrigin = origin;
    Epilogue();
}

int Tfact_search_alias::GetEstLen()
{
    if (FEstLenCached >= 0)
        return FEstLenCached;
    int r = fsimple_name ? int(fsimple_name->AsString().size()) : 0;
    if (f_RW_ASC)
        r += 4;
    if (f_RW_DESC)
        r += 5;
    if (Present(fnulls_opt))
        r += fnulls_opt->GetEstLen();
    FEstLenCached = r;
    return r;
}

void Tfact_search_alias::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("alias"), fsimple_name->f__IDENTIFIER);
    }
    DumpSortOrder(this, f_RW_ASC, f_RW_DESC, fnulls_opt, Dst, Ctx);
    Epilogue();
}

void Tfact_cycle_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    NewLine(Dst, Sp(Ctx.gIdent));
    XMLDumpEl(Dst, &Ctx, nullptr);
    Append(Dst, KW(QStringLiteral("CYCLE")) + u' ');
    if (falias_list)
        falias_list->Dump_box(Dst, Ctx);
    Append(Dst, u' ' + KW(QStringLiteral("SET")) + u' ');
    if (fcycle_mark_c_alias)
        DumpInto(fcycle_mark_c_alias, XMLElAddChild(Dst, &Ctx, QStringLiteral("mark_c_alias")), Dst, Ctx);
    // The two values stand as written.
    Append(Dst, u' ' + KW(QStringLiteral("TO")) + u' ' + f_cycle_value + u' ' + KW(QStringLiteral("DEFAULT")) + u' ' +
                    f_no_cycle_value);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("to_value"), f_cycle_value);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("default_value"), f_no_cycle_value);
    Epilogue();
}

} // namespace tw
