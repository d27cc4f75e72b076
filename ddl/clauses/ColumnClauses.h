#pragma once
// Column DEFAULT and identity clauses, SEGMENT CREATION and the ENCRYPT
// clause of encrypted columns.
#include "ddl/clauses/CustomClause.h"

#include <memory>

namespace tw {

struct TTableColumnOracleClause {
    // The identity clause for an identity column, else DEFAULT + the default text when asked for.
    static QString GetDefaultClause(TObjectDDL& objectDDL, const OracleQuery& tabColsQuery, const QString& dataDefault);
};

struct TSequenceOracleClause {
    static QString GetColumnIdentityClause(TObjectDDL& objectDDL, const OracleQuery& tabColsQuery,
                                           const QString& dataDefault);
};

struct TSegmentOracleClause {
    static QString deferred_segment_creation(const TObjectDDL& objectDDL, const QString& segmentCreated);
};

enum class TTableEncryptOracleKey { TABLE_NAME, COLUMN_NAME };
QString KeyName(TTableEncryptOracleKey key);

class TTableEncryptOracleClause : public TCustomKeyOracleClause<TTableEncryptOracleKey> {
public:
    enum class TAttribute { ENCRYPTION_ALG, INTEGRITY_ALG, SALT };
    struct TRecordInfo {
        QString ColumnName;
        QStringList Values{QString(), QString(), QString()}; // one per attribute
    };
    // Ordered by column name (ordinal, case-sensitive), searched by halves.
    class TRecordList {
    public:
        TRecordInfo* Add(const QString& columnName);
        TRecordInfo* Find(const QString& columnName) const;
        int Count() const { return int(m_items.size()); }
        void Clear() { m_items.clear(); }

    private:
        std::vector<std::unique_ptr<TRecordInfo>> m_items;
    };

    using TCustomKeyOracleClause::TCustomKeyOracleClause;
    QString encryption_spec(const QString& columnName, TMigrateNodes* parentMigrateNodes);
    const TRecordList& Records() const { return m_records; }

protected:
    void DoPrepare() override;

private:
    TRecordList m_records;
};

} // namespace tw
