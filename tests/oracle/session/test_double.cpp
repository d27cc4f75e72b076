#include "oracle/OracleSessionDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tw;

namespace {

int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EOracleError& e) {
        return e.errorCode();
    }
    return 0;
}

} // namespace

TEST(SessionDouble, LogonChecksAccountsAfterScriptedOutcomes)
{
    OracleSessionDouble s;
    s.setConnected(false);
    s.addUser("scott", "tiger", "DB1");
    s.queueLogonError(12541, "ORA-12541: TNS:no listener");
    s.SetLogonUsername("SCOTT");
    s.SetLogonPassword("tiger");
    s.SetLogonDatabase("db1");
    EXPECT_EQ(errorOf([&] { s.LogOn(); }), 12541);
    EXPECT_FALSE(s.Connected());
    EXPECT_EQ(errorOf([&] { s.LogOn(); }), 0);
    EXPECT_TRUE(s.Connected());
    s.SetLogonPassword("TIGER");
    EXPECT_EQ(errorOf([&] { s.LogOn(); }), 1017); // passwords are case-sensitive
    s.SetLogonPassword("tiger");
    s.SetLogonDatabase("DB2");
    EXPECT_EQ(errorOf([&] { s.LogOn(); }), 12154);
    ASSERT_EQ(s.logons().size(), 4);
    EXPECT_TRUE(s.logons().at(1).succeeded);
    EXPECT_FALSE(s.logons().at(3).succeeded);
}

TEST(SessionDouble, ExpiredPasswordIsChangedBeforeTheNextLogon)
{
    OracleSessionDouble s;
    s.setConnected(false);
    s.addUser("SCOTT", "tiger");
    s.expirePassword("SCOTT");
    s.SetLogonUsername("SCOTT");
    s.SetLogonPassword("tiger");
    EXPECT_EQ(errorOf([&] { s.LogOn(); }), 28001);
    s.SetPassword("new");
    EXPECT_EQ(s.LogonPassword(), "new");
    EXPECT_EQ(errorOf([&] { s.LogOn(); }), 0);
    EXPECT_EQ(s.passwordChanges(), QStringList{"new"});
}

TEST(SessionDouble, StrictModeFailsOnUnexpectedStatements)
{
    OracleSessionDouble s;
    s.setStrict(true);
    s.allow("SET ROLE ALL");
    auto q = s.NewQuery();
    q->SQL() << "SET ROLE ALL";
    EXPECT_EQ(errorOf([&] { q->Execute(); }), 0);
    auto r = s.NewQuery();
    r->SQL() << "SELECT * FROM ALL_OBJECTS";
    EXPECT_EQ(errorOf([&] { r->Execute(); }), 20999);
    EXPECT_EQ(s.unexpected(), QStringList{"SELECT * FROM ALL_OBJECTS"});
    EXPECT_EQ(s.executions().size(), 2); // both are logged
}

TEST(SessionDouble, AnswersUsedALimitedNumberOfTimes)
{
    OracleSessionDouble s;
    s.addError("FROM DUAL", 3113, "ORA-03113: end-of-file on communication channel", {}, 1);
    s.addResult("FROM DUAL", {"X"}, {{"X"}});
    auto q = s.NewQuery();
    q->SQL() << "SELECT 'X' FROM DUAL";
    EXPECT_EQ(errorOf([&] { q->Execute(); }), 3113);
    q->Execute();
    EXPECT_EQ(q->FieldAsString("X"), "X");
}

TEST(SessionDouble, FixtureFile)
{
    const QString path = twtest::scratchDir() + "/double.fixture";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# accounts\n"
            "user SCOTT tiger DB1\n"
            "expiring SCOTT\n"
            "logon error 12514 ORA-12514: TNS:listener does not currently know of service\n"
            "role DBA\n"
            "privilege SELECT ANY DICTIONARY\n"
            "version B.2.0.4.0\n"
            "strict\n"
            "query FROM ALL_USERS\n"
            "bind USERNAME=SCOTT\n"
            "columns USERNAME|CREATED\n"
            "row SCOTT|\n"
            "query FROM ALL_TABLES\n"
            "error 942 ORA-00942: table or view does not exist\n");
    f.close();
    OracleSessionDouble s;
    s.setConnected(false);
    s.loadFixture(path);
    EXPECT_TRUE(s.strict());
    EXPECT_EQ(s.ServerVersionChar(), "B.2.0.4.0");
    s.SetLogonUsername("scott");
    s.SetLogonPassword("tiger");
    s.SetLogonDatabase("DB1");
    EXPECT_EQ(errorOf([&] { s.LogOn(); }), 12514);
    s.LogOn();
    EXPECT_TRUE(s.ExpirationMessage().startsWith("ORA-28002"));

    auto q = s.NewQuery();
    q->SQL() << "SELECT USERNAME, CREATED FROM ALL_USERS WHERE USERNAME = :U";
    q->DeclareVariable("U", OracleVarType::String);
    q->SetVariable("U", "SCOTT");
    // The answer wants a bind named USERNAME: with U it does not apply.
    EXPECT_EQ(errorOf([&] { q->Execute(); }), 20999);

    auto u = s.NewQuery();
    u->SQL() << "SELECT USERNAME, CREATED FROM ALL_USERS WHERE USERNAME = :USERNAME";
    u->DeclareVariable("USERNAME", OracleVarType::String);
    u->SetVariable("USERNAME", "SCOTT");
    u->Execute();
    ASSERT_FALSE(u->Eof());
    EXPECT_TRUE(u->FieldIsNull("CREATED"));

    auto t = s.NewQuery();
    t->SQL() << "SELECT * FROM ALL_TABLES";
    EXPECT_EQ(errorOf([&] { t->Execute(); }), 942);

    OracleSessionDouble bad;
    EXPECT_THROW(bad.loadFixtureText("columns A|B\n"), rtl::EFileError);
    try {
        bad.loadFixtureText("user SCOTT\n", "f.txt");
        FAIL();
    } catch (const rtl::EFileError& e) {
        EXPECT_TRUE(e.message().startsWith("f.txt, line 1:")) << e.message().toStdString();
    }
}
