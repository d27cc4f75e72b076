#include "platform/shm/SharedMapData.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

std::mutex g_mutex;
TSharedMapData* g_view = nullptr;
QString g_name;

[[noreturn]] void raiseOS(int err)
{
    throw EOSError(QString::fromLocal8Bit(std::strerror(err)), err);
}

int createExclusive(const QByteArray& name)
{
    return ::shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// Closes the block when the process ends normally, so that its name goes too.
struct Closer {
    ~Closer() { CloseSharedMapData(); }
};

} // namespace

QString SharedMapDataBaseName()
{
    return QStringLiteral("/QkSharedMapData") + QString::number(::getpid());
}

void OpenSharedMapData()
{
    static Closer closer;
    std::lock_guard lock(g_mutex);
    if (g_view)
        return;
    QByteArray name = SharedMapDataBaseName().toLatin1();
    int fd = createExclusive(name);
    if (fd < 0 && errno == EEXIST) {
        // Left by a killed process that had our identifier: ours to remove.
        // An object of another user stays (the folder is sticky), and we
        // take a name of our own instead of opening it.
        struct stat st {};
        const int probe = ::shm_open(name.constData(), O_RDONLY | O_CLOEXEC, 0);
        const bool ours = probe >= 0 && ::fstat(probe, &st) == 0 && st.st_uid == ::geteuid();
        if (probe >= 0)
            ::close(probe);
        if (ours && ::shm_unlink(name.constData()) == 0)
            fd = createExclusive(name);
        for (int attempt = 0; fd < 0 && errno == EEXIST && attempt < 100; ++attempt) {
            name = (SharedMapDataBaseName() + QLatin1Char('.')
                    + QString::number(QRandomGenerator::global()->generate(), 16))
                       .toLatin1();
            fd = createExclusive(name);
        }
    }
    if (fd < 0)
        raiseOS(errno);
    if (::ftruncate(fd, sizeof(TSharedMapData)) != 0) {
        const int err = errno;
        ::close(fd);
        ::shm_unlink(name.constData());
        raiseOS(err);
    }
    void* p = ::mmap(nullptr, sizeof(TSharedMapData), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int err = errno;
    ::close(fd);
    if (p == MAP_FAILED) {
        ::shm_unlink(name.constData());
        raiseOS(err);
    }
    g_view = static_cast<TSharedMapData*>(p);
    g_name = QString::fromLatin1(name);
}

void CloseSharedMapData()
{
    std::lock_guard lock(g_mutex);
    if (!g_view)
        return;
    ::munmap(g_view, sizeof(TSharedMapData));
    ::shm_unlink(g_name.toLatin1().constData());
    g_view = nullptr;
    g_name.clear();
}

TSharedMapData* SharedMapData()
{
    std::lock_guard lock(g_mutex);
    return g_view;
}

QString SharedMapDataName()
{
    std::lock_guard lock(g_mutex);
    return g_name;
}

} // namespace tw
