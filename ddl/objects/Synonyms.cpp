#include "common/ObjectTypes.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

bool getsSynonyms(TObjectType kind, const QString& targetVersion)
{
    if (ObjectTypeInList(kind, {ttSynonym, ttTable, ttView, ttSequence, ttProcedure, ttFunction, ttPackage,
                                ttMaterializedView}))
        return true;
    // Synonyms of types came with 9.2.
    return targetVersion >= QLatin1String("9.2") && ObjectTypeInList(kind, {ttType, ttObjectType, ttCollectionType});
}

} // namespace

void TObjectDDL::AddSynonyms(TObjectType nativeObjectType, const QString& owner, const QString& name,
                             QStringList& lines, TMigrateNodes* parentMigrateNodes)
{
    if (!m_prefs.ExtractDDLSynonyms || !getsSynonyms(nativeObjectType, m_targetOracleVersion))
        return;
    TMigrateNodes* group =
        AddMigrateNodes(parentMigrateNodes, QStringLiteral("~*SYNONYMS*-"), {}, {}, {}, false, false);

    DDLWaitCursor cursor(m_changeCursor);
    auto q = NewQuery();
    q->SQL() << QStringLiteral("SELECT OWNER, SYNONYM_NAME, DB_LINK")
             << QStringLiteral("FROM SYS.") + m_sysViewPrefix + QStringLiteral("_SYNONYMS")
             << QStringLiteral("WHERE TABLE_OWNER = :TABLE_OWNER AND")
             << QStringLiteral("(OWNER <> :TABLE_OWNER OR SYNONYM_NAME <> :TABLE_NAME) AND")
             << QStringLiteral("TABLE_NAME = :TABLE_NAME") << QStringLiteral("ORDER BY 1, 2");
    q->DeclareVariable(QStringLiteral("TABLE_OWNER"), OracleVarType::String);
    q->DeclareVariable(QStringLiteral("TABLE_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("TABLE_OWNER"), owner);
    q->SetVariable(QStringLiteral("TABLE_NAME"), name);
    q->Execute();

    const bool migrate = MigrateMode();
    const bool schemaName = m_prefs.ExtractDDLSchemaName;
    const QString quotedOwner = QuoteOracleName(owner);
    const QString target = owner == QLatin1String("PUBLIC") ? QStringLiteral("\"PUBLIC\"")
                           : quotedOwner == m_objectOwner  ? ObjectOwner()
                                                           : quotedOwner;
    bool first = true;
    for (; !q->Eof(); q->Next()) {
        const QString rowOwner = q->FieldAsString(QStringLiteral("OWNER"));
        const QString synonym = q->FieldAsString(QStringLiteral("SYNONYM_NAME"));
        const QString link = q->FieldAsString(QStringLiteral("DB_LINK"));
        const QString synOwner = QuoteOracleName(rowOwner) == m_objectOwner ? ObjectOwner() : rowOwner;
        if (migrate && m_migrateNodes->BothDataBasesEqual && rowOwner != owner && rowOwner != QLatin1String("PUBLIC"))
            continue;
        const bool isPublic = synOwner == QLatin1String("PUBLIC");
        if (!migrate) {
            if (first)
                AddPrompt(ttSynonym, owner == m_objectOwner ? ObjectOwner() : owner, name, QString(), QString(),
                          &lines, TDDLAction::daCreateSynonym);
            first = false;
            if (!lines.isEmpty()) {
                const QString last = lines.last().trimmed();
                const QString upper = last.toUpper();
                if (last != QLatin1String("/") && !upper.startsWith(QLatin1String("PROMPT ")) &&
                    !upper.startsWith(QLatin1String("SPOOL ")))
                    AppendSlash(&lines, false);
            }
        }
        const QString statement =
            QStringLiteral("CREATE ") +
            (m_targetOracleVersion >= QLatin1String("9.2") ? QStringLiteral("OR REPLACE ") : QString()) +
            (isPublic ? QStringLiteral("PUBLIC ") : QString()) + QStringLiteral("SYNONYM ") +
            (schemaName && !isPublic ? QuoteOracleName(synOwner) + QLatin1Char('.') : QString()) +
            QuoteOracleName(synonym) + QStringLiteral(" FOR ") +
            (schemaName ? target + QLatin1Char('.') : QString()) + QuoteOracleName(name) +
            (link.isEmpty() ? QString() : QLatin1Char('@') + link);
        if (!migrate) {
            lines << statement;
            AppendSlash(&lines, false);
        }
        AddMigrateNode(group, synonym, synOwner, link, statement, true, false);
    }
}

} // namespace tw
