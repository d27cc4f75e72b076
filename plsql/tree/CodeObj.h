#pragma once
// The code object of a subprogram or unit as the dump walk sees it: what the
// tree reads and writes of the statistics record of the analysis. The analysis
// engine derives its full record from this class.
#include "plsql/lexer/TokenPosition.h"
#include <QString>

namespace tw {

class TNameStack;
class TDoubleListNode;

class TCodeObj {
public:
    virtual ~TCodeObj() = default;

    QString F_obj_type;
    int F_AuxCount2 = 0;
    TNameStack* FNameTableAssoc = nullptr;   // local declarations; not owned
    TNameStack* FLabelTableAssoc = nullptr;  // local labels; not owned

    // The rest of the entry as the walk writes it (the analysis reads them
    // after the walk).
    QString F_obj_name;
    QString F_descr;
    int F_NumInfo1 = 0;
    int F_ClusterID = -1;  // the cluster and group the entry was made in
    int F_GroupID = -1;
    int F_pos = 0;
    int F_line_no = 0;
    int F_pos2 = 0;
    int F_line_no2 = 0;
    int F_AuxCount1 = 0;  // RETURNs outside exception handlers
    int F_AuxCount3 = 0;  // all parameters
    int F_AuxCount4 = 0;  // required parameters
    int FReturnPointsCount = 0;
    int FExcHandlerRaiseCount = 0;
    QString F_param_names;
    QString F_param_types;
    QString F_AuxStr2;
    QString F_AuxStr3;
    int F_Aux_n1 = 0;
    int F_Aux_n2 = 0;
    int F_Aux_NN1 = 0;
    int F_Aux_NN2 = 0;
    int F_overload_index = 0;
    QString F_ParentObjectName;
    QString F_ParentObjectType;
    QString F_RootObjectName;
    QString F_RootObjectType;
    TDoubleListNode* FParserObjectForPositionAdjust = nullptr;  // not owned
    void* FInstrCodeSubprogram = nullptr;                       // trace settings; not owned

    void SetParentObject(const QString& AName, const QString& AType)
    {
        F_ParentObjectName = AName;
        F_ParentObjectType = AType;
    }
    void SetRootObject(const QString& AName, const QString& AType)
    {
        F_RootObjectName = AName;
        F_RootObjectType = AType;
    }
    // Required parameters <= count <= all parameters.
    bool ParamsCompatibleWithCall(int ACallParamCount) const
    {
        return F_AuxCount4 <= ACallParamCount && ACallParamCount <= F_AuxCount3;
    }
};

} // namespace tw
