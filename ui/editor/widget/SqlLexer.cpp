#include "ui/editor/widget/SqlLexer.h"

#include "app/ProgramSettings.h"
#include "common/ReportPieces.h"
#include "options/HighlighterProcs.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>

namespace tw {

namespace {

bool hasColor(std::int32_t c) { return c != -1 && c != 0x1FFFFFFF && c != 0x20000000; }

QColor toQColor(std::int32_t c) { return QColor(ColorToHex(TColor(c))); }

} // namespace

int Utf8Length(QStringView AText)
{
    int n = 0;
    for (const QChar c : AText) {
        const char16_t u = c.unicode();
        n += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3; // a surrogate pair makes 4
    }
    return n;
}

TSqlLexer::TSqlLexer(QObject* AParent) : QsciLexerCustom(AParent)
{
    m_base = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    const int n = TSqlLineTokenizer::TokenKindCount;
    m_bold = m_italic = m_underline = m_strike = QList<bool>(n, false);
    setDefaultFont(m_base);
    setDefaultColor(Qt::black);
    setDefaultPaper(Qt::white);
    // The program's own scheme until the preferences give another.
    TSQLHighlighterSettings h;
    for (int i = 0; i < ColorAttributeElementCount; ++i) {
        const TColorDescription& d = DefaultColorDescription(i, ssQk);
        TSQLHighlighterAttribute a;
        a.Foreground = StringToColor(d.cdForeground);
        a.Background = StringToColor(d.cdBackground);
        StyleTextToAttribute(d.cdStyle, a);
        h.Attributes[ColorElement(i).AttributeName] = a;
    }
    ApplyHighlighter(h);
}

QString TSqlLexer::description(int AStyle) const
{
    if (AStyle < 0 || AStyle >= TSqlLineTokenizer::TokenKindCount)
        return {};
    return TSqlLineTokenizer::AttributeName(TSqlLineTokenizer::TokenKind(AStyle));
}

void TSqlLexer::SetBaseFont(const QFont& AFont)
{
    m_base = AFont;
    setDefaultFont(AFont);
    for (int s = 0; s < TSqlLineTokenizer::TokenKindCount; ++s) {
        QFont f = m_base;
        f.setBold(m_bold.at(s));
        f.setItalic(m_italic.at(s));
        f.setUnderline(m_underline.at(s));
        f.setStrikeOut(m_strike.at(s));
        setFont(f, s);
    }
}

void TSqlLexer::ApplyHighlighter(const TSQLHighlighterSettings& AHighlighter)
{
    for (int s = 0; s < TSqlLineTokenizer::TokenKindCount; ++s) {
        const TSQLHighlighterAttribute a =
            AHighlighter.Attributes.value(StoredAttributeName(TSqlLineTokenizer::TokenKind(s)));
        setColor(hasColor(a.Foreground) ? toQColor(a.Foreground) : defaultColor(), s);
        setPaper(hasColor(a.Background) ? toQColor(a.Background) : defaultPaper(), s);
        m_bold[s] = a.Bold;
        m_italic[s] = a.Italic;
        m_underline[s] = a.Underline;
        m_strike[s] = a.StrikeOut;
    }
    SetBaseFont(m_base);
}

TSqlLineTokenizer::RangeState TSqlLexer::StoredRange(QsciScintilla* AEditor, int ALine)
{
    if (!AEditor || ALine <= 0)
        return {};
    return TSqlLineTokenizer::RangeState::fromInt(int(AEditor->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, ALine)));
}

void TSqlLexer::styleText(int AStart, int AEnd)
{
    QsciScintilla* ed = editor();
    if (!ed)
        return;
    const int first = int(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, AStart));
    const int last = int(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, qMax(AStart, AEnd - 1)));
    const int lineCount = ed->lines();
    TSqlLineTokenizer t;
    t.setRange(StoredRange(ed, first));
    for (int line = first; line <= last && line < lineCount; ++line) {
        const int pos = int(ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
        const int bytes = int(ed->SendScintilla(QsciScintillaBase::SCI_LINELENGTH, line));
        QString text = ed->text(line);
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        startStyling(pos);
        int styled = 0;
        for (t.setLine(text, line); !t.eol(); t.next()) {
            const int len = Utf8Length(t.tokenView());
            setStyling(len, int(t.kind()));
            styled += len;
        }
        if (bytes > styled)
            setStyling(bytes - styled, int(TSqlLineTokenizer::tkSpace));
        if (line + 1 < lineCount)
            ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line + 1, t.range().toInt());
    }
}

} // namespace tw
