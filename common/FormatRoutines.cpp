#include "common/FormatRoutines.h"
#include "common/TextFields.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatFloat.h"

#include <QRegularExpression>
#include <cmath>

namespace tw {

QChar GetDateFormatSeparator(const QString& format, QChar def)
{
    QString f = format;
    if (f.right(5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0)
        f = f.left(f.size() - 5).trimmed();
    else if (f.left(5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0)
        f = f.mid(5).trimmed();
    QChar candidate;
    bool quoted = false;
    for (QChar c : f) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ')
            continue;
        candidate = c;
    }
    return candidate.isNull() ? def : candidate;
}

QString NormalizeTimeFormat(const QString& format)
{
    QStringList items;
    SplitQuoted(format, items, u"/. :", false, true, -1);
    for (QString& it : items) {
        if (it == QLatin1String("m") || it == QLatin1String("mm") || it == QLatin1String("n"))
            it = QStringLiteral("nn");
        else if (it == QLatin1String("am") || it == QLatin1String("pm"))
            it = it.toUpper();
        else if (it == QLatin1String("ampm"))
            it = QStringLiteral("AM/PM");
    }
    return items.join(QString());
}

bool MatchesWildcard(const QString& text, const QString& mask, bool ignoreCase)
{
    const QString t = ignoreCase ? UpperCodeUnits(text) : text;
    const QString m = ignoreCase ? UpperCodeUnits(mask) : mask;
    qsizetype ti = 0, mi = 0, star = -1, mark = 0;
    while (ti < t.size()) {
        if (mi < m.size() && (m.at(mi) == QLatin1Char('?') || (m.at(mi) != QLatin1Char('*') && m.at(mi) == t.at(ti)))) {
            ++ti;
            ++mi;
        } else if (mi < m.size() && m.at(mi) == QLatin1Char('*')) {
            star = mi++;
            mark = ti;
        } else if (star >= 0) {
            mi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m.at(mi) == QLatin1Char('*'))
        ++mi;
    return mi == m.size();
}

qint64 HTMLColorToColor(const QString& text)
{
    if (text.size() <= 5)
        return -1;
    QString t = text;
    if (t.startsWith(QLatin1Char('#')))
        t.remove(QLatin1Char('#'));
    const QString hex = QStringLiteral("$00") + t.mid(4, 2) + t.mid(2, 2) + t.mid(0, 2);
    return rtl::StrToInt(hex);
}

QString FillWidthWithChar(int pixelWidth, int charWidth, QChar c)
{
    if (pixelWidth <= 0 || charWidth <= 0)
        return QString();
    return QString(pixelWidth / charWidth, c);
}

QString FormatSecondsWithUnits(int seconds, const QStringList& unitWords)
{
    const int m = seconds / 60;
    const int h = seconds / 3600;
    auto word = [&](int i) { return unitWords.value(i); };
    if (m == 0 && h == 0)
        return QString::number(seconds) + word(0);
    if (h == 0) {
        QString r = QString::number(m) + word(1);
        if (seconds % 60 > 0)
            r += QLatin1Char(' ') + QString::number(seconds % 60) + word(0);
        return r;
    }
    QString r = QString::number(h) + word(2);
    if (m % 60 > 0)
        r += QLatin1Char(' ') + QString::number(m % 60) + word(1);
    return r;
}

QString DeleteHTMLTags(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("<[\\/\\!]*?[^<>]*?>"));
    QString r = text;
    r.remove(re);
    return r;
}

double RoundToDigits(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    return std::nearbyint(value * scale) / scale;
}

PrintMargins MinimumPrintMargins() { return {0.17, 0.17, 0.24, 0.24}; }

bool PrintMarginsInRange(const PrintMargins& inches)
{
    const PrintMargins min = MinimumPrintMargins();
    auto r2 = [](double v) { return RoundToDigits(v, 2); };
    return r2(inches.top) >= min.top && r2(inches.bottom) >= min.bottom && r2(inches.left) >= min.left &&
           r2(inches.right) >= min.right;
}

QString PrintMarginText(double value)
{
    return ReplaceNonDigits(rtl::FormatFloat(QStringLiteral("#0.##;-#0.##;0"), value),
                            rtl::formatSettings().decimalSeparator);
}

namespace {

bool isControlKey(QChar k) { return k.unicode() == 9 || k.unicode() == 13 || k.unicode() == 27; }

} // namespace

QChar FilterDecimalKey(QChar key, QString& editText, bool allowMinus)
{
    const QChar sep = rtl::formatSettings().decimalSeparator;
    const auto startsNumber = [&](QChar c) {
        return c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == sep;
    };
    const bool allowed = key.unicode() == 8 || isControlKey(key) || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) ||
                         key == sep || (allowMinus && key == QLatin1Char('-'));
    if (!allowed)
        return QChar();
    if (!isControlKey(key) && !editText.isEmpty() && !startsNumber(editText.at(0)))
        editText.clear();
    return key;
}

QChar FilterIntegerKey(QChar key, QString& editText, bool noMinus, bool noZero)
{
    const QChar low = noZero ? QLatin1Char('1') : QLatin1Char('0');
    const auto digit = [&](QChar c) { return c >= low && c <= QLatin1Char('9'); };
    const auto startsNumber = [&](QChar c) { return (!noMinus && c == QLatin1Char('-')) || digit(c); };
    const bool allowed = key.unicode() == 8 || isControlKey(key) || digit(key) || (!noMinus && key == QLatin1Char('-'));
    if (!allowed)
        return QChar();
    if (!isControlKey(key) && !editText.isEmpty() && !startsNumber(editText.at(0)))
        editText.clear();
    return key;
}

} // namespace tw
