#pragma once
// What the dumps of WITH, PIVOT/UNPIVOT, joins, analytic clauses, row
// limiting and the special SQL functions share beyond the query helpers.
#include "plsql/dump/DumpQueriesSupport.h"

namespace tw::dumpc {

using namespace dumpq;

inline int Step() { return int(Opt().IndentSize); }
// The head-clause step: nothing when flushed to the right margin.
inline int HeadStep() { return Opt().FlushToRightMargin ? 0 : Step(); }
inline int Margin() { return int(Opt().RightMargin); }

inline void OpenParen(rtl::StringList& Dst) { Append(Dst, AddOpenParenthesis(Dst)); }
inline void CloseParen(rtl::StringList& Dst) { Append(Dst, AddCloseParenthesis(Dst)); }

// The child dumped with its element under AEl (or under its parent's when nil).
template <class N>
inline void DumpInto(N* AChild, _xmlNode* AEl, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (AChild)
        static_cast<TSTNode*>(AChild)->Dump(Dst, Ctx, AEl);
}

// The item list of the PIVOT and UNPIVOT lists: items flow, separated by ", ",
// and a new line under the first item starts only near the right margin.
// AOwnElement: the list creates its element; otherwise it uses its owner's.
void DumpFlowingItems(TSTNodeList* AList, bool AOwnElement, rtl::StringList& Dst, TContextRec Ctx);
// The one-line width of the items, ", " between them.
int MeasureItems(TSTNodeList* AList, const TContextRec& Ctx);
// The same, measured once into ACache.
int EstimateItems(TSTNodeList* AList, int32_t& ACache, const TContextRec& Ctx);

// The ASC or DESC and NULLS FIRST/LAST after a sort key, with the "dir"
// attribute on the key's element.
void DumpSortOrder(TSTNode* AKey, bool AAsc, bool ADesc, Tnulls_opt* ANulls, rtl::StringList& Dst,
                   TContextRec& Ctx);

// The items one a line in column AOrigin, a comma after each but the last;
// AMarkFirst tells each item whether it is the first.
void DumpItemsOneALine(TSTNodeList* AList, int AOrigin, bool AMarkFirst, rtl::StringList& Dst, TContextRec& Ctx);

// ORDER BY written on the current line, with a blank before it when asked; the
// clause creates its element under its parent's (or the one it already has).
void DumpOrderBySameLine(Torder_by_clause* AClause, bool ALeadSpace, rtl::StringList& Dst, TContextRec& Ctx);

// The upper-case word of a keyword token code ("ALL", "ANY" ...).
QString KeywordWord(int ACode);

} // namespace tw::dumpc
