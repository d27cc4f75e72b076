#pragma once
// The fill cycle of the summary figures without widgets: turns the selected
// project items into code id lists and the selection text, counts the
// script statuses, starts the worker for the requested widget groups and
// ends, stops and tears down a fill. Jobs and reports fill with DoExternalFill.
#include "plsql/tree/OptionRec.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ItemStatus.h"
#include "project/model/SQLItem.h"
#include "summary/SummaryThread.h"
#include "summary/SummaryTypes.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;
class QEventLoop;

namespace tw {

class TProjectTreeItem;
class TProjectTreeView;

// One item of the tree the selection walk runs over.
class ISummaryItem {
public:
    virtual ~ISummaryItem() = default;
    // itUnknown for an item without a project item.
    virtual TSQLItemType Kind() const = 0;
    virtual bool HasProjectItem() const = 0;
    virtual int CodeID() const = 0;
    virtual bool Deleted() const = 0;
    virtual TSQLItemStatus CodeStatus() const = 0;
    virtual ISummaryItem* Parent() const = 0;
    virtual int ChildCount() const = 0;
    virtual ISummaryItem* Child(int i) const = 0;
    // Hidden by the project tree's filter while the tree shows filtered visibility.
    virtual bool FilterHidden() const = 0;
    // Captions from the top level down, joined by "\".
    virtual QString FullPath() const = 0;
    // The caption of this level.
    virtual QString Caption() const = 0;
};

// Item interface over the project tree nodes; the adapters live as long as the object.
class TProjectTreeSummaryItems {
public:
    explicit TProjectTreeSummaryItems(TProjectTreeView* view);
    ~TProjectTreeSummaryItems();
    ISummaryItem* Item(TProjectTreeItem* node);

private:
    class Adapter;
    TProjectTreeView* FView;
    QHash<TProjectTreeItem*, Adapter*> FItems;
    friend class Adapter;
};

class TSummaryEngine {
public:
    TSummaryEngine();
    ~TSummaryEngine();
    TSummaryEngine(const TSummaryEngine&) = delete;
    TSummaryEngine& operator=(const TSummaryEngine&) = delete;

    // Init / Uninitialize.
    void Init();
    void Uninitialize();

    // What the fills read.
    TAnalysisDatabase* Database = nullptr;
    int ProjectID = 0;
    TOptionRec Options;
    TAnalysisDatabase::TQTrendPeriod QTrendPeriod;
    bool ShowFileExtensions = false;
    // The grid options records (row limit, filter, grouping, sort text); each
    // list render copies back the TotalRows the worker found.
    QList<TSummarySort> SummarySorts = DefaultSummarySorts();
    TSummarySort* FindSummarySort(const QString& AName);
    TWidgetGroups RequestedGroups = TWidgetGroups::All(); // the visible widgets
    ISummarySink* Sink = nullptr;
    // Test hook handed to each worker.
    std::function<void(const QString& sql)> BeforeQuery;

    // Selection: the tree's selected items, or the kept list while locked.
    QList<ISummaryItem*> CurSelectedItems;
    bool Locked() const { return FLocked; }
    void SetLocked(bool ALocked, const std::function<QList<ISummaryItem*>()>& ATreeSelection = {});

    // Refill for the tree's selection: at once when nothing was selected
    // before, else 100 ms later (a change within that time restarts the delay).
    void Fill(const std::function<QList<ISummaryItem*>()>& ATreeSelection);
    bool FillPending() const;
    // Synchronous fill over the prepared CurSelectedItems; returns when it ended.
    void DoExternalFill(TAnalysisDatabase* ADatabase, const QList<ISummaryItem*>& ATreeSelection);
    // One fill over the selection (starts the worker, does not wait).
    void FillWidgets(const QList<ISummaryItem*>& ATreeSelection);
    void StartSummaryThread(const TWidgetGroups& AGroups);
    // Stops a running worker, waits for its end handler, empties the figures.
    void Reset();
    void ClearWidgets();
    bool ThreadActive() const { return FSummaryThread != nullptr; }
    TSummaryThread* SummaryThread() const { return FSummaryThread; }

    const TWidgetsRawData& RawData() const { return FRawData; }
    TWidgetsRawData& RawData() { return FRawData; }
    const TQualityTrendData& QTrend() const { return FQTrend; }
    TScope QTrendScope() const { return FQTrendScope; }
    bool HaveAnalyzedScripts() const { return FHaveAnalyzedScripts; }
    const QList<int>& CurCodeIdList() const { return FCurCodeIdList; }
    const QList<int>& CurAggrCodeIdList() const { return FCurAggrCodeIdList; }
    const QList<int>& CurFolderCodeIdList() const { return FCurFolderCodeIdList; }
    const QStringList& CurScriptPathCache() const { return FCurScriptPathCache; }
    // The problems of the last fill (kept after the worker ended).
    const TProblems& Problems() const { return FProblems; }
    // Figures the last worker left, copied at its end.
    struct TLastFigures {
        int CycloCompMoreThanLast = 0;
        QVector<int> CycloCompMethodsInRanges, MiMethodsInRanges, HVolumeMethodsInRanges, IntfCmpMethodsInRanges;
    };
    const TLastFigures& LastFigures() const { return FLast; }

    static bool IsScriptKind(TSQLItemType t);
    static bool IsAggregateKind(TSQLItemType t);
    static bool IsContainerKind(TSQLItemType t);
    static bool IsFolderLikeKind(TSQLItemType t);

private:
    class Context;
    void SummaryThreadTerminate();
    void CopyFigures(const TSummaryThread& t, TWidgetGroup group);
    void WaitForThread(int sleepMs);
    class ForwardingSink;

    bool FInitialized = false;
    bool FLocked = false;
    bool FClean = false;
    bool FHaveAnalyzedScripts = false;
    TScope FQTrendScope = ssUnknown;
    TWidgetsRawData FRawData;
    TQualityTrendData FQTrend;
    TProblems FProblems;
    TLastFigures FLast;
    QList<int> FCurCodeIdList, FCurAggrCodeIdList, FCurFolderCodeIdList;
    QStringList FCurScriptPathCache;
    QList<int> FCurScriptPathCodeIds;
    TSummaryThread* FSummaryThread = nullptr;
    std::unique_ptr<QObject> FContext;
    std::unique_ptr<ForwardingSink> FForward;
    QTimer* FStartFillTimer = nullptr;
    std::unique_ptr<QEventLoop> FLoop;
    std::function<QList<ISummaryItem*>()> FTreeSelection;
};

} // namespace tw
