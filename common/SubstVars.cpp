#include "common/SubstVars.h"
#include "common/TextFields.h"

#include <cstdint>

namespace tw {

namespace {

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == '#' || u == '$' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
           (u >= 'a' && u <= 'z') || (u >= 128 && u <= 255);
}

bool isEntityName(const QString& name)
{
    static const QStringList names = {"quot", "nbsp", "lt", "gt", "apos", "amp", "copy", "reg", "pound", "yen"};
    const QString lower = LowerCodeUnits(name);
    if (names.contains(lower))
        return true;
    if (lower.size() < 2 || lower.at(0) != QLatin1Char('#'))
        return false;
    for (int i = 1; i < lower.size(); ++i)
        if (!(lower.at(i) >= QLatin1Char('0') && lower.at(i) <= QLatin1Char('9')))
            return false;
    return true;
}

} // namespace

int SubstVarPosition(const rtl::StringList& vars, int index)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(vars.objects(index)));
}

rtl::StringList ExtractSubstVars(QString& text, bool& lastDoubled, TSubstVarInStrMode mode, bool stopAtFirst)
{
    enum class State { Scanning, Comment, LineComment, Variable };
    rtl::StringList result;
    result.setSorted(false);
    result.setDuplicates(rtl::Duplicates::Accept);
    lastDoubled = false;

    QString w = text + QStringLiteral("\r\n");
    State state = State::Scanning;
    bool inString = false;
    bool varInString = false;
    bool nonBlankSeen = false;
    QString name;
    auto at = [&](int k) -> QChar { return k >= 0 && k < w.size() ? w.at(k) : QChar(); };

    for (int i = 0; i < w.size(); ++i) {
        const QChar c = w.at(i);
        switch (state) {
        case State::Scanning:
            if (c == QLatin1Char('\'')) {
                inString = !inString;
            } else if (c == QLatin1Char('&')) {
                if (i == 0 || w.at(i - 1) != QLatin1Char('\\')) {
                    state = State::Variable;
                    name.clear();
                    varInString = inString;
                    nonBlankSeen = false;
                } else {
                    // "\&" is a plain ampersand; the character after it is not examined.
                    w.remove(i - 1, 1);
                }
            } else if (!inString && c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
                state = State::Comment;
                ++i;
            } else if (!inString && c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
                state = State::LineComment;
                ++i;
            }
            break;
        case State::Comment:
            if (c == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')) {
                state = State::Scanning;
                ++i;
            }
            break;
        case State::LineComment:
            // Ends at any line break, so texts with bare LF line ends are read right too.
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                state = State::Scanning;
            break;
        case State::Variable:
            if (c == QLatin1Char('&') || isNameChar(c) || (c == QLatin1Char(' ') && !nonBlankSeen)) {
                if (c != QLatin1Char('&'))
                    name += c;
                if (c != QLatin1Char(' '))
                    nonBlankSeen = true;
            } else {
                state = State::Scanning;
                if (!name.trimmed().isEmpty()) {
                    const int p = i - static_cast<int>(name.size()); // 1-based position of the last '&'
                    lastDoubled = at(p - 2) == QLatin1Char('&') && at(p - 3) != QLatin1Char('&');
                    const bool entity = !lastDoubled && varInString && isEntityName(name) &&
                                        (c == QLatin1Char(' ') || c == QLatin1Char(';') || c == QLatin1Char('\''));
                    const bool allowed = varInString ? mode != svIgnore : mode != svOnly;
                    if (!entity && allowed) {
                        result.addObject(UpperCodeUnits(name), reinterpret_cast<void*>(std::intptr_t(p)));
                        if (stopAtFirst)
                            return result;
                    }
                }
            }
            if (c == QLatin1Char('\''))
                inString = !inString;
            break;
        }
    }
    w.chop(2);
    text = w;
    return result;
}

} // namespace tw
