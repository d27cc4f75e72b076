#pragma once
// Texts of durations and time stamps, and the caption of the project file filter.
#include "platform/rtl/DateTime.h"

#include <QString>

namespace tw {

// "1 day 01:00:00", "3 days 12:00:00", "00:00:02"; below one second with milliseconds.
QString FormatElapsedTime(rtl::TDateTime days);
// The preferences' date and time formats; "---" for 0.
QString FormatDateTimeOrDash(rtl::TDateTime value);
// "Tarnwell <major version> project files" in the user-interface language.
QString ProjectFilesFilterName();

} // namespace tw
