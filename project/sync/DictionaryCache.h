#pragma once
// The dictionary cache of a refresh run: the schema list and, per owner,
// object kind and name filter, the object names read from the data
// dictionary, in the order of (owner, type, filter, name) with the empty
// name (the list's header row) first. Valid for one Oracle connection.
#include <QString>
#include <QStringList>

#include <map>
#include <tuple>

namespace tw {

class TDM;

class TDictionaryCache {
public:
    struct Key {
        QString Owner, Type, Filter, Name;
        bool operator<(const Key& o) const
        {
            return std::tie(Owner, Type, Filter, Name) < std::tie(o.Owner, o.Type, o.Filter, o.Name);
        }
    };
    struct Row {
        bool Loaded = false;
        int Count = 0;
    };

    void Clear() { m_rows.clear(); }
    bool IsEmpty() const { return m_rows.empty(); }
    int RowCount() const { return int(m_rows.size()); }

    void AddSchema(const QString& owner) { m_rows[Key{owner, {}, {}, {}}]; }
    void AddObject(const QString& owner, const QString& type, const QString& filter, const QString& name)
    {
        m_rows[Key{owner, type, filter, name}];
    }
    // The list header row (owner, type, filter, empty name), created when missing.
    Row& Header(const QString& owner, const QString& type, const QString& filter)
    {
        return m_rows[Key{owner, type, filter, {}}];
    }
    const Row* Find(const Key& key) const
    {
        auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }
    // The object names of a list, in order (the header row stepped over).
    QStringList Names(const QString& owner, const QString& type, const QString& filter) const;

private:
    std::map<Key, Row> m_rows;
};

} // namespace tw
