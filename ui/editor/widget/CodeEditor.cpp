#include "ui/editor/widget/CodeEditor.h"

#include "app/ProgramSettings.h"

namespace tw {

namespace {

using SB = QsciScintillaBase;

QString withoutLineBreak(QString s)
{
    while (s.endsWith(u'\n') || s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

// UTF-16 units of a line that its first ABytes UTF-8 bytes hold.
int unitsOfBytes(const QString& ALine, int ABytes)
{
    int bytes = 0;
    int i = 0;
    while (i < ALine.size() && bytes < ABytes) {
        const QChar c = ALine.at(i);
        if (c.isHighSurrogate() && i + 1 < ALine.size() && ALine.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            i += 2;
        } else {
            bytes += Utf8Length(QStringView(&c, 1));
            ++i;
        }
    }
    return i;
}

} // namespace

// ---- TCodeEditor ----------------------------------------------------------------

TCodeEditor::TCodeEditor(QWidget* AParent) : QsciScintilla(AParent), m_lexer(new TSqlLexer(this))
{
    setUtf8(true);
    setLexer(m_lexer);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("00000"));
    setFolding(QsciScintilla::BoxedTreeFoldStyle);
    setTabWidth(2);
}

void TCodeEditor::ApplyHighlighter(const TSQLHighlighterSettings& AHighlighter)
{
    m_lexer->ApplyHighlighter(AHighlighter);
    recolor();
}

void TCodeEditor::StyleAll()
{
    const long end = SendScintilla(SB::SCI_GETLENGTH);
    const long styled = SendScintilla(SB::SCI_GETENDSTYLED);
    if (styled < end)
        SendScintilla(SB::SCI_COLOURISE, styled, end);
}

int TCodeEditor::StyleAt(TEditorPoint APoint)
{
    TQsciEditorText text(this);
    const int pos = text.BytePosition(APoint);
    const long styled = SendScintilla(SB::SCI_GETENDSTYLED);
    if (styled <= pos)
        SendScintilla(SB::SCI_COLOURISE, styled, pos + 1);
    return int(SendScintilla(SB::SCI_GETSTYLEAT, pos));
}

// ---- TQsciEditorText -------------------------------------------------------------

long TQsciEditorText::send(unsigned int AMsg, unsigned long AW, long AL) const
{
    return m_editor->SendScintilla(AMsg, AW, AL);
}

int TQsciEditorText::LineCount() const { return m_editor->lines(); }

QString TQsciEditorText::Line(int ALine) const
{
    if (ALine < 1 || ALine > LineCount())
        return {};
    return withoutLineBreak(m_editor->text(ALine - 1));
}

void TQsciEditorText::SetText(const QString& AText)
{
    m_editor->setText(AText);
    send(SB::SCI_EMPTYUNDOBUFFER);
    send(SB::SCI_GOTOPOS, 0);
}

int TQsciEditorText::BytePosition(TEditorPoint APoint) const
{
    const int line = qBound(1, APoint.Line, LineCount());
    const QString text = Line(line);
    const int column = qBound(1, APoint.Column, int(text.size()) + 1);
    const int start = int(send(SB::SCI_POSITIONFROMLINE, line - 1));
    return start + Utf8Length(QStringView(text).left(column - 1));
}

TEditorPoint TQsciEditorText::PointOfByte(int APosition) const
{
    const int line = int(send(SB::SCI_LINEFROMPOSITION, APosition));
    const int start = int(send(SB::SCI_POSITIONFROMLINE, line));
    return {unitsOfBytes(Line(line + 1), APosition - start) + 1, line + 1};
}

TEditorPoint TQsciEditorText::Caret() const { return PointOfByte(int(send(SB::SCI_GETCURRENTPOS))); }

void TQsciEditorText::SetCaret(TEditorPoint APoint) { send(SB::SCI_GOTOPOS, BytePosition(APoint)); }

TSqlLineTokenizer::RangeState TQsciEditorText::LineStartRange(int ALine) const
{
    if (ALine <= 1 || ALine > LineCount())
        return {};
    // The state is stored while the lexer styles the line before.
    const int start = int(send(SB::SCI_POSITIONFROMLINE, ALine - 1));
    const long styled = send(SB::SCI_GETENDSTYLED);
    if (styled < start)
        send(SB::SCI_COLOURISE, styled, start);
    return TSqlLexer::StoredRange(m_editor, ALine - 1);
}

void TQsciEditorText::ReplaceRange(TEditorPoint AFrom, TEditorPoint ATo, const QString& AText)
{
    int from = BytePosition(AFrom);
    int to = BytePosition(ATo);
    if (to < from)
        std::swap(from, to);
    const QByteArray bytes = AText.toUtf8();
    send(SB::SCI_BEGINUNDOACTION);
    send(SB::SCI_SETTARGETSTART, from);
    send(SB::SCI_SETTARGETEND, to);
    m_editor->SendScintilla(SB::SCI_REPLACETARGET, bytes.size(), bytes.constData());
    send(SB::SCI_ENDUNDOACTION);
    send(SB::SCI_GOTOPOS, from + int(bytes.size()));
}

void TQsciEditorText::BeginUndoGroup() { send(SB::SCI_BEGINUNDOACTION); }

void TQsciEditorText::EndUndoGroup() { send(SB::SCI_ENDUNDOACTION); }

bool TQsciEditorText::CanUndo() const { return send(SB::SCI_CANUNDO) != 0; }

void TQsciEditorText::Undo() { send(SB::SCI_UNDO); }

void TQsciEditorText::SetFolded(int AFirst, int ALast, bool AFolded)
{
    if (ALast <= AFirst)
        return;
    // Lines AFirst + 1 to ALast, 0-based AFirst to ALast - 1.
    send(AFolded ? SB::SCI_HIDELINES : SB::SCI_SHOWLINES, AFirst, ALast - 1);
}

int TQsciEditorText::VisibleLineOf(int ALine) const
{
    return int(send(SB::SCI_VISIBLEFROMDOCLINE, qMax(0, ALine - 1))) + 1;
}

int TQsciEditorText::LineOfVisible(int AVisible) const
{
    return int(send(SB::SCI_DOCLINEFROMVISIBLE, qMax(0, AVisible - 1))) + 1;
}

} // namespace tw
