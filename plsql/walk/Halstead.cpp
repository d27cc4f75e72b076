#include "plsql/walk/Halstead.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/TreeState.h"

namespace tw {

void THalstead::ClearLists()
{
    TreeState().ClearHalsteadLists();
}

void THalstead::CountPrimitives(TCodeObj* ADestCObj, TTokenPosition APos)
{
    if (!ADestCObj)
        return;
    TParseTreeState& st = TreeState();
    const auto& L = st.OperatorLists;
    ADestCObj->F_line_no2 = APos.y;
    ADestCObj->F_pos2 = APos.x;
    ADestCObj->F_Aux_n1 = L[hlPlsqlOperators].Get_Unique();
    ADestCObj->F_Aux_n2 = L[hlPlsqlOperands].Get_Unique();
    ADestCObj->F_Aux_NN1 = L[hlPlsqlOperators].Get_Total();
    ADestCObj->F_Aux_NN2 = L[hlPlsqlOperands].Get_Total();
    if (st.CurrentOptions->M_SQL_eval_Halstead) {
        ADestCObj->F_Aux_n1 += L[hlSqlOperators].Get_Unique();
        ADestCObj->F_Aux_n2 += L[hlSqlOperands].Get_Unique();
        ADestCObj->F_Aux_NN1 += L[hlSqlOperators].Get_Total();
        ADestCObj->F_Aux_NN2 += L[hlSqlOperands].Get_Total();
    }
}

void TSTNode::RegisterHalsteadEntity(THCMEntityType AEntityType, const QString& AIdentifier, bool AForce)
{
    TParseTreeState& st = TreeState();
    if (AIdentifier.isEmpty() || !((st.HalsteadCountingOn && !IsEstimating()) || AForce))
        return;
    switch (AEntityType) {
    case hetPLSQLOperator: st.OperatorLists[hlPlsqlOperators].AddObject(AIdentifier); break;
    case hetPLSQLOperand: st.OperatorLists[hlPlsqlOperands].AddObject(AIdentifier); break;
    case hetSQLOperator:
        if (st.CurrentOptions->M_SQL_eval_Halstead)
            st.OperatorLists[hlSqlOperators].AddObject(AIdentifier);
        break;
    case hetSQLOperand:
        if (st.CurrentOptions->M_SQL_eval_Halstead)
            st.OperatorLists[hlSqlOperands].AddObject(AIdentifier);
        break;
    }
}

void TSTNode::RegisterHalsteadEntityNZ(THCMEntityType AEntityType, int ACondition, const QString& AIdentifier,
                                       bool AForce)
{
    if (ACondition > 0)
        RegisterHalsteadEntity(AEntityType, AIdentifier, AForce);
}

bool TSTNode::HalsteadModel_1()
{
    return TreeState().CurrentOptions->M_Halstead_Count_Model == 0;
}

} // namespace tw
