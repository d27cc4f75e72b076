#include "ui/editor/widget/EditorLines.h"

#include "ui/text/EditorNames.h"

#include <Qsci/qsciscintilla.h>

namespace tw {

void ShowEditorLines(QsciScintilla* AEditor, int AFirst, int ALast)
{
    if (!AEditor)
        return;
    QsciScintilla* e = AEditor;
    if (ALast == -1)
        ALast = AFirst;
    int first = AFirst + 1, last = ALast + 1; // 1-based lines, then rows
    if (e->folding() != QsciScintilla::NoFoldStyle) {
        for (int line = first; line <= last; ++line) {
            // Every fold the line lies in, and the line's own fold, opened.
            e->SendScintilla(QsciScintilla::SCI_ENSUREVISIBLE, line - 1);
            const long level = e->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, line - 1);
            if ((level & QsciScintilla::SC_FOLDLEVELHEADERFLAG)
                && !e->SendScintilla(QsciScintilla::SCI_GETFOLDEXPANDED, line - 1))
                e->SendScintilla(QsciScintilla::SCI_TOGGLEFOLD, line - 1);
        }
        // Display rows: the rows folded away above each line do not count.
        first = int(e->SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, first - 1)) + 1;
        last = int(e->SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, last - 1)) + 1;
    }
    const int caretLine = int(e->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, first - 1));
    e->setCursorPosition(caretLine, 0);
    const int rows = int(e->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    const int top = ui::TopRowForRange(first, last, rows);
    e->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, top - 1);
    e->viewport()->update();
}

} // namespace tw
