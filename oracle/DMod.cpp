#include "oracle/DMod.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleErrors.h"

#include "common/AppHooks.h"
#include "common/AppMessages.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ScriptHeader.h"
#include "common/TextFields.h"
#include "platform/rtl/Format.h"

namespace tw {

QString StartupOracleHomeName;
QString StartupOCIDLL;

namespace {

TDM* g_dataModule = nullptr;
const QString kNotLoggedOn = QStringLiteral("Not logged on");

} // namespace

TDM* DataModule()
{
    return g_dataModule;
}

void SetDataModule(TDM* dm)
{
    g_dataModule = dm;
}

TDM::TDM(OracleSession& session, SessionHost* host, OracleClient* client)
    : m_session(session), m_host(host ? host : &m_ownHost), m_client(client ? client : &OracleClient::instance())
{
    m_keepConnectionTimer.setSingleShot(false);
    QObject::connect(&m_keepConnectionTimer, &QTimer::timeout, [this] {
        // The timer's handler is an event handler: what escapes it goes to
        // the application's handler, as any event handler's error would.
        try {
            KeepAliveTick();
        } catch (const std::exception& e) {
            m_host->HandleAppException(*this, e);
        }
    });
    m_session.SetAfterLogOn([this](OracleSession&) { AfterLogOn(); });
}

TDM::~TDM()
{
    if (g_dataModule == this)
        g_dataModule = nullptr;
    m_keepConnectionTimer.stop();
    m_session.SetAfterLogOn({});
    try {
        m_session.LogOff();
    } catch (...) {
    }
}

bool TDM::DoConnect(const QString& AUserName, const QString& APassword, const QString& ADatabase,
                    const QString& AShortDatabaseName, const QString& AConnAs, const QString& AHome,
                    const TDBType& ADBType, bool& APasswordFocus, bool ATryError)
{
    APasswordFocus = false;
    m_dbType.Copy(ADBType);
    if (m_session.Connected())
        DisconnectFromDatabase(true);
    m_client->setCurrentHomeName(AHome);
    m_host->SetMainStatus(MainStatus::Connection, PickLangText(QStringLiteral("Connecting.../Соединение.../")));
    try {
        m_session.SetLogonUsername(AUserName);
        m_session.SetLogonPassword(APassword);
        m_session.SetLogonDatabase(ADatabase);
        m_session.SetDisplayDatabaseName(AShortDatabaseName);
        m_session.SetConnectAs(ConnectAsFromText(AConnAs));
        m_session.LogOn();
        if (m_session.Connected())
            AfterConnect();
    } catch (const EOracleError& e) {
        if (unattendedRunState().CommandLineRun)
            appLogSink().log(
                rtl::Format(PickLangText(QStringLiteral(
                                "%s has failed to automatically log on to the database (db name:  %s, user name:  "
                                "%s) to be used for the scheduled job execution.\r\n\r\nError:  %s/%s потерпел "
                                "неудачу при автоматическом подключении к базе данных (имя БД:  %s, имя "
                                "пользователя:  %s) во время запуска запланированного задания\r\n\r\nОшибка:  %s/")),
                            {QStringLiteral("Tarnwell"), ADatabase, AUserName, e.message()}),
                loglevel::Error);
        else
            appLogSink().log(e.message(), loglevel::Error);
        if (!ATryError)
            throw;
        m_lastDisconnectedHomeName = m_client->currentHomeName();
        const int code = e.errorCode();
        if (code == 12154 || code == 6413) {
            const QString warning = OracleHomeParenthesisWarning(QStringLiteral("Tarnwell"), m_host->ProgramPath());
            if (!warning.isEmpty() && m_client->olderThan(11, 1))
                throw EOracleError(code, e.message() + QStringLiteral("\r\n") + warning);
            throw;
        }
        if (code == 28001) {
            QString newPassword;
            if (m_host->ShowChangePasswordDialog(e.message(), 1, newPassword)) {
                try {
                    m_session.SetPassword(newPassword);
                    m_session.LogOn();
                    if (m_session.Connected())
                        AfterConnect();
                } catch (const EOracleError&) {
                    OnSessionDisconnect();
                    throw;
                }
                return m_session.Connected();
            }
        }
        if (code == 1005 || code == 1017)
            APasswordFocus = true;
        OnSessionDisconnect();
        throw;
    }
    return m_session.Connected();
}

void TDM::AfterConnect()
{
    if (sessionPreferences().SetRoleAll) {
        try {
            auto q = m_session.NewQuery();
            q->SQL() << QStringLiteral("SET ROLE ALL");
            q->Execute();
        } catch (const EOracleError& e) {
            WriteAppLogClass(QStringLiteral("TDM"), QStringLiteral("SET ROLE ALL: ") + e.message().trimmed(), false);
        }
    }
    OnSessionConnect();
    SetupKeepAliveTimer();
    m_session.SetModule(m_host->ProductNameWithVersion(), QString());
}

void TDM::AfterLogOn()
{
    if (m_session.ExpirationMessage().contains(QLatin1String("ORA-28002"))) {
        QString newPassword;
        if (m_host->ShowChangePasswordDialog(m_session.ExpirationMessage(), 0, newPassword))
            m_session.SetPassword(newPassword);
    }
    m_hasDBARole = HasRole(QStringLiteral("DBA"));
    m_hasSelectCatalogRole = HasRole(QStringLiteral("SELECT_CATALOG_ROLE"));
    m_hasSelectAnyDictionaryPriv = HasSessionPrivilege(QStringLiteral("SELECT ANY DICTIONARY"));
}

bool TDM::HasRole(const QString& role)
{
    auto q = m_session.NewQuery();
    q->SQL() << QStringLiteral("SELECT 1") << QStringLiteral("FROM SYS.USER_ROLE_PRIVS")
             << QStringLiteral("WHERE GRANTED_ROLE = :L_GRANTED_ROLE");
    q->DeclareVariable(QStringLiteral("L_GRANTED_ROLE"), OracleVarType::String);
    q->SetVariable(QStringLiteral("L_GRANTED_ROLE"), role);
    q->Execute();
    return !q->Eof();
}

bool TDM::HasSessionPrivilege(const QString& privilege)
{
    try {
        auto q = m_session.NewQuery();
        q->SQL() << QStringLiteral("SELECT COUNT(1) CNT ") << QStringLiteral("  FROM SESSION_PRIVS ")
                 << QStringLiteral(" WHERE PRIVILEGE = :PRIVILEGE ");
        q->DeclareVariable(QStringLiteral("PRIVILEGE"), OracleVarType::String);
        q->SetVariable(QStringLiteral("PRIVILEGE"), privilege);
        q->Execute();
        return !q->Eof() && q->Field(QStringLiteral("CNT")).toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

void TDM::SetupKeepAliveTimer()
{
    const SessionPreferences& p = sessionPreferences();
    m_keepConnectionTimer.setInterval(p.KeepConnectionAliveInterval * 1000);
    if (p.KeepConnectionAlive)
        m_keepConnectionTimer.start();
    else
        m_keepConnectionTimer.stop();
}

void TDM::OnSessionConnect()
{
    m_oracleVersion.clear();
    m_host->SetDisconnectActionCaption(m_host->DisconnectActionCaption().left(10) + QStringLiteral(" [") +
                                       m_session.LogonUsername() + QLatin1Char('@') +
                                       m_session.DisplayDatabaseName() + QLatin1Char(']'));
    m_host->SetStatusBarConnectionType(&m_dbType);
    m_host->SetMainStatus(MainStatus::Connection, QStringLiteral(" Connected: %1@%2")
                                                      .arg(m_session.LogonUsername(), m_session.DisplayDatabaseName()));
}

void TDM::OnSessionDisconnect()
{
    m_oracleVersion.clear();
    m_host->SetDisconnectActionCaption(m_host->DisconnectActionCaption().left(10));
    m_host->SetStatusBarConnectionType(nullptr);
    m_host->SetMainStatus(MainStatus::Connection, QString());
}

void TDM::DisconnectFromDatabase(bool ASilent)
{
    if (!m_session.Connected()) {
        try {
            m_session.LogOff();
        } catch (...) {
        }
        return;
    }
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_disconnectInProgress);
    if (!ASilent) {
        const QString text =
            rtl::Format(QStringLiteral("<html>Close the current connection <font nowrap=\"yes\">[%s@%s] ?</font>\t"),
                        {HTMLEscape(m_session.LogonUsername()), HTMLEscape(m_session.DisplayDatabaseName())});
        if (AppMessageBox(text, mtConfirmation, mbYesNo) != mrYes)
            return;
    }
    m_keepConnectionTimer.stop();
    try {
        m_session.LogOff();
    } catch (...) {
    }
    m_lastDisconnectedHomeName = m_client->currentHomeName();
    OnSessionDisconnect();
}

void TDM::ShowConnectionDialog()
{
    if (StartupOracleHomeName.isEmpty())
        RememberStartupOracleClient();
    DisconnectFromDatabase(true);
    m_host->ShowLogonDialog(*this);
    m_host->RepaintActiveForm();
}

void TDM::RememberStartupOracleClient()
{
    try {
        if (!m_client->loaded())
            InitializeOracleClient(*m_client);
        StartupOracleHomeName = m_client->currentHomeName();
        StartupOCIDLL = m_client->currentOCILibrary();
    } catch (const std::exception& e) {
        AppMessageBox(QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
}

void TDM::KeepAliveTick()
{
    if (!m_session.Connected() || m_disconnectInProgress)
        return;
    try {
        auto q = m_session.NewQuery();
        q->SQL() << QStringLiteral("SELECT 'X' FROM DUAL");
        q->Execute();
    } catch (const EOracleError& e) {
        m_host->HandleAppException(*this, e);
    } catch (const rtl::Exception& e) {
        if (e.message() != kNotLoggedOn)
            throw;
        m_host->HandleAppException(*this, e);
    }
}

bool TDM::ReconnectSession(QString& failedMessage)
{
    try {
        m_session.LogOff();
    } catch (const EOracleError& e) {
        WriteAppLogClass(QStringLiteral("TDM"), e.message().trimmed(), false);
    }
    try {
        m_session.LogOn();
    } catch (const EOracleError& e) {
        failedMessage = e.message();
        WriteAppLogClass(QStringLiteral("TDM"), e.message(), false);
        return false;
    }
    WriteAppLogClass(QStringLiteral("TDM"),
                     rtl::Format(PickLangText(QStringLiteral(
                                     "\"%s\" has been reconnected/Переподключение сеанса \"%s\" прошло успешно/")),
                                 {ConnectionString()}),
                     false);
    return true;
}

void TDM::ConfirmReconnect(const QString& AErrorMessage, const QString& AOracleErrorCode)
{
    if (m_waitingForReconnect || m_disconnectInProgress)
        return;
    m_waitingForReconnect = true;
    bool reconnected = false;
    bool newSession = false;
    try {
        if (!m_host->ApplicationTerminating() &&
            AppMessageDlg(PickLangTextFmt(QStringLiteral("Fatal error: \"%s\".\nDo you want to reconnect the \"%s\" "
                                                         "session?/Фатальная ошибка: \"%s\". Вы хотите "
                                                         "переподключить сеанс \"%s\"?/"),
                                          {AErrorMessage, ConnectionString()}),
                          mtError, mbYesNo) == mrYes) {
            QString failed;
            reconnected = ReconnectSession(failed);
            if (!reconnected) {
                // The failed reconnect's own code decides: a session that is
                // gone may be opened anew, anything else closes it.
                const QString code = ExtractOracleErrorCode(failed);
                if (code == QLatin1String("ORA-03114") || code == QLatin1String("ORA-01012")) {
                    newSession = AppMessageDlg(PickLangTextFmt(QStringLiteral(
                                                                   "Fatal error: \"%s\".\nOpen a new session?/"
                                                                   "Фатальная ошибка: \"%s\". Хотите открыть новый "
                                                                   "сеанс?/"),
                                                               {failed}),
                                               mtError, mbYesNo) == mrYes;
                } else {
                    AppMessageDlg(PickLangTextFmt(QStringLiteral("Fatal error: \"%s\".\nSession will be closed "
                                                                 "immediately./Фатальная ошибка: \"%s\". Сеанс "
                                                                 "будет закрыт немедленно./"),
                                                  {failed}),
                                  mtError, mbOKOnly);
                }
            }
        }
    } catch (...) {
        m_waitingForReconnect = false;
        throw;
    }
    m_waitingForReconnect = false;
    if (!reconnected) {
        DisconnectFromDatabase(true);
        if (newSession && !m_disconnectInProgress)
            ShowConnectionDialog();
    }
}

QString TDM::ConnectionString() const
{
    if (!m_session.Connected())
        return {};
    return m_session.LogonUsername() + QLatin1Char('@') + m_session.DisplayDatabaseName();
}

QString TDM::OracleVersion()
{
    if (m_oracleVersion.isEmpty() && m_session.Connected())
        m_oracleVersion = m_session.ServerVersionChar();
    return m_oracleVersion;
}

QString TDM::SysViewPrefix() const
{
    if (sessionPreferences().UseDBAViews &&
        (m_hasDBARole || m_hasSelectCatalogRole || m_hasSelectAnyDictionaryPriv))
        return QStringLiteral("DBA");
    return QStringLiteral("ALL");
}

bool TDM::GetObjectInfoFromSQL(const QString& ASql, QString& AOwner, QString& AName, QString& AType,
                               int& AObjectTypeStartLine, int& AObjectTypeStartPos)
{
    ScriptHeaderScan scan;
    int line = AObjectTypeStartLine;
    int column = AObjectTypeStartPos;
    const bool found = ParseScriptObjectHeader(ASql, AOwner, AName, AType, line, column, &scan);
    if (!scan.scanned)
        return false; // a PROMPT command: nothing is touched
    // The start position counts over the first p characters of the working
    // text, p being the anchor as found (it may lie before the text's start).
    const QString p = scan.anchor > 0 ? scan.text.left(scan.anchor) : QString();
    AObjectTypeStartLine = CountChar(p, QLatin1Char('\r'));
    const qsizetype lastBreak = qMax(p.lastIndexOf(QLatin1Char('\r')), p.lastIndexOf(QLatin1Char('\n')));
    AObjectTypeStartPos = int(p.size()) - int(lastBreak < 0 ? 0 : lastBreak + 1);
    return found;
}

} // namespace tw
