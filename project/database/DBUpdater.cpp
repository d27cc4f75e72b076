#include "project/database/DBUpdater.h"

#include <sqlite3.h>

#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "common/ClusterTopics.h"
#include "project/database/DBText.h"
#include "project/database/ProjectDBServices.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace tw {

namespace {

TLegacyFindingsMigrationFactory& migrationFactory()
{
    static TLegacyFindingsMigrationFactory f;
    return f;
}

TPasswordProtector& passwordProtector()
{
    static TPasswordProtector p;
    return p;
}

constexpr int kWeights[43] = {0, 56, 1, 0, 0, 0, 3, 1, 6, 3, 3, 1, 1, 10, 2, 1, 0, 0, 0, 0, 0, 1,
                              3, 1, 34, 1, 6, 3, 36, 3, 3, 1, 2, 1, 2, 1, 4, 3, 6, 11, 6, 6, 1};

const char* const kSnapshotTables[] = {"TM_ProjectAnalysisSnapshots", "TM_ScriptAnalysisSnapshots"};

} // namespace

void SetLegacyFindingsMigrationFactory(TLegacyFindingsMigrationFactory factory)
{
    migrationFactory() = std::move(factory);
}

void SetProjectPasswordProtector(TPasswordProtector protector)
{
    passwordProtector() = std::move(protector);
}

const TAnalysisDBUpdater::TClusterInfoRec TAnalysisDBUpdater::LegacyClusters[3] = {
    {12, "Program Structure", "CA_PROGRAM_STRUCT", 46},
    {13, "Readability", "CA_READABILITY", 14},
    {14, "Maintainability", "CA_MAINTAINABILITY", 20},
};

int TAnalysisDBUpdater::StepWeight(int version)
{
    return version >= 0 && version <= 42 ? kWeights[version] : 0;
}

bool TAnalysisDBUpdater::StepExists(int version)
{
    return version >= 1 && version <= 42 && !(version >= 3 && version <= 5) && !(version >= 15 && version <= 19);
}

bool TAnalysisDBUpdater::UpdateDatabaseStructure(TAnalysisDatabase& db)
{
    return UpdateDatabaseStructureWithProgress(db, {});
}

bool TAnalysisDBUpdater::UpdateDatabaseStructureWithProgress(TAnalysisDatabase& db, const TProgressNotify& notify)
{
    TAnalysisDBUpdater u;
    u.AnalysisDatabase = &db;
    u.OnProgressNotify = notify;
    return u.PerformUpdate();
}

void TAnalysisDBUpdater::EnsureLookupIndexes()
{
    // Every script's metrics are read and rewritten by its code: without this
    // index each of those statements reads the rows of the whole project.
    if (sqlite3_db_readonly(db().Handle(), "main") == 1)
        return;
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("CAMetrics")) &&
        !ObjectExists(QStringLiteral("index"), QStringLiteral("CAMetrics_CodeId_IDX")))
        exec(QStringLiteral("CREATE INDEX CAMetrics_CodeId_IDX ON CAMetrics (CodeID)"));
}

// --- catalogue and execution helpers ------------------------------------------

void TAnalysisDBUpdater::exec(const QString& sql)
{
    db().ExecSQL(sql);
}

qint64 TAnalysisDBUpdater::scalar(const QString& sql)
{
    TASQLite3Query q(db(), sql);
    q.Open();
    return q.Eof() ? 0 : q.FieldInt(0);
}

bool TAnalysisDBUpdater::ObjectExists(const QString& type, const QString& name)
{
    TASQLite3Query& q = AnalysisDatabase->Query(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = :object_type and name = :object_name"));
    q.ParamText(QStringLiteral("object_type"), type);
    q.ParamText(QStringLiteral("object_name"), name);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

bool TAnalysisDBUpdater::ColumnExists(const QString& table, const QString& column)
{
    TASQLite3Query q(db(), QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    q.Open();
    const QString wanted = UpperCodeUnits(column);
    for (; !q.Eof(); q.Next())
        if (UpperCodeUnits(q.FieldText(QStringLiteral("name"))) == wanted)
            return true;
    return false;
}

template <class F> void TAnalysisDBUpdater::guarded(F&& action)
{
    try {
        action();
    } catch (const std::exception&) {
        // A guarded action may meet a file that already holds part of its work.
    }
}

void TAnalysisDBUpdater::addColumn(const QString& table, const QString& column, const QString& type)
{
    if (!ColumnExists(table, column))
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
    advance();
}

void TAnalysisDBUpdater::createIndex(const QString& name, const QString& table, const QString& columns)
{
    if (!ObjectExists(QStringLiteral("index"), name))
        exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, columns));
    advance();
}

void TAnalysisDBUpdater::createTable(const QString& name, const QString& ddl)
{
    if (!ObjectExists(QStringLiteral("table"), name))
        exec(ddl);
    advance();
}

// --- version and progress ---------------------------------------------------------

int TAnalysisDBUpdater::readVersion()
{
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("info"))) {
        TASQLite3Query q(db(), QStringLiteral("SELECT SCHEMA_VERSION FROM info"));
        q.Open();
        if (!q.Eof())
            return int(q.FieldInt(0));
        q.Close();
    } else {
        exec(QStringLiteral(
            "CREATE TABLE info (SCHEMA_VERSION INTEGER, PRODUCT_VERSION TEXT, LAST_SCHEMA_UPGRADE REAL, "
            "LAST_OPENED REAL, LAST_CLOSED REAL, RESERVED_1 INTEGER, RESERVED_2 INTEGER, RESERVED_3 INTEGER, "
            "RESERVED_4 INTEGER, RESERVED_5 TEXT, RESERVED_6 TEXT, RESERVED_7 TEXT, RESERVED_8 TEXT, "
            "RESERVED_9 REAL, RESERVED_10 REAL)"));
    }
    exec(QStringLiteral("INSERT INTO info (SCHEMA_VERSION) VALUES (0)"));
    return 0;
}

void TAnalysisDBUpdater::planProgress(int version)
{
    const int v = std::clamp(version, 1, 42);
    m_total = 0;
    for (int i = v + 1; i <= 42; ++i)
        m_total += kWeights[i];
    if (v + 1 <= 24) {
        // Counted without naming an index: Items2_IDX2 of this layout comes with step 26.
        m_total += int(scalar(QStringLiteral("SELECT COUNT(*) FROM CAItems2 WHERE ProjectID = 0 AND "
                                             "ClusterID IN (12, 13, 14)")) / 100 + 1);
        if (ObjectExists(QStringLiteral("table"), QStringLiteral("TM_ScriptAnalysisSnapshots")))
            m_total += int(scalar(QStringLiteral("SELECT COUNT(*) FROM TM_ScriptAnalysisSnapshots")) / 100 + 1);
    }
    m_done = 0;
}

void TAnalysisDBUpdater::advance(int n)
{
    m_done += n;
    if (OnProgressNotify && m_total >= 1) {
        const int pct = std::min(m_done, m_total) * 100 / m_total;
        if (pct != m_lastPercent) {
            m_lastPercent = pct;
            OnProgressNotify(pct);
        }
    }
}

void TAnalysisDBUpdater::recordVersion(int v)
{
    const QString file = QFileInfo(AnalysisDatabase->FileName()).fileName();
    ProjectDBServices().LogInfo(PickLangTextFmt(
        QStringLiteral("Project structure \"%s\" has been upgraded from version %d to version %d/"
                       "Структура проекта \"%s\" была обновлена с версии %d на версию %d/"),
        {file, m_version, v}));
    TASQLite3Query& q = AnalysisDatabase->Query(
        QStringLiteral("UPDATE info SET SCHEMA_VERSION = :SCHEMA_VERSION, LAST_SCHEMA_UPGRADE = :LAST_SCHEMA_UPGRADE"));
    q.ParamInt(QStringLiteral("SCHEMA_VERSION"), v);
    q.ParamFloat(QStringLiteral("LAST_SCHEMA_UPGRADE"), NowAsOleDate());
    q.ExecSQL();
    m_version = v;
}

bool TAnalysisDBUpdater::PerformUpdateUpTo(int lastVersion)
{
    m_version = readVersion();
    const int before = m_version;
    if (m_version < 42) {
        planProgress(m_version);
        for (int v = m_version + 1; v <= std::min(lastVersion, 42); ++v)
            if (runStep(v))
                recordVersion(v);
    }
    if (m_version >= 42)
        EnsureLookupIndexes();
    return m_version > before;
}

// A plain switch: a table of member pointers made the compiler's checks see
// reads it could not prove in bounds.
bool TAnalysisDBUpdater::runStep(int version)
{
    switch (version) {
    case 1: step1(); return true;
    case 2: step2(); return true;
    case 6: step6(); return true;
    case 7: step7(); return true;
    case 8: step8(); return true;
    case 9: step9(); return true;
    case 10: step10(); return true;
    case 11: step11(); return true;
    case 12: step12(); return true;
    case 13: step13(); return true;
    case 14: step14(); return true;
    case 20: step20(); return true;
    case 21: step21(); return true;
    case 22: step22(); return true;
    case 23: step23(); return true;
    case 24: step24(); return true;
    case 25: step25(); return true;
    case 26: step26(); return true;
    case 27: step27(); return true;
    case 28: step28(); return true;
    case 29: step29(); return true;
    case 30: step30(); return true;
    case 31: step31(); return true;
    case 32: step32(); return true;
    case 33: step33(); return true;
    case 34: step34(); return true;
    case 35: step35(); return true;
    case 36: step36(); return true;
    case 37: step37(); return true;
    case 38: step38(); return true;
    case 39: step39(); return true;
    case 40: step40(); return true;
    case 41: step41(); return true;
    case 42: step42(); return true;
    default: return false;
    }
}

// --- group titles -----------------------------------------------------------------

void TAnalysisDBUpdater::upsertGroupTitle(int cluster, int group, const QString& title)
{
    TASQLite3Query& q = AnalysisDatabase->Query(
        QStringLiteral("SELECT GroupName FROM CAGroups WHERE ClusterID = :ClusterID AND GroupID = :GroupID"));
    q.ParamInt(QStringLiteral("ClusterID"), cluster);
    q.ParamInt(QStringLiteral("GroupID"), group);
    q.Open();
    const bool found = !q.Eof();
    const QString stored = found ? q.FieldText(0) : QString();
    q.Close();
    if (found && stored == title)
        return;
    TASQLite3Query& w = AnalysisDatabase->Query(
        found ? QStringLiteral("UPDATE CAGroups SET GroupName = :GroupName WHERE ClusterID = :ClusterID AND "
                               "GroupID = :GroupID")
              : QStringLiteral("INSERT INTO CAGroups (ClusterID, GroupID, GroupName) VALUES (:ClusterID, "
                               ":GroupID, :GroupName)"));
    w.ParamInt(QStringLiteral("ClusterID"), cluster);
    w.ParamInt(QStringLiteral("GroupID"), group);
    w.ParamText(QStringLiteral("GroupName"), title);
    w.ExecSQL();
}

void TAnalysisDBUpdater::writeClusterTitles(int cluster, bool fresh)
{
    const QStringList& titles = ClusterTopicTitles(cluster);
    if (fresh) {
        TASQLite3Query q(db(), QStringLiteral("DELETE FROM CAGroups WHERE ClusterID = :ClusterID"));
        q.ParamInt(QStringLiteral("ClusterID"), cluster);
        q.ExecSQL();
    }
    const int product = ProjectDBServices().ProductId();
    for (int i = 0; i < titles.size(); ++i) {
        if (fresh && !IsLimitValueApplicable(product, cluster, i))
            continue;
        upsertGroupTitle(cluster, i, titles.at(i));
    }
}

void TAnalysisDBUpdater::refreshAllGroupTitles()
{
    for (int c : {12, 13, 14, 0, 1, 2, 3, 4, 5, 6, 9, 10})
        writeClusterTitles(c, false);
    advance();
}

// --- the steps ------------------------------------------------------------------------

void TAnalysisDBUpdater::step1()
{
    addColumn(QStringLiteral("CAMetrics"), QStringLiteral("ROOT"), QStringLiteral("TEXT"));
    addColumn(QStringLiteral("CAMetrics"), QStringLiteral("Ps"), QStringLiteral("INTEGER"));

    createTable(QStringLiteral("Flowcharts"),
                QStringLiteral("CREATE TABLE Flowcharts (CODEID INTEGER, PARENT_ROWID INTEGER, PACKAGE_NAME TEXT, "
                               "SUBROUTINE_NAME TEXT, FILE_NAME TEXT, META_OBJ_NAME TEXT, META_OBJ_TYPE TEXT)"));
    createIndex(QStringLiteral("Flowcharts_CodeId_ParentRowid"), QStringLiteral("Flowcharts"),
                QStringLiteral("CODEID, PARENT_ROWID"));
    addColumn(QStringLiteral("Flowcharts"), QStringLiteral("SUBTYPE"), QStringLiteral("INTEGER"));

    createIndex(QStringLiteral("Graph_Node1_Pkg"), QStringLiteral("Graph"), QStringLiteral("Node1, ProjectID"));
    createIndex(QStringLiteral("Graph_Node2_Pkg"), QStringLiteral("Graph"), QStringLiteral("Node2, ProjectID"));
    createIndex(QStringLiteral("Graph_IDX_Full"), QStringLiteral("Graph"),
                QStringLiteral("Node1, Node2, ProjectID, CodeID, Package1, Package2"));
    if (!ColumnExists(QStringLiteral("Graph"), QStringLiteral("Package1_Display"))) {
        guarded([&] {
            for (const char* c : {"Package1_Display", "Node1_Display", "Package2_Display", "Node2_Display"})
                exec(QStringLiteral("ALTER TABLE Graph ADD COLUMN %1 TEXT").arg(QLatin1String(c)));
            exec(QStringLiteral("UPDATE Graph SET Package1_Display = Package1, Node1_Display = Node1, "
                                "Package2_Display = Package2, Node2_Display = Node2"));
        });
    }
    advance();
    guarded([&] { addColumn(QStringLiteral("Graph"), QStringLiteral("Package1_Owner"), QStringLiteral("TEXT")); });
    guarded([&] { addColumn(QStringLiteral("Graph"), QStringLiteral("Package1_ObjType"), QStringLiteral("TEXT")); });
    createIndex(QStringLiteral("GraphDomains_DomainNode"), QStringLiteral("GraphDomains"), QStringLiteral("Domain, Node"));

    guarded([&] { addColumn(QStringLiteral("CAItems2"), QStringLiteral("AuxCount4"), QStringLiteral("INTEGER")); });
    guarded([&] { addColumn(QStringLiteral("CAMetrics"), QStringLiteral("Req_input_params"), QStringLiteral("INTEGER")); });
    guarded([&] { addColumn(QStringLiteral("CAMetrics"), QStringLiteral("ParentCodeId"), QStringLiteral("INTEGER")); });
    guarded([&] {
        createIndex(QStringLiteral("CAMetrics_ParentCodeId_IDX"), QStringLiteral("CAMetrics"),
                    QStringLiteral("ParentCodeId"));
    });

    createTable(QStringLiteral("CAMetrics_Aggr"),
                QStringLiteral("CREATE TABLE CAMetrics_Aggr (ProjectID INTEGER NOT NULL, CodeID INTEGER NOT NULL, "
                               "ProcName VARCHAR NOT NULL, LOC INTEGER, eLOC INTEGER, lLOC INTEGER, "
                               "Comments INTEGER, Blanks INTEGER, ReturnPoints INTEGER, Vg INTEGER, "
                               "Input_params INTEGER, start_LN INTEGER, end_LN INTEGER, idx_aux INTEGER, "
                               "Interface_comp INTEGER, Functional_comp INTEGER, Comments_prc NUMERIC, "
                               "Program_len NUMERIC, Program_voc NUMERIC, Volume NUMERIC, Difficulty NUMERIC, "
                               "Effort NUMERIC, MI NUMERIC, Parent TEXT, ROOT TEXT, Ps INTEGER, "
                               "Req_input_params INTEGER, ParentCodeId INTEGER)"));
    createIndex(QStringLiteral("FileTree_ParentRowid_IDX"), QStringLiteral("FileTree"), QStringLiteral("PARENT_ROWID"));

    guarded([&] {
        addColumn(QStringLiteral("FileTree"), QStringLiteral("STORED_FLAGS"), QStringLiteral("TEXT"));
        addColumn(QStringLiteral("FileTree"), QStringLiteral("PARSER_VERSION"), QStringLiteral("TEXT"));
        addColumn(QStringLiteral("FileTree"), QStringLiteral("APP_VERSION"), QStringLiteral("TEXT"));
    });
    if (!ColumnExists(QStringLiteral("FileTree"), QStringLiteral("BLOCK_BEGIN_X"))) {
        guarded([&] {
            exec(QStringLiteral("UPDATE FileTree SET FILE_SEL_START = 0, FILE_SEL_LENGTH = 0"));
            for (const char* c : {"BLOCK_BEGIN_X", "BLOCK_BEGIN_Y", "BLOCK_END_X", "BLOCK_END_Y"})
                exec(QStringLiteral("ALTER TABLE FileTree ADD COLUMN %1 INTEGER").arg(QLatin1String(c)));
        });
    }
    advance();
    guarded([&] { addColumn(QStringLiteral("FileTree"), QStringLiteral("TOP_LINE"), QStringLiteral("INTEGER")); });

    createTable(QStringLiteral("ScriptVersions"),
                QStringLiteral("CREATE TABLE ScriptVersions (CODEID INTEGER, VERSION_NO INTEGER, ACTUAL INTEGER, "
                               "CREATED REAL, MODIFIED REAL, ANALYZED REAL, COMMENTS TEXT, FILENAME TEXT, "
                               "TRESERVED1 TEXT, TRESERVED2 TEXT, IRESERVED1 INTEGER, IRESERVED2 INTEGER, "
                               "RRESERVED1 REAL, RRESERVED2 REAL)"));
    createIndex(QStringLiteral("ScriptVersions_CodeId_VersionNo"), QStringLiteral("ScriptVersions"),
                QStringLiteral("CODEID, VERSION_NO"));

    if (ObjectExists(QStringLiteral("table"), QStringLiteral("InstrCode"))) {
        if (!ColumnExists(QStringLiteral("InstrCode"), QStringLiteral("SUBPROG_PARMS"))) {
            guarded([&] {
                exec(QStringLiteral("ALTER TABLE InstrCode ADD COLUMN SUBPROG_PARMS TEXT"));
                exec(QStringLiteral("DELETE FROM InstrCode"));
            });
        }
        advance();
    } else {
        createTable(QStringLiteral("InstrCode"),
                    QStringLiteral("CREATE TABLE InstrCode (CODEID INTEGER, PARENT_ROWID INTEGER, SEQ_NMB INTEGER, "
                                   "CAPTION TEXT, LINE_NO INTEGER, SUBPROG_PARMS TEXT)"));
    }
    createIndex(QStringLiteral("InstrCode_CodeId_ParentRowid"), QStringLiteral("InstrCode"),
                QStringLiteral("CODEID, PARENT_ROWID, SEQ_NMB"));
    guarded([&] { addColumn(QStringLiteral("CAMetrics"), QStringLiteral("Parent"), QStringLiteral("TEXT")); });

    if (ObjectExists(QStringLiteral("table"), QStringLiteral("AnalysisStat"))) {
        bool outdated = false;
        for (const char* c : {"SCRIPTS_TOTAL", "STATUS_OK_ALERT", "STATUS_OK_NO_ALERT", "STATUS_AUTOFIX",
                              "STATUS_CODE_METRICS", "STATUS_FLAGGED_CODE_METRICS"})
            if (!ColumnExists(QStringLiteral("AnalysisStat"), QLatin1String(c)))
                outdated = true;
        if (outdated)
            exec(QStringLiteral("DROP TABLE AnalysisStat"));
        else if (!ColumnExists(QStringLiteral("AnalysisStat"), QStringLiteral("PSEUDOCODE_COUNT")))
            guarded([&] { exec(QStringLiteral("ALTER TABLE AnalysisStat ADD COLUMN PSEUDOCODE_COUNT INTEGER")); });
    }
    createTable(QStringLiteral("AnalysisStat"),
                QStringLiteral("CREATE TABLE AnalysisStat (STARTED REAL, FINISHED REAL, SCRIPTS_TOTAL INTEGER, "
                               "SCRIPTS_ANALYZED INTEGER, STATUS_OK INTEGER, STATUS_ERROR INTEGER, "
                               "STATUS_SKIPPED INTEGER, STATUS_OK_ALERT INTEGER, STATUS_OK_NO_ALERT INTEGER, "
                               "STATUS_AUTOFIX INTEGER, STATUS_CODE_METRICS INTEGER, "
                               "STATUS_FLAGGED_CODE_METRICS INTEGER, CRUD1_MODE TEXT, CRUD2_MODE TEXT, "
                               "FLOWCHART_MODE TEXT, CALLTREE_MODE TEXT, CRUD1_COUNT INTEGER, CRUD2_COUNT INTEGER, "
                               "FLOWCHART_COUNT INTEGER, CALLTREE_COUNT INTEGER, PSEUDOCODE_COUNT INTEGER, "
                               "ANALYSIS_TERMINATED INTEGER)"));

    createTable(QStringLiteral("ScriptVariables"),
                QStringLiteral("CREATE TABLE ScriptVariables (CODEID INTEGER, TYPE INTEGER, NAME TEXT, VALUE TEXT, "
                               "ADDED REAL, MODIFIED REAL)"));
    createIndex(QStringLiteral("ScriptVariables_CodeIdTypeName"), QStringLiteral("ScriptVariables"),
                QStringLiteral("CODEID, TYPE, NAME"));
    createTable(QStringLiteral("ScriptBookmarks"),
                QStringLiteral("CREATE TABLE ScriptBookmarks (CODEID INTEGER, VERSION_NO INTEGER, BOOKMARK_ID "
                               "INTEGER, X INTEGER, Y INTEGER)"));
    createIndex(QStringLiteral("ScriptBookmarks_CodeVerId"), QStringLiteral("ScriptBookmarks"),
                QStringLiteral("CODEID, VERSION_NO"));

    const QString counters = QStringLiteral(
        "CRUD_COUNT INTEGER, FLOWCHART_COUNT INTEGER, CALL_TREE_COUNT INTEGER, ERRORS_COUNT INTEGER, "
        "AUTOFIXES_COUNT INTEGER, CA_COUNT INTEGER, CA_PROGRAM_STRUCT_COUNT INTEGER, CA_READABILITY_COUNT INTEGER, "
        "CA_MAINTAINABILITY_COUNT INTEGER, METRICS_SUM_LOC INTEGER, METRICS_SUM_COMMENTS INTEGER, "
        "METRICS_SUM_BLANKS INTEGER, METRICS_SUM_VG INTEGER, METRICS_SUM_VG_PER_METHOD INTEGER, "
        "METRICS_SUM_VG_PER_CLASS INTEGER, METRICS_SUM_VG_PER_SCRIPT INTEGER, STAT_COLLECT_TIME INTEGER");
    createTable(QStringLiteral("TM_ProjectAnalysisSnapshots"),
                QStringLiteral("CREATE TABLE TM_ProjectAnalysisSnapshots (SNAPSHOT_NO INTEGER PRIMARY KEY ASC "
                               "AUTOINCREMENT, ANALYSIS_DATE REAL, FOLDER_COUNT INTEGER, SCRIPT_COUNT INTEGER, "
                               "STATUS_COUNT_OTHER INTEGER, STATUS_COUNT_OK INTEGER, STATUS_COUNT_ERROR INTEGER, "
                               "STATUS_COUNT_SKIPPED INTEGER, ") +
                    counters + QLatin1Char(')'));
    createTable(QStringLiteral("TM_ScriptAnalysisSnapshots"),
                QStringLiteral("CREATE TABLE TM_ScriptAnalysisSnapshots (CodeID INTEGER, SNAPSHOT_NO INTEGER, "
                               "SCRIPT_VERSION_ID INTEGER, ANALYSIS_DATE REAL, ") +
                    counters + QStringLiteral(", PRIMARY KEY (CodeID, SNAPSHOT_NO))"));
    for (const char* t : kSnapshotTables) {
        const QString table = QLatin1String(t);
        const bool project = table == QLatin1String("TM_ProjectAnalysisSnapshots");
        guarded([&] { addColumn(table, QStringLiteral("METRICS_SUM_PS"), QStringLiteral("INTEGER")); });
        guarded([&] { addColumn(table, QStringLiteral("METRICS_SUM_CMF"), QStringLiteral("INTEGER")); });
        if (!ColumnExists(table, QStringLiteral("CA_PROGRAM_STRUCT_OPT_COUNT"))) {
            guarded([&] {
                for (const char* c : {"CA_PROGRAM_STRUCT_OPT_COUNT", "CA_READABILITY_OPT_COUNT",
                                      "CA_MAINTAINABILITY_OPT_COUNT"})
                    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(table, QLatin1String(c)));
            });
        }
        advance();
        if (!ColumnExists(table, QStringLiteral("METRICS_SUM_MI"))) {
            QStringList alters;
            for (const char* m : {"MI", "HV", "IC"}) {
                for (const char* suffix : {"", "_PER_METHOD", "_PER_CLASS", "_PER_SCRIPT"}) {
                    if (!project && QLatin1String(suffix) == QLatin1String("_PER_SCRIPT"))
                        continue;
                    alters << QStringLiteral("ALTER TABLE %1 ADD COLUMN METRICS_SUM_%2%3 INTEGER")
                                  .arg(table, QLatin1String(m), QLatin1String(suffix));
                }
            }
            guarded([&] { exec(alters.join(QStringLiteral(";\n"))); });
        }
        advance();
    }
    createIndex(QStringLiteral("TM_ScriptAnalysisSnapshots_ByCodeId"), QStringLiteral("TM_ScriptAnalysisSnapshots"),
                QStringLiteral("CodeID"));

    if (!ObjectExists(QStringLiteral("table"), QStringLiteral("TM_CAMetrics"))) {
        exec(QStringLiteral("CREATE TABLE TM_CAMetrics (SNAPSHOT_NO INTEGER, CodeID INTEGER, ProcName VARCHAR NOT NULL, "
                            "LOC INTEGER, eLOC INTEGER, lLOC INTEGER, Comments INTEGER, Blanks INTEGER, "
                            "ReturnPoints INTEGER, Vg INTEGER, Input_params INTEGER, start_LN INTEGER, "
                            "end_LN INTEGER, idx_aux INTEGER, Interface_comp INTEGER, Functional_comp INTEGER, "
                            "Comments_prc INTEGER, Program_len INTEGER, Program_voc INTEGER, Volume INTEGER, "
                            "Difficulty INTEGER, Effort INTEGER, MI INTEGER, Parent TEXT)"));
        exec(QStringLiteral("CREATE INDEX TM_CAMetrics_VerCodeId ON TM_CAMetrics (SNAPSHOT_NO, CODEID)"));
        exec(QStringLiteral("CREATE INDEX TM_CAMetrics_CodeIdVer ON TM_CAMetrics (CODEID, SNAPSHOT_NO)"));
    }
    advance();
    guarded([&] { addColumn(QStringLiteral("TM_CAMetrics"), QStringLiteral("Root"), QStringLiteral("TEXT")); });
    guarded([&] { addColumn(QStringLiteral("TM_CAMetrics"), QStringLiteral("Ps"), QStringLiteral("INTEGER")); });
    createIndex(QStringLiteral("CAErrors_ByCodeId"), QStringLiteral("CAErrors"), QStringLiteral("ProjectID, CodeID"));
    createTable(QStringLiteral("PseudoLineLinks"),
                QStringLiteral("CREATE TABLE PseudoLineLinks (CODEID INTEGER, VERSION_ID INTEGER, SRC_LINE INTEGER, "
                               "PSEUDO_LINE INTEGER)"));
    createIndex(QStringLiteral("PseudoLineLinks_CodeIdVersion"), QStringLiteral("PseudoLineLinks"),
                QStringLiteral("CODEID, VERSION_ID"));
    guarded([&] {
        addColumn(QStringLiteral("TM_CAMetrics"), QStringLiteral("Req_input_params"), QStringLiteral("INTEGER"));
    });
    createIndex(QStringLiteral("Groups_IDX2"), QStringLiteral("CAGroups"), QStringLiteral("ClusterID, GroupName"));

    if (!ColumnExists(QStringLiteral("FileTree"), QStringLiteral("SOURCE_REFRESH_PREF"))) {
        guarded([&] {
            exec(QStringLiteral("ALTER TABLE FileTree ADD COLUMN SOURCE_REFRESH_PREF TEXT"));
            exec(QStringLiteral("ALTER TABLE FileTree ADD COLUMN REFRESH_STATUS_ID INTEGER DEFAULT 0"));
            exec(QStringLiteral("CREATE TABLE IF NOT EXISTS RefreshStatus (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "CODEID INTEGER, DATE_REFRESH REAL, REFRESH_STATUS INTEGER, REFRESH_TYPE INTEGER, "
                                "SOURCE_TYPE INTEGER, SOURCE_PATH TEXT, ORA_OBJECT TEXT, SCRIPT_STATUS INTEGER, "
                                "SCRIPT_STATUS_DATE REAL)"));
            exec(QStringLiteral("CREATE INDEX IF NOT EXISTS REF_STAT_MULTI_IDX ON RefreshStatus (CODEID, "
                                "REFRESH_STATUS, REFRESH_TYPE, SOURCE_TYPE, SOURCE_PATH, ORA_OBJECT)"));
        });
    }
    advance();
    if (!ColumnExists(QStringLiteral("RefreshStatus"), QStringLiteral("REFRESH_STATUS_RESULT"))) {
        guarded([&] {
            exec(QStringLiteral("DROP INDEX IF EXISTS REF_STAT_MULTI_IDX"));
            exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN REFRESH_STATUS_RESULT TEXT"));
            exec(QStringLiteral("CREATE INDEX REF_STAT_MULTI_IDX ON RefreshStatus (CODEID, REFRESH_STATUS, "
                                "REFRESH_TYPE, SOURCE_TYPE, SOURCE_PATH, ORA_OBJECT, REFRESH_STATUS_RESULT)"));
        });
    }
    advance();
    guarded([&] {
        addColumn(QStringLiteral("RefreshStatus"), QStringLiteral("SOURCE_VERSION"), QStringLiteral("INTEGER"));
    });
    if (!ObjectExists(QStringLiteral("trigger"), QStringLiteral("FileTree_AD")))
        exec(QStringLiteral("DROP TRIGGER IF EXISTS FileTree_AD;\n"
                            "CREATE TRIGGER FileTree_AD AFTER DELETE ON FileTree FOR EACH ROW BEGIN "
                            "DELETE FROM RefreshStatus WHERE CODEID = OLD.ROWID; END"));
    advance();

    const QStringList& readability = ClusterTopicTitles(13);
    const QStringList& maintainability = ClusterTopicTitles(14);
    const QStringList& structure = ClusterTopicTitles(12);
    for (int g : {13, 14})
        upsertGroupTitle(13, g, readability.at(g));
    for (int g = 6; g <= 11; ++g)
        upsertGroupTitle(14, g, maintainability.at(g));
    for (int g = 37; g <= 43; ++g)
        upsertGroupTitle(12, g, structure.at(g));
    advance();
}

namespace {

struct KeyValues {
    QHash<QString, QString> values; // key as written -> value
    bool any = false;
};

KeyValues splitPairs(const QString& text, const QString& pattern)
{
    KeyValues kv;
    static const auto options = QRegularExpression::CaseInsensitiveOption |
                                QRegularExpression::InvertedGreedinessOption |
                                QRegularExpression::DotMatchesEverythingOption;
    const QRegularExpression re(pattern, options);
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        kv.values.insert(m.captured(1).trimmed(), m.captured(2).trimmed());
        kv.any = true;
    }
    return kv;
}

bool textToBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n != 0;
}

} // namespace

void TAnalysisDBUpdater::step2()
{
    static const char* const connColumns[] = {
        "CONN_USERNAME", "CONN_DATABASE", "CONN_SHORTDATABASE", "CONN_CONNECTAS", "CONN_DBTYPE", "CONN_PASSWORD",
        "CONN_SAVEPASSWORD", "CONN_ORACLEHOME", "CONN_OCIDLL", "CONN_TNSDBNAME", "CONN_CONNECTIONTYPE",
        "CONN_HOSTNAME", "CONN_PORT", "CONN_SID", "CONN_SERVICENAME", "CONN_LDAPSERVER", "CONN_CONTEXT",
        "CONN_DBSERVICE"};
    static const char* const connKeys[] = {
        "ocUserName", "ocDatabase", "ocShortDatabase", "ocConnectAs", "ocDBType", "ocPassword",
        "ocSavePassword", "ocOracleHome", "ocOCIDLL", "ocTNSDBName", "ocConnectionType", "ocHostName",
        "ocPort", "ocSID", "ocServiceName", "ocLDAPServer", "ocContext", "ocDBService"};
    guarded([&] {
        for (const char* c : connColumns)
            exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN %1 TEXT").arg(QLatin1String(c)));
        exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN DBOBJ_ISFOLDER INTEGER"));
        exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN DBOBJ_OWNER TEXT"));
        exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN DBOBJ_TYPE TEXT"));
        exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN DBOBJ_NAME TEXT"));
        exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN DBOBJ_LASTUPDATED REAL"));
        exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN REFRESH_RESULT_TYPE INTEGER"));
        exec(QStringLiteral("ALTER TABLE RefreshStatus ADD COLUMN DESCRIPTION TEXT"));
        advance();

        struct Row {
            qint64 id;
            QString sourcePath, oraObject, result;
        };
        QList<Row> rows;
        {
            TASQLite3Query q(db(), QStringLiteral("SELECT ID, SOURCE_PATH, ORA_OBJECT, REFRESH_STATUS_RESULT FROM "
                                                  "RefreshStatus"));
            for (q.Open(); !q.Eof(); q.Next())
                rows.append({q.FieldInt(0), q.FieldText(1), q.FieldText(2), q.FieldText(3)});
        }
        QStringList sets;
        for (const char* c : connColumns)
            sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
        for (const char* c : {"DBOBJ_ISFOLDER", "DBOBJ_OWNER", "DBOBJ_TYPE", "DBOBJ_NAME", "DBOBJ_LASTUPDATED",
                              "REFRESH_RESULT_TYPE", "DESCRIPTION", "SOURCE_PATH"})
            sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
        TASQLite3Query w(db(), QStringLiteral("UPDATE RefreshStatus SET ") + sets.join(QStringLiteral(", ")) +
                                   QStringLiteral(", ORA_OBJECT = '', REFRESH_STATUS_RESULT = '' WHERE ID = :ID"));
        const QString pairs = QStringLiteral("(.+)={1}(.*);{1}.*");
        const QString tags = QStringLiteral("<(.+)>(.*)</>");
        for (const Row& r : rows) {
            w.ClearParams();
            const KeyValues conn = splitPairs(r.sourcePath, pairs);
            for (int i = 0; i < 18; ++i) {
                const QString column = QLatin1String(connColumns[i]);
                const auto it = conn.values.constFind(QLatin1String(connKeys[i]));
                if (it == conn.values.constEnd()) {
                    w.ParamNull(column);
                    continue;
                }
                QString value = *it;
                // Old files kept the password merely Base64-encoded.
                if (column == QLatin1String("CONN_PASSWORD") && passwordProtector() && !value.isEmpty())
                    value = passwordProtector()(QString::fromUtf8(QByteArray::fromBase64(value.toLatin1())));
                w.ParamText(column, value);
            }
            const KeyValues obj = splitPairs(r.oraObject, pairs);
            auto textOf = [&](const char* key, const char* column) {
                const auto it = obj.values.constFind(QLatin1String(key));
                if (it == obj.values.constEnd())
                    w.ParamNull(QLatin1String(column));
                else
                    w.ParamText(QLatin1String(column), *it);
            };
            if (const auto it = obj.values.constFind(QStringLiteral("ooIsFolder")); it != obj.values.constEnd())
                w.ParamInt(QStringLiteral("DBOBJ_ISFOLDER"), textToBool(*it) ? 1 : 0);
            else
                w.ParamNull(QStringLiteral("DBOBJ_ISFOLDER"));
            textOf("ooObjectOwner", "DBOBJ_OWNER");
            textOf("ooOraObjectType", "DBOBJ_TYPE");
            textOf("ooObjectName", "DBOBJ_NAME");
            double lastUpdated = 0;
            if (const auto it = obj.values.constFind(QStringLiteral("ooObjectLastUpdated"));
                it != obj.values.constEnd() && rtl::TryStrToFloat(*it, lastUpdated, rtl::invariantFormatSettings()))
                w.ParamFloat(QStringLiteral("DBOBJ_LASTUPDATED"), lastUpdated);
            else
                w.ParamNull(QStringLiteral("DBOBJ_LASTUPDATED"));
            const KeyValues res = splitPairs(r.result, tags);
            bool ok = false;
            const int type = res.values.value(QStringLiteral("srResultType")).toInt(&ok);
            if (ok)
                w.ParamInt(QStringLiteral("REFRESH_RESULT_TYPE"), type);
            else
                w.ParamNull(QStringLiteral("REFRESH_RESULT_TYPE"));
            if (const auto it = res.values.constFind(QStringLiteral("srDescription")); it != res.values.constEnd())
                w.ParamText(QStringLiteral("DESCRIPTION"), *it);
            else
                w.ParamNull(QStringLiteral("DESCRIPTION"));
            w.ParamText(QStringLiteral("SOURCE_PATH"), obj.any ? QString() : r.sourcePath);
            w.ParamInt(QStringLiteral("ID"), r.id);
            w.ExecSQL();
        }
        exec(QStringLiteral("DROP INDEX IF EXISTS REF_STAT_MULTI_IDX"));
        QStringList cols = {QStringLiteral("CODEID"), QStringLiteral("REFRESH_STATUS"), QStringLiteral("REFRESH_TYPE"),
                            QStringLiteral("SOURCE_TYPE"), QStringLiteral("SOURCE_PATH")};
        for (const char* c : connColumns)
            cols << QLatin1String(c);
        cols << QStringLiteral("DBOBJ_ISFOLDER") << QStringLiteral("DBOBJ_OWNER") << QStringLiteral("DBOBJ_TYPE")
             << QStringLiteral("DBOBJ_NAME") << QStringLiteral("DBOBJ_LASTUPDATED")
             << QStringLiteral("REFRESH_RESULT_TYPE") << QStringLiteral("DESCRIPTION");
        exec(QStringLiteral("CREATE INDEX REF_STAT_MULTI_IDX ON RefreshStatus (%1)").arg(cols.join(QStringLiteral(", "))));
    });
    advance();
}

void TAnalysisDBUpdater::step6()
{
    guarded([&] { addColumn(QStringLiteral("FileTree"), QStringLiteral("DELETED"), QStringLiteral("INTEGER DEFAULT 0")); });
    guarded([&] {
        createIndex(QStringLiteral("FileTree_ParentRowidDeleted_IDX"), QStringLiteral("FileTree"),
                    QStringLiteral("PARENT_ROWID, DELETED"));
    });
    refreshAllGroupTitles();
}

void TAnalysisDBUpdater::step7()
{
    upsertGroupTitle(12, 45, ClusterTopicTitles(12).at(45));
    advance();
}

void TAnalysisDBUpdater::step8()
{
    guarded([&] {
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("obj_type"), QStringLiteral("VARCHAR NULL DEFAULT ''"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("parent_obj_name"), QStringLiteral("VARCHAR NULL DEFAULT ''"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("parent_obj_type"),
                  QStringLiteral("VARCHAR NULL DEFAULT 'UNDEFINED'"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("root_obj_name"), QStringLiteral("VARCHAR NULL DEFAULT ''"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("root_obj_type"), QStringLiteral("VARCHAR NULL DEFAULT ''"));
    });
    upsertGroupTitle(12, 46, ClusterTopicTitles(12).at(46));
    advance();
}

void TAnalysisDBUpdater::step9()
{
    addColumn(QStringLiteral("PseudoLineLinks"), QStringLiteral("SRC_POS"), QStringLiteral("INTEGER DEFAULT 0"));
    addColumn(QStringLiteral("CAItems2"), QStringLiteral("Pos"), QStringLiteral("INTEGER DEFAULT 1"));
    addColumn(QStringLiteral("CAItems2"), QStringLiteral("Pos2"), QStringLiteral("INTEGER DEFAULT 1"));
}

void TAnalysisDBUpdater::step10()
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS GraphLines (GRAPH_ROWID INTEGER, CODEID INTEGER, LINE_NO INTEGER, "
                        "POS INTEGER)"));
    advance();
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS GraphLines_GRAPH_ROWID ON GraphLines (GRAPH_ROWID)"));
    advance();
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS GraphLines_CODEID ON GraphLines (CODEID)"));
    advance();
}

void TAnalysisDBUpdater::step11()
{
    upsertGroupTitle(12, 47, ClusterTopicTitles(12).at(47));
    advance();
}

void TAnalysisDBUpdater::step12()
{
    addColumn(QStringLiteral("FileTree"), QStringLiteral("FileEncoding"), QStringLiteral("INTEGER DEFAULT 0"));
}

void TAnalysisDBUpdater::step13()
{
    if (!ColumnExists(QStringLiteral("GraphLines"), QStringLiteral("PARAM_COUNT"))) {
        addColumn(QStringLiteral("GraphLines"), QStringLiteral("PARAM_COUNT"), QStringLiteral("INTEGER DEFAULT 0"));
        addColumn(QStringLiteral("GraphLines"), QStringLiteral("PARAM_NAMES"), QStringLiteral("TEXT NULL DEFAULT ''"));
        addColumn(QStringLiteral("GraphLines"), QStringLiteral("PARAM_TYPES"), QStringLiteral("TEXT NULL DEFAULT ''"));
        addColumn(QStringLiteral("GraphLines"), QStringLiteral("OVERLOAD_IDX"), QStringLiteral("INTEGER DEFAULT 0"));
    } else {
        advance(4);
    }
    if (!ColumnExists(QStringLiteral("CAItems2"), QStringLiteral("overload_index"))) {
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("overload_index"), QStringLiteral("INTEGER DEFAULT 0"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("param_names"), QStringLiteral("TEXT NULL DEFAULT ''"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("param_types"), QStringLiteral("TEXT NULL DEFAULT ''"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("AuxStr2"), QStringLiteral("TEXT NULL DEFAULT ''"));
        addColumn(QStringLiteral("CAItems2"), QStringLiteral("AuxStr3"), QStringLiteral("TEXT NULL DEFAULT ''"));
    } else {
        advance(4);
    }
    // A call edge stored before call positions existed gets one at line 1;
    // table accesses and edges that have positions keep theirs.
    exec(QStringLiteral("INSERT INTO GraphLines (GRAPH_ROWID, CODEID, LINE_NO, POS, PARAM_COUNT, PARAM_NAMES, "
                        "PARAM_TYPES, OVERLOAD_IDX) SELECT g.ROWID, g.CodeID, 1, 1, 0, '', '', 0 FROM Graph g "
                        "WHERE g.Flag = -1 AND NOT EXISTS (SELECT 1 FROM GraphLines gl WHERE gl.GRAPH_ROWID = g.ROWID)"));
    advance();
}

void TAnalysisDBUpdater::step14()
{
    refreshAllGroupTitles();
    createIndex(QStringLiteral("CATotals2_IDX1"), QStringLiteral("CATotals2"),
                QStringLiteral("ProjectID, CodeID, ClusterID, GroupID"));
}

void TAnalysisDBUpdater::step20()
{
    refreshAllGroupTitles();
}

void TAnalysisDBUpdater::step21()
{
    addColumn(QStringLiteral("FileTree"), QStringLiteral("OriginPath"), QStringLiteral("TEXT NULL DEFAULT ''"));
}

void TAnalysisDBUpdater::step22()
{
    for (int c : {12, 13, 14})
        writeClusterTitles(c, true);
    advance(3);
}

void TAnalysisDBUpdater::step23()
{
    refreshAllGroupTitles();
}

void TAnalysisDBUpdater::step24()
{
    addColumn(QStringLiteral("FileTree"), QStringLiteral("CR_BOOKLET_ID"), QStringLiteral("INTEGER DEFAULT -1"));
    addColumn(QStringLiteral("AnalysisStat"), QStringLiteral("CR_BOOKLET_ID"), QStringLiteral("INTEGER"));
    addColumn(QStringLiteral("TM_ProjectAnalysisSnapshots"), QStringLiteral("CR_BOOKLET_ID"), QStringLiteral("INTEGER"));
    addColumn(QStringLiteral("TM_ScriptAnalysisSnapshots"), QStringLiteral("CR_BOOKLET_ID"), QStringLiteral("INTEGER"));

    const QString reviewColumns = QStringLiteral(
        "SNAPSHOT_NO INTEGER, GROUP_TYPE INTEGER, GROUP_TITLE TEXT, TOTAL_RULES_NUMBER INTEGER, "
        "ENABLED_RULES_NUMBER INTEGER, VIOLATED_RULES INTEGER, VIOLATIONS INTEGER");
    const QStringList creates = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS TM_ScriptCodeReview (CODEID INTEGER, ") + reviewColumns +
            QStringLiteral(", PRIMARY KEY (CODEID, SNAPSHOT_NO, GROUP_TYPE, GROUP_TITLE))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS TM_ProjectCodeReview (") + reviewColumns +
            QStringLiteral(", PRIMARY KEY (SNAPSHOT_NO, GROUP_TYPE, GROUP_TITLE))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS CR_Booklet (REGISTERED REAL, GUID TEXT, HASH INTEGER, "
                       "FILE_NAME TEXT, RULE_COUNT INTEGER, ENABLED_RULE_COUNT INTEGER)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS CR_Booklet_Created ON CR_Booklet (REGISTERED)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS CR_Booklet_Unique ON CR_Booklet (GUID, HASH)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS CR_BookletRules (BOOKLET_ID INTEGER, RULE_GUID TEXT, "
                       "ENABLED INTEGER, TITLE TEXT, OBJECTIVE TEXT, CODE_ELEMENT TEXT, SEVERITY INTEGER, "
                       "PACKAGE TEXT, HASH INTEGER)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS CR_BookletRules_IDs ON CR_BookletRules (BOOKLET_ID, RULE_GUID)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS CR_Alerts (CODEID INTEGER, BOOKLET_ID INTEGER, ALERT_ID INTEGER, "
                       "RULE_GUID TEXT, FMT_LINE_NO INTEGER, FMT_POS INTEGER, NUMERIC_VALUE INTEGER, "
                       "MIN_LIMIT INTEGER, MAX_LIMIT INTEGER, TOKEN TEXT, CODE_LINE TEXT, "
                       "OBJECT_NAME TEXT DEFAULT '', OBJECT_TYPE TEXT DEFAULT '', PARENT_OBJECT_NAME TEXT DEFAULT '', "
                       "PARENT_OBJECT_TYPE TEXT DEFAULT '', ROOT_OBJECT_NAME TEXT DEFAULT '', "
                       "ROOT_OBJECT_TYPE TEXT DEFAULT '', PARAMETER_NAMES TEXT DEFAULT '', "
                       "PARAMETER_TYPES TEXT DEFAULT '', OVERLOAD_IDX INTEGER DEFAULT 0, SUPPRESS INTEGER DEFAULT 0, "
                       "COMMENTS TEXT DEFAULT '', DUP_ADDRESS_ID INTEGER)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS CR_Alerts_CodeIdRuleGUID ON CR_Alerts (CODEID, RULE_GUID)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS CR_Alerts_RuleGUID ON CR_Alerts (RULE_GUID)"),
    };
    for (const QString& c : creates) {
        exec(c);
        advance();
    }

    for (int pass = 0; pass < 2; ++pass) {
        const bool project = pass == 0;
        QStringList lines;
        lines << (project ? QStringLiteral("INSERT INTO TM_ProjectCodeReview (SNAPSHOT_NO, GROUP_TYPE, GROUP_TITLE, "
                                           "TOTAL_RULES_NUMBER, ENABLED_RULES_NUMBER, VIOLATED_RULES, VIOLATIONS ) ")
                          : QStringLiteral("INSERT INTO TM_ScriptCodeReview (CODEID, SNAPSHOT_NO, GROUP_TYPE, "
                                           "GROUP_TITLE, TOTAL_RULES_NUMBER, ENABLED_RULES_NUMBER, VIOLATED_RULES, "
                                           "VIOLATIONS ) "));
        const QString select =
            project ? QStringLiteral("SELECT SNAPSHOT_NO, %d AS GROUP_TYPE, '%s' AS GROUP_TITLE, %d AS "
                                     "TOTAL_RULES_NUMBER, %s_OPT_COUNT AS ENABLED_RULES_NUMBER, NULL AS VIOLATED_RULES, "
                                     "%3:s_COUNT AS VIOLATIONS FROM TM_ProjectAnalysisSnapshots")
                    : QStringLiteral("SELECT CODEID, SNAPSHOT_NO, %d AS GROUP_TYPE, '%s' AS GROUP_TITLE, %d AS "
                                     "TOTAL_RULES_NUMBER, %s_OPT_COUNT AS ENABLED_RULES_NUMBER, NULL AS VIOLATED_RULES, "
                                     "%3:s_COUNT AS VIOLATIONS FROM TM_ScriptAnalysisSnapshots");
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                lines << QStringLiteral("UNION ALL");
            const TClusterInfoRec& c = LegacyClusters[i];
            lines << rtl::Format(select, {0, QString::fromLatin1(c.Title), c.TotalRules,
                                          QString::fromLatin1(c.FieldNameBase)});
        }
        const qint64 scriptRows = project ? 0 : scalar(QStringLiteral("SELECT COUNT(*) FROM TM_ScriptAnalysisSnapshots"));
        exec(lines.join(QLatin1Char('\n')));
        advance(project ? 10 : int(scriptRows / 100 + 1));
    }

    migrateLegacyFindings();
}

void TAnalysisDBUpdater::migrateLegacyFindings()
{
    const qint64 legacy = scalar(QStringLiteral("SELECT COUNT(*) FROM CAItems2 WHERE ProjectID = 0 AND ClusterID IN "
                                                "(12, 13, 14)"));
    std::unique_ptr<ILegacyFindingsMigration> engine = migrationFactory() ? migrationFactory()() : nullptr;
    if (!engine) {
        if (legacy > 0)
            throw EDBUpgradeError(PickLangText(QStringLiteral(
                "The review engine is not available to move the old review findings of the project/"
                "Механизм проверки кода недоступен для переноса старых замечаний проекта/")));
        advance();
        return;
    }
    const qint64 booklet = engine->Prepare(*AnalysisDatabase);
    {
        TASQLite3Query u(db(), QStringLiteral("UPDATE FileTree SET CR_BOOKLET_ID = :BOOKLET_ID WHERE 1=1"));
        u.ParamInt(QStringLiteral("BOOKLET_ID"), booklet);
        u.ExecSQL();
    }
    TASQLite3Query q(db(), QStringLiteral(
        "SELECT CodeID, ClusterID, GroupID, LM_CurrLN, obj_name, obj_type, descr, NumInfo1, parent_obj_name, "
        "parent_obj_type, root_obj_name, root_obj_type, overload_index, param_names, param_types FROM CAItems2 "
        "WHERE ProjectID = :ProjectID AND (ClusterID in (:PS, :RD, :MA))"));
    q.ParamInt(QStringLiteral("ProjectID"), 0);
    q.ParamInt(QStringLiteral("PS"), 12);
    q.ParamInt(QStringLiteral("RD"), 13);
    q.ParamInt(QStringLiteral("MA"), 14);
    for (q.Open(); !q.Eof(); q.Next()) {
        const int cluster = int(q.FieldInt(1));
        const int group = int(q.FieldInt(2));
        const QString guid = engine->RuleGuidByLegacyId(cluster, group);
        if (guid.isEmpty())
            throw EDBUpgradeError(QStringLiteral("Rule couldn't be found by legacy Cluster/Group: %1/%2")
                                      .arg(cluster)
                                      .arg(group));
        TLegacyFinding f;
        f.RuleGUID = guid;
        f.LineNo = int(q.FieldInt(3));
        const QString objName = q.FieldText(4), objType = q.FieldText(5);
        if (!objName.isEmpty() || !objType.isEmpty()) {
            f.HasCurObject = true;
            f.CurObjectName = objName;
            f.CurObjectType = objType;
        }
        f.Token = q.FieldText(6);
        if (q.FieldInt(7) > 0) {
            f.ValueIsSet = true;
            f.Value = int(q.FieldInt(7));
        }
        const QString parentName = q.FieldText(8), parentType = q.FieldText(9);
        if (!parentName.isEmpty() || !parentType.isEmpty()) {
            f.HasParentObject = true;
            f.ParentObjectName = parentName;
            f.ParentObjectType = parentType;
        }
        const QString rootName = q.FieldText(10), rootType = q.FieldText(11);
        if (!rootName.isEmpty() || !rootType.isEmpty()) {
            f.HasRootObject = true;
            f.RootObjectName = rootName;
            f.RootObjectType = rootType;
        }
        if (q.FieldInt(12) > 0)
            f.OverloadIndex = int(q.FieldInt(12));
        const QString pNames = q.FieldText(13), pTypes = q.FieldText(14);
        if (!pNames.isEmpty() || !pTypes.isEmpty()) {
            f.HasParameters = true;
            f.ParameterNames = pNames;
            f.ParameterTypes = pTypes;
        }
        int limit = 0, kind = 0;
        if (engine->MetricLimitValue(guid, limit, kind)) {
            if (kind == 0) {
                f.MinLimitIsSet = true;
                f.MinLimit = limit;
            } else {
                f.MaxLimitIsSet = true;
                f.MaxLimit = limit;
            }
        }
        engine->AddFinding(int(q.FieldInt(0)), f);
        if (engine->FindingCount() > 100) {
            engine->SaveAndClearFindings();
            advance();
        }
    }
    if (engine->FindingCount() > 0)
        engine->SaveAndClearFindings();
    advance();
}

void TAnalysisDBUpdater::step25()
{
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("CR_Alerts")))
        addColumn(QStringLiteral("CR_Alerts"), QStringLiteral("CODE_LINE"), QStringLiteral("TEXT"));
}

void TAnalysisDBUpdater::step26()
{
    if (ColumnExists(QStringLiteral("CAItems2"), QStringLiteral("OBJECT_NAME"))) {
        advance(6);
        return;
    }
    exec(QStringLiteral("ALTER TABLE CAItems2 ADD COLUMN OBJECT_NAME TEXT"));
    advance();
    exec(QStringLiteral("UPDATE CAItems2 SET OBJECT_NAME = UPPER(obj_name)"));
    advance();
    exec(QStringLiteral("CREATE INDEX Items2_IDX3 ON CAItems2 (ProjectID, ClusterID, GroupID, OBJECT_NAME)"));
    advance();
    exec(QStringLiteral("DROP INDEX IF EXISTS Items2_IDX2"));
    advance();
    exec(QStringLiteral("CREATE INDEX Items2_IDX2 ON CAItems2 (ProjectID, ClusterID, OBJECT_NAME)"));
    advance();
    exec(QStringLiteral("CREATE INDEX Items2_IDX4 ON CAItems2 (ProjectID, CodeID, ClusterID, OBJECT_NAME)"));
    advance();
}

void TAnalysisDBUpdater::step27()
{
    for (const char* t : {"CAMetrics", "CAMetrics_Aggr", "TM_CAMetrics"})
        addColumn(QLatin1String(t), QStringLiteral("OverloadIndex"), QStringLiteral("NUMBER DEFAULT 0"));
}

void TAnalysisDBUpdater::rebuildWithExplicitRowid(const QString& table)
{
    const QString virt = UpperCodeUnits(table) + QStringLiteral("_VIRT_ROWID");
    if (!ObjectExists(QStringLiteral("table"), table) || ColumnExists(table, virt)) {
        advance();
        return;
    }
    QStringList def;
    def << QStringLiteral("CREATE TABLE %1 (").arg(table);
    {
        TASQLite3Query q(db(), QStringLiteral("PRAGMA table_info('%1')").arg(table));
        for (q.Open(); !q.Eof(); q.Next()) {
            QString line = q.FieldText(QStringLiteral("name")) + QLatin1Char(' ') + q.FieldText(QStringLiteral("type"));
            if (!q.FieldIsNull(QStringLiteral("dflt_value")))
                line += QStringLiteral(" DEFAULT ") + q.FieldText(QStringLiteral("dflt_value"));
            def << line + QLatin1Char(',');
        }
    }
    def << QStringLiteral("%1 INTEGER PRIMARY KEY ASC").arg(virt) << QStringLiteral(")");
    advance();
    QStringList kept;
    for (const char* type : {"index", "trigger"}) {
        TASQLite3Query q(db(), QStringLiteral("select sql from sqlite_master where type = :OBJECT_TYPE and "
                                              "tbl_name = :TABLE_NAME"));
        q.ParamText(QStringLiteral("OBJECT_TYPE"), QLatin1String(type));
        q.ParamText(QStringLiteral("TABLE_NAME"), table);
        for (q.Open(); !q.Eof(); q.Next())
            if (!q.FieldIsNull(0)) // automatic indexes have no stored definition
                kept << q.FieldText(0);
    }
    advance();
    const QString copy = table + QStringLiteral("_copy");
    exec(QStringLiteral("CREATE TABLE %1 AS SELECT *, ROWID AS %2 FROM %3").arg(copy, virt, table));
    advance();
    exec(QStringLiteral("DROP TABLE %1").arg(table));
    advance();
    exec(def.join(QLatin1Char('\n')));
    advance();
    exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(table, copy));
    advance();
    exec(QStringLiteral("DROP TABLE %1").arg(copy));
    advance(3);
    for (const QString& sql : kept) {
        exec(sql);
        advance();
    }
    advance();
}

void TAnalysisDBUpdater::step28()
{
    for (const char* t : {"FileTree", "Flowcharts", "Graph", "InstrCode"})
        rebuildWithExplicitRowid(QLatin1String(t));
}

void TAnalysisDBUpdater::step29()
{
    createTable(QStringLiteral("CRViolSuppRangeItems"),
                QStringLiteral("CREATE TABLE CRViolSuppRangeItems (CODEID INTEGER, ITEM_TYPE INTEGER, "
                               "LINE_RANGE_FROM INTEGER, LINE_RANGE_TO INTEGER, RULE_IDS TEXT, REASON TEXT)"));
    createIndex(QStringLiteral("CRViolSuppRangeItems_CODEID"), QStringLiteral("CRViolSuppRangeItems"),
                QStringLiteral("CODEID, ITEM_TYPE"));
    addColumn(QStringLiteral("CR_Alerts"), QStringLiteral("SUPPRESS"), QStringLiteral("INTEGER DEFAULT 0"));
}

void TAnalysisDBUpdater::step30()
{
    for (const char* t : kSnapshotTables)
        if (ObjectExists(QStringLiteral("table"), QLatin1String(t)))
            addColumn(QLatin1String(t), QStringLiteral("CA_SUPPRESSED"), QStringLiteral("INTEGER DEFAULT 0"));
    addColumn(QStringLiteral("GraphLines"), QStringLiteral("CODE_LINE"), QStringLiteral("TEXT DEFAULT ''"));
}

void TAnalysisDBUpdater::step31()
{
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("AnalysisStat")))
        addColumn(QStringLiteral("AnalysisStat"), QStringLiteral("ELAPSED_TIME"), QStringLiteral("REAL"));
}

void TAnalysisDBUpdater::step32()
{
    if (!ObjectExists(QStringLiteral("table"), QStringLiteral("GraphLines")))
        return;
    addColumn(QStringLiteral("GraphLines"), QStringLiteral("TARGET_CODEID"), QStringLiteral("INTEGER DEFAULT 0"));
    createIndex(QStringLiteral("GraphLines_TargetCodeId"), QStringLiteral("GraphLines"), QStringLiteral("TARGET_CODEID"));
}

void TAnalysisDBUpdater::step33()
{
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("Flowcharts")))
        addColumn(QStringLiteral("Flowcharts"), QStringLiteral("EXCLUDED_CODE_LINES"), QStringLiteral("INTEGER DEFAULT 0"));
}

void TAnalysisDBUpdater::step34()
{
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("CRViolSuppRangeItems")))
        addColumn(QStringLiteral("CRViolSuppRangeItems"), QStringLiteral("REASON"), QStringLiteral("TEXT"));
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("CR_Alerts")))
        addColumn(QStringLiteral("CR_Alerts"), QStringLiteral("COMMENTS"), QStringLiteral("TEXT DEFAULT ''"));
}

void TAnalysisDBUpdater::step35()
{
    refreshAllGroupTitles();
}

void TAnalysisDBUpdater::step36()
{
    const QPair<const char*, const char*> targets[] = {{"CAMetrics", "TechDebt"},
                                                       {"TM_CAMetrics", "TechDebt"},
                                                       {"TM_ScriptAnalysisSnapshots", "TECH_DEBT"},
                                                       {"TM_ProjectAnalysisSnapshots", "TECH_DEBT"}};
    for (const auto& t : targets)
        if (ObjectExists(QStringLiteral("table"), QLatin1String(t.first)))
            addColumn(QLatin1String(t.first), QLatin1String(t.second), QStringLiteral("REAL"));
}

void TAnalysisDBUpdater::step37()
{
    createTable(QStringLiteral("CRScriptHashes"),
                QStringLiteral("CREATE TABLE CRScriptHashes (CODEID INTEGER, LINE_ID INTEGER, HASH INTEGER, "
                               "LINE_NO INTEGER)"));
    createIndex(QStringLiteral("CRScriptHashes_CODEID"), QStringLiteral("CRScriptHashes"), QStringLiteral("CODEID, LINE_ID"));
    addColumn(QStringLiteral("CR_Alerts"), QStringLiteral("ALERT_ID"), QStringLiteral("INTEGER"));
}

void TAnalysisDBUpdater::step38()
{
    for (const char* t : kSnapshotTables) {
        if (!ObjectExists(QStringLiteral("table"), QLatin1String(t)))
            continue;
        for (const char* c : {"DUPLICATES_SUM_LOC", "DUPLICATES_SUM_BLOCKS", "DUPLICATES_SUM_SCRIPTS"})
            addColumn(QLatin1String(t), QLatin1String(c), QStringLiteral("INTEGER DEFAULT 0"));
    }
}

void TAnalysisDBUpdater::step39()
{
    for (const char* t : {"CAMetrics", "TM_CAMetrics"}) {
        if (!ObjectExists(QStringLiteral("table"), QLatin1String(t)))
            continue;
        for (const char* c : {"VIOLATIONS", "VIOLATIONS_SEVERITY_1", "VIOLATIONS_SEVERITY_2", "VIOLATIONS_SEVERITY_3",
                              "VIOLATIONS_SEVERITY_4"})
            addColumn(QLatin1String(t), QLatin1String(c), QStringLiteral("INTEGER"));
    }
    if (ObjectExists(QStringLiteral("table"), QStringLiteral("CR_Alerts")))
        createIndex(QStringLiteral("CR_Alerts_CodeIdFmtLineNo"), QStringLiteral("CR_Alerts"),
                    QStringLiteral("CODEID, FMT_LINE_NO"));
}

void TAnalysisDBUpdater::step40()
{
    if (!ObjectExists(QStringLiteral("table"), QStringLiteral("CAMetrics_Aggr")))
        return;
    addColumn(QStringLiteral("CAMetrics_Aggr"), QStringLiteral("TechDebt"), QStringLiteral("REAL"));
    for (const char* c : {"VIOLATIONS", "VIOLATIONS_SEVERITY_1", "VIOLATIONS_SEVERITY_2", "VIOLATIONS_SEVERITY_3",
                          "VIOLATIONS_SEVERITY_4"})
        addColumn(QStringLiteral("CAMetrics_Aggr"), QLatin1String(c), QStringLiteral("INTEGER"));
}

void TAnalysisDBUpdater::step41()
{
    createTable(QStringLiteral("CRDuplicates"), QStringLiteral("CREATE TABLE CRDuplicates (ID INTEGER, LINES_CNT INTEGER)"));
    createIndex(QStringLiteral("CRDuplicates_ID"), QStringLiteral("CRDuplicates"), QStringLiteral("ID"));
    createTable(QStringLiteral("CRDupAddresses"),
                QStringLiteral("CREATE TABLE CRDupAddresses (ID INTEGER, DUPLICATE_ID INTEGER, CODE_ID INTEGER, "
                               "LINE_NO INTEGER, REAL_LINES_CNT INTEGER)"));
    createIndex(QStringLiteral("CRDupAddresses_ID"), QStringLiteral("CRDupAddresses"), QStringLiteral("ID"));
    createIndex(QStringLiteral("CRDupAddresses_DupID"), QStringLiteral("CRDupAddresses"), QStringLiteral("DUPLICATE_ID"));
    addColumn(QStringLiteral("CR_Alerts"), QStringLiteral("DUP_ADDRESS_ID"), QStringLiteral("INTEGER"));
}

void TAnalysisDBUpdater::step42()
{
    addColumn(QStringLiteral("FileTree"), QStringLiteral("LINES_COUNT"), QStringLiteral("INTEGER"));
}

} // namespace tw
