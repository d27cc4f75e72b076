#pragma once
// PCTFREE, PCTUSED, INITRANS, MAXTRANS and STORAGE of a segment; the USING
// INDEX clause of a key constraint.
#include "ddl/clauses/CustomClause.h"

#include <QSet>

namespace tw {

class TMigrateNodes;
class TMigrateDDL;
struct TMigrateInfo;

struct TPhysicalAttributesOracleClause {
    enum class TAttribute { PCTFREE, PCTUSED, INITRANS, MAXTRANS, STORAGE };
    using TAttributeSet = QSet<TAttribute>;
    struct TClauseParams {
        TCustomOracleClause::TAttributeParams AttributeParams;
        TAttributeSet ExcludeAttributes;
    };
    static void AddClauseTo(QStringList& scriptLines, int indent, TObjectDDL& objectDDL, const OracleQuery& query,
                            TMigrateNodes* parentMigrateNodes, const TClauseParams* clauseParams);
    static void Migrate(TMigrateNodes* parentLeftNodes, TMigrateNodes* parentRightNodes, TMigrateDDL& migrateDDL,
                        TMigrateInfo* migrateInfo, int indent);
};

inline size_t qHash(TPhysicalAttributesOracleClause::TAttribute a, size_t seed = 0)
{
    return ::qHash(int(a), seed);
}

struct TTableUsingIndexOracleClause {
    static void AddClauseTo(QStringList& scriptLines, int indent, TObjectDDL& objectDDL, const QString& tableOwner,
                            const QString& tableName, const QString& indexName, bool isInline,
                            TMigrateNodes* parentMigrateNodes);
    static void Migrate(TMigrateNodes* parentLeftNodes, TMigrateNodes* parentRightNodes, TMigrateDDL& migrateDDL,
                        TMigrateInfo* migrateInfo, int indent);
};

} // namespace tw
