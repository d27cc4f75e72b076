#include "ui/text/EditorNames.h"

namespace tw::ui {

namespace {
bool isAsciiAlnum(QChar c) { return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_')); }
bool isNameChar(QChar c) // what a name may hold, the dot and closing parts included
{
    return isAsciiAlnum(c) || QStringLiteral("\"$'),.").contains(c);
}
bool isNameStart(QChar c) { return isAsciiAlnum(c) || QStringLiteral("\"$'),").contains(c); }
bool isNameBody(QChar c) { return isAsciiAlnum(c) || QStringLiteral("\"$'").contains(c); }
bool isStringToken(const IEditorTokens& e, int c, int y)
{
    TEditorToken t;
    return e.TokenAt(c, y, t) && t.Attribute == QLatin1String("String");
}
} // namespace

QString GetNameAtPos(const IEditorTokens& e, int c, int y)
{
    if (!e.HasHighlighter() || y < 1 || y > e.LineCount())
        return QString();
    const QString text = e.LineText(y);
    const int len = int(text.size());
    auto at = [&](int i) { return i >= 1 && i <= len ? text[i - 1] : QChar(); };
    while (c >= 1 && c <= len && QStringLiteral("\t ()-/;").contains(at(c)))
        --c;
    if (c > len)
        c = len;
    if (!text.isEmpty() && c != 0) {
        if (!isNameChar(at(c)) && !isStringToken(e, c + 1, y)) {
            while (c < len && !isNameStart(at(c + 1)))
                ++c;
        } else {
            while (c < len && (isNameBody(at(c + 1)) || isStringToken(e, c + 1, y)))
                ++c;
        }
    }
    // Back over identifiers and single dots, then forward collecting them.
    int start = c;
    QString previous;
    while (c >= 0) {
        TEditorToken t;
        if (c < 1 || !e.TokenAt(c, y, t) || t.Attribute.isEmpty())
            break;
        if (t.Attribute == QLatin1String("Comment") || t.Attribute == QLatin1String("Space"))
            break;
        if (t.Attribute == QLatin1String("Symbol") && t.Text != QLatin1String("."))
            break;
        if (t.Text == QLatin1String(".") && previous == QLatin1String("."))
            break;
        c -= int(t.Text.size());
        start = c + 1;
        previous = t.Text;
    }
    QString result;
    while (start >= 1 && start <= len) {
        TEditorToken t;
        if (!e.TokenAt(start, y, t) || t.Attribute.isEmpty() || t.Attribute == QLatin1String("Comment") ||
            t.Attribute == QLatin1String("Space") || (t.Attribute == QLatin1String("Symbol") && t.Text != QLatin1String(".")))
            break;
        if (!(t.Text == QLatin1String(".") && result.isEmpty()))
            result += t.Text;
        start += int(t.Text.size());
    }
    return result;
}

QString GetNameAtCaret(const IEditorTokens& e, int column, int line, bool withoutTrailingDot)
{
    if (column < 0 || line < 0)
        return QString();
    const QString text = line >= 1 && line <= e.LineCount() ? e.LineText(line) : QString();
    int pos = column;
    if (column - 1 >= 1 && column - 1 <= text.size() && text[column - 2] == QLatin1Char('.'))
        pos = column - 1;
    QString r = GetNameAtPos(e, pos, line);
    if (withoutTrailingDot && r.endsWith(QLatin1Char('.')))
        r.chop(1);
    return r;
}

int TopRowForRange(int first, int last, int rowsInWindow)
{
    int top = first - (rowsInWindow + first - last) / 2;
    if (top < 2)
        top = 1;
    return top < first && top > 0 ? top : first;
}

} // namespace tw::ui
