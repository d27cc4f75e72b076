#include "project/model/ProjectFileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw {

QString TProjectFileLock::LockFileName(const QString& projectFile)
{
    return projectFile + QStringLiteral(".lock");
}

bool TProjectFileLock::TryAcquire(const QString& projectFile, TProjectFileLock*& lock)
{
    lock = nullptr;
    const QByteArray path = QFile::encodeName(LockFileName(projectFile));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        return e != EWOULDBLOCK;
    }
    lock = new TProjectFileLock(fd);
    return true;
}

TProjectFileLock::~TProjectFileLock()
{
    // The lock file stays: removing it would let two instances lock two files.
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

} // namespace tw
