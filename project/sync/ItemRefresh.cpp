#include "project/sync/ItemRefresh.h"

#include "app/Preferences.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ObjectKindVocabulary.h"
#include "common/ScriptHeader.h"
#include "oracle/DMod.h"
#include "oracle/StoredSource.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/sync/SyncTextFiles.h"

namespace tw {

namespace {

TDM* g_dm = nullptr;

bool blankLine(const QString& s)
{
    for (QChar c : s)
        if (c > QLatin1Char(' '))
            return false;
    return true;
}

int lastTextLine(const QStringList& lines)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (!blankLine(lines[i]))
            return i;
    return -1;
}

// The header lines the program writes, per language: each line's start.
const QList<QStringList>& headerPatterns()
{
    static const QList<QStringList> p{
        {QStringLiteral("-- Imported from text file"), QStringLiteral("-- File name:"),
         QStringLiteral("-- Import timestamp:")},
        {QStringLiteral("-- Импортировано из файла"), QStringLiteral("-- Имя файла:"),
         QStringLiteral("-- Дата и время импорта:")},
        {QStringLiteral("-- Imported from the database"), QStringLiteral("-- Session:"),
         QStringLiteral("-- Object type:"), QStringLiteral("-- Object owner:"), QStringLiteral("-- Object name:"),
         QStringLiteral("-- Import timestamp:")},
        {QStringLiteral("-- Импортировано из базы данных"), QStringLiteral("-- Сессия:"),
         QStringLiteral("-- Тип объекта:"), QStringLiteral("-- Владелец объекта:"),
         QStringLiteral("-- Имя объекта:"), QStringLiteral("-- Дата и время импорта:")},
    };
    return p;
}

// The format puts a blank before the mark already; a line without the mark
// loses its trailing blank.
QString linkMark(bool linked)
{
    return linked ? PickLangText(QStringLiteral("(linked)/(связан)/")) : QString();
}

QString rightTrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

void insertImportHeader(QStringList& lines, const QString& header)
{
    if (lines.isEmpty())
        lines.append(QString());
    else
        lines.prepend(QString());
    QStringList pieces = header.split(QLatin1Char('\r'));
    for (int i = int(pieces.size()) - 1; i >= 0; --i)
        lines.prepend(rightTrimmed(QString(pieces[i]).remove(QLatin1Char('\n'))));
}

} // namespace

int ImportHeaderLength(const QStringList& lines)
{
    for (const QStringList& p : headerPatterns()) {
        if (lines.size() < p.size())
            continue;
        bool match = true;
        for (int i = 0; i < p.size() && match; ++i)
            match = lines[i].startsWith(p[i]);
        if (!match)
            continue;
        int n = int(p.size());
        if (n < lines.size() && blankLine(lines[n]))
            ++n;
        return n;
    }
    return 0;
}

TSyncCompareRange TSyncCodeComparer::Range(const QStringList& lines, bool strict)
{
    TSyncCompareRange r;
    if (!strict) {
        QString owner, name, type;
        int line = 0, column = 0;
        if (ParseScriptObjectHeader(lines.join(QStringLiteral("\r\n")), owner, name, type, line, column)) {
            r.StartLine = line;
            r.StartColumn = column;
        } else {
            // From the first line, past a header block of ours: its time stamp
            // changes at every import.
            r.StartLine = ImportHeaderLength(lines);
        }
    }
    r.LastLine = lastTextLine(lines);
    return r;
}

bool TSyncCodeComparer::Compare(const QStringList& source1, const QStringList& source2, bool strict)
{
    const TSyncCompareRange a = Range(source1, strict);
    const TSyncCompareRange b = Range(source2, strict);
    if (a.Span() != b.Span())
        return false;
    if (a.Span() < 0)
        return true;
    for (int i = 0; i <= a.Span(); ++i) {
        QString l1 = source1.value(a.StartLine + i);
        QString l2 = source2.value(b.StartLine + i);
        if (i == 0) {
            if (a.StartColumn >= 2)
                l1 = l1.mid(a.StartColumn - 1);
            if (b.StartColumn >= 2)
                l2 = l2.mid(b.StartColumn - 1);
        }
        if (l1 != l2)
            return false;
    }
    return true;
}

QString FormatCurrentSyncDateTime()
{
    const TPreferencesRec& p = GlobalPreferencesRec();
    const rtl::TDateTime now = rtl::Now();
    const QString date = p.DateFormat.Date.trimmed().isEmpty() ? QStringLiteral("yyyy-mm-dd") : p.DateFormat.Date;
    QString r = rtl::FormatDateTime(date, now);
    if (!p.DateFormat.Time.trimmed().isEmpty())
        r += QLatin1Char(' ') + rtl::FormatDateTime(p.DateFormat.Time, now);
    return r;
}

void AddFileImportHeader(QStringList& lines, bool linked, const QString& fileName)
{
    if (!IncludeImportHeader())
        return;
    insertImportHeader(lines, PickLangTextFmt(QStringLiteral("-- Imported from text file %s\r\n-- File name: %s\r\n-- "
                                                             "Import timestamp: %s/-- Импортировано из файла %s\r\n-- "
                                                             "Имя файла: %s\r\n-- Дата и время импорта: %s"),
                                              {linkMark(linked), fileName, FormatCurrentSyncDateTime()}));
}

void AddDatabaseImportHeader(QStringList& lines, bool linked, const QString& typeKeyword, const QString& owner,
                             const QString& name)
{
    if (!IncludeImportHeader())
        return;
    TDM* dm = SyncDataModule();
    insertImportHeader(
        lines, PickLangTextFmt(QStringLiteral("-- Imported from the database %s\r\n-- Session: %s\r\n-- Object type: "
                                              "%s\r\n-- Object owner: %s\r\n-- Object name: %s\r\n-- Import timestamp: "
                                              "%s/-- Импортировано из базы данных %s\r\n-- Сессия: %s\r\n-- Тип "
                                              "объекта: %s\r\n-- Владелец объекта: %s\r\n-- Имя объекта: %s\r\n-- "
                                              "Дата и время импорта: %s/"),
                               {linkMark(linked), dm ? dm->ConnectionString() : QString(), typeKeyword, owner, name,
                                FormatCurrentSyncDateTime()}));
}

void SetSyncDataModule(TDM* dm) { g_dm = dm; }

TDM* SyncDataModule() { return g_dm ? g_dm : DataModule(); }

QStringList ReadLinkedSourceText(TSQLItem& item, bool& encodingError)
{
    encodingError = false;
    QStringList source;
    TRefreshStatus& st = item.RefreshStatus();
    if (st.SourceType == stFile) {
        rtl::StringList lines;
        TSyncLoadResult r;
        LoadStringsFromExternalFile(item.SyncSettingsWithInheritance(), lines, st.SourcePath, r);
        for (int i = 0; i < lines.count(); ++i)
            source << lines[i];
        AddFileImportHeader(source, item.IsLinked(), st.SourcePath);
        encodingError = r.EncodingError;
    } else if (st.SourceType == stDB) {
        TDM* dm = SyncDataModule();
        if (!dm)
            throw rtl::Exception(QStringLiteral("There is no Oracle session to read the object from."));
        const QString keyword = OraObjectTypeToKeyword(st.OraObject.ooOraObjectType);
        ReadStoredObjectSource(StoredSourceContextOf(*dm, false), st.OraObject.ooObjectOwner, keyword,
                               st.OraObject.ooObjectName, source);
        AddDatabaseImportHeader(source, true, keyword, st.OraObject.ooObjectOwner, st.OraObject.ooObjectName);
    }
    return source;
}

bool RefreshItemFromLinkedSource(TSQLItem& item, bool apply, bool& encodingError)
{
    const QStringList source = ReadLinkedSourceText(item, encodingError);
    rtl::StringList current;
    current.setText(item.LoadTextFromFile(item.VersionHolder().ActualVersionNo()));
    QStringList cur;
    for (int i = 0; i < current.count(); ++i)
        cur << current[i];
    const bool same = TSyncCodeComparer::Compare(source, cur, false);
    if (apply && !same) {
        rtl::StringList text(source);
        item.VersionHolder().AddNewVersion(QStringLiteral("Updated via refresh"),
                                           text.text());
    }
    return same;
}

bool RefreshItemFromSource(TSQLItem& item, bool apply)
{
    bool encodingError = false;
    return RefreshItemFromLinkedSource(item, apply, encodingError);
}

void SetItemRefreshResult(TSQLItem& item, TRefresh_Status status, TRefreshResultType resultType,
                          const QString& description, rtl::TDateTime date, TMySQLTree* tree)
{
    TRefreshStatus& st = item.RefreshStatus();
    st.Refresh_Status = status;
    st.DateRefresh = date;
    st.SetNeedSave(true);
    if (status == rsAdd || status == rsUpdate || status == rsUpToDate || status == rsWriteBack
        || status == rsUpToDateSourcePath) {
        if (status == rsUpdate && item.ProjectTreeItem())
            SetItemCodeStatus(item.ProjectTreeItem(), isModified, true);
        st.ScriptStatus = ssNone;
        st.ScriptStatusDate = date;
    }
    st.SetRefreshStatusResult(resultType, description);
    if (tree)
        tree->SetProjectModifiedFlag(false);
    item.UpdateItemInProjectDB();
}

void SetItemScriptStatus(TSQLItem& item, TScriptStatus status, rtl::TDateTime date)
{
    if (status != ssEdit && status != ssEditFormat)
        return;
    item.SetScriptStatus(status, date);
}

void SetItemScriptStatusModified(TSQLItem& item, TScriptStatus status, rtl::TDateTime date, TMySQLTree* tree)
{
    SetItemScriptStatus(item, status, date);
    if (tree)
        tree->SetProjectModifiedFlag(false);
}

bool SameOraConnection(const TOraConnection& a, const TOraConnection& b)
{
    return a.ocUserName == b.ocUserName && a.ocDatabase == b.ocDatabase && a.ocConnectAs == b.ocConnectAs
           && a.ocOracleHome == b.ocOracleHome && a.ocOCIDLL == b.ocOCIDLL;
}

void CopyOraConnection(TOraConnection& to, const TOraConnection& from)
{
    to.ocUserName = from.ocUserName;
    to.ocDatabase = from.ocDatabase;
    to.ocShortDatabase = from.ocShortDatabase;
    to.ocConnectAs = from.ocConnectAs;
    to.ocDBType = from.ocDBType;
    to.ocPassword = from.ocPassword;
    to.ocSavePassword = from.ocSavePassword;
    to.ocOracleHome = from.ocOracleHome;
    to.ocOCIDLL = from.ocOCIDLL;
    to.ocTNSDBName = from.ocTNSDBName;
    to.ocConnectionType = from.ocConnectionType;
    to.ocHostName = from.ocHostName;
    to.ocPort = from.ocPort;
    to.ocSID = from.ocSID;
    to.ocServiceName = from.ocServiceName;
    to.ocLDAPServer = from.ocLDAPServer;
    to.ocContext = from.ocContext;
    to.ocDBService = from.ocDBService;
    if (from.ocClassDBType) {
        to.ocClassDBType = std::make_unique<TDBType>(from.ocClassDBType->Name());
        to.ocClassDBType->Copy(*from.ocClassDBType);
    } else {
        to.ocClassDBType.reset();
    }
}

bool RemoveItemLink(TSQLItem& item, TMySQLTree* tree)
{
    if (!item.IsLinked())
        return false;
    TRefreshStatus& st = item.RefreshStatus();
    st.SourceType = stDelete;
    st.Refresh_Type = rtManualDelete;
    SetItemRefreshResult(item, st.Refresh_Status, rrtNone, QString(), rtl::Now(), tree);
    return true;
}

QString RemovedLinksReportText(int count)
{
    if (count <= 0)
        return {};
    return PickLangText(QStringLiteral("<html><p>Changes performed in the current project:</p>\t"))
           + QStringLiteral("<ul>")
           + (count == 1 ? PickLangText(QStringLiteral("<li>1 source link removed</li>\t"))
                         : PickLangTextFmt(QStringLiteral("<li>%d source links removed</li>\t"), {count}))
           + QStringLiteral("</ul>");
}

void ShowRemovedLinksReport(int count)
{
    const QString text = RemovedLinksReportText(count);
    if (!text.isEmpty())
        AppMessageBox(text, mtInformation, mbOKOnly);
}

} // namespace tw
