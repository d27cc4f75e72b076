#pragma once
// The editor colour schemes: four schemes of 18 colour elements, each with
// its defaults and its registry key, loaded into the editor's highlighter
// settings; the scheme list's positions; code as syntax-coloured HTML.
#include "analysis/SqlTokenizer.h"
#include "app/Preferences.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tw {

class TSQLHighlighterSettings;
struct TSQLHighlighterAttribute;

// Foreground and background as colour texts ("clNavy", "$00FF8000"), the style
// as four "1"/"0" characters: bold, italic, underline, strike-out.
struct TColorDescription {
    QString cdForeground;
    QString cdBackground;
    QString cdStyle;
};

inline constexpr int ColorElementCount = 18;
// Elements 0 to 13 feed highlighter attributes; 14 to 17 are line colours.
inline constexpr int ColorAttributeElementCount = 14;

struct TColorElement {
    QString Caption;       // the dialog's list text
    QString KeyName;       // key under "\Attributes"
    QString AttributeName; // highlighter attribute; empty for the line colours
};

// index 0 to 17; throws rtl::Exception outside.
const TColorElement& ColorElement(int index);
// The attribute a token kind is coloured with, as the schemes store it: the
// keyword kind is "Key"; quoted names take the identifier's colours and
// conditional-compilation directives the PL/SQL words'.
QString StoredAttributeName(TSqlLineTokenizer::TokenKind kind);
// The default of an element in a scheme.
const TColorDescription& DefaultColorDescription(int index, TShortCutSchema kind);

// "\Software\Tarnwell\Preferences\Code Editors" and the scheme key base below it.
QString CodeEditorsKeyName();
QString ColorSchemaBaseKeyName();
// The base key with the scheme's suffix appended; other kinds leave it unchanged.
QString ColorSchemaKeyName(const QString& baseKey, int kind);

// The scheme list's positions: 0 <-> ssQk, 1 <-> ssClassic, 2 <-> ssSlate,
// 3 <-> ssNavy. Both also convert the stored "ColorSchema" value; anything
// outside 0 to 3 raises "Unexpected error." in the interface language.
TShortCutSchema ColorSchemaIndexToKind(int index);
int ColorSchemaKindToIndex(int kind);

// Colour texts: a colour name or a number ("$" hexadecimal or decimal);
// StringToColor raises rtl::EConvertError for any other text.
std::int32_t StringToColor(const QString& text);
QString ColorToString(std::int32_t color);
// "1010" sets bold and underline; false (attribute unchanged) unless the
// text has exactly four characters.
bool StyleTextToAttribute(const QString& style, TSQLHighlighterAttribute& attr);
QString AttributeToStyleText(const TSQLHighlighterAttribute& attr);

// The line colours of a scheme (elements 14 to 17).
struct THighlighterLineColors {
    std::int32_t SelectionFG = 0;
    std::int32_t SelectionBG = 0;
    std::int32_t SearchMatchFG = 0;
    std::int32_t SearchMatchBG = 0;
    std::int32_t ErrorFG = 0;
    std::int32_t ErrorBG = 0;
    std::int32_t HighlightFG = 0;
    std::int32_t HighlightBG = 0;
};

// Loads one scheme from the registry, creating its keys on the way: the
// defaults highlighter gets the default table's values, the target the stored
// ones (or the defaults when missing or `defaultsOnly`). Nothing happens
// unless both highlighters are given. A stored colour text that cannot be
// read raises rtl::EConvertError.
void LoadHighlighterColors(TSQLHighlighterSettings* target, TSQLHighlighterSettings* defaults, TShortCutSchema kind,
                           THighlighterLineColors& lineColors, bool defaultsOnly);
// Writes a scheme in the same layout (what the preferences dialog stores).
void SaveHighlighterColors(const TSQLHighlighterSettings& source, TShortCutSchema kind,
                           const THighlighterLineColors& lineColors);

// Replaces the lines of code by the syntax-coloured HTML fragment of the same
// code, one line of spans per line, coloured by the preferences' highlighter
// (CodeSynSQLSyn of the global record; the Classic defaults without one).
void CodeTextToHTML(QStringList& lines);
QString CodeStringToHTML(const QString& text);
// The same with a given highlighter.
void CodeTextToHTML(QStringList& lines, const TSQLHighlighterSettings& highlighter);

} // namespace tw
