#pragma once
// Review statistics: rules and, optionally, findings grouped by one rule
// property, with the counts the result views, reports and dashboard show and
// the sorted list of groups to display. Every user keeps its own instance.
#include "review/findings/AlertInterfaces.h"
#include "review/rules/RuleInterfaces.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace tw {

class TTree;

enum class TViolationActivityFilter { ShowAll, ShowOnlyActive, ShowOnlySuppressed };

// The project tree as the finding texts see it: script names by code id.
class IProjectTreeWrapper : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{8F3A1C52-6B0E-4D7A-9E21-3C5B7D9A0F14}");
    virtual QString GetScriptName(int ACodeID) = 0;
    virtual QString GetScriptFileName(int ACodeID) = 0;

protected:
    ~IProjectTreeWrapper() = default;
};

class TCRStats {
public:
    enum TStatLevel { slGroups, slGroupsRules, slGroupsRulesAlerts, slQuickGroupsByAlerts };
    enum TStatGroupsSortType { gstByName, gstByViolations };

    class TRuleStat;
    class TRuleGroupStat;

    class TCustomStat {
    public:
        virtual ~TCustomStat() = default;
        int AlertCount = 0;
        virtual QString HTML() = 0;
        virtual QString LineHint() = 0;
    };

    class TAlertStat : public TCustomStat {
    public:
        TAlertStat(ComPtr<ICRAlert> AAlert, TRuleStat* ARuleStat) : Alert(std::move(AAlert)), RuleStat(ARuleStat) {}
        ComPtr<ICRAlert> Alert;
        TRuleStat* RuleStat; // not owned
        std::vector<std::unique_ptr<TAlertStat>> SubAlerts;
        TAlertStat* AddSubAlert(ComPtr<ICRAlert> AAlert);
        QString HTML() override;
        QString LineHint() override;
    };

    class TRuleStat : public TCustomStat {
    public:
        TRuleStat(TRuleGroupStat* AGroup, ComPtr<ICRRuleDefinition> ARule) : Group(AGroup), Rule(std::move(ARule)) {}
        TRuleGroupStat* Group; // not owned
        ComPtr<ICRRuleDefinition> Rule;
        std::vector<std::unique_ptr<TAlertStat>> Alerts;
        TAlertStat* AddAlert(ComPtr<ICRAlert> AAlert);
        QString HTML() override;
        QString LineHint() override { return QString(); }
    };

    class TRuleGroupStat : public TCustomStat {
    public:
        explicit TRuleGroupStat(TCRStats* AStats) : Stats(AStats) {}
        TCRStats* Stats; // not owned
        QString DisplayName;
        QString ID;
        int TotalRuleCount = 0;
        int EnabledRuleCount = 0;
        int RulesWithAlertsCount = 0;
        int SuppressedAlertsCount = 0;
        // Rule GUID text -> entry; the order is no promise to callers.
        std::map<QString, std::unique_ptr<TRuleStat>> RulesStat;
        TCRRulePropertyType GroupType = TCRRulePropertyType::Objective;
        void RegisterRule(const ComPtr<ICRRuleDefinition>& ARule);
        void RegisterAlert(const ComPtr<ICRRuleDefinition>& ARule, const ComPtr<ICRAlert>& AAlert);
        QString HTML() override;
        QString LineHint() override { return QString(); }
    };

    class TRuleGroupStatComparer {
    public:
        TStatGroupsSortType SortType = gstByName;
        int Compare(const TRuleGroupStat* Left, const TRuleGroupStat* Right) const;
    };

    using TRuleGroupDictionary = std::map<QString, std::unique_ptr<TRuleGroupStat>>;

    TCRStats();
    virtual ~TCRStats();
    TCRStats(const TCRStats&) = delete;
    TCRStats& operator=(const TCRStats&) = delete;

    TRuleGroupDictionary RuleGroupsStat;
    TRuleGroupDictionary FilteredOutRuleGroupsStat;
    std::vector<TRuleGroupStat*> DisplayRuleGroupsStat; // entries of RuleGroupsStat

    TCRRulePropertyType Grouping = TCRRulePropertyType::Objective;
    TStatGroupsSortType GroupsSortType() const { return FComparer.SortType; }
    void SetGroupsSortType(TStatGroupsSortType v) { FComparer.SortType = v; }
    TStatLevel StatLevel = slGroupsRulesAlerts;
    TViolationActivityFilter ViolationActivityFilter = TViolationActivityFilter::ShowOnlyActive;
    bool HideGroupsWithoutActiveRules = false;
    bool HideGroupsWithoutAlerts = false;

    ComPtr<ICRRuleDefinitionCollection> Rules;
    ComPtr<ICRAlertCollection> Alerts;             // may be unassigned
    const QStringList* FilterByRuleGUID = nullptr; // not owned, may be unassigned
    QString LinkTemplate;
    ComPtr<IProjectTreeWrapper> ProjectTreeWrapper; // may be unassigned

    int HiddenGroupCount = 0;
    int SuppressedAlertCount = 0;

    void Clear();
    void GatherStats();
    static QString EmptyDisplayValuePlaceholder(const QString& ADisplayValue);
    // ASCII letters folded, no locale; a prefix sorts first.
    static int CompareTextNoCase(const QString& A, const QString& B);

private:
    bool RulePasses(ICRRuleDefinition* ARule) const;
    TRuleGroupStat* AddRule(TRuleGroupDictionary& ADict, const ComPtr<ICRRuleDefinition>& ARule);
    void AddAlert(TRuleGroupDictionary& ADict, const ComPtr<ICRAlert>& AAlert);

    TRuleGroupStatComparer FComparer;
};

// The data object of report tree nodes.
struct TObjAuxInfo {
    int LineNo = 0;
    int CharPos = 0;
    bool Leaf = false;
    int _ClusterID = 0;
    int _ID = 0;
};

// Copies grouped review results into the plain tree of the HTML report.
class TBackwardCompatCodeReviewLoader : public TCRStats {
public:
    bool HTMLNodeText = false;
    bool LineNumbersAllowed = false;

    // Appends the groups, rules and findings of the last GatherStats under ATree.
    // The nodes' data objects belong to the loader until taken with TakeAuxInfos.
    void CopyToTree(TTree* ATree);
    std::vector<std::unique_ptr<TObjAuxInfo>> TakeAuxInfos() { return std::move(FAuxInfos); }

    static QString RemoveHTMLWrapper(const QString& AText);

private:
    void CopyAlert(TTree* AParent, TAlertStat* AStat, int ARuleID);
    TObjAuxInfo* NewAuxInfo();
    std::vector<std::unique_ptr<TObjAuxInfo>> FAuxInfos;
};

// The project database's script names behind the interface the statistics ask;
// the wrapper stays the database's (not owned).
class TAnalysisDatabase;
ComPtr<IProjectTreeWrapper> ProjectTreeWrapperOf(TAnalysisDatabase* ADatabase);

} // namespace tw
