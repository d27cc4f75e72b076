#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/DebugLog.h"

#include <QFile>
#include <QFileInfo>

#include <thread>
#include <vector>

using namespace tw;

namespace {

double g_now = 0;
rtl::TDateTime fakeNow() { return g_now; }

const double kMs = 1.0 / 86400000.0;

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = rtl::EncodeDateTime(2024, 5, 1, 10, 20, 30, 456);
        TDebugLogWriter::SetClock(fakeNow);
        dir = apptest::freshDir(QStringLiteral("debuglog-") + QString::fromLatin1(
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { TDebugLogWriter::SetClock(nullptr); }

    ComPtr<IDebugLog> open(const QString& name, TLogLevel level = llInfo, TLogTypes types = {ltFile})
    {
        return ComPtr<IDebugLog>(new TDebugLog(dir + QLatin1Char('/') + name, level, types, writer));
    }
    QByteArray bytes(const QString& name) { return twtest::readFile(dir + QLatin1Char('/') + name); }

    TDebugLogWriter writer;
    QString dir;
};

} // namespace

TEST_F(DebugLogTest, EntryLayoutStampsVersionAndContinuationLines)
{
    ComPtr<IDebugLog> log = open(QStringLiteral("a.log"));
    log->SetAppVersion(QStringLiteral("Tw 1.0 [Release 0 Build 0] (64-bit)"));
    log->SetAddAppVersion(true);
    log->Log(llInfo, QStringLiteral("first"));
    g_now += 50 * kMs; // within a tenth of a second: no stamp
    log->Log(llError, QStringLiteral("two\r\nlines\nПривет"));
    g_now += 2000 * kMs;
    log->Log(llWarning, QStringLiteral("later"));
    log->Flush(); // the writer reads the version switch when it writes
    log->SetAddAppVersion(false);
    g_now += 2000 * kMs;
    log->Log(llInfo, QStringLiteral("plain"));
    log->Flush();

    const QString expected = QStringLiteral(
        "01.05.2024 10:20:30:456 Tw 1.0 [Release 0 Build 0] (64-bit)\r\n first\r\n"
        " two\r\n lines\r\n Привет\r\n"
        "01.05.2024 10:20:32:506 Tw 1.0 [Release 0 Build 0] (64-bit)\r\n later\r\n"
        "01.05.2024 10:20:34:506 plain\r\n");
    const QByteArray got = bytes(QStringLiteral("a.log"));
    EXPECT_EQ(QString::fromUtf8(got), expected);
    EXPECT_EQ(got, expected.toUtf8()); // UTF-8, no byte-order mark
    EXPECT_EQ(log->GetDateTimeFormat(), QStringLiteral("dd.mm.yyyy hh:nn:ss:zzz"));
}

TEST_F(DebugLogTest, LevelsAndOutputKindsDecideWhatIsWritten)
{
    ComPtr<IDebugLog> log = open(QStringLiteral("levels.log"), llInfo);
    const struct {
        TLogLevel level;
        const char* text;
        bool written;
    } cases[] = {{llNone, "none", false},  {llError, "error", true}, {llWarning, "warning", true},
                 {llInfo, "info", true},   {llDebug, "debug", false}, {ltTrace, "trace", false}};
    for (const auto& c : cases)
        log->Log(c.level, QString::fromLatin1(c.text));
    log->Flush();
    const QByteArray got = bytes(QStringLiteral("levels.log"));
    for (const auto& c : cases)
        EXPECT_EQ(got.contains(QByteArray(" ") + c.text + "\r\n"), c.written) << c.text;

    // A file of level none, or without output kinds, is never created.
    ComPtr<IDebugLog> silent = open(QStringLiteral("silent.log"), llNone);
    silent->Log(llError, QStringLiteral("x"));
    ComPtr<IDebugLog> noKinds = open(QStringLiteral("nokinds.log"), llInfo, TLogTypes{});
    noKinds->Log(llError, QStringLiteral("x"));
    ComPtr<IDebugLog> ods = open(QStringLiteral("ods.log"), llInfo, TLogTypes{ltODS});
    ods->Log(llError, QStringLiteral("to standard error only"));
    log->Flush();
    for (const char* name : {"silent.log", "nokinds.log", "ods.log"})
        EXPECT_FALSE(QFileInfo::exists(dir + QLatin1Char('/') + QLatin1String(name))) << name;
}

TEST_F(DebugLogTest, FileAboveTheLimitIsEmptiedBeforeTheNextEntry)
{
    ComPtr<IDebugLog> log = open(QStringLiteral("limit.log"));
    EXPECT_EQ(log->GetMaxSize(), 10485760);
    log->SetMaxSize(200);
    // Each entry: 23-character stamp, blank, 50 characters, CR LF = 76 bytes.
    QByteArray lines[5];
    for (int i = 0; i < 5; ++i) {
        g_now += 1000 * kMs;
        const QString text = QString(49, QLatin1Char('a' + i)) + QString::number(i);
        lines[i] = (rtl::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss:zzz"), g_now) + QLatin1Char(' ') + text
                    + QStringLiteral("\r\n"))
                       .toUtf8();
        log->Log(llInfo, text);
    }
    log->Flush();
    // 76, 152, 228 bytes; the fourth entry finds the file above 200 and stands alone.
    EXPECT_EQ(bytes(QStringLiteral("limit.log")), lines[3] + lines[4]);

    // A smaller limit than the current size empties the file at once.
    log->SetMaxSize(100);
    EXPECT_EQ(QFileInfo(dir + QStringLiteral("/limit.log")).size(), 0);

    // Zero or a negative limit: no limit.
    log->SetMaxSize(-5);
    EXPECT_EQ(log->GetMaxSize(), 0);
    for (int i = 0; i < 5; ++i) {
        g_now += 1000 * kMs;
        log->Log(llInfo, QString(60, QLatin1Char('z')));
    }
    log->Flush();
    EXPECT_GT(QFileInfo(dir + QStringLiteral("/limit.log")).size(), 300);
}

TEST_F(DebugLogTest, SharedFilesFolderChainAndErase)
{
    ComPtr<IDebugLog> a = open(QStringLiteral("deep/er/x.log"), llInfo);
    ComPtr<IDebugLog> b = open(QStringLiteral("deep/er/x.log"), llDebug);
    EXPECT_EQ(a->GetLevel(), llDebug); // the last object on a name sets the file's threshold
    ComPtr<IDebugLog> upper = open(QStringLiteral("deep/er/X.log"), llInfo);
    a->Log(llDebug, QStringLiteral("from a"));
    g_now += 10 * kMs;
    b->Log(llInfo, QStringLiteral("from b"));
    upper->Log(llInfo, QStringLiteral("other file"));
    a->Flush();
    const QByteArray shared = bytes(QStringLiteral("deep/er/x.log"));
    EXPECT_TRUE(shared.endsWith("from a\r\n from b\r\n")) << shared.constData(); // one stamp history
    EXPECT_TRUE(bytes(QStringLiteral("deep/er/X.log")).contains("other file"));

    a->EraseLogFile(dir + QStringLiteral("/deep/er/x.log"));
    EXPECT_EQ(QFileInfo(dir + QStringLiteral("/deep/er/x.log")).size(), 0);
}

TEST_F(DebugLogTest, FlushWaitsForEveryEarlierEntryFromAllThreads)
{
    ComPtr<IDebugLog> log = open(QStringLiteral("threads.log"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                log->Log(llInfo, QStringLiteral("t%1 e%2").arg(t).arg(i));
        });
    for (auto& th : threads)
        th.join();
    log->Flush();
    EXPECT_EQ(bytes(QStringLiteral("threads.log")).count("\r\n"), 1000);
}

TEST_F(DebugLogTest, EntriesQueuedAtShutdownAreWritten)
{
    auto* w = new TDebugLogWriter();
    const QString path = dir + QStringLiteral("/shutdown.log");
    {
        ComPtr<IDebugLog> log(new TDebugLog(path, llInfo, {ltFile}, *w));
        for (int i = 0; i < 2000; ++i)
            log->Log(llInfo, QStringLiteral("entry %1").arg(i));
        w->Done(); // no Flush: the last batch is written before the thread ends
        log->Log(llInfo, QStringLiteral("after stop")); // written by the caller
        log->Flush();                                    // returns at once
    }
    delete w;
    const QByteArray got = twtest::readFile(path);
    EXPECT_EQ(got.count("\r\n"), 2001);
    EXPECT_TRUE(got.contains(" entry 1999\r\n"));
    EXPECT_TRUE(got.endsWith(" after stop\r\n"));
}
