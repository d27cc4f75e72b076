#include "OsdTestServer.h"

#include "app/HttpClient.h"
#include "support/TestSupport.h"
#include "ui/support-desk/OSDCheckThread.h"
#include "ui/support-desk/SupportProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tw;

namespace {

// The main window's side: every event in arrival order as one line.
class Recorder : public QObject {
public:
    QStringList lines;
    bool event(QEvent* e) override {
        if (e->type() == TOSDCheckEvent::eventType()) {
            auto* m = static_cast<TOSDCheckEvent*>(e);
            lines << QStringLiteral("0x%1(%2, %3)").arg(m->Message, 0, 16).toUpper().replace("0X", "0x")
                         .arg(m->WParam)
                         .arg(m->LParam);
            return true;
        }
        if (e->type() == TOSDStatusEvent::eventType()) {
            auto* s = static_cast<TOSDStatusEvent*>(e);
            lines << QStringLiteral("panel %1: %2").arg(s->Status.PanelIndex).arg(s->Status.Text);
            return true;
        }
        return QObject::event(e);
    }
    void drain() {
        for (int i = 0; i < 200 && IsOQkCheckThreadRunning(); ++i)
            QThread::msleep(10);
        QCoreApplication::sendPostedEvents(this);
    }
};

class OsdCheck : public ::testing::Test {
protected:
    Recorder window;
    void useServer(const osdtest::Server& server, const QString& userId) {
        TOSDSharedInfo info;
        info.FCustomerID = "C1";
        info.FUniqueID = "U1";
        info.FScriptsUrl = server.scriptsUrl();
        info.FRegistryKey = SupportDeskRegistryKey("TarnwellCheck" + QUuid::createUuid().toString(QUuid::Id128));
        // The run reads the sender from the registration file.
        info.FUserDataFolder = QDir(twtest::scratchDir()).filePath(QUuid::createUuid().toString(QUuid::Id128));
        info.FWebMessageSender.User_Id = userId;
        SetOSDSharedInfo(info);
        SaveWebMessageSender();
        SetWebMessageSender({});
        SetHttpCaBundleFile(server.certFile());
        SetOQkMainWindow(&window);
        SetUpdateCheckRoutine([](bool&) { return true; });
    }
    void TearDown() override {
        StopOQkCheckThread();
        SetOQkMainWindow(nullptr);
        SetUpdateCheckRoutine({});
        SetSharedInfoLoader({});
        SetHttpCaBundleFile({});
    }
};

TEST_F(OsdCheck, BothFlagsReportInOrderAndEndWithTheDoneMessage) {
    osdtest::Server server(QJsonObject{{"supportdesk_register_user.php", QJsonArray{"USER_ID=7"}},
                                       {"supportdesk_message_list.php", QJsonArray{"UNREAD_COUNT=2"}},
                                       {"news_list.php", QJsonArray{"UNREAD=1"}}});
    useServer(server, "7");
    StartOQkCheckThread(true, true, false);
    window.drain();
    EXPECT_EQ(window.lines, QStringList({"panel 4: Checking for messages...", "0x448(3, -1)",
                                         "panel 4: 3 New Message(s)", "panel 5: Checking for updates...",
                                         "0x449(1, -1)", "panel 5: New updates available", "0x42E(3, 1)"}));
    // A known id is verified, not registered again.
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].value("user_id"), "7");
    EXPECT_FALSE(IsOQkCheckThreadRunning());
}

TEST_F(OsdCheck, NoFlagsGiveOnlyTheDoneMessage) {
    osdtest::Server server(QJsonObject{});
    useServer(server, "7");
    StartOQkCheckThread(false, false, false);
    window.drain();
    EXPECT_EQ(window.lines, QStringList({"0x42E(0, 0)"}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(OsdCheck, AFailedCountPostsNoMessageCount) {
    osdtest::Server server(QJsonObject{{"supportdesk_register_user.php", QJsonArray{"USER_ID=7"}},
                                       {"supportdesk_message_list.php", QJsonArray{"UNREAD_COUNT=x"}}});
    useServer(server, "0");
    StartOQkCheckThread(true, false, false);
    window.drain();
    ASSERT_FALSE(window.lines.isEmpty());
    EXPECT_EQ(window.lines.last(), "0x42E(0, 0)");
    EXPECT_FALSE(window.lines.join('|').contains("0x448"));
    // "0" registered first: the register request carries no user id.
    const auto reqs = server.requests();
    ASSERT_GE(reqs.size(), 2u);
    EXPECT_FALSE(reqs[0].names().contains("user_id"));
}

TEST_F(OsdCheck, StopReturnsQuicklyAgainstAServerThatNeverAnswers) {
    osdtest::Server server(QJsonObject{{"supportdesk_register_user.php", QJsonArray{"@hang"}}});
    useServer(server, "7");
    StartOQkCheckThread(true, true, false);
    // Let the request reach the server.
    for (int i = 0; i < 300 && server.requests().empty(); ++i)
        QThread::msleep(10);
    ASSERT_EQ(server.requests().size(), 1u);
    QElapsedTimer t;
    t.start();
    StopOQkCheckThread();
    EXPECT_LT(t.elapsed(), 1100);
    EXPECT_FALSE(IsOQkCheckThreadRunning());
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.lines.last(), "0x42E(0, 0)");
}

TEST(OsdStatusText, MainWindowTexts) {
    EXPECT_EQ(UpdateCheckStatusText("3 New Message(s)", 4, false), "3 New Message(s)");
    EXPECT_EQ(UpdateCheckStatusText("x", 4, true), "Check for messages failed: No access to Brindlemoor server");
    EXPECT_EQ(UpdateCheckStatusText("x", 5, true), "Check for updates failed: No access to Brindlemoor server");
    EXPECT_EQ(UpdateCheckStatusText("ERR-100: gone", 5, false),
              "Check for updates failed: No access to updates source");
    EXPECT_EQ(UpdateCheckStatusText("x", 3, false), "");
}

} // namespace
