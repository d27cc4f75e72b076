#include "ui/oracle/model/ConnectFormModel.h"
#include "ui/oracle/model/ConnectionOptionsModel.h"

#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/SettingsHelpers.h"
#include "app/Workspaces.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/DMod.h"
#include "oracle/LDAPTools.h"
#include "oracle/OracleClient.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/StringList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace tw {

namespace {

TConnectFormModel* g_current = nullptr;

// The platform's Boolean text: numbers (0 false), True/False; anything else false.
bool textToBool(const QString& text)
{
    const QString t = text.trimmed();
    bool num = false;
    const double d = t.toDouble(&num);
    if (num)
        return d != 0;
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString up(const QString& s) { return s.toUpper(); }

// The sections in the order their widths and positions are stored.
constexpr int kStoredOrder[lsCount] = {lsAuto, lsUser, lsDatabase, lsTime, lsConnectAs, lsDBType, lsOracleHome};

} // namespace

TLogonOptions& LogonOptions()
{
    static TLogonOptions o;
    return o;
}

quint8& FailedLogonCount()
{
    static quint8 n = 0;
    return n;
}

QString SectionKeyPrefix(int section)
{
    static const char* const names[lsCount] = {"LC_UserCol",      "LC_DatabaseCol", "LC_DateTimeCol",  "LC_ConnectAsCol",
                                               "LC_DBTypeCol",    "LC_OracleHomeCol", "LC_AutoCol"};
    return section >= 0 && section < lsCount ? QLatin1String(names[section]) : QString();
}

const QStringList& ConnectAsModes()
{
    static const QStringList modes{QStringLiteral("Normal"), QStringLiteral("SYSDBA"), QStringLiteral("SYSOPER")};
    return modes;
}

// ---- TConnectionInfo ------------------------------------------------------------------------

void TConnectFormModel::TConnectionInfo::LoadFromLogonPanel(const TConnectFormModel& AForm)
{
    Init();
    const TLogonPanel& p = AForm.Panel();
    UserName = p.UserName;
    Password = p.SavePassword ? ScramblePassword(p.Password) : QString();
    Database = AForm.GetDatabase(true);
    ConnectAs = ConnectAsModes().value(p.ConnectAs);
    DBType = p.DBType >= 0 && p.DBType < int(AForm.DBTypes().size()) ? AForm.DBTypes()[size_t(p.DBType)].Text : QString();
    AutoLogin = p.AutoLogin ? QStringLiteral("*") : QString();
    SavePassword = p.SavePassword;
    ConnectionType = AForm.GetConnectionType();
    TNSDBName = p.Alias;
    HostName = p.HostName;
    Port = p.Port;
    SID = AForm.GetSID();
    ServiceName = p.ServiceName;
    LDAPServer = p.LDAPServer;
    Context = p.Context;
    DBService = p.DBService;
}

bool TConnectFormModel::TConnectionInfo::SameConnection(const TLastConnectionRow* ATreeItem) const
{
    if (!ATreeItem || ATreeItem->Columns.isEmpty() || UserName.isEmpty())
        return false;
    const TLastConnectionRow& r = *ATreeItem;
    if (up(r.UserName) != up(UserName) || up(r.column(lcConnectAs)) != up(ConnectAs) ||
        up(r.column(lcConnectionType)) != up(ConnectionType))
        return false;
    if (ConnectionType == QLatin1String("1"))
        return up(r.column(lcHostName)) == up(HostName) && up(r.column(lcPort)) == up(Port) &&
               up(r.column(lcSID)) == up(SID) && up(r.column(lcServiceName)) == up(ServiceName);
    if (ConnectionType == QLatin1String("2"))
        return up(r.column(lcLDAPServer)) == up(LDAPServer) && up(r.column(lcContext)) == up(Context) &&
               up(r.column(lcDBService)) == up(DBService);
    return up(r.column(lcTNSDBName)) == up(Database);
}

// ---- life -----------------------------------------------------------------------------------

TConnectFormModel::TConnectFormModel(TDM& dm) : m_dm(dm)
{
    g_current = this;
    m_list.SortRows = [this](QList<TLastConnectionRow>& rows) {
        if (FConnectionsSortList.isEmpty())
            return;
        std::stable_sort(rows.begin(), rows.end(), [this](const TLastConnectionRow& a, const TLastConnectionRow& b) {
            return ui::ListSortCompareByText(FConnectionsSortList, SortRowOf(a), SortRowOf(b)) < 0;
        });
    };
}

TConnectFormModel::~TConnectFormModel()
{
    if (m_created && !m_destroyed) {
        try {
            Destroy();
        } catch (...) {
        }
    }
    FreeDBTypes();
    if (g_current == this)
        g_current = nullptr;
}

TConnectFormModel* TConnectFormModel::Current() { return g_current; }

void TConnectFormModel::Create()
{
    m_created = true;
    try {
        m_panel.ConnectAs = 0;
        FailedLogonCount() = 0;
        FInLookup = false;
        m_panel.ConnectionType = 0;
        ui::ListSortFromString(FConnectionsSortList, QStringLiteral("2-DESC"));
        LoadDBTypes();
        if (StartupOracleHomeName.isEmpty())
            m_dm.RememberStartupOracleClient();
        ResetLogonPanel();
        switchClientWhenDifferent();
        if (LogonOptions().BuildAliases)
            fillAliases(true);
        LoadDialogSettings();
        if (LogonOptions().SaveLastConnections) {
            m_list.Options.SaveLastConnections = true;
            m_list.Options.LastConnectionCnt = LogonOptions().LastConnectionCnt;
            m_list.LoadLastConnections();
            m_panel.SavePassword = m_list.SavePasswordChecked();
            if (m_list.NewestRow() >= 0)
                SelectRow(m_list.NewestRow());
        }
        if (SizeColumns)
            SizeColumns();
        LoadDialogSettings();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const rtl::Exception*>(&e);
        AppMessageBox(own ? own->message() : QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
    notify();
}

void TConnectFormModel::Destroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    SaveDialogSettings();
}

// ---- panel ----------------------------------------------------------------------------------

QString TConnectFormModel::GetConnectionType() const
{
    if (m_panel.ConnectionType == 1)
        return QStringLiteral("1");
    if (m_panel.ConnectionType == 2)
        return QStringLiteral("2");
    return QStringLiteral("0");
}

QString TConnectFormModel::GetSID() const { return m_panel.UseSID ? QStringLiteral("0") : QStringLiteral("1"); }

QString TConnectFormModel::GetDatabase(bool AShorDirectConnect) const
{
    const TLogonPanel& p = m_panel;
    if (p.ConnectionType == 2) {
        if (p.DBService.isEmpty() || p.Context.isEmpty())
            return {};
        return QStringLiteral("CN=") + p.DBService + QLatin1Char(',') + p.Context;
    }
    if (p.ConnectionType == 1) {
        if (p.HostName.isEmpty() || p.Port.isEmpty() || p.ServiceName.isEmpty())
            return {};
        if (AShorDirectConnect)
            return p.HostName + QLatin1Char(':') + p.Port + QLatin1Char('/') +
                   (p.UseSID ? QStringLiteral("SID") : QStringLiteral("SN")) + QLatin1Char('/') + p.ServiceName;
        return QStringLiteral("(DESCRIPTION=(ADDRESS_LIST=(ADDRESS=(PROTOCOL=TCP)(HOST=%1)(PORT=%2)))(CONNECT_DATA=(%3)))")
            .arg(p.HostName, p.Port,
                 (p.UseSID ? QStringLiteral("SID") : QStringLiteral("SERVICE_NAME")) + QLatin1Char('=') + p.ServiceName);
    }
    return p.Alias;
}

bool TConnectFormModel::UpdateActions() const
{
    return !m_panel.UserName.trimmed().isEmpty() && !GetDatabase(true).trimmed().isEmpty();
}

void TConnectFormModel::ResetLogonPanel()
{
    m_panel.UserName.clear();
    m_panel.SavePassword = false;
    m_panel.Password.clear();
    m_panel.Alias.clear();
    m_panel.ConnectAs = 0;
    m_panel.DBType = m_types.empty() ? -1 : 0;
    m_panel.AutoLogin = false;
    m_panel.OracleHome = m_dm.client().currentHomeName();
    m_panel.OCIDLL = m_dm.client().currentOCILibrary();
    LogonOptions() = TLogonOptions();
}

void TConnectFormModel::SetUserName(const QString& v)
{
    m_panel.UserName = v;
    FailedLogonCount() = 0;
}

void TConnectFormModel::SetAlias(const QString& v)
{
    m_panel.Alias = v;
    FailedLogonCount() = 0;
}

void TConnectFormModel::SetDBType(int index)
{
    m_panel.DBType = index;
    FailedLogonCount() = 0;
}

void TConnectFormModel::SetConnectionType(int type) { m_panel.ConnectionType = std::clamp(type, 0, 2); }

QChar TConnectFormModel::UserNameKey(int selStart, int selLength, QChar key) const
{
    UpperLogonNameKey(m_panel.UserName, selStart, selLength, key);
    return key;
}

void TConnectFormModel::setComboValue(QString& text, const QStringList& items, const QString& value)
{
    text.clear();
    if (value.isEmpty())
        return;
    const int at = int(items.indexOf(value));
    text = at >= 0 ? items[at] : value;
}

void TConnectFormModel::fillAliases(bool ignoreErrors)
{
    try {
        m_panel.Aliases = m_dm.client().serviceNames();
    } catch (const std::exception& e) {
        if (ignoreErrors)
            return;
        const auto* own = dynamic_cast<const rtl::Exception*>(&e);
        AppMessageBox(own ? own->message() : QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
}

void TConnectFormModel::switchClientWhenDifferent()
{
    OracleClient& c = m_dm.client();
    if (m_panel.OracleHome != c.currentHomeName() ||
        (!m_panel.OCIDLL.isEmpty() && m_panel.OCIDLL != c.currentOCILibrary()))
        SelectOracleClient(c, StartupOracleHomeName, StartupOCIDLL, m_panel.OracleHome, m_panel.OCIDLL);
}

// ---- DB types -------------------------------------------------------------------------------

std::vector<TDBTypeItem> ReadDBTypeItems()
{
    std::vector<TDBTypeItem> types;
    TQkIniFile* ini = DBTypesIniFile();
    if (!ini)
        return types;
    rtl::StringList sections;
    ini->ReadSections(&sections);
    for (int i = 0; i < sections.count(); ++i) {
        const QString s = sections[i];
        auto t = std::make_unique<TDBType>(ini->ReadString(s, QStringLiteral("Name"), QString()));
        t->SetTextColor(ini->ReadInteger(s, QStringLiteral("TextColor"), clWindowText));
        t->SetBGColor(ini->ReadInteger(s, QStringLiteral("BGColor"), clWindow));
        t->SetConfirmDML(ini->ReadBool(s, QStringLiteral("ConfirmDML"), false));
        t->SetConfirmDDL(ini->ReadBool(s, QStringLiteral("ConfirmDDL"), false));
        t->Modified = false;
        types.push_back({s, std::move(t)});
    }
    return types;
}

void TConnectFormModel::LoadDBTypes()
{
    FreeDBTypes();
    m_types = ReadDBTypeItems();
}

void TConnectFormModel::FreeDBTypes() { m_types.clear(); }

TDBType* TConnectFormModel::FindDBType(const QString& name) const
{
    for (const TDBTypeItem& i : m_types)
        if (i.Type && i.Type->Name() == name)
            return i.Type.get();
    return nullptr;
}

TDBType* TConnectFormModel::SelectedDBType() const
{
    const int i = m_panel.DBType;
    return i >= 0 && i < int(m_types.size()) ? m_types[size_t(i)].Type.get() : nullptr;
}

// ---- logon ----------------------------------------------------------------------------------

bool TConnectFormModel::Connect()
{
    m_panel.Status = PickLangText(QStringLiteral("Connecting.../Соединение.../"));
    notify();
    bool focus = false;
    bool ok = false;
    const TDBType none{QString()};
    try {
        try {
            const TDBType* type = SelectedDBType();
            ok = m_dm.DoConnect(m_panel.UserName, m_panel.Password, GetDatabase(false), GetDatabase(true),
                                ConnectAsModes().value(m_panel.ConnectAs), m_panel.OracleHome, type ? *type : none,
                                focus, true);
        } catch (const EOracleError&) {
            throw;
        } catch (const rtl::Exception& e) {
            throw EOracleError(0, e.message());
        } catch (const std::exception& e) {
            throw EOracleError(0, QString::fromUtf8(e.what()));
        }
    } catch (const EOracleError& e) {
        m_panel.Status.clear();
        try {
            m_dm.osMain().LogOff();
        } catch (...) {
        }
        m_passwordFocus = focus;
        notify();
        DecreaseLogonRetries(e, true);
        return m_result != TResult::None;
    }
    if (!ok)
        return false;
    if (LogonOptions().SaveLastConnections) {
        const bool keepHomes = !m_panel.OracleHomeEnabled;
        TConnectionInfo info;
        info.LoadFromLogonPanel(*this);
        InsertCurrentConnection(info, rtl::Now());
        m_list.Options.SaveLastConnections = true;
        m_list.Options.LastConnectionCnt = LogonOptions().LastConnectionCnt;
        m_list.WriteLastConnections(keepHomes);
    }
    m_panel.Status.clear();
    m_result = TResult::Ok;
    notify();
    if (Close)
        Close(m_result);
    return true;
}

void TConnectFormModel::DecreaseLogonRetries(const EOracleError& E, bool AShowLeftAttempts)
{
    if (!AShowLeftAttempts || !E.message().contains(QLatin1String("01017")))
        throw EOracleError(E.errorCode(), E.message());
    ++FailedLogonCount();
    const int retries = LogonOptions().LogonRetries;
    const QString text = E.message() + QStringLiteral("\r\r") + QString::number(retries - int(FailedLogonCount())) +
                         QLatin1Char(' ') + PickLangText(QStringLiteral("attempt(s) left/попыт(ок, ка) осталось/"));
    if (FailedLogonCount() < retries)
        throw EOracleError(E.errorCode(), text);
    AppMessageBox(text, mtError, mbOKOnly);
    m_result = TResult::Cancel;
    if (Close)
        Close(m_result);
}

// ---- options, LDAP --------------------------------------------------------------------------

void TConnectFormModel::OptionsClick()
{
    switchClientWhenDifferent();
    const bool confirmed = ShowConnectionOptions ? ShowConnectionOptions(StartupOracleHomeName, StartupOCIDLL)
                                                 : tw::ShowConnectionOptions(m_dm, StartupOracleHomeName, StartupOCIDLL);
    if (!confirmed) {
        notify();
        return;
    }
    const QString noted = m_panel.Alias;
    LoadLDAPServers();
    m_panel.Aliases.clear();
    m_panel.Alias.clear();
    if (LogonOptions().BuildAliases)
        fillAliases(false);
    if (m_panel.Aliases.contains(noted))
        m_panel.Alias = noted;
    OracleClient& c = m_dm.client();
    m_panel.OracleHome = c.currentHomeName();
    m_panel.OCIDLL = c.currentOCILibrary();
    notify();
}

void TConnectFormModel::LoadLDAPServers()
{
    m_panel.LDAPServers.clear();
    OracleClient& c = m_dm.client();
    if (!c.loaded())
        return;
    const QString ora = QFileInfo(c.tnsNamesPath()).absolutePath() + QStringLiteral("/ldap.ora");
    if (c.tnsNamesPath().isEmpty() || !QFileInfo::exists(ora))
        return;
    rtl::StringList lines;
    LoadStringsRetrying(lines, ora);
    QStringList forContext = lines.toQStringList();
    QStringList servers = forContext;
    FLDAPDefaultAdminContext = LDAPTools::GetDefaultAdminContext(&forContext);
    if (LDAPTools::GetServerList(&servers))
        m_panel.LDAPServers << servers;
}

void TConnectFormModel::LDAPServerSelected(const QString& server)
{
    m_panel.LDAPServer = server;
    const QString noted = m_panel.Context;
    QStringList list;
    if (!server.isEmpty() && LDAPTools::GetContextList(&list, FLDAPDefaultAdminContext, server)) {
        m_panel.Contexts = list;
        m_panel.Context = list.contains(noted) ? noted : list.value(0);
    }
    notify();
}

void TConnectFormModel::RefreshDBServices()
{
    const QString noted = m_panel.DBService;
    if (m_panel.LDAPServer.isEmpty() || m_panel.Context.isEmpty()) {
        m_panel.DBService.clear();
        notify();
        return;
    }
    QStringList list;
    if (LDAPTools::GetDBList(&list, m_panel.LDAPServer, m_panel.Context)) {
        m_panel.DBServices = list;
        m_panel.DBService = list.contains(noted) ? noted : list.value(0);
    } else {
        m_panel.DBService.clear();
    }
    notify();
}

// ---- list -----------------------------------------------------------------------------------

void TConnectFormModel::focusRow(int row) { m_focused = row >= 0 && row < m_list.Count() ? row : -1; }

void TConnectFormModel::DeselectAll() { m_selected.clear(); }

void TConnectFormModel::SetSelection(const QList<int>& rows, int focused)
{
    m_selected.clear();
    for (int r : rows)
        if (r >= 0 && r < m_list.Count() && !m_selected.contains(r))
            m_selected.append(r);
    focusRow(focused);
    LoadPanelFromRow(m_focused);
    notify();
}

void TConnectFormModel::SelectRow(int row, bool extend)
{
    if (row < 0 || row >= m_list.Count())
        return;
    if (!extend)
        m_selected.clear();
    m_selected.removeAll(row);
    m_selected.append(row);
    focusRow(row);
    LoadPanelFromRow(m_focused);
    notify();
}

void TConnectFormModel::InsertCurrentConnection(const TConnectionInfo& info, rtl::TDateTime when)
{
    TLastConnectionRow row;
    row.UserName = info.UserName;
    QStringList& v = row.Columns;
    OracleClient& c = m_dm.client();
    v[lcDatabase] = info.Database;
    v[lcTime] = DateTimeToTimeText(when);
    v[lcConnectAs] = info.ConnectAs;
    v[lcDBType] = info.DBType;
    v[lcOracleHome] = c.currentHomeName();
    v[lcAutoLogin] = info.AutoLogin;
    v[lcPassword] = info.Password;
    v[lcSavePassword] = info.SavePassword ? QStringLiteral("-1") : QStringLiteral("0");
    v[lcOCIDLL] = c.currentOCILibrary();
    v[lcConnectionType] = info.ConnectionType;
    v[lcTNSDBName] = info.TNSDBName;
    v[lcHostName] = info.HostName;
    v[lcPort] = info.Port;
    v[lcSID] = info.SID;
    v[lcServiceName] = info.ServiceName;
    v[lcLDAPServer] = info.LDAPServer;
    v[lcContext] = info.Context;
    v[lcDBService] = info.DBService;
    QList<TLastConnectionRow>& rows = m_list.Rows();
    rows.prepend(row);
    m_selected = {0};
    m_focused = 0;
    for (int i = int(rows.size()) - 1; i >= 1; --i)
        if (info.SameConnection(&rows[i]))
            rows.removeAt(i);
}

void TConnectFormModel::LoadPanelFromRow(int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= m_list.Count() || m_list.Rows()[rowIndex].Columns.size() < 8) {
        ResetLogonPanel();
        return;
    }
    const TLastConnectionRow row = m_list.Rows()[rowIndex];
    auto col = [&](int i) { return row.column(i); };
    m_panel.UserName = row.UserName;
    m_panel.Password = col(lcPassword).isEmpty() ? QString() : UnscramblePassword(col(lcPassword));
    m_panel.SavePassword = !col(lcSavePassword).isEmpty() && textToBool(col(lcSavePassword));
    m_panel.ConnectAs = std::max(0, int(ConnectAsModes().indexOf(col(lcConnectAs))));
    m_panel.DBType = m_types.empty() ? -1 : 0;
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_types[i].Text == col(lcDBType)) {
            m_panel.DBType = int(i);
            break;
        }
    OracleClient& c = m_dm.client();
    if (m_dm.osMain().Connected()) {
        m_panel.OracleHomeEnabled = false;
    } else {
        m_panel.OracleHomeEnabled = true;
        if (col(lcOracleHome) != c.currentHomeName() ||
            (!col(lcOCIDLL).isEmpty() && col(lcOCIDLL) != c.currentOCILibrary()))
            SelectOracleClient(c, StartupOracleHomeName, StartupOCIDLL, col(lcOracleHome), col(lcOCIDLL));
    }
    m_panel.OracleHome = c.currentHomeName();
    m_panel.OCIDLL = c.currentOCILibrary();
    if (LogonOptions().BuildAliases)
        fillAliases(false);
    else
        m_panel.Aliases.clear();
    LoadLDAPServers();
    const QString type = col(lcConnectionType);
    if (type == QLatin1String("1")) {
        m_panel.HostName = col(lcHostName);
        m_panel.Port = col(lcPort);
        m_panel.UseSID = col(lcSID) != QLatin1String("1");
        m_panel.ServiceName = col(lcServiceName);
        m_panel.ConnectionType = 1;
    } else if (type == QLatin1String("2")) {
        setComboValue(m_panel.LDAPServer, m_panel.LDAPServers, col(lcLDAPServer));
        setComboValue(m_panel.Context, m_panel.Contexts, col(lcContext));
        setComboValue(m_panel.DBService, m_panel.DBServices, col(lcDBService));
        m_panel.ConnectionType = 2;
    } else {
        setComboValue(m_panel.Alias, m_panel.Aliases, col(lcTNSDBName));
        m_panel.ConnectionType = 0;
    }
    AutoLoginClicked(col(lcAutoLogin) == QLatin1String("*"));
    FailedLogonCount() = 0;
}

void TConnectFormModel::DeleteSelectedRows()
{
    QList<TLastConnectionRow>& rows = m_list.Rows();
    QList<int> doomed = m_selected;
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    const int focused = m_focused;
    int newFocus = focused;
    for (int i : doomed) {
        if (i < 0 || i >= rows.size())
            continue;
        rows.removeAt(i);
        if (newFocus > i)
            --newFocus;
        else if (newFocus == i)
            newFocus = -2; // the focused row went: its place takes over
    }
    if (newFocus == -2)
        newFocus = std::min(focused - int(std::count_if(doomed.begin(), doomed.end(), [&](int i) { return i < focused; })),
                            int(rows.size()) - 1);
    m_selected.clear();
    focusRow(newFocus);
    if (m_focused >= 0)
        m_selected.append(m_focused);
    LoadPanelFromRow(m_focused);
    m_list.Options.SaveLastConnections = LogonOptions().SaveLastConnections;
    m_list.WriteLastConnections(false);
    notify();
}

void TConnectFormModel::ToggleRowAutoLogin(int rowIndex)
{
    if (FLockAutoLoginCount > 0 || rowIndex < 0 || rowIndex >= m_list.Count())
        return;
    ++FLockAutoLoginCount;
    QList<TLastConnectionRow>& rows = m_list.Rows();
    QString mark;
    if (rows[rowIndex].column(lcAutoLogin) != QLatin1String("*")) {
        mark = QStringLiteral("*");
        for (TLastConnectionRow& r : rows)
            if (r.Columns.size() > lcAutoLogin)
                r.Columns[lcAutoLogin].clear();
    }
    while (rows[rowIndex].Columns.size() <= lcAutoLogin)
        rows[rowIndex].Columns.append(QString());
    rows[rowIndex].Columns[lcAutoLogin] = mark;
    TConnectionInfo info;
    info.LoadFromLogonPanel(*this);
    if (info.SameConnection(&rows[rowIndex]))
        m_panel.AutoLogin = !mark.isEmpty();
    --FLockAutoLoginCount;
    notify();
}

void TConnectFormModel::AutoLoginClicked(bool checked)
{
    m_panel.AutoLogin = checked;
    if (FLockAutoLoginCount > 0)
        return;
    ++FLockAutoLoginCount;
    if (!m_selected.isEmpty()) {
        TConnectionInfo info;
        info.LoadFromLogonPanel(*this);
        QList<TLastConnectionRow>& rows = m_list.Rows();
        const int last = m_selected.last();
        if (last >= 0 && last < rows.size() && info.SameConnection(&rows[last]) && rows[last].Columns.size() > lcAutoLogin) {
            rows[last].Columns[lcAutoLogin] = info.AutoLogin;
            if (info.AutoLogin == QLatin1String("*"))
                for (int i = 0; i < rows.size(); ++i)
                    if (i != last && rows[i].Columns.size() > lcAutoLogin)
                        rows[i].Columns[lcAutoLogin].clear();
        }
    }
    --FLockAutoLoginCount;
}

void TConnectFormModel::ListClicked(int section)
{
    if (section == lsAuto && m_focused >= 0)
        ToggleRowAutoLogin(m_focused);
}

void TConnectFormModel::ListDoubleClicked()
{
    if (m_focused >= 0)
        Connect();
}

QStringList TConnectFormModel::AssignableDBTypes() const
{
    QStringList names;
    for (const TDBTypeItem& i : m_types)
        names << (i.Type ? i.Type->Name() : i.Text);
    return names;
}

void TConnectFormModel::AssignDBType(int typeIndex)
{
    if (typeIndex < 0 || typeIndex >= int(m_types.size()) || !m_types[size_t(typeIndex)].Type)
        return;
    const QString name = m_types[size_t(typeIndex)].Type->Name();
    QList<TLastConnectionRow>& rows = m_list.Rows();
    for (int i : m_selected)
        if (i >= 0 && i < rows.size() && rows[i].Columns.size() > lcDBType)
            rows[i].Columns[lcDBType] = name;
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_types[i].Text == name) {
            m_panel.DBType = int(i);
            break;
        }
    m_list.Options.SaveLastConnections = LogonOptions().SaveLastConnections;
    m_list.WriteLastConnections(false);
    notify();
}

void TConnectFormModel::SelectConnectionRow(const QString& user, const QString& database, const QString& connectAs)
{
    m_selected.clear();
    const QList<TLastConnectionRow>& rows = m_list.Rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].UserName == user && rows[i].column(lcDatabase) == database &&
            rows[i].column(lcConnectAs) == connectAs) {
            m_selected.append(i);
            m_focused = i;
            return;
        }
}

// ---- sorting --------------------------------------------------------------------------------

ui::TSortRow TConnectFormModel::SortRowOf(const TLastConnectionRow& r)
{
    ui::TSortRow s;
    s.Texts << r.UserName << r.Columns;
    return s;
}

void TConnectFormModel::sortWith(const ui::TSortList& order)
{
    if (order.isEmpty())
        return;
    QList<TLastConnectionRow>& rows = m_list.Rows();
    std::vector<int> idx(size_t(rows.size()));
    std::iota(idx.begin(), idx.end(), 0);
    std::vector<ui::TSortRow> keys;
    for (const TLastConnectionRow& r : rows)
        keys.push_back(SortRowOf(r));
    std::stable_sort(idx.begin(), idx.end(),
                     [&](int a, int b) { return ui::ListSortCompareByText(order, keys[size_t(a)], keys[size_t(b)]) < 0; });
    QList<TLastConnectionRow> sorted;
    int focused = -1;
    for (size_t i = 0; i < idx.size(); ++i) {
        sorted.append(rows[idx[i]]);
        if (idx[i] == m_focused)
            focused = int(i);
    }
    rows = sorted;
    m_focused = focused;
    SelectConnectionRow(m_panel.UserName, m_panel.Alias, ConnectAsModes().value(m_panel.ConnectAs));
}

void TConnectFormModel::SortRows(bool ATimeOrder)
{
    if (ATimeOrder) {
        ui::TSortList byTime;
        ui::ListSortFromString(byTime, QStringLiteral("2-DESC"));
        sortWith(byTime);
    } else {
        sortWith(FConnectionsSortList);
    }
    notify();
}

void TConnectFormModel::HeaderClicked(int section)
{
    ui::ListSortToggleEntry(FConnectionsSortList, section);
    SortRows(false);
}

void TConnectFormModel::SortBy(int section, bool ascending)
{
    if (section < 0 || section >= lsCount)
        return;
    ResetSorting();
    ui::ListSortToggleEntry(FConnectionsSortList, section, ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    SortRows(false);
}

void TConnectFormModel::ResetSorting()
{
    for (int i = 0; i < lsCount; ++i)
        ui::ListSortToggleEntry(FConnectionsSortList, i, QStringLiteral("RES"));
    SortRows(false);
}

bool TConnectFormModel::OpensLookup(QChar c)
{
    return c == QLatin1Char('"') || c.isDigit() || c.toUpper() != c.toLower();
}

int TConnectFormModel::LookupRow(const QString& text) const
{
    const QList<TLastConnectionRow>& rows = m_list.Rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].UserName.startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

// ---- columns --------------------------------------------------------------------------------

void TConnectFormModel::MoveSection(int section, int pos)
{
    if (section < 0 || section >= lsCount)
        return;
    pos = std::clamp(pos, 0, lsCount - 1);
    // Positions may be inconsistent after a bad file: rebuild by sorting.
    std::vector<int> bySlot(lsCount);
    std::iota(bySlot.begin(), bySlot.end(), 0);
    std::stable_sort(bySlot.begin(), bySlot.end(), [this](int a, int b) { return SectionPos[a] < SectionPos[b]; });
    bySlot.erase(std::find(bySlot.begin(), bySlot.end(), section));
    bySlot.insert(bySlot.begin() + pos, section);
    for (int i = 0; i < lsCount; ++i)
        SectionPos[bySlot[size_t(i)]] = i;
}

QString TConnectFormModel::CellText(int rowIndex, int section) const
{
    if (rowIndex < 0 || rowIndex >= m_list.Count())
        return {};
    const TLastConnectionRow& r = m_list.Rows()[rowIndex];
    if (section == lsUser)
        return r.UserName;
    if (section == lsAuto)
        return {};
    const QString t = r.column(section - 1);
    if (section == lsTime) {
        if (t.isEmpty())
            return {};
        try {
            // Preferences not read yet (blank pictures): the locale's form.
            const QString format = GetPrefDateTimeFormat(true, false, QStringLiteral(" "));
            return format.trimmed().isEmpty() ? rtl::DateTimeToStr(TimeTextToDateTime(t))
                                              : rtl::FormatDateTime(format, TimeTextToDateTime(t));
        } catch (const std::exception&) {
            return t;
        }
    }
    return t;
}

bool TConnectFormModel::GreyedHome(int rowIndex) const
{
    return !m_panel.OracleHomeEnabled && CellText(rowIndex, lsOracleHome) != QLatin1String("(Unassigned)");
}

// ---- settings -------------------------------------------------------------------------------

QString TConnectFormModel::SettingsFileName()
{
    const QString folder = WorkspaceTempFolder.isEmpty() ? CurrentWorkspaceTempFolder() : WorkspaceTempFolder;
    return QDir(folder).filePath(kWorkspaceIni);
}

void TConnectFormModel::LoadDialogSettings()
{
    TQkIniFile ini(SettingsFileName());
    ini.SetNotNeedUpdate(true);
    auto centredLeft = [&] { return WorkArea.left() + (WorkArea.width() - Bounds.width()) / 2; };
    auto centredTop = [&] { return WorkArea.top() + (WorkArea.height() - Bounds.height()) / 2; };
    if (!ini.SectionExists(kDBConnectKey)) {
        Bounds.moveTo(centredLeft(), centredTop());
        return;
    }
    const QString k = kDBConnectKey;
    auto has = [&](const char* n) { return ini.ValueExists(k, QLatin1String(n)); };
    auto integer = [&](const char* n) { return ini.ReadInteger(k, QLatin1String(n), 0); };
    if (has("Width"))
        Bounds.setWidth(integer("Width"));
    if (has("Height"))
        Bounds.setHeight(integer("Height"));
    Bounds.moveTo(has("Left") ? integer("Left") : centredLeft(), has("Top") ? integer("Top") : centredTop());
    const QString home = ini.ReadString(k, QStringLiteral("ORACLE_HOME"), QString());
    const QString oci = ini.ReadString(k, QStringLiteral("OCI_DLL"), QString());
    if (!home.isEmpty() && !oci.isEmpty()) {
        m_panel.OracleHome = home;
        m_panel.OCIDLL = oci;
    }
    TLogonOptions& o = LogonOptions();
    if (has("BuildAliases"))
        o.BuildAliases = ini.ReadBool(k, QStringLiteral("BuildAliases"), o.BuildAliases);
    if (has("SaveLastConnections"))
        o.SaveLastConnections = ini.ReadBool(k, QStringLiteral("SaveLastConnections"), o.SaveLastConnections);
    if (has("LastConnectionCnt"))
        o.LastConnectionCnt = integer("LastConnectionCnt");
    if (has("LogonRetries"))
        o.LogonRetries = quint8(integer("LogonRetries"));
    if (ini.ValueExists(kDBConnectListKey, QStringLiteral("Sort")))
        ui::ListSortFromString(FConnectionsSortList, ini.ReadString(kDBConnectListKey, QStringLiteral("Sort"), QString()));
    for (int s : kStoredOrder) {
        const QString name = SectionKeyPrefix(s) + QStringLiteral("Width");
        if (ini.ValueExists(kDBConnectColumnsKey, name))
            SectionWidth[s] = ini.ReadInteger(kDBConnectColumnsKey, name, SectionWidth[s]);
    }
    for (int s : kStoredOrder) {
        const QString name = SectionKeyPrefix(s) + QStringLiteral("Pos");
        if (ini.ValueExists(kDBConnectColumnsKey, name))
            MoveSection(s, ini.ReadInteger(kDBConnectColumnsKey, name, SectionPos[s]));
    }
}

void TConnectFormModel::SaveDialogSettings()
{
    QDir().mkpath(QFileInfo(SettingsFileName()).absolutePath());
    TQkIniFile ini(SettingsFileName());
    const QString k = kDBConnectKey;
    ini.WriteInteger(k, QStringLiteral("Left"), Bounds.left());
    ini.WriteInteger(k, QStringLiteral("Top"), Bounds.top());
    ini.WriteInteger(k, QStringLiteral("Width"), Bounds.width());
    ini.WriteInteger(k, QStringLiteral("Height"), Bounds.height());
    ini.WriteString(k, QStringLiteral("ORACLE_HOME"), m_dm.client().currentHomeName());
    ini.WriteString(k, QStringLiteral("OCI_DLL"), m_dm.client().currentOCILibrary());
    const TLogonOptions& o = LogonOptions();
    ini.WriteBool(k, QStringLiteral("BuildAliases"), o.BuildAliases);
    ini.WriteBool(k, QStringLiteral("SaveLastConnections"), o.SaveLastConnections);
    ini.WriteInteger(k, QStringLiteral("LastConnectionCnt"), o.LastConnectionCnt);
    ini.WriteInteger(k, QStringLiteral("LogonRetries"), o.LogonRetries);
    ini.WriteString(kDBConnectListKey, QStringLiteral("Sort"), ui::ListSortToString(FConnectionsSortList));
    for (int s : kStoredOrder) {
        ini.WriteInteger(kDBConnectColumnsKey, SectionKeyPrefix(s) + QStringLiteral("Width"), SectionWidth[s]);
        ini.WriteInteger(kDBConnectColumnsKey, SectionKeyPrefix(s) + QStringLiteral("Pos"), SectionPos[s]);
    }
    ini.Close();
}

} // namespace tw
