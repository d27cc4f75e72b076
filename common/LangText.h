#pragma once
// Bilingual literals: "English/Русский/" or the same with TAB separators.
#include <QString>
#include <QVariantList>

namespace tw {

// Hook installed by the application services: the 0-based UI language
// index, or -1 while the application object is not initialised.
using LanguageIndexFn = int (*)();
void setLanguageIndexHook(LanguageIndexFn fn);
int currentLanguageIndex();

// Field `languageIndex + 1` of the literal, with the "</" and empty-part rules.
QString PickLangText(const QString& literal, int languageIndex);
QString PickLangText(const QString& literal);
QString PickLangTextFmt(const QString& literal, const QVariantList& args);
QString PickLangTextIf(bool condition, const QString& whenTrue, const QString& whenFalse);
QString PickLangTextCap(const QString& literal);
QString CapitalizeFirst(const QString& text);

} // namespace tw
