#include "oracle/SavedConnections.h"

#include "app/DebugLog.h"
#include "app/GlobalsBase.h"
#include "common/AppHooks.h"
#include "common/LangText.h"
#include "oracle/AESCrypt.h"
#include "oracle/DMod.h"
#include "platform/registry/Registry.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

namespace tw {

namespace {

// At least 0x80, so that no ASCII character stays readable.
constexpr char16_t kScrambleMask = 0xA5;

const TProjectCustomSettings* g_customSettings = nullptr;

void logLine(const QString& text, int level)
{
    if (ComPtr<IDebugLog> log = base::Project::GetDebugLog())
        log->Log(TLogLevel(level), text);
    else
        appLogSink().log(text, level);
}

// The platform's text-to-Boolean conversion: numbers (0 false), True/False.
bool textToBool(const QString& text, bool& ok)
{
    ok = true;
    const QString t = text.trimmed();
    bool num = false;
    const double d = t.toDouble(&num);
    if (num)
        return d != 0;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    ok = false;
    return false;
}

// The run-time library's date and time tokens as Qt's.
QString qtFormatOf(const QString& f)
{
    QString out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        const QString run(n, c);
        if (c == u'm')
            out += QString(n, u'M');
        else if (c == u'n')
            out += QString(n, u'm');
        else if (c == u'h')
            out += QString(n, u'H');
        else if (c == u'y' || c == u'd' || c == u's' || c == u'z')
            out += run;
        else
            out += QString(f.mid(i, n));
        i += n;
    }
    return out;
}

std::optional<rtl::TDateTime> localeTextToDateTime(const QString& text)
{
    const rtl::FormatSettings& fs = rtl::formatSettings();
    auto withSeparators = [&](QString f) {
        f.replace(QLatin1Char('/'), fs.dateSeparator);
        f.replace(QLatin1Char(':'), fs.timeSeparator);
        return f;
    };
    const QString date = withSeparators(qtFormatOf(fs.shortDateFormat));
    const QStringList formats = {date + QLatin1Char(' ') + withSeparators(qtFormatOf(fs.longTimeFormat)),
                                 date + QLatin1Char(' ') + withSeparators(qtFormatOf(fs.shortTimeFormat)), date};
    for (const QString& f : formats) {
        const QDateTime d = QDateTime::fromString(text.trimmed(), f);
        if (d.isValid())
            return rtl::QDateTimeToDateTime(d);
    }
    return std::nullopt;
}

QString unassignedText() { return QStringLiteral("(") + PickLangText(QStringLiteral("Unassigned/Неопределенный/")) + QStringLiteral(")"); }

// Sub-key names that are numbers, in numeric order; the others go to `skipped`.
QStringList numberedKeys(const QStringList& names, QStringList* skipped, bool sorted)
{
    QList<QPair<qulonglong, QString>> keys;
    for (const QString& n : names) {
        bool ok = false;
        const qulonglong v = n.trimmed().toULongLong(&ok);
        if (!ok) {
            if (skipped)
                *skipped << n;
            continue;
        }
        keys.append({v, n});
    }
    if (sorted)
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& k : keys)
        out << k.second;
    return out;
}

rtl::TDateTime nowToTheMillisecond() { return TimeTextToDateTime(DateTimeToTimeText(rtl::Now())); }

} // namespace

QString ConnectAsModeToStr(int mode)
{
    switch (mode) {
    case 0: return QStringLiteral("Normal");
    case 1: return QStringLiteral("SYSDBA");
    case 2: return QStringLiteral("SYSOPER");
    default: return {};
    }
}

QString ScramblePassword(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(char16_t(c.unicode() ^ kScrambleMask));
    return out;
}

QString UnscramblePassword(const QString& text) { return ScramblePassword(text); }

QString DateTimeToTimeText(rtl::TDateTime dt)
{
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
    return QString::asprintf("%04d%02d%02d%02d%02d%02d%05d", y, mo, d, h, mi, s, ms);
}

rtl::TDateTime TimeTextToDateTime(const QString& text)
{
    auto field = [&](int pos, int len) {
        bool ok = false;
        const int v = text.mid(pos, len).toInt(&ok);
        return ok ? v : 0;
    };
    const rtl::TDateTime date = rtl::EncodeDate(field(0, 4), field(4, 2), field(6, 2));
    const rtl::TDateTime time = rtl::EncodeTime(field(8, 2), field(10, 2), field(12, 2), field(14, 5));
    return rtl::ComposeDateTime(date, time);
}

QString GetOraConnectionDatabase(const TOraConnection& c, bool AShort)
{
    if (c.ocConnectionType == QLatin1String("1")) {
        if (c.ocHostName.isEmpty() || c.ocPort.isEmpty() || c.ocServiceName.isEmpty())
            return {};
        const bool service = c.ocSID == QLatin1String("1");
        if (AShort)
            return c.ocHostName + QLatin1Char(':') + c.ocPort + QLatin1Char('/') +
                   (service ? QStringLiteral("SN") : QStringLiteral("SID")) + QLatin1Char('/') + c.ocServiceName;
        return QStringLiteral("(DESCRIPTION=(ADDRESS_LIST=(ADDRESS=(PROTOCOL=TCP)(HOST=%1)(PORT=%2)))(CONNECT_DATA=(%3)))")
            .arg(c.ocHostName, c.ocPort,
                 (service ? QStringLiteral("SERVICE_NAME") : QStringLiteral("SID")) + QLatin1Char('=') + c.ocServiceName);
    }
    if (c.ocConnectionType == QLatin1String("2")) {
        if (c.ocDBService.isEmpty() || c.ocContext.isEmpty())
            return {};
        return QStringLiteral("CN=") + c.ocDBService + QLatin1Char(',') + c.ocContext;
    }
    return c.ocDatabase;
}

void ClearOraConnection(TOraConnection& c) { c = TOraConnection(); }

void FreeOraConnectionDBType(TOraConnection& c) { c.ocClassDBType.reset(); }

void LoadDBTypeFromIni(TDBType* type)
{
    if (type)
        LoadDBTypeFromIni(*type);
}

QString ConnectionPasswordKey()
{
    reg::Registry r;
    if (r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\DB Connect"))) {
        const QString k = r.ReadString(QStringLiteral("Connection Password Key"));
        if (!k.isEmpty())
            return k;
    }
    return kDefaultConnectionPasswordKey;
}

void SetConnectionPasswordKey(const QString& key)
{
    reg::Registry r;
    if (!r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\DB Connect"), true))
        return;
    if (key.isEmpty())
        r.DeleteValue(QStringLiteral("Connection Password Key"));
    else
        r.WriteString(QStringLiteral("Connection Password Key"), key);
}

QString EncryptStoredPassword(const QString& scrambled)
{
    if (scrambled.isEmpty())
        return {};
    return QString::fromLatin1(TAESCrypt::Encrypt(scrambled.toUtf8(), ConnectionPasswordKey().toLatin1(), true, true));
}

QString DecryptStoredPassword(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    return QString::fromUtf8(TAESCrypt::Decrypt(stored.toLatin1(), ConnectionPasswordKey().toLatin1(), true, true));
}

void SetConnectionCustomSettings(const TProjectCustomSettings* settings) { g_customSettings = settings; }

QString ConnectionCustomOption(const QString& name, const QString& def)
{
    const TProjectCustomSettings* s = g_customSettings ? g_customSettings : base::Project::GetCustomSettings();
    return s ? s->GetOption(name, def) : def;
}

bool ReadOraConnection(reg::Registry& r, const QString& keyPath, TOraConnection& c, QStringList* problems)
{
    ClearOraConnection(c);
    if (!r.OpenKey(keyPath, false))
        return false;
    if (!r.ValueExists(QStringLiteral("UserName")) ||
        (!r.ValueExists(QStringLiteral("Time")) && !r.ValueExists(QStringLiteral("Timestamp"))))
        return false;
    auto text = [&](const char* name, const QString& def = {}) {
        const QString n = QLatin1String(name);
        return r.ValueExists(n) ? r.ReadString(n) : def;
    };
    c.ocUserName = text("UserName");
    c.ocDatabase = text("Database");
    c.ocConnectAs = text("ConnectAs", QStringLiteral("Normal"));
    c.ocDBType = text("DBType", unassignedText());
    if (r.ValueExists(QStringLiteral("Password2"))) {
        try {
            c.ocPassword = DecryptStoredPassword(r.ReadString(QStringLiteral("Password2")));
        } catch (const TAESCryptException& e) {
            c.ocPassword.clear();
            if (problems)
                *problems << QStringLiteral("%1: the saved password cannot be read (%2); the entry is read without it")
                                 .arg(keyPath, e.message());
        }
        if (ConnectionCustomOption(QStringLiteral("DoNotResetOldStoredDatabasePassword"), QStringLiteral("1")) !=
            QLatin1String("1"))
            r.DeleteValue(QStringLiteral("Password"));
    } else {
        c.ocPassword = text("Password");
    }
    if (c.ocPassword.isEmpty() || r.ValueExists(QStringLiteral("SavePassword")))
        c.ocSavePassword = text("SavePassword");
    else
        c.ocSavePassword = QStringLiteral("-1");
    c.ocOracleHome = text("OracleHome", QStringLiteral("(Unassigned)"));
    c.ocOCIDLL = text("OCIDLL");
    c.ocTNSDBName = text("TNSDBName", c.ocDatabase);
    c.ocConnectionType = text("ConnectionType", QStringLiteral("0"));
    c.ocHostName = text("HostName");
    c.ocPort = text("Port");
    c.ocSID = text("SID", QStringLiteral("0"));
    c.ocServiceName = text("ServiceName");
    c.ocLDAPServer = text("LDAPServer");
    c.ocContext = text("Context");
    c.ocDBService = text("DBService");
    c.ocAutoLogin = text("AutoLogin") == QLatin1String("*");
    bool haveTime = false;
    if (r.ValueExists(QStringLiteral("Timestamp")) && r.GetDataSize(QStringLiteral("Timestamp")) == 8) {
        try {
            c.ocTimestamp = r.ReadFloat(QStringLiteral("Timestamp"));
            haveTime = true;
        } catch (const std::exception&) {
        }
    }
    if (!haveTime) {
        const auto t = localeTextToDateTime(text("Time"));
        c.ocTimestamp = t ? *t : rtl::Now();
    }
    c.ocClassDBType = std::make_unique<TDBType>(c.ocDBType);
    c.ocClassDBType->SetName(c.ocDBType);
    LoadDBTypeFromIni(c.ocClassDBType.get());
    return true;
}

int TLastConnectionList::FindConnection(const QString& AUserName, const QString& ADatabase,
                                        const QString& AConnectAs) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const TLastConnectionRow& row = m_rows[i];
        if (row.UserName == AUserName && row.column(lcDatabase) == ADatabase &&
            row.column(lcConnectAs) == AConnectAs)
            return i;
    }
    return -1;
}

int TLastConnectionList::AddLastConnection(const TOraConnection& c)
{
    TLastConnectionRow row;
    row.UserName = c.ocUserName;
    QStringList& v = row.Columns;
    v[lcDatabase] = c.ocDatabase;
    v[lcTime] = DateTimeToTimeText(c.ocTimestamp);
    v[lcConnectAs] = c.ocConnectAs;
    v[lcDBType] = c.ocDBType;
    v[lcOracleHome] = c.ocOracleHome;
    v[lcAutoLogin] = c.ocAutoLogin ? QStringLiteral("*") : QString();
    v[lcPassword] = c.ocPassword;
    v[lcSavePassword] = c.ocSavePassword;
    v[lcOCIDLL] = c.ocOCIDLL;
    v[lcConnectionType] = c.ocConnectionType;
    v[lcTNSDBName] = c.ocTNSDBName;
    v[lcHostName] = c.ocHostName;
    v[lcPort] = c.ocPort;
    v[lcSID] = c.ocSID;
    v[lcServiceName] = c.ocServiceName;
    v[lcLDAPServer] = c.ocLDAPServer;
    v[lcContext] = c.ocContext;
    v[lcDBService] = c.ocDBService;
    m_rows.append(row);
    return int(m_rows.size()) - 1;
}

void TLastConnectionList::LoadLastConnections()
{
    m_problems.clear();
    m_newest = -1;
    QString newestKey[3];
    QString newestTime;
    reg::Registry list;
    if (list.OpenKeyReadOnly(kConnectionListKey)) {
        QStringList skipped;
        const QStringList names = numberedKeys(list.GetKeyNames(), &skipped, true);
        for (const QString& s : skipped)
            m_problems << QStringLiteral("%1\\%2: the entry's name is not a number; the entry is skipped")
                              .arg(kConnectionListKey, s);
        bool first = true;
        for (const QString& name : names) {
            reg::Registry r;
            TOraConnection c;
            if (!ReadOraConnection(r, kConnectionListKey + QLatin1Char('\\') + name, c, &m_problems))
                continue;
            const QString time = DateTimeToTimeText(c.ocTimestamp);
            const int dup = FindConnection(c.ocUserName, c.ocDatabase, c.ocConnectAs);
            if (dup >= 0) {
                if (m_rows[dup].Columns[lcTime] < time)
                    m_rows[dup].Columns[lcTime] = time;
            } else {
                AddLastConnection(c);
                if (newestTime.isEmpty() || time > newestTime) {
                    newestTime = time;
                    newestKey[0] = c.ocUserName;
                    newestKey[1] = c.ocDatabase;
                    newestKey[2] = c.ocConnectAs;
                }
                if (first && Options.SaveLastConnections) {
                    bool ok = false;
                    m_savePasswordChecked = !c.ocSavePassword.isEmpty() && textToBool(c.ocSavePassword, ok);
                }
                first = false;
            }
            FreeOraConnectionDBType(c);
        }
    }
    const int keep = Options.LastConnectionCnt + 1;
    if (m_rows.size() > keep) {
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const TLastConnectionRow& a, const TLastConnectionRow& b) {
            return a.Columns[lcTime] > b.Columns[lcTime];
        });
        while (m_rows.size() > keep)
            m_rows.removeLast();
    }
    if (SortRows)
        SortRows(m_rows);
    m_newest = newestTime.isEmpty() ? -1 : FindConnection(newestKey[0], newestKey[1], newestKey[2]);
    for (const QString& p : m_problems)
        logLine(p, loglevel::Warning);
}

void TLastConnectionList::WriteLastConnections(bool AKeepHomes)
{
    if (!Options.SaveLastConnections)
        return;
    struct Kept {
        QString user, database, connectAs, home, oci;
    };
    QList<Kept> kept;
    QStringList oldKeys;
    {
        reg::Registry r;
        if (r.OpenKey(kConnectionListKey, false)) {
            oldKeys = r.GetKeyNames();
            if (AKeepHomes) {
                for (const QString& k : oldKeys) {
                    reg::Registry e;
                    if (!e.OpenKeyReadOnly(kConnectionListKey + QLatin1Char('\\') + k))
                        continue;
                    static const char* const need[] = {"UserName", "Database", "ConnectAs", "OracleHome", "OCIDLL"};
                    if (!std::all_of(std::begin(need), std::end(need),
                                     [&](const char* n) { return e.ValueExists(QLatin1String(n)); }))
                        continue;
                    kept.append({e.ReadString(QStringLiteral("UserName")), e.ReadString(QStringLiteral("Database")),
                                 e.ReadString(QStringLiteral("ConnectAs")), e.ReadString(QStringLiteral("OracleHome")),
                                 e.ReadString(QStringLiteral("OCIDLL"))});
                }
            }
        }
    }
    // Every value first: a row that cannot be written leaves the stored list as it was.
    struct Value {
        QString name;
        QString text;
        bool isDate = false;
        double date = 0;
    };
    const bool writeOldPassword =
        ConnectionCustomOption(QStringLiteral("DoNotResetOldStoredDatabasePassword"), QString()) == QLatin1String("1");
    QList<QList<Value>> entries;
    for (const TLastConnectionRow& row : m_rows) {
        if (row.UserName.isEmpty())
            continue;
        auto col = [&](int i) { return row.column(i); };
        const rtl::TDateTime when = TimeTextToDateTime(col(lcTime));
        const QString stored = EncryptStoredPassword(col(lcPassword));
        QString home = col(lcOracleHome), oci = col(lcOCIDLL);
        if (AKeepHomes)
            for (const Kept& k : kept)
                if (k.user == row.UserName && k.database == col(lcDatabase) && k.connectAs == col(lcConnectAs)) {
                    home = k.home;
                    oci = k.oci;
                    break;
                }
        QList<Value> v;
        v.append({QStringLiteral("UserName"), row.UserName});
        v.append({QStringLiteral("Database"), col(lcDatabase)});
        v.append({QStringLiteral("Timestamp"), {}, true, when});
        v.append({QStringLiteral("Time"), rtl::DateTimeToStr(when)});
        v.append({QStringLiteral("ConnectAs"), col(lcConnectAs)});
        v.append({QStringLiteral("DBType"), col(lcDBType)});
        v.append({QStringLiteral("SavePassword"), col(lcSavePassword)});
        v.append({QStringLiteral("Password2"), stored});
        if (writeOldPassword)
            v.append({QStringLiteral("Password"), stored});
        v.append({QStringLiteral("OracleHome"), home});
        v.append({QStringLiteral("OCIDLL"), oci});
        v.append({QStringLiteral("TNSDBName"), col(lcTNSDBName)});
        v.append({QStringLiteral("ConnectionType"), col(lcConnectionType)});
        v.append({QStringLiteral("HostName"), col(lcHostName)});
        v.append({QStringLiteral("Port"), col(lcPort)});
        v.append({QStringLiteral("SID"), col(lcSID)});
        v.append({QStringLiteral("ServiceName"), col(lcServiceName)});
        v.append({QStringLiteral("LDAPServer"), col(lcLDAPServer)});
        v.append({QStringLiteral("Context"), col(lcContext)});
        v.append({QStringLiteral("DBService"), col(lcDBService)});
        v.append({QStringLiteral("AutoLogin"), col(lcAutoLogin)});
        entries.append(v);
    }
    reg::UpdateBatch batch;
    reg::Registry r;
    if (r.OpenKey(kConnectionListKey, false))
        for (const QString& k : oldKeys)
            r.DeleteKey(k);
    if (!r.OpenKey(kConnectionListKey, true))
        return;
    for (int i = 0; i < entries.size(); ++i) {
        reg::Registry e;
        if (!e.OpenKey(kConnectionListKey + QLatin1Char('\\') + QString::number(i), true))
            continue;
        for (const Value& v : entries[i]) {
            if (v.isDate)
                e.WriteFloat(v.name, v.date);
            else
                e.WriteString(v.name, v.text);
        }
    }
}

bool AutoLogonAtStartup(TDM& dm)
{
    reg::Registry list;
    if (!list.OpenKeyReadOnly(kConnectionListKey))
        return false;
    QStringList skipped;
    const QStringList names = numberedKeys(list.GetKeyNames(), &skipped, false);
    for (const QString& s : skipped)
        logLine(QStringLiteral("%1\\%2: the entry's name is not a number; the entry is skipped").arg(kConnectionListKey, s),
                loglevel::Warning);
    for (const QString& name : names) {
        const QString path = kConnectionListKey + QLatin1Char('\\') + name;
        reg::Registry r;
        TOraConnection c;
        QStringList problems;
        const bool counts = ReadOraConnection(r, path, c, &problems);
        for (const QString& p : problems)
            logLine(p, loglevel::Warning);
        if (!counts || !c.ocAutoLogin)
            continue;
        const QString database = GetOraConnectionDatabase(c, false);
        logLine(QStringLiteral("STARTUP\\DB autologon %1@%2").arg(c.ocUserName, database), loglevel::Info);
        bool focus = false;
        const bool ok = dm.DoConnect(c.ocUserName, UnscramblePassword(c.ocPassword), database,
                                     GetOraConnectionDatabase(c, true), c.ocConnectAs, c.ocOracleHome,
                                     c.ocClassDBType ? *c.ocClassDBType : TDBType(c.ocDBType), focus, true);
        if (ok) {
            reg::Registry w;
            if (w.OpenKey(path, false))
                w.WriteFloat(QStringLiteral("Timestamp"), nowToTheMillisecond());
            logLine(QStringLiteral("success"), loglevel::Info);
            return true;
        }
        logLine(QStringLiteral("failure"), loglevel::Info);
    }
    return false;
}

QString LastConnectedHomeName()
{
    reg::Registry list;
    if (!list.OpenKeyReadOnly(kConnectionListKey))
        return {};
    QString result;
    rtl::TDateTime best = 0;
    bool any = false;
    for (const QString& name : numberedKeys(list.GetKeyNames(), nullptr, true)) {
        reg::Registry r;
        if (!r.OpenKeyReadOnly(kConnectionListKey + QLatin1Char('\\') + name))
            continue;
        const bool hasTimestamp = r.ValueExists(QStringLiteral("Timestamp"));
        if (!r.ValueExists(QStringLiteral("UserName")) || !r.ValueExists(QStringLiteral("OracleHome")) ||
            (!hasTimestamp && !r.ValueExists(QStringLiteral("Time"))))
            continue;
        rtl::TDateTime when = 0;
        try {
            if (hasTimestamp)
                when = r.ReadFloat(QStringLiteral("Timestamp"));
            else if (auto t = localeTextToDateTime(r.ReadString(QStringLiteral("Time"))))
                when = *t;
        } catch (const std::exception&) {
        }
        if (!any || when > best) {
            best = when;
            result = r.ReadString(QStringLiteral("OracleHome"));
            any = true;
        }
    }
    return result;
}

} // namespace tw
