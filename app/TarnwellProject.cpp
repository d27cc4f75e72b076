#include "app/TarnwellProject.h"

#include "app/DebugLog.h"
#include "app/OSDProjectInfo.h"
#include "app/Preferences.h"
#include "app/TarnwellSettingsStub.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>

namespace tw::tarnwell {

ComPtr<IProductInfo> TProperties::NewProductInfo() const { return MakeCom<IProductInfo, TProductInfo>(); }

ComPtr<IStorage> TProperties::NewSettings() const { return tarnwell::NewSettings(); }

const globals::TGlobalsProperties& Project::GetPropertiesClass() const
{
    static const TProperties properties;
    return properties;
}

void Project::LogStartupStep(const QString& step)
{
    if (!IsInitialized())
        return;
    if (GetCustomSettings()->GetOption(QStringLiteral("AppInitLog"), QStringLiteral("0")) != QLatin1String("1"))
        return;
    if (ComPtr<IDebugLog> log = GetDebugLog())
        log->Log(llInfo, rtl::Format(QStringLiteral("STARTUP\\PINIT\\%s"), QVariantList{step}));
}

void Project::LogStartupStage(const QString& group, const QString& step)
{
    if (!FStartupLogEnabled || !FDebugLog)
        return;
    FDebugLog->Log(llInfo, rtl::Format(QStringLiteral("STARTUP\\%s\\%s"), QVariantList{group, step}));
}

bool Project::IsRunningInServiceSession()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString Project::SessionLine()
{
    return IsRunningInServiceSession() ? QStringLiteral("Noninteractive: started by Windows service process")
                                       : QStringLiteral("Interactive: started as an Windows desktop application");
}

void Project::InitializeServices()
{
    globals::Project::InitializeServices();
    FApplicationTitle = FProductInfo->GetProductName();
    FHelpFile = QStringLiteral("Tarnwell.chm");
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(FApplicationTitle);
    TPreferencesRec::Init(GlobalPreferencesRec());
}

bool Project::StartApplication()
{
    if (!globals::Project::StartApplication())
        return false;
    FStartupLogEnabled =
        GetCustomSettings()->GetOption(QStringLiteral("AppInitLog"), QStringLiteral("0")) == QLatin1String("1");
    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("ipr"));
    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("sm"));
    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("upd"));
    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("dph"));
    return true;
}

void Project::FinalizeServices()
{
    TPreferencesRec::Done(GlobalPreferencesRec());
    globals::Project::FinalizeServices();
}

HRESULT Project::ServiceInstance(const TGUID& guid, void** obj)
{
    if (guid == IOSDProjectInfo::IID) {
        // A new object per request; the caller's reference is the only one.
        ComPtr<IOSDProjectInfo> info = MakeCom<IOSDProjectInfo, TOSDProjectInfo>();
        return info->QueryInterface(guid, obj);
    }
    return globals::Project::ServiceInstance(guid, obj);
}

} // namespace tw::tarnwell
