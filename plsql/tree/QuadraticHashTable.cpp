#include "plsql/tree/QuadraticHashTable.h"
#include "common/TextFields.h"

namespace tw {

void TQuadraticHashTable::CreateTable(int table_size)
{
    HashTable.assign(static_cast<size_t>(table_size > 0 ? table_size : 0), TTableData{});
    TableSize = table_size > 0 ? table_size : 0;
    NumUnused = TableSize;
}

void TQuadraticHashTable::ClearTable()
{
    for (auto& slot : HashTable)
        slot.empty = true;
}

uint32_t TQuadraticHashTable::HashKey(const QString& key)
{
    uint32_t h = 0;
    for (QChar c : key) {
        h = h * 16 + c.toUpper().unicode();
        if (h & 0xF0000000u) {
            h ^= (h >> 28) * 16;
            h &= 0x0FFFFFFFu;
        }
    }
    return h;
}

TQuadraticReturnValue TQuadraticHashTable::InsertItem(TTableData& item, int& probes)
{
    return ProbeTable(item, probes, true);
}

TQuadraticReturnValue TQuadraticHashTable::LocateItem(TTableData& item, int& probes) const
{
    return const_cast<TQuadraticHashTable*>(this)->ProbeTable(item, probes, false);
}

TQuadraticReturnValue TQuadraticHashTable::ProbeTable(TTableData& item, int& probes, bool insert)
{
    probes = 0;
    if (TableSize <= 0)
        return insert ? qTableFull : qNotFound;
    uint32_t pos = HashKey(item.key) % static_cast<uint32_t>(TableSize);
    probes = 1;
    while (probes <= TableSize) {
        TTableData& slot = HashTable[pos];
        if (!slot.empty) {
            if (SameUpperCodeUnits(slot.key, item.key)) {
                item = slot;
                return qFound;
            }
        } else {
            if (!insert)
                return qNotFound;
            slot.key = item.key;
            slot.empty = false;
            item.empty = false;
            --NumUnused;
            return qInserted;
        }
        pos = static_cast<uint32_t>((static_cast<uint64_t>(pos) + static_cast<uint64_t>(probes) * probes)
                                    % static_cast<uint32_t>(TableSize));
        ++probes;
    }
    return insert ? qTableFull : qNotFound;
}

} // namespace tw
