#include "common/AppHooks.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/SessionHost.h"
#include "oracle/TnsNames.h"
#include "oracle/oci/OciSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <dlfcn.h>

using namespace tw;

namespace {

struct Capture : IAppLogSink, IMessagePresenter {
    QStringList logLines;
    QStringList boxes;
    Capture()
    {
        setAppLogSink(this);
        setMessagePresenter(this);
        unattendedRunState() = {};
        ResetOracleClientErrorReport();
    }
    ~Capture() override
    {
        setAppLogSink(nullptr);
        setMessagePresenter(nullptr);
        unattendedRunState() = {};
        ResetOracleClientErrorReport();
    }
    void log(const QString& text, int) override { logLines << text; }
    bool addsAppVersion() const override { return true; }
    int present(MessageBoxRequest& r) override
    {
        boxes << r.text;
        return mrOk;
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A fresh folder under the scratch folder.
QString freshDir(const QString& name)
{
    const QString dir = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// A full home whose lib/ holds a copy of the stand-in library.
QString makeHome(const QString& folder, const char* library = TW_STANDIN_FULL)
{
    QDir().mkpath(folder + "/lib");
    const QString lib = folder + "/lib/libclntsh.so.19.3";
    QFile::remove(lib);
    EXPECT_TRUE(QFile::copy(QString::fromUtf8(library), lib));
    return lib;
}

} // namespace

TEST(TnsNames, ServiceNamesOfNestedEntriesCommentsAndIncludes)
{
    const QString dir = freshDir("tns");
    writeFile(dir + "/tnsnames.ora",
              "# main file\n"
              "DB1 =\n"
              "  (DESCRIPTION =\n"
              "    (ADDRESS_LIST = (ADDRESS = (PROTOCOL = TCP)(HOST = h1)(PORT = 1521)))  # NOT_A_NAME = (x)\n"
              "    (CONNECT_DATA = (SERVICE_NAME = db1.example)))\n"
              "orcl.world, ORCL2 = (DESCRIPTION = (ADDRESS = (HOST = h2)))\n"
              "IFILE = sub/more.ora\n"
              "db1 = (DESCRIPTION = (ADDRESS = (HOST = again)))\n");
    writeFile(dir + "/sub/more.ora", "PROD=(DESCRIPTION=(ADDRESS=(HOST=p)))\nifile=\"../tnsnames.ora\"\n");
    EXPECT_EQ(TnsServiceNames(dir + "/tnsnames.ora"), (QStringList{"DB1", "orcl.world", "ORCL2", "PROD"}));
    EXPECT_TRUE(TnsServiceNames(dir + "/missing.ora").isEmpty());
}

TEST(OracleClient, HomesFromOracleHomeOratabAndInstantClientFolders)
{
    const QString root = freshDir("homes");
    const QString envLib = makeHome(root + "/env_home");
    const QString tabLib = makeHome(root + "/u01/dbhome_1");
    QDir().mkpath(root + "/ic/instantclient_21_1");
    const QString icLib = root + "/ic/instantclient_21_1/libclntsh.so.21.1";
    writeFile(icLib, "not loaded here");
    writeFile(root + "/oratab", QString("# comment\n"
                                        "ORCL:%1/u01/dbhome_1:N\n"
                                        "TEST:%1/u01/dbhome_1:Y\n"
                                        "BAD:%1/u01/none:N\n")
                                    .arg(root)
                                    .toUtf8());
    OracleClient client;
    ClientDiscovery d;
    d.oracleHome = root + "/env_home";
    d.oratab = root + "/oratab";
    d.instantClientRoots = {root + "/ic"};
    client.setDiscovery(d);
    EXPECT_EQ(client.homeNames(), (QStringList{"env_home", "dbhome_1", "instantclient_21_1"}));
    EXPECT_EQ(client.ociLibrariesFound(), (QStringList{envLib, tabLib, icLib}));
    EXPECT_TRUE(client.homes().at(2).instantClient);
    EXPECT_EQ(client.currentHomeFolder(), root + "/env_home");

    // tnsnames.ora: TNS_ADMIN first, else network/admin of the current home.
    writeFile(root + "/u01/dbhome_1/network/admin/tnsnames.ora", "HOMEDB = (DESCRIPTION = (ADDRESS = (HOST = x)))\n");
    client.setCurrentHomeName("dbhome_1");
    EXPECT_EQ(client.tnsNamesPath(), root + "/u01/dbhome_1/network/admin/tnsnames.ora");
    EXPECT_EQ(client.serviceNames(), QStringList{"HOMEDB"});
    d.tnsAdmin = root + "/tns_admin";
    writeFile(d.tnsAdmin + "/tnsnames.ora", "ADMINDB = (DESCRIPTION = (ADDRESS = (HOST = y)))\n");
    client.setDiscovery(d);
    client.setCurrentHomeName("dbhome_1");
    EXPECT_EQ(client.serviceNames(), QStringList{"ADMINDB"});
}

TEST(OracleClient, NoClientIsReportedOncePerText)
{
    Capture cap;
    OracleClient client;
    client.setDiscovery(ClientDiscovery{QString(), QString(), {}, QString()});
    InitializeOracleClient(client);
    InitializeOracleClient(client);
    ASSERT_EQ(cap.boxes.size(), 1);
    EXPECT_TRUE(cap.boxes.first().startsWith("Oracle client not found"));
    EXPECT_FALSE(client.loaded());

    // A logon fails with the same clear text.
    oci::OciSession session(&client);
    try {
        session.LogOn();
        FAIL() << "logged on without a client";
    } catch (const EOracleClientError& e) {
        EXPECT_EQ(e.message(), cap.boxes.first());
    }

    // Unattended: no box, the outcome bits and the application log.
    ResetOracleClientErrorReport();
    unattendedRunState().CommandLineRun = true;
    unattendedRunState().DialogsSuppressed = true;
    InitializeOracleClient(client);
    EXPECT_EQ(cap.boxes.size(), 1);
    EXPECT_EQ(unattendedRunState().Outcome, 0x8007);
    ASSERT_FALSE(cap.logLines.isEmpty());
    EXPECT_TRUE(cap.logLines.join("\n").contains("Oracle client not found"));
}

TEST(OracleClient, WantedLibraryNotFoundLoadsThePrimaryHomeAndLibrary)
{
    Capture cap;
    const QString root = freshDir("select");
    const QString primaryLib = makeHome(root + "/primary");
    makeHome(root + "/other");
    writeFile(root + "/oratab", QString("P:%1/primary:N\nO:%1/other:N\n").arg(root).toUtf8());
    OracleClient client;
    client.setDiscovery(ClientDiscovery{QString(), root + "/oratab", {}, QString()});
    SelectOracleClient(client, "primary", primaryLib, "other", root + "/other/lib/libclntsh.so.99");
    EXPECT_TRUE(cap.boxes.isEmpty()) << cap.boxes.join("|").toStdString();
    EXPECT_TRUE(client.loaded());
    EXPECT_EQ(client.currentHomeName(), "primary");
    EXPECT_EQ(client.currentOCILibrary(), primaryLib);
    EXPECT_EQ(client.clientVersion(), "19.3");
    EXPECT_EQ(ConnectionSettingsCaption(client), "Connection Settings (OCI Version 19.3)");

    // A wanted library that exists is taken, with its home; the old one is gone.
    const QString otherLib = root + "/other/lib/libclntsh.so.19.3";
    SelectOracleClient(client, "primary", primaryLib, "other", otherLib);
    EXPECT_EQ(client.currentHomeName(), "other");
    EXPECT_EQ(client.currentOCILibrary(), otherLib);
    EXPECT_FALSE(OracleClient::stillResident(primaryLib));

    // Releasing forgets library and home unless told otherwise.
    client.forgetHomeOnRelease = false;
    client.release();
    EXPECT_EQ(client.currentOCILibrary(), "");
    EXPECT_EQ(client.currentHomeName(), "other");
}

TEST(OciBackend, LogonQueriesAndErrorsThroughTheStandIn)
{
    Capture cap;
    const QString root = freshDir("oci");
    makeHome(root + "/home");
    writeFile(root + "/fixture", "user SCOTT tiger\n"
                                 "query FROM ALL_USERS\n"
                                 "columns USERNAME|CREATED\n"
                                 "row SCOTT|\n"
                                 "row HR|2020-01-01\n"
                                 "query FROM NOWHERE\n"
                                 "error 942 ORA-00942: table or view does not exist\n"
                                 "query USER_ROLE_PRIVS\n"
                                 "columns 1\n"
                                 "query SESSION_PRIVS\n"
                                 "columns CNT\n"
                                 "row 1\n");
    qputenv("TW_STANDIN_FIXTURE", QFile::encodeName(root + "/fixture"));
    qputenv("TW_STANDIN_LOG", QFile::encodeName(root + "/log"));
    OracleClient client;
    client.setDiscovery(ClientDiscovery{root + "/home", QString(), {}, QString()});
    oci::OciSession session(&client);
    session.SetLogonUsername("SCOTT");
    session.SetLogonPassword("wrong");
    session.SetLogonDatabase("DB1");
    try {
        session.LogOn();
        FAIL() << "wrong password accepted";
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.errorCode(), 1017);
        EXPECT_EQ(e.message(), "ORA-01017: invalid username/password; logon denied");
    }
    EXPECT_FALSE(session.Connected());
    EXPECT_TRUE(client.loaded());

    session.SetLogonPassword("tiger");
    session.LogOn();
    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(session.ServerVersionChar(), "J.0.0.0.0");
    auto q = session.NewQuery();
    q->SQL() << "SELECT USERNAME, CREATED FROM ALL_USERS WHERE USERNAME <> :NAME";
    q->DeclareVariable("NAME", OracleVarType::String);
    q->SetVariable("NAME", "X' OR '1'='1");
    q->Execute();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldAsString("USERNAME"), "SCOTT");
    EXPECT_TRUE(q->FieldIsNull("CREATED"));
    q->Next();
    EXPECT_EQ(q->FieldAsString("CREATED"), "2020-01-01");
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(twtest::readText(root + "/log").contains(":NAME=X' OR '1'='1"));

    auto bad = session.NewQuery();
    bad->SQL() << "SELECT * FROM NOWHERE";
    try {
        bad->Execute();
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.errorCode(), 942);
        EXPECT_EQ(e.message(), "ORA-00942: table or view does not exist");
    }

    // The data module over the real backend.
    SessionHost host;
    {
        TDM dm(session, &host, &client);
        bool focus = false;
        EXPECT_TRUE(dm.DoConnect("SCOTT", "tiger", "DB1", "DB1", "", client.currentHomeName(), TDBType(""), focus, true));
        EXPECT_TRUE(dm.HasSelectAnyDictionaryPriv());
        EXPECT_FALSE(dm.HasDBARole());
        EXPECT_EQ(host.MainStatusText(MainStatus::Connection), " Connected: SCOTT@DB1");
        EXPECT_TRUE(twtest::readText(root + "/log").contains(":L_GRANTED_ROLE=SELECT_CATALOG_ROLE"));
    }
    // Releasing the client logs its sessions off first.
    session.LogOn();
    client.release();
    EXPECT_FALSE(session.Connected());
    qunsetenv("TW_STANDIN_FIXTURE");
    qunsetenv("TW_STANDIN_LOG");
}

TEST(OciBackend, MissingEntryPointIsNamed)
{
    const QString root = freshDir("nofetch");
    makeHome(root + "/home", TW_STANDIN_NOFETCH);
    OracleClient client;
    client.setDiscovery(ClientDiscovery{root + "/home", QString(), {}, QString()});
    oci::OciSession session(&client);
    try {
        session.LogOn();
        FAIL() << "loaded a library without OCIStmtFetch2";
    } catch (const EOracleClientError& e) {
        EXPECT_TRUE(e.message().contains("no entry point OCIStmtFetch2")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(root + "/home/lib/libclntsh.so.19.3"));
    }
    EXPECT_FALSE(client.loaded());
}

TEST(OracleClient, HomeSwitchThatCannotUnloadTheOldClientAsksForARestart)
{
    Capture cap;
    const QString root = freshDir("restart");
    const QString firstLib = makeHome(root + "/first");
    const QString secondLib = makeHome(root + "/second");
    writeFile(root + "/oratab", QString("A:%1/first:N\nB:%1/second:N\n").arg(root).toUtf8());
    OracleClient client;
    client.setDiscovery(ClientDiscovery{QString(), root + "/oratab", {}, QString()});
    SelectOracleClient(client, "first", firstLib, "first", firstLib);
    ASSERT_TRUE(client.loaded());
    // Another part of the process holds the library: our release cannot free it.
    void* other = dlopen(QFile::encodeName(firstLib).constData(), RTLD_NOW);
    ASSERT_NE(other, nullptr);
    SelectOracleClient(client, "first", firstLib, "second", secondLib);
    dlclose(other);
    ASSERT_EQ(cap.boxes.size(), 1);
    EXPECT_TRUE(cap.boxes.first().contains("cannot be unloaded; restart Tarnwell")) << cap.boxes.first().toStdString();
    EXPECT_EQ(client.currentOCILibrary(), secondLib);
    EXPECT_FALSE(OracleClient::stillResident(firstLib));
}

TEST(OciBackend, ExpiredAndExpiringPasswords)
{
    Capture cap;
    const QString root = freshDir("oci-expired");
    makeHome(root + "/home");
    writeFile(root + "/fixture", "user SCOTT tiger\nexpired SCOTT\nuser HR hr\nexpiring HR\n"
                                 "query USER_ROLE_PRIVS\ncolumns 1\nquery SESSION_PRIVS\ncolumns CNT\nrow 0\n");
    qputenv("TW_STANDIN_FIXTURE", QFile::encodeName(root + "/fixture"));
    OracleClient client;
    client.setDiscovery(ClientDiscovery{root + "/home", QString(), {}, QString()});
    oci::OciSession session(&client);

    struct Host : SessionHost {
        QStringList asked;
        bool ShowChangePasswordDialog(const QString& message, int kind, QString& out) override
        {
            asked << QString::number(kind) + ":" + message;
            out = kind == 1 ? "new" : "";
            return kind == 1;
        }
    } host;
    TDM dm(session, &host, &client);
    bool focus = false;
    EXPECT_TRUE(dm.DoConnect("SCOTT", "tiger", "DB1", "DB1", "", "", TDBType(""), focus, true));
    EXPECT_EQ(host.asked, QStringList{"1:ORA-28001: the password has expired"});
    EXPECT_EQ(session.LogonPassword(), "new");
    EXPECT_TRUE(session.Connected());

    EXPECT_TRUE(dm.DoConnect("HR", "hr", "DB1", "DB1", "", "", TDBType(""), focus, true));
    EXPECT_EQ(session.ExpirationMessage(), "ORA-28002: the password will expire within 7 days");
    EXPECT_EQ(host.asked.size(), 2);
    EXPECT_TRUE(host.asked.last().startsWith("0:ORA-28002"));
    qunsetenv("TW_STANDIN_FIXTURE");
}
