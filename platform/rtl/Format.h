#pragma once
// Delphi-style run-time formatting: Format with %s %d %u %x %e %f %g %n %m %p,
// argument indexes ("%0:d"), widths, precisions and "*"; one process-wide
// format-settings record. Date and float pictures are in DateTime.h / FormatFloat.h.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace rtl {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    QChar listSeparator = QLatin1Char(',');
    QString shortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString longDateFormat = QStringLiteral("d mmmm yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QString currencyString = QStringLiteral("$");
    int currencyFormat = 0;     // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int negCurrFormat = 0;      // 0 "($1)", 1 "-$1" ... as the run-time library numbers them
    int currencyDecimals = 2;
    int twoDigitYearCenturyWindow = 50;
    QStringList shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    QStringList shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
};

// The process-wide record the Parts call "the default format settings".
FormatSettings& formatSettings();
// A fixed record with "." and "," (for files that must not follow the locale).
const FormatSettings& invariantFormatSettings();

// Throws EConvertError "Format '%s' invalid or incompatible with argument".
QString Format(const QString& format, const QVariantList& args, const FormatSettings& fs);
QString Format(const QString& format, const QVariantList& args);

template <class... Args>
QString FormatV(const QString& format, Args&&... args)
{
    return Format(format, QVariantList{QVariant::fromValue(std::forward<Args>(args))...});
}

// Shortest general form of a double with up to 15 significant digits
// ("1.5", "0.1", "1E20", "-2.5E-5"), as FloatToStr prints it.
QString FloatToStr(double value, const FormatSettings& fs = formatSettings());
// FloatToStrF-like with ffFixed and the given decimals.
QString FloatToStrFixed(double value, int decimals, const FormatSettings& fs = formatSettings());
// StrToFloat with the settings' decimal separator; throws EConvertError.
double StrToFloat(const QString& text, const FormatSettings& fs = formatSettings());
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& fs = formatSettings());
// StrToInt accepting a sign and "$"/"0x" hex; throws EConvertError "'x' is not a valid integer value".
qint64 StrToInt(const QString& text);
bool TryStrToInt(const QString& text, qint64& value);
qint64 StrToIntDef(const QString& text, qint64 def);
QString IntToStr(qint64 v);
QString IntToHex(quint64 v, int digits);

} // namespace rtl
