#include "ddl/PromptsAndDrops.h"

#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "oracle/DictionaryLookups.h"

namespace tw {

namespace {

QString P(const char* literal)
{
    return PickLangText(QString::fromUtf8(literal));
}

QString Q(const QString& name)
{
    return QuoteOracleName(name);
}

// Inside a quoted SQL literal.
QString lit(const QString& text)
{
    return TStrUtils::AdjustSingleQoutesForWhere(text);
}

QString typeWord(TObjectType kind, const QString& version)
{
    return ObjectTypeToOracleType(kind, version);
}

} // namespace

QString TDeprecated::GetPrompt(const TExtractDDLPreferencesRec& preferences, TObjectType objectType,
                               const QString& owner, const QString& name, const QString& tableOwner,
                               const QString& tableName, TDDLAction action, const QString& targetOracleVersion)
{
    if (!preferences.ExtractDDLPrompts)
        return {};
    const bool withOwner = preferences.ExtractDDLSchemaName && objectType != ttEdition;
    auto QN = [withOwner](const QString& o, const QString& n) {
        return QualifiedOracleName(o, n, withOwner && !o.isEmpty());
    };
    const QString tv = targetOracleVersion;
    const QString v73 = QStringLiteral("7.3");
    QStringList parts;
    switch (action) {
    case TDDLAction::daCreateObject:
        parts << P("Creating/Создание/") << typeWord(objectType, tv) << QN(owner, name);
        break;
    case TDDLAction::daCreateConstraint:
        parts << P("Creating Constraints/Создание правил целостности/") << P("on/для/") << typeWord(objectType, v73)
              << QN(owner, name);
        break;
    case TDDLAction::daCreateObjectComments:
        parts << P("Creating Comments/Создание комментарий/") << P("on/для/") << typeWord(objectType, v73)
              << QN(owner, name);
        break;
    case TDDLAction::daCreateObjectColComments:
        parts << P("Creating Comments for Columns/Создание комментарий к столбцам/") << P("on/для/")
              << typeWord(objectType, v73) << QN(owner, name);
        break;
    case TDDLAction::daCreateSynonym:
        parts << P("Creating/Создание/") << typeWord(objectType, v73) << P("on/для/") << QN(owner, name);
        break;
    case TDDLAction::daCreateIndex:
        parts << P("Creating Index/Создание индекса/") << QN(owner, name) << P("on/для/") << QN(tableOwner, tableName);
        break;
    case TDDLAction::daCreateTableIndexes:
        parts << P("Creating Indexes/Создание индексов/") << P("on/для/") << QN(tableOwner, tableName);
        break;
    case TDDLAction::daCreateTrigger:
        parts << P("Creating Trigger/Создание триггера/") << QN(owner, name) << P("on/для/")
              << QN(tableOwner, tableName);
        break;
    case TDDLAction::daCreateTableTriggers:
        parts << P("Creating Triggers/Создание триггеров/") << P("on/для/") << QN(tableOwner, tableName);
        break;
    case TDDLAction::daEnableObject:
        parts << P("Enabling/Включение/") << typeWord(objectType, tv) << P("on/для/") << QN(tableOwner, tableName);
        break;
    case TDDLAction::daDisableObject:
        parts << P("Disabling/Отключение/") << typeWord(objectType, tv) << P("on/для/")
              << QN(tableOwner, tableName);
        break;
    case TDDLAction::daAlter:
        parts << P("Altering/Изменение/") << typeWord(objectType, tv) << QN(owner, name);
        break;
    case TDDLAction::daDrop:
        parts << P("Dropping/Удаление/") << typeWord(objectType, tv) << QN(owner, name);
        break;
    case TDDLAction::daGrantObjectPrivs:
        parts << P("Granting Object Privileges/Выдача объектных привилегий/") << P("to/для/")
              << typeWord(objectType, tv) << QN(owner, name);
        break;
    case TDDLAction::daGrantSystemPrivs:
        parts << P("Granting System Privileges/Выдача системных привилегий/") << P("to/для/")
              << typeWord(objectType, v73) << QN(owner, name);
        break;
    case TDDLAction::daGrantRoleToRole:
        parts << P("Granting/Выдача/") << P("Role(s)/Рол(ь, ей)/") << Q(name) << P("to/для/")
              << P("Role(s)/Рол(и, ей)/");
        break;
    case TDDLAction::daGranteeRoleToRole:
        parts << P("Granting/Выдача/") << P("Role(s)/Рол(ь, ей)/") << P("to/для/") << Q(name);
        break;
    case TDDLAction::daGrantRoleToUser:
        parts << P("Granting/Выдача/") << P("Role(s)/Рол(ь, ей)/") << Q(name) << P("to/для/")
              << P("User(s)/Пользовател(я, ей)/");
        break;
    case TDDLAction::daRevoke:
        parts << P("Revoking Privileges/Отнятие привилегий/") << P("from/от/") << typeWord(objectType, tv)
              << QN(owner, name);
        break;
    }
    return QStringLiteral("PROMPT ") + parts.join(QLatin1Char(' '));
}

void TDeprecated::AddPrompt(QStringList* lines, const TExtractDDLPreferencesRec& preferences,
                            TObjectType objectType, const QString& owner, const QString& name,
                            const QString& tableOwner, const QString& tableName, TDDLAction action,
                            const QString& targetOracleVersion)
{
    const QString line =
        GetPrompt(preferences, objectType, owner, name, tableOwner, tableName, action, targetOracleVersion);
    if (!line.isEmpty() && lines)
        lines->append(line);
}

QString TDeprecated::DropStatementHead(ISimpleDDLExtractor& extractor, TObjectType objectType,
                                       const QString& owner, const QString& name,
                                       const QString& policyObjectName, const QString& policyGroupName)
{
    const QString tv = extractor.GetTargetOracleVersion();
    switch (objectType) {
    case ttUser:
        return QStringLiteral("DROP USER ");
    case ttTable:
        return QStringLiteral("DROP TABLE ");
    case ttView:
        return QStringLiteral("DROP VIEW ");
    case ttIndex:
    case ttIndexFunctionBased:
        return QStringLiteral("DROP INDEX ");
    case ttProcedure:
        return QStringLiteral("DROP PROCEDURE ");
    case ttFunction:
        return QStringLiteral("DROP FUNCTION ");
    case ttPackage:
        return QStringLiteral("DROP PACKAGE ");
    case ttPackageBody:
        return QStringLiteral("DROP PACKAGE BODY ");
    case ttSequence:
        return QStringLiteral("DROP SEQUENCE ");
    case ttTrigger:
        return QStringLiteral("DROP TRIGGER ");
    case ttLibrary:
        return QStringLiteral("DROP LIBRARY ");
    case ttPolicy:
        return QStringLiteral("SYS.DBMS_RLS.DROP_") +
               (policyGroupName != QLatin1String("SYS_DEFAULT") ? QStringLiteral("GROUPED_") : QString()) +
               QStringLiteral("POLICY");
    case ttContext:
        return QStringLiteral("DROP CONTEXT ");
    case ttDBARole:
    case ttSessionRole:
    case ttGrantedRole:
        return QStringLiteral("DROP ROLE ");
    case ttConstraint:
    case ttPrimaryKey:
    case ttUniqueKey:
    case ttForeignKey:
    case ttCheck: {
        const TConstraintInfo* info = extractor.GetConstraintInfo(owner, name);
        return QStringLiteral("ALTER ") + typeWord(info ? info->TableType : ttTable, QStringLiteral("7.3")) +
               QLatin1Char(' ');
    }
    case ttSynonym:
    case ttDBLink:
        return QStringLiteral("DROP");
    case ttType:
    case ttObjectType:
    case ttCollectionType:
        return QStringLiteral("DROP TYPE ");
    case ttObjectTypeBody:
        return QStringLiteral("DROP TYPE BODY ");
    case ttJob:
        return QStringLiteral("SYS.DBMS_JOB.REMOVE");
    case ttTablespace:
        return QStringLiteral("DROP TABLESPACE ");
    case ttJavaSource:
        return QStringLiteral("DROP JAVA SOURCE ");
    case ttJavaClass:
        return QStringLiteral("DROP JAVA CLASS ");
    case ttJavaResource:
        return QStringLiteral("DROP JAVA RESOURCE ");
    case ttCluster:
        return QStringLiteral("DROP CLUSTER ");
    case ttIndexType:
        return QStringLiteral("DROP INDEXTYPE ");
    case ttOperator:
        return QStringLiteral("DROP OPERATOR ");
    case ttDirectory:
        return QStringLiteral("DROP DIRECTORY ");
    case ttMaterializedView:
        return QStringLiteral("DROP MATERIALIZED VIEW ");
    case ttMaterializedViewLog:
        return QStringLiteral("DROP MATERIALIZED VIEW LOG ON ");
    case ttProfile:
        return QStringLiteral("DROP PROFILE ");
    case ttDimension:
        return QStringLiteral("DROP DIMENSION ");
    case ttQueue:
        return QStringLiteral("EXECUTE SYS.DBMS_AQADM.DROP_QUEUE ");
    case ttPolicyGroup:
        return QStringLiteral("SYS.DBMS_RLS.DELETE_POLICY_GROUP");
    case ttRefreshGroup:
        return QStringLiteral("EXECUTE SYS.DBMS_REFRESH.DESTROY ");
    case ttNewJob:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_JOB");
    case ttSchedule:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_SCHEDULE");
    case ttChain:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_CHAIN");
    case ttCredential:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_CREDENTIAL");
    case ttProgram:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_PROGRAM");
    case ttFileWatcher:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_FILE_WATCHER");
    case ttJobClass:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_JOB_CLASS");
    case ttWindow:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_WINDOW");
    case ttWindowGroup:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP") +
               (tv < QLatin1String("B.2") ? QStringLiteral("_WINDOW") : QString()) + QStringLiteral("_GROUP");
    case ttDestination:
        return QStringLiteral("SYS.DBMS_SCHEDULER.DROP_DATABASE_DESTINATION");
    case ttRule:
        return QStringLiteral("SYS.DBMS_RULE_ADM.DROP_RULE");
    case ttEvaluationContext:
        return QStringLiteral("SYS.DBMS_RULE_ADM.DROP_EVALUATION_CONTEXT");
    case ttRuleSet:
        return QStringLiteral("SYS.DBMS_RULE_ADM.DROP_RULE_SET");
    case ttSQLTranslationProfile:
        return QStringLiteral("SYS.DBMS_SQL_TRANSLATOR.DROP_PROFILE");
    case ttUnifiedAuditPolicy:
        return QStringLiteral("DROP AUDIT POLICY");
    case ttDataRedactionPolicy:
        return QStringLiteral("SYS.DBMS_REDACT.DROP_POLICY");
    case ttRestorePoint:
        return QStringLiteral("DROP RESTORE POINT");
    case ttFlashbackArchive:
        return QStringLiteral("DROP FLASHBACK ARCHIVE");
    case ttEdition:
        return QStringLiteral("DROP EDITION");
    default:
        // Rollback segments and outlines: the head needs the object (TObjectDDL).
        return {};
    }
}

QString TDeprecated::BuildDropStatement(QStringList* lines, ISimpleDDLExtractor& extractor, const QString& head,
                                        TObjectType objectType, const QString& owner, const QString& name,
                                        const QString& dbLink, const QString& policyObjectName,
                                        const QString& policyGroupName)
{
    const TExtractDDLPreferencesRec& prefs = *extractor.GetPreferences();
    const bool C = prefs.ExtractDDLDropCascade;
    const bool SN = prefs.ExtractDDLSchemaName;
    const QString tv = extractor.GetTargetOracleVersion();
    // Dictionary names are quoted as identifiers, also where the owner is written bare.
    const QString O = SN && !owner.isEmpty() ? Q(owner) + QLatin1Char('.') : QString();
    const QString FN = prefs.GetFullNativeObjectName(owner, name);
    const QString isPublic = owner == QLatin1String("PUBLIC") ? QStringLiteral(" PUBLIC ") : QStringLiteral(" ");
    auto tf = [](bool v) { return v ? QStringLiteral(", TRUE") : QStringLiteral(", FALSE"); };
    auto block = [&](const QString& args) {
        return QStringLiteral("BEGIN\r\n  ") + head + QStringLiteral("('") + lit(O + Q(name)) +
               QLatin1Char('\'') + args + QStringLiteral(");\r\nEND;");
    };
    QString stmt;
    switch (objectType) {
    case ttUser:
        stmt = head + Q(name) + (C ? QStringLiteral(" CASCADE") : QString());
        break;
    case ttTable:
        if (QueueTableExists(extractor.GetOracleSession(), extractor.GetOracleVersion(),
                             extractor.GetSysViewPrefix(), owner, name, dbLink))
            stmt = QStringLiteral("BEGIN\r\n  SYS.DBMS_AQADM.DROP_QUEUE_TABLE (QUEUE_TABLE => '") +
                   lit(O + Q(name)) + QStringLiteral("');\r\nEND;");
        else
            stmt = head + O + Q(name) + (C ? QStringLiteral(" CASCADE CONSTRAINTS") : QString());
        break;
    case ttView:
        stmt = head + O + Q(name) + (C ? QStringLiteral(" CASCADE CONSTRAINTS") : QString());
        break;
    case ttIndex:
    case ttIndexFunctionBased:
        stmt = head + O + Q(name) + (C && tv >= QLatin1String("8.1") ? QStringLiteral(" FORCE") : QString());
        break;
    case ttProcedure:
    case ttFunction:
    case ttPackage:
    case ttPackageBody:
    case ttSequence:
    case ttTrigger:
    case ttType:
    case ttObjectType:
    case ttCollectionType:
    case ttObjectTypeBody:
    case ttJavaSource:
    case ttJavaClass:
    case ttJavaResource:
        stmt = head + O + Q(name);
        break;
    case ttPolicy: {
        const bool grouped = policyGroupName != QLatin1String("SYS_DEFAULT");
        stmt = QStringLiteral("BEGIN\r\n  ") + head + QStringLiteral("('") + lit(Q(owner)) +
               QStringLiteral("', '") + lit(Q(policyObjectName)) + QStringLiteral("', '") +
               (grouped ? lit(Q(policyGroupName)) + QStringLiteral("', '") : QString()) + lit(Q(name)) +
               QStringLiteral("');\r\nEND;");
        break;
    }
    case ttContext:
    case ttDBARole:
    case ttSessionRole:
    case ttGrantedRole:
    case ttDirectory:
    case ttOutline:
    case ttRollbackSegment:
        stmt = head + Q(name);
        break;
    case ttConstraint:
    case ttPrimaryKey:
    case ttUniqueKey:
    case ttForeignKey:
    case ttCheck: {
        const TConstraintInfo* info = extractor.GetConstraintInfo(owner, name);
        stmt = head + prefs.GetFullNativeObjectName(info ? info->TableOwner : QString(),
                                                    info ? info->TableName : QString()) +
               QStringLiteral(" DROP CONSTRAINT ") + Q(name);
        break;
    }
    case ttSynonym:
        stmt = head + isPublic + QStringLiteral("SYNONYM ") +
               (owner != QLatin1String("PUBLIC") ? Q(owner) + QLatin1Char('.') : QString()) + Q(name) +
               (C && tv >= QLatin1String("9.2") ? QStringLiteral(" FORCE") : QString());
        break;
    case ttJob: {
        // The job number; anything else is written as a name.
        bool isNumber = false;
        name.toLongLong(&isNumber);
        stmt = QStringLiteral("BEGIN\r\n  ") + head + QLatin1Char('(') + (isNumber ? name : Q(name)) +
               QStringLiteral(");\r\nEND;");
        break;
    }
    case ttTablespace:
        stmt = head + Q(name);
        if (C)
            stmt += QStringLiteral(" INCLUDING CONTENTS") +
                    (tv >= QLatin1String("9.0") ? QStringLiteral(" AND DATAFILES") : QString()) +
                    QStringLiteral(" CASCADE CONSTRAINTS");
        break;
    case ttCluster:
        stmt = head + O + Q(name) + (C ? QStringLiteral(" INCLUDING TABLES CASCADE CONSTRAINTS") : QString());
        break;
    case ttDBLink:
        stmt = head + isPublic + QStringLiteral("DATABASE LINK ") + Q(name);
        break;
    case ttMaterializedView:
        stmt = head + O + Q(name) + (!C && tv >= QLatin1String("A.0") ? QStringLiteral(" PRESERVE TABLE") : QString());
        break;
    case ttProfile:
        stmt = head + Q(name) + (C ? QStringLiteral(" CASCADE") : QString());
        break;
    case ttQueue:
        stmt = QStringLiteral("BEGIN\r  SYS.DBMS_AQADM.STOP_QUEUE( queue_name => '") + lit(O + Q(name)) +
               QStringLiteral("');\r  SYS.DBMS_AQADM.DROP_QUEUE( queue_name => '") + lit(O + Q(name)) +
               QStringLiteral("');\rEND;");
        break;
    case ttPolicyGroup:
        stmt = QStringLiteral("BEGIN\r\n  ") + head + QStringLiteral("('") + lit(Q(owner)) +
               QStringLiteral("', '") + lit(Q(policyObjectName)) + QStringLiteral("', '") + lit(Q(name)) +
               QStringLiteral("');\r\nEND;");
        break;
    case ttRefreshGroup:
        stmt = QStringLiteral("BEGIN\r  SYS.DBMS_REFRESH.DESTROY( name => '") + lit(O + Q(name)) +
               QStringLiteral("' );\r  COMMIT;\rEND;");
        break;
    case ttNewJob: {
        QString args = tf(prefs.ExtractDDLSchedulerForce);
        if (tv >= QLatin1String("B.1"))
            args += tf(prefs.ExtractDDLSchedulerDefer) + QStringLiteral(", '") +
                    lit(prefs.ExtractDDLSchedulerCommitSemantics) + QLatin1Char('\'');
        stmt = block(args);
        break;
    }
    case ttSchedule:
    case ttChain:
    case ttCredential:
    case ttProgram:
    case ttFileWatcher:
    case ttJobClass:
    case ttWindow:
    case ttWindowGroup:
        stmt = block(tf(prefs.ExtractDDLSchedulerForce));
        break;
    case ttDestination:
        stmt = block(QString());
        break;
    case ttRule:
    case ttEvaluationContext:
        stmt = block(tf(prefs.ExtractDDLForceRule));
        break;
    case ttRuleSet:
        stmt = block(tf(prefs.ExtractDDLDeleteRule));
        break;
    case ttSQLTranslationProfile:
        stmt = block(prefs.ExtractDDLDeleteRule ? QStringLiteral(", TRUE") : QString());
        break;
    case ttUnifiedAuditPolicy:
    case ttRestorePoint:
    case ttFlashbackArchive:
        stmt = head + QLatin1Char(' ') + Q(name);
        break;
    case ttEdition:
        stmt = head + QLatin1Char(' ') + Q(name) + (C ? QStringLiteral(" CASCADE") : QString());
        break;
    case ttDataRedactionPolicy:
        stmt = QStringLiteral("BEGIN\r\n  ") + head + QStringLiteral("('") + lit(Q(policyGroupName)) +
               QStringLiteral("', '") + lit(Q(policyObjectName)) + QStringLiteral("', '") + lit(name) +
               QStringLiteral("');\r\nEND;");
        break;
    case ttResourcePlan:
        stmt = QStringLiteral("BEGIN\r  SYS.DBMS_RESOURCE_MANAGER.CLEAR_PENDING_AREA();\r  "
                              "SYS.DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA();\r  "
                              "SYS.DBMS_RESOURCE_MANAGER.DELETE_PLAN") +
               (C ? QStringLiteral("_CASCADE") : QString()) + QStringLiteral(" ('") + lit(name) +
               QStringLiteral("');\r  SYS.DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA();\rEND;");
        break;
    case ttConsumerGroup:
        stmt = QStringLiteral("BEGIN\r  SYS.DBMS_RESOURCE_MANAGER.CLEAR_PENDING_AREA();\r  "
                              "SYS.DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA();\r  "
                              "SYS.DBMS_RESOURCE_MANAGER.DELETE_CONSUMER_GROUP ('") +
               lit(name) + QStringLiteral("');\r  SYS.DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA();\rEND;");
        break;
    default:
        stmt = head + FN;
        break;
    }
    const QString prompt = GetPrompt(prefs, objectType, owner, name, QString(), QString(), TDDLAction::daDrop, tv);
    const QString text = prompt.isEmpty() ? stmt : prompt + QStringLiteral("\r\n") + stmt;
    if (lines) {
        AddTextLines(lines, text);
        lines->append(QStringLiteral("/"));
    }
    return text;
}

void TDeprecated::AddDropClause(QStringList* lines, ISimpleDDLExtractor& extractor, TObjectType objectType,
                                const QString& owner, const QString& name, const QString& dbLink)
{
    if (!extractor.GetPreferences()->ExtractDDLDrop)
        return;
    const QString head = DropStatementHead(extractor, objectType, owner, name, QString(), QString());
    BuildDropStatement(lines, extractor, head, objectType, owner, name, dbLink, QString(), QString());
}

} // namespace tw
