#pragma once
// The run logs of a project: their settings, names, the removal of outdated
// ones, the per-user history of logs, and the one log the latest run writes.
#include "app/DebugLog.h"

#include <QString>

namespace tw {

struct TAnalysisLogSettings {
    bool CreateNew = true;
    int FileNumberLimit = 10;
    int FileSizeLimit = 10;
    QString SizeLimitUnits = QStringLiteral("MB");
    bool EraseFirst = false;

    // The values under \Software\Tarnwell\Preferences\Analysis\Log, defaults where missing.
    static TAnalysisLogSettings FromRegistry();
    // The shared file's limit in bytes: "KB", "MB", "GB", anything else KB.
    qint64 SizeLimitBytes() const;
};

// "Tarnwell Project Analysis YYYYMMDD HHNNSS.log", or the shared name without CreateNew.
QString AnalysisLogFileName(const QString& AFolder, const QDateTime& AStarted, bool ACreateNew);

class TProjectAnalysisLog {
public:
    // The newest run log of the folder (latest last-write time), or "".
    static QString GetLastLogFileName(const QString& AFolder);
    // Deletes the oldest run logs until fewer than ALimit remain; nothing for ALimit <= 0.
    static void RemoveOutdatedLogs(const QString& AFolder, int ALimit);
};

// Writes the history section of one log file into the history file.
void RegisterAnalysisLog(const QString& AHistoryFile, const QString& ALogFile, const QString& AProjectFile);
// "AnalysisLogsHistory.xml" in the per-user data folder.
QString AnalysisLogsHistoryFile();

// The run's log: bound by OpenRunLog to the file of the latest run; empty before.
ComPtr<IDebugLog>& RunLog();
// Opens the log of a run starting now in the folder and registers it; the log file's name.
QString OpenRunLog(const QString& ALogFolder, const TAnalysisLogSettings& ASettings, const QString& AProjectFile,
                   const QString& AHistoryFile, const QString& ADateTimeFormat);
// One line into the run's log as it reads ("%" stays single); nothing before a run.
void WriteAnalysisLog(TLogLevel ALevel, const QString& AText);
// " (Memory: N bytes, X.XX MB)" of this process's resident set.
QString ProcessMemoryText();

} // namespace tw
