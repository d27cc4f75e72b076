#pragma once
// The SQL tokenizer in the Oracle dialect, the one every editor service and
// the analysis read source text through. It works one line at a time, with
// what is open at a line's end (block comment, string, quoted name,
// q-quoted literal) carried into the next line as a range state that can
// be stored and restored; a whole text may also be given as one line, when
// its line breaks become blank tokens. Every character of the text lies in
// exactly one token: an unknown character is a one-character symbol.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tw {

class TSqlLineTokenizer {
public:
    // The token kinds, named as the editor's highlighter attributes
    // (AttributeName). The word classes come from analysis/wordlists.
    enum TokenKind {
        tkComment,
        tkString,
        tkNumber,
        tkSpace,
        tkIdentifier,
        tkReservedWord,      // SQL reserved words and keywords
        tkPLSQLReservedWord,
        tkSQLPlusCommand,
        tkDataType,
        tkDefaultPackages,
        tkException,
        tkFunction,
        tkVariable,          // :bind, &substitution, &&substitution
        tkSymbol,
        tkDelimitedIdentifier, // "Quoted Name"
        tkConditionalComment,  // conditional compilation: $IF ... $END, $$INQUIRY
    };
    static constexpr int TokenKindCount = tkConditionalComment + 1;

    enum RangeKind : quint8 { rsDefault, rsBlockComment, rsString, rsQuotedName, rsQQuote };
    // What is open at the start of a line; a q-quote keeps its closing delimiter.
    struct RangeState {
        RangeKind Kind = rsDefault;
        char16_t Close = 0;
        RangeState() = default;
        RangeState(RangeKind AKind, char16_t AClose = 0) : Kind(AKind), Close(AClose) {}
        bool operator==(const RangeState&) const = default;
        // One integer, as an editor stores a line state.
        int toInt() const { return int(Kind) | (int(Close) << 8); }
        static RangeState fromInt(int AValue) { return {RangeKind(AValue & 0xFF), char16_t(AValue >> 8)}; }
    };

    struct Token {
        TokenKind Kind;
        QString Text;
    };

    // "Comment", "String", "Number", "Space", "Identifier", "ReservedWord", "PLSQL-ReservedWord",
    // "SQLPlus-Command", "DataType", "DefaultPackages", "Exception", "Function", "Variable", "Symbol",
    // "DelimitedIdentifier", "ConditionalComment".
    static QString AttributeName(TokenKind AKind);
    // The class of a word (any case); tkIdentifier for a name in no list.
    static TokenKind WordKind(QStringView AWord);

    // Tokens of one line read from AState; AState becomes the state after it.
    static QList<Token> TokenizeLine(const QString& ALine, RangeState& AState);
    // The state at the start of every line (one entry per line).
    static QList<RangeState> LineStartStates(const QStringList& ALines);

    // Driven like an editor highlighter: setRange, setLine, then token,
    // tokenPos, kind and attribute of the current token and next until eol.
    void setRange(RangeState ARange) { m_range = ARange; }
    void resetRange() { m_range = RangeState(); }
    // The first token becomes current.
    void setLine(const QString& ALine, int ALineNo = 0);
    void next();
    bool eol() const { return m_pos >= m_line.size(); }
    // Empty at the end of the line.
    QString token() const { return m_line.mid(m_pos, m_end - m_pos); }
    QStringView tokenView() const { return QStringView(m_line).mid(m_pos, m_end - m_pos); }
    // 0-based UTF-16 offset of the current token in the line.
    int tokenPos() const { return m_pos; }
    int tokenEnd() const { return m_end; }
    TokenKind kind() const { return m_kind; }
    QString attribute() const { return AttributeName(m_kind); }
    // The state after the current token; at the end of a line, the state the next line starts in.
    RangeState range() const { return m_range; }
    int lineNo() const { return m_lineNo; }
    const QString& line() const { return m_line; }

private:
    void scan();
    void closeRange(int AFrom);

    QString m_line;
    int m_lineNo = 0;
    int m_pos = 0;
    int m_end = 0;
    TokenKind m_kind = tkSpace;
    RangeState m_range;
    bool m_lineStart = true; // only blanks since the line (or a line break) began
    quint8 m_restOfLine = 0; // after PROMPT or REM: the rest of the line is text
};

// The built-in SQL function names, 234 texts in their order, repeats kept.
const QStringList& OracleSQLFunctionNames();

} // namespace tw
