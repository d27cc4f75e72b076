#pragma once
// Whole-text wildcard matching over zero-terminated UTF-16 code units: "?",
// "*", sets "[a-c]" with "!" or "^" to invert, "\" to take the next character
// literally. Character codes compare exactly; callers fold case themselves.
#include <QChar>

namespace tw {

// Result codes: 1 match; 2 the pattern ended before the text; 3 the text
// ended before the pattern; 4 a set did not match; 5 a literal did not match;
// 6 malformed pattern. Only 1 counts as a match.
enum TWildcardResult : int {
    wmMatch = 1,
    wmPatternEnded = 2,
    wmTextEnded = 3,
    wmSetMismatch = 4,
    wmLiteralMismatch = 5,
    wmMalformed = 6,
};

int WildcardMatch(const QChar* pattern, const QChar* text);
// The continuation at a "*": pattern stands on the star, text on the first
// character it would take. Returns 1, 3 or 6.
int WildcardMatchAfterStar(const QChar* pattern, const QChar* text);

} // namespace tw
