#include "ui/dialogs/CalendarCore.h"

#include "common/DateMask.h"
#include "common/DisplayFormats.h"
#include "common/LangText.h"

namespace tw::ui {

TimestampParts SplitTimestampText(int typeCode, const QString& text)
{
    TimestampParts p;
    QString dt = text;
    if (typeCode == kOraTimestampTZ) {
        const int blank = int(dt.lastIndexOf(u' '));
        const QString zone = blank >= 0 ? dt.mid(blank + 1) : dt;
        dt = blank >= 0 ? dt.left(blank + 1) : QString();
        const QStringList f = zone.split(u':');
        p.zoneHours = f.value(0).trimmed().toInt();
        p.zoneMinutes = f.value(1).trimmed().toInt();
        p.hasZone = true;
    }
    if (typeCode == kOraTimestamp || typeCode == kOraTimestampLTZ || typeCode == kOraTimestampTZ) {
        const int comma = int(dt.indexOf(u','));
        if (comma >= 0) {
            p.dateTimeText = dt.left(comma).trimmed();
            p.fractionText = dt.mid(comma + 1).trimmed();
            p.fraction = p.fractionText.toInt();
        } else {
            p.dateTimeText = dt.trimmed();
        }
    }
    const int n = int(p.fractionText.size());
    p.precision = n == 0 || n > 9 ? 9 : n;
    return p;
}

rtl::TDateTime TimestampDefaultDateTime(const TimestampParts& parts, rtl::TDateTime now)
{
    if (parts.dateTimeText.trimmed().isEmpty())
        return now;
    try {
        const rtl::TDateTime v = ParseDateByMask(GetSettingsDateTimeFormat(true, false, false), parts.dateTimeText);
        return v == 0 ? now : v;
    } catch (const std::exception&) {
        return now;
    }
}

QString ZoneHourField(int hours)
{
    if (hours < 0)
        return QStringLiteral("-") + QString::number(-hours).rightJustified(2, u'0');
    return QString::number(hours).rightJustified(2, u'0');
}

QString ZoneText(int hours, int minutes)
{
    // Padded to two characters: a negative one-digit hour stays "-5".
    const QString h = QString::number(hours).rightJustified(2, u'0');
    return (hours >= 0 ? QStringLiteral("+") : QString()) + h + u':' + QString::number(minutes).rightJustified(2, u'0');
}

QString PadFraction(int fraction, int precision) { return QString::number(fraction).rightJustified(precision, u'0'); }

QString BuildTimestampText(rtl::TDateTime dt, bool withFraction, int fraction, int precision, bool withZone,
                           int zoneHours, int zoneMinutes)
{
    QString s = rtl::FormatDateTime(GetSettingsDateTimeFormat(true, false, false), dt);
    if (withFraction)
        s += u',' + PadFraction(fraction, precision);
    if (withZone)
        s = s.trimmed() + u' ' + ZoneText(zoneHours, zoneMinutes);
    return s.trimmed();
}

QString LimitTimeField(const QString& text, int maxValue)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    return v > maxValue ? QString::number(maxValue) : text;
}

int CheckLineNumber(const QString& text, int maxLine)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 1 && v <= maxLine ? v : -1;
}

QString LineRangeMessage(int maxLine)
{
    return PickLangTextFmt(QStringLiteral("Line number must be between 1 and %d/Номер строки должен быть в диапазоне 1 и %d/"),
                           {maxLine});
}

} // namespace tw::ui
