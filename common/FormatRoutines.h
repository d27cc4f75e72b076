#pragma once
// Small format and text jobs: date-format separators, time-format tokens,
// wildcard matching, HTML colours and tags, elapsed times, rounding, margins
// and the key filters of number edits.
#include <QString>
#include <QStringList>

namespace tw {

// The separator character of a date format, or `def` when it has none.
QChar GetDateFormatSeparator(const QString& format, QChar def);
// "h:m:s ampm" -> "h:nn:s AM/PM": m, mm and n become nn, am/pm upper case, ampm AM/PM.
QString NormalizeTimeFormat(const QString& format);
// "*" any run (also none), "?" one character.
bool MatchesWildcard(const QString& text, const QString& mask, bool ignoreCase);
// "#RRGGBB" -> 0x00BBGGRR; -1 for five characters or fewer; throws rtl::EConvertError for non-hex digits.
qint64 HTMLColorToColor(const QString& text);
// As many copies of `c` as fit; empty without a width.
QString FillWidthWithChar(int pixelWidth, int charWidth, QChar c);
// "1 h 2 min" for 3725 with the words " s", " min", " h" (seconds, minutes, hours).
QString FormatSecondsWithUnits(int seconds, const QStringList& unitWords);
QString DeleteHTMLTags(const QString& text);
// Ties to even.
double RoundToDigits(double value, int digits);

// Page margins in inches and their lower limits.
struct PrintMargins {
    double top = 0, bottom = 0, left = 0, right = 0;
};
PrintMargins MinimumPrintMargins();
// Each margin rounded to two decimals at or above its minimum.
bool PrintMarginsInRange(const PrintMargins& inches);
// A margin as an edit shows it: "#0.##;-#0.##;0" with every non-digit made the decimal separator.
QString PrintMarginText(double value);

// The key, or a null character when refused; may clear `editText` when its
// first character cannot start a number.
QChar FilterDecimalKey(QChar key, QString& editText, bool allowMinus);
QChar FilterIntegerKey(QChar key, QString& editText, bool noMinus, bool noZero);

// One entry of the editor's code insight.
struct TCodeInsightData {
    QString Topic;
    QString CaptionText;
    QString Value;
    QString Comments;
    bool DatabaseObject = false;
    bool InsertComments = false;
    void Assign(const TCodeInsightData& source) { *this = source; }
};

} // namespace tw
