#pragma once
// The pre-filter for statements the grammar does not support: it turns them
// into line comments marked with the analysis' remark code, wraps the
// conditional-compilation directives of supported PL/SQL in marked block
// comments, and after formatting takes its marks out again. Also the test
// whether a script that failed to parse holds code of a supported kind.
#include "analysis/FormatChecker.h"
#include "platform/rtl/StringList.h"

#include <QString>
#include <QStringList>

namespace tw {

class TCheckCollection;

enum TOppParserMode {
    ppmNeutral,
    ppmExpression,
    ppmError,
    ppmThenStatements,
    ppmOtherStatements,
    ppmIgnore,
    ppmFalseStatements,   // the branch of $IF FALSE $THEN, which Oracle never compiles
    ppmPLSQLComments,
    ppmPLSQLString,
    ppmUndefined
};

struct TOppStackRecord {
    TOppParserMode Mode = ppmNeutral;
    int Indent = -1;
};

class TOppStateStack {
public:
    void Push(TOppParserMode AMode, int AIndent = -1) { FItems.append({AMode, AIndent}); }
    void Pop()
    {
        if (!FItems.isEmpty())
            FItems.removeLast();
    }
    TOppParserMode Top() const { return FItems.isEmpty() ? ppmUndefined : FItems.last().Mode; }
    TOppParserMode BelowTop() const { return FItems.size() < 2 ? ppmUndefined : FItems.at(FItems.size() - 2).Mode; }
    int Count() const { return int(FItems.size()); }
    void Reset()
    {
        FItems.clear();
        Push(ppmNeutral, -1);
    }

private:
    QList<TOppStackRecord> FItems;
};

// The notice inserted into formatted scripts, in the user's language.
QString UnsupportedStatementsNotice();

bool IsParsableScript(const rtl::StringList& ALines);
// The words the support test reads (upper-cased, at most 100).
QStringList ParsableScriptWords(const QStringList& ALines);

bool CommentOutUnsupportedStatements(rtl::StringList& ALines, const QString& ARemarkCode, bool AFormattingEnabled);
// Takes the marks out of the formatter's output. The line map and the check
// items follow every line the pass inserts; AIndentSize is the options
// profile's indent.
void RestoreUnsupportedStatements(rtl::StringList& AFormattedLines, const QString& ARemarkCode,
                                  TLinesCorrespondence& ALinesCorrespondence, TCheckCollection* ACheckItems,
                                  int AIndentSize);

// The parts, for callers and tests.
bool CommentOutConditionalCompilation(rtl::StringList& ALines, int AFirst, int ALast, const QString& ARemarkCode);
void ReindentConditionalCompilation(rtl::StringList& ALines, int AIndentSize,
                                    TLinesCorrespondence& ALinesCorrespondence, TCheckCollection* ACheckItems);
bool IsLeadingHeaderLine(const QString& ATrimmedLine, const QString& ARemarkCode);
bool IsDMLCommandText(const QString& AText);
bool IsSupportedPLSQLCommand(const QStringList& AWords);
bool IsPreprocessorDirectiveCommand(const QString& AText);
bool IsLabelCommand(const QString& AText);

} // namespace tw
