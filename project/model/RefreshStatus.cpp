#include "project/model/RefreshStatus.h"

#include "app/Preferences.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/PasswordProtection.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/model/SyncSettingsText.h"

#include <QFileInfo>

namespace tw {

namespace {

TAnalysisDatabase* databaseOf(const TSQLItem* item)
{
    return item && item->Tree() ? item->Tree()->AnalysisDatabase() : nullptr;
}

rtl::TDateTime cutToMilliseconds(rtl::TDateTime dt)
{
    if (dt == 0)
        return 0;
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
    return rtl::EncodeDateTime(y, mo, d, h, mi, s, ms);
}

QString mimeBase64(const QString& text)
{
    return LegacyPasswordText(text);
}

QString fromBase64(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

QString dateTimeText(rtl::TDateTime dt)
{
    const TPreferencesRec& p = GlobalPreferencesRec();
    QString f = p.DateFormat.Date.isEmpty() ? QStringLiteral("dd.mm.yyyy") : p.DateFormat.Date;
    f += QLatin1Char(' ') + (p.DateFormat.Time.isEmpty() ? QStringLiteral("hh:nn:ss") : p.DateFormat.Time);
    return rtl::FormatDateTime(f, dt);
}

// The columns compared to find an equal recorded state, with their values.
struct StateColumn {
    const char* name;
    QVariant value;
};

const char* const kConnColumns[] = {"CONN_USERNAME",       "CONN_DATABASE",   "CONN_SHORTDATABASE", "CONN_CONNECTAS",
                                    "CONN_DBTYPE",         "CONN_PASSWORD",   "CONN_SAVEPASSWORD",  "CONN_ORACLEHOME",
                                    "CONN_OCIDLL",         "CONN_TNSDBNAME",  "CONN_CONNECTIONTYPE", "CONN_HOSTNAME",
                                    "CONN_PORT",           "CONN_SID",        "CONN_SERVICENAME",   "CONN_LDAPSERVER",
                                    "CONN_CONTEXT",        "CONN_DBSERVICE"};

QStringList connValues(const TOraConnection& c)
{
    return {mimeBase64(c.ocUserName), c.ocDatabase,     c.ocShortDatabase, c.ocConnectAs, c.ocDBType,
            QString() /* password: apart */,             c.ocSavePassword,  c.ocOracleHome, c.ocOCIDLL,
            c.ocTNSDBName,            c.ocConnectionType, c.ocHostName,     c.ocPort,       c.ocSID,
            c.ocServiceName,          c.ocLDAPServer,    c.ocContext,       c.ocDBService};
}

void bindText(TASQLite3Query& q, const QString& name, const QString& v)
{
    q.ParamText(name, v);
}

} // namespace

bool IsRefreshEncodingError(TRefresh_Status s, TRefreshResultType r)
{
    return IsRefreshedStatus(s) && r == rrtRefreshEncodingError;
}

TRefreshStatus::TRefreshStatus(TSQLItem* owner) : Owner(owner) {}

TRefreshStatus::~TRefreshStatus() = default;

void TRefreshStatus::Assign(const TRefreshStatus& s)
{
    if (&s == this)
        return;
    Owner = s.Owner;
    SourceType = s.SourceType;
    SourcePath = s.SourcePath;
    std::unique_ptr<TDBType> type;
    if (s.SourceConnection.ocClassDBType) {
        type = std::make_unique<TDBType>(s.SourceConnection.ocClassDBType->Name());
        type->Copy(*s.SourceConnection.ocClassDBType);
    }
    const TOraConnection& c = s.SourceConnection;
    TOraConnection& d = SourceConnection;
    d.ocUserName = c.ocUserName;
    d.ocDatabase = c.ocDatabase;
    d.ocShortDatabase = c.ocShortDatabase;
    d.ocConnectAs = c.ocConnectAs;
    d.ocDBType = c.ocDBType;
    d.ocPassword = c.ocPassword;
    d.ocSavePassword = c.ocSavePassword;
    d.ocOracleHome = c.ocOracleHome;
    d.ocOCIDLL = c.ocOCIDLL;
    d.ocTNSDBName = c.ocTNSDBName;
    d.ocConnectionType = c.ocConnectionType;
    d.ocHostName = c.ocHostName;
    d.ocPort = c.ocPort;
    d.ocSID = c.ocSID;
    d.ocServiceName = c.ocServiceName;
    d.ocLDAPServer = c.ocLDAPServer;
    d.ocContext = c.ocContext;
    d.ocDBService = c.ocDBService;
    d.ocClassDBType = std::move(type);
    OraObject = s.OraObject;
    FNeedSave = s.FNeedSave;
    LoadedFromDB = s.LoadedFromDB;
    DateRefresh = s.DateRefresh;
    Refresh_Status = s.Refresh_Status;
    Refresh_Type = s.Refresh_Type;
    ScriptStatus = s.ScriptStatus;
    ScriptStatusDate = s.ScriptStatusDate;
    RefreshStatusResult = s.RefreshStatusResult;
    SourceVersion = s.SourceVersion;
}

bool TRefreshStatus::IsFolder() const
{
    if (SourceType == stDB)
        return OraObject.ooIsFolder;
    return !(Owner && Owner->ItemType() == itSQLFile);
}

void TRefreshStatus::SetNeedSave(bool v)
{
    if (v == FNeedSave)
        return;
    FNeedSave = v;
    if (v && Owner)
        Owner->SetPostedToDB(false);
}

void TRefreshStatus::SetOraConnection(const TOraSessionValues& s, const TDBType& dbType)
{
    TOraConnection& c = SourceConnection;
    c.ocUserName = s.UserName;
    c.ocDatabase = s.Database;
    c.ocShortDatabase = s.DatabaseDisplayName;
    c.ocConnectAs = s.LogonMode;
    c.ocDBType = dbType.Name();
    c.ocPassword = s.Password;
    c.ocSavePassword = QStringLiteral("-1");
    c.ocOracleHome = s.OracleHome;
    c.ocOCIDLL = s.OCIDLL;
    c.ocClassDBType = std::make_unique<TDBType>(dbType.Name());
    c.ocClassDBType->Copy(dbType);
}

void TRefreshStatus::SetOraObject(const QString& owner, const QString& name, TOraObjectType type, bool isFolder)
{
    OraObject.ooIsFolder = isFolder;
    OraObject.ooObjectOwner = type == otSchema ? name : owner;
    OraObject.ooOraObjectType = type;
    OraObject.ooObjectName = isFolder ? QString() : name;
}

void TRefreshStatus::SetRefreshStatusResult(TRefreshResultType type, const QString& description)
{
    RefreshStatusResult.srResultType = type;
    RefreshStatusResult.srDescription = description;
}

void TRefreshStatus::LoadFromDB(int id, bool clearDeleteStatus)
{
    TAnalysisDatabase* db = databaseOf(Owner);
    if (!db || id <= 0)
        return;
    TASQLite3Query q(db->_DB, QStringLiteral("SELECT * FROM RefreshStatus WHERE ID = :ID"));
    q.ParamInt(QStringLiteral("ID"), id);
    q.Open();
    LoadedFromDB = true;
    if (q.Eof())
        return;
    const int st = int(q.FieldInt(QStringLiteral("SOURCE_TYPE")));
    SourceType = st >= 0 && st <= 3 ? TSourceType(st) : stNone;
    if (SourceType == stDelete && clearDeleteStatus)
        SourceType = stNone;
    SourcePath = q.FieldText(QStringLiteral("SOURCE_PATH"));
    if (SourceType == stFile && Owner && (Owner->ItemType() == itFolder || Owner->ItemType() == itProject) &&
        !SourcePath.isEmpty() && !SourcePath.endsWith(QLatin1Char('/')) && !SourcePath.endsWith(QLatin1Char('\\')))
        SourcePath += QLatin1Char('/');
    const int ss = int(q.FieldInt(QStringLiteral("SCRIPT_STATUS")));
    ScriptStatus = ss >= 0 && ss <= 2 ? TScriptStatus(ss) : ssNone;
    ScriptStatusDate = cutToMilliseconds(q.FieldFloat(QStringLiteral("SCRIPT_STATUS_DATE")));
    if (SourceType == stDB) {
        TOraConnection& c = SourceConnection;
        c.ocUserName = fromBase64(q.FieldText(QStringLiteral("CONN_USERNAME")));
        c.ocDatabase = q.FieldText(QStringLiteral("CONN_DATABASE"));
        c.ocShortDatabase = q.FieldText(QStringLiteral("CONN_SHORTDATABASE"));
        c.ocConnectAs = q.FieldText(QStringLiteral("CONN_CONNECTAS"));
        c.ocDBType = q.FieldText(QStringLiteral("CONN_DBTYPE"));
        c.ocPassword = UnprotectProjectPassword(q.FieldText(QStringLiteral("CONN_PASSWORD")));
        c.ocSavePassword = q.FieldText(QStringLiteral("CONN_SAVEPASSWORD"));
        c.ocOracleHome = q.FieldText(QStringLiteral("CONN_ORACLEHOME"));
        c.ocOCIDLL = q.FieldText(QStringLiteral("CONN_OCIDLL"));
        c.ocTNSDBName = q.FieldText(QStringLiteral("CONN_TNSDBNAME"));
        c.ocConnectionType = q.FieldText(QStringLiteral("CONN_CONNECTIONTYPE"));
        c.ocHostName = q.FieldText(QStringLiteral("CONN_HOSTNAME"));
        c.ocPort = q.FieldText(QStringLiteral("CONN_PORT"));
        c.ocSID = q.FieldText(QStringLiteral("CONN_SID"));
        c.ocServiceName = q.FieldText(QStringLiteral("CONN_SERVICENAME"));
        c.ocLDAPServer = q.FieldText(QStringLiteral("CONN_LDAPSERVER"));
        c.ocContext = q.FieldText(QStringLiteral("CONN_CONTEXT"));
        c.ocDBService = q.FieldText(QStringLiteral("CONN_DBSERVICE"));
        c.ocClassDBType = std::make_unique<TDBType>(c.ocDBType);
        if (DBTypesIniFile())
            LoadDBTypeFromIni(*c.ocClassDBType);
        OraObject.ooIsFolder = q.FieldInt(QStringLiteral("DBOBJ_ISFOLDER")) == 1;
        OraObject.ooObjectOwner = q.FieldText(QStringLiteral("DBOBJ_OWNER"));
        OraObject.ooOraObjectType = KeywordToOraObjectType(q.FieldText(QStringLiteral("DBOBJ_TYPE")));
        OraObject.ooObjectName = q.FieldText(QStringLiteral("DBOBJ_NAME"));
        OraObject.ooObjectLastUpdated = q.FieldFloat(QStringLiteral("DBOBJ_LASTUPDATED"));
    }
    DateRefresh = cutToMilliseconds(q.FieldFloat(QStringLiteral("DATE_REFRESH")));
    const int rs = int(q.FieldInt(QStringLiteral("REFRESH_STATUS")));
    Refresh_Status = rs >= 0 && rs <= 6 ? TRefresh_Status(rs) : rsNone;
    const int rt = int(q.FieldInt(QStringLiteral("REFRESH_TYPE")));
    Refresh_Type = rt >= 0 && rt <= 5 ? TRefresh_Type(rt) : rtNone;
    if (Refresh_Type == rtManualDelete || Refresh_Type == rtManualRelink)
        Refresh_Type = rtManual;
    const int rr = int(q.FieldInt(QStringLiteral("REFRESH_RESULT_TYPE")));
    RefreshStatusResult.srResultType = rr >= 0 && rr <= 8 ? TRefreshResultType(rr) : rrtNone;
    RefreshStatusResult.srDescription = q.FieldText(QStringLiteral("DESCRIPTION"));
    SourceVersion = q.FieldIsNull(QStringLiteral("SOURCE_VERSION")) ? -1 : int(q.FieldInt(QStringLiteral("SOURCE_VERSION")));
    q.Close();
    if (SourceType == stDB && Owner) {
        const TRefreshPrefInheritance inh = Owner->RefreshPref().Inheritance;
        if (inh == rpiInheritGlobal || inh == rpiInheritParent) {
            TCustomSyncSettings& eff = Owner->SyncSettingsWithInheritance();
            if (&eff != static_cast<TCustomSyncSettings*>(&Owner->RefreshPref()))
                eff.ObjectFilter.clear();
        }
    }
    FNeedSave = false;
}

void TRefreshStatus::SaveToDB()
{
    TAnalysisDatabase* db = databaseOf(Owner);
    if (!db || Refresh_Type == rtNone)
        return;
    if (SourceType == stDB)
        SourcePath.clear();
    else if (SourceType == stFile && Owner && (Owner->ItemType() == itFolder || Owner->ItemType() == itProject) &&
             !SourcePath.isEmpty() && !SourcePath.endsWith(QLatin1Char('/')) && !SourcePath.endsWith(QLatin1Char('\\')))
        SourcePath += QLatin1Char('/');
    if (DateRefresh == 0)
        DateRefresh = rtl::Now();
    if (Owner)
        SourceVersion = Owner->VersionHolder().ActualVersionNo();

    const QStringList conn = connValues(SourceConnection);
    const QString password = ProtectProjectPassword(SourceConnection.ocPassword);
    const QString legacyPassword = LegacyPasswordText(SourceConnection.ocPassword);
    const QString dbType = OraObjectTypeToKeyword(OraObject.ooOraObjectType);

    // Every column but ID, the dates, the script status and the source version.
    QString where = QStringLiteral(
        "CODEID = :CODEID AND REFRESH_STATUS = :REFRESH_STATUS AND REFRESH_TYPE = :REFRESH_TYPE AND SOURCE_TYPE = "
        ":SOURCE_TYPE AND SOURCE_PATH = :SOURCE_PATH");
    for (int i = 0; i < 18; ++i) {
        const QString c = QLatin1String(kConnColumns[i]);
        if (c == QLatin1String("CONN_PASSWORD"))
            // Rows of older files hold the password in the Base64 form.
            where += QStringLiteral(" AND (CONN_PASSWORD = :CONN_PASSWORD OR CONN_PASSWORD = :CONN_PASSWORD_OLD)");
        else
            where += QStringLiteral(" AND %1 = :%1").arg(c);
    }
    where += QStringLiteral(
        " AND DBOBJ_ISFOLDER = :DBOBJ_ISFOLDER AND DBOBJ_OWNER = :DBOBJ_OWNER AND DBOBJ_TYPE = :DBOBJ_TYPE AND "
        "DBOBJ_NAME = :DBOBJ_NAME AND DBOBJ_LASTUPDATED = :DBOBJ_LASTUPDATED AND REFRESH_RESULT_TYPE = "
        ":REFRESH_RESULT_TYPE AND DESCRIPTION = :DESCRIPTION");
    auto bindState = [&](TASQLite3Query& q) {
        q.ParamInt(QStringLiteral("CODEID"), Owner->CodeID());
        q.ParamInt(QStringLiteral("REFRESH_STATUS"), int(Refresh_Status));
        q.ParamInt(QStringLiteral("REFRESH_TYPE"), int(Refresh_Type));
        q.ParamInt(QStringLiteral("SOURCE_TYPE"), int(SourceType));
        bindText(q, QStringLiteral("SOURCE_PATH"), SourcePath);
        for (int i = 0; i < 18; ++i)
            bindText(q, QLatin1String(kConnColumns[i]), i == 5 ? password : conn[i]);
        q.ParamInt(QStringLiteral("DBOBJ_ISFOLDER"), OraObject.ooIsFolder ? 1 : 0);
        bindText(q, QStringLiteral("DBOBJ_OWNER"), OraObject.ooObjectOwner);
        bindText(q, QStringLiteral("DBOBJ_TYPE"), dbType);
        bindText(q, QStringLiteral("DBOBJ_NAME"), OraObject.ooObjectName);
        q.ParamFloat(QStringLiteral("DBOBJ_LASTUPDATED"), OraObject.ooObjectLastUpdated);
        q.ParamInt(QStringLiteral("REFRESH_RESULT_TYPE"), int(RefreshStatusResult.srResultType));
        bindText(q, QStringLiteral("DESCRIPTION"), RefreshStatusResult.srDescription);
    };
    qint64 matchId = -1;
    {
        TASQLite3Query q(db->_DB, QStringLiteral("SELECT ID, DATE_REFRESH FROM RefreshStatus WHERE ") + where +
                                      QStringLiteral(" ORDER BY ID DESC"));
        bindState(q);
        bindText(q, QStringLiteral("CONN_PASSWORD_OLD"), legacyPassword);
        q.Open();
        if (!q.Eof())
            matchId = q.FieldInt(0);
        q.Close();
    }
    bool insert = matchId < 0;
    if (!insert) {
        Owner->SetRefreshStatusID(int(matchId));
        TASQLite3Query n(db->_DB, QStringLiteral("SELECT ID FROM RefreshStatus WHERE CODEID = :CODEID ORDER BY ID DESC LIMIT 1"));
        n.ParamInt(QStringLiteral("CODEID"), Owner->CodeID());
        n.Open();
        const qint64 newest = n.Eof() ? -1 : n.FieldInt(0);
        n.Close();
        if (newest == matchId) {
            TASQLite3Query u(db->_DB, QStringLiteral(
                                          "UPDATE RefreshStatus SET DATE_REFRESH = :DATE_REFRESH, SCRIPT_STATUS = "
                                          ":SCRIPT_STATUS, SCRIPT_STATUS_DATE = :SCRIPT_STATUS_DATE, CONN_PASSWORD = "
                                          ":CONN_PASSWORD WHERE ID = :ID"));
            u.ParamFloat(QStringLiteral("DATE_REFRESH"), DateRefresh);
            u.ParamInt(QStringLiteral("SCRIPT_STATUS"), int(ScriptStatus));
            u.ParamFloat(QStringLiteral("SCRIPT_STATUS_DATE"), ScriptStatusDate);
            // A row of the older form is stored protected from now on.
            bindText(u, QStringLiteral("CONN_PASSWORD"), password);
            u.ParamInt(QStringLiteral("ID"), matchId);
            u.ExecSQL();
        } else
            insert = true;
    }
    if (insert) {
        QString cols = QStringLiteral(
            "CODEID, DATE_REFRESH, REFRESH_STATUS, REFRESH_TYPE, SOURCE_TYPE, SOURCE_PATH, SCRIPT_STATUS, "
            "SCRIPT_STATUS_DATE, SOURCE_VERSION");
        QString vals = QStringLiteral(
            ":CODEID, :DATE_REFRESH, :REFRESH_STATUS, :REFRESH_TYPE, :SOURCE_TYPE, :SOURCE_PATH, :SCRIPT_STATUS, "
            ":SCRIPT_STATUS_DATE, :SOURCE_VERSION");
        for (const char* c : kConnColumns) {
            cols += QStringLiteral(", ") + QLatin1String(c);
            vals += QStringLiteral(", :") + QLatin1String(c);
        }
        cols += QStringLiteral(", DBOBJ_ISFOLDER, DBOBJ_OWNER, DBOBJ_TYPE, DBOBJ_NAME, DBOBJ_LASTUPDATED, "
                               "REFRESH_RESULT_TYPE, DESCRIPTION");
        vals += QStringLiteral(", :DBOBJ_ISFOLDER, :DBOBJ_OWNER, :DBOBJ_TYPE, :DBOBJ_NAME, :DBOBJ_LASTUPDATED, "
                               ":REFRESH_RESULT_TYPE, :DESCRIPTION");
        TASQLite3Query ins(db->_DB,
                           QStringLiteral("INSERT INTO RefreshStatus (%1) VALUES (%2)").arg(cols, vals));
        bindState(ins);
        ins.ParamFloat(QStringLiteral("DATE_REFRESH"), DateRefresh);
        ins.ParamInt(QStringLiteral("SCRIPT_STATUS"), int(ScriptStatus));
        ins.ParamFloat(QStringLiteral("SCRIPT_STATUS_DATE"), ScriptStatusDate);
        ins.ParamInt(QStringLiteral("SOURCE_VERSION"), SourceVersion);
        ins.ExecSQL();
        TASQLite3Query m(db->_DB, QStringLiteral("SELECT MAX(ID) FROM RefreshStatus"));
        m.Open();
        const int newId = m.Eof() ? 0 : int(m.FieldInt(0));
        m.Close();
        Owner->SetRefreshStatusID(newId);
        TASQLite3Query f(db->_DB, QStringLiteral("UPDATE FileTree SET REFRESH_STATUS_ID = :ID WHERE ROWID = :ROWID"));
        f.ParamInt(QStringLiteral("ID"), newId);
        f.ParamInt(QStringLiteral("ROWID"), Owner->CodeID());
        f.ExecSQL();
    }
    FNeedSave = false;
    LoadedFromDB = true;
}

// --- texts ----------------------------------------------------------------------

QString TRefreshStatus::SourceTypeStr(TSourceType t)
{
    switch (t) {
    case stFile: return PickLangText(QStringLiteral("File/Файл/"));
    case stDB: return PickLangText(QStringLiteral("DB/Б.Д./"));
    case stDelete: return PickLangText(QStringLiteral("Removed/Удалено/"));
    default: return PickLangText(QStringLiteral("Undefined/Не назначено/"));
    }
}

QString TRefreshStatus::RefreshTypeStr(TRefresh_Type t)
{
    switch (t) {
    case rtImport: return QStringLiteral("Import");
    case rtRefresh: return QStringLiteral("Refresh");
    case rtManual:
    case rtManualDelete:
    case rtManualRelink: return QStringLiteral("Manually");
    default: return QStringLiteral("Undefined");
    }
}

QString TRefreshStatus::SourceVersionStr(int v)
{
    return v > 0 ? QString::number(v) : QString();
}

QString TRefreshStatus::RefreshStatusStr(TRefresh_Status s) const
{
    QString r;
    switch (s) {
    case rsAdd: r = PickLangText(QStringLiteral("Added/Добавлено/")); break;
    case rsDel: r = PickLangText(QStringLiteral("Broken/Испорчено/")); break;
    case rsUpdate: r = PickLangText(QStringLiteral("Updated/Обновлено/")); break;
    case rsUpToDate: r = PickLangText(QStringLiteral("Up-to-date/Не требует обновления/")); break;
    case rsWriteBack:
        r = (RefreshStatusResult.srResultType == rrtWriteBackStatementError ||
             RefreshStatusResult.srResultType == rrtWriteBackFileError)
                ? PickLangText(QStringLiteral("Write failure/Сбой записи/"))
                : PickLangText(QStringLiteral("Written back/Записано назад/"));
        break;
    case rsUpToDateSourcePath: r = PickLangText(QStringLiteral("Folder link validated/Источник проверен/")); break;
    default: r = PickLangText(QStringLiteral("Undefined/Не назначено/")); break;
    }
    if (IsRefreshEncodingError(s, RefreshStatusResult.srResultType))
        r += QStringLiteral(" (") + PickLangText(QStringLiteral("Encoding error/Ошибка кодирования/")).toLower() +
             QLatin1Char(')');
    return r;
}

namespace {

struct StatusImage {
    QString image;  // empty: no image
    QString report; // image of the report
    QString detail;
    bool known = true;
    bool noImage = false;
};

StatusImage statusImage(TRefresh_Status s, TRefreshResultType r)
{
    switch (s) {
    case rsAdd: return {QStringLiteral("rsAdd"), QStringLiteral("refresh_add"), {}};
    case rsDel: return {QStringLiteral("rsDel"), QStringLiteral("refresh_remove_link"), {}};
    case rsUpdate: return {QStringLiteral("rsUpdate"), QStringLiteral("refresh_updated"), {}};
    case rsUpToDate: return {QStringLiteral("rsUpToDate"), QStringLiteral("refresh_up_to_date"), {}};
    case rsWriteBack:
        switch (r) {
        case rrtNone:
        case rrtWriteBackOk: return {QStringLiteral("rrtWriteBackOk"), QStringLiteral("write_back_success"), {}};
        case rrtWriteBackStatementError:
            return {QStringLiteral("rrtWriteBackError"), QStringLiteral("write_back_error"),
                    PickLangText(QStringLiteral("statement executing error/ошибка выполнения выражения/"))};
        case rrtWriteBackFileError:
            return {QStringLiteral("rrtWriteBackError"), QStringLiteral("write_back_error"),
                    PickLangText(QStringLiteral("file access error/ошибка доступа к файлу/"))};
        case rrtWriteBackUpToDate:
            return {QStringLiteral("rrtWriteBackUpToDate"), QStringLiteral("write_back_up_to_date"), {}};
        case rrtWriteBackCompileError:
            return {QStringLiteral("rrtWriteBackCompileError"), QStringLiteral("write_back_compile_error"),
                    PickLangText(QStringLiteral("PL/SQL compilation error\tошибка компиляции PL/SQL\t"))};
        default: return {{}, {}, {}, false};
        }
    case rsUpToDateSourcePath: return {{}, {}, {}, true, true};
    default: return {{}, {}, {}, false};
    }
}

} // namespace

QString TRefreshStatus::RefreshStatusStr(TRefresh_Status s, TRefreshResultType) const
{
    const StatusImage im = statusImage(s, RefreshStatusResult.srResultType);
    if (!im.known)
        return QStringLiteral("Undefined");
    if (im.noImage)
        return RefreshStatusStr(s);
    QString image = im.image;
    if (EncodingError())
        image += QStringLiteral("_error");
    QString detail = im.detail.isEmpty() ? QString() : QStringLiteral(" (") + im.detail + QLatin1Char(')');
    return QStringLiteral("<img src=\"%1\" transparent=\"yes\" width=\"16\" height=\"16\"> ").arg(image) +
           RefreshStatusStr(s) + detail;
}

QString TRefreshStatus::RefreshStatusHTML(TRefresh_Status s, TRefreshResultType) const
{
    const StatusImage im = statusImage(s, RefreshStatusResult.srResultType);
    if (!im.known)
        return QStringLiteral("<td></td><td>Undefined</td>");
    if (im.noImage)
        return QStringLiteral("<td></td><td>") + RefreshStatusStr(s) + QStringLiteral("</td>");
    QString image = im.report;
    if (EncodingError())
        image += QStringLiteral("_error");
    QString detail = im.detail.isEmpty() ? QString() : QStringLiteral(" (") + im.detail + QLatin1Char(')');
    return QStringLiteral("<td><img src='%1.png'></td><td>").arg(image) + RefreshStatusStr(s) + detail +
           QStringLiteral("</td>");
}

QString TRefreshStatus::ScriptStatusStrShort(TScriptStatus s) const
{
    switch (s) {
    case ssEdit:
        return PickLangTextFmt(QStringLiteral("modified manually at %s; not synchronized/исправлен вручную %s; не синхронизировался"),
                               {dateTimeText(ScriptStatusDate)});
    case ssEditFormat:
        return PickLangTextFmt(QStringLiteral("formatted since synchronization %s/отформатирован от последней синхронизации %s"),
                               {dateTimeText(ScriptStatusDate)});
    default:
        return PickLangText(QStringLiteral(
            "not modified manually since synchronization/вручную не исправлялся от последней синхронизации"));
    }
}

QString TRefreshStatus::ScriptStatusStr(TScriptStatus s) const
{
    switch (s) {
    case ssEdit:
        return QStringLiteral("<img src=\"ssEdit\" transparent=\"yes\" width=\"16\" height=\"16\"> <font color=\"red\"> ") +
               ScriptStatusStrShort(s) + QStringLiteral("</font>");
    case ssEditFormat:
        return QStringLiteral("<img src=\"ssEditFormat\" transparent=\"yes\" width=\"16\" height=\"16\"> ") +
               ScriptStatusStrShort(s);
    default: return ScriptStatusStrShort(s);
    }
}

QString TRefreshStatus::ScriptStatusHTML(TScriptStatus s) const
{
    switch (s) {
    case ssEdit:
        return QStringLiteral("<td><img src='synch_user_modified.png'></td><td><font color='red'> ") +
               ScriptStatusStrShort(s) + QStringLiteral("</font></td>");
    case ssEditFormat:
        return QStringLiteral("<td><img src='synch_user_formatted.png'></td><td>") + ScriptStatusStrShort(s) +
               QStringLiteral("</td>");
    default: return ScriptStatusStrShort(s);
    }
}

QString TRefreshStatus::GetSourcePathStr() const
{
    switch (SourceType) {
    case stFile: return SourcePath;
    case stDB: {
        QString s = SingularTypeKeyword(PickLangText(OraObjectTypeToLangPlural(OraObject.ooOraObjectType), 0)) +
                    QLatin1Char(' ') + OraObject.ooObjectOwner;
        if (!OraObject.ooObjectName.isEmpty())
            s += QLatin1Char('.') + OraObject.ooObjectName;
        return s + QLatin1Char('@') + SourceConnection.ocShortDatabase;
    }
    case stDelete: return PickLangText(QStringLiteral("Removed/Удалено/"));
    default: return {};
    }
}

QString TRefreshStatus::GetBoldHTMLFileName() const
{
    const QString path = GetSourcePathStr();
    const int sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(sep + 1);
    if (name.isEmpty())
        return path;
    return path.left(sep + 1) + QStringLiteral("<b>") + name + QStringLiteral("</b>");
}

QString TRefreshStatus::GetNodeHint() const
{
    if (SourceType == stNone)
        return {};
    QStringList lines;
    auto line = [&lines](const char* label, const QString& value) {
        lines << PickLangText(QString::fromUtf8(label)) + QStringLiteral(": ") + value;
    };
    const QString img = SourceType == stDB ? QStringLiteral("stDB")
                                           : (SourceType == stDelete ? QStringLiteral("stDelete") : QStringLiteral("stFile"));
    line("Source/Источник/",
         QStringLiteral("<img src=\"%1\" transparent=\"yes\" width=\"16\" height=\"16\"> ").arg(img) + GetSourcePathStr());
    if (OraObject.ooObjectLastUpdated != 0)
        line("Object date/Дата объекта/", dateTimeText(OraObject.ooObjectLastUpdated));
    line("Sync Timestamp/Последнее обновление/", dateTimeText(DateRefresh));
    if (SourceType != stDelete)
        line("Refresh and write back/Статус обновления/",
             RefreshStatusStr(Refresh_Status, RefreshStatusResult.srResultType));
    if (Owner && Owner->ItemType() == itSQLFile && ScriptStatus != ssNone)
        line("Script status/Статус скрипта/", ScriptStatusStr(ScriptStatus));
    if (Owner) {
        const QString filter = Owner->SyncSettingsWithInheritance().ObjectFilter;
        if (!filter.isEmpty())
            lines << QStringLiteral("Filter: ") + filter;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString TRefreshStatus::GetNodeHintHTML() const
{
    if (SourceType == stNone)
        return {};
    QStringList frags;
    frags << QStringLiteral("<table style='font-size: 10px; word-wrap: break-word;'>") << QStringLiteral("<tr>");
    QString src = QStringLiteral("<td style='max-width: 120px; vertical-align: top;'>") +
                  PickLangText(QStringLiteral("Source/Источник/")) + QStringLiteral(":</td>");
    const QString cell = QStringLiteral(
        "<td style='max-width: 20px; vertical-align: top;'><img src='%1'></td><td style='max-width: 240px; "
        "vertical-align: top;'>");
    if (SourceType == stFile)
        src += cell.arg(QStringLiteral("link_type_file.png")) + GetBoldHTMLFileName() + QStringLiteral("</td>");
    else if (SourceType == stDB)
        src += cell.arg(QStringLiteral("link_type_db.png")) + GetSourcePathStr() + QStringLiteral("</td>");
    else
        src += cell.arg(QStringLiteral("refresh_remove_link.png")) + GetSourcePathStr() + QStringLiteral("</td>");
    frags << src;
    for (QString& f : frags)
        f.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    frags << QStringLiteral("</tr>");
    if (OraObject.ooObjectLastUpdated != 0)
        frags << QStringLiteral("<tr>")
              << QStringLiteral("<td><nobr>Object Date:</nobr></td><td></td><td>") +
                     dateTimeText(OraObject.ooObjectLastUpdated) + QStringLiteral("</td>")
              << QStringLiteral("</tr>");
    frags << QStringLiteral("<tr>")
          << QStringLiteral("<td><nobr>") + PickLangText(QStringLiteral("Sync Timestamp/Последнее обновление/")) +
                 QStringLiteral(":</nobr></td><td></td><td>") + dateTimeText(DateRefresh) + QStringLiteral("</td>")
          << QStringLiteral("</tr>");
    frags << QStringLiteral("<tr>")
          << QStringLiteral("<td><nobr>") + PickLangText(QStringLiteral("Refresh and write back/Статус обновления/")) +
                 QStringLiteral(":</nobr></td>") + RefreshStatusHTML(Refresh_Status, RefreshStatusResult.srResultType)
          << QStringLiteral("</tr>");
    if (Owner && Owner->ItemType() == itSQLFile && ScriptStatus != ssNone)
        frags << QStringLiteral("<tr>")
              << QStringLiteral("<td><nobr>") + PickLangText(QStringLiteral("Script status/Статус скрипта/")) +
                     QStringLiteral(":</nobr></td>") + ScriptStatusHTML(ScriptStatus)
              << QStringLiteral("</tr>");
    if (Owner && !Owner->RefreshPref().ObjectFilter.isEmpty())
        frags << QStringLiteral("<tr>")
              << QStringLiteral("<td>Filter:</td><td></td><td>") + Owner->RefreshPref().ObjectFilter +
                     QStringLiteral("</td>")
              << QStringLiteral("</tr>");
    QString out = QStringLiteral("\r\n");
    const QString indent(22, QLatin1Char(' '));
    for (const QString& f : frags)
        out += indent + QLatin1Char('"') + f + QStringLiteral("\" +\r\n");
    out += indent + QStringLiteral("\"</table>\"");
    return out;
}

quint32 TRefreshStatus::GetNodeMaskImgHTML() const
{
    if (SourceType == stNone)
        return 0;
    quint32 m = SourceType == stFile ? 0x1 : SourceType == stDB ? 0x2 : SourceType == stDelete ? 0x8 : 0;
    const bool enc = EncodingError();
    const TRefreshResultType r = RefreshStatusResult.srResultType;
    switch (Refresh_Status) {
    case rsAdd: m |= enc ? 0x2000 : 0x10; break;
    case rsDel: m |= 0x4; break;
    case rsUpdate: m |= enc ? 0x4000 : 0x20; break;
    case rsUpToDate: m |= enc ? 0x8000 : 0x40; break;
    case rsWriteBack:
        if (r == rrtNone || r == rrtWriteBackOk)
            m |= 0x80;
        else if (r == rrtWriteBackStatementError || r == rrtWriteBackFileError)
            m |= 0x400;
        else if (r == rrtWriteBackUpToDate)
            m |= 0x200;
        else if (r == rrtWriteBackCompileError)
            m |= 0x100;
        break;
    default: break;
    }
    if (ScriptStatus == ssEdit)
        m |= 0x800;
    else if (ScriptStatus == ssEditFormat)
        m |= 0x1000;
    return m;
}

// --- the item's own settings ---------------------------------------------------------

void TRefreshPref::Assign(const TCustomSyncSettings& source)
{
    TCustomSyncSettings::Assign(source);
    if (FOwner)
        FOwner->SetPostedToDB(false);
}

TRefreshPref* TRefreshPref::Parent() const
{
    if (!FOwner)
        return nullptr;
    TSQLItem* p = FOwner->ParentSQLItem();
    return p ? &p->RefreshPref() : nullptr;
}

QString TRefreshPref::AsString() const
{
    return SyncSettingsToTaggedText(*this);
}

void TRefreshPref::SetAsString(const QString& text)
{
    SyncSettingsFromTaggedText(*this, text);
}

} // namespace tw
