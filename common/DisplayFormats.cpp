#include "common/DisplayFormats.h"
#include "common/AppHooks.h"
#include "common/TextFields.h"
#include "common/TextUtils.h"
#include "platform/rtl/Format.h"

namespace tw {

QString ComposeDateTimeFormat(const QString& dateFormat, const QString& timeFormat, bool includeTime,
                              bool useLocaleTimeWhenEmpty, bool timeOnly)
{
    QString r = timeOnly ? QString() : dateFormat;
    if (!includeTime)
        return r;
    QString timePart;
    if (!timeFormat.trimmed().isEmpty())
        timePart = timeFormat;
    else if (useLocaleTimeWhenEmpty)
        timePart = ReplaceAllEx(rtl::formatSettings().longTimeFormat, QStringLiteral("m"), QStringLiteral("n"),
                                false, false);
    if (!r.isEmpty())
        r += QLatin1Char(' ');
    return r + timePart;
}

QString GetSettingsDateTimeFormat(bool includeTime, bool useLocaleTimeWhenEmpty, bool timeOnly)
{
    const DisplayFormats f = currentDisplayFormats();
    return ComposeDateTimeFormat(f.date, f.time, includeTime, useLocaleTimeWhenEmpty, timeOnly);
}

QString TimestampOracleMaskOf(const QString& dateFormat, const QString& timeFormat, bool withTimeZone)
{
    QString date = UpperCodeUnits(ComposeDateTimeFormat(dateFormat, timeFormat, false, false, false));
    QString time = ComposeDateTimeFormat(dateFormat, timeFormat, true, false, true);
    date.replace(QLatin1String("MMMM"), QLatin1String("MONTH"));
    date.replace(QLatin1String("MMM"), QLatin1String("MON"));
    date.replace(QLatin1String("/M/"), QLatin1String("/MM/"));
    date.replace(QLatin1String(".M."), QLatin1String(".MM."));
    if (date.startsWith(QLatin1String("M/")))
        date.replace(0, 2, QLatin1String("MM/"));
    if (time.isEmpty()) {
        time = QStringLiteral("HH:MI:SS");
    } else {
        time = UpperCodeUnits(time);
        time.replace(QLatin1String("NN"), QLatin1String("MI"));
        for (const char* h : {"H:", "H.", "H,"}) {
            const QLatin1String hs(h);
            if (time.startsWith(hs)) {
                time.replace(hs, QLatin1String("H") + hs);
                break;
            }
        }
        time.replace(QLatin1String("AM/PM"), QLatin1String("AM"));
    }
    time += QLatin1String(",FF");
    QString mask = date + QLatin1Char(' ') + time;
    if (withTimeZone)
        mask += QLatin1String(" TZH:TZM");
    return mask;
}

QString TimestampOracleMask(bool withTimeZone)
{
    const DisplayFormats f = currentDisplayFormats();
    return TimestampOracleMaskOf(f.date, f.time, withTimeZone);
}

} // namespace tw
