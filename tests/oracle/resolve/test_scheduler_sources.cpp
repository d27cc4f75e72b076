#include "oracle/OracleSessionDouble.h"
#include "oracle/SchedulerSources.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

const QString S = QStringLiteral("SELECT '%1', '%2', '%3' FROM DUAL\r\n");
QString triple(const char* k, const char* o, const char* n)
{
    return S.arg(QLatin1String(k), QLatin1String(o), QLatin1String(n));
}
QString setOf(std::initializer_list<QString> triples)
{
    QString r;
    for (const QString& t : triples)
        r += (r.isEmpty() ? QString() : QStringLiteral("UNION\r\n")) + t;
    return r;
}

struct SchedulerTest : ::testing::Test {
    OracleSessionDouble s;
    void SetUp() override
    {
        s.setStrict(true);
        s.setLogonUserSchemaName(QStringLiteral("SCOTT"));
        s.setLogonUsername(QStringLiteral("SCOTT"));
        s.addResult(QStringLiteral("FROM SYS.ALL_USERS AU"), {QStringLiteral("USERNAME")},
                    {{QStringLiteral("HR")}, {QStringLiteral("SYS")}});
    }
    QString sql(int i) const { return QString(s.executions().at(i).sql).replace(QLatin1Char('\n'), QLatin1Char('|')); }
    QVariantMap binds(int i) const { return s.executions().at(i).binds; }
    QVariantMap ownerAndName(const char* owner, const char* name) const
    {
        QVariantMap m{{QStringLiteral("OBJECT_NAME"), QLatin1String(name)}};
        if (owner)
            m.insert(QStringLiteral("OBJECT_OWNER"), QLatin1String(owner));
        return m;
    }
    QString build(const char* version, const char* owner, const char* name, TObjectType type, bool skip = true)
    {
        return BuildReferencedObjectsSet(&s, QLatin1String(version), QStringLiteral("DBA"), QLatin1String(owner),
                                         QLatin1String(name), type, skip);
    }
};

} // namespace

TEST(SchedulerViewSources, ChooseTheInlineViewOnlyWhereTheDictionaryLacksIt)
{
    EXPECT_EQ(SchedulerJobsViewSource(QStringLiteral("B.2"), QStringLiteral("ALL")), QStringLiteral("SYS.ALL_SCHEDULER_JOBS"));
    EXPECT_EQ(SchedulerJobsViewSource(QStringLiteral("C.1"), QStringLiteral("DBA")), QStringLiteral("SYS.DBA_SCHEDULER_JOBS"));
    EXPECT_EQ(SchedulerJobsViewSource(QStringLiteral("A.2"), QStringLiteral("DBA")), QStringLiteral("SYS.DBA_SCHEDULER_JOBS"));

    const QString b2 = SchedulerJobsViewSource(QStringLiteral("B.2"), QStringLiteral("DBA"));
    const QString b1 = SchedulerJobsViewSource(QStringLiteral("B.1"), QStringLiteral("DBA"));
    EXPECT_TRUE(b2.startsWith(QStringLiteral("(\r\nSELECT ju.name OWNER,\r\n  jo.name JOB_NAME,")));
    EXPECT_TRUE(b2.endsWith(QStringLiteral("    AND lo.userid = lu.user# AND l.class_oid = lco.obj#(+) )")));
    EXPECT_TRUE(b2.contains(QStringLiteral("\r\n  WHERE j.obj# = jo.obj# AND jo.owner# = ju.user# AND j.class_oid = co.obj#(+)\r\n UNION ALL\r\n")));
    EXPECT_EQ(b2.count(QStringLiteral("\r\n    /* BITAND(j.job_status, 16711680)/65536, */\r\n  sys.dbms_scheduler.generate_event_list(")), 2);
    // The columns that exist only from B.2, and the destination-aware state of regular jobs.
    for (const char* col : {"FILE_WATCHER_OWNER", "NUMBER_OF_DESTINATIONS", "DESTINATION_OWNER", "ALLOW_RUNS_IN_RESTRICTED_MODE"}) {
        EXPECT_EQ(b2.count(QLatin1String(col)), 2) << col;
        EXPECT_FALSE(b1.contains(QLatin1String(col))) << col;
    }
    EXPECT_EQ(b2.count(QStringLiteral("'SOME FAILED'")), 1);
    EXPECT_FALSE(b1.contains(QStringLiteral("'SOME FAILED'")));
    // Both halves give the same number of columns.
    const int unionAt = b2.indexOf(QStringLiteral(" UNION ALL"));
    EXPECT_EQ(b2.left(unionAt).count(QStringLiteral(",\r\n")), b2.mid(unionAt).count(QStringLiteral(",\r\n")) - 1);

    EXPECT_TRUE(SchedulerDBDestsViewSource(QStringLiteral("DBA"), QStringLiteral("B.2"))
                    .startsWith(QStringLiteral("(\r\nSELECT u.name OWNER, o.name DESTINATION_NAME, d.connect_info, ao.name AGENT, \r\n")));
    EXPECT_EQ(SchedulerDBDestsViewSource(QStringLiteral("DBA"), QStringLiteral("C.1")), QStringLiteral("SYS.DBA_SCHEDULER_DB_DESTS"));
    EXPECT_EQ(SchedulerDBDestsViewSource(QStringLiteral("ALL"), QStringLiteral("B.2")), QStringLiteral("SYS.ALL_SCHEDULER_DB_DESTS"));
    EXPECT_TRUE(SchedulerDestsViewSource(QStringLiteral("DBA"), QStringLiteral("B.2")).endsWith(QStringLiteral("o.obj# = d.obj# )")));
    EXPECT_EQ(SchedulerDestsViewSource(QStringLiteral("USER"), QStringLiteral("B.2")), QStringLiteral("SYS.USER_SCHEDULER_DESTS"));
}

TEST_F(SchedulerTest, PlsqlBlockJobGivesItsClassAndTheNonEmptyReferences)
{
    const QStringList cols{"PROGRAM_OWNER", "PROGRAM_NAME", "JOB_TYPE", "JOB_ACTION", "SCHEDULE_OWNER", "SCHEDULE_NAME",
                           "JOB_CLASS", "EVENT_QUEUE_OWNER", "EVENT_QUEUE_NAME", "CREDENTIAL_OWNER", "CREDENTIAL_NAME",
                           "FILE_WATCHER_OWNER", "FILE_WATCHER_NAME", "DESTINATION_OWNER", "DESTINATION"};
    s.addResult(QStringLiteral("FROM SYS.DBA_SCHEDULER_JOBS AP WHERE AP.OWNER = :OBJECT_OWNER AND AP.JOB_NAME = :OBJECT_NAME"),
                cols, {{QVariant(), QVariant(), "PLSQL_BLOCK", "begin null; end;", QVariant(), QVariant(), "DEFAULT_JOB_CLASS",
                        "HR", "Q1", "HR", "CRED", QVariant(), QVariant(), QVariant(), QVariant()}},
                ownerAndName("HR", "J1"));
    EXPECT_EQ(build("C.1", "HR", "J1", ttNewJob),
              setOf({triple("JOB CLASS", "SYS", "DEFAULT_JOB_CLASS"), triple("QUEUE", "HR", "Q1"),
                     triple("CREDENTIAL", "HR", "CRED")}));
    EXPECT_EQ(sql(1), QStringLiteral("SELECT AP.PROGRAM_OWNER, AP.PROGRAM_NAME, AP.JOB_TYPE, AP.JOB_ACTION, AP.SCHEDULE_OWNER, "
                                     "AP.SCHEDULE_NAME, AP.JOB_CLASS, AP.EVENT_QUEUE_OWNER, AP.EVENT_QUEUE_NAME, "
                                     "AP.CREDENTIAL_OWNER, AP.CREDENTIAL_NAME, AP.FILE_WATCHER_OWNER, AP.FILE_WATCHER_NAME, "
                                     "AP.DESTINATION_OWNER, AP.DESTINATION|FROM SYS.DBA_SCHEDULER_JOBS AP|"
                                     "WHERE AP.OWNER = :OBJECT_OWNER AND|AP.JOB_NAME = :OBJECT_NAME"));
    EXPECT_EQ(binds(1), ownerAndName("HR", "J1"));

    // On A.1 the job has no queue columns to ask for and gives no QUEUE triple.
    s.clearExecutions();
    s.addResult(QStringLiteral("AP.JOB_CLASS FROM SYS.DBA_SCHEDULER_JOBS AP"), cols.mid(0, 7),
                {{"HR", "P1", QVariant(), QVariant(), "HR", "S1", "C1"}}, ownerAndName("HR", "J2"));
    EXPECT_EQ(build("A.1", "HR", "J2", ttNewJob),
              setOf({triple("PROGRAM", "HR", "P1"), triple("SCHEDULE", "HR", "S1"), triple("WINDOW", "HR", "S1"),
                     triple("WINDOW GROUP", "HR", "S1"), triple("JOB CLASS", "SYS", "C1")}));
    EXPECT_FALSE(sql(1).contains(QStringLiteral("EVENT_QUEUE")));
    EXPECT_TRUE(s.unexpected().isEmpty()) << s.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SchedulerTest, StoredProcedureActionsNameAPackageOrAProcedure)
{
    const QStringList cols{"PROGRAM_TYPE", "PROGRAM_ACTION"};
    struct Case {
        const char* action;
        QString expected;
    } cases[] = {
        {"PKG.PROC", triple("PACKAGE", "SCOTT", "PKG")},
        {"hr.PROC", triple("PROCEDURE", "hr", "PROC")}, // HR owns objects (case-insensitive match)
        {"PROC", triple("PROCEDURE", "SCOTT", "PROC")},
        {"HR.PKG.PROC", triple("PACKAGE", "HR", "PKG")},
        {"A.B.C.D", triple("NULL", "NULL", "NULL")},
    };
    for (const Case& c : cases) {
        s.clearExecutions();
        s.addResult(QStringLiteral("FROM SYS.USER_SCHEDULER_PROGRAMS AP"), cols, {{"STORED_PROCEDURE", c.action}},
                    ownerAndName(nullptr, "P1"), 1);
        EXPECT_EQ(build("B.2", "SCOTT", "P1", ttProgram), c.expected) << c.action;
        // The own schema reads the USER_ view without an owner condition.
        EXPECT_EQ(sql(1), QStringLiteral("SELECT AP.PROGRAM_TYPE, AP.PROGRAM_ACTION |FROM SYS.USER_SCHEDULER_PROGRAMS AP|"
                                         "WHERE |AP.PROGRAM_NAME = :OBJECT_NAME"));
    }
    // A PL/SQL block program refers to nothing.
    s.addResult(QStringLiteral("FROM SYS.DBA_SCHEDULER_PROGRAMS AP WHERE AP.OWNER = :OBJECT_OWNER AND"), cols,
                {{"PLSQL_BLOCK", "X.Y"}}, ownerAndName("HR", "P2"));
    EXPECT_EQ(build("B.2", "HR", "P2", ttProgram), triple("NULL", "NULL", "NULL"));
    EXPECT_TRUE(s.unexpected().isEmpty()) << s.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SchedulerTest, ChainsSkipGeneratedRuleSetsWhenAsked)
{
    s.addResult(QStringLiteral("_SCHEDULER_CHAINS AP"), {"RULE_SET_OWNER", "RULE_SET_NAME", "USER_RULE_SET"},
                {{"HR", "SCHED_RULESET$1", "FALSE"}}, ownerAndName("HR", "CH"));
    s.addResult(QStringLiteral("SELECT * FROM SYS.DBA_SCHEDULER_CHAIN_STEPS AP"),
                {"STEP_NAME", "PROGRAM_OWNER", "PROGRAM_NAME", "EVENT_SCHEDULE_OWNER", "EVENT_SCHEDULE_NAME",
                 "EVENT_QUEUE_OWNER", "EVENT_QUEUE_NAME"},
                {{"S1", "HR", "P1", QVariant(), QVariant(), QVariant(), QVariant()},
                 {"S2", "HR", "P2", "HR", "EVS", QVariant(), QVariant()}},
                ownerAndName("HR", "CH"));
    // Generated rule set, skipping on: no rule lookup at all (the strict double would reject it).
    EXPECT_EQ(build("B.2", "HR", "CH", ttChain),
              setOf({triple("PROGRAM", "HR", "P1"), triple("PROGRAM", "HR", "P2"), triple("SCHEDULE", "HR", "EVS")}));
    EXPECT_EQ(s.executions().size(), 3);

    s.addResult(QStringLiteral("SELECT * FROM SYS.DBA_SCHEDULER_CHAIN_RULES AP WHERE AP.OWNER = :OBJECT_OWNER AND AP.CHAIN_NAME"),
                {"RULE_OWNER", "RULE_NAME"}, {{"HR", "R1"}, {"HR", "R2"}}, ownerAndName("HR", "CH"));
    EXPECT_EQ(build("B.2", "HR", "CH", ttChain, false),
              setOf({triple("RULE SET", "HR", "SCHED_RULESET$1"), triple("PROGRAM", "HR", "P1"), triple("PROGRAM", "HR", "P2"),
                     triple("SCHEDULE", "HR", "EVS"), triple("RULE", "HR", "R1"), triple("RULE", "HR", "R2")}));
    EXPECT_TRUE(s.unexpected().isEmpty()) << s.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SchedulerTest, GroupMembersAndTheSysOwnedKinds)
{
    s.addResult(QStringLiteral("SELECT M.MEMBER_NAME, G.GROUP_TYPE FROM SYS.DBA_SCHEDULER_GROUPS G, SYS.DBA_SCHEDULER_GROUP_MEMBERS M"),
                {"MEMBER_NAME", "GROUP_TYPE"},
                {{"\"HR\".\"CR1\"@LOCAL", "DB_DEST"}, {"REMOTE1", "DB_DEST"}, {"\"SYS\".\"D2\"", "DB_DEST"}},
                ownerAndName("HR", "G1"));
    EXPECT_EQ(build("B.2", "HR", "G1", ttWindowGroup),
              setOf({triple("CREDENTIAL", "HR", "CR1"), triple("DESTINATION", "SYS", "SCHED$_LOCAL_PSEUDO_DB"),
                     triple("DESTINATION", "HR", "REMOTE1"), triple("DESTINATION", "SYS", "D2")}));
    EXPECT_EQ(sql(1), QStringLiteral("SELECT M.MEMBER_NAME, G.GROUP_TYPE|FROM SYS.DBA_SCHEDULER_GROUPS G,|"
                                     "     SYS.DBA_SCHEDULER_GROUP_MEMBERS M|WHERE G.OWNER = :OBJECT_OWNER|"
                                     "  AND G.GROUP_NAME = :OBJECT_NAME|  AND G.OWNER = M.OWNER|  AND G.GROUP_NAME = M.GROUP_NAME"));

    // Before B.2 window groups list windows, by name only.
    s.addResult(QStringLiteral("FROM SYS.DBA_SCHEDULER_WINGROUP_MEMBERS M WHERE M.WINDOW_GROUP_NAME = :OBJECT_NAME"),
                {"WINDOW_NAME"}, {{"W1"}, {"W2"}}, ownerAndName(nullptr, "WG"));
    EXPECT_EQ(build("B.1", "SYS", "WG", ttWindowGroup), setOf({triple("WINDOW", "SYS", "W1"), triple("WINDOW", "SYS", "W2")}));

    struct Case {
        TObjectType type;
        const char* fragment;
        QStringList columns;
        QVariantList row;
        bool withOwner;
        QString expected;
    } cases[] = {
        {ttJobClass, "FROM SYS.DBA_SCHEDULER_JOB_CLASSES AP WHERE AP.JOB_CLASS_NAME = :OBJECT_NAME",
         {"RESOURCE_CONSUMER_GROUP"}, {"BATCH_GROUP"}, false, triple("CONSUMER GROUP", "SYS", "BATCH_GROUP")},
        {ttWindow, "FROM SYS.DBA_SCHEDULER_WINDOWS AP WHERE AP.WINDOW_NAME = :OBJECT_NAME",
         {"RESOURCE_PLAN", "SCHEDULE_OWNER", "SCHEDULE_NAME"}, {"PLAN1", "SYS", "SCH"}, false,
         setOf({triple("RESOURCE PLAN", "SYS", "PLAN1"), triple("SCHEDULE", "SYS", "SCH")})},
        {ttEdition, "FROM SYS.DBA_EDITIONS AE WHERE AE.EDITION_NAME = :OBJECT_NAME", {"PARENT_EDITION_NAME"},
         {"ORA$BASE"}, false, triple("EDITION", "SYS", "ORA$BASE")},
        {ttDestination, "SELECT AP.AGENT FROM SYS.DBA_SCHEDULER_DB_DESTS AP WHERE AP.OWNER = :OBJECT_OWNER AND",
         {"AGENT"}, {"AG1"}, true, triple("DESTINATION", "SYS", "AG1")},
        {ttFileWatcher, "FROM SYS.DBA_SCHEDULER_FILE_WATCHERS AP WHERE AP.OWNER = :OBJECT_OWNER AND AP.FILE_WATCHER_NAME",
         {"CREDENTIAL_OWNER", "CREDENTIAL_NAME", "DESTINATION_OWNER", "DESTINATION"}, {"HR", "C", QVariant(), QVariant()},
         true, triple("CREDENTIAL", "HR", "C")},
        {ttSchedule, "FROM SYS.DBA_SCHEDULER_SCHEDULES AP WHERE AP.OWNER = :OBJECT_OWNER AND AP.SCHEDULE_NAME",
         {"EVENT_QUEUE_OWNER", "EVENT_QUEUE_NAME", "FILE_WATCHER_OWNER", "FILE_WATCHER_NAME"}, {"HR", "Q", "HR", "FW"},
         true, setOf({triple("QUEUE", "HR", "Q"), triple("FILE WATCHER", "HR", "FW")})},
    };
    for (const Case& c : cases) {
        s.addResult(QLatin1String(c.fragment), c.columns, {c.row}, ownerAndName(c.withOwner ? "HR" : nullptr, "X1"));
        EXPECT_EQ(build("C.1", "HR", "X1", c.type), c.expected) << c.fragment;
    }
    EXPECT_TRUE(s.unexpected().isEmpty()) << s.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SchedulerTest, CredentialsGiveTheNullTripleAndQuotesAreDoubled)
{
    auto q = s.NewQuery();
    q->SQL() << QStringLiteral("old");
    BuildReferencedObjectsQuery(*q, &s, QStringLiteral("A.1"), QStringLiteral("DBA"), QStringLiteral("HR"),
                                QStringLiteral("CR"), ttCredential, true);
    EXPECT_EQ(q->SQL().join(QLatin1Char('|')),
              QStringLiteral("SELECT AO.OWNER, AO.OBJECT_NAME, AO.OBJECT_TYPE, AO.OBJECT_ID, AO.STATUS|FROM SYS.ALL_OBJECTS AO|"
                             "WHERE (AO.OBJECT_TYPE, AO.OWNER, AO.OBJECT_NAME) IN |"
                             "(SELECT 'NULL', 'NULL', 'NULL' FROM DUAL\r\n)|ORDER BY 1, 2 "));
    EXPECT_EQ(s.executions().size(), 1); // the schema names only

    s.addResult(QStringLiteral("FROM SYS.DBA_EDITIONS AE"), {"PARENT_EDITION_NAME"}, {{"O'Brien"}}, ownerAndName(nullptr, "E"));
    EXPECT_EQ(build("C.1", "HR", "E", ttEdition), QStringLiteral("SELECT 'EDITION', 'SYS', 'O''Brien' FROM DUAL\r\n"));
    EXPECT_TRUE(s.unexpected().isEmpty());

    // Without a session the query is left alone.
    BuildReferencedObjectsQuery(*q, nullptr, QStringLiteral("C.1"), QStringLiteral("DBA"), QStringLiteral("HR"),
                                QStringLiteral("CR"), ttCredential, true);
    EXPECT_EQ(q->SQL().size(), 5);
}

TEST_F(SchedulerTest, SchemaNamesAreReadOncePerSessionInSortedOrder)
{
    rtl::StringList none;
    EXPECT_THROW(LoadSchemaNames(nullptr, QStringLiteral("C.1"), QStringLiteral("DBA"), none), rtl::Exception);
    s.setLogonUsername(QStringLiteral("scott"));
    rtl::StringList list;
    LoadSchemaNames(&s, QStringLiteral("9.2.0"), QStringLiteral("ALL"), list);
    EXPECT_EQ(sql(0), QStringLiteral("SELECT /*+ FIRST_ROWS */ USERNAME|FROM SYS.ALL_USERS AU|"
                                     "WHERE EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS AO WHERE AO.OWNER = AU.USERNAME)|ORDER BY 1"));
    EXPECT_TRUE(binds(0).isEmpty());
    EXPECT_EQ(list.text(), QStringLiteral("HR\r\nPUBLIC\r\nscott\r\nSYS\r\n"));
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.objects(i), &s);
    LoadSchemaNames(&s, QStringLiteral("C.1"), QStringLiteral("DBA"), list);
    EXPECT_EQ(s.executions().size(), 1);

    OracleSessionDouble other;
    other.addResult(QStringLiteral("FROM SYS.ALL_USERS AU"), {QStringLiteral("USERNAME")}, {{QStringLiteral("HR")}});
    LoadSchemaNames(&other, QStringLiteral("C.1"), QStringLiteral("DBA"), list);
    EXPECT_FALSE(other.executions().first().sql.contains(QStringLiteral("FIRST_ROWS")));
    EXPECT_EQ(list.count(), 7); // HR, PUBLIC, SCOTT of the second session added

    rtl::StringList sorted;
    for (const char* n : {"b", "A", "c", "B", "a"})
        InsertSortedUnique(sorted, QLatin1String(n));
    EXPECT_EQ(sorted.text(), QStringLiteral("A\r\nb\r\nc\r\n"));
}
