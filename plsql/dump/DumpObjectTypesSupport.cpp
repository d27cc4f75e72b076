// The walk services as the object-type, trigger and directive dumps reach them.
#include "plsql/dump/DumpObjectTypesSupport.h"
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include <QUuid>

namespace tw::objdump {

namespace {
const QUuid kEndLabelMissing(QStringLiteral("{47042C16-B5A8-483E-A22C-9926544BC99A}"));

} // namespace

void DumpItemsJoined(TSTNodeList* AList, const QString& ASeparator, rtl::StringList& Dst, TContextRec& Ctx)
{
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        if (n != AList->FirstItem())
            App(Dst, ASeparator);
        n->Dump(Dst, Ctx);
    }
}

QString Upper(const QString& AText)
{
    return UpperCaseInvariant(AText);
}

QString NameText(Tcompound_name* AName)
{
    return AName ? AName->AsString() : QString();
}

TCCollectionStack* FlowBuilder(TSTNode* ANode, const rtl::StringList& Dst, const TContextRec* Ctx)
{
    if (!ANode || !TSTNode::IsMainDump(&Dst, Ctx))
        return nullptr;
    Tcompilation* root = ANode->RootStruct();
    return root ? root->FFlowchartDotGenerator.get() : nullptr;
}

TFlowchartCollection* Flowchart(TSTNode* ANode, const rtl::StringList& Dst, const TContextRec* Ctx)
{
    TCCollectionStack* b = FlowBuilder(ANode, Dst, Ctx);
    return b ? b->CurrentFlowchart() : nullptr;
}

TFlowchartCollection* RootFlowchart(TSTNode* ANode)
{
    Tcompilation* root = ANode ? ANode->RootStruct() : nullptr;
    return root && root->FFlowchartDotGenerator ? root->FFlowchartDotGenerator->CurrentFlowchart() : nullptr;
}

QString CodeLineMark(TTokenPosition APos, const QString& AText)
{
    return stmtdump::CodeLineMark(APos, AText);
}

bool StartFlowchart(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& ADiagramName,
                    int AFirstLine, const QString& AMetaName, const QString& AMetaKind)
{
    const TOptionRec& o = CurrentOptions();
    TCCollectionStack* b = o.FLOW_DoMake ? FlowBuilder(ANode, Dst, &Ctx) : nullptr;
    if (!b)
        return false;
    ANode->EnsureFlowchartInfo();
    b->StartSubprogram(ANode->FlowchartInfo(), ADiagramName, int(o.FLOW_DiagramStyle), AFirstLine, AMetaName,
                       AMetaKind, ANode->AnalysisDatabase());
    return true;
}

void FinishFlowchart(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AAncestorName,
                     TTokenPosition AEndPos)
{
    if (TCCollectionStack* b = FlowBuilder(ANode, Dst, &Ctx))
        b->FinishSubprogram(ANode->FlowchartInfo(), int(CurrentOptions().DIAGRAM_Output), AAncestorName,
                            CodeLineMark(AEndPos, QStringLiteral("END")));
}

void EnterSubprogram(TSTNode* ANode, const QString& AName, TCodeObj* AStat, const QString& ADataType)
{
    TParseTreeState& st = St();
    TNameElement* e = st.NameStack.AddNameElement(Upper(AName), dtProcedure, ANode->f_Dst_Pos, false, ADataType);
    ANode->CopyNameToScope(e);
    auto* top = new TBaseStackElement;
    top->Data = AStat;
    st.ProcDeclStack.Push(top);
}

TCodeObj* LeaveSubprogram()
{
    TBaseStackElement* e = St().ProcDeclStack.Pop();
    TCodeObj* stat = e ? static_cast<TCodeObj*>(e->Data) : nullptr;
    delete e;
    return stat;
}

void RegisterForTracing(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AKind,
                        TCodeObj* AStat, Tparam_s* AParams, bool AUseQualifiedName)
{
    if (!St().InstrumentedCodeMode || !AStat || !TSTNode::CanDoAnalysis(&Dst, &Ctx))
        return;
    const QString name = AUseQualifiedName ? TSTNode::GetQualifiedPackageSubprogramName(AStat) : AStat->F_obj_name;
    TInstrCodeTraceSubprograms::Instance().RegisterSubprogram(AKind, name, AParams ? AParams->GetParametersSerialized() : QString(), AStat);
}

void DumpUnitEndLabel(TSTNode* ANode, Tid_opt* ALabel, const QString& ASimpleName, rtl::StringList& Dst,
                      TContextRec& Ctx, TTokenPosition AFindingPos)
{
    if (!ALabel)
        return;
    if (ALabel->FEmpty) {
        Yes(ANode, Dst, Ctx, "end_label_missing");
        if (CurrentOptions().ACO_CR_Pkg_END_Label && !ASimpleName.isEmpty() && TSTNode::IsMainDump(&Dst, &Ctx))
            stmtdump::InsertEndLabel(ALabel, ASimpleName);
    }
    if (!ALabel->FEmpty) {
        App(Dst, QStringLiteral(" "));
        ALabel->Dump(Dst, Ctx);
    } else {
        ANode->RegisterHardcodedRuleViolation(Dst, &Ctx, kEndLabelMissing, AFindingPos, GetLastLineTrimmed(Dst));
    }
}

void CountModule(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int AGroup)
{
    if (!St().AnalysisEnabled || !TSTNode::CanDoAnalysis(&Dst, &Ctx))
        return;
    if (TWalkStatistics* stats = ANode->WalkStatistics())
        stats->AddToTotal(wcModule, AGroup, 1);
}

TCodeObj* RegisterTypeStatistic(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int AGroup,
                                const QString& AName)
{
    if (!St().AnalysisEnabled)
        return nullptr;
    CountModule(ANode, Dst, Ctx, AGroup);
    TCodeObj* e =
        ANode->AddAnalysisStat(Dst, &Ctx, wcModule, AGroup, ANode->f_Dst_Pos, AName, GetLastLineTrimmed(Dst), 0);
    if (e) {
        e->F_obj_type = QStringLiteral("TYPE");
        ANode->AssignCodeObjectRoot(e);
    }
    return e;
}

} // namespace tw::objdump
