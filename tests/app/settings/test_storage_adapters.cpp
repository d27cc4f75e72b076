#include <gtest/gtest.h>

#include "SettingsTestUtil.h"
#include "app/ProgramSettings.h"
#include "app/StorageAdapters.h"
#include "app/XMLRegistryFile.h"

using namespace tw;
using namespace tw::StorageInterface;

namespace {

// What a storage manager does with an adapter, message by message.
class Client {
public:
    explicit Client(void (*factory)(IStorage**, IStorageManager*))
    {
        IStorage* raw = nullptr;
        factory(&raw, nullptr);
        adapter = ComPtr<IStorage>::Attach(raw);
    }
    TStorageMessage send(std::uint32_t msg, std::intptr_t w = 0, std::intptr_t l = 0)
    {
        TStorageMessage m;
        m.Msg = msg;
        m.WParam = w;
        m.LParam = l;
        adapter->StorageMessage(m);
        return m;
    }
    static std::intptr_t text(const QString& s) { return reinterpret_cast<std::intptr_t>(s.utf16()); }
    static QString textOf(const TStorageMessage& m)
    {
        return m.Result ? QString::fromUtf16(reinterpret_cast<const char16_t*>(m.Result)) : QString();
    }
    static bool boolOf(const TStorageMessage& m)
    {
        return m.Result && *reinterpret_cast<const std::uint8_t*>(m.Result) != 0;
    }
    bool openKey(const QString& key, bool create)
    {
        const std::uint8_t c = create;
        return boolOf(send(StorageMsg::OpenKey, text(key), reinterpret_cast<std::intptr_t>(&c)));
    }

    ComPtr<IStorage> adapter;
};

class StorageAdapters : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = settingstest::freshDir("adapt");
        reg::setHiveFile(reg::HKEY_CURRENT_USER, dir + QStringLiteral("/registry.xml"));
        ScrPreferencesFile = dir + QStringLiteral("/ScrPreferences.ini");
        WorkspaceTempFolder = dir + QStringLiteral("/Workspaces/Default/Temp/");
        CodeAnalyzerOptionsFile = dir + QStringLiteral("/CAO_default.xml");
    }
    void TearDown() override { reg::setHiveFile(reg::HKEY_CURRENT_USER, {}); }
    QString dir;
};

} // namespace

TEST_F(StorageAdapters, EveryKindStoresAndReadsBackZero)
{
    for (auto factory : {&NewStorageIni, &NewStorageXML, &NewStorageReg}) {
        Client c(factory);
        const TStorageMessage hs = c.send(StorageMsg::Handshake);
        EXPECT_EQ(hs.Result, 1);
        EXPECT_EQ(hs.WParam, 1);
        EXPECT_EQ(hs.LParam, 0);
        EXPECT_EQ(Client::textOf(c.send(StorageMsg::MainModuleID)), QStringLiteral("Tw"));
        ASSERT_TRUE(c.openKey(QStringLiteral("\\Software\\Tarnwell\\Updates and News"), true));
        c.send(StorageMsg::WriteInteger, Client::text(QStringLiteral("Zero")), 0);
        c.send(StorageMsg::WriteInteger, Client::text(QStringLiteral("Seven")), 7);
        const std::uint8_t yes = 1;
        c.send(StorageMsg::WriteBool, Client::text(QStringLiteral("Flag")), reinterpret_cast<std::intptr_t>(&yes));
        const QString value = QStringLiteral("a\r\nb");
        c.send(StorageMsg::WriteString, Client::text(QStringLiteral("Text")), Client::text(value));
        c.send(StorageMsg::CloseKey);

        Client again(factory); // a fresh adapter reads the store, not memory
        ASSERT_TRUE(again.openKey(QStringLiteral("\\Software\\Tarnwell\\Updates and News"), false));
        EXPECT_TRUE(Client::boolOf(again.send(StorageMsg::ValueExists, Client::text(QStringLiteral("Zero")))));
        EXPECT_EQ(again.send(StorageMsg::ReadInteger, Client::text(QStringLiteral("Zero"))).Result, 0);
        EXPECT_EQ(again.send(StorageMsg::ReadInteger, Client::text(QStringLiteral("Seven"))).Result, 7);
        EXPECT_TRUE(Client::boolOf(again.send(StorageMsg::ReadBool, Client::text(QStringLiteral("Flag")))));
        EXPECT_EQ(Client::textOf(again.send(StorageMsg::ReadString, Client::text(QStringLiteral("Text")))), value);
        EXPECT_TRUE(Client::boolOf(again.send(StorageMsg::DeleteValue, Client::text(QStringLiteral("Seven")))));
        EXPECT_FALSE(Client::boolOf(again.send(StorageMsg::ValueExists, Client::text(QStringLiteral("Seven")))));
        // Texts missing where a message needs one: ignored, no answer.
        EXPECT_EQ(again.send(StorageMsg::ReadString, 0).Result, 0);
        EXPECT_EQ(again.send(StorageMsg::WriteString, Client::text(QStringLiteral("x")), 0).Result, 0);
    }
    // The XML adapter wrote the workspace copy, the INI adapter the script preferences.
    TXMLRegistryFile ws;
    ws.LoadFromFile(WorkspaceTempFolder + QStringLiteral("Workspace.xml"), QString());
    ASSERT_TRUE(ws.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Updates and News"), false));
    EXPECT_EQ(ws.ReadInteger(QStringLiteral("Zero"), -1), 0);
    EXPECT_TRUE(twtest::readFile(ScrPreferencesFile).startsWith("[\\Software\\Tarnwell\\Updates and News]\r\n"));
}

TEST_F(StorageAdapters, KindDifferences)
{
    Client ini(&NewStorageIni);
    EXPECT_TRUE(ini.openKey(QStringLiteral("\\Anything\\At All"), false));
    EXPECT_FALSE(Client::boolOf(ini.send(StorageMsg::ValueExists, Client::text(QStringLiteral("v")))));
    EXPECT_EQ(ini.send(StorageMsg::GetRootKey).Result, 0);

    struct Alias {
        const char* alias;
        const char* key;
    };
    const Alias aliases[] = {{"VIEWTEXT", "\\Preferences\\ViewText"},
                             {"OSD", "\\Software\\Tarnwell\\Updates and News"},
                             {"PREFERENCES", "\\Software\\Tarnwell\\Preferences"},
                             {"viewtext", ""},
                             {"EURECALOG", ""}};
    Client xml(&NewStorageXML);
    for (const Alias& a : aliases) {
        const QString alias = QString::fromLatin1(a.alias);
        EXPECT_EQ(Client::textOf(ini.send(StorageMsg::GetKey, Client::text(alias))), QString::fromLatin1(a.key));
        EXPECT_EQ(Client::textOf(xml.send(StorageMsg::GetKey, Client::text(alias))), QString::fromLatin1(a.key));
    }
    EXPECT_EQ(xml.send(StorageMsg::GetRootKey).Result, 0);

    Client r(&NewStorageReg);
    EXPECT_EQ(Client::textOf(r.send(StorageMsg::GetKey, Client::text(QStringLiteral("EURECALOG")))),
              QStringLiteral("\\Software\\Tarnwell\\Preferences"));
    EXPECT_EQ(Client::textOf(r.send(StorageMsg::GetKey, Client::text(QStringLiteral("VIEWTEXT")))), QString());
    EXPECT_EQ(Client::textOf(r.send(StorageMsg::GetValue, Client::text(QStringLiteral("SendErrorReportChecked")))),
              QStringLiteral("SendErrorReportChecked"));
    const reg::HKEY machine = reg::HKEY_LOCAL_MACHINE;
    r.send(StorageMsg::SetRootKey, reinterpret_cast<std::intptr_t>(&machine));
    const TStorageMessage root = r.send(StorageMsg::GetRootKey);
    ASSERT_NE(root.Result, 0);
    EXPECT_EQ(*reinterpret_cast<const reg::HKEY*>(root.Result), reg::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(Client::textOf(r.send(StorageMsg::MainFormHandle)), QStringLiteral("0"));

    // Flag 1 chooses the current options profile for the XML adapter.
    Client profile(&NewStorageXML);
    profile.send(StorageMsg::SetFlag, 0, 1);
    ASSERT_TRUE(profile.openKey(QStringLiteral("\\Software\\Tarnwell\\Preferences"), true));
    profile.send(StorageMsg::WriteString, Client::text(QStringLiteral("Tip")), Client::text(QStringLiteral("off")));
    TXMLRegistryFile p;
    p.LoadFromFile(CodeAnalyzerOptionsFile, QString());
    ASSERT_TRUE(p.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences"), false));
    EXPECT_EQ(p.ReadString(QStringLiteral("Tip"), QString()), QStringLiteral("off"));
}
