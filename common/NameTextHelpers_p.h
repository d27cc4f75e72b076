#pragma once
// Small text helpers shared by the name, DDL and script-header routines,
// over the shared field and word routines.
// Positions are 1-based and count UTF-16 code units, as the callers' rules do.
#include "common/TextFields.h"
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

inline int fieldCount(const QString& text, QChar sep) { return GetFieldCount(text, QStringView(&sep, 1)); }
inline QString field(const QString& text, int index, QChar sep) { return GetField(text, index, QStringView(&sep, 1)); }

inline bool isWholeWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == '"' || u == '#' || u == '$' || u == '.' || u == '_' || (u >= '0' && u <= '9') ||
           (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 192 && u <= 255);
}

inline int posWholeWord(const QString& word, const QString& text) { return PosWholeWord(word, text); }
inline QString squeezeSpaces(const QString& s) { return SqueezeSpaces(s); }

inline QString doubleSingleQuotes(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return r;
}

} // namespace tw::names_detail
