#include "support/TestSupport.h"

#include "ddl/MigrateModel.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct TableRun {
    QStringList lines;
    TRootMigrateNodes root;
    TExternalParams params;
};

void readTable(const char* fixture, const char* name, TableRun& run, bool migrate, bool excludeIndexes)
{
    OracleSessionDouble s;
    s.loadJsonFixture(twtest::fixture(QStringLiteral("ddl/tables/fixtures/") + QString::fromLatin1(fixture)));
    TExtractDDLPreferencesRec prefs;
    prefs.ExtractDDLTableIndexes = true;
    run.root.SourceObjectOwner = QStringLiteral("SCOTT");
    run.root.TargetObjectOwner = QStringLiteral("SCOTT");
    run.root.ExcludeIndexesFromMainDDL = excludeIndexes;
    run.params.Init();
    TObjectDDL o(prefs, &s, true, s.ServerVersionChar(), QStringLiteral("DBA"), QStringLiteral("SCOTT"),
                 QString::fromLatin1(name), QString(), ttTable, migrate ? &run.root : nullptr);
    o.SetExternalParams(&run.params);
    o.ReadDDL(run.lines, nullptr, QStringLiteral("SCOTT"), true, false, false, true, QString(), QString(), false, true,
              migrate);
    EXPECT_TRUE(s.unexpected().isEmpty()) << s.unexpected().join(QLatin1Char('\n')).toStdString();
}

} // namespace

TEST(DDLTablesDirect, IndexesStayInTheNodesWhenExcludedFromTheScript)
{
    TableRun kept;
    readTable("heap.json", "EMP", kept, true, false);
    EXPECT_TRUE(kept.lines.join(QLatin1Char('\n')).contains(QStringLiteral("CREATE INDEX SCOTT.EMP_ENAME_IDX")));

    TableRun excluded;
    readTable("heap.json", "EMP", excluded, true, true);
    const QString script = excluded.lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(script.contains(QStringLiteral("CREATE TABLE SCOTT.EMP"))) << script.toStdString();
    EXPECT_FALSE(script.contains(QStringLiteral("CREATE INDEX")));
    TMigrateNodes* indexes = excluded.root.FindChildrentInDepth(QStringLiteral("INDEXES_INDEXES"));
    ASSERT_NE(indexes, nullptr);
    EXPECT_NE(indexes->Find(QStringLiteral("EMP_ENAME_IDX")), nullptr);
    EXPECT_NE(indexes->Find(QStringLiteral("INDEX_COLUMNS")), nullptr);
}

TEST(DDLTablesDirect, UnknownPartitioningTypeFailsTheObject)
{
    TableRun run;
    readTable("partitions.json", "ODD", run, false, false);
    EXPECT_TRUE(run.params.LastErrorMessage.contains(QStringLiteral("CONSISTENT HASH")))
        << run.params.LastErrorMessage.toStdString();
    EXPECT_TRUE(run.lines.contains(QStringLiteral("  -- PARTITION BY CONSISTENT HASH (ID)")));

    TableRun known;
    readTable("partitions.json", "HASHED", known, false, false);
    EXPECT_TRUE(known.params.LastErrorMessage.isEmpty());
}
