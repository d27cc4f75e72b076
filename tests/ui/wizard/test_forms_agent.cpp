// Binding the Forms reader of the configured home, and the module version
// check and conversion through it.
#include "FormsTestSupport.h"

#include "common/AppErrors.h"

#include <QFileInfo>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

using namespace tw;
using formstest::Home;

namespace {

QString loadError()
{
    try {
        LoadFormsAgent();
    } catch (const EIgnoreDebugLogError& e) {
        return e.message();
    }
    return {};
}

struct EnvSnapshot {
    QString dir = QDir::currentPath();
    QByteArray path = qgetenv("PATH");
    bool same() const { return dir == QDir::currentPath() && path == qgetenv("PATH"); }
};

} // namespace

TEST(FormsAgent, RefusesWhatItCannotBindAndRestoresTheEnvironment)
{
    {
        Home home(QStringLiteral("fh-empty"));
        GlobalPreferencesRec().OracleFormsHome.clear();
        EXPECT_EQ(loadError(), QStringLiteral("Please specify Oracle Forms Home in Preferences"));
    }
    {
        Home home(QStringLiteral("fh-nouni"), QStringLiteral("11.1"), true, "nouni");
        EnvSnapshot before;
        const QString lib = formstest::bridgeFolder("nouni") + QStringLiteral("/libformsbridge11.so");
        EXPECT_EQ(loadError(), QStringLiteral("\"%1\" library is corrupted").arg(lib));
        EXPECT_TRUE(before.same());
        EXPECT_FALSE(FormsAgentLoaded());
        EXPECT_EQ(formstest::loadedBridge(formstest::bridgeFolder("nouni"), 11), nullptr); // unloaded again
    }
    {
        Home home(QStringLiteral("fh-init"));
        qputenv("TW_TESTBRIDGE_INIT", "7");
        EnvSnapshot before;
        const QString lib = formstest::bridgeFolder("good") + QStringLiteral("/libformsbridge12.so");
        EXPECT_EQ(loadError(), QStringLiteral("\"%1\" library initialization error. Error code: 7").arg(lib));
        EXPECT_TRUE(before.same());
        EXPECT_FALSE(FormsAgentLoaded());
    }
    {
        // A home without the Forms API names the file it lacks instead of "loading" the program folder.
        Home home(QStringLiteral("fh-noapi"), QStringLiteral("12.2"), false);
        EnvSnapshot before;
        const QString msg = loadError();
        EXPECT_TRUE(msg.contains(QStringLiteral("holds no Forms API"))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(home.folder + QStringLiteral("/libfrmd2f.so"))) << msg.toStdString();
        EXPECT_TRUE(before.same());
    }
    {
        Home home(QStringLiteral("fh-unlisted"));
        GlobalPreferencesRec().OracleFormsHome = QStringLiteral("no-such-home");
        EXPECT_TRUE(loadError().contains(QStringLiteral("\"no-such-home\" is not among the Oracle homes")));
    }
}

TEST(FormsAgent, PicksTheBridgeByTheHomeVersionAndLoadsOnce)
{
    struct Case {
        const char* version;
        int api;
    };
    for (const Case c : {Case{"12.2", 12}, Case{"11.1", 11}, Case{"", 11}, Case{"12.1", 11}}) {
        SCOPED_TRACE(c.version);
        Home home(QStringLiteral("fh-pick"), QString::fromLatin1(c.version));
        EXPECT_EQ(TFormsAPIHelper::GetHomeAPIVersion(home.folder), c.api == 12 ? QStringLiteral("12.2") : QStringLiteral("11.1"));
        EnvSnapshot before;
        qputenv("PATH", QFile::encodeName(home.folder + QStringLiteral("/bin:/usr/bin:") + home.folder + QStringLiteral("/lib")));
        const QByteArray path = qgetenv("PATH");
        LoadFormsAgent();
        ASSERT_TRUE(FormsAgentLoaded());
        EXPECT_EQ(FormsHomePath(), home.folder + QLatin1Char('/'));
        void* h = formstest::loadedBridge(formstest::bridgeFolder("good"), c.api);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(formstest::bridgeFn<int (*)()>(h, "twTestBridgeApi")(), c.api);
        // While it loaded: the home current and first in PATH, only the home's entries kept.
        EXPECT_EQ(QString::fromLocal8Bit(formstest::bridgeFn<const char* (*)()>(h, "twTestBridgeInitDir")()), home.folder);
        EXPECT_EQ(QString::fromLocal8Bit(formstest::bridgeFn<const char* (*)()>(h, "twTestBridgeInitPath")()),
                  home.folder + QStringLiteral("/:") + home.folder + QStringLiteral("/bin:") + home.folder + QStringLiteral("/lib"));
        EXPECT_EQ(QString::fromLocal8Bit(formstest::bridgeFn<const char* (*)()>(h, "twTestBridgeInitApi")()),
                  home.folder + QStringLiteral("/libfrmd2f.so"));
        EXPECT_EQ(qgetenv("PATH"), path);
        EXPECT_EQ(QDir::currentPath(), before.dir);
        const int inits = formstest::bridgeFn<int (*)()>(h, "twTestBridgeInits")();
        LoadFormsAgent(); // loaded already: nothing
        EXPECT_EQ(formstest::bridgeFn<int (*)()>(h, "twTestBridgeInits")(), inits);
        qputenv("PATH", before.path);
        UnloadFormsAgent();
        EXPECT_FALSE(FormsAgentLoaded());
        EXPECT_TRUE(FormsHomePath().isEmpty());
    }
}

TEST(FormsVersionCheck, ComparesTheModuleWithTheHomeApi)
{
    struct Case {
        const char* home;
        const char* result;
        bool ok;
        uint32_t code;
        const char* message;
    };
    const Case cases[] = {
        {"12.2", "111000000", true, 0, "11.1"},
        {"12.2", "122000000", true, 0, "12.2"},
        {"11.1", "122000000", false, 256,
         "The form file version (12.2) is higher than the Oracle Forms API version (11.1). Form cannot be imported."},
        {"12.2", "29", false, 29, "Oracle Forms API error: A subclassed module could not be found during loading - check your Paths (29)"},
        {"12.2", "33", false, 33, "Oracle Forms API error: An attached library could not be found (33)"},
        {"12.2", "0", false, 0, "Oracle Forms API error: SUCCESS (0)"},
        {"12.2", "5", false, 5, "Oracle Forms API error: UNKNOWN ERROR (5)"},
        {"11.1", "101000000", true, 0, "10.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home) + " " + c.result);
        Home home(QStringLiteral("fh-ver"), QString::fromLatin1(c.home));
        qputenv("TW_TESTBRIDGE_VERSION", c.result);
        LoadFormsAgent();
        uint32_t code = 99;
        QString message;
        EXPECT_EQ(OracleFormHandler().CheckOracleFormVersion("m.fmb", code, message), c.ok);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(TOracleFormHandler::DecodeErrorCode(5), QStringLiteral("UNKNOWN ERROR"));
    EXPECT_EQ(TOracleFormHandler::DecodeErrorCode(256), QStringLiteral("A form file version is higher than an API version"));
}

TEST(FormsVersionCheck, AVersionTooShortToReadIsRefused)
{
    // Six digits hold no major and minor: read as text it would be "." and pass.
    Home home(QStringLiteral("fh-short"));
    qputenv("TW_TESTBRIDGE_VERSION", "1205");
    LoadFormsAgent();
    uint32_t code = 0;
    QString message;
    EXPECT_FALSE(OracleFormHandler().CheckOracleFormVersion("m.fmb", code, message));
    EXPECT_EQ(code, 256u);
    EXPECT_TRUE(message.contains(QStringLiteral("cannot be read"))) << message.toStdString();
}

TEST(FormsConversion, RunsInTheModuleFolderAndRestoresTheDirectory)
{
    Home home(QStringLiteral("fh-conv"));
    LoadFormsAgent();
    const QString dir = twtest::scratchDir() + QStringLiteral("/conv");
    QDir(dir).removeRecursively();
    twtest::writeFile(dir + QStringLiteral("/mods/m.fmb"), "<forms><form/></forms>");
    const QString before = QDir::currentPath();
    void* h = formstest::loadedBridge(formstest::bridgeFolder("good"), 12);
    ASSERT_NE(h, nullptr);
    auto convertDir = formstest::bridgeFn<const char* (*)()>(h, "twTestBridgeConvertDir");

    EXPECT_EQ(OracleFormHandler().GetOracleFormXML(QFile::encodeName(dir + "/mods/m.fmb"), QFile::encodeName(dir + "/m.xml")), 0u);
    EXPECT_EQ(QString::fromLocal8Bit(convertDir()), dir + QStringLiteral("/mods"));
    EXPECT_EQ(twtest::readFile(dir + QStringLiteral("/m.xml")), QByteArray("<forms><form/></forms>"));
    EXPECT_EQ(QDir::currentPath(), before);

    qputenv("TW_TESTBRIDGE_RESULT", "40");
    EXPECT_EQ(OracleFormHandler().GetOracleLibXML(QFile::encodeName(dir + "/mods/m.fmb"), QFile::encodeName(dir + "/l.xml")), 40u);
    EXPECT_EQ(QDir::currentPath(), before);

    const QString marker = dir + QStringLiteral("/throw");
    twtest::writeFile(marker, "x");
    qputenv("TW_TESTBRIDGE_THROW", QFile::encodeName(marker));
    EXPECT_THROW(OracleFormHandler().GetOracleFormXML(QFile::encodeName(dir + "/mods/m.fmb"), QFile::encodeName(dir + "/t.xml")),
                 rtl::Exception);
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(FormsAgent, TheHomeApiDeclaresItsVersion)
{
    // No fake: the version is what the library in the home declares.
    const QString dir = twtest::scratchDir() + QStringLiteral("/declared");
    QDir(dir).removeRecursively();
    for (const int api : {11, 12}) {
        const QString home = dir + QStringLiteral("/h%1").arg(api);
        QDir().mkpath(home);
        ASSERT_TRUE(QFile::link(formstest::bridgeFolder("good") + QStringLiteral("/libformsbridge%1.so").arg(api),
                                home + QStringLiteral("/libfrmd2f.so")));
        EXPECT_EQ(TFormsAPIHelper::GetHomeAPIVersion(home), api == 12 ? QStringLiteral("12.2") : QStringLiteral("11.1"));
        EXPECT_EQ(TFormsAPIHelper::GetAgentDll(home), QStringLiteral("libformsbridge%1.so").arg(api));
    }
    // A file that is no library declares nothing: the first entry by its existence alone.
    twtest::writeFile(dir + QStringLiteral("/plain/libfrmd2f.so"), "not a library");
    EXPECT_EQ(TFormsAPIHelper::GetDllVersion(dir + QStringLiteral("/plain/libfrmd2f.so")), QString());
    EXPECT_EQ(TFormsAPIHelper::GetHomeAPIVersion(dir + QStringLiteral("/plain")), QStringLiteral("11.1"));
    EXPECT_EQ(TFormsAPIHelper::GetHomeAPIVersion(dir + QStringLiteral("/none")), QString());
    EXPECT_EQ(TFormsAPIHelper::GetAgentDll(dir + QStringLiteral("/none")), QString());
}

TEST(FormsConversion, WaitsWhileAnotherChangesTheCurrentDirectory)
{
    Home home(QStringLiteral("fh-lock"));
    LoadFormsAgent();
    const QString dir = twtest::scratchDir() + QStringLiteral("/lock");
    QDir(dir).removeRecursively();
    twtest::writeFile(dir + QStringLiteral("/m.fmb"), "<forms/>");
    std::thread t;
    {
        std::lock_guard held(FormsCurrentDirLock());
        t = std::thread([&] { OracleFormHandler().GetOracleFormXML(QFile::encodeName(dir + "/m.fmb"), QFile::encodeName(dir + "/m.xml")); });
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/m.xml")));
    }
    t.join();
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/m.xml")));
}
