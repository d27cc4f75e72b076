// The call graph: edges, call positions, overload resolution and lookups.
#include "project/database/AnalysisDatabase.h"

#include "platform/rtl/Format.h"
#include "project/database/DBText.h"

#include <QHash>

namespace tw {

namespace {

QString withoutQuotes(const QString& s)
{
    if (!s.contains(QLatin1Char('"')))
        return s;
    QString r = s;
    r.remove(QLatin1Char('"'));
    return r;
}

} // namespace

void TAnalysisDatabase::ClearGraph(int pProjectID, int pCodeID)
{
    TASQLite3Query& g = Query(QStringLiteral("DELETE FROM Graph WHERE ProjectID = :ProjectID AND CodeID = :CodeID"));
    g.ParamInt(QStringLiteral("ProjectID"), pProjectID);
    g.ParamInt(QStringLiteral("CodeID"), pCodeID);
    g.ExecSQL();
    TASQLite3Query& l = Query(QStringLiteral("DELETE FROM GraphLines WHERE CodeID = :CodeID"));
    l.ParamInt(QStringLiteral("CodeID"), pCodeID);
    l.ExecSQL();
}

qint64 TAnalysisDatabase::AddFanInRec(TCallTreeDBRec rec)
{
    for (QString* s : {&rec.Package1, &rec.NodeLabel1, &rec.Package2, &rec.NodeLabel2, &rec.Package1_Display,
                       &rec.NodeLabel1_Display, &rec.Package2_Display, &rec.NodeLabel2_Display})
        *s = withoutQuotes(*s);

    const QString callee = GetNonEmptyField(2, rec.NodeLabel2, u".");
    if (!callee.isEmpty() && dbdetail::IsStandardBuiltinName(callee))
        return -1;

    const bool access = rec.Flag >= 0 && rec.Flag <= 3;
    QString sql = QStringLiteral("SELECT ROWID as ID FROM Graph INDEXED BY Graph_IDX_Full  WHERE Node1 = :Node1    AND "
                                 "Node2 = :Node2    AND ProjectID = :ProjectID    AND CodeID = :CodeID    AND Package1 = "
                                 ":Package1    AND Package2 = :Package2");
    if (access)
        sql += QStringLiteral("   AND Flag = :Flag");
    sql += QStringLiteral(" LIMIT 1");
    TASQLite3Query& q = Query(sql);
    q.ParamText(QStringLiteral("Node1"), rec.NodeLabel1);
    q.ParamText(QStringLiteral("Node2"), rec.NodeLabel2);
    q.ParamInt(QStringLiteral("ProjectID"), rec.ProjectID);
    q.ParamInt(QStringLiteral("CodeID"), rec.CodeID);
    q.ParamText(QStringLiteral("Package1"), rec.Package1);
    q.ParamText(QStringLiteral("Package2"), rec.Package2);
    if (access)
        q.ParamInt(QStringLiteral("Flag"), rec.Flag);
    q.Open();
    if (!q.Eof()) {
        const qint64 id = q.FieldInt(0);
        q.Close();
        return id;
    }
    q.Close();

    TASQLite3Query& ins = Query(QStringLiteral(
        "INSERT INTO Graph (ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag, Package1_Display, "
        "Node1_Display, Package2_Display, Node2_Display, Package1_Owner, Package1_ObjType)   VALUES (:ProjectID, "
        ":CodeID, :Package1, :Node1, :Package2, :Node2, :Flag, :Package1_Display, :Node1_Display, :Package2_Display, "
        ":Node2_Display, :Package1_Owner, :Package1_ObjType)"));
    ins.ParamInt(QStringLiteral("ProjectID"), rec.ProjectID);
    ins.ParamInt(QStringLiteral("CodeID"), rec.CodeID);
    ins.ParamText(QStringLiteral("Package1"), rec.Package1);
    ins.ParamText(QStringLiteral("Node1"), rec.NodeLabel1);
    ins.ParamText(QStringLiteral("Package2"), rec.Package2);
    ins.ParamText(QStringLiteral("Node2"), rec.NodeLabel2);
    ins.ParamInt(QStringLiteral("Flag"), rec.Flag);
    ins.ParamText(QStringLiteral("Package1_Display"), rec.Package1_Display);
    ins.ParamText(QStringLiteral("Node1_Display"), rec.NodeLabel1_Display);
    ins.ParamText(QStringLiteral("Package2_Display"), rec.Package2_Display);
    ins.ParamText(QStringLiteral("Node2_Display"), rec.NodeLabel2_Display);
    ins.ParamText(QStringLiteral("Package1_Owner"), rec.Package1_Owner);
    ins.ParamText(QStringLiteral("Package1_ObjType"), rec.Package1_ObjType);
    ins.ExecSQL();
    return _DB.LastInsertRowId();
}

void TAnalysisDatabase::AddFanInPosition(int ACodeID, qint64 AGraphRowid, int ALine, int AColumn, int AParamCount,
                                         const QString& AParamTypes, const QString& ACodeLine)
{
    static const QString head = QStringLiteral(
        "INSERT INTO GraphLines (GRAPH_ROWID, CODEID, LINE_NO, POS, PARAM_COUNT, PARAM_TYPES, CODE_LINE) VALUES ");
    StmtsCacheAddRow(head, QStringLiteral("(?, ?, ?, ?, ?, ?, ?)"),
                     {AGraphRowid, ACodeID, ALine, AColumn, AParamCount, AParamTypes, ACodeLine});
}

void TAnalysisDatabase::AssignOverloadIndexesToCalls(int ACodeId)
{
    const QString update = QStringLiteral(
        "UPDATE GraphLines SET OVERLOAD_IDX = :OVERLOAD_IDX , TARGET_CODEID = :TARGET_CODEID WHERE ROWID = :LINE_ROWID ");
    auto updateCallOverloadIndex = [&](qint64 lineRowid, int overload, int target) {
        TASQLite3Query& u = Query(update);
        u.ParamInt(QStringLiteral("OVERLOAD_IDX"), overload);
        u.ParamInt(QStringLiteral("TARGET_CODEID"), target);
        u.ParamInt(QStringLiteral("LINE_ROWID"), lineRowid);
        u.ExecSQL();
    };

    struct Call {
        QString node2, paramTypes;
        int paramCount;
        qint64 lineRowid;
    };
    QList<Call> calls;
    {
        TASQLite3Query q(_DB, QStringLiteral(
            "SELECT g.Node2, g.ROWID as CALL_ROWID, gl.LINE_NO, gl.PARAM_COUNT, gl.PARAM_TYPES, gl.ROWID as LINE_ROWID "
            "FROM Graph g, GraphLines gl WHERE g.ProjectID = :ProjectId AND g.CodeID = :CODE_ID AND gl.CODEID = "
            "g.CodeID AND gl.GRAPH_ROWID = g.ROWID AND g.Flag = -1"));
        q.ParamInt(QStringLiteral("ProjectId"), 0);
        q.ParamInt(QStringLiteral("CODE_ID"), ACodeId);
        for (q.Open(); !q.Eof(); q.Next())
            calls.append({q.FieldText(0), q.FieldText(4), int(q.FieldInt(3)), q.FieldInt(5)});
    }

    QHash<QString, QPair<int, int>> resolved;
    resolved.reserve(100);
    for (const Call& c : calls) {
        const QString key = c.node2 + QLatin1Char('|') + c.paramTypes;
        const auto it = resolved.constFind(key);
        if (it == resolved.constEnd()) {
            int overload = 0, target = 0;
            QString name, parent, root, params;
            bool full = false;
            if (TryGetSubprogramInfo(c.node2, c.paramTypes, c.paramCount, overload, target, name, parent, root,
                                     params, full)) {
                updateCallOverloadIndex(c.lineRowid, overload, target);
                resolved.insert(key, {overload, target});
            } else {
                resolved.insert(key, {-1, 0});
            }
        } else if (*it != QPair<int, int>(-1, 0)) {
            updateCallOverloadIndex(c.lineRowid, it->first, it->second);
        }
    }
}

bool TAnalysisDatabase::TryGetSubprogramInfo(const QString& AObjectQualifier, const QString& ACallParamTypes,
                                             int ACallParamCount, int& AOverloadIndex, int& AObjCodeId,
                                             QString& AObjName, QString& AObjParent, QString& AObjRoot,
                                             QString& AObjParams, bool& AParamsFullyCompatible)
{
    QList<TCAItemRec> candidates;
    FindSubprogramsByName(AObjectQualifier, candidates, ACallParamCount, -1);
    AObjName = AObjectQualifier;
    if (candidates.isEmpty()) {
        AOverloadIndex = 0;
        AObjCodeId = 0;
        AObjParent.clear();
        AObjRoot.clear();
        AObjParams.clear();
        AParamsFullyCompatible = false;
        return false;
    }
    int best = 0;
    int bestRating = -1;
    for (int i = 0; i < candidates.size(); ++i) {
        const int rating = dbdetail::ParamsCompatibilityWithCall(candidates.at(i).param_names, ACallParamTypes);
        if (rating > bestRating) {
            best = i;
            bestRating = rating;
        }
        if (rating == 2)
            break;
    }
    const TCAItemRec& c = candidates.at(best);
    AOverloadIndex = c.overload_index;
    AObjCodeId = c.CodeID;
    AObjParent = c.AuxStr2;
    AObjRoot = c.AuxStr3;
    AObjParams = c.param_names;
    AParamsFullyCompatible = bestRating == 2;
    return true;
}

bool TAnalysisDatabase::FindSubprogramsByName(const QString& AObjectQualifier, QList<TCAItemRec>& AObjList,
                                              int ACallParamCount, int ALimit)
{
    QString rest = AObjectQualifier;
    const int n = dbdetail::SplitCallCountSuffix(rest);
    const QStringList parts = rest.split(QLatin1Char('.'));
    const bool standalone = parts.size() == 1 || (parts.size() >= 2 && parts.first() == QLatin1String("NO_PACKAGE"));
    QString name;
    QString root;
    if (standalone) {
        name = parts.size() >= 3 ? parts.at(parts.size() - 2) + QLatin1Char('.') + parts.last() : parts.last();
    } else {
        name = parts.last();
        root = parts.size() == 2 ? parts.at(0) : parts.at(parts.size() - 3) + QLatin1Char('.') + parts.at(parts.size() - 2);
    }

    QString sql;
    if (!root.isEmpty()) {
        sql = QStringLiteral("SELECT i.CodeID, i.line_no, i.parent_obj_name, i.root_obj_name, i.param_names, "
                             "i.overload_index, i.descr FROM CAItems2 pi INDEXED BY Items2_IDX3, CAItems2 i INDEXED BY "
                             "Items2_IDX4 WHERE pi.ProjectID = :ProjectID AND pi.ClusterID = ") +
              QStringLiteral("6") + QLatin1Char(' ') + QStringLiteral("AND pi.GroupID = ") + QStringLiteral("6") +
              QLatin1Char(' ') + QStringLiteral("AND pi.OBJECT_NAME = :root_obj_name ") +
              QStringLiteral("AND i.ProjectID = pi.ProjectID ") + QStringLiteral("AND i.CodeId = pi.CodeId ") +
              QStringLiteral("AND i.ClusterID = :ClusterID ") + QStringLiteral("AND i.OBJECT_NAME = :OBJ_NAME ") +
              QStringLiteral("AND i.line_no >= pi.line_no ") + QStringLiteral("AND i.line_no <= pi.line_no2 ") +
              QStringLiteral("AND i.root_obj_name LIKE pi.obj_name ");
    } else {
        sql = QStringLiteral("SELECT i.CodeID, i.line_no, i.parent_obj_name, i.root_obj_name, i.param_names, "
                             "i.overload_index, i.descr FROM CAItems2 i INDEXED BY Items2_IDX2 WHERE i.ProjectID = "
                             ":ProjectID AND i.ClusterID = :ClusterID AND i.OBJECT_NAME = :OBJ_NAME AND "
                             "i.root_obj_name LIKE :root_obj_name ");
    }
    if (ACallParamCount >= 0)
        sql += QStringLiteral("AND (i.AuxCount3 >= :CallParamCount1) AND (i.AuxCount4 <= :CallParamCount2) ");
    sql += n >= 2 ? QStringLiteral("AND i.overload_index = :overload_index ") : QStringLiteral(" ");
    if (ALimit != -1)
        sql += QStringLiteral("LIMIT ") + QString::number(ALimit);

    TASQLite3Query q(_DB, sql);
    q.ParamInt(QStringLiteral("ProjectID"), 0);
    q.ParamInt(QStringLiteral("ClusterID"), 11);
    q.ParamText(QStringLiteral("OBJ_NAME"), UpperCodeUnits(name));
    q.ParamText(QStringLiteral("root_obj_name"), UpperCodeUnits(root));
    if (ACallParamCount >= 0) {
        q.ParamInt(QStringLiteral("CallParamCount1"), ACallParamCount);
        q.ParamInt(QStringLiteral("CallParamCount2"), ACallParamCount);
    }
    if (n >= 2)
        q.ParamInt(QStringLiteral("overload_index"), n);
    for (q.Open(); !q.Eof(); q.Next()) {
        TCAItemRec r;
        r.CodeID = int(q.FieldInt(0));
        r.LineNo = int(q.FieldInt(1));
        r.AuxStr2 = q.FieldText(2);
        r.AuxStr3 = q.FieldText(3);
        r.param_names = q.FieldText(4);
        r.overload_index = int(q.FieldInt(5));
        r.ObjectName = q.FieldText(6);
        AObjList.append(r);
        if (ALimit != -1 && AObjList.size() >= ALimit)
            break;
    }
    q.Close();

    if ((ALimit == -1 || AObjList.size() < ALimit) && parts.size() > 2) {
        const QString shorter = parts.first() != QLatin1String("NO_PACKAGE")
                                    ? parts.at(parts.size() - 2) + QLatin1Char('.') + parts.last() +
                                          dbdetail::FormatCallCountSuffix(n)
                                    : QStringLiteral("NO_PACKAGE.") + parts.last();
        FindSubprogramsByName(shorter, AObjList, ACallParamCount, -1);
    }
    return !AObjList.isEmpty();
}

int TAnalysisDatabase::GetLineNoByObjName(int pProjectID, int pClusterID, const QString& pObjName, QString& pDescr,
                                          int& pCodeID, int ACodeId)
{
    pDescr.clear();
    pCodeID = 0;
    QString name = pObjName;
    bool standalone = false;
    if (name.startsWith(QLatin1String("NO_PACKAGE"))) {
        name = name.mid(11);
        standalone = true;
    }
    const int n = dbdetail::SplitCallCountSuffix(name);
    const QString overloadCond = n != 0 ? QStringLiteral("AND overload_Index = :OVERLOAD_INDEX ")
                                        : QStringLiteral("AND overload_Index IN (0, 1) ");


    {
        QString sql = QStringLiteral("SELECT 1, LM_CurrLN, CodeID, descr, overload_index FROM CAItems2 INDEXED BY "
                                     "Items2_IDX2 WHERE ProjectID = :ProjectID AND ClusterID = :ClusterID AND "
                                     "OBJECT_NAME = :Obj_Name ");
        if (ACodeId != -1)
            sql += QStringLiteral("AND CodeId = :CODE_ID ");
        sql += overloadCond;
        sql += QStringLiteral("LIMIT 0,1 ");
        TASQLite3Query q(_DB, sql);
        q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
        q.ParamInt(QStringLiteral("ClusterID"), pClusterID);
        q.ParamText(QStringLiteral("Obj_Name"), UpperCodeUnits(name));
        if (ACodeId != -1)
            q.ParamInt(QStringLiteral("CODE_ID"), ACodeId);
        if (n != 0)
            q.ParamInt(QStringLiteral("OVERLOAD_INDEX"), n);
        q.Open();
        if (!q.Eof()) {
            pCodeID = int(q.FieldInt(2));
            pDescr = q.FieldText(3);
            return int(q.FieldInt(1));
        }
    }

    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() != 2 && parts.size() != 3)
        return 0;
    const QString method = parts.last();
    const QString container = parts.size() == 2 ? parts.at(0) : parts.at(0) + QLatin1Char('.') + parts.at(1);
    const QString groups = standalone ? QStringLiteral("6, 8, 3, 4") : QStringLiteral("6, 8");

    auto containerQuery = [&](bool relaxed) -> int {
        QString sql = QStringLiteral("SELECT 1, CAI_M.LM_CurrLN, CAI_M.CodeID, CAI_M.descr, CAI_M.overload_index FROM "
                                     "CAItems2 CAI_M INDEXED BY Items2_IDX4, CAItems2 CAI_P INDEXED BY ");
        sql += ACodeId == -1 ? QStringLiteral("Items2_IDX2 ") : QStringLiteral("Items2_IDX4 ");
        sql += QStringLiteral("WHERE CAI_M.ProjectID = :ProjectID ");
        sql += QStringLiteral("AND CAI_M.ClusterID = :MethodClusterID ");
        sql += QStringLiteral("AND CAI_M.OBJECT_NAME = :Method_Name ");
        sql += QStringLiteral("AND CAI_M.line_no >= CAI_P.line_no ");
        sql += QStringLiteral("AND CAI_M.line_no <= CAI_P.line_no2 ");
        sql += n != 0 ? QStringLiteral("AND CAI_M.overload_Index = :OVERLOAD_INDEX ")
                      : QStringLiteral("AND CAI_M.overload_Index IN (0, 1) ");
        sql += QStringLiteral("AND CAI_M.ProjectID = CAI_P.ProjectID ");
        sql += QStringLiteral("AND CAI_P.ClusterID = :PackageClusterID ");
        sql += QStringLiteral("AND CAI_P.GroupID IN (") + groups + QStringLiteral(") ");
        sql += relaxed ? QStringLiteral("AND CAI_P.OBJECT_NAME LIKE :Package_Name ")
                       : QStringLiteral("AND CAI_P.OBJECT_NAME = :Package_Name ");
        sql += QStringLiteral("AND CAI_P.CodeId = CAI_M.CodeId ");
        if (ACodeId != -1)
            sql += QStringLiteral("AND CAI_P.CodeId = :CODE_ID ");
        sql += QStringLiteral("LIMIT 0,1 ");
        TASQLite3Query q(_DB, sql);
        q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
        q.ParamInt(QStringLiteral("MethodClusterID"), pClusterID);
        q.ParamText(QStringLiteral("Method_Name"), UpperCodeUnits(method));
        if (n != 0)
            q.ParamInt(QStringLiteral("OVERLOAD_INDEX"), n);
        q.ParamInt(QStringLiteral("PackageClusterID"), 6);
        q.ParamText(QStringLiteral("Package_Name"), relaxed ? QStringLiteral("%.") + UpperCodeUnits(container)
                                                            : UpperCodeUnits(container));
        if (ACodeId != -1)
            q.ParamInt(QStringLiteral("CODE_ID"), ACodeId);
        q.Open();
        if (q.Eof())
            return -1;
        pCodeID = int(q.FieldInt(2));
        pDescr = q.FieldText(3);
        return int(q.FieldInt(1));
    };
    int line = containerQuery(false);
    if (line < 0 && parts.size() == 2)
        line = containerQuery(true);
    return line < 0 ? 0 : line;
}

namespace {

TAnalysisDatabase::TCallTreeServices& callTreeServices()
{
    static TAnalysisDatabase::TCallTreeServices s;
    return s;
}

[[noreturn]] void noCallTreeServices()
{
    throw EProjectDBError(QStringLiteral("The call-tree generator is not available in this program."));
}

} // namespace

void TAnalysisDatabase::SetCallTreeServices(const TCallTreeServices& AServices)
{
    callTreeServices() = AServices;
}

std::uint32_t TAnalysisDatabase::MakeFanInDOTFile2(const QString& AFile, const QString& AStartNode, bool AIncludeData,
                                                   bool AIncludeSystemObjects, int AProjectID, int ACodeID,
                                                   bool ATargetIsTable, int ACallLevel, const QString& ALinkTemplate,
                                                   const QString& AComments, int ARelations,
                                                   const QStringList& AExcludedObjects, int ALayoutType,
                                                   bool& AContainsCalls)
{
    const TCallTreeServices& s = callTreeServices();
    if (!s.MakeFanInDOTFile2)
        noCallTreeServices();
    return s.MakeFanInDOTFile2(*this, AFile, AStartNode, AIncludeData, AIncludeSystemObjects, AProjectID, ACodeID,
                               ATargetIsTable, ACallLevel, ALinkTemplate, AComments, ARelations, AExcludedObjects,
                               ALayoutType, AContainsCalls);
}

std::uint32_t TAnalysisDatabase::MakeFanInDOTFile(const QString& AFile, const QString& AStartNode, bool AIncludeData,
                                                  int AProjectID, int ACodeID, bool ATargetIsTable, int ACallLevel,
                                                  const QString& ALinkTemplate, const QString& AComments,
                                                  int ARelations, const QStringList& AExcludedObjects,
                                                  int ALayoutType, bool& AContainsCalls)
{
    const TCallTreeServices& s = callTreeServices();
    if (!s.ProfileIncludeSystemObjects)
        noCallTreeServices();
    return MakeFanInDOTFile2(AFile, AStartNode, AIncludeData, s.ProfileIncludeSystemObjects(), AProjectID, ACodeID,
                             ATargetIsTable, ACallLevel, ALinkTemplate, AComments, ARelations, AExcludedObjects,
                             ALayoutType, AContainsCalls);
}

void TAnalysisDatabase::FillCallTreeObjectList(rtl::StringList& pList, const QString& pStartNode, bool pIncludeData,
                                               int /*pProjectID*/, bool Target_IsTable, int ACallLevel, int ARelations,
                                               bool AKeepPackageName, bool /*AFillObjWithCodeId*/)
{
    const TCallTreeServices& s = callTreeServices();
    if (!s.FillCallTreeObjectList)
        noCallTreeServices();
    s.FillCallTreeObjectList(*this, pList, pStartNode, pIncludeData, Target_IsTable, ACallLevel, ARelations,
                             AKeepPackageName);
}

} // namespace tw
