#include "OracleUiFixture.h"

#include "oracle/OracleSession.h"
#include "ui/text/ListSort.h"

using namespace tw;
using namespace oratest;

namespace {

QString thrownText(TConnectFormModel& m)
{
    try {
        m.Connect();
    } catch (const EOracleError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(ConnectFormModel, ConnectNeedsUserAndDatabaseText)
{
    Env env;
    TConnectFormModel m(env.dm);
    m.Create();
    struct Case {
        const char* what;
        int type;
        QString user, alias, host, port, name, server, context, service;
        bool enabled;
    };
    const Case cases[] = {
        {"blank user", 0, "   ", "DB1", "", "", "", "", "", "", false},
        {"tns", 0, "scott", "DB1", "", "", "", "", "", "", true},
        {"tns without alias", 0, "scott", "  ", "", "", "", "", "", "", false},
        {"direct without port", 1, "scott", "", "h", "", "ORCL", "", "", "", false},
        {"direct", 1, "scott", "", "h", "1521", "ORCL", "", "", "", true},
        {"ldap without context", 2, "scott", "", "", "", "", "srv", "", "ORCL", false},
        {"ldap", 2, "scott", "", "", "", "", "srv", "cn=OracleContext,dc=x", "ORCL", true},
    };
    for (const Case& c : cases) {
        TLogonPanel& p = m.Panel();
        m.SetUserName(c.user);
        m.SetConnectionType(c.type);
        p.Alias = c.alias;
        p.HostName = c.host;
        p.Port = c.port;
        p.ServiceName = c.name;
        p.LDAPServer = c.server;
        p.Context = c.context;
        p.DBService = c.service;
        EXPECT_EQ(m.UpdateActions(), c.enabled) << c.what;
    }
    // The database texts of the three connection types.
    m.SetConnectionType(1);
    m.Panel().HostName = "h";
    m.Panel().Port = "1521";
    m.Panel().ServiceName = "ORCL";
    m.Panel().UseSID = true;
    EXPECT_EQ(m.GetDatabase(true), "h:1521/SID/ORCL");
    EXPECT_EQ(m.GetDatabase(false), "(DESCRIPTION=(ADDRESS_LIST=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1521)))"
                                     "(CONNECT_DATA=(SID=ORCL)))");
    EXPECT_EQ(m.GetSID(), "0");
    m.Panel().UseSID = false;
    EXPECT_EQ(m.GetDatabase(true), "h:1521/SN/ORCL");
    EXPECT_EQ(m.GetConnectionType(), "1");
    m.SetConnectionType(2);
    m.Panel().Context = "cn=OracleContext,dc=x";
    EXPECT_EQ(m.GetDatabase(false), "CN=ORCL,cn=OracleContext,dc=x");
    // The user-name key rule: upper case unless the name is quoted.
    m.SetUserName("sc");
    EXPECT_EQ(m.UserNameKey(2, 0, 'o'), QChar('O'));
    m.SetUserName("\"sc");
    EXPECT_EQ(m.UserNameKey(3, 0, 'o'), QChar('o'));
}

TEST(ConnectFormModel, WrongPasswordsCountDownAndTheLastOneCloses)
{
    Env env;
    TConnectFormModel m(env.dm);
    TConnectFormModel::TResult closedWith = TConnectFormModel::TResult::None;
    m.Close = [&](TConnectFormModel::TResult r) { closedWith = r; };
    m.Create();
    LogonOptions().LogonRetries = 3;
    fillTns(m, "SCOTT", "wrong", "DB1");
    const QString denied = "ORA-01017: invalid username/password; logon denied";
    EXPECT_EQ(thrownText(m), denied + "\r\r2 attempt(s) left");
    EXPECT_EQ(thrownText(m), denied + "\r\r1 attempt(s) left");
    // Editing the user name starts the count again.
    m.SetUserName("SCOTT");
    EXPECT_EQ(thrownText(m), denied + "\r\r2 attempt(s) left");
    EXPECT_EQ(thrownText(m), denied + "\r\r1 attempt(s) left");
    env.presenter.texts.clear();
    EXPECT_EQ(thrownText(m), "<no error>");
    ASSERT_EQ(env.presenter.texts.size(), 1);
    EXPECT_EQ(env.presenter.texts[0], denied + "\r\r0 attempt(s) left");
    EXPECT_EQ(m.Result(), TConnectFormModel::TResult::Cancel);
    EXPECT_EQ(closedWith, TConnectFormModel::TResult::Cancel);
    EXPECT_FALSE(env.session.Connected());
}

TEST(ConnectFormModel, NetworkErrorsNeverCountOrClose)
{
    Env env;
    TConnectFormModel m(env.dm);
    bool closed = false;
    m.Close = [&](TConnectFormModel::TResult) { closed = true; };
    m.Create();
    LogonOptions().LogonRetries = 1;
    fillTns(m, "SCOTT", "tiger", "DB1");
    for (int i = 0; i < 3; ++i) {
        env.session.queueLogonError(12541, "ORA-12541: TNS:no listener");
        EXPECT_EQ(thrownText(m), "ORA-12541: TNS:no listener");
    }
    EXPECT_EQ(FailedLogonCount(), 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(m.Panel().Status.isEmpty());
    // Then the right password logs on and closes with OK.
    EXPECT_TRUE(m.Connect());
    EXPECT_TRUE(closed);
    EXPECT_EQ(m.Result(), TConnectFormModel::TResult::Ok);
    EXPECT_TRUE(env.session.Connected());
}

TEST(ConnectFormModel, SuccessfulLogonPutsTheConnectionFirstAndDropsItsOlderCaseVariant)
{
    Env env;
    env.entry(0, "OTHER", "DB2", {}, "2026121609000000000");
    env.entry(1, "scott", "db1", {{"SavePassword", "0"}}, "2026121608000000000");
    TConnectFormModel m(env.dm);
    m.Create();
    ASSERT_EQ(m.Rows().size(), 2);
    EXPECT_EQ(m.Rows()[0].UserName, "OTHER"); // newest first
    fillTns(m, "SCOTT", "tiger", "DB1");
    m.Panel().SavePassword = true;
    ASSERT_TRUE(m.Connect());
    ASSERT_EQ(m.Rows().size(), 2);
    EXPECT_EQ(m.Rows()[0].UserName, "SCOTT");
    EXPECT_EQ(m.Rows()[1].UserName, "OTHER");
    EXPECT_EQ(env.entryKeys(), (QStringList{"0", "1"}));
    EXPECT_EQ(env.entryValue(0, "UserName"), "SCOTT");
    EXPECT_EQ(env.entryValue(0, "Database"), "DB1");
    EXPECT_EQ(env.entryValue(0, "SavePassword"), "-1");
    const QString stored = env.entryValue(0, "Password2");
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(UnscramblePassword(DecryptStoredPassword(stored)), "tiger");
    EXPECT_EQ(env.entryValue(1, "UserName"), "OTHER");
    const QByteArray file = twtest::readFile(env.registryFile());
    EXPECT_FALSE(file.contains("tiger"));
    EXPECT_FALSE(file.contains(ScramblePassword("tiger").toUtf8()));
    reg::Registry r;
    ASSERT_TRUE(r.OpenKeyReadOnly(kConnectionListKey + "\\0"));
    EXPECT_FALSE(r.ValueExists("Password"));
}

TEST(ConnectFormModel, WithoutSaveLastConnectionsTheRegistryStaysByteIdentical)
{
    Env env;
    env.entry(0, "scott", "db1");
    TConnectFormModel m(env.dm);
    m.Create();
    const QByteArray before = twtest::readFile(env.registryFile());
    LogonOptions().SaveLastConnections = false;
    fillTns(m, "SCOTT", "tiger", "DB1");
    m.Panel().SavePassword = true;
    ASSERT_TRUE(m.Connect());
    EXPECT_EQ(m.Result(), TConnectFormModel::TResult::Ok);
    EXPECT_EQ(twtest::readFile(env.registryFile()), before);
    EXPECT_EQ(m.Rows().size(), 1);
}

TEST(ConnectFormModel, SettingsGoToWorkspaceIniAndComeBack)
{
    Env env;
    {
        TConnectFormModel m(env.dm);
        m.WorkArea = QRect(0, 0, 1920, 1040);
        m.Create();
        // No settings file: centred in the work area with the design size.
        EXPECT_EQ(m.Bounds, QRect((1920 - 789) / 2, (1040 - 499) / 2, 789, 499));
        m.HeaderClicked(lsDatabase);
        m.SectionWidth[lsUser] = 177;
        m.MoveSection(lsDBType, 0);
        m.Bounds = QRect(10, 20, 800, 600);
        LogonOptions().LogonRetries = 5;
        LogonOptions().BuildAliases = false;
        m.Destroy();
    }
    TQkIniFile ini(env.workspaceIni());
    ini.SetNotNeedUpdate(true);
    const QString k = "\\Software\\Tarnwell\\DB Connect";
    for (const char* name : {"Left", "Top", "Width", "Height", "ORACLE_HOME", "OCI_DLL", "BuildAliases",
                             "SaveLastConnections", "LastConnectionCnt", "LogonRetries"})
        EXPECT_TRUE(ini.ValueExists(k, name)) << name;
    EXPECT_EQ(ini.ReadInteger(k, "Left", 0), 10);
    EXPECT_EQ(ini.ReadString(k, "ORACLE_HOME", ""), "dbhome_1");
    EXPECT_EQ(ini.ReadString(k, "OCI_DLL", ""), env.library);
    EXPECT_EQ(ini.ReadString(k + "\\Connection List", "Sort", ""), "2-DESC~1-ASC~");
    for (const char* col : {"LC_AutoCol", "LC_UserCol", "LC_DatabaseCol", "LC_DateTimeCol", "LC_ConnectAsCol",
                            "LC_DBTypeCol", "LC_OracleHomeCol"}) {
        EXPECT_TRUE(ini.ValueExists(k + "\\Connection List\\Columns", QString(col) + "Width")) << col;
        EXPECT_TRUE(ini.ValueExists(k + "\\Connection List\\Columns", QString(col) + "Pos")) << col;
    }
    EXPECT_EQ(ini.ReadInteger(k + "\\Connection List\\Columns", "LC_UserColWidth", 0), 177);

    TConnectFormModel again(env.dm);
    again.Create();
    EXPECT_EQ(again.Bounds, QRect(10, 20, 800, 600));
    EXPECT_EQ(ui::ListSortToString(again.SortList()), "2-DESC~1-ASC~");
    EXPECT_EQ(again.SectionWidth[lsUser], 177);
    EXPECT_EQ(again.SectionPos[lsDBType], 0);
    EXPECT_EQ(again.SectionPos[lsAuto], 1);
    EXPECT_EQ(LogonOptions().LogonRetries, 5);
    EXPECT_FALSE(LogonOptions().BuildAliases);
}

TEST(ConnectFormModel, StoredHomeWithoutLibraryKeepsTheClientsValues)
{
    Env env;
    {
        TQkIniFile ini(env.workspaceIni());
        ini.WriteString("\\Software\\Tarnwell\\DB Connect", "ORACLE_HOME", "elsewhere");
        ini.Close();
    }
    TConnectFormModel m(env.dm);
    m.Create();
    EXPECT_EQ(m.Panel().OracleHome, "dbhome_1");
    EXPECT_EQ(m.Panel().OCIDLL, env.library);
    EXPECT_EQ(env.client.currentHomeName(), "dbhome_1");
    // Only Left stored: Top is centred, the size is the design size.
    {
        TQkIniFile ini(env.workspaceIni());
        ini.WriteInteger("\\Software\\Tarnwell\\DB Connect", "Left", 5);
        ini.Close();
    }
    TConnectFormModel n(env.dm);
    n.WorkArea = QRect(0, 0, 1000, 800);
    n.Create();
    EXPECT_EQ(n.Bounds, QRect(5, (800 - 499) / 2, 789, 499));
}

TEST(ConnectFormModel, RowsFillThePanelAndCarryOneAutoLogonMark)
{
    Env env;
    env.entry(0, "SCOTT", "DB1", {{"Password2", EncryptStoredPassword(ScramblePassword("tiger"))}, {"SavePassword", "-1"}},
              "2026121610000000000");
    env.entry(1, "DIRECT", "h:1521/SID/ORCL",
              {{"ConnectionType", "1"}, {"HostName", "h"}, {"Port", "1521"}, {"SID", "0"}, {"ServiceName", "ORCL"},
               {"ConnectAs", "SYSDBA"}, {"DBType", "Test"}},
              "2026121609000000000");
    env.entry(2, "THIRD", "DB2", {{"AutoLogin", "*"}}, "2026121608000000000");
    TConnectFormModel m(env.dm);
    m.Create();
    ASSERT_EQ(m.Rows().size(), 3);
    // The newest row is selected at opening: its password shows unscrambled.
    EXPECT_EQ(m.Focused(), 0);
    EXPECT_EQ(m.Panel().UserName, "SCOTT");
    EXPECT_EQ(m.Panel().Password, "tiger");
    EXPECT_TRUE(m.Panel().SavePassword);
    EXPECT_EQ(m.Panel().Alias, "DB1");
    EXPECT_FALSE(m.Panel().AutoLogin);

    FailedLogonCount() = 2;
    m.SelectRow(1);
    const TLogonPanel& p = m.Panel();
    EXPECT_EQ(p.ConnectionType, 1);
    EXPECT_TRUE(p.UseSID); // column 13 is not "1"
    EXPECT_EQ(p.HostName, "h");
    EXPECT_EQ(p.Port, "1521");
    EXPECT_EQ(p.ServiceName, "ORCL");
    EXPECT_EQ(ConnectAsModes().value(p.ConnectAs), "SYSDBA");
    EXPECT_EQ(m.DBTypes()[size_t(p.DBType)].Text, "Test");
    EXPECT_TRUE(p.Password.isEmpty());
    EXPECT_EQ(FailedLogonCount(), 0);

    // The Auto cell: marks only this row, the panel's box follows; again unmarks.
    m.ListClicked(lsAuto);
    EXPECT_EQ(m.Rows()[1].column(lcAutoLogin), "*");
    EXPECT_EQ(m.Rows()[2].column(lcAutoLogin), "");
    EXPECT_TRUE(m.Panel().AutoLogin);
    m.ListClicked(lsAuto);
    EXPECT_EQ(m.Rows()[1].column(lcAutoLogin), "");
    EXPECT_FALSE(m.Panel().AutoLogin);
    // The panel's box marks the selected row and clears the others.
    m.SelectRow(0);
    m.AutoLoginClicked(true);
    EXPECT_EQ(m.Rows()[0].column(lcAutoLogin), "*");
    EXPECT_EQ(m.Rows()[2].column(lcAutoLogin), "");
    // A click elsewhere in the row changes no mark.
    m.ListClicked(lsUser);
    EXPECT_EQ(m.Rows()[0].column(lcAutoLogin), "*");

    // A row with fewer than 8 columns resets the panel and the options.
    LogonOptions().LogonRetries = 9;
    TLastConnectionRow shortRow;
    shortRow.UserName = "SHORT";
    shortRow.Columns = QStringList{"DB1", "2026121600000000000", "Normal"};
    m.List().Rows().append(shortRow);
    m.SelectRow(3);
    EXPECT_TRUE(m.Panel().UserName.isEmpty());
    EXPECT_EQ(m.Panel().ConnectAs, 0);
    EXPECT_EQ(LogonOptions().LogonRetries, 3);
}

TEST(ConnectFormModel, DeletingRowsWritesTheListAndAssigningATypeToo)
{
    Env env;
    env.entry(0, "A", "DB1", {}, "2026121610000000000");
    env.entry(1, "B", "DB1", {}, "2026121609000000000");
    env.entry(2, "C", "DB1", {}, "2026121608000000000");
    TConnectFormModel m(env.dm);
    m.Create();
    m.SetSelection({1, 2}, 2);
    m.AssignDBType(2); // "Test"
    EXPECT_EQ(m.Rows()[1].column(lcDBType), "Test");
    EXPECT_EQ(m.Rows()[2].column(lcDBType), "Test");
    EXPECT_EQ(m.Rows()[0].column(lcDBType), "Development");
    EXPECT_EQ(env.entryValue(1, "DBType"), "Test");
    EXPECT_EQ(m.DBTypes()[size_t(m.Panel().DBType)].Text, "Test");

    m.DeleteSelectedRows();
    ASSERT_EQ(m.Rows().size(), 1);
    EXPECT_EQ(m.Rows()[0].UserName, "A");
    EXPECT_EQ(env.entryKeys(), QStringList{"0"});
    EXPECT_EQ(m.Focused(), 0);
    EXPECT_EQ(m.Panel().UserName, "A");
    m.SetSelection({0}, 0);
    m.DeleteSelectedRows();
    EXPECT_TRUE(m.Rows().isEmpty());
    EXPECT_EQ(m.Focused(), -1);
    EXPECT_TRUE(m.Panel().UserName.isEmpty());
    EXPECT_TRUE(env.entryKeys().isEmpty());
}

TEST(ConnectFormModel, SortingByHeaderAndMenu)
{
    Env env;
    env.entry(0, "B", "DB1", {}, "2026121608000000000");
    env.entry(1, "C", "DB2", {}, "2026121610000000000");
    env.entry(2, "A", "DB3", {}, "2026121609000000000");
    TConnectFormModel m(env.dm);
    m.Create();
    auto users = [&] {
        QStringList u;
        for (const auto& r : m.Rows())
            u << r.UserName;
        return u;
    };
    EXPECT_EQ(users(), (QStringList{"C", "A", "B"})); // time, newest first
    m.SortBy(lsUser, true);
    EXPECT_EQ(users(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(ui::ListSortToString(m.SortList()), "0-ASC~");
    m.HeaderClicked(lsUser); // ascending -> descending
    EXPECT_EQ(users(), (QStringList{"C", "B", "A"}));
    // The panel's connection stays selected after a sort.
    m.SelectRow(0);
    m.HeaderClicked(lsUser); // removed: nothing sorts
    m.SortBy(lsDatabase, false);
    EXPECT_EQ(users(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(m.Selected(), QList<int>{1});
    m.ResetSorting();
    EXPECT_TRUE(m.SortList().isEmpty());
    m.SortRows(true);
    EXPECT_EQ(users(), (QStringList{"C", "A", "B"}));
    EXPECT_TRUE(m.SortList().isEmpty()); // the user's order is kept
}

TEST(ConnectFormModel, WhileConnectedTheHomeStaysAndIsGreyed)
{
    Env env;
    env.entry(0, "A", "DB1", {{"OracleHome", "otherhome"}, {"OCIDLL", "/nowhere/libclntsh.so"}}, "2026121610000000000");
    env.entry(1, "B", "DB1", {{"OracleHome", "(Unassigned)"}}, "2026121609000000000");
    env.session.setConnected(true);
    TConnectFormModel m(env.dm);
    m.Create();
    m.SelectRow(0);
    EXPECT_FALSE(m.Panel().OracleHomeEnabled);
    EXPECT_EQ(m.Panel().OracleHome, "dbhome_1");
    EXPECT_EQ(env.client.currentHomeName(), "dbhome_1");
    EXPECT_TRUE(m.GreyedHome(0));
    EXPECT_FALSE(m.GreyedHome(1)); // "(Unassigned)" is drawn as it is
    // Not connected: a row of another home switches the client (to the primary one when its library is missing).
    env.session.setConnected(false);
    env.presenter.texts.clear();
    m.SelectRow(0);
    EXPECT_TRUE(m.Panel().OracleHomeEnabled);
    EXPECT_EQ(m.Panel().OracleHome, "dbhome_1");
    EXPECT_EQ(m.Panel().OCIDLL, env.library);
    EXPECT_TRUE(env.client.loaded());
}
