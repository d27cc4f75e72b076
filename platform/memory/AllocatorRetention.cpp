#include "platform/memory/AllocatorRetention.h"

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <vector>

// jemalloc's control call; nil when the program allocates through another malloc.
extern "C" int mallctl(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen)
    __attribute__((weak));

namespace tw {

namespace {

std::mutex gLock;
int gHolders = 0;
// The decay times the arenas had before the first holder, restored by the last.
std::vector<std::pair<long, long>> gSaved;

unsigned arenaCount()
{
    unsigned n = 0;
    size_t len = sizeof(n);
    return mallctl("arenas.narenas", &n, &len, nullptr, 0) == 0 ? n : 0;
}

bool exchangeDecay(unsigned AArena, const char* AKind, long ANew, long* AOld)
{
    char name[64];
    std::snprintf(name, sizeof(name), "arena.%u.%s_decay_ms", AArena, AKind);
    ssize_t value = ANew;
    ssize_t old = 0;
    size_t len = sizeof(old);
    if (mallctl(name, &old, &len, &value, sizeof(value)) != 0)
        return false;
    if (AOld)
        *AOld = long(old);
    return true;
}

} // namespace

bool TAllocatorRetention::Supported()
{
    return mallctl != nullptr && arenaCount() > 0;
}

TAllocatorRetention::TAllocatorRetention()
{
    if (!mallctl)
        return;
    std::lock_guard<std::mutex> guard(gLock);
    if (gHolders++ > 0)
        return;
    gSaved.clear();
    const unsigned n = arenaCount();
    for (unsigned i = 0; i < n; ++i) {
        long dirty = 0, muzzy = 0;
        if (!exchangeDecay(i, "dirty", -1, &dirty))
            dirty = -2;  // an arena not in use: nothing to restore
        if (!exchangeDecay(i, "muzzy", -1, &muzzy))
            muzzy = -2;
        gSaved.emplace_back(dirty, muzzy);
    }
}

TAllocatorRetention::~TAllocatorRetention()
{
    if (!mallctl)
        return;
    std::lock_guard<std::mutex> guard(gLock);
    if (--gHolders > 0)
        return;
    for (unsigned i = 0; i < gSaved.size(); ++i) {
        if (gSaved[i].first != -2)
            exchangeDecay(i, "dirty", gSaved[i].first, nullptr);
        if (gSaved[i].second != -2)
            exchangeDecay(i, "muzzy", gSaved[i].second, nullptr);
    }
    gSaved.clear();
    // 4096: every arena.
    mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
}

} // namespace tw
