#pragma once
// A job schedule as a scheduled task and back: the schedule record with its
// trigger, the task's private data block that carries the schedule's
// identity, and the routines that save, read and delete such a task.
#include "jobs/QkTask.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tw {

struct TSCTrigger {
    std::uint16_t wBeginYear = 0;
    std::uint16_t wBeginMonth = 0;
    std::uint16_t wBeginDay = 0;
    std::uint16_t wStartHour = 0;
    std::uint16_t wStartMinute = 0;
    std::uint32_t rgFlags = 0;
    platform::TASK_TRIGGER_TYPE TriggerType = platform::TASK_TIME_TRIGGER_ONCE;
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
    // wWhichWeek is a bit here: 1 first, 2 second, 4 third, 8 fourth, 16 last week.
    struct {
        std::uint16_t wWhichWeek = 0;
        std::uint16_t rgfDaysOfTheWeek = 0;
        std::uint16_t rgfMonths = 0;
    } MonthlyDOW;
};

struct TSCTask {
    rtl::TDateTime stID = 0;
    QString stName;
    rtl::TDateTime stDate = 0;
    rtl::TDateTime stDateCreate = 0;
    QString stAuthor;
    QString stComment;
    TSCTrigger stTrigger;
    bool stDateLabelVisible = false;
    // Every text empty, every number and date 0, the trigger zeroed.
    void Clear() { *this = TSCTask(); }
};

struct TTaskData {
    std::int32_t tdSize = 0;
    double tdID = 0;
    QByteArray tdName; // UTF-8 bytes as stored
    rtl::TDateTime tdDate = 0;
    rtl::TDateTime tdDateCreate = 0;
};

// The schedule block: size (29 + name bytes), id, name length, the UTF-8
// name (cut to 255 bytes at a character boundary), date, creation date.
QByteArray ScheduleDataBlock(const TSCTask& task);

// A new task of that name from the record: the program and its arguments,
// the current user's account, only tfRunOnlyIfLoggedOn, priority 0x40, one
// trigger and the schedule block. A task of the same name is replaced in the
// same crontab write, so a failed write keeps it. Raises ESchedulerError.
void SaveWindowsTask(const QString& taskName, const QString& program, const QString& workingFolder,
                     const QStringList& parameters, const TSCTask& task);
// True when a task of that name (ignoring case, as listed with ".job") was deleted.
bool DeleteWindowsTask(const QString& taskName);
// True when the task holds a schedule block whose id is not 0.
bool ReadWindowsTaskData(const TQkScheduledTask& task, TTaskData& data);
// The record from the data block, the task's creator and comment and its first trigger.
void ReadWindowsTask(const TQkScheduledTask& task, const TTaskData& data, TSCTask& record);

// The task's week number of a week bit and back; anything unknown is the first week.
std::uint16_t WhichWeekFromBit(std::uint16_t bit);
std::uint16_t BitFromWhichWeek(std::uint16_t week);

// "host\user" of the running user.
QString CurrentUserSamName();

} // namespace tw
