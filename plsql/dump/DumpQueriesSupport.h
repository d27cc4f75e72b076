#pragma once
// What the dumps of queries, conditions and SQL expressions share: output
// steps in the terms the layouts use, the measuring section, the built-in
// rule GUIDs these nodes report, and small texts of names.
#include "plsql/dump/NamingCheck.h"
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/format/TokenCase.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "platform/rtl/StringList.h"
#include <QString>
#include <cstdint>
#include <utility>
#include <QUuid>

namespace tw::dumpq {

inline const QUuid kRuleNameNotQualified{QStringLiteral("{B7E3055D-1677-49A5-AE04-9BFF9CBE7BB0}")};
inline const QUuid kRuleStringLiteralInWhere{QStringLiteral("{605998E7-F8B3-439B-AB7A-9BA6A95E0E3C}")};
inline const QUuid kRuleNumericLiteralInWhere{QStringLiteral("{8A6EF815-34AA-4AF6-8584-93766777C371}")};
inline const QUuid kRuleAliasMissingAfterAs{QStringLiteral("{4AE9D776-D2AC-4946-8C9D-9BE37C3DE6BA}")};
inline const QUuid kRuleTableWithoutAlias{QStringLiteral("{7423E211-BAF6-4EF9-A6B6-240C1A7B38EC}")};

inline TOptionRec& Opt() { return CurrentOptions(); }
inline QString KW(const QString& K) { return ApplyKeywordCase(K); }
inline void Append(rtl::StringList& Dst, const QString& T) { AppendToLastLine(Dst, T, false); }
inline void NewLine(rtl::StringList& Dst, const QString& T) { AppendToLastLine(Dst, T, true); }
inline int LastLen(const rtl::StringList& Dst) { return int(GetLastLine(Dst).size()); }
inline bool Main(rtl::StringList& Dst, TContextRec& Ctx) { return TSTNode::IsMainDump(&Dst, &Ctx); }
// An optional child that was written.
inline bool Present(const TSTNode* N) { return N && !N->FEmpty; }
inline QString Sp(int N) { return N > 0 ? QString(N, u' ') : QString(); }

// A CommaStyle outside its range writes as the trailing style, so no separator is lost.
inline int CommaStyle()
{
    const auto c = Opt().CommaStyle;
    return c >= 0 && c <= 2 ? int(c) : 0;
}

// Whether a list writes one item a line: style 1 always, style 2 when it would pass the margin.
template <class TEstLen>
bool StacksList(int64_t AStyle, int AOrigin, TEstLen AEstLen)
{
    if (AStyle == 2)
        return Opt().RightMargin < AOrigin + AEstLen() + 4;
    return AStyle == 1;
}

// A stacked list's next item starts a line; the leading comma styles put the comma
// there, left of the item column.
inline void NewStackedItemLine(rtl::StringList& Dst, int AOrigin, int ACommaStyle)
{
    const int C = ACommaStyle == 0 ? AOrigin : ACommaStyle == 1 ? AOrigin - 1 : AOrigin - 2;
    NewLine(Dst, Sp(C) + (ACommaStyle == 1 ? QStringLiteral(",") : ACommaStyle == 2 ? QStringLiteral(", ") : QString()));
}

// The separator after an item that has a next one: a comma when stacked in the trailing
// style, ", " when the list flows. True when it flows, so the caller may wrap.
inline bool AppendItemSeparator(rtl::StringList& Dst, bool AStacked, int ACommaStyle)
{
    if (AStacked) {
        if (ACommaStyle == 0)
            Append(Dst, QStringLiteral(","));
        return false;
    }
    Append(Dst, QStringLiteral(", "));
    return true;
}

// A dotted tail in its parent's element: the name, then what follows it.
inline void DumpTailParts(TSTNode* ATail, TSTNode* AName, TSTNode* ARest, rtl::StringList& Dst, TContextRec& Ctx)
{
    ATail->XMLInheritParentEl(Dst, &Ctx);
    if (AName)
        AName->Dump(Dst, Ctx);
    if (ARest)
        ARest->Dump(Dst, Ctx);
}

// DISTINCT, ALL or UNIQUE before an aggregate's argument; AElement keeps the word as its
// "aggregate" attribute.
inline void DumpAggregateWords(TSTNode* N, int32_t ADistinct, int32_t AAll, int32_t AUnique, _xmlNode* AElement,
                               rtl::StringList& Dst, TContextRec& Ctx)
{
    const std::pair<int32_t, const char16_t*> words[] = {{ADistinct, u"DISTINCT"}, {AAll, u"ALL"}, {AUnique, u"UNIQUE"}};
    for (const auto& w : words)
        if (w.first) {
            const QString k = QString::fromUtf16(w.second);
            Append(Dst, KW(k) + u' ');
            N->XMLElSetAttr(Dst, &Ctx, AElement, QStringLiteral("aggregate"), k.toLower());
        }
}

// Dump_box of a child whose class may not write itself yet: a written clause
// that leaves no text is reported as the missing dump, never dropped silently.
void DumpBoxWritten(TSTNode* AChild, rtl::StringList& Dst, const TContextRec& Ctx);

// Whether the rule is known to the review engine of the node and enabled.
bool RuleActive(TSTNode* ANode, const QUuid& AGUID);

// Registers a Halstead SQL operator or operand under the counting model's condition.
void HalsteadSQL(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, TSTNode::THCMEntityType AType,
                 const QString& AText, bool AForce = false);

// A measurement: full dump off, estimation section open; both restored on leaving.
class TMeasure {
public:
    TMeasure();
    ~TMeasure();
    TMeasure(const TMeasure&) = delete;
    TMeasure& operator=(const TMeasure&) = delete;

private:
    bool FFullDump;
};

// The context a measuring dump starts from: the caller's, at column 0.
inline TContextRec MeasureContext(const TContextRec& Ctx)
{
    TContextRec c = Ctx;
    c.gIdent = 0;
    c.gOrigin = 0;
    c.gDst = nullptr;
    return c;
}
int SumOfLineLengths(const rtl::StringList& L);

// The dotted name as written, parts joined by ".".
QString CompoundText(Tcompound_name* AName);
int CompoundPartCount(Tcompound_name* AName);
QString CompoundPart(Tcompound_name* AName, int AIndex);
// The table or view name as its node writes it.
QString TableNameText(Ttable_name* AName);

QString UpperUnits(const QString& S);

} // namespace tw::dumpq

namespace tw {
using dumpq::UpperUnits;
inline const QUuid kRuleNamingTemplate{QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}")};
} // namespace tw
