#include "jobs/WindowsTasks.h"

#include <QStringDecoder>
#include <QSysInfo>
#include <QtEndian>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace tw {

namespace {

void putDouble(QByteArray& b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char raw[8];
    qToLittleEndian(bits, raw);
    b.append(raw, 8);
}

double getDouble(const char* p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// At most 255 bytes, never half a character.
QByteArray nameBytes(const QString& name)
{
    QByteArray b = name.toUtf8();
    if (b.size() <= 255)
        return b;
    int n = 255;
    while (n > 0 && (uchar(b.at(n)) & 0xC0) == 0x80)
        --n;
    return b.left(n);
}

} // namespace

std::uint16_t WhichWeekFromBit(std::uint16_t bit)
{
    switch (bit) {
    case 2:
        return 2;
    case 4:
        return 3;
    case 8:
        return 4;
    case 16:
        return 5;
    default:
        return 1;
    }
}

std::uint16_t BitFromWhichWeek(std::uint16_t week)
{
    switch (week) {
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 8;
    case 5:
        return 16;
    default:
        return 1;
    }
}

QString CurrentUserSamName()
{
    QString user;
    if (const passwd* pw = ::getpwuid(::getuid()))
        user = QString::fromLocal8Bit(pw->pw_name);
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    return QSysInfo::machineHostName() + QLatin1Char('\\') + user;
}

QByteArray ScheduleDataBlock(const TSCTask& task)
{
    const QByteArray name = nameBytes(task.stName);
    QByteArray b;
    char size[4];
    qToLittleEndian<qint32>(qint32(29 + name.size()), size);
    b.append(size, 4);
    putDouble(b, task.stID);
    b.append(char(name.size()));
    b.append(name);
    putDouble(b, task.stDate);
    putDouble(b, task.stDateCreate);
    return b;
}

void SaveWindowsTask(const QString& taskName, const QString& program, const QString& workingFolder,
                     const QStringList& parameters, const TSCTask& task)
{
    TQkTaskSchedule schedule;
    TQkScheduledTask* t = schedule.Add(taskName, true);
    t->SetApplicationName(program);
    t->SetWorkingDirectory(workingFolder);
    t->SetParameters(parameters);
    t->SetAccountInformation(CurrentUserSamName(), {});
    t->SetFlags({tfRunOnlyIfLoggedOn});
    t->SetCreator(task.stAuthor);
    t->SetComment(task.stComment);
    t->SetPriority(platform::kIdlePriorityClass);
    const TSCTrigger& s = task.stTrigger;
    TASK_TRIGGER tr;
    tr.cbTriggerSize = platform::kTaskTriggerSize;
    tr.wBeginYear = s.wBeginYear;
    tr.wBeginMonth = s.wBeginMonth;
    tr.wBeginDay = s.wBeginDay;
    tr.wStartHour = s.wStartHour;
    tr.wStartMinute = s.wStartMinute;
    tr.rgFlags = s.rgFlags;
    tr.TriggerType = s.TriggerType;
    switch (s.TriggerType) {
    case platform::TASK_TIME_TRIGGER_DAILY:
        tr.Type.Daily.DaysInterval = s.Daily.DaysInterval;
        break;
    case platform::TASK_TIME_TRIGGER_WEEKLY:
        tr.Type.Weekly.WeeksInterval = s.Weekly.WeeksInterval;
        tr.Type.Weekly.rgfDaysOfTheWeek = s.Weekly.rgfDaysOfTheWeek;
        break;
    case platform::TASK_TIME_TRIGGER_MONTHLYDATE:
        tr.Type.MonthlyDate.rgfDays = s.MonthlyDate.rgfDays;
        tr.Type.MonthlyDate.rgfMonths = s.MonthlyDate.rgfMonths;
        break;
    case platform::TASK_TIME_TRIGGER_MONTHLYDOW:
        tr.Type.MonthlyDOW.wWhichWeek = WhichWeekFromBit(s.MonthlyDOW.wWhichWeek);
        tr.Type.MonthlyDOW.rgfDaysOfTheWeek = s.MonthlyDOW.rgfDaysOfTheWeek;
        tr.Type.MonthlyDOW.rgfMonths = s.MonthlyDOW.rgfMonths;
        break;
    default:
        break;
    }
    t->AddTrigger()->SetTrigger(tr);
    t->SetOwnerData(ScheduleDataBlock(task));
    t->Save();
}

bool DeleteWindowsTask(const QString& taskName)
{
    TQkTaskSchedule schedule;
    schedule.Refresh();
    return schedule.Remove(taskName) >= 0;
}

bool ReadWindowsTaskData(const TQkScheduledTask& task, TTaskData& data)
{
    data.tdID = 0;
    data.tdName.clear();
    char head[4] = {0, 0, 0, 0};
    std::uint32_t size = 4;
    task.GetData(head, size);
    if (size <= 1)
        return false;
    const qint32 stored = qFromLittleEndian<qint32>(head);
    if (stored < 13)
        return false;
    QByteArray buffer(stored, '\0');
    std::uint32_t got = std::uint32_t(stored);
    task.GetData(buffer.data(), got);
    const qsizetype n = std::min<qsizetype>(stored, qsizetype(got));
    if (n < 13)
        return false;
    const char* p = buffer.constData();
    data.tdSize = stored;
    data.tdID = getDouble(p + 4);
    const int len = std::min<int>(uchar(p[12]), int(n - 13));
    data.tdName = QByteArray(p + 13, len);
    if (13 + len + 16 <= n) {
        data.tdDate = getDouble(p + 13 + len);
        data.tdDateCreate = getDouble(p + 21 + len);
    }
    return data.tdID != 0;
}

void ReadWindowsTask(const TQkScheduledTask& task, const TTaskData& data, TSCTask& r)
{
    r.stID = data.tdID;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    r.stName = utf8.decode(data.tdName);
    if (utf8.hasError())
        r.stName = QString::fromLatin1(data.tdName);
    r.stDate = data.tdDate;
    r.stDateCreate = data.tdDateCreate;
    r.stAuthor = task.Creator();
    r.stComment = task.Comment();
    if (task.TriggerCount() == 0)
        return;
    const TASK_TRIGGER tr = task.GetTrigger(0)->Trigger();
    TSCTrigger& s = r.stTrigger;
    s.wBeginYear = tr.wBeginYear;
    s.wBeginMonth = tr.wBeginMonth;
    s.wBeginDay = tr.wBeginDay;
    s.wStartHour = tr.wStartHour;
    s.wStartMinute = tr.wStartMinute;
    s.rgFlags = tr.rgFlags;
    s.TriggerType = tr.TriggerType;
    switch (tr.TriggerType) {
    case platform::TASK_TIME_TRIGGER_DAILY:
        s.Daily.DaysInterval = tr.Type.Daily.DaysInterval;
        break;
    case platform::TASK_TIME_TRIGGER_WEEKLY:
        s.Weekly.WeeksInterval = tr.Type.Weekly.WeeksInterval;
        s.Weekly.rgfDaysOfTheWeek = tr.Type.Weekly.rgfDaysOfTheWeek;
        break;
    case platform::TASK_TIME_TRIGGER_MONTHLYDATE:
        s.MonthlyDate.rgfDays = tr.Type.MonthlyDate.rgfDays;
        s.MonthlyDate.rgfMonths = tr.Type.MonthlyDate.rgfMonths;
        break;
    case platform::TASK_TIME_TRIGGER_MONTHLYDOW:
        s.MonthlyDOW.wWhichWeek = BitFromWhichWeek(tr.Type.MonthlyDOW.wWhichWeek);
        s.MonthlyDOW.rgfDaysOfTheWeek = tr.Type.MonthlyDOW.rgfDaysOfTheWeek;
        s.MonthlyDOW.rgfMonths = tr.Type.MonthlyDOW.rgfMonths;
        break;
    default:
        break;
    }
}

} // namespace tw
