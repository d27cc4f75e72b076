#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/DebugLog.h"
#include "app/ErrorLog.h"
#include "app/OSDProjectInfo.h"
#include "app/ProductMisc.h"
#include "app/SettingsInterfaces.h"
#include "app/Site.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QStandardPaths>

using namespace tw;

namespace {

template <class I>
ComPtr<I> lookup(const TGUID& guid, HRESULT* hr = nullptr)
{
    ComPtr<I> r;
    const HRESULT h = tarnwell::Project::GetInstance(guid, r.out());
    if (hr)
        *hr = h;
    return r;
}

} // namespace

TEST(ServiceLookup, TableOfIdentifiers)
{
    apptest::ensureStarted();
    ASSERT_TRUE(Project::GetSingleton()->GetIsLoad());

    // The facade: the same object as the class accessor, twice.
    HRESULT hr = E_UNEXPECTED;
    ComPtr<IStorage> s1 = lookup<IStorage>(IStorage::IID, &hr);
    EXPECT_EQ(hr, S_OK);
    ComPtr<IStorage> s2 = lookup<IStorage>(IStorage::IID);
    EXPECT_EQ(s1.get(), s2.get());
    EXPECT_EQ(s1.get(), Project::GetStorage().get());

    EXPECT_EQ(lookup<IProductInfo>(IProductInfo::IID).get(), Project::GetProductInfo().get());
    EXPECT_EQ(lookup<IDebugLog>(IDebugLog::IID).get(), Project::GetDebugLog().get());
    EXPECT_EQ(lookup<ISite>(ISite::IID).get(), Project::GetSite().get());
    EXPECT_EQ(lookup<IProductMisc>(IProductMisc::IID).get(), Project::GetProductMisc().get());

    // The support desk's object: a new one per request.
    ComPtr<IOSDProjectInfo> o1 = lookup<IOSDProjectInfo>(IOSDProjectInfo::IID, &hr);
    EXPECT_EQ(hr, S_OK);
    ComPtr<IOSDProjectInfo> o2 = lookup<IOSDProjectInfo>(IOSDProjectInfo::IID);
    ASSERT_TRUE(o1 && o2);
    EXPECT_NE(o1.get(), o2.get());
    EXPECT_EQ(o1->GetProjectFileName(), QString()); // no project open
    ASSERT_TRUE(o1.As<IOSDSystemInfo>() && o1.As<IOSDPreferences>());
    EXPECT_TRUE(o1.As<IOSDSystemInfo>()->GetSystemInfoPage(true, true, false, false, 0).endsWith(QStringLiteral("</body></html>")));

    // The outside module's identifier: no libCore.so beside the program.
    const TGUID core = MakeGUID("{CA483194-0F87-4B50-BDD4-40E9A0C21A93}");
    void* obj = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(tarnwell::Project::GetInstance(core, &obj), E_NOTIMPL);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(tarnwell::Project::GetInstance(core, nullptr), E_POINTER);

    // Any other identifier: not implemented, the out pointer untouched.
    obj = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(tarnwell::Project::GetInstance(MakeGUID("{01234567-89AB-CDEF-0123-456789ABCDEF}"), &obj), E_NOTIMPL);
    EXPECT_EQ(obj, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(Project::LibInstance(IStorage::IID, &obj), E_NOTIMPL);
    EXPECT_EQ(obj, reinterpret_cast<void*>(0x1234));
}

TEST(ServiceLookup, ProductInformationAndFolders)
{
    apptest::ensureStarted();
    ComPtr<IProductInfo> info = Project::GetProductInfo();
    EXPECT_EQ(info->GetProductName(), QStringLiteral("Tarnwell"));
    EXPECT_EQ(info->GetShortName(), info->GetProductName());
    EXPECT_EQ(info->GetProductPrefix(), QStringLiteral("Tw"));
    EXPECT_EQ(info->GetRegistryRoot(), QStringLiteral("\\Software\\Tarnwell"));
    EXPECT_EQ(info->GetExeName(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(info->GetProgramFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    // The user data folder follows XDG_DATA_HOME and ends with one delimiter.
    EXPECT_EQ(info->GetUserDataFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tarnwell/"));
    EXPECT_EQ(JoinFolder(info->GetUserDataFolder(), QStringLiteral("custom.ini")),
              info->GetUserDataFolder() + QStringLiteral("custom.ini"));
    EXPECT_EQ(JoinFolder(QStringLiteral("/a"), QStringLiteral("\\Updates")), QStringLiteral("/a/Updates"));
    EXPECT_EQ(PrepareFolderPath(QStringLiteral("\"/x/${TW_NO_SUCH_VAR}\"")), QStringLiteral("/x/${TW_NO_SUCH_VAR}/"));
    EXPECT_EQ(PrepareFolderPath(QString()), QString());
    EXPECT_TRUE(VersionLongText(info->GetVersion()).contains(QStringLiteral("[Release ")));
    EXPECT_EQ(GetUserDataFolder(), info->GetUserDataFolder());

    const TFormPlacementOptions opts = Project::GetProductMisc()->GetFormPlacementOptions(7);
    EXPECT_EQ(opts, (TFormPlacementOptions{7, 0, 1, 1, 1, 0, 0, 0, 0}));
}

TEST(ServiceLookup, CustomSettingsAndDays)
{
    const QString dir = apptest::freshDir(QStringLiteral("custom"));
    EXPECT_EQ(TProjectCustomSettings(dir).GetOption(QStringLiteral("AppInitLog"), QStringLiteral("0")),
              QStringLiteral("0"));
    QFile f(dir + QStringLiteral("/custom.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Other]\r\nAppInitLog=1\r\n[Custom]\r\nOCIInitLog = 1\r\n");
    f.close();
    TProjectCustomSettings custom(dir + QLatin1Char('/'));
    EXPECT_EQ(custom.GetOption(QStringLiteral("AppInitLog"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(custom.GetOption(QStringLiteral("ociinitlog"), QStringLiteral("0")), QStringLiteral("1"));

    const double today = rtl::EncodeDateTime(2024, 3, 10, 23, 59, 0, 0);
    const double tomorrow = rtl::EncodeDateTime(2024, 3, 11, 0, 1, 0, 0);
    EXPECT_EQ(Project::DaysBetween(today, tomorrow, false), 1);
    EXPECT_EQ(Project::DaysBetween(today, tomorrow, true), 2);
    EXPECT_EQ(Project::DaysBetween(tomorrow, today, true), -1);
    EXPECT_EQ(Project::DaysBetween(today, today + 0.0001, true), 1);
}

TEST(ErrorEntry, LinesOfTheEntry)
{
    apptest::ensureStarted();
    const QStringList lines = ErrorEntryText(nullptr, QStringLiteral("  ")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5); // four lines, each ending with CR LF
    EXPECT_EQ(lines[0], QString(90, QLatin1Char('-')));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Version: ") + GetExeReleaseText(false) + QStringLiteral(" [Release ")));
    EXPECT_EQ(lines[2], QStringLiteral("Error: Unknown error."));
    // Preferences not loaded: the program's short date and long time pictures.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Time: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(lines[3])
                    .hasMatch())
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], QString());

    QObject sender;
    EXPECT_TRUE(ErrorEntryText(&sender, QStringLiteral("boom")).endsWith(QStringLiteral("Object class name: QObject\r\n")));

    LogErrorEntry(&sender, QStringLiteral("entry in the main log"));
    Project::GetDebugLog()->Flush();
    const QString log = twtest::readText(globals::Project::MainDebugLogPath(*Project::GetProductInfo()));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n Error: entry in the main log\r\n"))) << log.toStdString();
}

TEST(MainProgram, ExportsAndHeadlessStart)
{
    const QString exe = QStringLiteral(TW_BINARY_DIR "/bin/tarnwell");
    ASSERT_TRUE(QFileInfo::exists(exe));
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (!nm.isEmpty()) {
        QProcess p;
        p.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"), exe});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString symbols = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* name : {"GetInstance", "CreateStorage", "CreateStorageXML", "CreateStorageReg"})
            EXPECT_TRUE(symbols.contains(QRegularExpression(QStringLiteral(" T %1$").arg(QLatin1String(name)),
                                                            QRegularExpression::MultilineOption)))
                << name;
    }

    // A start without a job: exit 0; with AppInitLog the start-up lines land in Tw.log.
    const QString data = apptest::freshDir(QStringLiteral("tarnwell-run"));
    QDir().mkpath(data + QStringLiteral("/Tarnwell"));
    QFile ini(data + QStringLiteral("/Tarnwell/custom.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Custom]\nAppInitLog=1\n");
    ini.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    run.setProcessEnvironment(env);
    run.start(exe, {});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0);
    const QString log = twtest::readText(data + QStringLiteral("/Tarnwell/Tw.log"));
    const QStringList expected = {QStringLiteral("STARTUP\\ITS\\ipr"), QStringLiteral("STARTUP\\ITS\\dph"),
                                  QStringLiteral("Noninteractive: started by Windows service process"),
                                  QStringLiteral("STARTUP\\PINIT\\sh")};
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype i = log.indexOf(line, at);
        EXPECT_GE(i, 0) << line.toStdString() << "\n" << log.toStdString();
        at = std::max<qsizetype>(at, i);
    }
}
