#pragma once
// The reference-counted interfaces through which findings cross subsystem
// borders; item reads and enumerations hand out copies.
#include "review/rules/RuleInterfaces.h"

namespace tw {

class ICRAlertCollection;

class ICRAlert : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{50E1FB60-E0FF-4356-9890-0A88723DA5B8}");

    virtual QString ReadRuleGUID() = 0;
    virtual int GetFinalLineNo() = 0;
    virtual int ReadCharPos() = 0;
    virtual int ReadCodeTreeItemUID() = 0;
    virtual int ReadValue() = 0;
    virtual bool ReadIsExternalScript() = 0;
    virtual bool ReadValueIsSet() = 0;
    virtual int ReadMinLimit() = 0;
    virtual int ReadMaxLimit() = 0;
    virtual bool ReadMinLimitIsSet() = 0;
    virtual bool ReadMaxLimitIsSet() = 0;
    virtual QString ReadToken() = 0;
    virtual QString ReadCodeLine() = 0;
    virtual QString ReadComments() = 0;
    virtual QString ReadObjectName() = 0;
    virtual QString ReadObjectType() = 0;
    virtual bool ReadSuppressed() = 0;
    virtual QString GetCodeLineWithTokenHighlight() = 0;
    virtual int ReadDupAdressID() = 0;
    virtual ComPtr<ICRAlertCollection> GetSubAlertsIntf() = 0;

protected:
    ~ICRAlert() = default;
};

using ICRAlertEnumerator = ICREnumerator<ICRAlert>;

class ICRAlertCollection : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{C729EB76-EDD6-4D82-A337-CC214295A916}");

    virtual ComPtr<ICRAlertEnumerator> GetEnumerator() = 0;
    virtual ComPtr<ICRAlert> GetAlert(int AIndex) = 0;
    virtual int ReadItemCount() = 0;

protected:
    ~ICRAlertCollection() = default;
};

} // namespace tw
