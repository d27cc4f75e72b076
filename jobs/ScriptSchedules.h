#pragma once
// The scheduled tasks of jobs: task names from job and schedule ids, finding
// and deleting the tasks of a job, the next run of a schedule and the values
// of a new schedule.
#include "app/DebugLog.h"
#include "jobs/WindowsTasks.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <functional>

namespace tw {

class TScriptSchedules {
public:
    // "yyyymmddhhnnsszzz".
    static QString ConvertScriptName(rtl::TDateTime id);
    // "Tw " + job id text + "-" + schedule id text; an empty schedule text
    // gives the prefix every task of the job begins with.
    static QString GetTaskName(rtl::TDateTime jobID, rtl::TDateTime scheduleID);
    static QString GetTaskName(const QString& jobIdText, const QString& scheduleIdText);
    static bool ScriptSchedulesExist(const QString& jobFileName);
    static bool DeleteScriptSchedules(const QString& jobFileName);
};

enum TJobSchedulesMode { jsmExist, jsmDelete };
// Visits the job's tasks from the last to the first; deleting writes
// "<task name>.job task removed" to the debug log for each.
bool ProcessJobSchedules(const QString& jobFileName, TJobSchedulesMode mode);

// The next run of the schedule's task at or after the moment (0: now); 0 when
// the task is missing or has no next run.
rtl::TDateTime GetScheduleNextRunTime(rtl::TDateTime jobID, rtl::TDateTime scheduleID, rtl::TDateTime from = 0);
rtl::TDateTime GetScheduleNextRunTime(const QString& taskName, rtl::TDateTime from = 0);

// A new schedule: one time, 30 minutes from the moment (seconds dropped).
void InitScheduleRecord(TSCTask& task, rtl::TDateTime now = rtl::Now());

// Where the task removals are logged; default the program's debug log.
using TScheduleLog = std::function<void(TLogLevel, const QString&)>;
void SetScheduleLog(TScheduleLog log);

// A 17-digit id text as a date-time; false for any other text.
bool IdTextToDateTime(const QString& text, rtl::TDateTime& id);

} // namespace tw
