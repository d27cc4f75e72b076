#pragma once
// Smaller CREATE TABLE properties: FLASHBACK ARCHIVE, NESTED TABLE ... STORE
// AS, partition bounds, SUPPLEMENTAL LOG groups and XMLSCHEMA.
#include "ddl/clauses/CustomClause.h"

namespace tw {

struct TTableFlashbackArchiveOracleClause {
    static void AddClauseTo(QStringList& scriptLines, int indent, TObjectDDL& objectDDL, const QString& tableName,
                            TMigrateNodes* parentMigrateNodes);
};

struct TTableNestedOracleClause {
    enum class TParentKind { TABLE, PARTITION };
    static void nested_table_col_properties(QStringList& scriptLines, int indent, TObjectDDL& objectDDL,
                                            const QString& parentTableName, TMigrateNodes* parentMigrateNodes,
                                            TParentKind parentKind, const QString& parentPartitionName);
};

struct TTablePartitionOracleClause {
    enum class TPartitioningType { NONE, UNKNOWN, RANGE, LIST, HASH, REFERENCE, SYSTEM };
    static QString GetHighValueSuffix(TPartitioningType type, const QString& highValue);
};

struct TTableSupplementalLogOracleClause {
    static void supplemental_logging_props(QStringList& scriptLines, int indent, TObjectDDL& objectDDL,
                                           const QString& tableName, TMigrateNodes* parentMigrateNodes);
};

enum class TXMLSchemaAttribute { XMLSCHEMA, ELEMENT, NONSCHEMA, ANYSCHEMA };

struct TTableXMLOracleClause {
    static void XMLSchema_spec(QStringList& scriptLines, int indent, TObjectDDL& objectDDL, const QString& xmlSchema,
                               const QString& elementName, const QString& anySchema, const QString& nonSchema,
                               TMigrateNodes* parentMigrateNodes);
};

} // namespace tw
