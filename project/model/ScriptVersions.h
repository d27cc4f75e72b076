#pragma once
// The versions of one script: their files in the work folder, their rows in
// ScriptVersions, the actual version and the pending working copies.
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>

namespace tw {

class TSQLItem;

enum TScriptVersionDBStatus { svsNew, svsModified, svsSaved };

struct TScriptVersion {
    int VersionNo = 0;
    bool Actual = false;
    TScriptVersionDBStatus DBStatus = svsNew;
    rtl::TDateTime Created = 0;
    rtl::TDateTime LastModified = 0;
    rtl::TDateTime LastAnalyzed = 0;
    QString AnalyzedByParserVersion;
    QString AnalyzedByAppVersion;
    QString Comments;
    QString VerFileName;
    bool VerUseTmpScriptFile = false;
};

using TScriptVersions = QList<TScriptVersion>;

class TScriptVersionHolder {
public:
    explicit TScriptVersionHolder(TSQLItem* item);

    TScriptVersions Versions;

    bool Loaded() const { return FLoaded; }
    QString ProjectScriptDir() const { return FProjectScriptDir; }
    int ActualVersionNo() const;
    void SetActualVersionNo(int versionNo);
    int ActualVersionSeqNmb() const;
    TScriptVersion* ActualVersionRec();
    const TScriptVersion* ActualVersionRec() const;
    bool ActualVersionUseTmpScriptFile() const;
    void SetActualVersionUseTmpScriptFile(bool v);
    QString ActualVersionComments() const;
    int VersionCount() const;
    bool PostedToDB() const;
    bool HasVersions() const { return !Versions.isEmpty(); }

    void LoadFromDB();
    void SaveToDB();
    void DefineOriginalVersion();
    int AddNewVersion(const QString& comments, const QString& sourceCode);
    int GetVersionIdxByNo(int versionNo) const;
    bool IsLastVersion(int versionNo) const;
    bool DeleteVersionNo(int versionNo);
    void SetCommentsForVersionNo(int versionNo, const QString& comments);
    QString ActualVersionFileName() const;
    void ApplyTmpScriptChanges();
    void CancelTmpScriptChanges();

    // The file name of a version number: the item's own for 1, else its name
    // with the extension "." + the number.
    QString VersionFileName(int versionNo) const;

private:
    void appendVersion(const QString& comments);
    void writeActualText(const QString& text);
    void updateVerInfo();
    void markProjectDirty();

    int FActualIdx = -1;
    TSQLItem* FItem;
    bool FLoaded = false;
    QString FProjectScriptDir;
};

} // namespace tw
