#include "StartupTestSupport.h"

#include "app/ProgramSettings.h"
#include "app/StorageManager.h"
#include "app/XMLRegistryFile.h"

using namespace tw;

namespace {

class StorageManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeepProgramExports();
        dir = starttest::freshDir(QStringLiteral("manager"));
        reg::setHiveFile(reg::HKEY_CURRENT_USER, dir + QStringLiteral("/registry.xml"));
        ScrPreferencesFile = dir + QStringLiteral("/ScrPreferences.ini");
        WorkspaceTempFolder = dir + QStringLiteral("/Workspaces/Default/Temp/");
        CodeAnalyzerOptionsFile = dir + QStringLiteral("/CAO_default.xml");
    }
    void TearDown() override { reg::setHiveFile(reg::HKEY_CURRENT_USER, {}); }
    QString dir;
};

} // namespace

TEST_F(StorageManagerTest, BindsToTheProgramsExports)
{
    for (const char* name : {"CreateStorage", "CreateStorageXML", "CreateStorageReg"})
        EXPECT_NE(FindStorageExport(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(FindStorageExport(QStringLiteral("CreateStorageNone")), nullptr);

    for (const char* exportName : {"CreateStorage", "CreateStorageXML", "CreateStorageReg"}) {
        TStorageManager m;
        m.SetExportFuncName(QString::fromLatin1(exportName));
        ASSERT_TRUE(m.InterfaceLoaded()) << exportName;
        EXPECT_EQ(m.MainModuleID(), QStringLiteral("Tw"));
        EXPECT_EQ(m.MainFormHandle(), QStringLiteral("0"));
        ASSERT_TRUE(m.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences"), true));
        m.WriteInteger(QStringLiteral("Zero"), 0);
        m.WriteBool(QStringLiteral("Flag"), true);
        m.WriteString(QStringLiteral("Text"), QStringLiteral("a\r\nb"));
        EXPECT_TRUE(m.ValueExists(QStringLiteral("Zero"))) << exportName;
        EXPECT_EQ(m.ReadInteger(QStringLiteral("Zero")), 0);
        EXPECT_TRUE(m.ReadBool(QStringLiteral("Flag")));
        EXPECT_EQ(m.ReadString(QStringLiteral("Text")), QStringLiteral("a\r\nb"));
        EXPECT_TRUE(m.DeleteValue(QStringLiteral("Text")));
        EXPECT_FALSE(m.ValueExists(QStringLiteral("Text")));
        m.CloseKey();
    }
    // The INI adapter wrote the script preferences file, the XML adapter the workspace copy.
    EXPECT_TRUE(twtest::readText(ScrPreferencesFile).contains(QStringLiteral("[\\Software\\Tarnwell\\Preferences]")));
    TXMLRegistryFile xml;
    xml.LoadFromFile(WorkspaceTempFolder + QStringLiteral("Workspace.xml"), QString());
    ASSERT_TRUE(xml.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences"), false));
    EXPECT_EQ(xml.ReadInteger(QStringLiteral("Zero"), 5), 0);
}

TEST_F(StorageManagerTest, AliasesRootKeysAndFlags)
{
    TStorageManager ini; // "CreateStorage"
    EXPECT_EQ(ini.ExportFuncName(), QStringLiteral("CreateStorage"));
    EXPECT_EQ(ini.GetKey(QStringLiteral("VIEWTEXT")), QStringLiteral("\\Preferences\\ViewText"));
    EXPECT_EQ(ini.GetKey(QStringLiteral("OSD")), QStringLiteral("\\Software\\Tarnwell\\Updates and News"));
    EXPECT_EQ(ini.GetKey(QStringLiteral("viewtext")), QString());
    EXPECT_EQ(ini.GetKey(QStringLiteral("EURECALOG")), QString());
    // Any section opens in the INI adapter; a missing one holds no value.
    EXPECT_TRUE(ini.OpenKey(QStringLiteral("\\Nowhere\\At All"), false));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("x")));
    ini.SetRootKey(reg::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(ini.RootKey(), 0u);

    TStorageManager regm;
    regm.SetExportFuncName(QStringLiteral("CreateStorageReg"));
    EXPECT_EQ(regm.GetKey(QStringLiteral("EURECALOG")), QStringLiteral("\\Software\\Tarnwell\\Preferences"));
    EXPECT_EQ(regm.GetValue(QStringLiteral("SendErrorReportChecked")), QStringLiteral("SendErrorReportChecked"));
    EXPECT_EQ(regm.RootKey(), reg::HKEY_CURRENT_USER);
    regm.SetRootKey(reg::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(regm.RootKey(), reg::HKEY_LOCAL_MACHINE);

    // A name the program does not export keeps the adapter; the same name does nothing.
    regm.SetExportFuncName(QStringLiteral("CreateStorageNone"));
    EXPECT_TRUE(regm.InterfaceLoaded());
    EXPECT_EQ(regm.RootKey(), reg::HKEY_LOCAL_MACHINE);
    regm.SetExportFuncName(QStringLiteral("CreateStorageNone"));
    EXPECT_EQ(regm.RootKey(), reg::HKEY_LOCAL_MACHINE);

    // Flag 1: the XML adapter writes into the current options profile.
    TStorageManager xml;
    xml.SetExportFuncName(QStringLiteral("CreateStorageXML"));
    xml.SetFlag(1);
    ASSERT_TRUE(xml.OpenKey(QStringLiteral("\\Profile"), true));
    xml.WriteString(QStringLiteral("Name"), QStringLiteral("p"));
    EXPECT_TRUE(twtest::readText(CodeAnalyzerOptionsFile).contains(QStringLiteral("Profile")));

    // Unbound: inert answers.
    xml.SetInterfaceLoaded(false);
    EXPECT_FALSE(xml.InterfaceLoaded());
    EXPECT_EQ(xml.MainModuleID(), QString());
    EXPECT_EQ(xml.GetKey(QStringLiteral("VIEWTEXT")), QString());
    EXPECT_EQ(xml.GetValue(QStringLiteral("x")), QString());
    EXPECT_EQ(xml.ReadString(QStringLiteral("Name")), QString());
    EXPECT_FALSE(xml.OpenKey(QStringLiteral("\\Profile"), true));
    EXPECT_EQ(xml.ReadInteger(QStringLiteral("x")), 0);
    xml.WriteString(QStringLiteral("Name"), QStringLiteral("ignored"));
    xml.SetInterfaceLoaded(true);
    EXPECT_TRUE(xml.InterfaceLoaded());
}
