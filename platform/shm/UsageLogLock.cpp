#include "platform/shm/UsageLogLock.h"

#include "platform/shm/SharedMapData.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tw {

namespace {

std::mutex g_lock;
TUsageLogLock* g_block = nullptr;
QString g_folder;
QString g_openName;
int g_sleepMs = 500;

[[noreturn]] void raise(const QString& what)
{
    const int code = errno;
    throw EOSError(QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(code))), code);
}

// Field 22 of /proc/<pid>/stat: the start time in clock ticks since boot.
bool processStartTime(pid_t pid, std::uint64_t& start)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = f.readAll();
    const int close = s.lastIndexOf(')'); // the command name may hold blanks
    if (close < 0)
        return false;
    const QList<QByteArray> fields = s.mid(close + 2).split(' ');
    // fields[0] is field 3 (state); the start time is field 22.
    if (fields.size() < 20)
        return false;
    bool ok = false;
    start = fields[19].toULongLong(&ok);
    return ok;
}

std::uint64_t* holderWord()
{
    // The mapping is page aligned, so the field at offset 8 is aligned for atomics.
    return reinterpret_cast<std::uint64_t*>(reinterpret_cast<char*>(g_block) + 8);
}

} // namespace

QString UsageLogLockName(const QString& folder)
{
    QString s = folder;
    s.remove(u'/');
    s.remove(u':');
    s.remove(u'\\');
    return u'/' + s.toUpper();
}

void SetUsageLogLockFolder(const QString& folder)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_folder = folder;
}

QString UsageLogLockObjectName()
{
    std::lock_guard<std::mutex> g(g_lock);
    if (!g_openName.isEmpty())
        return g_openName;
    QString folder = g_folder;
    if (folder.isEmpty())
        folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // A name is one path component of at most NAME_MAX bytes.
    return UsageLogLockName(folder).left(200);
}

void OpenUsageLogLock()
{
    const QString name = UsageLogLockObjectName();
    std::lock_guard<std::mutex> g(g_lock);
    if (g_block)
        return;
    const QByteArray n = name.toLocal8Bit();
    bool created = false;
    int fd = ::shm_open(n.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        created = true;
        if (::ftruncate(fd, sizeof(TUsageLogLock)) != 0) {
            const int e = errno;
            ::close(fd);
            ::shm_unlink(n.constData());
            errno = e;
            raise(QStringLiteral("Cannot size the usage log lock %1").arg(name));
        }
    } else if (errno == EEXIST) {
        fd = ::shm_open(n.constData(), O_RDWR, 0600);
        if (fd < 0)
            raise(QStringLiteral("Cannot open the usage log lock %1").arg(name));
        struct stat st {};
        // Another user's object of that name is not ours to use.
        if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || st.st_size < off_t(sizeof(TUsageLogLock))) {
            ::close(fd);
            errno = EACCES;
            raise(QStringLiteral("Cannot use the usage log lock %1").arg(name));
        }
    } else {
        raise(QStringLiteral("Cannot create the usage log lock %1").arg(name));
    }
    void* p = ::mmap(nullptr, sizeof(TUsageLogLock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED)
        raise(QStringLiteral("Cannot map the usage log lock %1").arg(name));
    g_block = static_cast<TUsageLogLock*>(p);
    if (created)
        std::memset(g_block, 0, sizeof(TUsageLogLock)); // ftruncate zeroes too; said once more for the reader
    g_openName = name;
}

void CloseUsageLogLock()
{
    std::lock_guard<std::mutex> g(g_lock);
    if (!g_block)
        return;
    ::munmap(g_block, sizeof(TUsageLogLock));
    g_block = nullptr;
    g_openName.clear();
}

bool UsageLogLockOpen()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_block != nullptr;
}

std::uint64_t UsageLockSelf()
{
    static const std::uint64_t self = [] {
        std::uint64_t start = 0;
        processStartTime(::getpid(), start);
        return (std::uint64_t(std::uint32_t(::getpid())) << 32) | (start & 0xffffffffu);
    }();
    return self;
}

bool UsageLockHolderAlive(std::uint64_t holder)
{
    const pid_t pid = pid_t(holder >> 32);
    if (pid <= 0)
        return false;
    if (::kill(pid, 0) != 0 && errno != EPERM)
        return false;
    std::uint64_t start = 0;
    if (!processStartTime(pid, start))
        return false;
    return (start & 0xffffffffu) == (holder & 0xffffffffu); // a reused id is another process
}

void SetUsageLockSleepMs(int ms) { g_sleepMs = ms; }

bool UsageLogLockHeldBySelf()
{
    if (!UsageLogLockOpen())
        return false;
    return __atomic_load_n(holderWord(), __ATOMIC_ACQUIRE) == UsageLockSelf();
}

bool TakeUsageLogLock()
{
    if (!UsageLogLockOpen())
        return false;
    const std::uint64_t self = UsageLockSelf();
    std::uint64_t* word = holderWord();
    if (__atomic_load_n(word, __ATOMIC_ACQUIRE) == self)
        return false; // never wait for ourselves
    // Ten waits of 500 ms on a live holder; within a wait the lock is tried
    // again every few milliseconds, so a busy lock passes on at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(10 * g_sleepMs);
    bool counted = false;
    auto leave = [&] {
        if (counted)
            __atomic_sub_fetch(&g_block->Waiting, 1u, __ATOMIC_ACQ_REL);
    };
    for (;;) {
        std::uint64_t h = __atomic_load_n(word, __ATOMIC_ACQUIRE);
        if (h == 0 || !UsageLockHolderAlive(h)) {
            // Free, or its holder has gone: one compare-and-swap takes it.
            if (__atomic_compare_exchange_n(word, &h, self, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
                g_block->Flag = 1;
                leave();
                return true;
            }
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            leave();
            return false;
        }
        if (!counted) {
            __atomic_add_fetch(&g_block->Waiting, 1u, __ATOMIC_ACQ_REL);
            counted = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ReleaseUsageLogLock()
{
    if (!UsageLogLockOpen())
        return;
    std::uint64_t self = UsageLockSelf();
    if (__atomic_load_n(holderWord(), __ATOMIC_ACQUIRE) != self)
        return;
    g_block->Flag = 0;
    __atomic_compare_exchange_n(holderWord(), &self, std::uint64_t(0), false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
    // Someone waits: step aside long enough for one of them to take it.
    if (__atomic_load_n(&g_block->Waiting, __ATOMIC_ACQUIRE) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace tw
