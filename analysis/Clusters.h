#pragma once
// The seventeen statistics clusters: identifiers, titles, fixed groups, how
// each one computes its totals, and the operations of single clusters
// (overload numbering, built-in references, metric limit values).
#include "analysis/CodeArray.h"
#include "platform/rtl/Exception.h"

#include <functional>

namespace tw {

struct TOptionRec;

// A cluster whose groups are the fixed titles of its number (ClusterTopics).
class TFixedGroupsCluster : public TCodeArray {
public:
    TFixedGroupsCluster(TClusterManager* AManager, int AID, TClusterType AType);
    int GetID() const override { return FID; }
    QString GetAreaName() const override;

private:
    int FID;
};

class TDeclarations_Cluster : public TFixedGroupsCluster {
public:
    explicit TDeclarations_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 0, ctStructureView) {}
    void UpdateTotals() override { CountGroups(0, 9); }
};

class TDML_Cluster : public TFixedGroupsCluster {
public:
    explicit TDML_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 1, ctStructureView) {}
    void UpdateTotals() override { CountGroups(0, 11); }
};

class TCursor_Cluster : public TFixedGroupsCluster {
public:
    explicit TCursor_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 2, ctStructureView) {}
    void UpdateTotals() override { CountGroups(0, 7); } // 8 and 9 keep the walk's totals
};

class TFlowOfControl_Cluster : public TFixedGroupsCluster {
public:
    explicit TFlowOfControl_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 3, ctStructureView) {}
    void UpdateTotals() override;
    void SetLineMarks(rtl::StringList& CodeLines) override;
    void ClearItems() override;
    void ProcessFOCStack() { UpdateTotals(); }
    // The flow-of-control stack's deepest nestings and their lines (set by the walk).
    int MaxLoopNesting = 0;
    int MaxLoopNestingLine = 0;
    int MaxIfNesting = 0;
    int MaxIfNestingLine = 0;
};

class TProc_Cluster : public TFixedGroupsCluster {
public:
    explicit TProc_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 4, ctStructureView) {}
    void UpdateTotals() override;
};

class TException_Cluster : public TFixedGroupsCluster {
public:
    explicit TException_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 5, ctStructureView) {}
    void UpdateTotals() override { CountGroups(0, 25); }
};

class TDML_Cluster;
class TModule_Cluster : public TFixedGroupsCluster {
public:
    TModule_Cluster(TClusterManager* m, TCodeArray* ADMLCluster)
        : TFixedGroupsCluster(m, 6, ctStructureView), FDML(ADMLCluster) {}
    void UpdateTotals() override;

private:
    TCodeArray* FDML;
};

// Clusters 7 and 8: one group per referenced built-in name, made during analysis.
class TBuiltInObjects_Cluster : public TCodeArray {
public:
    TBuiltInObjects_Cluster(TClusterManager* m, int AID);
    int GetID() const override { return FID; }
    QString GetAreaName() const override;
    void UpdateTotals() override { CountGroups(0, GroupCount() - 1); }
    void ClearItems() override;
    void Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB) override;

private:
    int FID;
};
class TBuildInProcs_Cluster : public TBuiltInObjects_Cluster {
public:
    explicit TBuildInProcs_Cluster(TClusterManager* m) : TBuiltInObjects_Cluster(m, 7) {}
};
class TBuildInPkgs_Cluster : public TBuiltInObjects_Cluster {
public:
    explicit TBuildInPkgs_Cluster(TClusterManager* m) : TBuiltInObjects_Cluster(m, 8) {}
};

class TPackageSpec_Cluster : public TFixedGroupsCluster {
public:
    explicit TPackageSpec_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 9, ctStructureView) {}
    void UpdateTotals() override { CountGroups(0, 7); }
};

class TPackageBody_Cluster : public TFixedGroupsCluster {
public:
    explicit TPackageBody_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 10, ctStructureView) {}
    void UpdateTotals() override { CountGroups(0, 5); }
};

class TProcsBounds_Cluster : public TFixedGroupsCluster {
public:
    explicit TProcsBounds_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 11, ctStructureView) {}
    QList<TAnalysisCodeObj*> GetOverloadsByName(const QString& AParentObject, const QString& ASubprogram) const;
    void AssignOverloadIndex(TAnalysisCodeObj* AObj);
    static bool IsOverloadedSameScope(const TAnalysisCodeObj* AObj1, const TAnalysisCodeObj* AObj2);
};

class TProgramStructure_Cluster : public TFixedGroupsCluster {
public:
    explicit TProgramStructure_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 12, ctCodeReview) {}
};
class TReadability_Cluster : public TFixedGroupsCluster {
public:
    explicit TReadability_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 13, ctCodeReview) {}
};
class TMaintainability_Cluster : public TFixedGroupsCluster {
public:
    explicit TMaintainability_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 14, ctCodeReview) {}
};

// Clusters 1000 and 1001 write positions, no items or totals.
class TPseudocode_Cluster : public TFixedGroupsCluster {
public:
    explicit TPseudocode_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 1000, ctInternal) {}
    void Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB) override;
    void ClearItems() override;
    // Takes the entries' lines from their line marks and drops the marks: the
    // pseudocode is saved after the output list that owns the marks is freed.
    // A line that vanished from the output becomes -1 (no link).
    void FixLines(bool AFormattingDone);

private:
    bool FLinesFixed = false;
};
class TGraphCalls_Cluster : public TFixedGroupsCluster {
public:
    explicit TGraphCalls_Cluster(TClusterManager* m) : TFixedGroupsCluster(m, 1001, ctInternal) {}
    void Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB) override;
};

// The seventeen clusters of one analysis, created in their order and owned by
// the manager. (The program keeps one instance; tests make their own.)
struct TStatisticsClusters {
    TStatisticsClusters();
    TClusterManager ClusterManager;
    TDeclarations_Cluster* DeclarationsCluster;
    TDML_Cluster* DMLCluster;
    TCursor_Cluster* CursorCluster;
    TFlowOfControl_Cluster* FlowOfControlCluster;
    TProc_Cluster* ProcCluster;
    TException_Cluster* ExceptionCluster;
    TModule_Cluster* ModuleCluster;
    TBuildInProcs_Cluster* BuiltInProcsCluster;
    TBuildInPkgs_Cluster* BuiltInPkgsCluster;
    TPackageSpec_Cluster* PackageSpecCluster;
    TPackageBody_Cluster* PackageBodyCluster;
    TProcsBounds_Cluster* ProcsBoundsCluster;
    TProgramStructure_Cluster* ProgramStructureCluster;
    TReadability_Cluster* ReadabilityCluster;
    TMaintainability_Cluster* MaintainabilityCluster;
    TPseudocode_Cluster* PseudocodeCluster;
    TGraphCalls_Cluster* GraphCallsCluster;
};
// The program-wide set (created on first use, main thread).
TStatisticsClusters& StatisticsClusters();

// References to built-in packages and subprograms.
class TReferencesToBuiltinObjects {
public:
    // The declaration kind of a name local to the innermost subprogram
    // (dtUndefined without one); the walk installs it.
    using TLocalDeclLookup = std::function<int(const QString& AName)>;

    static TAnalysisCodeObj* CheckAndRegisterIdentifier(TStatisticsClusters& AClusters, const QString& AIdentifier,
                                                        TTokenPosition APos, const TOptionRec& AOptions,
                                                        const TLocalDeclLookup& ALocalDecl = {});
    static TAnalysisCodeObj* AddToCluster(const QString& AIdentifier, TTokenPosition APos, TCodeArray& ACluster);
    static QString RemoveSystemSchemaFromPackageName(const QString& AIdentifier);
    static void RawParse(TStatisticsClusters& AClusters, const QString& ARawCodeLine, TTokenPosition APos,
                         const TOptionRec& AOptions, const TLocalDeclLookup& ALocalDecl = {});
};

enum TRuleValueType { ltLimitMinValue, ltLimitMaxValue, ltStatValue };

// The limits of the metric-based review rules, and the (cluster, group) pairs
// whose totals are maxima rather than counts.
class TCodeReviewRuleLimitValues {
public:
    // True with the limit from the options for one of the nine metric-based
    // built-in rules; else False, 0 and ltStatValue.
    static bool GetCorrespondingMetricLimitValue(const QString& ARuleGUID, const TOptionRec& AOptions, int& AValue,
                                                 TRuleValueType& AValueType);
    static bool IsMetricsBasedRule(const QString& ARuleGUID, const TOptionRec& AOptions);
    static bool StructureCategoryHasMaxValue(int AClusterID, int AGroupID);
};

RTL_DECLARE_EXCEPTION(EGUIDConversionError, rtl::Exception);

// The seven built-in label rules with an automatic fix, each switched by an
// option of the profile. A GUID text that is not a GUID raises EGUIDConversionError.
bool IsAutofixRule(const QString& ARuleGUID);
bool GetRuleAutofixEnabled(const QString& ARuleGUID, const TOptionRec& AOptions);
void SetRuleAutofixEnabled(const QString& ARuleGUID, bool AValue, TOptionRec& AOptions);

} // namespace tw
