#pragma once
// Quoting of Oracle identifiers for generated SQL and DDL texts.
#include <QString>

namespace tw {

// True when the name may stand unquoted: not a reserved word (PUBLIC
// excepted), an upper-case ASCII letter first, then A-Z, 0-9, "_", "$", "#".
bool IsPlainOracleName(const QString& name);
// At least two characters, both ends a double quote.
bool IsQuotedName(const QString& text);
// The name between double quotes unless it is empty, quoted or plain.
// Embedded double quotes are not doubled (Oracle names cannot hold them).
QString QuoteOracleName(const QString& name);
// Every "."-separated part quoted; dots inside quoted parts are not respected.
QString QuoteDottedName(const QString& name);
QString QualifiedOracleName(const QString& owner, const QString& name, bool withOwner);
// The trimmed text without one leading and one trailing double quote.
QString StripDoubleQuotes(const QString& text);

} // namespace tw
