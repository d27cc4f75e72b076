// The step-by-step upgrade from the base layer and from intermediate versions.
#include "DBTestSupport.h"

#include "project/database/BaseLayer.h"
#include "project/database/DBUpdater.h"

#include <gtest/gtest.h>

using namespace dbtest;
using namespace tw;

namespace {

// A base-layer project file: the layout of the oldest template, no info table.
QString makeBaseLayerFile(const QString& name = QStringLiteral("base.tpj"))
{
    const QString path = newPath(name);
    TASQLite3DB raw;
    raw.Database = path;
    raw.Open();
    raw.ExecSQL("PRAGMA synchronous = OFF");
    raw.StartTransaction();
    CreateBaseLayer(raw);
    raw.Commit();
    return path;
}

// Brings a file to `version` and commits it.
void upgradeTo(const QString& path, int version)
{
    TAnalysisDatabase db(QStringLiteral("/nonexistent"), path);
    TAnalysisDBUpdater u;
    u.AnalysisDatabase = &db;
    u.PerformUpdateUpTo(version);
    db._DB.Commit();
}

struct FakeEngine : ILegacyFindingsMigration {
    struct Saved {
        int codeId;
        TLegacyFinding f;
    };
    static inline QList<Saved> saved;
    static inline int saves = 0;
    QList<Saved> held;
    TAnalysisDatabase* db = nullptr;
    qint64 Prepare(TAnalysisDatabase& d) override
    {
        db = &d;
        d._DB.ExecSQL("INSERT INTO CR_Booklet (GUID, HASH, RULE_COUNT) VALUES ('{B}', 1, 80)");
        return d._DB.LastInsertRowId();
    }
    QString RuleGuidByLegacyId(int c, int g) override
    {
        if (c == 14 && g == 99)
            return {};
        return QStringLiteral("{RULE-%1-%2}").arg(c).arg(g);
    }
    bool MetricLimitValue(const QString& guid, int& value, int& kind) override
    {
        if (guid != "{RULE-12-36}")
            return false;
        value = 10;
        kind = 1;
        return true;
    }
    void AddFinding(int codeId, const TLegacyFinding& f) override { held.append({codeId, f}); }
    int FindingCount() const override { return int(held.size()); }
    void SaveAndClearFindings() override
    {
        for (const Saved& s : held)
            db->_DB.ExecSQL(QStringLiteral("INSERT INTO CR_Alerts (CODEID, RULE_GUID, FMT_LINE_NO, MAX_LIMIT) VALUES "
                                           "(%1, '%2', %3, %4)")
                                .arg(s.codeId)
                                .arg(s.f.RuleGUID)
                                .arg(s.f.LineNo)
                                .arg(s.f.MaxLimitIsSet ? QString::number(s.f.MaxLimit) : QStringLiteral("NULL")));
        saved += held;
        held.clear();
        ++saves;
    }
};

} // namespace

TEST(SchemaUpgrade, BaseLayerReachesVersion42WithOneLogLinePerStep)
{
    CapturedServices services;
    const QString path = newPath("base.tpj");
    {
        Raw raw(path);
        ASSERT_EQ(raw.exec(twtest::readText(twtest::fixture("project/db/fixtures/base-layer.sql"))), SQLITE_OK)
            << raw.lastError().toStdString();
    }
    QList<int> progress;
    {
        TAnalysisDatabase db(QStringLiteral("/nonexistent"), path);
        EXPECT_TRUE(TAnalysisDBUpdater::UpdateDatabaseStructureWithProgress(db, [&](int p) { progress << p; }));
        db.SaveProject();
    }
    // Steps 1, 2, 6-14 and 20-42.
    ASSERT_EQ(services.log.size(), 34);
    EXPECT_EQ(services.log.first(), "Project structure \"base.tpj\" has been upgraded from version 0 to version 1");
    EXPECT_EQ(services.log.at(1), "Project structure \"base.tpj\" has been upgraded from version 1 to version 2");
    EXPECT_EQ(services.log.at(2), "Project structure \"base.tpj\" has been upgraded from version 2 to version 6");
    EXPECT_EQ(services.log.at(11), "Project structure \"base.tpj\" has been upgraded from version 14 to version 20");
    EXPECT_EQ(services.log.last(), "Project structure \"base.tpj\" has been upgraded from version 41 to version 42");
    ASSERT_FALSE(progress.isEmpty());
    for (int i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress.at(i), progress.at(i - 1));
    EXPECT_LE(progress.last(), 100);
    EXPECT_EQ(progress.last(), 100);

    Raw raw(path);
    EXPECT_EQ(raw.scalar("SELECT SCHEMA_VERSION FROM info").toInt(), 42);
    EXPECT_GT(raw.scalar("SELECT LAST_SCHEMA_UPGRADE FROM info").toDouble(), 40000.0);
    expectSchema42(raw);
    // The fixed group titles of the twelve clusters, 81 of the review clusters.
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM CAGroups WHERE ClusterID IN (12, 13, 14)").toInt(), 81);
    EXPECT_EQ(raw.scalar("SELECT GroupName FROM CAGroups WHERE ClusterID = 0 AND GroupID = 7").toString(), "Types");
    // The old contents came through: rowids, the call edge's line-1 position, the upper-case name.
    EXPECT_EQ(raw.column("SELECT FILETREE_VIRT_ROWID FROM FileTree ORDER BY 1"), QStringList({"1", "4", "9"}));
    EXPECT_EQ(raw.column("SELECT GRAPH_ROWID || ':' || LINE_NO FROM GraphLines"), QStringList{"3:1"});
    EXPECT_EQ(raw.scalar("SELECT Node2_Display FROM Graph WHERE ROWID = 8").toString(), "EMP");
    EXPECT_EQ(raw.scalar("SELECT OBJECT_NAME FROM CAItems2").toString(), "T_REC");
    EXPECT_EQ(raw.scalar("SELECT CR_BOOKLET_ID FROM FileTree WHERE ROWID = 4").toInt(), -1);
    EXPECT_EQ(raw.scalar("SELECT DELETED FROM FileTree WHERE ROWID = 4").toInt(), 0);
}

TEST(SchemaUpgrade, FileAtCurrentVersionRunsNothingAndWritesNothing)
{
    CapturedServices services;
    QString path;
    auto db = openFresh("current.tpj", &path);
    EXPECT_TRUE(services.log.isEmpty());
    StatementTrace trace(db->_DB.Handle());
    EXPECT_FALSE(TAnalysisDBUpdater::UpdateDatabaseStructure(*db));
    for (const QString& s : trace.statements) {
        const QString u = s.trimmed().toUpper();
        EXPECT_TRUE(u.startsWith("SELECT") || u.startsWith("PRAGMA")) << s.toStdString();
    }
}

TEST(SchemaUpgrade, MissingStepsAreSkipped)
{
    CapturedServices services;
    const QString path = makeBaseLayerFile();
    upgradeTo(path, 2);
    {
        Raw raw(path);
        raw.exec("UPDATE info SET SCHEMA_VERSION = 4");
    }
    services.log.clear();
    upgradeTo(path, 42);
    ASSERT_FALSE(services.log.isEmpty());
    EXPECT_EQ(services.log.first(), "Project structure \"base.tpj\" has been upgraded from version 4 to version 6");
    EXPECT_EQ(services.log.size(), 32);
}

TEST(SchemaUpgrade, Step28KeepsRowidsIndexesAndTrigger)
{
    CapturedServices services;
    const QString path = makeBaseLayerFile("v27.tpj");
    upgradeTo(path, 27);
    {
        Raw raw(path);
        ASSERT_EQ(raw.scalar("SELECT SCHEMA_VERSION FROM info").toInt(), 27);
        // Rowids with gaps, as deletions leave them.
        raw.exec("INSERT INTO FileTree (ROWID, PARENT_ROWID, NAME) VALUES (3, -1, 'root'), (7, 3, 'a'), (12, 3, 'b'), "
                 "(40, 7, 'c')");
        raw.exec("INSERT INTO RefreshStatus (CODEID, SOURCE_PATH) VALUES (7, '/src/a.sql'), (12, '/src/b.sql')");
        raw.exec("INSERT INTO Flowcharts (ROWID, CODEID, PARENT_ROWID, FILE_NAME) VALUES (5, 7, 0, 'x.html'), "
                 "(9, 7, 5, 'y.html')");
        raw.exec("INSERT INTO Graph (ROWID, ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag) VALUES "
                 "(21, 0, 7, 'NO_PACKAGE', 'P', 'NO_PACKAGE', 'Q', -1)");
        raw.exec("INSERT INTO GraphLines (GRAPH_ROWID, CODEID, LINE_NO, POS) VALUES (21, 7, 4, 2)");
        raw.exec("INSERT INTO InstrCode (ROWID, CODEID, PARENT_ROWID, SEQ_NMB, CAPTION) VALUES (30, 7, 0, 0, 'Cat'), "
                 "(33, 7, 30, 0, 'P')");
    }
    services.log.clear();
    upgradeTo(path, 42);
    EXPECT_EQ(services.log.first(), "Project structure \"v27.tpj\" has been upgraded from version 27 to version 28");

    Raw raw(path);
    expectSchema42(raw);
    EXPECT_EQ(raw.column("SELECT ROWID || ':' || FILETREE_VIRT_ROWID || ':' || NAME FROM FileTree ORDER BY ROWID"),
              QStringList({"3:3:root", "7:7:a", "12:12:b", "40:40:c"}));
    EXPECT_EQ(raw.column("SELECT ROWID || ':' || FILE_NAME FROM Flowcharts ORDER BY ROWID"),
              QStringList({"5:x.html", "9:y.html"}));
    EXPECT_EQ(raw.scalar("SELECT GRAPH_VIRT_ROWID FROM Graph").toInt(), 21);
    EXPECT_EQ(raw.column("SELECT INSTRCODE_VIRT_ROWID FROM InstrCode ORDER BY 1"), QStringList({"30", "33"}));
    // The rebuilt FileTree keeps its trigger: deleting an item deletes its refresh rows only.
    raw.exec("DELETE FROM FileTree WHERE ROWID = 7");
    EXPECT_EQ(raw.column("SELECT CODEID FROM RefreshStatus"), QStringList({"12"}));
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM Flowcharts").toInt(), 2);
    // A compaction renumbers nothing now.
    raw.exec("VACUUM");
    EXPECT_EQ(raw.column("SELECT ROWID FROM FileTree ORDER BY ROWID"), QStringList({"3", "12", "40"}));
}

TEST(SchemaUpgrade, Step2MovesConnectionTextsIntoColumns)
{
    CapturedServices services;
    const QString path = makeBaseLayerFile();
    upgradeTo(path, 1);
    {
        Raw raw(path);
        raw.exec("INSERT INTO RefreshStatus (ID, CODEID, SOURCE_PATH, ORA_OBJECT, REFRESH_STATUS_RESULT) VALUES "
                 "(1, 5, '/home/u/a.sql', '', ''), "
                 "(2, 6, 'ocUserName=c2NvdHQ=;ocDatabase=ORCL;ocPassword=dGlnZXI=;ocPort=1521;', "
                 "'ooIsFolder=False;ooObjectOwner=SCOTT;ooOraObjectType=PACKAGE;ooObjectName=PKG;"
                 "ooObjectLastUpdated=45000.5;', '<srResultType>5</><srDescription>Refreshed</>')");
    }
    SetProjectPasswordProtector([](const QString& plain) { return QStringLiteral("protected:") + plain; });
    upgradeTo(path, 2);
    SetProjectPasswordProtector({});
    Raw raw(path);
    const auto file = raw.rows("SELECT SOURCE_PATH, CONN_USERNAME, DBOBJ_NAME FROM RefreshStatus WHERE ID = 1").first();
    EXPECT_EQ(file.at(0).toString(), "/home/u/a.sql");
    EXPECT_TRUE(file.at(1).isNull());
    EXPECT_TRUE(file.at(2).isNull());
    const auto db = raw.rows("SELECT SOURCE_PATH, CONN_USERNAME, CONN_DATABASE, CONN_PASSWORD, CONN_PORT, "
                             "DBOBJ_ISFOLDER, DBOBJ_OWNER, DBOBJ_TYPE, DBOBJ_NAME, DBOBJ_LASTUPDATED, "
                             "REFRESH_RESULT_TYPE, DESCRIPTION, ORA_OBJECT, REFRESH_STATUS_RESULT FROM RefreshStatus "
                             "WHERE ID = 2")
                        .first();
    EXPECT_EQ(db.at(0).toString(), "");
    EXPECT_EQ(db.at(1).toString(), "c2NvdHQ=");
    EXPECT_EQ(db.at(2).toString(), "ORCL");
    EXPECT_EQ(db.at(3).toString(), "protected:tiger");
    EXPECT_EQ(db.at(4).toString(), "1521");
    EXPECT_EQ(db.at(5).toInt(), 0);
    EXPECT_EQ(db.at(6).toString(), "SCOTT");
    EXPECT_EQ(db.at(7).toString(), "PACKAGE");
    EXPECT_EQ(db.at(8).toString(), "PKG");
    EXPECT_DOUBLE_EQ(db.at(9).toDouble(), 45000.5);
    EXPECT_EQ(db.at(10).toInt(), 5);
    EXPECT_EQ(db.at(11).toString(), "Refreshed");
    EXPECT_EQ(db.at(12).toString(), "");
    EXPECT_EQ(db.at(13).toString(), "");
    EXPECT_TRUE(raw.scalar("SELECT sql FROM sqlite_master WHERE name = 'REF_STAT_MULTI_IDX'")
                    .toString()
                    .contains("CONN_DBSERVICE, DBOBJ_ISFOLDER"));
}

TEST(SchemaUpgrade, Step2IsSkippedWhenColumnsExistAndVersionStillRecorded)
{
    CapturedServices services;
    const QString path = makeBaseLayerFile();
    upgradeTo(path, 1);
    {
        Raw raw(path);
        raw.exec("ALTER TABLE RefreshStatus ADD COLUMN CONN_USERNAME TEXT");
        raw.exec("INSERT INTO RefreshStatus (ID, CODEID, SOURCE_PATH) VALUES (1, 5, 'ocDatabase=X;')");
    }
    upgradeTo(path, 2);
    Raw raw(path);
    EXPECT_EQ(raw.scalar("SELECT SCHEMA_VERSION FROM info").toInt(), 2);
    EXPECT_EQ(raw.scalar("SELECT SOURCE_PATH FROM RefreshStatus").toString(), "ocDatabase=X;");
}

TEST(SchemaUpgrade, Step13GivesOnlyCallEdgesWithoutPositionsALine1Position)
{
    CapturedServices services;
    const QString path = makeBaseLayerFile();
    upgradeTo(path, 12);
    {
        Raw raw(path);
        raw.exec("INSERT INTO Graph (ROWID, ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag) VALUES "
                 "(1, 0, 7, 'NO_PACKAGE', 'P', 'NO_PACKAGE', 'Q', -1), (2, 0, 7, 'NO_PACKAGE', 'P', '<table>', 'T', 0), "
                 "(3, 0, 7, 'NO_PACKAGE', 'P', 'NO_PACKAGE', 'R', -1)");
        raw.exec("INSERT INTO GraphLines (GRAPH_ROWID, CODEID, LINE_NO, POS) VALUES (3, 7, 9, 4)");
    }
    upgradeTo(path, 13);
    Raw raw(path);
    EXPECT_EQ(raw.column("SELECT GRAPH_ROWID || ':' || LINE_NO || ':' || POS FROM GraphLines ORDER BY GRAPH_ROWID"),
              QStringList({"1:1:1", "3:9:4"}));
}

TEST(SchemaUpgrade, Step24MovesLegacyFindingsThroughTheReviewEngine)
{
    CapturedServices services;
    const QString path = makeBaseLayerFile();
    upgradeTo(path, 23);
    {
        Raw raw(path);
        raw.exec("INSERT INTO FileTree (ROWID, PARENT_ROWID, NAME) VALUES (7, 0, 'a')");
        raw.exec("INSERT INTO TM_ProjectAnalysisSnapshots (SNAPSHOT_NO, CA_PROGRAM_STRUCT_COUNT, "
                 "CA_PROGRAM_STRUCT_OPT_COUNT, CA_READABILITY_COUNT, CA_READABILITY_OPT_COUNT, "
                 "CA_MAINTAINABILITY_COUNT, CA_MAINTAINABILITY_OPT_COUNT) VALUES (1, 5, 40, 2, 10, 1, 18)");
        QString values;
        for (int i = 0; i < 130; ++i)
            values += QStringLiteral("%1(0, 7, 12, %2, %3, 'P', 'PROCEDURE', 'tok', 0)")
                          .arg(i ? "," : "")
                          .arg(i % 2 ? 36 : 1)
                          .arg(i + 1);
        raw.exec("INSERT INTO CAItems2 (ProjectID, CodeID, ClusterID, GroupID, LM_CurrLN, obj_name, obj_type, descr, "
                 "NumInfo1) VALUES " +
                 values);
    }
    SetLegacyFindingsMigrationFactory([] { return std::make_unique<FakeEngine>(); });
    FakeEngine::saved.clear();
    FakeEngine::saves = 0;
    upgradeTo(path, 42);
    SetLegacyFindingsMigrationFactory({});

    EXPECT_EQ(FakeEngine::saved.size(), 130);
    EXPECT_EQ(FakeEngine::saves, 2); // 101 findings, then the rest
    EXPECT_EQ(FakeEngine::saved.first().f.Token, "tok");
    EXPECT_TRUE(FakeEngine::saved.first().f.HasCurObject);
    EXPECT_FALSE(FakeEngine::saved.first().f.ValueIsSet);
    Raw raw(path);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM CR_Alerts").toInt(), 130);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM CR_Alerts WHERE MAX_LIMIT = 10").toInt(), 65);
    EXPECT_EQ(raw.scalar("SELECT CR_BOOKLET_ID FROM FileTree").toInt(), 1);
    EXPECT_EQ(raw.column("SELECT GROUP_TITLE || ':' || ENABLED_RULES_NUMBER || ':' || VIOLATIONS || ':' || "
                         "TOTAL_RULES_NUMBER FROM TM_ProjectCodeReview ORDER BY GROUP_TITLE"),
              QStringList({"Maintainability:18:1:20", "Program Structure:40:5:46", "Readability:10:2:14"}));
}

TEST(SchemaUpgrade, Step24FailsOnUnknownLegacyRuleAndWithoutEngine)
{
    CapturedServices services;
    QString lastPath;
    for (bool withEngine : {true, false}) {
        const QString path = makeBaseLayerFile();
        lastPath = path;
        upgradeTo(path, 23);
        {
            Raw raw(path);
            raw.exec("INSERT INTO CAItems2 (ProjectID, CodeID, ClusterID, GroupID, obj_name) VALUES (0, 7, 14, 99, 'x')");
        }
        if (withEngine)
            SetLegacyFindingsMigrationFactory([] { return std::make_unique<FakeEngine>(); });
        TAnalysisDatabase db(QStringLiteral("/nonexistent"), path);
        try {
            TAnalysisDBUpdater::UpdateDatabaseStructure(db);
            ADD_FAILURE() << "the upgrade should fail";
        } catch (const EDBUpgradeError& e) {
            if (withEngine)
                EXPECT_EQ(e.message(), "Rule couldn't be found by legacy Cluster/Group: 14/99");
        }
        SetLegacyFindingsMigrationFactory({});
    }
    // The versions recorded by the failed run stayed in its transaction.
    Raw raw(lastPath);
    EXPECT_EQ(raw.scalar("SELECT SCHEMA_VERSION FROM info").toInt(), 23);
}

TEST(SchemaUpgrade, NewerProjectIsRefusedBeforeAnythingIsWritten)
{
    CapturedServices services;
    for (const char* tweak : {"UPDATE ProjectInfo SET PROJECT_VERSION = 3", "UPDATE info SET SCHEMA_VERSION = 43"}) {
        const QString path = newPath("newer.tpj");
        TAnalysisDatabase::PrepareNewProjectFile(path);
        {
            Raw raw(path);
            raw.exec(tweak);
            raw.exec("UPDATE info SET LAST_SCHEMA_UPGRADE = 1");
        }
        {
            TAnalysisDatabase db(templateFolder(), path);
            EXPECT_THROW(db.Open(), EProjectVersionError);
        }
        Raw raw(path);
        EXPECT_EQ(raw.scalar("SELECT LAST_SCHEMA_UPGRADE FROM info").toInt(), 1);
        EXPECT_TRUE(services.log.isEmpty());
    }
}
