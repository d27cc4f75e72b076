#pragma once
// The synchronisation status of a project item (table RefreshStatus, a
// history: the item's REFRESH_STATUS_ID names its current row) and the
// item's own synchronisation settings.
#include "app/DBTypes.h"
#include "app/OraConnection.h"
#include "app/ProgramSettings.h"
#include "common/ObjectKindVocabulary.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <memory>

namespace tw {

class TSQLItem;

enum TSourceType : int { stNone, stFile, stDB, stDelete };
enum TRefresh_Status : int { rsNone, rsAdd, rsDel, rsUpdate, rsUpToDate, rsWriteBack, rsUpToDateSourcePath };
enum TRefresh_Type : int { rtNone, rtImport, rtRefresh, rtManual, rtManualDelete, rtManualRelink };
enum TScriptStatus : int { ssNone, ssEdit, ssEditFormat };
enum TRefreshResultType : int {
    rrtNone,
    rrtWriteBackOk,
    rrtWriteBackStatementError,
    rrtWriteBackFileError,
    rrtWriteBackUpToDate,
    rrtRefreshOk,
    rrtWriteBackCompileError,
    rrtRefreshFileError,
    rrtRefreshEncodingError
};

inline bool IsLinkedSourceType(TSourceType t) { return t == stFile || t == stDB; }
inline bool IsRefreshedStatus(TRefresh_Status s) { return s == rsAdd || s == rsUpdate || s == rsUpToDate; }

struct TOraObject {
    bool ooIsFolder = false;
    QString ooObjectOwner;
    TOraObjectType ooOraObjectType = otUnknown;
    QString ooObjectName;
    rtl::TDateTime ooObjectLastUpdated = 0;
};

struct TRefreshStatusResult {
    TRefreshResultType srResultType = rrtNone;
    QString srDescription;
};

// What SetOraConnection takes from an Oracle session and the program.
struct TOraSessionValues {
    QString UserName, Database, DatabaseDisplayName, LogonMode, Password, OracleHome, OCIDLL;
};

bool IsRefreshEncodingError(TRefresh_Status s, TRefreshResultType r);

class TRefreshStatus {
public:
    explicit TRefreshStatus(TSQLItem* owner);
    ~TRefreshStatus();
    TRefreshStatus(const TRefreshStatus&) = delete;
    TRefreshStatus& operator=(const TRefreshStatus&) = delete;
    void Assign(const TRefreshStatus& source);

    TSQLItem* Owner = nullptr;
    TSourceType SourceType = stNone;
    QString SourcePath;
    TOraConnection SourceConnection;
    TOraObject OraObject;
    bool NeedSave() const { return FNeedSave; }
    void SetNeedSave(bool v);
    bool LoadedFromDB = false;
    rtl::TDateTime DateRefresh = 0;
    TRefresh_Status Refresh_Status = rsNone;
    TRefresh_Type Refresh_Type = rtNone;
    TScriptStatus ScriptStatus = ssNone;
    rtl::TDateTime ScriptStatusDate = 0;
    TRefreshStatusResult RefreshStatusResult;
    int SourceVersion = -1;

    bool IsFolder() const;
    bool EncodingError() const { return IsRefreshEncodingError(Refresh_Status, RefreshStatusResult.srResultType); }

    void SetOraConnection(const TOraSessionValues& session, const TDBType& dbType);
    void SetOraObject(const QString& owner, const QString& name, TOraObjectType type, bool isFolder);
    void SetRefreshStatusResult(TRefreshResultType type, const QString& description);

    void LoadFromDB(int id, bool clearDeleteStatus);
    void SaveToDB();

    // Texts.
    static QString SourceTypeStr(TSourceType t);
    static QString RefreshTypeStr(TRefresh_Type t);
    static QString SourceVersionStr(int v);
    QString RefreshStatusStr(TRefresh_Status s) const;
    QString RefreshStatusStr(TRefresh_Status s, TRefreshResultType r) const;
    QString RefreshStatusHTML(TRefresh_Status s, TRefreshResultType r) const;
    QString ScriptStatusStrShort(TScriptStatus s) const;
    QString ScriptStatusStr(TScriptStatus s) const;
    QString ScriptStatusHTML(TScriptStatus s) const;
    QString GetSourcePathStr() const;
    QString GetBoldHTMLFileName() const;
    QString GetNodeHint() const;
    QString GetNodeHintHTML() const;
    quint32 GetNodeMaskImgHTML() const;

private:
    bool FNeedSave = false;
};

class TRefreshPref : public TCustomSyncSettings {
public:
    explicit TRefreshPref(TSQLItem* owner) : FOwner(owner) {}
    void Assign(const TCustomSyncSettings& source) override;
    TSQLItem* Owner() const { return FOwner; }
    // The settings of the owner's parent item; nullptr without one.
    TRefreshPref* Parent() const;
    QString AsString() const;
    void SetAsString(const QString& text);

private:
    TSQLItem* FOwner;
};

} // namespace tw
