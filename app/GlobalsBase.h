#pragma once
// The application object, base level: the one program-wide instance, the
// class accessors of its services and the hidden switches of "custom.ini".
#include "app/ComBase.h"
#include "platform/rtl/DateTime.h"

#include <QHash>
#include <QString>

#include <atomic>

namespace tw {

class IProductInfo;
class IProductMisc;
class IDebugLog;
class ISite;
class IStorage;

// "custom.ini" of the user data folder, section "Custom"; read only, never written.
class TProjectCustomSettings {
public:
    explicit TProjectCustomSettings(const QString& iniFolder);
    QString GetOption(const QString& name, const QString& def) const;
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    QHash<QString, QString> FHandle; // keys of "Custom", upper-cased
};

namespace base {

class Project {
public:
    virtual ~Project() = default;

    static bool IsInitialized();
    // The singleton (nullptr before start-up and after shutdown).
    static Project* GetSingleton();
    static ComPtr<IProductInfo> GetProductInfo();
    static ComPtr<IProductMisc> GetProductMisc();
    static ComPtr<IDebugLog> GetDebugLog();
    static ComPtr<ISite> GetSite();
    static ComPtr<IStorage> GetStorage();
    // Created on first use over the user data folder; freed with the singleton.
    static TProjectCustomSettings* GetCustomSettings();
    static HRESULT LibInstance(const TGUID& guid, void** obj);
    static HRESULT ProjectInstance(const TGUID& guid, void** obj);
    static rtl::TDateTime DateTimeNow();
    static int DaysBetween(rtl::TDateTime olderDate, rtl::TDateTime newerDate, bool fullDays);
    // Marks that shutdown has begun.
    static void PrepareForShutdown();
    static bool ShutdownStarted();

    virtual bool GetIsLoad() = 0;
    virtual ComPtr<IProductInfo> ProductInfo() = 0;
    virtual ComPtr<IProductMisc> ProductMisc() = 0;
    virtual ComPtr<IDebugLog> DebugLog() = 0;
    virtual ComPtr<ISite> Site() = 0;
    virtual ComPtr<IStorage> Settings() = 0;
    virtual HRESULT LibraryInstance(const TGUID& guid, void** obj) = 0;
    virtual HRESULT ServiceInstance(const TGUID& guid, void** obj) = 0;

protected:
    Project() = default;
    // Takes the new object as the singleton and forgets the custom settings.
    static void CreateSingleton(Project* instance);
    // Frees the custom settings and the singleton, and clears the reference.
    static void DestroySingleton();

private:
    static std::atomic<Project*> s_singleton;
    static TProjectCustomSettings* s_customSettings;
    static std::atomic<bool> s_shutdown;
};

} // namespace base

// Callers reach the services through the base level's class accessors.
using Project = base::Project;

} // namespace tw
