#pragma once
// Analysis snapshots: after a run, a fixed set of figures of one script or of
// the whole project with the run's review findings counted by four
// groupings, for the analysis history and the quality trend.
#include "analysis/TechnicalDebt.h"
#include "review/rules/RuleTypes.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QString>

namespace tw {

class TAnalysisDatabase;
class TASQLite3Query;
struct TOptionRec;


struct TCRGroup {
    QString Title;
    int TotalRulesNumber = 0;
    int EnabledRulesNumber = 0;
    int ViolatedRules = 0;
    int Violations = 0;
};

struct TCRGroupSet {
    QList<TCRGroup> Items;
    QString GroupFieldName;
    int ID = 0;
    int TotalViolations() const;
};

class TCustomAnalysisSnapshot {
public:
    struct TDiagrams {
        int CRUDs = 0, Flowcharts = 0, CallTrees = 0;
    };
    struct TSourceCodeIssues {
        int Errors = 0, Autofixes = 0;
    };
    struct TComplexityMetrics {
        int CyclomaticComplexity = 0, MaintainabilityIndex = 0, HalsteadVolume = 0, InterfaceComplexity = 0;
    };
    struct TCodeMetrics {
        int LOC = 0, CommentLines = 0, BlankLines = 0, PseudocodeLines = 0, FlaggedMetricCount = 0,
            SubprogramCount = 0;
        TComplexityMetrics ComplexityMetrixPerSubprogram, AvgComplexityMetrixPerMethod, AvgComplexityMetrixPerClass,
            AvgComplexityMetrixPerScript;
    };
    struct TDuplicates {
        int LOC = 0, Blocks = 0, Scripts = 0;
    };
    struct TCodeReview {
        TCodeReview();
        QMap<TCRRulePropertyType, TCRGroupSet> Items;
        int TotalViolations = 0;
        int SuppressedViolations = 0;
        void Clear();
        TCRGroupSet& Objectives() { return Items[TCRRulePropertyType::Objective]; }
        TCRGroupSet& CodeElements() { return Items[TCRRulePropertyType::CodeElement]; }
        TCRGroupSet& Severities() { return Items[TCRRulePropertyType::Severity]; }
        TCRGroupSet& Packages() { return Items[TCRRulePropertyType::Package]; }
    };

    explicit TCustomAnalysisSnapshot(const TOptionRec& AOptions);
    virtual ~TCustomAnalysisSnapshot() = default;

    int ProjectID = 0;
    int CRBookletID = 0;
    int SnapshotId = 0;
    TDiagrams Diagrams;
    TSourceCodeIssues SourceCodeIssues;
    TCodeMetrics CodeMetrics;
    TDuplicates Duplicates;
    TCodeReview CodeReview;
    TTechnicalDebt TechnicalDebt;
    TAnalysisDatabase* AnalysisDatabase = nullptr;

    virtual void Collect(TAnalysisDatabase& AAnalysisDatabase);
    virtual void SaveSnapshot();
    void Clear();

protected:
    // The collecting statements repeat for every script: kept prepared.
    virtual bool KeepPrepared() const { return false; }
    virtual void BindParams(TASQLite3Query& q) = 0;
    virtual void SetInsertParams(TASQLite3Query& q);
    virtual QString CRUDCountSQL() const = 0;
    virtual QString FlowchartCountSQL() const = 0;
    virtual QString CallTreeCountSQL() const = 0;
    virtual QString ErrorsCountSQL() const = 0;
    virtual QString AutofixesCountSQL() const = 0;
    virtual QString GroupsSQL(const QString& AGroupFieldName) const = 0;
    // The findings per rule (RULE_GUID, the count of those not suppressed, the
    // count of the suppressed ones): GroupsSQL groups the first count.
    virtual QString RuleViolationsSQL() const = 0;
    virtual QString GroupRowPrefix() const = 0;
    virtual QString MetricSumsSQL() const = 0;
    virtual QString FlaggedMetricsSQL() const = 0;
    virtual QString MethodAveragesSQL() const = 0;
    virtual QString ClassAveragesSQL() const = 0;
    virtual QString ClassMetricRowsSQL() const = 0;
    virtual QString SubprogramAveragesSQL() const = 0;
    virtual QString InsertSnapshotSQL() const = 0;
    virtual QString DeleteGroupsSQL() const = 0;
    virtual QString InsertGroupsSQL() const = 0;
    virtual QString NextSnapshotNoSQL() const = 0;
    virtual void CollectCodeMetrics();
    virtual void CollectDuplicates();

    void CollectDiagrams();
    void CollectSourceCodeIssues();
    void CollectCodeReview();
    int QueryInt(const QString& sql, int ADefault);
    // A decimal figure read as text, rounded half to even.
    static int DecimalFigure(const TASQLite3Query& q, const QString& AField);
    // Runs after the snapshot row is written, before the group rows.
    virtual void AfterSnapshotRow() {}
    qint64 ElapsedMs() const { return FTimer.isValid() ? FTimer.elapsed() : 0; }

    const TOptionRec& FOptions;
    QElapsedTimer FTimer;
};

class TScriptAnalysisSnapshot : public TCustomAnalysisSnapshot {
public:
    using TCustomAnalysisSnapshot::TCustomAnalysisSnapshot;
    int CodeId = 0;
    bool Aggr = false;
    QString ChildCodeIdList;

    void Collect(TAnalysisDatabase& AAnalysisDatabase) override;
    void SaveSnapshot() override;

protected:
    bool KeepPrepared() const override { return !Aggr; }
    void BindParams(TASQLite3Query& q) override;
    void SetInsertParams(TASQLite3Query& q) override;
    QString Cond() const;
    QString CondNumber() const;
    QString CRUDCountSQL() const override;
    QString FlowchartCountSQL() const override;
    QString CallTreeCountSQL() const override;
    QString ErrorsCountSQL() const override;
    QString AutofixesCountSQL() const override;
    QString GroupsSQL(const QString& AGroupFieldName) const override;
    QString RuleViolationsSQL() const override;
    QString GroupRowPrefix() const override;
    QString MetricSumsSQL() const override;
    QString FlaggedMetricsSQL() const override;
    QString MethodAveragesSQL() const override;
    QString ClassAveragesSQL() const override;
    QString ClassMetricRowsSQL() const override;
    QString SubprogramAveragesSQL() const override;
    QString InsertSnapshotSQL() const override;
    QString DeleteGroupsSQL() const override;
    QString InsertGroupsSQL() const override;
    QString NextSnapshotNoSQL() const override;
};

class TProjectAnalysisSnapshot : public TCustomAnalysisSnapshot {
public:
    using TCustomAnalysisSnapshot::TCustomAnalysisSnapshot;
    struct TProjectTotals {
        int Folders = 0, Scripts = 0, OK = 0, Error = 0, Skipped = 0, Other = 0;
    };
    QString AnalyzableItemTypes;
    QString AggrItemTypes;
    TProjectTotals ProjectTotals;
    // Decodes a stored status text to its code (the project tree's decoder);
    // by default the two leading digits.
    int (*StatusDecoder)(const QString&) = nullptr;

    void Collect(TAnalysisDatabase& AAnalysisDatabase) override;
    void SaveSnapshot() override;

protected:
    void AfterSnapshotRow() override;
    void BindParams(TASQLite3Query& q) override;
    void SetInsertParams(TASQLite3Query& q) override;
    void CollectCodeMetrics() override;
    QString CRUDCountSQL() const override;
    QString FlowchartCountSQL() const override;
    QString CallTreeCountSQL() const override;
    QString ErrorsCountSQL() const override;
    QString AutofixesCountSQL() const override;
    QString GroupsSQL(const QString& AGroupFieldName) const override;
    QString RuleViolationsSQL() const override;
    QString GroupRowPrefix() const override;
    QString MetricSumsSQL() const override;
    QString FlaggedMetricsSQL() const override;
    QString MethodAveragesSQL() const override;
    QString ClassAveragesSQL() const override;
    QString ClassMetricRowsSQL() const override;
    QString SubprogramAveragesSQL() const override;
    QString InsertSnapshotSQL() const override;
    QString DeleteGroupsSQL() const override;
    QString InsertGroupsSQL() const override;
    QString NextSnapshotNoSQL() const override;
};

} // namespace tw
