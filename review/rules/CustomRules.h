#pragma once
// Review rules and the rule collection: indexes by ID, GUID and the numbers
// of the old numbering, new IDs, clones, the enabled count and the hash over
// the whole set (booklets compare rule sets by it). Storage is a derived
// class; the collection itself knows no file.
#include "platform/rtl/Exception.h"
#include "review/rules/RuleInterfaces.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tw {

// A second rule under an ID or GUID the collection already holds.
RTL_DECLARE_EXCEPTION(ECRDuplicateKey, rtl::Exception);
// An index outside the list.
RTL_DECLARE_EXCEPTION(ECRListIndexError, rtl::Exception);

class TCRCustomRuleDefinition : public TInterfacedObject<ICRRuleDefinition> {
public:
    using TGUIDChanged = std::function<void(TCRCustomRuleDefinition*, const QString&, const QString&)>;
    using TIDChanged = std::function<void(TCRCustomRuleDefinition*, int, int)>;

    TCRCustomRuleDefinition();

    // ---- properties ----
    int ID() const { return FID; }
    void SetID(int AValue);            // notifies
    void SetIDPlain(int AValue) { FID = AValue; }
    const QString& GUID() const { return FGUID; }
    void SetGUID(const QString& AValue); // notifies
    void SetGUIDPlain(const QString& AValue) { FGUID = AValue; }
    rtl::TDateTime CreatedTimestamp() const { return FCreatedTimestamp; }
    void SetCreatedTimestamp(rtl::TDateTime v) { FCreatedTimestamp = v; }
    rtl::TDateTime ModifiedTimestamp() const { return FModifiedTimestamp; }
    void SetModifiedTimestamp(rtl::TDateTime v) { FModifiedTimestamp = v; }
    TCRRulePackage Package() const { return FPackage; }
    void SetPackage(TCRRulePackage v) { FPackage = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    bool Hidden() const { return FHidden; }
    void SetHidden(bool v) { FHidden = v; }
    const QString& Objective() const { return FObjective; }
    void SetObjective(const QString& v);
    const QString& CodeElement() const { return FCodeElement; }
    void SetCodeElement(const QString& v);
    int Severity() const { return FSeverity; }
    void SetSeverity(int v);
    TCRRuleFireType FireType() const { return FFireType; }
    void SetFireType(TCRRuleFireType v);
    const QString& PluginFilePath() const { return FPluginFilePath; }
    void SetPluginFilePath(const QString& v);
    const QString& XPathExpression() const { return FXPathExpression; }
    void SetXPathExpression(const QString& v);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& v);
    const QString& AdditionalInfo() const { return FAdditionalInfo; }
    void SetAdditionalInfo(const QString& v);
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& v);
    const QString& CodeSample() const { return FCodeSample; }
    void SetCodeSample(const QString& v);
    int LegacyClusterId() const { return FLegacyClusterId; }
    int LegacyRuleNumber() const { return FLegacyRuleNumber; }
    void SetLegacyNumbers(int AClusterId, int ARuleNumber)
    {
        FLegacyClusterId = AClusterId;
        FLegacyRuleNumber = ARuleNumber;
    }
    bool UserModified() const { return FUserModified; }
    void SetUserModified(bool v) { FUserModified = v; }
    TGUIDChanged OnGUIDChanged;
    TIDChanged OnIDChanged;

    // ---- derived ----
    bool Deprecated() const;
    bool Builtin() const { return FPackage == TCRRulePackage::Builtin || FPackage == TCRRulePackage::ExtPkg1; }
    bool BuiltinRuleModified() const { return FUserModified && Builtin(); }
    QString HTMLTitleText() const { return MakeTitleHTMLSubstitutions(FTitle); }
    QString CodeSampleDisplay() const;

    static QString MakeTitleHTMLSubstitutions(const QString& ATitle);
    static QString NumberingCodeSample(const QString& ACodeSample);

    int Hash(int ASeed) const;
    void Assign(const TCRCustomRuleDefinition& ASource, bool AAssignKeys);

    // ---- ICRRuleDefinition ----
    int ReadID() override { return FID; }
    QString ReadGUID() override { return FGUID; }
    TCRRulePackage ReadPackage() override { return FPackage; }
    QString ReadPackageDisplayName() override { return TCRPackage::DisplayName(FPackage); }
    QString ReadPackageName() override { return TCRPackage::Name(FPackage); }
    rtl::TDateTime ReadCreatedTimestamp() override { return FCreatedTimestamp; }
    bool ReadEnabled() override { return FEnabled; }
    void WriteEnabled(bool AValue) override { SetEnabled(AValue); }
    QString ReadObjective() override { return FObjective; }
    void WriteObjective(const QString& AValue) override { SetObjective(AValue); }
    QString ReadCodeElement() override { return FCodeElement; }
    void WriteCodeElement(const QString& AValue) override { SetCodeElement(AValue); }
    int ReadSeverity() override { return FSeverity; }
    void WriteSeverity(int AValue) override { SetSeverity(AValue); }
    QString ReadSeverityDisplayName() override { return TIssueSeverity::DisplayName(FSeverity); }
    TCRRuleFireType ReadFireType() override { return FFireType; }
    void WriteFireType(TCRRuleFireType AValue) override { SetFireType(AValue); }
    QString ReadPluginFilePath() override { return FPluginFilePath; }
    void WritePluginFilePath(const QString& AValue) override { SetPluginFilePath(AValue); }
    QString ReadXPathExpression() override { return FXPathExpression; }
    void WriteXPathExpression(const QString& AValue) override { SetXPathExpression(AValue); }
    QString ReadTitle() override { return FTitle; }
    void WriteTitle(const QString& AValue) override { SetTitle(AValue); }
    QString ReadHTMLTitle() override { return HTMLTitleText(); }
    QString ReadAdditionalInfo() override { return FAdditionalInfo; }
    void WriteAdditionalInfo(const QString& AValue) override { SetAdditionalInfo(AValue); }
    QString ReadDescription() override { return FDescription; }
    void WriteDescription(const QString& AValue) override { SetDescription(AValue); }
    QString ReadCodeSample() override { return FCodeSample; }
    void WriteCodeSample(const QString& AValue) override { SetCodeSample(AValue); }
    bool ReadUserModified() override { return FUserModified; }
    bool ReadBuiltinRuleModified() override { return BuiltinRuleModified(); }
    bool ReadBuiltin() override { return Builtin(); }
    QString GetFieldValue(TCRRulePropertyType AField) override;
    QString GetFieldDisplayValue(TCRRulePropertyType AField) override;
    void SetFieldDisplayValue(TCRRulePropertyType AField, const QString& AValue) override;
    QString HTMLDetails() override;
    QString HTMLDescription() override;
    bool IsDisplayedInTheList() override;

private:
    void setText(QString& field, const QString& value);

    int FID = 0;
    QString FGUID;
    rtl::TDateTime FCreatedTimestamp = 0;
    rtl::TDateTime FModifiedTimestamp = 0;
    TCRRulePackage FPackage = TCRRulePackage::User;
    bool FEnabled = true;
    bool FHidden = false;
    QString FObjective;
    QString FCodeElement;
    int FSeverity = 1;
    TCRRuleFireType FFireType = TCRRuleFireType::XPathExpression;
    QString FPluginFilePath;
    QString FXPathExpression;
    QString FTitle;
    QString FAdditionalInfo;
    QString FDescription;
    QString FCodeSample;
    int FLegacyClusterId = 0;
    int FLegacyRuleNumber = 0;
    bool FUserModified = false;
};

using TCRRuleList = std::vector<ComPtr<TCRCustomRuleDefinition>>;

// Walks a rule list, yielding a copy of each rule; holds its maker alive.
class TRuleDefinitionEnumerator : public TInterfacedObject<ICRRuleDefinitionEnumerator> {
public:
    TRuleDefinitionEnumerator(const TCRRuleList& AList, ComPtr<ICRRuleDefinitionCollection> AOwner);
    ComPtr<ICRRuleDefinition> GetCurrent() override;
    bool MoveNext() override;
    void Reset() override { FPosition = -1; }

private:
    const TCRRuleList& FList;
    int FPosition = -1;
    ComPtr<ICRRuleDefinitionCollection> FOwner;
};

class TCRCustomRuleDefinitionCollection : public TInterfacedObject<ICRRuleDefinitionCollection> {
public:
    // Key of the old numbering: cluster << 16 | rule number.
    class TLegacyIdIndex {
    public:
        static int KeyOf(int AClusterId, int ARuleNumber) { return (AClusterId << 16) | ARuleNumber; }
        static int KeyOf(const TCRCustomRuleDefinition& ARule)
        {
            return KeyOf(ARule.LegacyClusterId(), ARule.LegacyRuleNumber());
        }
        void Clear() { FIndex.clear(); }
        void Add(TCRCustomRuleDefinition* ARule);
        void Remove(TCRCustomRuleDefinition* ARule);
        TCRCustomRuleDefinition* Find(int AKey) const { return FIndex.value(AKey, nullptr); }
        int Count() const { return int(FIndex.size()); }

    private:
        QHash<int, TCRCustomRuleDefinition*> FIndex;
    };

    TCRCustomRuleDefinitionCollection();
    ~TCRCustomRuleDefinitionCollection() override;

    // ---- virtual slots ----
    virtual ComPtr<TCRCustomRuleDefinition> MakeRule() = 0;
    virtual void LoadBuiltinRules() = 0;
    virtual void LoadRulesFile(const QString& AFileName) = 0;
    virtual void ResetToDefault();
    virtual void RevertBuiltinRule(TCRCustomRuleDefinition* ARule) = 0;
    virtual void SaveToFile(const QString& AFileName);

    const TCRRuleList& Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }
    TCRCustomRuleDefinition* Rule(int AIndex) const;

    const QString& CollectionGUID() const { return FGUID; }
    void SetCollectionGUID(const QString& v) { FGUID = v; }
    const QString& FileName() const { return FFileName; }
    TCRCollectionFileMode FileMode() const { return FFileMode; }
    void SetFileMode(TCRCollectionFileMode v) { FFileMode = v; }

    TCRCustomRuleDefinition* AddRuleWithID(int AID);
    int GetNextFreeID() const;
    TCRCustomRuleDefinition* AddRule() { return AddRuleWithID(GetNextFreeID()); }
    TCRCustomRuleDefinition* GetById(int AID, bool AAllowCreate = false);
    TCRCustomRuleDefinition* GetByGUID(const QString& AGUID) const;
    TCRCustomRuleDefinition* GetByGUID(const QString& AGUID, bool AAllowCreate);
    TCRCustomRuleDefinition* GetByGUID(const TGUID& AGUID) const { return GetByGUID(AGUID.ToString()); }
    TCRCustomRuleDefinition* GetByLegacyId(int AClusterID, int ARuleNumber) const;
    void RebuildLegacyIDIndex();
    void DeleteRule(TCRCustomRuleDefinition* ARule);
    TCRCustomRuleDefinition* CloneRule(const TCRCustomRuleDefinition& ASourceRule);
    void Assign(const TCRCustomRuleDefinitionCollection& ASource);

    void NotifyChange() { FStale = true; }
    int EnabledCount() const;
    int Hash() const;

    void GetCodeElementList(QStringList& AList) const;
    void GetObjectiveList(QStringList& AList) const;
    void MakeUniqueValuesList(QStringList& AList,
                              const std::function<QString(const TCRCustomRuleDefinition&)>& AGetValue) const;

    // ---- ICRRuleDefinitionCollection ----
    ComPtr<ICRRuleDefinitionEnumerator> GetEnumerator() override;
    ComPtr<ICRRuleDefinition> GetRuleByIndex(int AIndex) override;
    int GetRuleCount() override { return Count(); }
    void ApplyDefault() override;
    void Clear() override;
    ComPtr<ICRRuleDefinition> GetRuleById(int AID) override;
    ComPtr<ICRRuleDefinition> GetRuleByGUID(const QString& AGUID) override;
    void LoadFromFile(const QString& AFileName) override;
    bool RuleCanBeEnabled(ICRRuleDefinition* ARule) override;

protected:
    void SetFileName(const QString& v) { FFileName = v; }
    ComPtr<ICRRuleDefinition> copyOf(const TCRCustomRuleDefinition& ARule);

private:
    void listen(TCRCustomRuleDefinition* ARule);
    void recount() const;

    TCRRuleList FItems;
    QHash<int, TCRCustomRuleDefinition*> FIdIndex;
    QHash<QString, TCRCustomRuleDefinition*> FGUIDIndex;
    TLegacyIdIndex FLegacyIndex;
    QString FGUID;
    QString FFileName;
    TCRCollectionFileMode FFileMode = TCRCollectionFileMode::Production;
    mutable bool FStale = true;
    mutable int FEnabledCount = 0;
    mutable int FHash = 0;
};

// Hands an owned collection to interface users: releasing the last
// reference frees the proxy, never the collection.
class TCRRuleDefinitionCollectionIntfProxy : public TInterfacedObject<ICRRuleDefinitionCollection> {
public:
    explicit TCRRuleDefinitionCollectionIntfProxy(TCRCustomRuleDefinitionCollection* ACollection)
        : FCollection(ACollection)
    {
    }
    ComPtr<ICRRuleDefinitionEnumerator> GetEnumerator() override;
    ComPtr<ICRRuleDefinition> GetRuleByIndex(int AIndex) override { return FCollection->GetRuleByIndex(AIndex); }
    int GetRuleCount() override { return FCollection->GetRuleCount(); }
    void ApplyDefault() override { FCollection->ApplyDefault(); }
    void Clear() override { FCollection->Clear(); }
    ComPtr<ICRRuleDefinition> GetRuleById(int AID) override { return FCollection->GetRuleById(AID); }
    ComPtr<ICRRuleDefinition> GetRuleByGUID(const QString& AGUID) override
    {
        return FCollection->GetRuleByGUID(AGUID);
    }
    void LoadFromFile(const QString& AFileName) override { FCollection->LoadFromFile(AFileName); }
    bool RuleCanBeEnabled(ICRRuleDefinition* ARule) override { return FCollection->RuleCanBeEnabled(ARule); }

private:
    TCRCustomRuleDefinitionCollection* FCollection;
};

// A braced, upper-case new GUID text.
QString NewGUIDText();

} // namespace tw
