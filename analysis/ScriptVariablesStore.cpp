#include "analysis/ScriptVariablesStore.h"
#include "project/database/SQLiteDB.h"

namespace tw {

QList<TScriptVariableRecord> TProjectDBScriptVariables::LoadScriptVariables(int ACodeId)
{
    TASQLite3Query q(FDB, QStringLiteral("SELECT ROWID as VAR_ROWID, TYPE, NAME, VALUE\r\n"
                                         "FROM ScriptVariables\r\n"
                                         "WHERE CODEID = :CODEID\r\n"
                                         "ORDER BY TYPE, NAME"));
    q.ParamInt(QStringLiteral("CODEID"), ACodeId);
    QList<TScriptVariableRecord> rows;
    for (q.Open(); !q.Eof(); q.Next()) {
        TScriptVariableRecord r;
        r.RowId = q.FieldInt(QStringLiteral("VAR_ROWID"));
        r.Type = int(q.FieldInt(QStringLiteral("TYPE")));
        r.Name = q.FieldText(QStringLiteral("NAME"));
        r.Value = q.FieldText(QStringLiteral("VALUE"));
        rows.append(r);
    }
    q.Close();
    return rows;
}

qint64 TProjectDBScriptVariables::InsertScriptVariable(int ACodeId, const QString& AType, const QString& AName,
                                                       const QString& AValue, rtl::TDateTime AAdded)
{
    TASQLite3Query q(FDB, QStringLiteral("INSERT INTO ScriptVariables (CODEID, TYPE, NAME, VALUE, ADDED) VALUES\r\n"
                                         "(:CODEID, :TYPE, :NAME, :VALUE, :ADDED)"));
    q.ParamInt(QStringLiteral("CODEID"), ACodeId)
        .ParamText(QStringLiteral("TYPE"), AType)
        .ParamText(QStringLiteral("NAME"), AName)
        .ParamText(QStringLiteral("VALUE"), AValue)
        .ParamFloat(QStringLiteral("ADDED"), AAdded);
    q.ExecSQL();
    return FDB.LastInsertRowId();
}

void TProjectDBScriptVariables::UpdateScriptVariable(qint64 ARowId, const QString& AType, const QString& AName,
                                                     const QString& AValue, rtl::TDateTime AModified)
{
    TASQLite3Query q(FDB, QStringLiteral("UPDATE ScriptVariables\r\n"
                                         "SET TYPE = :TYPE, NAME = :NAME, VALUE = :VALUE, MODIFIED = :MODIFIED\r\n"
                                         "WHERE ROWID = :VAR_ROWID"));
    q.ParamText(QStringLiteral("TYPE"), AType)
        .ParamText(QStringLiteral("NAME"), AName)
        .ParamText(QStringLiteral("VALUE"), AValue)
        .ParamFloat(QStringLiteral("MODIFIED"), AModified)
        .ParamInt(QStringLiteral("VAR_ROWID"), ARowId);
    q.ExecSQL();
}

void TProjectDBScriptVariables::DeleteScriptVariable(qint64 ARowId)
{
    TASQLite3Query q(FDB, QStringLiteral("DELETE\r\n"
                                         "FROM ScriptVariables\r\n"
                                         "WHERE ROWID = :VAR_ROWID"));
    q.ParamInt(QStringLiteral("VAR_ROWID"), ARowId);
    q.ExecSQL();
}

} // namespace tw
