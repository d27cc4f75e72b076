#pragma once
// The walk's review-engine interface over the real rule set and alert list.
// Header only: include it where the review library is linked (the analysis,
// twtool), never from the parse-tree library itself.
#include "plsql/tree/Analyser.h"
#include "review/findings/Alerts.h"
#include "review/rules/RuleXMLStorage.h"

#include <memory>
#include <vector>

namespace tw {

// The walk's view of a rule of the set: its GUID, whether it is on and how it fires.
inline bool FindWalkRule(TCustomAnalyzerCRRules* ARules, const QString& AGUIDText, TWalkRule& ARule)
{
    TCRCustomRuleDefinition* r = ARules ? ARules->FindByGUIDText(AGUIDText) : nullptr;
    if (!r)
        return false;
    ARule.GUID = r->GUID();
    ARule.Enabled = r->Enabled();
    switch (r->FireType()) {
    case TCRRuleFireType::Hardcoded: ARule.FireType = wrfHardcoded; break;
    case TCRRuleFireType::Plugin: ARule.FireType = wrfPlugin; break;
    default: ARule.FireType = wrfXPathExpression; break;
    }
    return true;
}

class TCRAlertWalkAdapter : public TWalkAlert {
public:
    explicit TCRAlertWalkAdapter(TCRAlert* AAlert) : FAlert(AAlert) {}
    void SetRuleGUID(const QString& AGUID) override { FAlert->RuleGUID = AGUID; }
    void SetLineNo(int ALineNo) override { FAlert->LineNo = ALineNo; }
    void SetCharPos(int ACharPos) override { FAlert->CharPos = ACharPos; }
    void SetToken(const QString& AToken) override { FAlert->Token = AToken; }
    void SetValue(int AValue) override { FAlert->SetValue(AValue); }
    void SetMinLimit(int AValue) override { FAlert->SetMinLimit(AValue); }
    void SetMaxLimit(int AValue) override { FAlert->SetMaxLimit(AValue); }
    void SetParserObjectForPositionAdjust(TDoubleListNode* ANode) override
    {
        FAlert->SetParserObjectForPositionAdjust(ANode);
    }
    void SetPostprocessingObject(TWalkAlertObject AWhich, const QString& AName, const QString& AType) override
    {
        TCRAlert::TPostprocessingData& p = FAlert->PostprocessingData();
        TCRAlert::TObjectDescriptor& d = AWhich == waoCurObject      ? p.CurObject()
                                         : AWhich == waoParameters   ? p.Parameters()
                                         : AWhich == waoParentObject ? p.ParentObject()
                                                                     : p.RootObject();
        d.Name = AName;
        d.Type = AType;
    }
    void SetOverloadIndex(int AIndex) override { FAlert->PostprocessingData().OverloadIndex = AIndex; }
    TCRAlert* Alert() const { return FAlert; }
    void SetAlert(TCRAlert* AAlert) { FAlert = AAlert; }

private:
    TCRAlert* FAlert;  // held by the collection
};

// Rules and alerts are the caller's and outlive the adapter's use.
class TReviewEngineWalkAdapter : public TCustomCodeReviewEngine {
public:
    TReviewEngineWalkAdapter(TCustomAnalyzerCRRules* ARules, TCRAlertCollection* AAlerts)
        : FRules(ARules), FAlerts(AAlerts)
    {
    }
    bool FindRule(const QString& AGUIDText, TWalkRule& ARule) override
    {
        return FindWalkRule(FRules, AGUIDText, ARule);
    }
    TWalkAlert* CreateAlert() override
    {
        if (!FAlerts)
            return nullptr;
        FAdapters.push_back(std::make_unique<TCRAlertWalkAdapter>(FAlerts->Add()));
        return FAdapters.back().get();
    }
    void ClearAlerts() override
    {
        FAdapters.clear();
        if (FAlerts)
            FAlerts->Clear();
    }
    void PrepareForAnalysis() override
    {
        FAdapters.clear();
        if (FRules)
            FRules->PrepareForAnalysis();
    }

private:
    TCustomAnalyzerCRRules* FRules;
    TCRAlertCollection* FAlerts;
    std::vector<std::unique_ptr<TCRAlertWalkAdapter>> FAdapters;
};

} // namespace tw
