#include "SessionTestSupport.h"

#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace tw;
using namespace sessiontest;

namespace {

// A double that expects what every logon runs.
struct Fixture {
    StateGuard state;
    LogCapture log;
    ScriptedPresenter presenter;
    TestHost host;
    OracleClient client;
    OracleSessionDouble session;
    TDM dm{session, &host, &client};
    TDBType type{QStringLiteral("Development")};
    bool focus = false;

    Fixture()
    {
        session.setConnected(false);
        session.setStrict(true);
        session.addUser("SCOTT", "tiger", "DB1");
        session.allow("DBMS_APPLICATION_INFO.SET_MODULE");
        host.SetDisconnectActionCaption("Disconnect from the database");
    }
    bool connect(const QString& password = QStringLiteral("tiger"), bool tryError = true)
    {
        return dm.DoConnect("SCOTT", password, "DB1", "DB1", "NORMAL", "", type, focus, tryError);
    }
    int connectError(const QString& password = QStringLiteral("tiger"), bool tryError = true, QString* text = nullptr)
    {
        try {
            connect(password, tryError);
        } catch (const EOracleError& e) {
            if (text)
                *text = e.message();
            return e.errorCode();
        }
        return 0;
    }
    QVariantMap bindsOf(const QString& fragment) const
    {
        for (const auto& e : session.executions())
            if (e.sql.contains(fragment))
                return e.binds;
        return {};
    }
    int count(const QString& fragment) const
    {
        int n = 0;
        for (const auto& e : session.executions())
            n += e.sql.contains(fragment);
        return n;
    }
};

} // namespace

TEST(TDM, ConnectUpdatesCaptionPanelAndStatusBar)
{
    Fixture f;
    ASSERT_TRUE(f.connect());
    EXPECT_EQ(f.host.DisconnectActionCaption(), "Disconnect [SCOTT@DB1]");
    EXPECT_EQ(f.host.MainStatusText(MainStatus::Connection), " Connected: SCOTT@DB1");
    EXPECT_EQ(f.host.StatusBarConnectionType(), &f.dm.DBType());
    EXPECT_EQ(f.dm.DBType().Name(), "Development");
    EXPECT_EQ(f.dm.ConnectionString(), "SCOTT@DB1");
    EXPECT_EQ(f.count("SET ROLE ALL"), 0);
    EXPECT_EQ(f.bindsOf("SET_MODULE").value("MODULE_NAME").toString().left(9), "Tarnwell ");
    EXPECT_TRUE(f.session.unexpected().isEmpty());

    // A second connect logs off silently first; the caption keeps its first 10 characters.
    ASSERT_TRUE(f.connect());
    EXPECT_EQ(f.host.DisconnectActionCaption(), "Disconnect [SCOTT@DB1]");

    f.dm.DisconnectFromDatabase(true);
    EXPECT_FALSE(f.session.Connected());
    EXPECT_EQ(f.host.DisconnectActionCaption(), "Disconnect");
    EXPECT_EQ(f.host.MainStatusText(MainStatus::Connection), "");
    EXPECT_EQ(f.host.StatusBarConnectionType(), nullptr);
}

TEST(TDM, DisconnectAsksUnlessSilent)
{
    Fixture f;
    ASSERT_TRUE(f.connect());
    f.presenter.answers = {mrNo};
    f.dm.DisconnectFromDatabase(false);
    EXPECT_TRUE(f.session.Connected());
    ASSERT_EQ(f.presenter.texts.size(), 1);
    EXPECT_EQ(f.presenter.texts.first(),
              "<html>Close the current connection <font nowrap=\"yes\">[SCOTT@DB1] ?</font>\t");
    EXPECT_FALSE(f.dm.DisconnectInProgress());
    f.presenter.answers = {mrYes};
    f.dm.DisconnectFromDatabase(false);
    EXPECT_FALSE(f.session.Connected());
}

TEST(TDM, WrongPasswordFocusesThePasswordBox)
{
    Fixture f;
    ASSERT_TRUE(f.connect());
    QString text;
    EXPECT_EQ(f.connectError("wrong", true, &text), 1017);
    EXPECT_EQ(text, "ORA-01017: invalid username/password; logon denied");
    EXPECT_TRUE(f.focus);
    EXPECT_EQ(f.host.MainStatusText(MainStatus::Connection), "");
    EXPECT_EQ(f.host.DisconnectActionCaption(), "Disconnect");
    EXPECT_TRUE(f.log.contains("ORA-01017"));

    // Without the error handling the error is raised as it came, nothing else changes.
    f.host.SetMainStatus(MainStatus::Connection, "kept");
    EXPECT_EQ(f.connectError("wrong", false), 1017);
    EXPECT_FALSE(f.focus);
    EXPECT_EQ(f.host.MainStatusText(MainStatus::Connection), "Connecting...");
}

TEST(TDM, ExpiredPasswordIsChangedAndLoggedOnAgain)
{
    Fixture f;
    f.session.expirePassword("SCOTT");
    f.host.newPassword = "new";
    ASSERT_TRUE(f.connect());
    EXPECT_EQ(f.session.passwordChanges(), QStringList{"new"});
    EXPECT_EQ(f.host.passwordMessages, QStringList{"1:ORA-28001: the password has expired"});
    EXPECT_EQ(f.host.MainStatusText(MainStatus::Connection), " Connected: SCOTT@DB1");
    EXPECT_EQ(f.session.logons().size(), 2);

    // Cancelled: the error goes on like any other.
    Fixture g;
    g.session.expirePassword("SCOTT");
    EXPECT_EQ(g.connectError(), 28001);
    EXPECT_FALSE(g.focus);
    EXPECT_TRUE(g.session.passwordChanges().isEmpty());
}

TEST(TDM, PasswordAboutToExpireIsOfferedAfterLogon)
{
    Fixture f;
    f.session.setPasswordExpiring("SCOTT");
    f.host.newPassword = "fresh";
    ASSERT_TRUE(f.connect());
    EXPECT_EQ(f.host.passwordMessages.size(), 1);
    EXPECT_TRUE(f.host.passwordMessages.first().startsWith("0:ORA-28002"));
    EXPECT_EQ(f.session.passwordChanges(), QStringList{"fresh"});
}

TEST(TDM, SetRoleAllOnlyWithThePreference)
{
    Fixture f;
    sessionPreferences().SetRoleAll = true;
    f.session.addError("SET ROLE ALL", 1924, "ORA-01924: role 'X' not granted or does not exist  ");
    ASSERT_TRUE(f.connect());
    EXPECT_EQ(f.count("SET ROLE ALL"), 1);
    EXPECT_TRUE(f.log.contains("SET ROLE ALL: ORA-01924: role 'X' not granted or does not exist"));
    EXPECT_TRUE(f.session.Connected());
}

TEST(TDM, RolesAreBoundAndDecideTheViewPrefix)
{
    Fixture f;
    f.session.grantPrivilege("SELECT ANY DICTIONARY");
    ASSERT_TRUE(f.connect());
    QStringList roles;
    for (const auto& e : f.session.executions())
        if (e.sql == "SELECT 1\nFROM SYS.USER_ROLE_PRIVS\nWHERE GRANTED_ROLE = :L_GRANTED_ROLE")
            roles << e.binds.value("L_GRANTED_ROLE").toString();
    EXPECT_EQ(roles, (QStringList{"DBA", "SELECT_CATALOG_ROLE"}));
    EXPECT_EQ(f.bindsOf("SESSION_PRIVS").value("PRIVILEGE").toString(), "SELECT ANY DICTIONARY");
    EXPECT_TRUE(f.dm.HasSelectAnyDictionaryPriv());
    EXPECT_FALSE(f.dm.HasDBARole());

    EXPECT_EQ(f.dm.SysViewPrefix(), "ALL"); // Use DBA views is off
    sessionPreferences().UseDBAViews = true;
    EXPECT_EQ(f.dm.SysViewPrefix(), "DBA");

    Fixture plain;
    sessionPreferences().UseDBAViews = true;
    ASSERT_TRUE(plain.connect());
    EXPECT_EQ(plain.dm.SysViewPrefix(), "ALL");
    plain.session.grantRole("DBA");
    ASSERT_TRUE(plain.connect());
    EXPECT_EQ(plain.dm.SysViewPrefix(), "DBA");
    sessionPreferences().UseDBAViews = false;
    EXPECT_EQ(plain.dm.SysViewPrefix(), "ALL");
}

TEST(TDM, UnattendedLogonFailureIsLoggedWithTheJobText)
{
    Fixture f;
    unattendedRunState().CommandLineRun = true;
    EXPECT_EQ(f.connectError("wrong"), 1017);
    EXPECT_TRUE(f.log.lines.contains(
        "Tarnwell has failed to automatically log on to the database (db name:  DB1, user name:  SCOTT) to be used "
        "for the scheduled job execution.\r\n\r\nError:  ORA-01017: invalid username/password; logon denied"));
}

TEST(TDM, UnresolvedNameFromAFolderWithAParenthesisOnAnOldClient)
{
    Fixture f;
    f.host.programPath = "/opt/Tarnwell (x64)/bin/tarnwell";
    f.client.setClientVersion("10.2");
    f.session.queueLogonError(12154, "ORA-12154: TNS:could not resolve the connect identifier specified");
    QString text;
    EXPECT_EQ(f.connectError("tiger", true, &text), 12154);
    EXPECT_TRUE(text.startsWith("ORA-12154: TNS:could not resolve the connect identifier specified\r\nThe Tarnwell "
                                "installation folder name contains a parenthesis."));
    EXPECT_TRUE(text.endsWith("reinstall Tarnwell in a folder with no parenthesis."));

    for (const char* version : {"11.1", ""}) {
        f.client.setClientVersion(version);
        f.session.queueLogonError(12154, "ORA-12154: TNS:could not resolve the connect identifier specified");
        EXPECT_EQ(f.connectError("tiger", true, &text), 12154);
        EXPECT_EQ(text, "ORA-12154: TNS:could not resolve the connect identifier specified") << version;
    }
    f.client.setClientVersion("10.2");
    f.host.programPath = "/opt/tarnwell/bin/tarnwell";
    f.session.queueLogonError(6413, "ORA-06413: Connection not open.");
    EXPECT_EQ(f.connectError("tiger", true, &text), 6413);
    EXPECT_EQ(text, "ORA-06413: Connection not open.");
}

TEST(TDM, OtherExceptionsPassUntouched)
{
    struct Failing : OracleSessionDouble {
        void LogOn() override { throw std::runtime_error("out of memory"); }
    } session;
    StateGuard state;
    LogCapture log;
    TestHost host;
    OracleClient client;
    TDM dm(session, &host, &client);
    session.setConnected(false);
    bool focus = true;
    EXPECT_THROW(dm.DoConnect("SCOTT", "tiger", "DB1", "DB1", "", "", TDBType(""), focus, true), std::runtime_error);
    EXPECT_FALSE(focus);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(host.MainStatusText(MainStatus::Connection), "Connecting...");
}

TEST(TDM, KeepAliveTimerFollowsThePreferences)
{
    Fixture f;
    sessionPreferences().KeepConnectionAlive = true;
    sessionPreferences().KeepConnectionAliveInterval = 42;
    ASSERT_TRUE(f.connect());
    EXPECT_TRUE(f.dm.KeepConnectionTimer().isActive());
    EXPECT_EQ(f.dm.KeepConnectionTimer().interval(), 42000);
    f.dm.DisconnectFromDatabase(true);
    EXPECT_FALSE(f.dm.KeepConnectionTimer().isActive());
    sessionPreferences().KeepConnectionAlive = false;
    ASSERT_TRUE(f.connect());
    EXPECT_FALSE(f.dm.KeepConnectionTimer().isActive());
}

TEST(TDM, FatalKeepAliveErrorAsksOnceAndReconnects)
{
    Fixture f;
    ASSERT_TRUE(f.connect());
    f.session.addError("SELECT 'X' FROM DUAL", 3113, "ORA-03113: end-of-file on communication channel");
    f.presenter.answers = {mrYes};
    // A second fatal error while the question is open asks nothing.
    f.presenter.whileShown = [&] { f.dm.KeepAliveTick(); };
    const int logonsBefore = int(f.session.logons().size());
    f.dm.KeepAliveTick();
    ASSERT_EQ(f.presenter.texts.size(), 1);
    EXPECT_EQ(f.presenter.texts.first(), "Fatal error: \"ORA-03113: end-of-file on communication channel\".\nDo you "
                                         "want to reconnect the \"SCOTT@DB1\" session?");
    EXPECT_EQ(f.count("SELECT 'X' FROM DUAL"), 2);
    EXPECT_EQ(f.session.logons().size(), logonsBefore + 1);
    EXPECT_TRUE(f.session.Connected());
    EXPECT_TRUE(f.log.contains("\"SCOTT@DB1\" has been reconnected"));
    EXPECT_FALSE(f.dm.WaitingForReconnect());
}

TEST(TDM, ReconnectRefusedOrFailedClosesTheSession)
{
    {
        Fixture f;
        ASSERT_TRUE(f.connect());
        f.presenter.answers = {mrNo};
        f.dm.ConfirmReconnect("ORA-03113: end-of-file on communication channel", "ORA-03113");
        EXPECT_FALSE(f.session.Connected());
        EXPECT_EQ(f.host.logonDialogs, 0);
    }
    {
        // The failed reconnect's own code decides: ORA-03114 offers a new session.
        Fixture f;
        StartupOracleHomeName = "OraHome"; // the client was chosen before
        ASSERT_TRUE(f.connect());
        f.session.queueLogonError(3114, "ORA-03114: not connected to ORACLE");
        f.presenter.answers = {mrYes, mrYes};
        f.dm.ConfirmReconnect("ORA-03113: end-of-file on communication channel", "ORA-03113");
        ASSERT_EQ(f.presenter.texts.size(), 2);
        EXPECT_EQ(f.presenter.texts.at(1), "Fatal error: \"ORA-03114: not connected to ORACLE\".\nOpen a new session?");
        EXPECT_FALSE(f.session.Connected());
        EXPECT_EQ(f.host.logonDialogs, 1);
    }
    {
        Fixture f;
        ASSERT_TRUE(f.connect());
        f.session.queueLogonError(12541, "ORA-12541: TNS:no listener");
        f.presenter.answers = {mrYes};
        f.dm.ConfirmReconnect("ORA-01012: not logged on", "ORA-01012");
        ASSERT_EQ(f.presenter.texts.size(), 2);
        EXPECT_EQ(f.presenter.texts.at(1), "Fatal error: \"ORA-12541: TNS:no listener\".\nSession will be closed immediately.");
        EXPECT_EQ(f.host.logonDialogs, 0);
        EXPECT_TRUE(f.log.contains("ORA-12541: TNS:no listener"));
    }
}

TEST(TDM, KeepAliveHandsNotLoggedOnToTheHandlerAndRaisesOtherErrors)
{
    struct Session : OracleSessionDouble {
        std::function<void()> fail;
        std::unique_ptr<OracleQuery> NewQuery() override
        {
            if (fail)
                fail();
            return OracleSessionDouble::NewQuery();
        }
    } session;
    StateGuard state;
    LogCapture log;
    ScriptedPresenter presenter;
    TestHost host;
    OracleClient client;
    TDM dm(session, &host, &client);
    session.fail = [] { throw rtl::Exception("Not logged on"); };
    dm.KeepAliveTick();
    EXPECT_TRUE(log.contains("Not logged on"));
    EXPECT_EQ(presenter.texts, QStringList{"Not logged on"}); // not fatal: shown
    session.fail = [] { throw rtl::Exception("Access violation"); };
    EXPECT_THROW(dm.KeepAliveTick(), rtl::Exception);
}

TEST(TDM, TimerTicksReachTheApplicationHandler)
{
    Fixture f;
    sessionPreferences().KeepConnectionAlive = true;
    ASSERT_TRUE(f.connect());
    f.session.addError("SELECT 'X' FROM DUAL", 3135, "ORA-03135: connection lost contact");
    f.presenter.answers = {mrNo};
    f.dm.KeepConnectionTimer().setInterval(1);
    QElapsedTimer clock;
    clock.start();
    while (f.presenter.texts.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(f.presenter.texts.size(), 1);
    EXPECT_TRUE(f.presenter.texts.first().startsWith("Fatal error: \"ORA-03135: connection lost contact\"."));
    // Refused: the session is closed and the timer stops.
    EXPECT_FALSE(f.session.Connected());
    EXPECT_FALSE(f.dm.KeepConnectionTimer().isActive());
}
