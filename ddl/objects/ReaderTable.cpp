#include "ddl/objects/Readers.h"

namespace tw::ddlreaders {

const QList<ReaderRow>& ReaderTable()
{
    static const QList<ReaderRow> table{
        {{ttProcedure, ttFunction, ttCollectionType}, &ReadStoredUnit},
        {{ttPackage, ttType, ttObjectType}, &ReadStoredSpecification},
        {{ttPackageBody, ttObjectTypeBody}, &ReadStoredBody},
        {{ttColumn}, &ReadColumns},
        {{ttJavaSource}, &ReadJavaSourceKind},
        {{ttIndex, ttIndexFunctionBased}, &ReadIndexKind},
        {{ttDimension}, &ReadDimensionDDL},
        {{ttIndexType}, &ReadIndexTypeDDL},
        {{ttJobClass}, &ReadSchedulerJobClassDDL},
        {{ttCredential}, &ReadSchedulerCredentialDDL},
        {{ttProgram}, &ReadSchedulerProgramDDL},
        {{ttJob}, &ReadDBMSJobDDL},
        {{ttTable, ttRepositoryTable}, &ReadTableKind},
        {{ttTablespace}, &ReadTablespaceKind},
        {{ttUser}, &ReadUsers},
        {{ttDBARole, ttSessionRole, ttGrantedRole}, &ReadRoles},
        {{ttProfile}, &ReadProfiles},
        {{ttRollbackSegment}, &ReadRollbackSegments},
        {{ttFlashbackArchive}, &ReadFlashbackArchives},
        {{ttContext}, &ReadContexts},
        {{ttDirectory}, &ReadDirectories},
        {{ttMaterializedView}, &ReadMaterializedViews},
        {{ttMaterializedViewLog}, &ReadMaterializedViewLogs},
        {{ttRefreshGroup}, &ReadRefreshGroups},
        {{ttCluster}, &ReadClusters},
        {{ttSchedule}, &ReadSchedulerSchedules},
        {{ttFileWatcher}, &ReadSchedulerFileWatchers},
        {{ttDestination}, &ReadSchedulerDestinations},
        {{ttChain}, &ReadSchedulerChains},
        {{ttNewJob}, &ReadSchedulerJobs},
        {{ttUnifiedAuditPolicy}, &ReadUnifiedAuditPolicies},
        {{ttDataRedactionPolicy}, &ReadDataRedactionPolicies},
        {{ttPolicy}, &ReadPolicies},
        {{ttPolicyGroup}, &ReadPolicyGroups},
        {{ttOutline}, &ReadOutlines},
        {{ttSequence}, &ReadSequences},
        {{ttSynonym}, &ReadSynonymKind},
        {{ttDBLink}, &ReadDBLinks},
        {{ttLibrary}, &ReadLibraries},
        {{ttRestorePoint}, &ReadRestorePoints},
        {{ttEdition}, &ReadEditions},
        {{ttRule}, &ReadRules},
        {{ttRuleSet}, &ReadRuleSets},
        {{ttEvaluationContext}, &ReadEvaluationContexts},
        {{ttSQLTranslationProfile}, &ReadSQLTranslationProfiles},
        {{ttOperator}, &ReadOperators},
        {{ttWindow}, &ReadSchedulerWindows},
        {{ttWindowGroup}, &ReadSchedulerWindowGroups},
        {{ttQueue}, &ReadQueues},
        {{ttConsumerGroup}, &ReadConsumerGroupDDL},
        {{ttResourcePlan}, &ReadResourcePlans},
        {{ttView, ttRepositoryView}, &ReadViews},
        {{ttTrigger}, &ReadTriggers},
        {{ttConstraint, ttPrimaryKey, ttUniqueKey, ttForeignKey, ttCheck}, &ReadConstraints},
    };
    return table;
}

ReaderFn FindReader(TObjectType kind)
{
    for (const ReaderRow& row : ReaderTable())
        if (row.kinds.contains(kind))
            return row.read;
    return nullptr;
}

} // namespace tw::ddlreaders
