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

} // namespace tw::dumpsf
