#pragma once
// Field splitting, counting, case changes outside quoted parts, blank folding
// and wildcard masks. Positions are 1-based and count UTF-16 code units.
// A separator list is a string whose every character is a separator.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <bitset>

namespace tw {

bool IsCharIn(QChar c, QStringView separators);

// Fields are cut at every separator and numbered from 1; empty fields count,
// none follows a final separator ("a/b/" has two fields), "" has none.
QString GetField(const QString& text, int index, QStringView separators);
QString GetFieldByChar(const QString& text, int index, QChar separator);
QString GetNonEmptyField(int index, const QString& text, QStringView separators);
int GetFieldCount(const QString& text, QStringView separators);
// Characters from `position` up to the next separator; position moves past it
// (or to length + 1 at the end).
QString NextToken(const QString& text, int& position, QStringView separators);
// Splits keeping double-quoted items whole (with their quotes); with
// keepSeparators every separator is an item of its own; maxCount >= 0 stops
// once that many items exist.
void SplitQuoted(const QString& text, QStringList& result, QStringView separators, bool quotes,
                 bool keepSeparators, int maxCount = -1);

// Occurrences up to the first NUL character.
int CountChar(const QString& text, QChar c);
// Position of the n-th, possibly overlapping, occurrence; 0 when none.
int PosOfNth(const QString& sub, const QString& text, int n);
// Position where `word` stands as a whole word, ASCII case ignored; 0 when absent.
int PosWholeWord(const QString& word, const QString& text);
int PosWholeWordEx(const QString& word, const QString& text, QStringView extraWordChars);
bool TextInArray(const QString& text, const QStringList& items);
bool CharInArray(QChar c, QStringView chars);
// Optional minus and digits that fit in 64 bits.
bool IsNumberText(const QString& text);

QString SqueezeSpaces(const QString& text);
QString RemoveDoubleSpaces(const QString& text);
QString RepeatChar(QChar c, int count);
QString ReplaceNonDigits(const QString& text, QChar replacement);
// ASCII letters outside quoted parts upper- or lower-cased.
QString ChangeCaseOutsideQuotes(const QString& text, bool upper, const QString& quoteChars);
QString InitCapOutsideQuotes(const QString& text, const QString& quoteChars);
QString InitCapText(const QString& text, bool firstOnly);
QString CapitalizeWords(const QString& text);
// Cuts a closing "/" line of an SQL script (and what follows it).
QString TrimTrailingSlash(const QString& text, bool trimBlanks);
// "*" -> ".*", "?" -> ".", blank -> "\s", regex metacharacters (with "+") escaped.
QString WildcardToRegEx(const QString& mask);
// Searches `text` for the pattern; an invalid pattern is no match, never an error.
bool RegExFound(const QString& pattern, const QString& text, bool ignoreCase = false);
QList<QChar> CharSetToArray(const std::bitset<256>& set);

// Upper case per code unit, independent of the locale.
// Upper case of one UTF-16 code unit, ASCII without Qt's Unicode tables.
inline char16_t UpperCodeUnit(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    return QChar(c).toUpper().unicode();
}
QString UpperCodeUnits(const QString& text);
QString LowerCodeUnits(const QString& text);
// UpperCodeUnits(a) == UpperCodeUnits(b), without making either text.
inline bool SameUpperCodeUnits(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (pa[i] != pb[i] && UpperCodeUnit(pa[i]) != UpperCodeUnit(pb[i]))
            return false;
    return true;
}

// The text's code units as bytes into dst (room for text.size()), when all are
// ASCII: the usual texts need no UTF-8 conversion. False at the first unit that
// is not, with dst written up to it.
inline bool NarrowAscii(QStringView text, char* dst)
{
    const char16_t* u = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (u[i] >= 0x80)
            return false;
        dst[i] = char(u[i]);
    }
    return true;
}

} // namespace tw
