// Stands in for the layout bridge in tests: sleeps, then reports failure.
#include <cstdlib>
#include <unistd.h>

extern "C" int e_make_graph(const char*, const char*, const char16_t*, const char*, const char*)
{
    const char* v = std::getenv("TW_TEST_BRIDGE_SLEEP_MS");
    const long ms = v ? std::atol(v) : 10000;
    usleep(useconds_t(ms) * 1000u);
    return 0;
}

extern "C" int recreateContext() { return 0; }
