#pragma once
// Rule detail groups (group IDs to rule fields, display texts of group
// titles) and the few built-in rules the engine knows by GUID.
#include "app/ComBase.h"
#include "review/rules/RuleTypes.h"

namespace tw {

class TCRRuleDetailGroups {
public:
    TCRRuleDetailGroups() = delete;
    static TCRRulePropertyType GetGroupTypeByID(int AID);
    static QString ConvertInternalGroupTitle(TCRRulePropertyType ADetailType, const QString& ATitle);
};

class TBuiltinRuleGUID {
public:
    enum class TBasis { CodeReview, FlaggedMetric, NonFlaggedMetric, Comments };

    TBuiltinRuleGUID() = delete;
    static TBasis GetBasis(const QString& ARuleGUID);
    static TBasis GetBasis(const TGUID& ARuleGUID) { return GetBasis(ARuleGUID.ToString()); }
    static bool IsDisplayedInTheList(const QString& ARuleGUID);
    static bool IsDisplayedInTheList(const TGUID& ARuleGUID) { return IsDisplayedInTheList(ARuleGUID.ToString()); }

    // Rules other parts of the engine refer to.
    static constexpr const char* DuplicateCode = "{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}";
    static constexpr const char* NamingTemplate = "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}";
    static constexpr const char* PossibleTableMutation = "{0275B2D3-A9DA-450E-BA14-7837F531AD0C}";
    static constexpr const char* NestedComment = "{72DC0E82-D693-45B7-9065-F12F97B39623}";
};

} // namespace tw
