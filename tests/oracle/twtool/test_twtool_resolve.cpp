#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

QString resolve(const QString& name, int* rc, const QStringList& extra = {})
{
    QByteArray out, err;
    QStringList args{QStringLiteral("resolve"), QStringLiteral("--fixture"),
                     twtest::fixture(QStringLiteral("oracle/twtool/fixtures/dictionary.fixture"))};
    args << extra << name;
    *rc = twtest::runProgram(QStringLiteral("twtool"), args, &out, &err);
    return QString::fromUtf8(out + err);
}

} // namespace

TEST(TwtoolResolve, NameForms)
{
    const struct {
        const char* name;
        const char* output;
    } cases[] = {
        {"emp", "owner: SCOTT\nobject: EMP\nmember: \nlink: \nkind: ttTable\nobject id: 7001\nvalid: 1\n"},
        {"scott.emp", "owner: SCOTT\nobject: EMP\nmember: \nlink: \nkind: ttTable\nobject id: 7001\nvalid: 1\n"},
        {"hr.pkg.proc", "owner: HR\nobject: PKG\nmember: PROC\nlink: \nkind: ttPackage\nobject id: 510\nvalid: 1\n"},
        {"emp@lnk", "owner: REMOTE\nobject: EMP\nmember: \nlink: LNK\nkind: ttTable\nobject id: 42\nvalid: 0\n"},
        {"emps", "owner: SCOTT\nobject: EMP\nmember: \nlink: \nkind: ttTable\nobject id: 7001\nvalid: 1\n"
                 "synonym: PUBLIC.EMPS -> SCOTT.EMP\n"},
    };
    for (const auto& c : cases) {
        int rc = -1;
        EXPECT_EQ(resolve(QString::fromUtf8(c.name), &rc), QString::fromUtf8(c.output)) << c.name;
        EXPECT_EQ(rc, 0) << c.name;
    }
}

TEST(TwtoolResolve, SynonymLoopAndStatementLog)
{
    int rc = -1;
    const QString out = resolve(QStringLiteral("a"), &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(out.contains(QStringLiteral("kind: ttUnknown\nsynonym: SCOTT.A -> SCOTT.B\nsynonym: SCOTT.B -> SCOTT.A\n"
                                            "error: The synonym chain of SCOTT.A loops\n"))) << out.toStdString();

    const QString log = resolve(QStringLiteral("hr.pkg.proc"), &rc, {QStringLiteral("--sql")});
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("sql: SELECT 1 FROM SYS.ALL_USERS WHERE USERNAME = :OBJECT_NAME  [:OBJECT_NAME=HR]\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[:OBJECT_NAME=PKG, :OWNER=HR]"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("unexpected:")));

    EXPECT_TRUE(resolve(QString(), &rc).isEmpty() || rc != 0);
    resolve(QStringLiteral("x"), &rc, {QStringLiteral("--prefix"), QStringLiteral("USER")});
    EXPECT_EQ(rc, 2);
}

TEST(TwtoolShared, SysInfoAndRun)
{
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("sysinfo")}, &out, &err), 0);
    const QString text = QString::fromUtf8(out);
    EXPECT_TRUE(text.startsWith(QStringLiteral("os: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Linux "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("version: Tarnwell \\d+\\.\\d+")))) << text.toStdString();

    out.clear();
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {QStringLiteral("run"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 3")}, &out, &err), 0);
    EXPECT_EQ(QString::fromUtf8(out), QStringLiteral("started=1 timed out=0 exit code=3\n"));
    out.clear();
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {QStringLiteral("run"), QStringLiteral("--timeout"), QStringLiteral("200"), QStringLiteral("sleep"), QStringLiteral("30")}, &out, &err), 0);
    EXPECT_EQ(QString::fromUtf8(out), QStringLiteral("started=1 timed out=1 exit code=0\n"));
}

TEST(TwtoolResolve, SchedulerReferencesOfAJob)
{
    QByteArray out, err;
    const QStringList args{QStringLiteral("sched-refs"), QStringLiteral("--fixture"),
                           twtest::fixture(QStringLiteral("oracle/twtool/fixtures/scheduler.fixture")),
                           QStringLiteral("--sql"), QStringLiteral("ttNewJob"), QStringLiteral("HR"), QStringLiteral("LOAD_JOB")};
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), args, &out, &err), 0) << out.data() << err.data();
    const QString text = QString::fromUtf8(out);
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "SELECT AO.OWNER, AO.OBJECT_NAME, AO.OBJECT_TYPE, AO.OBJECT_ID, AO.STATUS\nFROM SYS.DBA_OBJECTS AO\n"
        "WHERE (AO.OBJECT_TYPE, AO.OWNER, AO.OBJECT_NAME) IN \n"
        "(SELECT 'SCHEDULE', 'HR', 'NIGHTLY' FROM DUAL\nUNION\nSELECT 'WINDOW', 'HR', 'NIGHTLY' FROM DUAL\nUNION\n"
        "SELECT 'SCHEDULER GROUP', 'HR', 'NIGHTLY' FROM DUAL\nUNION\nSELECT 'JOB CLASS', 'SYS', 'DEFAULT_JOB_CLASS' FROM DUAL\n"
        "UNION\nSELECT 'PROCEDURE', 'HR', 'LOAD' FROM DUAL\n)\nORDER BY 1, 2 \n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[:OBJECT_NAME=LOAD_JOB, :OBJECT_OWNER=HR]"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("unexpected:")));
}
