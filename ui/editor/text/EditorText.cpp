#include "ui/editor/text/EditorText.h"

#include "common/TextFields.h"

namespace tw {

QStringList SplitEditorLines(const QString& AText)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << AText.mid(start, i - start);
        if (c == u'\r' && i + 1 < AText.size() && AText.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << AText.mid(start);
    return lines;
}

// ---- IEditorText ---------------------------------------------------------------

QStringList IEditorText::Lines() const
{
    QStringList l;
    for (int i = 1; i <= LineCount(); ++i)
        l << Line(i);
    return l;
}

bool IEditorText::TokenAt(TEditorPoint APoint, TEditorToken& AToken) const
{
    if (APoint.Line < 1 || APoint.Line > LineCount() || APoint.Column < 1)
        return false;
    const QString line = Line(APoint.Line);
    const int offset = APoint.Column - 1;
    if (offset >= line.size())
        return false;
    TSqlLineTokenizer t;
    t.setRange(LineStartRange(APoint.Line));
    for (t.setLine(line); !t.eol(); t.next()) {
        if (t.tokenEnd() > offset) {
            AToken.Text = t.token();
            AToken.StartColumn = t.tokenPos() + 1;
            AToken.Kind = t.kind();
            AToken.Attribute = t.attribute();
            return true;
        }
    }
    return false;
}

bool IEditorText::MatchBracket()
{
    static const QString open = QStringLiteral("([{"), close = QStringLiteral(")]}");
    const TEditorPoint c = Caret();
    const QString line = Line(c.Line);
    // The bracket at the caret, else the one just before it.
    int at = -1;
    for (int col : {c.Column - 1, c.Column - 2})
        if (col >= 0 && col < line.size() && (open.contains(line.at(col)) || close.contains(line.at(col)))) {
            at = col;
            break;
        }
    if (at < 0)
        return false;
    const QChar b = line.at(at);
    const bool forward = open.contains(b);
    const QChar other = forward ? close.at(open.indexOf(b)) : open.at(close.indexOf(b));
    auto plain = [this](int ln, int col) {
        const QString a = AttributeAt({col + 1, ln});
        return a != QLatin1String("Comment") && a != QLatin1String("String");
    };
    int depth = 0;
    for (int ln = c.Line; ln >= 1 && ln <= LineCount(); ln += forward ? 1 : -1) {
        const QString text = Line(ln);
        int col = ln == c.Line ? at : (forward ? 0 : int(text.size()) - 1);
        for (; col >= 0 && col < text.size(); col += forward ? 1 : -1) {
            const QChar ch = text.at(col);
            if (ch != b && ch != other)
                continue;
            if (!plain(ln, col))
                continue;
            depth += ch == b ? 1 : -1;
            if (depth == 0) {
                SetCaret({col + 1, ln});
                return true;
            }
        }
    }
    return false;
}

QString IEditorText::AttributeAt(TEditorPoint APoint) const
{
    TEditorToken tok;
    return TokenAt(APoint, tok) ? tok.Attribute : QString();
}

bool IEditorText::IsIdentChar(QChar c) const
{
    return c.isLetterOrNumber() || IdentifierChars().contains(c);
}

QString IEditorText::WordAtCaret() const
{
    const TEditorPoint caret = Caret();
    const QString line = Line(caret.Line);
    // A pair of surrogates counts as the one character it encodes.
    auto pairIsWordChar = [&](int high) {
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(line.at(high), line.at(high + 1)));
    };
    int start = qBound(0, caret.Column - 1, int(line.size()));
    int end = start;
    while (start > 0) {
        if (start > 1 && line.at(start - 1).isLowSurrogate() && line.at(start - 2).isHighSurrogate() &&
            pairIsWordChar(start - 2))
            start -= 2;
        else if (IsIdentChar(line.at(start - 1)))
            --start;
        else
            break;
    }
    while (end < line.size()) {
        if (end + 1 < line.size() && line.at(end).isHighSurrogate() && line.at(end + 1).isLowSurrogate() &&
            pairIsWordChar(end))
            end += 2;
        else if (IsIdentChar(line.at(end)))
            ++end;
        else
            break;
    }
    return line.mid(start, end - start);
}

// ---- TFakeEditorText -----------------------------------------------------------

TFakeEditorText::TFakeEditorText(const QString& AText) { SetText(AText); }

std::unique_ptr<TFakeEditorText> TFakeEditorText::WithCaret(const QString& AText, QChar ACaretMark)
{
    const qsizetype at = AText.indexOf(ACaretMark);
    auto e = std::make_unique<TFakeEditorText>(at < 0 ? AText : QString(AText).remove(at, 1));
    if (at >= 0) {
        const QStringList before = SplitEditorLines(AText.left(at));
        e->SetCaret({int(before.last().size()) + 1, int(before.size())});
    }
    return e;
}

void TFakeEditorText::SetText(const QString& AText)
{
    m_lines = SplitEditorLines(AText);
    m_caret = {};
    m_undo.clear();
    m_hidden = QList<bool>(m_lines.size(), false);
    m_ranges.clear();
}

QString TFakeEditorText::Line(int ALine) const
{
    return ALine >= 1 && ALine <= m_lines.size() ? m_lines.at(ALine - 1) : QString();
}

void TFakeEditorText::SetCaret(TEditorPoint APoint)
{
    m_caret.Line = qBound(1, APoint.Line, int(m_lines.size()));
    m_caret.Column = qBound(1, APoint.Column, int(m_lines.at(m_caret.Line - 1).size()) + 1);
}

TSqlLineTokenizer::RangeState TFakeEditorText::LineStartRange(int ALine) const
{
    if (m_ranges.isEmpty())
        m_ranges = TSqlLineTokenizer::LineStartStates(m_lines);
    return ALine >= 1 && ALine <= m_ranges.size() ? m_ranges.at(ALine - 1) : TSqlLineTokenizer::RangeState();
}

void TFakeEditorText::changed()
{
    m_ranges.clear();
    m_hidden = QList<bool>(m_lines.size(), false);
}

void TFakeEditorText::ReplaceRange(TEditorPoint AFrom, TEditorPoint ATo, const QString& AText)
{
    auto clamp = [&](TEditorPoint p) {
        p.Line = qBound(1, p.Line, int(m_lines.size()));
        p.Column = qBound(1, p.Column, int(m_lines.at(p.Line - 1).size()) + 1);
        return p;
    };
    TEditorPoint from = clamp(AFrom);
    TEditorPoint to = clamp(ATo);
    if (to.Line < from.Line || (to.Line == from.Line && to.Column < from.Column))
        std::swap(from, to);
    if (m_groupDepth == 0 || !m_groupSaved) {
        m_undo.append({m_lines, m_caret});
        m_groupSaved = m_groupDepth > 0;
    }
    const QString head = m_lines.at(from.Line - 1).left(from.Column - 1);
    const QString tail = m_lines.at(to.Line - 1).mid(to.Column - 1);
    QStringList middle = SplitEditorLines(AText);
    const int endColumn = int(middle.last().size()) + (middle.size() == 1 ? int(head.size()) : 0) + 1;
    middle.first().prepend(head);
    middle.last().append(tail);
    m_lines.remove(from.Line - 1, to.Line - from.Line + 1);
    for (int i = 0; i < middle.size(); ++i)
        m_lines.insert(from.Line - 1 + i, middle.at(i));
    m_caret = {endColumn, from.Line + int(middle.size()) - 1};
    changed();
}

void TFakeEditorText::BeginUndoGroup()
{
    if (m_groupDepth++ == 0)
        m_groupSaved = false;
}

void TFakeEditorText::EndUndoGroup()
{
    if (m_groupDepth > 0)
        --m_groupDepth;
}

void TFakeEditorText::Undo()
{
    if (m_undo.isEmpty())
        return;
    const Snapshot s = m_undo.takeLast();
    m_lines = s.Lines;
    m_caret = s.Caret;
    changed();
}

void TFakeEditorText::SetFolded(int AFirst, int ALast, bool AFolded)
{
    for (int i = AFirst + 1; i <= ALast && i <= m_hidden.size(); ++i)
        if (i >= 1)
            m_hidden[i - 1] = AFolded;
}

int TFakeEditorText::VisibleLineOf(int ALine) const
{
    int row = 0;
    for (int i = 1; i <= qMin(ALine, int(m_hidden.size())); ++i)
        if (!m_hidden.at(i - 1))
            ++row;
    return qMax(row, 1);
}

int TFakeEditorText::LineOfVisible(int AVisible) const
{
    int row = 0;
    for (int i = 1; i <= m_hidden.size(); ++i)
        if (!m_hidden.at(i - 1) && ++row == AVisible)
            return i;
    return int(m_hidden.size());
}

// ---- case conversion while typing ------------------------------------------------

QString ConvertTokenCase(const QString& AToken, const QString& AAttribute, int AConversion)
{
    const QString quotes = QStringLiteral("\"");
    switch (AConversion) {
    case 1: return ChangeCaseOutsideQuotes(AToken, true, quotes);
    case 2: return ChangeCaseOutsideQuotes(AToken, false, quotes);
    case 3:
        if (AAttribute == u"Variable" && (AToken.startsWith(u':') || AToken.startsWith(u'&')))
            return AToken.left(1) + InitCapOutsideQuotes(AToken.mid(1), quotes);
        if (AAttribute == u"String") {
            const QChar q = AToken.isEmpty() ? QChar() : AToken.at(0);
            if (AToken.size() >= 3 && (q == u'\'' || q == u'"') && AToken.endsWith(q))
                return q + InitCapOutsideQuotes(AToken.mid(1, AToken.size() - 2), quotes) + q;
            return AToken;
        }
        return InitCapOutsideQuotes(AToken, quotes);
    default: return AToken;
    }
}

bool ApplyTokenCaseConversion(IEditorText& AText, const std::function<int(const QString& attribute)>& AConversionOf)
{
    const TEditorPoint caret = AText.Caret();
    TEditorToken tok;
    if (caret.Column < 2 || !AText.TokenAt({caret.Column - 1, caret.Line}, tok) || tok.Text.isEmpty())
        return false;
    const int conversion = AConversionOf(tok.Attribute);
    if (conversion == 0)
        return false;
    const QString converted = ConvertTokenCase(tok.Text, tok.Attribute, conversion);
    if (converted == tok.Text)
        return false;
    AText.ReplaceRange({tok.StartColumn, caret.Line}, {tok.StartColumn + int(tok.Text.size()), caret.Line}, converted);
    AText.SetCaret(caret);
    return true;
}

} // namespace tw
