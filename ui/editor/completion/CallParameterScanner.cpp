#include "ui/editor/completion/CallParameterScanner.h"

#include <QStringList>

namespace tw {

void TSimpleCallParameterParser::Assign(const TSimpleCallParameterParser& o)
{
    OpenParentheses = o.OpenParentheses;
    CloseParentheses = o.CloseParentheses;
    ParameterSeparator = o.ParameterSeparator;
    QuoteChars = o.QuoteChars;
}

QString TSimpleCallParameterParser::GetLine(int ALine)
{
    if (ALine == 1)
        return Line;
    FEndOfText = true;
    return {};
}

void TSimpleCallParameterParser::ScanParameters(TBufferCoord AStart)
{
    FParamIdx = 0;
    FEndOfText = false;
    FPos = AStart;
    FCurParamStartPos = AStart;
    QString text = GetLine(FPos.Line);
    enum { Normal, InParens, InQuote } state = Normal;
    int depth = 0;
    int count = 0;
    QChar quote;
    for (;;) {
        QChar ch;
        if (FPos.Char <= 1) {
            --FPos.Line;
            if (FPos.Line < 1) {
                FEndOfText = true;
                return;
            }
            text = GetLine(FPos.Line);
            if (FEndOfText)
                return;
            FPos.Char = int(text.size()) + 1;
            ch = QChar(0); // a line break
        } else {
            FPos.Char = qMin(FPos.Char - 1, int(text.size()));
            if (FPos.Char < 1)
                continue;
            ch = text.at(FPos.Char - 1);
        }
        switch (state) {
        case Normal:
            if (QuoteChars.contains(ch) && !ch.isNull()) {
                state = InQuote;
                quote = ch;
            } else if (CloseParentheses.contains(ch) && !ch.isNull()) {
                state = InParens;
                ++depth;
            } else if (ParameterSeparator.contains(ch) && !ch.isNull()) {
                if (count == 0)
                    FCurParamStartPos = FPos;
                ++count;
            } else if (OpenParentheses.contains(ch) && !ch.isNull()) {
                if (count == 0)
                    FCurParamStartPos = FPos;
                ++count;
                FParamIdx = count;
                return;
            }
            break;
        case InParens:
            if (OpenParentheses.contains(ch) && !ch.isNull()) {
                if (--depth == 0)
                    state = Normal;
            } else if (CloseParentheses.contains(ch) && !ch.isNull()) {
                ++depth;
            } else if (QuoteChars.contains(ch) && !ch.isNull()) {
                state = InQuote;
                quote = ch;
            }
            break;
        case InQuote:
            if (ch == quote)
                state = depth == 0 ? Normal : InParens;
            break;
        }
    }
}

QString MarkParameter(const QString& ALine, int AN, const QString& ASeparator)
{
    const qsizetype open = ALine.indexOf(u'(');
    const qsizetype close = ALine.indexOf(u')');
    if (open < 0 || close <= open)
        return ALine;
    const QString inner = ALine.mid(open + 1, close - open - 1);
    // An empty parameter list has nothing to mark.
    if (inner.trimmed().isEmpty())
        return ALine;
    QStringList parts = inner.split(ASeparator);
    if (AN >= 1 && AN <= parts.size())
        parts[AN - 1] = u'~' + parts[AN - 1] + u'~';
    return ALine.left(open + 1) + parts.join(ASeparator) + ALine.mid(close);
}

QString MarkParameterInLines(const QString& AText, int AN, const QString& ASeparator)
{
    QString result;
    for (const QString& line : QString(AText).remove(u'~').split(u'\r', Qt::SkipEmptyParts))
        result += MarkParameter(line, AN, ASeparator) + u'\r';
    return result;
}

} // namespace tw
