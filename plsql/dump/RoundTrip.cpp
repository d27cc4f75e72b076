#include "plsql/dump/RoundTrip.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/lexer/TokenCodes.h"

#include <algorithm>

namespace tw {

namespace {

bool isKeyword(int code) { return code >= TK_FIRST_KEYWORD && code <= TK_LAST_KEYWORD; }

QString upperCodeUnits(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

bool sameToken(const TRoundTripToken& a, const TRoundTripToken& b)
{
    if (isKeyword(a.code) || isKeyword(b.code)) {
        // Two-word keywords keep their inner blanks as written; the code decides.
        if (a.code == b.code)
            return true;
        return upperCodeUnits(a.text) == upperCodeUnits(b.text);
    }
    if (a.code != b.code)
        return false;
    // The lexer reads "| |" and "(  +  )" as one operator each; the formatter writes
    // them closed up, so the code decides.
    if (a.code >= TK_DOTDOT && a.code <= TK_OUTER_JOIN)
        return true;
    if (a.code == TK_IDENTIFIER) {
        if (a.text.startsWith(u'"') || b.text.startsWith(u'"'))
            return a.text == b.text;
        return upperCodeUnits(a.text) == upperCodeUnits(b.text);
    }
    return a.text == b.text;
}

// A label the formatter writes after END or EXIT by itself.
bool isInsertedLabel(const QList<TRoundTripToken>& f, qsizetype i)
{
    if (i <= 0)
        return false;
    // A label may also be a non-reserved keyword such as OUTER; the words that
    // close a construct after END never are.
    const QString word = upperCodeUnits(f[i].text);
    if (f[i].code != TK_IDENTIFIER
        && (!isKeyword(f[i].code) || word == QLatin1String("IF") || word == QLatin1String("LOOP")
            || word == QLatin1String("CASE")))
        return false;
    const int prev = f[i - 1].code;
    // "END LOOP" may come as two tokens.
    const bool endLoop = i >= 2 && upperCodeUnits(f[i - 1].text) == QLatin1String("LOOP")
                         && upperCodeUnits(f[i - 2].text) == QLatin1String("END");
    return prev == KW_EXIT || endLoop || upperCodeUnits(f[i - 1].text).startsWith(QStringLiteral("END"))
        || f[i].text.contains(QStringLiteral("$$$1073870409"));
}

} // namespace

QList<TRoundTripToken> RoundTripTokens(const QString& AText)
{
    QList<TRoundTripToken> out;
    TOracle7Lexer lexer;
    lexer.SetInputText(AText);
    lexer.start(TOracle7Lexer::SC_STATEMENT);
    for (;;) {
        const int code = lexer.yylex();
        if (code == TK_EOF)
            break;
        lexer.start(TOracle7Lexer::SC_STATEMENT);
        if (code == TK_PSEUDO_COMMENT)
            continue;
        out.append({code, lexer.yytext, lexer.yylineno});
    }
    return out;
}

TRoundTripResult CompareRoundTrip(const QString& ASource, const QString& AFormatted)
{
    const QList<TRoundTripToken> s = RoundTripTokens(ASource);
    const QList<TRoundTripToken> f = RoundTripTokens(AFormatted);
    TRoundTripResult r;
    r.sourceTokens = static_cast<int>(s.size());
    r.formattedTokens = static_cast<int>(f.size());
    qsizetype i = 0, j = 0;
    while (i < s.size() || j < f.size()) {
        if (i < s.size() && j < f.size() && sameToken(s[i], f[j])) {
            ++i;
            ++j;
            continue;
        }
        // A mismatching label after END that the formatter replaced by the
        // block's own (an automatic fix the options ask for).
        if (i < s.size() && j < f.size() && isInsertedLabel(s, i) && isInsertedLabel(f, j)) {
            ++i;
            ++j;
            continue;
        }
        if (j < f.size() && isInsertedLabel(f, j)) {
            ++j;
            continue;
        }
        // the terminator written after a last statement that the script left without one
        if (i == s.size() && j == f.size() - 1 && f[j].text == QLatin1String(";")) {
            ++j;
            continue;
        }
        // The unit's END label and terminator written at the very end, where the
        // script's END was followed by a directive left open to its end.
        if (i == s.size() && j == f.size() - 2 && f[j].code == TK_IDENTIFIER && f[j + 1].text == QLatin1String(";")
            && std::any_of(s.begin(), s.end(), [&](const TRoundTripToken& t) { return sameToken(t, f[j]); })) {
            j += 2;
            continue;
        }
        r.equal = false;
        r.sourceToken = i < s.size() ? s[i].text : QStringLiteral("<end>");
        r.sourceLine = i < s.size() ? s[i].line : (s.isEmpty() ? 0 : s.last().line);
        r.formattedToken = j < f.size() ? f[j].text : QStringLiteral("<end>");
        r.formattedLine = j < f.size() ? f[j].line : (f.isEmpty() ? 0 : f.last().line);
        break;
    }
    return r;
}

QString TRoundTripResult::Describe() const
{
    if (equal)
        return QStringLiteral("equal: %1 tokens").arg(sourceTokens);
    return QStringLiteral("source line %1: '%2' / formatted line %3: '%4'")
        .arg(sourceLine)
        .arg(sourceToken, QString::number(formattedLine), formattedToken);
}

} // namespace tw
