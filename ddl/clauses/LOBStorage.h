#pragma once
// Storage of LOB columns (LOB (col) STORE AS ..., XMLTYPE STORE AS ..., or
// the bare parameters), one clause per LOB that the keys and conditions pick.
#include "ddl/clauses/CustomClause.h"

#include <QSet>

namespace tw {

enum class TTableLOBStorageOracleKey { TABLE_NAME, COLUMN_NAME, SEGMENT_NAME };
QString KeyName(TTableLOBStorageOracleKey key);

class TTableLOBStorageOracleClause : public TCustomKeyOracleClause<TTableLOBStorageOracleKey> {
public:
    enum class TClauseKind {
        XMLType_storage_CLOB,
        XMLType_storage_BINARY_XML,
        LOB_storage_clause,
        LOB_storage_parameters,
        LOB_parameters
    };
    enum class TAttribute {
        TABLESPACE_NAME,
        STORAGE_IN_ROW,
        CHUNK,
        PCTVERSION,
        LOB_retention_clause,
        FREEPOOLS,
        LOB_deduplicate_clause,
        LOB_compression_clause,
        ENCRYPT_DECRYPT,
        CACHE
    };
    using TAttributeSet = QSet<TAttribute>;

    using TCustomKeyOracleClause::TCustomKeyOracleClause;
    TAttributeSet& ExcludeAttributes() { return m_excludeAttributes; }
    QString LastSecureFileClause() const { return m_lastSecureFileClause; }

    bool AddClauseTo(QStringList& scriptLines, int indent, TClauseKind clauseKind, TMigrateNodes* parentMigrateNodes);

private:
    TAttributeSet m_excludeAttributes;
    QString m_lastSecureFileClause;
};

inline size_t qHash(TTableLOBStorageOracleClause::TAttribute a, size_t seed = 0)
{
    return ::qHash(int(a), seed);
}

} // namespace tw
