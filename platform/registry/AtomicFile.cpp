#include "platform/registry/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace reg {

namespace {

std::mutex& hookMutex()
{
    static std::mutex m;
    return m;
}

WriteStageHook& hookSlot()
{
    static WriteStageHook hook;
    return hook;
}

void callHook(WriteStage stage, const QString& temp)
{
    WriteStageHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = hookSlot();
    }
    if (hook)
        hook(stage, temp);
}

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

QString sysError(const QString& what, const QString& path, int err)
{
    return QStringLiteral("%1 \"%2\": %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err)));
}

mode_t processUmask()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
    }
    return 022;
}

} // namespace

bool makePrivateFolders(const QString& dir, QString* error)
{
    QStringList missing;
    for (QString d = QDir::cleanPath(QFileInfo(dir).absoluteFilePath()); !QFileInfo::exists(d);) {
        missing.prepend(d);
        const QString up = QFileInfo(d).absolutePath();
        if (up == d)
            break;
        d = up;
    }
    for (const QString& m : missing) {
        if (::mkdir(QFile::encodeName(m).constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = sysError(QStringLiteral("Cannot create folder"), m, errno);
            return false;
        }
    }
    return true;
}

void setWriteStageHook(WriteStageHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    hookSlot() = std::move(hook);
}

bool writeFileAtomically(const QString& path, const QByteArray& data, int mode, QString* error)
{
    QFileInfo fi(path);
    if (fi.isSymLink() && !fi.canonicalFilePath().isEmpty())
        fi = QFileInfo(fi.canonicalFilePath());
    const QString dir = fi.absolutePath();
    if (mode < 0) {
        struct stat st {};
        if (::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) == 0)
            mode = static_cast<int>(st.st_mode & 07777);
        else
            mode = static_cast<int>(0666 & ~processUmask());
    }
    if (!makePrivateFolders(dir, error))
        return false;

    QByteArray tmpl = QFile::encodeName(fi.absoluteFilePath()) + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpl.data()); // O_CREAT|O_EXCL, mode 0600
    if (fd < 0) {
        if (error)
            *error = sysError(QStringLiteral("Cannot create temporary file for"), path, errno);
        return false;
    }
    const QString tempPath = QFile::decodeName(tmpl);
    auto fail = [&](const QString& what, int err) {
        ::close(fd);
        ::unlink(tmpl.constData());
        if (error)
            *error = sysError(what, path, err);
        return false;
    };
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0)
        return fail(QStringLiteral("Cannot set mode of"), errno);

    const qsizetype half = data.size() / 2;
    if (!writeAll(fd, data.constData(), half))
        return fail(QStringLiteral("Cannot write"), errno);
    callHook(WriteStage::TempPartlyWritten, tempPath);
    if (!writeAll(fd, data.constData() + half, data.size() - half))
        return fail(QStringLiteral("Cannot write"), errno);
    if (::fsync(fd) != 0)
        return fail(QStringLiteral("Cannot flush"), errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpl.constData());
        if (error)
            *error = sysError(QStringLiteral("Cannot write"), path, err);
        return false;
    }
    callHook(WriteStage::TempWritten, tempPath);
    if (::rename(tmpl.constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0) {
        const int err = errno;
        ::unlink(tmpl.constData());
        if (error)
            *error = sysError(QStringLiteral("Cannot replace"), path, err);
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

QStringList leftoverTempFiles(const QString& path)
{
    const QFileInfo fi(path);
    QStringList out;
    const QDir d(fi.absolutePath());
    const QStringList names =
        d.entryList({fi.fileName() + QStringLiteral(".tmp-??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : names)
        out << d.absoluteFilePath(n);
    return out;
}

} // namespace reg
