#include "platform/memory/AllocatorRetention.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sys/types.h>

extern "C" int mallctl(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen)
    __attribute__((weak));

namespace {

long decayOf(const char* AName)
{
    ssize_t v = 0;
    size_t len = sizeof(v);
    return mallctl(AName, &v, &len, nullptr, 0) == 0 ? long(v) : -100;
}

} // namespace

// Nested holders keep the memory until the outermost one goes, which puts the
// program's own decay times back (the desktop program must give memory back
// between analyses).
TEST(AllocatorRetention, HoldsWhileAliveAndRestoresAfterTheOutermost)
{
    if (!tw::TAllocatorRetention::Supported())
        GTEST_SKIP() << "the program does not allocate through jemalloc";
    const long dirty = decayOf("arena.0.dirty_decay_ms");
    const long muzzy = decayOf("arena.0.muzzy_decay_ms");
    ASSERT_GE(dirty, 0);
    {
        const tw::TAllocatorRetention outer;
        EXPECT_EQ(decayOf("arena.0.dirty_decay_ms"), -1);
        EXPECT_EQ(decayOf("arena.0.muzzy_decay_ms"), -1);
        {
            const tw::TAllocatorRetention inner;
        }
        EXPECT_EQ(decayOf("arena.0.dirty_decay_ms"), -1);
    }
    EXPECT_EQ(decayOf("arena.0.dirty_decay_ms"), dirty);
    EXPECT_EQ(decayOf("arena.0.muzzy_decay_ms"), muzzy);
}
