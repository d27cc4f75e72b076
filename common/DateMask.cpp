#include "common/DateMask.h"
#include "common/AppErrors.h"
#include "common/TextFields.h"

namespace tw {

namespace {

enum class Tok {
    Invalid, Literal, Quoted, Composite, Day, DayShortName, DayLongName, Month, MonthShortName, MonthLongName,
    Year2, Year4, Hour, Minute, Second, MSec, AmPm, AP, AmPmLocale, DateSep, TimeSep
};

struct Token {
    Tok kind = Tok::Invalid;
    QString text;    // as it stands in the mask
    QString content; // a literal's characters; quoted text stands for its content when matching
    int digits = 0;  // for numbers
};

bool isLiteralChar(QChar c)
{
    static const QString list = QStringLiteral("\t\n\r .,`~!@#$%^&*()_-=+\\|]}[{?;");
    return list.contains(c);
}

struct NotFit {};

class Decoder {
public:
    Decoder(const QString& value, const rtl::FormatSettings& fs) : m_fs(fs), m_value(UpperCodeUnits(value)) {}

    Token readToken(const QString& mask, int& pos) const
    {
        Token t;
        const int n = static_cast<int>(mask.size());
        if (pos >= n)
            return t;
        const QChar c = mask.at(pos);
        int run = 1;
        while (pos + run < n && mask.at(pos + run) == c)
            ++run;
        int len = 1;
        auto is = [&](const char* s) { return mask.mid(pos, static_cast<int>(qstrlen(s))) == QLatin1String(s); };
        switch (c.unicode()) {
        case 'C': t.kind = Tok::Composite; break;
        case 'D':
            len = qMin(run, 6);
            t.kind = len <= 2 ? Tok::Day : len == 3 ? Tok::DayShortName : len == 4 ? Tok::DayLongName : Tok::Composite;
            t.digits = 2;
            break;
        case 'M':
            len = run;
            t.kind = run <= 2 ? Tok::Month : run == 3 ? Tok::MonthShortName : run == 4 ? Tok::MonthLongName : Tok::Invalid;
            t.digits = 2;
            break;
        case 'Y':
            len = run >= 4 ? 4 : run;
            t.kind = len == 2 ? Tok::Year2 : len == 4 ? Tok::Year4 : Tok::Invalid;
            break;
        case 'H':
        case 'N':
        case 'S':
            len = qMin(run, 2);
            t.kind = c == QLatin1Char('H') ? Tok::Hour : c == QLatin1Char('N') ? Tok::Minute : Tok::Second;
            t.digits = 2;
            break;
        case 'Z':
            len = run >= 3 ? 3 : run;
            t.kind = len == 2 ? Tok::Invalid : Tok::MSec;
            t.digits = 3;
            break;
        case 'T':
            len = qMin(run, 2);
            t.kind = Tok::Composite;
            break;
        case 'A':
            if (is("AM/PM")) {
                len = 5;
                t.kind = Tok::AmPm;
            } else if (is("A/P")) {
                len = 3;
                t.kind = Tok::AP;
            } else if (is("AMPM")) {
                len = 4;
                t.kind = Tok::AmPmLocale;
            }
            break;
        case '/': t.kind = Tok::DateSep; break;
        case ':': t.kind = Tok::TimeSep; break;
        case '"':
        case '\'': {
            const int close = static_cast<int>(mask.indexOf(c, pos + 1));
            const int end = close < 0 ? n : close + 1; // an open quote runs to the end
            len = end - pos;
            t.kind = Tok::Quoted;
            t.content = mask.mid(pos + 1, (close < 0 ? n : close) - pos - 1);
            break;
        }
        default:
            if (isLiteralChar(c)) {
                t.kind = Tok::Literal;
                t.content = QString(c);
            }
            break;
        }
        if (t.kind == Tok::Invalid)
            return t;
        t.text = mask.mid(pos, len);
        pos += len;
        return t;
    }

    QString expand(const QString& mask) const
    {
        QString r;
        int pos = 0;
        while (pos < mask.size()) {
            const Token t = readToken(mask, pos);
            if (t.kind == Tok::Invalid)
                break; // the rest of the mask is dropped
            if (t.kind == Tok::Composite) {
                if (t.text == QLatin1String("C"))
                    r += m_fs.shortDateFormat + QLatin1Char(' ') + m_fs.longTimeFormat;
                else if (t.text == QLatin1String("DDDDD"))
                    r += m_fs.shortDateFormat;
                else if (t.text == QLatin1String("DDDDDD"))
                    r += m_fs.longDateFormat;
                else if (t.text == QLatin1String("T"))
                    r += m_fs.shortTimeFormat;
                else
                    r += m_fs.longTimeFormat;
            } else {
                r += t.text;
            }
        }
        return r;
    }

    int readNumber(int maxDigits)
    {
        int v = 0, k = 0;
        while (k < maxDigits && m_vpos < m_value.size() && m_value.at(m_vpos) >= QLatin1Char('0') &&
               m_value.at(m_vpos) <= QLatin1Char('9')) {
            v = v * 10 + (m_value.at(m_vpos).unicode() - '0');
            ++m_vpos;
            ++k;
        }
        return v;
    }

    bool matchText(const QString& s)
    {
        if (s.isEmpty() || m_value.mid(m_vpos, s.size()).compare(s, Qt::CaseInsensitive) != 0)
            return false;
        m_vpos += static_cast<int>(s.size());
        return true;
    }

    int matchName(const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i)
            if (matchText(names.at(i)))
                return i + 1;
        throw NotFit{};
    }

    void halfDay(const QString& pm, const QString& am)
    {
        if (matchText(pm)) {
            if (hour == 12)
                hour = 0;
            hour += 12;
        } else if (matchText(am)) {
            if (hour == 12)
                hour = 0;
        } else {
            throw NotFit{};
        }
    }

    void apply(const Token& t)
    {
        switch (t.kind) {
        case Tok::Invalid: throw NotFit{};
        case Tok::Composite: break;
        case Tok::Literal:
        case Tok::Quoted:
            if (!t.content.isEmpty() && !matchText(t.content))
                throw NotFit{};
            break;
        case Tok::DateSep:
            if (!matchText(QString(m_fs.dateSeparator)))
                throw NotFit{};
            break;
        case Tok::TimeSep:
            if (!matchText(QString(m_fs.timeSeparator)))
                throw NotFit{};
            break;
        case Tok::Day: day = readNumber(2); break;
        case Tok::DayShortName: dayOfWeek = matchName(m_fs.shortDayNames); break;
        case Tok::DayLongName: dayOfWeek = matchName(m_fs.longDayNames); break;
        case Tok::Month: month = readNumber(2); break;
        case Tok::MonthShortName: month = matchName(m_fs.shortMonthNames); break;
        case Tok::MonthLongName: month = matchName(m_fs.longMonthNames); break;
        case Tok::Year2: {
            const int back = m_vpos;
            if (readNumber(4) > 99)
                throw NotFit{};
            m_vpos = back;
            const int n = readNumber(2);
            year = n < 50 ? 2000 + n : 1900 + n;
            break;
        }
        case Tok::Year4:
            if (m_vpos < m_value.size() && m_value.at(m_vpos) == QLatin1Char('-')) {
                negativeYear = true;
                ++m_vpos;
            }
            year = readNumber(4);
            break;
        case Tok::Hour: hour += readNumber(2); break;
        case Tok::Minute: minute = readNumber(2); break;
        case Tok::Second: second = readNumber(2); break;
        case Tok::MSec: msec = readNumber(3); break;
        case Tok::AmPm: halfDay(QStringLiteral("PM"), QStringLiteral("AM")); break;
        case Tok::AP: halfDay(QStringLiteral("P"), QStringLiteral("A")); break;
        case Tok::AmPmLocale: halfDay(m_fs.timePMString, m_fs.timeAMString); break;
        }
    }

    // Returns false with the rests of mask and value where reading failed.
    bool match(const QString& mask, QString& maskRest, QString& valueRest)
    {
        int pos = 0;
        do {
            const int tokenStart = pos;
            const int valueStart = m_vpos;
            try {
                const Token t = readToken(mask, pos);
                apply(t);
            } catch (const NotFit&) {
                maskRest = mask.mid(tokenStart);
                valueRest = m_value.mid(valueStart);
                return false;
            }
        } while (pos < mask.size() && m_vpos < m_value.size());
        return true;
    }

    int year = 1899, month = 12, dayOfWeek = 0, day = 30, hour = 0, minute = 0, second = 0, msec = 0;
    bool negativeYear = false;

private:
    const rtl::FormatSettings& m_fs;
    QString m_value;
    int m_vpos = 0;
};

} // namespace

void DecodeDateByMask(TTimeStampRec& result, const QString& mask, const QString& value,
                      const rtl::FormatSettings& fs)
{
    Decoder d(value, fs);
    QString maskRest, valueRest;
    const QString expanded = UpperCodeUnits(d.expand(UpperCodeUnits(mask)));
    if (!d.match(expanded, maskRest, valueRest)) {
        result = TTimeStampRec{};
        throw EIgnoreDebugLogError(
            QStringLiteral("Value \"%1\" is not a valid date\nCannot apply the format mask \"%2\" to \"%3\"")
                .arg(value, maskRest, valueRest));
    }
    result.year = static_cast<qint16>(d.negativeYear ? -d.year : d.year);
    result.month = static_cast<quint16>(d.month);
    result.day = static_cast<quint16>(d.day);
    result.hour = static_cast<quint16>(d.hour);
    result.minute = static_cast<quint16>(d.minute);
    result.second = static_cast<quint16>(d.second);
    result.fractions = static_cast<quint32>(d.msec);
}

rtl::TDateTime ParseDateByMask(const QString& mask, const QString& value, const rtl::FormatSettings& fs)
{
    TTimeStampRec r;
    DecodeDateByMask(r, mask, value, fs);
    if (r.isZero())
        return 0;
    return rtl::ComposeDateTime(rtl::EncodeDate(r.year, r.month, r.day),
                                rtl::EncodeTime(r.hour, r.minute, r.second, static_cast<int>(r.fractions)));
}

} // namespace tw
