#pragma once

namespace tw {

// While one is alive, memory freed by the program stays with the allocator for
// the next allocation instead of going back to the system page by page: an
// analysis frees and makes again hundreds of megabytes of nodes per script, and
// each page given back was a fault and a zeroed page when it came back. The
// last one to go hands back what the allocator kept. Without jemalloc (the
// sanitizer builds, the test programs) it does nothing.
class TAllocatorRetention {
public:
    TAllocatorRetention();
    ~TAllocatorRetention();
    TAllocatorRetention(const TAllocatorRetention&) = delete;
    TAllocatorRetention& operator=(const TAllocatorRetention&) = delete;

    // True when the program's allocator takes the setting.
    static bool Supported();
};

} // namespace tw
