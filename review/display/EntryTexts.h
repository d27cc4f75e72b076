#pragma once
// Texts of the review result entries (group lines and finding lines in the
// result tree's HTML dialect) and the rule rationales script of HTML reports.
#include "review/findings/AlertInterfaces.h"
#include "review/rules/RuleInterfaces.h"

#include <QString>

namespace tw {

class TCRCustomRuleDefinitionCollection;

// The counts a group line shows.
struct TRuleGroupLine {
    QString DisplayName;
    int EnabledRuleCount = 0;
    int TotalRuleCount = 0;
    int RulesWithAlertsCount = 0;
    int SuppressedAlertsCount = 0;
};

class TCRStatTexts {
public:
    TCRStatTexts() = delete;
    static constexpr const char* DuplicatedCodeRuleGUID = "{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}";
    static constexpr const char* NamingConventionsRuleGUID = "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}";
    static bool IsLiteralRule(const QString& AGUID);

    static QString GroupHTML(const TRuleGroupLine& AGroup);
    // AScriptName / AScriptFileName: the project tree's names of an external script (empty without one).
    static QString AlertHTML(ICRAlert* AAlert, const QString& ARuleGUID, const QString& ALinkTemplate,
                             bool AHasProjectTreeWrapper = false, const QString& AScriptName = QString(),
                             const QString& AScriptFileName = QString());
    static QString NamingHint(const QString& AToken);
    // The pop-up hint of a finding; AEntryHTML stands in for an empty hint before the comments.
    static QString AlertHint(ICRAlert* AAlert, const QString& ARuleGUID, const QString& ARuleTitle,
                             const QString& AEntryHTML);
};

// Writes rationales_data.js: UTF-8, every value a fully escaped JavaScript string.
class TReportRationalesWriter {
public:
    TCRCustomRuleDefinitionCollection* Rules = nullptr; // not owned
    void WriteJson(const QString& AFilename);
    static QString Content(TCRCustomRuleDefinitionCollection* ARules);
    static QString JSString(const QString& AValue);
};

void WriteReportRationales(const QString& AFileName, TCRCustomRuleDefinitionCollection* ARules);

} // namespace tw
