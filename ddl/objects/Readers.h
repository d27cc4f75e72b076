#pragma once
// The dispatch of the builtin engine: one reader per object kind, each in a
// file of its own in this folder, found through the table in
// ReaderTable.cpp. A new kind adds its file, declares its reader here and
// adds its row to the table.
#include "common/ObjectTypes.h"
#include "ddl/ObjectDDL.h"

#include <QString>
#include <QStringList>

namespace tw {

namespace ddlreaders {

struct ReaderArgs {
    QString head;            // CreateStatementHead of the kind
    QStringList* lines = nullptr;
    bool appendSlash = false;
    bool migrate = false;    // the object is read in migrate mode
    bool extract = true;     // a DDL extraction, not source for editing
    bool forceRaiseError = false;
    bool combine = false;    // specification and body together
    bool asParent = false;   // a table written as the parent of another object
};

using ReaderFn = void (*)(TObjectDDL& object, const ReaderArgs& args);

struct ReaderRow {
    QList<TObjectType> kinds;
    ReaderFn read;
};

const QList<ReaderRow>& ReaderTable();
// Null for a kind the table does not list.
ReaderFn FindReader(TObjectType kind);

// Stored program units (StoredSources.cpp).
void ReadStoredUnit(TObjectDDL& object, const ReaderArgs& args);
void ReadStoredSpecification(TObjectDDL& object, const ReaderArgs& args);
void ReadStoredBody(TObjectDDL& object, const ReaderArgs& args);
// Java sources (JavaSources.cpp).
void ReadJavaSourceKind(TObjectDDL& object, const ReaderArgs& args);
// Single columns (Columns.cpp): nothing is written.
void ReadColumns(TObjectDDL& object, const ReaderArgs& args);
// Indexes (Indexes.cpp). Without lines only compare nodes are made; the
// index is written once per run.
void ReadIndexDDL(TObjectDDL& object, const QString& indexOwner, const QString& indexName, QStringList* lines,
                  bool appendSlash, TMigrateNodes* parentMigrateNodes, const TObjectDDL::TSimpleProc& beforeExtract);
void ReadIndexKind(TObjectDDL& object, const ReaderArgs& args);
// Dimensions, indextypes, scheduler objects, DBMS_JOB jobs.
void ReadDimensionDDL(TObjectDDL& object, const ReaderArgs& args);
void ReadIndexTypeDDL(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerJobClassDDL(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerCredentialDDL(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerProgramDDL(TObjectDDL& object, const ReaderArgs& args);
void ReadDBMSJobDDL(TObjectDDL& object, const ReaderArgs& args);
// Tables (Tables.cpp; the shared table parts are in TableParts.h).
void ReadTableKind(TObjectDDL& object, const ReaderArgs& args);

// Tablespaces (Tablespaces.cpp); the flashback archive reader writes its tablespaces first.
void ReadTablespaceDDL(TObjectDDL& object, QStringList* lines, bool appendSlash, bool migrate);
void ReadTablespaceKind(TObjectDDL& object, const ReaderArgs& args);
// An ASM file name ("+DATA/DB1/DATAFILE/users.259.1047634153") as its disk group, others unchanged.
QString TablespaceDiskGroupOfManagedFile(const QString& fileName);
// Users and roles (Users.cpp), profiles and rollback segments (Profiles.cpp),
// flashback archives (FlashbackArchives.cpp), contexts and directories (Contexts.cpp).
void ReadUsers(TObjectDDL& object, const ReaderArgs& args);
void ReadRoles(TObjectDDL& object, const ReaderArgs& args);
void ReadProfiles(TObjectDDL& object, const ReaderArgs& args);
// A limit with the session's numeric characters as ".", a leading one after "0".
QString ProfileNormalizeNumber(const QString& limit, const QString& numericCharacters);
void ReadRollbackSegments(TObjectDDL& object, const ReaderArgs& args);
void ReadFlashbackArchives(TObjectDDL& object, const ReaderArgs& args);
QString FlashbackQuotaSizeComment(const QString& quotaMegabytes);
QString FlashbackRetentionComment(int days);
void ReadContexts(TObjectDDL& object, const ReaderArgs& args);
void ReadDirectories(TObjectDDL& object, const ReaderArgs& args);
// Materialized views and their logs (MaterializedViews.cpp, MaterializedViewLogs.cpp),
// refresh groups (RefreshGroups.cpp) and clusters (Clusters.cpp).
void ReadMaterializedViews(TObjectDDL& object, const ReaderArgs& args);
void ReadMaterializedViewLogs(TObjectDDL& object, const ReaderArgs& args);
void ReadRefreshGroups(TObjectDDL& object, const ReaderArgs& args);
void ReadClusters(TObjectDDL& object, const ReaderArgs& args);
// A byte count as its largest exact power-of-1024 unit ("8192" gives "8K",
// "1536" stays); other texts ("UNLIMITED") come back trimmed.
QString ClusterSizeText(const QString& text);
// Scheduler schedules, file watchers and destinations (SchedulerSchedules.cpp), chains
// (SchedulerChains.cpp), windows and window groups (SchedulerWindows.cpp), queues
// (Queues.cpp), consumer groups and resource plans (ResourceManager.cpp; these two leave
// Oracle errors to their callers).
void ReadSchedulerSchedules(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerFileWatchers(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerDestinations(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerChains(TObjectDDL& object, const ReaderArgs& args);
// Scheduler jobs (SchedulerJobs.cpp), unified audit policies (AuditPolicies.cpp).
void ReadSchedulerJobs(TObjectDDL& object, const ReaderArgs& args);
void ReadUnifiedAuditPolicies(TObjectDDL& object, const ReaderArgs& args);
// Redaction and row-level security policies, policy groups, stored outlines (Policies.cpp).
void ReadDataRedactionPolicies(TObjectDDL& object, const ReaderArgs& args);
void ReadPolicies(TObjectDDL& object, const ReaderArgs& args);
void ReadPolicyGroups(TObjectDDL& object, const ReaderArgs& args);
void ReadOutlines(TObjectDDL& object, const ReaderArgs& args);
// Fills a missing protected object or group of a row-level security policy.
void LookupPolicyNames(TObjectDDL& object);
// Whether the outline is a private one (read from the outline table).
void DetectPrivateOutline(TObjectDDL& object);
// Sequences, synonyms, database links, libraries, restore points, editions (SchemaObjects.cpp).
void ReadSequences(TObjectDDL& object, const ReaderArgs& args);
void ReadSynonymKind(TObjectDDL& object, const ReaderArgs& args);
void ReadDBLinks(TObjectDDL& object, const ReaderArgs& args);
void ReadLibraries(TObjectDDL& object, const ReaderArgs& args);
void ReadRestorePoints(TObjectDDL& object, const ReaderArgs& args);
void ReadEditions(TObjectDDL& object, const ReaderArgs& args);
// Rules, rule sets, evaluation contexts, SQL translation profiles, operators (RuleObjects.cpp).
void ReadRules(TObjectDDL& object, const ReaderArgs& args);
void ReadRuleSets(TObjectDDL& object, const ReaderArgs& args);
void ReadEvaluationContexts(TObjectDDL& object, const ReaderArgs& args);
void ReadSQLTranslationProfiles(TObjectDDL& object, const ReaderArgs& args);
void ReadOperators(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerWindows(TObjectDDL& object, const ReaderArgs& args);
void ReadSchedulerWindowGroups(TObjectDDL& object, const ReaderArgs& args);
void ReadQueues(TObjectDDL& object, const ReaderArgs& args);
void ReadConsumerGroupDDL(TObjectDDL& object, const ReaderArgs& args);
void ReadResourcePlans(TObjectDDL& object, const ReaderArgs& args);
// Views (Views.cpp), single triggers (Triggers.cpp) and single constraints (Constraints.cpp).
void ReadViews(TObjectDDL& object, const ReaderArgs& args);
void ReadTriggers(TObjectDDL& object, const ReaderArgs& args);
void ReadConstraints(TObjectDDL& object, const ReaderArgs& args);

} // namespace ddlreaders
} // namespace tw
