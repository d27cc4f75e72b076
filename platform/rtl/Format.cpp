#include "platform/rtl/Format.h"
#include "platform/rtl/Exception.h"

#include <QMetaType>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace rtl {

FormatSettings& formatSettings()
{
    static FormatSettings fs;
    return fs;
}

const FormatSettings& invariantFormatSettings()
{
    static const FormatSettings fs;
    return fs;
}

namespace {

[[noreturn]] void formatError(const QString& format)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloat(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || isIntegral(v);
}

bool is64(const QVariant& v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong ||
           v.typeId() == QMetaType::Long || v.typeId() == QMetaType::ULong;
}

// Decimal digits and exponent of |v| rounded to `digits` significant digits:
// value = 0.d1d2d3... * 10^exp.
void decompose(double v, int digits, QByteArray& mant, int& exp)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(v));
    // buf: d.ddddde[+-]xx
    const char* e = std::strchr(buf, 'e');
    mant.clear();
    for (const char* p = buf; p < e; ++p)
        if (*p != '.')
            mant.append(*p);
    exp = std::atoi(e + 1) + 1;
    if (v == 0) {
        mant = QByteArray(digits, '0');
        exp = 0;
    }
}

QString groupThousands(const QString& intPart, QChar sep)
{
    if (sep.isNull())
        return intPart;
    QString r;
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += sep;
        r += intPart.at(i);
    }
    return r;
}

// Fixed notation with `decimals` digits after the separator.
QString fixed(double v, int decimals, const FormatSettings& fs, bool thousands)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;
    // Round as the run-time library does: to 18 significant digits first, then half away from zero.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
    // printf rounds half to even on exact binary halves; correct it to half away from zero.
    {
        char buf2[400];
        std::snprintf(buf2, sizeof buf2, "%.*f", decimals + 3, std::fabs(v));
        const int len = static_cast<int>(std::strlen(buf2));
        if (len >= 3 && buf2[len - 3] == '5' && buf2[len - 2] == '0' && buf2[len - 1] == '0') {
            const double scale = std::pow(10.0, decimals);
            const double r = std::floor(std::fabs(v) * scale + 0.5) / scale;
            std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
        }
    }
    QString s = QString::fromLatin1(buf);
    QString intPart = s, frac;
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = s.left(dot);
        frac = s.mid(dot + 1);
    }
    bool allZero = true;
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            allZero = false;
    QString r = thousands ? groupThousands(intPart, fs.thousandSeparator) : intPart;
    if (!frac.isEmpty())
        r += fs.decimalSeparator + frac;
    if (v < 0 && !allZero)
        r.prepend(QLatin1Char('-'));
    return r;
}

QString exponentText(int e, int minDigits, bool plus)
{
    QString r = e < 0 ? QStringLiteral("-") : (plus ? QStringLiteral("+") : QString());
    QString d = QString::number(std::abs(e));
    while (d.size() < minDigits)
        d.prepend(QLatin1Char('0'));
    return r + d;
}

QString scientific(double v, int precision, const FormatSettings& fs)
{
    if (precision < 1)
        precision = 1;
    if (precision > 18)
        precision = 18;
    QByteArray mant;
    int exp = 0;
    decompose(v, precision, mant, exp);
    QString r;
    if (v < 0)
        r += QLatin1Char('-');
    r += QLatin1Char(mant.at(0));
    if (mant.size() > 1)
        r += fs.decimalSeparator + QString::fromLatin1(mant.mid(1));
    r += QLatin1Char('E') + exponentText(v == 0 ? 0 : exp - 1, 3, true);
    return r;
}

QString general(double v, int precision, int expDigits, const FormatSettings& fs)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0)
        return QStringLiteral("0");
    if (precision < 1 || precision > 18)
        precision = 15;
    QByteArray mant;
    int exp = 0;
    decompose(v, precision, mant, exp);
    while (mant.size() > 1 && mant.endsWith('0'))
        mant.chop(1);
    QString r = v < 0 ? QStringLiteral("-") : QString();
    if (exp > precision || std::fabs(v) < 0.00001) {
        r += QLatin1Char(mant.at(0));
        if (mant.size() > 1)
            r += fs.decimalSeparator + QString::fromLatin1(mant.mid(1));
        r += QLatin1Char('E') + exponentText(exp - 1, expDigits, false);
        return r;
    }
    if (exp <= 0) {
        r += QLatin1Char('0') + QString(fs.decimalSeparator) + QString(-exp, QLatin1Char('0')) +
             QString::fromLatin1(mant);
        return r;
    }
    QString digits = QString::fromLatin1(mant);
    if (digits.size() <= exp) {
        r += digits + QString(exp - digits.size(), QLatin1Char('0'));
    } else {
        r += digits.left(exp) + fs.decimalSeparator + digits.mid(exp);
    }
    return r;
}

QString currency(double v, int decimals, const FormatSettings& fs)
{
    const QString num = fixed(std::fabs(v), decimals, fs, true);
    const QString& c = fs.currencyString;
    if (v >= 0 || num.toStdString().find_first_not_of("0.,") == std::string::npos) {
        switch (fs.currencyFormat) {
        case 1: return num + c;
        case 2: return c + QLatin1Char(' ') + num;
        case 3: return num + QLatin1Char(' ') + c;
        default: return c + num;
        }
    }
    switch (fs.negCurrFormat) {
    case 0: return QLatin1Char('(') + c + num + QLatin1Char(')');
    case 1: return QLatin1Char('-') + c + num;
    case 2: return c + QLatin1Char('-') + num;
    case 3: return c + num + QLatin1Char('-');
    case 4: return QLatin1Char('(') + num + c + QLatin1Char(')');
    case 5: return QLatin1Char('-') + num + c;
    case 6: return num + QLatin1Char('-') + c;
    case 7: return num + c + QLatin1Char('-');
    case 8: return QLatin1Char('-') + num + QLatin1Char(' ') + c;
    case 9: return QLatin1Char('-') + c + QLatin1Char(' ') + num;
    case 10: return num + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11: return c + QLatin1Char(' ') + num + QLatin1Char('-');
    case 12: return c + QLatin1Char(' ') + QLatin1Char('-') + num;
    case 13: return num + QLatin1Char('-') + QLatin1Char(' ') + c;
    case 14: return QLatin1Char('(') + c + QLatin1Char(' ') + num + QLatin1Char(')');
    default: return QLatin1Char('(') + num + QLatin1Char(' ') + c + QLatin1Char(')');
    }
}

} // namespace

QString Format(const QString& format, const QVariantList& args)
{
    return Format(format, args, formatSettings());
}

QString Format(const QString& format, const QVariantList& args, const FormatSettings& fs)
{
    QString r;
    r.reserve(format.size() + 16);
    const int n = format.size();
    int argIndex = 0;
    int i = 0;
    auto nextArg = [&]() -> const QVariant& {
        if (argIndex < 0 || argIndex >= args.size())
            formatError(format);
        return args.at(argIndex++);
    };
    auto readNumber = [&](int& value) -> bool {
        if (i < n && format.at(i) == QLatin1Char('*')) {
            const QVariant& a = nextArg();
            if (!isIntegral(a))
                formatError(format);
            value = a.toInt();
            ++i;
            return true;
        }
        if (i < n && format.at(i).isDigit()) {
            value = 0;
            while (i < n && format.at(i).isDigit())
                value = value * 10 + format.at(i++).digitValue();
            return true;
        }
        return false;
    };
    while (i < n) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            r += c;
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            formatError(format);
        if (format.at(i) == QLatin1Char('%')) {
            r += QLatin1Char('%');
            ++i;
            continue;
        }
        int width = -1, precision = -1, num = -1;
        bool left = false;
        // index ":" | "-" | width
        if (readNumber(num)) {
            if (i < n && format.at(i) == QLatin1Char(':')) {
                argIndex = num;
                ++i;
                num = -1;
            }
        }
        if (num < 0) {
            if (i < n && format.at(i) == QLatin1Char('-')) {
                left = true;
                ++i;
            }
            readNumber(width);
        } else {
            width = num;
        }
        if (i < n && format.at(i) == QLatin1Char('.')) {
            ++i;
            if (!readNumber(precision))
                precision = 0;
        }
        if (i >= n)
            formatError(format);
        const QChar type = format.at(i++).toLower();
        const QVariant& a = nextArg();
        QString piece;
        switch (type.unicode()) {
        case 'd':
        case 'u': {
            if (!isIntegral(a))
                formatError(format);
            bool neg = false;
            QString digits;
            if (type == QLatin1Char('u')) {
                const quint64 u = is64(a) ? a.toULongLong() : static_cast<quint32>(a.toLongLong());
                digits = QString::number(u);
            } else {
                const qint64 v = a.toLongLong();
                neg = v < 0;
                digits = QString::number(v);
                if (neg)
                    digits.remove(0, 1);
            }
            while (precision > 0 && digits.size() < precision)
                digits.prepend(QLatin1Char('0'));
            piece = neg ? QLatin1Char('-') + digits : digits;
            break;
        }
        case 'x': {
            if (!isIntegral(a))
                formatError(format);
            const quint64 u = is64(a) ? a.toULongLong() : static_cast<quint32>(a.toLongLong());
            piece = QString::number(u, 16).toUpper();
            while (precision > 0 && piece.size() < precision)
                piece.prepend(QLatin1Char('0'));
            break;
        }
        case 'p': {
            const quint64 u = a.toULongLong();
            piece = QString::number(u, 16).toUpper().rightJustified(16, QLatin1Char('0'));
            break;
        }
        case 'e':
            if (!isFloat(a))
                formatError(format);
            piece = scientific(a.toDouble(), precision < 0 ? 15 : precision, fs);
            break;
        case 'f':
            if (!isFloat(a))
                formatError(format);
            piece = fixed(a.toDouble(), precision < 0 ? 2 : precision, fs, false);
            break;
        case 'g':
            if (!isFloat(a))
                formatError(format);
            piece = general(a.toDouble(), precision < 0 ? 15 : precision, 3, fs);
            break;
        case 'n':
            if (!isFloat(a))
                formatError(format);
            piece = fixed(a.toDouble(), precision < 0 ? 2 : precision, fs, true);
            break;
        case 'm':
            if (!isFloat(a))
                formatError(format);
            piece = currency(a.toDouble(), precision < 0 ? fs.currencyDecimals : precision, fs);
            break;
        case 's':
            if (a.typeId() == QMetaType::QChar)
                piece = QString(a.toChar());
            else if (a.canConvert<QString>())
                piece = a.toString();
            else
                formatError(format);
            if (precision >= 0 && piece.size() > precision)
                piece.truncate(precision);
            break;
        default:
            formatError(format);
        }
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        r += piece;
    }
    return r;
}

QString FloatToStr(double value, const FormatSettings& fs) { return general(value, 15, 0, fs); }

QString FloatToStrFixed(double value, int decimals, const FormatSettings& fs)
{
    return fixed(value, decimals, fs, false);
}

bool TryStrToFloat(const QString& text, double& value, const FormatSettings& fs)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (fs.decimalSeparator != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.')))
            return false;
        t.replace(fs.decimalSeparator, QLatin1Char('.'));
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

double StrToFloat(const QString& text, const FormatSettings& fs)
{
    double v = 0;
    if (!TryStrToFloat(text, v, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

bool TryStrToInt(const QString& text, qint64& value)
{
    QString t = text.trimmed();
    bool neg = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        neg = t.at(0) == QLatin1Char('-');
        t.remove(0, 1);
    }
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit())
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return false;
    value = neg ? -v : v;
    return true;
}

qint64 StrToInt(const QString& text)
{
    qint64 v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

qint64 StrToIntDef(const QString& text, qint64 def)
{
    qint64 v = 0;
    return TryStrToInt(text, v) ? v : def;
}

QString IntToStr(qint64 v) { return QString::number(v); }

QString IntToHex(quint64 v, int digits)
{
    return QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace rtl
