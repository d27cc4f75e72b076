#pragma once
// The format checker: reads the source and the formatted text side by side
// with two PL/SQL lexers, maps source lines and tokens to formatted ones and
// records every difference as a check item (an automatic fix). Its comment
// pass gathers the source comments for the comment merger.
#include "analysis/CheckItems.h"
#include "analysis/CommentTokens.h"
#include "analysis/Preprocessor.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/lexer/TokenPosition.h"

#include <QBuffer>
#include <QList>
#include <functional>
#include <memory>

namespace tw {

class TCustomSQLAnalyser;

using TLinesCorrespondence = QList<int>;

// A PL/SQL lexer whose whole reading state can be saved and put back, so
// that the checker can look one token ahead without losing line breaks.
class TCheckerLexer : public TOracle7Lexer {
public:
    struct Snapshot {
        std::vector<char16_t> buf;
        int bufptr = 0;
        QString yyline, yytext, yycomments, savedText;
        int yylineno = 0, yycolno = 0, startCondition = 0, lineStartFlag = 1, errorCount = 0;
        QChar yylastchar;
        qint64 streamPos = 0;
        bool inComments = false, keepState = false;
    };
    Snapshot Save() const;
    void Restore(const Snapshot& s);
    // No more input and nothing given back.
    bool AtEnd() const;
};

enum TCommentStorageMode { csmOff, csmOn };

// Called once per compared token pair; one slot for the whole program.
std::function<void()>& OnFormatCheckStep();

class TFormatChecker {
public:
    TFormatChecker();
    ~TFormatChecker();
    TFormatChecker(const TFormatChecker&) = delete;
    TFormatChecker& operator=(const TFormatChecker&) = delete;

    // With pPreproc_On both texts go through a fresh preprocessor that has a
    // copy of PreprocessorVarTable.
    void SetSources(const rtl::StringList& SList1, const rtl::StringList& SList2, bool pPreproc_On);
    // True when the token streams agree.
    bool Check();
    bool GetComments(const rtl::StringList& AInputText, const rtl::StringList& AOutputText,
                     TTokenCollection& ACommenterSourceTokens, bool ARemoveComments,
                     const QString& AUnsupportedStmtsRemarkCode);
    void SetCommentStorageMode(TCommentStorageMode AMode);
    void ClearStreams();
    void ClearInternals();

    bool AutofixesValid() const;
    int ErrorCount() const { return FErr_cnt; }

    bool GeneratePseudocode() const { return FGeneratePseudocode; }
    void setGeneratePseudocode(bool v) { FGeneratePseudocode = v; }
    TVarTable& PreprocessorVarTable() { return FPreprocVarTable; }
    void setPreprocessorVarTable(const TVarTable& ATable) { FPreprocVarTable.AssignFrom(ATable); }
    TCustomSQLAnalyser* Analyser() const { return FAnalyser; }
    void setAnalyser(TCustomSQLAnalyser* a) { FAnalyser = a; }

    TCheckerLexer SQLLexer1;
    TCheckerLexer SQLLexer2;
    TCheckCollection CheckResults;
    TLinesCorrespondence LinesCorrespondence;
    TTokensCorrespondence TokensCorrespondence;

    // The texts loaded by SetSources (after preprocessing), one line per entry.
    const QStringList& SourceLines() const { return FSourceLines; }
    const QStringList& FormattedLines() const { return FFormattedLines; }

    // Token comparison: line breaks inside multi-line tokens compare by their trimmed lines.
    static bool TokensDiffer(const QString& AUpper1, const QString& AUpper2);
    // Consecutive line comments become one block comment that can stand inside a line.
    static QString LineCommentsToBlock(const QString& AText);
    // The next "/*" (else "--") from a position (x column, y line, both from 1); the position when none.
    static TTokenPosition FindNextCommentStart(TTokenPosition APos, const QStringList& ALines);

private:
    bool NextTokensMatch();
    void CheckBreak(const QString& AStep);
    void LoadSide(TCheckerLexer& ALexer, QBuffer& AStream, const rtl::StringList& ALines, bool APreprocess,
                  TPreprocessor* APre, QStringList& AKeep);
    TCommType ClassifyComment(TTokenItem& AItem, QString& AComment, int ABreaksInComments) const;

    QBuffer FInputStream_1, FOutputStream_1, FErrorStream_1;
    QBuffer FInputStream_2, FOutputStream_2, FErrorStream_2;
    int FErr_cnt = 0;
    bool FGeneratePseudocode = false;
    TVarTable FPreprocVarTable;
    TCustomSQLAnalyser* FAnalyser = nullptr;
    unsigned FBreakChecks = 0;
    QStringList FSourceLines;
    QStringList FFormattedLines;
    QStringList FCommentSource;   // the texts of the last comment pass
    QStringList FCommentOutput;
};

} // namespace tw
