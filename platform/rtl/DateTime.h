#pragma once
// Date-times as the Parts count them: a double of days since 1899-12-30 with
// the time of day as the fraction (for dates before that day the fraction is
// still the time, taken by its absolute value). FormatDateTime uses the
// run-time library's tokens, not Qt's: "mm" is the month, "nn" the minute,
// "zzz" milliseconds, and "m" right after an hour token means minutes.
#include "platform/rtl/Format.h"

#include <QDateTime>
#include <QString>

namespace rtl {

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = 24 * 60;
constexpr int SecsPerDay = 24 * 60 * 60;
constexpr qint64 MSecsPerDay = 24LL * 60 * 60 * 1000;
// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr int DateDelta = 693594;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Years 1 to 9999; EncodeDate throws EConvertError "Invalid argument to date encode".
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
// Hours 0-23, minutes and seconds 0-59, milliseconds 0-999; EncodeTime throws
// EConvertError "Invalid argument to time encode".
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
// A date plus a time; for dates before day 0 the time is subtracted.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime dt);

TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);

// Local time.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Conversions to and from Qt's local date-time (milliseconds kept).
QDateTime DateTimeToQDateTime(TDateTime dt);
TDateTime QDateTimeToDateTime(const QDateTime& qdt);
// Seconds since 1970-01-01 UTC taken as a wall-clock value.
TDateTime UnixToDateTime(qint64 seconds);
qint64 DateTimeToUnix(TDateTime dt);

// An empty format means "c".
QString FormatDateTime(const QString& format, TDateTime dt, const FormatSettings& fs = formatSettings());
QString DateToStr(TDateTime dt, const FormatSettings& fs = formatSettings());
QString TimeToStr(TDateTime dt, const FormatSettings& fs = formatSettings());
QString DateTimeToStr(TDateTime dt, const FormatSettings& fs = formatSettings());

} // namespace rtl
