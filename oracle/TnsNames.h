#pragma once
// Service names of a tnsnames.ora file: the names before "=" at the top
// level of its nested parentheses, "#" comments skipped, IFILE entries read
// in (relative to the including file's folder, each file once).
#include <QString>
#include <QStringList>

namespace tw {

QStringList TnsServiceNames(const QString& fileName);
// The same for a text; includes are looked for in baseFolder.
QStringList TnsServiceNamesOfText(const QString& text, const QString& baseFolder);

} // namespace tw
