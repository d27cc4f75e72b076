#pragma once
// The cross-process lock of the usage log: a 16-byte POSIX shared-memory
// object shared by every instance that runs from the same folder. The holder
// field names the holding process by id and start time, so a holder that has
// ended (or whose id was reused) is told from a live one without asking it.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tw {

#pragma pack(push, 1)
struct TUsageLogLock {
    std::uint8_t Flag;        // 0: free, 1: taken
    std::uint8_t Padding[3];
    std::uint32_t Waiting;    // processes waiting for the lock, so a releaser lets one in
    std::uint64_t Holder;     // (pid << 32) | low 32 bits of its start time; 0 when free
};
#pragma pack(pop)
static_assert(sizeof(TUsageLogLock) == 16, "the lock keeps its 16-byte layout");
static_assert(offsetof(TUsageLogLock, Waiting) == 4);
static_assert(offsetof(TUsageLogLock, Holder) == 8);

// "/" + the folder with every "/" and ":" removed, in upper case.
QString UsageLogLockName(const QString& folder);
// Opens (or creates 0600 and zeroes) the object named after the executable's
// folder, or after SetUsageLogLockFolder's; nothing when open. Raises EOSError.
void OpenUsageLogLock();
void CloseUsageLogLock();
bool UsageLogLockOpen();
// For tests: the folder the name is made from (empty: the executable's).
void SetUsageLogLockFolder(const QString& folder);
QString UsageLogLockObjectName();

// This process as a holder.
std::uint64_t UsageLockSelf();
// Whether the holder's process still runs (id and start time); never blocks.
bool UsageLockHolderAlive(std::uint64_t holder);

// Waits for the lock and takes it: false at once when this process holds it,
// false after about ten times 500 ms on a live holder; a dead holder's lock is
// taken over in the same atomic step that takes a free one.
bool TakeUsageLogLock();
// Releases the lock when this process holds it.
void ReleaseUsageLogLock();
bool UsageLogLockHeldBySelf();
// For tests: the sleep between liveness checks (default 500 ms).
void SetUsageLockSleepMs(int ms);

} // namespace tw
