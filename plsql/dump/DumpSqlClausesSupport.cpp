// Shared steps of the SQL clause dumps: the flowing item lists of PIVOT and
// UNPIVOT, their width estimates, and ORDER BY on the current line.
#include "plsql/dump/DumpSqlClausesSupport.h"
#include "plsql/lexer/KeywordTable.h"

namespace tw::dumpc {

void DumpFlowingItems(TSTNodeList* AList, bool AOwnElement, rtl::StringList& Dst, TContextRec Ctx)
{
    if (AOwnElement)
        AList->XMLDumpEl(Dst, &Ctx, nullptr);
    else
        AList->XMLInheritParentEl(Dst, &Ctx);
    const int b = LastLen(Dst);
    Ctx.gFirstItem = true;
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (!TSTNodeList::NextItem(n))
            break;
        Append(Dst, QStringLiteral(", "));
        if (LastLen(Dst) + 6 >= Margin())
            NewLine(Dst, Sp(b));
    }
}

int MeasureItems(TSTNodeList* AList, const TContextRec& Ctx)
{
    rtl::StringList scratch;
    int items = 0;
    {
        TMeasure m;
        TContextRec c = MeasureContext(Ctx);
        for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n), ++items)
            n->Dump(scratch, c);
    }
    return SumOfLineLengths(scratch) + (items > 1 ? 2 * (items - 1) : 0);
}

int EstimateItems(TSTNodeList* AList, int32_t& ACache, const TContextRec& Ctx)
{
    if (ACache < 0)
        ACache = MeasureItems(AList, Ctx);
    return ACache;
}

void DumpSortOrder(TSTNode* AKey, bool AAsc, bool ADesc, Tnulls_opt* ANulls, rtl::StringList& Dst,
                   TContextRec& Ctx)
{
    if (AAsc) {
        Append(Dst, u' ' + KW(QStringLiteral("ASC")));
        AKey->XMLElSetAttr(Dst, &Ctx, QStringLiteral("dir"), QStringLiteral("asc"));
    }
    if (ADesc) {
        Append(Dst, u' ' + KW(QStringLiteral("DESC")));
        AKey->XMLElSetAttr(Dst, &Ctx, QStringLiteral("dir"), QStringLiteral("desc"));
    }
    if (Present(ANulls))
        ANulls->Dump(Dst, Ctx);
}

void DumpItemsOneALine(TSTNodeList* AList, int AOrigin, bool AMarkFirst, rtl::StringList& Dst, TContextRec& Ctx)
{
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        const bool first = n == AList->FirstItem();
        if (AMarkFirst)
            Ctx.gFirstItem = first;
        if (!first)
            NewLine(Dst, Sp(AOrigin));
        n->Dump(Dst, Ctx);
        if (TSTNodeList::NextItem(n))
            Append(Dst, QStringLiteral(","));
    }
}

void DumpOrderBySameLine(Torder_by_clause* AClause, bool ALeadSpace, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!AClause || AClause->FEmpty)
        return;
    AClause->f_same_line_flag = true;
    AClause->f_lead_space_flag = ALeadSpace;
    AClause->Dump3(Dst, Ctx);
}

QString KeywordWord(int ACode)
{
    return KeywordSpelling(ACode);
}

} // namespace tw::dumpc
