#pragma once
// TAnalysisDatabase: the one interface to a project database. One long
// transaction per open project (committed by SaveProject), a write-ahead
// journal, the 500 ms busy rule, and the statement cache that turns
// single-row inserts into multi-row INSERT statements.
#include "project/database/ProjectDBRecords.h"
#include "project/database/SQLiteDB.h"
#include "project/database/StatisticsTrees.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rtl {
class StringList;
}

namespace tw {

struct TTechDebtMetric;
class TReportMetricItem;
template <class T> class TMetricListOf;

RTL_DECLARE_EXCEPTION(EProjectDBError, rtl::Exception);
// The commit of SaveProject failed; the project is not saved.
RTL_DECLARE_EXCEPTION(EProjectSaveError, EProjectDBError);
// The file was made by a newer program; nothing was upgraded or written.
RTL_DECLARE_EXCEPTION(EProjectVersionError, EProjectDBError);

class TAnalysisDatabase {
public:
    // Fixed values.
    static constexpr int StmtsCacheMaxLines = 20;   // flushed above this
    static constexpr int MetricItemsMaxRows = 100;  // flushed above this
    static constexpr int BusyTimeoutMs = 500;
    static constexpr int ProjectFormatVersion = 2;  // written into ProjectInfo
    static constexpr int CurrentSchemaVersion = 42;

    // Create: pPath2Driver is the folder holding the template "trnw.db";
    // pPathToDB the project file. Prepares the file from the template when it is
    // missing or empty, connects, sets the pragmas and starts a transaction. The
    // structure is not examined (call Open, or the updater with progress).
    TAnalysisDatabase(const QString& pPath2Driver, const QString& pPathToDB);
    // Closes the connection: SQLite rolls back the open transaction; rows still
    // in the caches are dropped.
    ~TAnalysisDatabase();
    TAnalysisDatabase(const TAnalysisDatabase&) = delete;
    TAnalysisDatabase& operator=(const TAnalysisDatabase&) = delete;

    TASQLite3DB _DB; // the connection; other parts run their own queries on it

    // Full path of the project file.
    QString FileName() const { return _DB.FileName(); }

    // Reconnects, starts a transaction, refuses a file of a newer program and
    // runs the structure upgrade (without progress).
    void Open();
    // Commits, closes and calls Open. A failed commit raises EProjectSaveError
    // and leaves the connection open: with the transaction kept when SQLite
    // kept it (a retry may succeed), else with a new one (the message says the
    // changes are lost).
    void SaveProject();
    // Drops the work of the open transaction and starts a new one.
    void RollbackProject();
    // Writes the cached rows and commits on the open connection, then starts
    // the next transaction; the connection and its statements stay. A failed
    // commit raises EProjectSaveError as SaveProject does.
    void CommitProgress();

    // Version check of an opened file: the project format of ProjectInfo and
    // the schema version of info. Raises EProjectVersionError for a file this
    // program must not touch; reads only.
    void CheckProjectVersion();

    // The statement cache.
    void StmtsCacheAddSQL(const QString& AQuery, const QString& AInsertValues);
    // One value of a row the cache binds as a parameter.
    struct TStmtsCacheValue {
        qint64 Int = 0;
        QString Text;
        bool IsText = false;
        TStmtsCacheValue(qint64 i) : Int(i) {}
        TStmtsCacheValue(int i) : Int(i) {}
        TStmtsCacheValue(const QString& s) : Text(s), IsText(true) {}
    };
    // Adds a row written as "?" placeholders (APlaceholders, "(?, ?)") with
    // its values: the statements of a flush then repeat from script to script,
    // so each is prepared once and only bound afterwards.
    void StmtsCacheAddRow(const QString& AQuery, const QString& APlaceholders,
                          std::vector<TStmtsCacheValue>&& AValues);
    void StmtsCacheFlush();
    // Forgets the rows waiting in the statement cache and the metrics rows
    // (after a rollback they belong to undone work).
    void DropCachedRows();
    const QStringList& StmtsCacheLines() const { return FStmtsCache; }

    // A fresh project file made from the template, with its properties row.
    static void PrepareNewProjectFile(const QString& ADBFileName);
    static void UpdateProjectCreationDate(TASQLite3DB& AProjectDB);
    // Copies the template over a missing or empty file; true when copied.
    static bool PrepareProjectFileFromTemplate(const QString& templateFolder, const QString& dbFile);

    // The busy warning text.
    static QString BusyText();

    // --- statistics rows -----------------------------------------------------
    void SaveItem2(const TCAItem2Rec& rec);
    void SaveTotal2(int pProjectID, int pCodeID, int pClusterID, int pGroupID, int pValue);
    int GetGroupID(const QString& pGroupName, int pClusterID);
    bool CreateGroup(const QString& pGroupName, int pClusterID, int& pGroupID);
    int GetNextGroupID(int pClusterID);
    // The source position is given as line (1-based; -1 none) and column.
    void AddPseudoCodeLineLink(int ACodeID, int ASrcLine, int ASrcColumn, int APseudoLine, int AVersionID);
    QString GetSharedPackageTypeDef(int AProjectId, const QString& ARootObjectName,
                                    const QString& ARootObjectType, const QString& ATypeName);

    // --- call graph ----------------------------------------------------------
    void ClearGraph(int pProjectID, int pCodeID);
    // The edge's row id, stored or found; -1 for a built-in callee.
    qint64 AddFanInRec(TCallTreeDBRec rec);
    void AddFanInPosition(int ACodeID, qint64 AGraphRowid, int ALine, int AColumn, int AParamCount,
                          const QString& AParamTypes, const QString& ACodeLine);
    void AssignOverloadIndexesToCalls(int ACodeId);
    bool TryGetSubprogramInfo(const QString& AObjectQualifier, const QString& ACallParamTypes,
                              int ACallParamCount, int& AOverloadIndex, int& AObjCodeId, QString& AObjName,
                              QString& AObjParent, QString& AObjRoot, QString& AObjParams,
                              bool& AParamsFullyCompatible);
    bool FindSubprogramsByName(const QString& AObjectQualifier, QList<TCAItemRec>& AObjList,
                               int ACallParamCount, int ALimit);
    int GetLineNoByObjName(int pProjectID, int pClusterID, const QString& pObjName, QString& pDescr,
                           int& pCodeID, int ACodeId = -1);

    // --- call trees ------------------------------------------------------------
    // The walker and the DOT writer live with the diagrams, which install them
    // here (InstallCallTreeServices); without them the operations raise.
    struct TCallTreeServices {
        std::function<std::uint32_t(TAnalysisDatabase&, const QString& AFile, const QString& AStartNode,
                                    bool AIncludeData, bool AIncludeSystemObjects, int AProjectID, int ACodeID,
                                    bool ATargetIsTable, int ACallLevel, const QString& ALinkTemplate,
                                    const QString& AComments, int ARelations, const QStringList& AExcludedObjects,
                                    int ALayoutType, bool& AContainsCalls)>
            MakeFanInDOTFile2;
        std::function<bool()> ProfileIncludeSystemObjects;
        std::function<void(TAnalysisDatabase&, rtl::StringList& AList, const QString& AStartNode, bool AIncludeData,
                           bool ATargetIsTable, int ACallLevel, int ARelations, bool AKeepPackageName)>
            FillCallTreeObjectList;
    };
    static void SetCallTreeServices(const TCallTreeServices& AServices);
    // Writes the call tree of the start node as a DOT file; the CRC of its text.
    std::uint32_t MakeFanInDOTFile2(const QString& AFile, const QString& AStartNode, bool AIncludeData,
                                    bool AIncludeSystemObjects, int AProjectID, int ACodeID, bool ATargetIsTable,
                                    int ACallLevel, const QString& ALinkTemplate, const QString& AComments,
                                    int ARelations, const QStringList& AExcludedObjects, int ALayoutType,
                                    bool& AContainsCalls);
    // The same with the system-object switch of the current options profile.
    std::uint32_t MakeFanInDOTFile(const QString& AFile, const QString& AStartNode, bool AIncludeData, int AProjectID,
                                   int ACodeID, bool ATargetIsTable, int ACallLevel, const QString& ALinkTemplate,
                                   const QString& AComments, int ARelations, const QStringList& AExcludedObjects,
                                   int ALayoutType, bool& AContainsCalls);
    // The objects of a call tree, once each, with their code id as the line's object.
    void FillCallTreeObjectList(rtl::StringList& pList, const QString& pStartNode, bool pIncludeData, int pProjectID,
                                bool Target_IsTable, int ACallLevel, int ARelations, bool AKeepPackageName,
                                bool AFillObjWithCodeId);

    // --- presence and clearing -----------------------------------------------
    void ClearProjectItemInfo(int pProjectID, int pCodeID);
    void ClearUnusedDuplicatesData();
    bool DataExistInDB(int pProjectID, int pCodeID);
    bool CodeMetricsExist(int AProjectID, int ACodeID);
    bool StructureExist(int AProjectID, int ACodeID);
    bool InstrCodeExist(int ACodeID);
    QString MakeChildCodeIdList(const QString& ACodeID);
    int GetViolatedRulesCount(int ACodeID, const QString& ARuleGUID);
    int GetViolatedRulesCount(const QString& ARuleGUID);
    static QString MakeCRIssueItemHTMLText(int AClusterID, int AGroupID, int ALineNo,
                                           const QString& AProblemDescr, const QString& AObjectName,
                                           int AValue, const QString& ALinkTpl);
    static QString MakeCRIssueItemHTMLText(int AClusterID, int AGroupID, int ALineNo,
                                           const QString& AProblemDescr, const QString& AObjectName,
                                           int AValue, const QString& ALinkTpl, bool& AIsHtml);

    // --- statistics trees -------------------------------------------------------
    TLineRefCollection& DispLineRefs() { return FDispLineRefs; }
    // One cluster of a script under the (root of the) view tree.
    void CopyClusterToTree_2(int pProjectID, int pCodeID, int pClusterID, TStatTreeNode* pTree,
                             TClusterSortOption ASort, bool AHideEmptyReports);
    // The listed clusters under the report tree; true when anything was found.
    bool CopyClusterToTree_2(int pProjectID, int pCodeID, const QList<int>& pClusterID, TReportTreeNode* pTree,
                             TClusterSortOption ASort);

    // --- code metrics ----------------------------------------------------------
    void SaveMetricItem(const TCAMetricsRec& rec);
    void SaveMetricItem2(const TCAMetricsRec& rec);
    void FlushMetricItems();
    int PendingMetricItems() const { return int(FSQLMetricItems.size()); }
    int GetFlaggedCodeMetricsCount(int AProjectID, int ACodeID, const TMetricThresholds& limits);

    // --- code metrics listing (AnalysisDatabaseMetricsList.cpp) -----------------
    // One listed row as a list or grid shows it.
    struct TMetricListRow {
        QString Name;
        int ImageIndex = 0;     // 2 flagged, else 0
        bool Aggregate = false; // shows an expand button
        int StartLine = 0, EndLine = 0;
        QStringList Columns;    // the 32 column texts
    };
    using TMetricRowSink = std::function<void(const TMetricListRow&)>;
    // Lists the metrics of item pCodeID in grouping AGrouping (-1 by subprogram,
    // 0 by object, 1 by script, 2 the subprograms of ARootObject, 3 objects of
    // the child items), filtered by AFilterType (0 V(g), 1 MI, 2 volume,
    // 3 interface complexity, 4 any flag, 5 none; other codes keep all), into
    // ASink and/or ACollection; a collection also receives every nested level
    // and, when it was empty, its FlaggedCount.
    void CopyMetricsToList(int pProjectID, int pCodeID, const TMetricRowSink& ASink,
                           TMetricListOf<TReportMetricItem>* ACollection, int AFilterType, int AGrouping,
                           const QString& ARootObject, const TMetricThresholds& ALimits);
    // The grouping of the level below a row; -1 for none.
    static int GetNestedCodeMetricsGrouping(int ALevel, int ACurrentLevelGrouping, const QString& AObjectType);
    void SetParentCodeIdForMetrics(int pProjectID, int pCodeID, int pParentCodeID);
    // True when CAMetrics_Aggr holds rows of the item.
    bool IsAggregatedMetricsItem(int pProjectID, int pCodeID);
    // The deepest node a dot-terminated path of names leads to ("A.B." gives B under A).
    static TStatTreeNode* FindSubprogramHierarchyTreeParent(TStatTreeNode* AElTree, TStatTreeNode* AParentItem,
                                                            const QString& AParentNames);
    // The same over a flat metrics list whose children follow their parent one
    // level deeper; -1 when the first name is not found.
    static int FindSubprogramHierarchyTreeParent(int AItemCount, const std::function<int(int)>& AItemLevel,
                                                 const std::function<QString(int)>& AProcName,
                                                 int ARootItemIndex, const QString& ARootObject,
                                                 const QString& AParentNames);

    // --- bookmarks, errors, flowchart log --------------------------------------
    int GetScriptActualVersionNo(int ACodeId);
    void ScriptBookmarksLoad(int ACodeId, int AVersionNo, IBookmarkEditor& AEditor);
    void ScriptBookmarksSave(int ACodeId, const IBookmarkEditor& AEditor);
    void ScriptBookmarksDelete(int ACodeId, int AVersionNo);
    void ScriptBookmarksCopyFromVersion(int ACodeId, int ASrcVersionNo);
    void ScriptBookmarksUpdate(int ACodeID, const QList<int>& ALinesCorrespondence);

    void DeleteSyntaxErrors(int pProjectID, int pCodeID);
    void SaveSyntaxError(int pProjectID, int pCodeID, int pErrLine, const QString& ES1, const QString& ES2,
                         const QString& ES3, const QString& ES4, const QString& ES5, const QString& ES6);
    QList<TErrorDisplayRow> CopyErrorsToList(int pProjectID, int pCodeID);
    // Shifts the error lines at or after AStartLine in the database and in the
    // rows shown (may be null).
    void FixListErrorLines(int AProjectID, int ACodeID, QList<TErrorDisplayRow>* AView, int AStartLine,
                           int AModificator);

    qint64 LogFlowchartFileName(int ACodeID, qint64 AParentRowid, const QString& APackageName,
                                const QString& ASubroutineName, const QString& AFileName,
                                const QString& AMetaObjName, const QString& AMetaObjType, int AChartSubtype,
                                int AExcludedCodeLines);
    void AttachFlowchartHierarchy(qint64 AChildRowid, qint64 AParentRowid);
    QString GetUniqueLogFileName(int pCodeID, const QString& pFileName);

    // --- deleting stored results -------------------------------------------------
    void DeleteFlowchartRecords(int pCodeID, bool AMoveFilesToTemp, const QString& ADOTPath,
                                const QString& ADOTTempPath);
    void DeleteCallTreeRecords(int pCodeID, bool AMoveFilesToTemp, const QString& ACallTreePath,
                               const QString& ACallTreeTempPath);
    void DeleteInstrCodeRecords(int pCodeID);
    void DeletePseudoCodeLineLinks(int pCodeID, int pVersionID);
    void DeleteScriptSubstVars(int pCodeID);
    void DeleteProjectItemByCodeId(int pCodeID);
    void MarkProjectItemDeleted(int ACodeId, bool IsDeleted);

    // --- review-based metrics (CRBasedMetrics.cpp) ------------------------------
    // Findings per subprogram and severity and their technical debt.
    class TCRBasedMetrics {
    public:
        static void Calc(int ACodeId, TAnalysisDatabase& ADatabase, const TTechDebtMetric& ATechDebt);
        static void CalcAgg(int ACodeId, TAnalysisDatabase& ADatabase);
    };

    // --- history, dashboard and report queries (HistoryQueries.cpp) -------------
    // The period flags of the quality trend (user preferences).
    struct TQTrendPeriod {
        bool LastWeek = false, LastMonth = false, LastYear = false, LastAnalyses = false, AllTime = true;
        int LastAnalysesCount = 10;
    };
    // Set the text and parameters of a query the caller owns and opens; the
    // query may belong to another connection (the dashboard's thread).
    static void PrepareQueryDuplicatedBlocks(TASQLite3Query* AQuery);
    static void PrepareQueryDuplicatedLines(TASQLite3Query* AQuery);
    static void PrepareQueryQTrend(TASQLite3Query* AQuery, int ACodeID, const TQTrendPeriod& APeriod,
                                   double ANow = 0);
    static QString GetQTrendCondition(const TQTrendPeriod& APeriod, double ANow = 0);
    QString GetScriptName(int ACodeId, bool AExcludeDeleted);
    void ScriptLastAnalysisCodeReviewGet(int ACodeID, int& AActive, int& ASuppressed);
    double GetProjectLastSnapshotDate();
    double GetProjectLastAnalysisDate();
    // The project-tree wrapper's name of a script (deleted ones included).
    QString GetProjectTreeScriptName(int Idx);

    // --- diagram and report queries (AnalysisDatabaseCRUD.cpp) ------------------
    // Each sets the text and parameters of a query the caller owns and opens;
    // nothing happens without a query.
    void PrepareQueryCRUD(int AProjectID, int ACodeID, TASQLite3Query* AQuery);
    void PrepareQueryCRUDCalltreeForReport(int AProjectID, int ACodeID, TASQLite3Query* AQuery);
    void PrepareQueryCRUDByData(int AProjectID, const QString& ATable, TASQLite3Query* AQuery);
    void PrepareQueryCRUDByDataWithSubprograms(int AProjectID, const QString& ATable, TASQLite3Query* AQuery);
    // AObjectIDList: comma-separated item ids (empty: the whole project); an
    // element that is not an integer raises EProjectDBError.
    void PrepareQueryCRUD2ForReport(int AProjectID, TASQLite3Query* AQuery, const QString& AObjectIDList,
                                    bool ACount);
    int CountCRUD2Nodes(int AProjectID, const QString& AObjectIDList);
    // AParentRowid -1: every flowchart row of the item.
    void PrepareQueryFlowChartForReport(int ACodeID, qint64 AParentRowid, TASQLite3Query* AQuery);
    static QString CheckedCodeIdList(const QString& AObjectIDList);

    // Script names by item id for the texts of findings; the report
    // generator's own wrapper derives from it and answers file names.
    class TProjectTreeWrapper {
    public:
        explicit TProjectTreeWrapper(TAnalysisDatabase* ADatabase) : FDatabase(ADatabase) {}
        virtual ~TProjectTreeWrapper() = default;
        TAnalysisDatabase* Database() const { return FDatabase; }
        // The script's name, deleted scripts included; "<i>deleted script</i>" when none.
        virtual QString GetScriptName(int Idx);
        virtual QString GetScriptFileName(int Idx);

    private:
        TAnalysisDatabase* FDatabase; // not owned
    };
    TProjectTreeWrapper* ProjectTreeWrapper() const { return FProjectTreeWrapper.get(); }

    // A query object of this connection kept for its text (prepared once),
    // for the thread that owns this object; other threads make their own
    // TASQLite3Query on _DB (the connection is serialized).
    TASQLite3Query& Query(const QString& sql);

private:

    QStringList FSQLMetricItems;
    TLineRefCollection FDispLineRefs;
    std::unique_ptr<TProjectTreeWrapper> FProjectTreeWrapper;
    QStringList FStmtsCache;
    QList<std::vector<TStmtsCacheValue>> FStmtsCacheValues; // per line; empty for a line of literals
    QString FStmtsCacheLastQuery;
    void StmtsCacheAddLine(const QString& AQuery, const QString& ARow);
    void StmtsCacheRun(int AFirst, int AEnd);
    void StmtsCacheClear();
    QHash<QString, std::shared_ptr<TASQLite3Query>> m_queries;
};

} // namespace tw
