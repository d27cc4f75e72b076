// The renderer client: argument checks, start-up, retries, recycling and
// the renderer's death seen through its child process.
#include "RenderTestSupport.h"
#include "common/PrintQt.h"
#include "diagrams/render/Plotoperator.h"
#include "plotop/PlotoperatorAgentData.h"
#include "plotop/PlotoperatorIpc.h"

#include "common/AppHooks.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tw;
using rendertest::Folder;
using rendertest::Write;

namespace {

const QString kAgentFolder = QStringLiteral(TW_PLOTOP_FOLDER);

bool Exists(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
}

bool Running(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    if (!std::getline(in, all))
        return false;
    const auto close = all.rfind(')');
    return close != std::string::npos && close + 2 < all.size() && all[close + 2] != 'Z';
}

std::vector<std::string> NamesOf(uint32_t agent)
{
    return {plotipc::SharedRecordPath(PlotoperatorSharedMemName(agent)),
            plotipc::EventPath(PlotoperatorAgentEventName(agent)),
            plotipc::EventPath(PlotoperatorHostEventName(uint32_t(getpid()), agent))};
}

QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EPlotoperatorException& e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(Plotoperator, ArgumentErrorsComeFirst)
{
    const QString dir = Folder("args");
    const QString dot = Write(dir + "/g.dot", rendertest::kUrlGraph);
    const QString longName = dir + "/" + QString(260 - dir.size(), QLatin1Char('n'));
    ASSERT_EQ(longName.size(), 261);
    struct Case {
        QString dot, target, map, message;
    };
    const Case cases[] = {
        {dot, "  ", dir + "/g.map", "Output filename is empty"},
        {longName, dir + "/g.png", dir + "/g.map",
         QStringLiteral("Length(261) of filename \"%1\" exceeds maximum").arg(longName)},
        {dot, longName, dir + "/g.map", QStringLiteral("Length(261) of filename \"%1\" exceeds maximum").arg(longName)},
        {dot, dir + "/g.png", dir + "/sub/g.map", "Target and Map file must be placed in the same folder"},
        {dot, dir + "/g.png", "", "Target and Map file must be placed in the same folder"},
        // Linux folders differ by case.
        {dot, dir + "/A/g.png", dir + "/a/g.map", "Target and Map file must be placed in the same folder"},
        {dir + "/none.dot", dir + "/g.png", dir + "/g.map", "Source file doesn't exist: " + dir + "/none.dot"},
        {longName.left(260), dir + "/g.png", dir + "/g.map", "Source file doesn't exist: " + longName.left(260)},
    };
    TPlotoperator p(kAgentFolder);
    uint32_t calls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(ErrorOf([&] { p.MakeGraph("dot", "png", c.dot, c.target, c.map); }), c.message);
        EXPECT_EQ(p.ConsecutiveErrorCount(), ++calls);
    }
    EXPECT_FALSE(p.Initialized()) << "nothing is started for bad arguments";
    EXPECT_EQ(p.AgentProcessID(), 0u);
}

TEST(Plotoperator, MissingRenderer)
{
    const QString dir = Folder("norenderer");
    const QString dot = Write(dir + "/g.dot", rendertest::kUrlGraph);
    TPlotoperator p(dir);
    EXPECT_EQ(p.AgentFileName(), dir + "/plotop");
    EXPECT_EQ(ErrorOf([&] { p.MakeGraph("dot", "png", dot, dir + "/g.png", dir + "/g.map"); }),
              "Failed to initialize graph generator: " + dir + "/plotop not found");
    EXPECT_EQ(ErrorOf([&] { p.Initialize(); }), "Failed to initialize graph generator: " + dir + "/plotop not found");
}

TEST(Plotoperator, RendersAndRecyclesAKilledRenderer)
{
    const QString dir = Folder("render");
    const QString dot = Write(dir + "/g.dot", rendertest::kUrlGraph);
    TPlotoperator p(kAgentFolder);
    p.setTryCount(0);
    EXPECT_EQ(p.TryCount(), 1u);
    ASSERT_TRUE(p.MakeGraph("DOT", "PNG", dot, dir + "/g.png", dir + "/g.map")) << p.LastError().toStdString();
    EXPECT_TRUE(p.Initialized());
    EXPECT_EQ(p.ConsecutiveErrorCount(), 0u);
    EXPECT_TRUE(twtest::readFile(dir + "/g.png").startsWith("\x89PNG"));
    EXPECT_TRUE(twtest::readFile(dir + "/g.map").contains("href=\"a.html\""));
    EXPECT_EQ(p.MakeGraphUsageCount(), 1u);

    const uint32_t first = p.AgentProcessID();
    ASSERT_NE(first, 0u);
    ASSERT_EQ(kill(pid_t(first), SIGKILL), 0);
    for (int i = 0; i < 200 && Running(pid_t(first)); ++i)
        usleep(5000);
    for (const auto& n : NamesOf(first))
        EXPECT_TRUE(Exists(n)) << "a killed renderer leaves its names: " << n;

    ASSERT_TRUE(p.MakeGraph("dot", "png", dot, dir + "/h.png", dir + "/h.map")) << p.LastError().toStdString();
    EXPECT_NE(p.AgentProcessID(), first);
    for (const auto& n : NamesOf(first))
        EXPECT_FALSE(Exists(n)) << "the client unlinks a dead renderer's names: " << n;

    // Relative names are taken from the caller's folder, not the renderer's.
    const QString here = QDir::currentPath();
    QDir::setCurrent(dir);
    EXPECT_TRUE(p.MakeGraph("dot", "png", "g.dot", "rel.png", "rel.map"));
    QDir::setCurrent(here);
    EXPECT_TRUE(QFileInfo::exists(dir + "/rel.png"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/rel.map"));

    // With "vdx" only the drawing is awaited, whatever map name is given.
    const QString plain = Write(dir + "/p.dot", "digraph P { x -> y }\n");
    EXPECT_TRUE(p.MakeGraph("dot", "vdx", plain, dir + "/p.vdx", dir + "/p.map"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/p.map"));

    const uint32_t last = p.AgentProcessID();
    p.UnInitialize();
    EXPECT_FALSE(Running(pid_t(last)));
    for (const auto& n : NamesOf(last))
        EXPECT_FALSE(Exists(n)) << n;
}

TEST(Plotoperator, RendererDyingMidRenderFailsTheTryAtOnce)
{
    const QString agents = rendertest::RendererFolder("sleepy-client", TW_SLEEP_BRIDGE);
    const QString dir = Folder("midrender");
    const QString dot = Write(dir + "/g.dot", "digraph G { a -> b }\n");
    qputenv("TW_TEST_BRIDGE_SLEEP_MS", "20000");
    TPlotoperator p(agents);
    p.setTryCount(1);
    p.Initialize();
    const pid_t agent = pid_t(p.AgentProcessID());
    std::thread killer([agent] {
        usleep(300000);
        kill(agent, SIGKILL);
    });
    const uint32_t start = plotipc::TickCount();
    const QString error = ErrorOf([&] { p.MakeGraph("dot", "png", dot, dir + "/g.png", dir + "/g.map"); });
    killer.join();
    EXPECT_EQ(error, "An error occured in graph generator: unexpected agent process terminating");
    EXPECT_LT(plotipc::TicksSince(start), 5000u);
    for (const auto& n : NamesOf(uint32_t(agent)))
        EXPECT_FALSE(Exists(n)) << n;
    qunsetenv("TW_TEST_BRIDGE_SLEEP_MS");
}

TEST(Plotoperator, TimeBudgetUsedUpReturnsFalse)
{
    const QString agents = rendertest::RendererFolder("sleepy-budget", TW_SLEEP_BRIDGE);
    const QString dir = Folder("budget");
    const QString dot = Write(dir + "/g.dot", "digraph G { a -> b }\n");
    qputenv("TW_TEST_BRIDGE_SLEEP_MS", "20000");
    TPlotoperator p(agents);
    p.setTimeout(1);
    EXPECT_FALSE(p.MakeGraph("dot", "png", dot, dir + "/g.png", dir + "/g.map"));
    EXPECT_EQ(p.ConsecutiveErrorCount(), 1u);
    EXPECT_EQ(p.LastError(), "Diagram generation terminated. The timeout period elapsed: 1s");
    qunsetenv("TW_TEST_BRIDGE_SLEEP_MS");
}

TEST(Plotoperator, FailedTriesRaiseAndKeepTheDotFile)
{
    const QString dir = Folder("tries");
    const QString backup = dir + "/backup/DOTFilesBackup";
    const QString dot = Write(dir + "/bad.gv", "digraph B { a -> ; }}}\n");
    TPlotoperator p(kAgentFolder);
    p.setFailedDotFolder(backup);
    p.setSaveFailedDotFiles(true);
    EXPECT_EQ(ErrorOf([&] { p.MakeGraph("dot", "png", dot, dir + "/bad.png", dir + "/bad.map"); }),
              "An error occured in graph generator: Griphviz failed to generate the diagram");
    EXPECT_EQ(p.LastError(), "Griphviz failed to generate the diagram");
    EXPECT_TRUE(QFileInfo::exists(backup + "/bad.dot"));
    EXPECT_EQ(p.ConsecutiveErrorCount(), 1u);

    // A renderer that reached its graph limit is replaced right after the graph.
    const QString good = Write(dir + "/g.dot", "digraph G { a -> b }\n");
    p.setMakeGraphUsageCountLimit(1);
    ASSERT_TRUE(p.MakeGraph("dot", "png", good, dir + "/g.png", dir + "/g.map"));
    const uint32_t before = p.AgentProcessID();
    ASSERT_TRUE(p.MakeGraph("dot", "png", good, dir + "/g2.png", dir + "/g2.map"));
    EXPECT_NE(p.AgentProcessID(), before);
    EXPECT_EQ(p.MakeGraphUsageCount(), 0u) << "the count of the fresh renderer";
}

TEST(Plotoperator, KilledHostLeavesNoRenderer)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t host = fork();
    ASSERT_GE(host, 0);
    if (host == 0) {
        close(fds[0]);
        uint32_t agent = 0;
        try {
            TPlotoperator p(kAgentFolder);
            p.Initialize();
            agent = p.AgentProcessID();
            (void)!write(fds[1], &agent, sizeof agent);
            for (;;)
                pause();
        } catch (...) {
        }
        (void)!write(fds[1], &agent, sizeof agent);
        _exit(1);
    }
    close(fds[1]);
    uint32_t agent = 0;
    ASSERT_EQ(read(fds[0], &agent, sizeof agent), ssize_t(sizeof agent));
    close(fds[0]);
    ASSERT_NE(agent, 0u);
    ASSERT_TRUE(Running(pid_t(agent)));
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    const uint32_t start = plotipc::TickCount();
    while (Running(pid_t(agent)) && plotipc::TicksSince(start) < 2000)
        usleep(10000);
    EXPECT_FALSE(Running(pid_t(agent))) << "the renderer outlived its host by 2 s";
    usleep(50000);
    for (const auto& n : {plotipc::SharedRecordPath(PlotoperatorSharedMemName(agent)),
                          plotipc::EventPath(PlotoperatorAgentEventName(agent)),
                          plotipc::EventPath(PlotoperatorHostEventName(uint32_t(host), agent))})
        EXPECT_FALSE(Exists(n)) << n;
}

namespace {

struct CapturingSink : IAppLogSink {
    QStringList lines;
    void log(const QString& text, int) override { lines << text; }
};

} // namespace

TEST(Plotoperator, BreakDuringAWaitAndNoNestedRendering)
{
    const QString agents = rendertest::RendererFolder("sleepy-break", TW_SLEEP_BRIDGE);
    const QString dir = Folder("break");
    const QString dot = Write(dir + "/g.dot", "digraph G { a -> b }\n");
    qputenv("TW_TEST_BRIDGE_SLEEP_MS", "20000");
    TPlotoperator p(agents);
    p.setDoProcessMessages(true);
    QString nested;
    QTimer::singleShot(300, [&] {
        nested = ErrorOf([&] { p.MakeGraph("dot", "png", dot, dir + "/n.png", dir + "/n.map"); });
        p.BreakGenerating();
    });
    const uint32_t start = plotipc::TickCount();
    EXPECT_FALSE(p.MakeGraph("dot", "png", dot, dir + "/g.png", dir + "/g.map"));
    EXPECT_LT(plotipc::TicksSince(start), 5000u);
    EXPECT_EQ(nested, "Graph generator is busy with another diagram");
    EXPECT_FALSE(p.Initialized()) << "a break stops the renderer";
    EXPECT_EQ(p.AgentProcessID(), 0u);
    qunsetenv("TW_TEST_BRIDGE_SLEEP_MS");
}

TEST(Plotoperator, SweepsLeftoversOfDeadRenderers)
{
    // A pid that certainly belongs to no process any more.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const uint32_t agent = uint32_t(dead);
    auto rec = plotipc::SharedRecord::Create(PlotoperatorSharedMemName(agent));
    auto ev = plotipc::NamedEvent::Create(PlotoperatorAgentEventName(agent));
    auto host = plotipc::NamedEvent::Create(PlotoperatorHostEventName(uint32_t(getpid()), agent));
    ASSERT_TRUE(rec && ev && host);
    // Not checked here that the names stand: a renderer client of a test
    // running beside this one may sweep them first, as this one should.
    TPlotoperator p(kAgentFolder);
    p.Initialize();
    for (const auto& n : NamesOf(agent))
        EXPECT_FALSE(Exists(n)) << n;
    for (const auto& n : NamesOf(p.AgentProcessID()))
        EXPECT_TRUE(Exists(n)) << "a live renderer keeps its names: " << n;
}

TEST(Plotoperator, RotationAndTheSharedInstanceLog)
{
    const QString dir = Folder("rotation");
    const QString old = Write(dir + "/old.dot", "x");
    const QString fresh = Write(dir + "/fresh.dot", "x");
    const QString other = Write(dir + "/keep.txt", "x");
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-31), QFileDevice::FileModificationTime));
    f.close();
    TPlotoperator p(kAgentFolder);
    p.setFailedDotFolder(dir);
    p.RotateFailedDotFiles();
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_TRUE(QFileInfo::exists(other));

    // Every failure reaches the application log once, as False.
    CapturingSink sink;
    setAppLogSink(&sink);
    InitializeSharedPlotoperator(dir);
    const QString dot = Write(dir + "/g.dot", "digraph G { a -> b }\n");
    EXPECT_FALSE(RunDiagramRenderer("dot", "png", dot, dir + "/g.png", dir + "/g.map"));
    setAppLogSink(nullptr);
    FinalizeSharedPlotoperator();
    ASSERT_FALSE(sink.lines.isEmpty());
    EXPECT_TRUE(sink.lines.join("\n").contains("Graphviz failed while processing the file " + dot + "\r\n"
                                               "Failed to initialize graph generator: " + dir + "/plotop not found"))
        << sink.lines.join("\n").toStdString();
}
