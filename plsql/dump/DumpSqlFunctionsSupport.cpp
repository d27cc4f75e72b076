// Helpers of the MATCH_RECOGNIZE, MODEL, SQL/XML, mining and analytic dumps.
#include "plsql/dump/DumpSqlFunctions.h"

namespace tw::dumpsf {

void JoinOrBreak(rtl::StringList& Dst, int AOrigin, int ANextEst, const TJoin& AJoin)
{
    if (LastLen(Dst) + ANextEst < RightMargin()) {
        Append(Dst, AJoin.join);
        return;
    }
    if (!AJoin.marks) {
        NewLine(Dst, Sp(AOrigin));
        return;
    }
    switch (CommaStyle()) {
    case 1:
        NewLine(Dst, Sp(AOrigin - 1) + AJoin.lead1);
        break;
    case 2:
        NewLine(Dst, Sp(AOrigin - 2) + AJoin.lead2);
        break;
    default:
        Append(Dst, AJoin.trail);
        NewLine(Dst, Sp(AOrigin));
        break;
    }
}

int MeasureText(const TContextRec& Ctx, const std::function<void(rtl::StringList&, TContextRec&)>& AWrite)
{
    TMeasure m;
    rtl::StringList scratch;
    scratch.add(QString());
    TContextRec c = MeasureContext(Ctx);
    AWrite(scratch, c);
    return SumOfLineLengths(scratch);
}

void FunctionHead(TSTNode* N, const QString& AName, int32_t AKeyword, bool ARegister, rtl::StringList& Dst,
                  TContextRec& Ctx)
{
    N->XMLInheritParentEl(Dst, &Ctx);
    N->XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), AName);
    if (!AKeyword)
        return;
    if (ARegister && Main(Dst, Ctx))
        N->CheckAndRegisterBuiltinReference(AName, CurrentOutputPosition(Dst));
    Append(Dst, KW(AName));
}

namespace {
// The items of an ORDER BY list, wrapped by the list style (0 never, 2 when the
// list passes the margin, else always) at the column after BY.
void DumpOrderItems(Texpr2_s* AList, rtl::StringList& Dst, TContextRec& Ctx)
{
    const int aux = Ctx.auxOrigin;
    const int origin = Ctx.gOrigin;
    const int style = Ctx.gListStyle;
    const bool wrap = style == 0 ? false
                      : style == 2 ? RightMargin() < origin + MeasureDump(AList, Ctx)
                                   : true;
    AList->XMLInheritParentEl(Dst, &Ctx);
    const int comma = CommaStyle();
    bool first = true;
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        Ctx.gFirstItem = first;
        if (first)
            Ctx.gOrigin = LastLen(Dst);
        else if (wrap && comma != 0)
            NewLine(Dst, Sp(aux - comma) + (comma == 1 ? QStringLiteral(",") : QStringLiteral(", ")));
        n->Dump(Dst, Ctx);
        if (TSTNodeList::NextItem(n)) {
            if (wrap) {
                if (comma == 0) {
                    Append(Dst, QStringLiteral(","));
                    NewLine(Dst, Sp(aux));
                }
            } else {
                Append(Dst, QStringLiteral(", "));
                if (LastLen(Dst) >= RightMargin() - 6)
                    NewLine(Dst, Sp(aux));
            }
        }
        first = false;
    }
    Ctx.gOrigin = origin;
}
} // namespace

void DumpOrderByOnLine(Torder_by_clause* AClause, rtl::StringList& Dst, TContextRec Ctx)
{
    if (!AClause)
        return;
    AClause->XMLDumpEl(Dst, &Ctx, nullptr);
    if (AClause->f_RW_ORDER)
        Append(Dst, KW(QStringLiteral("ORDER")) + u' ');
    if (AClause->f_RW_SIBLINGS)
        Append(Dst, KW(QStringLiteral("SIBLINGS")) + u' ');
    if (AClause->f_RW_BY)
        Append(Dst, KW(QStringLiteral("BY")) + u' ');
    if (AClause->fexpr2_s) {
        Ctx.auxOrigin = LastLen(Dst);
        DumpOrderItems(AClause->fexpr2_s, Dst, Ctx);
    }
}

int OrderByEstLen(Torder_by_clause* AClause, const TContextRec& Ctx)
{
    if (!AClause)
        return 0;
    return MeasureText(Ctx, [AClause](rtl::StringList& L, TContextRec& C) {
        C.gListStyle = 0;
        DumpOrderByOnLine(AClause, L, C);
    });
}

} // namespace tw::dumpsf
