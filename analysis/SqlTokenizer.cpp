#include "analysis/SqlTokenizer.h"

#include "analysis/SqlWords.h"

#include <algorithm>

namespace tw {

namespace {

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Blanks other than line breaks, which are tokens of their own.
bool IsBlank(QChar c) { return !IsLineBreak(c) && (c == u' ' || c == u'\t' || c.isSpace()); }

// A letter at i, a surrogate pair counted as one character; its length in units, 0 when none.
int LetterAt(const QString& s, int i)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::isLetter(QChar::surrogateToUcs4(c, s.at(i + 1))) ? 2 : 0;
    return c.isLetter() ? 1 : 0;
}

int NameStartAt(const QString& s, int i)
{
    if (s.at(i) == u'_')
        return 1;
    return LetterAt(s, i);
}

int NameCharAt(const QString& s, int i)
{
    const QChar c = s.at(i);
    if (c.isDigit() || c == u'_' || c == u'$' || c == u'#')
        return 1;
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, s.at(i + 1))) ? 2 : 0;
    return c.isLetterOrNumber() ? 1 : 0;
}

int NameEnd(const QString& s, int i)
{
    const int n = int(s.size());
    while (i < n) {
        const int k = NameCharAt(s, i);
        if (!k)
            break;
        i += k;
    }
    return i;
}

char16_t QQuoteClose(QChar open)
{
    switch (open.unicode()) {
    case u'[': return u']';
    case u'{': return u'}';
    case u'(': return u')';
    case u'<': return u'>';
    default: return open.unicode();
    }
}

bool IsDirective(QStringView upper)
{
    static const char16_t* const directives[] = {u"$IF", u"$THEN", u"$ELSIF", u"$ELSE", u"$END", u"$ERROR"};
    for (const char16_t* d : directives)
        if (upper == QStringView(d))
            return true;
    return false;
}

// Words compared with the upper-case table rows, ASCII case ignored.
int CompareWord(QStringView word, const char16_t* row)
{
    int i = 0;
    for (; i < word.size() && row[i]; ++i) {
        char16_t c = word.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != row[i])
            return c < row[i] ? -1 : 1;
    }
    if (i < word.size())
        return 1;
    return row[i] ? -1 : 0;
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
    case tkReservedWord: return QStringLiteral("ReservedWord");
    case tkPLSQLReservedWord: return QStringLiteral("PLSQL-ReservedWord");
    case tkSQLPlusCommand: return QStringLiteral("SQLPlus-Command");
    case tkDataType: return QStringLiteral("DataType");
    case tkDefaultPackages: return QStringLiteral("DefaultPackages");
    case tkException: return QStringLiteral("Exception");
    case tkFunction: return QStringLiteral("Function");
    case tkVariable: return QStringLiteral("Variable");
    case tkSymbol: return QStringLiteral("Symbol");
    case tkDelimitedIdentifier: return QStringLiteral("DelimitedIdentifier");
    case tkConditionalComment: return QStringLiteral("ConditionalComment");
    }
    return {};
}

TSqlLineTokenizer::TokenKind TSqlLineTokenizer::WordKind(QStringView AWord)
{
    int lo = 0;
    int hi = sqlwords::kWordRowCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareWord(AWord, sqlwords::kWordRows[mid].Word);
        if (c == 0)
            return sqlwords::kWordRows[mid].Kind;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return tkIdentifier;
}

void TSqlLineTokenizer::setLine(const QString& ALine, int ALineNo)
{
    m_line = ALine;
    m_lineNo = ALineNo;
    m_pos = 0;
    m_end = 0;
    m_lineStart = true;
    m_restOfLine = 0;
    scan();
}

void TSqlLineTokenizer::next()
{
    if (eol())
        return;
    m_pos = m_end;
    scan();
}

// From AFrom (inside the open range) to its close, or to the end of the line.
void TSqlLineTokenizer::closeRange(int AFrom)
{
    const QString& s = m_line;
    const int n = int(s.size());
    int i = AFrom;
    int close = -1; // the end of the token when the range closes on this line
    switch (m_range.Kind) {
    case rsBlockComment: {
        m_kind = tkComment;
        const int e = int(s.indexOf(QLatin1String("*/"), i));
        if (e >= 0)
            close = e + 2;
        break;
    }
    case rsString:
        m_kind = tkString;
        for (; i < n && close < 0; ++i) {
            if (s.at(i) != u'\'')
                continue;
            if (i + 1 < n && s.at(i + 1) == u'\'') // a doubled quote stays inside
                ++i;
            else
                close = i + 1;
        }
        break;
    case rsQuotedName: {
        m_kind = tkDelimitedIdentifier;
        const int e = int(s.indexOf(u'"', i));
        if (e >= 0)
            close = e + 1;
        break;
    }
    case rsQQuote:
        m_kind = tkString;
        for (; i + 1 < n && close < 0; ++i)
            if (s.at(i) == m_range.Close && s.at(i + 1) == u'\'')
                close = i + 2;
        break;
    case rsDefault: break;
    }
    if (close >= 0) {
        m_end = close;
        m_range = RangeState();
    } else {
        m_end = n;
    }
}

void TSqlLineTokenizer::scan()
{
    const QString& s = m_line;
    const int n = int(s.size());
    const int p = m_pos;
    if (p >= n) {
        m_end = n;
        m_kind = tkSpace;
        return;
    }
    if (m_range.Kind != rsDefault) {
        closeRange(p);
        m_lineStart = false;
        return;
    }
    const QChar c = s.at(p);
    const QChar c1 = p + 1 < n ? s.at(p + 1) : QChar();
    bool lineStart = false;
    int i = p + 1;
    m_kind = tkSymbol;

    if (IsLineBreak(c)) {
        if (c == u'\r' && c1 == u'\n')
            i = p + 2;
        m_kind = tkSpace;
        m_restOfLine = 0;
        lineStart = true;
    } else if (IsBlank(c)) {
        while (i < n && IsBlank(s.at(i)))
            ++i;
        m_kind = tkSpace;
        lineStart = m_lineStart;
    } else if (m_restOfLine) {
        while (i < n && !IsLineBreak(s.at(i)))
            ++i;
        m_kind = m_restOfLine == 1 ? tkString : tkComment;
        m_restOfLine = 0;
    } else if (c == u'-' && c1 == u'-') {
        while (i < n && !IsLineBreak(s.at(i)))
            ++i;
        m_kind = tkComment;
    } else if (c == u'/' && c1 == u'*') {
        m_range = RangeState(rsBlockComment);
        closeRange(p + 2);
        return;
    } else if (c == u'\'' || ((c == u'n' || c == u'N') && c1 == u'\'')) {
        m_range = RangeState(rsString);
        closeRange(c == u'\'' ? p + 1 : p + 2);
        return;
    } else if ((c == u'q' || c == u'Q' || c == u'n' || c == u'N') &&
               [&] {
                   int k = p;
                   if (s.at(k) == u'n' || s.at(k) == u'N')
                       ++k;
                   return k + 2 < n && (s.at(k) == u'q' || s.at(k) == u'Q') && s.at(k + 1) == u'\'' &&
                          !s.at(k + 2).isSpace();
               }()) {
        const int k = (c == u'n' || c == u'N') ? p + 1 : p;
        m_range = RangeState(rsQQuote, QQuoteClose(s.at(k + 2)));
        closeRange(k + 3);
        return;
    } else if (c == u'"') {
        m_range = RangeState(rsQuotedName);
        closeRange(p + 1);
        return;
    } else if (c.isDigit() || (c == u'.' && c1.isDigit() && !(p > 0 && s.at(p - 1) == u'.'))) {
        while (i < n && s.at(i).isDigit())
            ++i;
        if (c != u'.' && i < n && s.at(i) == u'.' && !(i + 1 < n && s.at(i + 1) == u'.')) {
            ++i;
            while (i < n && s.at(i).isDigit())
                ++i;
        }
        if (i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
            int j = i + 1;
            if (j < n && (s.at(j) == u'+' || s.at(j) == u'-'))
                ++j;
            if (j < n && s.at(j).isDigit()) {
                i = j;
                while (i < n && s.at(i).isDigit())
                    ++i;
            }
        }
        // The binary float and double suffixes.
        if (i < n && QStringView(u"fFdD").contains(s.at(i)) && !(i + 1 < n && NameCharAt(s, i + 1)))
            ++i;
        m_kind = tkNumber;
    } else if (const int k = NameStartAt(s, p)) {
        i = NameEnd(s, p + k);
        const QStringView word = QStringView(s).mid(p, i - p);
        m_kind = WordKind(word);
        // SQL*Plus prints the rest of a PROMPT line and skips a REM line: an
        // apostrophe there opens no string.
        if (m_kind == tkSQLPlusCommand && m_lineStart && (i >= n || s.at(i).isSpace())) {
            if (word.compare(u"PROMPT", Qt::CaseInsensitive) == 0)
                m_restOfLine = 1;
            else if (word.compare(u"REM", Qt::CaseInsensitive) == 0 || word.compare(u"REMARK", Qt::CaseInsensitive) == 0)
                m_restOfLine = 2;
        }
    } else if (c == u'$' && (c1 == u'$' || (p + 1 < n && NameStartAt(s, p + 1)))) {
        i = NameEnd(s, c1 == u'$' ? p + 2 : p + 1);
        if (c1 == u'$' ? i > p + 2 : IsDirective(QStringView(s).mid(p, i - p).toString().toUpper()))
            m_kind = tkConditionalComment;
        else
            i = p + 1;
    } else if (c == u':' && p + 1 < n && (c1.isDigit() || c1 == u'"' || NameStartAt(s, p + 1))) {
        if (c1 == u'"') {
            const int e = int(s.indexOf(u'"', p + 2));
            i = e < 0 ? n : e + 1;
        } else {
            i = NameEnd(s, p + 1);
        }
        m_kind = tkVariable;
    } else if (c == u'&') {
        int j = c1 == u'&' ? p + 2 : p + 1;
        if (j < n && (s.at(j).isDigit() || NameStartAt(s, j))) {
            i = NameEnd(s, j);
            m_kind = tkVariable;
        }
    } else {
        static const char16_t* const pairs[] = {u"<>", u"!=", u"^=", u"~=", u">=", u"<=", u"||", u"=>"};
        bool pair = false;
        for (const char16_t* two : pairs)
            if (c == QChar(two[0]) && c1 == QChar(two[1]))
                pair = true;
        if (pair)
            i = p + 2;
        else if (c.isHighSurrogate() && c1.isLowSurrogate())
            i = p + 2; // one character, never half of one
    }
    m_end = i;
    m_lineStart = lineStart;
}

QList<TSqlLineTokenizer::Token> TSqlLineTokenizer::TokenizeLine(const QString& ALine, RangeState& AState)
{
    QList<Token> tokens;
    TSqlLineTokenizer t;
    t.setRange(AState);
    for (t.setLine(ALine); !t.eol(); t.next())
        tokens.append({t.kind(), t.token()});
    AState = t.range();
    return tokens;
}

QList<TSqlLineTokenizer::RangeState> TSqlLineTokenizer::LineStartStates(const QStringList& ALines)
{
    QList<RangeState> states;
    states.reserve(ALines.size());
    TSqlLineTokenizer t;
    for (const QString& line : ALines) {
        states.append(t.range());
        for (t.setLine(line); !t.eol(); t.next()) {
        }
    }
    return states;
}

const QStringList& OracleSQLFunctionNames()
{
    static const QStringList names = [] {
        QStringList l;
        l.reserve(sqlwords::kOracleSQLFunctionNameCount);
        for (int i = 0; i < sqlwords::kOracleSQLFunctionNameCount; ++i)
            l.append(QString::fromUtf16(sqlwords::kOracleSQLFunctionNames[i]));
        return l;
    }();
    return names;
}

} // namespace tw
