#include "ui/project-tools/search/WildcardMatch.h"

namespace tw {

namespace {

inline bool isEnd(const QChar* p) { return p->unicode() == 0; }
inline bool is(const QChar* p, char c) { return p->unicode() == ushort(c); }

} // namespace

int WildcardMatch(const QChar* p, const QChar* t)
{
    while (!isEnd(p)) {
        if (isEnd(t))
            return is(p, '*') && isEnd(p + 1) ? wmMatch : wmTextEnded;
        if (is(p, '?')) {
            // any one character
        } else if (is(p, '*')) {
            return WildcardMatchAfterStar(p, t);
        } else if (is(p, '[')) {
            ++p;
            bool inverted = false;
            if (is(p, '!') || is(p, '^')) {
                inverted = true;
                ++p;
            }
            if (is(p, ']'))
                return wmMalformed;
            bool member = false;
            while (!is(p, ']')) {
                if (is(p, '\\'))
                    ++p;
                if (isEnd(p))
                    return wmMalformed;
                const ushort low = p->unicode();
                ushort high = low;
                ++p;
                if (is(p, '-')) {
                    ++p;
                    if (isEnd(p) || is(p, ']'))
                        return wmMalformed;
                    if (is(p, '\\')) {
                        ++p;
                        if (isEnd(p))
                            return wmMalformed;
                    }
                    high = p->unicode();
                    ++p;
                }
                const ushort c = t->unicode();
                const ushort from = low < high ? low : high;
                const ushort to = low < high ? high : low;
                if (c >= from && c <= to) {
                    member = true;
                    break;
                }
                // A set that runs into the end of the pattern is unfinished.
                if (isEnd(p))
                    return wmMalformed;
            }
            if (inverted == member)
                return wmSetMismatch;
            while (!is(p, ']')) {
                if (isEnd(p))
                    return wmMalformed;
                if (is(p, '\\')) {
                    ++p;
                    if (isEnd(p))
                        return wmMalformed;
                }
                ++p;
            }
        } else if (is(p, '\\')) {
            ++p;
            if (isEnd(p))
                return wmMalformed;
            if (*p != *t)
                return wmLiteralMismatch;
        } else if (*p != *t) {
            return wmLiteralMismatch;
        }
        ++p;
        ++t;
    }
    return isEnd(t) ? wmMatch : wmPatternEnded;
}

int WildcardMatchAfterStar(const QChar* p, const QChar* t)
{
    while (is(p, '*') || is(p, '?')) {
        if (is(p, '?')) {
            if (isEnd(t))
                return wmTextEnded;
            ++t;
        }
        ++p;
    }
    if (isEnd(p))
        return wmMatch;
    QChar needed = *p;
    if (is(p, '\\')) {
        if (isEnd(p + 1))
            return wmMalformed;
        needed = p[1];
    }
    for (;;) {
        int result = 0;
        if (*t == needed || needed == QLatin1Char('['))
            result = WildcardMatch(p, t);
        if (isEnd(t))
            result = wmTextEnded;
        if (result == wmMatch || result == wmTextEnded || result == wmMalformed)
            return result;
        ++t;
    }
}

} // namespace tw
