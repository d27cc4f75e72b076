#include "common/TextFields.h"

#include <QRegularExpression>
#include <algorithm>

namespace tw {

namespace {

bool isWordStart(QChar c)
{
    switch (c.unicode()) {
    case 0: case 8: case 10: case ' ': case '(': case ')': case ',': case '.': case ';':
        return true;
    default:
        return false;
    }
}

bool isWholeWordChar(QChar c, QStringView extra)
{
    const char16_t u = c.unicode();
    return u == '"' || u == '#' || u == '$' || u == '.' || u == '_' || (u >= '0' && u <= '9') ||
           (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 192 && u <= 255) || extra.contains(c);
}

QChar asciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'a' && u <= 'z' ? QChar(char16_t(u - 32)) : c;
}

QChar asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'A' && u <= 'Z' ? QChar(char16_t(u + 32)) : c;
}

// Fields of the split; `keepEmpty` false drops the empty ones.
QStringList fields(const QString& text, QStringView seps, bool keepEmpty)
{
    QStringList r;
    if (text.isEmpty())
        return r;
    int start = 0;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        if (seps.contains(text.at(i))) {
            if (keepEmpty || i > start)
                r << text.mid(start, i - start);
            start = i + 1;
        }
    }
    if (start < n)
        r << text.mid(start);
    return r;
}

} // namespace

QString UpperCodeUnits(const QString& text)
{
    // Most texts are upper case already (keywords, numbers, punctuation): they
    // come back shared, without a copy.
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && UpperCodeUnit(s[i]) == s[i])
        ++i;
    if (i == n)
        return text;
    // A new text of the size, not a copy detached by a write: one allocation.
    QString r(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(r.data());
    std::copy(s, s + i, d);
    for (; i < n; ++i)
        d[i] = UpperCodeUnit(s[i]);
    return r;
}

QString LowerCodeUnits(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        c = c.toLower();
    return r;
}

bool IsCharIn(QChar c, QStringView separators) { return separators.contains(c); }

QString GetField(const QString& text, int index, QStringView separators)
{
    if (index < 1)
        return QString();
    return fields(text, separators, true).value(index - 1);
}

QString GetFieldByChar(const QString& text, int index, QChar separator)
{
    return GetField(text, index, QStringView(&separator, 1));
}

QString GetNonEmptyField(int index, const QString& text, QStringView separators)
{
    if (index < 1)
        return QString();
    return fields(text, separators, false).value(index - 1);
}

int GetFieldCount(const QString& text, QStringView separators)
{
    return static_cast<int>(fields(text, separators, true).size());
}

QString NextToken(const QString& text, int& position, QStringView separators)
{
    const int n = static_cast<int>(text.size());
    int i = position < 1 ? 0 : position - 1;
    const int start = i;
    while (i < n && !separators.contains(text.at(i)))
        ++i;
    const QString token = text.mid(start, i - start);
    position = i < n ? i + 2 : n + 1;
    return token;
}

void SplitQuoted(const QString& text, QStringList& result, QStringView separators, bool quotes,
                 bool keepSeparators, int maxCount)
{
    result = QStringList{QString()};
    bool inQuoted = false;
    for (QChar c : text) {
        if (inQuoted) {
            result.last() += c;
            if (c == QLatin1Char('"')) {
                inQuoted = false;
                result << QString();
            }
        } else if (quotes && c == QLatin1Char('"')) {
            result << QString(c);
            inQuoted = true;
        } else if (separators.contains(c)) {
            if (keepSeparators)
                result << QString(c);
            if (!result.last().isEmpty())
                result << QString();
        } else {
            result.last() += c;
        }
        if (maxCount >= 0 && result.size() >= maxCount)
            break;
    }
}

int CountChar(const QString& text, QChar c)
{
    int n = 0;
    for (QChar x : text) {
        if (x.unicode() == 0)
            break;
        if (x == c)
            ++n;
    }
    return n;
}

int PosOfNth(const QString& sub, const QString& text, int n)
{
    if (sub.isEmpty() || text.isEmpty() || n <= 0)
        return 0;
    qsizetype at = -1;
    for (int k = 0; k < n; ++k) {
        at = text.indexOf(sub, at + 1);
        if (at < 0)
            return 0;
    }
    return static_cast<int>(at) + 1;
}

int PosWholeWordEx(const QString& word, const QString& text, QStringView extraWordChars)
{
    QString framed;
    framed.reserve(text.size() + 2);
    framed += QLatin1Char(' ');
    for (QChar c : text)
        framed += isWholeWordChar(c, extraWordChars) ? asciiUpper(c) : QChar(u' ');
    framed += QLatin1Char(' ');
    QString needle = word;
    for (QChar& c : needle)
        c = asciiUpper(c);
    const qsizetype at = framed.indexOf(QLatin1Char(' ') + needle + QLatin1Char(' '));
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

int PosWholeWord(const QString& word, const QString& text) { return PosWholeWordEx(word, text, {}); }

bool TextInArray(const QString& text, const QStringList& items)
{
    const QString u = UpperCodeUnits(text);
    for (const QString& s : items)
        if (UpperCodeUnits(s) == u)
            return true;
    return false;
}

bool CharInArray(QChar c, QStringView chars) { return chars.contains(c); }

bool IsNumberText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(',') && c != QLatin1Char('-') &&
            c != QLatin1Char('.'))
            return false;
    bool ok = false;
    text.toLongLong(&ok, 10);
    return ok;
}

QString SqueezeSpaces(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char(' ') && !r.isEmpty() && r.back() == QLatin1Char(' '))
            continue;
        r += c;
    }
    return r;
}

QString RemoveDoubleSpaces(const QString& text)
{
    QString r = text;
    for (qsizetype i = r.size() - 1; i > 0; --i)
        if (r.at(i) == QLatin1Char(' ') && r.at(i - 1) == QLatin1Char(' '))
            r.remove(i, 1);
    return r;
}

QString RepeatChar(QChar c, int count) { return count > 0 ? QString(count, c) : QString(); }

QString ReplaceNonDigits(const QString& text, QChar replacement)
{
    QString r = text;
    for (QChar& c : r)
        if (c != QLatin1Char('-') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            c = replacement;
    return r;
}

QString ChangeCaseOutsideQuotes(const QString& text, bool upper, const QString& quoteChars)
{
    QString r = text;
    QChar open;
    for (QChar& c : r) {
        if (!open.isNull()) {
            if (c == open)
                open = QChar();
        } else if (quoteChars.contains(c)) {
            open = c;
        } else {
            c = upper ? asciiUpper(c) : asciiLower(c);
        }
    }
    return r;
}

QString InitCapOutsideQuotes(const QString& text, const QString& quoteChars)
{
    QString r = text;
    QChar open;
    for (int i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        if (!open.isNull()) {
            if (c == open)
                open = QChar();
        } else if (quoteChars.contains(c)) {
            open = c;
        } else {
            const bool start = i == 0 || isWordStart(text.at(i - 1));
            r[i] = start ? c.toUpper() : c.toLower();
        }
    }
    return r;
}

QString InitCapText(const QString& text, bool firstOnly)
{
    QString r = text;
    for (int i = 0; i < r.size(); ++i) {
        const bool start = i == 0 || (!firstOnly && isWordStart(text.at(i - 1)));
        r[i] = start ? r.at(i).toUpper() : r.at(i).toLower();
    }
    return r;
}

QString CapitalizeWords(const QString& text)
{
    const QStringView blank(u" ");
    const int n = GetFieldCount(text, blank);
    QString r;
    for (int i = 1; i <= n; ++i) {
        const QString w = GetNonEmptyField(i, text, blank);
        if (!w.isEmpty())
            r += w.at(0).toUpper() + LowerCodeUnits(w.mid(1));
        if (i < n)
            r += QLatin1Char(' ');
    }
    return r;
}

QString TrimTrailingSlash(const QString& text, bool trimBlanks)
{
    auto isTail = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ');
    };
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/'))
            return text.left(i);
        if (!isTail(c))
            break;
    }
    if (!trimBlanks)
        return text;
    qsizetype e = text.size();
    while (e > 0 && isTail(text.at(e - 1)))
        --e;
    return text.left(e);
}

QString WildcardToRegEx(const QString& mask)
{
    // "+" is escaped too: left alone it would repeat the character before it.
    static const QString meta = QStringLiteral("$().[\\]^{|}+");
    QString r;
    r.reserve(mask.size() * 2);
    for (QChar c : mask) {
        if (c == QLatin1Char('*'))
            r += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            r += QLatin1Char('.');
        else if (c == QLatin1Char(' '))
            r += QLatin1String("\\s");
        else {
            if (meta.contains(c))
                r += QLatin1Char('\\');
            r += c;
        }
    }
    return r;
}

bool RegExFound(const QString& pattern, const QString& text, bool ignoreCase)
{
    const QRegularExpression re(pattern, ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                    : QRegularExpression::NoPatternOption);
    if (!re.isValid())
        return false;
    return re.match(text).hasMatch();
}

QList<QChar> CharSetToArray(const std::bitset<256>& set)
{
    QList<QChar> r;
    for (int i = 0; i < 256; ++i)
        if (set.test(i))
            r << QChar(char16_t(i));
    return r;
}

} // namespace tw
