#include "app/FreeDiskSpaceHandler.h"

#include "common/AppMessages.h"
#include "common/LangText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tw {

namespace {

std::atomic<TOutOfFreeDiskSpaceHandler::FreeSpaceQuery> g_query{nullptr};
thread_local int t_lastError = 0;

const QString kOutOfSpace = QStringLiteral("There is not enough space on the disk.\t");
const QString kQuestion = QStringLiteral(
    "<html>There is not enough space on the disk \"%s\" - at least %dMB are required.<br>"
    "Please clear space on your disk, and click \"Retry\" to continue generation.<br>"
    "Click \"Cancel\" to cancel generation.</html>\t");

// The nearest folder of the path that exists.
QString existingAncestor(const QString& path)
{
    QString p = QDir::cleanPath(path);
    while (!p.isEmpty() && !QFileInfo::exists(p)) {
        const QString parent = QFileInfo(p).path();
        if (parent == p)
            break;
        p = parent;
    }
    return p;
}

qint64 fileSystemFreeSpace(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return TOutOfFreeDiskSpaceHandler::kUnknownFreeSpace;
    struct statvfs st;
    if (::statvfs(QFile::encodeName(existingAncestor(path)).constData(), &st) != 0)
        return TOutOfFreeDiskSpaceHandler::kUnknownFreeSpace;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

// Shows the question on the main thread and waits for the answer. The
// headless presenter answers at once on any thread, so unattended runs
// never wait for a user who is not there.
int askRetry(const QString& text)
{
    auto show = [&] { return AppMessageBox(text, mtConfirmation, mbCancelRetry); };
    QCoreApplication* app = QCoreApplication::instance();
    const bool headless = dynamic_cast<HeadlessMessagePresenter*>(&messagePresenter()) != nullptr;
    if (headless || !app || QThread::currentThread() == app->thread())
        return show();
    int answer = mrCancel;
    QMetaObject::invokeMethod(app, [&] { answer = show(); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

void TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(FreeSpaceQuery query) { g_query = query; }

qint64 TOutOfFreeDiskSpaceHandler::GetDiskFreeSpace(const QString& path)
{
    const FreeSpaceQuery q = g_query.load();
    return q ? q(path) : fileSystemFreeSpace(path);
}

QString TOutOfFreeDiskSpaceHandler::DriveOfPath(const QString& path)
{
    QString p = existingAncestor(path);
    struct stat st;
    if (p.isEmpty() || ::stat(QFile::encodeName(p).constData(), &st) != 0)
        return QFileInfo(path).path();
    const dev_t dev = st.st_dev;
    for (;;) {
        const QString parent = QFileInfo(p).path();
        struct stat pst;
        if (parent == p || ::stat(QFile::encodeName(parent).constData(), &pst) != 0 || pst.st_dev != dev)
            return p;
        p = parent;
    }
}

void TOutOfFreeDiskSpaceHandler::RaiseOutOfFreeDiskSpaceException()
{
    throw EOutOfFreeDiskSpaceException(PickLangText(kOutOfSpace));
}

void TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(const QString& path, qint64 required)
{
    const qint64 need = required + kSafetyMargin;
    for (;;) {
        const qint64 free = GetDiskFreeSpace(path);
        if (free >= need)
            return;
        const QString text = PickLangTextFmt(kQuestion, QVariantList{DriveOfPath(path), need / 1048576});
        if (askRetry(text) != mrRetry)
            RaiseOutOfFreeDiskSpaceException();
    }
}

bool TOutOfFreeDiskSpaceFileHandler::CopyFile(const QString& source, const QString& target, bool failIfExists)
{
    t_lastError = 0;
    const QFileInfo src(source);
    TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(target, src.exists() ? src.size() : 0);
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        t_lastError = errno;
        return false;
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    const int out = ::open(QFile::encodeName(target).constData(), flags, 0666);
    if (out < 0) {
        t_lastError = errno;
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            t_lastError = errno;
            ok = false;
            break;
        }
        for (ssize_t off = 0; off < n;) {
            const ssize_t w = ::write(out, buf + off, size_t(n - off));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                t_lastError = errno;
                ok = false;
                break;
            }
            off += w;
        }
        if (!ok)
            break;
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        t_lastError = errno;
        ok = false;
    }
    if (!ok && IsDiskFullLastError())
        TOutOfFreeDiskSpaceHandler::RaiseOutOfFreeDiskSpaceException();
    return ok;
}

bool TOutOfFreeDiskSpaceFileHandler::IsDiskFullLastError() const
{
    return t_lastError == ENOSPC || t_lastError == EDQUOT;
}

void TOutOfFreeDiskSpaceFileHandler::CheckFreeSpaceForDiagrams(const QString& path)
{
    TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(path, TOutOfFreeDiskSpaceHandler::kSafetyMargin);
}

TOutOfFreeDiskSpaceFileHandler& GetOutOfFreeDiskSpaceFileHandler()
{
    static TOutOfFreeDiskSpaceFileHandler handler;
    return handler;
}

qint64 GetFileSizeByName(const QString& fileName)
{
    const QFileInfo fi(fileName);
    const QFileInfoList found = QDir(fi.path()).entryInfoList({fi.fileName()}, QDir::Files | QDir::Hidden);
    return found.isEmpty() ? 0 : found.first().size();
}

} // namespace tw
