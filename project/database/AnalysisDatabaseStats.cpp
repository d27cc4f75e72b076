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
    // "(%d, %d, %d, %d, %d, %d, '%s', '%s', %d, ... , '%s' , %d, '%s', ...)"; built
    // directly: this is the largest volume an analysis writes.
    QString v;
    v.reserve(160 + r.obj_name.size() * 2 + r.descr.size() + r.param_names.size() + r.param_types.size());
    auto num = [&v](qint64 n) {
        v += QString::number(n);
        v += QStringLiteral(", ");
    };
    auto text = [&v](const QString& s) {
        v += QLatin1Char('\'');
        v += EscapeSQLQuotes(s);
        v += QStringLiteral("', ");
    };
    v += QLatin1Char('(');
    num(r.ProjectID);
    num(r.CodeID);
    num(r.ClusterID);
    num(r.GroupID);
    num(r.line_no);
    num(r.line_no2);
    text(r.obj_name);
    text(r.descr);
    num(r.LineMark_OrigLN);
    num(r.LineMark_CurrLN);
    num(r.LineMark2_OrigLN);
    num(r.LineMark2_CurrLN);
    num(r.NumInfo1);
    num(r.AuxCount1);
    num(r.AuxCount2);
    num(r.AuxCount3);
    num(r.AuxCount4);
    num(r.Aux_n1);
    num(r.Aux_n2);
    num(r.Aux_NN1);
    num(r.Aux_NN2);
    text(r.obj_type);
    text(r.ParentObjectName);
    text(r.ParentObjectType);
    text(r.RootObjectName);
    v += QLatin1Char('\'');
    v += EscapeSQLQuotes(r.RootObjectType);
    v += QStringLiteral("' , ");
    num(r.overload_index);
    text(r.param_names);
    text(r.param_types);
    text(r.AuxStr2);
    text(r.AuxStr3);
    v += QLatin1Char('\'');
    v += UpperCodeUnits(EscapeSQLQuotes(r.obj_name));
    v += QStringLiteral("')");
    StmtsCacheAddSQL(head, v);
}

void TAnalysisDatabase::SaveTotal2(int pProjectID, int pCodeID, int pClusterID, int pGroupID, int pValue)
{
    static const QString head =
        QStringLiteral("INSERT INTO CATotals2 (ProjectID, CodeID, ClusterID, GroupID, Total) VALUES ");
    StmtsCacheAddSQL(head, rtl::FormatV(QStringLiteral("(%d, %d, %d, %d, %d)"), pProjectID, pCodeID, pClusterID,
                                        pGroupID, pValue));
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
