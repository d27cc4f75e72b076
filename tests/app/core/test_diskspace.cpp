#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/FreeDiskSpaceHandler.h"
#include "common/AppHooks.h"

#include <QFile>

#include <atomic>
#include <thread>

using namespace tw;

namespace {

std::atomic<qint64> g_free{0};
qint64 fakeFree(const QString&) { return g_free.load(); }

constexpr qint64 kMB = 1048576;

// Answers Retry once, after which the disk has room.
class RetryOnce : public IMessagePresenter {
public:
    int present(MessageBoxRequest& r) override
    {
        texts << r.text;
        g_free = 1000 * kMB;
        return mrRetry;
    }
    QStringList texts;
};

class DiskSpace : public ::testing::Test {
protected:
    void SetUp() override { TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(fakeFree); }
    void TearDown() override
    {
        TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(nullptr);
        setMessagePresenter(nullptr);
    }
};

} // namespace

TEST_F(DiskSpace, HeadlessAnswerIsCancelAndRaises)
{
    g_free = 110 * kMB;
    try {
        TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(QStringLiteral("/tmp/x"), 100 * kMB);
        FAIL() << "no exception";
    } catch (const EOutOfFreeDiskSpaceException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("There is not enough space on the disk."));
    }
    // From a worker thread as well, without waiting for anybody: diagrams need 32 MB.
    g_free = 20 * kMB;
    bool raised = false;
    std::thread([&] {
        try {
            GetOutOfFreeDiskSpaceFileHandler().CheckFreeSpaceForDiagrams(QStringLiteral("/tmp/x"));
        } catch (const EOutOfFreeDiskSpaceException&) {
            raised = true;
        }
    }).join();
    EXPECT_TRUE(raised);
    g_free = 117 * kMB;
    EXPECT_NO_THROW(TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(QStringLiteral("/tmp/x"), 100 * kMB));
}

TEST_F(DiskSpace, RetryAsksAgainAndGoesOn)
{
    RetryOnce presenter;
    setMessagePresenter(&presenter);
    g_free = 110 * kMB;
    EXPECT_NO_THROW(TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(QStringLiteral("/tmp/x"), 100 * kMB));
    ASSERT_EQ(presenter.texts.size(), 1);
    EXPECT_TRUE(presenter.texts[0].contains(QStringLiteral("at least 116MB are required"))) << presenter.texts[0].toStdString();
    EXPECT_TRUE(presenter.texts[0].startsWith(QStringLiteral("<html>There is not enough space on the disk \"/")));
}

TEST_F(DiskSpace, RealQueryAndCopy)
{
    TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(nullptr);
    EXPECT_EQ(TOutOfFreeDiskSpaceHandler::GetDiskFreeSpace(QStringLiteral("relative/path")),
              TOutOfFreeDiskSpaceHandler::kUnknownFreeSpace);
    const QString dir = apptest::freshDir(QStringLiteral("diskspace"));
    EXPECT_GT(TOutOfFreeDiskSpaceHandler::GetDiskFreeSpace(dir + QStringLiteral("/not/yet/there")), 0);

    QFile src(dir + QStringLiteral("/a.txt"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("payload");
    src.close();
    auto& h = GetOutOfFreeDiskSpaceFileHandler();
    EXPECT_TRUE(h.CopyFile(src.fileName(), dir + QStringLiteral("/b.txt"), true));
    EXPECT_EQ(twtest::readFile(dir + QStringLiteral("/b.txt")), QByteArray("payload"));
    EXPECT_FALSE(h.CopyFile(src.fileName(), dir + QStringLiteral("/b.txt"), true)); // target exists
    EXPECT_FALSE(h.IsDiskFullLastError());
    EXPECT_EQ(GetFileSizeByName(dir + QStringLiteral("/?.txt")), 7);
    EXPECT_EQ(GetFileSizeByName(dir + QStringLiteral("/*.none")), 0);
}
