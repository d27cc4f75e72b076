#include "jobs/TaskGuard.h"

#include "jobs/QkTask.h"

#include <QDir>
#include <QFileInfo>

#include <sys/resource.h>
#include <unistd.h>

namespace tw {

namespace {

QString taskName() { return qEnvironmentVariable("TW_TASK"); }

// Nobody can raise a process's priority without privileges: the higher classes stay at 0.
int niceOf(std::uint32_t priorityClass)
{
    switch (priorityClass) {
    case platform::kIdlePriorityClass:
        return 19;
    case platform::kBelowNormalPriorityClass:
        return 10;
    default:
        return 0;
    }
}

} // namespace

bool StartedByTask() { return !taskName().isEmpty(); }

bool TaskStartPermitted(rtl::TDateTime now)
{
    const QString name = taskName();
    platform::TTaskStoreRecord r;
    if (!platform::IsValidTaskName(name) || !platform::ReadTaskStore(platform::TaskStoreFile(name), r))
        return false;
    if (TaskFlagsFromPlatform(r.Flags).Contains(tfDisabled))
        return false;
    bool fires = false;
    for (const TASK_TRIGGER& t : r.Triggers)
        fires = fires || platform::TriggerFiresInMinute(t, now);
    if (!fires)
        return false;
    try {
        platform::UpdateTaskStore(name, [now](platform::TTaskStoreRecord& s) {
            s.MostRecentRunTime = now;
            s.Pid = ::getpid();
        });
    } catch (const std::exception&) {
        // The run matters more than its record.
    }
    if (const int n = niceOf(r.Priority))
        ::setpriority(PRIO_PROCESS, 0, n);
    if (!r.WorkingDirectory.isEmpty() && QFileInfo(r.WorkingDirectory).isDir())
        QDir::setCurrent(r.WorkingDirectory);
    return true;
}

void TaskRunFinished(int exitCode)
{
    const QString name = taskName();
    if (!platform::IsValidTaskName(name))
        return;
    try {
        platform::UpdateTaskStore(name, [exitCode](platform::TTaskStoreRecord& s) {
            s.ExitCode = std::uint32_t(exitCode) & 0xFFFF;
            s.Pid = 0;
        });
    } catch (const std::exception&) {
    }
}

} // namespace tw
