#include "common/TextUtils.h"
#include "common/TextFields.h"
#include "platform/rtl/FormatFloat.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

namespace tw {

int PosFrom(const QString& sub, const QString& text, int offset)
{
    if (sub.isEmpty())
        return 0;
    const qsizetype at = text.indexOf(sub, offset < 1 ? 0 : offset - 1);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

namespace {

QString replacePass(const QString& text, const QString& oldPattern, const QString& newPattern, bool ignoreCase)
{
    const QString hay = ignoreCase ? UpperCodeUnits(text) : text;
    const QString needle = ignoreCase ? UpperCodeUnits(oldPattern) : oldPattern;
    QString r;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = hay.indexOf(needle, from);
        if (at < 0)
            break;
        r += QStringView(text).mid(from, at - from);
        r += newPattern;
        from = at + needle.size();
    }
    r += QStringView(text).mid(from);
    return r;
}

} // namespace

QString ReplaceAllEx(const QString& text, const QString& oldPattern, const QString& newPattern, bool repeat,
                     bool ignoreCase)
{
    if (text.isEmpty())
        return QString();
    if (oldPattern.isEmpty())
        return text;
    QString cur = replacePass(text, oldPattern, newPattern, ignoreCase);
    if (!repeat)
        return cur;
    const bool settles = ignoreCase ? !UpperCodeUnits(newPattern).contains(UpperCodeUnits(oldPattern))
                                    : !newPattern.contains(oldPattern);
    if (!settles)
        return cur;
    for (;;) {
        const QString next = replacePass(cur, oldPattern, newPattern, ignoreCase);
        if (next == cur)
            return cur;
        cur = next;
    }
}

namespace {

qint64 leadingNumber(const QString& s)
{
    int i = 0;
    bool neg = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        neg = s.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    while (i < s.size() && s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9') && v < (1LL << 58))
        v = v * 10 + (s.at(i++).unicode() - '0');
    return neg ? -v : v;
}

} // namespace

int CompareVersionText(const QString& first, const QString& second)
{
    const QStringView dot(u".");
    const int n = qMin(GetFieldCount(first, dot), GetFieldCount(second, dot));
    for (int i = 1; i <= n; ++i) {
        const qint64 a = leadingNumber(GetNonEmptyField(i, first, dot).trimmed());
        const qint64 b = leadingNumber(GetNonEmptyField(i, second, dot).trimmed());
        if (a != b)
            return a > b ? 1 : -1;
    }
    return 0;
}

QString MD5HexOfText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 128)
            ascii = false;
    const QByteArray bytes = ascii ? text.toLatin1() : text.toUtf8();
    const QByteArray d = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    static const int order[] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};
    QByteArray reordered;
    for (int i : order)
        reordered.append(d.at(i));
    return QString::fromLatin1(reordered.toHex().toUpper());
}

QString FormatByteSize(quint64 value, int decimals, const QStringList& unitNames)
{
    const int names = static_cast<int>(unitNames.size());
    if (names < 3)
        return QString();
    int k = 0;
    if (names >= 5 && value >= (1ULL << 40))
        k = 4;
    else if (names >= 4 && value >= (1ULL << 30))
        k = 3;
    else if (value >= (1ULL << 20))
        k = 2;
    else if (value >= 1024)
        k = 1;
    if (k == 0)
        return QString::number(value) + QLatin1Char(' ') + unitNames.at(0);
    const QString hashes(qMax(0, decimals), QLatin1Char('#'));
    const QString picture = QStringLiteral("0.") + hashes + QStringLiteral(";-0.") + hashes + QStringLiteral(";0");
    const double scaled = static_cast<double>(value) / static_cast<double>(1ULL << (10 * k));
    return rtl::FormatFloat(picture, scaled) + QLatin1Char(' ') + unitNames.at(k);
}

QString FormatDaysAsYMD(int days)
{
    QString r;
    auto part = [&](int n, const char* word) {
        if (n <= 0)
            return;
        if (!r.isEmpty())
            r += QLatin1Char(' ');
        r += QString::number(n) + QLatin1Char(' ') + QLatin1String(word);
        if (n >= 2)
            r += QLatin1Char('s');
    };
    if (days <= 0)
        return r;
    part(days / 365, "year");
    days %= 365;
    part(days / 30, "month");
    days %= 30;
    part(days, "day");
    return r;
}

qint64 FileSizeByName(const QString& fileName)
{
    if (fileName.isEmpty())
        return 0;
    const QFileInfo fi(fileName);
    if (!fi.exists() || fi.isDir())
        return 0;
    return fi.size();
}

bool RectOnAnyMonitor(const TRect& rect, const QList<TRect>& monitorBounds)
{
    auto inside = [](const TRect& m, int x, int y) { return x >= m.left && x < m.right && y >= m.top && y < m.bottom; };
    for (const TRect& m : monitorBounds)
        if (inside(m, rect.left, rect.top) || inside(m, rect.right, rect.bottom))
            return true;
    return false;
}

bool IsPlainDatabaseLinkName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_$#]+(\\.[A-Za-z0-9_$#]+)*(@[A-Za-z0-9_$#]+)?$"));
    return re.match(name).hasMatch();
}

QString ServerVersionShortText(const QString& version)
{
    static const QRegularExpression number(QStringLiteral("(\\d+)(\\.[0-9.]*)"));
    QString v = version.trimmed();
    if (v.isEmpty())
        return QString();
    QString major, rest;
    const int dot = static_cast<int>(v.indexOf(QLatin1Char('.')));
    if (!v.isEmpty() && v.at(0).isDigit()) {
        major = dot < 0 ? v : v.left(dot);
        rest = dot < 0 ? QString() : v.mid(dot);
    } else {
        const auto m = number.match(v); // a banner: take the first dotted number in it
        if (m.hasMatch()) {
            major = m.captured(1);
            rest = m.captured(2);
        } else {
            major = dot < 0 ? v : v.left(dot);
            rest = dot < 0 ? QString() : v.mid(dot);
        }
    }
    bool ok = false;
    const int n = major.toInt(&ok);
    QChar lead;
    if (!ok || n < 0)
        lead = QLatin1Char('z');
    else if (n < 10)
        lead = QChar(char16_t('0' + n));
    else
        lead = QChar(char16_t('A' + n - 10));
    return (QString(lead) + rest).left(11);
}

} // namespace tw
