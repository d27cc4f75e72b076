#pragma once
// The application object, common level: the services, their creation and
// release, and the lookup of services by interface identifier.
#include "app/GlobalsBase.h"
#include "app/ProductInfo.h"

namespace tw {

class IProductMisc;
class IDebugLog;
class ISite;
class IStorage;

namespace globals {

// Which concrete service classes an application object creates.
class TGlobalsProperties {
public:
    virtual ~TGlobalsProperties() = default;
    // Abstract at this level: raise "Abstract error".
    virtual ComPtr<IProductInfo> NewProductInfo() const;
    virtual ComPtr<IProductMisc> NewProductMisc() const;
    virtual ComPtr<ISite> NewSite() const;
    virtual ComPtr<IStorage> NewSettings() const;
};

// The identifier forwarded to the outside module "Core.dll".
inline constexpr TGUID kCoreModuleIID = MakeGUID("{CA483194-0F87-4B50-BDD4-40E9A0C21A93}");

class Project : public base::Project {
public:
    // The lookup; the body of the main program's exported GetInstance.
    static HRESULT GetInstance(const TGUID& guid, void** obj);

    // Creates the singleton of class T, starts it and returns whether the program shall run.
    template <class T>
    static bool TryStartAs()
    {
        CreateSingleton([]() -> Project* { return new T(); });
        Project* p = Self();
        p->FIsLoad = p->StartApplication();
        return p->FIsLoad;
    }

    // Releases the services and frees the singleton (also run at program exit).
    static void DestroySingleton();

    bool GetIsLoad() override { return FIsLoad; }
    ComPtr<IProductInfo> ProductInfo() override;
    ComPtr<IProductMisc> ProductMisc() override;
    ComPtr<IDebugLog> DebugLog() override;
    ComPtr<ISite> Site() override;
    ComPtr<IStorage> Settings() override;
    HRESULT LibraryInstance(const TGUID& guid, void** obj) override;
    HRESULT ServiceInstance(const TGUID& guid, void** obj) override;

    // The main debug log's file: the user data folder, the product prefix and ".log".
    static QString MainDebugLogPath(IProductInfo& info);

protected:
    Project();
    ~Project() override;

    // The singleton as this level's class; EInvalidCast for another class.
    static Project* Self();
    static void CreateSingleton(Project* (*make)());

    virtual const TGlobalsProperties& GetPropertiesClass() const;
    virtual void InitializeServices();
    virtual bool StartApplication() { return true; }
    virtual void FinalizeServices();

    const TGlobalsProperties* FProperties = nullptr;
    ComPtr<IProductInfo> FProductInfo;
    ComPtr<IProductMisc> FProductMisc;
    ComPtr<ISite> FSite;
    ComPtr<IDebugLog> FDebugLog;
    ComPtr<IStorage> FSettings;
    bool FIsLoad = false;
};

} // namespace globals

// Module-level shortcuts.
QString GetProgramFolder();
QString GetUserDataFolder();
TVersionValue GetProductVersion();

} // namespace tw
