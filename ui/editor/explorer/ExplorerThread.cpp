// The outline thread: one run takes the queued changes, re-parses the
// innermost structure around each and merges it into the view, or rebuilds
// the view from a whole parse.
#include "ui/editor/explorer/CodeExplorer.h"
#include "ui/editor/text/EditorText.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace tw {

using D_ = TExplorerNodeData;
static D_* D(const TTree* n) { return TOutlineWorkTree::D(n); }

TExplorerThread::TExplorerThread(TCodeExplorerModel* owner, bool firstStart) : m_owner(owner), m_firstStart(firstStart)
{
    m_settings.ObjectBodyEditor = owner->ObjectBodyEditor();
    m_settings.RecognizeCondDefines = owner->RecogizeCondDefines;
}

TExplorerThread::~TExplorerThread() = default;

// A blocking call on the owner's thread; directly when already there.
void TExplorerThread::Synchronize(const std::function<void()>& f)
{
    TCodeExplorerModel* o = m_owner.data();
    if (!o)
        return;
    if (QThread::currentThread() == o->thread())
        f();
    else
        QMetaObject::invokeMethod(o, f, Qt::BlockingQueuedConnection);
}

bool TExplorerThread::waitForDrag()
{
    for (;;) {
        bool dragging = false;
        Synchronize([&] { dragging = m_owner && m_owner->View().Dragging(); });
        if (!dragging || terminatedFlag() || QThread::currentThread() != this)
            return !terminatedFlag();
        QThread::msleep(10);
    }
}

void TExplorerThread::Execute()
{
    TCodeExplorerModel* o = m_owner.data();
    if (!o || terminatedFlag() || o->QueueEmpty())
        return;
    if (o->OnWaitForCodeInsightThread)
        Synchronize([o] {
            if (o->OnWaitForCodeInsightThread)
                o->OnWaitForCodeInsightThread();
        });
    Synchronize([this, o] {
        m_settings.SortMode = o->SortMode;
        m_settings.FirstStart = m_firstStart;
        m_settings.DBObjectType = o->FDBObjectType;
        m_settings.DBObjectOwner = o->FDBObjectOwner;
        m_settings.DBObjectName = o->FDBObjectName;
        m_settings.DBObjectValid = o->FDBObjectValid;
        m_settings.DBObjectNoCreateClause = o->FDBObjectNoCreateClause;
    });
    m_tree = std::make_unique<TOutlineWorkTree>(m_settings);
    if (!m_firstStart)
        Synchronize([this] { SnapshotView(); });
    bool rebuild = false;
    bool inProcess;
    {
        QMutexLocker l(&o->Lock());
        inProcess = o->InProcessing;
        if (!inProcess && m_settings.ObjectBodyEditor)
            o->InProcessing = true;
    }
    if (m_settings.ObjectBodyEditor && !inProcess) {
        while (!o->QueueEmpty()) {
            if (terminatedFlag()) {
                o->InProcessing = false;
                m_tree.reset();
                return;
            }
            TSynEditChange change;
            {
                QMutexLocker l(&o->Lock());
                if (o->m_queue.isEmpty())
                    break;
                change = o->m_queue.first();
            }
            m_processEditor = change.SynEdit;
            Synchronize([this] { FetchEditorLines(); });
            const QList<TSqlLineTokenizer::RangeState> ranges = TSqlLineTokenizer::LineStartStates(m_processLines);
            TTree* under = nullptr;
            int from = change.LinesFrom, to = change.LinesTo;
            TOutlineViewNode* screen = nullptr;
            {
                QMutexLocker l(&o->Lock());
                // FindRootChangedNode takes the entry from the queue.
                if (!FindRootChangedNode(under, from, to, screen) || !screen)
                    rebuild = true;
            }
            TOutlineRecognizer rec(*m_tree, m_processEditor, m_processLines, ranges,
                                   [this] { return terminatedFlag(); });
            int line = from, pos = 1;
            rec.ParseBlock(under, from, to, line, pos);
            if (m_firstStart) {
                rebuild = true;
            } else if (!rebuild && under && screen) {
                m_mergeDeleted = screen;
                if (waitForDrag())
                    Synchronize([this] { MergeIntoView(); });
            } else {
                rebuild = true;
            }
        }
        o->InProcessing = false;
        o->HasInvalidStructures = m_tree->HasInvalid();
    }
    D(m_tree->Root())->ExpandNode = true;
    if (rebuild && waitForDrag())
        Synchronize([this] { RebuildView(); });
    m_tree.reset();
}

void TExplorerThread::FetchEditorLines()
{
    m_processLines = m_processEditor ? m_processEditor->Lines() : QStringList();
    if (m_processLines.isEmpty())
        m_processLines << QString();
}

void TExplorerThread::SnapshotView()
{
    TOutlineViewModel& v = m_owner->View();
    TOutlineViewNode* first = v.First();
    D(m_tree->Root())->ScreenNode = first;
    if (!first)
        return;
    std::function<void(TOutlineViewNode*, TTree*)> copy = [&](TOutlineViewNode* vn, TTree* wn) {
        for (int i = 0; i < vn->Count(); ++i) {
            TOutlineViewNode* c = vn->Child(i);
            TExplorerNodeData empty;
            TTree* w = m_tree->AddCopy(wn, c->Text(), c->Data() ? *c->Data() : empty);
            D(w)->ImageIndex = c->ImageIndex();
            D(w)->ExpandNode = c->Expanded();
            D(w)->ScreenNode = c;
            copy(c, w);
        }
    };
    copy(first, m_tree->Root());
}

bool TExplorerThread::FindRootChangedNode(TTree*& parseUnder, int& from, int& to, TOutlineViewNode*& screenNode)
{
    TCodeExplorerModel* o = m_owner.data();
    TTree* node = m_tree->Root();
    const int cFrom = o->m_queue.first().LinesFrom;
    const int cTo = o->m_queue.first().LinesTo;
    for (bool found = true; found;) {
        found = false;
        for (TTree* c = node->GetFirstChild(); c; c = c->GetNextSibling()) {
            const D_* d = D(c);
            if (!d->IncUpdatable || d->Invalid())
                continue;
            if (d->ObjectType == ttUnknown ||
                (d->SynEdit == m_processEditor && d->LinesFrom <= cFrom && d->LinesTo >= cTo)) {
                node = c;
                found = true;
                break;
            }
        }
    }
    o->m_queue.removeFirst();
    if (D(node)->ObjectType != ttUnknown) {
        from = D(node)->LinesFrom;
        to = D(node)->LinesTo;
        screenNode = D(node)->ScreenNode;
        parseUnder = node->Parent();
        delete node;
        return true;
    }
    TTree* root = m_tree->Root();
    while (TTree* c = root->GetFirstChild())
        delete c;
    from = 0;
    to = int(m_processLines.size()) - 1;
    screenNode = nullptr;
    parseUnder = root;
    return false;
}

void TExplorerThread::applyViewNodeState(TTree* work, TOutlineViewNode* view)
{
    view->SetImageIndex(D(work)->ImageIndex);
    if (D(work)->ExpandNode)
        view->SetExpanded(true);
    D(work)->ScreenNode = view;
    TOutlineViewNode* p = view->Parent();
    if (p && p->Level() <= 1 && !p->Expanded() && p->Data() &&
        (p->Data()->StructureType == stRoot || p->Data()->StructureType == stStructure))
        p->SetExpanded(true);
}

void TExplorerThread::addViewChildren(TTree* work, TOutlineViewNode* view)
{
    TOutlineViewModel& v = m_owner->View();
    for (TTree* c = work->GetFirstChild(); c; c = c->GetNextSibling()) {
        TOutlineViewNode* n = v.AddChild(view, c->Text());
        auto d = std::make_unique<TExplorerNodeData>();
        CopyNodeData(*D(c), *d);
        d->ImageIndex = D(c)->ImageIndex;
        d->SetInvalid(D(c)->RawInvalid());
        n->SetData(std::move(d));
        applyViewNodeState(c, n);
        addViewChildren(c, n);
    }
}

void TExplorerThread::MergeIntoView()
{
    TOutlineViewModel& v = m_owner->View();
    v.BeginUpdate();
    bool wasExpanded = false;
    if (m_mergeDeleted) {
        wasExpanded = m_mergeDeleted->Expanded();
        v.Delete(m_mergeDeleted);
        m_mergeDeleted = nullptr;
    }
    // The first working node without a view node, depth first through shown nodes.
    std::function<TTree*(TTree*)> firstUnshown = [&](TTree* n) -> TTree* {
        for (TTree* c = n->GetFirstChild(); c; c = c->GetNextSibling()) {
            if (!D(c)->ScreenNode)
                return c;
            if (TTree* f = firstUnshown(c))
                return f;
        }
        return nullptr;
    };
    while (TTree* w = firstUnshown(m_tree->Root())) {
        TTree* prev = w->GetPrevSibling();
        TOutlineViewNode* parentView = D(w->Parent())->ScreenNode;
        TOutlineViewNode* n;
        if (!prev || !D(prev)->ScreenNode) {
            n = v.AddChildFirst(parentView, w->Text());
        } else if (TOutlineViewNode* s = D(prev)->ScreenNode->NextSibling()) {
            n = v.Insert(s, w->Text());
        } else {
            n = v.AddChild(D(prev)->ScreenNode->Parent(), w->Text());
        }
        auto d = std::make_unique<TExplorerNodeData>();
        CopyNodeData(*D(w), *d);
        d->ImageIndex = D(w)->ImageIndex;
        d->SetInvalid(D(w)->RawInvalid());
        n->SetData(std::move(d));
        applyViewNodeState(w, n);
        addViewChildren(w, n);
        if (wasExpanded)
            n->SetExpanded(true);
    }
    v.EndUpdate();
}

void TExplorerThread::RebuildView()
{
    TOutlineViewModel& v = m_owner->View();
    v.BeginUpdate();
    v.Clear();
    std::function<void(TTree*, TOutlineViewNode*)> add = [&](TTree* w, TOutlineViewNode* parent) {
        TOutlineViewNode* n = v.AddChild(parent, w->Text());
        auto d = std::make_unique<TExplorerNodeData>();
        CopyNodeData(*D(w), *d);
        d->ImageIndex = D(w)->ImageIndex;
        // The view keeps the recognizer's mark, so that the frame can draw it.
        d->SetInvalid(D(w)->RawInvalid());
        n->SetData(std::move(d));
        n->SetImageIndex(D(w)->ImageIndex);
        if (D(w)->ExpandNode)
            n->SetExpanded(true);
        if (parent && parent->Level() <= 1 && parent->Data() &&
            (parent->Data()->StructureType == stRoot || parent->Data()->StructureType == stStructure))
            parent->SetExpanded(true);
        for (TTree* c = w->GetFirstChild(); c; c = c->GetNextSibling())
            add(c, n);
    };
    add(m_tree->Root(), nullptr);
    v.EndUpdate();
}

// ---- the model's side ----

TCodeExplorerModel::TCodeExplorerModel(QObject* parent) : QObject(parent)
{
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(2000);
    connect(&m_changeTimer, &QTimer::timeout, this, [this] { StartBackgroundRun(); });
}

TCodeExplorerModel::~TCodeExplorerModel()
{
    BreakThread();
}

void TCodeExplorerModel::AddChangeToQueue(const IEditorText* editor, int changeType, int linesFrom, int linesTo)
{
    if (queueChange(editor, changeType, linesFrom, linesTo))
        m_changeTimer.start();
}

bool TCodeExplorerModel::queueChange(const IEditorText* editor, int changeType, int linesFrom, int linesTo)
{
    if (!Active && !InitializedHidden)
        return false;
    {
        QMutexLocker l(&m_lock);
        bool found = false;
        for (TSynEditChange& c : m_queue)
            if (c.SynEdit == editor) {
                c.LinesFrom = qMin(c.LinesFrom, linesFrom);
                c.LinesTo = qMax(c.LinesTo, linesTo);
                found = true;
                break;
            }
        if (!found)
            m_queue.append({editor, changeType, linesFrom, linesTo});
    }
    return true;
}

QList<TSynEditChange> TCodeExplorerModel::ChangesQueue() const
{
    QMutexLocker l(&m_lock);
    return m_queue;
}

bool TCodeExplorerModel::QueueEmpty() const
{
    QMutexLocker l(&m_lock);
    return m_queue.isEmpty();
}

bool TCodeExplorerModel::TakeFirstChange(TSynEditChange& c)
{
    QMutexLocker l(&m_lock);
    if (m_queue.isEmpty())
        return false;
    c = m_queue.takeFirst();
    return true;
}

void TCodeExplorerModel::FirstStart()
{
    BreakThread();
    if (m_objectBody && QueueEmpty())
        queueChange(m_objectBody, 2, 0, qMax(0, m_objectBody->LineCount() - 1));
    m_changeTimer.stop();
    TExplorerThread t(this, true);
    t.Execute();
}

void TCodeExplorerModel::StartBackgroundRun()
{
    if (m_thread)
        return; // one run at a time; the queue waits for the next tick
    DataChanged = true;
    m_thread = new TExplorerThread(this, false);
    connect(m_thread, &QThread::finished, this, [this] { onThreadTerminated(); });
    m_thread->start(QThread::HighPriority);
}

void TCodeExplorerModel::onThreadTerminated()
{
    if (m_thread) {
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    // Changes queued while the run merged wait for the next pause.
    if (!QueueEmpty() && !m_changeTimer.isActive())
        m_changeTimer.start();
    if (OnThreadFinished)
        OnThreadFinished();
}

void TCodeExplorerModel::WaitForThread()
{
    while (m_thread && !m_thread->wait(10))
        QCoreApplication::processEvents(); // its synchronised steps run here
    if (m_thread) {
        m_thread->disconnect(this);
        onThreadTerminated();
    }
}

void TCodeExplorerModel::BreakThread()
{
    if (m_thread)
        m_thread->requestInterruption();
    WaitForThread();
}

} // namespace tw
