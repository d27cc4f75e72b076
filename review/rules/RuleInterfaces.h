#pragma once
// The reference-counted interfaces through which rules cross subsystem
// borders. Reads and enumerations hand out copies: a caller never changes a
// collection through what it gets, and only releases its references.
#include "app/ComBase.h"
#include "review/rules/RuleTypes.h"

namespace tw {

// A typed enumerator: MoveNext, then Current.
template <class T>
class ICREnumerator : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID{};
    virtual ComPtr<T> GetCurrent() = 0;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;

protected:
    ~ICREnumerator() = default;
};

class ICRRuleDefinition : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{466D9954-AFDD-4D17-9E6A-704179DDF69D}");

    virtual int ReadID() = 0;
    virtual QString ReadGUID() = 0;
    virtual TCRRulePackage ReadPackage() = 0;
    virtual QString ReadPackageDisplayName() = 0;
    virtual QString ReadPackageName() = 0;
    virtual rtl::TDateTime ReadCreatedTimestamp() = 0;
    virtual bool ReadEnabled() = 0;
    virtual void WriteEnabled(bool AValue) = 0;
    virtual QString ReadObjective() = 0;
    virtual void WriteObjective(const QString& AValue) = 0;
    virtual QString ReadCodeElement() = 0;
    virtual void WriteCodeElement(const QString& AValue) = 0;
    virtual int ReadSeverity() = 0;
    virtual void WriteSeverity(int AValue) = 0;
    virtual QString ReadSeverityDisplayName() = 0;
    virtual TCRRuleFireType ReadFireType() = 0;
    virtual void WriteFireType(TCRRuleFireType AValue) = 0;
    virtual QString ReadPluginFilePath() = 0;
    virtual void WritePluginFilePath(const QString& AValue) = 0;
    virtual QString ReadXPathExpression() = 0;
    virtual void WriteXPathExpression(const QString& AValue) = 0;
    virtual QString ReadTitle() = 0;
    virtual void WriteTitle(const QString& AValue) = 0;
    virtual QString ReadHTMLTitle() = 0;
    virtual QString ReadAdditionalInfo() = 0;
    virtual void WriteAdditionalInfo(const QString& AValue) = 0;
    virtual QString ReadDescription() = 0;
    virtual void WriteDescription(const QString& AValue) = 0;
    virtual QString ReadCodeSample() = 0;
    virtual void WriteCodeSample(const QString& AValue) = 0;
    virtual bool ReadUserModified() = 0;
    virtual bool ReadBuiltinRuleModified() = 0;
    virtual bool ReadBuiltin() = 0;
    virtual QString GetFieldValue(TCRRulePropertyType AField) = 0;
    virtual QString GetFieldDisplayValue(TCRRulePropertyType AField) = 0;
    virtual void SetFieldDisplayValue(TCRRulePropertyType AField, const QString& AValue) = 0;
    virtual QString HTMLDetails() = 0;
    virtual QString HTMLDescription() = 0;
    virtual bool IsDisplayedInTheList() = 0;

protected:
    ~ICRRuleDefinition() = default;
};

using ICRRuleDefinitionEnumerator = ICREnumerator<ICRRuleDefinition>;

class ICRRuleDefinitionCollection : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{60127FDA-B8A5-422F-8A23-969C00CC0DD3}");

    virtual ComPtr<ICRRuleDefinitionEnumerator> GetEnumerator() = 0;
    virtual ComPtr<ICRRuleDefinition> GetRuleByIndex(int AIndex) = 0;
    virtual int GetRuleCount() = 0;
    virtual void ApplyDefault() = 0;
    virtual void Clear() = 0;
    virtual ComPtr<ICRRuleDefinition> GetRuleById(int AID) = 0;
    virtual ComPtr<ICRRuleDefinition> GetRuleByGUID(const QString& AGUID) = 0;
    virtual void LoadFromFile(const QString& AFileName) = 0;
    virtual bool RuleCanBeEnabled(ICRRuleDefinition* ARule) = 0;

protected:
    ~ICRRuleDefinitionCollection() = default;
};

} // namespace tw
