#pragma once
// Cuts a script into the commands SQL*Plus would run one by one: SQL
// statements (ended by ";" or a "/" line), PL/SQL blocks and units (ended only
// by a "/" line) and one-line non-SQL commands. A WITH clause that declares
// PL/SQL functions or procedures ends only where its query ends.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace tw {

enum TCommandType { ctSQL, ctPLSQL, ctNonSQL };

// Text operations of the command builder.
// Comments and single-quoted literals replaced by blanks; CR and LF stay.
QString BlankOutCommentsAndStrings(const QString& AText);
// Block comments become one blank, line comments the line break that ends
// them, literals stay; the result is trimmed.
QString RemoveComments(const QString& AText);
// Trimmed, upper-cased runs of A-Z a-z 0-9 _ $ # @ . " and every code from 128 up.
QStringList SplitCommandWords(const QString& AText);

class TOracleCommand {
public:
    QString Text;
    TCommandType CommandType = ctNonSQL;
    int ScriptLine = 0;   // zero-based line of the first code
    int ScriptPos = 0;    // offset of the command's first line, each line counted as length + 2
    // Comments and &name references left out, cut at blanks, tabs and line breaks; case kept.
    const QStringList& Words() const;

private:
    mutable std::optional<QStringList> FWords;
};

class TWithClauseWithPlsqlTermFinder {
public:
    enum TWithClauseParserState { stSQL, stDecl, stBody };

    TWithClauseWithPlsqlTermFinder();
    void Clear();
    void AddLine(const QString& ALine);
    void AddLines(const QStringList& AStrings, int AFromLine, int AToLine);
    static bool WithClauseWithPLSQL(const QString& AFirstWord, const QString& ASecondWord);
    bool StatementTerminated() const;

    int StartLine() const { return FStartLine; }
    TWithClauseParserState State() const { return FState; }
    static uint32_t WordHash(QStringView AWord);

private:
    std::vector<uint32_t> FWords;
    TWithClauseParserState FState = stSQL;
    int FStartLine = 0;
    QString FCommand;
    bool FInQuote = false;
    uint32_t FRW_FUNCTION, FRW_PROCEDURE, FRW_BEGIN, FRW_END, FRW_SEMICOLON, FRW_SLASH, FRW_IF, FRW_LOOP,
        FRW_CASE, FRW_CR, FRW_LF;
};

class TOracleScript {
public:
    // Changing the lines makes the commands stale; they are rebuilt on the next read.
    void setLines(const QStringList& ALines);
    const QStringList& Lines() const { return FLines; }

    bool OmitCreateAllowed = false;
    bool AllSQLCommands = false;
    bool RemoveSQLSemicolon = true;

    int CommandCount() const;
    const TOracleCommand& Command(int i) const;
    const QList<TOracleCommand>& Commands() const;

    void BuildCommands() const;

    bool IsSQLCommandStart(const QString& AFirstWord, const QString& ASecondWord) const;
    bool IsPLSQLBlockStart(const QString& AFirstWord, const QString& AText) const;

private:
    void AddCommand(QString AText, bool AStartedLikeSQL, const QString& ATerminator, int AScriptLine,
                    int AScriptPos) const;

    QStringList FLines;
    mutable QList<TOracleCommand> FCommands;
    mutable bool FStale = true;
};

} // namespace tw
