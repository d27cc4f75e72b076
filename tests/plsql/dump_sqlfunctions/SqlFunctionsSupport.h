#pragma once
// Runs one statement through the dump walk with recording statistics and
// hands back the formatted text, the XML form and the built-in references.
#include "plsql/tree/OptionRec.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace twsqlf {

struct Dumped {
    QString error;
    QString text;       // the formatted lines joined by LF, without the last LF
    QString xml;
    QStringList builtins;  // names handed to the statistics as built-in references, in order
};

// Profile defaults with keywords upper-case and identifiers lower-case, then the caller's changes.
Dumped Dump(const QString& sql, const std::function<void(tw::TOptionRec&)>& options = {});

// The lines of the text from the first one that holds AMark to the one that holds AEnd.
QString Lines(const QString& text, const QString& AMark, const QString& AEnd);

} // namespace twsqlf
