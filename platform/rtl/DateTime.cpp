#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>
#include <cmath>

namespace rtl {

namespace {

constexpr qint64 JulianDayOfZero = 2415019; // 1899-12-30

struct Stamp {
    qint64 day = 0; // days since 1899-12-30
    int msec = 0;   // of the day
};

Stamp toStamp(TDateTime dt)
{
    const qint64 ms = std::llround(dt * static_cast<double>(MSecsPerDay));
    Stamp s;
    s.day = ms / MSecsPerDay; // truncates towards zero, as the run-time library does
    s.msec = static_cast<int>(std::llabs(ms) % MSecsPerDay);
    return s;
}

QString pad(int value, int digits)
{
    QString s = QString::number(std::abs(value));
    while (s.size() < digits)
        s.prepend(QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + s : s;
}

bool startsWithCI(const QString& s, int pos, const char* what)
{
    const QLatin1String w(what);
    return s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) == 0;
}

class DateFormatter {
public:
    DateFormatter(TDateTime dt, const FormatSettings& fs) : m_dt(dt), m_fs(fs)
    {
        DecodeDateTime(dt, m_year, m_month, m_day, m_hour, m_min, m_sec, m_msec);
    }

    void append(const QString& format, int level)
    {
        const int n = static_cast<int>(format.size());
        QChar lastToken = QLatin1Char(' ');
        bool use12Hour = false;
        int i = 0;
        while (i < n) {
            const QChar starter = format.at(i);
            QChar token = starter.toUpper();
            if (starter.unicode() < 128 && token.isLetter()) {
                if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                    token = QLatin1Char('N');
                lastToken = token;
            }
            const int start = i;
            ++i;
            auto count = [&]() {
                while (i < n && format.at(i) == starter)
                    ++i;
                return i - start;
            };
            switch (token.unicode()) {
            case 'Y': {
                const int c = count();
                out += c <= 2 ? pad(m_year % 100, 2) : pad(m_year, 4);
                break;
            }
            case 'M': {
                const int c = count();
                if (c <= 2)
                    out += pad(m_month, c);
                else if (m_month >= 1 && m_month <= 12)
                    out += c == 3 ? m_fs.shortMonthNames.value(m_month - 1) : m_fs.longMonthNames.value(m_month - 1);
                break;
            }
            case 'D': {
                const int c = count();
                const int dow = DayOfWeek(m_dt);
                switch (c) {
                case 1:
                case 2: out += pad(m_day, c); break;
                case 3: out += m_fs.shortDayNames.value(dow - 1); break;
                case 4: out += m_fs.longDayNames.value(dow - 1); break;
                case 5: nested(m_fs.shortDateFormat, level); break;
                default: nested(m_fs.longDateFormat, level); break;
                }
                break;
            }
            case 'H': {
                int c = count();
                // A 12-hour clock when an AM/PM marker follows before the next hour token.
                bool quoted = false;
                use12Hour = false;
                for (int j = i; j < n; ++j) {
                    const QChar ch = format.at(j);
                    if (!quoted && (ch == QLatin1Char('A') || ch == QLatin1Char('a'))) {
                        use12Hour = startsWithCI(format, j, "AM/PM") || startsWithCI(format, j, "A/P") ||
                                    startsWithCI(format, j, "AMPM");
                        break;
                    }
                    if (!quoted && (ch == QLatin1Char('H') || ch == QLatin1Char('h')))
                        break;
                    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
                        quoted = !quoted;
                }
                int h = m_hour;
                if (use12Hour) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                out += pad(h, qMin(c, 2));
                break;
            }
            case 'N': out += pad(m_min, qMin(count(), 2)); break;
            case 'S': out += pad(m_sec, qMin(count(), 2)); break;
            case 'Z': out += pad(m_msec, qMin(count(), 3)); break;
            case 'T':
                nested(count() == 1 ? m_fs.shortTimeFormat : m_fs.longTimeFormat, level);
                break;
            case 'A': {
                const int p = start;
                if (startsWithCI(format, p, "AM/PM")) {
                    out += format.mid(m_hour >= 12 ? p + 3 : p, 2);
                    i = p + 5;
                } else if (startsWithCI(format, p, "A/P")) {
                    out += format.mid(m_hour >= 12 ? p + 2 : p, 1);
                    i = p + 3;
                } else if (startsWithCI(format, p, "AMPM")) {
                    out += m_hour < 12 ? m_fs.timeAMString : m_fs.timePMString;
                    i = p + 4;
                } else if (startsWithCI(format, p, "AAAA")) {
                    out += m_fs.longDayNames.value(DayOfWeek(m_dt) - 1);
                    i = p + 4;
                } else if (startsWithCI(format, p, "AAA")) {
                    out += m_fs.shortDayNames.value(DayOfWeek(m_dt) - 1);
                    i = p + 3;
                } else {
                    out += starter;
                }
                break;
            }
            case 'C':
                count();
                nested(m_fs.shortDateFormat, level);
                if (m_hour != 0 || m_min != 0 || m_sec != 0 || m_msec != 0) {
                    out += QLatin1Char(' ');
                    nested(m_fs.longTimeFormat, level);
                }
                break;
            case '/':
                if (!m_fs.dateSeparator.isNull())
                    out += m_fs.dateSeparator;
                break;
            case ':':
                if (!m_fs.timeSeparator.isNull())
                    out += m_fs.timeSeparator;
                break;
            case '\'':
            case '"': {
                const int close = static_cast<int>(format.indexOf(starter, i));
                const int end = close < 0 ? n : close;
                out += format.mid(i, end - i);
                i = close < 0 ? n : close + 1;
                break;
            }
            default:
                out += starter;
                break;
            }
        }
    }

    QString out;

private:
    // Patterns inside patterns go two levels deep at most, as in the run-time library.
    void nested(const QString& format, int level)
    {
        if (level < 2)
            append(format, level + 1);
    }

    TDateTime m_dt;
    const FormatSettings& m_fs;
    int m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_min = 0, m_sec = 0, m_msec = 0;
};

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0)); }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    result = static_cast<double>(QDate(year, month, day).toJulianDay() - JulianDayOfZero);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return r;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    result = (static_cast<double>(hour) * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) /
             static_cast<double>(MSecsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime r = 0;
    if (!TryEncodeTime(hour, min, sec, msec, r))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return r;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    return date < 0 ? date - time : date + time;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    const Stamp s = toStamp(dt);
    const QDate d = QDate::fromJulianDay(JulianDayOfZero + s.day);
    if (!d.isValid() || d.year() < 1) {
        year = month = day = 0;
        return;
    }
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    const Stamp s = toStamp(dt);
    hour = s.msec / 3600000;
    min = s.msec / 60000 % 60;
    sec = s.msec / 1000 % 60;
    msec = s.msec % 1000;
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int DayOfWeek(TDateTime dt)
{
    // Day 1 of the calendar (0001-01-01) was a Monday.
    const qint64 n = toStamp(dt).day + DateDelta;
    return static_cast<int>(((n % 7) + 7) % 7) + 1;
}

TDateTime DateOf(TDateTime dt) { return static_cast<double>(toStamp(dt).day); }

TDateTime TimeOf(TDateTime dt) { return toStamp(dt).msec / static_cast<double>(MSecsPerDay); }

TDateTime QDateTimeToDateTime(const QDateTime& qdt)
{
    const QDate d = qdt.date();
    const QTime t = qdt.time();
    const double date = static_cast<double>(d.toJulianDay() - JulianDayOfZero);
    const double time = t.msecsSinceStartOfDay() / static_cast<double>(MSecsPerDay);
    return ComposeDateTime(date, time);
}

QDateTime DateTimeToQDateTime(TDateTime dt)
{
    const Stamp s = toStamp(dt);
    return QDateTime(QDate::fromJulianDay(JulianDayOfZero + s.day), QTime::fromMSecsSinceStartOfDay(s.msec));
}

TDateTime UnixToDateTime(qint64 seconds) { return 25569.0 + seconds / static_cast<double>(SecsPerDay); }

qint64 DateTimeToUnix(TDateTime dt) { return std::llround((dt - 25569.0) * SecsPerDay); }

TDateTime Now() { return QDateTimeToDateTime(QDateTime::currentDateTime()); }

TDateTime Date() { return DateOf(Now()); }

TDateTime Time() { return TimeOf(Now()); }

QString FormatDateTime(const QString& format, TDateTime dt, const FormatSettings& fs)
{
    DateFormatter f(dt, fs);
    f.append(format.isEmpty() ? QStringLiteral("c") : format, 0);
    return f.out;
}

QString DateToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime(QStringLiteral("ddddd"), dt, fs); }

QString TimeToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime(QStringLiteral("tt"), dt, fs); }

QString DateTimeToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime(QStringLiteral("c"), dt, fs); }

} // namespace rtl
