#pragma once
// Preview HTML for descriptions, and the rules for project backup passwords.
#include <QString>

namespace tw {

class THTMLAux {
public:
    // The placeholder (or "(Not specified)") for a blank value, else the value unchanged.
    static QString EmptyDisplayValuePlaceholder(const QString& displayValue, const QString& placeholder);
    // HTML stays HTML (without CR LF); plain text becomes one paragraph with <br> line breaks.
    static QString MakeHTMLForPreview(const QString& textOrHTML);
};

class TProtectPolicy {
public:
    static constexpr int MinLength = 10;
    static constexpr int MaxLength = 25;
    // False with the reason in `error` (an HTML page for too few character kinds).
    static bool CheckPassword(const QString& password, QString& error);
    static QString GetInstantHelp();
    // The help on the four character categories (English only).
    static QString CategoryHelpText();
};

} // namespace tw
