#include "oracle/session/SessionTestSupport.h"

#include "app/GlobalsBase.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/SavedConnections.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tw;
using namespace sessiontest;

namespace {

void writeEntry(const QString& name, const QString& user, const QString& password, bool autoLogin)
{
    reg::Registry r;
    ASSERT_TRUE(r.OpenKey(kConnectionListKey + QLatin1Char('\\') + name, true));
    r.WriteString("UserName", user);
    r.WriteString("Database", "DB1");
    r.WriteFloat("Timestamp", TimeTextToDateTime("2020010100000000000"));
    r.WriteString("ConnectAs", "Normal");
    r.WriteString("Password2", EncryptStoredPassword(ScramblePassword(password)));
    r.WriteString("AutoLogin", autoLogin ? "*" : "");
}

double timestampOf(const QString& name)
{
    reg::Registry r;
    return r.OpenKeyReadOnly(kConnectionListKey + QLatin1Char('\\') + name) ? r.ReadFloat("Timestamp") : 0;
}

} // namespace

TEST(AutoLogonAtStartup, LogsOnOnlyTheMarkedEntry)
{
    const QString folder = twtest::scratchDir() + QStringLiteral("/autologon");
    QDir().mkpath(folder);
    reg::setHiveFile(reg::HKEY_CURRENT_USER, folder + QStringLiteral("/registry.xml"));
    TProjectCustomSettings custom(folder);
    SetConnectionCustomSettings(&custom);

    StateGuard state;
    LogCapture log;
    ScriptedPresenter presenter;
    TestHost host;
    OracleClient client;
    OracleSessionDouble session;
    session.setConnected(false);
    session.setStrict(true);
    session.addUser("SCOTT", "tiger", "DB1");
    session.addUser("ADAMS", "wood", "DB1");
    session.allow("DBMS_APPLICATION_INFO.SET_MODULE");
    TDM dm{session, &host, &client};

    // Nothing saved: nothing happens.
    EXPECT_FALSE(AutoLogonAtStartup(dm));
    EXPECT_TRUE(log.lines.isEmpty());

    writeEntry("0", "ADAMS", "wood", false);
    writeEntry("1", "SCOTT", "tiger", true);
    writeEntry("2", "ADAMS", "wood", true); // after the first success: not reached
    const double before = rtl::Now();
    EXPECT_TRUE(AutoLogonAtStartup(dm));
    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(session.LogonUsername(), "SCOTT");
    EXPECT_EQ(session.LogonPassword(), "tiger");
    const int start = log.lines.indexOf("STARTUP\\DB autologon SCOTT@DB1");
    ASSERT_GE(start, 0) << log.lines.join('\n').toStdString();
    ASSERT_GT(log.lines.size(), start + 1);
    EXPECT_EQ(log.lines[start + 1], "success");
    EXPECT_FALSE(log.contains("ADAMS"));
    EXPECT_FALSE(log.contains("tiger"));
    EXPECT_GE(timestampOf("1"), before - 1.0 / 86400);
    EXPECT_EQ(timestampOf("0"), TimeTextToDateTime("2020010100000000000"));
    // Whole milliseconds.
    EXPECT_EQ(TimeTextToDateTime(DateTimeToTimeText(timestampOf("1"))), timestampOf("1"));

    SetConnectionCustomSettings(nullptr);
    reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
}
