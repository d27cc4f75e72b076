#pragma once
// A temporary Forms home listed as the only Oracle home, the test bridges as
// the program folder, and the bridges' own reports.
#include "app/Preferences.h"
#include "oracle/OracleClient.h"
#include "support/TestSupport.h"
#include "ui/wizard/forms/FormsAgent.h"
#include "ui/wizard/forms/OracleFormHandler.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <dlfcn.h>

namespace formstest {

struct FakeVersion : tw::IFormsHomeVersion {
    QString version;
    QString DllVersion(const QString&) override { return version; }
};

inline QString bridgeFolder(const char* kind) { return QStringLiteral(TW_TEST_BRIDGES "/") + QLatin1String(kind); }

// The bridge loaded from a folder, for its report exports (null when not loaded).
inline void* loadedBridge(const QString& folder, int api)
{
    const QByteArray p = QFile::encodeName(folder + QStringLiteral("/libformsbridge%1.so").arg(api));
    void* h = ::dlopen(p.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        ::dlclose(h); // NOLOAD took a reference of its own
    return h;
}

template <class T>
T bridgeFn(void* h, const char* name)
{
    return h ? reinterpret_cast<T>(::dlsym(h, name)) : nullptr;
}

class Home {
public:
    explicit Home(const QString& name, const QString& apiVersion = QStringLiteral("12.2"), bool withApi = true,
                  const char* bridges = "good")
    {
        folder = twtest::scratchDir() + QStringLiteral("/homes/") + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/bin"));
        if (withApi)
            twtest::writeFile(folder + QStringLiteral("/libfrmd2f.so"), "api");
        version.version = apiVersion;
        tw::SetFormsHomeVersion(&version);
        tw::SetFormsProgramFolder(bridgeFolder(bridges));
        tw::ClientDiscovery d;
        d.oracleHome = folder;
        d.oratab.clear();
        tw::OracleClient::instance().setDiscovery(d);
        tw::OracleClient::instance().resetFileCache();
        tw::GlobalPreferencesRec().OracleFormsHome = name;
    }
    ~Home()
    {
        tw::UnloadFormsAgent();
        tw::SetFormsHomeVersion(nullptr);
        tw::SetFormsProgramFolder({});
        tw::GlobalPreferencesRec().OracleFormsHome.clear();
        tw::OracleClient::instance().setDiscovery(tw::ClientDiscovery{});
        tw::OracleClient::instance().resetFileCache();
        for (const char* v : {"TW_TESTBRIDGE_INIT", "TW_TESTBRIDGE_VERSION", "TW_TESTBRIDGE_RESULT", "TW_TESTBRIDGE_THROW"})
            qunsetenv(v);
    }
    QString folder;
    FakeVersion version;
};

} // namespace formstest
