// Materialized views, their logs, refresh groups and clusters through
// twtool ddl against the fixtures.
#include "ddl/objects/Readers.h"
#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using ddltest::DDLRun;

const char* const kMViews = "mviews.json";
const char* const kGroups = "groups_clusters.json";

DDLRun run(const char* fixture, const char* kind, const char* owner, const char* name, const QStringList& more)
{
    return ddltest::runDDL(twtest::fixture(QStringLiteral("ddl/mviews/fixtures/") + QString::fromLatin1(fixture)),
                           ddltest::objectArgs(QString::fromLatin1(kind), owner, name) + more);
}

QStringList body(const DDLRun& r)
{
    return ddltest::entryTexts(r.out);
}

struct Golden {
    const char* golden;
    const char* fixture;
    const char* kind;
    const char* owner;
    const char* name;
    QStringList args; // with the --out mode
};

void expectGoldens(const QList<Golden>& cases)
{
    for (const Golden& c : cases) {
        const DDLRun r = run(c.fixture, c.kind, c.owner, c.name, c.args);
        EXPECT_EQ(r.rc, 0) << c.golden << ": " << r.err.toStdString();
        ddltest::expectGoldenText(
            twtest::fixture(QStringLiteral("ddl/mviews/golden/%1.txt").arg(QLatin1String(c.golden))), r.out);
    }
}

const QStringList kEntries{"--out", "entries"};
const QStringList kTrace{"--out", "trace"};

QStringList migrateTo(const char* version, const QStringList& out)
{
    return QStringList{"--migrate", "--min-version", QString::fromLatin1(version)} + out;
}

// The lines between the head and the first line that starts with the text.
QStringList between(const QStringList& lines, const QString& head, const QString& stop)
{
    const qsizetype from = lines.indexOf(head);
    if (from < 0)
        return {QStringLiteral("<no head>")};
    QStringList out;
    for (qsizetype i = from + 1; i < lines.size() && !lines.at(i).startsWith(stop); ++i)
        out << lines.at(i);
    return out;
}

} // namespace

TEST(DDLMaterializedViews, ScriptsByKindOfView)
{
    expectGoldens({
        {"mv_orders", kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", kEntries},
        {"mv_empty_storage", kMViews, "ttMaterializedView", "SALES", "EMPTY_MV", kEntries},
        {"mv_prebuilt_without_reduced", kMViews, "ttMaterializedView", "SALES", "PRE_MV", kEntries},
        {"mv_prebuilt_zero_start", kMViews, "ttMaterializedView", "SALES", "PRE2_MV", kEntries},
        {"mv_object", kMViews, "ttMaterializedView", "SALES", "OBJ_MV", kEntries},
        {"mv_index_organized", kMViews, "ttMaterializedView", "SALES", "IOT_MV", kEntries},
        {"mv_clustered", kMViews, "ttMaterializedView", "SALES", "CLU_MV", kEntries},
        {"mv_snapshot_8_0", kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", migrateTo("8.0", kEntries)},
    });

    DDLRun r = run(kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", kEntries);
    QStringList l = body(r);
    ASSERT_FALSE(l.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(l.first(), "CREATE MATERIALIZED VIEW SALES.ORDERS_MV");
    const qsizetype build = l.indexOf(QStringLiteral("  BUILD IMMEDIATE"));
    ASSERT_GT(build, 0);
    // The key's index is the one of the clause, though another index row comes first.
    EXPECT_EQ(l.mid(build + 1, 2), (QStringList{"  USING INDEX", "  TABLESPACE USERS_IDX"}));
    const qsizetype refresh = l.indexOf(QStringLiteral("  REFRESH "));
    ASSERT_GT(refresh, build);
    EXPECT_EQ(l.mid(refresh, 7), (QStringList{"  REFRESH ", "    FAST", "    ON COMMIT", "    WITH PRIMARY KEY",
                                              "  ENABLE QUERY REWRITE", "  AS", "  SELECT O.ID, O.AMOUNT"}));
    // The query keeps its own lines; its trailing breaks go before the "/".
    EXPECT_EQ(l.mid(refresh + 7, 3), (QStringList{"    FROM SALES.ORDERS O", "   WHERE O.AMOUNT > 0", "/"}));

    // Empty storage: PCTFREE alone, no STORAGE lines; the START WITH mask on both sides.
    l = body(run(kMViews, "ttMaterializedView", "SALES", "EMPTY_MV", kEntries));
    EXPECT_EQ(between(l, QStringLiteral("CREATE MATERIALIZED VIEW SALES.EMPTY_MV"), QStringLiteral("  BUILD")),
              (QStringList{"  PCTFREE 10"}));
    EXPECT_TRUE(l.contains(QStringLiteral("    START WITH TO_DATE('2024-03-01 06:30:00', 'YYYY-MM-DD HH24:MI:SS')")));

    // Prebuilt: no container lines; the zero date and an unreadable date give no START WITH.
    l = body(run(kMViews, "ttMaterializedView", "SALES", "PRE_MV", kEntries));
    EXPECT_EQ(l.mid(0, 3), (QStringList{"CREATE MATERIALIZED VIEW SALES.PRE_MV",
                                        "  ON PREBUILT TABLE WITHOUT REDUCED PRECISION", "  NEVER REFRESH"}));
    l = body(run(kMViews, "ttMaterializedView", "SALES", "PRE2_MV", kEntries));
    EXPECT_EQ(l.value(1), "  ON PREBUILT TABLE WITH REDUCED PRECISION");
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QLatin1String("START WITH")));
    l = body(run(kMViews, "ttMaterializedView", "SALES", "OBJ_MV", kEntries));
    EXPECT_EQ(l.value(1), "  OF SALES.ORDER_T");
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QLatin1String("START WITH")));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QLatin1String("    WITH ")));

    // 8.0: a snapshot, no ON line though the view refreshes on commit.
    l = body(run(kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", migrateTo("8.0", kEntries)));
    EXPECT_TRUE(l.contains(QStringLiteral("CREATE SNAPSHOT SALES.ORDERS_MV")));
    EXPECT_FALSE(l.contains(QStringLiteral("    ON COMMIT")));

    // Not found: nothing but the comments, which also come with the statement off.
    r = run(kMViews, "ttMaterializedView", "SALES", "NO_SUCH", QStringList{"--slash"} + kEntries);
    EXPECT_TRUE(body(r).isEmpty()) << r.out.toStdString();
    l = body(run(kMViews, "ttMaterializedView", "SALES", "ORDERS_MV",
                 QStringList{"--pref", "ExtractDDLCreate=0"} + kEntries));
    EXPECT_EQ(l, (QStringList{"COMMENT ON MATERIALIZED VIEW SALES.ORDERS_MV IS 'Orders of the day, it''s refreshed on "
                              "commit'",
                              "/"}));
}

TEST(DDLMaterializedViews, OneQueryPerVariant)
{
    expectGoldens({
        {"mv_trace_base", kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", kTrace},
        {"mv_trace_8_1", kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", migrateTo("8.1", kTrace)},
        {"mv_trace_8_0", kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", migrateTo("8.0", kTrace)},
        {"mv_trace_7_3", kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", migrateTo("7.3", kTrace)},
        {"mv_trace_object", kMViews, "ttMaterializedView", "SALES", "OBJ_MV", kTrace},
        {"mv_trace_object_9_0", kMViews, "ttMaterializedView", "SALES", "OBJ_MV", migrateTo("9.0", kTrace)},
    });
    // An object view has no query before 9.0: nothing is asked of the snapshot views.
    const DDLRun r = run(kMViews, "ttMaterializedView", "SALES", "OBJ_MV", migrateTo("8.1", kTrace));
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QLatin1String("_SNAPSHOTS"))) << r.out.toStdString();
}

TEST(DDLMaterializedViewLogs, ScriptsAndFilterColumns)
{
    const QStringList slash{"--slash", "--out", "entries"};
    expectGoldens({
        {"log_t", kMViews, "ttMaterializedViewLog", "APP", "T", slash},
        {"log_empty_storage", kMViews, "ttMaterializedViewLog", "APP", "EMPTYT", slash},
        {"log_without_dba_views", kMViews, "ttMaterializedViewLog", "APP", "T", QStringList{"--prefix", "ALL"} + kEntries},
    });

    QStringList l = body(run(kMViews, "ttMaterializedViewLog", "APP", "T", slash));
    const qsizetype with = l.indexOf(QStringLiteral("  WITH"));
    ASSERT_GT(with, 0);
    EXPECT_EQ(l.mid(with), (QStringList{"  WITH", "    PRIMARY KEY, ROWID", "    ( \\\"Col1\\\", C2 )",
                                        "    INCLUDING NEW VALUES", "/"}));
    // The key column is left out through a bind, not spliced into the text.
    DDLRun r = run(kMViews, "ttMaterializedViewLog", "APP", "T", kTrace);
    EXPECT_TRUE(r.out.contains(QLatin1String("AND ALF.COLUMN_NAME NOT IN ( :KEY_COLUMN1 )"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String(":KEY_COLUMN1 = ID")));

    // No options, no filter columns: no WITH line; the log table's empty STORAGE stays.
    l = body(run(kMViews, "ttMaterializedViewLog", "APP", "EMPTYT", slash));
    EXPECT_EQ(l, (QStringList{"CREATE MATERIALIZED VIEW LOG ON APP.EMPTYT", "  PCTFREE 10", "  MAXTRANS 1",
                              "  STORAGE", "  (", "  )", "  LOGGING", "/"}));

    // Without the DBA views the columns cannot be listed: a comment, no invalid list, no look-up.
    r = run(kMViews, "ttMaterializedViewLog", "APP", "T", QStringList{"--prefix", "ALL", "--out", "trace"});
    EXPECT_FALSE(r.out.contains(QLatin1String("CONS_COLUMNS")));
    l = body(run(kMViews, "ttMaterializedViewLog", "APP", "T", QStringList{"--prefix", "ALL"} + kEntries));
    EXPECT_EQ(l.mid(l.indexOf(QStringLiteral("  WITH"))),
              (QStringList{"  WITH", "    PRIMARY KEY, SEQUENCE", "    /* Columns are not available */"}));
}

TEST(DDLRefreshGroups, MakeCallAndBrokenJob)
{
    const QStringList slash{"--slash", "--out", "entries"};
    expectGoldens({
        {"refresh_group_broken", kGroups, "ttRefreshGroup", "APP", "RG1", slash},
        {"refresh_group_plain", kGroups, "ttRefreshGroup", "APP", "RG2", slash},
        {"refresh_group_quoted_name", kGroups, "ttRefreshGroup", "APP", "RG'3", slash},
        {"refresh_group_7_3", kGroups, "ttRefreshGroup", "APP", "RG1", migrateTo("7.3", kEntries)},
    });

    QStringList l = body(run(kGroups, "ttRefreshGroup", "APP", "RG1", slash));
    ASSERT_GE(l.size(), 18);
    EXPECT_EQ(l.mid(0, 7), (QStringList{"DECLARE", "  JOB_ID NUMBER;", "BEGIN", "  SYS.DBMS_REFRESH.MAKE(",
                                        "    name => 'APP.RG1', ", "    list => 'APP.MV1, APP.MV2', ",
                                        "    next_date => TO_DATE('31.12.2024 23:59:00', 'DD.MM.YYYY HH24:MI:SS'), "}));
    EXPECT_EQ(l.mid(l.indexOf(QStringLiteral("    heap_size => 0);"))),
              (QStringList{"    heap_size => 0);", "", "  SELECT JOB", "    INTO JOB_ID", "    FROM SYS.ALL_REFRESH",
                           "    WHERE ROWNER = 'APP' AND", "          RNAME = 'RG1';",
                           "  SYS.DBMS_JOB.BROKEN(JOB_ID, TRUE);", "", "  COMMIT;", "END;", "/"}));

    // Not broken: no DECLARE; no next date: NULL; quotes of the interval doubled.
    l = body(run(kGroups, "ttRefreshGroup", "APP", "RG2", slash));
    EXPECT_EQ(l.value(0), "BEGIN");
    EXPECT_TRUE(l.contains(QStringLiteral("    next_date => NULL, ")));
    EXPECT_TRUE(l.contains(QStringLiteral("    interval => 'NEXT_DAY(TRUNC(SYSDATE), ''MONDAY'')', ")));
    EXPECT_TRUE(l.contains(QStringLiteral("    rollback_seg => '\\\"rbs1\\\"', ")));
    EXPECT_TRUE(l.contains(QStringLiteral("    list => '', ")));
    l = body(run(kGroups, "ttRefreshGroup", "APP", "RG'3", slash));
    EXPECT_TRUE(l.contains(QStringLiteral("          RNAME = 'RG''3';")));

    // Below 8.0 the call closes on refresh_after_errors.
    l = body(run(kGroups, "ttRefreshGroup", "APP", "RG1", migrateTo("7.3", kEntries)));
    EXPECT_TRUE(l.contains(QStringLiteral("    refresh_after_errors => false);")));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QLatin1String("heap_size")));

    const DDLRun r = run(kGroups, "ttRefreshGroup", "APP", "NO_SUCH", slash);
    EXPECT_TRUE(body(r).isEmpty()) << r.out.toStdString();
}

TEST(DDLClusters, HashAndIndexClusters)
{
    expectGoldens({
        {"cluster_hash", kGroups, "ttCluster", "APP", "C1", kEntries},
        {"cluster_index_with_indexes", kGroups, "ttCluster", "APP", "C2",
         QStringList{"--pref", "ExtractDDLTableIndexes=1"} + kEntries},
        {"cluster_without_dba_views", kGroups, "ttCluster", "APP", "C1", QStringList{"--prefix", "ALL"} + kEntries},
    });

    QStringList l = body(run(kGroups, "ttCluster", "APP", "C1", kEntries));
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l.mid(0, 2), (QStringList{"CREATE CLUSTER APP.C1(", "  ID                              NUMBER(10,0)\\n)"}));
    EXPECT_TRUE(l.contains(QStringLiteral("    MAXSIZE 512M")));
    EXPECT_TRUE(l.contains(QStringLiteral("    FREELISTS 1")));
    EXPECT_TRUE(l.contains(QStringLiteral("    FREELIST GROUPS 1")));
    const qsizetype size = l.indexOf(QStringLiteral("  SIZE 512"));
    ASSERT_GT(size, 0);
    EXPECT_EQ(l.mid(size), (QStringList{"  SIZE 512", "  SINGLE TABLE ", "  HASHKEYS 1000", "  HASH IS MOD(ID, 1000)",
                                        "  NOPARALLEL", "  NOROWDEPENDENCIES", "  NOCACHE"}));

    l = body(run(kGroups, "ttCluster", "APP", "C2", QStringList{"--pref", "ExtractDDLTableIndexes=1"} + kEntries));
    EXPECT_TRUE(l.contains(QStringLiteral("    MAXSIZE UNLIMITED")));
    EXPECT_EQ(l.last(), "/");
    const DDLRun r = run(kGroups, "ttCluster", "APP", "C2", QStringList{"--pref", "ExtractDDLTableIndexes=1"} + kTrace);
    EXPECT_TRUE(r.out.contains(QLatin1String("AND TABLE_TYPE = 'CLUSTER'"))) << r.out.toStdString();

    // Another owner read without the DBA views: no segment look-up, no MAXSIZE.
    l = body(run(kGroups, "ttCluster", "APP", "C1", QStringList{"--prefix", "ALL"} + kEntries));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QLatin1String("MAXSIZE")));
    EXPECT_EQ(l.last(), "  NOCACHE"); // no terminator without --slash or indexes
}

TEST(DDLClusters, SizeText)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"8192", "8K"},         {"1536", "1536"},         {"1048576", "1M"},   {"536870912", "512M"},
                 {" 3221225472 ", "3G"}, {"1152921504606846976", "1E"}, {"UNLIMITED", "UNLIMITED"},
                 {" 0 ", "0"},           {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(tw::ddlreaders::ClusterSizeText(QString::fromLatin1(c.in)).toStdString(), c.out) << c.in;
}

TEST(DDLMViewNodes, MigrateNodesOfEachKind)
{
    const QStringList nodes{"--migrate", "--target-owner", "SALES2", "--out", "nodes", "--with-ddl"};
    expectGoldens({
        {"nodes_mv_orders", kMViews, "ttMaterializedView", "SALES", "ORDERS_MV", nodes},
        {"nodes_log_t", kMViews, "ttMaterializedViewLog", "APP", "T", nodes},
        {"nodes_log_empty", kMViews, "ttMaterializedViewLog", "APP", "EMPTYT", nodes},
        {"nodes_refresh_group", kGroups, "ttRefreshGroup", "APP", "RG1", nodes},
        {"nodes_cluster", kGroups, "ttCluster", "APP", "C1", nodes},
    });
    // The lookups read the source dictionary under the source owner.
    const DDLRun r = run(kMViews, "ttMaterializedView", "SALES", "CLU_MV",
                         {"--migrate", "--target-owner", "SALES2", "--out", "trace"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QLatin1String("= SALES2"))) << r.out.toStdString();
}
