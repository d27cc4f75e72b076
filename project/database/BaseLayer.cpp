#include "project/database/BaseLayer.h"

#include "common/ClusterTopics.h"
#include "project/database/DBText.h"
#include "project/database/SQLiteDB.h"

namespace tw {

QStringList BaseLayerStatements()
{
    QStringList s = {
        QStringLiteral("CREATE TABLE ProjectInfo (PROJECT_VERSION INTEGER, CREATED REAL)"),
        QStringLiteral("CREATE TABLE FileTree (PARENT_ROWID INTEGER, NAME TEXT, EXPANDED INTEGER, "
                       "PARSER_STATUS TEXT, FILE_NAME TEXT, ITEM_TYPE INTEGER, FILE_SEL_START INTEGER, "
                       "FILE_SEL_LENGTH INTEGER, VER_INFO INTEGER, FILE_COUNT INTEGER, FOLDER_COUNT INTEGER, "
                       "LAST_ANALYZED REAL, LAST_MODIFIED REAL, CREATED REAL)"),
        QStringLiteral("CREATE TABLE Graph (ProjectID INTEGER, CodeID INTEGER, Package1 TEXT, Node1 TEXT, "
                       "Package2 TEXT, Node2 TEXT, Flag INTEGER)"),
        QStringLiteral("CREATE TABLE GraphDomains (Domain TEXT, Node TEXT)"),
        QStringLiteral("CREATE TABLE CAItems2 (ProjectID INTEGER, CodeID INTEGER, ClusterID INTEGER, "
                       "GroupID INTEGER, line_no INTEGER, line_no2 INTEGER, obj_name TEXT, descr TEXT, "
                       "LM_OrigLN INTEGER, LM_CurrLN INTEGER, LM2_OrigLN INTEGER, LM2_CurrLN INTEGER, "
                       "NumInfo1 INTEGER, AuxCount1 INTEGER, AuxCount2 INTEGER, AuxCount3 INTEGER, "
                       "Aux_n1 INTEGER, Aux_n2 INTEGER, Aux_NN1 INTEGER, Aux_NN2 INTEGER)"),
        QStringLiteral("CREATE TABLE CATotals2 (ProjectID INTEGER, CodeID INTEGER, ClusterID INTEGER, "
                       "GroupID INTEGER, Total INTEGER, LineNo INTEGER)"),
        QStringLiteral("CREATE TABLE CAGroups (ClusterID INTEGER, GroupID INTEGER, GroupName TEXT)"),
        QStringLiteral("CREATE TABLE CAClusters (ClusterID INTEGER, ClusterName TEXT)"),
        QStringLiteral("CREATE TABLE CAErrors (ProjectID INTEGER, CodeID INTEGER, ELINE INTEGER, S1 TEXT, "
                       "S2 TEXT, S3 TEXT, S4 TEXT, S5 TEXT, S6 TEXT)"),
        QStringLiteral("CREATE TABLE CAMetrics (ProjectID INTEGER NOT NULL, CodeID INTEGER NOT NULL, "
                       "ProcName VARCHAR NOT NULL, LOC INTEGER, eLOC INTEGER, lLOC INTEGER, Comments INTEGER, "
                       "Blanks INTEGER, ReturnPoints INTEGER, Vg INTEGER, Input_params INTEGER, "
                       "start_LN INTEGER, end_LN INTEGER, idx_aux INTEGER, Interface_comp INTEGER, "
                       "Functional_comp INTEGER, Comments_prc NUMERIC, Program_len NUMERIC, "
                       "Program_voc NUMERIC, Volume NUMERIC, Difficulty NUMERIC, Effort NUMERIC, MI NUMERIC)"),
        QStringLiteral("CREATE INDEX Items2_IDX1 ON CAItems2 (ProjectID, CodeID, ClusterID, GroupID)"),
        QStringLiteral("CREATE INDEX Graph_IDX1 ON Graph (ProjectID, CodeID)"),
    };
    for (int id = 0; id <= 14; ++id)
        s << QStringLiteral("INSERT INTO CAClusters (ClusterID, ClusterName) VALUES (%1, %2)")
                 .arg(id)
                 .arg(QuoteSQLText(ClusterAreaName(id)));
    return s;
}

void CreateBaseLayer(TASQLite3DB& db)
{
    db.ExecSQL(BaseLayerStatements().join(QStringLiteral(";\n")));
}

} // namespace tw
