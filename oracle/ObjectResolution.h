#pragma once
// What a name typed in PL/SQL or SQL text stands for in the dictionary:
// owner, kind, validity and object id, with synonym chains followed.
// Every name and value travels as a bind variable; only the view prefix
// (ALL or DBA), kind keywords, owners inside doubled quotes and a checked
// database link are written into the SQL text.
#include "common/ObjectTypes.h"

#include <QString>
#include <QStringList>

namespace tw {

class OracleSession;

// The steps of a resolution, for diagnostics: the synonyms followed
// ("PUBLIC.EMP -> SCOTT.EMP") and whether the chain looped.
struct ResolveTrace {
    QStringList synonymChain;
    QString member; // the part cut off by strip member
    bool synonymLoop = false;
    QString error;  // set when the chain looped
};

// How deep synonym chains are followed.
constexpr int MaxSynonymDepth = 32;

QString NormalizeOracleName(const QString& name);

TObjectType ResolveDBObject(const QString& name, QString& owner, QString& objectName, QString& dbLink,
                            const QString& viewPrefix, const QString& serverVersion, OracleSession* session,
                            bool hasDBARole, int& objectId, bool& isValid, const TObjectTypeArray& includeKinds,
                            const TObjectTypeArray& excludeKinds, bool stripMember, bool followSynonyms,
                            ResolveTrace* trace = nullptr);

TObjectType GetDBObjectType(const QString& owner, const QString& name, OracleSession* session,
                            const QString& viewPrefix, const TObjectTypeArray& includeKinds,
                            const TObjectTypeArray& excludeKinds, bool followSynonyms);

bool ResolveSynonym(const QString& synonymOwner, const QString& synonymName, QString& targetOwner,
                    QString& targetName, QString& targetDBLink, OracleSession* session, const QString& viewPrefix);

QString GetTypeAttributeType(OracleSession* session, const QString& serverVersion, const QString& typeOwner,
                             const QString& typeName, const QString& attributeName, QString& attributeTypeOwner);

QString GetColumnDataType(OracleSession* session, const QString& viewPrefix, const QString& serverVersion,
                          const QString& tableOwner, const QString& tableName, const QString& columnName,
                          QString& dataTypeOwner);

bool SessionHasRole(OracleSession* session, const QString& role);

// The code-insight exclusion list.
TObjectTypeArray CodeInsightExcludedKinds();

} // namespace tw
