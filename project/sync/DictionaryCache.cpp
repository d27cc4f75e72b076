#include "project/sync/DictionaryCache.h"

namespace tw {

QStringList TDictionaryCache::Names(const QString& owner, const QString& type, const QString& filter) const
{
    QStringList r;
    for (auto it = m_rows.lower_bound(Key{owner, type, filter, {}}); it != m_rows.end(); ++it) {
        const Key& k = it->first;
        if (k.Owner != owner || k.Type != type || k.Filter != filter)
            break;
        if (!k.Name.isEmpty())
            r << k.Name;
    }
    return r;
}

} // namespace tw
