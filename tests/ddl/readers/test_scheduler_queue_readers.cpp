// Readers of schedules, chains, destinations, file watchers, windows and
// window groups, of queues, consumer groups and resource plans.
#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using ddltest::DDLRun;

DDLRun run(const char* fixture, const QStringList& args)
{
    return ddltest::runDDL(twtest::fixture(QStringLiteral("ddl/readers/fixtures/") + QString::fromLatin1(fixture)), args);
}

QStringList object(const char* kind, const char* owner, const char* name)
{
    return ddltest::objectArgs(QString::fromLatin1(kind), owner, name);
}

// The script entries after the two header lines and the empty line, as JSON strings.
QStringList body(const char* fixture, const QStringList& args)
{
    const DDLRun r = run(fixture, args + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    return ddltest::entryLines(r.out).mid(3);
}

QStringList q(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        out << QLatin1Char('"') + t + QLatin1Char('"');
    return out;
}

struct GoldenCase {
    const char* golden;
    const char* fixture;
    QStringList args;
};

void expectGoldens(const QList<GoldenCase>& cases)
{
    for (const GoldenCase& c : cases) {
        const DDLRun r = run(c.fixture, c.args + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
        EXPECT_EQ(r.rc, 0) << c.golden << ": " << r.err.toStdString();
        ddltest::expectGoldenText(twtest::fixture(QStringLiteral("ddl/readers/golden/%1.txt").arg(QLatin1String(c.golden))),
                                  r.out);
    }
}

const QStringList kSlash{QStringLiteral("--slash")};
const QStringList kParents{QStringLiteral("--pref"), QStringLiteral("ExtractDDLIncludeParentObjects=1")};

} // namespace

TEST(DDLSchedulerReaders, Schedules)
{
    const char* f = "scheduler_objects.json";
    const QStringList s1 = object("ttSchedule", "APP", "S1");
    const QString mask = QStringLiteral("'DD.MM.YYYY HH:MI:SS,FF TZH:TZM'");
    const QString start = QStringLiteral("    start_date => TO_TIMESTAMP_TZ('05.03.2024 02:07:09,000000 +01:00', ") + mask +
                          QStringLiteral("),");
    EXPECT_EQ(body(f, s1), q({"BEGIN\\r  SYS.DBMS_SCHEDULER.CREATE_SCHEDULE ( ", "    schedule_name => 'APP.S1',", start,
                              "    repeat_interval => 'FREQ=DAILY',", "    end_date => NULL,",
                              "    comments => 'It''s nightly');", "END; "}));
    EXPECT_EQ(body(f, s1 + kSlash),
              q({"BEGIN", "  SYS.DBMS_SCHEDULER.CREATE_SCHEDULE ( ", "    schedule_name => 'APP.S1',", start,
                 "    repeat_interval => 'FREQ=DAILY',", "    end_date => NULL,", "    comments => 'It''s nightly');",
                 "END;", "/"}));
    DDLRun r = run(f, s1 + QStringList{QStringLiteral("--out"), QStringLiteral("trace")});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("SQL: SELECT TO_CHAR(START_DATE, ") + mask + QStringLiteral(") START_DATE, \n")))
        << r.out.toStdString();

    // The logon schema's own schedule: the USER_ view, no owner bind; an unknown one writes nothing.
    r = run(f, object("ttSchedule", "SCOTT", "OWN") + QStringList{QStringLiteral("--out"), QStringLiteral("trace")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("FROM SYS.USER_SCHEDULER_SCHEDULES J\n     WHERE \n")));
    EXPECT_FALSE(r.out.contains(QStringLiteral(":OWNER")));
    EXPECT_TRUE(body(f, object("ttSchedule", "APP", "NONE") + kSlash).isEmpty());

    // An event schedule on a queue with an agent; no condition, no event_condition line.
    const QStringList ev2 = body(f, object("ttSchedule", "APP", "EV2"));
    EXPECT_EQ(ev2.first(), q({"BEGIN\\r  SYS.DBMS_SCHEDULER.CREATE_EVENT_SCHEDULE ( "}).first());
    EXPECT_TRUE(ev2.contains(q({"    queue_spec => 'APP.EVQ,\\\"my agent\\\"',"}).first()));
    EXPECT_FALSE(ev2.join(QString()).contains(QStringLiteral("event_condition")));

    // With parent objects: the event queue, then the file watcher, then the schedule.
    expectGoldens({{"schedule_event_parents", f, object("ttSchedule", "APP", "EV1") + kParents}});
}

TEST(DDLSchedulerReaders, FileWatchersAndDestinations)
{
    const char* f = "scheduler_objects.json";
    const QStringList fw1 = body(f, object("ttFileWatcher", "APP", "FW1"));
    EXPECT_TRUE(fw1.contains(q({"    directory_path => '/data/in''box',"}).first()));
    EXPECT_TRUE(fw1.contains(q({"    credential_name => '',"}).first()));
    EXPECT_TRUE(fw1.contains(q({"    destination => NULL,"}).first()));
    EXPECT_FALSE(fw1.join(QString()).contains(QStringLiteral("steady_state_duration")));
    EXPECT_EQ(fw1.mid(fw1.size() - 2), q({"    comments => '');", "END; "}));

    // Credential and database destination (agent first, enabled) before the watcher.
    expectGoldens({{"file_watcher_parents", f, object("ttFileWatcher", "APP", "FW2") + kParents + kSlash}});

    // An external destination cannot be scripted.
    EXPECT_EQ(body(f, object("ttDestination", "APP", "EXT1") + kSlash), q({"-- DDL is not available", "/"}));
    // A privilege error on the database destinations is reported; the "/" still follows.
    const DDLRun r = run(f, object("ttDestination", "APP", "OFF1") + kSlash + QStringList{"--out", "entries"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(ddltest::entryLines(r.out).mid(2), q({"/"}));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Insufficient privileges."))) << r.err.toStdString();
}

TEST(DDLSchedulerReaders, Chains)
{
    // Four step kinds, each with its attributes, the chain rules, ENABLE.
    expectGoldens({{"chain_steps_rules", "scheduler_objects.json", object("ttChain", "APP", "CH1")}});
    const QString c1 = body("scheduler_objects.json", object("ttChain", "APP", "CH1")).join(QLatin1Char('\n'));
    EXPECT_EQ(c1.count(QStringLiteral("'RESTART_ON_FAILURE'")), 4);
    EXPECT_TRUE(c1.contains(QStringLiteral("    rule_set_name => '',")));

    // Older target: no RESTART_ON_FAILURE; credential and destination without columns set to NULL;
    // a user rule set: its name and no rules; a disabled chain gets no call.
    const QStringList b1 = body("scheduler_objects_b1.json", object("ttChain", "APP", "CH1"));
    const QString t = b1.join(QLatin1Char('\n'));
    EXPECT_FALSE(t.contains(QStringLiteral("RESTART_ON_FAILURE")));
    EXPECT_EQ(t.count(QStringLiteral("    char_value => NULL);")), 2);
    EXPECT_TRUE(b1.contains(q({"    rule_set_name => 'APP.RS1',"}).first()));
    EXPECT_TRUE(b1.contains(q({"    evaluation_interval => TO_DSINTERVAL('+000 00:10:00'),"}).first()));
    EXPECT_FALSE(t.contains(QStringLiteral("DEFINE_CHAIN_RULE")));
    EXPECT_FALSE(t.contains(QStringLiteral("ENABLE")));
    EXPECT_EQ(b1.last(), q({"END; "}).first());
}

TEST(DDLSchedulerReaders, Windows)
{
    const char* f = "scheduler_objects.json";
    // The plan from the scheduler's answer, trimmed; a named schedule; disabled.
    EXPECT_EQ(body(f, object("ttWindow", "SYS", "W1")),
              q({"BEGIN\\r  SYS.DBMS_SCHEDULER.CREATE_WINDOW ( ", "    window_name => 'SYS.W1',",
                 "    resource_plan => 'DAY_PLAN',", "    schedule_name => 'SYS.S1',",
                 "    duration => TO_DSINTERVAL('+000 04:00:00'),", "    window_priority => 'LOW',",
                 "    comments => '');", "", "  SYS.DBMS_SCHEDULER.DISABLE ('SYS.W1', FALSE);", "END; "}));
    // Parents first: the resource plan, then the schedule.
    expectGoldens({{"window_parents", f, object("ttWindow", "SYS", "W1") + kParents + kSlash}});

    // The lookup raises: the plan column; no duration; the plan's ORA-00942 passes silently.
    const DDLRun r = run(f, object("ttWindow", "SYS", "W2") + kParents + QStringList{"--out", "entries"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList w2 = ddltest::entryLines(r.out).mid(3);
    EXPECT_EQ(w2.first(), q({"BEGIN\\r  SYS.DBMS_SCHEDULER.CREATE_WINDOW ( "}).first());
    EXPECT_TRUE(w2.contains(q({"    resource_plan => 'NIGHT_PLAN',"}).first()));
    EXPECT_TRUE(w2.contains(q({"    duration => NULL,"}).first()));
    EXPECT_TRUE(w2.contains(q({"    end_date => NULL,"}).first()));
    EXPECT_EQ(w2.mid(w2.size() - 2), q({"    comments => 'night''s window');", "END; "}));
}

TEST(DDLSchedulerReaders, WindowGroups)
{
    EXPECT_EQ(body("scheduler_objects_b1.json", object("ttWindowGroup", "SYS", "WG1")),
              q({"BEGIN\\r  SYS.DBMS_SCHEDULER.CREATE_WINDOW_GROUP ( ", "    group_name => 'SYS.WG1',",
                 "    window_list => 'W1, W2, W3',", "    comments => '');", "END; "}));
    const DDLRun r = run("scheduler_objects_b1.json", object("ttWindowGroup", "SYS", "WG1") + QStringList{"--out", "trace"});
    EXPECT_EQ(r.out.count(QStringLiteral("WHERE WINDOW_GROUP_NAME = :GROUP_NAME\n")), 2);
    EXPECT_FALSE(r.out.contains(QStringLiteral("OWNER")));

    EXPECT_EQ(body("scheduler_objects.json", object("ttWindowGroup", "SYS", "WG1")),
              q({"BEGIN\\r  SYS.DBMS_SCHEDULER.CREATE_GROUP ( ", "    group_name => 'SYS.WG1',",
                 "    group_type => 'WINDOW',", "    member => 'W1, W2, W3',", "    comments => '');", "END; "}));
    EXPECT_EQ(body("scheduler_objects.json", object("ttWindowGroup", "SYS", "WG0") + kSlash),
              q({"BEGIN", "  SYS.DBMS_SCHEDULER.CREATE_GROUP ( ", "    group_name => 'SYS.WG0',",
                 "    group_type => 'WINDOW',", "    member => NULL,", "    comments => 'empty');", "",
                 "  SYS.DBMS_SCHEDULER.DISABLE ('SYS.WG0', FALSE);", "END;", "/"}));
}

TEST(DDLQueueReaders, PersistentExceptionAndNonPersistentQueues)
{
    const QStringList q1 = body("queues.json", object("ttQueue", "APP", "Q1"));
    EXPECT_TRUE(q1.contains(q({"    retention_time      => SYS.DBMS_AQADM.INFINITE,"}).first()));
    EXPECT_TRUE(q1.contains(q({"    comment             => 'It''s the main queue',"}).first()));
    EXPECT_EQ(q1.mid(q1.size() - 5), q({"  SYS.DBMS_AQADM.START_QUEUE(", "    queue_name => 'APP.Q1',",
                                        "    enqueue    => TRUE,", "    dequeue    => TRUE);", "END;"}));
    // Only dequeue enabled; retention trimmed; without schema names.
    const QStringList q2 = body("queues.json", object("ttQueue", "APP", "Q2") +
                                                   QStringList{"--pref", "ExtractDDLSchemaName=0"});
    EXPECT_TRUE(q2.contains(q({"    queue_name          => 'Q2',"}).first()));
    EXPECT_TRUE(q2.contains(q({"    retention_time      => 3600,"}).first()));
    EXPECT_TRUE(q2.contains(q({"    enqueue    => FALSE,"}).first()));
    // An exception queue is never started.
    const QStringList e = body("queues.json", object("ttQueue", "APP", "AQ$_QT1_E") + kSlash);
    EXPECT_FALSE(e.join(QString()).contains(QStringLiteral("START_QUEUE")));
    EXPECT_EQ(e.mid(e.size() - 3), q({"    auto_commit         => TRUE);", "END;", "/"}));
    EXPECT_TRUE(body("queues.json", object("ttQueue", "SCOTT", "NONE") + kSlash).isEmpty());

    // Subscribers of a non-persistent queue, quotes in names and rules doubled.
    expectGoldens({{"queue_np_subscribers_9_2", "queues92.json", object("ttQueue", "APP", "NPQ") + kSlash}});
    const QStringList np2 = body("queues92.json", object("ttQueue", "APP", "NPQ2"));
    EXPECT_EQ(np2, q({"BEGIN", "  SYS.DBMS_AQADM.CREATE_NP_QUEUE (", "    queue_name         => 'APP.NPQ2',",
                      "    multiple_consumers => FALSE,", "    comment            => '');", "END;"}));
}

TEST(DDLResourceManagerReaders, ConsumerGroups)
{
    const QStringList head{"BEGIN", "  SYS.DBMS_RESOURCE_MANAGER.CLEAR_PENDING_AREA();",
                           "  SYS.DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA();", ""};
    EXPECT_EQ(body("resource_manager.json", object("ttConsumerGroup", "SYS", "OLTP")),
              q(head + QStringList{"  SYS.DBMS_RESOURCE_MANAGER.CREATE_CONSUMER_GROUP (", "    consumer_group => 'OLTP', ",
                                   "    comment => 'It''s', ", "    cpu_mth => 'ROUND-ROBIN');", "",
                                   "  SYS.DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA();", "",
                                   "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('SCOTT', 'OLTP', FALSE);",
                                   "  SYS.DBMS_RESOURCE_MANAGER.SET_INITIAL_CONSUMER_GROUP('SCOTT', 'OLTP');",
                                   "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.REVOKE_SWITCH_CONSUMER_GROUP('SCOTT', 'OLTP');",
                                   "END;"}));
    // Further grantees with the grants; a quoted name and a user's own switch privilege (no REVOKE).
    const QStringList g = body("resource_manager.json", object("ttConsumerGroup", "SYS", "OLTP") +
                                                            QStringList{"--pref", "ExtractDDLGrants=1"});
    EXPECT_EQ(g.mid(g.size() - 4),
              q({"", "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('PUBLIC', 'OLTP', FALSE);",
                 "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('\\\"O''HARA\\\"', 'OLTP', TRUE);", "END;"}));
    expectGoldens({{"consumer_group_quotes", "resource_manager.json",
                    object("ttConsumerGroup", "SYS", "G'1") + kSlash + QStringList{"--pref", "ExtractDDLGrants=1"}}});
    // No handler of its own: the dictionary error reaches the caller.
    const DDLRun r = run("resource_manager.json", object("ttConsumerGroup", "SYS", "DENIED"));
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ORA-00942")));
}

TEST(DDLResourceManagerReaders, ResourcePlans)
{
    expectGoldens({{"resource_plan_directives", "resource_manager.json", object("ttResourcePlan", "SYS", "DAY_PLAN")},
                   {"resource_plan_8_1", "resource_manager81.json", object("ttResourcePlan", "SYS", "OLD_PLAN")}});
    const QStringList day = body("resource_manager.json", object("ttResourcePlan", "SYS", "DAY_PLAN"));
    const qsizetype oltp = day.indexOf(q({"    group_or_subplan => 'OLTP', "}).first());
    ASSERT_GT(oltp, 0);
    EXPECT_EQ(day.mid(oltp + 1, 2), q({"    comment => 'online', ", "    cpu_p1 => 60);"}));
    const QString old = body("resource_manager81.json", object("ttResourcePlan", "SYS", "OLD_PLAN")).join(QLatin1Char('\n'));
    EXPECT_TRUE(old.contains(QStringLiteral("    max_active_sess_target_p1 => 10);")));
    EXPECT_TRUE(old.contains(QStringLiteral("    max_active_sess_target_mth => 'ACTIVE_SESS_POOL_ABSOLUTE');")));
    EXPECT_FALSE(old.contains(QStringLiteral("queueing")));
    // No directives: the plan call, then the submit.
    EXPECT_EQ(body("resource_manager.json", object("ttResourcePlan", "SYS", "EMPTY_PLAN")).mid(4),
              q({"  SYS.DBMS_RESOURCE_MANAGER.CREATE_PLAN (", "    plan => 'EMPTY_PLAN', ", "    comment => '');", "",
                 "  SYS.DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA();", "END;"}));
}
