// The template made at build time holds the complete layout of schema 42.
#include "DBTestSupport.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using namespace dbtest;

namespace {

QSet<QString> upperSet(const QStringList& l)
{
    QSet<QString> s;
    for (const QString& x : l)
        s.insert(x.toUpper());
    return s;
}

QStringList split(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const char* const kMetrics =
    "ProjectID CodeID ProcName LOC eLOC lLOC Comments Blanks ReturnPoints Vg Input_params start_LN end_LN idx_aux "
    "Interface_comp Functional_comp Comments_prc Program_len Program_voc Volume Difficulty Effort MI ROOT Ps "
    "Req_input_params ParentCodeId Parent OverloadIndex TechDebt VIOLATIONS VIOLATIONS_SEVERITY_1 "
    "VIOLATIONS_SEVERITY_2 VIOLATIONS_SEVERITY_3 VIOLATIONS_SEVERITY_4";

const char* const kSnapshotCounters =
    "CRUD_COUNT FLOWCHART_COUNT CALL_TREE_COUNT ERRORS_COUNT AUTOFIXES_COUNT CA_COUNT CA_PROGRAM_STRUCT_COUNT "
    "CA_READABILITY_COUNT CA_MAINTAINABILITY_COUNT METRICS_SUM_LOC METRICS_SUM_COMMENTS METRICS_SUM_BLANKS "
    "METRICS_SUM_VG METRICS_SUM_VG_PER_METHOD METRICS_SUM_VG_PER_CLASS METRICS_SUM_VG_PER_SCRIPT STAT_COLLECT_TIME "
    "METRICS_SUM_PS METRICS_SUM_CMF CA_PROGRAM_STRUCT_OPT_COUNT CA_READABILITY_OPT_COUNT CA_MAINTAINABILITY_OPT_COUNT "
    "METRICS_SUM_MI METRICS_SUM_MI_PER_METHOD METRICS_SUM_MI_PER_CLASS METRICS_SUM_HV METRICS_SUM_HV_PER_METHOD "
    "METRICS_SUM_HV_PER_CLASS METRICS_SUM_IC METRICS_SUM_IC_PER_METHOD METRICS_SUM_IC_PER_CLASS CR_BOOKLET_ID "
    "CA_SUPPRESSED TECH_DEBT DUPLICATES_SUM_LOC DUPLICATES_SUM_BLOCKS DUPLICATES_SUM_SCRIPTS";

const char* const kReview =
    "SNAPSHOT_NO GROUP_TYPE GROUP_TITLE TOTAL_RULES_NUMBER ENABLED_RULES_NUMBER VIOLATED_RULES VIOLATIONS";

// Every table of schema version 42 with its columns.
QMap<QString, QStringList> expectedTables()
{
    QMap<QString, QStringList> t;
    t["info"] = split("SCHEMA_VERSION PRODUCT_VERSION LAST_SCHEMA_UPGRADE LAST_OPENED LAST_CLOSED RESERVED_1 "
                      "RESERVED_2 RESERVED_3 RESERVED_4 RESERVED_5 RESERVED_6 RESERVED_7 RESERVED_8 RESERVED_9 "
                      "RESERVED_10");
    t["ProjectInfo"] = split("PROJECT_VERSION CREATED");
    t["FileTree"] = split("PARENT_ROWID NAME EXPANDED PARSER_STATUS FILE_NAME ITEM_TYPE FILE_SEL_START "
                          "FILE_SEL_LENGTH VER_INFO FILE_COUNT FOLDER_COUNT LAST_ANALYZED LAST_MODIFIED CREATED "
                          "STORED_FLAGS PARSER_VERSION APP_VERSION BLOCK_BEGIN_X BLOCK_BEGIN_Y BLOCK_END_X BLOCK_END_Y "
                          "TOP_LINE SOURCE_REFRESH_PREF REFRESH_STATUS_ID DELETED FileEncoding OriginPath "
                          "CR_BOOKLET_ID FILETREE_VIRT_ROWID LINES_COUNT");
    t["ScriptVersions"] = split("CODEID VERSION_NO ACTUAL CREATED MODIFIED ANALYZED COMMENTS FILENAME TRESERVED1 "
                                "TRESERVED2 IRESERVED1 IRESERVED2 RRESERVED1 RRESERVED2");
    t["ScriptBookmarks"] = split("CODEID VERSION_NO BOOKMARK_ID X Y");
    t["ScriptVariables"] = split("CODEID TYPE NAME VALUE ADDED MODIFIED");
    t["RefreshStatus"] = split(
        "ID CODEID DATE_REFRESH REFRESH_STATUS REFRESH_TYPE SOURCE_TYPE SOURCE_PATH ORA_OBJECT SCRIPT_STATUS "
        "SCRIPT_STATUS_DATE REFRESH_STATUS_RESULT SOURCE_VERSION CONN_USERNAME CONN_DATABASE CONN_SHORTDATABASE "
        "CONN_CONNECTAS CONN_DBTYPE CONN_PASSWORD CONN_SAVEPASSWORD CONN_ORACLEHOME CONN_OCIDLL CONN_TNSDBNAME "
        "CONN_CONNECTIONTYPE CONN_HOSTNAME CONN_PORT CONN_SID CONN_SERVICENAME CONN_LDAPSERVER CONN_CONTEXT "
        "CONN_DBSERVICE DBOBJ_ISFOLDER DBOBJ_OWNER DBOBJ_TYPE DBOBJ_NAME DBOBJ_LASTUPDATED REFRESH_RESULT_TYPE "
        "DESCRIPTION");
    t["CAItems2"] = split("ProjectID CodeID ClusterID GroupID line_no line_no2 obj_name descr LM_OrigLN LM2_OrigLN "
                          "LM_CurrLN LM2_CurrLN NumInfo1 AuxCount1 AuxCount2 AuxCount3 Aux_n1 Aux_n2 Aux_NN1 Aux_NN2 "
                          "AuxCount4 obj_type parent_obj_name parent_obj_type root_obj_name root_obj_type Pos Pos2 "
                          "overload_index param_names param_types AuxStr2 AuxStr3 OBJECT_NAME");
    t["CATotals2"] = split("ProjectID CodeID ClusterID GroupID Total LineNo");
    t["CAGroups"] = split("ClusterID GroupID GroupName");
    t["CAClusters"] = split("ClusterID ClusterName");
    t["CAMetrics"] = split(kMetrics);
    t["CAMetrics_Aggr"] = split(kMetrics);
    t["CAErrors"] = split("ProjectID CodeID ELINE S1 S2 S3 S4 S5 S6");
    t["Graph"] = split("ProjectID CodeID Package1 Node1 Package2 Node2 Flag Package1_Display Node1_Display "
                       "Package2_Display Node2_Display Package1_Owner Package1_ObjType GRAPH_VIRT_ROWID");
    t["GraphLines"] = split("GRAPH_ROWID CODEID LINE_NO POS PARAM_COUNT PARAM_NAMES PARAM_TYPES OVERLOAD_IDX "
                            "CODE_LINE TARGET_CODEID");
    t["GraphDomains"] = split("Domain Node");
    t["Flowcharts"] = split("CODEID PARENT_ROWID PACKAGE_NAME SUBROUTINE_NAME FILE_NAME META_OBJ_NAME META_OBJ_TYPE "
                            "SUBTYPE FLOWCHARTS_VIRT_ROWID EXCLUDED_CODE_LINES");
    t["InstrCode"] = split("CODEID PARENT_ROWID SEQ_NMB CAPTION LINE_NO SUBPROG_PARMS INSTRCODE_VIRT_ROWID");
    t["PseudoLineLinks"] = split("CODEID VERSION_ID SRC_LINE PSEUDO_LINE SRC_POS");
    t["AnalysisStat"] = split(
        "STARTED FINISHED ELAPSED_TIME SCRIPTS_TOTAL SCRIPTS_ANALYZED STATUS_OK STATUS_ERROR STATUS_SKIPPED "
        "STATUS_OK_ALERT STATUS_OK_NO_ALERT STATUS_AUTOFIX STATUS_CODE_METRICS STATUS_FLAGGED_CODE_METRICS CRUD1_MODE "
        "CRUD2_MODE FLOWCHART_MODE CALLTREE_MODE CRUD1_COUNT CRUD2_COUNT FLOWCHART_COUNT CALLTREE_COUNT "
        "PSEUDOCODE_COUNT ANALYSIS_TERMINATED CR_BOOKLET_ID");
    t["CR_Booklet"] = split("REGISTERED GUID HASH FILE_NAME RULE_COUNT ENABLED_RULE_COUNT");
    t["CR_BookletRules"] = split("BOOKLET_ID RULE_GUID ENABLED TITLE OBJECTIVE CODE_ELEMENT SEVERITY PACKAGE HASH");
    t["CR_Alerts"] = split("CODEID BOOKLET_ID ALERT_ID RULE_GUID FMT_LINE_NO FMT_POS NUMERIC_VALUE MIN_LIMIT MAX_LIMIT "
                           "TOKEN CODE_LINE OBJECT_NAME OBJECT_TYPE PARENT_OBJECT_NAME PARENT_OBJECT_TYPE "
                           "ROOT_OBJECT_NAME ROOT_OBJECT_TYPE PARAMETER_NAMES PARAMETER_TYPES OVERLOAD_IDX SUPPRESS "
                           "COMMENTS DUP_ADDRESS_ID");
    t["CRViolSuppRangeItems"] = split("CODEID ITEM_TYPE LINE_RANGE_FROM LINE_RANGE_TO RULE_IDS REASON");
    t["CRScriptHashes"] = split("CODEID LINE_ID HASH LINE_NO");
    t["CRDuplicates"] = split("ID LINES_CNT");
    t["CRDupAddresses"] = split("ID DUPLICATE_ID CODE_ID LINE_NO REAL_LINES_CNT");
    t["TM_ProjectAnalysisSnapshots"] =
        split("SNAPSHOT_NO ANALYSIS_DATE FOLDER_COUNT SCRIPT_COUNT STATUS_COUNT_OTHER STATUS_COUNT_OK "
              "STATUS_COUNT_ERROR STATUS_COUNT_SKIPPED METRICS_SUM_MI_PER_SCRIPT METRICS_SUM_HV_PER_SCRIPT "
              "METRICS_SUM_IC_PER_SCRIPT") +
        split(kSnapshotCounters);
    t["TM_ScriptAnalysisSnapshots"] = split("CodeID SNAPSHOT_NO SCRIPT_VERSION_ID ANALYSIS_DATE") + split(kSnapshotCounters);
    t["TM_CAMetrics"] = split("SNAPSHOT_NO CodeID ProcName LOC eLOC lLOC Comments Blanks ReturnPoints Vg Input_params "
                              "start_LN end_LN idx_aux Interface_comp Functional_comp Comments_prc Program_len "
                              "Program_voc Volume Difficulty Effort MI Parent Root Ps Req_input_params OverloadIndex "
                              "TechDebt VIOLATIONS VIOLATIONS_SEVERITY_1 VIOLATIONS_SEVERITY_2 VIOLATIONS_SEVERITY_3 "
                              "VIOLATIONS_SEVERITY_4");
    t["TM_ProjectCodeReview"] = split(kReview);
    t["TM_ScriptCodeReview"] = split("CODEID") + split(kReview);
    return t;
}

const char* const kIndexes =
    "FileTree_ParentRowid_IDX FileTree_ParentRowidDeleted_IDX ScriptVersions_CodeId_VersionNo "
    "ScriptBookmarks_CodeVerId ScriptVariables_CodeIdTypeName REF_STAT_MULTI_IDX Items2_IDX1 Items2_IDX2 Items2_IDX3 "
    "Items2_IDX4 CATotals2_IDX1 Groups_IDX2 CAMetrics_ParentCodeId_IDX CAMetrics_CodeId_IDX CAErrors_ByCodeId Graph_IDX1 Graph_Node1_Pkg "
    "Graph_Node2_Pkg Graph_IDX_Full GraphLines_GRAPH_ROWID GraphLines_CODEID GraphLines_TargetCodeId "
    "GraphDomains_DomainNode Flowcharts_CodeId_ParentRowid InstrCode_CodeId_ParentRowid PseudoLineLinks_CodeIdVersion "
    "CR_Booklet_Created CR_Booklet_Unique CR_BookletRules_IDs CR_Alerts_CodeIdRuleGUID CR_Alerts_RuleGUID "
    "CR_Alerts_CodeIdFmtLineNo CRViolSuppRangeItems_CODEID CRScriptHashes_CODEID CRDuplicates_ID CRDupAddresses_ID "
    "CRDupAddresses_DupID TM_ScriptAnalysisSnapshots_ByCodeId TM_CAMetrics_VerCodeId TM_CAMetrics_CodeIdVer";

} // namespace

// The whole layout, table by table and column by column, and the index and
// trigger inventory of schema version 42.
void expectSchema42(Raw& raw)
{
    const auto expected = expectedTables();
    const QStringList tables =
        raw.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    EXPECT_EQ(upperSet(tables), upperSet(expected.keys()));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QStringList cols = raw.column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(it.key()));
        EXPECT_EQ(upperSet(cols), upperSet(it.value())) << it.key().toStdString();
        EXPECT_EQ(cols.size(), it.value().size()) << it.key().toStdString();
    }
    const QStringList indexes =
        raw.column("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_autoindex%'");
    EXPECT_EQ(upperSet(indexes), upperSet(split(kIndexes)));
    EXPECT_EQ(raw.column("SELECT name FROM sqlite_master WHERE type = 'trigger'"), QStringList{"FileTree_AD"});
}

TEST(TemplateDatabase, HoldsSchema42WithItsInventoryAndClusters)
{
    ASSERT_TRUE(QFile::exists(templatePath()));
    Raw raw(templatePath());
    EXPECT_EQ(raw.scalar("SELECT SCHEMA_VERSION FROM info").toInt(), 42);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM info").toInt(), 1);
    expectSchema42(raw);
    EXPECT_EQ(raw.column("SELECT ClusterID FROM CAClusters ORDER BY ClusterID"),
              QString("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14").split(' '));
    EXPECT_EQ(raw.scalar("SELECT ClusterName FROM CAClusters WHERE ClusterID = 13").toString(), "Readability");
    // The upgrade's group titles, and nothing of a project.
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM CAGroups WHERE ClusterID = 12").toInt(), 50);
    EXPECT_EQ(raw.scalar("SELECT GroupName FROM CAGroups WHERE ClusterID = 14 AND GroupID = 3").toString(),
              "Specify a full column list (as opposed to using ''*'') in each DML statement and cursor");
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM FileTree").toInt(), 0);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM ProjectInfo").toInt(), 0);
    // A plain file that copies need no journal for, with the text encoding every project inherits.
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode").toString(), "delete");
    EXPECT_EQ(raw.scalar("PRAGMA encoding").toString(), "UTF-8");
}
