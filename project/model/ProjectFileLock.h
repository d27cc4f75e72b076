#pragma once
// "Another instance has the project open": an advisory lock (flock) on a lock
// file beside the project file ("<file>.lock"). The project file itself is
// never opened for this: closing any descriptor of a live SQLite file drops
// the connection's POSIX locks.
#include <QString>

namespace tw {

class TProjectFileLock {
public:
    // Takes the lock without waiting. False when another open file
    // description holds it; true also when no lock file can be made there
    // (a folder without write access: nothing could change the project then).
    static bool TryAcquire(const QString& projectFile, TProjectFileLock*& lock);
    ~TProjectFileLock();
    TProjectFileLock(const TProjectFileLock&) = delete;
    TProjectFileLock& operator=(const TProjectFileLock&) = delete;

    static QString LockFileName(const QString& projectFile);

private:
    explicit TProjectFileLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace tw
