#include <gtest/gtest.h>

#include "SettingsTestUtil.h"
#include "app/XMLIni.h"
#include "platform/rtl/Exception.h"

#include <QBuffer>
#include <QFile>

using tw::TXMLIni;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(XMLIni, AnyNameAndValueRoundTrip)
{
    const QString file = settingstest::freshDir("xini") + QStringLiteral("/history.xml");
    const QString section = QStringLiteral("a<b & c ]]> d");
    const QString key = QStringLiteral("K]]>&");
    const QString value = QStringLiteral("v <x/> & ]]> \"q\" 'a' Привет\r\nline");
    {
        TXMLIni ini(file);
        ini.WriteString(section, key, value);
        ini.WriteString(QStringLiteral("Second"), QStringLiteral("FileName"), QStringLiteral("x.html"));
    }
    const QByteArray bytes = twtest::readFile(file);
    EXPECT_TRUE(bytes.startsWith("<xmlini><Section><![CDATA[a&lt;b &amp; c ]]&gt; d]]><Key><![CDATA[K]]&gt;&amp;]]>"))
        << bytes.constData();
    TXMLIni ini(file);
    EXPECT_EQ(ini.ReadString(section, key, QString()), value);
    rtl::StringList sections;
    ini.ReadSections(&sections);
    EXPECT_EQ(sections.toQStringList(), (QStringList{section, QStringLiteral("Second")}));
    rtl::StringList keys;
    ini.ReadSection(section, &keys);
    EXPECT_EQ(keys.toQStringList(), QStringList{key});
    EXPECT_TRUE(ini.SectionExists(section));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("second"))); // names are exact
}

TEST(XMLIni, DatesReadBackUnderAnotherDecimalSeparator)
{
    settingstest::FormatSettingsGuard guard;
    const QString file = settingstest::freshDir("xini") + QStringLiteral("/dates.xml");
    const rtl::TDateTime when = rtl::EncodeDateTime(2024, 2, 29, 13, 45, 30, 250);
    rtl::formatSettings().decimalSeparator = u',';
    {
        TXMLIni ini(file);
        ini.WriteDate(QStringLiteral("S"), QStringLiteral("FileDateTime"), when);
        ini.WriteFloat(QStringLiteral("S"), QStringLiteral("F"), 1.5);
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("F"), QString()), QStringLiteral("1,5"));
        EXPECT_TRUE(ini.ReadString(QStringLiteral("S"), QStringLiteral("FileDateTime"), QString()).contains(u'~'));
    }
    rtl::formatSettings().decimalSeparator = u'.';
    TXMLIni ini(file);
    EXPECT_DOUBLE_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("FileDateTime"), 0), when);
    EXPECT_DOUBLE_EQ(ini.ReadDateTime(QStringLiteral("S"), QStringLiteral("FileDateTime"), 0), when);
    EXPECT_DOUBLE_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("Missing"), 12.5), 12.5);
    // Plain floats follow the locale as written.
    EXPECT_THROW(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("F"), 0), rtl::EConvertError);
    const rtl::TDateTime t = rtl::EncodeTime(9, 5, 7, 0);
    ini.WriteTime(QStringLiteral("S"), QStringLiteral("T"), t);
    EXPECT_DOUBLE_EQ(ini.ReadTime(QStringLiteral("S"), QStringLiteral("T"), 0), t);
}

TEST(XMLIni, TypedReadsAndSaving)
{
    const QString dir = settingstest::freshDir("xini");
    const QString file = dir + QStringLiteral("/typed.xml");
    TXMLIni ini(file);
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("256"), 256);
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("2"), 2);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("text"), QStringLiteral("abc"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("empty"), QString());
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("256"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("2"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("none"), 7), 7);
    EXPECT_THROW(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("text"), 7), rtl::EConvertError);
    EXPECT_THROW(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("empty"), 7), rtl::EConvertError);

    // An unchanged value is not saved again; a missing section is not erased.
    QFile::remove(file);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("text"), QStringLiteral("abc"));
    ini.EraseSection(QStringLiteral("Nothing"));
    EXPECT_FALSE(QFile::exists(file));
    ini.DeleteKey(QStringLiteral("S"), QStringLiteral("text"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(ini.ValueExist(QStringLiteral("S"), QStringLiteral("text")));
    ini.EraseSection(QStringLiteral("S"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("S")));
    EXPECT_EQ(twtest::readFile(file), QByteArray("<xmlini/>\n"));

    // A key without a value element exists and reads as the default.
    const QString hand = dir + QStringLiteral("/hand.xml");
    writeFile(hand, "<xmlini><Section><![CDATA[S]]><Key><![CDATA[k]]></Key></Section></xmlini>");
    TXMLIni h(hand);
    EXPECT_TRUE(h.ValueExist(QStringLiteral("S"), QStringLiteral("k")));
    EXPECT_EQ(h.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(h.AddSection(QStringLiteral("S")), nullptr);
    EXPECT_NE(h.AddSection(QStringLiteral("New")), nullptr);
    EXPECT_TRUE(h.SectionExists(QStringLiteral("New")));
}

TEST(XMLIni, NewFileIsWrittenAtTheEndAndBinaryStreams)
{
    const QString dir = settingstest::freshDir("xini");
    const QString file = dir + QStringLiteral("/new.xml");
    {
        TXMLIni ini(file);
        EXPECT_FALSE(QFile::exists(file));
    }
    EXPECT_EQ(twtest::readFile(file), QByteArray("<xmlini/>\n"));

    TXMLIni ini(file);
    QBuffer in;
    in.setData(QByteArray("\x00\x10\xff\x7f", 4));
    in.open(QIODevice::ReadOnly);
    in.seek(1);
    ini.WriteBinaryStream(QStringLiteral("B"), QStringLiteral("bytes"), in);
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("bytes"), QString()), QStringLiteral("10FF7F"));
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    out.write("ab");
    EXPECT_EQ(ini.ReadBinaryStream(QStringLiteral("B"), QStringLiteral("bytes"), out), 3);
    EXPECT_EQ(out.pos(), 2);
    EXPECT_EQ(out.data(), QByteArray("ab\x10\xff\x7f"));
    EXPECT_EQ(ini.ReadBinaryStream(QStringLiteral("B"), QStringLiteral("none"), out), 0);

    // A file that does not load is replaced by the next write.
    const QString broken = dir + QStringLiteral("/broken.xml");
    writeFile(broken, "<xmlini><Section>");
    TXMLIni b(broken);
    EXPECT_FALSE(b.SectionExists(QStringLiteral("x")));
    b.WriteString(QStringLiteral("x"), QStringLiteral("k"), QStringLiteral("v"));
    TXMLIni again(broken);
    EXPECT_EQ(again.ReadString(QStringLiteral("x"), QStringLiteral("k"), QString()), QStringLiteral("v"));

    // One that cannot be read at all is never taken for an empty one.
    EXPECT_THROW(TXMLIni(settingstest::freshDir("xini-dir")), rtl::EFileError);
}
