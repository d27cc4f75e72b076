#pragma once
// Fixed-size open-addressing table of texts, compared without regard to case,
// with quadratic probing; a lookup answers the stored spelling.
#include <QString>
#include <cstdint>
#include <vector>

namespace tw {

struct TTableData {
    QString key;
    bool empty = true;
};

enum TQuadraticReturnValue { qInserted, qFound, qNotFound, qTableFull };

class TQuadraticHashTable {
public:
    TQuadraticHashTable() = default;
    ~TQuadraticHashTable() = default;

    void CreateTable(int table_size);
    void ClearTable();
    TQuadraticReturnValue InsertItem(TTableData& item, int& probes);
    TQuadraticReturnValue LocateItem(TTableData& item, int& probes) const;
    int NumItems() const { return TableSize; }
    const TTableData& TableValue(int pos) const { return HashTable[static_cast<size_t>(pos)]; }

    static uint32_t HashKey(const QString& key);

    int TableSize = 0;
    int NumUnused = 0;

private:
    TQuadraticReturnValue ProbeTable(TTableData& item, int& probes, bool insert);

    std::vector<TTableData> HashTable;
};

} // namespace tw
