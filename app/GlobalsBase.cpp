#include "app/GlobalsBase.h"

#include "app/DebugLog.h"
#include "app/ProductInfo.h"
#include "app/ProductMisc.h"
#include "app/SettingsInterfaces.h"
#include "app/Site.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace tw {

namespace {
QString upperKey(const QString& s)
{
    QString r = s.trimmed();
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}
} // namespace

TProjectCustomSettings::TProjectCustomSettings(const QString& iniFolder)
    : FFileName(JoinFolder(iniFolder, QStringLiteral("custom.ini")))
{
    QFile f(FFileName);
    if (!f.open(QIODevice::ReadOnly))
        return; // every read gives its default
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool inCustom = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inCustom = upperKey(line.mid(1, line.size() - 2)) == QLatin1String("CUSTOM");
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inCustom || eq <= 0)
            continue;
        const QString key = upperKey(line.left(eq));
        if (!FHandle.contains(key))
            FHandle.insert(key, line.mid(eq + 1).trimmed());
    }
}

QString TProjectCustomSettings::GetOption(const QString& name, const QString& def) const
{
    auto it = FHandle.constFind(upperKey(name));
    return it == FHandle.constEnd() ? def : *it;
}

namespace base {

std::atomic<Project*> Project::s_singleton{nullptr};
TProjectCustomSettings* Project::s_customSettings = nullptr;
std::atomic<bool> Project::s_shutdown{false};

bool Project::IsInitialized() { return s_singleton.load() != nullptr; }

Project* Project::GetSingleton() { return s_singleton.load(); }

ComPtr<IProductInfo> Project::GetProductInfo()
{
    Project* p = GetSingleton();
    return p ? p->ProductInfo() : ComPtr<IProductInfo>();
}

ComPtr<IProductMisc> Project::GetProductMisc()
{
    Project* p = GetSingleton();
    return p ? p->ProductMisc() : ComPtr<IProductMisc>();
}

ComPtr<IDebugLog> Project::GetDebugLog()
{
    Project* p = GetSingleton();
    return p ? p->DebugLog() : ComPtr<IDebugLog>();
}

ComPtr<ISite> Project::GetSite()
{
    Project* p = GetSingleton();
    return p ? p->Site() : ComPtr<ISite>();
}

ComPtr<IStorage> Project::GetStorage()
{
    Project* p = GetSingleton();
    return p ? p->Settings() : ComPtr<IStorage>();
}

TProjectCustomSettings* Project::GetCustomSettings()
{
    if (!s_customSettings) {
        ComPtr<IProductInfo> info = GetProductInfo();
        const QString folder = info ? info->GetUserDataFolder() : TProductInfo().GetUserDataFolder();
        s_customSettings = new TProjectCustomSettings(folder);
    }
    return s_customSettings;
}

HRESULT Project::LibInstance(const TGUID& guid, void** obj)
{
    Project* p = GetSingleton();
    return p ? p->LibraryInstance(guid, obj) : E_NOTIMPL;
}

HRESULT Project::ProjectInstance(const TGUID& guid, void** obj)
{
    Project* p = GetSingleton();
    return p ? p->ServiceInstance(guid, obj) : E_NOTIMPL;
}

rtl::TDateTime Project::DateTimeNow() { return rtl::Now(); }

int Project::DaysBetween(rtl::TDateTime olderDate, rtl::TDateTime newerDate, bool fullDays)
{
    const int d = int(std::trunc(newerDate)) - int(std::trunc(olderDate));
    return fullDays && d >= 0 ? d + 1 : d;
}

void Project::PrepareForShutdown() { s_shutdown = true; }

bool Project::ShutdownStarted() { return s_shutdown.load(); }

void Project::CreateSingleton(Project* instance)
{
    s_singleton = instance;
    delete s_customSettings;
    s_customSettings = nullptr;
}

void Project::DestroySingleton()
{
    delete s_customSettings;
    s_customSettings = nullptr;
    Project* p = s_singleton.exchange(nullptr);
    delete p;
}

} // namespace base
} // namespace tw
