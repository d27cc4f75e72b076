// Query blocks: set operations, the SELECT block with its keyword column,
// select lists, the clauses of the table expression, INTO lists; and the
// helpers of the query dumps.
#include "common/TextFields.h"
#include "plsql/dump/DumpQueriesSupport.h"
#include "plsql/walk/BuiltinChecks.h"

namespace tw {

namespace dumpq {

bool RuleActive(TSTNode* ANode, const QUuid& AGUID)
{
    TCustomCodeReviewEngine* e = ANode ? ANode->CodeReviewEngine() : nullptr;
    TWalkRule r;
    return e && e->GetRuleByGUID(AGUID, r) && r.Enabled;
}

void HalsteadSQL(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, TSTNode::THCMEntityType AType,
                 const QString& AText, bool AForce)
{
    if (TSTNode::HalsteadModel_1() || TSTNode::CanDoAnalysis(&Dst, &Ctx))
        ANode->RegisterHalsteadEntity(AType, AText, AForce);
}

void DumpBoxWritten(TSTNode* AChild, rtl::StringList& Dst, const TContextRec& Ctx)
{
    if (!AChild || AChild->FEmpty)
        return;
    const int lines = Dst.count();
    const int len = LastLen(Dst);
    AChild->Dump_box(Dst, Ctx);
    if (Dst.count() == lines && LastLen(Dst) == len)
        throw rtl::Exception(QStringLiteral("Calling 'Dump_box' abstract method of ") + QString::fromUtf8(AChild->ClassName()));
}

TMeasure::TMeasure() : FFullDump(TreeState().gFullDump)
{
    TreeState().gFullDump = false;
    TSTNode::EstimationSection(essEnter);
}

TMeasure::~TMeasure()
{
    TreeState().gFullDump = FFullDump;
    TSTNode::EstimationSection(essExit);
}

int SumOfLineLengths(const rtl::StringList& L)
{
    int n = 0;
    for (int i = 0; i < L.count(); ++i)
        n += int(L[i].size());
    return n;
}

QString CompoundText(Tcompound_name* AName)
{
    QString r;
    if (!AName)
        return r;
    for (TSTNode* n = AName->FirstItem(); n; n = TSTNodeList::NextItem(n))
        if (auto* s = node_cast<Tsimple_name>(n)) {
            if (!r.isEmpty())
                r += u'.';
            r += s->f__IDENTIFIER;
        }
    return r;
}

int CompoundPartCount(Tcompound_name* AName)
{
    return AName ? AName->ItemCount() : 0;
}

QString CompoundPart(Tcompound_name* AName, int AIndex)
{
    auto* s = AName ? node_cast<Tsimple_name>(AName->Item(AIndex)) : nullptr;
    return s ? s->f__IDENTIFIER : QString();
}

QString TableNameText(Ttable_name* AName)
{
    QString r;
    if (!AName)
        return r;
    if (AName->fsimple_name1)
        r += AName->fsimple_name1->f__IDENTIFIER;
    if (!AName->f_lit1.isEmpty())
        r += u'.';
    if (AName->fsimple_name2)
        r += AName->fsimple_name2->f__IDENTIFIER;
    if (!AName->f_lit2.isEmpty())
        r += u'.';
    if (!AName->f_T_ALIAS_IDENT.isEmpty())
        r += ApplyIdentifierCase(AName->f_T_ALIAS_IDENT);
    return r;
}

QString UpperUnits(const QString& S)
{
    // A text upper case already stays shared: the cached texts of a long list
    // of numbers would each be a copy.
    return UpperCodeUnits(S);
}

} // namespace dumpq

using namespace dumpq;

namespace {

// The alignment option of a clause keyword by the statement two levels up.
int ClauseAlignment(TSTNode* ANode, bool AWithInsert)
{
    TSTNode* up = ANode->FParent ? ANode->FParent->FParent : nullptr;
    const TOptionRec& O = Opt();
    if (node_cast<Tupdate_statement>(up))
        return int(O.UpdateLeftAligned);
    if (node_cast<Tdelete_statement>(up))
        return int(O.DeleteLeftAligned);
    if (AWithInsert && node_cast<Tinsert_statement>(up))
        return int(O.InsertLeftAligned);
    return int(O.SelectLeftAligned);
}

} // namespace

// ---- set operations

void Tquery_expr::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump_box(Dst, Ctx);
}

void Tquery_expr::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const int O = Ctx.gOrigin;
    if (!f_lit0.isEmpty()) {
        XMLInheritParentEl(Dst, &Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("parenthesized"), QStringLiteral("yes"));
        const QString S = Opt().BracketsStyle >= 2 ? QStringLiteral(" ") : QString();
        Append(Dst, f_lit0 + S);
        Ctx.gOrigin = O + int(S.size()) + 1;
        if (fquery_expr1)
            fquery_expr1->Dump_box(Dst, Ctx);
        if (!f_lit1.isEmpty())
            Append(Dst, S + f_lit1);
        Ctx.gOrigin = O;
        if (Present(forder_by_clause))
            forder_by_clause->Dump(Dst, Ctx);
        if (Present(f_pivot_clause))
            f_pivot_clause->Dump(Dst, Ctx);
        if (Present(f_unpivot_clause))
            f_unpivot_clause->Dump(Dst, Ctx);
        Epilogue();
        return;
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fquery_spec && !fquery_expr1) {
        fquery_spec->XMLInheritParentEl(Dst, &Ctx);
        fquery_spec->Dump_box(Dst, Ctx);
        Epilogue();
        return;
    }
    if (fquery_expr1)
        fquery_expr1->Dump_box(Dst, Ctx);
    QString op;
    if (f_RW_UNION)
        op = f_RW_ALL ? QStringLiteral("UNION ALL ") : QStringLiteral("UNION ");
    else if (f_RW_INTERSECT)
        op = QStringLiteral("INTERSECT ");
    else if (f_RW_MINUS)
        op = QStringLiteral("MINUS ");
    _xmlNode* setEl = nullptr;
    NewLine(Dst, Sp(O));
    if (!op.isEmpty()) {
        Append(Dst, KW(op.trimmed()) + QStringLiteral("  "));
        if (Main(Dst, Ctx)) {
            setEl = XMLElAddChild(Dst, &Ctx, QStringLiteral("set_operator"));
            QString t = op.trimmed();
            XMLElSetAttr(Dst, &Ctx, setEl, QStringLiteral("type"), t.toLower());
        }
    }
    NewLine(Dst, Sp(O));
    if (fquery_expr2) {
        if (setEl)
            fquery_expr2->XMLDumpEl(Dst, &Ctx, setEl);
        fquery_expr2->Dump_box(Dst, Ctx);
    }
    if (Present(forder_by_clause))
        forder_by_clause->Dump(Dst, Ctx);
    Epilogue();
}

// ---- one SELECT block

int Tquery_spec::CalcWMax()
{
    const int d = fdistinct_opt ? std::max(0, fdistinct_opt->GetMaxLen()) : 0;
    int W = (f_RW_SELECT ? 6 : 0) + d;
    if (ftable_expr) {
        const int t = ftable_expr->GetMaxLen();
        if (t >= W)
            W = t;
    }
    return W;
}

void Tquery_spec::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const int O = Ctx.gOrigin;
    const TOptionRec& Op = Opt();
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (Present(fwith_clause))
        fwith_clause->Dump(Dst, Ctx);
    const int W = CalcWMax();
    Ctx.gSRWWidth = W;
    last_SWidth = W;
    if (f_main_parenthesized)
        AddOpenParentheses(Dst);
    if (f_RW_SELECT) {
        const int d = fdistinct_opt ? std::max(0, fdistinct_opt->GetMaxLen()) : 0;
        Append(Dst, PadText(KW(QStringLiteral("SELECT")), W - d, Op.SelectLeftAligned != 0) + u' ');
        if (Main(Dst, Ctx) && IsEmptyTokenPosition(f_Dst_Pos)) {
            const TTokenPosition p = CurrentOutputPosition(Dst);
            f_Dst_Pos = TTokenPosition{p.x - 7, p.y};
            XMLElRememberPosition(Dst, &Ctx, f_Dst_Pos);
        }
    }
    if (fdistinct_opt)
        fdistinct_opt->Dump(Dst, Ctx);
    if (fselection) {
        TContextRec c = Ctx;
        c.gListStyle = int(Op.SelectWrapListsSI);
        c.gOrigin = LastLen(Dst);
        fselection->Dump_box(Dst, c);
    }
    if (f_RW_BULK) {
        NewLine(Dst, Sp(O) + PadText(KW(QStringLiteral("BULK")), W, Op.SelectLeftAligned != 0) + u' ');
        if (f_RW_COLLECT)
            Append(Dst, KW(QStringLiteral("COLLECT")) + u' ');
    }
    if (f_into_list) {
        TContextRec c = Ctx;
        c.gListStyle = int(Op.SelectWrapListsSI);
        f_into_list->Dump_box(Dst, c);
        if (f_RW_BULK)
            f_into_list->XMLElSetAttr(Dst, &Ctx, QStringLiteral("bulk_collect"), QStringLiteral("yes"));
    }
    if (ftable_expr)
        ftable_expr->Dump_box(Dst, Ctx);
    if (f_main_parenthesized)
        AddCloseParentheses(Dst);
    Epilogue();
}

int Tdistinct_opt::GetMaxLen()
{
    if (FEmpty)
        return 0;
    if (f_RW_ALL)
        return 4;
    if (f_RW_DISTINCT)
        return 9;
    if (f_RW_UNIQUE)
        return 7;
    return 0;
}

void Tdistinct_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    QString rows;
    if (f_RW_ALL) {
        Append(Dst, KW(QStringLiteral("ALL")) + u' ');
        rows = QStringLiteral("all");
    }
    if (f_RW_DISTINCT) {
        Append(Dst, KW(QStringLiteral("DISTINCT")) + u' ');
        rows = QStringLiteral("distinct");
    }
    if (f_RW_UNIQUE) {
        Append(Dst, KW(QStringLiteral("UNIQUE")) + u' ');
        rows = QStringLiteral("unique");
    }
    if (!rows.isEmpty()) {
        XMLInheritParentEl(Dst, &Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("rows"), rows);
    }
    Epilogue();
}

// ---- select lists

void Tselection::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const TTokenPosition P = CurrentOutputPosition(Dst);
    if (!f_lit0.isEmpty()) {
        if (Main(Dst, Ctx)) {
            _xmlNode* item = XMLElAddChild(Dst, &Ctx, QStringLiteral("select_item"));
            _xmlNode* id = XMLElAddChild(Dst, &Ctx, QStringLiteral("identifier"), QString(), item);
            XMLElSetAttr(Dst, &Ctx, id, QStringLiteral("value"), f_lit0);
        }
        Append(Dst, f_lit0 + u' ');
        if (CanDoAnalysis(&Dst, &Ctx))
            TCRGenerator::SelectSpecifyFullColList(Dst, &Ctx, this, P);
    }
    if (fselect_list) {
        fselect_list->XMLInheritParentEl(Dst, &Ctx);
        fselect_list->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

int Tselect_list::GetEstLen(TContextRec& Ctx)
{
    if (ItemCount() == 0)
        return 0;
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c = MeasureContext(Ctx);
        for (TSTNode* n = FirstItem(); n; n = NextItem(n))
            n->Dump_box(scratch, c);
    }
    int r = SumOfLineLengths(scratch);
    if (scratch.count() > 1)
        r += 2 * (scratch.count() - 1);
    return r;
}

void Tselect_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const TOptionRec& Op = Opt();
    const int cs = CommaStyle();
    Ctx.gValueWidth = 0;
    const bool stacked = StacksList(Ctx.gListStyle, Ctx.gOrigin, [&] { return GetEstLen(Ctx); });
    XMLInheritParentEl(Dst, &Ctx);
    bool first = true;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (first)
            Ctx.gOrigin = LastLen(Dst);
        else if (stacked)
            NewStackedItemLine(Dst, Ctx.gOrigin, cs);
        Ctx.gFirstItem = first || stacked;
        n->Dump_box(Dst, Ctx);
        if (NextItem(n) && AppendItemSeparator(Dst, stacked, cs) && LastLen(Dst) >= Op.RightMargin)
            NewLine(Dst, Sp(Ctx.gOrigin));
        first = false;
    }
    Epilogue();
}

void Tselect_item::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    f_Dst_Pos = TTokenPosition{};
    if (Main(Dst, Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (ft_alias) {
        ft_alias->Dump(Dst, Ctx);
        const QString a = ft_alias->XMLElGetAttr(QStringLiteral("identifier"));
        if (!a.isEmpty())
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("c_alias"), a);
    }
    if (f_RW_AS) {
        AppendSpaceToLastLine(Dst);
        Append(Dst, KW(QStringLiteral("AS")) + u' ');
        RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleAliasMissingAfterAs, f_Dst_Pos,
                                       (fexpr ? fexpr->AsString() : QString()) + QStringLiteral(" AS"));
    }
    Epilogue();
}

// ---- the table expression and its clauses

int Ttable_expr::GetMaxLen()
{
    int W = ffrom ? std::max(0, ffrom->GetMaxLen()) : 0;
    if (fwhere)
        W = std::max(W, fwhere->GetMaxLen());
    if (fstart_connect_group_by)
        W = std::max(W, fstart_connect_group_by->GetMaxLen());
    if (Present(forder_update_opt))
        W = std::max(W, forder_update_opt->GetMaxLen());
    return W;
}

void Ttable_expr::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (ffrom)
        ffrom->Dump_box(Dst, Ctx);
    if (fwhere)
        fwhere->Dump_box(Dst, Ctx);
    if (fstart_connect_group_by)
        fstart_connect_group_by->Dump_box(Dst, Ctx);
    if (fmodel_clause_opt && !fmodel_clause_opt->f_empty)
        DumpBoxWritten(fmodel_clause_opt, Dst, Ctx);
    DumpBoxWritten(forder_update_opt, Dst, Ctx);
    Epilogue();
}

int Twhere::GetMaxLen()
{
    return f_RW_WHERE ? 5 : 0;
}

void Twhere::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_RW_WHERE)
        AddSRW(QStringLiteral("WHERE"), Ctx.gOrigin, ClauseAlignment(this, false), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_CURRENT || f_RW_OF) {
        if (f_RW_CURRENT)
            Append(Dst, KW(QStringLiteral("CURRENT")));
        if (f_RW_OF)
            Append(Dst, u' ' + KW(QStringLiteral("OF")) + u' ');
        if (fname)
            fname->Dump(Dst, Ctx);
    } else if (fcond) {
        Ctx.gOrigin = LastLen(Dst) - 1;
        fcond->Dump(Dst, Ctx);
    }
    Epilogue();
}

int Twhere_opt::GetMaxLen()
{
    return FEmpty ? 0 : 5;
}

void Twhere_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    if (FEmpty || !fwhere)
        return;
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    fwhere->Dump_box(Dst, Ctx);
    Epilogue();
}

int Thaving::GetMaxLen()
{
    return f_RW_HAVING ? 6 : 0;
}

void Thaving::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_HAVING) {
        TContextRec c = Ctx;
        AddSRW(QStringLiteral("HAVING"), std::max(Ctx.gIdent, Ctx.gOrigin), int(Opt().SelectLeftAligned), Dst, &c);
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    if (fcond)
        fcond->Dump(Dst, Ctx);
    Epilogue();
}

int Tgroup_by::GetMaxLen()
{
    return (f_RW_GROUP ? 5 : 0) + (f_RW_BY ? 3 : 0);
}

void Tgroup_by::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    if (!f_RW_GROUP && !f_RW_BY)
        return;
    Prologue(nullptr);
    QString k;
    if (f_RW_GROUP)
        k = QStringLiteral("GROUP");
    if (f_RW_BY)
        k += k.isEmpty() ? QStringLiteral("BY") : QStringLiteral(" BY");
    AddSRW(k, std::max(Ctx.gIdent, Ctx.gOrigin), int(Opt().SelectLeftAligned), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fgroup_list)
        fgroup_list->Dump_box(Dst, Ctx);
    Epilogue();
}

int Tstart_with::GetMaxLen()
{
    return (f_RW_START ? 6 : 0) + (f_RW_WITH ? 4 : 0);
}

void Tstart_with::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_RW_START || f_RW_WITH) {
        QString k = f_RW_START ? QStringLiteral("START") : QString();
        if (f_RW_WITH)
            k += k.isEmpty() ? QStringLiteral("WITH") : QStringLiteral(" WITH");
        AddSRW(k, Ctx.gOrigin, int(Opt().SelectLeftAligned), Dst, &Ctx);
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    if (fcond)
        fcond->Dump(Dst, Ctx);
    Epilogue();
}

int Tconnect_by::GetMaxLen()
{
    return (f_RW_CONNECT ? 8 : 0) + (f_RW_BY ? 2 : 0);
}

void Tconnect_by::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_RW_CONNECT || f_RW_BY || f_RW_NOCYCLE) {
        QString k = f_RW_CONNECT ? QStringLiteral("CONNECT") : QString();
        if (f_RW_BY)
            k += k.isEmpty() ? QStringLiteral("BY") : QStringLiteral(" BY");
        if (f_RW_NOCYCLE)
            k += k.isEmpty() ? QStringLiteral("NOCYCLE") : QStringLiteral(" NOCYCLE");
        AddSRW(k, Ctx.gOrigin, int(Opt().SelectLeftAligned), Dst, &Ctx);
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_NOCYCLE)
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("nocycle"), QStringLiteral("yes"));
    }
    if (fcond)
        fcond->Dump(Dst, Ctx);
    Epilogue();
}

int Tstart_connect_group_by::GetMaxLen()
{
    int W = fstart_with ? fstart_with->GetMaxLen() : 0;
    if (fstart_with && W < 1)
        W = 1;
    if (fconnect_by)
        W = std::max(W, fconnect_by->GetMaxLen());
    if (fgroup_by)
        W = std::max(W, fgroup_by->GetMaxLen());
    return W;
}

void Tstart_connect_group_by::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    for (int place = 1; place <= 4; ++place) {
        if (fstart_with && fstart_with_pos == place)
            fstart_with->Dump_box(Dst, Ctx);
        if (fconnect_by && fconnect_by_pos == place)
            fconnect_by->Dump_box(Dst, Ctx);
        if (fgroup_by && fgroup_by_pos == place)
            fgroup_by->Dump_box(Dst, Ctx);
        if (fhaving && fhaving_pos == place)
            fhaving->Dump(Dst, Ctx);
    }
    Epilogue();
}

// ---- INTO lists

void Tinto_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_RW_INTO) {
        const int align = ClauseAlignment(this, true);
        if (FSameLine) {
            AppendSpaceToLastLine(Dst);
            Append(Dst, KW(QStringLiteral("INTO")) + u' ');
            Ctx.gOrigin = Ctx.gIdent + int(Opt().IndentSize);
        } else {
            TSTNode* up = FParent ? FParent->FParent : nullptr;
            const int at = node_cast<Tfetch_statement>(up) ? Ctx.gIdent + int(Opt().IndentSize)
                                                                : std::max(Ctx.gIdent, Ctx.gOrigin);
            AddSRW(QStringLiteral("INTO"), at, align, Dst, &Ctx);
            Ctx.gOrigin = LastLen(Dst);
        }
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    if (fexpr_s) {
        fexpr_s->XMLInheritParentEl(Dst, &Ctx);
        fexpr_s->Dump3_box(Dst, Ctx);
    }
    Epilogue();
}

// ---- grouping lists

int Tgroup_list::GetEstLen(TContextRec& Ctx)
{
    rtl::StringList scratch;
    int items = 0;
    {
        TMeasure m;
        TContextRec c = MeasureContext(Ctx);
        for (TSTNode* n = FirstItem(); n; n = NextItem(n), ++items)
            n->Dump(scratch, c);
    }
    return SumOfLineLengths(scratch) + (items > 1 ? 2 * (items - 1) : 0);
}

void Tgroup_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    const TOptionRec& Op = Opt();
    const int cs = CommaStyle();
    XMLInheritParentEl(Dst, &Ctx);
    const auto M = Op.SelectWrapListsTOG;
    bool wraps = M != 0;
    if (M == 2)
        wraps = Op.RightMargin < GetEstLen(Ctx) + Ctx.gOrigin;
    const int b = LastLen(Dst);
    Ctx.gFirstItem = true;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (wraps && n != FirstItem()) {
            if (cs == 1)
                NewLine(Dst, Sp(b - 1) + u',');
            else if (cs == 2)
                NewLine(Dst, Sp(b - 2) + QStringLiteral(", "));
        }
        n->Dump(Dst, Ctx);
        if (!NextItem(n))
            break;
        if (wraps) {
            if (cs == 0) {
                Append(Dst, QStringLiteral(","));
                NewLine(Dst, Sp(b));
            }
        } else {
            Append(Dst, QStringLiteral(", "));
            if (LastLen(Dst) + 6 >= Op.RightMargin)
                NewLine(Dst, Sp(b));
        }
    }
    Epilogue();
}

void Tgroup_item::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fgroup_set_clause)
        fgroup_set_clause->Dump(Dst, Ctx);
    if (fsimple_group_clause)
        fsimple_group_clause->Dump(Dst, Ctx);
    Epilogue();
}

void Tgroup_set_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    int added = 0;
    if (f_RW_GROUPING) {
        Append(Dst, KW(QStringLiteral("GROUPING")) + u' ');
        added += 9;
    }
    if (f_RW_SETS) {
        Append(Dst, KW(QStringLiteral("SETS")));
        added += 4;
    }
    if (!f_lit0.isEmpty()) {
        const QString t = AddOpenParenthesis(Dst);
        Append(Dst, t);
        added += int(t.size());
    }
    Ctx.auxOrigin += added;
    const int o = Ctx.gOrigin;
    Ctx.gOrigin = LastLen(Dst);
    if (fsimple_group_clause_list)
        fsimple_group_clause_list->Dump(Dst, Ctx);
    Ctx.auxOrigin -= added;
    Ctx.gOrigin = o;
    if (!f_lit1.isEmpty())
        AddCloseParentheses(Dst);
    Epilogue();
}

void Tsimple_group_clause_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        Ctx.gFirstItem = n == FirstItem();
        n->Dump(Dst, Ctx);
        if (NextItem(n))
            Append(Dst, QStringLiteral(","));
    }
    Epilogue();
}

void Tsimple_group_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (fexpr_xs || f_RW_CUBE || f_RW_ROLLUP) {
        auto head = [&](const QString& tag, const QString& word, int add) {
            setXMLElementTagNameOverride(tag);
            XMLDumpEl(Dst, &Ctx, nullptr);
            if (Ctx.gFirstItem) {
                Append(Dst, KW(word) + u' ');
                Ctx.gFirstItem = false;
            } else {
                Append(Dst, Sp(Ctx.gOrigin) + KW(word) + u' ');
            }
            Ctx.auxOrigin += add;
        };
        if (f_RW_CUBE)
            head(QStringLiteral("cube"), QStringLiteral("CUBE"), 4);
        if (f_RW_ROLLUP)
            head(QStringLiteral("rollup"), QStringLiteral("ROLLUP"), 6);
        if (!f_lit0.isEmpty()) {
            const QString t = AddOpenParenthesis(Dst);
            Append(Dst, t);
            Ctx.auxOrigin += int(t.size());
        }
        if (fexpr_xs) {
            fexpr_xs->setXMLElementTagNameOverride(QStringLiteral("grouping_expression_list"));
            fexpr_xs->Dump(Dst, Ctx);
        }
        if (!f_lit1.isEmpty())
            AddCloseParentheses(Dst);
    } else if (fexpr_sp) {
        setXMLElementTagNameOverride(QStringLiteral("expression"));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Ctx.gExprListActive = true;
        if (!Ctx.gFirstItem)
            Append(Dst, Sp(Ctx.gOrigin));
        int add = 0;
        const int ls = Ctx.gListStyle;
        if (!f_lit0.isEmpty()) {
            Append(Dst, f_lit0);
            add = int(f_lit0.size());
            Ctx.gOrigin += add;
            Ctx.auxOrigin += add;
            Ctx.gListStyle = 0;
        }
        fexpr_sp->Dump_box(Dst, Ctx);
        if (!f_lit1.isEmpty())
            AddCloseParentheses(Dst);
        Ctx.gOrigin -= add;
        Ctx.auxOrigin -= add;
        Ctx.gListStyle = ls;
        Ctx.gExprListActive = false;
    } else {
        setXMLElementTagNameOverride(QStringLiteral("expression"));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (fexpr) {
            fexpr->XMLInheritParentEl(Dst, &Ctx);
            fexpr->Dump(Dst, Ctx);
        }
    }
    Epilogue();
}

} // namespace tw
