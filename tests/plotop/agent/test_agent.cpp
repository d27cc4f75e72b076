// The renderer as its host sees it: objects, commands, outputs and the
// reasons it gives for failures.
#include "AgentHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace tw;
using twtest::AgentHost;

namespace {

const std::string kPlotop = TW_PLOTOP_PROGRAM;

QString Scratch(const QString& sub)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/agent/") + sub;
    QDir().mkpath(dir);
    return dir;
}

QString WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    return path;
}

const QByteArray kUrlGraph = "digraph G { a [URL=\"a.html\"]; a -> b }\n";

// A renderer folder holding a copy of the program and the given bridge.
std::string RendererWithBridge(const QString& sub, const QString& bridge)
{
    const QString dir = Scratch(sub);
    QFile::remove(dir + "/plotop");
    QFile::remove(dir + "/libdotbridge.so");
    EXPECT_TRUE(QFile::copy(QString::fromStdString(kPlotop), dir + "/plotop"));
    QFile(dir + "/plotop").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!bridge.isEmpty())
        EXPECT_TRUE(QFile::copy(bridge, dir + "/libdotbridge.so"));
    return (dir + "/plotop").toStdString();
}

} // namespace

TEST(RendererAgent, ServesCommandsAndCleansUp)
{
    const QString dir = Scratch("serve");
    const QString dot = WriteFile(dir + "/g.dot", kUrlGraph);
    std::string shm, agentEvent;
    pid_t pid = 0;
    {
        AgentHost host(kPlotop);
        ASSERT_TRUE(host.started());
        pid = host.agentPid();
        shm = plotipc::SharedRecordPath(host.sharedMemName());
        agentEvent = plotipc::EventPath(host.agentEventName());
        EXPECT_EQ(twtest::ObjectMode(shm), 0600u);
        EXPECT_EQ(twtest::ObjectMode(agentEvent), 0600u);

        // A fresh record is all zero.
        const auto* raw = reinterpret_cast<const unsigned char*>(host.rec());
        EXPECT_TRUE(std::all_of(raw, raw + 1871, [](unsigned char b) { return b == 0; }));

        ASSERT_TRUE(host.exchange(poActionGetUsageInfo));
        // The record is packed: "+" reads a field by value, never binding a reference to it.
        EXPECT_EQ(+host.rec()->ActionResult, 1);
        EXPECT_EQ(+host.rec()->MakeGraphCount, 0u);
        EXPECT_GT(+host.rec()->MemoryUsage, 0u);
        EXPECT_NEAR(+host.rec()->MemoryUsageGrowth, 1.0, 0.3);

        host.setGraph("dot", "png", dot, dir + "/g.png", dir + "/g.map");
        ASSERT_TRUE(host.exchange(poActionMakeGraph));
        EXPECT_EQ(+host.rec()->ActionResult, 1) << host.errorMessage().toStdString();
        EXPECT_TRUE(host.errorMessage().isEmpty());
        EXPECT_EQ(+host.rec()->MakeGraphCount, 1u);
        EXPECT_TRUE(twtest::readFile(dir + "/g.png").startsWith("\x89PNG"));
        const QByteArray map = twtest::readFile(dir + "/g.map");
        EXPECT_TRUE(map.contains("<area shape=")) << map.constData();
        EXPECT_TRUE(map.contains("href=\"a.html\"")) << map.constData();

        // "vdx" writes the drawing and no map.
        const QString plain = WriteFile(dir + "/p.dot", "digraph P { x -> y }\n");
        host.setGraph("dot", "vdx", plain, dir + "/p.vdx", dir + "/p.map");
        ASSERT_TRUE(host.exchange(poActionMakeGraph));
        EXPECT_EQ(+host.rec()->ActionResult, 1);
        EXPECT_TRUE(twtest::readFile(dir + "/p.vdx").contains("VisioDocument"));
        EXPECT_FALSE(QFileInfo::exists(dir + "/p.map"));

        // No-op and unknown commands are answered and leave the result alone.
        for (uint8_t action : {uint8_t(0), uint8_t(7)}) {
            host.rec()->ActionResult = 1;
            std::strcpy(host.rec()->ErrorMessage, "stale");
            ASSERT_TRUE(host.exchangeRaw(action, 5000));
            EXPECT_EQ(+host.rec()->ActionResult, 1);
            EXPECT_TRUE(host.errorMessage().isEmpty());
        }

        EXPECT_EQ(host.stop(), 0);
        EXPECT_FALSE(twtest::ObjectExists(shm));
        EXPECT_FALSE(twtest::ObjectExists(agentEvent));
    }
    EXPECT_FALSE(twtest::ProcessRunning(pid));
}

TEST(RendererAgent, WaitsForADotFileThatAppearsLater)
{
    const QString dir = Scratch("late");
    const QString dot = dir + "/late.dot";
    QFile::remove(dot);
    AgentHost host(kPlotop);
    ASSERT_TRUE(host.started());
    host.setGraph("dot", "png", dot, dir + "/late.png", dir + "/late.map");
    std::thread writer([&] {
        usleep(400000);
        WriteFile(dot + ".tmp", "digraph L { a -> b }\n");
        QFile::rename(dot + ".tmp", dot);
    });
    const bool answered = host.exchange(poActionMakeGraph);
    writer.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(+host.rec()->ActionResult, 1) << host.errorMessage().toStdString();
}

TEST(RendererAgent, FailureReasons)
{
    const QString dir = Scratch("fail");
    const std::string sleepy = RendererWithBridge("sleepy", TW_SLEEP_BRIDGE);
    struct Case {
        const char* name;
        std::string program;
        QStringList env;
        QString format;
        uint32_t timeoutMs;
        std::function<QString()> prepare;   // returns the DOT file name
        QString reason;
    };
    int lockFd = -1;
    const Case cases[] = {
        {"missing DOT", kPlotop, {"TW_PLOTOP_SOURCE_WAIT_MS=300"}, "png", 30000,
         [&] { QFile::remove(dir + "/none.dot"); return dir + "/none.dot"; },
         "Source diagram file doesn't exist. The timeout period elapsed: 0s"},
        {"DOT locked", kPlotop, {"TW_PLOTOP_SOURCE_WAIT_MS=300"}, "png", 30000,
         [&] {
             const QString f = WriteFile(dir + "/locked.dot", "digraph L { a -> b }\n");
             lockFd = open(f.toLocal8Bit().constData(), O_RDONLY);
             EXPECT_EQ(flock(lockFd, LOCK_EX), 0);
             return f;
         },
         "Source diagram file is locked by another process. The timeout period elapsed: 0s"},
        {"DOT syntax error", kPlotop, {}, "png", 30000,
         [&] { return WriteFile(dir + "/bad.dot", "digraph B { a -> ; }}}\n"); },
         "Griphviz failed to generate the diagram"},
        {"bridge past its time budget", sleepy, {"TW_TEST_BRIDGE_SLEEP_MS=20000"}, "png", 500,
         [&] { return WriteFile(dir + "/slow.dot", "digraph S { a -> b }\n"); },
         "Diagram generation terminated. The timeout period elapsed: 0s"},
        {"time budget 0", kPlotop, {}, "png", 0,
         [&] { return WriteFile(dir + "/zero.dot", "digraph Z { a -> b }\n"); },
         "Diagram generation terminated. The timeout period elapsed: 0s"},
        {"vdx crash on URL", kPlotop, {}, "vdx", 30000,
         [&] { return WriteFile(dir + "/url.dot", kUrlGraph); },
         "Fatal error occured during diagram generation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AgentHost host(c.program, c.env);
        ASSERT_TRUE(host.started());
        const QString dot = c.prepare();
        const QString base = QFileInfo(dot).completeBaseName();
        host.setGraph("dot", c.format, dot, dir + "/" + base + "." + c.format, dir + "/" + base + ".map",
                      c.timeoutMs);
        ASSERT_TRUE(host.exchange(poActionMakeGraph));
        EXPECT_EQ(+host.rec()->ActionResult, 0);
        EXPECT_EQ(host.errorMessage(), c.reason);
        EXPECT_EQ(+host.rec()->MakeGraphCount, c.reason.startsWith("Source") ? 0u : 1u);
        if (lockFd >= 0) {
            close(lockFd);
            lockFd = -1;
        }
        // The same renderer goes on serving.
        ASSERT_TRUE(host.exchange(poActionGetUsageInfo));
        EXPECT_EQ(+host.rec()->ActionResult, 1);
        EXPECT_TRUE(host.errorMessage().isEmpty());
        if (c.program == kPlotop) {
            const QString ok = WriteFile(dir + "/after.dot", "digraph A { a -> b }\n");
            host.setGraph("dot", "png", ok, dir + "/after.png", dir + "/after.map");
            ASSERT_TRUE(host.exchange(poActionMakeGraph));
            EXPECT_EQ(+host.rec()->ActionResult, 1) << host.errorMessage().toStdString();
        }
        EXPECT_EQ(host.stop(), 0);
    }
}

TEST(RendererAgent, MissingBridgeEndsStartUp)
{
    const std::string lonely = RendererWithBridge("nobridge", {});
    AgentHost host(lonely);
    // The event may be seen for a moment: it is made before the bridge is loaded.
    EXPECT_EQ(host.waitExit(5000), 1);
    EXPECT_FALSE(twtest::ObjectExists(plotipc::SharedRecordPath(host.sharedMemName())));
    EXPECT_FALSE(twtest::ObjectExists(plotipc::EventPath(host.agentEventName())));
}

TEST(RendererAgent, EndsWhenNoCommandArrives)
{
    AgentHost host(kPlotop, {"TW_PLOTOP_IDLE_MS=300"});
    ASSERT_TRUE(host.started());
    EXPECT_EQ(host.waitExit(5000), 0);
    EXPECT_FALSE(twtest::ObjectExists(plotipc::SharedRecordPath(host.sharedMemName())));
}
