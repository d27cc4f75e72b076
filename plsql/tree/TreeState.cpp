#include "plsql/tree/TreeState.h"
#include "plsql/tree/Node.h"
#include <vector>

namespace tw {

thread_local constinit TParseTreeState* gCurrentTreeState = nullptr;

namespace {
// The builds running on this thread, innermost last; a node made by one may be
// freed while another state is installed.
thread_local std::vector<TParseTreeState*> tTracking;
}

TParseTreeState& FallbackTreeState()
{
    // A thread without an analysis of its own gets a default state of its own.
    thread_local TParseTreeState fallback;
    return fallback;
}

TParseTreeState* InstalledTreeState()
{
    return gCurrentTreeState;
}

TParseTreeStateScope::TParseTreeStateScope(TParseTreeState& state) : FPrevious(gCurrentTreeState)
{
    gCurrentTreeState = &state;
}

TParseTreeStateScope::~TParseTreeStateScope()
{
    gCurrentTreeState = FPrevious;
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
    std::erase(tTracking, this);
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
    tTracking.push_back(this);
}

void TParseTreeState::ForgetLiveNodes()
{
    for (TSTNode* n : FLive)
        if (n)
            n->FLiveIndex = 0;
    ClearLiveList();
}

void TParseTreeState::ClearLiveList()
{
    FLive.clear();
    FLive.shrink_to_fit();
    FLiveCount = 0;
}

void TParseTreeState::ForgetAdoptedLiveNodes()
{
    size_t kept = 0;
    for (TSTNode* n : FLive) {
        if (!n)
            continue;
        if (n->FAdopted) {
            n->FLiveIndex = 0;
            continue;
        }
        FLive[kept++] = n;
        n->FLiveIndex = uint32_t(kept);
    }
    FLive.resize(kept);
    FLiveCount = int(kept);
    if (FLive.capacity() > 4 * kept + 1024)
        FLive.shrink_to_fit();
}

int TParseTreeState::EndTreeBuild(TSTNode* keep)
{
    FTracking = false;
    std::erase(tTracking, this);
    std::vector<TSTNode*> orphans;
    // The newest first, as they were always freed; the same pass forgets each
    // node's place, one touch of every node of a large tree instead of two.
    for (auto it = FLive.rbegin(); it != FLive.rend(); ++it)
        if (TSTNode* n = *it) {
            n->FLiveIndex = 0;
            if (n != keep && !n->FAdopted)
                orphans.push_back(n);
        }
    ClearLiveList();
    // Freeing an orphan frees what it adopted; those were never orphans, and an
    // adopted node is never the child of two owners, so nothing is freed twice.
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
    if (!FTracking || n->FLiveIndex)
        return;
    FLive.push_back(n);
    n->FLiveIndex = uint32_t(FLive.size());
    ++FLiveCount;
}

void TParseTreeState::NodeDestroyed(TSTNode* n)
{
    const size_t i = n->FLiveIndex;
    if (!i)
        return;
    n->FLiveIndex = 0;
    for (auto it = tTracking.rbegin(); it != tTracking.rend(); ++it) {
        TParseTreeState* s = *it;
        if (i <= s->FLive.size() && s->FLive[i - 1] == n) {
            s->FLive[i - 1] = nullptr;
            --s->FLiveCount;
            return;
        }
    }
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
