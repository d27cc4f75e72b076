#pragma once
// One trigger of a scheduled task, with the fields and constants the task
// files keep, and the evaluator that says when it fires. Cron only starts the
// program in the minutes the five fields of a task's line allow; these rules
// decide whether a minute is a firing time (the year of a one-time trigger,
// intervals counted from the begin date, the last day of a month, the nth or
// last weekday).
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tw::platform {

enum TASK_TRIGGER_TYPE : std::uint32_t {
    TASK_TIME_TRIGGER_ONCE = 0,
    TASK_TIME_TRIGGER_DAILY = 1,
    TASK_TIME_TRIGGER_WEEKLY = 2,
    TASK_TIME_TRIGGER_MONTHLYDATE = 3,
    TASK_TIME_TRIGGER_MONTHLYDOW = 4,
    TASK_EVENT_TRIGGER_ON_IDLE = 5,
    TASK_EVENT_TRIGGER_AT_SYSTEMSTART = 6,
    TASK_EVENT_TRIGGER_AT_LOGON = 7,
};

inline constexpr std::uint32_t TASK_TRIGGER_FLAG_HAS_END_DATE = 0x1;
inline constexpr std::uint32_t TASK_TRIGGER_FLAG_KILL_AT_DURATION_END = 0x2;
inline constexpr std::uint32_t TASK_TRIGGER_FLAG_DISABLED = 0x4;

// Days of the week: Sunday 0x1 ... Saturday 0x40; months: January 0x1 ... December 0x800.
inline constexpr std::uint16_t TASK_SUNDAY = 0x1;
inline constexpr std::uint16_t TASK_MONDAY = 0x2;
inline constexpr std::uint16_t TASK_ALL_MONTHS = 0xFFF;
// Week numbers of a monthly trigger by week day.
inline constexpr std::uint16_t TASK_FIRST_WEEK = 1;
inline constexpr std::uint16_t TASK_LAST_WEEK = 5;
// Bits 0-30 of a monthly trigger's days are the days 1-31; bit 31 is the last day of the month.
inline constexpr std::uint32_t TASK_LAST_DAY_OF_MONTH = 0x80000000u;

inline constexpr std::uint16_t kTaskTriggerSize = 48;

struct TASK_TRIGGER {
    std::uint16_t cbTriggerSize = kTaskTriggerSize;
    std::uint16_t Reserved1 = 0;
    std::uint16_t wBeginYear = 0;
    std::uint16_t wBeginMonth = 0;
    std::uint16_t wBeginDay = 0;
    std::uint16_t wEndYear = 0;
    std::uint16_t wEndMonth = 0;
    std::uint16_t wEndDay = 0;
    std::uint16_t wStartHour = 0;
    std::uint16_t wStartMinute = 0;
    std::uint32_t MinutesDuration = 0;
    std::uint32_t MinutesInterval = 0;
    std::uint32_t rgFlags = 0;
    TASK_TRIGGER_TYPE TriggerType = TASK_TIME_TRIGGER_ONCE;
    // The part the trigger type uses; the others stay 0.
    struct {
        struct {
            std::uint16_t DaysInterval = 0;
        } Daily;
        struct {
            std::uint16_t WeeksInterval = 0;
            std::uint16_t rgfDaysOfTheWeek = 0;
        } Weekly;
        struct {
            std::uint32_t rgfDays = 0;
            std::uint16_t rgfMonths = 0;
        } MonthlyDate;
        struct {
            std::uint16_t wWhichWeek = 0;
            std::uint16_t rgfDaysOfTheWeek = 0;
            std::uint16_t rgfMonths = 0;
        } MonthlyDOW;
    } Type;
    std::uint16_t Reserved2 = 0;
    std::uint16_t wRandomMinutesInterval = 0;
};

// The firing times t with begin <= t <= end (end 0: no end, searched ten years
// ahead), in order, at most maxCount of them.
QList<rtl::TDateTime> TriggerRunTimes(const TASK_TRIGGER& trigger, rtl::TDateTime begin, rtl::TDateTime end,
                                      int maxCount);
// The first firing time at or after the moment; 0 when there is none.
rtl::TDateTime TriggerNextRunTime(const TASK_TRIGGER& trigger, rtl::TDateTime from);
// True when a firing time falls in the minute of the moment.
bool TriggerFiresInMinute(const TASK_TRIGGER& trigger, rtl::TDateTime moment);

// The five crontab fields that start the program at least at every firing
// minute of the trigger ("0 0 31 2 *", a day that never comes, for none).
QString TriggerCronFields(const TASK_TRIGGER& trigger);
// A short English description of the trigger.
QString TriggerDescription(const TASK_TRIGGER& trigger);

} // namespace tw::platform
