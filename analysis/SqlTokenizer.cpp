#include "analysis/SqlTokenizer.h"

namespace tw {

namespace {

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'$' || c == u'#';
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c.isSpace();
}

} // namespace

QString TSqlLineTokenizer::AttributeName(TokenKind AKind)
{
    switch (AKind) {
    case tkComment: return QStringLiteral("Comment");
    case tkString: return QStringLiteral("String");
    case tkNumber: return QStringLiteral("Number");
    case tkSpace: return QStringLiteral("Space");
    case tkIdentifier: return QStringLiteral("Identifier");
    case tkSymbol: return QStringLiteral("Symbol");
    }
    return {};
}

QList<TSqlLineTokenizer::Token> TSqlLineTokenizer::TokenizeLine(const QString& ALine, RangeState& AState)
{
    QList<Token> tokens;
    const int n = int(ALine.size());
    int i = 0;
    auto closeRange = [&](QLatin1String end, TokenKind kind, bool doubledQuoteStays) {
        int j = i;
        for (;;) {
            const int e = int(ALine.indexOf(end, j));
            if (e < 0) {
                tokens.append({kind, ALine.mid(i)});
                i = n;
                return;
            }
            // A doubled quote inside a literal does not end it.
            if (doubledQuoteStays && e + 1 < n && ALine.at(e + 1) == end.at(0)) {
                j = e + 2;
                continue;
            }
            tokens.append({kind, ALine.mid(i, e + end.size() - i)});
            i = e + int(end.size());
            AState = rsDefault;
            return;
        }
    };
    if (AState == rsBlockComment)
        closeRange(QLatin1String("*/"), tkComment, false);
    else if (AState == rsString)
        closeRange(QLatin1String("'"), tkString, true);
    else if (AState == rsQuotedName)
        closeRange(QLatin1String("\""), tkIdentifier, false);

    while (i < n) {
        const QChar c = ALine.at(i);
        const QChar next = i + 1 < n ? ALine.at(i + 1) : QChar();
        const int start = i;
        if (IsBlank(c)) {
            while (i < n && IsBlank(ALine.at(i)))
                ++i;
            tokens.append({tkSpace, ALine.mid(start, i - start)});
        } else if (c == u'-' && next == u'-') {
            tokens.append({tkComment, ALine.mid(i)});
            i = n;
        } else if (c == u'/' && next == u'*') {
            AState = rsBlockComment;
            i += 2;
            const int e = int(ALine.indexOf(QLatin1String("*/"), i));
            if (e < 0) {
                tokens.append({tkComment, ALine.mid(start)});
                i = n;
            } else {
                i = e + 2;
                tokens.append({tkComment, ALine.mid(start, i - start)});
                AState = rsDefault;
            }
        } else if (c == u'\'') {
            AState = rsString;
            ++i;
            const int before = int(tokens.size());
            closeRange(QLatin1String("'"), tkString, true);
            // closeRange read from after the quote; give the token its opening quote.
            if (tokens.size() > before)
                tokens.last().Text.prepend(QLatin1Char('\''));
            else
                tokens.append({tkString, QStringLiteral("'")});
        } else if (c == u'"') {
            AState = rsQuotedName;
            ++i;
            const int before = int(tokens.size());
            closeRange(QLatin1String("\""), tkIdentifier, false);
            if (tokens.size() > before)
                tokens.last().Text.prepend(QLatin1Char('"'));
            else
                tokens.append({tkIdentifier, QStringLiteral("\"")});
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            while (i < n && (ALine.at(i).isDigit() || ALine.at(i) == u'.'))
                ++i;
            if (i < n && (ALine.at(i) == u'e' || ALine.at(i) == u'E')) {
                int j = i + 1;
                if (j < n && (ALine.at(j) == u'+' || ALine.at(j) == u'-'))
                    ++j;
                if (j < n && ALine.at(j).isDigit()) {
                    i = j;
                    while (i < n && ALine.at(i).isDigit())
                        ++i;
                }
            }
            tokens.append({tkNumber, ALine.mid(start, i - start)});
        } else if (IsNameStart(c)) {
            while (i < n && IsNameChar(ALine.at(i)))
                ++i;
            tokens.append({tkIdentifier, ALine.mid(start, i - start)});
        } else {
            ++i;
            tokens.append({tkSymbol, ALine.mid(start, 1)});
        }
    }
    return tokens;
}

QList<TSqlLineTokenizer::RangeState> TSqlLineTokenizer::LineStartStates(const QStringList& ALines)
{
    QList<RangeState> states;
    states.reserve(ALines.size());
    RangeState s = rsDefault;
    for (const QString& line : ALines) {
        states.append(s);
        TokenizeLine(line, s);
    }
    return states;
}

} // namespace tw
