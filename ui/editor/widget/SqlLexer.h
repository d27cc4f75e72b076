#pragma once
// The code editor's lexer: styles the text with the SQL tokenizer, one style
// per token kind (the style number is the kind), and stores the tokenizer's
// state at the start of every line as the line's state, so that a line is
// styled on its own and the analysis reads the same tokens the screen shows.
#include "analysis/SqlTokenizer.h"

#include <Qsci/qscilexercustom.h>

#include <QFont>

namespace tw {

class TSQLHighlighterSettings;

class TSqlLexer : public QsciLexerCustom {
public:
    explicit TSqlLexer(QObject* AParent = nullptr);

    const char* language() const override { return "PL/SQL"; }
    // The attribute name of the kind.
    QString description(int AStyle) const override;
    void styleText(int AStart, int AEnd) override;

    // Colours and font styles by the schemes' attribute names ("Key", "Comment", ...);
    // an attribute without a colour keeps the editor's default.
    void ApplyHighlighter(const TSQLHighlighterSettings& AHighlighter);
    void SetBaseFont(const QFont& AFont);

    // The tokenizer state stored for the start of a 0-based line.
    static TSqlLineTokenizer::RangeState StoredRange(QsciScintilla* AEditor, int ALine);

private:
    QFont m_base;
    QList<bool> m_bold, m_italic, m_underline, m_strike;
};

// UTF-8 length of UTF-16 text, as the editor stores it.
int Utf8Length(QStringView AText);

} // namespace tw
