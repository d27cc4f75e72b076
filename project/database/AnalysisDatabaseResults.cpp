// Presence of stored results, clearing a script's results, rule counts and
// the text of one statistics item.
#include "project/database/AnalysisDatabase.h"

#include "common/LangText.h"
#include "platform/rtl/Format.h"

#include <functional>

namespace tw {

namespace {

bool anyRow(TAnalysisDatabase& db, const QString& sql, int projectId, int codeId)
{
    TASQLite3Query& q = db.Query(sql);
    if (sql.contains(QLatin1String(":ProjectID")))
        q.ParamInt(QStringLiteral("ProjectID"), projectId);
    q.ParamInt(QStringLiteral("CodeID"), codeId);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

} // namespace

void TAnalysisDatabase::ClearProjectItemInfo(int pProjectID, int pCodeID)
{
    static const char* const statements[] = {
        "DELETE FROM CAItems2 WHERE ProjectID = :ProjectID AND CodeID = :CodeID",
        "DELETE FROM CR_Alerts WHERE CodeID = :CodeID",
        "DELETE FROM CATotals2 WHERE ProjectID = :ProjectID AND CodeID = :CodeID",
        "DELETE FROM CAMetrics WHERE ProjectID = :ProjectID AND CodeID = :CodeID",
        "DELETE FROM CAMetrics_Aggr WHERE ProjectID = :ProjectID AND CodeID = :CodeID",
        "DELETE FROM CRViolSuppRangeItems WHERE CodeID = :CodeID",
        "DELETE FROM CRScriptHashes WHERE CodeID = :CodeID",
    };
    for (const char* s : statements) {
        const QString sql = QLatin1String(s);
        TASQLite3Query& q = Query(sql);
        if (sql.contains(QLatin1String(":ProjectID")))
            q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
        q.ParamInt(QStringLiteral("CodeID"), pCodeID);
        q.ExecSQL();
    }
}

void TAnalysisDatabase::ClearUnusedDuplicatesData()
{
    _DB.ExecSQL(QStringLiteral("delete from CRDuplicates where id in (select A.DUPLICATE_ID from CRDupAddresses A where "
                               "A.ID not in (SELECT IFNULL(DUP_ADDRESS_ID, 0) FROM CR_ALERTS)) "));
    _DB.ExecSQL(QStringLiteral("delete from CRDupAddresses where duplicate_id not in (select D.ID from CRDuplicates D) "));
}

bool TAnalysisDatabase::DataExistInDB(int pProjectID, int pCodeID)
{
    static const char* const queries[] = {
        "SELECT 1 FROM CAItems2 WHERE ProjectID = :ProjectID AND CodeID = :CodeID LIMIT 1",
        "SELECT 1 FROM CR_Alerts WHERE CodeID = :CodeID LIMIT 1",
        "SELECT 1 FROM CAErrors WHERE ProjectID = :ProjectID AND CodeID = :CodeID LIMIT 1",
        "SELECT 1 FROM CAMetrics WHERE ProjectID = :ProjectID AND CodeID = :CodeID LIMIT 1 ",
        "SELECT 1 FROM CAMetrics_Aggr WHERE ProjectID = :ProjectID AND CodeID = :CodeID LIMIT 1 ",
        "SELECT 1 FROM Flowcharts WHERE CodeID = :CodeID LIMIT 1",
        "SELECT 1 FROM Graph WHERE ProjectID = :ProjectID AND CodeID = :CodeID LIMIT 1",
        "SELECT 1 FROM RefreshStatus WHERE CODEID = :CodeID LIMIT 1",
    };
    for (const char* s : queries)
        if (anyRow(*this, QLatin1String(s), pProjectID, pCodeID))
            return true;
    return false;
}

bool TAnalysisDatabase::CodeMetricsExist(int AProjectID, int ACodeID)
{
    return anyRow(*this,
                  QStringLiteral("SELECT 1 FROM CAMetrics WHERE ProjectID = :ProjectID AND CodeID = :CodeID AND NOT ( "
                                 "ProcName = 'GLOBAL' AND Root = '' AND LOC = 0 AND Comments = 0 AND Blanks = 0 ) "
                                 "LIMIT 1 "),
                  AProjectID, ACodeID) ||
           anyRow(*this,
                  QStringLiteral("SELECT 1 FROM CAMetrics_Aggr WHERE ProjectID = :ProjectID AND CodeID = :CodeID LIMIT 1 "),
                  AProjectID, ACodeID);
}

bool TAnalysisDatabase::StructureExist(int AProjectID, int ACodeID)
{
    return anyRow(*this,
                  QStringLiteral("SELECT 1 FROM CAItems2 WHERE ProjectID = :ProjectID and CodeID = :CodeID AND ClusterID "
                                 "IN ( ") +
                      QStringLiteral("0, 1, 2, 3, 4, 5, 6, 9, 10, 11") + QStringLiteral(" ) ") + QStringLiteral("LIMIT 1"),
                  AProjectID, ACodeID);
}

bool TAnalysisDatabase::InstrCodeExist(int ACodeID)
{
    TASQLite3Query& q = Query(QStringLiteral(
        "SELECT 1 FROM InstrCode I1 WHERE I1.CodeID = :CodeID1 AND I1.PARENT_ROWID IN ( SELECT I2.ROWID FROM InstrCode I2 "
        "WHERE I2.CodeID = :CodeID2 AND I2.PARENT_ROWID IN ( SELECT I3.ROWID FROM InstrCode I3 WHERE I3.CodeID = "
        ":CodeID3 AND I3.PARENT_ROWID = 0 ) ) LIMIT 1"));
    q.ParamInt(QStringLiteral("CodeID1"), ACodeID);
    q.ParamInt(QStringLiteral("CodeID2"), ACodeID);
    q.ParamInt(QStringLiteral("CodeID3"), ACodeID);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

QString TAnalysisDatabase::MakeChildCodeIdList(const QString& ACodeID)
{
    QStringList ids;
    std::function<void(qint64)> descend = [&](qint64 parent) {
        QList<qint64> children;
        {
            // The id goes in as an integer, never as text from outside.
            TASQLite3Query q(_DB, QStringLiteral("SELECT ROWID as ID FROM FileTree WHERE PARENT_ROWID = ") +
                                      QString::number(parent) + QStringLiteral(" AND DELETED = 0"));
            for (q.Open(); !q.Eof(); q.Next())
                children.append(q.FieldInt(0));
        }
        for (qint64 c : children) {
            ids << QString::number(c);
            descend(c);
        }
    };
    bool ok = false;
    const qint64 start = ACodeID.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    descend(start);
    return ids.join(QLatin1Char(','));
}

int TAnalysisDatabase::GetViolatedRulesCount(int ACodeID, const QString& ARuleGUID)
{
    TASQLite3Query& q = Query(QStringLiteral(
        "select IfNull(count(1), 0) CNT from CR_Alerts A where A.CodeID = :CODE_ID AND A.RULE_GUID = :RULE_GUID"));
    q.ParamInt(QStringLiteral("CODE_ID"), ACodeID);
    q.ParamText(QStringLiteral("RULE_GUID"), ARuleGUID);
    q.Open();
    const int n = q.Eof() ? 0 : int(q.FieldInt(0));
    q.Close();
    return n;
}

int TAnalysisDatabase::GetViolatedRulesCount(const QString& ARuleGUID)
{
    TASQLite3Query& q =
        Query(QStringLiteral("select IfNull(count(1), 0) CNT from CR_Alerts A where A.RULE_GUID = :RULE_GUID "));
    q.ParamText(QStringLiteral("RULE_GUID"), ARuleGUID);
    q.Open();
    const int n = q.Eof() ? 0 : int(q.FieldInt(0));
    q.Close();
    return n;
}

QString TAnalysisDatabase::MakeCRIssueItemHTMLText(int AClusterID, int AGroupID, int ALineNo,
                                                   const QString& AProblemDescr, const QString& AObjectName,
                                                   int AValue, const QString& ALinkTpl)
{
    bool isHtml = false;
    return MakeCRIssueItemHTMLText(AClusterID, AGroupID, ALineNo, AProblemDescr, AObjectName, AValue, ALinkTpl,
                                   isHtml);
}

QString TAnalysisDatabase::MakeCRIssueItemHTMLText(int, int, int ALineNo, const QString& AProblemDescr,
                                                   const QString&, int AValue, const QString& ALinkTpl,
                                                   bool& AIsHtml)
{
    AIsHtml = !ALinkTpl.isEmpty() || AValue != 0;
    const QString label = PickLangText(QStringLiteral("Line:/Строка:/"));
    QString text;
    if (ALinkTpl.isEmpty())
        text = label + QLatin1Char(' ') + QString::number(ALineNo);
    else
        text = QStringLiteral("<a href=\"") + rtl::Format(ALinkTpl, {ALineNo}) + QStringLiteral("\">") + label +
               QLatin1Char(' ') + QString::number(ALineNo) + QStringLiteral("</a>");
    if (!AProblemDescr.isEmpty()) {
        QString d = AProblemDescr;
        d.remove(QLatin1Char('\t'));
        text += QStringLiteral(";   ") + d;
        if (AIsHtml)
            text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    if (AValue != 0)
        text += PickLangTextFmt(QStringLiteral(";   Metric value: <b><font color=\"%s\">%d</font></b>\t;   Значение: "
                                               "<b><font color=\"%s\">%d</font></b>\t"),
                                {QStringLiteral("black"), AValue});
    if (AIsHtml)
        text = QStringLiteral("<html>") + text;
    return text;
}

} // namespace tw
