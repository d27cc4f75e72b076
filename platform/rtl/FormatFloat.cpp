#include "platform/rtl/FormatFloat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace rtl {

namespace {

// Decimal digits of |v| as the run-time library sees an extended value: the
// exact binary value cut to 18 significant digits (rounded half up).
// Returns the digits without leading zeros and the decimal exponent such that
// |v| = 0.d1d2d3... * 10^exp; "" for zero.
void decimalDigits(double v, QByteArray& digits, int& exp)
{
    digits.clear();
    exp = 0;
    v = std::fabs(v);
    if (v == 0)
        return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", v); // 18 significant digits, correctly rounded
    const char* e = std::strchr(buf, 'e');
    for (const char* p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    exp = std::atoi(e + 1) + 1;
    while (digits.endsWith('0'))
        digits.chop(1);
}

// Rounds the digit string half away from zero so that it keeps `keep`
// digits (keep may be 0 or negative); may carry into a new leading digit.
void roundDigits(QByteArray& digits, int& exp, int keep)
{
    if (keep < 0) {
        digits.clear();
        exp = 0;
        return;
    }
    if (digits.size() <= keep)
        return;
    const bool up = digits.at(keep) >= '5';
    digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits.at(i) == '9') {
            digits[i] = '0';
            --i;
        }
        if (i < 0) {
            digits.prepend('1');
            ++exp;
        } else {
            digits[i] = static_cast<char>(digits.at(i) + 1);
        }
    }
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        exp = 0;
}

// The sections of a picture, split at ";" outside quotes.
QStringList sections(const QString& format)
{
    QStringList r;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            r << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    r << cur;
    return r;
}

struct Scan {
    int digitCount = 0;    // digit places
    int decimalIndex = -1; // digit places before the decimal point
    int firstZero = 32767; // place of the first "0"
    int lastZero = 0;      // one past the place of the last "0"
    bool thousands = false;
    bool scientific = false;
};

Scan scanSection(const QString& s)
{
    Scan r;
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        switch (c.unicode()) {
        case '#': ++r.digitCount; break;
        case '0':
            if (r.digitCount < r.firstZero)
                r.firstZero = r.digitCount;
            ++r.digitCount;
            r.lastZero = r.digitCount;
            break;
        case '.':
            if (r.decimalIndex == -1)
                r.decimalIndex = r.digitCount;
            break;
        case ',': r.thousands = true; break;
        case 'e':
        case 'E':
            if (i + 1 < n && (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'))) {
                r.scientific = true;
                i += 1;
                while (i + 1 < n && s.at(i + 1) == QLatin1Char('0'))
                    ++i;
            }
            break;
        case '\'':
        case '"': {
            const int close = static_cast<int>(s.indexOf(c, i + 1));
            i = close < 0 ? n : close;
            break;
        }
        default: break;
        }
    }
    if (r.decimalIndex == -1)
        r.decimalIndex = r.digitCount;
    return r;
}

QString render(const QString& section, const Scan& sc, QByteArray digits, int exp, bool minus,
               const FormatSettings& fs)
{
    // Integer and fraction digit texts.
    QString intDigits, fracDigits;
    if (sc.scientific) {
        // The integer places take the leading digits; the exponent makes up the rest.
        QString all = QString::fromLatin1(digits);
        if (all.size() < sc.digitCount)
            all += QString(sc.digitCount - all.size(), QLatin1Char('0'));
        intDigits = all.left(sc.decimalIndex);
        fracDigits = all.mid(sc.decimalIndex);
        exp = digits.isEmpty() ? 0 : exp - sc.decimalIndex;
    } else {
        const QString d = QString::fromLatin1(digits);
        if (exp > 0) {
            intDigits = d.left(exp);
            if (intDigits.size() < exp)
                intDigits += QString(exp - intDigits.size(), QLatin1Char('0'));
            fracDigits = d.mid(exp);
        } else {
            fracDigits = QString(-exp, QLatin1Char('0')) + d;
        }
        const int decimals = sc.digitCount - sc.decimalIndex;
        if (fracDigits.size() < decimals)
            fracDigits += QString(decimals - fracDigits.size(), QLatin1Char('0'));
        fracDigits.truncate(decimals);
        const int minInt = sc.firstZero < sc.decimalIndex ? sc.decimalIndex - sc.firstZero : 0;
        if (intDigits.size() < minInt)
            intDigits.prepend(QString(minInt - intDigits.size(), QLatin1Char('0')));
    }
    // Fraction digits beyond the last "0" place are dropped when they are zeros.
    const int mandatoryFrac = qMax(0, sc.lastZero - sc.decimalIndex);
    while (fracDigits.size() > mandatoryFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    QString out;
    if (minus)
        out += QLatin1Char('-');
    const int intLen = static_cast<int>(intDigits.size());
    int intEmitted = 0;
    auto emitIntDigit = [&](int count) {
        for (int k = 0; k < count && intEmitted < intLen; ++k) {
            out += intDigits.at(intEmitted++);
            const int left = intLen - intEmitted;
            if (sc.thousands && left > 0 && left % 3 == 0 && !fs.thousandSeparator.isNull())
                out += fs.thousandSeparator;
        }
    };
    int place = 0;
    bool pointDone = false;
    const int n = static_cast<int>(section.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = section.at(i);
        switch (c.unicode()) {
        case '0':
        case '#':
            if (place < sc.decimalIndex) {
                // The first integer place carries every digit that has no place of its own.
                const int placesLeft = sc.decimalIndex - place;
                const int digitsLeft = intLen - intEmitted;
                if (digitsLeft >= placesLeft)
                    emitIntDigit(digitsLeft - placesLeft + 1);
            } else {
                const int k = place - sc.decimalIndex;
                if (k < fracDigits.size())
                    out += fracDigits.at(k);
            }
            ++place;
            break;
        case '.':
            if (!pointDone) {
                pointDone = true;
                if (!fracDigits.isEmpty())
                    out += fs.decimalSeparator;
            }
            break;
        case ',': break;
        case 'e':
        case 'E':
            if (sc.scientific && i + 1 < n &&
                (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
                const bool plus = section.at(i + 1) == QLatin1Char('+');
                i += 1;
                int zeros = 0;
                while (i + 1 < n && section.at(i + 1) == QLatin1Char('0')) {
                    ++zeros;
                    ++i;
                }
                QString num = QString::number(std::abs(exp));
                while (num.size() < qMin(zeros, 4))
                    num.prepend(QLatin1Char('0'));
                out += c;
                out += exp < 0 ? QStringLiteral("-") : (plus ? QStringLiteral("+") : QString());
                out += num;
            } else {
                out += c;
            }
            break;
        case '\'':
        case '"': {
            const int close = static_cast<int>(section.indexOf(c, i + 1));
            const int end = close < 0 ? n : close;
            out += section.mid(i + 1, end - i - 1);
            i = end;
            break;
        }
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

QString FormatFloat(const QString& format, double value, const FormatSettings& fs)
{
    if (std::isnan(value) || std::isinf(value) || format.isEmpty())
        return FloatToStr(value, fs);
    const QStringList secs = sections(format);
    auto section = [&](int k) -> QString { return k < secs.size() ? secs.at(k) : QString(); };

    const bool negative = value < 0;
    int used = 0;
    if (negative && !section(1).isEmpty())
        used = 1;
    auto prepare = [&](int k, QByteArray& digits, int& exp, Scan& sc) {
        sc = scanSection(section(k));
        decimalDigits(value, digits, exp);
        if (sc.scientific)
            roundDigits(digits, exp, sc.digitCount);
        else
            roundDigits(digits, exp, exp + (sc.digitCount - sc.decimalIndex));
    };
    QByteArray digits;
    int exp = 0;
    Scan sc;
    prepare(used, digits, exp, sc);
    if (digits.isEmpty()) {
        // Zero after rounding: the zero section when there is one, never a minus sign.
        if (!section(2).isEmpty()) {
            used = 2;
            prepare(used, digits, exp, sc);
        } else {
            used = 0;
            prepare(used, digits, exp, sc);
        }
        return render(section(used), sc, digits, exp, false, fs);
    }
    return render(section(used), sc, digits, exp, negative && used == 0, fs);
}

} // namespace rtl
