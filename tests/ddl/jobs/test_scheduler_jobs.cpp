// Scheduler jobs: the CREATE_JOB block, the objects it names, the attribute
// calls, the probed attributes, argument values, notifications and errors.
#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using ddltest::DDLRun;

QString fixturePath(const char* fixture)
{
    return twtest::fixture(QStringLiteral("ddl/jobs/fixtures/") + QString::fromLatin1(fixture));
}

DDLRun run(const char* fixture, const char* job, const QStringList& more = {})
{
    return ddltest::runDDL(fixturePath(fixture), ddltest::objectArgs(QStringLiteral("ttNewJob"), "APP", job) + more);
}

QStringList texts(const char* fixture, const char* job, const QStringList& more = {})
{
    const DDLRun r = run(fixture, job, more + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
    EXPECT_EQ(r.rc, 0) << job << ": " << r.err.toStdString();
    return ddltest::entryTexts(r.out);
}

QString joined(const char* fixture, const char* job, const QStringList& more = {})
{
    return texts(fixture, job, more).join(QLatin1Char('\n'));
}

void expectGolden(const char* golden, const char* fixture, const char* job, const QStringList& more = {})
{
    const DDLRun r = run(fixture, job, more + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
    EXPECT_EQ(r.rc, 0) << golden << ": " << r.err.toStdString();
    ddltest::expectGoldenText(twtest::fixture(QStringLiteral("ddl/jobs/golden/%1.txt").arg(QLatin1String(golden))), r.out);
}

const QStringList kParents{QStringLiteral("--pref"), QStringLiteral("ExtractDDLIncludeParentObjects=1")};
const QStringList kPrompts{QStringLiteral("--pref"), QStringLiteral("ExtractDDLPrompts=1")};
const QStringList kNotifications{QStringLiteral("--pref"), QStringLiteral("ExtractDDLSchedulerNotifications=1")};
const QStringList kTrace{QStringLiteral("--out"), QStringLiteral("trace")};
const QStringList kNodes{QStringLiteral("--migrate"), QStringLiteral("--out"), QStringLiteral("nodes"),
                         QStringLiteral("--with-ddl")};

} // namespace

TEST(DDLSchedulerJobs, PlsqlBlockJobWithoutProgramOrSchedule)
{
    expectGolden("job_plsql_block", "jobs_b2.json", "J1");
    const QStringList j1 = texts("jobs_b2.json", "J1");
    ASSERT_GT(j1.size(), 15);
    EXPECT_EQ(j1.first(), QStringLiteral("BEGIN\\r  SYS.DBMS_SCHEDULER.CREATE_JOB ( "));
    EXPECT_EQ(j1.mid(1, 14),
              QStringList({"    job_name => 'APP.J1',", "    job_type => 'PLSQL_BLOCK',",
                           "    job_action => 'begin log(''it''''s''); end;',", "    number_of_arguments => 2,",
                           "    start_date => NULL,", "    repeat_interval => 'FREQ=DAILY;BYHOUR=2',",
                           "    end_date => NULL,", "    job_class => 'DEFAULT_JOB_CLASS',", "    enabled => FALSE,",
                           "    auto_drop => FALSE,", "    comments => 'It''s the nightly load',",
                           "    credential_name => '',", "    destination_name => '');", ""}));
    EXPECT_EQ(j1.last(), QStringLiteral("END; "));
    EXPECT_FALSE(j1.join(QString()).contains(QStringLiteral("ENABLE (")));
    // Every call after CREATE_JOB follows an empty line.
    for (qsizetype i = 15; i < j1.size() - 1; ++i)
        if (j1.at(i).startsWith(QLatin1String("  SYS.DBMS_SCHEDULER.")))
            EXPECT_TRUE(j1.at(i - 1).isEmpty()) << j1.at(i).toStdString();

    // A program and a named schedule: program_name and schedule_name, job_style, ENABLE with commit semantics.
    const QString j2 = joined("jobs_b2.json", "J2");
    EXPECT_TRUE(j2.contains(QStringLiteral("    job_name => 'APP.J2',\n    program_name => 'APP.PRG1',\n"
                                           "    schedule_name => 'APP.SCH1',\n    job_class => 'NIGHTLY',\n")));
    EXPECT_TRUE(j2.contains(QStringLiteral("    job_style => 'LIGHTWEIGHT',\n    credential_name => 'APP.CRED',\n"
                                           "    destination_name => 'APP.DEST1');")));
    for (const char* gone : {"job_type", "job_action", "number_of_arguments", "start_date", "end_date", "repeat_interval"})
        EXPECT_FALSE(j2.contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(j2.contains(QStringLiteral("'STOP_ON_WINDOW_CLOSE'")));
    EXPECT_TRUE(j2.endsWith(QStringLiteral("\n\n  SYS.DBMS_SCHEDULER.ENABLE ('APP.J2', 'STOP_ON_FIRST_ERROR');\nEND; ")));

    // DBA readers of a B.1 to C.1 server read the scheduler's own tables.
    const DDLRun dba = run("jobs_b2.json", "J1", {"--prefix", "DBA", "--out", "trace"});
    EXPECT_TRUE(dba.out.contains(QStringLiteral("sys.scheduler$_job"))) << dba.out.left(600).toStdString();

    // Slash on: the "/" line after the block; a job the view does not list writes nothing.
    const QStringList slash = texts("jobs_b2.json", "J_PROBE", {QStringLiteral("--slash")});
    EXPECT_EQ(slash.last(), QStringLiteral("/"));
    EXPECT_EQ(run("jobs_b2.json", "NONE").rc, 3);
}

TEST(DDLSchedulerJobs, EventJobsAndQuotedOwners)
{
    const QString ev = joined("jobs_b2.json", "J_EV");
    EXPECT_TRUE(ev.contains(QStringLiteral("    start_date => NULL,\n    event_condition => 'tab.user_data.x = ''y''',\n"
                                           "    queue_spec => 'APP.EVQ,\\\"my agent\\\"',\n    end_date => NULL,\n")))
        << ev.toStdString();
    EXPECT_FALSE(ev.contains(QStringLiteral("repeat_interval")));
    EXPECT_TRUE(joined("jobs_b2.json", "J_FW").contains(QStringLiteral("    event_condition => '',\n    queue_spec => 'APP.FW1',\n")));
    // The owner is written as a quoted name where it needs one.
    const DDLRun r = ddltest::runDDL(fixturePath("jobs_b2.json"),
                                     ddltest::objectArgs(QStringLiteral("ttNewJob"), "app", "J7") + QStringList{"--out", "entries"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(ddltest::entryTexts(r.out).contains(QStringLiteral("    job_name => '\\\"app\\\".J7',"))) << r.out.toStdString();
}

TEST(DDLSchedulerJobs, AttributeCalls)
{
    struct Case {
        const char* fixture;
        const char* job;
        QStringList more;
        const char* expected;
    };
    const QList<Case> cases{
        {"jobs_b2.json", "J1", {}, "    attribute => 'LOGGING_LEVEL',\n    value => SYS.DBMS_SCHEDULER.LOGGING_FAILED_RUNS);"},
        {"jobs_b1.json", "J4", {}, "    attribute => 'LOGGING_LEVEL',\n    value => SYS.DBMS_SCHEDULER.LOGGING_RUNS);"},
        {"jobs_b2.json", "J1", {},
         "    attribute => 'RAISE_EVENTS',\n    value => DBMS_SCHEDULER.JOB_FAILED+DBMS_SCHEDULER.JOB_BROKEN);"},
        {"jobs_b2.json", "J1", {}, "    attribute => 'MAX_RUN_DURATION',\n    value => TO_DSINTERVAL('+000 01:00:00'));"},
        {"jobs_b2.json", "J1", {}, "SET_ATTRIBUTE_NULL (\n    name => 'APP.J1',\n    attribute => 'SCHEDULE_LIMIT');"},
        {"jobs_b2.json", "J1", {}, "    attribute => 'ALLOW_RUNS_IN_RESTRICTED_MODE',\n    value => FALSE);"},
        // A null level names no level: the attribute is reset.
        {"jobs_b1.json", "J5", {}, "SET_ATTRIBUTE_NULL (\n    name => 'APP.J5',\n    attribute => 'LOGGING_LEVEL');"},
        // No JOB_STYLE column on this server; a program: an empty job_style, the node says REGULAR.
        {"jobs_b1.json", "J4", {}, "    job_style => '');"},
        {"jobs_b1.json", "J4", {}, "    attribute => 'CREDENTIAL_NAME');"},
        {"jobs_b1.json", "J4", {}, "TO_TIMESTAMP_TZ('05.03.2024 02:07:09,000000 +01:00', 'DD.MM.YYYY HH:MI:SS,FF TZH:TZM'),"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(joined(c.fixture, c.job, c.more).contains(QLatin1String(c.expected))) << c.job << ": " << c.expected;
    EXPECT_FALSE(joined("jobs_b2.json", "J1").contains(QStringLiteral("STOP_ON_WINDOW_CLOSE")));
    EXPECT_FALSE(joined("jobs_b2.json", "J1").contains(QStringLiteral("LOGGING_\n")));
    EXPECT_FALSE(joined("jobs_b1.json", "J4").contains(QStringLiteral("destination_name")));

    const DDLRun nodes = run("jobs_b1.json", "J4", kNodes);
    EXPECT_EQ(nodes.rc, 0) << nodes.err.toStdString();
    EXPECT_TRUE(nodes.out.contains(QStringLiteral("JOB_STYLE=REGULAR"))) << nodes.out.toStdString();
}

TEST(DDLSchedulerJobs, ParentObjectsComeFirst)
{
    expectGolden("job_parents", "jobs_b2.json", "J2", kParents + kPrompts + QStringList{"--pref", "ExtractDDLGrants=1"});
    const QStringList all = texts("jobs_b2.json", "J2", kParents + kPrompts);
    QStringList prompts;
    for (const QString& l : all)
        if (l.startsWith(QLatin1String("PROMPT ")))
            prompts << l;
    ASSERT_EQ(prompts.size(), 7) << all.join(QLatin1Char('\n')).toStdString();
    const char* order[] = {"NIGHTLY", "CRED", "DEST1", "EVQ", "PRG1", "SCH1", "J2"};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(prompts.at(i).contains(QLatin1String(order[i]))) << prompts.at(i).toStdString();

    // The grant query runs for the job itself after the parents were written.
    const DDLRun trace = run("jobs_b2.json", "J2", kParents + QStringList{"--pref", "ExtractDDLGrants=1"} + kTrace);
    const qsizetype grants = trace.out.lastIndexOf(QStringLiteral("SQL: "));
    ASSERT_GT(grants, 0);
    const QString last = trace.out.mid(grants);
    EXPECT_TRUE(last.contains(QStringLiteral(":OWNER = APP")) && last.contains(QStringLiteral(" = J2")))
        << last.toStdString();

    // A packaged procedure found through ALL_ARGUMENTS: specification and body before the job.
    const QString j3 = joined("jobs_b2.json", "J3", kParents);
    const qsizetype spec = j3.indexOf(QStringLiteral("CREATE OR REPLACE PACKAGE SCOTT.pkg is"));
    const qsizetype body = j3.indexOf(QStringLiteral("CREATE OR REPLACE PACKAGE BODY SCOTT.pkg is"));
    const qsizetype job = j3.indexOf(QStringLiteral("SYS.DBMS_SCHEDULER.CREATE_JOB ( "));
    EXPECT_TRUE(spec >= 0 && spec < body && body < job) << j3.toStdString();
}

TEST(DDLSchedulerJobs, ProbedAttributes)
{
    const DDLRun trace = run("jobs_b2.json", "J1", kTrace);
    for (const char* a : {"PARALLEL_INSTANCES", "FOLLOW_DEFAULT_TIMEZONE", "DATABASE_ROLE"})
        EXPECT_TRUE(trace.out.contains(QStringLiteral("    attribute => '%1',").arg(QLatin1String(a)))) << a;
    EXPECT_EQ(trace.out.count(QStringLiteral("    name => :JOB_NAME,")), 3);
    EXPECT_EQ(trace.out.count(QStringLiteral("  :JOB_NAME = APP.J1\n")), 3); // the job query binds the bare name
    const QString j1 = joined("jobs_b2.json", "J1");
    EXPECT_TRUE(j1.contains(QStringLiteral("    attribute => 'PARALLEL_INSTANCES',\n    value => FALSE);")));
    EXPECT_TRUE(j1.contains(QStringLiteral("    attribute => 'DATABASE_ROLE',\n    value => 'PRIMARY');")));

    // The second probe fails: the first and third calls only.
    const QString p = joined("jobs_b2.json", "J_PROBE");
    EXPECT_TRUE(p.contains(QStringLiteral("'PARALLEL_INSTANCES'")));
    EXPECT_FALSE(p.contains(QStringLiteral("FOLLOW_DEFAULT_TIMEZONE")));
    EXPECT_TRUE(p.contains(QStringLiteral("'DATABASE_ROLE'")));

    // Migrating to another owner: the probes still ask the source database about its own job.
    const DDLRun moved = run("jobs_b2.json", "J1", {"--migrate", "--target-owner", "APP2", "--out", "trace"});
    EXPECT_EQ(moved.rc, 0) << moved.err.toStdString();
    EXPECT_EQ(moved.out.count(QStringLiteral("  :JOB_NAME = APP.J1\n")), 3);

    // An older source for a newer target: no block runs, three reset nodes.
    const QStringList migrate{QStringLiteral("--migrate"), QStringLiteral("--min-version"), QStringLiteral("B.1")};
    const DDLRun a2 = run("jobs_a2.json", "J6", migrate + kTrace);
    EXPECT_EQ(a2.rc, 0) << a2.err.toStdString();
    EXPECT_FALSE(a2.out.contains(QStringLiteral("get_attribute")));
    const DDLRun nodes = run("jobs_a2.json", "J6", migrate + QStringList{"--out", "nodes", "--with-ddl"});
    for (const char* a : {"PARALLEL_INSTANCES", "FOLLOW_DEFAULT_TIMEZONE", "DATABASE_ROLE"})
        EXPECT_TRUE(nodes.out.contains(
            QStringLiteral("SET_ATTRIBUTE_NULL (\\n    name => 'APP.J6',\\n    attribute => '%1');").arg(QLatin1String(a))))
            << a << "\n" << nodes.out.toStdString();
}

TEST(DDLSchedulerJobs, ArgumentValuesAndNotifications)
{
    const QString j1 = joined("jobs_b2.json", "J1", kNotifications);
    EXPECT_TRUE(j1.contains(QStringLiteral("\n\n  SYS.DBMS_SCHEDULER.SET_JOB_ARGUMENT_VALUE (\n    job_name => 'APP.J1',\n"
                                           "    argument_position => 2,\n    argument_value => 'o''clock');")));
    EXPECT_LT(j1.indexOf(QStringLiteral("argument_position => 1,")), j1.indexOf(QStringLiteral("argument_position => 2,")));
    EXPECT_EQ(j1.count(QStringLiteral("ADD_JOB_EMAIL_NOTIFICATION")), 1);
    EXPECT_TRUE(j1.contains(QStringLiteral("    recipients => 'a@mail.test,b@mail.test',\n"
                                           "    events => 'JOB_BROKEN,JOB_FAILED',\n"
                                           "    subject => 'Job %job_name% isn''t done',\n"
                                           "    sender => 'jobs@mail.test');")));
    const DDLRun off = run("jobs_b2.json", "J1", kTrace);
    EXPECT_FALSE(off.out.contains(QStringLiteral("NOTIFICATIONS")));
    EXPECT_FALSE(joined("jobs_b2.json", "J1").contains(QStringLiteral("ADD_JOB_EMAIL_NOTIFICATION")));
}

TEST(DDLSchedulerJobs, DictionaryErrors)
{
    // No privilege on the job view: reported, nothing written.
    DDLRun r = run("jobs_b2.json", "J_DENIED", {QStringLiteral("--out"), QStringLiteral("entries")});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Message box (Error): Insufficient privileges."))) << r.err.toStdString();
    EXPECT_TRUE(ddltest::entryTexts(r.out).isEmpty()) << r.out.toStdString();

    // The argument view is missing: no argument calls; notifications and ENABLE follow.
    r = run("jobs_b2.json", "J_NOARGS", kNotifications + QStringList{"--out", "entries"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Message box (Error): "))) << r.err.toStdString();
    const QString t = ddltest::entryTexts(r.out).join(QLatin1Char('\n'));
    EXPECT_FALSE(t.contains(QStringLiteral("SET_JOB_ARGUMENT_VALUE")));
    EXPECT_LT(t.indexOf(QStringLiteral("ADD_JOB_EMAIL_NOTIFICATION")), t.indexOf(QStringLiteral("ENABLE ('APP.J_NOARGS'")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("END; ")));

    // In migrate mode both errors end the run.
    for (const char* job : {"J_DENIED", "J_NOARGS"}) {
        r = run("jobs_a2.json", job, {QStringLiteral("--migrate")});
        EXPECT_EQ(r.rc, 2) << job << ": " << r.err.toStdString();
    }
}
