#pragma once
// Rule booklets: the rule set an analysis used, kept in the project database
// (one CR_Booklet row per distinct rule set, one CR_BookletRules row per
// rule) so that stored findings are read back with their rules as they were.
#include "review/rules/CustomRules.h"

namespace tw {

class TASQLite3DB;

class TCRBookletHelper {
public:
    virtual ~TCRBookletHelper() = default;
    virtual QString GUID() const = 0;
    virtual void AssignFromDefinitions(const TCRCustomRuleDefinitionCollection& ARuleDefinitions) = 0;
    virtual void CopyToDefinitions(TCRCustomRuleDefinitionCollection& ARuleDefinitions) = 0;
};

class TCRBookletDBHelper : public TCRBookletHelper {
public:
    TCRBookletDBHelper();

    int ID = -1;
    TASQLite3DB* DB = nullptr; // set by the owner before use

    QString GUID() const override { return FGUID; }
    // Finds the booklet of this rule set (by GUID and hash) or registers it.
    // Runs inside the project database's open transaction.
    void AssignFromDefinitions(const TCRCustomRuleDefinitionCollection& ARuleDefinitions) override;
    // Replaces the collection's rules by the rules of booklet ID.
    void CopyToDefinitions(TCRCustomRuleDefinitionCollection& ARuleDefinitions) override;

private:
    TASQLite3DB& db() const;
    QString FGUID;
};

} // namespace tw
