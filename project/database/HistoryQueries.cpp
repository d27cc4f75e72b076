// Queries of the analysis history, the dashboard and the reports.
#include "project/database/AnalysisDatabase.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "project/database/DBText.h"

#include <QDate>
#include <cmath>

namespace tw {

namespace {

const char kDupGuid[] = "{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}";

// The same time AMonths calendar months earlier (day clamped to the month's end).
double MonthsBefore(double ANow, int AMonths)
{
    const QDate base(1899, 12, 30);
    const double day = std::floor(ANow);
    const QDate d = base.addDays(qint64(day)).addMonths(-AMonths);
    return double(base.daysTo(d)) + (ANow - day);
}

double ReadDate(TASQLite3Query& q)
{
    if (q.Eof() || q.FieldIsNull(0))
        return 0;
    QString t = q.FieldText(0);
    t.replace(QLatin1Char('.'), rtl::formatSettings().decimalSeparator);
    double v = 0;
    return rtl::TryStrToFloat(t, v) ? v : q.FieldFloat(0);
}

} // namespace

void TAnalysisDatabase::PrepareQueryDuplicatedBlocks(TASQLite3Query* q)
{
    if (!q)
        return;
    q->SetSQL(QStringLiteral("SELECT al.CODEID AS codeid, COUNT(1) AS cnt FROM CR_Alerts al INNER JOIN FileTree f ON "
                             "al.CODEID = f.ROWID AND f.DELETED = 0 WHERE al.RULE_GUID = :RULE_GUID AND (:CODE_ID = "
                             "-1 OR al.CODEID = :CODE_ID) GROUP BY al.CODEID"));
    q->ParamText(QStringLiteral("RULE_GUID"), QString::fromLatin1(kDupGuid));
    q->ParamInt(QStringLiteral("CODE_ID"), -1);
}

void TAnalysisDatabase::PrepareQueryDuplicatedLines(TASQLite3Query* q)
{
    if (!q)
        return;
    // A position is kept unless another position of the item covers it: an
    // earlier line whose block reaches it. Positions are one per line, so the
    // furthest reach of the earlier lines decides, found in one ordered pass
    // instead of by comparing every pair.
    q->SetSQL(QStringLiteral(
        "WITH pos AS (SELECT al.CODEID AS codeid, al.FMT_LINE_NO AS fmt_line_no, MAX(IFNULL(al.NUMERIC_VALUE, 0)) AS "
        "numeric_value, MAX(IFNULL(al.MAX_LIMIT, 0)) AS max_limit FROM CR_Alerts al INNER JOIN FileTree f ON "
        "al.CODEID = f.ROWID AND f.DELETED = 0 WHERE al.RULE_GUID = :RULE_GUID AND (:CODE_ID = -1 OR al.CODEID = "
        ":CODE_ID) GROUP BY al.CODEID, al.FMT_LINE_NO), reach AS (SELECT codeid, fmt_line_no, numeric_value, "
        "max_limit, MAX(fmt_line_no + max_limit) OVER (PARTITION BY codeid ORDER BY fmt_line_no ROWS BETWEEN "
        "UNBOUNDED PRECEDING AND 1 PRECEDING) AS covered_to FROM pos) SELECT codeid, fmt_line_no, numeric_value, "
        "max_limit FROM reach WHERE fmt_line_no IS NULL OR covered_to IS NULL OR covered_to < fmt_line_no ORDER BY "
        "codeid, fmt_line_no"));
    q->ParamText(QStringLiteral("RULE_GUID"), QString::fromLatin1(kDupGuid));
    q->ParamInt(QStringLiteral("CODE_ID"), -1);
}

QString TAnalysisDatabase::GetQTrendCondition(const TQTrendPeriod& p, double ANow)
{
    if (p.AllTime || p.LastAnalyses)
        return {};
    const double now = ANow != 0 ? ANow : rtl::Now();
    double cut;
    if (p.LastWeek)
        cut = now - 7;
    else if (p.LastMonth)
        cut = MonthsBefore(now, 1);
    else if (p.LastYear)
        cut = MonthsBefore(now, 12);
    else
        return {}; // no period chosen: every snapshot
    return QStringLiteral("AH.ANALYSIS_DATE >= ") + FloatToSQLText(cut);
}

void TAnalysisDatabase::PrepareQueryQTrend(TASQLite3Query* q, int ACodeID, const TQTrendPeriod& p, double ANow)
{
    if (!q)
        return;
    const bool project = ACodeID == -1;
    QString sql = QStringLiteral(
        "SELECT AH.ANALYSIS_DATE, IFNULL((SELECT SUM(CR.VIOLATIONS) FROM %1 CR WHERE CR.SNAPSHOT_NO = AH.SNAPSHOT_NO "
        "AND CR.GROUP_TYPE = 2 AND CR.GROUP_TITLE IN ('1', '2')%2), 0) AS ALERTS, IFNULL(AH.METRICS_SUM_CMF, 0) AS "
        "METRICS_SUM_CMF, IFNULL(AH.TECH_DEBT, 0) AS TECH_DEBT, IFNULL(AH.ERRORS_COUNT, 0) AS ERRORS_COUNT FROM %3 "
        "AH")
                      .arg(project ? QStringLiteral("TM_ProjectCodeReview") : QStringLiteral("TM_ScriptCodeReview"),
                           project ? QString() : QStringLiteral(" AND CR.CODEID = AH.CODEID"),
                           project ? QStringLiteral("TM_ProjectAnalysisSnapshots")
                                   : QStringLiteral("TM_ScriptAnalysisSnapshots"));
    QStringList where;
    if (!project)
        where << QStringLiteral("AH.CODEID = :CODE_ID");
    const QString cond = GetQTrendCondition(p, ANow);
    if (!cond.isEmpty())
        where << cond;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY AH.ANALYSIS_DATE DESC");
    if (p.LastAnalyses)
        sql += QStringLiteral(" LIMIT ") + QString::number(qMax(0, p.LastAnalysesCount));
    q->SetSQL(sql);
    if (!project)
        q->ParamInt(QStringLiteral("CODE_ID"), ACodeID);
}

QString TAnalysisDatabase::GetScriptName(int ACodeId, bool AExcludeDeleted)
{
    TASQLite3Query q(_DB, QStringLiteral("SELECT NAME FROM FileTree WHERE ROWID = :ID") +
                              (AExcludeDeleted ? QStringLiteral(" AND DELETED = 0") : QString()));
    q.ParamInt(QStringLiteral("ID"), ACodeId);
    q.Open();
    return q.Eof() ? QString() : q.FieldText(0);
}

QString TAnalysisDatabase::GetProjectTreeScriptName(int Idx)
{
    const QString n = GetScriptName(Idx, false);
    return n.isEmpty() ? QStringLiteral("<i>deleted script</i>") : n;
}

QString TAnalysisDatabase::TProjectTreeWrapper::GetScriptName(int Idx)
{
    return FDatabase ? FDatabase->GetProjectTreeScriptName(Idx) : QStringLiteral("<i>deleted script</i>");
}

QString TAnalysisDatabase::TProjectTreeWrapper::GetScriptFileName(int) { return {}; }

void TAnalysisDatabase::ScriptLastAnalysisCodeReviewGet(int ACodeID, int& AActive, int& ASuppressed)
{
    AActive = ASuppressed = 0;
    TASQLite3Query q(_DB, QStringLiteral("SELECT al.SUPPRESS, COUNT(1) FROM CR_Alerts al INNER JOIN CR_BookletRules br "
                                         "ON br.BOOKLET_ID = al.BOOKLET_ID AND br.RULE_GUID = al.RULE_GUID WHERE "
                                         "al.CODEID = :CODEID GROUP BY al.SUPPRESS"));
    q.ParamInt(QStringLiteral("CODEID"), ACodeID);
    for (q.Open(); !q.Eof(); q.Next()) {
        if (q.FieldInt(0) == 0)
            AActive = int(q.FieldInt(1));
        else if (q.FieldInt(0) == 1)
            ASuppressed = int(q.FieldInt(1));
    }
}

double TAnalysisDatabase::GetProjectLastSnapshotDate()
{
    TASQLite3Query q(_DB, QStringLiteral("SELECT MAX(ANALYSIS_DATE) FROM TM_ProjectAnalysisSnapshots"));
    q.Open();
    return ReadDate(q);
}

double TAnalysisDatabase::GetProjectLastAnalysisDate()
{
    TASQLite3Query q(_DB, QStringLiteral("SELECT MAX(LAST_ANALYZED) FROM FileTree WHERE DELETED = 0"));
    q.Open();
    return ReadDate(q);
}

} // namespace tw
