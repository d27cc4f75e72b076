#include "ddl/MetadataExtractor.h"

#include "ddl/DDLHelpers.h"
#include "oracle/OracleSession.h"
#include "oracle/SessionProcs.h"

namespace tw {

namespace {

std::unique_ptr<TCustomDDLExtractor> createMetadata(const TExtractDDLPreferencesRec& prefs, OracleSession* session,
                                                    const QString& sessionString, const QString& prefix)
{
    return std::make_unique<TMetadataDDLExtractor>(prefs, session, sessionString, prefix);
}

} // namespace

const TClassParams& TMetadataDDLExtractor::StaticClassParams()
{
    static const TClassParams p{
        true,
        {ttTable, ttView, ttProcedure, ttFunction, ttPackage, ttPackageBody, ttType, ttObjectTypeBody, ttTrigger,
         ttIndex, ttConstraint, ttSequence, ttCluster, ttMaterializedView, ttMaterializedViewLog, ttIndexType,
         ttOperator, ttDimension, ttOutline, ttLibrary, ttDBLink, ttSynonym, ttGrantedRole, ttDBARole, ttUser,
         ttProfile, ttDirectory, ttContext, ttTablespace, ttRollbackSegment, ttUnifiedAuditPolicy}};
    return p;
}

TCustomDDLExtractorClass TMetadataDDLExtractor::Class()
{
    return {TExtractDDLEngineKind::Metadata, &StaticClassParams(), &createMetadata};
}

QString TMetadataDDLExtractor::MetadataObjectType(TObjectType nativeObjectType, TObjectType objectType)
{
    if (ObjectTypeInList(nativeObjectType, {ttForeignKey, ttDependenceForeignKey, ttReferenceForeignKey}))
        return QStringLiteral("REF_CONSTRAINT");
    if (objectType == ttDBLink)
        return QStringLiteral("DB_LINK");
    if (objectType == ttUnifiedAuditPolicy)
        return QStringLiteral("AUDIT_POLICY");
    QString t = ObjectTypeToOracleType(objectType, QStringLiteral("7.3"));
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return t;
}

bool TMetadataDDLExtractor::DoReadDDL(QStringList& lines, TObjectType nativeObjectType, TObjectType objectType,
                                      const QString& objectName, const QString& objectOwner, const QString& dbLink)
{
    const QString type = MetadataObjectType(nativeObjectType, objectType);
    QString owner = objectOwner;
    if (objectType == ttOutline || IsSpecialDDLObjectType(objectType, m_session))
        owner.clear();
    if (!m_session)
        return false;
    DDLWaitCursor cursor(m_changeCursor);
    if (!m_externalParams || !m_externalParams->Metadata.TransformExecuted) {
        if (m_externalParams)
            m_externalParams->Metadata.TransformExecuted = true;
        QStringList block;
        if (m_preferences.Metadata.Transform.GetSQL(block, m_oracleVersion)) {
            auto q = m_session->NewQuery();
            q->SQL() = block;
            q->Execute();
        }
    }
    QString ddl;
    try {
        auto q = m_session->NewQuery();
        q->SQL() << QStringLiteral("select DBMS_METADATA.GET_DDL(:TYPE, :NAME") +
                        (owner.isEmpty() ? QString() : QStringLiteral(", :SCHEMA")) + QStringLiteral(") from DUAL");
        q->DeclareVariable(QStringLiteral("TYPE"), OracleVarType::String);
        q->SetVariable(QStringLiteral("TYPE"), type);
        q->DeclareVariable(QStringLiteral("NAME"), OracleVarType::String);
        q->SetVariable(QStringLiteral("NAME"), objectName);
        if (!owner.isEmpty()) {
            q->DeclareVariable(QStringLiteral("SCHEMA"), OracleVarType::String);
            q->SetVariable(QStringLiteral("SCHEMA"), owner);
        }
        q->Execute();
        if (!q->Eof())
            ddl = q->FieldAsString(0);
    } catch (const std::exception& e) {
        if (m_externalParams)
            m_externalParams->LastErrorMessage = QString::fromUtf8(e.what());
        TMakeup::TComment::AddException(lines, TExtractDDLEngineKind::Metadata, QString::fromUtf8(e.what()));
        if (m_raiseException)
            throw;
        return false;
    }
    QStringList ddlLines = SplitTextLines(ddl);
    while (!ddlLines.isEmpty() && ddlLines.first().trimmed().isEmpty())
        ddlLines.removeFirst();
    while (!ddlLines.isEmpty() && ddlLines.last().trimmed().isEmpty())
        ddlLines.removeLast();
    if (ddlLines.isEmpty())
        return false;
    qsizetype lead = 0;
    while (lead < ddlLines.first().size() && ddlLines.first().at(lead).isSpace())
        ++lead;
    ddlLines.first().remove(0, lead);
    const int mark = int(lines.size());
    TMakeup::AddSpool(&lines, m_preferences, true, objectName, m_groupExtraction);
    TMakeup::AddDropClause(&lines, *this, objectType, owner, objectName, dbLink);
    TMakeup::AddPrompt(&lines, *this, objectType, owner, objectName, QString(), QString(),
                       TDDLAction::daCreateObject, m_oracleVersion);
    lines << ddlLines;
    TMakeup::AddSlash(&lines);
    TMakeup::AddShowErrors(&lines, m_preferences, objectType);
    TMakeup::AddSpool(&lines, m_preferences, false, objectName, m_groupExtraction);
    m_preferences.ChangeWordsCase(&lines, mark, int(lines.size()) - 1);
    return true;
}

} // namespace tw
