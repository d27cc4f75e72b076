#include "platform/instance_notify/InstanceNotify.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tw;

namespace {

struct Got {
    int count = 0;
    quint32 msg = 0;
    qint64 w = 0, l = 0;
};

TInstanceWindow::Handler record(Got& g)
{
    return [&g](quint32 m, qint64 w, qint64 l) {
        ++g.count;
        g.msg = m;
        g.w = w;
        g.l = l;
    };
}

void pumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents(); // anything late would show up now
}

class InstanceNotify : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = QDir(twtest::scratchDir()).filePath("windows");
        QDir(folder).removeRecursively();
        SetInstanceWindowFolder(folder);
    }
    void TearDown() override { SetInstanceWindowFolder({}); }
    QString folder;
};

} // namespace

TEST_F(InstanceNotify, PostsReachEveryOtherWindowOfTheClassOnly)
{
    Got a1, a2, b;
    TInstanceWindow w1(QStringLiteral("TFOnlineSupportDesk"), record(a1));
    TInstanceWindow w2(QStringLiteral("TFOnlineSupportDesk"), record(a2));
    TInstanceWindow w3(QStringLiteral("TForm1"), record(b));
    ASSERT_TRUE(w1.IsListening() && w2.IsListening() && w3.IsListening());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    EXPECT_EQ(PostToInstanceWindows(QStringLiteral("TFOnlineSupportDesk"), 0x442, 7, -3, w1.Name()), 1);
    pumpUntil([&] { return a2.count > 0; });
    EXPECT_EQ(a2.count, 1);
    EXPECT_EQ(a2.msg, 0x442u);
    EXPECT_EQ(a2.w, 7);
    EXPECT_EQ(a2.l, -3);
    EXPECT_EQ(a1.count, 0); // the sender's own window
    EXPECT_EQ(b.count, 0);  // another class

    // A window gone is no longer reached; its socket file goes with it.
    const QString name = w2.Name();
    {
        TInstanceWindow gone(QStringLiteral("TFOnlineSupportDesk"), {});
    }
    EXPECT_EQ(PostToInstanceWindows(QStringLiteral("TFOnlineSupportDesk"), 1, 0, 0), 2);
    EXPECT_TRUE(QFile::exists(folder + "/" + name));
}

TEST_F(InstanceNotify, SocketsOfEndedProcessesAreRemovedAndForeignDatagramsDropped)
{
    // A socket bound and left behind, as a killed process leaves it.
    const QString stale = QDir(InstanceWindowFolder()).filePath("TFOnlineSupportDesk-999999-1");
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(stale);
    memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(stale));

    Got g;
    TInstanceWindow w(QStringLiteral("TFOnlineSupportDesk"), record(g));
    // A datagram that is not one whole frame of ours is dropped.
    const int s = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    const QByteArray tp = QFile::encodeName(folder + "/" + w.Name());
    memcpy(to.sun_path, tp.constData(), size_t(tp.size()));
    ::sendto(s, "junk", 4, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(s);
    EXPECT_EQ(PostToInstanceWindows(QStringLiteral("TFOnlineSupportDesk"), 5, 1, 2), 1);
    EXPECT_FALSE(QFile::exists(stale));
    pumpUntil([&] { return g.count > 0; });
    EXPECT_EQ(g.count, 1);
    EXPECT_EQ(g.msg, 5u);
}
