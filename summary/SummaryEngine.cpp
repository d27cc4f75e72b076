#include "summary/SummaryEngine.h"

#include "common/Escaping.h"
#include "project/model/ProjectTree.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace tw {

// --- item interface over the project tree -------------------------------------

class TProjectTreeSummaryItems::Adapter : public ISummaryItem {
public:
    Adapter(TProjectTreeSummaryItems* owner, TProjectTreeItem* node) : m_owner(owner), m_node(node) {}
    TSQLItemType Kind() const override { return m_node->Data() ? m_node->Data()->ItemType() : itUnknown; }
    bool HasProjectItem() const override { return m_node->Data() != nullptr; }
    int CodeID() const override { return m_node->Data() ? m_node->Data()->CodeID() : 0; }
    bool Deleted() const override { return m_node->Data() && m_node->Data()->IsDeleted(); }
    TSQLItemStatus CodeStatus() const override { return GetItemCodeStatus(m_node); }
    ISummaryItem* Parent() const override { return m_node->Parent() ? m_owner->Item(m_node->Parent()) : nullptr; }
    int ChildCount() const override { return m_node->Count(); }
    ISummaryItem* Child(int i) const override { return m_owner->Item(m_node->Child(i)); }
    bool FilterHidden() const override
    {
        return m_node->Hidden && m_node->TreeView() && m_node->TreeView()->FilteredVisibility;
    }
    QString FullPath() const override { return m_node->FullNameEx(QStringLiteral("\\")); }
    QString Caption() const override { return m_node->Text; }

private:
    TProjectTreeSummaryItems* m_owner;
    TProjectTreeItem* m_node;
};

TProjectTreeSummaryItems::TProjectTreeSummaryItems(TProjectTreeView* view) : FView(view) {}

TProjectTreeSummaryItems::~TProjectTreeSummaryItems()
{
    qDeleteAll(FItems);
}

ISummaryItem* TProjectTreeSummaryItems::Item(TProjectTreeItem* node)
{
    if (!node)
        return nullptr;
    Adapter*& a = FItems[node];
    if (!a)
        a = new Adapter(this, node);
    return a;
}

// --- kinds -------------------------------------------------------------------------

bool TSummaryEngine::IsScriptKind(TSQLItemType t)
{
    return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger;
}

bool TSummaryEngine::IsAggregateKind(TSQLItemType t)
{
    return t == itOFForm || t == itPlsqlLibFile;
}

bool TSummaryEngine::IsContainerKind(TSQLItemType t)
{
    switch (t) {
    case itFolder: case itOFForm: case itOFProgUnitsFolder: case itOFCanvasesFolder: case itOFBlocksFolder:
    case itOFTriggersFolder: case itOFBlock: case itPlsqlLibFile: case itOFBlockItemsFolder: case itOFBlockItem:
    case itProject:
        return true;
    default:
        return false;
    }
}

bool TSummaryEngine::IsFolderLikeKind(TSQLItemType t)
{
    switch (t) {
    case itFolder: case itOFProgUnitsFolder: case itOFCanvasesFolder: case itOFBlocksFolder: case itOFTriggersFolder:
    case itOFBlock: case itOFBlockItemsFolder: case itOFBlockItem:
        return true;
    default:
        return false;
    }
}

// --- the sink the worker talks to: copies the figures, then forwards -------------

class TSummaryEngine::ForwardingSink : public ISummarySink {
public:
    explicit ForwardingSink(TSummaryEngine* e) : m_e(e) {}
    void InitProgress(int max) override
    {
        if (m_e->Sink)
            m_e->Sink->InitProgress(max);
    }
    void AdvanceProgress() override
    {
        if (m_e->Sink)
            m_e->Sink->AdvanceProgress();
    }
    void RenderQualityTrend(const TSummaryThread& t) override
    {
        m_e->CopyFigures(t, wggQTrend);
        if (m_e->Sink)
            m_e->Sink->RenderQualityTrend(t);
    }
    void RenderDiagrams(const TSummaryThread& t) override
    {
        m_e->CopyFigures(t, wggDiagrams);
        if (m_e->Sink)
            m_e->Sink->RenderDiagrams(t);
    }
    void RenderCodeLines(const TSummaryThread& t) override
    {
        m_e->CopyFigures(t, wggCodeLines);
        if (m_e->Sink)
            m_e->Sink->RenderCodeLines(t);
    }
    void RenderErrorsAutofixes(const TSummaryThread& t) override
    {
        m_e->CopyFigures(t, wggErrorsAutofixesCodeAudit);
        if (m_e->Sink)
            m_e->Sink->RenderErrorsAutofixes(t);
    }
    void RenderSync(const TSummaryThread& t) override
    {
        if (m_e->Sink)
            m_e->Sink->RenderSync(t);
    }
    void UpdateCodeMetricsByMethodHeader(const TSummaryThread& t) override
    {
        if (m_e->Sink)
            m_e->Sink->UpdateCodeMetricsByMethodHeader(t);
    }
    void RenderCodeMetricsByMethod(const TSummaryThread& t) override
    {
        CopyTotals(t);
        if (m_e->Sink)
            m_e->Sink->RenderCodeMetricsByMethod(t);
    }
    void RenderParserErrors(const TSummaryThread& t) override
    {
        CopyTotals(t);
        if (m_e->Sink)
            m_e->Sink->RenderParserErrors(t);
    }
    void RenderTopList(TWidgetGroup group, const TSummaryThread& t) override
    {
        CopyTotals(t);
        if (m_e->Sink)
            m_e->Sink->RenderTopList(group, t);
    }
    void RenderTopViolatedRules(const TSummaryThread& t) override
    {
        CopyTotals(t);
        if (m_e->Sink)
            m_e->Sink->RenderTopViolatedRules(t);
    }
    void CopyTotals(const TSummaryThread& t)
    {
        for (TSummarySort& s : m_e->SummarySorts)
            for (const TSummarySort& w : t.Params().Sorts)
                if (w.Name == s.Name)
                    s.TotalRows = w.TotalRows;
    }
    void LogError(const QString& message) override
    {
        if (m_e->Sink)
            m_e->Sink->LogError(message);
        else
            ISummarySink::LogError(message);
    }

private:
    TSummaryEngine* m_e;
};

void TSummaryEngine::CopyFigures(const TSummaryThread& t, TWidgetGroup group)
{
    TWidgetsRawData& r = FRawData;
    switch (group) {
    case wggQTrend:
        r.QTrend_Data = FQTrend;
        break;
    case wggDiagrams:
        if (t.FCRUD1Count >= 0)
            r.Diagrams_CRUD1 = t.FCRUD1Count;
        if (t.FCRUD2Count >= 0)
            r.Diagrams_CRUD2 = t.FCRUD2Count;
        if (t.FFlowchartsCount >= 0)
            r.Diagrams_Flowcharts = t.FFlowchartsCount;
        if (t.FCallTreesCount >= 0)
            r.Diagram_CallTree = t.FCallTreesCount;
        break;
    case wggCodeLines:
        r.Code_CodeLines = t.FLOC;
        r.Code_CommentLines = t.FCommentLines;
        r.Code_BlankLines = t.FBlankLines;
        r.Code_TechDebt = t.FTechDebt;
        r.Duplicates_CodeLines = t.FDuplicateLines;
        r.Duplicates_Blocks = t.FDuplicateBlocks;
        r.Duplicates_Scripts = t.FDuplicateScripts;
        r.Vg_avg_per_subprogram = t.FCycloCompSubprogram;
        r.Vg_avg_per_object = t.FCycloCompObject;
        r.Vg_avg_per_script = t.FCycloCompScript;
        r.Vg_Total = t.FCycloCompTotal;
        r.MI_avg_per_subprogram = t.FMISubprogram;
        r.MI_avg_per_object = t.FMIObject;
        r.MI_avg_per_script = t.FMIScript;
        r.MI_Total = t.FMITotal;
        r.HVolume_avg_per_subprogram = t.FHVolumeSubprogram;
        r.HVolume_avg_per_object = t.FHVolumeObject;
        r.HVolume_avg_per_script = t.FHVolumeScript;
        r.HVolume_Total = t.FHVolumeTotal;
        r.IntfCmp_avg_per_subprogram = t.FIntfCmpSubprogram;
        r.IntfCmp_avg_per_object = t.FIntfCmpObject;
        r.IntfCmp_avg_per_script = t.FIntfCmpScript;
        r.IntfCmp_Total = t.FIntfCmpTotal;
        FLast.CycloCompMoreThanLast = t.FCycloCompMoreThanLast;
        FLast.CycloCompMethodsInRanges = t.FCycloCompMethodsInRanges;
        FLast.MiMethodsInRanges = t.FMiMethodsInRanges;
        FLast.HVolumeMethodsInRanges = t.FHVolumeMethodsInRanges;
        FLast.IntfCmpMethodsInRanges = t.FIntfCmpMethodsInRanges;
        break;
    case wggErrorsAutofixesCodeAudit:
        FProblems = t.FProblems;
        r.Alerts_ErrorCount = t.FProblems.Errors.Issues;
        r.Alerts_Autofixes = t.FProblems.Autofixes.Issues;
        r.Alerts_CodeReview = t.FProblems.CR_Total.Issues;
        r.Alerts_CodeMetrics = t.FProblems.FlaggedCM.Issues;
        break;
    default:
        break;
    }
}

// --- life ---------------------------------------------------------------------------

TSummaryEngine::TSummaryEngine() : FContext(std::make_unique<QObject>()), FForward(std::make_unique<ForwardingSink>(this))
{
    // A thread the program did not start with Qt has an event dispatcher
    // only once an event loop exists there.
    FLoop = std::make_unique<QEventLoop>();
    Options = ProfileDefaultOptionRec();
    FStartFillTimer = new QTimer(FContext.get());
    FStartFillTimer->setSingleShot(true);
    FStartFillTimer->setInterval(100);
    QObject::connect(FStartFillTimer, &QTimer::timeout, FContext.get(), [this] {
        Reset();
        FillWidgets(FTreeSelection ? FTreeSelection() : QList<ISummaryItem*>{});
    });
}

TSummaryEngine::~TSummaryEngine()
{
    Uninitialize();
}

void TSummaryEngine::Init()
{
    FLocked = false;
    FSummaryThread = nullptr;
    FClean = false;
    ClearWidgets();
    FInitialized = true;
}

void TSummaryEngine::Uninitialize()
{
    FInitialized = false;
    Reset();
    FStartFillTimer->stop();
    FCurCodeIdList.clear();
    FCurAggrCodeIdList.clear();
    FCurFolderCodeIdList.clear();
    FCurScriptPathCache.clear();
    FCurScriptPathCodeIds.clear();
    CurSelectedItems.clear();
}

void TSummaryEngine::WaitForThread(int sleepMs)
{
    while (FSummaryThread) {
        QThread::msleep(sleepMs);
        FLoop->processEvents(QEventLoop::AllEvents);
    }
}

void TSummaryEngine::Reset()
{
    FStartFillTimer->stop();
    if (FSummaryThread) {
        FSummaryThread->Terminate();
        WaitForThread(10);
    }
    ClearWidgets();
}

bool TSummaryEngine::FillPending() const
{
    return FStartFillTimer->isActive();
}

void TSummaryEngine::Fill(const std::function<QList<ISummaryItem*>()>& ATreeSelection)
{
    Reset();
    FTreeSelection = ATreeSelection;
    if (!CurSelectedItems.isEmpty())
        FStartFillTimer->start();
    else
        FillWidgets(FTreeSelection ? FTreeSelection() : QList<ISummaryItem*>{});
}

void TSummaryEngine::SetLocked(bool ALocked, const std::function<QList<ISummaryItem*>()>& ATreeSelection)
{
    const bool was = FLocked;
    FLocked = ALocked;
    if (was && !ALocked && !CurSelectedItems.isEmpty())
        Fill(ATreeSelection);
}

void TSummaryEngine::DoExternalFill(TAnalysisDatabase* ADatabase, const QList<ISummaryItem*>& ATreeSelection)
{
    Database = ADatabase;
    WaitForThread(1);
    FLocked = true;
    FillWidgets(ATreeSelection);
    WaitForThread(1);
}

void TSummaryEngine::ClearWidgets()
{
    if (FClean)
        return;
    FRawData.ClearForWidgets();
    FProblems = TProblems{};
    FLast = TLastFigures{};
    FClean = true;
}

// --- the selection walk ----------------------------------------------------------

void TSummaryEngine::FillWidgets(const QList<ISummaryItem*>& ATreeSelection)
{
    ClearWidgets();
    if (!Database)
        return;
    TWidgetGroups groups = RequestedGroups;
    FRawData.Project_ScriptCount = 0;
    FRawData.Project_FolderCount = 0;
    FClean = false;
    QStringList text;
    QList<ISummaryItem*> distinctScripts;
    QSet<ISummaryItem*> distinctSet;
    FCurCodeIdList.clear();
    FCurAggrCodeIdList.clear();
    FCurFolderCodeIdList.clear();
    FCurScriptPathCache.clear();
    FCurScriptPathCodeIds.clear();
    if (!FLocked || CurSelectedItems.isEmpty())
        CurSelectedItems = ATreeSelection;
    std::array<int, ScriptStatusCount> statuses{};
    FHaveAnalyzedScripts = false;
    FQTrendScope = ssUnknown;
    const QSet<ISummaryItem*> selected(CurSelectedItems.cbegin(), CurSelectedItems.cend());

    auto pathOf = [](ISummaryItem* item) {
        // The top level only for an item without parent.
        QString p = item->FullPath();
        if (item->Parent()) {
            const int cut = p.indexOf(QLatin1Char('\\'));
            p = cut < 0 ? QString() : p.mid(cut);
        }
        if (p.startsWith(QLatin1Char('\\')))
            p.remove(0, 1);
        return p;
    };
    auto addScript = [&](ISummaryItem* item, bool direct) {
        FCurCodeIdList << item->CodeID();
        FCurScriptPathCache << item->FullPath();
        FCurScriptPathCodeIds << item->CodeID();
        if (!distinctSet.contains(item)) {
            distinctSet.insert(item);
            distinctScripts << item;
        }
        if (direct && item->Parent() && !selected.contains(item->Parent())) {
            QString p = pathOf(item);
            if (!ShowFileExtensions) {
                const int slash = p.lastIndexOf(QLatin1Char('\\'));
                const int dot = p.lastIndexOf(QLatin1Char('.'));
                if (dot > slash + 1)
                    p.truncate(dot);
            }
            text << HTMLEscape(p, true);
        }
    };
    auto addAggregate = [&](ISummaryItem* item) {
        FCurAggrCodeIdList << item->CodeID();
        FCurScriptPathCache << item->FullPath();
        FCurScriptPathCodeIds << item->CodeID();
    };
    std::function<void(ISummaryItem*)> collect = [&](ISummaryItem* item) {
        if (item->HasProjectItem() && IsContainerKind(item->Kind()))
            ++FRawData.Project_FolderCount;
        for (int i = 0; i < item->ChildCount(); ++i) {
            ISummaryItem* c = item->Child(i);
            if (c->FilterHidden() || c->Deleted())
                continue;
            const TSQLItemType k = c->Kind();
            if (IsContainerKind(k))
                collect(c);
            if (IsScriptKind(k))
                addScript(c, false);
            else if (IsAggregateKind(k))
                addAggregate(c);
            else if (IsFolderLikeKind(k))
                FCurFolderCodeIdList << c->CodeID();
        }
    };

    for (ISummaryItem* item : std::as_const(CurSelectedItems)) {
        const TSQLItemType k = item->HasProjectItem() ? item->Kind() : itUnknown;
        if (k == itProject)
            FQTrendScope = ssProject;
        else if (IsFolderLikeKind(k) && FQTrendScope == ssUnknown)
            FQTrendScope = ssFolder;
        else if (IsScriptKind(k) && FQTrendScope == ssUnknown)
            FQTrendScope = ssScript;
        else if (FQTrendScope != ssProject)
            FQTrendScope = ssMixed;
        if (k == itRecycleBin || item->Deleted())
            continue;
        if (IsContainerKind(k) || !item->HasProjectItem()) {
            collect(item);
            if (!item->Parent() || !selected.contains(item->Parent()))
                text << HTMLEscape(pathOf(item) + QStringLiteral("\\*"), true);
        }
        if (IsScriptKind(k))
            addScript(item, true);
        else if (IsAggregateKind(k))
            addAggregate(item);
        else if (IsFolderLikeKind(k) || k == itProject)
            FCurFolderCodeIdList << item->CodeID();
    }
    // Statuses once per distinct script: a script reached twice is one script.
    for (ISummaryItem* s : std::as_const(distinctScripts)) {
        TSQLItemStatus st = s->CodeStatus();
        if (st == isWarning)
            st = isOK;
        else if (st == isPreprocessorError)
            st = isError;
        else if (st == isNotAvail || st == isUndefined)
            st = isNew;
        if (int(st) >= 0 && int(st) < ScriptStatusCount) {
            ++statuses[std::size_t(st)];
            if (st == isOK || st == isError || st == isModified)
                FHaveAnalyzedScripts = true;
        }
    }
    FRawData.Project_TreeSelection = HTMLUnescape(text.join(QStringLiteral("; ")));
    FRawData.Project_ScriptCount = int(distinctScripts.size());
    FRawData.Project_ScriptStatuses = statuses;
    StartSummaryThread(groups);
}

void TSummaryEngine::StartSummaryThread(const TWidgetGroups& AGroups)
{
    if (!FInitialized || !Database || QCoreApplication::closingDown())
        return;
    TSummaryThreadParams p;
    p.DB = &Database->_DB;
    p.ProjectID = ProjectID;
    p.CodeIDList = FCurCodeIdList;
    p.AggrCodeIDList = FCurAggrCodeIdList;
    p.FolderCodeIDList = FCurFolderCodeIdList;
    p.ScriptPathCache = FCurScriptPathCache;
    p.ScriptPathCodeIDs = FCurScriptPathCodeIds;
    p.Groups = AGroups;
    p.QTrendScope = FQTrendScope;
    p.QTrendPeriod = QTrendPeriod;
    p.Options = Options;
    p.ShowFileExtensions = ShowFileExtensions;
    // The worker's own copy: writing to it must not move the engine's records.
    p.Sorts = SummarySorts;
    p.Sorts.detach();
    p.RawData = &FRawData;
    p.QTrend = &FQTrend;
    auto* t = new TSummaryThread(p, FForward.get(), FContext.get());
    t->BeforeQuery = BeforeQuery;
    FSummaryThread = t;
    QObject::connect(t, &QThread::finished, FContext.get(), [this, t] {
        if (FSummaryThread == t)
            SummaryThreadTerminate();
        t->wait();
        delete t;
    }, Qt::QueuedConnection);
    t->start();
}

TSummarySort* TSummaryEngine::FindSummarySort(const QString& AName)
{
    for (TSummarySort& s : SummarySorts)
        if (s.Name == AName)
            return &s;
    return nullptr;
}

void TSummaryEngine::SummaryThreadTerminate()
{
    if (!FSummaryThread)
        return;
    FSummaryThread = nullptr;
    if (Sink)
        Sink->FillEnded();
}

} // namespace tw
