#include "platform/instance_notify/InstanceNotify.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tw {

namespace {

constexpr quint32 kMagic = 0x54574e31; // "TWN1"

struct Frame {
    quint32 Magic;
    quint32 Msg;
    qint64 WParam;
    qint64 LParam;
};

QMutex g_folderLock;
QString g_folder;
std::atomic<int> g_counter{0};

bool fillAddress(const QString& path, sockaddr_un& addr)
{
    const QByteArray p = QFile::encodeName(path);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (size_t(p.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    return true;
}

QString safeClass(const QString& className)
{
    QString s;
    for (QChar c : className)
        s += c.isLetterOrNumber() || c == u'_' ? c : QChar(u'_');
    return s;
}

} // namespace

QString InstanceWindowFolder()
{
    QString folder;
    {
        QMutexLocker lock(&g_folderLock);
        folder = g_folder;
    }
    if (folder.isEmpty()) {
        // The session's runtime folder; without one a folder of our own in /tmp.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        folder = runtime.isEmpty() ? QDir::tempPath() + QStringLiteral("/tarnwell-windows-") + QString::number(getuid())
                                   : runtime + QStringLiteral("/tarnwell-windows");
    }
    QDir().mkpath(folder);
    const QByteArray f = QFile::encodeName(folder);
    struct stat st {};
    // A folder in /tmp made by someone else (or a link) is not ours to use.
    if (::lstat(f.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    ::chmod(f.constData(), 0700);
    return folder;
}

void SetInstanceWindowFolder(const QString& folder)
{
    QMutexLocker lock(&g_folderLock);
    g_folder = folder;
}

TInstanceWindow::TInstanceWindow(const QString& className, Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
    m_name = QStringLiteral("%1-%2-%3").arg(safeClass(className)).arg(getpid()).arg(++g_counter);
    const QString folder = InstanceWindowFolder();
    if (folder.isEmpty())
        return;
    m_path = folder + u'/' + m_name;
    sockaddr_un addr{};
    if (!fillAddress(m_path, addr))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    ::unlink(addr.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return;
    }
    ::chmod(addr.sun_path, 0600);
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readPending(); });
}

TInstanceWindow::~TInstanceWindow()
{
    if (m_fd >= 0) {
        delete m_notifier;
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

void TInstanceWindow::readPending()
{
    for (;;) {
        Frame f{};
        const ssize_t n = ::recv(m_fd, &f, sizeof f, 0);
        if (n < 0)
            return; // EAGAIN: nothing more
        // Anything but one whole frame of ours is dropped.
        if (n == ssize_t(sizeof f) && f.Magic == kMagic && m_handler)
            m_handler(f.Msg, f.WParam, f.LParam);
    }
}

int PostToInstanceWindows(const QString& className, quint32 msg, qint64 wParam, qint64 lParam,
                          const QString& except)
{
    const QString folder = InstanceWindowFolder();
    if (folder.isEmpty())
        return 0;
    const QStringList names =
        QDir(folder).entryList({safeClass(className) + QStringLiteral("-*")}, QDir::System | QDir::Files);
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    const Frame f{kMagic, msg, wParam, lParam};
    int delivered = 0;
    for (const QString& name : names) {
        if (name == except)
            continue;
        sockaddr_un addr{};
        if (!fillAddress(folder + u'/' + name, addr))
            continue;
        if (::sendto(fd, &f, sizeof f, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&addr), sizeof addr)
            == ssize_t(sizeof f))
            ++delivered;
        else if (errno == ECONNREFUSED || errno == ENOENT)
            ::unlink(addr.sun_path); // its window ended without removing it
    }
    ::close(fd);
    return delivered;
}

} // namespace tw
