#pragma once
// Small dictionary questions of the DDL generators and the table column
// lists of data-migration statements. Owners and names are bound; a
// database link is written into the statement only when it is a plain link
// name, else no statement runs and the answer is negative.
#include "common/ObjectTypes.h"

#include <QString>
#include <QStringList>

namespace tw {

class OracleSession;

int ReadObjectID(const QString& version, const QString& prefix, const QString& owner, const QString& name,
                 OracleSession* session, TObjectType objectType);
bool QueueTableExists(OracleSession* session, const QString& version, const QString& prefix, const QString& owner,
                      const QString& name, const QString& dbLink = {});
bool StoredOutlineTableExists(OracleSession* session, const QString& prefix, const QString& owner);
QString ReadIndexColumnExpression(OracleSession* session, const QString& prefix, const QString& indexOwner,
                                  const QString& indexName, int columnPosition);
void ResolveProcedureName(OracleSession* session, const QString& version, const QString& prefix,
                          const QString& name, QString& owner, QString& objectName, TObjectType& objectType,
                          bool keepMember);
bool ObjectTableExists(OracleSession* session, const QString& version, const QString& prefix, const QString& owner,
                       const QString& name, const QString& dbLink = {});
bool ExternalTableExists(OracleSession* session, const QString& version, const QString& prefix,
                         const QString& owner, const QString& name, const QString& dbLink = {});
bool XMLTypeTableExists(OracleSession* session, const QString& version, const QString& prefix,
                        const QString& owner, const QString& name, const QString& dbLink = {});
QString ReadProxyRoles(OracleSession* session, const QString& version, const QString& clientUser,
                       const QString& proxyUser);
// Names, types and values: one entry per pair, each followed by "|".
bool ReadRuleActionContext(OracleSession* session, const QString& prefix, const QString& ruleOwner,
                           const QString& ruleName, QString& names, QString& types, QString& values);
// The "|"-ended items of one of those texts, with a backslash-escaped "\" or "|" inside an item unescaped.
QStringList SplitRuleActionItems(const QString& text);

// Column names (quoted where needed) in column order and, when asked, one
// "~"-terminated record of eight fields per column.
void ReadTableColumns(OracleSession* session, QStringList& names, const QString& version, const QString& prefix,
                      const QString& owner, const QString& table, bool expandObjectColumns,
                      QStringList* descriptions = nullptr, const QString& dbLink = {});
QString TableColumnSelectList(OracleSession* session, const QString& version, const QString& prefix,
                              const QString& owner, const QString& table, bool useAlias,
                              const QString& dbLink = {}, QStringList* descriptions = nullptr);

} // namespace tw
