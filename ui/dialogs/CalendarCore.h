#pragma once
// The display-free side of the calendar, go-to-line and registration notice:
// reading and writing Oracle timestamp texts, the zone and fraction formats,
// the line-number check and the notice's countdown.
#include "platform/rtl/DateTime.h"

#include <QString>

namespace tw::ui {

// Oracle type codes of the timestamp kinds.
constexpr int kOraTimestamp = 187;
constexpr int kOraTimestampTZ = 188;
constexpr int kOraTimestampLTZ = 232;

struct TimestampParts {
    QString dateTimeText;  // trimmed date-time part
    QString fractionText;  // trimmed, empty without ","
    int fraction = 0;
    int zoneHours = 0;
    int zoneMinutes = 0;
    bool hasZone = false;  // type 188
    int precision = 9;     // characters of the fraction, 9 when 0 or above 9
};

// Splits the text by the type code (anything else takes nothing from it).
TimestampParts SplitTimestampText(int typeCode, const QString& text);
// The default date-time of the text: parsed by the user's date-time format
// with time; the current date and time when blank, unparsable or 0.
rtl::TDateTime TimestampDefaultDateTime(const TimestampParts& parts, rtl::TDateTime now);

// "+02:00", "-5:30" (a negative one-digit hour keeps two characters).
QString ZoneText(int hours, int minutes);
// The zone hour field: two digits, "-05" for a negative one-digit hour.
QString ZoneHourField(int hours);
QString PadFraction(int fraction, int precision);

// The confirmed text: the date-time in the user's format with time, then
// ",fraction" with fractions allowed, then " zone" for a zone type; trimmed.
QString BuildTimestampText(rtl::TDateTime dt, bool withFraction, int fraction, int precision, bool withZone,
                           int zoneHours, int zoneMinutes);

// Field limits while typing: hours above 23 become 23, minutes and seconds of
// 60 or more 59; no number gives an empty text.
QString LimitTimeField(const QString& text, int maxValue);

// The go-to-line limit: the unfolded line count when folding is on.
struct EditorLines {
    int lineCount = 0;
    bool foldingOn = false;
    int unfoldedLineCount = 0;
    int maxLine() const { return foldingOn ? unfoldedLineCount : lineCount; }
};
// The line number of the trimmed text, or -1 when it is no integer in 1..max.
int CheckLineNumber(const QString& text, int maxLine);
QString LineRangeMessage(int maxLine);

// The registration notice answers Yes after 30 ticks of 100 ms.
class TNoticeCountdown {
public:
    static constexpr int kTicks = 30;
    // True when this tick ends the countdown.
    bool tick() { return ++FPosition >= kTicks; }
    int position() const { return FPosition; }

private:
    int FPosition = 0;
};

} // namespace tw::ui
