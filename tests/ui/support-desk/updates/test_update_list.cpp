// The update list: format checks, the folder source with its digest column,
// and the check against a loopback HTTPS server.
#include "UpdatesFixture.h"
#include "app/http/LoopbackServers.h"
#include "support/TestSupport.h"

#include "app/HttpClient.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"
#include "ui/support-desk/UpdateInstall.h"
#include "ui/support-desk/UpdateList.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QUrlQuery>

using namespace tw;
using namespace updatestest;

namespace {

struct Logged {
    QStringList entries;
    Logged()
    {
        SetUpdatesLogSink([this](int, const QString& t) { entries << t; });
    }
    ~Logged() { SetUpdatesLogSink({}); }
};

TEST(UpdateListFormat, SplitFieldsAndValidate)
{
    QStringList f;
    SplitUpdateListLine(f, QStringLiteral("a;;b;  "));
    EXPECT_EQ(f, QStringList({"a", "", "b"}));
    SplitUpdateListLine(f, QStringLiteral(" x;y"));
    EXPECT_EQ(f, QStringList({" x", "y"}));
    EXPECT_EQ(GetUpdateListField({"ID", "Version"}, {"-1", "5.3"}, QStringLiteral("version")), QStringLiteral("5.3"));
    EXPECT_EQ(GetUpdateListField({"ID", "Version"}, {"-1"}, QStringLiteral("Version")), QString());
    EXPECT_EQ(GetUpdateListField({"ID"}, {"-1"}, QStringLiteral("Name")), QString());

    Logged log;
    QString error;
    EXPECT_TRUE(ValidateUpdateList({"ID;", "Finished;"}, error));
    EXPECT_FALSE(ValidateUpdateList({"ID;", "-1;5.3;", "Finished"}, error));
    EXPECT_EQ(log.entries.last(),
              QStringLiteral("Updates list corrupted\r\nIncorrect end-file marker: Finished\r\nID;\r\n-1;5.3;\r\nFinished"));
    EXPECT_FALSE(ValidateUpdateList({"<HTML><body><p>Server   down</p></body></HTML>"}, error));
    EXPECT_EQ(error.trimmed(), QStringLiteral("Server down"));
    EXPECT_FALSE(ValidateUpdateList({}, error));
    EXPECT_EQ(error, QStringLiteral("Updates list corrupted"));
    EXPECT_EQ(log.entries.last(), QStringLiteral("Updates list corrupted\r\nFile looks empty"));
}

TEST(UpdateFolderSource, ListsTheNewestPackageWithItsDigest)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("F"));
    const QString p53 = makeProductPackage(f + QStringLiteral("/pkg53.zip"), QStringLiteral("5.3.0.1"));
    makeProductPackage(f + QStringLiteral("/pkg52.zip"), QStringLiteral("5.2.0.200"));
    makeProductPackage(f + QStringLiteral("/old.zip"), QStringLiteral("5.1.0.1"));
    writeFile(f + QStringLiteral("/note.zip"), "PK not really");
    makeZip(f + QStringLiteral("/other.zip"), {{"version64.txt", "PRODUCT_ID=2\r\nVERSION=9.0.0.0\r\n"},
                                               {"Kvr_inst_info.sdu", "[LICENSE_AGREEMENT]\r\nVERSION=1\r\n"}});
    QString list, path, mm;
    BuildUpdateListFromFolder(list, QStringLiteral("5.2.0.123"), QStringLiteral("1"), f, {}, path, mm);
    const QFileInfo fi(p53);
    EXPECT_EQ(list, QStringLiteral("ID;Version;FileDate;FileSize;FileSizeMB;DownloadURL;FileName;Name;SHA256;\r\n"
                                   "-1;5.3.0.1;%1;%2;%3;%4/pkg53.zip;pkg53.zip;Tarnwell;%5;\r\nFinished;")
                        .arg(fi.lastModified().toString(QStringLiteral("yyyy-MM-dd")))
                        .arg(fi.size())
                        .arg(FormatSizeMB(fi.size()), f, FileSha256Hex(p53)));
    EXPECT_EQ(path, f + QStringLiteral("/pkg53.zip"));
    EXPECT_EQ(mm, QStringLiteral("5.3"));

    const QString empty = dir.filePath(QStringLiteral("E"));
    QDir().mkpath(empty);
    BuildUpdateListFromFolder(list, QStringLiteral("5.2.0.123"), QStringLiteral("1"), empty, {}, path, mm);
    EXPECT_EQ(list, QStringLiteral("ERR-103: No new updates (source: %1)").arg(empty));
    EXPECT_TRUE(path.isEmpty());
    BuildUpdateListFromFolder(list, QStringLiteral("5.2.0.123"), QStringLiteral("1"), dir.filePath("missing"), {}, path, mm);
    EXPECT_EQ(list, QStringLiteral("ERR-101: Can't open source path for update:\r\n") + dir.filePath("missing"));
    BuildUpdateListFromFolder(list, QStringLiteral("beta"), QStringLiteral("1"), f, {}, path, mm);
    EXPECT_EQ(list, QStringLiteral("ERR-102: Unknown product version: beta"));
}

const twtest::TTestCertificate& cert()
{
    static const twtest::TTestCertificate c = twtest::TTestCertificate::make();
    return c;
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString ca = scratch.filePath(QStringLiteral("ca.pem"));
        writeFile(ca, cert().certPem);
        SetHttpCaBundleFile(ca);
        info = OSDSharedInfo();
        info.FCustomerID = QStringLiteral("C-77");
        info.FUniqueID = QStringLiteral("U-1");
        info.FVersionKindID = 2;
        info.FVersion = TVersionValue{5, 2, 0, 123};
        info.FScriptsUrl = QStringLiteral("127.0.0.1:%1/apps/auto_updates/").arg(server.port());
        info.FRegistryKey = QStringLiteral("\\Software\\Tarnwell\\Updates and News");
        SetOSDSharedInfo(info);
        SetOQkStatusSink([this](const QString& t, bool, int panel, bool error, bool) {
            statuses << QStringLiteral("%1|%2|%3").arg(panel).arg(error).arg(t);
        });
    }
    void TearDown() override
    {
        SetOQkStatusSink({});
        SetHttpCaBundleFile({});
    }
    int check(const QByteArray& reply, bool& failed)
    {
        server.setReply(200, "OK", reply);
        TUpdateSource web;
        return CheckForNewUpdates(failed, info, web);
    }
    QTemporaryDir scratch;
    twtest::TLoopbackHttpsServer server{cert()};
    TOSDSharedInfo info;
    QStringList statuses;
    Logged log;
};

TEST_F(UpdateCheckTest, ServerListResults)
{
    const QByteArray header = "ID;Version;FileDate;FileSize;FileSizeMB;DownloadURL;FileName;Name;SHA256;\r\n";
    {
        ::reg::Registry r;
        r.DeleteKey(info.FRegistryKey);
    }
    bool failed = true;
    EXPECT_EQ(check(header + "-1;5.2.0.123;2026-01-01;1;0.1;u;f;Tarnwell;;\r\nFinished;\r\n", failed), 3);
    EXPECT_FALSE(failed);
    {
        ::reg::Registry r;
        ASSERT_TRUE(r.OpenKeyReadOnly(info.FRegistryKey));
        EXPECT_TRUE(r.ValueExists(QStringLiteral("LastUpdateCheck")));
    }
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].requestLine, "POST /apps/auto_updates/updates_list.php HTTP/1.0");
    QStringList names, values;
    for (const auto& kv : QUrlQuery(QString::fromUtf8(reqs[0].body).replace(QLatin1Char('+'), QStringLiteral("%20"))).queryItems(QUrl::FullyDecoded)) {
        names << kv.first;
        values << kv.second;
    }
    EXPECT_EQ(names, QStringList({"customer_id", "version", "full_version", "productid", "prod_uid", "ver_kind", "beta",
                                  "platform"}));
    EXPECT_EQ(values, QStringList({"C-77", "5.2 [Release 0 Build 123] (64-bit)", "5.2.0.123", "1", "U-1", "2", "no",
                                   "x64"}));

    EXPECT_EQ(check(header + "-1;5.3;2026-01-01;1;0.1;u;f;Tarnwell;;\r\nFinished;", failed), 0);
    // Only -1 and -2 name the program.
    EXPECT_EQ(check(header + "0;9.0;\r\n5;9.0;\r\n-3;9.0;\r\nx;9.0;\r\n-2;5.2.0.1;\r\nFinished;", failed), 3);
    EXPECT_EQ(check(header + "-2;5.2.0.124;\r\nFinished;", failed), 0);
    EXPECT_EQ(check(header + "Finished;", failed), 3);

    EXPECT_EQ(check(header + "-1;5.3;\r\nFinished", failed), 1);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.entries.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Updates list corrupted\r\nIncorrect end-file marker: Finished")));

    statuses.clear();
    EXPECT_EQ(check("ERR-103: No new updates (source: web)", failed), 1);
    EXPECT_TRUE(failed);
    EXPECT_EQ(statuses, QStringList({"5|0|No new updates (source: web)"}));
}

TEST_F(UpdateCheckTest, TwtoolCheck)
{
    server.setReply(200, "OK", "ID;Version;Name;\r\n-1;5.2.0.123;Tarnwell;\r\nFinished;");
    QByteArray out, err;
    const QString ca = scratch.filePath(QStringLiteral("ca.pem"));
    const QString url = QStringLiteral("127.0.0.1:%1/apps/auto_updates/").arg(server.port());
    ASSERT_EQ(twtest::runProgram("twtool", {"updates-check", "--url", url, "--ca", ca, "--version", "5.2.0.123"}, &out, &err), 0)
        << err.constData();
    EXPECT_EQ(out, "3\n");
    server.setReply(200, "OK", "ID;Version;Name;\r\n-1;5.3;Tarnwell;\r\nFinished");
    ASSERT_EQ(twtest::runProgram("twtool", {"updates-check", "--url", url, "--ca", ca, "--version", "5.2.0.123"}, &out, &err), 0);
    EXPECT_EQ(out, "1\n");
    EXPECT_TRUE(err.contains("Updates list corrupted\r\nIncorrect end-file marker: Finished")) << err.constData();
}

TEST_F(UpdateCheckTest, FolderSourceChoosesItsPackage)
{
    const QString f = scratch.filePath(QStringLiteral("F"));
    makeProductPackage(f + QStringLiteral("/pkg53.zip"), QStringLiteral("5.3.0.1"));
    TUpdateSource folder;
    folder.FromWebSite = false;
    folder.Folder = f;
    bool failed = true;
    EXPECT_EQ(CheckForNewUpdates(failed, info, folder), 0);
    EXPECT_EQ(ChosenFolderPackage(), f + QStringLiteral("/pkg53.zip"));
    info.FVersion = TVersionValue{5, 3, 0, 1};
    EXPECT_EQ(CheckForNewUpdates(failed, info, folder), 3);
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
