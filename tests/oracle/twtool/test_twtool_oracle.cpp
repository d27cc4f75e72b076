#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QString run(const QStringList& args, int* rc = nullptr)
{
    QByteArray out, err;
    const int code = twtest::runProgram("twtool", args, &out, &err);
    if (rc)
        *rc = code;
    return QString::fromUtf8(out + err);
}

} // namespace

TEST(TwtoolOracle, ErrorCodes)
{
    const struct {
        const char* message;
        const char* line;
    } cases[] = {
        {"ORA-01017: invalid username/password; logon denied", "code=ORA-01017 fatal=0\n"},
        {"Not logged on", "code= fatal=0\n"},
        {"ORA-03113: end-of-file on communication channel", "code=ORA-03113 fatal=1\n"},
        {"ORA-01000: maximum open cursors exceeded", "code=ORA-01000 fatal=1\n"},
        {"ora-03113: lower case", "code=ora-03113 fatal=0\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run({"ora-error", QString::fromUtf8(c.message)}), QString::fromUtf8(c.line)) << c.message;
}

TEST(TwtoolOracle, LogonOnTheDouble)
{
    const QString fixture = twtest::fixture("oracle/twtool/fixtures/scott.fixture");
    int rc = -1;
    const QString ok = run({"ora-logon", "--fixture", fixture, "SCOTT/tiger@DB1", "--as", "sysdba"}, &rc);
    EXPECT_EQ(rc, 0) << ok.toStdString();
    EXPECT_TRUE(ok.contains("connected=1\nstatus: Connected: SCOTT@DB1\n")) << ok.toStdString();
    EXPECT_TRUE(ok.contains("connection: SCOTT@DB1 as SYSDBA\n"));
    EXPECT_TRUE(ok.contains("server version: B.2.0.4.0\n"));
    EXPECT_TRUE(ok.contains("[:L_GRANTED_ROLE=DBA]"));
    EXPECT_FALSE(ok.contains("tiger"));

    const QString denied = run({"ora-logon", "--fixture", fixture, "--unattended", "SCOTT/lion@DB1"}, &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(denied.contains("log[1]: Tarnwell has failed to automatically log on to the database (db name:  DB1, "
                                "user name:  SCOTT) to be used for the scheduled job execution.\\r\\n\\r\\nError:  "
                                "ORA-01017: invalid username/password; logon denied\n"))
        << denied.toStdString();
    EXPECT_TRUE(denied.contains("password focus=1\n"));
}

TEST(TwtoolOracle, ClientListing)
{
    const QString root = twtest::scratchDir() + "/twtool-client";
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/home/lib");
    QDir().mkpath(root + "/home/network/admin");
    QFile lib(root + "/home/lib/libclntsh.so.12.1");
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
    lib.close();
    QFile tns(root + "/home/network/admin/tnsnames.ora");
    ASSERT_TRUE(tns.open(QIODevice::WriteOnly));
    tns.write("DB1 = (DESCRIPTION = (ADDRESS = (HOST = h)))\n# X = ()\nDB2=(DESCRIPTION=)\n");
    tns.close();
    QFile oratab(root + "/oratab");
    ASSERT_TRUE(oratab.open(QIODevice::WriteOnly));
    oratab.write(QString("ORCL:%1/home:N\n").arg(root).toUtf8());
    oratab.close();

    const QString out = run({"ora-client", "--oratab", root + "/oratab", "--oracle-home", "", "--tns-admin", "",
                             "--instant-roots", ""});
    EXPECT_EQ(out, QString("home: home %1/home\n"
                           "library: %1/home/lib/libclntsh.so.12.1\n"
                           "current home: \n"
                           "home folder: %1/home\n"
                           "tnsnames: %1/home/network/admin/tnsnames.ora\n"
                           "alias: DB1\n"
                           "alias: DB2\n")
                       .arg(root));
}
