#pragma once
// Markup characters to entities and back. Each routine is a fixed sequence of
// replace-all passes; the order decides how texts that already hold entities
// come out ("&lt;" escapes to "&amp;lt;", which unescapes to "&lt;").
#include <QString>

namespace tw {

QString XMLEscape(const QString& text);
QString XMLUnescape(const QString& text);
// Does not escape "'"; with blanksToo every blank becomes "&nbsp;".
QString HTMLEscape(const QString& text, bool blanksToo = false);
QString HTMLEscapeText(const QString& text);
QString HTMLUnescape(const QString& text);
// "&nbsp;" for a blank text, so that an empty table cell keeps its borders.
QString HTMLCellText(const QString& text);

} // namespace tw
