#include "ui/editor/completion/CompletionFilter.h"

namespace tw {

bool CompletionValueMatches(const QString& AValue, const QString& AFilter)
{
    return AFilter.isEmpty() || AValue.left(AFilter.size()).toUpper() == AFilter;
}

QList<int> FilterCompletionEntries(const QList<TCodeInsightData>& AEntries, const QString& AFilter)
{
    QList<int> l;
    for (int i = 0; i < AEntries.size(); ++i)
        if (CompletionValueMatches(AEntries[i].Value, AFilter))
            l << i;
    return l;
}

QList<int> OpeningCompletionEntries(const QList<TCodeInsightData>& AEntries, const QString& AFilter)
{
    QList<int> l = FilterCompletionEntries(AEntries, AFilter);
    if (l.isEmpty() && !AFilter.isEmpty())
        l = FilterCompletionEntries(AEntries, QString());
    return l;
}

} // namespace tw
