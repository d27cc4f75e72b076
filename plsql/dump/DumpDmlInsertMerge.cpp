// The parts of INSERT and MERGE below the statement: column lists, VALUES,
// the multi-table INSERT branches, the MERGE ON condition and branches, and
// the restriction of a subquery used as a DML target.
#include "plsql/dump/DumpDmlSupport.h"

namespace tw {

using namespace dumpdml;

namespace {

// The bracket style for the duration of one clause, restored on every way out.
class TBracketsStyleScope {
public:
    explicit TBracketsStyleScope(int64_t AStyle) : FKeep(Opt().BracketsStyle) { Opt().BracketsStyle = AStyle; }
    ~TBracketsStyleScope() { Opt().BracketsStyle = FKeep; }
    TBracketsStyleScope(const TBracketsStyleScope&) = delete;
    TBracketsStyleScope& operator=(const TBracketsStyleScope&) = delete;

private:
    int64_t FKeep;
};

// WHEN [NOT] MATCHED THEN of a MERGE branch, on a new line one step in; the
// branch's element starts at WHEN.
void MergeBranchHead(TSTNode* ABranch, bool AWhen, bool ANot, bool AMatched, bool AThen, rtl::StringList& Dst,
                     TContextRec& Ctx)
{
    if (AWhen)
        NewLine(Dst, Sp(Ctx.gIdent + Step()));
    ABranch->XMLDumpEl(Dst, &Ctx, nullptr);
    for (auto [on, w] : {std::pair{AWhen, "WHEN"}, {ANot, "NOT"}, {AMatched, "MATCHED"}, {AThen, "THEN"}})
        if (on)
            Append(Dst, KW(QString::fromLatin1(w)) + u' ');
}

} // namespace

// ---- column list and VALUES

void Tident_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!f_lit0.isEmpty()) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        // An INSERT's column list nests inside the element of its target table.
        auto* ins = node_cast<Tinsert_statement>(FParent);
        XMLDumpEl(Dst, &Ctx, ins && ins->ftable_range ? ins->ftable_range->XMLElement() : nullptr);
        Append(Dst, f_lit0);
    } else {
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    Ctx.gOrigin += 1;
    if (fc_name_list) {
        fc_name_list->XMLInheritParentEl(Dst, &Ctx);
        fc_name_list->Dump_box(Dst, Ctx);
    }
    if (!f_lit1.isEmpty())
        Append(Dst, f_lit1);
    Epilogue();
}

int Tvalues_clause::GetMaxLen()
{
    return 6;
}

void Tvalues_clause::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (_Put_VALUES && f_RW_VALUES) {
        AddSRW(QStringLiteral("VALUES"), Ctx.gOrigin, int(Opt().InsertLeftAligned), Dst, &Ctx);
        XMLElRememberPosition(Dst, &Ctx, f_Dst_Pos);
        Ctx.gOrigin = LastLen(Dst);
    }
    if (fexpr_sp)
        fexpr_sp->Dump_box(Dst, Ctx);
    if (fexpr) {
        _xmlNode* list = XMLElAddChild(Dst, &Ctx, QStringLiteral("expression_list"));
        DumpUnder(fexpr, list, Dst, Ctx);
        if (list && fexpr->XMLElement()) {
            for (const QString& a : {QStringLiteral("line"), QStringLiteral("pos")}) {
                const QString v = XMLElGetAttr(fexpr->XMLElement(), a);
                if (!v.isEmpty())
                    XMLElSetAttr(Dst, &Ctx, list, a, v);
            }
        }
    }
    Epilogue();
}

// ---- multi-table INSERT

void Tmulti_table_insert::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ALL)
        Append(Dst, KW(QStringLiteral("ALL")) + u' ');
    if (finsert_act_list) {
        TContextRec c = Ctx;
        finsert_act_list->Dump(Dst, c);
    }
    if (Present(fcond_insert_clause)) {
        TContextRec c = Ctx;
        fcond_insert_clause->Dump(Dst, c);
    }
    if (fquery_expr) {
        NewLine(Dst, QString());
        Ctx.gIdent += 2;
        NewLine(Dst, Sp(Ctx.gIdent));
        TContextRec c = Ctx;
        c.gOrigin = Ctx.gIdent;
        fquery_expr->Dump_box(Dst, c);
    }
    Epilogue();
}

void Tinsert_act_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (ItemCount() == 0)
        return;
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump_box(Dst, Ctx);
    Epilogue();
}

void Tinsert_act::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const TOptionRec& Op = Opt();
    if (f_RW_INTO)
        AddSRW(QStringLiteral("INTO"), Ctx.gIdent, int(Op.InsertLeftAligned), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Ctx.gOrigin = LastLen(Dst);
    if (ftable_range) {
        Ctx.gFirstItem = true;
        TContextRec c = Ctx;
        ftable_range->Dump(Dst, c);
    }
    if (Present(ft_alias)) {
        AppendSpaceToLastLine(Dst);
        TContextRec c = Ctx;
        ft_alias->Dump(Dst, c);
    }
    Ctx.gFirstItem = false;
    if (fident_list)
        fident_list->Dump_box(Dst, Ctx);
    if (Present(fvalues_clause)) {
        if (fvalues_clause->f_RW_VALUES)
            NewLine(Dst, Sp(Ctx.gIdent) + Pad(KW(QStringLiteral("VALUES")), Ctx.gSRWWidth, Op.InsertLeftAligned) + u' ');
        else
            NewLine(Dst, Sp(Ctx.gIdent + Ctx.gSRWWidth + 1));
        fvalues_clause->_Put_VALUES = false;
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        fvalues_clause->Dump_box(Dst, c);
    }
    if (Present(ferror_logging_opt))
        ferror_logging_opt->Dump_box(Dst, Ctx);
    if (TSTNodeList::NextItem(this))
        NewLine(Dst, QString());
    Epilogue();
}

// ---- conditional multi-table INSERT

int Tcond_insert_clause::GetMaxLen()
{
    if (FEmpty)
        return 0;
    if (f_RW_ALL)
        return 3;
    if (f_RW_FIRST)
        return 5;
    return 0;
}

void Tcond_insert_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ALL) {
        Append(Dst, KW(QStringLiteral("ALL")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("cond"), QStringLiteral("all"));
    }
    if (f_RW_FIRST) {
        Append(Dst, KW(QStringLiteral("FIRST")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("cond"), QStringLiteral("first"));
    }
    if (finsert_variant_s)
        finsert_variant_s->Dump(Dst, Ctx);
    if (Present(finsert_else_opt)) {
        finsert_else_opt->aux_Ident = finsert_variant_s ? finsert_variant_s->aux_Ident : Ctx.gIdent;
        finsert_else_opt->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tinsert_variant_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (auto* v = node_cast<Tinsert_variant>(n))
            aux_Ident = std::max(aux_Ident, v->aux_Ident);
    }
    Epilogue();
}

void Tinsert_variant::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_WHEN) {
        Ctx.gIdent += Step();
        NewLine(Dst, Sp(Ctx.gIdent));
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_WHEN)
        Append(Dst, KW(QStringLiteral("WHEN")) + u' ');
    if (fexpression)
        fexpression->Dump(Dst, Ctx);
    if (f_RW_THEN) {
        if (Opt().THEN_SameLine) {
            Append(Dst, u' ' + KW(QStringLiteral("THEN")));
        } else {
            Ctx.gIdent += Step();
            NewLine(Dst, Sp(Ctx.gIdent) + KW(QStringLiteral("THEN")));
            Ctx.gIdent -= Step();
        }
        aux_Ident = Ctx.gIdent;
    }
    if (f_RW_WHEN)
        Ctx.gIdent -= Step();
    if (finsert_act_list)
        finsert_act_list->Dump(Dst, Ctx);
    Epilogue();
}

void Tinsert_else_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    if (f_RW_ELSE)
        NewLine(Dst, Sp(aux_Ident) + KW(QStringLiteral("ELSE")) + u' ');
    if (finsert_act_list) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        finsert_act_list->Dump(Dst, Ctx);
    }
    Epilogue();
}

// ---- MERGE parts

void Tmerge_cond::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ON)
        Append(Dst, u' ' + KW(QStringLiteral("ON")) + u' ');
    if (fcond) {
        // The condition is parenthesised in the compact style whatever the profile says.
        TBracketsStyleScope style(1);
        if (!f_lit0.isEmpty())
            Append(Dst, AddOpenParenthesis(Dst));
        Ctx.gOrigin = LastLen(Dst) - 1;
        fcond->Dump(Dst, Ctx);
        if (!f_lit1.isEmpty())
            Append(Dst, AddCloseParenthesis(Dst));
    }
    Epilogue();
}

void Tmerge_matched::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int s = Step();
    MergeBranchHead(this, f_RW_WHEN, false, f_RW_MATCHED, f_RW_THEN, Dst, Ctx);
    if (f_RW_UPDATE)
        NewLine(Dst, Sp(Ctx.gIdent + 2 * s) + KW(QStringLiteral("UPDATE")) + u' ');
    if (f_RW_SET)
        Append(Dst, KW(QStringLiteral("SET")) + u' ');
    if (fassignment_list) {
        TContextRec c = Ctx;
        fassignment_list->Dump(Dst, c);
    }
    const int origin = Ctx.gOrigin;
    // The conditions start at the statement's indentation, in its keyword column.
    Ctx.gOrigin = Ctx.gIdent;
    auto updateWhere = [&] {
        if (f_where_1)
            f_where_1->Dump_box(Dst, Ctx);
    };
    auto deleteWhere = [&] {
        if (f_RW_DELETE)
            NewLine(Dst, Sp(Ctx.gIdent + 2 * s) + KW(QStringLiteral("DELETE")) + u' ');
        if (f_where_2)
            BoxUnder(f_where_2, XMLElAddChild(Dst, &Ctx, QStringLiteral("delete_where")), Dst, Ctx);
    };
    if (f_rule_no == 5) {
        deleteWhere();
        updateWhere();
    } else {
        updateWhere();
        deleteWhere();
    }
    Ctx.gOrigin = origin;
    Epilogue();
}

void Tmerge_not_matched::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const TOptionRec& Op = Opt();
    const int s = Step();
    MergeBranchHead(this, f_RW_WHEN, f_RW_NOT, f_RW_MATCHED, f_RW_THEN, Dst, Ctx);
    if (f_RW_INSERT)
        NewLine(Dst, Sp(Ctx.gIdent + 2 * s) + KW(QStringLiteral("INSERT")) + u' ');
    if (fident_list) {
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        fident_list->setXMLElementTagNameOverride(QStringLiteral("column_list"));
        fident_list->Dump_box(Dst, c);
    }
    if (Present(fvalues_clause)) {
        TBracketsStyleScope style(1);
        NewLine(Dst, Sp(Ctx.gIdent + 2 * s) + KW(QStringLiteral("VALUES")) + u' ');
        TContextRec c = Ctx;
        c.gListStyle = int(Op.InsertWrapListsCV);
        c.gOrigin = LastLen(Dst);
        fvalues_clause->_Put_VALUES = false;
        fvalues_clause->setXMLElementTagNameOverride(QStringLiteral("values_clause"));
        fvalues_clause->Dump_box(Dst, c);
    }
    if (Present(f_where_opt)) {
        TContextRec c = Ctx;
        c.gOrigin = Ctx.gIdent;
        f_where_opt->Dump_box(Dst, c);
    }
    Epilogue();
}

// ---- WITH READ ONLY / WITH CHECK OPTION

void Tsubquery_restrict_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int at = Ctx.gOrigin + Ctx.gSRWWidth + 1;
    NewLine(Dst, Sp(at));
    if (f_RW_WITH)
        Append(Dst, KW(QStringLiteral("WITH")) + u' ');
    if (f_RW_READ) {
        Append(Dst, KW(QStringLiteral("READ")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("with read only"));
    }
    if (f_RW_ONLY)
        Append(Dst, KW(QStringLiteral("ONLY")) + u' ');
    if (f_RW_CHECK) {
        Append(Dst, KW(QStringLiteral("CHECK")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("with check option"));
    }
    if (f_RW_OPTION)
        Append(Dst, KW(QStringLiteral("OPTION")) + u' ');
    if (f_RW_CONSTRAINT) {
        NewLine(Dst, Sp(at) + KW(QStringLiteral("CONSTRAINT")) + u' ');
        if (fcompound_name) {
            fcompound_name->setXMLElementTagNameOverride(QStringLiteral("check_option_constraint"));
            fcompound_name->Dump(Dst, Ctx);
        }
    }
    Epilogue();
}

} // namespace tw
