#include "analysisrun/AnalysisLog.h"

#include "app/AppFileRoutines.h"
#include "app/GlobalsProject.h"
#include "app/XMLIni.h"
#include "common/TextUtils.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/DateTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace tw {

namespace {

const QString kLogPrefix = QStringLiteral("Tarnwell Project Analysis");

struct TFileRec {
    QString Path;
    QDateTime Time;
};

QList<TFileRec> collectLogFiles(const QString& AFolder)
{
    QList<TFileRec> list;
    const QDir dir(AFolder);
    if (AFolder.isEmpty() || !dir.exists())
        return list;
    const QFileInfoList entries =
        dir.entryInfoList({kLogPrefix + QStringLiteral("*.log")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries)
        list.append({dir.filePath(e.fileName()), e.lastModified()});
    std::stable_sort(list.begin(), list.end(), [](const TFileRec& a, const TFileRec& b) { return a.Time < b.Time; });
    return list;
}

} // namespace

TAnalysisLogSettings TAnalysisLogSettings::FromRegistry()
{
    TAnalysisLogSettings s;
    try {
        reg::Registry r;
        if (!r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Analysis\\Log")))
            return s;
        if (r.ValueExists(QStringLiteral("CreateNew")))
            s.CreateNew = r.ReadBool(QStringLiteral("CreateNew"));
        if (r.ValueExists(QStringLiteral("FileNumberLimit")))
            s.FileNumberLimit = r.ReadInteger(QStringLiteral("FileNumberLimit"));
        if (r.ValueExists(QStringLiteral("FileSizeLimit")))
            s.FileSizeLimit = r.ReadInteger(QStringLiteral("FileSizeLimit"));
        if (r.ValueExists(QStringLiteral("SizeLimitUnits")))
            s.SizeLimitUnits = r.ReadString(QStringLiteral("SizeLimitUnits"));
        if (r.ValueExists(QStringLiteral("EraseFirst")))
            s.EraseFirst = r.ReadBool(QStringLiteral("EraseFirst"));
    } catch (const rtl::Exception&) {
        // A value of another kind: the defaults for the rest.
    }
    return s;
}

qint64 TAnalysisLogSettings::SizeLimitBytes() const
{
    const qint64 n = FileSizeLimit;
    if (SizeLimitUnits == QLatin1String("MB"))
        return n * 1048576;
    if (SizeLimitUnits == QLatin1String("GB"))
        return n * 1073741824;
    return n * 1024;
}

QString AnalysisLogFileName(const QString& AFolder, const QDateTime& AStarted, bool ACreateNew)
{
    const QString name = ACreateNew
                             ? kLogPrefix + QLatin1Char(' ') + AStarted.toString(QStringLiteral("yyyyMMdd HHmmss"))
                             : kLogPrefix;
    return QDir(AFolder).filePath(name + QStringLiteral(".log"));
}

QString TProjectAnalysisLog::GetLastLogFileName(const QString& AFolder)
{
    const QList<TFileRec> list = collectLogFiles(AFolder);
    return list.isEmpty() ? QString() : list.last().Path;
}

void TProjectAnalysisLog::RemoveOutdatedLogs(const QString& AFolder, int ALimit)
{
    if (ALimit <= 0)
        return;
    QList<TFileRec> list = collectLogFiles(AFolder);
    // Room for the run's new file: one fewer than the limit remains.
    while (!list.isEmpty() && list.size() >= ALimit) {
        if (QFileInfo::exists(list.first().Path))
            QFile::remove(list.first().Path);
        list.removeFirst();
    }
}

QString AnalysisLogsHistoryFile()
{
    QString folder = GetUserDataFolder();
    if (folder.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        folder = (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : xdg) +
                 QStringLiteral("/Tarnwell");
    }
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("AnalysisLogsHistory.xml"));
}

void RegisterAnalysisLog(const QString& AHistoryFile, const QString& ALogFile, const QString& AProjectFile)
{
    const QFileInfo log(ALogFile);
    qint64 size = 0;
    QDateTime time = QDateTime::currentDateTime();
    QFile f(ALogFile);
    if (f.open(QIODevice::ReadOnly)) {
        size = f.size();
        time = log.lastModified().toLocalTime();
    }
    const QString companion = log.path() + QLatin1Char('/') + log.completeBaseName();
    if (QFileInfo(companion).isDir())
        size += GetFolderSize(companion);
    const QString stamp =
        QString::number(rtl::QDateTimeToDateTime(time), 'g', 15).replace(QLatin1Char('.'), QLatin1Char('~'));
    TXMLIni ini(AHistoryFile);
    const QString section = ALogFile;
    ini.WriteString(section, QStringLiteral("FileName"), ALogFile);
    ini.WriteString(section, QStringLiteral("FileSize"), QString::number(size));
    ini.WriteString(section, QStringLiteral("FileDateTime"), stamp);
    ini.WriteBool(section, QStringLiteral("FileDeleted"), false);
    ini.WriteString(section, QStringLiteral("ProjectName"), QFileInfo(AProjectFile).completeBaseName());
    ini.WriteString(section, QStringLiteral("Title"), log.fileName());
    ini.WriteBool(section, QStringLiteral("HideItem"), false);
    ini.Save();
}

ComPtr<IDebugLog>& RunLog()
{
    static ComPtr<IDebugLog> log;
    return log;
}

QString OpenRunLog(const QString& ALogFolder, const TAnalysisLogSettings& ASettings, const QString& AProjectFile,
                   const QString& AHistoryFile, const QString& ADateTimeFormat)
{
    QDir().mkpath(ALogFolder);
    QString fileName;
    qint64 limit = 0;
    if (ASettings.CreateNew) {
        TProjectAnalysisLog::RemoveOutdatedLogs(ALogFolder, ASettings.FileNumberLimit);
        fileName = AnalysisLogFileName(ALogFolder, QDateTime::currentDateTime(), true);
    } else {
        fileName = AnalysisLogFileName(ALogFolder, QDateTime(), false);
        limit = ASettings.SizeLimitBytes();
    }
    ComPtr<IDebugLog> log = NewDebugLog(fileName, llInfo, TLogTypes{ltFile});
    // The shared file is emptied before the run when asked (the log service's erase works here).
    if (!ASettings.CreateNew && ASettings.EraseFirst && QFileInfo::exists(fileName))
        log->EraseLogFile(fileName);
    log->SetMaxSize(limit);
    if (!ADateTimeFormat.trimmed().isEmpty())
        log->SetDateTimeFormat(ADateTimeFormat);
    RunLog() = log;
    if (!AHistoryFile.isEmpty())
        RegisterAnalysisLog(AHistoryFile, fileName, AProjectFile);
    return fileName;
}

void WriteAnalysisLog(TLogLevel ALevel, const QString& AText)
{
    if (RunLog())
        RunLog()->Log(ALevel, AText);
}

QString ProcessMemoryText()
{
    quint64 bytes = 0;
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) {
                bytes = line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
                break;
            }
    }
    if (bytes == 0)
        return QStringLiteral(" (Memory: unable to retrieve memory usage structure)");
    return QStringLiteral(" (Memory: %1 bytes, %2)")
        .arg(bytes)
        .arg(FormatByteSize(bytes, 2, {QStringLiteral("Bytes"), QStringLiteral("KB"), QStringLiteral("MB"),
                                       QStringLiteral("GB")}));
}

} // namespace tw
