#pragma once
// The dotted name under an editor's caret, taken from the highlighter's
// tokens; and where a line range lands in the editor's window. The editor
// supplies its tokens through IEditorTokens, so the rules run without it.
#include <QString>

namespace tw::ui {

struct TEditorToken {
    QString Text;
    QString Attribute; // "Comment", "Space", "Symbol", "String", "Identifier" ...
    int Start = 0;     // 1-based column of its first character
};

class IEditorTokens {
public:
    virtual ~IEditorTokens() = default;
    virtual bool HasHighlighter() const = 0;
    virtual int LineCount() const = 0;
    virtual QString LineText(int line) const = 0; // 1-based
    // The token covering a 1-based column; false for none.
    virtual bool TokenAt(int column, int line, TEditorToken& token) const = 0;
};

QString GetNameAtPos(const IEditorTokens& editor, int column, int line);
// The caret stands before `column`; a "." just before it counts as part of the name.
QString GetNameAtCaret(const IEditorTokens& editor, int column, int line, bool withoutTrailingDot);
// The 1-based top row that shows rows first..last: centred when they fit, else first on top.
int TopRowForRange(int first, int last, int rowsInWindow);

} // namespace tw::ui
