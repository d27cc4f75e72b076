#pragma once
// Counts shown in little room: 1.3k, 2.5m.
#include <QString>

namespace tw {

// Plain digits below 1000 (and for negative values), else thousands with "k"
// or millions with "m", at most one decimal, thousands separated.
QString GetShortNumber(int value);

} // namespace tw
