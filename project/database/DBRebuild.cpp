#include "project/database/DBRebuild.h"

#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "project/database/ProjectDBServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <zip.h>

#include <chrono>
#include <future>

namespace tw {

namespace {

std::function<qint64(const QString&)>& freeSpaceProbe()
{
    static std::function<qint64(const QString&)> p;
    return p;
}

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The mount point that holds the path, shown as "the disk".
QString mountPointOf(const QString& path)
{
    QString current = QFileInfo(path).absolutePath();
    struct stat st {};
    if (stat(QFile::encodeName(current).constData(), &st) != 0)
        return current;
    const dev_t dev = st.st_dev;
    for (;;) {
        const QString parent = QDir::cleanPath(current + QStringLiteral("/.."));
        if (parent == current)
            return current;
        struct stat ps {};
        if (stat(QFile::encodeName(parent).constData(), &ps) != 0 || ps.st_dev != dev)
            return current;
        current = parent;
    }
}

} // namespace

QString TProjectDBRebuildAux::GetSourceDBFilename(const TASQLite3DB& ASourceDB)
{
    return ASourceDB.FileName();
}

QString TProjectDBRebuildAux::GetBackupFilename(const TASQLite3DB& ASourceDB)
{
    return GetSourceDBFilename(ASourceDB) + QStringLiteral(".7z");
}

qint64 TProjectDBRebuildAux::FreeDiskSpaceNeeded(const QString& AProjectDBFileName)
{
    return QFileInfo(AProjectDBFileName).size() * 2;
}

qint64 TProjectDBRebuildAux::GetFreeDiskSpace(const QString& APath)
{
    if (freeSpaceProbe())
        return freeSpaceProbe()(APath);
    struct statvfs vfs {};
    const QString dir = QFileInfo(APath).isDir() ? APath : QFileInfo(APath).absolutePath();
    if (statvfs(QFile::encodeName(dir).constData(), &vfs) != 0)
        return 2147483647;
    return qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
}

void TProjectDBRebuildAux::SetFreeDiskSpaceProbe(std::function<qint64(const QString&)> probe)
{
    freeSpaceProbe() = std::move(probe);
}

bool TProjectDBRebuildAux::CheckFreeDiskSpaceNeeded(const QString& APath)
{
    const qint64 needed = FreeDiskSpaceNeeded(APath);
    while (GetFreeDiskSpace(APath) < needed) {
        const qint64 mb = std::max<qint64>(1, needed / 1048576);
        const QString text = PickLangTextFmt(
            QStringLiteral("<html>There is not enough space on the disk \"%s\" - at least %dMB are required.<br>Please "
                           "clear space on your disk, and click \"Retry\" to continue optimization.<br>Click \"Cancel\" "
                           "to cancel optimization.\t"),
            {mountPointOf(APath), mb});
        if (!ProjectDBServices().AskRetry(text))
            return false;
    }
    return true;
}

int TProjectDBRebuildAux::ProgressPct() const
{
    const qint64 backupMs = m_backupMs;
    const qint64 start = m_compactStart;
    if (backupMs == 0 || start == 0)
        return m_progress;
    const qint64 elapsed = nowMs() - start;
    return int(std::min<qint64>(99, 50 + elapsed * 50 / (2 * backupMs)));
}

void TProjectDBRebuildAux::backup(const QString& file, const QString& archive)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!za)
        throw EASQLite3Error(QStringLiteral("Cannot create the archive %1").arg(archive));
    m_archiveTotal = QFileInfo(file).size();
    zip_register_progress_callback_with_state(
        za, 0.01,
        [](zip_t*, double done, void* self) {
            auto* me = static_cast<TProjectDBRebuildAux*>(self);
            if (me->m_archiveTotal > 0)
                me->m_progress = int(done * 50);
        },
        nullptr, this);
    QStringList entries{file};
    // Work another connection still holds in the journal belongs to the backup too.
    const QString wal = file + QStringLiteral("-wal");
    if (QFileInfo(wal).size() > 0)
        entries << wal;
    for (const QString& e : entries) {
        zip_source_t* src = zip_source_file(za, QFile::encodeName(e).constData(), 0, -1);
        if (!src || zip_file_add(za, QFileInfo(e).fileName().toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            zip_discard(za);
            throw EASQLite3Error(QStringLiteral("Cannot add %1 to the archive").arg(e));
        }
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        throw EASQLite3Error(QStringLiteral("Cannot write the archive %1").arg(archive));
    }
}

void TProjectDBRebuildAux::rebuild(const TASQLite3DB& source)
{
    const qint64 started = nowMs();
    const QString file = GetSourceDBFilename(source);
    const QString archive = GetBackupFilename(source);
    if (QFileInfo::exists(archive)) {
        m_result = TRebuildResult::FailureBackupAlreadyExists;
        return;
    }
    TASQLite3DB second;
    second.DefaultDir = source.DefaultDir;
    second.DefaultExt = source.DefaultExt;
    second.Database = source.Database;
    second.CharacterEncoding = source.CharacterEncoding;
    second.BusyTimeout = source.BusyTimeout;
    second.Open();
    // Moves committed work out of the journal, so the archived file holds it.
    sqlite3_exec(second.Handle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    backup(file, archive);
    m_backupMs = std::max<qint64>(1, nowMs() - started);
    m_compactStart = nowMs();
    second.ExecSQL(QStringLiteral("VACUUM"));
    second.Close();
    m_result = TRebuildResult::Success;
}

TProjectDBRebuildAux::TRebuildResult TProjectDBRebuildAux::Optimize(TASQLite3DB& ASourceDB)
{
    m_source = &ASourceDB;
    m_result = TRebuildResult::UnexpectedFailure;
    m_backupMs = 0;
    m_compactStart = 0;
    m_progress = 0;
    if (ASourceDB.Connected())
        ASourceDB.Close();
    auto task = std::async(std::launch::async, [this, &ASourceDB] {
        try {
            rebuild(ASourceDB);
        } catch (...) {
            m_result = TRebuildResult::UnexpectedFailure;
        }
    });
    while (task.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        ProjectDBServices().ProcessMessages();
        if (OnProgress)
            OnProgress(ProgressPct());
    }
    task.get();
    ASourceDB.Open();
    ASourceDB.StartTransaction();
    if (m_result == TRebuildResult::Success)
        QFile::remove(GetBackupFilename(ASourceDB));
    return m_result;
}

} // namespace tw
