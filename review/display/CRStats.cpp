#include "review/display/CRStats.h"

#include "common/LangText.h"
#include "common/NonVisualTree.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "review/display/EntryTexts.h"

#include <algorithm>

namespace tw {

namespace {

char16_t foldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

bool isBlankOrControl(QChar c) { return c.unicode() <= 32; }

} // namespace

// ---- entries ---------------------------------------------------------------

TCRStats::TAlertStat* TCRStats::TAlertStat::AddSubAlert(ComPtr<ICRAlert> AAlert)
{
    SubAlerts.push_back(std::make_unique<TAlertStat>(std::move(AAlert), RuleStat));
    return SubAlerts.back().get();
}

QString TCRStats::TAlertStat::HTML()
{
    TCRStats* stats = RuleStat->Group->Stats;
    const int uid = Alert->ReadCodeTreeItemUID();
    const bool wrapper = bool(stats->ProjectTreeWrapper);
    return TCRStatTexts::AlertHTML(Alert.get(), RuleStat->Rule->ReadGUID(), stats->LinkTemplate, wrapper,
                                   wrapper ? stats->ProjectTreeWrapper->GetScriptName(uid) : QString(),
                                   wrapper ? stats->ProjectTreeWrapper->GetScriptFileName(uid) : QString());
}

QString TCRStats::TAlertStat::LineHint()
{
    const QString guid = RuleStat->Rule->ReadGUID();
    // The entry's line stands in only when comments need a hint to go under.
    const QString entry = Alert->ReadComments().isEmpty() ? QString() : HTML();
    return TCRStatTexts::AlertHint(Alert.get(), guid, ResolveRuleText(RuleStat->Rule->ReadTitle()), entry);
}

TCRStats::TAlertStat* TCRStats::TRuleStat::AddAlert(ComPtr<ICRAlert> AAlert)
{
    Alerts.push_back(std::make_unique<TAlertStat>(std::move(AAlert), this));
    return Alerts.back().get();
}

QString TCRStats::TRuleStat::HTML() { return QStringLiteral("<html>") + Rule->ReadHTMLTitle(); }

void TCRStats::TRuleGroupStat::RegisterRule(const ComPtr<ICRRuleDefinition>& ARule)
{
    ++TotalRuleCount;
    if (ARule->ReadEnabled())
        ++EnabledRuleCount;
    if (Stats->StatLevel == slGroupsRules)
        RulesStat[ARule->ReadGUID()] = std::make_unique<TRuleStat>(this, ARule);
}

void TCRStats::TRuleGroupStat::RegisterAlert(const ComPtr<ICRRuleDefinition>& ARule, const ComPtr<ICRAlert>& AAlert)
{
    if (Stats->StatLevel != slQuickGroupsByAlerts) {
        auto& slot = RulesStat[ARule->ReadGUID()];
        if (!slot) {
            slot = std::make_unique<TRuleStat>(this, ARule);
            ++RulesWithAlertsCount;
        }
        ++slot->AlertCount;
        if (AAlert->ReadSuppressed())
            ++SuppressedAlertsCount;
        if (Stats->StatLevel == slGroupsRulesAlerts) {
            TAlertStat* a = slot->AddAlert(AAlert);
            if (ComPtr<ICRAlertCollection> subs = AAlert->GetSubAlertsIntf()) {
                const int n = subs->ReadItemCount();
                for (int i = 0; i < n; ++i)
                    a->AddSubAlert(subs->GetAlert(i));
            }
        }
    }
    ++AlertCount;
}

QString TCRStats::TRuleGroupStat::HTML()
{
    TRuleGroupLine line;
    line.DisplayName = ResolveRuleText(DisplayName);
    line.EnabledRuleCount = EnabledRuleCount;
    line.TotalRuleCount = TotalRuleCount;
    line.RulesWithAlertsCount = RulesWithAlertsCount;
    line.SuppressedAlertsCount = SuppressedAlertsCount;
    return TCRStatTexts::GroupHTML(line);
}

int TCRStats::TRuleGroupStatComparer::Compare(const TRuleGroupStat* Left, const TRuleGroupStat* Right) const
{
    if (SortType == gstByViolations)
        return Right->AlertCount - Left->AlertCount;
    if (Left->GroupType == TCRRulePropertyType::Severity)
        return -CompareTextNoCase(Left->ID, Right->ID);
    return CompareTextNoCase(Left->DisplayName, Right->DisplayName);
}

// ---- statistics ------------------------------------------------------------

TCRStats::TCRStats() = default;

TCRStats::~TCRStats() { Clear(); }

void TCRStats::Clear()
{
    DisplayRuleGroupsStat.clear();
    RuleGroupsStat.clear();
    FilteredOutRuleGroupsStat.clear();
    HiddenGroupCount = 0;
    SuppressedAlertCount = 0;
}

int TCRStats::CompareTextNoCase(const QString& A, const QString& B)
{
    const qsizetype n = std::min(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = foldAscii(A[i].unicode()), b = foldAscii(B[i].unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

QString TCRStats::EmptyDisplayValuePlaceholder(const QString& ADisplayValue)
{
    if (std::all_of(ADisplayValue.begin(), ADisplayValue.end(), isBlankOrControl))
        return PickLangText(QStringLiteral("(Not specified)/(Не указан)/"));
    return ADisplayValue;
}

bool TCRStats::RulePasses(ICRRuleDefinition* ARule) const
{
    return !FilterByRuleGUID || FilterByRuleGUID->contains(ARule->ReadGUID());
}

TCRStats::TRuleGroupStat* TCRStats::AddRule(TRuleGroupDictionary& ADict, const ComPtr<ICRRuleDefinition>& ARule)
{
    const QString key = ARule->GetFieldValue(Grouping);
    auto& slot = ADict[key];
    if (!slot) {
        slot = std::make_unique<TRuleGroupStat>(this);
        slot->DisplayName = ARule->GetFieldDisplayValue(Grouping);
        slot->ID = key;
        slot->GroupType = Grouping;
    }
    if (StatLevel == slGroupsRules || StatLevel == slGroupsRulesAlerts)
        slot->RegisterRule(ARule);
    return slot.get();
}

void TCRStats::AddAlert(TRuleGroupDictionary& ADict, const ComPtr<ICRAlert>& AAlert)
{
    ComPtr<ICRRuleDefinition> rule = Rules ? Rules->GetRuleByGUID(AAlert->ReadRuleGUID()) : nullptr;
    if (!rule || !RulePasses(rule.get()))
        return;
    const QString key = rule->GetFieldValue(Grouping);
    auto it = ADict.find(key);
    TRuleGroupStat* group = it != ADict.end() ? it->second.get() : AddRule(ADict, rule);
    group->RegisterAlert(rule, AAlert);
}

void TCRStats::GatherStats()
{
    Clear();
    if (StatLevel != slQuickGroupsByAlerts && Rules) {
        ComPtr<ICRRuleDefinitionEnumerator> e = Rules->GetEnumerator();
        while (e->MoveNext()) {
            ComPtr<ICRRuleDefinition> rule = e->GetCurrent();
            if (rule && RulePasses(rule.get()))
                AddRule(RuleGroupsStat, rule);
        }
    }
    if (Alerts) {
        const bool wantSuppressed = ViolationActivityFilter == TViolationActivityFilter::ShowOnlySuppressed;
        ComPtr<ICRAlertEnumerator> e = Alerts->GetEnumerator();
        while (e->MoveNext()) {
            ComPtr<ICRAlert> alert = e->GetCurrent();
            if (!alert)
                continue;
            const bool suppressed = alert->ReadSuppressed();
            if (suppressed)
                ++SuppressedAlertCount;
            if (ViolationActivityFilter != TViolationActivityFilter::ShowAll && suppressed != wantSuppressed)
                AddAlert(FilteredOutRuleGroupsStat, alert);
            else
                AddAlert(RuleGroupsStat, alert);
        }
    }
    for (auto it = RuleGroupsStat.begin(); it != RuleGroupsStat.end();) {
        TRuleGroupStat* g = it->second.get();
        if ((HideGroupsWithoutActiveRules && g->EnabledRuleCount == 0) ||
            (HideGroupsWithoutAlerts && g->AlertCount == 0)) {
            ++HiddenGroupCount;
            it = RuleGroupsStat.erase(it);
            continue;
        }
        DisplayRuleGroupsStat.push_back(g);
        ++it;
    }
    std::stable_sort(DisplayRuleGroupsStat.begin(), DisplayRuleGroupsStat.end(),
                     [this](const TRuleGroupStat* l, const TRuleGroupStat* r) { return FComparer.Compare(l, r) < 0; });
}

// ---- the plain report tree -------------------------------------------------

QString TBackwardCompatCodeReviewLoader::RemoveHTMLWrapper(const QString& AText)
{
    if (!AText.startsWith(QLatin1String("<html>")))
        return AText;
    QString s = AText.mid(6);
    if (s.endsWith(QLatin1String("</html>")))
        s.chop(7);
    return s;
}

TObjAuxInfo* TBackwardCompatCodeReviewLoader::NewAuxInfo()
{
    FAuxInfos.push_back(std::make_unique<TObjAuxInfo>());
    return FAuxInfos.back().get();
}

void TBackwardCompatCodeReviewLoader::CopyToTree(TTree* ATree)
{
    for (TRuleGroupStat* g : DisplayRuleGroupsStat) {
        auto* gn = new TTree(ATree);
        const QString name = EmptyDisplayValuePlaceholder(ResolveRuleText(g->DisplayName));
        gn->SetText(HTMLNodeText ? RemoveHTMLWrapper(g->HTML()) : name);
        gn->ColumnText().add(name);
        gn->ColumnText().add(g->ID);
        for (auto& [guid, rs] : g->RulesStat) {
            auto* rn = new TTree(gn);
            const int ruleID = rs->Rule->ReadID();
            rn->SetText(HTMLNodeText ? rs->HTML() : RemoveHTMLWrapper(ResolveRuleText(rs->Rule->ReadTitle())));
            rn->SetName(rs->AlertCount > 0 ? QString::number(rs->AlertCount) : QString());
            TObjAuxInfo* info = NewAuxInfo();
            info->_ClusterID = 0;
            info->_ID = ruleID;
            rn->SetData(info);
            for (auto& a : rs->Alerts)
                CopyAlert(rn, a.get(), ruleID);
        }
    }
}

void TBackwardCompatCodeReviewLoader::CopyAlert(TTree* AParent, TAlertStat* AStat, int ARuleID)
{
    ICRAlert* alert = AStat->Alert.get();
    int line = 0;
    if (LineNumbersAllowed) {
        line = alert->GetFinalLineNo();
        if (line == -1 && alert->ReadToken() == QLatin1String("GLOBAL"))
            line = 0;
    }
    auto* n = new TTree(AParent);
    if (HTMLNodeText)
        n->SetText(RemoveHTMLWrapper(AStat->HTML()));
    else if (LinkTemplate.isEmpty())
        n->SetText(alert->ReadToken());
    else
        // The report's template takes the text first and the line second.
        n->SetText(rtl::Format(LinkTemplate, {alert->ReadToken(), line}));
    const QString hint = AStat->LineHint();
    if (alert->ReadValueIsSet() || !hint.isEmpty()) {
        n->ColumnText().add(QString::number(alert->ReadValue()));
        n->ColumnText().add(hint);
    }
    TObjAuxInfo* info = NewAuxInfo();
    info->_ClusterID = 0;
    info->_ID = ARuleID;
    info->LineNo = line;
    info->CharPos = LineNumbersAllowed ? alert->ReadCharPos() : 0;
    info->Leaf = AStat->SubAlerts.empty();
    n->SetData(info);
    for (auto& sub : AStat->SubAlerts)
        CopyAlert(n, sub.get(), ARuleID);
}

namespace {
class TProjectTreeWrapperIntf : public TInterfacedObject<IProjectTreeWrapper> {
public:
    explicit TProjectTreeWrapperIntf(TAnalysisDatabase::TProjectTreeWrapper* AWrapper) : FWrapper(AWrapper) {}
    QString GetScriptName(int ACodeID) override
    {
        return FWrapper ? FWrapper->GetScriptName(ACodeID) : QStringLiteral("<i>deleted script</i>");
    }
    QString GetScriptFileName(int ACodeID) override { return FWrapper ? FWrapper->GetScriptFileName(ACodeID) : QString(); }

private:
    TAnalysisDatabase::TProjectTreeWrapper* FWrapper;
};
} // namespace

ComPtr<IProjectTreeWrapper> ProjectTreeWrapperOf(TAnalysisDatabase* ADatabase)
{
    return MakeCom<IProjectTreeWrapper, TProjectTreeWrapperIntf>(ADatabase ? ADatabase->ProjectTreeWrapper() : nullptr);
}

} // namespace tw
