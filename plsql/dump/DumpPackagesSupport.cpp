// Steps shared by the package, exception, cursor and transaction dumps.
#include "plsql/dump/DumpPackagesSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/format/NodeFormatting.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/Registrations.h"

namespace tw::pkgdump {

QString MeasuredText(const std::function<void(rtl::StringList&)>& ADump, const QString& ASuffix)
{
    TParseTreeState& st = TreeState();
    const bool halstead = st.HalsteadCountingOn;
    st.HalsteadCountingOn = false;
    TSTNode::EstimationSection(essEnter);
    rtl::StringList scratch;
    struct Restore {
        TParseTreeState& st;
        bool halstead;
        rtl::StringList& scratch;
        ~Restore()
        {
            FreeListObjects(scratch);
            TSTNode::EstimationSection(essExit);
            st.HalsteadCountingOn = halstead;
        }
    } restore{st, halstead, scratch};
    ADump(scratch);
    return JoinTrimmedLines(scratch, ASuffix);
}

void FlowchartCodeBox(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& ACode,
                      const QString& AMarkText)
{
    TFlowchartCollection* fc = stmtdump::Flowchart(ANode, Dst, &Ctx);
    if (!fc)
        return;
    fc->AddCode(ACode, ANode->GetStatementLabel(3), true, 0, stmtdump::CodeLineMark(ANode->f_Dst_Pos, AMarkText));
    ANode->SC_SetFlowchartPseudocode();
}

void TrackCursorState(TSTNode* ANode, const QString& ACursor, TCursorStatement AKind, rtl::StringList& Dst,
                      TContextRec& Ctx, TTokenPosition APos)
{
    if (!St().AnalysisEnabled || &Dst != Ctx.gDst || !TSTNode::IsMainDump(&Dst, &Ctx) || ACursor.isEmpty())
        return;
    if (auto* list = node_cast<Tstatements>(ANode->AncestorRefStatements()))
        list->RegisterCursorState(ANode, ACursor, AKind, Dst, APos, true, false);
}

bool CheckCursorName(TSTNode* ANode, TSTNode* ANameNode, rtl::StringList& Dst, TContextRec& Ctx,
                     const QString& AName, TTokenPosition APos)
{
    if (AName.isEmpty() || &Dst != Ctx.gDst || !TSTNode::IsMainDump(&Dst, &Ctx))
        return true;
    QString src, pattern;
    if (ValidateNameAgainstPatterns(AName, QString(), QString(), QString(), NamingPatternsOf(ntCursorname), src,
                                    pattern))
        return true;
    if (ANameNode)
        ANameNode->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
    stmtdump::Finding(ANode, Dst, &Ctx, "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}", APos,
                      FormatNamingViolationText(QStringLiteral("Cursor Name"), src, pattern));
    return false;
}

QString OutputLine(const rtl::StringList& Dst, TTokenPosition APos, bool ATrimmed)
{
    const int line = APos.y - 1;
    if (line < 0 || line >= Dst.count())
        return {};
    return ATrimmed ? TrimText(Dst[line]) : Dst[line];
}

TCodeObj* AddStat(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int ACluster, int AID, TTokenPosition APos,
                  const QString& AObjectName, const QString& AText)
{
    return ANode->AddAnalysisStat(Dst, &Ctx, ACluster, AID, APos, AObjectName, AText, 0);
}

} // namespace tw::pkgdump
