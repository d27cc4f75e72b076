#include "plsql/tree/TreeState.h"
#include "plsql/tree/Node.h"
#include <vector>

namespace tw {

namespace {
thread_local TParseTreeState* tCurrent = nullptr;
}

TParseTreeState& TreeState()
{
    if (tCurrent)
        return *tCurrent;
    // A thread without an analysis of its own gets a default state of its own.
    thread_local TParseTreeState fallback;
    return fallback;
}

TParseTreeState* InstalledTreeState()
{
    return tCurrent;
}

TParseTreeStateScope::TParseTreeStateScope(TParseTreeState& state) : FPrevious(tCurrent)
{
    tCurrent = &state;
}

TParseTreeStateScope::~TParseTreeStateScope()
{
    tCurrent = FPrevious;
}

TParseTreeState::TParseTreeState()
    : DefaultOptions(DefaultOptionRec()),
      CurrentOptions(&DefaultOptions),
      ObjectDeclList(std::make_unique<TItemList>()),
      ExceptionDeclList(std::make_unique<TItemList>()),
      CompDeclList(std::make_unique<TItemList>()),
      ParamList(std::make_unique<TItemList>())
{
}

TParseTreeState::~TParseTreeState()
{
    // Nodes still tracked belong to a parse that never ended; the registry only
    // forgets them, since their owners may outlive this state.
    FTracking = false;
    ForgetLiveNodes();
    ClearHalsteadLists();
}

void TParseTreeState::ReportFactoryFailure(const char* className, const QString& detail)
{
    TreeIncomplete = true;
    QString msg = QStringLiteral("internal error building ") + QString::fromLatin1(className);
    if (!detail.isEmpty())
        msg += QStringLiteral(": ") + detail;
    FactoryFailures.append(msg);
    if (Host)
        Host->ParserError(msg);
}

void TParseTreeState::BeginTreeBuild()
{
    ForgetLiveNodes();
    FTracking = true;
}

void TParseTreeState::ForgetLiveNodes()
{
    for (TSTNode* n = FLiveHead; n;) {
        TSTNode* next = n->FLiveNext;
        n->FLiveOwner = nullptr;
        n->FLivePrev = n->FLiveNext = nullptr;
        n = next;
    }
    FLiveHead = nullptr;
    FLiveCount = 0;
}

int TParseTreeState::EndTreeBuild(TSTNode* keep)
{
    FTracking = false;
    std::vector<TSTNode*> orphans;
    for (TSTNode* n = FLiveHead; n; n = n->FLiveNext)
        if (n != keep && !n->FAdopted)
            orphans.push_back(n);
    // Freeing an orphan frees what it adopted; those were never orphans, and an
    // adopted node is never the child of two owners, so nothing is freed twice.
    ForgetLiveNodes();
    FreedClasses.clear();
    for (TSTNode* n : orphans) {
        if (RecordFreedClasses)
            FreedClasses.append(QString::fromLatin1(n->ClassName()));
        delete n;
    }
    return static_cast<int>(orphans.size());
}

void TParseTreeState::NodeCreated(TSTNode* n)
{
    if (!FTracking || n->FLiveOwner)
        return;
    n->FLiveOwner = this;
    n->FLivePrev = nullptr;
    n->FLiveNext = FLiveHead;
    if (FLiveHead)
        FLiveHead->FLivePrev = n;
    FLiveHead = n;
    ++FLiveCount;
}

void TParseTreeState::NodeDestroyed(TSTNode* n)
{
    if (n->FLiveOwner != this)
        return;
    if (n->FLivePrev)
        n->FLivePrev->FLiveNext = n->FLiveNext;
    else
        FLiveHead = n->FLiveNext;
    if (n->FLiveNext)
        n->FLiveNext->FLivePrev = n->FLivePrev;
    n->FLiveOwner = nullptr;
    n->FLivePrev = n->FLiveNext = nullptr;
    --FLiveCount;
}

void TParseTreeState::ClearWalkStacks()
{
    NameStack.Clear();
    FOCStack.Clear();
    ProcDeclStack.Clear();
    BlockNodeStack.Clear();
    SemanticStack.Clear();
}

void TParseTreeState::ClearHalsteadLists()
{
    for (auto& l : OperatorLists)
        l.Clear();
}

} // namespace tw
