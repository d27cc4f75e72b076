#pragma once
// Display formats built from the user's date and time format preferences,
// and the Oracle TIMESTAMP mask of the same two settings.
#include <QString>

namespace tw {

// Reads the preferences through the display-formats hook (AppHooks.h).
QString GetSettingsDateTimeFormat(bool includeTime, bool useLocaleTimeWhenEmpty, bool timeOnly);
// With includeTime and an empty time part a date format ends in one blank.
QString ComposeDateTimeFormat(const QString& dateFormat, const QString& timeFormat, bool includeTime,
                              bool useLocaleTimeWhenEmpty, bool timeOnly);
// "DD.MM.YYYY HH:MI:SS,FF" for dd.mm.yyyy and hh:nn:ss; " TZH:TZM" with a time zone.
QString TimestampOracleMask(bool withTimeZone);
QString TimestampOracleMaskOf(const QString& dateFormat, const QString& timeFormat, bool withTimeZone);

} // namespace tw
