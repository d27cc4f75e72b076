// Compare nodes of the readers, looked at in the process: their alter texts
// and extra fields are not part of the nodes dump.
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSessionDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Extraction {
    tw::OracleSessionDouble session;
    tw::TRootMigrateNodes root;
    QStringList lines;
};

void extract(Extraction& x, const char* fixture, tw::TObjectType kind, const QString& owner, const QString& name)
{
    x.session.loadJsonFixture(twtest::fixture(QStringLiteral("ddl/readers/fixtures/") + QString::fromLatin1(fixture)));
    x.root.SourceObjectOwner = owner;
    x.root.TargetObjectOwner = owner;
    tw::TExtractDDLPreferencesRec prefs;
    tw::TObjectDDL object(prefs, &x.session, true, x.session.ServerVersionChar(), QStringLiteral("DBA"), owner, name,
                          QString(), kind, &x.root);
    object.ReadDDL(x.lines, nullptr, QString(), false, false, false, true, QString(), QString(), false, true, false);
}

const tw::TMigrateNode& node(const Extraction& x, const char* field)
{
    const tw::TMigrateNode* n = x.root.FindInDepth(QString::fromLatin1(field));
    static tw::TMigrateNode none;
    return n ? *n : none;
}

} // namespace

TEST(DDLReaderNodes, SchedulerAttributesCarryTheirSetAttributeCalls)
{
    Extraction x;
    extract(x, "scheduler.json", tw::ttJobClass, QStringLiteral("SYS"), QStringLiteral("NIGHTLY"));
    EXPECT_EQ(node(x, "RESOURCE_CONSUMER_GROUP").fvAlter,
              QStringLiteral("  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL (\r\n    name => 'SYS.NIGHTLY',\r\n"
                             "    attribute => 'resource_consumer_group');"));
    EXPECT_TRUE(node(x, "SERVICE").fvAlter.startsWith(QStringLiteral("  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL (")));
    EXPECT_TRUE(node(x, "LOGGING_LEVEL").fvAlter.endsWith(QStringLiteral("value => SYS.DBMS_SCHEDULER.LOGGING_FAILED_RUNS);")));

    // The long comment: cut in the node value, whole (apostrophe doubled once) in the alter text.
    Extraction y;
    extract(y, "scheduler.json", tw::ttJobClass, QStringLiteral("SYS"), QStringLiteral("BATCH"));
    const tw::TMigrateNode& comments = node(y, "COMMENTS");
    EXPECT_EQ(comments.fvFieldValue.size(), 2001); // 2000 characters, one apostrophe doubled
    EXPECT_TRUE(comments.fvAlter.contains(QStringLiteral("it''s the end of a long comment');")));
    EXPECT_EQ(node(y, "SERVICE").fvAlter.count(QStringLiteral("value => 'SVC1');")), 1);

    Extraction p;
    extract(p, "scheduler.json", tw::ttProgram, QStringLiteral("SCOTT"), QStringLiteral("OFF_PRG"));
    EXPECT_EQ(node(p, "ENABLED").fvFieldValue, QStringLiteral("FALSE"));
    EXPECT_EQ(node(p, "ENABLED").fvAlter, QStringLiteral("  SYS.DBMS_SCHEDULER.DISABLE ('SCOTT.OFF_PRG', FALSE);"));
    // The node of the number of arguments is made also without its line.
    EXPECT_NE(p.root.FindInDepth(QStringLiteral("NUMBER_OF_ARGUMENTS")), nullptr);
}

TEST(DDLReaderNodes, IndexTypeNodeAndJobCalls)
{
    Extraction x;
    extract(x, "partitions.json", tw::ttIndex, QStringLiteral("SCOTT"), QStringLiteral("SALES_BJI"));
    EXPECT_EQ(node(x, "INDEX_TYPE").fvExFields,
              (QStringList{"FALSE", "FALSE", "TRUE", "FALSE", "", "BITMAP", "BITMAP "}));
    Extraction c;
    extract(c, "index.json", tw::ttIndex, QStringLiteral("SCOTT"), QStringLiteral("EMP_CLU"));
    EXPECT_EQ(node(c, "INDEX_TYPE").fvExFields, (QStringList{"TRUE", "FALSE", "FALSE", "FALSE", "", "CLUSTER", ""}));
    EXPECT_EQ(node(c, "TABLE_NAME_FOR_INDEX").fvAlter, QStringLiteral("  ON CLUSTER SCOTT.EMP_CLUSTER"));

    Extraction j;
    extract(j, "jobs.json", tw::ttJob, QStringLiteral("SCOTT"), QStringLiteral("22"));
    const QString blanks(23, QLatin1Char(' '));
    EXPECT_EQ(node(j, "BROKEN").fvAlter, QStringLiteral("  SYS.DBMS_JOB.BROKEN (:JOB_NO,\r\n") + blanks +
                                             QStringLiteral("TRUE,\r\n") + blanks +
                                             QStringLiteral("TO_DATE('05.03.2024 04:00:00', 'DD.MM.YYYY HH24:MI:SS') );"));
    EXPECT_EQ(j.root.FindInDepth(QStringLiteral("INSTANCE")), nullptr);
}

TEST(DDLReaderNodes, ScheduleWindowGroupChainAndQueueNodes)
{
    Extraction s;
    extract(s, "scheduler_objects.json", tw::ttSchedule, QStringLiteral("APP"), QStringLiteral("EV2"));
    // No event condition: the value starts with the comma; the call sets both values.
    EXPECT_EQ(node(s, "EVENT_SPEC").fvFieldValue, QStringLiteral(",APP.EVQ,\"my agent\""));
    EXPECT_EQ(node(s, "EVENT_SPEC").fvAlter,
              QStringLiteral("  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE (\r\n    name => 'APP.EV2',\r\n    attribute => 'EVENT_SPEC',\r\n"
                             "    value => '',\r\n    value2 => 'APP.EVQ,\"my agent\"');"));
    EXPECT_TRUE(node(s, "SCHEDULE_NAME").fvRecreate);
    Extraction own;
    extract(own, "scheduler_objects.json", tw::ttSchedule, QStringLiteral("SCOTT"), QStringLiteral("OWN"));
    EXPECT_TRUE(node(own, "REPEAT_INTERVAL").fvAlter.startsWith(QStringLiteral("  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL (")));

    // A window without a duration: the empty interval as value, SET_ATTRIBUTE_NULL as call.
    Extraction w;
    extract(w, "scheduler_objects.json", tw::ttWindow, QStringLiteral("SYS"), QStringLiteral("W2"));
    EXPECT_EQ(node(w, "DURATION").fvFieldValue, QStringLiteral("TO_DSINTERVAL('')"));
    EXPECT_TRUE(node(w, "DURATION").fvAlter.startsWith(QStringLiteral("  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL (")));
    EXPECT_EQ(node(w, "ENABLED").fvAlter, QStringLiteral("  SYS.DBMS_SCHEDULER.ENABLE ('SYS.W2');"));

    Extraction g;
    extract(g, "scheduler_objects.json", tw::ttWindowGroup, QStringLiteral("SYS"), QStringLiteral("WG0"));
    EXPECT_EQ(node(g, "MEMBER").fvFieldValue, QStringLiteral("NULL"));
    EXPECT_EQ(node(g, "MEMBER").fvAlter, QStringLiteral("  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL (\r\n    name => 'SYS.WG0',\r\n"
                                                        "    attribute => 'MEMBER_NAME');"));

    Extraction c;
    extract(c, "scheduler_objects.json", tw::ttChain, QStringLiteral("APP"), QStringLiteral("CH1"));
    EXPECT_TRUE(node(c, "RULE_SET_NAME").fvRecreate);
    EXPECT_TRUE(node(c, "RULE_SET_NAME").fvAlter.startsWith(QStringLiteral("  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL (")));
    EXPECT_EQ(node(c, "STEP_S3").fvFieldValue, QStringLiteral("APP.EV2+000 01:00:00"));
    // Not written for the step, still a node carrying the call.
    EXPECT_TRUE(node(c, "STEPATTR_S1_DESTINATION").fvAlter.endsWith(QStringLiteral("char_value => NULL);")));
    EXPECT_TRUE(node(c, "RULE_R2").fvAlter.contains(QStringLiteral("    rule_name => 'R2',")));

    Extraction q;
    extract(q, "queues92.json", tw::ttQueue, QStringLiteral("APP"), QStringLiteral("NPQ"));
    EXPECT_EQ(node(q, "MULTIPLE_CONSUMERS").fvFieldValue, QStringLiteral("TRUE"));
    const QString subscribers = node(q, "SUBSCRIBERS").fvFieldValue;
    EXPECT_TRUE(subscribers.startsWith(QStringLiteral("SUBSCRIBER_1 := SYS.AQ$_AGENT('SUB_A', '', 0), SUBSCRIBER => SUBSCRIBER_1, ")));
    EXPECT_TRUE(subscribers.endsWith(QStringLiteral(", SUBSCRIBER_2 SYS.AQ$_AGENT;, SUBSCRIBER_1 SYS.AQ$_AGENT;")));

    Extraction r;
    extract(r, "resource_manager.json", tw::ttConsumerGroup, QStringLiteral("SYS"), QStringLiteral("OLTP"));
    EXPECT_EQ(node(r, "cpu_mth").fvAlter, QStringLiteral("    new_cpu_mth => 'ROUND-ROBIN'"));
    EXPECT_EQ(node(r, "COMMENTS").fvFieldValue, QStringLiteral("It''s"));
    Extraction p;
    extract(p, "resource_manager.json", tw::ttResourcePlan, QStringLiteral("SYS"), QStringLiteral("DAY_PLAN"));
    EXPECT_TRUE(node(p, "GROUP_OR_SUBPLAN").fvFieldValue.startsWith(QStringLiteral("OLTP, online, 60, OTHER_GROUPS, the rest's, 100, ")));
}
