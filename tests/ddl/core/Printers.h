#pragma once
// Readable failure messages for Qt texts.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (const QString& s : l)
        *os << "\n  \"" << QString(s).replace(QLatin1Char('\r'), QLatin1String("\\r")).toStdString() << '"';
    *os << " }";
}
