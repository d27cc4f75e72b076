// Registry scripts and saved preference files.
#include "app/ProgramSettings.h"
#include "app/ZipArchive.h"
#include "common/AppHooks.h"
#include "options/PreferencesFile.h"
#include "options/PreferencesRec.h"
#include "options/PreferencesStorage.h"
#include "options/RegistryScript.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace tw;

class Boxes : public IMessagePresenter {
public:
    Boxes() { setMessagePresenter(this); }
    ~Boxes() override { setMessagePresenter(nullptr); }
    int present(MessageBoxRequest& r) override
    {
        texts << r.text;
        return HeadlessMessagePresenter::safeResult(r);
    }
    QStringList texts;
};

class PrefFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        r.DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
        r.DeleteKey(QStringLiteral("\\Software\\Tarnwell_Backup"));
        r.DeleteKey(QStringLiteral("\\Software\\Other"));
        static int n = 0;
        dir = twtest::scratchDir() + QStringLiteral("/preffiles-%1").arg(++n);
        QDir().mkpath(dir);
        ScrPreferencesFile = dir + QStringLiteral("/ScrPreferences.ini");
        TPreferencesRec::Init(rec);
    }
    QByteArray registryBytes() { return twtest::readFile(reg::hiveFile(reg::HKEY_CURRENT_USER)); }
    QString dir;
    TPreferencesRec rec;
    Boxes boxes;
};

TEST_F(PrefFiles, ScriptLinesAndRoundTrip)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\A"), true));
    r.WriteString(QStringLiteral("s"), QStringLiteral("C:\\x \"q\""));
    r.WriteExpandString(QStringLiteral("e"), QStringLiteral("abcdefghijklm"));
    r.WriteBinaryData(QStringLiteral("b"), QByteArray(30, '\x01'));
    r.WriteInteger(QStringLiteral("n"), 255);
    r.WriteString(QStringLiteral("skip"), QStringLiteral("x"));
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Gone\\Sub"), true));
    r.WriteString(QStringLiteral("v"), QStringLiteral("x"));
    r.CloseKey();
    const TExcludeKeys ex = {{QStringLiteral("\\Software\\Tarnwell\\Gone"), QString()},
                             {QStringLiteral("\\software\\tarnwell\\a"), QStringLiteral("SKIP")}};
    const QString text = RegistryScriptText(QStringLiteral("\\Software\\Tarnwell"), ex);
    EXPECT_TRUE(text.startsWith(QStringLiteral("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwell]\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"s\"=\"C:\\\\x \\\"q\\\"\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"e\"=hex(2):61,62,63,64,65,66,67,68,69,6a,6b,6c,\\\r\n  6d,00\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"b\"=hex:") + QStringLiteral("01,").repeated(24) + QStringLiteral("\\\r\n01,01,01,01,01,01\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"n\"=dword:000000ff")));
    EXPECT_FALSE(text.contains(QStringLiteral("skip")));
    EXPECT_FALSE(text.contains(QStringLiteral("Gone")));

    const QString file = dir + QStringLiteral("/x.twp");
    ASSERT_TRUE(ExportRegistryToRegFile(file, QStringLiteral("\\Software\\Tarnwell"), kPreferencesFileID, {}));
    EXPECT_TRUE(twtest::readFile(file).startsWith("TwPreferences50\r\n"));
    EXPECT_FALSE(twtest::readFile(file).contains("REGEDIT4"));
    EXPECT_FALSE(IsRegistryHiveFile(file));
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\A"), true));
    r.WriteString(QStringLiteral("s"), QStringLiteral("changed"));
    r.WriteString(QStringLiteral("new"), QStringLiteral("dropped by the import"));
    r.CloseKey();
    ASSERT_TRUE(ImportRegistryFile(file, QStringLiteral("\\Software\\Tarnwell"), kPreferencesFileID, true));
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\A")));
    EXPECT_EQ(r.ReadString(QStringLiteral("s")), QStringLiteral("C:\\x \"q\""));
    EXPECT_EQ(r.ReadString(QStringLiteral("e")), QStringLiteral("abcdefghijklm"));
    EXPECT_EQ(r.ReadBinaryData(QStringLiteral("b")), QByteArray(30, '\x01'));
    EXPECT_EQ(r.ReadInteger(QStringLiteral("n")), 255);
    EXPECT_FALSE(r.ValueExists(QStringLiteral("new")));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("\\Software\\Tarnwell_Backup")));
}

TEST_F(PrefFiles, ScriptsWritingElsewhereAreRefused)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    r.WriteString(QStringLiteral("keep"), QStringLiteral("me"));
    r.CloseKey();
    const QByteArray before = registryBytes();
    const QList<QByteArray> scripts = {
        "TwPreferences50\r\nREGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"a\"=\"b\"\r\n",
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quillmark\\X]\r\n\"a\"=\"b\"\r\n",
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwell\\X]\r\n\"a\"=\"b\"\r\n",
        "nothing of the kind\r\n"};
    for (const QByteArray& s : scripts) {
        const QString file = dir + QStringLiteral("/bad.twp");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(s);
        f.close();
        boxes.texts.clear();
        EXPECT_FALSE(ImportRegistryFile(file, QStringLiteral("\\Software\\Tarnwell"), kPreferencesFileID, true)) << s.constData();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Cannot import \"bad.twp\".")));
        EXPECT_EQ(registryBytes(), before);
    }
}

TEST_F(PrefFiles, BrokenScriptLeavesTheKeyAsItWas)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    r.WriteString(QStringLiteral("keep"), QStringLiteral("me"));
    r.CloseKey();
    const QString file = dir + QStringLiteral("/broken.twp");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("twpreferences50\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwell]\r\n\"b\"=hex:1\r\n");
    f.close();
    EXPECT_FALSE(ImportRegistryFile(file, QStringLiteral("\\Software\\Tarnwell"), kPreferencesFileID, true));
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell")));
    EXPECT_EQ(r.ReadString(QStringLiteral("keep")), QStringLiteral("me"));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("\\Software\\Tarnwell_Backup")));
}

TEST_F(PrefFiles, ExcludeLists)
{
    EXPECT_TRUE(GetPreferencesBackupExcludeKeys(false).isEmpty());
    const TExcludeKeys full = GetPreferencesBackupExcludeKeys(true);
    ASSERT_EQ(full.size(), 5);
    EXPECT_EQ(full[0].ekKey, QStringLiteral("\\Software\\Tarnwell\\DB Connect\\Connection List"));
    EXPECT_EQ(full[4].ekValue, QStringLiteral("ProxyServerUsername"));
}

TEST_F(PrefFiles, SavedArchiveLoadsBackWithoutTouchingTheSettings)
{
    ResetPreferencesRec(rec, true, QString());
    rec.CodeTabWidth = 6;
    rec.ReportPrefRec.Style_Cell_BorderTop = 4;
    rec.InternetConnProxyServerPassword = QStringLiteral("s3cr3t!");
    const QString archive = dir + QStringLiteral("/out.twpz");
    QString error;
    ASSERT_TRUE(SavePreferencesToFile(archive, rec, &error)) << error.toStdString();
    {
        TZipArchiveReader zip;
        zip.OpenFile(archive);
        QStringList names;
        for (quint32 i = 0; i < zip.ItemCount(); ++i) {
            names << zip.ItemPath(i);
            EXPECT_FALSE(zip.ExtractItem(i).contains("s3cr3t!"));
        }
        EXPECT_EQ(names, (QStringList{QStringLiteral("Registry"), QStringLiteral("ScrPreferences.ini")}));
    }
    TPreferencesRec changed;
    TPreferencesRec::Init(changed);
    TPreferencesRec::Assign(changed, rec);
    changed.CodeTabWidth = 9;
    changed.ReportPrefRec.Style_Cell_BorderTop = 7;
    WritePreferencesRec(changed);
    const QByteArray regBefore = registryBytes();
    const QByteArray iniBefore = twtest::readFile(ScrPreferencesFile);

    TPreferencesRec loaded;
    TPreferencesRec::Init(loaded);
    TLoadedPreferences l = LoadPreferencesFromFile(archive, loaded);
    ASSERT_TRUE(l.Loaded) << l.Error.toStdString();
    EXPECT_EQ(loaded.CodeTabWidth, 6);
    EXPECT_EQ(loaded.ReportPrefRec.Style_Cell_BorderTop, 4);
    EXPECT_EQ(loaded.InternetConnProxyServerPassword, QStringLiteral("s3cr3t!"));
    EXPECT_EQ(registryBytes(), regBefore);
    EXPECT_EQ(twtest::readFile(ScrPreferencesFile), iniBefore);
    DiscardLoadedPreferences(l);
    EXPECT_EQ(twtest::readFile(ScrPreferencesFile), iniBefore);

    TLoadedPreferences again = LoadPreferencesFromFile(archive, loaded);
    ASSERT_TRUE(CommitLoadedPreferences(again));
    EXPECT_NE(twtest::readFile(ScrPreferencesFile), iniBefore);
}

TEST_F(PrefFiles, ArchiveWithoutPreferencesFileHasOnlyTheRegistry)
{
    ResetPreferencesRec(rec, true, QString());
    const QString archive = dir + QStringLiteral("/only.twpz");
    QString error;
    ASSERT_TRUE(SavePreferencesToFile(archive, rec, &error, false)) << error.toStdString();
    TZipArchiveReader zip;
    zip.OpenFile(archive);
    ASSERT_EQ(zip.ItemCount(), 1u);
    EXPECT_EQ(zip.ItemPath(0), QStringLiteral("Registry"));
}

} // namespace
