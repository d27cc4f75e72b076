// Trace lines of instrumented code and text helpers of the subprogram dumps.
#include "plsql/dump/DumpSubprogramsSupport.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/TreeState.h"

namespace tw::subprogdump {

namespace {

QString lineStart(const TContextRec& Ctx)
{
    return IndentSpaces(Ctx.gIdent) + QStringLiteral("--") + kInstrMarker;
}

QString ifdefLine(const TContextRec& Ctx)
{
    return lineStart(Ctx) + QStringLiteral("{$IFDEF DEBUG}");
}

} // namespace

QString QuoteLiteralText(const QString& AText)
{
    return QString(AText).replace(u'\'', QStringLiteral("''"));
}

void AddInstrIfdefDebugLine(rtl::StringList& Dst, const TContextRec& Ctx)
{
    AppendToLastLine(Dst, ifdefLine(Ctx), true);
}

void AddInstrShowParamLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AName,
                           const QString& AValue)
{
    AppendToLastLine(Dst,
                     lineStart(Ctx) + QStringLiteral("ET_DEBUG.show_value( '") + QuoteLiteralText(AName) +
                         QStringLiteral("', ") + AValue + QStringLiteral(" );"),
                     true);
}

void AddInstrTraceCall(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap)
{
    if (AWrap) {
        // The blank line the statement started takes the opening line.
        if (Dst.count() > 0 && TrimText(Dst[Dst.count() - 1]).isEmpty())
            Dst.setStrings(Dst.count() - 1, ifdefLine(Ctx));
        else
            AddInstrIfdefDebugLine(Dst, Ctx);
    }
    QString call = lineStart(Ctx) + QStringLiteral("ET_DEBUG.") + AProc + QStringLiteral("( '") +
                   QuoteLiteralText(AText) + u'\'';
    if (!AValue.isEmpty()) {
        if (UpperCaseInvariant(AProc) == QLatin1String("PRINT"))
            call += QStringLiteral("||TO_CHAR(") + AValue + u')';
        else
            call += QStringLiteral(", ") + AValue;
    }
    if (!AExtra.isEmpty())
        call += QStringLiteral(", '") + QuoteLiteralText(AExtra) + u'\'';
    call += QStringLiteral(" );");
    AppendToLastLine(Dst, call, true);
    if (AWrap)
        AddInstrEndifLine(Dst, Ctx);
}

void DumpTextOnly(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!ANode)
        return;
    TSTNode::EstimationSection(essEnter);
    struct Leave {
        ~Leave() { TSTNode::EstimationSection(essExit); }
    } leave;
    ANode->Dump(Dst, Ctx);
}

QString JoinTrimmed(const rtl::StringList& Dst, int AFrom, int ATo, const QString& ASeparator)
{
    QStringList parts;
    for (int i = qMax(0, AFrom); i <= ATo && i < Dst.count(); ++i)
        parts << TrimText(Dst[i]);
    return parts.join(ASeparator);
}

} // namespace tw::subprogdump
