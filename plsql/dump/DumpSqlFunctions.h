#pragma once
// What the dumps of MATCH_RECOGNIZE, the MODEL clause, the SQL/XML, data-mining
// and analytic functions share: the flowing-list separator, measured widths,
// children written inside a given element, and the frame of a function call.
#include "plsql/dump/DumpQueriesSupport.h"
#include "plsql/lexer/TokenCodes.h"
#include <QString>
#include <functional>

namespace tw::dumpsf {

using namespace dumpq;

inline int RightMargin() { return int(Opt().RightMargin); }
// The length of a text, as the width sums take it.
inline int Len(const QString& S) { return int(S.size()); }
// The step of the box layouts: IndentSize, none when flushed to the right margin.
inline int ClauseStep() { return Opt().FlushToRightMargin ? 0 : int(Opt().IndentSize); }
// The step of the MODEL box: IndentSize, also when flushed to the right margin.
inline int ModelStep() { return int(Opt().IndentSize); }

// The texts between two items of a flowing list: the join when the next item
// fits; otherwise the trailing mark (comma style 0), or the leading mark one
// (style 1) or two (style 2) columns left of the list's origin. A list without
// marks (a pattern term) only starts a line at the origin.
struct TJoin {
    QString join;
    QString trail;
    QString lead1;
    QString lead2;
    bool marks = true;
};
inline const TJoin& CommaJoin()
{
    static const TJoin j{QStringLiteral(", "), QStringLiteral(","), QStringLiteral(","), QStringLiteral(", ")};
    return j;
}

void JoinOrBreak(rtl::StringList& Dst, int AOrigin, int ANextEst, const TJoin& AJoin);

// Dumps the items of a list in their box layout, joined by AJoin against the
// next item's estimate; the origin is the context's.
template <class TItem>
void DumpFlowList(TSTNodeList* AList, rtl::StringList& Dst, TContextRec& Ctx, const TJoin& AJoin)
{
    const int o = Ctx.gOrigin;
    bool first = true;
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* item = static_cast<TItem*>(n);
        if (!first)
            JoinOrBreak(Dst, o, item->GetEstLen(Ctx), AJoin);
        item->Dump_box(Dst, Ctx);
        first = false;
    }
}

// Sum of the items' estimates and ASep per separator, cached in ACache.
template <class TItem>
int ListEstLen(TSTNodeList* AList, TContextRec& Ctx, int ASep, int32_t& ACache)
{
    if (ACache < 0) {
        TMeasure m;
        int len = 0;
        int n = 0;
        for (TSTNode* i = AList->FirstItem(); i; i = TSTNodeList::NextItem(i), ++n)
            len += static_cast<TItem*>(i)->GetEstLen(Ctx);
        ACache = len + (n > 1 ? (n - 1) * ASep : 0);
    }
    return ACache;
}

// The length of what AWrite writes from column 0, in a measuring section.
int MeasureText(const TContextRec& Ctx, const std::function<void(rtl::StringList&, TContextRec&)>& AWrite);
inline int MeasureDump(TSTNode* N, const TContextRec& Ctx)
{
    return N ? MeasureText(Ctx, [N](rtl::StringList& L, TContextRec& C) { N->Dump(L, C); }) : 0;
}

inline void Box(TSTNode* N, rtl::StringList& Dst, const TContextRec& Ctx)
{
    if (N)
        N->Dump_box(Dst, Ctx);
}
inline void Plain(TSTNode* N, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (N)
        N->Dump(Dst, Ctx);
}
// The child with its own element inside AEl (the node's element when nil).
inline void DumpInside(TSTNode* N, _xmlNode* AEl, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!N)
        return;
    if (AEl)
        N->XMLDumpEl(Dst, &Ctx, AEl);
    N->Dump(Dst, Ctx);
}
// The child under another element name.
inline void DumpTagged(TSTNode* N, const QString& ATag, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!N)
        return;
    N->setXMLElementTagNameOverride(ATag);
    N->Dump(Dst, Ctx);
}
// A child element that holds the node's dump.
inline void DumpInChild(TSTNode* AOwner, TSTNode* N, const QString& AChildTag, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!N)
        return;
    _xmlNode* el = AOwner->XMLElAddChild(Dst, &Ctx, AChildTag);
    DumpInside(N, el, Dst, Ctx);
}

// Parentheses and brackets through the bracket-spacing options.
inline void Open(rtl::StringList& Dst) { Append(Dst, AddOpenParenthesis(Dst)); }
inline void Close(rtl::StringList& Dst) { Append(Dst, AddCloseParenthesis(Dst)); }
inline void OpenBracket(rtl::StringList& Dst, const QString& B) { Append(Dst, AddOpeningBracketText(Dst, B)); }
inline void CloseBracket(rtl::StringList& Dst, const QString& B) { Append(Dst, AddClosingBracketText(Dst, B)); }
// The parentheses the grammar read.
inline void OpenLit(const QString& ALit, rtl::StringList& Dst)
{
    if (!ALit.isEmpty())
        Open(Dst);
}
inline void CloseLit(const QString& ALit, rtl::StringList& Dst)
{
    if (!ALit.isEmpty())
        Close(Dst);
}
// A comma the grammar read, as ", ".
inline void CommaLit(const QString& ALit, rtl::StringList& Dst)
{
    if (!ALit.isEmpty())
        Append(Dst, QStringLiteral(", "));
}

// The frame of an SQL/XML or mining function named AName: the call's element
// shared, identifier set, the built-in registered when asked, the keyword
// written when it was read.
void FunctionHead(TSTNode* N, const QString& AName, int32_t AKeyword, bool ARegister, rtl::StringList& Dst,
                  TContextRec& Ctx);

} // namespace tw::dumpsf
