#pragma once
// The small vocabularies every part of the code review speaks: rule packages,
// fire types, severities, the fields rules are grouped by and the modes of a
// rule collection. The enumerations are stored by ordinal in project
// databases and rule files: never reorder them.
#include "platform/rtl/DateTime.h"

#include <QString>

namespace rtl {
class StringList;
}

namespace tw {

enum class TCRRulePackage { Builtin, User, ExtPkg1, Undefined };
enum class TCRRuleFireType { XPathExpression, Plugin, Hardcoded, Undefined };
enum class TCRRulePropertyType { Objective, CodeElement, Severity, Package, Undefined };
enum class TCRCollectionFileMode { ProductionForceEncrypted, Production, EditBuiltins };

// 1 (trivial) .. 4 (critical); rules store it as a plain integer.
using TIssueSeverityValue = int;
// A colour as the user interface takes it: $00BBGGRR.
using TCRColor = quint32;

class TCRFireType {
public:
    TCRFireType() = delete;
    static QString Name(TCRRuleFireType AFireType);
    static QString DisplayName(TCRRuleFireType AFireType);
    static TCRRuleFireType ByName(const QString& AName);
};

class TCRPackage {
public:
    TCRPackage() = delete;
    static QString Name(TCRRulePackage APackage);
    static QString DisplayName(TCRRulePackage APackage);
    static TCRRulePackage ByName(const QString& AName);
    static TCRRulePackage ByDisplayName(const QString& ADisplayName);
};

class TIssueSeverity {
public:
    TIssueSeverity() = delete;
    static QString DisplayName(int ASeverity, bool ABuiltIn = false);
    static int ByName(const QString& ADisplayName);
    static TCRColor DisplayColor(int ASeverity);
    // Severities 4 down to 1, each with its value as the line's object.
    static void GetDisplayNamesList(rtl::StringList& AStrings);
    static int SeverityOfObject(const void* AObject) { return int(reinterpret_cast<quintptr>(AObject)); }
    static void SetUserDefinedName(int ASeverity, const QString& AUserName);
};

class TRulesCommon {
public:
    TRulesCommon() = delete;
    static QString BuiltinRulesFullFilename();
    // "yyyy-mm-dd hh:nn:ss"; anything that does not parse gives 0.
    static rtl::TDateTime ConvertToDate(const QString& AValue);
    static QString ConvertToString(rtl::TDateTime AValue);
    static bool IsPackageAvailable(TCRCollectionFileMode AFileMode, TCRRulePackage APackage);
    static constexpr const char* BuiltinRulesFileName = "BuiltinCodeReviewRules.xml";
};

// A rule text may hold both languages in the TAB form ("English\tРусский\t"),
// as the built-in rules file keeps them: the current language's part. Texts
// that do not end with a TAB are returned unchanged, so that a user's title
// holding "/" is never split.
QString ResolveRuleText(const QString& AText);

} // namespace tw
