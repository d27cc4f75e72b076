#include "project/model/ScriptVersions.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/SQLItem.h"

#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

TAnalysisDatabase* databaseOf(TSQLItem* item)
{
    return item && item->Tree() ? item->Tree()->AnalysisDatabase() : nullptr;
}

// F.tmp over F through F.bak; a failed rename leaves the names as they are.
void swapIn(const QString& f)
{
    const QString tmp = f + QStringLiteral(".tmp");
    if (!QFileInfo::exists(tmp))
        return;
    const QString bak = f + QStringLiteral(".bak");
    if (QFileInfo::exists(f)) {
        QFile::remove(bak);
        if (!QFile::rename(f, bak))
            return;
    }
    if (QFile::rename(tmp, f))
        QFile::remove(bak);
    else if (QFileInfo::exists(bak) && !QFileInfo::exists(f))
        QFile::rename(bak, f);
}

} // namespace

TScriptVersionHolder::TScriptVersionHolder(TSQLItem* item) : FItem(item)
{
    if (item && item->Tree())
        FProjectScriptDir = item->WorkDirectory();
}

int TScriptVersionHolder::ActualVersionNo() const
{
    if (Versions.isEmpty() || FActualIdx < 0)
        return 1;
    return Versions[FActualIdx].VersionNo;
}

int TScriptVersionHolder::ActualVersionSeqNmb() const
{
    return Versions.isEmpty() ? 1 : FActualIdx + 1;
}

TScriptVersion* TScriptVersionHolder::ActualVersionRec()
{
    return FActualIdx >= 0 && FActualIdx < Versions.size() ? &Versions[FActualIdx] : nullptr;
}

const TScriptVersion* TScriptVersionHolder::ActualVersionRec() const
{
    return FActualIdx >= 0 && FActualIdx < Versions.size() ? &Versions[FActualIdx] : nullptr;
}

bool TScriptVersionHolder::ActualVersionUseTmpScriptFile() const
{
    const TScriptVersion* v = ActualVersionRec();
    return v && v->VerUseTmpScriptFile;
}

void TScriptVersionHolder::SetActualVersionUseTmpScriptFile(bool v)
{
    if (TScriptVersion* a = ActualVersionRec())
        a->VerUseTmpScriptFile = v;
}

QString TScriptVersionHolder::ActualVersionComments() const
{
    const TScriptVersion* v = ActualVersionRec();
    return v ? v->Comments : QString();
}

int TScriptVersionHolder::VersionCount() const
{
    return Versions.isEmpty() ? 1 : int(Versions.size());
}

bool TScriptVersionHolder::PostedToDB() const
{
    for (const TScriptVersion& v : Versions)
        if (v.DBStatus != svsSaved)
            return false;
    return true;
}

int TScriptVersionHolder::GetVersionIdxByNo(int versionNo) const
{
    for (int i = 0; i < Versions.size(); ++i)
        if (Versions[i].VersionNo == versionNo)
            return i;
    return -1;
}

bool TScriptVersionHolder::IsLastVersion(int versionNo) const
{
    return Versions.isEmpty() || Versions.last().VersionNo == versionNo;
}

QString TScriptVersionHolder::VersionFileName(int versionNo) const
{
    const QString own = FItem->OwnFileName();
    if (versionNo <= 1)
        return own;
    return ChangeFileExtension(own, QStringLiteral(".") + QString::number(versionNo));
}

QString TScriptVersionHolder::ActualVersionFileName() const
{
    if (const TScriptVersion* v = ActualVersionRec())
        return v->VerFileName;
    return FItem->OwnFileName();
}

void TScriptVersionHolder::updateVerInfo()
{
    FItem->SetVerInfo(FActualIdx == int(Versions.size()) - 1 && FActualIdx >= 0 ? viVersioned : viNotLastActual);
}

void TScriptVersionHolder::markProjectDirty()
{
    if (FItem->Tree() && FItem->Tree()->State() == tsSaved)
        FItem->Tree()->SetState(tsDirty);
}

void TScriptVersionHolder::SetActualVersionNo(int versionNo)
{
    if (Versions.isEmpty())
        return;
    const int idx = GetVersionIdxByNo(versionNo);
    if (idx < 0)
        return;
    if (TScriptVersion* cur = ActualVersionRec()) {
        cur->Actual = false;
        if (cur->DBStatus == svsSaved)
            cur->DBStatus = svsModified;
    }
    FActualIdx = idx;
    TScriptVersion& v = Versions[idx];
    v.Actual = true;
    if (v.DBStatus == svsSaved)
        v.DBStatus = svsModified;
    updateVerInfo();
}

void TScriptVersionHolder::appendVersion(const QString& comments)
{
    const int no = Versions.isEmpty() ? 1 : Versions.last().VersionNo + 1;
    TScriptVersion v;
    v.VersionNo = no;
    v.Actual = true;
    v.DBStatus = svsNew;
    v.Created = rtl::Now();
    v.Comments = comments;
    // The item's own name is the name of version 1 (before versioning began).
    v.VerFileName = VersionFileName(no);
    Versions.append(v);
    if (TMySQLTree* tree = FItem->Tree()) {
        const QString dir = FItem->WorkDirectory();
        tree->RemoveFromDeletionList(dir + v.VerFileName);
        tree->RemoveFromDeletionList(dir + v.VerFileName + QStringLiteral(".tmp"));
    }
    SetActualVersionNo(no);
}

void TScriptVersionHolder::writeActualText(const QString& text)
{
    const TScriptVersion* a = ActualVersionRec();
    QString path = FItem->WorkDirectory() + ActualVersionFileName();
    if (a && a->VerUseTmpScriptFile)
        path += QStringLiteral(".tmp");
    const QString t = text.isEmpty() ? QStringLiteral("\r\n") : text;
    WriteFileExclusive(path, FItem->InternalEncoding()->GetBytes(t));
    FItem->SetLinesCount(int(t.count(QLatin1Char('\r'))));
}

void TScriptVersionHolder::DefineOriginalVersion()
{
    const bool tmp = FItem->UseTmpScriptFile();
    appendVersion(PickLangText(QStringLiteral("Original version/Исходная версия/")));
    TScriptVersion& v = *ActualVersionRec();
    v.Created = FItem->Created();
    v.LastModified = FItem->LastModified();
    v.LastAnalyzed = FItem->LastAnalyzed();
    v.VerUseTmpScriptFile = tmp;
    v.AnalyzedByParserVersion = FItem->AnalyzedByParserVersion();
    v.AnalyzedByAppVersion = FItem->AnalyzedByAppVersion();
    writeActualText(FItem->LoadTextFromFile(v.VersionNo));
}

int TScriptVersionHolder::AddNewVersion(const QString& comments, const QString& sourceCode)
{
    if (Versions.isEmpty())
        DefineOriginalVersion();
    appendVersion(comments);
    ActualVersionRec()->VerUseTmpScriptFile = true;
    writeActualText(sourceCode);
    FItem->SetVerInfo(viVersioned);
    markProjectDirty();
    return FActualIdx;
}

bool TScriptVersionHolder::DeleteVersionNo(int versionNo)
{
    const int idx = GetVersionIdxByNo(versionNo);
    if (Versions.isEmpty() || idx < 0)
        return false;
    const TScriptVersion v = Versions[idx];
    if (TMySQLTree* tree = FItem->Tree()) {
        tree->AddFileToBeDeleted(FItem->WorkDirectory() + v.VerFileName, FItem->CodeID(), v.VerUseTmpScriptFile);
        tree->AddFileToBeDeleted(PseudocodeFolder + v.VerFileName, FItem->CodeID(), v.VerUseTmpScriptFile);
    }
    Versions.removeAt(idx);
    if (TAnalysisDatabase* db = databaseOf(FItem)) {
        TASQLite3Query& q =
            db->Query(QStringLiteral("DELETE FROM ScriptVersions WHERE CODEID = :CODEID AND VERSION_NO = :VERSION_NO"));
        q.ParamInt(QStringLiteral("CODEID"), FItem->CodeID());
        q.ParamInt(QStringLiteral("VERSION_NO"), versionNo);
        q.ExecSQL();
    }
    FActualIdx = -1;
    for (int i = 0; i < Versions.size(); ++i)
        if (Versions[i].Actual) {
            FActualIdx = i;
            break;
        }
    updateVerInfo();
    return true;
}

void TScriptVersionHolder::SetCommentsForVersionNo(int versionNo, const QString& comments)
{
    const int idx = GetVersionIdxByNo(versionNo);
    if (idx < 0 || Versions[idx].Comments == comments)
        return;
    Versions[idx].Comments = comments;
    if (Versions[idx].DBStatus == svsSaved)
        Versions[idx].DBStatus = svsModified;
    markProjectDirty();
}

void TScriptVersionHolder::LoadFromDB()
{
    Versions.clear();
    FActualIdx = -1;
    if (TAnalysisDatabase* db = databaseOf(FItem)) {
        TASQLite3Query q(db->_DB,
                         QStringLiteral("SELECT 1, VERSION_NO, ACTUAL, CREATED, MODIFIED, ANALYZED, COMMENTS, FILENAME, "
                                        "TRESERVED1 PARSER_VERSION, TRESERVED2 APP_VERSION FROM ScriptVersions WHERE "
                                        "CODEID = :CODEID ORDER BY VERSION_NO"));
        q.ParamInt(QStringLiteral("CODEID"), FItem->CodeID());
        for (q.Open(); !q.Eof(); q.Next()) {
            TScriptVersion v;
            v.VersionNo = int(q.FieldInt(1));
            v.Actual = q.FieldInt(2) == 1;
            v.DBStatus = svsSaved;
            v.Created = q.FieldFloat(3);
            v.LastModified = q.FieldFloat(4);
            v.LastAnalyzed = q.FieldFloat(5);
            v.Comments = q.FieldText(6);
            v.VerFileName = q.FieldText(7);
            v.AnalyzedByParserVersion = q.FieldText(8);
            v.AnalyzedByAppVersion = q.FieldText(9);
            Versions.append(v);
            if (v.Actual)
                FActualIdx = int(Versions.size()) - 1;
        }
    }
    FLoaded = true;
}

void TScriptVersionHolder::SaveToDB()
{
    TAnalysisDatabase* db = databaseOf(FItem);
    if (!db)
        return;
    for (TScriptVersion& v : Versions) {
        if (v.DBStatus == svsSaved)
            continue;
        if (v.DBStatus == svsModified) {
            TASQLite3Query& q = db->Query(QStringLiteral(
                "UPDATE ScriptVersions SET ACTUAL = :ACTUAL, MODIFIED = :MODIFIED, ANALYZED = :ANALYZED, COMMENTS = "
                ":COMMENTS, TRESERVED1 = :PARSER_VERSION, TRESERVED2 = :APP_VERSION WHERE CODEID = :CODEID and "
                "VERSION_NO = :VERSION_NO"));
            q.ParamInt(QStringLiteral("ACTUAL"), v.Actual ? 1 : 0);
            q.ParamFloat(QStringLiteral("MODIFIED"), v.LastModified);
            q.ParamFloat(QStringLiteral("ANALYZED"), v.LastAnalyzed);
            q.ParamText(QStringLiteral("COMMENTS"), v.Comments);
            q.ParamText(QStringLiteral("PARSER_VERSION"), v.AnalyzedByParserVersion);
            q.ParamText(QStringLiteral("APP_VERSION"), v.AnalyzedByAppVersion);
            q.ParamInt(QStringLiteral("CODEID"), FItem->CodeID());
            q.ParamInt(QStringLiteral("VERSION_NO"), v.VersionNo);
            q.ExecSQL();
        } else {
            TASQLite3Query& q = db->Query(QStringLiteral(
                "INSERT INTO ScriptVersions (CODEID, VERSION_NO, ACTUAL, CREATED, MODIFIED, ANALYZED, COMMENTS, "
                "FILENAME, TRESERVED1, TRESERVED2) VALUES (:CODEID, :VERSION_NO, :ACTUAL, :CREATED, :MODIFIED, "
                ":ANALYZED, :COMMENTS, :FILENAME, :PARSER_VERSION, :APP_VERSION)"));
            q.ParamInt(QStringLiteral("CODEID"), FItem->CodeID());
            q.ParamInt(QStringLiteral("VERSION_NO"), v.VersionNo);
            q.ParamInt(QStringLiteral("ACTUAL"), v.Actual ? 1 : 0);
            q.ParamFloat(QStringLiteral("CREATED"), v.Created);
            q.ParamFloat(QStringLiteral("MODIFIED"), v.LastModified);
            q.ParamFloat(QStringLiteral("ANALYZED"), v.LastAnalyzed);
            q.ParamText(QStringLiteral("COMMENTS"), v.Comments);
            q.ParamText(QStringLiteral("FILENAME"), v.VerFileName);
            q.ParamText(QStringLiteral("PARSER_VERSION"), v.AnalyzedByParserVersion);
            q.ParamText(QStringLiteral("APP_VERSION"), v.AnalyzedByAppVersion);
            q.ExecSQL();
        }
        v.DBStatus = svsSaved;
    }
}

void TScriptVersionHolder::ApplyTmpScriptChanges()
{
    for (TScriptVersion& v : Versions) {
        if (!v.VerUseTmpScriptFile)
            continue;
        try {
            v.VerUseTmpScriptFile = false;
            swapIn(PseudocodeFolder + v.VerFileName);
            swapIn(FItem->WorkDirectory() + v.VerFileName);
        } catch (const rtl::Exception& e) {
            AppMessageDlg(e.message(), mtError, mbOKOnly);
        }
    }
}

void TScriptVersionHolder::CancelTmpScriptChanges()
{
    for (TScriptVersion& v : Versions) {
        if (!v.VerUseTmpScriptFile)
            continue;
        v.VerUseTmpScriptFile = false;
        QFile::remove(FItem->WorkDirectory() + v.VerFileName + QStringLiteral(".tmp"));
        QFile::remove(PseudocodeFolder + v.VerFileName + QStringLiteral(".tmp"));
    }
}

} // namespace tw
