#pragma once
// The PL/SQL lexer: 67 rules with longest match (a lower rule number wins a
// tie), start conditions 0 (statement) and 2 (command start, whose line-start
// state also knows SQL*Plus command lines), keywords by table lookup with
// two-word joins, q-quoted literals, comments and pseudocode comments.
#include "plsql/lexer/KeywordTable.h"
#include "plsql/lexer/LexLib.h"
#include "plsql/lexer/TokenCodes.h"
#include "plsql/lexer/YaccLib.h"

namespace tw {

// There is no process-wide "current lexer": a statement keyword (SELECT,
// INSERT, DECLARE ...) switches the lexer that reads it to start condition 0
// and sets its _flag_keep_state, so an analyser has nothing to register and
// freeing one leaves no dangling pointer.
class TOracle7Lexer : public TCustomLexer {
public:
    TOracle7Lexer();
    ~TOracle7Lexer() override;

    int yylex() override;

    // True when the upper-cased word is in the keyword table; token gets its
    // code, or 261 when it is not found.
    static bool IsKeyword(QStringView word, int& token);
    static bool IsPLSQLReservedWord(QStringView word);
    // Spelling of the keyword with that code; empty for codes without a row.
    static QString GetTokenStr(int code);

    // Start conditions.
    static constexpr int SC_STATEMENT = 0;
    static constexpr int SC_COMMAND_START = 2;

    QChar _char;
    // Parser to which lexical errors and token texts go; may be nil. Not owned.
    TCustomParser* _parser = nullptr;
    int _error_count = 0;
    // Set when a statement keyword switched this lexer to start condition 0;
    // read and cleared by the command-start bookkeeping of the analysis.
    bool _flag_keep_state = false;
    bool _recognize_pseudocode = false;
    bool _in_comments = false;

private:
    int scanToken(int& rule);
    void skipBlanks();
    template <class TKeep>
    int readRun(TKeep AKeep, int ABestLen, bool AAccepting);
    int runAction(int rule);
    int identifierAction();
    int stringAction();
    int numberAction();
    void blockComment();
    bool isLogErrorsAhead();
    int joinCompoundKeyword(int code);
    void readQuotedRest(int delimiterIndex, QChar closing);
    void reportError(const QString& message);
    void handText();
};

// The closing counterpart of a q-quote delimiter: ) > ] } for ( < [ {, else the delimiter.
QChar ClosingQuoteDelimiter(QChar delimiter);

} // namespace tw
