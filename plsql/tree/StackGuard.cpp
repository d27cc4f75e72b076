#include "plsql/tree/StackGuard.h"
#include "plsql/tree/Node.h"

#include <malloc.h>
#include <pthread.h>
#include <exception>
#include <utility>
#include <vector>

namespace tw {

namespace {

// What one tree level may cost the walks: about 250 bytes measured on long
// chains, nested parentheses and nested IFs; the margin covers the measuring
// dumps that run inside a dump.
constexpr std::ptrdiff_t kBytesPerLevel = 2 * 1024;
// Left to the code that runs between guarded entries (libraries, formatting).
constexpr std::ptrdiff_t kReserve = 512 * 1024;

struct TStackBounds {
    char* low = nullptr;    // lowest usable address
    std::size_t size = 0;
};

TStackBounds currentStackBounds()
{
    thread_local TStackBounds bounds = [] {
        TStackBounds b;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* addr = nullptr;
            std::size_t size = 0;
            std::size_t guard = 0;
            if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr && size > 0) {
                pthread_attr_getguardsize(&attr, &guard);
                b.low = static_cast<char*>(addr) + guard;
                b.size = size;
            }
            pthread_attr_destroy(&attr);
        }
        return b;
    }();
    return bounds;
}

} // namespace

QString ExpressionTooDeepText(int ADepth)
{
    return QStringLiteral("Expression too deep: the code nests %1 levels, more than the analysis can follow")
        .arg(ADepth);
}

std::ptrdiff_t StackBytesLeft()
{
    const TStackBounds b = currentStackBounds();
    if (!b.low)
        return -1;
    char here = 0;
    return &here - b.low;
}

void CheckStackSpace()
{
    const std::ptrdiff_t left = StackBytesLeft();
    if (left >= 0 && left < kReserve / 2)
        throw EExpressionTooDeep(QStringLiteral("Expression too deep: the code nests deeper than the analysis can follow"));
}

int MaxWalkableTreeDepth()
{
    const std::ptrdiff_t left = StackBytesLeft();
    if (left < 0)
        return 2000;   // unknown bounds: what a default thread stack holds
    if (left <= kReserve)
        return 0;
    return int(std::min<std::ptrdiff_t>((left - kReserve) / kBytesPerLevel, 1 << 30));
}

void DisposeNode(TSTNode* ANode)
{
    thread_local int depth = 0;
    thread_local std::vector<TSTNode*> queued;
    if (!ANode)
        return;
    if (depth >= 16) {
        queued.push_back(ANode);
        return;
    }
    ++depth;
    delete ANode;
    if (depth == 1)
        while (!queued.empty()) {
            TSTNode* n = queued.back();
            queued.pop_back();
            delete n;
        }
    --depth;
}

namespace {

struct TLargeStackJob {
    const std::function<void()>* work;
    std::exception_ptr error;
};

void* runLargeStackJob(void* p)
{
    auto* job = static_cast<TLargeStackJob*>(p);
    try {
        (*job->work)();
    } catch (...) {
        job->error = std::current_exception();
    }
    return nullptr;
}

} // namespace

namespace {

// The caller only waits for the worker, so the worker shares the main heap:
// a thread of its own would grow its heap with a page-protect call per few
// pages (tens of thousands per script), and the main heap grows and gives
// back memory in large steps, so the next script reuses the pages.
void tuneHeapForAnalysis()
{
    static const bool once = [] {
        mallopt(M_ARENA_MAX, 1);
        mallopt(M_TOP_PAD, 16 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        return true;
    }();
    (void)once;
}

} // namespace

void RunWithLargeStack(const std::function<void()>& AWork, std::size_t AStackSize)
{
    tuneHeapForAnalysis();
    const TStackBounds b = currentStackBounds();
    if (b.low && b.size >= AStackSize / 2) {
        AWork();
        return;
    }
    TLargeStackJob job{&AWork, nullptr};
    pthread_attr_t attr;
    pthread_t thread;
    bool started = false;
    if (pthread_attr_init(&attr) == 0) {
        if (pthread_attr_setstacksize(&attr, AStackSize) == 0)
            started = pthread_create(&thread, &attr, runLargeStackJob, &job) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!started) {
        // No thread to be had: the work runs on this stack and its guards.
        AWork();
        return;
    }
    pthread_join(thread, nullptr);
    if (job.error)
        std::rethrow_exception(job.error);
}

} // namespace tw
