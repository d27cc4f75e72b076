#pragma once
// The table reader and the dependent parts that table, view, cluster and
// materialized view readers share: comments, indexes, triggers, the cluster
// clause, the partitioning clauses and the objects a table depends on.
#include "ddl/objects/Readers.h"

namespace tw {

class OracleQuery;
class OracleSession;
class TMigrateNodes;

namespace ddlreaders {

// The whole script of the current table (Tables.cpp).
void ReadTables(TObjectDDL& object, QStringList& lines, bool appendSlash, bool forceRaiseError, bool skipTriggers);

// Comments, indexes, triggers, cluster clause, object view type (TableDependents.cpp).
void AddObjectComments(TObjectDDL& object, QStringList& lines, TMigrateNodes* parentMigrateNodes);
void AddColumnComments(TObjectDDL& object, QStringList& lines, TMigrateNodes* parentMigrateNodes);
void AddObjectIndexes(TObjectDDL& object, const QString& tableOwner, const QString& tableName, QStringList& lines,
                      TObjectType parentType, TMigrateNodes* parentMigrateNodes);
void AddObjectTriggers(TObjectDDL& object, const QString& createHead, QStringList& lines, bool extract,
                       bool appendSlash, TMigrateNodes* parentMigrateNodes);
// The query's current row holds STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE,
// TABLE_OWNER, TABLE_NAME, BASE_OBJECT_TYPE and ACTION_TYPE.
void BuildTriggerDDL(TObjectDDL& object, const QString& createHead, QStringList* lines, bool extract,
                     bool appendSlash, const QString& triggerOwner, const QString& triggerName, const OracleQuery& query,
                     TMigrateNodes* parentMigrateNodes, const TObjectDDL::TSimpleProc& beforeExtract);
void AddClusterClause(TObjectDDL& object, QStringList& lines, const QString& tableName, const QString& owner,
                      const QString& clusterName, TMigrateNodes* parentMigrateNodes);
QString ReadClusterHashExpression(TObjectDDL& object, OracleSession* session, const QString& owner,
                                  const QString& clusterName);
void AddObjectViewType(TObjectDDL& object, QStringList& lines, bool extract, bool appendSlash,
                       const QString& typeOwner, const QString& typeName, bool forceRaiseError);
// Every object the object references, one level deep, through ReadDDL.
void AddReferencedObjects(TObjectDDL& object, QStringList& lines, bool extract, bool appendSlash,
                          const QString& owner, const QString& name, const QString& objectType);

// Partitioning (TablePartitions.cpp).
void AddPartitionedTableDefaults(TObjectDDL& object, QStringList& lines, const QString& owner,
                                 const QString& tableName, TMigrateNodes* parentMigrateNodes);
void AddPartitionByClause(TObjectDDL& object, QStringList& lines, const QString& owner, const QString& tableName,
                          const QStringList& lobExcludedSegments, bool hasLOBStorage,
                          TMigrateNodes* parentMigrateNodes, int indent);

} // namespace ddlreaders
} // namespace tw
