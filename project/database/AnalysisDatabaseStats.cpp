// Statistics rows: items, totals, groups and pseudocode line links.
#include "project/database/AnalysisDatabase.h"

#include "platform/rtl/Format.h"
#include "project/database/DBText.h"

namespace tw {

void TAnalysisDatabase::SaveItem2(const TCAItem2Rec& r)
{
    static const QString head = QStringLiteral(
        "INSERT INTO CAItems2 (ProjectID, CodeID, ClusterID, GroupID, line_no, line_no2, obj_name, descr, LM_OrigLN, "
        "LM_CurrLN, LM2_OrigLN, LM2_CurrLN, NumInfo1, AuxCount1, AuxCount2, AuxCount3, AuxCount4, Aux_n1, Aux_n2, "
        "Aux_NN1, Aux_NN2, obj_type, parent_obj_name, parent_obj_type, root_obj_name, root_obj_type, overload_index, "
        "param_names, param_types, AuxStr2, AuxStr3, OBJECT_NAME) VALUES ");
    // The values are bound: the statements of a flush are then the same from
    // script to script and prepared once (this is the largest volume an
    // analysis writes).
    static const QString row = [] {
        QStringList marks;
        for (int i = 0; i < 32; ++i)
            marks << QStringLiteral("?");
        return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }();
    StmtsCacheAddRow(head, row,
                     {r.ProjectID, r.CodeID, r.ClusterID, r.GroupID, r.line_no, r.line_no2, r.obj_name, r.descr,
                      r.LineMark_OrigLN, r.LineMark_CurrLN, r.LineMark2_OrigLN, r.LineMark2_CurrLN, r.NumInfo1,
                      r.AuxCount1, r.AuxCount2, r.AuxCount3, r.AuxCount4, r.Aux_n1, r.Aux_n2, r.Aux_NN1, r.Aux_NN2,
                      r.obj_type, r.ParentObjectName, r.ParentObjectType, r.RootObjectName, r.RootObjectType,
                      r.overload_index, r.param_names, r.param_types, r.AuxStr2, r.AuxStr3,
                      UpperCodeUnits(r.obj_name)});
}

void TAnalysisDatabase::SaveTotal2(int pProjectID, int pCodeID, int pClusterID, int pGroupID, int pValue)
{
    static const QString head =
        QStringLiteral("INSERT INTO CATotals2 (ProjectID, CodeID, ClusterID, GroupID, Total) VALUES ");
    StmtsCacheAddRow(head, QStringLiteral("(?, ?, ?, ?, ?)"), {pProjectID, pCodeID, pClusterID, pGroupID, pValue});
}

int TAnalysisDatabase::GetGroupID(const QString& pGroupName, int pClusterID)
{
    TASQLite3Query& q =
        Query(QStringLiteral("SELECT 1, GroupID FROM CAGroups  WHERE ClusterID = :ClusterID AND GroupName = :GroupName"));
    q.ParamInt(QStringLiteral("ClusterID"), pClusterID);
    q.ParamText(QStringLiteral("GroupName"), UpperCodeUnits(pGroupName));
    q.Open();
    const int id = q.Eof() ? -1 : int(q.FieldInt(1));
    q.Close();
    return id;
}

int TAnalysisDatabase::GetNextGroupID(int pClusterID)
{
    TASQLite3Query& q =
        Query(QStringLiteral("SELECT 1, MAX(GroupID) FROM CAGroups  WHERE ClusterID = :ClusterID"));
    q.ParamInt(QStringLiteral("ClusterID"), pClusterID);
    q.Open();
    // MAX over no rows is NULL: the cluster's first group takes 0.
    const int next = (q.Eof() || q.FieldIsNull(1)) ? 0 : int(q.FieldInt(1)) + 1;
    q.Close();
    return next;
}

bool TAnalysisDatabase::CreateGroup(const QString& pGroupName, int pClusterID, int& pGroupID)
{
    pGroupID = GetGroupID(pGroupName, pClusterID);
    if (pGroupID >= 0)
        return true;
    pGroupID = GetNextGroupID(pClusterID);
    TASQLite3Query& q = Query(QStringLiteral(
        "INSERT INTO CAGroups (ClusterID, GroupID, GroupName)   VALUES (:ClusterID, :GroupID, :GroupName)"));
    q.ParamInt(QStringLiteral("ClusterID"), pClusterID);
    q.ParamInt(QStringLiteral("GroupID"), pGroupID);
    q.ParamText(QStringLiteral("GroupName"), UpperCodeUnits(pGroupName));
    q.ExecSQL();
    return true;
}

void TAnalysisDatabase::AddPseudoCodeLineLink(int ACodeID, int ASrcLine, int ASrcColumn, int APseudoLine,
                                              int AVersionID)
{
    if (ASrcLine == -1)
        return;
    try {
        TASQLite3Query& q = Query(QStringLiteral(
            "INSERT INTO PseudoLineLinks (CODEID, VERSION_ID, SRC_LINE, SRC_POS, PSEUDO_LINE) VALUES (:CODEID, "
            ":VERSION_ID, :SRC_LINE, :SRC_POS, :PSEUDO_LINE)"));
        q.ParamInt(QStringLiteral("CODEID"), ACodeID);
        q.ParamInt(QStringLiteral("VERSION_ID"), AVersionID);
        q.ParamInt(QStringLiteral("SRC_LINE"), ASrcLine - 1);
        q.ParamInt(QStringLiteral("SRC_POS"), ASrcColumn);
        q.ParamInt(QStringLiteral("PSEUDO_LINE"), APseudoLine);
        q.ExecSQL();
    } catch (const EASQLite3Error&) {
        // A missing link only costs the line correspondence of one line.
    }
}

QString TAnalysisDatabase::GetSharedPackageTypeDef(int AProjectId, const QString& ARootObjectName,
                                                   const QString& ARootObjectType, const QString& ATypeName)
{
    TASQLite3Query& q = Query(QStringLiteral(
        "SELECT i.obj_type FROM CAItems2 i INDEXED BY Items2_IDX2 WHERE i.projectid = :PROJECT_ID AND i.ClusterID = "
        ":CLUSTER_ID AND i.GroupID = :GROUP_ID AND i.OBJECT_NAME = :TYPE_NAME AND i.root_obj_name = :ROOT_OBJ_NAME "
        "AND i.root_obj_type = :ROOT_OBJ_TYPE "));
    q.ParamInt(QStringLiteral("PROJECT_ID"), AProjectId);
    q.ParamInt(QStringLiteral("CLUSTER_ID"), 0);
    q.ParamInt(QStringLiteral("GROUP_ID"), 7);
    q.ParamText(QStringLiteral("TYPE_NAME"), UpperCodeUnits(ATypeName));
    q.ParamText(QStringLiteral("ROOT_OBJ_NAME"), ARootObjectName);
    q.ParamText(QStringLiteral("ROOT_OBJ_TYPE"), ARootObjectType);
    q.Open();
    const QString type = q.Eof() ? QString() : q.FieldText(0);
    q.Close();
    return type;
}

} // namespace tw
