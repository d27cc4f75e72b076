#pragma once
// PROMPT lines and DROP statements, shared by both engines.
#include "ddl/Extractor.h"

namespace tw {

struct TDeprecated {
    static QString GetPrompt(const TExtractDDLPreferencesRec& preferences, TObjectType objectType,
                             const QString& owner, const QString& name, const QString& tableOwner,
                             const QString& tableName, TDDLAction action, const QString& targetOracleVersion);
    static void AddPrompt(QStringList* lines, const TExtractDDLPreferencesRec& preferences, TObjectType objectType,
                          const QString& owner, const QString& name, const QString& tableOwner,
                          const QString& tableName, TDDLAction action, const QString& targetOracleVersion);
    // Empty for kinds without a head and for the kinds whose head needs the object.
    static QString DropStatementHead(ISimpleDDLExtractor& extractor, TObjectType objectType, const QString& owner,
                                     const QString& name, const QString& policyObjectName,
                                     const QString& policyGroupName);
    // The DROP block; appended with a "/" line when lines is given.
    static QString BuildDropStatement(QStringList* lines, ISimpleDDLExtractor& extractor, const QString& head,
                                      TObjectType objectType, const QString& owner, const QString& name,
                                      const QString& dbLink, const QString& policyObjectName,
                                      const QString& policyGroupName);
    static void AddDropClause(QStringList* lines, ISimpleDDLExtractor& extractor, TObjectType objectType,
                              const QString& owner, const QString& name, const QString& dbLink);
};

} // namespace tw
