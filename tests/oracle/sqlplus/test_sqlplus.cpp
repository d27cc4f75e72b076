#include "oracle/session/SessionTestSupport.h"

#include "app/DBTypes.h"
#include "app/GlobalsBase.h"
#include "app/Preferences.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/sqlplus/SQLPlusService.h"
#include "oracle/SavedConnections.h"
#include "platform/pty/Pty.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace tw;
using namespace sessiontest;

namespace {

QString newFolder(const QString& name)
{
    static int n = 0;
    const QString d = twtest::scratchDir() + QStringLiteral("/%1-%2").arg(name).arg(++n);
    QDir().mkpath(d);
    return d;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A home folder with the stand-in at bin/sqlplus.
QString fakeHome(const QString& name = QStringLiteral("home"))
{
    const QString home = newFolder(name);
    const QString exe = home + QStringLiteral("/bin/sqlplus");
    QDir().mkpath(home + QStringLiteral("/bin"));
    QFile::copy(twtest::fixture("oracle/sqlplus/fixtures/fake-sqlplus.sh"), exe);
    QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return home;
}

bool waitFor(const std::function<bool()>& cond, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

QStringList linesOf(const QString& path)
{
    QString t = twtest::readText(path);
    if (t.endsWith('\n'))
        t.chop(1);
    return t.split('\n');
}

struct Fixture {
    StateGuard state;
    LogCapture log;
    ScriptedPresenter presenter;
    TestHost host;
    OracleClient client;
    OracleSessionDouble session;
    TDM dm{session, &host, &client};
    TPreferencesRec prefs;
    TSQLPlusService svc;
    QString home = fakeHome();
    QString exe = home + QStringLiteral("/bin/sqlplus");

    Fixture()
    {
        session.setConnected(false);
        session.setStrict(true);
        session.addUser("SCOTT", "s3cr3t-Pw", "DB1");
        session.allow("DBMS_APPLICATION_INFO.SET_MODULE");
        svc.DataModule = &dm;
        svc.Preferences = &prefs;
        svc.LibraryPath = [] { return QString(); };
        prefs.SQLPlusExecutableFile = exe;
    }
    ~Fixture() { svc.DoExitCommand(); }
    bool connect(const QString& mode = QStringLiteral("Normal"))
    {
        bool focus = false;
        return dm.DoConnect("SCOTT", "s3cr3t-Pw", "DB1", "DB1", mode, "", TDBType("Development"), focus, true);
    }
    QString input() const { return twtest::readText(home + QStringLiteral("/bin/input")); }
};

} // namespace

TEST(PtyProcess, ArgumentVectorOutputAndEnd)
{
    pty::PtyProcess p;
    QByteArray seen;
    p.onOutput = [&](const QByteArray& b) { seen += b; };
    ASSERT_TRUE(p.start("/bin/sh", {"-c", "printf 'a b;$HOME'; read x; printf '<%s>' \"$x\"; exit 3", "ignored"}));
    EXPECT_TRUE(p.waitForOutput("a b;$HOME", 5000));
    EXPECT_TRUE(p.write("typed words\n"));
    EXPECT_TRUE(p.waitForOutput("<typed words>", 5000));
    EXPECT_TRUE(p.waitForFinished(5000));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_FALSE(p.output().contains("typed words\r\n")); // no echo
    EXPECT_EQ(seen, p.output());

    pty::PtyProcess missing;
    EXPECT_FALSE(missing.start("/nonexistent/program", {}));
    EXPECT_FALSE(missing.errorString().isEmpty());

    pty::PtyProcess hang;
    ASSERT_TRUE(hang.start("/bin/sleep", {"30"}));
    const qint64 pid = hang.pid();
    hang.terminate(500);
    EXPECT_FALSE(hang.isRunning());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid)));
}

TEST(SQLPlusService, LogonOverThePtyKeepsThePasswordOffCommandLineAndScript)
{
    Fixture f;
    ASSERT_TRUE(f.connect("SYSDBA"));
    const QString env = f.home + QStringLiteral("/e.sql");
    const QString start = f.home + QStringLiteral("/s.sql");
    writeFile(env, "set echo off\n");
    writeFile(start, "prompt start\n");
    f.prefs.UseSQLPlusEnviromentFile = true;
    f.prefs.SQLPlusEnviromentFile = env;
    f.prefs.UseSQLPlusStartFile = true;
    f.prefs.SQLPlusStartFile = start;
    f.prefs.SQLPlusVarString = QStringLiteral("A=1\rB=x y\r");
    QByteArray typed;
    f.svc.onInput = [&](const QByteArray& b) { typed += b; };

    f.svc.Start(QString());
    ASSERT_TRUE(f.svc.SQLPlusStarted());
    const QString script = f.svc.StartScriptPath();
    ASSERT_TRUE(QFileInfo::exists(script));
    EXPECT_EQ(QFileInfo(script).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(f.home + "/bin/password"); }));

    EXPECT_EQ(linesOf(f.home + "/bin/argv"), (QStringList{f.exe, "/NOLOG", "@" + script}));
    const QByteArray cmdline = twtest::readFile(QStringLiteral("/proc/%1/cmdline").arg(f.svc.SQLPlusPID()));
    EXPECT_FALSE(cmdline.isEmpty());
    EXPECT_FALSE(cmdline.contains("s3cr3t"));
    EXPECT_EQ(linesOf(f.home + "/bin/script"),
              (QStringList{"", "@\"" + env + "\"", "DEFINE A = '1'", "DEFINE B = 'x y'", "@\"" + start + "\""}));
    EXPECT_FALSE(twtest::readFile(f.home + "/bin/script").contains("s3cr3t"));
    EXPECT_EQ(f.input(), "CONNECT SCOTT@DB1 AS SYSDBA\n");
    EXPECT_EQ(twtest::readText(f.home + "/bin/password"), "s3cr3t-Pw\n");
    EXPECT_FALSE(typed.contains("s3cr3t"));
    EXPECT_FALSE(f.svc.Process()->output().contains("s3cr3t"));
    EXPECT_FALSE(f.log.contains("s3cr3t"));

    f.svc.ExecCommandFile("/p/x.sql");
    f.svc.EmitShowErrorsCommand();
    ASSERT_TRUE(waitFor([&] { return f.input().contains("show errors"); }));
    EXPECT_EQ(f.input(), "CONNECT SCOTT@DB1 AS SYSDBA\n@'/p/x.sql'\nshow errors\n");

    f.svc.DoExitCommand();
    EXPECT_FALSE(f.svc.SQLPlusStarted());
    EXPECT_FALSE(QFileInfo::exists(script));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(script).absolutePath()));
    EXPECT_TRUE(f.input().endsWith("exit\n"));
}

TEST(SQLPlusService, WithoutSessionNoConnectAndNoOptionalScriptLines)
{
    Fixture f;
    f.prefs.UseSQLPlusEnviromentFile = true;
    f.prefs.SQLPlusEnviromentFile = f.home + "/missing.sql"; // a missing file gives no line
    f.svc.Start("select 1 from dual;\r\n");
    EXPECT_EQ(f.host.logonDialogs, 1);
    ASSERT_TRUE(waitFor([&] { return f.input().contains("select"); }));
    EXPECT_EQ(f.input(), "select 1 from dual;\n");
    EXPECT_EQ(linesOf(f.home + "/bin/script"), QStringList{""});
}

TEST(SQLPlusService, ConfirmationOfTheConnectionType)
{
    Fixture f;
    const QString types = newFolder("dbtypes") + "/Tw_DBTypes.sdf";
    OpenDBTypesFile(types);
    TDBType prod("Production");
    prod.SetConfirmDDL(true);
    SaveDBTypeToIni(prod);
    bool focus = false;
    ASSERT_TRUE(f.dm.DoConnect("SCOTT", "s3cr3t-Pw", "DB1", "DB1", "Normal", "", prod, focus, true));

    // No: nothing typed, nothing saved.
    f.presenter.answers = {mrNo};
    f.svc.ExecCommandFile("/p/x.sql");
    ASSERT_EQ(f.presenter.texts.size(), 1);
    EXPECT_EQ(f.presenter.texts[0], "You are about to execute the script on the Production DB: \"SCOTT@DB1\".\nContinue?");
    EXPECT_FALSE(f.svc.SQLPlusStarted());

    // Yes with the box ticked: typed, and the type no longer asks.
    struct Ticking : IMessagePresenter {
        QStringList texts;
        int present(MessageBoxRequest& r) override
        {
            texts << r.text;
            EXPECT_TRUE(r.showCheckBox);
            r.checked = true;
            return mrYes;
        }
    } ticking;
    setMessagePresenter(&ticking);
    f.svc.ExecCommandFile("/p/x.sql");
    setMessagePresenter(&f.presenter);
    EXPECT_EQ(ticking.texts.size(), 1);
    ASSERT_TRUE(waitFor([&] { return f.input().contains("@'/p/x.sql'"); }));
    EXPECT_FALSE(f.dm.DBType().ConfirmDDL());
    TDBType again("Production");
    ASSERT_TRUE(LoadDBTypeFromIni(again));
    EXPECT_FALSE(again.ConfirmDDL());
    EXPECT_TRUE(twtest::readText(types).contains("ConfirmDDL=0"));
    f.svc.ExecCommandFile("/p/y.sql");
    EXPECT_EQ(ticking.texts.size(), 1);
    CloseDBTypesFile();
}

TEST(SQLPlusService, NotFoundMessages)
{
    struct Case {
        bool useActive;
        QString exe;
        const char* text;
    } cases[] = {
        {true, "", "SQL*Plus not found in the connected Oracle Home.\rSpecify the SQL*Plus location in \"Preferences\">\"SQL*Plus\"."},
        {true, "/nonexistent/sqlplus", "SQL*Plus not found.\rSpecify the SQL*Plus location in \"Preferences\">\"SQL*Plus\"."},
        {false, "", "SQL*Plus not found.\rSpecify the SQL*Plus location in \"Preferences\">\"SQL*Plus\"."},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.client.setDiscovery(ClientDiscovery{});
        f.prefs.SQLPlusUseActive = c.useActive;
        f.prefs.SQLPlusExecutableFile = c.exe;
        f.svc.Start("x\n");
        EXPECT_FALSE(f.svc.SQLPlusStarted());
        // The logon dialog's client check may come first: the message is the last box.
        ASSERT_FALSE(f.presenter.texts.isEmpty());
        EXPECT_EQ(f.presenter.texts.last(), QString::fromUtf8(c.text));
    }
}

TEST(SQLPlusService, SearchOrder)
{
    Fixture f;
    f.client.setDiscovery(ClientDiscovery{});
    // The library path: empty and relative entries are skipped, the first folder with the library wins.
    const QString lib1 = fakeHome("lib");
    const QString lib2 = fakeHome("lib");
    writeFile(lib1 + "/libclntsh.so", "");
    writeFile(lib2 + "/libclntsh.so", "");
    QDir().mkpath("rel");
    writeFile("rel/libclntsh.so", "");
    f.prefs.SQLPlusExecutableFile.clear();
    f.svc.LibraryPath = [&] { return QStringLiteral("::rel:") + f.home + ":" + lib1 + ":" + lib2; };
    EXPECT_TRUE(f.svc.SQLPlusFound());
    EXPECT_EQ(f.svc.SQLPlusPath(), lib1 + "/bin/sqlplus");
    QDir("rel").removeRecursively();

    // The file of the preferences before the library path.
    f.prefs.SQLPlusExecutableFile = f.exe;
    f.svc.RefreshPaths();
    EXPECT_EQ(f.svc.SQLPlusPath(), f.exe);

    // A home holding sqlplus directly, when bin/ has none.
    const QString flat = newFolder("flat");
    QFile::copy(f.exe, flat + "/sqlplus");
    f.prefs.SQLPlusExecutableFile.clear();
    f.svc.LibraryPath = [&] { return flat; };
    writeFile(flat + "/libclntsh.so", "");
    f.svc.RefreshPaths();
    EXPECT_EQ(f.svc.SQLPlusPath(), flat + "/sqlplus");
}

TEST(SQLPlusService, UseActiveWithoutSessionTakesTheNewestSavedHome)
{
    Fixture f;
    const QString reg = newFolder("reg");
    reg::setHiveFile(reg::HKEY_CURRENT_USER, reg + "/registry.xml");
    const QString h1 = QFileInfo(fakeHome("h1")).canonicalFilePath();
    const QString h2 = QFileInfo(fakeHome("h2")).canonicalFilePath();
    writeFile(reg + "/oratab", ("A:" + h1 + ":N\nB:" + h2 + ":N\n").toUtf8());
    ClientDiscovery d;
    d.oratab = reg + "/oratab";
    f.client.setDiscovery(d);
    auto entry = [](const QString& key, const QString& time, const QString& home) {
        reg::Registry r;
        ASSERT_TRUE(r.OpenKey(kConnectionListKey + "\\" + key, true));
        r.WriteString("UserName", "U");
        r.WriteFloat("Timestamp", TimeTextToDateTime(time));
        r.WriteString("OracleHome", home);
    };
    entry("0", "2024010100000000000", QFileInfo(h1).fileName());
    entry("1", "2024060100000000000", QFileInfo(h2).fileName()); // newest, not the first
    entry("2", "2023010100000000000", QFileInfo(h1).fileName());
    EXPECT_EQ(TSQLPlusService::GetLastConnectedHomeName(), QFileInfo(h2).fileName());
    EXPECT_EQ(f.svc.GetOracleHomePath(QFileInfo(h2).fileName().toUpper()), h2);
    EXPECT_EQ(f.svc.GetOracleHomePath("unknown"), h2); // the last home
    f.prefs.SQLPlusUseActive = true;
    f.prefs.SQLPlusExecutableFile = "/nonexistent/sqlplus";
    EXPECT_TRUE(f.svc.SQLPlusFound());
    EXPECT_EQ(f.svc.SQLPlusPath(), h2 + "/bin/sqlplus");
    reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
}

TEST(SQLPlusScripts, DefinesAndTerminator)
{
    QStringList lines{"select 1 from dual;"};
    AddSQLPlusDefines(lines, {{"N", "O'Brien"}, {"M", ""}});
    EXPECT_EQ(lines, (QStringList{"DEFINE N = 'O''Brien'", "DEFINE M = ''", "select 1 from dual;"}));
    QStringList empty;
    AddSQLPlusDefines(empty, {{"A", "1"}});
    EXPECT_EQ(empty, QStringList{"DEFINE A = '1'"});

    struct Case {
        QStringList script;
        bool slash;
    } cases[] = {
        {{"begin", "  null;", "end;"}, true},
        {{"create or replace procedure p is", "begin", "  null;", "end;"}, true},
        {{"select * from dual;"}, false},
        {{"select * from dual"}, true},
        {{"begin", "  null;", "end;", "/", "", "  "}, false},
        {{"update t set a = 1;", "declare", "  x number;", "begin", "  null;", "end;", ""}, true},
        {{"begin null; end;", "/", "select 1 from dual;"}, false},
        {{"", ""}, false},
    };
    for (const Case& c : cases) {
        QStringList l = c.script;
        EnsureSQLPlusTerminator(l);
        EXPECT_EQ(l.size() == c.script.size() + 1 && l.last() == "/", c.slash) << c.script.join("|").toStdString();
        if (!c.slash)
            EXPECT_EQ(l, c.script);
    }
}
