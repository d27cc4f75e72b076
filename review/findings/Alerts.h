#pragma once
// Findings: one place in a script where a review rule fired, with the
// measured value and its limits, the token and line to show, suppression
// state and, for duplicated code, the other occurrences as sub-findings.
#include "review/findings/AlertInterfaces.h"
#include "review/rules/CustomRules.h"

#include <memory>
#include <vector>

namespace rtl {
class StringList;
}

namespace tw {

class TLineMark;
class TDoubleListNode;
class TCRAlertCollection;

class TCRAlert : public TInterfacedObject<ICRAlert> {
public:
    static constexpr int MaxCodeLineLength = 1024;

    struct TObjectDescriptor {
        QString Name;
        QString Type;
    };

    class TPostprocessingData {
    public:
        TObjectDescriptor& CurObject() { return get(FCurObject); }
        TObjectDescriptor& Parameters() { return get(FParameters); }
        TObjectDescriptor& ParentObject() { return get(FParentObject); }
        TObjectDescriptor& RootObject() { return get(FRootObject); }
        bool HasCurObject() const { return bool(FCurObject); }
        int OverloadIndex = 0;

    private:
        static TObjectDescriptor& get(std::unique_ptr<TObjectDescriptor>& d)
        {
            if (!d)
                d = std::make_unique<TObjectDescriptor>();
            return *d;
        }
        std::unique_ptr<TObjectDescriptor> FCurObject, FParameters, FParentObject, FRootObject;
    };

    TCRAlert();
    explicit TCRAlert(const TCRAlert& ASource);
    ~TCRAlert() override;

    int AlertID = 0;
    int CodeTreeItemUID = 0;
    int LineNo = 0;
    int CharPos = 0;
    int DupAdressID = 0;
    bool IsExternalScript = false;
    bool Suppressed = false;
    QString RuleGUID;
    QString Token;
    TLineMark* LineMark = nullptr; // not owned
    // The node whose output position the finding takes once the dump is through; not owned.
    TDoubleListNode* ParserObjectForPositionAdjust() const { return FRare ? FRare->ParserObjectForPositionAdjust : nullptr; }
    void SetParserObjectForPositionAdjust(TDoubleListNode* ANode)
    {
        if (FRare || ANode)
            Rare().ParserObjectForPositionAdjust = ANode;
    }

    const QString& Comments() const { return FRare ? FRare->Comments : EmptyText(); }
    void SetComments(const QString& v)
    {
        if (FRare || !v.isEmpty())
            Rare().Comments = v;
    }
    int Value() const { return FRare ? FRare->Value : 0; }
    void SetValue(int v)
    {
        Rare().Value = v;
        Rare().ValueIsSet = true;
    }
    bool ValueIsSet() const { return FRare && FRare->ValueIsSet; }
    int MinLimit() const { return FRare ? FRare->MinLimit : 0; }
    void SetMinLimit(int v)
    {
        Rare().MinLimit = v;
        Rare().MinLimitIsSet = true;
    }
    bool MinLimitIsSet() const { return FRare && FRare->MinLimitIsSet; }
    int MaxLimit() const { return FRare ? FRare->MaxLimit : 0; }
    void SetMaxLimit(int v)
    {
        Rare().MaxLimit = v;
        Rare().MaxLimitIsSet = true;
    }
    bool MaxLimitIsSet() const { return FRare && FRare->MaxLimitIsSet; }
    // Filled when the findings are stored, after the walk's hundreds of thousands were made.
    const QString& CodeLine() const { return FRare ? FRare->CodeLine : EmptyText(); }
    void SetCodeLine(const QString& v)
    {
        if (FRare || !v.isEmpty())
            Rare().CodeLine = v.left(MaxCodeLineLength);
    }

    TPostprocessingData& PostprocessingData();
    bool PostprocessingUsed() const { return FRare && FRare->PostprocessingData; }
    TCRAlertCollection& SubAlerts() const;

    void Assign(const TCRAlert& ASource, bool AAssignSubAlerts);
    int FinalLineNo() const;
    QString CodeLineWithTokenHighlight() const;
    static QString TrimToken(const QString& AToken);

    // ---- ICRAlert ----
    QString ReadRuleGUID() override { return RuleGUID; }
    int GetFinalLineNo() override { return FinalLineNo(); }
    int ReadCharPos() override { return CharPos; }
    int ReadCodeTreeItemUID() override { return CodeTreeItemUID; }
    int ReadValue() override { return Value(); }
    bool ReadIsExternalScript() override { return IsExternalScript; }
    bool ReadValueIsSet() override { return ValueIsSet(); }
    int ReadMinLimit() override { return MinLimit(); }
    int ReadMaxLimit() override { return MaxLimit(); }
    bool ReadMinLimitIsSet() override { return MinLimitIsSet(); }
    bool ReadMaxLimitIsSet() override { return MaxLimitIsSet(); }
    QString ReadToken() override { return Token; }
    QString ReadCodeLine() override { return CodeLine(); }
    QString ReadComments() override { return Comments(); }
    QString ReadObjectName() override;
    QString ReadObjectType() override;
    bool ReadSuppressed() override { return Suppressed; }
    QString GetCodeLineWithTokenHighlight() override { return CodeLineWithTokenHighlight(); }
    int ReadDupAdressID() override { return DupAdressID; }
    ComPtr<ICRAlertCollection> GetSubAlertsIntf() override;

private:
    // What few findings carry, kept apart: a script may have hundreds of
    // thousands of findings, and most are a rule, a place and a token.
    struct TRare {
        QString Comments;
        int Value = 0;
        int MinLimit = 0;
        int MaxLimit = 0;
        bool ValueIsSet = false;
        bool MinLimitIsSet = false;
        bool MaxLimitIsSet = false;
        std::unique_ptr<TPostprocessingData> PostprocessingData;
        ComPtr<TCRAlertCollection> SubAlerts;
        TDoubleListNode* ParserObjectForPositionAdjust = nullptr;
        QString CodeLine;
    };
    TRare& Rare() const
    {
        if (!FRare)
            FRare = std::make_unique<TRare>();
        return *FRare;
    }
    static const QString& EmptyText();
    // The descriptor of the object the finding lies in; nil when none was recorded.
    const TObjectDescriptor* CurObjectIfAny() const;

    mutable std::unique_ptr<TRare> FRare;
};

using TCRAlertList = std::vector<ComPtr<TCRAlert>>;

class TAlertCollectionEnumerator : public TInterfacedObject<ICRAlertEnumerator> {
public:
    TAlertCollectionEnumerator(const TCRAlertList& AList, ComPtr<ICRAlertCollection> AOwner)
        : FList(AList), FOwner(std::move(AOwner))
    {
    }
    ComPtr<ICRAlert> GetCurrent() override { return FOwner->GetAlert(FPosition); }
    bool MoveNext() override;
    void Reset() override { FPosition = -1; }

private:
    const TCRAlertList& FList;
    int FPosition = -1;
    ComPtr<ICRAlertCollection> FOwner;
};

// The findings of a script (or of a rule's test run), in insertion order.
// Owners hold it by a counted reference and hand it out through the proxy.
class TCRAlertCollection : public TInterfacedObject<ICRAlertCollection> {
public:
    TCRAlertCollection() = default;
    ~TCRAlertCollection() override;

    // ---- virtual slots ----
    virtual TCRAlert* Add();
    virtual void Add(TCRAlert* AAlert); // takes ownership
    virtual void Assign(const TCRAlertCollection& ASource);
    virtual void Clear();
    virtual void Save() {}

    // The parse-tree walk's name for Add(AAlert).
    void AddAlert(TCRAlert* AAlert) { Add(AAlert); }

    const TCRAlertList& Items() const { return FItems; }
    int ItemCount() const { return int(FItems.size()); }
    TCRAlert* Item(int AIndex) const;

    void AdjustPositionsByParserObjects();
    bool ContainsCodeTreeItemUID(int ACodeTreeItemUID) const;
    void FillCodeLines(const rtl::StringList& ASourceCode);

    // ---- ICRAlertCollection ----
    ComPtr<ICRAlertEnumerator> GetEnumerator() override;
    ComPtr<ICRAlert> GetAlert(int AIndex) override;
    int ReadItemCount() override { return ItemCount(); }

protected:
    TCRAlertList FItems;
};

class TCRAlertCollectionIntfProxy : public TInterfacedObject<ICRAlertCollection> {
public:
    explicit TCRAlertCollectionIntfProxy(TCRAlertCollection* ACollection) : FCollection(ACollection) {}
    ComPtr<ICRAlertEnumerator> GetEnumerator() override;
    ComPtr<ICRAlert> GetAlert(int AIndex) override { return FCollection->GetAlert(AIndex); }
    int ReadItemCount() override { return FCollection->ReadItemCount(); }

private:
    TCRAlertCollection* FCollection;
};

} // namespace tw
