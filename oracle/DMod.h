#pragma once
// The data module of the program's one interactive Oracle session: logon
// and logoff, the connection's captions, the dictionary view prefix, the
// keep-alive timer and the reconnect offer after a fatal Oracle error.
#include "app/DBTypes.h"
#include "oracle/OracleSession.h"
#include "oracle/SessionHost.h"

#include <QString>
#include <QTimer>

namespace tw {

class OracleClient;

// The client in effect when the logon dialog was first opened.
extern QString StartupOracleHomeName;
extern QString StartupOCIDLL;

class TDM;
// The program's data module, registered by the start-up; null before.
TDM* DataModule();
void SetDataModule(TDM* dm);

class TDM {
public:
    // Neither the session, the host nor the client is owned; null host or
    // client: a headless host of its own, the process-wide client.
    explicit TDM(OracleSession& session, SessionHost* host = nullptr, OracleClient* client = nullptr);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    OracleSession& osMain() { return m_session; }
    SessionHost& host() { return *m_host; }
    OracleClient& client() { return *m_client; }

    bool DoConnect(const QString& AUserName, const QString& APassword, const QString& ADatabase,
                   const QString& AShortDatabaseName, const QString& AConnAs, const QString& AHome,
                   const TDBType& ADBType, bool& APasswordFocus, bool ATryError);
    void DisconnectFromDatabase(bool ASilent);
    void ShowConnectionDialog();
    void ConfirmReconnect(const QString& AErrorMessage, const QString& AOracleErrorCode);
    void OnSessionConnect();
    void OnSessionDisconnect();
    void RememberStartupOracleClient();

    QString ConnectionString() const;
    QString OracleVersion();
    QString SysViewPrefix() const;
    const TDBType& DBType() const { return m_dbType; }
    TDBType& DBType() { return m_dbType; }
    QString LastDisconnectedHomeName() const { return m_lastDisconnectedHomeName; }
    void SetLastDisconnectedHomeName(const QString& v) { m_lastDisconnectedHomeName = v; }
    QTimer& KeepConnectionTimer() { return m_keepConnectionTimer; }

    bool HasDBARole() const { return m_hasDBARole; }
    bool HasSelectCatalogRole() const { return m_hasSelectCatalogRole; }
    bool HasSelectAnyDictionaryPriv() const { return m_hasSelectAnyDictionaryPriv; }
    bool WaitingForReconnect() const { return m_waitingForReconnect; }
    bool DisconnectInProgress() const { return m_disconnectInProgress; }

    // One tick of the keep-alive timer; errors other than Oracle errors and
    // "Not logged on" reach the caller.
    void KeepAliveTick();

    // The object a script creates; line 0-based, column 1-based.
    static bool GetObjectInfoFromSQL(const QString& ASql, QString& AOwner, QString& AName, QString& AType,
                                     int& AObjectTypeStartLine, int& AObjectTypeStartPos);

private:
    void AfterConnect();
    void AfterLogOn();
    bool HasRole(const QString& role);
    bool HasSessionPrivilege(const QString& privilege);
    bool ReconnectSession(QString& failedMessage);
    void SetupKeepAliveTimer();

    OracleSession& m_session;
    SessionHost m_ownHost;
    SessionHost* m_host;
    OracleClient* m_client;

    QString m_oracleVersion;
    TDBType m_dbType{QString()};
    QString m_lastDisconnectedHomeName;
    QTimer m_keepConnectionTimer;
    bool m_hasDBARole = false;
    bool m_hasSelectCatalogRole = false;
    bool m_hasSelectAnyDictionaryPriv = false;
    bool m_waitingForReconnect = false;
    bool m_disconnectInProgress = false;
};

} // namespace tw
