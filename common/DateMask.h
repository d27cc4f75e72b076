#pragma once
// Reading a date-time text back by its display mask ("DD.MM.YYYY",
// "yyyy-mm-dd hh:nn:ss", "HH:NN AM/PM" ...), the inverse of FormatDateTime
// under the same format settings.
#include "platform/rtl/DateTime.h"

#include <QString>

namespace tw {

struct TTimeStampRec {
    qint16 year = 0;
    quint16 month = 0;
    quint16 day = 0;
    quint16 hour = 0;
    quint16 minute = 0;
    quint16 second = 0;
    quint32 fractions = 0; // milliseconds
    bool isZero() const { return !year && !month && !day && !hour && !minute && !second && !fractions; }
};

// Fills the record; a value that does not fit zeroes it and throws
// EIgnoreDebugLogError "Value "%s" is not a valid date\nCannot apply the format
// mask "%s" to "%s"" (the value as passed, then the upper-cased rests of the
// mask and the value where reading failed).
void DecodeDateByMask(TTimeStampRec& result, const QString& mask, const QString& value,
                      const rtl::FormatSettings& fs = rtl::formatSettings());
// 0 for an all-zero record; an impossible date or time throws rtl::EConvertError.
rtl::TDateTime ParseDateByMask(const QString& mask, const QString& value,
                               const rtl::FormatSettings& fs = rtl::formatSettings());

} // namespace tw
