#include "LoopbackServers.h"

#include "analysisrun/AnalysisStatistics.h"
#include "analysisrun/ClickStatistics.h"
#include "common/AppHooks.h"
#include "platform/shm/UsageLogLock.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <fcntl.h>

using namespace tw;

namespace {

QString twtoolPath()
{
    return QStringLiteral(TW_BINARY_DIR "/bin/twtool");
}

// Each test has its own data folder and its own lock, named after its own folder.
class Usage : public ::testing::Test {
protected:
    QString data, lockFolder;
    void SetUp() override
    {
        const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);
        data = QDir(twtest::scratchDir()).filePath("usage-" + tag);
        lockFolder = "/tmp/tw-usage-test/" + tag;
        QDir().mkpath(data);
    }
    void TearDown() override
    {
        CloseUsageLogLock();
        ::shm_unlink(UsageLogLockName(lockFolder).toLocal8Bit().constData());
        SetUsageLogLockFolder({});
        SetUsageClock({});
    }
    QStringList common() const { return {"--data", data, "--lock-folder", lockFolder}; }
    int tool(const QString& cmd, const QStringList& args, QByteArray* out = nullptr)
    {
        return twtest::runProgram("twtool", QStringList{cmd} + common() + args, out);
    }
};

struct Sink : IAppLogSink {
    QStringList lines;
    void log(const QString& text, int) override { lines << text; }
    bool addsAppVersion() const override { return true; }
};

} // namespace

TEST_F(Usage, ActionsAreCountedUnderTheirFormWithTheRenames)
{
    const double at = 46000.75;
    for (const char* a : {"HelpCheckForNewsAction", "OQkAction", "HelpCheckForUpdatesAction"})
        ASSERT_EQ(tool("usage-exec", {"--clock", QString::number(at, 'f', 2), "TForm1", a}), 0);
    QByteArray out;
    ASSERT_EQ(tool("usage-json", {}, &out), 0);
    const qint64 n = qint64((at - 25569) * 86400);
    EXPECT_EQ(out.trimmed(), QStringLiteral("[{\"ModuleName\":\"TForm1\",\"ActionName\":\"OnlineSupportDeskAction\","
                                            "\"ExecCount\":3,\"LastExecute\":%1}]")
                                 .arg(n)
                                 .toUtf8());

    // In process: the owner chain decides the module; the application and empty names count nothing.
    SetUsageLogLockFolder(lockFolder);
    OpenUsageLogLock();
    TExecutedActionLog log(data);
    QObject form, frame(&form), dataset(&form);
    form.setProperty("tw_class", "TFMain");
    frame.setProperty("tw_class", "TFCodeFrame");
    frame.setProperty("tw_frame", true);
    dataset.setProperty("tw_class", "TFDatasetManager");
    dataset.setProperty("tw_frame", true);
    QObject app;
    app.setProperty("tw_class", "TApplication");
    const struct {
        QObject* owner;
        const char* action;
        const char* module; // nullptr: not counted
        const char* counted;
    } cases[] = {
        {&form, "VralAction", "TFMain", "HelpIconDictionaryAction"},
        {&frame, "aFind", "TFMain", "aFind"},
        {&dataset, "aRefresh", "TFDatasetManager", "aRefresh"},
        {&app, "aQuit", nullptr, "aQuit"},
        {&form, "", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        QObject action(c.owner);
        action.setObjectName(c.action);
        WriteActionExecute(&log, &action, true);
        const TActionLog r = log.Read(c.module ? c.module : UsageClassName(c.owner), c.counted);
        EXPECT_EQ(r.alResult, c.module != nullptr);
        if (c.module)
            EXPECT_EQ(r.alClicks, 1);
    }
    // The counting switch off counts nothing.
    QObject action(&form);
    action.setObjectName("aOff");
    WriteActionExecute(&log, &action, false);
    EXPECT_FALSE(log.Read("TFMain", "aOff").alResult);
}

TEST_F(Usage, FourProcessesCountEveryExecution)
{
    EXPECT_EQ(UsageLogLockName("C:/Programs/App"), "/CPROGRAMSAPP");
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(twtoolPath(), QStringList{"usage-exec"} + common() + QStringList{"--count", "250", "TForm1", "X"});
        procs.push_back(std::move(p));
    }
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    QByteArray out;
    ASSERT_EQ(tool("usage-json", {}, &out), 0);
    EXPECT_TRUE(out.contains("\"ExecCount\":1000,")) << out.toStdString();
    // The lock object is the user's own.
    struct stat st {};
    const int fd = ::shm_open(UsageLogLockName(lockFolder).toLocal8Bit().constData(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fstat(fd, &st), 0);
    ::close(fd);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(data + "/ExecutedAction64.Log").permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST_F(Usage, DeadHoldersAreTakenOverAndLiveOnesWaitedForAboutFiveSeconds)
{
    // A holder killed with SIGKILL: the next writer takes over at once.
    QProcess holder;
    holder.start(twtoolPath(), QStringList{"usage-hold"} + common() + QStringList{"30"});
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    ::kill(pid_t(holder.processId()), SIGKILL);
    holder.waitForFinished(5000);
    QElapsedTimer t;
    t.start();
    ASSERT_EQ(tool("usage-exec", {"TForm1", "A"}), 0);
    // The time holds the program's start, which a loaded machine or a sanitizer
    // build stretches; a wait for the dead holder would take five seconds.
    EXPECT_LT(t.elapsed(), 3000);

    // A live holder: the writer gives up after about five seconds and the count is lost.
    QProcess live;
    live.start(twtoolPath(), QStringList{"usage-hold"} + common() + QStringList{"8"});
    ASSERT_TRUE(live.waitForReadyRead(20000));
    t.restart();
    ASSERT_EQ(tool("usage-exec", {"TForm1", "B"}), 0);
    EXPECT_GT(t.elapsed(), 4500);
    EXPECT_LT(t.elapsed(), 7500);
    ASSERT_TRUE(live.waitForFinished(20000));
    QByteArray out;
    ASSERT_EQ(tool("usage-json", {}, &out), 0);
    EXPECT_TRUE(out.contains("\"ActionName\":\"A\""));
    EXPECT_FALSE(out.contains("\"ActionName\":\"B\"")) << out.toStdString();

    // The same process never waits for itself.
    SetUsageLogLockFolder(lockFolder);
    OpenUsageLogLock();
    ASSERT_TRUE(TakeUsageLogLock());
    t.restart();
    EXPECT_FALSE(TakeUsageLogLock());
    EXPECT_LT(t.elapsed(), 100);
    TExecutedActionLog log(data);
    EXPECT_EQ(log.GetJSONStat(), QString()); // held by ourselves: no text
    ReleaseUsageLogLock();
    EXPECT_TRUE(log.GetJSONStat().startsWith("[{"));
}

TEST_F(Usage, UploadPostsTheFieldsWithTheirChecksumAndLogsTheReplyErrors)
{
    const twtest::TTestCertificate cert = twtest::TTestCertificate::make();
    const QString caFile = data + "/ca.pem";
    QFile ca(caFile);
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    ca.write(cert.certPem);
    ca.close();
    twtest::TLoopbackHttpsServer server(cert);
    server.setReply(200, "OK", "{\"Errors\":[{\"E1\":\"bad\"}]}");
    ASSERT_EQ(tool("usage-exec", {"TForm1", "aRun"}), 0);
    const QString url = QStringLiteral("https://127.0.0.1:%1/apps/auto_updates/").arg(server.port());
    const QString key = "test-key-123456";
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram("twtool",
                                 QStringList{"usage-send"} + common()
                                     + QStringList{"--server", url, "--cafile", caFile, "--key", key, "--customer",
                                                   "C7", "--guid", "{G}", "--version", "5.2.0.123"},
                                 &out, &err),
              0);
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].requestLine, "POST /apps/auto_updates/vral_statistics.php HTTP/1.0");
    const QList<QPair<QString, QString>> fields =
        QUrlQuery(QString::fromUtf8(reqs[0].body).replace(u'+', u' ')).queryItems(QUrl::FullyDecoded);
    QStringList names;
    for (const auto& f : fields)
        names << f.first;
    EXPECT_EQ(names, QStringList({"CID", "GUID", "PID", "PV", "PS", "HASH", "PLATFORM", "P1", "P2", "P3", "P4", "P5",
                                  "P6", "P7", "P8", "P9", "P10"}));
    QMap<QString, QString> v;
    for (const auto& f : fields)
        v[f.first] = f.second;
    EXPECT_EQ(v["CID"], "C7");
    EXPECT_EQ(v["PID"], "1");
    EXPECT_EQ(v["PV"], "5.2.0.123");
    EXPECT_EQ(v["PLATFORM"], "x64");
    EXPECT_TRUE(v["PS"].contains("\"ActionName\":\"aRun\""));
    // The checksum is what openssl computes over the same text and key.
    QProcess openssl;
    openssl.start("openssl", {"dgst", "-sha256", "-hmac", key});
    openssl.write(v["PS"].toUtf8());
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished(10000));
    const QString dgst = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed().section(u' ', -1);
    EXPECT_EQ(v["HASH"], dgst);
    EXPECT_EQ(v["HASH"].size(), 64);
    EXPECT_TRUE(err.contains("Error occured due sending Vral metadata. ID = E1. Description = bad."))
        << err.toStdString();
    QByteArray after;
    ASSERT_EQ(tool("usage-json", {}, &after), 0);
    EXPECT_TRUE(after.contains("\"ActionName\":\"aRun\",\"ExecCount\":1")); // nothing reset by the upload

    // The reply checks in process.
    Sink sink;
    setAppLogSink(&sink);
    CheckStatisticsReply("oops");
    CheckStatisticsReply("");
    CheckStatisticsReply("{\"Errors\":{}}");
    setAppLogSink(nullptr);
    ASSERT_FALSE(sink.lines.isEmpty());
    EXPECT_EQ(sink.lines.first(), "Error occured due sending Vral metadata. Result = oops");
    EXPECT_EQ(sink.lines.filter("Error occured").size(), 1);
}

TEST(AnalysisCounters, TextFormAndAStopAtTheFirstBadField)
{
    TAnalysisStatistics s;
    s.FStartDate = 46000.5;
    s.FScriptsManual = 3;
    s.FLOCJob = 1LL << 40;
    s.FCM_HV = 9;
    TAnalysisStatistics r;
    ASSERT_TRUE(r.FromString(s.ToString()));
    EXPECT_EQ(r.ToString(), s.ToString());
    EXPECT_EQ(s.ToString().count(u';'), 10);
    TAnalysisStatistics bad;
    EXPECT_FALSE(bad.FromString("46001.25;4;x;1;1;1;1;1;1;1;"));
    EXPECT_EQ(bad.FStartDate, 46001.25);
    EXPECT_EQ(bad.FScriptsManual, 4);
}

TEST_F(Usage, UploadOnlyWithThePreferenceAndTheIdentifierIsMadeOnce)
{
    SetUsageLogLockFolder(lockFolder);
    OpenUsageLogLock();
    TExecutedActionLog log(data);
    QObject form;
    form.setProperty("tw_class", "TForm1");
    QObject action(&form);
    action.setObjectName("aRun");
    WriteActionExecute(&log, &action, true); // counted with the upload preference off
    TVralUpload u;
    u.ScriptsUrl = "https://127.0.0.1:1/";
    EXPECT_FALSE(StartUsageUpload(&log, u, false));
    EXPECT_EQ(log.Read("TForm1", "aRun").alClicks, 1);
    const QString id = InitUsageStatId();
    EXPECT_TRUE(QUuid::fromString(id).isNull() == false && id.startsWith(u'{')) << id.toStdString();
    EXPECT_EQ(InitUsageStatId(), id);
}
