#include "oracle/LDAPTools.h"
#include "support/TestSlapd.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>


using namespace tw;

namespace {

// slapd of our own on 127.0.0.1: private config, mdb database, our schema.
class Directory : public ::testing::Test {
protected:
    static inline twtest::TestSlapd slapd;
    static inline int port = 0;

    static void SetUpTestSuite()
    {
        slapd.start(QStringLiteral("slapd"));
        port = slapd.port;
    }
    static void TearDownTestSuite() { slapd.stop(); }
    void SetUp() override { ASSERT_TRUE(slapd.failure.isEmpty()) << slapd.failure.toStdString(); }
    static QString server() { return slapd.server(); }
};

} // namespace

TEST(LDAPTools, ServersAndAdminContextFromLdapOra)
{
    struct Case {
        const char* text;
        QStringList servers;
        const char* context;
    } cases[] = {
        {"DIRECTORY_SERVERS = (ldaphost1:389:636, ldaphost2:3060)\nDEFAULT_ADMIN_CONTEXT = \"dc=example,dc=test\"\n",
         {"ldaphost1:389:636", "ldaphost2:3060"}, "dc=example,dc=test"},
        {"# DIRECTORY_SERVERS = (ldaphost1:389:636)\n  #DEFAULT_ADMIN_CONTEXT = \"o=x\"\n", {}, ""},
        {"directory_servers=(ldap-eu.corp.example:389) # main\ndefault_admin_context\t=  \"o=ourorg\"  # note\n",
         {"ldap-eu.corp.example:389"}, "o=ourorg"},
        {"DIRECTORY_SERVERS =\n  (a.example:389:636,\n   b.example)\nDIRECTORY_SERVER_TYPE = OID\n",
         {"a.example:389:636", "b.example"}, ""},
        {"DEFAULT_ADMIN_CONTEXT = dc=unquoted\n", {}, ""},
    };
    for (const Case& c : cases) {
        QStringList lines = QString::fromUtf8(c.text).split('\n');
        QStringList forContext = lines;
        EXPECT_EQ(LDAPTools::GetServerList(&lines), !c.servers.isEmpty()) << c.text;
        EXPECT_EQ(lines, c.servers) << c.text;
        EXPECT_EQ(LDAPTools::GetDefaultAdminContext(&forContext), QString::fromUtf8(c.context)) << c.text;
    }
    EXPECT_FALSE(LDAPTools::GetServerList(nullptr));
    EXPECT_EQ(LDAPTools::GetDefaultAdminContext(nullptr), QString());
    EXPECT_FALSE(LDAPTools::GetDBList(nullptr, "h", "c"));
    EXPECT_FALSE(LDAPTools::GetContextList(nullptr, "c", "h"));
}

TEST(LDAPTools, UnreachableServerStillOffersTheStandardContext)
{
    QStringList list;
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(LDAPTools::GetContextList(&list, "dc=example,dc=test", "127.0.0.1:1"));
    EXPECT_EQ(list, QStringList{"cn=OracleContext,dc=example,dc=test"});
    EXPECT_FALSE(LDAPTools::GetDBList(&list, "127.0.0.1:1", "cn=OracleContext,dc=example,dc=test"));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_LT(t.elapsed(), (LDAPTools::TimeLimitSeconds + 1) * 2000);
}

TEST_F(Directory, ContextsAndServices)
{
    QStringList contexts;
    EXPECT_TRUE(LDAPTools::GetContextList(&contexts, "dc=example,dc=test", server()));
    EXPECT_TRUE(contexts.contains("cn=OracleContext,dc=example,dc=test", Qt::CaseInsensitive)) << contexts.join(';').toStdString();
    EXPECT_TRUE(contexts.contains("cn=OracleContext,ou=apps,dc=example,dc=test", Qt::CaseInsensitive));
    EXPECT_EQ(contexts.size(), 2); // the standard context is found, not added again

    QStringList services;
    EXPECT_TRUE(LDAPTools::GetDBList(&services, server(), "cn=OracleContext,dc=example,dc=test"));
    services.sort();
    EXPECT_EQ(services, (QStringList{"ORCL", "SALES"}));

    QStringList dns;
    EXPECT_TRUE(LDAPTools::GetInfo(&dns, "127.0.0.1", QString::number(port), "636", "dc=example,dc=test",
                                   "(objectclass=orclNetService)"));
    EXPECT_EQ(dns.size(), 3);
    EXPECT_TRUE(dns.contains("cn=HR,cn=OracleContext,ou=apps,dc=example,dc=test"));
    EXPECT_FALSE(LDAPTools::GetInfo(&dns, "127.0.0.1", QString::number(port), "", "dc=nowhere,dc=test",
                                    "(objectclass=*)"));
    EXPECT_TRUE(dns.isEmpty());
}

TEST_F(Directory, TwtoolCommands)
{
    const QString ora = twtest::scratchDir() + QStringLiteral("/ldap.ora");
    QFile f(ora);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("DIRECTORY_SERVERS = (%1:636)\nDEFAULT_ADMIN_CONTEXT = \"dc=example,dc=test\"\n")
                .arg(server()).toUtf8());
    f.close();
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"ldap", "servers", ora}, &out), 0);
    EXPECT_EQ(out, (server() + ":636\n").toUtf8());
    ASSERT_EQ(twtest::runProgram("twtool", {"ldap", "admin-context", ora}, &out), 0);
    EXPECT_EQ(out, "dc=example,dc=test\n");
    ASSERT_EQ(twtest::runProgram("twtool", {"ldap", "services", server(), "cn=OracleContext,dc=example,dc=test"}, &out), 0);
    QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"ORCL", "SALES"}));
    ASSERT_EQ(twtest::runProgram("twtool", {"ldap", "contexts", "127.0.0.1:1", "o=x"}, &out), 0);
    EXPECT_EQ(out, "cn=OracleContext,o=x\n");
}
