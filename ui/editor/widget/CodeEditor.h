#pragma once
// The main code editor: a QScintilla editor styled by the SQL lexer, and the
// adapter through which the editor services read and change it.
#include "ui/editor/text/EditorText.h"
#include "ui/editor/widget/SqlLexer.h"

#include <Qsci/qsciscintilla.h>

#include <memory>

namespace tw {

class TSQLHighlighterSettings;

class TCodeEditor : public QsciScintilla {
public:
    explicit TCodeEditor(QWidget* AParent = nullptr);

    TSqlLexer* SqlLexer() const { return m_lexer; }
    void ApplyHighlighter(const TSQLHighlighterSettings& AHighlighter);
    // The style (token kind) of the character at a 1-based point, styling the text up to it first.
    int StyleAt(TEditorPoint APoint);
    // Styles the whole text now (the editor otherwise styles what it shows).
    void StyleAll();

private:
    TSqlLexer* m_lexer;
};

// IEditorText over a QScintilla editor: the editor keeps UTF-8 bytes, the
// services count UTF-16 columns; the conversion is here.
class TQsciEditorText : public IEditorText {
public:
    explicit TQsciEditorText(QsciScintilla* AEditor) : m_editor(AEditor) {}
    // The adapter owns the editor.
    explicit TQsciEditorText(std::unique_ptr<QsciScintilla> AEditor) : m_owned(std::move(AEditor)), m_editor(m_owned.get()) {}

    QsciScintilla* Editor() const { return m_editor; }

    int LineCount() const override;
    QString Line(int ALine) const override;
    void SetText(const QString& AText) override;
    TEditorPoint Caret() const override;
    void SetCaret(TEditorPoint APoint) override;
    TSqlLineTokenizer::RangeState LineStartRange(int ALine) const override;
    void ReplaceRange(TEditorPoint AFrom, TEditorPoint ATo, const QString& AText) override;
    void BeginUndoGroup() override;
    void EndUndoGroup() override;
    bool CanUndo() const override;
    void Undo() override;
    void SetFolded(int AFirst, int ALast, bool AFolded) override;
    int VisibleLineOf(int ALine) const override;
    int LineOfVisible(int AVisible) const override;

    // Byte position of a 1-based point (clamped into the text) and back.
    int BytePosition(TEditorPoint APoint) const;
    TEditorPoint PointOfByte(int APosition) const;

private:
    long send(unsigned int AMsg, unsigned long AW = 0, long AL = 0) const;

    std::unique_ptr<QsciScintilla> m_owned;
    QsciScintilla* m_editor;
};

} // namespace tw
