#include "app/ZipArchive.h"
#include "platform/instance_notify/InstanceNotify.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "support/TestSupport.h"
#include "ui/support-desk/WebInfoStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tw;

namespace {

const QString kStore = QStringLiteral("user_messages_news.xml");

class OsdStore : public ::testing::Test {
protected:
    QString folder;
    QString key;
    void SetUp() override {
        const QString tag = QUuid::createUuid().toString(QUuid::Id128);
        folder = QDir(twtest::scratchDir()).filePath("store-" + tag);
        QDir().mkpath(folder);
        key = "\\Software\\TarnwellStoreTest" + tag + "\\Updates and News";
        SetWebInfoBackupKey(key);
    }
    void TearDown() override {
        SetStoreChangedNotifier({}, 0);
        rtl::formatSettings().decimalSeparator = u'.';
    }
    QString path() const { return QDir(folder).filePath(kStore); }
    void writeStore(const QByteArray& text) {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
};

TEST_F(OsdStore, EveryFieldRoundTrips) {
    {
        TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.GetNextID(), 0);
        TWebInfo& w = list.AddItem(true);
        w.RealID = 812;
        w.Posted = 46000.5;
        w.Received = 46001.25;
        w.FirstName = "Ива́н";
        w.LastName = "O'Neil & <Co>";
        w.Email = "a@b.c";
        w.Priority = "High";
        w.CustomType = "Support";
        w.Subject = "Re: ]]> tricky";
        w.Contents = "line1<br>&nbsp;line2";
        w.MessageHistory = "> old";
        w.AttachedFiles = "a.txt,b.zip";
        w.Direction = TWebInfoDirection::widDraft;
        w.Deleted = w.IsReply = w.AttachLog = w.AttachSysInfo = w.AttachHistory = true;
        w.AttachPreferences = w.AttachScreenshot = w.AttachExceptionLog = true;
        w.ScreenshotFileName = "/tmp/shot.png";
        w.ExceptionLogFileName = "/tmp/log.zip";
        ASSERT_TRUE(list.SaveChangesToFile());
    }
    TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
    ASSERT_EQ(list.Count(), 1);
    const TWebInfo& w = list.Item(0);
    EXPECT_EQ(w.ID, 0);
    EXPECT_EQ(w.RealID, 812);
    EXPECT_EQ(w.Posted, 46000.5);
    EXPECT_EQ(w.Received, 46001.25);
    EXPECT_EQ(w.FirstName, "Ива́н");
    EXPECT_EQ(w.LastName, "O'Neil & <Co>");
    EXPECT_EQ(w.Email, "a@b.c");
    EXPECT_EQ(w.Priority, "High");
    EXPECT_EQ(w.CustomType, "Support");
    EXPECT_EQ(w.Subject, "Re: ]]> tricky");
    EXPECT_EQ(w.Contents, "line1<br>&nbsp;line2");
    EXPECT_EQ(w.MessageHistory, "> old");
    EXPECT_EQ(w.AttachedFiles, "a.txt,b.zip");
    EXPECT_EQ(w.Direction, TWebInfoDirection::widDraft);
    EXPECT_TRUE(w.Deleted && w.IsReply && w.AttachLog && w.AttachSysInfo && w.AttachHistory && w.AttachPreferences &&
                w.AttachScreenshot && w.AttachExceptionLog);
    EXPECT_FALSE(w.WasRead);
    EXPECT_EQ(w.ScreenshotFileName, "/tmp/shot.png");
    EXPECT_EQ(w.ExceptionLogFileName, "/tmp/log.zip");
    EXPECT_FALSE(w.Modified);
    EXPECT_FALSE(list.Modified());
}

TEST_F(OsdStore, MalformedFileMovesToErrAndTheStoreStartsEmpty) {
    QFile old(path() + ".err");
    old.open(QIODevice::WriteOnly);
    old.write("older");
    old.close();
    writeStore("<?xml version=\"1.0\" ?>\n<doc><id_1 id=\"1\"></doc>");
    TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(twtest::readFile(path() + ".err").contains("<id_1"));
    // No file at all: empty, nothing moved.
    QFile::remove(path() + ".err");
    TWebInfoList none(TWebInfoType::witMessages, folder, "missing.xml");
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("missing.xml.err")));
}

TEST_F(OsdStore, ReadingRules) {
    writeStore("<?xml version=\"1.0\" ?>\r\n<doc>\r\n"
               "<id_0 id=\"0\" posted=\"40000.5\" posted_unix=\"86400\" direction=\"out\" was_read=\"no\"/>\r\n"
               "<id_5 id=\"5\" realid=\"x\" deleted=\"YES\" direction=\"in\"><subject/></id_5>\r\n"
               "<id_2 id=\"2\" posted=\"40000,25\"/>\r\n"
               "<bad id=\"q\"/>\r\n"
               "</doc>\r\n");
    TWebInfoList list(TWebInfoType::witNews, folder, kStore);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Item(0).Posted, rtl::UnixToDateTime(86400));
    EXPECT_TRUE(list.Item(0).WasRead);
    EXPECT_EQ(list.Item(0).Direction, TWebInfoDirection::widSent);
    EXPECT_EQ(list.Item(1).RealID, -1);
    EXPECT_FALSE(list.Item(1).Deleted);
    EXPECT_EQ(list.Item(2).Posted, 40000.25);
    EXPECT_TRUE(list.Item(3).Modified); // could not be read
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(list.GetNextID(), 6);
}

TEST_F(OsdStore, DateWrittenUnderADecimalCommaReadsBackExactly) {
    const double when = 46012.123456789012;
    rtl::formatSettings().decimalSeparator = u',';
    {
        TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
        TWebInfo& w = list.AddItem(true);
        w.Posted = when;
        w.Subject = w.Contents = "x";
        list.SaveChangesToFile();
    }
    EXPECT_TRUE(twtest::readFile(path()).contains("posted=\"46012,"));
    rtl::formatSettings().decimalSeparator = u'.';
    TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
    EXPECT_EQ(list.Item(0).Posted, when);
    // A separator lost in transit is put back after the fifth digit.
    EXPECT_DOUBLE_EQ(ParseStoredDateTime("4601225"), 46012.25);
}

TEST_F(OsdStore, BackupsRotateAndTheNoticeFollowsTheWrite) {
    QByteArray seenAtNotice;
    int seenProduct = 0;
    SetStoreChangedNotifier(
        [&](int product) {
            seenProduct = product;
            seenAtNotice = twtest::readFile(path());
        },
        1);
    TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
    TWebInfo& w = list.AddItem(true);
    w.Subject = "s";
    w.Contents = "first";
    ASSERT_TRUE(list.SaveChangesToFile()); // no file yet: no backup
    EXPECT_EQ(seenProduct, 1);
    EXPECT_TRUE(seenAtNotice.contains("first"));

    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    const int expected[] = {1, 2, 3, 1};
    for (int n : expected) {
        w.Set(&TWebInfo::Contents, QStringLiteral("body %1").arg(n));
        ASSERT_TRUE(list.SaveChangesToFile());
        ASSERT_TRUE(r.OpenKeyReadOnly(key));
        EXPECT_EQ(r.ReadInteger("LastBackupID"), n);
        EXPECT_TRUE(seenAtNotice.contains(QStringLiteral("body %1").arg(n).toUtf8()));
    }
    for (int n = 1; n <= 3; ++n) {
        TZipArchiveReader zip;
        zip.OpenFile(path() + QStringLiteral("_bak_%1.zip").arg(n));
        ASSERT_EQ(zip.ItemCount(), 1u);
        EXPECT_EQ(zip.ItemPath(0), kStore);
    }
    // The fourth backup replaced number 1 and holds the file before the fourth save.
    TZipArchiveReader zip;
    zip.OpenFile(path() + "_bak_1.zip");
    EXPECT_TRUE(zip.ExtractItem(0).contains("body 3"));
}

TEST_F(OsdStore, BlankModifiedItemIsNotRewritten) {
    TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
    TWebInfo& w = list.AddItem(true);
    w.Subject = "keep";
    w.Contents = "kept";
    list.SaveChangesToFile();
    w.Set(&TWebInfo::Subject, QStringLiteral("  "));
    list.SaveChangesToFile();
    EXPECT_TRUE(w.Modified);
    EXPECT_TRUE(twtest::readFile(path()).contains("keep"));
    // Copies get new ids and no crash-report files.
    TWebInfoList other(TWebInfoType::witMessages, folder, "other.xml");
    TWebInfo& o = other.AddItem(true);
    o.RealID = 9;
    o.ScreenshotFileName = "s.png";
    list.InsertFromAnotherList(other);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1).ID, 1);
    EXPECT_EQ(list.Item(1).RealID, 9);
    EXPECT_TRUE(list.Item(1).ScreenshotFileName.isEmpty());
}

} // namespace

namespace {

TEST_F(OsdStore, OtherInstancesOfTheSameProductReloadAfterASave) {
    SetInstanceWindowFolder(QDir(folder).filePath("windows"));
    int ownReloads = 0, sameReloads = 0, otherReloads = 0;
    TStoreChangedListener own(1, [&] { ++ownReloads; });
    TStoreChangedListener same(1, [&] { ++sameReloads; });
    TStoreChangedListener otherProduct(2, [&] { ++otherReloads; });
    SetStoreChangedNotifier(InstanceStoreChangedNotifier(own.WindowName()), 1);
    TWebInfoList list(TWebInfoType::witMessages, folder, kStore);
    list.AddItem(true).Subject = "s";
    ASSERT_TRUE(list.SaveChangesToFile());
    QElapsedTimer t;
    t.start();
    while (sameReloads == 0 && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(sameReloads, 1);
    EXPECT_EQ(ownReloads, 0);   // the saving window itself
    EXPECT_EQ(otherReloads, 0); // another product's window
    SetInstanceWindowFolder({});
}

} // namespace
