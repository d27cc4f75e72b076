#pragma once
// One private world for a logon-dialog test: registry file, DB types file,
// workspace Temp folder, an Oracle home with the stand-in client library and
// a tnsnames.ora, the session double and the data module over them.
#include "oracle/session/SessionTestSupport.h"

#include "app/DBTypes.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "oracle/AESCrypt.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/SavedConnections.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"
#include "ui/oracle/model/ConnectFormModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

namespace oratest {

inline QString grabPath(const QString& name)
{
    const QString dir = QStringLiteral(TW_BINARY_DIR "/tests/ui_oracle_png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

inline void grab(QWidget* w, const QString& name)
{
    const QImage img = w->grab().toImage();
    EXPECT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(grabPath(name)));
}

struct Env {
    sessiontest::StateGuard state;
    sessiontest::LogCapture log;
    sessiontest::ScriptedPresenter presenter;
    sessiontest::TestHost host;
    QString folder;
    QString home;
    QString library;
    tw::OracleClient client;
    tw::OracleSessionDouble session;
    tw::TDM dm{session, &host, &client};

    Env()
    {
        static int n = 0;
        folder = twtest::scratchDir() + QStringLiteral("/logon-%1").arg(++n);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        reg::setHiveFile(reg::HKEY_CURRENT_USER, registryFile());
        tw::WorkspaceTempFolder = folder + QStringLiteral("/ws/Default/Temp/");
        QDir().mkpath(tw::WorkspaceTempFolder);
        tw::OpenDBTypesFile(folder + QStringLiteral("/data/Tw_DBTypes.sdf"));
        home = folder + QStringLiteral("/client/dbhome_1");
        QDir().mkpath(home + QStringLiteral("/lib"));
        library = home + QStringLiteral("/lib/libclntsh.so.19.3");
        QFile::copy(QStringLiteral(TW_STANDIN_FULL), library);
        twtest::writeFile(home + QStringLiteral("/network/admin/tnsnames.ora"),
                          "DB1 = (DESCRIPTION = (ADDRESS = (HOST = h1)))\nDB2 = (DESCRIPTION = (ADDRESS = (HOST = h2)))\n");
        client.setDiscovery(tw::ClientDiscovery{home, QString(), {}, QString()});
        library = client.ociLibrariesFound().value(0);
        session.setConnected(false);
        session.setStrict(true);
        session.addUser("SCOTT", "tiger", "DB1");
        session.allow("DBMS_APPLICATION_INFO.SET_MODULE");
        tw::LogonOptions() = tw::TLogonOptions();
        tw::FailedLogonCount() = 0;
        tw::StartupOracleHomeName.clear();
        tw::StartupOCIDLL.clear();
        tw::ResetOracleClientErrorReport();
        tw::SetDataModule(&dm);
    }
    ~Env()
    {
        tw::SetDataModule(nullptr);
        tw::CloseDBTypesFile();
        reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
        tw::LogonOptions() = tw::TLogonOptions();
    }
    QString registryFile() const { return folder + QStringLiteral("/registry.xml"); }
    QString workspaceIni() const { return tw::WorkspaceTempFolder + QStringLiteral("Workspace.ini"); }
    QString typesFile() const { return folder + QStringLiteral("/data/Tw_DBTypes.sdf"); }

    // One saved connection; `values` override the TNS defaults.
    void entry(int index, const QString& user, const QString& database,
               const QList<QPair<QString, QString>>& values = {}, const QString& time = QStringLiteral("2026121610000000000"))
    {
        reg::Registry r;
        ASSERT_TRUE(r.OpenKey(tw::kConnectionListKey + QStringLiteral("\\%1").arg(index), true));
        r.WriteString("UserName", user);
        r.WriteString("Database", database);
        r.WriteFloat("Timestamp", tw::TimeTextToDateTime(time));
        r.WriteString("ConnectAs", "Normal");
        r.WriteString("DBType", "Development");
        r.WriteString("OracleHome", "dbhome_1");
        r.WriteString("OCIDLL", library);
        r.WriteString("ConnectionType", "0");
        r.WriteString("TNSDBName", database);
        for (const auto& v : values)
            r.WriteString(v.first, v.second);
    }
    QStringList entryKeys()
    {
        reg::Registry r;
        return r.OpenKeyReadOnly(tw::kConnectionListKey) ? r.GetKeyNames() : QStringList();
    }
    QString entryValue(int index, const QString& name)
    {
        reg::Registry r;
        return r.OpenKeyReadOnly(tw::kConnectionListKey + QStringLiteral("\\%1").arg(index)) ? r.ReadString(name) : QString();
    }
};

// The panel set for a TNS logon.
inline void fillTns(tw::TConnectFormModel& m, const QString& user, const QString& password, const QString& alias)
{
    m.SetUserName(user);
    m.Panel().Password = password;
    m.Panel().ConnectionType = 0;
    m.SetAlias(alias);
}

} // namespace oratest
