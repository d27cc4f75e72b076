#include <gtest/gtest.h>

#include "SettingsTestUtil.h"
#include "app/QkIniFile.h"
#include "platform/rtl/Exception.h"

#include <QFile>
#include <QFileInfo>

using tw::TQkIniFile;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct FastRetries {
    FastRetries() { tw::SetRetryFileActionDelayMs(0); }
    ~FastRetries() { tw::SetRetryFileActionDelayMs(50); }
};

} // namespace

TEST(QkIniFile, KeyPathsAreSectionNamesAsTheyStand)
{
    const QString file = settingstest::freshDir("qk") + QStringLiteral("/Workspace.ini");
    {
        TQkIniFile ini(file);
        ASSERT_TRUE(ini.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Pref"), true));
        ini.WriteString(QStringLiteral("eNewProjFileTypes.Text"), QStringLiteral("*.sql\r\n*.txt"));
        ini.WriteBool(QStringLiteral("cbFastDBAccess.Checked"), true);
        ini.WriteInteger(QStringLiteral("N"), -3);
        ASSERT_TRUE(ini.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Pref\\List"), true));
        ini.WriteString(QStringLiteral("a"), QStringLiteral("x=y"));
        ASSERT_TRUE(ini.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Unused"), true)); // never written
        ini.CloseKey();
        ini.WriteString(QStringLiteral("NoKey"), QStringLiteral("1"));
    }
    EXPECT_EQ(twtest::readFile(file),
              QByteArray("[\\Software\\Tarnwell\\Pref]\r\n"
                         "eNewProjFileTypes.Text=*.sql\x06\x05*.txt\r\n"
                         "cbFastDBAccess.Checked=1\r\n"
                         "N=-3\r\n"
                         "\r\n"
                         "[\\Software\\Tarnwell\\Pref\\List]\r\n"
                         "a=x=y\r\n"
                         "\r\n"
                         "[]\r\n"
                         "NoKey=1\r\n"
                         "\r\n"));
    TQkIniFile ini(file);
    ASSERT_TRUE(ini.OpenKey(QStringLiteral("\\software\\tarnwell\\pref"), false));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ENEWPROJFILETYPES.TEXT")), QStringLiteral("*.sql\r\n*.txt"));
    rtl::StringList lines;
    ini.ReadStrings(QStringLiteral("eNewProjFileTypes.Text"), &lines);
    EXPECT_EQ(lines.toQStringList(), (QStringList{"*.sql", "*.txt"}));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("cbFastDBAccess.Checked")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("\\Software\\Tarnwell\\Pref\\List"), QStringLiteral("a"), QString()),
              QStringLiteral("x=y"));
    EXPECT_EQ(ini.CurrentKey(), QStringLiteral("\\software\\tarnwell\\pref")); // section overloads leave it
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("NoKey"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("\\Software\\Tarnwell\\Unused")));
}

TEST(QkIniFile, OpenKeyWithoutCreate)
{
    const QString file = settingstest::freshDir("qk") + QStringLiteral("/a.ini");
    writeFile(file, "[Empty]\r\n\r\n[Full]\r\nv=1\r\n");
    TQkIniFile ini(file);
    ASSERT_TRUE(ini.OpenKey(QStringLiteral("Full"), false));
    EXPECT_FALSE(ini.OpenKey(QStringLiteral("Empty"), false));
    EXPECT_FALSE(ini.OpenKeyReadOnly(QStringLiteral("Missing")));
    EXPECT_EQ(ini.CurrentKey(), QStringLiteral("Full"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("v")), 1);
}

TEST(QkIniFile, LineBreaksInValues)
{
    const QString file = settingstest::freshDir("qk") + QStringLiteral("/lines.ini");
    {
        TQkIniFile ini(file);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("edge"), QStringLiteral("\r\nmiddle\r\n"));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("lone"), QStringLiteral("a\nb\rc"));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("inject"), QStringLiteral("x\n[Options]\nAnalyzeOptionsFile=/evil"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("edge"), QString()), QStringLiteral("\r\nmiddle\r\n"));
    }
    TQkIniFile ini(file);
    // Trimming at load takes the pairs at the ends like blanks.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("edge"), QString()), QStringLiteral("middle"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("lone"), QString()), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Options")));
    rtl::StringList sections;
    ini.ReadSections(&sections);
    EXPECT_EQ(sections.count(), 1);
}

TEST(QkIniFile, Base64FormAndTheOtherMode)
{
    const QString dir = settingstest::freshDir("qk");
    const QString job = dir + QStringLiteral("/job.scr");
    {
        TQkIniFile ini(job, true);
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("AnalyzeOptionsFile"), QStringLiteral("/p/Опции.xml"));
        ini.WriteInteger(QStringLiteral("Export Options"), QStringLiteral("Kind"), 3);
    }
    const QByteArray encoded = twtest::readFile(job);
    EXPECT_FALSE(encoded.contains("Options"));
    EXPECT_TRUE(encoded.endsWith("\r\n"));
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.size(), 77);
    const QString plain = QString::fromUtf8(QByteArray::fromBase64(encoded));
    EXPECT_TRUE(plain.startsWith(QStringLiteral("[Options]\r\nAnalyzeOptionsFile=/p/Опции.xml\r\n\r\n")));
    {
        TQkIniFile again(job, true);
        EXPECT_EQ(again.ReadString(QStringLiteral("Options"), QStringLiteral("AnalyzeOptionsFile"), QString()),
                  QStringLiteral("/p/Опции.xml"));
        EXPECT_EQ(again.ReadInteger(QStringLiteral("Export Options"), QStringLiteral("Kind"), 0), 3);
    }
    {
        TQkIniFile other(job, false);
        EXPECT_FALSE(other.ValueExists(QStringLiteral("Options"), QStringLiteral("AnalyzeOptionsFile")));
        other.WriteString(QStringLiteral("X"), QStringLiteral("y"), QStringLiteral("kept in memory"));
    }
    EXPECT_EQ(twtest::readFile(job), encoded);

    const QString plainFile = dir + QStringLiteral("/plain.ini");
    writeFile(plainFile, "[Options]\r\nA=1\r\n");
    {
        TQkIniFile other(plainFile, true);
        EXPECT_FALSE(other.ValueExists(QStringLiteral("Options"), QStringLiteral("A")));
        EXPECT_TRUE(other.NotNeedUpdate());
    }
    EXPECT_EQ(twtest::readFile(plainFile), QByteArray("[Options]\r\nA=1\r\n"));

    for (bool crypted : {false, true}) {
        const QString empty = dir + QStringLiteral("/empty%1.ini").arg(crypted);
        writeFile(empty, "");
        {
            TQkIniFile e(empty, crypted);
            e.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        }
        TQkIniFile e(empty, crypted);
        EXPECT_EQ(e.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("v")) << crypted;
    }
}

TEST(QkIniFile, Conversions)
{
    settingstest::FormatSettingsGuard guard;
    const QString file = settingstest::freshDir("qk") + QStringLiteral("/conv.ini");
    writeFile(file, "[S]\r\nc=3,5\r\np=3.5\r\nboth=1,234.5\r\nint=42\r\nexp=1E5\r\n"
                    "two=2\r\nyes=yes\r\nhex=0x1F\r\ndollar=$1F\r\nbad=12a\r\n");
    TQkIniFile ini(file);
    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        rtl::formatSettings().decimalSeparator = sep;
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("c"), -1), 3.5);
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("p"), -1), 3.5);
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("both"), -1), -1);
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("int"), -1), 42);
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("exp"), -1), 1e5);
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("none"), -1), -1);
    }
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("two"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("yes"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("yes"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("hex"), 0), 31);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("dollar"), 0), 31);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("bad"), 9), 9);

    rtl::formatSettings().decimalSeparator = u'.';
    const rtl::TDateTime d = rtl::EncodeDate(2023, 11, 5);
    const rtl::TDateTime t = rtl::EncodeTime(17, 4, 9, 0);
    ini.WriteDate(QStringLiteral("D"), QStringLiteral("date"), d);
    ini.WriteTime(QStringLiteral("D"), QStringLiteral("time"), t);
    ini.WriteDateTime(QStringLiteral("D"), QStringLiteral("both"), d + t);
    ini.WriteFloat(QStringLiteral("D"), QStringLiteral("f"), 0.25);
    EXPECT_EQ(ini.ReadString(QStringLiteral("D"), QStringLiteral("date"), QString()), rtl::DateToStr(d));
    EXPECT_DOUBLE_EQ(ini.ReadDate(QStringLiteral("D"), QStringLiteral("date"), 0), d);
    EXPECT_DOUBLE_EQ(ini.ReadTime(QStringLiteral("D"), QStringLiteral("time"), 0), t);
    EXPECT_DOUBLE_EQ(ini.ReadDateTime(QStringLiteral("D"), QStringLiteral("both"), 0), d + t);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("yes"), 7), 7);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("D"), QStringLiteral("f"), 0), 0.25);
}

TEST(QkIniFile, FilesFoldersAndEncodings)
{
    FastRetries fast;
    const QString dir = settingstest::freshDir("qk");
    const QString deep = dir + QStringLiteral("/missing/folder/x.ini");
    { TQkIniFile ini(deep); }
    EXPECT_TRUE(QFileInfo(deep).isFile());
    EXPECT_EQ(QFileInfo(deep).size(), 0);

    // A file that cannot be read raises from the constructor and is not touched.
    EXPECT_THROW(TQkIniFile(dir + QStringLiteral("/missing")), rtl::EFileError);

    // A write that cannot happen raises from Close, never from the destructor.
    writeFile(dir + QStringLiteral("/plainfile"), "x");
    {
        TQkIniFile ini(dir + QStringLiteral("/plainfile/sub.ini"));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        EXPECT_THROW(ini.Close(), rtl::EFileError);
    }

    // The encoding found is the encoding written back.
    const QString utf16 = dir + QStringLiteral("/utf16.ini");
    QByteArray le("\xFF\xFE", 2);
    for (char c : QByteArray("[S]\r\nk=v\r\n"))
        le.append(c).append('\0');
    writeFile(utf16, le);
    {
        TQkIniFile ini(utf16);
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("v"));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k2"), QStringLiteral("ж"));
    }
    const QByteArray back = twtest::readFile(utf16);
    EXPECT_TRUE(back.startsWith(QByteArray("\xFF\xFE[\0S\0]\0", 8)));
    TQkIniFile reread(utf16);
    EXPECT_EQ(reread.ReadString(QStringLiteral("S"), QStringLiteral("k2"), QString()), QStringLiteral("ж"));

    const QString ansi = dir + QStringLiteral("/ansi.ini");
    writeFile(ansi, "[S]\r\nk=caf\xE9 \x80\r\n");
    {
        TQkIniFile ini(ansi);
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("café €"));
    }
    EXPECT_EQ(twtest::readFile(ansi), QByteArray("[S]\r\nk=caf\xE9 \x80\r\n\r\n"));
}
