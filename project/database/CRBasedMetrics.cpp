// Review-based metrics: findings per subprogram and severity, and the
// technical debt they amount to, computed inside SQLite.
#include "project/database/AnalysisDatabase.h"

#include "platform/rtl/Format.h"
#include "plsql/tree/OptionRec.h"
#include "project/database/DBText.h"

namespace tw {

namespace {

QString CountStatement(const QString& groupAl, const QString& match, const QString& where)
{
    QString sql = groupAl;
    sql += QStringLiteral("UPDATE CAMetrics SET VIOLATIONS = ( SELECT IFNULL(SUM(TOTAL_ALERTS), 0) FROM group_al "
                          "WHERE group_al.CodeID = CAMetrics.CodeID %1) ")
               .arg(match);
    for (int s = 1; s <= 4; ++s)
        sql += QStringLiteral(", VIOLATIONS_SEVERITY_%1 = ( SELECT IFNULL(SUM(TOTAL_ALERTS), 0) FROM group_al WHERE "
                              "group_al.CodeID = CAMetrics.CodeID AND group_al.SEVERITY = %1 %2) ")
                   .arg(s)
                   .arg(match);
    sql += where;
    return sql;
}

// The script is a bound parameter (:CODE_ID), so each statement is prepared
// once per connection and not again for every script.
void Run(TAnalysisDatabase& db, const QString& sql, int codeId)
{
    TASQLite3Query& q = db.Query(sql);
    q.ParamInt(QStringLiteral("CODE_ID"), codeId);
    q.ExecSQL();
}

} // namespace

void TAnalysisDatabase::TCRBasedMetrics::Calc(int c, TAnalysisDatabase& db, const TTechDebtMetric& td)
{
    const QString code = QStringLiteral(":CODE_ID");
    int rows = 0;
    {
        TASQLite3Query& q = db.Query(QStringLiteral("SELECT IFNULL(count(1), 0) TOTAL_METRICS FROM CAMetrics WHERE "
                                                    "CodeId = :CODE_ID "));
        q.ParamInt(QStringLiteral("CODE_ID"), c);
        q.Open();
        rows = q.Eof() ? 0 : int(q.FieldInt(0));
        q.Close();
    }
    const QString where = QStringLiteral("WHERE CAMetrics.ProjectId = 0 AND CAMetrics.CodeId = %1 ").arg(code);
    if (rows == 1) {
        Run(db, CountStatement(
                    QStringLiteral("WITH group_al (CodeID, SEVERITY, TOTAL_ALERTS) AS ( SELECT al.CodeID, br.SEVERITY, "
                                   "count(1) TOTAL_ALERTS FROM cr_alerts al INNER JOIN CR_BookletRules br ON ( "
                                   "br.BOOKLET_ID = al.BOOKLET_ID AND br.RULE_GUID = al.RULE_GUID ) WHERE al.SUPPRESS = "
                                   "0 AND al.CodeId = %1 GROUP BY al.CodeID, br.SEVERITY ) ")
                        .arg(code),
                    QString(), where), c);
    } else {
        const QString inRange = QStringLiteral(
            "FROM CAItems2 it INNER JOIN cr_alerts al ON ( al.CODEID = it.CODEID AND al.FMT_LINE_NO >= it.LM_CurrLN "
            "AND al.FMT_LINE_NO <= it.LM2_CurrLN AND al.SUPPRESS = 0 ) ");
        const QString booklet = QStringLiteral(
            "INNER JOIN CR_BookletRules br ON ( br.BOOKLET_ID = al.BOOKLET_ID AND br.RULE_GUID = al.RULE_GUID ) ");
        const QString perSub =
            QStringLiteral("WITH group_al (CodeID, obj_name, overload_index, SEVERITY, START_LN, TOTAL_ALERTS) AS ( "
                           "SELECT it.CodeID, it.obj_name, it.overload_index, br.SEVERITY, it.LM_CurrLN as START_LN, "
                           "count(1) TOTAL_ALERTS ") +
            inRange + booklet +
            QStringLiteral("WHERE it.ProjectID = 0 AND it.ClusterID = 11 AND it.GroupID = 0 AND it.CodeId = %1 GROUP "
                           "BY it.CodeID, it.obj_name, it.overload_index, br.SEVERITY, it.LM_CurrLN UNION ALL SELECT "
                           "it.CodeID, 'GLOBAL' as obj_name, it.overload_index, br.SEVERITY, it.LM_CurrLN as "
                           "START_LN, count(1) TOTAL_ALERTS ")
                .arg(code) +
            inRange + booklet +
            QStringLiteral("WHERE it.ProjectID = 0 AND it.ClusterID = 6 AND it.CodeId = %1 AND al.Alert_id not in "
                           "(SELECT al.Alert_ID ")
                .arg(code) +
            inRange +
            QStringLiteral("WHERE it.ProjectID = 0 AND it.ClusterID = 11 AND it.GroupID = 0 AND it.CodeId = %1 ) "
                           "GROUP BY it.CodeID, it.obj_name, it.overload_index, br.SEVERITY, it.LM_CurrLN  ) ")
                .arg(code);
        Run(db, CountStatement(perSub,
                               QStringLiteral("AND group_al.obj_name = CAMetrics.ProcName AND "
                                              "group_al.overload_index = CAMetrics.OverloadIndex AND "
                                              "group_al.start_LN = CAMetrics.start_LN "),
                               where), c);
        const QString scriptLevel =
            // The findings inside a subprogram are found once, through the index
            // on the finding's line, instead of scanning every subprogram for each
            // finding.
            QStringLiteral("WITH group_al (CodeID, obj_name, SEVERITY, TOTAL_ALERTS) AS ( SELECT al.CodeID, 'GLOBAL' "
                           "as obj_name, br.SEVERITY, count(1) TOTAL_ALERTS FROM cr_alerts al INNER JOIN "
                           "CR_BookletRules br ON ( br.BOOKLET_ID = al.BOOKLET_ID AND br.RULE_GUID = al.RULE_GUID) "
                           "WHERE al.CODEID = %1 AND al.SUPPRESS = 0 AND al.ROWID NOT IN (SELECT inner_al.ROWID FROM "
                           "CAItems2 it INNER JOIN cr_alerts inner_al ON ( inner_al.CODEID = it.CODEID AND "
                           "inner_al.FMT_LINE_NO BETWEEN it.LM_CurrLN AND it.LM2_CurrLN ) WHERE it.ProjectID = 0 AND "
                           "it.CODEID = %1 AND it.ClusterID in (6, 11)) GROUP BY al.CodeID, br.SEVERITY ) ")
                .arg(code);
        Run(db, CountStatement(scriptLevel,
                               QStringLiteral("AND CAMetrics.ProcName = 'GLOBAL' AND CAMetrics.ROOT = '' "),
                               where + QStringLiteral("AND CAMetrics.ProcName = 'GLOBAL' AND CAMetrics.ROOT = '' ")), c);
    }
    // Numbers with "." whatever the locale, so the statement always parses.
    auto num = [](double v) { return FloatToSQLText(v); };
    Run(db, QStringLiteral("UPDATE CAMetrics SET TechDebt = (VIOLATIONS_SEVERITY_1 * %1 + VIOLATIONS_SEVERITY_2 * %2 "
                           "+ VIOLATIONS_SEVERITY_3 * %3 + VIOLATIONS_SEVERITY_4 * %4) * %5 * %6 ")
                    .arg(num(td.SeverityReqFix[0] / 100.0), num(td.SeverityReqFix[1] / 100.0),
                         num(td.SeverityReqFix[2] / 100.0), num(td.SeverityReqFix[3] / 100.0), num(td.HoursToFix),
                         num(td.CostToFix)) +
                where, c);
}

void TAnalysisDatabase::TCRBasedMetrics::CalcAgg(int a, TAnalysisDatabase& db)
{
    const QString code = QStringLiteral(":CODE_ID");
    QString sql = QStringLiteral(
        "with Metrics(CodeID, TechDebt, VIOLATIONS, VIOLATIONS_SEVERITY_1, VIOLATIONS_SEVERITY_2, "
        "VIOLATIONS_SEVERITY_3, VIOLATIONS_SEVERITY_4) as (select M.ParentCodeId AS CodeID, SUM(M.TechDebt) AS "
        "TechDebt, SUM(M.VIOLATIONS) AS VIOLATIONS, SUM(M.VIOLATIONS_SEVERITY_1) AS VIOLATIONS_SEVERITY_1, "
        "SUM(M.VIOLATIONS_SEVERITY_2) AS VIOLATIONS_SEVERITY_2, SUM(M.VIOLATIONS_SEVERITY_3) AS "
        "VIOLATIONS_SEVERITY_3, SUM(M.VIOLATIONS_SEVERITY_4) AS VIOLATIONS_SEVERITY_4 from CAMetrics M where "
        "M.ParentCodeId = %1 group by M.ParentCodeId) update CAMetrics_Aggr set TechDebt = (select TechDebt from "
        "Metrics where CodeId = CAMetrics_Aggr.CodeId), VIOLATIONS = (select VIOLATIONS from Metrics where CodeId = "
        "CAMetrics_Aggr.CodeId), VIOLATIONS_SEVERITY_1 = (select VIOLATIONS_SEVERITY_1 from Metrics where CodeId = "
        "CAMetrics_Aggr.CodeId), VIOLATIONS_SEVERITY_2 = (select VIOLATIONS_SEVERITY_2 from Metrics where CodeId = "
        "CAMetrics_Aggr.CodeId), VIOLATIONS_SEVERITY_3 = (select VIOLATIONS_SEVERITY_3 from Metrics where CodeId = "
        "CAMetrics_Aggr.CodeId), VIOLATIONS_SEVERITY_4 = (select VIOLATIONS_SEVERITY_4 from Metrics where CodeId = "
        "CAMetrics_Aggr.CodeId) where CAMetrics_Aggr.CodeID = %1 ")
                      .arg(code);
    Run(db, sql, a);
}

} // namespace tw
