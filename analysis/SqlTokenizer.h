#pragma once
// A small SQL tokenizer in the Oracle dialect, one line at a time, with an
// open block comment or literal carried from one line into the next. It
// reports the token kinds an editor highlighter would: comment, string,
// number, space, and everything else (names, keywords, symbols).
#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

class TSqlLineTokenizer {
public:
    enum TokenKind { tkComment, tkString, tkNumber, tkSpace, tkIdentifier, tkSymbol };
    // State at the start of a line.
    enum RangeState { rsDefault, rsBlockComment, rsString, rsQuotedName };

    struct Token {
        TokenKind Kind;
        QString Text;
    };

    // Highlighter attribute name of a kind: "Comment", "String", "Number", "Space", ...
    static QString AttributeName(TokenKind AKind);

    // Tokens of one line read from AState; AState becomes the state after it.
    static QList<Token> TokenizeLine(const QString& ALine, RangeState& AState);
    // The state at the start of every line (one entry per line).
    static QList<RangeState> LineStartStates(const QStringList& ALines);
};

} // namespace tw
