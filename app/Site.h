#pragma once
// Web links and the installed browsers: the part the application object needs.
#include "app/ComBase.h"

#include <QString>

namespace tw {

class IBrowsers : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{00000000-0000-0000-0000-000000000000}");
    // An empty path, or one that names no installed browser, leaves the
    // system's default browser in use.
    virtual void SetAppDefaultBrowser(const QString& path) = 0;
    virtual QString AppDefaultBrowser() = 0;
};

class ISite : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{C9FEB5CB-67D4-4933-A91B-D6D55596234A}");
    virtual ComPtr<IBrowsers> GetBrowsers() = 0;
};

class TSite : public TInterfacedObject<ISite> {
public:
    TSite();
    ComPtr<IBrowsers> GetBrowsers() override { return FBrowsers; }

private:
    ComPtr<IBrowsers> FBrowsers;
};

} // namespace tw
