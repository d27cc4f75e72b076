#pragma once
// The find dialog's view of a QScintilla editor: the selection, the word at
// the caret and the editor's own search and replace with the options word.
#include "ui/dialogs/SyntaxFindDialog.h"

#include <functional>

class QsciScintilla;

namespace tw {

class TQsciFindEditor : public ui::IFindEditor {
public:
    explicit TQsciFindEditor(QsciScintilla* AEditor) : FEditor(AEditor) {}

    bool ReadOnly() const override;
    QString SelectedText() const override;
    QString WordAtCaret() const override;
    int SearchReplace(const QString& ASearch, const QString& AReplace, int AOptions) override;
    int ReplacementCount() const override { return FReplaced; }
    void CaretToTextStart() override;
    void CaretToTextEnd() override;
    QPoint Caret() const override;
    void SetCaret(const QPoint& ACaret) override;
    void CollapseSelectionToStart() override;

    // Asked before each prompted replacement (line and column 0-based); unset:
    // the program's replace question.
    std::function<ui::TSynReplaceAction(const QString& ASearch, const QString& AReplace, int ALine, int AColumn)>
        OnReplaceText;

private:
    QsciScintilla* FEditor;
    int FReplaced = 0;
};

} // namespace tw
