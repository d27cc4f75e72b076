// Code metrics rows: single inserts, the batch of one script and the
// flagged-metrics count.
#include "project/database/AnalysisDatabase.h"

#include "platform/rtl/Format.h"
#include "project/database/DBText.h"

namespace tw {

namespace {

const char kMetricColumns[] =
    "ProjectID, CodeID, ProcName, LOC, eLOC, lLOC, Comments, Ps, Blanks, ReturnPoints, Vg, Input_params, "
    "Req_input_params, start_LN, end_LN, idx_aux, Interface_comp, Functional_comp, Comments_prc, Program_len, "
    "Program_voc, Volume, Difficulty, Effort, MI, PARENT, ROOT, OverloadIndex";

} // namespace

void TAnalysisDatabase::SaveMetricItem(const TCAMetricsRec& r)
{
    const QStringList columns = QString::fromLatin1(kMetricColumns).split(QStringLiteral(", "));
    QString sql = QStringLiteral("INSERT INTO CAMetrics") + (r.Aggr ? QStringLiteral("_Aggr") : QString()) +
                  QStringLiteral(" (") + QLatin1String(kMetricColumns) + QStringLiteral(") ") +
                  QStringLiteral("VALUES ( :ProjectID, :CodeID, ");
    for (int i = 2; i < columns.size() - 1; ++i)
        sql += QLatin1Char(':') + columns.at(i) + QStringLiteral(", ");
    sql += QStringLiteral(":OverloadIndex )");
    TASQLite3Query& q = Query(sql);
    q.ParamInt(QStringLiteral("ProjectID"), r.ProjectID);
    q.ParamInt(QStringLiteral("CodeID"), r.CodeID);
    q.ParamText(QStringLiteral("ProcName"), r.ProcName);
    q.ParamInt(QStringLiteral("LOC"), r.LOC);
    q.ParamInt(QStringLiteral("eLOC"), r.eLOC);
    q.ParamInt(QStringLiteral("lLOC"), r.lLOC);
    q.ParamInt(QStringLiteral("Comments"), r.Comments);
    q.ParamInt(QStringLiteral("Ps"), r.Ps);
    q.ParamInt(QStringLiteral("Blanks"), r.Blanks);
    q.ParamInt(QStringLiteral("ReturnPoints"), r.ReturnPoints);
    q.ParamInt(QStringLiteral("Vg"), r.Vg);
    q.ParamInt(QStringLiteral("Input_params"), r.Input_params);
    q.ParamInt(QStringLiteral("Req_input_params"), r.Req_input_params);
    q.ParamInt(QStringLiteral("start_LN"), r.start_LN);
    q.ParamInt(QStringLiteral("end_LN"), r.end_LN);
    q.ParamInt(QStringLiteral("idx_aux"), r.idx_aux);
    q.ParamInt(QStringLiteral("Interface_comp"), r.Interface_comp);
    q.ParamInt(QStringLiteral("Functional_comp"), r.Functional_comp);
    q.ParamFloat(QStringLiteral("Comments_prc"), r.Comments_prc);
    q.ParamFloat(QStringLiteral("Program_len"), r.Program_len);
    q.ParamFloat(QStringLiteral("Program_voc"), r.Program_voc);
    q.ParamFloat(QStringLiteral("Volume"), r.Volume);
    q.ParamFloat(QStringLiteral("Difficulty"), r.Difficulty);
    q.ParamFloat(QStringLiteral("Effort"), r.Effort);
    q.ParamFloat(QStringLiteral("MI"), r.MI);
    q.ParamText(QStringLiteral("PARENT"), r.ParentObj);
    q.ParamText(QStringLiteral("ROOT"), r.RootObj);
    q.ParamInt(QStringLiteral("OverloadIndex"), r.OverloadIndex);
    q.ExecSQL();
}

void TAnalysisDatabase::SaveMetricItem2(const TCAMetricsRec& r)
{
    const QStringList values = {
        QString::number(r.ProjectID),      QString::number(r.CodeID),        QuoteSQLText(r.ProcName),
        QString::number(r.LOC),            QString::number(r.eLOC),          QString::number(r.lLOC),
        QString::number(r.Comments),       QString::number(r.Ps),            QString::number(r.Blanks),
        QString::number(r.ReturnPoints),   QString::number(r.Vg),            QString::number(r.Input_params),
        QString::number(r.Req_input_params), QString::number(r.start_LN),    QString::number(r.end_LN),
        QString::number(r.idx_aux),        QString::number(r.Interface_comp), QString::number(r.Functional_comp),
        FloatToSQLText(r.Comments_prc),    FloatToSQLText(r.Program_len),    FloatToSQLText(r.Program_voc),
        FloatToSQLText(r.Volume),          FloatToSQLText(r.Difficulty),     FloatToSQLText(r.Effort),
        FloatToSQLText(r.MI),              QuoteSQLText(r.ParentObj),        QuoteSQLText(r.RootObj),
        QString::number(r.OverloadIndex),
    };
    FSQLMetricItems.append(QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (FSQLMetricItems.size() > MetricItemsMaxRows)
        FlushMetricItems();
}

void TAnalysisDatabase::FlushMetricItems()
{
    if (!FSQLMetricItems.isEmpty()) {
        const QString sql = QStringLiteral("INSERT INTO CAMetrics (") + QLatin1String(kMetricColumns) +
                            QStringLiteral(") VALUES \n") + FSQLMetricItems.join(QStringLiteral("\n,\n"));
        _DB.ExecSQL(sql);
    }
    FSQLMetricItems.clear();
}

int TAnalysisDatabase::GetFlaggedCodeMetricsCount(int AProjectID, int ACodeID, const TMetricThresholds& limits)
{
    const QString sql = rtl::Format(
        QStringLiteral("SELECT IFNULL(SUM( (CASE WHEN Vg > %2:d THEN 1 ELSE 0 END) + (CASE WHEN MI < %3:d THEN 1 ELSE 0 "
                       "END) + (CASE WHEN VOLUME > %4:d THEN 1 ELSE 0 END) + (CASE WHEN interface_comp > %5:d THEN 1 "
                       "ELSE 0 END)), 0) FLAGGED_CM FROM CAMetrics WHERE ProjectID = %0:d AND NOT ( ProcName = "
                       "'GLOBAL' AND Root = '' AND LOC = 0 AND Comments = 0 AND Blanks = 0 )  AND (Vg > %2:d or MI < "
                       "%3:d or VOLUME > %4:d or interface_comp > %5:d)  AND (CodeID = %1:d)"),
        {AProjectID, ACodeID, limits.M_Max_V_G, limits.M_Min_MI, limits.M_Max_HVolume, limits.M_Max_Interface_Cmplx});
    TASQLite3Query& q = Query(sql);
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next())
        n += int(q.FieldInt(0));
    q.Close();
    return n;
}

} // namespace tw
