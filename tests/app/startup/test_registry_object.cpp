#include "StartupTestSupport.h"

#include "app/RegistryObject.h"
#include "common/FileVersion.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtEndian>

using namespace tw;

namespace {

template <class T>
TRegistryProperty text(const char* name, QString T::*member, bool currentPath = false)
{
    TRegistryProperty p;
    p.Name = QString::fromLatin1(name);
    p.TypeName = QStringLiteral("string");
    p.Kind = TRegPropertyKind::Text;
    p.CurrentPath = currentPath;
    p.SetText = [member](TRegistryObject& o, const QString& v) { static_cast<T&>(o).*member = v; };
    return p;
}

template <class T>
TRegistryProperty integer(const char* name, qint32 T::*member)
{
    TRegistryProperty p;
    p.Name = QString::fromLatin1(name);
    p.TypeName = QStringLiteral("Integer");
    p.Kind = TRegPropertyKind::Integer;
    p.Size = 4;
    p.SetBytes = [member](TRegistryObject& o, const QByteArray& b) {
        static_cast<T&>(o).*member = qFromLittleEndian<qint32>(b.constData());
    };
    return p;
}

struct THome : TRegistryObject {
    QString Name, Lang, Abc, Where;
    qint32 Flags = 0;
    static const TRegistryClass& Class()
    {
        static const TRegistryClass c = [] {
            TRegistryClass k;
            k.Name = QStringLiteral("THome");
            k.HasRootKey = true;
            k.Root = QStringLiteral("hkcu\\Software\\TwRegObj");
            k.Key = QStringLiteral("~ORACLE");
            k.Properties = {text<THome>("ORACLE_HOME_NAME", &THome::Name), text<THome>("NLS_LANG", &THome::Lang),
                            text<THome>("_ABC", &THome::Abc), integer<THome>("Flags", &THome::Flags),
                            text<THome>("Where", &THome::Where, true)};
            return k;
        }();
        return c;
    }
    const TRegistryClass& RegistryClass() const override { return Class(); }
};

// A class that inherits the root from THome.
struct TDerivedHome : THome {
    static const TRegistryClass& Class()
    {
        static const TRegistryClass c = [] {
            TRegistryClass k;
            k.Name = QStringLiteral("TDerivedHome");
            k.Parent = &THome::Class();
            return k;
        }();
        return c;
    }
    const TRegistryClass& RegistryClass() const override { return Class(); }
};

struct TProducts : TRegistryObject {
    std::vector<std::unique_ptr<TRegistryObject>> FItems;
    static const TRegistryClass& Class()
    {
        static const TRegistryClass c = [] {
            TRegistryClass k;
            k.Name = QStringLiteral("TProducts");
            k.HasRootKey = true;
            k.Root = QStringLiteral("HKEY_CURRENT_USER\\Software\\TwRegObj");
            k.Key = QStringLiteral("^KEY_");
            k.KeysStoreTo = QStringLiteral("FItems");
            k.Fields = {{QStringLiteral("FItems"), true, [] { return std::unique_ptr<TRegistryObject>(new THome()); },
                         [](TRegistryObject& o) -> std::vector<std::unique_ptr<TRegistryObject>>& {
                             return static_cast<TProducts&>(o).FItems;
                         }}};
            return k;
        }();
        return c;
    }
    const TRegistryClass& RegistryClass() const override { return Class(); }
};

struct TNoRoot : TRegistryObject {
    static const TRegistryClass& Class()
    {
        static const TRegistryClass c{QStringLiteral("TNoRoot")};
        return c;
    }
    const TRegistryClass& RegistryClass() const override { return Class(); }
};

struct TBadRoot : TRegistryObject {
    static const TRegistryClass& Class()
    {
        static const TRegistryClass c = [] {
            TRegistryClass k;
            k.Name = QStringLiteral("TBadRoot");
            k.HasRootKey = true;
            k.Root = QStringLiteral("HKLM");
            k.Key = QStringLiteral("x");
            return k;
        }();
        return c;
    }
    const TRegistryClass& RegistryClass() const override { return Class(); }
};

class RegistryObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reg::setHiveFile(reg::HKEY_CURRENT_USER, starttest::freshDir(QStringLiteral("regobj")) + QStringLiteral("/r.xml"));
        reg::Registry r;
        auto key = [&](const char* name) {
            r.CloseKey();
            EXPECT_TRUE(r.OpenKey(QStringLiteral("\\Software\\TwRegObj\\") + QLatin1String(name), true));
        };
        key("ORACLE2");
        r.WriteString(QStringLiteral("ORACLE_HOME_NAME"), QStringLiteral("second"));
        key("ORACLE");
        r.WriteString(QStringLiteral("ORACLE_HOME_NAME"), QStringLiteral("OraHome"));
        r.WriteString(QStringLiteral("NLS-LANG"), QStringLiteral("AMERICAN_AMERICA.AL32UTF8"));
        r.WriteString(QStringLiteral("1ABC"), QStringLiteral("digit first"));
        r.WriteInteger(QStringLiteral("Flags"), 7);
        r.WriteString(QStringLiteral("Unknown"), QStringLiteral("skipped"));
        key("KEY_B");
        r.WriteString(QStringLiteral("ORACLE_HOME_NAME"), QStringLiteral("b"));
        key("XKEY_C");
        key("KEY_A");
        r.WriteString(QStringLiteral("ORACLE_HOME_NAME"), QStringLiteral("a"));
        r.WriteString(QStringLiteral("Flags"), QStringLiteral("not a number"));
    }
    void TearDown() override { reg::setHiveFile(reg::HKEY_CURRENT_USER, {}); }
};

} // namespace

TEST_F(RegistryObjectTest, FillsFromTheExactKeyOrEveryMatchingKey)
{
    auto home = TRegistryObject::Create<THome>();
    EXPECT_EQ(home->Name, QStringLiteral("OraHome"));
    EXPECT_EQ(home->Lang, QStringLiteral("AMERICAN_AMERICA.AL32UTF8")); // NLS-LANG fills NLS_LANG
    EXPECT_EQ(home->Abc, QStringLiteral("digit first"));                // 1ABC fills _ABC
    EXPECT_EQ(home->Flags, 7);
    EXPECT_EQ(home->Where, QStringLiteral("Software\\TwRegObj\\ORACLE"));
    EXPECT_EQ(TRegistryObject::Create<TDerivedHome>()->Name, QStringLiteral("OraHome"));

    // A regular expression selects every sub-key it matches anywhere in, in registry order;
    // a string where an integer is expected stops the filling.
    try {
        TRegistryObject::Create<TProducts>();
        ADD_FAILURE();
    } catch (const ERegObj_InvalidCast& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Target property \"Flags\" type of \"Integer\" is incompatible with a "
                                              "\"String\" registry value!"));
        EXPECT_EQ(e.RegDataType(), reg::DataType::String);
    }
    reg::Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\TwRegObj\\KEY_A"), false));
    r.DeleteValue(QStringLiteral("Flags"));
    auto products = TRegistryObject::Create<TProducts>();
    ASSERT_EQ(products->FItems.size(), 2u); // KEY_B, KEY_A
    EXPECT_EQ(static_cast<THome&>(*products->FItems[0]).Name, QStringLiteral("b"));
    EXPECT_EQ(static_cast<THome&>(*products->FItems[1]).Name, QStringLiteral("a"));
    EXPECT_EQ(static_cast<THome&>(*products->FItems[1]).Where, QStringLiteral("Software\\TwRegObj\\KEY_A"));
    auto anywhere = TRegistryObject::Create<TProducts>(QStringLiteral("KEY_"));
    ASSERT_EQ(anywhere->FItems.size(), 3u);
    EXPECT_EQ(static_cast<THome&>(*anywhere->FItems[1]).Where, QStringLiteral("Software\\TwRegObj\\XKEY_C"));
    EXPECT_EQ(TRegistryObject::Create<TProducts>(QStringLiteral("~KEY_A"))->FItems.size(), 1u);
    EXPECT_TRUE(TRegistryObject::Create<TProducts>(QStringLiteral("^NONE"))->FItems.empty());
}

TEST_F(RegistryObjectTest, RootsAndAttributes)
{
    reg::HKEY root = 0;
    QString path;
    EXPECT_TRUE(TRegistryObject::ParseRootPath(QStringLiteral("hklm\\software"), root, path));
    EXPECT_EQ(root, reg::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(path, QStringLiteral("\\software"));
    EXPECT_FALSE(TRegistryObject::ParseRootPath(QStringLiteral("HKLM"), root, path));
    EXPECT_TRUE(TRegistryObject::ParseRootPath(QStringLiteral("HKU\\.DEFAULT"), root, path));
    EXPECT_EQ(root, reg::HKEY_USERS);
    EXPECT_FALSE(TRegistryObject::ParseRootPath(QStringLiteral("HKXX\\a"), root, path));
    EXPECT_THROW(TRegistryObject::Create<TNoRoot>(), ERegObj_NoRootKeyAttribute);
    EXPECT_THROW(TRegistryObject::Create<TBadRoot>(), ERegObj_InvalidFQPath);
    EXPECT_TRUE(TRegistryObject::IsInternalProperty(THome::Class().Properties.last()));
}

TEST(StringBuilderEx, SavesUtf16WithoutMark)
{
    TStringBuilderEx b;
    b.Append(QStringLiteral("abcd")).Append(QStringLiteral("Ж"));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(b.SaveToStream(buf), 10);
    EXPECT_EQ(buf.data().right(2), QByteArray("\x16\x04", 2));
    const QString file = starttest::freshDir(QStringLiteral("sb")) + QStringLiteral("/out.txt");
    EXPECT_EQ(b.SaveToFile(file), 0u);
    EXPECT_EQ(QFileInfo(file).size(), 10);
    EXPECT_NE(b.SaveToFile(QStringLiteral("/proc/self/no/out.txt")), 0u);
}

TEST(FileVersionText, ForDisplay)
{
    const QString dir = starttest::freshDir(QStringLiteral("fvt"));
    QByteArray elf("\x7F" "ELF\x02", 5);
    starttest::writeFile(dir + QStringLiteral("/prog"), elf + MakeVersionBlock({{"FileVersion", "5.2.1.345"}}));
    starttest::writeFile(dir + QStringLiteral("/beta"),
                         QByteArray("MZ") + MakeVersionBlock({{"FileVersion", "5.2.1.345"}, {"Stage", "Beta"}}));
    starttest::writeFile(dir + QStringLiteral("/none"), "plain");
    EXPECT_EQ(FileVersionText(dir + QStringLiteral("/prog"), 0), QStringLiteral("5.2 [Release 1 Build 345] (64-bit)"));
    EXPECT_EQ(FileVersionText(dir + QStringLiteral("/beta"), 0), QStringLiteral("5.2 beta [Release 1 Build 345] (32-bit)"));
    EXPECT_EQ(FileVersionText(dir + QStringLiteral("/prog"), 1), QStringLiteral("5.2"));
    EXPECT_EQ(FileVersionText(dir + QStringLiteral("/none"), 0), QStringLiteral("n\\a"));
    QString text = QStringLiteral("old");
    EXPECT_FALSE(GetFileVersionText(dir + QStringLiteral("/none"), 0, text));
    EXPECT_TRUE(text.isEmpty());
}
