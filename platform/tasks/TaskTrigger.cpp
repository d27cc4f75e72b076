#include "platform/tasks/TaskTrigger.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tw::platform {

namespace {

constexpr qint64 kMsPerMinute = 60 * 1000;
constexpr int kHorizonDays = 3660;

qint64 toMs(rtl::TDateTime t) { return qint64(std::llround(t * double(rtl::MSecsPerDay))); }
rtl::TDateTime fromMs(qint64 ms) { return double(ms) / double(rtl::MSecsPerDay); }

bool dateOf(int y, int m, int d, qint64& day)
{
    rtl::TDateTime t;
    if (!rtl::TryEncodeDate(y, m, d, t))
        return false;
    day = qint64(t);
    return true;
}

bool isRepeating(const TASK_TRIGGER& t) { return t.MinutesInterval > 0 && t.MinutesDuration > 0; }

// Whether the trigger fires on the day (days since 1899-12-30).
bool dayMatches(const TASK_TRIGGER& t, qint64 day, qint64 beginDay)
{
    if (day < beginDay)
        return false;
    if (t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE) {
        qint64 endDay;
        if (dateOf(t.wEndYear, t.wEndMonth, t.wEndDay, endDay) && day > endDay)
            return false;
    }
    int y, m, d;
    rtl::DecodeDate(rtl::TDateTime(day), y, m, d);
    const int dow = rtl::DayOfWeek(rtl::TDateTime(day)) - 1; // 0 = Sunday
    switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
        return day == beginDay;
    case TASK_TIME_TRIGGER_DAILY: {
        const qint64 every = std::max<qint64>(1, t.Type.Daily.DaysInterval);
        return (day - beginDay) % every == 0;
    }
    case TASK_TIME_TRIGGER_WEEKLY: {
        if (!(t.Type.Weekly.rgfDaysOfTheWeek & (1u << dow)))
            return false;
        // Weeks run from Sunday; the week of the begin date is the first.
        const qint64 firstSunday = beginDay - (rtl::DayOfWeek(rtl::TDateTime(beginDay)) - 1);
        const qint64 every = std::max<qint64>(1, t.Type.Weekly.WeeksInterval);
        return ((day - firstSunday) / 7) % every == 0;
    }
    case TASK_TIME_TRIGGER_MONTHLYDATE: {
        if (!(t.Type.MonthlyDate.rgfMonths & (1u << (m - 1))))
            return false;
        const std::uint32_t days = t.Type.MonthlyDate.rgfDays;
        return (days & (1u << (d - 1))) || ((days & TASK_LAST_DAY_OF_MONTH) && d == rtl::DaysInMonth(y, m));
    }
    case TASK_TIME_TRIGGER_MONTHLYDOW: {
        if (!(t.Type.MonthlyDOW.rgfMonths & (1u << (m - 1))) || !(t.Type.MonthlyDOW.rgfDaysOfTheWeek & (1u << dow)))
            return false;
        const int week = t.Type.MonthlyDOW.wWhichWeek;
        if (week == TASK_LAST_WEEK)
            return d + 7 > rtl::DaysInMonth(y, m);
        return week >= TASK_FIRST_WEEK && week < TASK_LAST_WEEK && (d - 1) / 7 + 1 == week;
    }
    default:
        // Idle, start-up and logon events have no times.
        return false;
    }
}

QString maskList(std::uint32_t mask, int count, int first, int fullCount)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        if (mask & (1u << i))
            parts << QString::number(first + i);
    if (parts.size() == fullCount)
        return QStringLiteral("*");
    return parts.join(QLatin1Char(','));
}

} // namespace

QList<rtl::TDateTime> TriggerRunTimes(const TASK_TRIGGER& t, rtl::TDateTime begin, rtl::TDateTime end, int maxCount)
{
    QList<rtl::TDateTime> result;
    if (maxCount <= 0 || (t.rgFlags & TASK_TRIGGER_FLAG_DISABLED) || t.TriggerType > TASK_TIME_TRIGGER_MONTHLYDOW)
        return result;
    qint64 beginDay;
    if (!dateOf(t.wBeginYear, t.wBeginMonth, t.wBeginDay, beginDay) || t.wStartHour > 23 || t.wStartMinute > 59)
        return result;
    const qint64 beginMs = toMs(begin);
    const qint64 fromDay = qint64(std::floor(begin));
    const qint64 toMsLimit = end > 0 ? toMs(end) : (std::max(fromDay, beginDay) + kHorizonDays) * rtl::MSecsPerDay;
    const qint64 startMinute = t.wStartHour * 60 + t.wStartMinute;
    // Repetitions may run past midnight: start the search as many days back.
    const qint64 spanDays = isRepeating(t) ? (startMinute + t.MinutesDuration) / (24 * 60) + 1 : 0;
    for (qint64 day = std::max(beginDay, fromDay - spanDays); day * rtl::MSecsPerDay <= toMsLimit; ++day) {
        if (t.TriggerType == TASK_TIME_TRIGGER_ONCE && day > beginDay)
            break;
        if (!dayMatches(t, day, beginDay))
            continue;
        const qint64 dayStart = day * rtl::MSecsPerDay + startMinute * kMsPerMinute;
        const qint64 steps = isRepeating(t) ? (t.MinutesDuration + t.MinutesInterval - 1) / t.MinutesInterval : 1;
        for (qint64 k = 0; k < steps; ++k) {
            const qint64 at = dayStart + k * qint64(t.MinutesInterval) * kMsPerMinute;
            if (at > toMsLimit)
                break;
            if (at < beginMs)
                continue;
            result << fromMs(at);
            if (result.size() >= maxCount)
                return result;
        }
    }
    return result;
}

rtl::TDateTime TriggerNextRunTime(const TASK_TRIGGER& trigger, rtl::TDateTime from)
{
    const QList<rtl::TDateTime> times = TriggerRunTimes(trigger, from, 0, 1);
    return times.isEmpty() ? 0 : times.first();
}

bool TriggerFiresInMinute(const TASK_TRIGGER& trigger, rtl::TDateTime moment)
{
    const qint64 minuteStart = (toMs(moment) / kMsPerMinute) * kMsPerMinute;
    return !TriggerRunTimes(trigger, fromMs(minuteStart), fromMs(minuteStart + kMsPerMinute - 1), 1).isEmpty();
}

QString TriggerCronFields(const TASK_TRIGGER& t)
{
    static const QString never = QStringLiteral("0 0 31 2 *");
    if ((t.rgFlags & TASK_TRIGGER_FLAG_DISABLED) || t.TriggerType > TASK_TIME_TRIGGER_MONTHLYDOW)
        return never;
    // Repetitions may cross hours and midnight: every minute, the evaluator decides.
    if (isRepeating(t))
        return QStringLiteral("* * * * *");
    const QString time = QStringLiteral("%1 %2").arg(t.wStartMinute).arg(t.wStartHour);
    QString dom = QStringLiteral("*"), mon = QStringLiteral("*"), dow = QStringLiteral("*");
    switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
        dom = QString::number(t.wBeginDay);
        mon = QString::number(t.wBeginMonth);
        break;
    case TASK_TIME_TRIGGER_DAILY:
        break;
    case TASK_TIME_TRIGGER_WEEKLY:
        dow = maskList(t.Type.Weekly.rgfDaysOfTheWeek, 7, 0, 7);
        break;
    case TASK_TIME_TRIGGER_MONTHLYDATE: {
        std::uint32_t days = t.Type.MonthlyDate.rgfDays & 0x7FFFFFFFu;
        if (t.Type.MonthlyDate.rgfDays & TASK_LAST_DAY_OF_MONTH)
            days |= 0x78000000u; // the 28th to the 31st
        dom = maskList(days, 31, 1, 31);
        mon = maskList(t.Type.MonthlyDate.rgfMonths, 12, 1, 12);
        break;
    }
    case TASK_TIME_TRIGGER_MONTHLYDOW:
        // Only one of day of month and day of week is restricted: cron ORs the two.
        mon = maskList(t.Type.MonthlyDOW.rgfMonths, 12, 1, 12);
        dow = maskList(t.Type.MonthlyDOW.rgfDaysOfTheWeek, 7, 0, 7);
        break;
    default:
        break;
    }
    if (dom.isEmpty() || mon.isEmpty() || dow.isEmpty())
        return never;
    return QStringLiteral("%1 %2 %3 %4").arg(time, dom, mon, dow);
}

QString TriggerDescription(const TASK_TRIGGER& t)
{
    const QString at = QStringLiteral("%1:%2")
                           .arg(t.wStartHour, 2, 10, QLatin1Char('0'))
                           .arg(t.wStartMinute, 2, 10, QLatin1Char('0'));
    const QString from = QStringLiteral("%1-%2-%3")
                             .arg(t.wBeginYear, 4, 10, QLatin1Char('0'))
                             .arg(t.wBeginMonth, 2, 10, QLatin1Char('0'))
                             .arg(t.wBeginDay, 2, 10, QLatin1Char('0'));
    QString text;
    switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
        text = QStringLiteral("At %1 on %2").arg(at, from);
        break;
    case TASK_TIME_TRIGGER_DAILY:
        text = QStringLiteral("At %1 every %2 day(s), starting %3").arg(at).arg(t.Type.Daily.DaysInterval).arg(from);
        break;
    case TASK_TIME_TRIGGER_WEEKLY:
        text = QStringLiteral("At %1 every %2 week(s) on days 0x%3, starting %4")
                   .arg(at)
                   .arg(t.Type.Weekly.WeeksInterval)
                   .arg(t.Type.Weekly.rgfDaysOfTheWeek, 0, 16)
                   .arg(from);
        break;
    case TASK_TIME_TRIGGER_MONTHLYDATE:
        text = QStringLiteral("At %1 on days 0x%2 of months 0x%3, starting %4")
                   .arg(at)
                   .arg(t.Type.MonthlyDate.rgfDays, 0, 16)
                   .arg(t.Type.MonthlyDate.rgfMonths, 0, 16)
                   .arg(from);
        break;
    case TASK_TIME_TRIGGER_MONTHLYDOW:
        text = QStringLiteral("At %1 in week %2 on days 0x%3 of months 0x%4, starting %5")
                   .arg(at)
                   .arg(t.Type.MonthlyDOW.wWhichWeek)
                   .arg(t.Type.MonthlyDOW.rgfDaysOfTheWeek, 0, 16)
                   .arg(t.Type.MonthlyDOW.rgfMonths, 0, 16)
                   .arg(from);
        break;
    default:
        text = QStringLiteral("On an event (%1)").arg(int(t.TriggerType));
        break;
    }
    if (t.rgFlags & TASK_TRIGGER_FLAG_DISABLED)
        text += QStringLiteral(" (disabled)");
    return text;
}

} // namespace tw::platform
