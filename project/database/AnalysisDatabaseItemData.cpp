// Per-item stores: editor bookmarks, syntax errors and the flowchart log.
#include "project/database/AnalysisDatabase.h"

#include "project/database/DBText.h"

#include <QSet>

namespace tw {

// --- bookmarks -------------------------------------------------------------------

int TAnalysisDatabase::GetScriptActualVersionNo(int ACodeId)
{
    TASQLite3Query& q =
        Query(QStringLiteral("SELECT VERSION_NO FROM ScriptVersions WHERE CODEID = :CODEID AND ACTUAL = 1"));
    q.ParamInt(QStringLiteral("CODEID"), ACodeId);
    q.Open();
    const int v = q.Eof() ? 1 : int(q.FieldInt(0));
    q.Close();
    return v;
}

void TAnalysisDatabase::ScriptBookmarksLoad(int ACodeId, int AVersionNo, IBookmarkEditor& AEditor)
{
    // Placing the marks must not store them again.
    AEditor.SuspendMarkEvents();
    try {
        for (int i = 0; i <= 9; ++i)
            AEditor.ClearBookmark(i);
        TASQLite3Query q(_DB, QStringLiteral("SELECT BOOKMARK_ID, X, Y FROM ScriptBookmarks WHERE CODEID = :CODEID AND "
                                             "VERSION_NO = :VERSION_NO ORDER BY BOOKMARK_ID"));
        q.ParamInt(QStringLiteral("CODEID"), ACodeId);
        q.ParamInt(QStringLiteral("VERSION_NO"), AVersionNo);
        for (q.Open(); !q.Eof(); q.Next())
            AEditor.SetBookmark(int(q.FieldInt(0)), int(q.FieldInt(1)), int(q.FieldInt(2)));
    } catch (...) {
        AEditor.ResumeMarkEvents();
        throw;
    }
    AEditor.ResumeMarkEvents();
}

void TAnalysisDatabase::ScriptBookmarksSave(int ACodeId, const IBookmarkEditor& AEditor)
{
    const int version = GetScriptActualVersionNo(ACodeId);
    ScriptBookmarksDelete(ACodeId, version);
    TASQLite3Query& q = Query(QStringLiteral("INSERT INTO ScriptBookmarks (CODEID, VERSION_NO, BOOKMARK_ID, X, Y) VALUES "
                                             "(:CODEID, :VERSION_NO, :BOOKMARK_ID, :X, :Y)"));
    for (const TEditorBookmark& b : AEditor.Bookmarks()) {
        q.ParamInt(QStringLiteral("CODEID"), ACodeId);
        q.ParamInt(QStringLiteral("VERSION_NO"), version);
        q.ParamInt(QStringLiteral("BOOKMARK_ID"), b.Id);
        q.ParamInt(QStringLiteral("X"), b.X);
        q.ParamInt(QStringLiteral("Y"), b.Y);
        q.ExecSQL();
    }
}

void TAnalysisDatabase::ScriptBookmarksDelete(int ACodeId, int AVersionNo)
{
    if (AVersionNo == -1) {
        TASQLite3Query& q = Query(QStringLiteral("DELETE FROM ScriptBookmarks WHERE CODEID = :CODEID"));
        q.ParamInt(QStringLiteral("CODEID"), ACodeId);
        q.ExecSQL();
        return;
    }
    TASQLite3Query& q =
        Query(QStringLiteral("DELETE FROM ScriptBookmarks WHERE CODEID = :CODEID AND VERSION_NO = :VERSION_NO"));
    q.ParamInt(QStringLiteral("CODEID"), ACodeId);
    q.ParamInt(QStringLiteral("VERSION_NO"), AVersionNo);
    q.ExecSQL();
}

void TAnalysisDatabase::ScriptBookmarksCopyFromVersion(int ACodeId, int ASrcVersionNo)
{
    const int actual = GetScriptActualVersionNo(ACodeId);
    TASQLite3Query& q = Query(QStringLiteral(
        "INSERT INTO ScriptBookmarks (CODEID, VERSION_NO, BOOKMARK_ID, X, Y) SELECT CODEID, :ACTUAL_VERSION_NO, "
        "BOOKMARK_ID, X, Y FROM ScriptBookmarks WHERE CODEID = :CODEID AND VERSION_NO = :SRC_VERSION_NO"));
    q.ParamInt(QStringLiteral("ACTUAL_VERSION_NO"), actual);
    q.ParamInt(QStringLiteral("CODEID"), ACodeId);
    q.ParamInt(QStringLiteral("SRC_VERSION_NO"), ASrcVersionNo);
    q.ExecSQL();
}

void TAnalysisDatabase::ScriptBookmarksUpdate(int ACodeID, const QList<int>& ALinesCorrespondence)
{
    const int version = GetScriptActualVersionNo(ACodeID);
    QList<QPair<int, int>> moves; // bookmark id, new line
    {
        TASQLite3Query q(_DB, QStringLiteral("SELECT BOOKMARK_ID, Y FROM ScriptBookmarks WHERE CODEID = :CODEID AND "
                                             "VERSION_NO = :VERSION_NO ORDER BY BOOKMARK_ID"));
        q.ParamInt(QStringLiteral("CODEID"), ACodeID);
        q.ParamInt(QStringLiteral("VERSION_NO"), version);
        for (q.Open(); !q.Eof(); q.Next()) {
            const int y = int(q.FieldInt(1));
            if (y >= 1 && y <= ALinesCorrespondence.size() && ALinesCorrespondence.at(y - 1) != y)
                moves.append({int(q.FieldInt(0)), ALinesCorrespondence.at(y - 1)});
        }
    }
    TASQLite3Query& u = Query(QStringLiteral(
        "UPDATE ScriptBookmarks SET Y = :Y WHERE CODEID = :CODEID AND VERSION_NO = :VERSION_NO AND BOOKMARK_ID = "
        ":BOOKMARK_ID"));
    for (const auto& m : moves) {
        u.ParamInt(QStringLiteral("Y"), m.second);
        u.ParamInt(QStringLiteral("CODEID"), ACodeID);
        u.ParamInt(QStringLiteral("VERSION_NO"), version);
        u.ParamInt(QStringLiteral("BOOKMARK_ID"), m.first);
        u.ExecSQL();
    }
}

// --- syntax errors ------------------------------------------------------------------

void TAnalysisDatabase::DeleteSyntaxErrors(int pProjectID, int pCodeID)
{
    TASQLite3Query& q = Query(QStringLiteral("DELETE FROM CAErrors WHERE ProjectID = :ProjectID AND CodeID = :CodeID"));
    q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
    q.ParamInt(QStringLiteral("CodeID"), pCodeID);
    q.ExecSQL();
}

void TAnalysisDatabase::SaveSyntaxError(int pProjectID, int pCodeID, int pErrLine, const QString& ES1,
                                        const QString& ES2, const QString& ES3, const QString& ES4,
                                        const QString& ES5, const QString& ES6)
{
    TASQLite3Query& q = Query(QStringLiteral(
        "INSERT INTO CAErrors (ProjectID, CodeID, ELINE, S1, S2, S3, S4, S5, S6) VALUES (:ProjectID, :CodeID, :ELINE, "
        ":S1, :S2, :S3, :S4, :S5, :S6)"));
    q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
    q.ParamInt(QStringLiteral("CodeID"), pCodeID);
    q.ParamInt(QStringLiteral("ELINE"), pErrLine);
    q.ParamText(QStringLiteral("S1"), ES1);
    q.ParamText(QStringLiteral("S2"), ES2);
    q.ParamText(QStringLiteral("S3"), ES3);
    q.ParamText(QStringLiteral("S4"), ES4);
    q.ParamText(QStringLiteral("S5"), ES5);
    q.ParamText(QStringLiteral("S6"), ES6);
    q.ExecSQL();
}

QList<TErrorDisplayRow> TAnalysisDatabase::CopyErrorsToList(int pProjectID, int pCodeID)
{
    QList<TErrorDisplayRow> rows;
    TASQLite3Query q(_DB, QStringLiteral("SELECT S1, S2, S3, S4, S5, S6 FROM CAErrors WHERE ProjectID = :ProjectID AND "
                                         "CodeID = :CodeID"));
    q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
    q.ParamInt(QStringLiteral("CodeID"), pCodeID);
    auto text = [&q](int i) { return q.FieldIsNull(i) ? QStringLiteral("NULL_STR") : q.FieldText(i); };
    for (q.Open(); !q.Eof(); q.Next()) {
        TErrorDisplayRow r;
        r.Key = text(0);
        r.Line = text(2);
        r.Position = text(3);
        const QString message = text(1);
        r.Actual = message == QLatin1String("syntax error") ? text(4) : message + QLatin1Char(' ') + text(4);
        r.Expected = text(5);
        rows.append(r);
    }
    return rows;
}

void TAnalysisDatabase::FixListErrorLines(int AProjectID, int ACodeID, QList<TErrorDisplayRow>* AView, int AStartLine,
                                          int AModificator)
{
    TASQLite3Query& q = Query(QStringLiteral(
        "UPDATE CAErrors SET S3 = CAST(CAST(S3 AS INTEGER) + :MODIFICATOR AS TEXT) WHERE ProjectID = :ProjectID AND "
        "CodeID = :CodeID AND CAST(S3 AS INTEGER) >= :START_LINE"));
    q.ParamInt(QStringLiteral("MODIFICATOR"), AModificator);
    q.ParamInt(QStringLiteral("ProjectID"), AProjectID);
    q.ParamInt(QStringLiteral("CodeID"), ACodeID);
    q.ParamInt(QStringLiteral("START_LINE"), AStartLine);
    q.ExecSQL();
    if (!AView)
        return;
    for (TErrorDisplayRow& r : *AView) {
        bool ok = false;
        const int line = r.Line.trimmed().toInt(&ok);
        if (ok && line >= AStartLine)
            r.Line = QString::number(line + AModificator);
    }
}

// --- flowchart log ----------------------------------------------------------------------

qint64 TAnalysisDatabase::LogFlowchartFileName(int ACodeID, qint64 AParentRowid, const QString& APackageName,
                                               const QString& ASubroutineName, const QString& AFileName,
                                               const QString& AMetaObjName, const QString& AMetaObjType,
                                               int AChartSubtype, int AExcludedCodeLines)
{
    TASQLite3Query& q = Query(QStringLiteral(
        "INSERT INTO Flowcharts (CODEID, PARENT_ROWID, PACKAGE_NAME, SUBROUTINE_NAME, FILE_NAME, META_OBJ_NAME, "
        "META_OBJ_TYPE, SUBTYPE, EXCLUDED_CODE_LINES) VALUES (:CODEID, :PARENT_ROWID, :PACKAGE_NAME, :SUBROUTINE_NAME, "
        ":FILE_NAME, :META_OBJ_NAME, :META_OBJ_TYPE, :SUBTYPE, :EXCLUDED_CODE_LINES)"));
    q.ParamInt(QStringLiteral("CODEID"), ACodeID);
    q.ParamInt(QStringLiteral("PARENT_ROWID"), AParentRowid);
    q.ParamText(QStringLiteral("PACKAGE_NAME"), APackageName);
    q.ParamText(QStringLiteral("SUBROUTINE_NAME"), ASubroutineName);
    q.ParamText(QStringLiteral("FILE_NAME"), AFileName);
    q.ParamText(QStringLiteral("META_OBJ_NAME"), AMetaObjName);
    q.ParamText(QStringLiteral("META_OBJ_TYPE"), AMetaObjType);
    q.ParamInt(QStringLiteral("SUBTYPE"), AChartSubtype);
    q.ParamInt(QStringLiteral("EXCLUDED_CODE_LINES"), AExcludedCodeLines);
    q.ExecSQL();
    return _DB.LastInsertRowId();
}

void TAnalysisDatabase::AttachFlowchartHierarchy(qint64 AChildRowid, qint64 AParentRowid)
{
    TASQLite3Query& q = Query(QStringLiteral("UPDATE Flowcharts SET PARENT_ROWID = :PARENT_ROWID WHERE ROWID = :ROWID"));
    q.ParamInt(QStringLiteral("PARENT_ROWID"), AParentRowid);
    q.ParamInt(QStringLiteral("ROWID"), AChildRowid);
    q.ExecSQL();
}

QString TAnalysisDatabase::GetUniqueLogFileName(int pCodeID, const QString& pFileName)
{
    QSet<QString> taken;
    {
        TASQLite3Query q(_DB, QStringLiteral("SELECT FILE_NAME FROM Flowcharts WHERE CODEID = :CODEID"));
        q.ParamInt(QStringLiteral("CODEID"), pCodeID);
        for (q.Open(); !q.Eof(); q.Next())
            taken.insert(UpperCodeUnits(q.FieldText(0)));
    }
    const qsizetype dot = pFileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = pFileName.lastIndexOf(QLatin1Char('/'));
    const bool hasExt = dot > slash;
    const QString base = hasExt ? pFileName.left(dot) : pFileName;
    const QString ext = hasExt ? pFileName.mid(dot) : QString();
    QString candidate = pFileName;
    for (int counter = 0; taken.contains(UpperCodeUnits(candidate)); ++counter)
        candidate = base + QLatin1Char('_') + QString::number(counter) + ext;
    return candidate;
}

} // namespace tw
