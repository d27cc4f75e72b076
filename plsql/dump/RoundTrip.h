#pragma once
// The token round trip of the formatter: the formatted text must hold the
// tokens of its source, in order. Keywords and identifiers compare without
// regard to letter case (quoted identifiers exactly), literals exactly;
// comments are not tokens, and the labels the formatter adds after END or
// EXIT on its own are set aside.
#include <QList>
#include <QString>

namespace tw {

struct TRoundTripToken {
    int code = 0;
    QString text;
    int line = 0;    // 1-based line where the token ends
};

struct TRoundTripResult {
    bool equal = true;
    int sourceTokens = 0;
    int formattedTokens = 0;
    // The first difference: token texts ("<end>" past the last token) and lines.
    QString sourceToken;
    QString formattedToken;
    int sourceLine = 0;
    int formattedLine = 0;
    // One line: "line 3: 'x' / line 4: 'y'".
    QString Describe() const;
};

// The tokens of a text as the PL/SQL lexer reads it in statement state.
QList<TRoundTripToken> RoundTripTokens(const QString& AText);

TRoundTripResult CompareRoundTrip(const QString& ASource, const QString& AFormatted);

} // namespace tw
