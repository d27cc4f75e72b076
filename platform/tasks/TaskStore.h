#pragma once
// The store of scheduled tasks: one small INI file per task,
// $XDG_DATA_HOME/Tarnwell/Tasks/<task name>.job, holding what cron cannot:
// the program and its arguments, account, creator, comment, flags, priority,
// the triggers, the private data block, the last run, its exit code and the
// pid while it runs.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/tasks/TaskTrigger.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tw::platform {

// Errors of the scheduler layer: the crontab program's message, a refused name or line.
RTL_DECLARE_EXCEPTION(ESchedulerError, rtl::Exception);

inline constexpr std::uint32_t kIdlePriorityClass = 0x40;
inline constexpr std::uint32_t kBelowNormalPriorityClass = 0x4000;
inline constexpr std::uint32_t kNormalPriorityClass = 0x20;

struct TTaskStoreRecord {
    QString Name; // without ".job"
    QString ApplicationName;
    QStringList Parameters; // the argument vector after the program
    QString WorkingDirectory;
    QString AccountName;
    QString Creator;
    QString Comment;
    std::uint32_t Flags = 0;
    std::uint32_t Priority = kNormalPriorityClass;
    std::uint32_t TaskFlags = 0;
    std::uint32_t MaxRunTime = 72 * 60 * 60 * 1000;
    std::uint16_t ErrorRetryCount = 0;
    std::uint16_t ErrorRetryInterval = 0;
    std::uint16_t IdleMinutes = 10;
    std::uint16_t DeadlineMinutes = 60;
    QList<TASK_TRIGGER> Triggers;
    QByteArray Data;
    rtl::TDateTime MostRecentRunTime = 0; // 0: never ran
    std::uint32_t ExitCode = 0;
    qint64 Pid = 0; // while running
};

// $XDG_DATA_HOME (or ~/.local/share) + "/Tarnwell/Tasks/".
QString TaskStoreFolder();
// The folder + name + ".job".
QString TaskStoreFile(const QString& taskName);
// A name that can be a file name and a tag: not empty, no "/", no control
// character, not starting with ".".
bool IsValidTaskName(const QString& taskName);

// False when the file is missing or unreadable.
bool ReadTaskStore(const QString& fileName, TTaskStoreRecord& record);
QByteArray TaskStoreText(const TTaskStoreRecord& record);

// Holds an advisory lock on the store's lock file for the lifetime of the
// object: the read-change-write of the crontab and of store files.
class TTaskStoreLock {
public:
    TTaskStoreLock(); // throws ESchedulerError when the lock file cannot be made
    ~TTaskStoreLock();
    TTaskStoreLock(const TTaskStoreLock&) = delete;
    TTaskStoreLock& operator=(const TTaskStoreLock&) = delete;

private:
    int FFd = -1;
};

// Reads, changes and writes one store file under the lock; false when the
// file is missing. Throws ESchedulerError when the file cannot be written.
bool UpdateTaskStore(const QString& taskName, const std::function<void(TTaskStoreRecord&)>& change);

} // namespace tw::platform
