#include "app/GlobalsProject.h"

#include "app/AppExceptions.h"
#include "app/CallWrapper.h"
#include "app/DebugLog.h"
#include "app/Preferences.h"
#include "app/ModuleInterface.h"
#include "app/ProductMisc.h"
#include "app/ProgramSettings.h"
#include "app/SettingsInterfaces.h"
#include "app/Site.h"
#include "common/AppHooks.h"
#include "common/LangText.h"
#include "common/ObjectKindVocabulary.h"

#include <cstdlib>
#include <mutex>

namespace tw {

namespace {

[[noreturn]] void abstractError() { throw rtl::Exception(QStringLiteral("Abstract error")); }

// The shared procedures write their application log through the debug log.
class DebugLogSink : public IAppLogSink {
public:
    void log(const QString& text, int level) override
    {
        if (ComPtr<IDebugLog> l = Project::GetDebugLog())
            l->Log(static_cast<TLogLevel>(level), text);
    }
    bool addsAppVersion() const override
    {
        ComPtr<IDebugLog> l = Project::GetDebugLog();
        return l && l->GetAddAppVersion();
    }
};

DebugLogSink g_debugLogSink;

int languageIndex()
{
    if (!Project::IsInitialized())
        return -1;
    ComPtr<IStorage> s = Project::GetStorage();
    return s ? s->Language() : 0;
}

DisplayFormats displayFormats()
{
    const TPreferencesRec& p = GlobalPreferencesRec();
    if (p.DateFormat.Date.isEmpty())
        return DisplayFormats{QStringLiteral("dd.mm.yyyy"), QStringLiteral("hh:nn:ss")};
    return DisplayFormats{p.DateFormat.Date, p.DateFormat.Time};
}

void destroyAtExit() { globals::Project::DestroySingleton(); }

template <class I>
HRESULT queryHeld(const ComPtr<I>& held, const TGUID& guid, void** obj)
{
    if (!held)
        return E_NOTIMPL;
    return held->QueryInterface(guid, obj);
}

} // namespace

namespace globals {

ComPtr<IProductInfo> TGlobalsProperties::NewProductInfo() const { abstractError(); }
ComPtr<IProductMisc> TGlobalsProperties::NewProductMisc() const { return MakeCom<IProductMisc, TProductMisc>(); }
ComPtr<ISite> TGlobalsProperties::NewSite() const { return MakeCom<ISite, TSite>(); }
ComPtr<IStorage> TGlobalsProperties::NewSettings() const { abstractError(); }

Project::Project() = default;
Project::~Project() = default;

Project* Project::Self()
{
    base::Project* p = GetSingleton();
    if (!p)
        return nullptr;
    auto* self = dynamic_cast<Project*>(p);
    if (!self)
        throw EInvalidCast(kInvalidClassTypecast);
    return self;
}

void Project::CreateSingleton(Project* (*make)())
{
    // The debug log's writer exists before the exit procedure is registered,
    // so that it is stopped after that procedure has run.
    TDebugLogWriter::Instance().Init();
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(destroyAtExit); });
    if (GetSingleton())
        DestroySingleton();
    base::Project::CreateSingleton(make());
    Self()->InitializeServices();
}

void Project::DestroySingleton()
{
    if (Project* p = Self()) {
        try {
            p->FinalizeServices();
        } catch (...) {
            // Release what is left; the exit procedure must not throw.
        }
        base::Project::DestroySingleton();
    }
}

const TGlobalsProperties& Project::GetPropertiesClass() const
{
    static const TGlobalsProperties properties;
    return properties;
}

QString Project::MainDebugLogPath(IProductInfo& info)
{
    return JoinFolder(info.GetUserDataFolder(), info.GetProductPrefix() + QStringLiteral(".log"));
}

void Project::InitializeServices()
{
    FProperties = &GetPropertiesClass();
    FProductMisc = FProperties->NewProductMisc();
    FProductInfo = FProperties->NewProductInfo();
    FDebugLog = NewDebugLog(MainDebugLogPath(*FProductInfo), llInfo, TLogTypes{ltFile});
    FDebugLog->SetAppVersion(FProductInfo->GetProductPrefix() + QLatin1Char(' ')
                             + VersionLongText(FProductInfo->GetVersion()));
    FDebugLog->SetAddAppVersion(true);
    FSettings = FProperties->NewSettings();
    FSite = FProperties->NewSite();
    // The shared procedures reach the services through their hooks.
    setLanguageIndexHook(languageIndex);
    setAppLogSink(&g_debugLogSink);
    setDisplayFormatsHook(displayFormats);
    setObjectKindFileExtHook(ObjectKindFileExtension);
}

void Project::FinalizeServices()
{
    setAppLogSink(nullptr);
    setDisplayFormatsHook(nullptr);
    setObjectKindFileExtHook(nullptr);
    FSettings = nullptr;
    try {
        CallWrapper::UnloadAll();
    } catch (const std::exception& e) {
        if (FDebugLog)
            FDebugLog->Log(llError, QString::fromUtf8(e.what()));
    }
    FProductInfo = nullptr;
    FProductMisc = nullptr;
    FSite = nullptr;
    FDebugLog = nullptr;
}

ComPtr<IProductInfo> Project::ProductInfo() { return FProductInfo; }
ComPtr<IProductMisc> Project::ProductMisc() { return FProductMisc; }
ComPtr<IDebugLog> Project::DebugLog() { return FDebugLog; }
ComPtr<ISite> Project::Site() { return FSite; }
ComPtr<IStorage> Project::Settings() { return FSettings; }

HRESULT Project::LibraryInstance(const TGUID&, void**) { return E_NOTIMPL; }

HRESULT Project::ServiceInstance(const TGUID& guid, void** obj)
{
    if (guid == IProductInfo::IID)
        return queryHeld(FProductInfo, guid, obj);
    if (guid == IProductMisc::IID)
        return queryHeld(FProductMisc, guid, obj);
    if (guid == IDebugLog::IID)
        return queryHeld(FDebugLog, guid, obj);
    if (guid == ISite::IID)
        return queryHeld(FSite, guid, obj);
    if (guid == IStorage::IID)
        return queryHeld(FSettings, guid, obj);
    if (guid == kCoreModuleIID)
        return Routines::TryGet(QStringLiteral("Core.dll"), guid, obj);
    return E_NOTIMPL;
}

HRESULT Project::GetInstance(const TGUID& guid, void** obj)
{
    base::Project* p = GetSingleton();
    return p ? p->ServiceInstance(guid, obj) : E_NOTIMPL;
}

} // namespace globals

QString GetProgramFolder()
{
    ComPtr<IProductInfo> i = Project::GetProductInfo();
    return i ? i->GetProgramFolder() : QString();
}

QString GetUserDataFolder()
{
    ComPtr<IProductInfo> i = Project::GetProductInfo();
    return i ? i->GetUserDataFolder() : QString();
}

TVersionValue GetProductVersion()
{
    ComPtr<IProductInfo> i = Project::GetProductInfo();
    return i ? i->GetVersion() : TVersionValue();
}

} // namespace tw
