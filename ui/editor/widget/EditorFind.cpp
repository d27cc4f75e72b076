#include "ui/editor/widget/EditorFind.h"

#include <Qsci/qsciscintilla.h>

namespace tw {

using namespace ui;

bool TQsciFindEditor::ReadOnly() const { return FEditor->isReadOnly(); }

QString TQsciFindEditor::SelectedText() const { return FEditor->selectedText(); }

QString TQsciFindEditor::WordAtCaret() const
{
    int line = 0, index = 0;
    FEditor->getCursorPosition(&line, &index);
    return FEditor->wordAtLineIndex(line, index);
}

QPoint TQsciFindEditor::Caret() const
{
    int line = 0, index = 0;
    FEditor->getCursorPosition(&line, &index);
    return QPoint(index, line);
}

void TQsciFindEditor::SetCaret(const QPoint& ACaret) { FEditor->setCursorPosition(ACaret.y(), ACaret.x()); }

void TQsciFindEditor::CaretToTextStart() { FEditor->SendScintilla(QsciScintilla::SCI_DOCUMENTSTART); }

void TQsciFindEditor::CaretToTextEnd() { FEditor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND); }

void TQsciFindEditor::CollapseSelectionToStart()
{
    FEditor->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION,
                           FEditor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART));
}

int TQsciFindEditor::SearchReplace(const QString& ASearch, const QString& AReplace, int AOptions)
{
    FReplaced = 0;
    if (ASearch.isEmpty())
        return 0;
    QsciScintilla* e = FEditor;
    const QByteArray pattern = ASearch.toUtf8();
    const QByteArray replacement = AReplace.toUtf8();
    const bool regex = AOptions & sobRegularExpression;
    int flags = 0;
    if (AOptions & sobMatchCase)
        flags |= QsciScintilla::SCFIND_MATCHCASE;
    if (AOptions & sobWholeWord)
        flags |= QsciScintilla::SCFIND_WHOLEWORD;
    if (regex)
        flags |= QsciScintilla::SCFIND_REGEXP | QsciScintilla::SCFIND_CXX11REGEX;
    e->SendScintilla(QsciScintilla::SCI_SETSEARCHFLAGS, flags);

    const bool backward = AOptions & sobBackwards;
    const long selStart = e->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long selEnd = e->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    long rangeStart = 0, rangeEnd = e->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    if (AOptions & sobSelectedOnly) {
        rangeStart = selStart;
        rangeEnd = selEnd;
    }
    long pos;
    if (AOptions & (sobEntireScope | sobSelectedOnly))
        pos = backward ? rangeEnd : rangeStart;
    else
        pos = backward ? selStart : selEnd;

    const bool replaceMode = AOptions & (sobReplace | sobReplaceAll);
    bool all = AOptions & sobReplaceAll;
    bool prompt = AOptions & sobPrompt;
    int found = 0;
    e->beginUndoAction();
    while (backward ? pos >= rangeStart : pos <= rangeEnd) {
        e->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, pos);
        e->SendScintilla(QsciScintilla::SCI_SETTARGETEND, backward ? rangeStart : rangeEnd);
        const long at = e->SendScintilla(QsciScintilla::SCI_SEARCHINTARGET, (unsigned long)pattern.size(),
                                         pattern.constData());
        if (at < 0)
            break;
        const long end = e->SendScintilla(QsciScintilla::SCI_GETTARGETEND);
        ++found;
        if (!replaceMode) {
            // The caret at the end the search moves towards.
            if (backward)
                e->SendScintilla(QsciScintilla::SCI_SETSEL, end, at);
            else
                e->SendScintilla(QsciScintilla::SCI_SETSEL, at, end);
            e->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
            break;
        }
        TSynReplaceAction action = raReplace;
        if (prompt) {
            e->SendScintilla(QsciScintilla::SCI_SETSEL, at, end);
            e->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
            const int line = int(e->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, at));
            const int column = int(at - e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
            action = OnReplaceText ? OnReplaceText(ASearch, AReplace, line, column)
                                   : AskReplaceConfirmation(nullptr, ASearch, AReplace, line, column, all);
            if (action == raCancel)
                break;
            if (action == raReplaceAll) {
                prompt = false;
                all = true;
            }
        }
        long next;
        if (action == raSkip) {
            next = backward ? at - 1 : std::max(end, at + 1);
        } else {
            e->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, at);
            e->SendScintilla(QsciScintilla::SCI_SETTARGETEND, end);
            const long newLength =
                e->SendScintilla(regex ? QsciScintilla::SCI_REPLACETARGETRE : QsciScintilla::SCI_REPLACETARGET,
                                 (unsigned long)replacement.size(), replacement.constData());
            ++FReplaced;
            const long delta = newLength - (end - at);
            rangeEnd += delta;
            e->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, backward ? at : at + newLength);
            next = backward ? at - 1 : at + std::max(newLength, 1L);
        }
        if (!all)
            break;
        pos = next;
    }
    e->endUndoAction();
    return found;
}

} // namespace tw
