// Scheduled tasks of jobs from the command line: list the crontab's tasks,
// ask for a schedule's next run, save a schedule as a task, delete a job's tasks.
#include "tools/twtool/twtool.h"

#include "jobs/JobRecord.h"
#include "jobs/ScriptSchedules.h"
#include "jobs/WindowsTasks.h"
#include "platform/rtl/Exception.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <exception>
#include <functional>

namespace {

QString minuteText(rtl::TDateTime t)
{
    return t == 0 ? QStringLiteral("0") : rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), t);
}

bool parseMoment(const QString& text, rtl::TDateTime& t)
{
    const QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!d.isValid())
        return false;
    t = rtl::QDateTimeToDateTime(d);
    return true;
}

std::uint32_t number(const QString& text, bool& ok)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return text.mid(2).toUInt(&ok, 16);
    return text.toUInt(&ok);
}

const char* statusName(tw::TQkScheduledTaskStatus s)
{
    switch (s) {
    case tw::tsReady:
        return "tsReady";
    case tw::tsRunning:
        return "tsRunning";
    case tw::tsNotScheduled:
        return "tsNotScheduled";
    case tw::tsHasNotRun:
        return "tsHasNotRun";
    default:
        return "tsUnknown";
    }
}

QString hex(std::uint32_t v) { return QStringLiteral("0x") + QString::number(v, 16); }

int guarded(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        twtool::err() << "task: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}

int cmdList(const QStringList&)
{
    return guarded([] {
        tw::TQkTaskSchedule schedule;
        schedule.Refresh();
        QTextStream& o = twtool::out();
        for (int i = 0; i < schedule.TaskCount(); ++i) {
            tw::TQkScheduledTask* t = schedule.GetTask(i);
            o << "Task=" << t->TaskName() << "\n";
            o << "Application=" << t->ApplicationName() << "\n";
            for (const QString& p : t->Parameters())
                o << "Parameter=" << p << "\n";
            o << "WorkingDirectory=" << t->WorkingDirectory() << "\n";
            o << "Account=" << t->AccountName() << "\n";
            o << "Creator=" << t->Creator() << "\n";
            o << "Comment=" << t->Comment() << "\n";
            o << "Flags=" << hex(tw::TaskFlagsToPlatform(t->Flags())) << "\n";
            o << "Priority=" << hex(t->Priority()) << "\n";
            o << "Status=" << statusName(t->Status()) << "\n";
            const QByteArray data = t->OwnerData();
            o << "DataSize=" << data.size() << "\n";
            o << "Data=" << QString::fromLatin1(data.toHex()) << "\n";
            tw::TTaskData d;
            if (tw::ReadWindowsTaskData(*t, d)) {
                tw::TSCTask s;
                tw::ReadWindowsTask(*t, d, s);
                o << "DataID=" << tw::TScriptSchedules::ConvertScriptName(s.stID) << "\n";
                o << "DataName=" << s.stName << "\n";
            }
            for (int k = 0; k < t->TriggerCount(); ++k)
                o << "Trigger=" << t->GetTrigger(k)->TriggerString() << "\n";
            o << "NextRun=" << minuteText(t->NextRunTimeFrom(rtl::Now())) << "\n";
            o << "MostRecentRun=" << minuteText(tw::SystemTimeToDateTime(t->MostRecentRunTime())) << "\n";
            o << "ExitCode=" << t->ExitCode() << "\n\n";
        }
        return 0;
    });
}

int cmdNext(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString at = twtool::takeOption(args, QStringLiteral("--at"));
    if (args.size() != 2) {
        twtool::err() << "usage: task next JOBID SCHEDULEID [--at 'yyyy-mm-dd hh:nn']\n";
        return 2;
    }
    rtl::TDateTime from = 0;
    if (!at.isEmpty() && !parseMoment(at, from)) {
        twtool::err() << "task: bad time \"" << at << "\"\n";
        return 2;
    }
    return guarded([&] {
        const QString name = tw::TScriptSchedules::GetTaskName(args.at(0), args.at(1));
        twtool::out() << minuteText(tw::GetScheduleNextRunTime(name, from)) << "\n";
        return 0;
    });
}

int cmdSave(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString jobFile = twtool::takeOption(args, QStringLiteral("--job"));
    const QString scheduleId = twtool::takeOption(args, QStringLiteral("--schedule"));
    const QString start = twtool::takeOption(args, QStringLiteral("--start"));
    const QString type = twtool::takeOption(args, QStringLiteral("--type"), QStringLiteral("once"));
    QString program = twtool::takeOption(args, QStringLiteral("--program"));
    tw::TSCTask task;
    task.stName = twtool::takeOption(args, QStringLiteral("--name"));
    task.stAuthor = twtool::takeOption(args, QStringLiteral("--author"));
    task.stComment = twtool::takeOption(args, QStringLiteral("--comment"));
    bool ok = true;
    auto num = [&args, &ok](const char* option, std::uint32_t def) {
        const QString v = twtool::takeOption(args, QLatin1String(option));
        if (v.isEmpty())
            return def;
        bool good = false;
        const std::uint32_t r = number(v, good);
        ok = ok && good;
        return r;
    };
    tw::TSCTrigger& t = task.stTrigger;
    t.Daily.DaysInterval = std::uint16_t(num("--days-interval", 1));
    t.Weekly.WeeksInterval = std::uint16_t(num("--weeks-interval", 1));
    const std::uint32_t dows = num("--dows", 0);
    t.Weekly.rgfDaysOfTheWeek = std::uint16_t(dows);
    t.MonthlyDOW.rgfDaysOfTheWeek = std::uint16_t(dows);
    t.MonthlyDate.rgfDays = num("--days", 0);
    const std::uint32_t months = num("--months", 0xFFF);
    t.MonthlyDate.rgfMonths = std::uint16_t(months);
    t.MonthlyDOW.rgfMonths = std::uint16_t(months);
    t.MonthlyDOW.wWhichWeek = std::uint16_t(num("--week", 1));
    t.rgFlags = num("--trigger-flags", 0);
    static const QStringList types{QStringLiteral("once"), QStringLiteral("daily"), QStringLiteral("weekly"),
                                   QStringLiteral("monthlydate"), QStringLiteral("monthlydow")};
    rtl::TDateTime startAt = 0;
    if (!ok || jobFile.isEmpty() || !tw::IdTextToDateTime(scheduleId, task.stID) || !parseMoment(start, startAt)
        || !types.contains(type) || !args.isEmpty()) {
        twtool::err() << "usage: task save --job FILE --schedule ID --name NAME --start 'yyyy-mm-dd hh:nn' "
                         "[--type once|daily|weekly|monthlydate|monthlydow] [--days-interval N] [--weeks-interval N] "
                         "[--dows MASK] [--days MASK] [--months MASK] [--week BIT] [--trigger-flags F] "
                         "[--program FILE] [--author A] [--comment C]\n";
        return 2;
    }
    t.TriggerType = tw::platform::TASK_TRIGGER_TYPE(types.indexOf(type));
    int y, m, d, h, n, s, ms;
    rtl::DecodeDateTime(startAt, y, m, d, h, n, s, ms);
    t.wBeginYear = std::uint16_t(y);
    t.wBeginMonth = std::uint16_t(m);
    t.wBeginDay = std::uint16_t(d);
    t.wStartHour = std::uint16_t(h);
    t.wStartMinute = std::uint16_t(n);
    task.stDateCreate = rtl::Now();
    if (program.isEmpty())
        program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarnwell"));
    return guarded([&] {
        const QString name = tw::TScriptSchedules::GetTaskName(tw::JobFileBaseName(jobFile), scheduleId);
        tw::SaveWindowsTask(name, program, QFileInfo(program).absolutePath(),
                            {QStringLiteral("SCRIPT=") + QFileInfo(jobFile).absoluteFilePath()}, task);
        twtool::out() << name << "\n";
        return 0;
    });
}

int cmdDelete(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: task delete JOBFILE\n";
        return 2;
    }
    tw::SetScheduleLog([](tw::TLogLevel, const QString& text) { twtool::out() << "LOG " << text << "\n"; });
    return guarded([&] {
        const bool removed = tw::TScriptSchedules::DeleteScriptSchedules(args.first());
        twtool::out() << (removed ? "removed" : "none") << "\n";
        return 0;
    });
}

int cmdTask(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString sub = args.isEmpty() ? QString() : args.takeFirst();
    if (sub == QLatin1String("list"))
        return cmdList(args);
    if (sub == QLatin1String("next"))
        return cmdNext(args);
    if (sub == QLatin1String("save"))
        return cmdSave(args);
    if (sub == QLatin1String("delete"))
        return cmdDelete(args);
    twtool::err() << "usage: task list|next|save|delete ...\n";
    return 2;
}

} // namespace

TW_COMMAND("task", "list|next|save|delete: the scheduled tasks of jobs in the user's crontab", cmdTask);
