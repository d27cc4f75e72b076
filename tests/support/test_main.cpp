#include <gtest/gtest.h>
#include <algorithm>
#include <QCoreApplication>
#include <sys/resource.h>

#include "support/TestSupport.h"

int main(int argc, char** argv)
{
    // The walks recurse once per level of the code; the programs give them a
    // large stack, and the tests let the main thread's stack grow as far.
    rlimit rl{};
    const rlim_t want = rlim_t(100) << 20;
    if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < want) {
        rl.rlim_cur = rl.rlim_max == RLIM_INFINITY ? want : std::min(want, rl.rlim_max);
        setrlimit(RLIMIT_STACK, &rl);
    }
    // Keep every test away from the real user's folders.
    twtest::prepareTestProcess();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
