#pragma once
// The POSIX forms of the renderer's kernel objects: a shared-memory record
// and named semaphores standing in for auto-reset events. Both outlive a
// killed process, so every owner unlinks its names, and a survivor unlinks
// the names of a dead peer.
#include "plotop/PlotoperatorAgentData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>


namespace tw::plotipc {

// Milliseconds of a monotonic clock, wrapping like a 32-bit tick count.
uint32_t TickCount();
inline uint32_t TicksSince(uint32_t start) { return TickCount() - start; }
void SleepMs(uint32_t ms);

class SharedRecord {
public:
    ~SharedRecord();
    SharedRecord(const SharedRecord&) = delete;
    SharedRecord& operator=(const SharedRecord&) = delete;

    // A new object (O_CREAT|O_EXCL, mode 0600), sized and zero-filled.
    static std::unique_ptr<SharedRecord> Create(const std::string& name, int* error = nullptr);
    // An existing object; refused unless it belongs to this user and has the record's size.
    static std::unique_ptr<SharedRecord> Open(const std::string& name, int* error = nullptr);

    TPlotoperatorAgentDataRec* data() const { return m_data; }
    const std::string& name() const { return m_name; }

private:
    SharedRecord() = default;
    std::string m_name;
    int m_fd = -1;
    TPlotoperatorAgentDataRec* m_data = nullptr;
};

class NamedEvent {
public:
    enum WaitResult { Signaled, TimedOut, Interrupted, Failed };

    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    // A new, unsignalled event (O_CREAT|O_EXCL, mode 0600).
    static std::unique_ptr<NamedEvent> Create(const std::string& name, int* error = nullptr);
    // An existing event of this user.
    static std::unique_ptr<NamedEvent> Open(const std::string& name, int* error = nullptr);

    // Holds at most one wake-up, as an auto-reset event does.
    bool Signal();
    // One wait of at most `ms`; a signal delivered to the process gives Interrupted.
    WaitResult Wait(uint32_t ms);
    // Drops a wake-up left over from an earlier exchange.
    void Drain();

private:
    NamedEvent() = default;
    void* m_sem = nullptr;   // sem_t*
};

bool UnlinkSharedRecord(const std::string& name);
bool UnlinkEvent(const std::string& name);
// Paths under /dev/shm of the objects, for unlinking from a signal handler.
std::string SharedRecordPath(const std::string& name);
std::string EventPath(const std::string& name);

// Private bytes (Private_Clean + Private_Dirty) of a process; 0 when unreadable.
uint32_t PrivateMemoryUsage(pid_t pid = 0);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(const std::u16string& text);
std::u16string FromUtf8(const std::string& text);

// Pids of renderer objects of this user left behind by dead processes; their
// names are unlinked. Returns how many names were removed.
int SweepStaleObjects();

} // namespace tw::plotipc
