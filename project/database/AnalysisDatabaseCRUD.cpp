// Queries of the diagram generators and lists: table accesses (CRUD), the
// calling subprograms of an item, the tables of a set of items and one level
// of an item's flowchart tree.
#include "project/database/AnalysisDatabase.h"

namespace tw {

namespace {

// 'X' in the column of the row's access kind.
const char kCRUDColumns[] =
    "CASE WHEN Flag = 1 THEN 'X' ELSE '' END AS C, CASE WHEN Flag = 0 THEN 'X' ELSE '' END AS R, "
    "CASE WHEN Flag = 2 THEN 'X' ELSE '' END AS U, CASE WHEN Flag = 3 THEN 'X' ELSE '' END AS D";

QString CRUDColumns() { return QString::fromLatin1(kCRUDColumns); }

} // namespace

void TAnalysisDatabase::PrepareQueryCRUD(int AProjectID, int ACodeID, TASQLite3Query* AQuery)
{
    if (!AQuery)
        return;
    AQuery->SetSQL(QStringLiteral("SELECT DISTINCT 1, Node2, Flag, ") + CRUDColumns() +
                   QStringLiteral(", Node1, Node2_Display, Node1_Display FROM Graph WHERE ProjectID = :ProjectID AND "
                                  "CodeID = :CodeID AND Flag IN (0, 1, 2, 3) GROUP BY Node2, Flag, Node1 ORDER BY "
                                  "Node2, Node1"));
    AQuery->ParamInt(QStringLiteral("ProjectID"), AProjectID);
    AQuery->ParamInt(QStringLiteral("CodeID"), ACodeID);
}

void TAnalysisDatabase::PrepareQueryCRUDCalltreeForReport(int AProjectID, int ACodeID, TASQLite3Query* AQuery)
{
    if (!AQuery)
        return;
    AQuery->SetSQL(QStringLiteral("SELECT DISTINCT Node1, Node1_Display FROM Graph WHERE ProjectID = :ProjectID AND "
                                  "CodeID = :CodeID"));
    AQuery->ParamInt(QStringLiteral("ProjectID"), AProjectID);
    AQuery->ParamInt(QStringLiteral("CodeID"), ACodeID);
}

namespace {

// One selection of the units that access a table; AUnit picks the package
// (packaged code) or the subprogram (standalone code) as the unit.
QString AccessSelection(bool APackaged, bool AUnitIsPackage, const QString& AProjectParam,
                        const QString& ATableParam, const QString& ARootNode)
{
    const QString unit = AUnitIsPackage ? QStringLiteral("Package1 AS Package1, Package1 AS Package1_Display")
                                        : QStringLiteral("Node1 AS Package1, Node1_Display AS Package1_Display");
    return QStringLiteral("SELECT DISTINCT 1 AS ONE, CodeId, ") + unit +
           QStringLiteral(", Node2 AS Node2, Node2_Display AS Node2_Display, Flag, Package1_Owner, "
                          "Package1_ObjType, ") +
           CRUDColumns() + ARootNode + QStringLiteral(" FROM Graph WHERE ProjectID = :") + AProjectParam +
           QStringLiteral(" AND Package2 = '<table>' AND Node2 = :") + ATableParam +
           QStringLiteral(" AND Flag IN (0, 1, 2, 3) AND Package1 ") +
           (APackaged ? QStringLiteral("<> 'NO_PACKAGE'") : QStringLiteral("= 'NO_PACKAGE'"));
}

QString WithScriptName(const QString& AUnion, const QString& AGroupOrder)
{
    return QStringLiteral("SELECT U.*, (SELECT F.NAME FROM FileTree F WHERE F.ROWID = U.CodeId AND F.DELETED = 0) "
                          "AS ScriptName FROM (") +
           AUnion + QStringLiteral(") U ") + AGroupOrder;
}

} // namespace

void TAnalysisDatabase::PrepareQueryCRUDByData(int AProjectID, const QString& ATable, TASQLite3Query* AQuery)
{
    if (!AQuery)
        return;
    const QString u = AccessSelection(true, true, QStringLiteral("ProjectID"), QStringLiteral("Table1"), QString()) +
                      QStringLiteral(" UNION ALL ") +
                      AccessSelection(false, false, QStringLiteral("ProjectID"), QStringLiteral("Table2"), QString());
    AQuery->SetSQL(WithScriptName(u, QStringLiteral("GROUP BY U.Package1, U.Node2, U.Flag ORDER BY U.Package1, "
                                                    "U.Node2")));
    AQuery->ParamInt(QStringLiteral("ProjectID"), AProjectID);
    AQuery->ParamText(QStringLiteral("Table1"), ATable);
    AQuery->ParamText(QStringLiteral("Table2"), ATable);
}

void TAnalysisDatabase::PrepareQueryCRUDByDataWithSubprograms(int AProjectID, const QString& ATable,
                                                              TASQLite3Query* AQuery)
{
    if (!AQuery)
        return;
    const QString u =
        AccessSelection(true, true, QStringLiteral("ProjectID1"), QStringLiteral("Table1"),
                        QStringLiteral(", 0 AS Root_Node")) +
        QStringLiteral(" UNION ALL ") +
        AccessSelection(true, false, QStringLiteral("ProjectID1"), QStringLiteral("Table1"),
                        QStringLiteral(", 1 AS Root_Node")) +
        QStringLiteral(" UNION ALL ") +
        AccessSelection(false, false, QStringLiteral("ProjectID2"), QStringLiteral("Table2"),
                        QStringLiteral(", 1 AS Root_Node"));
    AQuery->SetSQL(WithScriptName(u, QStringLiteral("GROUP BY U.Package1, U.Node2, U.Flag, U.Root_Node ORDER BY "
                                                    "U.Package1, U.Node2, U.Root_Node")));
    AQuery->ParamInt(QStringLiteral("ProjectID1"), AProjectID);
    AQuery->ParamInt(QStringLiteral("ProjectID2"), AProjectID);
    AQuery->ParamText(QStringLiteral("Table1"), ATable);
    AQuery->ParamText(QStringLiteral("Table2"), ATable);
}

QString TAnalysisDatabase::CheckedCodeIdList(const QString& AObjectIDList)
{
    QStringList ids;
    const QStringList parts = AObjectIDList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        const QString t = p.trimmed();
        if (t.isEmpty())
            continue;
        bool ok = false;
        const qint64 v = t.toLongLong(&ok, 10);
        // Only integers may enter the statement.
        if (!ok)
            throw EProjectDBError(QStringLiteral("Invalid item identifier in the list: \"%1\"").arg(t));
        ids << QString::number(v);
    }
    return ids.join(QStringLiteral(", "));
}

void TAnalysisDatabase::PrepareQueryCRUD2ForReport(int AProjectID, TASQLite3Query* AQuery,
                                                   const QString& AObjectIDList, bool ACount)
{
    if (!AQuery)
        return;
    const QString ids = CheckedCodeIdList(AObjectIDList);
    QString sql = QStringLiteral("SELECT Node2, Node2_Display FROM Graph WHERE ProjectID = :ProjectID AND Package2 = "
                                 "'<table>'");
    if (!ids.isEmpty())
        sql += QStringLiteral(" AND CodeID IN (") + ids + QLatin1Char(')');
    sql += QStringLiteral(" GROUP BY Node2");
    if (ACount)
        sql = QStringLiteral("SELECT COUNT(1) FROM (") + sql + QLatin1Char(')');
    AQuery->SetSQL(sql);
    AQuery->ParamInt(QStringLiteral("ProjectID"), AProjectID);
}

int TAnalysisDatabase::CountCRUD2Nodes(int AProjectID, const QString& AObjectIDList)
{
    TASQLite3Query q(_DB);
    PrepareQueryCRUD2ForReport(AProjectID, &q, AObjectIDList, true);
    q.Open();
    const int n = q.Eof() ? 0 : int(q.FieldInt(0));
    q.Close();
    return n;
}

void TAnalysisDatabase::PrepareQueryFlowChartForReport(int ACodeID, qint64 AParentRowid, TASQLite3Query* AQuery)
{
    if (!AQuery)
        return;
    QString sql = QStringLiteral("SELECT ROWID AS CUR_ROWID, FILE_NAME, PACKAGE_NAME, META_OBJ_NAME, META_OBJ_TYPE, "
                                 "SUBTYPE, PARENT_ROWID, EXCLUDED_CODE_LINES FROM Flowcharts WHERE CODEID = :CODEID");
    if (AParentRowid != -1)
        sql += QStringLiteral(" AND PARENT_ROWID = :PARENT_ROWID");
    AQuery->SetSQL(sql);
    AQuery->ParamInt(QStringLiteral("CODEID"), ACodeID);
    if (AParentRowid != -1)
        AQuery->ParamInt(QStringLiteral("PARENT_ROWID"), AParentRowid);
}

} // namespace tw
