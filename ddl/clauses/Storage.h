#pragma once
// STORAGE ( ... ) of a segment, from a caller's row or from the segment views.
#include "ddl/clauses/CustomClause.h"

#include <QSet>

namespace tw {

class TMigrateNodes;
class TMigrateDDL;
struct TMigrateInfo;

enum class TOracleStorageKey { SEGMENT_NAME, SEGMENT_TYPE };
QString KeyName(TOracleStorageKey key);

class TStorageOracleClause : public TCustomKeyOracleClause<TOracleStorageKey> {
public:
    enum class TAttribute {
        INITIAL,
        NEXT,
        PCTINCREASE,
        MINEXTENTS,
        MAXEXTENTS,
        FREELISTS,
        FREELIST_GROUPS,
        BUFFER_POOL,
        FLASH_CACHE,
        CELL_FLASH_CACHE
    };
    using TAttributeSet = QSet<TAttribute>;
    struct TClauseParams {
        TAttributeParams AttributeParams;
        TAttributeSet ExcludeAttributes;
        void Init() { *this = TClauseParams(); }
    };

    using TCustomKeyOracleClause::TCustomKeyOracleClause;

    TAttributeSet& ExcludeAttributes() { return m_excludeAttributes; }

    static bool AddClauseTo(QStringList& scriptLines, int indent, TObjectDDL& objectDDL, const OracleQuery& query,
                            TMigrateNodes* parentMigrateNodes, const TClauseParams* clauseParams);
    bool AppendSegmentClauseTo(QStringList& scriptLines, int indent, TMigrateNodes* parentMigrateNodes);
    static void Migrate(TMigrateNodes* parentLeftNodes, TMigrateNodes* parentRightNodes, TMigrateDDL& migrateDDL,
                        TMigrateInfo* migrateInfo, int indent);
    static QString GetSecureFileClause(const QString& secureFile);

private:
    TAttributeSet m_excludeAttributes;
};

inline size_t qHash(TStorageOracleClause::TAttribute a, size_t seed = 0)
{
    return ::qHash(int(a), seed);
}

} // namespace tw
