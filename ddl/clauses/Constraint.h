#pragma once
// One constraint of a table or view, inline in CREATE TABLE or as ALTER ...
// ADD, with its state clauses; the NOT NULL rule of check constraints.
#include "ddl/ObjectDDL.h"

namespace tw {

struct TConstraintOracleClause {
    enum class TAttribute { DEFERRABLE, INITIALLY, RELY, USING_INDEX, STATUS, VALIDATED };
    struct TForeignKeyInfo {
        QString Owner;
        QString ConstraintName;
        QString DeleteClause;
    };

    static bool AddClauseTo(QStringList& scriptLines, int indent, TObjectDDL& objectDDL, const QString& tableName,
                            TObjectType parentType, const QString& constraintName, TObjectType constraintType,
                            bool isInline, bool iotTable, bool verifyNotNullColumn, bool appendSlash,
                            TMigrateNodes* parentMigrateNodes, const TObjectDDL::TSimpleProc& beforeExtractProc);
    static bool IsCheckColumnNotNull(TObjectDDL& objectDDL, const QString& owner, const QString& tableName,
                                     const QString& constraintName, const QString& condition);
    static bool HasCheckConditionIsNotNull(const QString& constraintName, const QString& condition);
    static QString GetConstraintCode(TObjectType objectType, TObjectType parentObjectType);
    static QString GetConstraintName(TObjectType objectType);

    // Dictionary helpers, public for the table writers.
    static QString GetConstraintColumns(TObjectDDL& objectDDL, const QString& owner, const QString& tableName,
                                        const QString& constraintName, bool& hasHiddenColumn);
    static bool GetForeignKeyInfo(TObjectDDL& objectDDL, const QString& tableName, const QString& constraintName,
                                  TForeignKeyInfo& info);
    static QString GetReferencedTableName(TObjectDDL& objectDDL, const QString& owner, const QString& constraintName);
    static QString GetCheckCondition(TObjectDDL& objectDDL, const QString& owner, const QString& tableName,
                                     const QString& constraintName);
    static bool IsColumnNotNullable(TObjectDDL& objectDDL, const QString& owner, const QString& tableName,
                                    const QString& columns);
};

} // namespace tw
