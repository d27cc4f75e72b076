// FROM lists and table references: layout, the alias check, the dataset
// naming check and the table references of the CRUD matrices.
#include "plsql/dump/DumpQueriesSupport.h"
#include "plsql/walk/Registrations.h"

namespace tw {

using namespace dumpq;

namespace {

bool IsEstimatedForm(int r)
{
    return r == 1 || r == 2 || r == 5 || r == 6 || r == 7 || r == 10 || r == 11;
}

bool IsSubqueryForm(Tsel_table_range* s)
{
    return s && s->ftable_range && (s->ftable_range->frule_no == 3 || s->ftable_range->frule_no == 4);
}

} // namespace

int Tfrom::GetMaxLen()
{
    return 4;
}

void Tfrom::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (f_RW_FROM) {
        AddSRW(QStringLiteral("FROM"), Ctx.gOrigin, int(Opt().SelectLeftAligned), Dst, &Ctx);
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    if (ftable_range_s) {
        ftable_range_s->XMLInheritParentEl(Dst, &Ctx);
        ftable_range_s->Dump(Dst, Ctx);
    }
    Epilogue();
}

int Ttable_range_s::GetEstLen(TContextRec& Ctx)
{
    max_len = 0;
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c = MeasureContext(Ctx);
        for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
            auto* s = node_cast<Tsel_table_range>(n);
            if (s && !s->fjoined_table && !s->f_xmlTABLE_func && s->ftable_range &&
                IsEstimatedForm(s->ftable_range->frule_no))
                s->Dump(scratch, c);
            if (NextItem(n))
                Append(scratch, QStringLiteral(", "));
        }
    }
    return SumOfLineLengths(scratch);
}

void Ttable_range_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const TOptionRec& Op = Opt();
    const int ident = Ctx.gIdent, origin = Ctx.gOrigin;
    Ctx.gValueWidth = 0;
    const int cs = CommaStyle();
    const bool stacked = StacksList(Op.SelectWrapListsSI, Ctx.gOrigin, [&] { return GetEstLen(Ctx); });
    XMLInheritParentEl(Dst, &Ctx);
    bool first = true;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* s = node_cast<Tsel_table_range>(n);
        if (!s)
            throw rtl::Exception(QStringLiteral("Invalid class typecast"));
        if (first)
            Ctx.gOrigin = LastLen(Dst);
        else if (stacked)
            NewStackedItemLine(Dst, Ctx.gOrigin, cs);
        Ctx.gFirstItem = first || stacked;
        if (!s->fjoined_table && !s->f_xmlTABLE_func && s->ftable_range && !stacked && !IsSubqueryForm(s) && !first &&
            LastLen(Dst) + s->ftable_range->GetEstLen(Ctx) + 2 >= Op.RightMargin)
            NewLine(Dst, Sp(Ctx.gOrigin));
        s->Dump(Dst, Ctx);
        if (NextItem(n) && AppendItemSeparator(Dst, stacked, cs)) {
            auto* next = node_cast<Tsel_table_range>(NextItem(n));
            if (LastLen(Dst) + 6 >= Op.RightMargin && !s->fjoined_table && !IsSubqueryForm(next))
                NewLine(Dst, Sp(Ctx.gOrigin));
        }
        CheckTableAliasRule(Dst, Ctx, s);
        first = false;
    }
    Ctx.gIdent = ident;
    Ctx.gOrigin = origin;
    Epilogue();
}

void Ttable_range_s::CheckTableAliasRule(rtl::StringList& Dst, TContextRec& Ctx, Tsel_table_range* AItem)
{
    if (!AItem || ItemCount() <= 1 || AItem->AliasIsSpecified() || !CanDoAnalysis(&Dst, &Ctx) ||
        !RuleActive(this, kRuleTableWithoutAlias))
        return;
    QString T = AItem->GetTextForRuleViolation();
    if (T.isEmpty()) {
        const int line = AItem->f_Dst_Pos.y - 1;
        T = line >= 0 && line < Dst.count() ? Dst[line].trimmed() : QString();
    }
    if (UpperUnits(T) == u"DUAL")
        return;
    TTokenPosition pos = AItem->f_Dst_Pos;
    if (AItem->ftable_range && !IsEmptyTokenPosition(AItem->ftable_range->f_Dst_Pos))
        pos = AItem->ftable_range->f_Dst_Pos;
    RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleTableWithoutAlias, pos, T);
}

Tsel_table_range* Ttable_range_s::FindChildByAlias(const QString& AAlias)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* s = node_cast<Tsel_table_range>(n);
        if (!s || !s->ft_alias)
            continue;
        if (s->ft_alias->AsString().compare(AAlias, Qt::CaseInsensitive) == 0)
            return s;
    }
    return nullptr;
}

int Ttable_range::GetEstLen(TContextRec& Ctx)
{
    if (!IsEstimatedForm(frule_no))
        return 0;
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c = MeasureContext(Ctx);
        Dump(scratch, c);
    }
    return scratch.count() ? int(scratch[scratch.count() - 1].size()) : 0;
}

QString Ttable_range::AsString()
{
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c;
        Dump(scratch, c);
    }
    return scratch.count() ? JoinLinesRange(scratch, 0, scratch.count() - 1) : QString();
}

void Ttable_range::GetTableList(rtl::StringList& AList)
{
    if (ftable_name1)
        AList.add(TableNameText(ftable_name1));
    if (ftable_name2)
        AList.add(TableNameText(ftable_name2));
}

bool Ttable_range::IsAncestorSubqueryFactoringQueryName(const QString& AText)
{
    if (AText.contains(u'.'))
        return false;
    Twith_clause* with = nullptr;
    if (auto* sel = FindAncestorOfClass<Tselect_statement>(); sel && sel->fwith_clause)
        with = sel->fwith_clause;
    else if (auto* qs = FindAncestorOfClass<Tquery_spec>())
        with = qs->fwith_clause;
    if (!with || !with->ffactoring_clause_list)
        return false;
    const QString T = UpperUnits(AText);
    auto* list = with->ffactoring_clause_list;
    for (TSTNode* n = list->FirstItem(); n; n = TSTNodeList::NextItem(n))
        if (auto* f = node_cast<Tfactoring_clause_item>(n))
            if (f->fsimple_name && UpperUnits(f->fsimple_name->f__IDENTIFIER) == T)
                return true;
    return false;
}

void Ttable_range::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const bool main = Main(Dst, Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    switch (frule_no) {
    case 1: case 2: case 5: case 6: {
        const TTokenPosition P = CurrentOutputPosition(Dst);
        if (ftable_name1)
            ftable_name1->Dump_box(Dst, Ctx);
        if (ftable_name1) {
            const TOptionRec& Op = Opt();
            const QString name = TableNameText(ftable_name1);
            if (!IsEstimating() && TreeState().gFullDump && Op.NT_Dataset_Flag &&
                !ftable_name1->f_T_ALIAS_IDENT.isEmpty() && main) {
                QString kind = QStringLiteral("SELECT");
                if (node_cast<Tinsert_statement>(FParent))
                    kind = QStringLiteral("INSERT");
                else if (node_cast<Tupdate_statement>(FParent))
                    kind = QStringLiteral("UPDATE");
                else if (node_cast<Tdelete_statement>(FParent))
                    kind = QStringLiteral("DELETE");
                else if (node_cast<Tmerge_statement>(FParent))
                    kind = QStringLiteral("MERGE");
                QString src, pattern;
                if (!ValidateNameAgainstPatterns(ftable_name1->f_T_ALIAS_IDENT, QString(), QString(), kind,
                                                 NamingPatternsOf(ntDataset, Op), src, pattern)) {
                    ftable_name1->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
                    RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleNamingTemplate, P,
                                                   FormatNamingViolationText(QStringLiteral("Dataset Name"), src, pattern));
                }
            }
            if (Op.CALLTREE_DoMake && main) {
                TWalkAnalysisDatabase* db = ftable_name1->WalkDatabase();
                if (node_cast<Tsel_table_range>(FParent)) {
                    if (!IsAncestorSubqueryFactoringQueryName(name))
                        RegisterTableReference(name, db, tafSelect, P, &Dst, this);
                } else if (node_cast<Tinsert_statement>(FParent)) {
                    RegisterTableReference(name, db, tafInsert, P, &Dst, this);
                } else if (node_cast<Tdelete_statement>(FParent)) {
                    RegisterTableReference(name, db, tafDelete, P, &Dst, this);
                } else if (node_cast<Tupdate_statement>(FParent)) {
                    RegisterTableReference(name, db, tafUpdate, P, &Dst, this);
                } else if (auto* m = node_cast<Tmerge_statement>(FParent)) {
                    if (m->fmerge_matched)
                        RegisterTableReference(name, db, tafUpdate, P, &Dst, this);
                    if (m->fmerge_not_matched)
                        RegisterTableReference(name, db, tafInsert, P, &Dst, this);
                }
            }
        }
        if (fdblink_name)
            fdblink_name->Dump(Dst, Ctx);
        if (f_RW_PARTITION)
            Append(Dst, u' ' + KW(QStringLiteral("PARTITION")));
        if (f_RW_SUBPARTITION)
            Append(Dst, u' ' + KW(QStringLiteral("SUBPARTITION")));
        AddOpenParenthesesOpt(f_lit0, Dst);
        if (ftable_name2) {
            ftable_name2->setXMLElementTagNameOverride(QStringLiteral("partition_extension_clause"));
            ftable_name2->Dump_box(Dst, Ctx);
            ftable_name2->XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"),
                                       f_RW_SUBPARTITION ? QStringLiteral("subpartition") : QStringLiteral("partition"));
        }
        AddCloseParenthesesOpt(f_lit1, Dst);
        if (Present(fsample_opt))
            fsample_opt->Dump(Dst, Ctx);
        break;
    }
    case 3: case 4: {
        if (!Ctx.gFirstItem) {
            NewLine(Dst, Sp(Ctx.gOrigin));
            if (main)
                f_Dst_Pos = CurrentOutputPosition(Dst);
        }
        if (!f_lit0.isEmpty()) {
            TOptionRec& Op = Opt();
            const auto keep = Op.BracketsStyle;
            Op.BracketsStyle = 1;
            const QString t = AddOpenParenthesis(Dst);
            Op.BracketsStyle = keep;
            Append(Dst, t);
        }
        Ctx.gOrigin = LastLen(Dst);
        if (fquery_expr)
            fquery_expr->Dump_box(Dst, Ctx);
        if (fsubquery_restrict_clause) {
            if (fquery_expr && fquery_expr->fquery_spec && !fquery_expr->fquery_expr1)
                Ctx.gSRWWidth = fquery_expr->fquery_spec->last_SWidth;
            fsubquery_restrict_clause->Dump(Dst, Ctx);
        }
        if (!f_lit1.isEmpty())
            Append(Dst, AddCloseParenthesis(Dst));
        break;
    }
    case 8: case 9: case 10:
        if (f_RW_TABLE) {
            Append(Dst, KW(QStringLiteral("TABLE")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("table_collection_expression"));
        }
        AddOpenParenthesesOpt(f_lit0, Dst);
        if (fquery_expr) {
            Ctx.gOrigin = LastLen(Dst);
            fquery_expr->Dump_box(Dst, Ctx);
        }
        if (fexpr)
            fexpr->Dump(Dst, Ctx);
        AddCloseParenthesesOpt(f_lit1, Dst);
        if (f__OUTJOIN) {
            Append(Dst, KW(QStringLiteral("(+)")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("outer_join"), QStringLiteral("yes"));
        }
        break;
    case 11:
        if (!Ctx.gFirstItem) {
            NewLine(Dst, Sp(Ctx.gOrigin));
            if (main)
                f_Dst_Pos = CurrentOutputPosition(Dst);
        }
        if (fthe_clause)
            fthe_clause->Dump(Dst, Ctx);
        break;
    case 12:
        if (fjson_table)
            fjson_table->Dump(Dst, Ctx);
        break;
    default:
        break;
    }
    Ctx.gFirstItem = false;
    Epilogue();
}

void Tdblink_name::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    Append(Dst, f_lit0);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_compound_name)
        f_compound_name->Dump(Dst, Ctx);
    Epilogue();
}

// ---- the table reference item and its alias

bool Tsel_table_range::AliasIsSpecified()
{
    if (ft_alias && !ft_alias->FEmpty)
        return true;
    if (fjoined_table) {
        // A join counts as aliased through its left table reference only.
        Tsel_table_range* s = fjoined_table->fsel_table_range1;
        return s && s->ft_alias && !s->ft_alias->FEmpty;
    }
    return false;
}

QString Tsel_table_range::GetTextForRuleViolation()
{
    if (ftable_range)
        return ftable_range->AsString();
    if (fjoined_table && fjoined_table->fsel_table_range1 && fjoined_table->fsel_table_range1->ftable_range)
        return fjoined_table->fsel_table_range1->ftable_range->AsString();
    return QString();
}

void Tsel_table_range::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_ONLY) {
        Append(Dst, KW(QStringLiteral("ONLY")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("only"), QStringLiteral("yes"));
    }
    const int n = Dst.count();
    if (!f_lit0.isEmpty())
        Append(Dst, f_lit0);
    if (ftable_range)
        ftable_range->Dump(Dst, Ctx);
    if (fjoined_table)
        fjoined_table->Dump(Dst, Ctx);
    if (!f_lit1.isEmpty()) {
        if (Dst.count() > n)
            NewLine(Dst, Sp(Ctx.gOrigin) + f_lit1);
        else
            Append(Dst, f_lit1);
    }
    // PIVOT and UNPIVOT stay on the side of the alias they were written on:
    // the alias names the table before the clause and its result after it.
    const bool clauseAfterAlias = f_clause_order == Tsel_table_range_clause_order(2);
    if (f_pivot_clause && f_clause_order == Tsel_table_range_clause_order(1))
        f_pivot_clause->Dump(Dst, Ctx);
    if (Present(f_unpivot_clause) && !clauseAfterAlias)
        f_unpivot_clause->Dump(Dst, Ctx);
    DumpBoxWritten(f_row_pattern_clause, Dst, Ctx);
    if (Present(fflashback_query_clause))
        fflashback_query_clause->Dump(Dst, Ctx);
    if (f_xmlTABLE_func) {
        DumpBoxWritten(f_xmlTABLE_func, Dst, Ctx);
        if (f__OUTJOIN) {
            Append(Dst, QStringLiteral(" (+) "));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("outer_join"), QStringLiteral("yes"));
        }
    }
    if (ft_alias && !ft_alias->FEmpty) {
        AppendSpaceToLastLine(Dst);
        ft_alias->Dump(Dst, Ctx);
    }
    if (f_pivot_clause && clauseAfterAlias)
        f_pivot_clause->Dump(Dst, Ctx);
    if (Present(f_unpivot_clause) && clauseAfterAlias)
        f_unpivot_clause->Dump(Dst, Ctx);
    if (f__OUTJOIN && !f_xmlTABLE_func)
        Append(Dst, QStringLiteral(" (+) "));
    Epilogue();
}

QString Tt_alias::AsString()
{
    // A quoted alias keeps its letters as written.
    auto cased = [](const QString& s) { return s.startsWith(u'"') ? s : ApplyIdentifierCase(s); };
    QString r;
    if (!f__IDENTIFIER.isEmpty())
        r = cased(f__IDENTIFIER);
    if (!f_char_string.isEmpty())
        r = f_char_string;
    if (!f_char_string2.isEmpty())
        r = f_char_string2;
    if (fused_char && !fused_char->f_char_lit.isEmpty())
        r = fused_char->f_char_lit;
    if (!f__ALIAS_IDENT.isEmpty())
        r = cased(f__ALIAS_IDENT);
    return r;
}

void Tt_alias::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    AppendSpaceToLastLine(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_AS) {
        Append(Dst, KW(QStringLiteral("AS")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("as"), QStringLiteral("yes"));
    }
    const QString a = AsString();
    if (!a.isEmpty()) {
        Append(Dst, a);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), a);
    }
    Epilogue();
}

} // namespace tw
