#pragma once
// Small text helpers shared by the name, DDL and script-header routines.
// Positions are 1-based and count UTF-16 code units, as the callers' rules do.
#include <QString>

namespace tw::names_detail {

inline bool isTrimmed(QChar c) { return c.unicode() <= 32; }

// Trim of the run-time library: every character up to the blank goes.
inline QString delphiTrim(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isTrimmed(s.at(b)))
        ++b;
    while (e > b && isTrimmed(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

inline QString upperCodeUnits(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

inline QChar upperAsciiChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') ? QChar(char16_t(u - 32)) : c;
}

inline QString upperAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = upperAsciiChar(c);
    return r;
}

// Copy(S, Index, Count): an index below 1 starts at the first character
// without shortening the count.
inline QString delphiCopy(const QString& s, qsizetype index, qsizetype count)
{
    qsizetype from = index < 1 ? 0 : index - 1;
    if (from > s.size())
        from = s.size();
    if (count < 0)
        count = 0;
    if (count > s.size() - from)
        count = s.size() - from;
    return s.mid(from, count);
}

// Fields cut at every separator; no empty field follows a final separator.
inline int fieldCount(const QString& text, QChar sep)
{
    if (text.isEmpty())
        return 0;
    int n = int(text.count(sep)) + 1;
    if (text.endsWith(sep))
        --n;
    return n;
}

inline QString field(const QString& text, int index, QChar sep)
{
    if (index < 1)
        return {};
    int current = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == sep) {
            if (current == index)
                return i == text.size() && start == i ? QString() : text.mid(start, i - start);
            ++current;
            start = i + 1;
        }
    }
    return {};
}

inline bool isWholeWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == '"' || u == '#' || u == '$' || u == '.' || u == '_' || (u >= '0' && u <= '9') ||
           (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 192 && u <= 255);
}

// Position of word standing as a whole word in text, ASCII case ignored; 0 when absent.
inline int posWholeWord(const QString& word, const QString& text)
{
    QString framed;
    framed.reserve(text.size() + 2);
    framed += QLatin1Char(' ');
    for (QChar c : text)
        framed += isWholeWordChar(c) ? upperAsciiChar(c) : QChar(u' ');
    framed += QLatin1Char(' ');
    const QString needle = QLatin1Char(' ') + upperAscii(word) + QLatin1Char(' ');
    const qsizetype at = framed.indexOf(needle);
    return at < 0 ? 0 : int(at) + 1;
}

// Every run of blanks (the blank only) becomes one blank.
inline QString squeezeSpaces(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u' ' && !r.isEmpty() && r.back() == u' ')
            continue;
        r += c;
    }
    return r;
}

inline QString doubleSingleQuotes(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return r;
}

} // namespace tw::names_detail
