// The SET part of UPDATE and MERGE, ORDER BY with its items, and FOR UPDATE
// with its wait option, with the wrappers that order them after a query.
#include "plsql/dump/DumpDmlSupport.h"
#include "plsql/dump/DumpSqlClausesSupport.h"

namespace tw {

using namespace dumpdml;

// ---- SET lists

void Tassignment_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int cs = CommaStyle();
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int origin = Ctx.gOrigin;
    const int c = LastLen(Dst);
    // One assignment a line, whatever the list style.
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (n != FirstItem())
            NewStackedItemLine(Dst, c, cs);
        n->Dump(Dst, Ctx);
        if (NextItem(n))
            AppendItemSeparator(Dst, true, cs);
    }
    Ctx.gOrigin = origin;
    Epilogue();
}

void Tassignment2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    auto dumpSource = [&] {
        Ctx.gOrigin = LastLen(Dst);
        _xmlNode* source = XMLElAddChild(Dst, &Ctx, QStringLiteral("source"));
        if (fexpr)
            DumpUnder(fexpr, source, Dst, Ctx);
        if (fquery_expr)
            BoxUnder(fquery_expr, source, Dst, Ctx);
    };
    if (fcompound_name) {
        if (!f_lit0.isEmpty())
            Append(Dst, f_lit0);
        fcompound_name->FBuiltinsCheckDisabled = false;
        _xmlNode* target = XMLElAddChild(Dst, &Ctx, QStringLiteral("target"));
        DumpUnder(fcompound_name, target, Dst, Ctx);
        if (!f_lit0.isEmpty())
            fcompound_name->XMLElSetAttr(Dst, &Ctx, QStringLiteral("parenthesized"), QStringLiteral("yes"));
        if (!f_lit1.isEmpty())
            Append(Dst, f_lit1);
        if (!f_lit2.isEmpty())
            Append(Dst, SurroundOperator(Dst, f_lit2));
        dumpSource();
        HalsteadAssignment(this, Dst, Ctx, f_lit2, CompoundText(fcompound_name));
    } else if (fc_name_list) {
        if (!f_lit0.isEmpty())
            Append(Dst, f_lit0);
        _xmlNode* target = XMLElAddChild(Dst, &Ctx, QStringLiteral("target"));
        BoxUnder(fc_name_list, target, Dst, Ctx);
        if (!f_lit1.isEmpty())
            Append(Dst, f_lit1);
        if (!f_lit2.isEmpty())
            Append(Dst, SurroundOperator(Dst, f_lit2));
        dumpSource();
    }
    Epilogue();
}

void Tupd_value2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_VALUE)
        Append(Dst, KW(QStringLiteral("VALUE")));
    if (!f_lit0.isEmpty())
        Append(Dst, f_lit0);
    if (fcompound_name)
        DumpUnder(fcompound_name, XMLElAddChild(Dst, &Ctx, QStringLiteral("t_alias")), Dst, Ctx);
    if (!f_lit1.isEmpty())
        Append(Dst, f_lit1);
    if (!f_lit2.isEmpty())
        Append(Dst, SurroundOperator(Dst, QStringLiteral("=")));
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (fquery_expr) {
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        fquery_expr->Dump_box(Dst, c);
    }
    Epilogue();
}

// ---- ORDER BY, FOR UPDATE and the row limit after a query

int Torder_update_opt::GetMaxLen()
{
    if (FEmpty)
        return 0;
    return forder_update ? std::max(0, forder_update->GetMaxLen()) : 0;
}

void Torder_update_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (forder_update)
        forder_update->Dump_box(Dst, Ctx);
    if (frow_limiting_clause) {
        TContextRec c = Ctx;
        frow_limiting_clause->Dump(Dst, c);
    }
    Epilogue();
}

int Torder_update::GetMaxLen()
{
    const int o = forder_by_clause ? forder_by_clause->GetMaxLen() : 0;
    const int f = ffor_update_clause ? ffor_update_clause->GetMaxLen() : 0;
    return std::max({0, o, f});
}

void Torder_update::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    auto orderBy = [&] {
        if (forder_by_clause) {
            TContextRec c = Ctx;
            forder_by_clause->Dump3(Dst, c);
        }
    };
    auto forUpdate = [&] {
        if (ffor_update_clause) {
            TContextRec c = Ctx;
            ffor_update_clause->Dump(Dst, c);
        }
    };
    if (Rule_No == 4) {
        forUpdate();
        orderBy();
    } else {
        // 1 and 3 start with ORDER BY; 2 has FOR UPDATE alone.
        orderBy();
        forUpdate();
    }
    Epilogue();
}

QString Torder_by_clause::XMLGetElementTagName() const
{
    return f_RW_SIBLINGS ? QStringLiteral("order_siblings_by_clause") : QStringLiteral("order_by_clause");
}

int Torder_by_clause::GetMaxLen()
{
    return f_RW_ORDER || f_RW_SIBLINGS ? 5 : 0;
}

int Torder_by_clause::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = (f_RW_ORDER ? 6 : 0) + (f_RW_SIBLINGS ? 9 : 0) + (f_RW_BY ? 3 : 0) +
                        (fexpr2_s ? fexpr2_s->GetEstLen(Ctx) : 0);
    return FEstLenCached;
}

void Torder_by_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump3(Dst, Ctx);
}

void Torder_by_clause::Dump3(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ORDER) {
        if (f_same_line_flag) {
            Append(Dst, (f_lead_space_flag ? QStringLiteral(" ") : QString()) + KW(QStringLiteral("ORDER")) + u' ');
        } else {
            AddSRW(QStringLiteral("ORDER"), Ctx.gOrigin, int(Opt().SelectLeftAligned), Dst, &Ctx);
            XMLElRememberPosition(Dst, &Ctx, f_Dst_Pos);
        }
    }
    if (f_RW_SIBLINGS)
        Append(Dst, KW(QStringLiteral("SIBLINGS")) + u' ');
    if (f_RW_BY)
        Append(Dst, KW(QStringLiteral("BY")) + u' ');
    if (fexpr2_s) {
        TContextRec c = Ctx;
        c.auxOrigin = LastLen(Dst);
        c.gListStyle = int(Opt().SelectWrapListsTOG);
        fexpr2_s->Dump2(Dst, c);
    }
    Epilogue();
}

int Texpr2_s::GetEstLen(TContextRec& Ctx)
{
    return dumpc::MeasureItems(this, Ctx);
}

void Texpr2_s::Dump2(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const TOptionRec& Op = Opt();
    const int cs = CommaStyle();
    const int origin = Ctx.gOrigin;
    struct Restore {
        TContextRec& c;
        int o;
        ~Restore() { c.gOrigin = o; }
    } restore{Ctx, origin};
    bool wraps = Ctx.gListStyle != 0;
    if (Ctx.gListStyle == 2)
        wraps = Op.RightMargin < Ctx.gOrigin + GetEstLen(Ctx);
    XMLInheritParentEl(Dst, &Ctx);
    const int b = Ctx.auxOrigin;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        const bool first = n == FirstItem();
        Ctx.gFirstItem = first;
        if (first)
            Ctx.gOrigin = LastLen(Dst);
        if (wraps && !first)
            NewStackedItemLine(Dst, b, cs);
        n->Dump(Dst, Ctx);
        if (!NextItem(n))
            break;
        if (AppendItemSeparator(Dst, wraps, cs) && LastLen(Dst) >= Op.RightMargin - 6)
            NewLine(Dst, Sp(b));
    }
    Epilogue();
}

void Texpr2_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    dumpc::DumpItemsOneALine(this, LastLen(Dst), true, Dst, Ctx);
    Epilogue();
}

void Texpr2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    dumpc::DumpSortOrder(this, f_RW_ASC, f_RW_DESC, fnulls_opt, Dst, Ctx);
    Epilogue();
}

int Tnulls_opt::GetEstLen()
{
    if (FEstLenCached < 0)
        FEstLenCached = (f_RW_NULLS ? 6 : 0) + (f_RW_FIRST ? 6 : 0) + (f_RW_LAST ? 5 : 0);
    return FEstLenCached;
}

void Tnulls_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_NULLS)
        Append(Dst, u' ' + KW(QStringLiteral("NULLS")));
    if (f_RW_FIRST) {
        Append(Dst, u' ' + KW(QStringLiteral("FIRST")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("nulls"), QStringLiteral("first"));
    }
    if (f_RW_LAST) {
        Append(Dst, u' ' + KW(QStringLiteral("LAST")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("nulls"), QStringLiteral("last"));
    }
    Epilogue();
}

int Tfor_update_clause::GetMaxLen()
{
    return f_RW_FOR ? 3 : 0;
}

void Tfor_update_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_FOR) {
        AddSRW(QStringLiteral("FOR"), Ctx.gOrigin, int(Opt().SelectLeftAligned), Dst, &Ctx);
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    if (f_RW_UPDATE) {
        Append(Dst, KW(QStringLiteral("UPDATE")));
        if (f_RW_OF)
            Append(Dst, u' ' + KW(QStringLiteral("OF")) + u' ');
    } else if (f_RW_OF) {
        Append(Dst, KW(QStringLiteral("OF")) + u' ');
    }
    if (fc_name_list) {
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        fc_name_list->Dump_box(Dst, c);
    }
    if (fnowait_opt)
        fnowait_opt->Dump(Dst, Ctx);
    Epilogue();
}

void Tnowait_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (!FEmpty) {
        if (f_RW_NOWAIT) {
            Append(Dst, u' ' + KW(QStringLiteral("NOWAIT")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("kind"), QStringLiteral("NOWAIT"));
        }
        if (f_RW_WAIT) {
            Append(Dst, u' ' + KW(QStringLiteral("WAIT")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("kind"), QStringLiteral("WAIT"));
            if (fexpr)
                fexpr->Dump(Dst, Ctx);
        }
        if (f_RW_SKIP) {
            Append(Dst, u' ' + KW(QStringLiteral("SKIP")));
            if (f_RW_LOCKED)
                Append(Dst, u' ' + KW(QStringLiteral("LOCKED")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("kind"), QStringLiteral("SKIP LOCKED"));
        }
    }
    Epilogue();
}

} // namespace tw
