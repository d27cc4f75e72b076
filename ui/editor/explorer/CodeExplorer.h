#pragma once
// The code explorer without its window: the outline view model, the queue of
// editor changes, the background outline thread and the lookups the frame,
// Find Declaration and code insight ask of the outline.
#include "ui/editor/explorer/ExplorerParser.h"
#include "ui/editor/explorer/OutlineViewModel.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>

class QIODevice;

namespace tw {

class IEditorText;
class TCodeExplorerModel;

struct TSynEditChange {
    const IEditorText* SynEdit = nullptr;
    int ChangeType = 0; // 0 a line changed, 1 lines deleted, 2 lines inserted (or the whole text)
    int LinesFrom = 0;
    int LinesTo = 0;
};

class TExplorerThread : public QThread {
public:
    TExplorerThread(TCodeExplorerModel* owner, bool firstStart);
    ~TExplorerThread() override;
    // The run; a first start calls it directly on the main thread.
    void Execute();

protected:
    void run() override { Execute(); }

private:
    bool terminatedFlag() const { return isInterruptionRequested(); }
    void Synchronize(const std::function<void()>& f);
    void SnapshotView();
    void FetchEditorLines();
    bool FindRootChangedNode(TTree*& parseUnder, int& from, int& to, TOutlineViewNode*& screenNode);
    void MergeIntoView();
    void RebuildView();
    void addViewChildren(TTree* work, TOutlineViewNode* view);
    void applyViewNodeState(TTree* work, TOutlineViewNode* view);
    bool waitForDrag();

    QPointer<TCodeExplorerModel> m_owner;
    bool m_firstStart;
    TOutlineRunSettings m_settings;
    std::unique_ptr<TOutlineWorkTree> m_tree;
    TOutlineViewNode* m_mergeDeleted = nullptr;
    const IEditorText* m_processEditor = nullptr;
    QStringList m_processLines;
};

class TCodeExplorerModel : public QObject {
public:
    explicit TCodeExplorerModel(QObject* parent = nullptr);
    ~TCodeExplorerModel() override;

    TOutlineViewModel& View() { return m_view; }
    const TOutlineViewModel& View() const { return m_view; }

    // The editor whose text is outlined (the frame's bound editor).
    void SetObjectBodyEditor(IEditorText* e) { m_objectBody = e; }
    IEditorText* ObjectBodyEditor() const { return m_objectBody; }
    bool Active = true;
    bool InitializedHidden = false;
    bool RecogizeCondDefines = false;
    bool AutoLookup = true;
    // CODEEXPLORERSORT, read by the frame from the settings facade.
    int SortMode = 1;
    // The edited database object, from the owner's object-header request.
    TObjectType FDBObjectType = ttUnknown;
    QString FDBObjectOwner;
    QString FDBObjectName;
    bool FDBObjectValid = true;
    bool FDBObjectNoCreateClause = false;
    bool DataChanged = false;

    std::function<void()> OnWaitForCodeInsightThread;
    std::function<bool(TCodeExplorerModel*, IEditorText*, const QString&)> OnFindDeclaration;
    // Moves an editor to a node; the frame sets its own (with focus and scrolling).
    std::function<void(TOutlineViewNode*)> OnGoToNode;

    // ---- the change queue (main thread appends, the worker takes) ----
    void AddChangeToQueue(const IEditorText* editor, int changeType, int linesFrom, int linesTo);
    QList<TSynEditChange> ChangesQueue() const;
    bool QueueEmpty() const;
    bool TakeFirstChange(TSynEditChange& c);
    // The change timer's interval; the run starts when editing pauses this long.
    QTimer& ChangeTimer() { return m_changeTimer; }

    // Parses the whole bound editor text on the calling thread and rebuilds the view.
    void FirstStart();
    // What the change timer does: a background run with snapshot and merge.
    void StartBackgroundRun();
    bool ThreadRunning() const { return m_thread != nullptr; }
    // Asks the running thread to stop and waits for it.
    void BreakThread();
    void WaitForThread();

    std::atomic<bool> InProcessing{false};
    std::atomic<bool> HasInvalidStructures{false};
    // Serialises the queue and InProcessing between the two threads.
    QMutex& Lock() { return m_lock; }

    // Shifts node lines after ALine by AChange lines inserted (or deleted, negative).
    void ChangeNodesByLine(const IEditorText* ASynEdit, int ALine, int AChange);

    // ---- lookups ----
    TOutlineViewNode* FindNodeByLineAndPos(TOutlineViewNode* AParentNode, const IEditorText* ASynEdit, int ALine,
                                           int APos) const;
    TOutlineViewNode* FindObject(const QString& AObjectName, const IEditorText* ASynEdit,
                                 TExplorerStructureTypes AStructureTypes) const;
    TOutlineViewNode* FindObject(const QString& AObjectName, const IEditorText* ASynEdit,
                                 const QStringList& AParameters) const;
    TOutlineViewNode* FindObjectIn(TOutlineViewNode* ARootTreeNode, const QString& AObjectName,
                                   const IEditorText* ASynEdit, TExplorerStructureTypes AStructureTypes) const;
    QString FindStructureAndParamsByLine(int ALine, int APos, const IEditorText* ASynEdit, bool ABody,
                                         QStringList& AParameters, QString& AObjectName,
                                         TExplorerStructureType& AStructureType) const;
    bool FindStructureByParams(const QString& AObjectName, const QString& ARootObjectName, IEditorText* ASynEdit,
                               TExplorerStructureType AStructureType, const QStringList& AParameters);
    bool GetCurrentSubroutineName(const QString& AObjectOwner, const QString& AObjectName, QString& AName);
    void FindDeclarationAction(IEditorText* ASynEdit);
    bool DoOnFindDeclaration(IEditorText* AEditor, const QString& AWordAtCursor);
    // Selects the node at the caret when auto lookup is on or `force` is set.
    void Autolookup(const IEditorText* ASynEdit, bool force);
    void GoFromTreeNodeToSynEdit(TOutlineViewNode* node, IEditorText* editor);

    // ---- the outline stream ----
    void SaveToStream(QByteArray& AStream);
    void LoadFromStream(IEditorText* ASynEdit, const QByteArray& AStream);

    // Called on the main thread each time a background run has ended.
    std::function<void()> OnThreadFinished;

private:
    friend class TExplorerThread;
    void onThreadTerminated();
    bool queueChange(const IEditorText* editor, int changeType, int linesFrom, int linesTo);

    TOutlineViewModel m_view;
    IEditorText* m_objectBody = nullptr;
    mutable QMutex m_lock;
    QList<TSynEditChange> m_queue;
    QTimer m_changeTimer;
    TExplorerThread* m_thread = nullptr;
};

// The tree in stream records (see OutlineStream.cpp).
void SaveTreeToStreamBinary(const TOutlineViewModel& ATreeNodes, QIODevice& Stream, bool ASkipRoot);
// Throws rtl::Exception with the invalid-level or invalid-stream message.
void LoadTreeFromStreamBinary(TOutlineViewModel& ATreeNodes, const IEditorText* ASynEdit, QIODevice& Stream,
                              TObjectType dbObjectType = ttUnknown, bool dbObjectValid = true);

// The dotted name at the caret without a trailing ".".
QString GetNameAtCaret(const IEditorText& AEditor);

} // namespace tw
