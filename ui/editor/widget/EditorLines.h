#pragma once
// Bringing a line range of an editor into view: folds opened, the caret on
// the first line, the range centred when it fits and on top otherwise.
class QsciScintilla;

namespace tw {

// Lines 0-based; last -1 means the first line alone.
void ShowEditorLines(QsciScintilla* AEditor, int AFirst, int ALast = -1);

} // namespace tw
