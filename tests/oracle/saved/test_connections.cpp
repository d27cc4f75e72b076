#include "app/GlobalsBase.h"
#include "oracle/AESCrypt.h"
#include "oracle/SavedConnections.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace tw;

namespace {

// A private registry file and custom.ini for one test.
struct Store {
    QString folder;
    std::unique_ptr<TProjectCustomSettings> custom;
    explicit Store(const QString& customIni = {})
    {
        static int n = 0;
        folder = twtest::scratchDir() + QStringLiteral("/store-%1").arg(++n);
        QDir().mkpath(folder);
        reg::setHiveFile(reg::HKEY_CURRENT_USER, folder + QStringLiteral("/registry.xml"));
        QFile ini(folder + QStringLiteral("/custom.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QByteArrayLiteral("[Custom]\r\n") + customIni.toUtf8());
        ini.close();
        custom = std::make_unique<TProjectCustomSettings>(folder);
        SetConnectionCustomSettings(custom.get());
    }
    ~Store()
    {
        SetConnectionCustomSettings(nullptr);
        reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
    }
    QString file() const { return folder + QStringLiteral("/registry.xml"); }
    // Writes one entry; "Timestamp" in `values` is a time text.
    void entry(const QString& name, const QList<QPair<QString, QString>>& values)
    {
        reg::Registry r;
        ASSERT_TRUE(r.OpenKey(kConnectionListKey + QLatin1Char('\\') + name, true));
        for (const auto& v : values) {
            if (v.first == QLatin1String("Timestamp"))
                r.WriteFloat(v.first, TimeTextToDateTime(v.second));
            else
                r.WriteString(v.first, v.second);
        }
    }
    QStringList keys()
    {
        reg::Registry r;
        return r.OpenKeyReadOnly(kConnectionListKey) ? r.GetKeyNames() : QStringList();
    }
    QStringList values(const QString& key)
    {
        reg::Registry r;
        return r.OpenKeyReadOnly(kConnectionListKey + QLatin1Char('\\') + key) ? r.GetValueNames() : QStringList();
    }
    QString value(const QString& key, const QString& name)
    {
        reg::Registry r;
        return r.OpenKeyReadOnly(kConnectionListKey + QLatin1Char('\\') + key) ? r.ReadString(name) : QString();
    }
};

QList<QPair<QString, QString>> basic(const QString& user, const QString& time, const QString& db = QStringLiteral("DB1"))
{
    return {{"UserName", user}, {"Database", db}, {"Timestamp", time}, {"ConnectAs", "Normal"}};
}

bool read(const QString& key, TOraConnection& c, QStringList* problems = nullptr)
{
    reg::Registry r;
    return ReadOraConnection(r, kConnectionListKey + QLatin1Char('\\') + key, c, problems);
}

} // namespace

TEST(SavedConnections, TimeText)
{
    const rtl::TDateTime t = rtl::EncodeDateTime(2024, 3, 9, 14, 5, 6, 7);
    const QString text = DateTimeToTimeText(t);
    EXPECT_EQ(text, QStringLiteral("2024030914050600007"));
    EXPECT_EQ(text.size(), 19);
    EXPECT_EQ(DateTimeToTimeText(TimeTextToDateTime(text)), text);
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(TimeTextToDateTime(text), y, mo, d, h, mi, s, ms);
    EXPECT_EQ(ms, 7);
    EXPECT_EQ(DateTimeToTimeText(rtl::EncodeDateTime(2024, 12, 31, 23, 59, 59, 999)), "2024123123595900999");
    // A field that is not a number counts as 0; an impossible date fails.
    EXPECT_EQ(DateTimeToTimeText(TimeTextToDateTime("20240309xx0506abcde")), "2024030900050600000");
    EXPECT_THROW(TimeTextToDateTime(""), rtl::EConvertError);
    EXPECT_THROW(TimeTextToDateTime("2024133114050600007"), rtl::EConvertError);
}

TEST(SavedConnections, DatabaseTextsAndModes)
{
    struct Case {
        const char *type, *host, *port, *sid, *name, *service, *context, *shortText, *fullText;
    } cases[] = {
        {"1", "h", "p", "1", "n", "", "", "h:p/SN/n",
         "(DESCRIPTION=(ADDRESS_LIST=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=p)))(CONNECT_DATA=(SERVICE_NAME=n)))"},
        {"1", "h", "p", "0", "n", "", "", "h:p/SID/n",
         "(DESCRIPTION=(ADDRESS_LIST=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=p)))(CONNECT_DATA=(SID=n)))"},
        {"1", "h", "", "1", "n", "", "", "", ""},
        {"2", "", "", "", "", "s", "c", "CN=s,c", "CN=s,c"},
        {"2", "", "", "", "", "s", "", "", ""},
        {"0", "h", "p", "1", "n", "s", "c", "ALIAS", "ALIAS"},
    };
    for (const Case& k : cases) {
        TOraConnection c;
        c.ocDatabase = QStringLiteral("ALIAS");
        c.ocConnectionType = k.type;
        c.ocHostName = k.host;
        c.ocPort = k.port;
        c.ocSID = k.sid;
        c.ocServiceName = k.name;
        c.ocDBService = k.service;
        c.ocContext = k.context;
        EXPECT_EQ(GetOraConnectionDatabase(c, true), QString::fromUtf8(k.shortText)) << k.type << k.port;
        EXPECT_EQ(GetOraConnectionDatabase(c, false), QString::fromUtf8(k.fullText)) << k.type << k.port;
    }
    EXPECT_EQ(ConnectAsModeToStr(0), "Normal");
    EXPECT_EQ(ConnectAsModeToStr(1), "SYSDBA");
    EXPECT_EQ(ConnectAsModeToStr(2), "SYSOPER");
    EXPECT_EQ(ConnectAsModeToStr(3), "");
    EXPECT_EQ(ConnectAsModeToStr(-1), "");
}

TEST(SavedConnections, ScrambleHidesAsciiAndRoundTrips)
{
    const QString clear = QStringLiteral("tiger Pässwörd€ 😀");
    const QString s = ScramblePassword(clear);
    EXPECT_EQ(UnscramblePassword(s), clear);
    for (int i = 0; i < clear.size(); ++i) {
        EXPECT_NE(s[i], clear[i]);
        if (clear[i].unicode() < 0x80)
            EXPECT_GE(s[i].unicode(), 0x80);
    }
    // Characters outside any 8-bit code page survive the stored form.
    EXPECT_EQ(DecryptStoredPassword(EncryptStoredPassword(s)), s);
    EXPECT_EQ(EncryptStoredPassword(QString()), QString());
}

TEST(SavedConnections, ReaderEdgeCases)
{
    Store st;
    const QString pw2 = EncryptStoredPassword(ScramblePassword("tiger"));
    st.entry("0", {{"UserName", "NOTIME"}, {"Database", "DB1"}});
    st.entry("1", {{"UserName", "BADTIME"}, {"Time", "not a time"}});
    st.entry("2", {{"UserName", "OLD"}, {"Time", "01.02.2020 10:11:12"}, {"Password", ScramblePassword("old")}});
    st.entry("3", {{"UserName", "BOTH"}, {"Timestamp", "2024030914050600007"}, {"Password2", pw2}, {"Password", pw2},
                   {"SavePassword", "0"}});
    st.entry("4", {{"UserName", "BARE"}, {"Timestamp", "2024030914050600007"}, {"Database", "X"}, {"AutoLogin", "*"}});

    TOraConnection c;
    EXPECT_FALSE(read("0", c));
    EXPECT_TRUE(c.ocUserName.isEmpty());
    EXPECT_FALSE(read("missing", c));

    const rtl::TDateTime before = rtl::Now();
    ASSERT_TRUE(read("1", c));
    EXPECT_GE(c.ocTimestamp, before - 1.0 / 86400);
    EXPECT_LE(c.ocTimestamp, rtl::Now() + 1.0 / 86400);

    ASSERT_TRUE(read("2", c));
    EXPECT_EQ(UnscramblePassword(c.ocPassword), "old");
    EXPECT_EQ(c.ocSavePassword, "-1"); // a password without the flag
    EXPECT_EQ(DateTimeToTimeText(c.ocTimestamp), "2020020110111200000");

    // Both values, the option at its default "1" (reading): "Password" stays.
    ASSERT_TRUE(read("3", c));
    EXPECT_EQ(UnscramblePassword(c.ocPassword), "tiger");
    EXPECT_EQ(c.ocSavePassword, "0");
    EXPECT_TRUE(st.values("3").contains("Password"));

    ASSERT_TRUE(read("4", c));
    EXPECT_EQ(c.ocDBType, "(Unassigned)");
    EXPECT_EQ(c.ocOracleHome, "(Unassigned)");
    EXPECT_EQ(c.ocConnectAs, "Normal");
    EXPECT_EQ(c.ocTNSDBName, "X");
    EXPECT_EQ(c.ocConnectionType, "0");
    EXPECT_EQ(c.ocSID, "0");
    EXPECT_EQ(c.ocSavePassword, "");
    EXPECT_TRUE(c.ocAutoLogin);
    ASSERT_TRUE(c.ocClassDBType);
    EXPECT_EQ(c.ocClassDBType->Name(), "(Unassigned)");
    EXPECT_EQ(DateTimeToTimeText(c.ocTimestamp), "2024030914050600007");
}

TEST(SavedConnections, ReaderDeletesOldPasswordUnlessOptionIsOne)
{
    for (const char* option : {"0", "", "yes"}) {
        Store st(QStringLiteral("DoNotResetOldStoredDatabasePassword=%1\r\n").arg(QLatin1String(option)));
        const QString pw2 = EncryptStoredPassword(ScramblePassword("tiger"));
        st.entry("0", {{"UserName", "BOTH"}, {"Timestamp", "2024030914050600007"}, {"Password2", pw2}, {"Password", pw2}});
        TOraConnection c;
        ASSERT_TRUE(read("0", c));
        EXPECT_EQ(UnscramblePassword(c.ocPassword), "tiger");
        EXPECT_FALSE(st.values("0").contains("Password")) << option;
        EXPECT_TRUE(st.values("0").contains("Password2"));
    }
}

TEST(SavedConnections, RoundTripRenumbersAndKeepsSecretsOutOfTheFile)
{
    for (const bool oldPassword : {false, true}) {
        Store st(oldPassword ? QStringLiteral("DoNotResetOldStoredDatabasePassword=1\r\n") : QString());
        st.entry("10", basic("C", "2024030914050600003"));
        st.entry("0", basic("A", "2024030914050600001"));
        st.entry("2", basic("B", "2024030914050600002"));
        TLastConnectionList list;
        list.LoadLastConnections();
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Rows()[0].UserName, "A");
        EXPECT_EQ(list.Rows()[1].UserName, "B");
        EXPECT_EQ(list.Rows()[2].UserName, "C");
        EXPECT_EQ(list.NewestRow(), 2);
        list.Rows()[1].Columns[lcPassword] = ScramblePassword(QStringLiteral("tiger-Straße"));
        list.Rows()[1].Columns[lcSavePassword] = "-1";
        list.Rows()[2].Columns[lcAutoLogin] = "*";
        list.WriteLastConnections(false);

        EXPECT_EQ(st.keys(), (QStringList{"0", "1", "2"}));
        QStringList order = {"UserName", "Database", "Timestamp", "Time", "ConnectAs", "DBType", "SavePassword",
                             "Password2"};
        if (oldPassword)
            order << "Password";
        order << QStringList{"OracleHome", "OCIDLL", "TNSDBName", "ConnectionType", "HostName", "Port", "SID",
                             "ServiceName", "LDAPServer", "Context", "DBService", "AutoLogin"};
        EXPECT_EQ(st.values("1"), order);
        EXPECT_EQ(st.value("2", "AutoLogin"), "*");
        EXPECT_FALSE(st.value("1", "Password2").isEmpty());
        EXPECT_TRUE(st.value("0", "Password2").isEmpty());

        const QByteArray file = twtest::readFile(st.file());
        EXPECT_FALSE(file.contains("tiger"));
        EXPECT_FALSE(file.contains(ScramblePassword(QStringLiteral("tiger-Straße")).toUtf8()));
        struct stat sb {};
        ASSERT_EQ(::stat(QFile::encodeName(st.file()).constData(), &sb), 0);
        EXPECT_EQ(sb.st_mode & 0777, 0600u);

        TLastConnectionList again;
        again.LoadLastConnections();
        ASSERT_EQ(again.Count(), 3);
        EXPECT_EQ(UnscramblePassword(again.Rows()[1].Columns[lcPassword]), "tiger-Straße");
        EXPECT_EQ(again.Rows()[2].Columns[lcAutoLogin], "*");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(again.Rows()[i].Columns, list.Rows()[i].Columns) << i;
    }
}

TEST(SavedConnections, LoadLimitsDuplicatesAndSavePasswordCheck)
{
    Store st;
    // 25 entries, the oldest first; the list keeps LastConnectionCnt + 1.
    for (int i = 0; i < 25; ++i)
        st.entry(QString::number(i), basic(QStringLiteral("U%1").arg(i), QStringLiteral("20240101000000%1").arg(i, 5, 10, QLatin1Char('0'))));
    TLastConnectionList list;
    list.LoadLastConnections();
    ASSERT_EQ(list.Count(), 21);
    EXPECT_EQ(list.FindConnection("U3", "DB1", "Normal"), -1);
    EXPECT_GE(list.FindConnection("U4", "DB1", "Normal"), 0);
    EXPECT_EQ(list.Rows()[list.NewestRow()].UserName, "U24");
    EXPECT_EQ(st.keys().size(), 25); // the registry keeps them until the next write
    list.WriteLastConnections(false);
    EXPECT_EQ(st.keys().size(), 21);

    Store dup;
    auto first = basic("SCOTT", "2024010100000000001");
    first << QPair<QString, QString>{"SavePassword", "-1"};
    dup.entry("0", first);
    dup.entry("1", basic("SCOTT", "2024060100000000001"));
    dup.entry("2", basic("SCOTT", "2023060100000000001"));
    dup.entry("3", basic("scott", "2023060100000000001")); // compared exactly
    TLastConnectionList d;
    d.LoadLastConnections();
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Rows()[0].Columns[lcTime], "2024060100000000001");
    EXPECT_TRUE(d.SavePasswordChecked());
    EXPECT_EQ(d.NewestRow(), 0);
}

TEST(SavedConnections, BadEntriesCostNothingElse)
{
    Store st;
    st.entry("0", basic("A", "2024030914050600001"));
    auto bad = basic("B", "2024030914050600002");
    bad << QPair<QString, QString>{"Password2", QString::fromLatin1(TAESCrypt::Encrypt("x", "another key", true, true))};
    st.entry("1", bad);
    st.entry("x1", basic("X", "2024030914050600009"));
    st.entry("2", basic("C", "2024030914050600003"));
    TLastConnectionList list;
    list.LoadLastConnections();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Rows()[1].UserName, "B");
    EXPECT_TRUE(list.Rows()[1].Columns[lcPassword].isEmpty());
    EXPECT_EQ(list.Rows()[2].UserName, "C");
    ASSERT_EQ(list.Problems().size(), 2);
    EXPECT_TRUE(list.Problems()[0].contains("x1"));
    EXPECT_TRUE(list.Problems()[1].contains("password"));

    // A row that cannot be written leaves the stored list as it was.
    list.Rows()[2].Columns[lcTime] = QStringLiteral("2024139914050600003");
    EXPECT_THROW(list.WriteLastConnections(false), rtl::EConvertError);
    EXPECT_EQ(st.keys().size(), 4);
}

TEST(SavedConnections, KeepHomesAndTheSaveSwitch)
{
    Store st;
    auto a = basic("A", "2024030914050600001");
    a << QPair<QString, QString>{"OracleHome", "home19"} << QPair<QString, QString>{"OCIDLL", "/opt/19/libclntsh.so"};
    st.entry("0", a);
    TLastConnectionList list;
    list.LoadLastConnections();
    TOraConnection fresh;
    fresh.ocUserName = "NEW";
    fresh.ocDatabase = "DB2";
    fresh.ocConnectAs = "Normal";
    fresh.ocOracleHome = "home21";
    fresh.ocOCIDLL = "/opt/21/libclntsh.so";
    list.AddLastConnection(fresh);
    list.Rows()[0].Columns[lcOracleHome] = "home21";
    list.Rows()[0].Columns[lcOCIDLL] = "/opt/21/libclntsh.so";
    TLastConnectionList off;
    off.Options.SaveLastConnections = false;
    off.Rows() = list.Rows();
    off.WriteLastConnections(true);
    EXPECT_EQ(st.keys().size(), 1);
    list.WriteLastConnections(true);
    EXPECT_EQ(st.value("0", "OracleHome"), "home19");
    EXPECT_EQ(st.value("0", "OCIDLL"), "/opt/19/libclntsh.so");
    EXPECT_EQ(st.value("1", "OracleHome"), "home21");
    list.WriteLastConnections(false);
    EXPECT_EQ(st.value("0", "OracleHome"), "home21");
}

TEST(SavedConnections, KeyTextIsASetting)
{
    Store st;
    EXPECT_EQ(ConnectionPasswordKey(), "C03A81E25B9E");
    const QString stored = EncryptStoredPassword("abc");
    EXPECT_EQ(QString::fromLatin1(TAESCrypt::Decrypt(stored.toLatin1(), "C03A81E25B9E", true, true)), "abc");
    SetConnectionPasswordKey("0123456789AB");
    EXPECT_EQ(ConnectionPasswordKey(), "0123456789AB");
    EXPECT_THROW(DecryptStoredPassword(stored), TAESCryptException);
    EXPECT_EQ(DecryptStoredPassword(EncryptStoredPassword("abc")), "abc");
    SetConnectionPasswordKey(QString());
    EXPECT_EQ(DecryptStoredPassword(stored), "abc");
}
