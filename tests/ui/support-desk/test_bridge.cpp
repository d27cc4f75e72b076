#include "app/ZipArchive.h"
#include "support/TestSupport.h"
#include "ui/support-desk/SupportBridge.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tw;

namespace {

TEST(OsdBridge, RemainingTimeRoundsHalvesToEven) {
    const struct {
        qint64 ms, done, total;
        const char* text;
    } cases[] = {{10000, 1000, 2000, "10 sec"}, {30000, 1000, 4000, "2 min"}, {60000, 10, 4000, "6h 39"},
                 {1000, 0, 10, ""},             {500, 1, 2, "0 sec"},         {2500, 1, 2, "2 sec"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatRemainingTime(c.ms, c.done, c.total), c.text) << c.ms << " " << c.done << " " << c.total;
}

TEST(OsdBridge, MakeLinksAbsoluteTouchesOnlyRelativeLinks) {
    const QString in = "<a href=\"#x\">a</a><A HREF=\"http://h/y\">b</A><a href=\"docs/x.html\">c</a>"
                       "<a href=\"/root.html\">d</a><img src=\"pic.png\"><img src=\"file:///p.png\">";
    EXPECT_EQ(MakeLinksAbsolute(in, "office.example"),
              "<a href=\"#x\">a</a><A HREF=\"http://h/y\">b</A>"
              "<a target=\"_blank\" href=\"http://office.example/docs/x.html\">c</a>"
              "<a target=\"_blank\" href=\"http://office.example/root.html\">d</a>"
              "<img src=\"http://office.example/pic.png\"><img src=\"file:///p.png\">");
}

TEST(OsdBridge, PackageSizesAndVersionNumbers) {
    EXPECT_EQ(FormatPackageSizeMB(104857), "0.1");
    EXPECT_EQ(FormatPackageSizeMB(1572864), "1.5");
    EXPECT_EQ(FormatPackageSizeMB(1572864, u','), "1,5");
    EXPECT_EQ(GetVersionNumber("5", "2", "0", "100"), 520100);
    // The number overlaps; the parts do not.
    EXPECT_EQ(GetVersionNumber("5", "12", "0", "0"), GetVersionNumber("6", "2", "0", "0"));
    EXPECT_THROW(GetVersionNumber("5", "2", "", "1"), std::exception);
    TVersionParts a, b;
    ASSERT_TRUE(ParseVersionParts("5.12.0.0", a));
    ASSERT_TRUE(ParseVersionParts("6.2.0.0", b));
    EXPECT_LT(a, b);
    EXPECT_FALSE(ParseVersionParts("5.2.0", a));
}

QString makePackage(const QString& name, const QString& version64, const QString& instInfo) {
    const QString dir = QDir(twtest::scratchDir()).filePath("pkg-" + name);
    QDir().mkpath(dir);
    auto write = [&](const QString& f, const QString& text) {
        QFile file(dir + "/" + f);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    };
    write("version64.txt", version64);
    write("Kvr_inst_info.sdu", instInfo);
    const QString zip = dir + ".zip";
    QFile::remove(zip);
    TZipArchiveWriter w;
    w.AddFile(dir + "/version64.txt", "version64.txt");
    w.AddFile(dir + "/Kvr_inst_info.sdu", "Kvr_inst_info.sdu");
    w.SaveToFile(zip, false);
    return zip;
}

TEST(OsdBridge, PackagesOfAnotherProductOrAnOlderVersionAreUnusable) {
    const QString inst = "[GENERAL]\r\nVERSION=x\r\n[LICENSE_AGREEMENT]\r\n version = 7 \r\nBETAVERSION=8\r\n[OTHER]\r\n";
    TVersionParts running;
    ASSERT_TRUE(ParseVersionParts("5.2.0.100", running));
    const struct {
        const char* name;
        const char* version64;
        bool usable;
    } cases[] = {{"same", "PRODUCT_ID = 1\r\nVERSION = 5.2.0.100\r\n", true},
                 {"newer", "product_id=1\nversion=5.12.0.0\n", true},
                 {"older", "PRODUCT_ID=1\nVERSION=5.1.9.999\n", false},
                 {"other", "PRODUCT_ID=2\nVERSION=6.0.0.0\n", false},
                 {"broken", "PRODUCT_ID=1\nVERSION=6.0\n", false}};
    for (const auto& c : cases) {
        TPackageVersion v;
        EXPECT_EQ(ReadPackageVersionInfo(makePackage(c.name, c.version64, inst), "1", running, false, v), c.usable)
            << c.name;
        if (c.usable)
            EXPECT_EQ(v.AgreementVersion, "7");
    }
    TPackageVersion v;
    ASSERT_TRUE(ReadPackageVersionInfo(makePackage("beta", cases[0].version64, inst), "1", running, true, v));
    EXPECT_EQ(v.AgreementVersion, "8");
    EXPECT_EQ(v.VersionNumber, 520100);
}

} // namespace

#include "app/OSDProjectInfo.h"

namespace {

class FakePreferences : public tw::TInterfacedObject<tw::IOSDPreferences> {
public:
    QStringList files;
    QString GetProjectFileName() override { return {}; }
    QStringList GetPreferencesFiles() override { return files; }
};

TEST(OsdBridge, SettingsZipTakesTheFilesAndRemovesThem) {
    const QString dir = QDir(twtest::scratchDir()).filePath("zipsettings");
    QDir().mkpath(dir);
    FakePreferences prefs;
    EXPECT_FALSE(tw::ZipSettingsFiles(dir + "/s.zip", &prefs));
    for (const char* n : {"a.xml", "b.ini"}) {
        QFile f(dir + "/" + n);
        f.open(QIODevice::WriteOnly);
        f.write(n);
        prefs.files << f.fileName();
    }
    prefs.files << dir + "/gone.xml";
    ASSERT_TRUE(tw::ZipSettingsFiles(dir + "/s.zip", &prefs));
    tw::TZipArchiveReader zip;
    zip.OpenFile(dir + "/s.zip");
    ASSERT_EQ(zip.ItemCount(), 2u);
    EXPECT_EQ(zip.ItemPath(0), "a.xml");
    EXPECT_FALSE(QFile::exists(dir + "/a.xml"));

    const QString logZip = tw::WriteExceptionLogFile("boom", dir);
    EXPECT_TRUE(logZip.startsWith(dir + "/Updates/Tarnwell Exception Log "));
    tw::TZipArchiveReader log;
    log.OpenFile(logZip);
    EXPECT_EQ(log.ExtractItem(0), "boom");

    QStringList opened;
    tw::SetPreferencesPageOpener([&](const QString& p) { opened << p; });
    tw::OpenPreferencesPageByName(0, "ptInternetConnection");
    tw::OpenPreferencesPageByName(0, "ptCheckUpdatesNews");
    tw::OpenPreferencesPageByName(0, "ptOther");
    tw::SetPreferencesPageOpener({});
    EXPECT_EQ(opened, QStringList({"epInternetConnection", "epCheckUpdatesNews"}));
}

} // namespace
