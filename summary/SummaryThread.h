#pragma once
// The worker that computes the summary figures of a selection on the open
// project's own connection (it sees the uncommitted analysis results). Every
// result reaches the main thread through the sink, called there while the
// worker waits, so a render reads fields that stand still.
#include "plsql/tree/OptionRec.h"
#include "project/database/AnalysisDatabase.h"
#include "summary/SummaryRegistry.h"
#include "summary/SummaryTypes.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <map>

class QObject;

namespace tw {

class TASQLite3DB;
class TSummaryThread;

// Receives the results on the main thread.
class ISummarySink {
public:
    virtual ~ISummarySink() = default;
    virtual void InitProgress(int max) {}
    virtual void AdvanceProgress() {}
    virtual void RenderQualityTrend(const TSummaryThread& t) {}
    virtual void RenderDiagrams(const TSummaryThread& t) {}
    virtual void RenderCodeLines(const TSummaryThread& t) {}
    virtual void RenderErrorsAutofixes(const TSummaryThread& t) {}
    virtual void RenderSync(const TSummaryThread& t) {}
    // Before any step when the code-metrics grid is requested.
    virtual void UpdateCodeMetricsByMethodHeader(const TSummaryThread& t) {}
    // A batch of FDataRows; an empty batch ends the step.
    virtual void RenderCodeMetricsByMethod(const TSummaryThread& t) {}
    virtual void RenderParserErrors(const TSummaryThread& t) {}
    // FTopComplexRows of one of the eight ranked lists (the group tells which).
    virtual void RenderTopList(TWidgetGroup group, const TSummaryThread& t) {}
    virtual void RenderTopViolatedRules(const TSummaryThread& t) {}
    // The end handler ran: progress hidden, no thread active.
    virtual void FillEnded() {}
    // The error of a failed fill; the default writes the application error log.
    virtual void LogError(const QString& message);
};

// What a fill hands the worker; the lists are copies of the engine's.
struct TSummaryThreadParams {
    TASQLite3DB* DB = nullptr;
    int ProjectID = 0;
    QList<int> CodeIDList;
    QList<int> AggrCodeIDList;
    QList<int> FolderCodeIDList;
    QStringList ScriptPathCache;
    QList<int> ScriptPathCodeIDs; // the code id of each path cache line
    TWidgetGroups Groups;
    TScope QTrendScope = ssUnknown;
    TAnalysisDatabase::TQTrendPeriod QTrendPeriod;
    TOptionRec Options;
    bool ShowFileExtensions = false;
    // The grid options records; the worker writes TotalRows into its copy.
    QList<TSummarySort> Sorts = DefaultSummarySorts();
    // Written directly by the worker; read by the main thread only from the
    // renders or after the end.
    TWidgetsRawData* RawData = nullptr;
    TQualityTrendData* QTrend = nullptr;
};

class TSummaryThread : public QThread {
public:
    // AContext: an object of the main thread that the sink calls run on.
    TSummaryThread(const TSummaryThreadParams& AParams, ISummarySink* ASink, QObject* AContext);
    ~TSummaryThread() override;

    void Terminate() { FTerminated.store(true); }
    bool Terminated() const { return FTerminated.load(); }
    // True while the worker waits for a call on the main thread.
    bool WaitingOnMainThread() const { return FInSync.load(); }
    const TWidgetGroups& ActiveWidgetGroups() const { return FParams.Groups; }
    // Test hook, run on the worker before each query is opened.
    std::function<void(const QString& sql)> BeforeQuery;

    static QString MakeCodeIdInString(const QList<int>& AList);

    // Counts of review findings per script.
    class TCRByScript {
    public:
        void AddViolations(int ACodeId, int AViolations) { FCounts[ACodeId] += AViolations; }
        TProblem GetCounts() const;

    private:
        QHash<int, int> FCounts;
    };
    // Per category, kept in the order categories were first met.
    class TCRCategoriesByScript {
    public:
        void AddViolations(int ACodeId, const QString& ACategoryName, int AViolations);
        TProblem GetCategoryCounts(const QString& ACategoryName) const;
        const QStringList& Categories() const { return FOrder; }

    private:
        QStringList FOrder;
        QHash<QString, TCRByScript> FByCategory;
    };

    // Figures of the steps (read by the renders).
    QString FCodeIdInString, FAggrCodeIdInString, FFolderCodeIdInString;
    TProblems FProblems;
    int FCRUD1Count = -1, FCRUD2Count = -1, FFlowchartsCount = -1, FCallTreesCount = -1;
    int FLOC = 0, FCommentLines = 0, FBlankLines = 0;
    double FTechDebt = 0;
    int FDuplicateLines = 0, FDuplicateBlocks = 0, FDuplicateScripts = 0;
    int FMethodCount = 0;
    int FCycloCompTotal = 0, FCycloCompSubprogram = -1, FCycloCompObject = -1, FCycloCompScript = -1;
    QVector<int> FCycloCompMethodsInRanges;
    int FCycloCompMoreThanLast = 0;
    int FMITotal = 0, FMISubprogram = -1, FMIObject = -1, FMIScript = -1;
    QVector<int> FMiMethodsInRanges;
    int FHVolumeTotal = 0, FHVolumeSubprogram = -1, FHVolumeObject = -1, FHVolumeScript = -1;
    QVector<int> FHVolumeMethodsInRanges;
    int FIntfCmpTotal = 0, FIntfCmpSubprogram = -1, FIntfCmpObject = -1, FIntfCmpScript = -1;
    QVector<int> FIntfCmpMethodsInRanges;

    // Rows of a grid step: code-metrics rows (38 texts) or parser errors (8).
    QList<QStringList> FDataRows;
    TTopComplexRows FTopComplexRows;

    const TSummaryThreadParams& Params() const { return FParams; }
    // The worker's copy of a grid options record (by its name, such as
    // "FCodeMetricsByMethodOpts"); raises for an unknown name.
    const TSummarySort& Sort(const QString& AName) const;
    TSummarySort& Sort(const QString& AName);
    QString GetScriptPath(int ACodeId) const { return FScriptPaths.value(ACodeId); }

protected:
    void run() override;

private:
    void Synchronize(const std::function<void()>& fn);
    void StepProgress();
    // Opens the query (after the hook); false when a stop was requested.
    bool OpenQuery(TASQLite3Query& q);
    int IndexOfCode(int ACodeId) const { return FCodeIndex.value(ACodeId, -1); }
    bool IsSelected(int ACodeId) const { return FCodeIndex.contains(ACodeId); }

    void ComputeQualityTrend();
    void ComputeDiagrams();
    void ComputeCodeLines();
    void ComputeDuplicates();
    void CalcObjectAverages();
    void ComputeProblems();
    void ComputeCodeReviewAlerts();
    void ComputeFlaggedMetrics();
    void ComputeSyncStatuses();

    // Reads Q page by page ("LIMIT 1000", then "LIMIT <read>,1000"). ARow
    // returns false to end the reading; APageDone runs after every page that
    // had rows. False when a stop ended it.
    bool ReadPaged(const QString& Q, const std::function<bool(const TASQLite3Query&)>& ARow,
                   const std::function<void()>& APageDone = {});
    int CountRows(const QString& Q, const QString& ATail = QStringLiteral(" ) CNT_Q"));
    void ClearDataRows() { FDataRows.clear(); }
    void ComputeCodeMetricsByMethod();
    void ComputeTopComplexObjects(const QString& AMetric, int AMaxRows, int& ATotalRows);
    void ComputeTopComplexPkgs(TWidgetGroup AGroup);
    void ComputeTopAvgMethodMetric(const QString& AMetric, int AMaxRows, int& ATotalRows);
    void ComputeTopAvgMethod(TWidgetGroup AGroup);
    void ComputeTopViolatedRules();
    void ComputeParserErrors();

    TSummaryThreadParams FParams;
    ISummarySink* FSink;
    QObject* FContext;
    QHash<int, int> FCodeIndex; // first position in the code id list
    QSet<int> FAggrCodes;
    QHash<int, QString> FScriptPaths; // first path cache line of each code id
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FInSync{false};
};

// A number read as text, with "." as the decimal point whatever the locale;
// other text raises EConvertError.
double SummaryTextToFloat(const QString& AText);

} // namespace tw
