#include "jobs/ScriptSchedules.h"

#include "app/TarnwellProject.h"
#include "jobs/JobRecord.h"
#include "platform/rtl/Format.h"

#include <QRegularExpression>

namespace tw {

namespace {

TScheduleLog& scheduleLog()
{
    static TScheduleLog log = [](TLogLevel level, const QString& text) {
        if (ComPtr<IDebugLog> l = tarnwell::Project::GetDebugLog())
            l->Log(level, text);
    };
    return log;
}

} // namespace

void SetScheduleLog(TScheduleLog log) { scheduleLog() = std::move(log); }

QString TScriptSchedules::ConvertScriptName(rtl::TDateTime id) { return JobIdText(id); }

QString TScriptSchedules::GetTaskName(rtl::TDateTime jobID, rtl::TDateTime scheduleID)
{
    return GetTaskName(ConvertScriptName(jobID), ConvertScriptName(scheduleID));
}

QString TScriptSchedules::GetTaskName(const QString& jobIdText, const QString& scheduleIdText)
{
    return QStringLiteral("Tw ") + jobIdText + QLatin1Char('-') + scheduleIdText;
}

bool TScriptSchedules::ScriptSchedulesExist(const QString& jobFileName)
{
    return ProcessJobSchedules(jobFileName, jsmExist);
}

bool TScriptSchedules::DeleteScriptSchedules(const QString& jobFileName)
{
    return ProcessJobSchedules(jobFileName, jsmDelete);
}

bool ProcessJobSchedules(const QString& jobFileName, TJobSchedulesMode mode)
{
    const QString prefix = TScriptSchedules::GetTaskName(JobFileBaseName(jobFileName), QString());
    TQkTaskSchedule schedule;
    schedule.Refresh();
    bool found = false;
    for (int i = schedule.TaskCount() - 1; i >= 0; --i) {
        const QString name = schedule.GetTask(i)->TaskName();
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (mode == jsmExist)
            return true;
        if (scheduleLog())
            scheduleLog()(llInfo, rtl::Format(QStringLiteral("%s task removed"), QVariantList{name}));
        schedule.Delete(i);
        found = true;
    }
    return found;
}

rtl::TDateTime GetScheduleNextRunTime(const QString& taskName, rtl::TDateTime from)
{
    TQkTaskSchedule schedule;
    schedule.Refresh();
    const QString listed = taskName + QStringLiteral(".job");
    for (int i = 0; i < schedule.TaskCount(); ++i) {
        TQkScheduledTask* t = schedule.GetTask(i);
        if (QString::compare(t->TaskName(), listed, Qt::CaseInsensitive) != 0)
            continue;
        const SYSTEMTIME s = DateTimeToSystemTime(t->NextRunTimeFrom(from == 0 ? rtl::Now() : from));
        if (s.wYear == 0 && s.wMonth == 0 && s.wDay == 0 && s.wHour == 0 && s.wMinute == 0 && s.wMilliseconds == 0)
            return 0;
        return SystemTimeToDateTime(s);
    }
    return 0;
}

rtl::TDateTime GetScheduleNextRunTime(rtl::TDateTime jobID, rtl::TDateTime scheduleID, rtl::TDateTime from)
{
    return GetScheduleNextRunTime(TScriptSchedules::GetTaskName(jobID, scheduleID), from);
}

void InitScheduleRecord(TSCTask& task, rtl::TDateTime now)
{
    task.Clear();
    int y, m, d, h, n, s, ms;
    rtl::DecodeDateTime(now + 1800.0 / rtl::SecsPerDay, y, m, d, h, n, s, ms);
    TSCTrigger& t = task.stTrigger;
    t.wBeginYear = std::uint16_t(y);
    t.wBeginMonth = std::uint16_t(m);
    t.wBeginDay = std::uint16_t(d);
    t.wStartHour = std::uint16_t(h);
    t.wStartMinute = std::uint16_t(n);
    t.TriggerType = platform::TASK_TIME_TRIGGER_ONCE;
    t.Daily.DaysInterval = 1;
    t.Weekly.WeeksInterval = 1;
}

bool IdTextToDateTime(const QString& text, rtl::TDateTime& id)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{17}$"));
    if (!digits.match(text).hasMatch())
        return false;
    auto part = [&text](int from, int len) { return text.mid(from, len).toInt(); };
    rtl::TDateTime date, time;
    if (!rtl::TryEncodeDate(part(0, 4), part(4, 2), part(6, 2), date)
        || !rtl::TryEncodeTime(part(8, 2), part(10, 2), part(12, 2), part(14, 3), time))
        return false;
    id = rtl::ComposeDateTime(date, time);
    return true;
}

} // namespace tw
