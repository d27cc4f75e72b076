#pragma once
// Texts of the project database: literal values of the batched inserts and
// the small name helpers its operations need.
#include "common/TextFields.h" // UpperCodeUnits, GetNonEmptyField

#include <QString>
#include <QStringList>

namespace tw {

// Doubles every single quote.
QString EscapeSQLQuotes(const QString& text);
// The text between single quotes, its quotes doubled.
QString QuoteSQLText(const QString& text);
// A real with "." as the decimal separator whatever the locale (shortest
// form, up to 15 significant digits); NULL for a value that is not finite.
QString FloatToSQLText(double value);

// The current local date and time as days since 30 December 1899.
double NowAsOleDate();

namespace dbdetail {

// "name (n)" with n above 0: text becomes the trimmed name, the result is n; else 0.
int SplitCallCountSuffix(QString& text);
// " (n)" for n of 2 or more, else empty.
QString FormatCallCountSuffix(int n);
// The 179 function and 25 type names of the STANDARD package.
bool IsStandardBuiltinName(const QString& name);
// 2 every actual parameter matches, 1 a type differs, 0 a named one is unknown.
int ParamsCompatibilityWithCall(const QString& paramsDefinition, const QString& callParams);

} // namespace dbdetail
} // namespace tw
