#include "jobs/QkTask.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <signal.h>

namespace tw {

namespace {

constexpr std::uint32_t kFlagTable[] = {0x1,   0x2,   0x4,   0x10,   0x20,   0x40,  0x80,
                                        0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
constexpr int kMaxRunTimes = 1440;
const QString kJobSuffix = QStringLiteral(".job");

QString bareName(const QString& name)
{
    return name.endsWith(kJobSuffix, Qt::CaseInsensitive) ? name.chopped(kJobSuffix.size()) : name;
}

bool sameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString hostName() { return QSysInfo::machineHostName(); }

} // namespace

std::uint32_t TaskFlagsToPlatform(TQkScheduledTaskFlags flags)
{
    std::uint32_t r = 0;
    for (int i = 0; i <= tfRunOnlyIfLoggedOn; ++i)
        if (flags.Contains(TQkScheduledTaskFlag(i)))
            r |= kFlagTable[i];
    return r;
}

TQkScheduledTaskFlags TaskFlagsFromPlatform(std::uint32_t flags)
{
    TQkScheduledTaskFlags r;
    for (int i = 0; i <= tfRunOnlyIfLoggedOn; ++i)
        if ((flags & kFlagTable[i]) == kFlagTable[i])
            r.Bits |= std::uint16_t(1u << i);
    return r;
}

TQkScheduledTaskStatus TaskStatusFromCode(std::uint32_t code)
{
    switch (code) {
    case SCHED_S_TASK_READY:
        return tsReady;
    case SCHED_S_TASK_RUNNING:
        return tsRunning;
    case SCHED_S_TASK_HAS_NOT_RUN:
        return tsHasNotRun;
    case SCHED_S_TASK_NOT_SCHEDULED:
        return tsNotScheduled;
    default:
        return tsUnknown;
    }
}

SYSTEMTIME DateTimeToSystemTime(rtl::TDateTime t)
{
    SYSTEMTIME s;
    if (t == 0)
        return s;
    int y, m, d, h, n, sec, ms;
    rtl::DecodeDateTime(t, y, m, d, h, n, sec, ms);
    s.wYear = std::uint16_t(y);
    s.wMonth = std::uint16_t(m);
    s.wDay = std::uint16_t(d);
    s.wDayOfWeek = std::uint16_t(rtl::DayOfWeek(t) - 1);
    s.wHour = std::uint16_t(h);
    s.wMinute = std::uint16_t(n);
    s.wSecond = std::uint16_t(sec);
    s.wMilliseconds = std::uint16_t(ms);
    return s;
}

rtl::TDateTime SystemTimeToDateTime(const SYSTEMTIME& s)
{
    if (s.wYear == 0)
        return 0;
    return rtl::EncodeDateTime(s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond, s.wMilliseconds);
}

// ---- triggers -------------------------------------------------------------

TASK_TRIGGER TQkTaskTrigger::Trigger() const
{
    TASK_TRIGGER t = FTaskTrigger;
    t.cbTriggerSize = platform::kTaskTriggerSize;
    return t;
}

void TQkTaskTrigger::SetTrigger(const TASK_TRIGGER& trigger) { FTaskTrigger = trigger; }

TQkTaskTrigger* TQkTaskTriggers::Add(const TASK_TRIGGER& trigger)
{
    TQkTaskTrigger* t = Add();
    t->FTaskTrigger = trigger;
    return t;
}

TQkTaskTrigger* TQkTaskTriggers::Add()
{
    FItems.push_back(std::make_unique<TQkTaskTrigger>(FWorkItem));
    return FItems.back().get();
}

TQkTaskTrigger* TQkTaskTriggers::AddItem(TQkTaskTrigger* item, int index)
{
    std::unique_ptr<TQkTaskTrigger> moved;
    if (item) {
        TQkTaskTriggers& from = item->FOwner->Triggers();
        auto it = std::find_if(from.FItems.begin(), from.FItems.end(), [item](const auto& p) { return p.get() == item; });
        if (it != from.FItems.end()) {
            moved = std::move(*it);
            from.FItems.erase(it);
        }
    }
    if (!moved)
        moved = std::make_unique<TQkTaskTrigger>(FWorkItem);
    moved->FOwner = FWorkItem;
    const size_t at = index < 0 || size_t(index) > FItems.size() ? FItems.size() : size_t(index);
    FItems.insert(FItems.begin() + qsizetype(at), std::move(moved));
    return FItems.at(at).get();
}

// ---- work items -----------------------------------------------------------

TQkScheduledWorkItem::TQkScheduledWorkItem(const QString& taskName, ITask item)
    : FScheduledWorkItem(std::move(item)), FTaskName(taskName), FTriggers(this)
{
    if (!FScheduledWorkItem)
        FScheduledWorkItem = std::make_shared<platform::TTaskStoreRecord>();
}

TQkScheduledWorkItem::~TQkScheduledWorkItem() = default;

QString TQkScheduledWorkItem::BareName() const { return bareName(FTaskName); }

void TQkScheduledWorkItem::Refresh()
{
    FTriggers.Clear();
    for (const TASK_TRIGGER& t : FScheduledWorkItem->Triggers)
        FTriggers.Add(t);
}

void TQkScheduledWorkItem::Save()
{
    platform::TTaskStoreRecord record = *FScheduledWorkItem;
    record.Name = BareName();
    record.Triggers.clear();
    for (int i = 0; i < FTriggers.Count(); ++i)
        record.Triggers << FTriggers.Items(i)->Trigger();
    // Refused values stop here, before anything is touched.
    const QByteArray line = platform::BuildTaskCronLine(record).toUtf8();

    platform::TTaskStoreLock lock;
    QList<platform::TCronLine> lines = platform::SplitCrontab(platform::ReadCrontab());
    QStringList otherNames;
    int at = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).TaskName.isEmpty() || !sameName(lines.at(i).TaskName, record.Name))
            continue;
        if (FNew && !FReplace)
            throw ESchedulerError(QStringLiteral("The task \"%1\" exists").arg(record.Name));
        if (lines.at(i).TaskName != record.Name)
            otherNames << lines.at(i).TaskName;
        if (at < 0) {
            at = i;
        } else {
            lines.removeAt(i--);
        }
    }
    platform::TCronLine mine{line, record.Name};
    if (at >= 0)
        lines[at] = mine;
    else
        lines << mine;

    // The task file goes in place only when the table took the line.
    QSaveFile file(platform::TaskStoreFile(record.Name));
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::TaskStoreText(record)) < 0)
        throw ESchedulerError(QStringLiteral("The task file \"%1\" cannot be written").arg(file.fileName()));
    platform::WriteCrontab(platform::JoinCrontab(lines));
    if (!file.commit())
        throw ESchedulerError(QStringLiteral("The task file \"%1\" cannot be written").arg(file.fileName()));
    for (const QString& n : otherNames)
        QFile::remove(platform::TaskStoreFile(n));
    *FScheduledWorkItem = record;
    FNew = false;
    FReplace = false;
}

bool TQkScheduledWorkItem::Edit(void*) { return false; }

void TQkScheduledWorkItem::Run()
{
    const platform::TTaskStoreRecord& r = *FScheduledWorkItem;
    QProcess p;
    p.setProgram(r.ApplicationName);
    p.setArguments(r.Parameters);
    p.setWorkingDirectory(r.WorkingDirectory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TW_TASK"));
    p.setProcessEnvironment(env);
    if (!p.startDetached())
        throw ESchedulerError(QStringLiteral("The program \"%1\" cannot be started").arg(r.ApplicationName));
}

void TQkScheduledWorkItem::Terminate()
{
    platform::TTaskStoreRecord r;
    if (!platform::ReadTaskStore(platform::TaskStoreFile(BareName()), r) || !processAlive(r.Pid))
        throw ESchedulerError(QStringLiteral("The task \"%1\" is not running").arg(BareName()));
    if (::kill(pid_t(r.Pid), SIGTERM) != 0)
        throw ESchedulerError(QString::fromLocal8Bit(std::strerror(errno)));
}

void TQkScheduledWorkItem::SetAccountInformation(const QString& accountName, const QString&)
{
    FScheduledWorkItem->AccountName = accountName == QLatin1String("SYSTEM") ? QString() : accountName;
}

void TQkScheduledWorkItem::SetLocalAccountName(const QString& accountName)
{
    FScheduledWorkItem->AccountName = accountName;
}

QString TQkScheduledWorkItem::AccountName() const
{
    if (FScheduledWorkItem->AccountName.isEmpty())
        return hostName() + QStringLiteral("\\SYSTEM");
    return FScheduledWorkItem->AccountName;
}

rtl::TDateTime TQkScheduledWorkItem::NextRunTimeFrom(rtl::TDateTime from) const
{
    if (FScheduledWorkItem->Flags & kFlagTable[tfDisabled])
        return 0;
    rtl::TDateTime best = 0;
    for (int i = 0; i < FTriggers.Count(); ++i) {
        const rtl::TDateTime t = platform::TriggerNextRunTime(FTriggers.Items(i)->Trigger(), from);
        if (t != 0 && (best == 0 || t < best))
            best = t;
    }
    return best;
}

std::uint32_t TQkScheduledWorkItem::StatusCode() const
{
    const platform::TTaskStoreRecord& r = *FScheduledWorkItem;
    if (r.Flags & kFlagTable[tfDisabled])
        return SCHED_S_TASK_DISABLED;
    if (processAlive(r.Pid))
        return SCHED_S_TASK_RUNNING;
    if (FTriggers.Count() == 0)
        return SCHED_S_TASK_NOT_SCHEDULED;
    if (NextRunTimeFrom(rtl::Now()) == 0)
        return SCHED_S_TASK_NO_MORE_RUNS;
    if (r.MostRecentRunTime == 0)
        return SCHED_S_TASK_HAS_NOT_RUN;
    return SCHED_S_TASK_READY;
}

TDateTimeArray TQkScheduledWorkItem::GetRunTimes(rtl::TDateTime begin, rtl::TDateTime end) const
{
    TDateTimeArray all;
    if (FScheduledWorkItem->Flags & kFlagTable[tfDisabled])
        return all;
    for (int i = 0; i < FTriggers.Count(); ++i)
        all << platform::TriggerRunTimes(FTriggers.Items(i)->Trigger(), begin, end, kMaxRunTimes);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    if (all.size() > kMaxRunTimes)
        all.resize(kMaxRunTimes);
    return all;
}

void TQkScheduledWorkItem::GetData(void* buffer, std::uint32_t& size) const
{
    const QByteArray& d = FScheduledWorkItem->Data;
    const std::uint32_t n = std::min<std::uint32_t>(size, std::uint32_t(d.size()));
    if (buffer && n)
        std::memcpy(buffer, d.constData(), n);
    size = std::uint32_t(d.size());
}

void TQkScheduledWorkItem::SetData(const void* buffer, std::uint32_t size)
{
    if (size > 0xFFFF)
        throw ESchedulerError(QStringLiteral("The data block of a task holds at most 65535 bytes, not %1").arg(size));
    FScheduledWorkItem->Data = QByteArray(static_cast<const char*>(buffer), qsizetype(size));
}

TQkTaskTrigger* TQkScheduledTask::AddTrigger() { return FTriggers.Add(); }

// ---- the schedule -----------------------------------------------------------

TQkTaskSchedule::TQkTaskSchedule(const QString& computerName)
{
    if (!computerName.isEmpty())
        SetTargetComputer(computerName);
}

TQkTaskSchedule::~TQkTaskSchedule() = default;

QString TQkTaskSchedule::TargetComputer() const { return QStringLiteral("\\\\") + hostName(); }

void TQkTaskSchedule::SetTargetComputer(const QString& name)
{
    QString n = name;
    while (n.startsWith(QLatin1Char('\\')))
        n.remove(0, 1);
    if (!n.isEmpty() && !sameName(n, hostName()) && n != QLatin1String("localhost"))
        throw ESchedulerError(QStringLiteral("The tasks of the computer \"%1\" cannot be reached: only this computer's "
                                             "crontab is scheduled")
                                  .arg(name));
}

void TQkTaskSchedule::Refresh()
{
    FTasks.clear();
    QStringList seen;
    for (const platform::TCronLine& line : platform::SplitCrontab(platform::ReadCrontab())) {
        if (line.TaskName.isEmpty() || seen.contains(line.TaskName, Qt::CaseInsensitive))
            continue;
        auto record = std::make_shared<platform::TTaskStoreRecord>();
        // A line without its task file is skipped, like an item that cannot be activated.
        if (!platform::ReadTaskStore(platform::TaskStoreFile(line.TaskName), *record))
            continue;
        record->Name = line.TaskName;
        seen << line.TaskName;
        auto task = std::make_unique<TQkScheduledTask>(line.TaskName + kJobSuffix, record);
        task->FNew = false;
        task->Refresh();
        FTasks.push_back(std::move(task));
    }
}

TQkScheduledTask* TQkTaskSchedule::Add(const QString& taskName, bool replace)
{
    if (!platform::IsValidTaskName(taskName))
        throw ESchedulerError(QStringLiteral("The task name \"%1\" cannot be used").arg(taskName));
    if (!replace && IsOfType(taskName))
        throw ESchedulerError(QStringLiteral("The task \"%1\" exists").arg(taskName));
    auto task = std::make_unique<TQkScheduledTask>(taskName, nullptr);
    task->FReplace = replace;
    FTasks.push_back(std::move(task));
    return FTasks.back().get();
}

int TQkTaskSchedule::removeAt(int index)
{
    DeleteStoredTask(FTasks.at(size_t(index))->BareName());
    FTasks.erase(FTasks.begin() + index);
    return index;
}

int TQkTaskSchedule::Delete(int index)
{
    if (index < 0 || index >= TaskCount())
        return -1;
    return removeAt(index);
}

int TQkTaskSchedule::Remove(TQkScheduledTask* task)
{
    for (int i = 0; i < TaskCount(); ++i)
        if (FTasks.at(size_t(i)).get() == task)
            return removeAt(i);
    return -1;
}

int TQkTaskSchedule::Remove(const QString& taskName)
{
    for (int i = 0; i < TaskCount(); ++i)
        if (sameName(FTasks.at(size_t(i))->TaskName(), taskName))
            return removeAt(i);
    return -1;
}

int TQkTaskSchedule::Remove(const ITask& task)
{
    for (int i = 0; i < TaskCount(); ++i)
        if (FTasks.at(size_t(i))->Task() == task)
            return removeAt(i);
    return -1;
}

bool TQkTaskSchedule::IsOfType(const QString& taskName)
{
    const QString bare = bareName(taskName);
    for (const platform::TCronLine& line : platform::SplitCrontab(platform::ReadCrontab()))
        if (!line.TaskName.isEmpty() && sameName(line.TaskName, bare)
            && QFile::exists(platform::TaskStoreFile(line.TaskName)))
            return true;
    return false;
}

bool DeleteStoredTask(const QString& bare)
{
    platform::TTaskStoreLock lock;
    QList<platform::TCronLine> lines = platform::SplitCrontab(platform::ReadCrontab());
    QStringList names;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).TaskName.isEmpty() && sameName(lines.at(i).TaskName, bare)) {
            names << lines.at(i).TaskName;
            lines.removeAt(i--);
        }
    }
    if (!names.isEmpty())
        platform::WriteCrontab(platform::JoinCrontab(lines));
    names << bare;
    bool removed = false;
    for (const QString& n : names)
        removed = QFile::remove(platform::TaskStoreFile(n)) || removed;
    return removed || names.size() > 1;
}

} // namespace tw
