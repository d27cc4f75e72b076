#include "ddl/ObjectDDL.h"

#include "common/DDLText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/PromptsAndDrops.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"
#include "oracle/ServerVersionText.h"

namespace tw {

bool TObjectDDL::TExtractedObjectList::TryToAdd(const QString& type, const QString& owner, const QString& name,
                                                const QString& subName)
{
    const QString key = (subName + name + QLatin1Char('-') + owner + QLatin1Char('-') + type).toUpper();
    if (m_keys.contains(key))
        return false;
    m_keys.insert(key);
    return true;
}

TObjectDDL::TObjectDDL(const TExtractDDLPreferencesRec& preferences, OracleSession* session, bool hasDBARole,
                       const QString& oracleVersion, const QString& sysViewPrefix, const QString& objectOwner,
                       const QString& objectName, const QString& dbLink, TObjectType objectType,
                       TRootMigrateNodes* migrateNodes, const QString& policyObjectName,
                       const QString& policyGroupName)
    : m_session(session), m_objectOwner(objectOwner), m_objectName(objectName), m_dbLink(dbLink),
      m_objectType(objectType), m_sysViewPrefix(sysViewPrefix), m_oracleVersion(oracleVersion),
      m_policyObjectName(policyObjectName), m_policyGroupName(policyGroupName), m_hasDBARole(hasDBARole),
      m_migrateNodes(migrateNodes), m_prefs(preferences)
{
    if (!dbLink.isEmpty()) {
        m_sysViewPrefix = QStringLiteral("ALL");
        m_oracleVersion = OracleServerVersionText(session, dbLink);
    }
    m_targetOracleVersion = migrateNodes && !migrateNodes->MinOracleVersion.isEmpty() ? migrateNodes->MinOracleVersion
                                                                                      : m_oracleVersion;
}

QString TObjectDDL::ObjectOwner() const
{
    if (m_migrateNodes && !(m_objectType == ttSynonym && m_objectOwner == QLatin1String("PUBLIC")))
        return !m_migrateNodes->EncodedTargetObjectOwner.isEmpty() ? m_migrateNodes->EncodedTargetObjectOwner
                                                                   : m_migrateNodes->TargetObjectOwner;
    return m_objectOwner;
}

TObjectDDL::ObjectSwitch::ObjectSwitch(TObjectDDL& o, const QString& owner, const QString& name, TObjectType type)
    : m_o(o), m_owner(o.m_objectOwner), m_name(o.m_objectName), m_type(o.m_objectType)
{
    o.m_objectOwner = owner;
    o.m_objectName = name;
    o.m_objectType = type;
}

TObjectDDL::ObjectSwitch::ObjectSwitch(TObjectDDL& o, TObjectType type)
    : ObjectSwitch(o, o.m_objectOwner, o.m_objectName, type)
{
}

TObjectDDL::ObjectSwitch::~ObjectSwitch()
{
    m_o.m_objectOwner = m_owner;
    m_o.m_objectName = m_name;
    m_o.m_objectType = m_type;
}

bool TObjectDDL::TryToAddExtractedObjects(const QString& type, const QString& owner, const QString& name,
                                          const QString& subName)
{
    return (m_extractedObjects ? m_extractedObjects : &m_localExtractedObjects)->TryToAdd(type, owner, name, subName);
}

QString TObjectDDL::GetPrompt(TObjectType objectType, const QString& owner, const QString& name,
                              const QString& tableOwner, const QString& tableName, TDDLAction action) const
{
    return TDeprecated::GetPrompt(m_prefs, objectType, owner, name, tableOwner, tableName, action,
                                  m_targetOracleVersion);
}

void TObjectDDL::AddPrompt(TObjectType objectType, const QString& owner, const QString& name,
                           const QString& tableOwner, const QString& tableName, QStringList* lines,
                           TDDLAction action, int position)
{
    if (!m_prefs.ExtractDDLPrompts || !lines)
        return;
    const QString line = GetPrompt(objectType, owner, name, tableOwner, tableName, action);
    if (position > 0 && position <= lines->size())
        lines->insert(position, line);
    else
        lines->append(line);
}

void TObjectDDL::AddShowErrors(QStringList* lines) const
{
    TMakeup::AddShowErrors(lines, m_prefs, ttView);
}

namespace {

QString trimControl(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

} // namespace

void TObjectDDL::AppendSlash(QStringList* lines, bool checkExists)
{
    if (!lines)
        return;
    // The whole text is reassigned, so a bare carriage return splits a line.
    const QString text = trimControl(lines->join(QStringLiteral("\r\n")));
    *lines = SplitTextLines(text);
    if (!(checkExists && text.endsWith(QLatin1Char('/'))))
        lines->append(QStringLiteral("/"));
}

QString TObjectDDL::CreateStatementHead(TObjectType objectType, bool extract) const
{
    const bool replace = m_prefs.ExtractDDLStoredCreateOrReplace || !extract;
    const QString orReplace = replace ? QStringLiteral("CREATE OR REPLACE ") : QStringLiteral("CREATE ");
    const QString tv = m_targetOracleVersion;
    const QString mview = tv >= QLatin1String("8.1") ? QStringLiteral("MATERIALIZED VIEW ") : QStringLiteral("SNAPSHOT ");
    switch (objectType) {
    case ttUser:
        return QStringLiteral("CREATE USER ");
    case ttTable:
    case ttTableFolder:
        return QStringLiteral("CREATE TABLE ");
    case ttView:
    case ttViewFolder:
        return QStringLiteral("CREATE OR REPLACE ");
    case ttIndex:
    case ttIndexFunctionBased:
    case ttIndexTableFolder:
        return QStringLiteral("CREATE INDEX ");
    case ttProcedure:
    case ttFunction:
    case ttPackage:
    case ttPackageBody:
    case ttPackageProc:
    case ttPackageFunc:
    case ttProcedureFolder:
    case ttFunctionFolder:
    case ttPackageFolder:
    case ttPackageBodyFolder:
    case ttType:
    case ttTypeFolder:
    case ttTypeBodyFolder:
    case ttObjectType:
    case ttObjectTypeBody:
    case ttCollectionType:
    case ttObjectTypeFolder:
    case ttCollectionTypeFolder:
    case ttTypeMethod:
    case ttTypeMethodProc:
    case ttTypeMethodFunc:
        return orReplace;
    case ttTrigger:
    case ttTriggerFolder:
        return orReplace + QStringLiteral("TRIGGER ");
    case ttJavaSource:
        return replace ? QStringLiteral("CREATE OR REPLACE AND COMPILE ") : QStringLiteral("CREATE ");
    case ttLibrary:
    case ttLibraryFolder:
        return QStringLiteral("CREATE OR REPLACE LIBRARY ");
    case ttPolicy:
    case ttPolicyFolder:
        return QStringLiteral("EXECUTE SYS.DBMS_RLS.ADD_POLICY");
    case ttContext:
    case ttContextFolder:
        return QStringLiteral("CREATE OR REPLACE CONTEXT ");
    case ttDBARole:
    case ttSessionRole:
    case ttGrantedRole:
        return QStringLiteral("CREATE ROLE ");
    case ttSequence:
    case ttSequenceFolder:
        return QStringLiteral("CREATE SEQUENCE ");
    case ttSynonymFolder:
    case ttSynonym:
        return QStringLiteral("CREATE ") + (tv >= QLatin1String("9.2") ? QStringLiteral("OR REPLACE ") : QString());
    case ttJob:
    case ttJobFolder:
        return QStringLiteral("BEGIN\r  SYS.DBMS_JOB.SUBMIT");
    case ttClusterFolder:
    case ttCluster:
        return QStringLiteral("CREATE CLUSTER ");
    case ttDBLinkFolder:
    case ttDBLink:
        return QStringLiteral("CREATE ");
    case ttIndexTypeFolder:
    case ttIndexType:
        return QStringLiteral("CREATE OR REPLACE INDEXTYPE ");
    case ttOperatorFolder:
    case ttOperator:
        return QStringLiteral("CREATE OR REPLACE OPERATOR ");
    case ttDirectoryFolder:
    case ttDirectory:
        return QStringLiteral("CREATE OR REPLACE DIRECTORY ");
    case ttMaterializedViewFolder:
    case ttMaterializedView:
        return QStringLiteral("CREATE ") + mview;
    case ttMaterializedViewLog:
    case ttMaterializedViewLogFolder:
        return QStringLiteral("CREATE ") + mview + QStringLiteral("LOG ON ");
    case ttProfile:
        return QStringLiteral("CREATE PROFILE ");
    case ttDimension:
        return QStringLiteral("CREATE DIMENSION ");
    case ttOutline:
        return QStringLiteral("CREATE OR REPLACE OUTLINE ");
    case ttRefreshGroup:
        return QStringLiteral("BEGIN\r  SYS.DBMS_REFRESH.MAKE");
    case ttNewJobFolder:
    case ttNewJob:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_JOB");
    case ttScheduleFolder:
    case ttSchedule:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_SCHEDULE");
    case ttChainFolder:
    case ttChain:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_CHAIN");
    case ttCredentialFolder:
    case ttCredential:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_CREDENTIAL");
    case ttProgramFolder:
    case ttProgram:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_PROGRAM");
    case ttFileWatcherFolder:
    case ttFileWatcher:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_FILE_WATCHER");
    case ttWindowGroupFolder:
    case ttWindowGroup:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE") +
               (tv < QLatin1String("B.2") ? QStringLiteral("_WINDOW") : QString()) + QStringLiteral("_GROUP");
    case ttDestinationFolder:
    case ttDestination:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_DATABASE_DESTINATION");
    case ttJobClassFolder:
    case ttJobClass:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_JOB_CLASS");
    case ttWindowFolder:
    case ttWindow:
        return QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_WINDOW");
    case ttRuleFolder:
    case ttRule:
        return QStringLiteral("  SYS.DBMS_RULE_ADM.CREATE_RULE");
    case ttRuleSetFolder:
    case ttRuleSet:
        return QStringLiteral("  SYS.DBMS_RULE_ADM.CREATE_RULE_SET");
    case ttEvaluationContextFolder:
    case ttEvaluationContext:
        return QStringLiteral("  SYS.DBMS_RULE_ADM.CREATE_EVALUATION_CONTEXT");
    case ttSQLTranslationProfileFolder:
    case ttSQLTranslationProfile:
        return QStringLiteral("  SYS.DBMS_SQL_TRANSLATOR.CREATE_PROFILE");
    case ttUnifiedAuditPolicyFolder:
    case ttUnifiedAuditPolicy:
        return QStringLiteral("CREATE AUDIT POLICY ");
    case ttDataRedactionPolicyFolder:
    case ttDataRedactionPolicy:
        return QStringLiteral("  SYS.DBMS_REDACT.ADD_POLICY");
    case ttRestorePointFolder:
    case ttRestorePoint:
        return QStringLiteral("CREATE RESTORE POINT ");
    case ttFlashbackArchiveFolder:
    case ttFlashbackArchive:
        return QStringLiteral("CREATE FLASHBACK ARCHIVE ");
    case ttEditionFolder:
    case ttEdition:
        return QStringLiteral("CREATE EDITION ");
    default:
        return {};
    }
}

TMigrateNode* TObjectDDL::AddMigrateNode(TMigrateNodes* nodes, const QString& fieldName, const QString& fieldValue,
                                         const QString& description, const QString& alter, bool noValue,
                                         bool recreate, const QString& separator)
{
    if (!m_migrateNodes)
        return nullptr;
    const QString alterText = alter.isEmpty() ? QString() : (noValue ? alter : alter + fieldValue);
    return m_migrateNodes->Add(nodes, fieldName, fieldValue, description, alterText, separator, recreate);
}

TMigrateNode* TObjectDDL::AddMigrateNodeRecreate(TMigrateNodes* nodes, const QString& fieldName,
                                                 const QString& fieldValue, const QString& description)
{
    return AddMigrateNode(nodes, fieldName, fieldValue, description, QString(), false, true);
}

TMigrateNodes* TObjectDDL::AddMigrateNodes(TMigrateNodes* nodes, const QString& fieldName,
                                           const QString& fieldValue, const QString& description,
                                           const QString& alter, bool noValue, bool recreate,
                                           const QString& separator)
{
    if (!m_migrateNodes)
        return nullptr;
    const QString alterText = alter.isEmpty() ? QString() : (noValue ? alter : alter + fieldValue);
    return m_migrateNodes->AddChild(nodes, fieldName, fieldValue, description, alterText, separator, recreate);
}

TMigrateNodes* TObjectDDL::AddMigrateNodesWithChildrenGrouping(TMigrateNodes* nodes, const QString& fieldName,
                                                               const QString& beforeChildren,
                                                               const QString& afterChildren)
{
    return AddMigrateNodes(nodes, fieldName, beforeChildren, afterChildren, QString(), false, false);
}

void TObjectDDL::SetMigrateScript(const QString& script, TScriptType type)
{
    if (!m_migrateNodes)
        return;
    if (type == TScriptType::Drop)
        m_migrateNodes->DropScript = script;
    else if (type == TScriptType::Grants)
        m_migrateNodes->GrantsScript = script;
}

QString TObjectDDL::ReplaceSchemaNames(const QString& text) const
{
    if (!m_migrateNodes)
        return text;
    QString r = text;
    const bool keep = m_prefs.CodeStoredEditorShemaName;
    if (!keep)
        r = ReplaceSchemaInDDLText(r, m_migrateNodes->TargetObjectOwner, QString(), false);
    return ReplaceSchemaInDDLText(r, m_migrateNodes->SourceObjectOwner,
                                  keep ? m_migrateNodes->TargetObjectOwner : QString(), false);
}

QString TObjectDDL::DropStatementHead(TObjectType objectType, const QString& owner, const QString& name)
{
    if (objectType == ttRollbackSegment)
        return (m_objectEnabled ? QStringLiteral("ALTER ROLLBACK SEGMENT ") + QuoteOracleName(m_objectName) +
                                      QStringLiteral(" OFFLINE\r\n/\r\n")
                                : QString()) +
               QStringLiteral("DROP ROLLBACK SEGMENT ");
    if (objectType == ttOutline)
        return QStringLiteral("DROP ") + (m_outlineTemporary ? QStringLiteral("PRIVATE ") : QString()) +
               QStringLiteral("OUTLINE ");
    return TDeprecated::DropStatementHead(*this, objectType, owner, name, m_policyObjectName, m_policyGroupName);
}

QString TObjectDDL::MakeDropStatement(TObjectType objectType, const QString& owner, const QString& name,
                                      QStringList* lines)
{
    if (!m_migrateNodes && !m_prefs.ExtractDDLDrop)
        return {};
    return TDeprecated::BuildDropStatement(lines, *this, DropStatementHead(objectType, owner, name), objectType,
                                           owner, name, m_dbLink, m_policyObjectName, m_policyGroupName);
}

QString TObjectDDL::TargetParentObjectOwner(const QString& defaultName) const
{
    if (m_migrateNodes && !m_migrateNodes->TargetParentObjectOwner.isEmpty())
        return m_migrateNodes->TargetParentObjectOwner;
    return defaultName;
}

QString TObjectDDL::TargetParentObjectName(const QString& defaultName) const
{
    if (m_migrateNodes && !m_migrateNodes->TargetParentObjectName.isEmpty())
        return m_migrateNodes->TargetParentObjectName;
    return defaultName;
}

QString TObjectDDL::GetPolicyNameForSQL(const QString& policyName)
{
    return TStrUtils::AdjustSingleQoutesForWhere(policyName);
}

QString TObjectDDL::QuotedNameList(const QString& prefix, const QString& list)
{
    if (list.isEmpty())
        return {};
    QStringList out;
    for (const QString& field : list.split(QLatin1Char(',')))
        out << prefix + QLatin1Char('.') + QuoteOracleName(field.trimmed());
    return out.join(QStringLiteral(", "));
}

void TObjectDDL::AddParentTable(const QString& tableOwner, const QString& tableName, QStringList& lines, bool asked,
                                bool appendSlash, bool migrate)
{
    if (!asked || !m_prefs.ExtractDDLIncludeParentObjects)
        return;
    const ddlreaders::ReaderFn reader = ddlreaders::FindReader(ttTable);
    if (!reader)
        return;
    ObjectSwitch sw(*this, tableOwner, tableName, ttTable);
    ddlreaders::ReaderArgs args;
    args.lines = &lines;
    args.appendSlash = appendSlash;
    args.migrate = migrate;
    args.asParent = true;
    args.head = CreateStatementHead(ttTable, true);
    reader(*this, args);
}

std::unique_ptr<OracleQuery> TObjectDDL::NewQuery() const
{
    return m_session->NewQuery();
}

QString TObjectDDL::DictionaryView(const QString& view) const
{
    return QStringLiteral("SYS.") + m_sysViewPrefix + QLatin1Char('_') + view + SourceDBLinkTableSuffix();
}

bool TObjectDDL::OwnerIsLogonSchema(const QString& owner) const
{
    return m_session && m_dbLink.isEmpty() && owner == m_session->LogonUserSchemaName();
}

} // namespace tw
