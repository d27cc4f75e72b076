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
