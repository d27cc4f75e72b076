#pragma once
// TAnalysisDBUpdater: brings a project file of any earlier layout to schema
// version 42, one numbered step at a time, inside the project's open
// transaction. Step 24 moves old review findings into the booklet tables
// through the review engine, which is reached through an interface here.
#include "project/database/AnalysisDatabase.h"

#include <QString>
#include <functional>
#include <memory>

namespace tw {

RTL_DECLARE_EXCEPTION(EDBUpgradeError, EProjectDBError);

// One finding of the old statistics clusters 12 to 14, as the review engine
// receives it.
struct TLegacyFinding {
    QString RuleGUID;
    int LineNo = 0;
    bool HasCurObject = false;
    QString CurObjectName, CurObjectType;
    QString Token;
    bool ValueIsSet = false;
    int Value = 0;
    bool HasParentObject = false;
    QString ParentObjectName, ParentObjectType;
    bool HasRootObject = false;
    QString RootObjectName, RootObjectType;
    int OverloadIndex = 0; // set when above 0
    bool HasParameters = false;
    QString ParameterNames, ParameterTypes;
    bool MinLimitIsSet = false;
    int MinLimit = 0;
    bool MaxLimitIsSet = false;
    int MaxLimit = 0;
};

// The review engine's side of step 24.
class ILegacyFindingsMigration {
public:
    virtual ~ILegacyFindingsMigration() = default;
    // Gives the engine the database and prepares it for an analysis, which
    // registers the current rule booklet; returns the booklet's identifier.
    virtual qint64 Prepare(TAnalysisDatabase& db) = 0;
    // The GUID text of the rule whose legacy identifier is (cluster, group),
    // empty when there is none.
    virtual QString RuleGuidByLegacyId(int clusterId, int groupId) = 0;
    // The limit of a metric-based rule: true with the value and its kind
    // (0 minimum, 1 maximum).
    virtual bool MetricLimitValue(const QString& ruleGuid, int& value, int& kind) = 0;
    // Sets the current item and creates a finding for it.
    virtual void AddFinding(int codeId, const TLegacyFinding& finding) = 0;
    virtual int FindingCount() const = 0;
    // Saves the held findings to CR_Alerts and clears them.
    virtual void SaveAndClearFindings() = 0;
};

using TLegacyFindingsMigrationFactory = std::function<std::unique_ptr<ILegacyFindingsMigration>()>;
// Installed by the review engine; without one, a file that holds old findings
// cannot be upgraded past step 23 (the upgrade fails, nothing is lost).
void SetLegacyFindingsMigrationFactory(TLegacyFindingsMigrationFactory factory);

// The saved-password protection of database sources (the logon dialog's);
// step 2 re-stores old Base64 passwords with it. Without one they stay as they were.
using TPasswordProtector = std::function<QString(const QString& plainText)>;
void SetProjectPasswordProtector(TPasswordProtector protector);

class TAnalysisDBUpdater {
public:
    using TProgressNotify = std::function<void(int APercentDone)>;

    struct TClusterInfoRec {
        int ID;
        const char* Title;
        const char* FieldNameBase;
        int TotalRules;
    };
    static const TClusterInfoRec LegacyClusters[3];

    TAnalysisDatabase* AnalysisDatabase = nullptr;
    TProgressNotify OnProgressNotify;

    static bool UpdateDatabaseStructure(TAnalysisDatabase& db);
    static bool UpdateDatabaseStructureWithProgress(TAnalysisDatabase& db, const TProgressNotify& notify);

    // Runs every step above the file's version; true when the version rose.
    bool PerformUpdate() { return PerformUpdateUpTo(TAnalysisDatabase::CurrentSchemaVersion); }
    // The same, stopping after the step that produces version `lastVersion`.
    bool PerformUpdateUpTo(int lastVersion);

    // Indexes that only speed up the per-script look-ups of an analysis; made
    // when missing, without a new version (files stay readable as they were),
    // and left out on a file opened read-only.
    void EnsureLookupIndexes();

    // Planned progress units of the step that produces version v.
    static int StepWeight(int version);
    // Whether a numbered step exists (there are no steps 3-5 and 15-19).
    static bool StepExists(int version);

    bool ObjectExists(const QString& type, const QString& name);
    bool ColumnExists(const QString& table, const QString& column);

private:
    TASQLite3DB& db() { return AnalysisDatabase->_DB; }
    void exec(const QString& sql);
    qint64 scalar(const QString& sql);
    int readVersion();
    void planProgress(int version);
    void advance(int n = 1);
    void recordVersion(int v);
    template <class F> void guarded(F&& action);
    void addColumn(const QString& table, const QString& column, const QString& type);
    void createIndex(const QString& name, const QString& table, const QString& columns);
    void createTable(const QString& name, const QString& ddl);
    void upsertGroupTitle(int cluster, int group, const QString& title);
    void writeClusterTitles(int cluster, bool fresh);
    void refreshAllGroupTitles();

    // Runs the upgrade step to that version; false when the version has none.
    bool runStep(int version);
    void step1();
    void step2();
    void step6();
    void step7();
    void step8();
    void step9();
    void step10();
    void step11();
    void step12();
    void step13();
    void step14();
    void step20();
    void step21();
    void step22();
    void step23();
    void step24();
    void step25();
    void step26();
    void step27();
    void step28();
    void step29();
    void step30();
    void step31();
    void step32();
    void step33();
    void step34();
    void step35();
    void step36();
    void step37();
    void step38();
    void step39();
    void step40();
    void step41();
    void step42();
    void migrateLegacyFindings();
    void rebuildWithExplicitRowid(const QString& table);

    int m_version = 0;
    int m_done = 0;
    int m_total = 0;
    int m_lastPercent = -1;
};

} // namespace tw
