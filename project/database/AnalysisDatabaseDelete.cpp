// Deleting stored results and project items; diagram files go to the Temp
// folder of their kind first, so that closing without saving can bring them back.
#include "project/database/AnalysisDatabase.h"

#include "project/database/DiagramFiles.h"

#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

bool exists(const QString& path)
{
    return QFileInfo::exists(path);
}

void moveFile(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to) && QFile::copy(from, to))
        QFile::remove(from);
}

// F working folder, T its Temp folder, N the file name.
void saveToTemp(const QString& F, const QString& T, const QString& N, bool isPage, bool move)
{
    if (!exists(F + N))
        return;
    const QString image = isPage ? dbdetail::ReadDiagramImageName(F + N) : QString();
    if (exists(T + N)) {
        // The Temp folder already holds the state of the last save.
        if (move) {
            QFile::remove(F + N);
            if (isPage)
                QFile::remove(F + image);
        }
        return;
    }
    auto transfer = [&](const QString& name) {
        if (!exists(F + name))
            return;
        if (exists(T + name)) {
            if (move)
                QFile::remove(F + name);
            return;
        }
        if (move)
            moveFile(F + name, T + name);
        else
            QFile::copy(F + name, T + name);
    };
    transfer(N);
    if (isPage)
        transfer(image);
}

QString withExtension(const QString& name, const QString& ext)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + ext;
}

} // namespace

void TAnalysisDatabase::DeleteFlowchartRecords(int pCodeID, bool AMoveFilesToTemp, const QString& ADOTPath,
                                               const QString& ADOTTempPath)
{
    if (!ADOTPath.isEmpty() && !ADOTTempPath.isEmpty()) {
        QStringList names;
        {
            TASQLite3Query q(_DB, QStringLiteral("SELECT FILE_NAME FROM Flowcharts WHERE CODEID = :CODEID"));
            q.ParamInt(QStringLiteral("CODEID"), pCodeID);
            for (q.Open(); !q.Eof(); q.Next())
                names << q.FieldText(0);
        }
        if (names.isEmpty())
            return;
        for (const QString& n : names) {
            // Stored names are bare file names; anything else is not touched.
            if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.startsWith(QLatin1String("..")))
                continue;
            saveToTemp(ADOTPath, ADOTTempPath, n, true, AMoveFilesToTemp);
            saveToTemp(ADOTPath, ADOTTempPath, withExtension(n, QStringLiteral(".dot")), false, AMoveFilesToTemp);
        }
    }
    TASQLite3Query& q = Query(QStringLiteral("DELETE FROM Flowcharts WHERE CODEID = :CODEID"));
    q.ParamInt(QStringLiteral("CODEID"), pCodeID);
    q.ExecSQL();
}

void TAnalysisDatabase::DeleteCallTreeRecords(int pCodeID, bool AMoveFilesToTemp, const QString& ACallTreePath,
                                              const QString& ACallTreeTempPath)
{
    if (AMoveFilesToTemp && !ACallTreePath.isEmpty() && !ACallTreeTempPath.isEmpty()) {
        QStringList nodes;
        {
            TASQLite3Query q(_DB, QStringLiteral("SELECT Node1 FROM Graph WHERE CodeId = :CODEID"));
            q.ParamInt(QStringLiteral("CODEID"), pCodeID);
            for (q.Open(); !q.Eof(); q.Next())
                nodes << q.FieldText(0);
        }
        for (const QString& node : nodes) {
            const QString key = dbdetail::DiagramFileKey(node);
            saveToTemp(ACallTreePath, ACallTreeTempPath, key + QStringLiteral(".html"), true, true);
            saveToTemp(ACallTreePath, ACallTreeTempPath, key + QStringLiteral("_l.png"), false, true);
            saveToTemp(ACallTreePath, ACallTreeTempPath, key + QStringLiteral(".dot"), false, true);
        }
    }
    for (const char* t : {"Graph", "GraphLines", "RefreshStatus"}) {
        TASQLite3Query& q = Query(QStringLiteral("DELETE FROM %1 WHERE CodeId = :CODEID").arg(QLatin1String(t)));
        q.ParamInt(QStringLiteral("CODEID"), pCodeID);
        q.ExecSQL();
    }
}

void TAnalysisDatabase::DeleteInstrCodeRecords(int pCodeID)
{
    TASQLite3Query& q = Query(QStringLiteral("DELETE FROM InstrCode WHERE CODEID = :CODEID"));
    q.ParamInt(QStringLiteral("CODEID"), pCodeID);
    q.ExecSQL();
}

void TAnalysisDatabase::DeletePseudoCodeLineLinks(int pCodeID, int pVersionID)
{
    TASQLite3Query& q = Query(QStringLiteral(
        "DELETE FROM PseudoLineLinks WHERE CODEID = :CODEID AND ( VERSION_ID = :VERSION_ID OR VERSION_ID = -1 )"));
    q.ParamInt(QStringLiteral("CODEID"), pCodeID);
    q.ParamInt(QStringLiteral("VERSION_ID"), pVersionID);
    q.ExecSQL();
}

void TAnalysisDatabase::DeleteScriptSubstVars(int pCodeID)
{
    TASQLite3Query& q = Query(QStringLiteral("DELETE FROM ScriptVariables WHERE CODEID = :CODEID AND TYPE = :TYPE"));
    q.ParamInt(QStringLiteral("CODEID"), pCodeID);
    q.ParamInt(QStringLiteral("TYPE"), 0);
    q.ExecSQL();
}

void TAnalysisDatabase::DeleteProjectItemByCodeId(int pCodeID)
{
    for (const char* t : {"TM_ScriptAnalysisSnapshots", "TM_CAMetrics"}) {
        TASQLite3Query& q = Query(QStringLiteral("DELETE FROM %1 WHERE CodeID = :CodeID").arg(QLatin1String(t)));
        q.ParamInt(QStringLiteral("CodeID"), pCodeID);
        q.ExecSQL();
    }
    TASQLite3Query& q = Query(QStringLiteral("DELETE FROM FileTree WHERE rowid = :CODEID"));
    q.ParamInt(QStringLiteral("CODEID"), pCodeID);
    q.ExecSQL();
}

void TAnalysisDatabase::MarkProjectItemDeleted(int ACodeId, bool IsDeleted)
{
    TASQLite3Query& q = Query(QStringLiteral("UPDATE FileTree SET DELETED = :DELETED WHERE rowid = :CODEID"));
    q.ParamInt(QStringLiteral("DELETED"), IsDeleted ? 1 : 0);
    q.ParamInt(QStringLiteral("CODEID"), ACodeId);
    q.ExecSQL();
    ClearGraph(0, ACodeId);
}

} // namespace tw
