#pragma once
// What the editor services read and change of an editor: its lines, the
// caret, the tokens and attributes of the SQL tokenizer at a row and column,
// replacing text as one undo step, and the folded-to-visible line mapping.
// Rows and columns are 1-based, as the editor shows them; a column counts
// UTF-16 units, so a character outside the BMP takes two.
#include "analysis/SqlTokenizer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {

struct TEditorPoint {
    int Column = 1;
    int Line = 1;
    bool operator==(const TEditorPoint&) const = default;
};

struct TEditorToken {
    QString Text;
    int StartColumn = 0; // 1-based column of the token's first character
    TSqlLineTokenizer::TokenKind Kind = TSqlLineTokenizer::tkSpace;
    QString Attribute;
};

class IEditorText {
public:
    virtual ~IEditorText() = default;

    virtual int LineCount() const = 0;
    // Line 1 to LineCount(), without its line break; empty outside.
    virtual QString Line(int ALine) const = 0;
    QStringList Lines() const;
    // Replaces the whole text; the caret goes to (1, 1) and nothing is left to undo.
    virtual void SetText(const QString& AText) = 0;

    virtual TEditorPoint Caret() const = 0;
    // Kept inside the text: the line at most LineCount(), the column at most the line's length + 1.
    virtual void SetCaret(TEditorPoint APoint) = 0;

    // The tokenizer state at the start of a line: what the editor stored while
    // colouring, so that its colours and these tokens agree.
    virtual TSqlLineTokenizer::RangeState LineStartRange(int ALine) const = 0;
    // The token that holds the character at the column; false past the line's end.
    bool TokenAt(TEditorPoint APoint, TEditorToken& AToken) const;
    // The attribute name of that token; empty when there is none.
    QString AttributeAt(TEditorPoint APoint) const;

    // Letters and digits always count; these further characters do too.
    virtual QString IdentifierChars() const { return QStringLiteral("_$#"); }
    bool IsIdentChar(QChar c) const;
    // The run of identifier characters that holds the caret or ends right before it.
    QString WordAtCaret() const;

    // Replaces the text from AFrom up to (not including) ATo, as one undo step;
    // the caret goes to the end of the new text.
    virtual void ReplaceRange(TEditorPoint AFrom, TEditorPoint ATo, const QString& AText) = 0;
    // Changes between these are undone together.
    virtual void BeginUndoGroup() = 0;
    virtual void EndUndoGroup() = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;

    // The editor's bracket matching: the caret goes to the bracket that pairs
    // with the one at or before it; false when there is none.
    virtual bool MatchBracket();

    // Hides lines AFirst + 1 to ALast under AFirst (a collapsed fold), or shows them again.
    virtual void SetFolded(int AFirst, int ALast, bool AFolded) = 0;
    // The 1-based display row of a line (a hidden line: its fold's row) and back.
    virtual int VisibleLineOf(int ALine) const = 0;
    virtual int LineOfVisible(int AVisible) const = 0;
};

// The editor text as a string list, for headless use and tests.
class TFakeEditorText : public IEditorText {
public:
    explicit TFakeEditorText(const QString& AText = QString());
    // The first ACaretMark marks the caret and is removed from the text.
    static std::unique_ptr<TFakeEditorText> WithCaret(const QString& AText, QChar ACaretMark = u'|');

    int LineCount() const override { return int(m_lines.size()); }
    QString Line(int ALine) const override;
    void SetText(const QString& AText) override;
    TEditorPoint Caret() const override { return m_caret; }
    void SetCaret(TEditorPoint APoint) override;
    TSqlLineTokenizer::RangeState LineStartRange(int ALine) const override;
    void ReplaceRange(TEditorPoint AFrom, TEditorPoint ATo, const QString& AText) override;
    void BeginUndoGroup() override;
    void EndUndoGroup() override;
    bool CanUndo() const override { return !m_undo.isEmpty(); }
    void Undo() override;
    void SetFolded(int AFirst, int ALast, bool AFolded) override;
    int VisibleLineOf(int ALine) const override;
    int LineOfVisible(int AVisible) const override;

private:
    struct Snapshot {
        QStringList Lines;
        TEditorPoint Caret;
    };
    void changed();

    QStringList m_lines;
    TEditorPoint m_caret;
    QList<Snapshot> m_undo;
    int m_groupDepth = 0;
    bool m_groupSaved = false;
    QList<bool> m_hidden; // per line
    mutable QList<TSqlLineTokenizer::RangeState> m_ranges; // empty until asked for
};

// A token's text after its attribute's letter-case conversion (0 unchanged,
// 1 upper, 2 lower, 3 initial capitals), outside double-quoted parts; with
// initial capitals a variable keeps its ":" or "&" in front and a string
// converts only between its quotes.
QString ConvertTokenCase(const QString& AToken, const QString& AAttribute, int AConversion);
// The case conversion that typing a separator runs: the token holding the
// character before the caret is rewritten by its attribute's conversion as
// one undo step, the caret staying where it was. True when the text changed.
bool ApplyTokenCaseConversion(IEditorText& AText, const std::function<int(const QString& attribute)>& AConversionOf);

// Lines split at CR LF, LF or CR.
QStringList SplitEditorLines(const QString& AText);

} // namespace tw
