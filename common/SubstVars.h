#pragma once
// The substitution variables (&name, &&name) an SQL*Plus script uses.
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

// How variables inside string literals count.
enum TSubstVarInStrMode : int { svAllow = 0, svIgnore = 1, svPrompt = 2, svOnly = 3 };

// One entry per occurrence, in text order: the upper-cased name, with the
// 1-based position of the ampersand before it as the entry's object (read it
// with SubstVarPosition). Comments are skipped; "\&" is an escaped ampersand,
// whose backslash is removed from `text` (unless the scan stopped at the first
// variable); HTML entities such as &nbsp; inside strings are no variables.
// `lastDoubled` tells whether the last variable had exactly two ampersands.
rtl::StringList ExtractSubstVars(QString& text, bool& lastDoubled, TSubstVarInStrMode mode = svAllow,
                                 bool stopAtFirst = false);
int SubstVarPosition(const rtl::StringList& vars, int index);

} // namespace tw
