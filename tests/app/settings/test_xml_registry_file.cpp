#include <gtest/gtest.h>

#include "SettingsTestUtil.h"
#include "app/XMLRegistryFile.h"
#include "platform/rtl/Exception.h"

#include <QFile>

using tw::TXMLFileEncoding;
using tw::TXMLRegistryFile;

namespace {

const QString kUpdates = QStringLiteral("\\Software\\Tarnwell\\Updates and News");

QString fileText(const QString& path)
{
    return QString::fromUtf8(twtest::readFile(path));
}


} // namespace

TEST(XMLRegistryFile, TypedValuesRoundTripWithTheirLayout)
{
    settingstest::FormatSettingsGuard guard;
    const QString file = settingstest::freshDir("xrf") + QStringLiteral("/news.xml");
    {
        TXMLRegistryFile x;
        EXPECT_TRUE(x.LoadFromFile(file, QStringLiteral("code_analyzer")));
        EXPECT_FALSE(QFile::exists(file)); // nothing written before a save
        ASSERT_TRUE(x.OpenKey(kUpdates, true));
        x.WriteString(QStringLiteral("Title"), QStringLiteral("a <b> & \"c\" ]]> 'd'"));
        x.WriteSimpleString(QStringLiteral("Plain"), QStringLiteral("x & y"));
        x.WriteBool(QStringLiteral("Shown"), true);
        x.WriteInteger(QStringLiteral("Count"), -42);
        x.WriteFloat(QStringLiteral("Ratio"), 2.5);
        x.WriteInteger(QStringLiteral("1st"), 1);
        x.WriteInteger(QString(), 2);
        x.WriteString(QStringLiteral("Lines"), QStringLiteral("a\r\nb &#13; c"));
        x.SaveToFile(file);
    }
    const QString text = fileText(file);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<options type=\"code_analyzer\">\n")))
        << qPrintable(text);
    const char* const expected[] = {
        "\n  <Software>\n    <Tarnwell>\n      <Updates_and_News>\n",
        "<Title type=\"string\"><![CDATA[a &lt;b&gt; &amp; &quot;c&quot; ]]&gt; &apos;d&apos;]]></Title>",
        "<Plain type=\"chars\">x &amp; y</Plain>",
        "<Shown type=\"bool\">1</Shown>",
        "<Count type=\"int\">-42</Count>",
        "<Ratio type=\"dbl\">2.5</Ratio>",
        "<d_1st type=\"int\">1</d_1st>",
        "<d_ type=\"int\">2</d_>",
    };
    for (const char* e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << qPrintable(text);

    // Another locale reads the number back; so does a fresh load of the file.
    rtl::formatSettings().decimalSeparator = u',';
    TXMLRegistryFile y;
    EXPECT_TRUE(y.LoadFromFile(file, QStringLiteral("code_analyzer")));
    ASSERT_TRUE(y.OpenKey(kUpdates, false));
    EXPECT_EQ(y.ReadString(QStringLiteral("Title"), QString()), QStringLiteral("a <b> & \"c\" ]]> 'd'"));
    EXPECT_EQ(y.ReadSimpleString(QStringLiteral("Plain"), QString()), QStringLiteral("x & y"));
    EXPECT_TRUE(y.ReadBool(QStringLiteral("Shown"), false));
    EXPECT_EQ(y.ReadInteger(QStringLiteral("Count"), 0), -42);
    EXPECT_EQ(y.ReadFloat(QStringLiteral("Ratio"), 0), 2.5);
    EXPECT_EQ(y.ReadInteger(QStringLiteral("1st"), 0), 1);
    EXPECT_EQ(y.ReadInteger(QString(), 0), 2);
    EXPECT_EQ(y.ReadString(QStringLiteral("Lines"), QString()), QStringLiteral("a\r\nb &#13; c"));
    EXPECT_EQ(y.ReadInteger(QStringLiteral("Missing"), 7), 7);
}

TEST(XMLRegistryFile, TypeMismatchNamesKeyAndExpectedKind)
{
    TXMLRegistryFile x;
    x.LoadFromString(QStringLiteral("<options type=\"t\"/>"), QStringLiteral("t"));
    ASSERT_TRUE(x.OpenKey(kUpdates, true));
    x.WriteString(QStringLiteral("Name"), QStringLiteral("text"));
    const QString before = x.FormattedXML();
    try {
        x.WriteInteger(QStringLiteral("Name"), 5);
        FAIL() << "no mismatch";
    } catch (const tw::EXMLRegistryTypeMismatch& e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"Updates_and_News\\Name\" XML node type mismatch. Expected: \"int\""));
    }
    EXPECT_EQ(x.FormattedXML(), before);
    EXPECT_THROW(x.ReadBool(QStringLiteral("Name"), false), tw::EXMLRegistryTypeMismatch);
    EXPECT_THROW(x.WriteString(QStringLiteral("bad name"), QStringLiteral("v")), tw::EXMLDOMError);
    EXPECT_THROW(x.OpenKey(QStringLiteral("a<b"), true), tw::EXMLDOMError);
}

TEST(XMLRegistryFile, SealedFormGivesEverythingBack)
{
    for (TXMLFileEncoding enc : {TXMLFileEncoding::Ansi, TXMLFileEncoding::Utf8}) {
        const QString file = settingstest::freshDir("sealed") + QStringLiteral("/profile.xml");
        // Long enough that the part sizes have bytes above 127.
        const QString longText = QString(300, u'x') + QStringLiteral(" Привет €");
        {
            TXMLRegistryFile x;
            x.SetEncoding(enc);
            x.LoadFromFile(file, QStringLiteral("code_analyzer"));
            ASSERT_TRUE(x.OpenKey(kUpdates, true));
            x.WriteString(QStringLiteral("Long"), longText);
            x.WriteInteger(QStringLiteral("N"), 12345);
            x.SetUserPasswordHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
            x.SetPasswordResetCode(QStringLiteral("RESET-77"));
            x.SetEncrypted(true);
            x.UpdateFile();
        }
        const QString text = fileText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("<options type=\"code_analyzer\" encrypted=\"yes\" encoding=\"utf8\">")))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("<encrypted>")));
        EXPECT_FALSE(text.contains(QStringLiteral("Updates_and_News")));

        TXMLRegistryFile y;
        y.SetEncoding(enc);
        EXPECT_TRUE(y.LoadFromFile(file, QStringLiteral("code_analyzer")));
        EXPECT_TRUE(y.Encrypted());
        EXPECT_EQ(y.UserPasswordHash(), QStringLiteral("0123456789abcdef0123456789abcdef"));
        EXPECT_EQ(y.PasswordResetCode(), QStringLiteral("RESET-77"));
        ASSERT_TRUE(y.OpenKey(kUpdates, false));
        EXPECT_EQ(y.ReadString(QStringLiteral("Long"), QString()), longText);
        EXPECT_EQ(y.ReadInteger(QStringLiteral("N"), 0), 12345);

        // A plain load of a plain file clears what the sealed one carried.
        y.SetEncrypted(false);
        y.SaveToFile(file);
        EXPECT_TRUE(y.LoadFromFile(file, QStringLiteral("code_analyzer")));
        EXPECT_FALSE(y.Encrypted());
        EXPECT_TRUE(y.UserPasswordHash().isEmpty());
    }
}

TEST(XMLRegistryFile, KindCheck)
{
    struct Case {
        const char* xml;
        const char* type;
        bool outcome;
        const char* rootType;
    };
    const Case cases[] = {
        {"<options type=\"Code_Analyzer\"/>", "code_analyzer", true, "Code_Analyzer"},
        {"<options type=\"code_analyzer\"/>", "Code_Analyzer", false, "code_analyzer"},
        {"<options/>", "code_analyzer", false, "code_analyzer"},
        {"not xml at all", "code_analyzer", false, "code_analyzer"},
        {"<options type=\"other\"/>", "code_analyzer", false, "other"},
    };
    for (const Case& c : cases) {
        TXMLRegistryFile x;
        EXPECT_EQ(x.LoadFromString(QString::fromUtf8(c.xml), QString::fromUtf8(c.type)), c.outcome) << c.xml;
        xmlNodePtr root = xmlDocGetRootElement(x.XMLDoc());
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "options");
        xmlChar* t = xmlGetProp(root, reinterpret_cast<const xmlChar*>("type"));
        EXPECT_STREQ(reinterpret_cast<const char*>(t), c.rootType) << c.xml;
        xmlFree(t);
        EXPECT_EQ(x.GetCurrentKeyElement(), root);
    }

    // A file that cannot be read throws after its attempts.
    TXMLRegistryFile::SetLoadRetryDelayMs(0);
    TXMLRegistryFile x;
    EXPECT_THROW(x.LoadFromFile(settingstest::freshDir("adir"), QStringLiteral("t")), rtl::EFileError);
    TXMLRegistryFile::SetLoadRetryDelayMs(500);
}

TEST(XMLRegistryFile, ValueReadingRules)
{
    settingstest::FormatSettingsGuard guard;
    TXMLRegistryFile x;
    x.LoadFromString(QStringLiteral("<options type=\"t\"><K>"
                                    "<s type=\"string\">no cdata</s>"
                                    "<b1 type=\"bool\"> 1 </b1><b2 type=\"bool\">true</b2>"
                                    "<i type=\"int\"> 12 </i><bad type=\"int\">x</bad>"
                                    "<f1 type=\"dbl\">-1,5</f1><f2 type=\"dbl\">1E20</f2><f3 type=\"dbl\">3.25</f3>"
                                    "<Sub><deep type=\"chars\">  found below  </deep></Sub>"
                                    "<untyped/>"
                                    "</K></options>"),
                     QStringLiteral("t"));
    ASSERT_TRUE(x.OpenKey(QStringLiteral("K"), false));
    EXPECT_EQ(x.ReadString(QStringLiteral("s"), QStringLiteral("default")), QString());
    EXPECT_TRUE(x.ReadBool(QStringLiteral("b1"), false));
    EXPECT_FALSE(x.ReadBool(QStringLiteral("b2"), true));
    EXPECT_EQ(x.ReadInteger(QStringLiteral("i"), 0), 12);
    EXPECT_THROW(x.ReadInteger(QStringLiteral("bad"), 0), rtl::EConvertError);
    EXPECT_EQ(x.ReadFloat(QStringLiteral("f1"), 0), -1.5);
    EXPECT_EQ(x.ReadFloat(QStringLiteral("f2"), 0), 1e20);
    rtl::formatSettings().decimalSeparator = u',';
    EXPECT_EQ(x.ReadFloat(QStringLiteral("f3"), 0), 3.25);
    // Values are found anywhere below the current key.
    EXPECT_EQ(x.ReadSimpleString(QStringLiteral("deep"), QString()), QStringLiteral("found below"));
    EXPECT_FALSE(x.ValueExists(QStringLiteral("untyped")));
    EXPECT_THROW(x.ReadString(QStringLiteral("untyped"), QString()), tw::EXMLRegistryTypeMismatch);

    // An empty string removes the CDATA child: empty, not the default.
    x.WriteString(QStringLiteral("w"), QStringLiteral("v"));
    x.WriteString(QStringLiteral("w"), QString());
    EXPECT_EQ(x.ReadString(QStringLiteral("w"), QStringLiteral("default")), QString());
    EXPECT_TRUE(x.DeleteValue(QStringLiteral("w")));
    EXPECT_FALSE(x.DeleteValue(QStringLiteral("w")));
    EXPECT_EQ(x.ReadString(QStringLiteral("w"), QStringLiteral("default")), QStringLiteral("default"));
}

TEST(XMLRegistryFile, KeyPaths)
{
    TXMLRegistryFile x;
    x.LoadFromString(QStringLiteral("<options type=\"t\"><A><Software><Tarnwell/></Software></A></options>"),
                     QStringLiteral("t"));
    // An absolute path starts at any depth.
    ASSERT_TRUE(x.OpenKey(QStringLiteral("\\Software\\Tarnwell"), false));
    EXPECT_STREQ(reinterpret_cast<const char*>(x.GetCurrentKeyElement()->parent->parent->name), "A");
    // Creation below the first element of each name found.
    ASSERT_TRUE(x.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences"), true));
    EXPECT_STREQ(reinterpret_cast<const char*>(x.GetCurrentKeyElement()->parent->name), "Tarnwell");
    EXPECT_TRUE(x.KeyExists(QStringLiteral("/Software/Tarnwell/Preferences")));

    // A missing key without creation: no current key, defaults, nothing stored.
    EXPECT_FALSE(x.OpenKey(QStringLiteral("\\Nowhere"), false));
    EXPECT_EQ(x.GetCurrentKeyElement(), nullptr);
    EXPECT_EQ(x.ReadInteger(QStringLiteral("v"), 9), 9);
    const QString before = x.FormattedXML();
    x.WriteInteger(QStringLiteral("v"), 1);
    EXPECT_EQ(x.FormattedXML(), before);
    EXPECT_FALSE(x.KeyExists(QStringLiteral("relative"))); // no current key

    // Deleting a key that holds the current key leaves no dangling key.
    ASSERT_TRUE(x.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences"), false));
    x.DeleteKey(QStringLiteral("\\Software\\Tarnwell\\"));
    EXPECT_EQ(x.GetCurrentKeyElement(), nullptr);
    EXPECT_FALSE(x.KeyExists(QStringLiteral("\\Software\\Tarnwell")));
    EXPECT_TRUE(x.KeyExists(QStringLiteral("\\Software")));
    EXPECT_EQ(TXMLRegistryFile::RemoveTrailingKeyDelimiter(QStringLiteral("a/b/")), QStringLiteral("a/b"));
}
