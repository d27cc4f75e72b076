#pragma once
// The start of a program that a task's crontab line started (TW_TASK holds
// the task's name). Cron's five fields only come close to a trigger; the
// stored trigger decides before anything else runs.
#include "platform/rtl/DateTime.h"

namespace tw {

// True when the program was started by a task's line.
bool StartedByTask();
// False when no firing time of the task falls in the minute of the moment,
// or the task is gone or disabled: the program then ends at once, silently.
// When it passes, the task file gets the run time and the pid, the process
// takes the task's priority (0x40: nice 19) and the task's working folder.
bool TaskStartPermitted(rtl::TDateTime now = rtl::Now());
// After the run: the 16-bit exit code, and no pid.
void TaskRunFinished(int exitCode);

} // namespace tw
