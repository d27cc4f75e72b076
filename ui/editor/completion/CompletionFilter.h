#pragma once
// How the completion list filters its entries by what is typed: an entry stays
// when its value, upper-cased, begins with the (upper-cased) filter.
#include "common/FormatRoutines.h"

#include <QList>
#include <QString>

namespace tw {

bool CompletionValueMatches(const QString& AValue, const QString& AFilter);
// Indices of the entries that stay, in list order; every entry for an empty filter.
QList<int> FilterCompletionEntries(const QList<TCodeInsightData>& AEntries, const QString& AFilter);
// What the list shows when it opens: the matching entries, or all of them
// when the filter is not empty and nothing matches.
QList<int> OpeningCompletionEntries(const QList<TCodeInsightData>& AEntries, const QString& AFilter);

} // namespace tw
