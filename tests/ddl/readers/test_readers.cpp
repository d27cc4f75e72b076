#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using ddltest::DDLRun;

DDLRun ddl(const char* fixture, const QStringList& args)
{
    return ddltest::runDDL(twtest::fixture(QStringLiteral("ddl/readers/fixtures/") + QString::fromLatin1(fixture)), args);
}

QStringList object(const char* kind, const char* owner, const char* name)
{
    return ddltest::objectArgs(QString::fromLatin1(kind), owner, name);
}

QStringList entries(const QString& out)
{
    return ddltest::entryLines(out);
}

QString q(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void expectGolden(const QString& golden, const DDLRun& r)
{
    ddltest::expectGoldenText(twtest::fixture(QStringLiteral("ddl/readers/golden/%1.txt").arg(golden)), r.out);
}

} // namespace

struct GoldenCase {
    const char* golden;
    const char* fixture;
    QStringList args;
};

void runGoldenCases(const QList<GoldenCase>& cases)
{
    for (const GoldenCase& c : cases) {
        const DDLRun r = ddl(c.fixture, c.args + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
        EXPECT_EQ(r.rc, 0) << c.golden << ": " << r.err.toStdString();
        expectGolden(QString::fromLatin1(c.golden), r);
    }
}

// The entries after the two header lines and the empty line.
QStringList body(const DDLRun& r)
{
    return entries(r.out).mid(3);
}

TEST(DDLReaders, IndexHeadsColumnsAndAttributes)
{
    const QStringList noSchema{QStringLiteral("--pref"), QStringLiteral("ExtractDDLSchemaName=0")};
    runGoldenCases({
        {"index_plain_slash", "index.json", object("ttIndex", "SCOTT", "EMP_IDX") + QStringList{"--slash"}},
        {"index_plain", "index.json", object("ttIndex", "SCOTT", "EMP_IDX")},
        {"index_other_table_owner", "index.json", object("ttIndex", "APP", "T_IDX") + noSchema},
        {"index_function_based", "index.json", object("ttIndex", "SCOTT", "EMP_FIDX")},
        {"index_cluster", "index.json", object("ttIndex", "SCOTT", "EMP_CLU")},
        {"index_domain", "index.json", object("ttIndex", "SCOTT", "DOC_TEXT")},
        {"index_temporary", "index.json", object("ttIndex", "SCOTT", "TMP_IDX")},
        {"index_bitmap_unique", "index.json", object("ttIndex", "SCOTT", "EMP_BIX")},
        {"index_8_0", "index80.json", object("ttIndex", "SCOTT", "EMP_IDX")},
    });

    DDLRun r = ddl("index.json", object("ttIndex", "SCOTT", "EMP_IDX") + QStringList{"--slash", "--out", "entries"});
    const QStringList slash = body(r);
    ASSERT_GE(slash.size(), 9);
    EXPECT_EQ(slash.mid(0, 7), (QStringList{q("CREATE INDEX SCOTT.EMP_IDX"), q("  ON SCOTT.EMP"), q("  ("),
                                            q("   ENAME,"), q("   DEPTNO DESC "), q("  )"), q("  TABLESPACE USERS")}));
    EXPECT_EQ(slash.mid(slash.size() - 3), (QStringList{q("  ONLINE"), q("  NOPARALLEL"), q("/")}));
    EXPECT_TRUE(slash.contains(q("  PCTFREE 10")) && slash.contains(q("  STORAGE")));

    // Without the terminator the line feed stays inside the column entry.
    r = ddl("index.json", object("ttIndex", "SCOTT", "EMP_IDX") + QStringList{"--out", "entries"});
    EXPECT_EQ(body(r).at(4), q("   DEPTNO DESC \\n  )"));

    // Asked twice in one run: written once.
    r = ddl("index.json", object("ttIndex", "SCOTT", "EMP_IDX") + object("ttIndex", "SCOTT", "EMP_IDX") +
                              QStringList{"--out", "entries"});
    EXPECT_EQ(r.out.count(QStringLiteral("CREATE INDEX")), 1);

    // Below 8.1 DESCEND is NULL: two blanks before every comma.
    r = ddl("index80.json", object("ttIndex", "SCOTT", "EMP_IDX") + QStringList{"--out", "entries"});
    EXPECT_EQ(body(r).mid(3, 2), (QStringList{q("   ENAME  ,"), q("   DEPTNO  \\n  )")}));

    // Another owner's table is always qualified; the index name only with schema names on.
    r = ddl("index.json", object("ttIndex", "APP", "T_IDX") + noSchema + QStringList{"--out", "entries"});
    EXPECT_EQ(body(r).mid(0, 2), (QStringList{q("CREATE UNIQUE INDEX T_IDX"), q("  ON HR.T")}));
    // A NULL PCT_FREE writes no PCTFREE line.
    EXPECT_FALSE(r.out.contains(QStringLiteral("PCTFREE")));
    EXPECT_TRUE(r.out.contains(q("  PARALLEL (DEGREE 4 INSTANCES DEFAULT)")));

    // A missing index writes nothing but the script head.
    r = ddl("index.json", object("ttIndex", "SCOTT", "NO_SUCH") + QStringList{"--out", "entries"});
    EXPECT_TRUE(body(r).isEmpty()) << r.out.toStdString();
}

TEST(DDLReaders, IndexPartitionsAndJoinClause)
{
    runGoldenCases({
        {"index_local_range", "partitions.json", object("ttIndex", "SCOTT", "SALES_LIDX")},
        {"index_local_hash_store_in", "partitions.json", object("ttIndex", "SCOTT", "H_LIDX")},
        {"index_global_hash", "partitions.json", object("ttIndex", "SCOTT", "G_HIDX")},
        {"index_global_range", "partitions.json", object("ttIndex", "SCOTT", "G_RIDX")},
        {"index_bitmap_join", "partitions.json",
         object("ttIndex", "SCOTT", "SALES_BJI") + QStringList{"--pref", "ExtractDDLSchemaName=0"}},
    });

    DDLRun r = ddl("partitions.json", object("ttIndex", "SCOTT", "SALES_LIDX") + QStringList{"--out", "entries"});
    QStringList l = body(r);
    const qsizetype local = l.indexOf(q("  LOCAL"));
    ASSERT_GT(local, 0) << r.out.toStdString();
    // The index-level lines (from the partition defaults) come before the moved LOCAL line.
    EXPECT_EQ(l.at(local - 1), q("  NOPARALLEL"));
    EXPECT_EQ(l.mid(local + 1, 3), (QStringList{q("  ("), q("    PARTITION P2020"), q("      TABLESPACE TS2020")}));
    EXPECT_EQ(l.count(q("              ,")), 1);
    EXPECT_EQ(l.last(), q("  )"));
    // INI_TRANS 1 and MAX_TRANS 255 of the partitions write no line.
    EXPECT_FALSE(l.mid(local).join(QLatin1Char('\n')).contains(QStringLiteral("TRANS")));

    r = ddl("partitions.json", object("ttIndex", "SCOTT", "H_LIDX") + QStringList{"--out", "entries"});
    l = body(r);
    EXPECT_EQ(l.mid(l.size() - 2), (QStringList{q("  LOCAL"), q("    STORE IN (TS1, TS2)")}));

    r = ddl("partitions.json", object("ttIndex", "SCOTT", "G_HIDX") + QStringList{"--out", "entries"});
    l = body(r);
    EXPECT_EQ(l.mid(l.size() - 2), (QStringList{q("  GLOBAL PARTITION BY HASH (ID)"), q("  PARTITIONS 4")}));
    // NULL partition defaults of PCT_FREE and MAX_TRANS: no PCTFREE, no MAXTRANS 0.
    EXPECT_FALSE(r.out.contains(QStringLiteral("PCTFREE")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("MAXTRANS")));

    r = ddl("partitions.json", object("ttIndex", "SCOTT", "SALES_BJI") +
                                   QStringList{"--pref", "ExtractDDLSchemaName=0", "--out", "entries"});
    EXPECT_EQ(body(r).mid(1, 7),
              (QStringList{q("  ON SALES"), q("  ("), q("   O_A.CUST_CITY,"), q("   O_B.PROD_NAME"), q("  )"),
                           q("  FROM SALES I_A, CUSTOMERS O_A, PRODUCTS O_B"),
                           q("  WHERE I_A.CUST_ID = O_A.CUST_ID AND \\n        I_A.PROD_ID = O_B.PROD_ID")}));

    r = ddl("partitions.json", object("ttIndex", "SCOTT", "LOST_BJI"));
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Unexpected error."))) << r.err.toStdString();
}

TEST(DDLReaders, DimensionsAndIndextypes)
{
    const QStringList noSchema{QStringLiteral("--pref"), QStringLiteral("ExtractDDLSchemaName=0")};
    runGoldenCases({
        {"dimension", "dimension.json", object("ttDimension", "SCOTT", "TIME_DIM") + QStringList{"--slash"}},
        {"indextype", "indextype.json", object("ttIndexType", "APP", "TEXT_IT") + noSchema + QStringList{"--slash"}},
    });

    DDLRun r = ddl("dimension.json", object("ttDimension", "SCOTT", "TIME_DIM") + QStringList{"--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{
                           q("CREATE DIMENSION SCOTT.TIME_DIM"),
                           q("  LEVEL DAY IS SCOTT.TIMES.DAY_ID"),
                           q("  LEVEL MONTH IS ( SCOTT.MONTHS.MONTH_ID, SCOTT.MONTHS.MONTH_YEAR )"),
                           q("  LEVEL YEAR IS SCOTT.YEARS.YEAR_ID"),
                           q("  HIERARCHY CAL ("),
                           q("    DAY CHILD OF"),
                           q("    MONTH CHILD OF"),
                           q("    YEAR"),
                           q("    JOIN KEY ( SCOTT.TIMES.MONTH_ID, SCOTT.TIMES.MONTH_YEAR ) REFERENCES MONTH )"),
                           q("  HIERARCHY FLAT ( )"),
                           q("  ATTRIBUTE DAY DETERMINES ( SCOTT.TIMES.DAY_NAME, SCOTT.TIMES.DAY_OF_WEEK )"),
                           // A level the level query did not return: unqualified columns.
                           q("  ATTRIBUTE QUARTER DETERMINES ( Q_NAME )"),
                       }));
    r = ddl("dimension.json", object("ttDimension", "SCOTT", "NO_SUCH") + QStringList{"--out", "entries"});
    EXPECT_TRUE(body(r).isEmpty());

    // The operator of another schema keeps its schema with schema names off.
    r = ddl("indextype.json", object("ttIndexType", "APP", "TEXT_IT") + noSchema + QStringList{"--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{q("CREATE OR REPLACE INDEXTYPE TEXT_IT"), q("  FOR"),
                                    q("    CONTAINS(VARCHAR2, VARCHAR2),"), q("    CONTAINS(CLOB, VARCHAR2),"),
                                    q("    CTXSYS.SCORE(NUMBER)"), q("  USING TEXT_IMPL")}));
    r = ddl("indextype.json", object("ttIndexType", "APP", "EMPTY_IT"));
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Unexpected error.")));
}

TEST(DDLReaders, SchedulerJobClassCredentialAndProgram)
{
    runGoldenCases({
        {"job_class_nulls", "scheduler.json", object("ttJobClass", "SYS", "NIGHTLY") + QStringList{"--slash"}},
        {"job_class_long_comment", "scheduler.json", object("ttJobClass", "SYS", "BATCH")},
        {"credential", "scheduler.json", object("ttCredential", "SCOTT", "CRED1")},
        {"program_enabled", "scheduler.json", object("ttProgram", "SCOTT", "LOAD_PRG") + QStringList{"--slash"}},
        {"program_disabled", "scheduler.json", object("ttProgram", "SCOTT", "OFF_PRG") + QStringList{"--slash"}},
    });

    // NULL group and service: NULL in the block, SET_ATTRIBUTE_NULL in their nodes.
    DDLRun r = ddl("scheduler.json", object("ttJobClass", "SYS", "NIGHTLY") + QStringList{"--out", "entries"});
    QStringList l = body(r);
    EXPECT_TRUE(l.contains(q("    resource_consumer_group => NULL,")));
    EXPECT_TRUE(l.contains(q("    service => NULL,")));
    EXPECT_TRUE(l.contains(q("    logging_level => SYS.DBMS_SCHEDULER.LOGGING_FAILED_RUNS,")));
    EXPECT_EQ(l.mid(l.size() - 2), (QStringList{q("    comments => '');"), q("END; ")}));
    r = ddl("scheduler_b1.json", object("ttJobClass", "SYS", "NIGHTLY") + QStringList{"--out", "entries"});
    EXPECT_TRUE(body(r).contains(q("    logging_level => SYS.DBMS_SCHEDULER.LOGGING_RUNS,")));

    // A comment over 2000 characters is cut in the block; the alter text carries it whole.
    r = ddl("scheduler.json", object("ttJobClass", "SYS", "BATCH") + QStringList{"--out", "entries"});
    const QString cut = QStringLiteral("    comments => '") + QString(1990, QLatin1Char('x')) + QStringLiteral("it''s the e');");
    EXPECT_TRUE(body(r).contains(q(cut))) << r.out.right(200).toStdString();

    // The credential: the password asked for when the script runs, never read.
    r = ddl("scheduler.json", object("ttCredential", "SCOTT", "CRED1") + QStringList{"--out", "entries"});
    l = body(r);
    EXPECT_EQ(l.first(), q("ACCEPT pwd CHAR PROMPT 'Pwd for CRED1:' HIDE"));
    EXPECT_TRUE(l.contains(q("    password => '&PWD',")));
    EXPECT_TRUE(l.contains(q("    windows_domain => '',")));
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{q("END;"), q("/"), q("  UNDEFINE pwd")}));
    r = ddl("scheduler.json", object("ttCredential", "SCOTT", "CRED1") + QStringList{"--out", "trace"});
    EXPECT_FALSE(r.out.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive)) << r.out.toStdString();
    r = ddl("scheduler.json", object("ttCredential", "SCOTT", "QUOTED") + QStringList{"--out", "entries"});
    EXPECT_EQ(body(r).first(), q("ACCEPT pwd CHAR PROMPT 'Pwd for it''s:' HIDE"));

    // A program is created disabled and enabled at the end when the dictionary says so.
    r = ddl("scheduler.json", object("ttProgram", "SCOTT", "LOAD_PRG") + QStringList{"--out", "entries"});
    l = body(r);
    EXPECT_TRUE(l.contains(q("    enabled => FALSE);")));
    EXPECT_EQ(l.mid(l.size() - 2), (QStringList{q("  SYS.DBMS_SCHEDULER.ENABLE ('SCOTT.LOAD_PRG');"), q("END; ")}));
    r = ddl("scheduler.json", object("ttProgram", "SCOTT", "OFF_PRG") + QStringList{"--out", "entries"});
    EXPECT_FALSE(r.out.contains(QStringLiteral("ENABLE (")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("number_of_arguments")));

    // No privilege on the DBA_ view: the message, nothing for the object; in migrate mode an error.
    r = ddl("scheduler.json", object("ttProgram", "APP", "P") + QStringList{"--out", "entries"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(body(r).isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("You must have DBA privileges."))) << r.err.toStdString();
    r = ddl("scheduler.json", object("ttProgram", "APP", "P") + QStringList{"--migrate"});
    EXPECT_EQ(r.rc, 2);
}

TEST(DDLReaders, DBMSJobs)
{
    runGoldenCases({
        {"dbms_job_instance", "jobs.json", object("ttJob", "SCOTT", "21")},
        {"dbms_job_broken_slash", "jobs.json", object("ttJob", "SCOTT", "22") + QStringList{"--slash"}},
    });
    DDLRun r = ddl("jobs.json", object("ttJob", "SCOTT", "21") + QStringList{"--out", "entries"});
    const QString blanks(23, QLatin1Char(' '));
    EXPECT_EQ(body(r), (QStringList{q("DECLARE"), q("  JOB_NO INTEGER;"), q("BEGIN\\r  SYS.DBMS_JOB.SUBMIT(JOB_NO, "),
                                    // Each apostrophe of WHAT doubled once, the text trimmed.
                                    q(blanks + "'log_it(''a''''b'', ''it''''s'');', "),
                                    q(blanks + "TO_DATE('05.03.2024 14:07:09', 'DD.MM.YYYY HH24:MI:SS'), "),
                                    q(blanks + "'SYSDATE + 1', "), q(blanks + "FALSE, "), q(blanks + "2 );"),
                                    q("END;")}));
    r = ddl("jobs.json", object("ttJob", "SCOTT", "22") + QStringList{"--out", "entries"});
    const QStringList l = body(r);
    EXPECT_EQ(l.mid(6), (QStringList{q(blanks + "FALSE );"), q("  SYS.DBMS_JOB.BROKEN (JOB_NO,"), q(blanks + "TRUE,"),
                                     q(blanks + "TO_DATE('05.03.2024 04:00:00', 'DD.MM.YYYY HH24:MI:SS') );"),
                                     q("END;")}));
    r = ddl("jobs.json", object("ttJob", "APP", "5") + QStringList{"--out", "entries"});
    EXPECT_TRUE(body(r).isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("You must have DBA privileges.")));
}
