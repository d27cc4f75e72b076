#include "common/DDLText.h"
#include "common/LangText.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"

namespace tw {

namespace {

// Stored code whose text keeps the source owner in migrate mode.
bool isExemptKind(TObjectType kind)
{
    return ObjectTypeInList(kind, {ttFunction, ttProcedure, ttPackageBody, ttObjectTypeBody, ttTrigger});
}

bool isConstraintKind(TObjectType kind)
{
    return kind >= ttConstraint && kind <= ttCheck;
}

} // namespace

bool TObjectDDL::ReadDDL(QStringList& sourceList, const TWriteStatisticsDDL& writeStatistics,
                         const QString& sessionString, bool appendSlash, bool combineBodiesWithSpecs,
                         bool clearList, bool objectEnabled, const QString& policyObjectName,
                         const QString& policyGroupName, bool groupExtraction, bool extract, bool forceRaiseError)
{
    m_groupExtraction = groupExtraction;
    const bool allowed = !(m_objectType == ttUser && !m_hasDBARole);
    if (m_defaultExtract)
        m_prefs.ApplyDefaultExtractPreset(combineBodiesWithSpecs);
    m_objectEnabled = objectEnabled;
    if (clearList && !(m_externalParams && m_externalParams->UsedPriorityEngine))
        sourceList.clear();
    const qsizetype countBefore = sourceList.size();
    StartReading(&sourceList, *this, m_externalParams, sessionString, groupExtraction);
    const int firstLine = int(sourceList.size());
    TMakeup::AddSpool(&sourceList, m_prefs, true, m_objectName, groupExtraction);

    switch (m_objectType) {
    case ttPolicy:
    case ttPolicyGroup:
        m_policyObjectName = policyObjectName;
        m_policyGroupName = policyGroupName;
        if (m_objectType == ttPolicy && (m_policyObjectName.isEmpty() || m_policyGroupName.isEmpty()))
            ddlreaders::LookupPolicyNames(*this);
        break;
    case ttOutline:
        ddlreaders::DetectPrivateOutline(*this);
        break;
    case ttDataRedactionPolicy:
        if (m_policyObjectName.isEmpty())
            m_policyObjectName = policyObjectName;
        if (m_policyGroupName.isEmpty())
            m_policyGroupName = policyGroupName;
        break;
    default:
        if (isConstraintKind(m_objectType) && !m_constraintInfo.Read(*this, m_objectOwner, m_objectName))
            return false;
        break;
    }

    const bool ownerChanges = m_migrateNodes && !m_migrateNodes->CollectionType &&
                              (m_prefs.CodeStoredEditorShemaName || m_objectOwner != ObjectOwner());
    const QString newOwner = m_prefs.CodeStoredEditorShemaName ? ObjectOwner() : QString();
    if (allowed && !m_prefs.ExtractDDLCompareOobjectPrivilegesOnly) {
        const QString dropOwner = m_objectType == ttDirectory ? QString() : ObjectOwner();
        QString dropText = MakeDropStatement(m_objectType, dropOwner, m_objectName, &sourceList);
        if (ownerChanges)
            dropText = ReplaceSchemaInDDLText(dropText, m_objectOwner, newOwner, false);
        SetMigrateScript(dropText, TScriptType::Drop);
        if (const ddlreaders::ReaderFn reader = ddlreaders::FindReader(m_objectType)) {
            ddlreaders::ReaderArgs args;
            args.head = CreateStatementHead(m_objectType, true);
            args.lines = &sourceList;
            args.appendSlash = appendSlash;
            args.migrate = MigrateMode();
            args.extract = extract;
            args.forceRaiseError = forceRaiseError;
            args.combine = combineBodiesWithSpecs;
            reader(*this, args);
        }
    }
    if (ownerChanges && !isExemptKind(m_objectType))
        sourceList = SplitTextLines(
            ReplaceSchemaInDDLText(sourceList.join(QStringLiteral("\r\n")), m_objectOwner, newOwner, false));
    if (allowed) {
        AddGrants(m_objectType, m_objectOwner, m_objectName, sourceList, MigrateMode());
        AddSynonyms(m_objectType, m_objectOwner, m_objectName, sourceList, nullptr);
    } else {
        sourceList << QStringLiteral("-- ") + PickLangText(QStringLiteral("DDL is not available/DDL не доступен/"));
    }
    const bool result = sourceList.size() > countBefore;
    if (result && writeStatistics)
        writeStatistics(m_targetOracleVersion, m_objectOwner, m_objectName, m_objectType);
    TMakeup::AddSpool(&sourceList, m_prefs, false, m_objectName, groupExtraction);
    m_prefs.ChangeWordsCase(&sourceList, firstLine, int(sourceList.size()) - 1);
    return result;
}

} // namespace tw
