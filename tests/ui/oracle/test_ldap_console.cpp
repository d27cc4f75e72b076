#include "OracleUiFixture.h"
#include "support/TestSlapd.h"

#include "app/Preferences.h"
#include "oracle/sqlplus/SQLPlusService.h"
#include "ui/oracle/ConnectForm.h"
#include "ui/oracle/SQLPlusConsole.h"
#include "ui/oracle/model/SQLPlusConsoleModel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QToolButton>


using namespace tw;
using namespace tw::ui;
using namespace oratest;

namespace {

bool waitFor(const std::function<bool()>& cond, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// slapd of the test on 127.0.0.1 with the directory of the LDAP tests.
class LogonDirectory : public ::testing::Test {
protected:
    static inline twtest::TestSlapd slapd;
    static inline int port = 0;

    static void SetUpTestSuite()
    {
        slapd.start(QStringLiteral("slapd-logon"));
        port = slapd.port;
    }
    static void TearDownTestSuite() { slapd.stop(); }
    void SetUp() override { ASSERT_TRUE(slapd.failure.isEmpty()) << slapd.failure.toStdString(); }
    static QString server() { return slapd.server(); }
};

} // namespace

TEST_F(LogonDirectory, ServerFillsContextsAndRefreshFillsServices)
{
    Env env;
    twtest::writeFile(env.home + "/network/admin/ldap.ora",
                      QStringLiteral("# directory naming\nDIRECTORY_SERVERS = (%1:636)\n"
                                     "DEFAULT_ADMIN_CONTEXT = \"dc=example,dc=test\"\n")
                          .arg(server())
                          .toUtf8());
    TConnectForm form(env.dm);
    TConnectFormModel& m = form.Model();
    m.LoadLDAPServers();
    EXPECT_EQ(m.LDAPDefaultAdminContext(), "dc=example,dc=test");
    ASSERT_EQ(m.Panel().LDAPServers, QStringList{server() + ":636"});
    m.SetConnectionType(2);
    form.Refresh();
    // Choosing the server in the box fills the contexts (the standard one first when it was typed before).
    m.Panel().Context = "cn=OracleContext,ou=apps,dc=example,dc=test";
    form.cbLDAPServer->setCurrentIndex(0);
    emit form.cbLDAPServer->activated(0);
    EXPECT_EQ(m.Panel().Contexts.size(), 2);
    EXPECT_EQ(m.Panel().Context, "cn=OracleContext,ou=apps,dc=example,dc=test");
    m.Panel().Context = "cn=OracleContext,dc=example,dc=test";
    form.Refresh();
    QTest::mouseClick(form.sbRefreshDBService, Qt::LeftButton);
    QStringList services = m.Panel().DBServices;
    services.sort();
    EXPECT_EQ(services, (QStringList{"ORCL", "SALES"}));
    EXPECT_FALSE(m.Panel().DBService.isEmpty());
    EXPECT_EQ(form.cbDBService->count(), 2);
    EXPECT_TRUE(m.UpdateActions() || m.Panel().UserName.trimmed().isEmpty());
    EXPECT_EQ(m.GetDatabase(true), "CN=" + m.Panel().DBService + ",cn=OracleContext,dc=example,dc=test");
    // Without a context the service text is emptied.
    m.Panel().Context.clear();
    m.RefreshDBServices();
    EXPECT_TRUE(m.Panel().DBService.isEmpty());
}

TEST(ConsoleScreen, CarriageReturnLineFeedBackspaceAndSequences)
{
    struct Case {
        const char* what;
        QList<QByteArray> chunks;
        QStringList lines;
        int column;
    };
    const Case cases[] = {
        {"lines", {"SQL*Plus\r\nSQL> "}, {"SQL*Plus", "SQL> "}, 5},
        {"carriage return overwrites", {"abcdef\rXY"}, {"XYcdef"}, 2},
        {"backspace moves back", {"abc\b\bZ"}, {"aZc"}, 2},
        {"backspace at the start", {"\b\bok"}, {"ok"}, 2},
        {"escape sequences dropped", {"\x1b[1mbold\x1b[0m \x1b[2K", "x"}, {"bold x"}, 6},
        {"sequence split over chunks", {"a\x1b[3", "1mb"}, {"ab"}, 2},
        {"utf-8 split over chunks", {"Gr\xc3", "\xbc\xc3\x9f"}, {QString::fromUtf8("Grüß")}, 4},
        {"tab", {"a\tb"}, {"a       b"}, 9},
    };
    for (const Case& c : cases) {
        TConsoleScreen s;
        for (const QByteArray& b : c.chunks)
            s.Feed(b);
        EXPECT_EQ(s.Lines(), c.lines) << c.what;
        EXPECT_EQ(s.CursorColumn(), c.column) << c.what;
    }
    TConsoleScreen small;
    small.MaxLines = 3;
    small.Feed("1\r\n2\r\n3\r\n4\r\n5");
    EXPECT_EQ(small.Lines(), (QStringList{"3", "4", "5"}));
}

TEST(SQLPlusConsoleWindow, TypedTextReachesSQLPlusAndItsOutputShows)
{
    Env env;
    const QString home = env.folder + "/sqlhome";
    QDir().mkpath(home + "/bin");
    const QString exe = home + "/bin/sqlplus";
    ASSERT_TRUE(QFile::copy(twtest::fixture("oracle/sqlplus/fixtures/fake-sqlplus.sh"), exe));
    QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TPreferencesRec prefs;
    prefs.SQLPlusExecutableFile = exe;
    TSQLPlusService svc;
    svc.DataModule = &env.dm;
    svc.Preferences = &prefs;
    svc.LibraryPath = [] { return QString(); };
    bool focus = false;
    ASSERT_TRUE(env.dm.DoConnect("SCOTT", "tiger", "DB1", "DB1", "Normal", "", TDBType("Development"), focus, true));

    TSQLPlusConsole console(svc);
    int shown = 0;
    svc.onShow = [&] {
        ++shown;
        console.show();
    };
    console.resize(640, 300);
    svc.Start(QString()); // starts SQL*Plus and shows the window
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(svc.SQLPlusStarted());
    ASSERT_TRUE(waitFor([&] { return console.toPlainText().contains("Connected."); })) << console.toPlainText().toStdString();
    // Typing into the window: Backspace edits the line, Enter sends it.
    console.setFocus();
    QTest::keyClicks(&console, "select 1 from dualx");
    QTest::keyClick(&console, Qt::Key_Backspace);
    EXPECT_TRUE(console.toPlainText().endsWith("SQL> select 1 from dual"));
    QTest::keyClick(&console, Qt::Key_Return);
    const QString input = home + "/bin/input";
    ASSERT_TRUE(waitFor([&] { return twtest::readText(input).contains("select 1 from dual\n"); }))
        << twtest::readText(input).toStdString();
    // The prompt after the command is SQL*Plus's own output.
    ASSERT_TRUE(waitFor([&] { return console.toPlainText().endsWith("select 1 from dual\nSQL> "); }))
        << console.toPlainText().toStdString();
    EXPECT_FALSE(console.toPlainText().contains("tiger"));
    // What the program types (a file to run) shows as well.
    svc.ExecCommandFile("/tmp/x.sql");
    ASSERT_TRUE(waitFor([&] { return twtest::readText(input).contains("@'/tmp/x.sql'\n"); }));
    EXPECT_TRUE(waitFor([&] { return console.toPlainText().contains("@'/tmp/x.sql'\nSQL> "); }));
    grab(&console, "sqlplus_console");
    svc.DoExitCommand();
    EXPECT_FALSE(svc.SQLPlusStarted());
}
