#pragma once
// The scheduler wrapper: a schedule that lists, adds and removes the tasks of
// the user's crontab, a work item per task with its properties, triggers and
// private data, and a trigger object per trigger. Underneath are the task
// store (one file per task) and the tagged crontab lines (platform/tasks).
// Every failure of the crontab program raises ESchedulerError.
#include "platform/tasks/CronTable.h"
#include "platform/tasks/TaskStore.h"
#include "platform/tasks/TaskTrigger.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tw {

using platform::ESchedulerError;
using platform::TASK_TRIGGER;

enum TQkScheduledTaskFlag : int {
    tfInteractive,
    tfDeleteWhenDone,
    tfDisabled,
    tfStartOnlyIfIdle,
    tfKillOnIdleEndl,
    tfDontStartIfOnBatteries,
    tfKillIfGoingOnBatteries,
    tfRunOnlyIfDocked,
    tfHidden,
    tfRunIfConnectedToInternet,
    tfRestartOnIdleResume,
    tfSystemRequired,
    tfRunOnlyIfLoggedOn,
};

// A set of flags: bit n = member n.
struct TQkScheduledTaskFlags {
    std::uint16_t Bits = 0;
    TQkScheduledTaskFlags() = default;
    TQkScheduledTaskFlags(std::initializer_list<TQkScheduledTaskFlag> members)
    {
        for (TQkScheduledTaskFlag m : members)
            Bits |= std::uint16_t(1u << m);
    }
    bool Contains(TQkScheduledTaskFlag m) const { return Bits & (1u << m); }
    bool operator==(const TQkScheduledTaskFlags& o) const { return Bits == o.Bits; }
};

// The task file flags of each member and back.
std::uint32_t TaskFlagsToPlatform(TQkScheduledTaskFlags flags);
TQkScheduledTaskFlags TaskFlagsFromPlatform(std::uint32_t flags);

enum TQkScheduledTaskStatus : int { tsUnknown, tsReady, tsRunning, tsNotScheduled, tsHasNotRun };

// Status codes of a work item.
inline constexpr std::uint32_t SCHED_S_TASK_READY = 0x41300;
inline constexpr std::uint32_t SCHED_S_TASK_RUNNING = 0x41301;
inline constexpr std::uint32_t SCHED_S_TASK_DISABLED = 0x41302;
inline constexpr std::uint32_t SCHED_S_TASK_HAS_NOT_RUN = 0x41303;
inline constexpr std::uint32_t SCHED_S_TASK_NO_MORE_RUNS = 0x41304;
inline constexpr std::uint32_t SCHED_S_TASK_NOT_SCHEDULED = 0x41305;
TQkScheduledTaskStatus TaskStatusFromCode(std::uint32_t code);

enum TQkScheduleTaskPropertyPage : int { ppTask, ppSchedule, ppSettings };
using TQkScheduleTaskPropertyPages = std::uint8_t; // bit n = page n

struct SYSTEMTIME {
    std::uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0,
                  wMilliseconds = 0;
};
SYSTEMTIME DateTimeToSystemTime(rtl::TDateTime t); // 0 gives the zero record
rtl::TDateTime SystemTimeToDateTime(const SYSTEMTIME& t);

using TDateTimeArray = QList<rtl::TDateTime>;

// A task's record in the store; what the work item calls its task interface.
using ITask = std::shared_ptr<platform::TTaskStoreRecord>;

class TQkScheduledWorkItem;
class TQkScheduledTask;

class TQkTaskTrigger {
public:
    explicit TQkTaskTrigger(TQkScheduledWorkItem* owner) : FOwner(owner) {}
    // The record with its size field set to 48.
    TASK_TRIGGER Trigger() const;
    void SetTrigger(const TASK_TRIGGER& trigger);
    QString TriggerString() const { return platform::TriggerDescription(FTaskTrigger); }
    TQkScheduledWorkItem* Owner() const { return FOwner; }

private:
    friend class TQkTaskTriggers;
    TQkScheduledWorkItem* FOwner;
    TASK_TRIGGER FTaskTrigger;
};

class TQkTaskTriggers {
public:
    explicit TQkTaskTriggers(TQkScheduledWorkItem* workItem) : FWorkItem(workItem) {}
    TQkScheduledWorkItem* Owner() const { return FWorkItem; }
    int Count() const { return int(FItems.size()); }
    TQkTaskTrigger* Items(int index) const { return FItems.at(size_t(index)).get(); }
    void SetItems(int index, const TASK_TRIGGER& trigger) { Items(index)->SetTrigger(trigger); }
    TQkTaskTrigger* Add(const TASK_TRIGGER& trigger);
    TQkTaskTrigger* Add();
    // Moves the item (a new one for nullptr) to the index here (negative: the last place).
    TQkTaskTrigger* AddItem(TQkTaskTrigger* item, int index);
    TQkTaskTrigger* Insert(int index) { return AddItem(nullptr, index); }
    void Clear() { FItems.clear(); }

private:
    TQkScheduledWorkItem* FWorkItem;
    std::vector<std::unique_ptr<TQkTaskTrigger>> FItems;
};

class TQkScheduledWorkItem {
public:
    TQkScheduledWorkItem(const QString& taskName, ITask item);
    virtual ~TQkScheduledWorkItem();

    const ITask& ScheduledWorkItem() const { return FScheduledWorkItem; }
    const QString& TaskName() const { return FTaskName; }
    void SetTaskName(const QString& name) { FTaskName = name; }
    // The task's name without the ".job" the listing adds.
    QString BareName() const;

    // Reloads the trigger collection from the task.
    void Refresh();
    // Writes the task file and its crontab line in one crontab write under the lock.
    void Save();
    // No property dialog without a desktop: false.
    bool Edit(void* parentWindow);
    // Starts the program now (not through cron); stops the running one.
    void Run();
    void Terminate();

    // "SYSTEM" or an empty name: the crontab's owner; any other name is kept
    // as written. A crontab runs as its owner, so no password is kept.
    void SetAccountInformation(const QString& accountName, const QString& password);
    void SetLocalAccountName(const QString& accountName);
    QString AccountName() const;
    void SetAccountName(const QString& name) { SetAccountInformation(name, {}); }
    void SetPassword(const QString& password) { SetAccountInformation(AccountName(), password); }

    QString Comment() const { return FScheduledWorkItem->Comment; }
    void SetComment(const QString& v) { FScheduledWorkItem->Comment = v; }
    QString Creator() const { return FScheduledWorkItem->Creator; }
    void SetCreator(const QString& v) { FScheduledWorkItem->Creator = v; }
    std::uint16_t ErrorRetryCount() const { return FScheduledWorkItem->ErrorRetryCount; }
    void SetErrorRetryCount(std::uint16_t v) { FScheduledWorkItem->ErrorRetryCount = v; }
    std::uint16_t ErrorRetryInterval() const { return FScheduledWorkItem->ErrorRetryInterval; }
    void SetErrorRetryInterval(std::uint16_t v) { FScheduledWorkItem->ErrorRetryInterval = v; }
    std::uint32_t ExitCode() const { return FScheduledWorkItem->ExitCode; }
    std::uint16_t IdleMinutes() const { return FScheduledWorkItem->IdleMinutes; }
    std::uint16_t DeadlineMinutes() const { return FScheduledWorkItem->DeadlineMinutes; }
    SYSTEMTIME MostRecentRunTime() const { return DateTimeToSystemTime(FScheduledWorkItem->MostRecentRunTime); }
    // From now; the zero record when there is none (disabled, no more runs, no trigger).
    SYSTEMTIME NextRunTime() const { return DateTimeToSystemTime(NextRunTimeFrom(rtl::Now())); }
    rtl::TDateTime NextRunTimeFrom(rtl::TDateTime from) const;
    std::uint32_t StatusCode() const;
    TQkScheduledTaskStatus Status() const { return TaskStatusFromCode(StatusCode()); }
    TQkScheduledTaskFlags Flags() const { return TaskFlagsFromPlatform(FScheduledWorkItem->Flags); }
    void SetFlags(TQkScheduledTaskFlags flags) { FScheduledWorkItem->Flags = TaskFlagsToPlatform(flags); }

    // Run times from begin to end (0: no end), at most 1440.
    TDateTimeArray GetRunTimes(rtl::TDateTime begin, rtl::TDateTime end) const;

    // size: the buffer's capacity in, the data's size out.
    void GetData(void* buffer, std::uint32_t& size) const;
    // Up to 65535 bytes; raises for more.
    void SetData(const void* buffer, std::uint32_t size);
    QByteArray OwnerData() const { return FScheduledWorkItem->Data; }
    void SetOwnerData(const QByteArray& data) { SetData(data.constData(), std::uint32_t(data.size())); }

    int TriggerCount() const { return FTriggers.Count(); }
    TQkTaskTrigger* GetTrigger(int index) const { return FTriggers.Items(index); }
    TQkTaskTriggers& Triggers() { return FTriggers; }

protected:
    friend class TQkTaskSchedule;
    ITask FScheduledWorkItem;
    QString FTaskName;
    QByteArray FData;
    TQkTaskTriggers FTriggers;
    bool FNew = true;      // made by Add, not yet saved
    bool FReplace = false; // Save replaces a task of the same name in the same write
};

class TQkScheduledTask : public TQkScheduledWorkItem {
public:
    using TQkScheduledWorkItem::TQkScheduledWorkItem;

    const ITask& Task() const { return FScheduledWorkItem; }
    QString ApplicationName() const { return FScheduledWorkItem->ApplicationName; }
    void SetApplicationName(const QString& v) { FScheduledWorkItem->ApplicationName = v; }
    QString WorkingDirectory() const { return FScheduledWorkItem->WorkingDirectory; }
    void SetWorkingDirectory(const QString& v) { FScheduledWorkItem->WorkingDirectory = v; }
    std::uint32_t MaxRunTime() const { return FScheduledWorkItem->MaxRunTime; }
    void SetMaxRunTime(std::uint32_t v) { FScheduledWorkItem->MaxRunTime = v; }
    // The argument vector after the program; each argument is one word of the line.
    QStringList Parameters() const { return FScheduledWorkItem->Parameters; }
    void SetParameters(const QStringList& v) { FScheduledWorkItem->Parameters = v; }
    std::uint32_t Priority() const { return FScheduledWorkItem->Priority; }
    void SetPriority(std::uint32_t v) { FScheduledWorkItem->Priority = v; }
    std::uint32_t TaskFlags() const { return FScheduledWorkItem->TaskFlags; }
    void SetTaskFlags(std::uint32_t v) { FScheduledWorkItem->TaskFlags = v; }

    TQkTaskTrigger* AddTrigger();
    // No property pages without a desktop: false.
    bool ShowPage(TQkScheduleTaskPropertyPages pages) { return false; }
};

class TQkTaskSchedule {
public:
    // Only the local computer (an empty name or its own host name).
    explicit TQkTaskSchedule(const QString& computerName = {});
    ~TQkTaskSchedule();
    TQkTaskSchedule(const TQkTaskSchedule&) = delete;
    TQkTaskSchedule& operator=(const TQkTaskSchedule&) = delete;

    QString TargetComputer() const;
    void SetTargetComputer(const QString& name);

    // Lists the tagged crontab lines that have a task file, in table order.
    void Refresh();
    int TaskCount() const { return int(FTasks.size()); }
    TQkScheduledTask* GetTask(int index) const { return FTasks.at(size_t(index)).get(); }

    // A new task, stored by its Save. Raises when a task of that name
    // (ignoring case) exists, unless replace is asked for: then Save puts
    // the new task in place of the old one in the same write.
    TQkScheduledTask* Add(const QString& taskName, bool replace = false);
    int Delete(int index);
    int Remove(TQkScheduledTask* task);
    int Remove(const QString& taskName);
    int Remove(const ITask& task);
    bool IsOfType(const QString& taskName);

private:
    int removeAt(int index);
    std::vector<std::unique_ptr<TQkScheduledTask>> FTasks;
};

// Removes the task's crontab line and its task file; true when there was one.
bool DeleteStoredTask(const QString& bareName);

} // namespace tw
