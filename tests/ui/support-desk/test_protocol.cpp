#include "OsdTestServer.h"

#include "app/HttpClient.h"
#include "app/QkIniFile.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"
#include "ui/support-desk/SupportProtocol.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct StatusRecord {
    QString text;
    int panel = 0;
    bool error = false;
    bool internet = false;
};

class OsdProtocol : public ::testing::Test {
protected:
    std::vector<StatusRecord> statuses;
    QString dataFolder;

    void useServer(const osdtest::Server& server, const QString& userId = QStringLiteral("17")) {
        TOSDSharedInfo info;
        info.FCustomerID = QStringLiteral("C1");
        info.FProductID = QStringLiteral("1");
        info.FUniqueID = QStringLiteral("U1");
        info.FVersionKindID = 3;
        info.FVersion.Major = 5;
        info.FVersion.Minor = 2;
        info.FVersion.Release = 0;
        info.FVersion.Build = 100;
        info.FScriptsUrl = server.scriptsUrl();
        dataFolder = QDir(twtest::scratchDir()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
        info.FUserDataFolder = dataFolder;
        info.FRegistryKey = SupportDeskRegistryKey(QStringLiteral("TarnwellTest") + QFileInfo(dataFolder).fileName());
        info.FWebMessageSender.User_Id = userId;
        SetOSDSharedInfo(info);
        SetHttpCaBundleFile(server.certFile());
        SetOQkStatusSink([this](const QString& t, bool, int panel, bool error, bool internet) {
            statuses.push_back({t, panel, error, internet});
        });
    }
    void TearDown() override {
        SetOQkStatusSink({});
        SetHttpCaBundleFile({});
    }
};

TEST_F(OsdProtocol, MessageCountSendsTheFieldsInOrder) {
    osdtest::Server server(QJsonObject{{"supportdesk_message_list.php", QJsonArray{"UNREAD_COUNT=3"}},
                                       {"news_list.php", QJsonArray{"UNREAD=2"}}});
    useServer(server);
    bool error = false;
    EXPECT_EQ(CheckMessagesCount(error, true), 3);
    EXPECT_FALSE(error);
    EXPECT_EQ(CheckNewsCount(error, true), 2);
    SendOSDRequest(OSDSharedInfo(), MessageListRequest(OSDSharedInfo()), true);

    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].path, "/scripts/supportdesk_message_list.php");
    const osdtest::Fields expected{{"customer_id", "C1"},
                                   {"user_id", "17"},
                                   {"last_viewed_id", "detect"},
                                   {"productid", "1"},
                                   {"prod_uid", "U1"},
                                   {"ver_kind", "3"},
                                   {"beta", "no"},
                                   {"version", "5.2 [Release 0 Build 100] (64-bit)"},
                                   {"full_version", "5.2.0.100"},
                                   {"encoding", "UTF-8"},
                                   {"platform", "x64"}};
    EXPECT_EQ(reqs[0].fields, expected);

    EXPECT_EQ(reqs[1].path, "/scripts/news_list.php");
    EXPECT_EQ(reqs[1].names(), QStringList({"last_viewed_id", "detect_from_id", "productid", "prod_uid",
                                            "ver_kind", "beta"}));
    EXPECT_EQ(reqs[1].value("last_viewed_id"), "detect_count");

    EXPECT_EQ(reqs[2].names(), QStringList({"customer_id", "user_id", "productid", "prod_uid", "ver_kind", "beta",
                                            "version", "full_version", "encoding", "platform"}));
    EXPECT_EQ(reqs[2].value("version"), "52");
}

TEST_F(OsdProtocol, ServerWithoutTheTestCaIsAConnectionFailure) {
    osdtest::Server server(QJsonObject{{"supportdesk_message_list.php", QJsonArray{"UNREAD_COUNT=3"}}});
    useServer(server);
    SetHttpCaBundleFile({}); // the system store does not know the test certificate
    bool error = false;
    EXPECT_EQ(CheckMessagesCount(error, true), -1);
    EXPECT_TRUE(error);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].panel, 4);
    EXPECT_TRUE(statuses[0].internet);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(OsdProtocol, CountRepliesThatAreNotAnIntegerFail) {
    const struct {
        const char* reply;
        int count;
        bool internet;
    } cases[] = {{"UNREAD_COUNT=3", 3, false},
                 {"UNREAD_COUNT=", -1, true},
                 {"UNREAD_COUNT=x", -1, true},
                 {"ERR-12: Unknown customer;", -1, false}};
    QJsonArray replies;
    for (const auto& c : cases)
        replies.append(c.reply);
    replies.append("unused");
    osdtest::Server server(QJsonObject{{"supportdesk_message_list.php", replies}});
    useServer(server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        statuses.clear();
        bool error = false;
        EXPECT_EQ(CheckMessagesCount(error, true), c.count);
        EXPECT_EQ(error, c.count < 0);
        EXPECT_EQ(statuses.size(), c.count < 0 ? 1u : 0u);
        if (!statuses.empty())
            EXPECT_EQ(statuses[0].internet, c.internet);
    }
    // A server error is reported without its final ";".
    EXPECT_EQ(ReportRequestError(true, "ERR-06: Incorrect USER ID specified;", 4),
              "ERR-06: Incorrect USER ID specified");
}

TEST_F(OsdProtocol, UnknownUserIdRegistersAndStoresTheNewId) {
    osdtest::Server server(QJsonObject{
        {"supportdesk_register_user.php", QJsonArray{"ERR-06: Incorrect USER ID specified;", "USER_ID=42"}}});
    useServer(server, "17");
    EXPECT_TRUE(RegisterOrVerifySupportDeskUser(true));
    EXPECT_EQ(OSDSharedInfo().FWebMessageSender.User_Id, "42");

    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].names(), QStringList({"customer_id", "user_id", "productid", "prod_uid", "ver_kind", "beta",
                                            "version", "full_version", "platform"}));
    EXPECT_EQ(reqs[0].value("user_id"), "17");
    EXPECT_FALSE(reqs[1].names().contains("user_id"));

    TQkIniFile ini(QDir(dataFolder).filePath("OSD registration data.ini"));
    EXPECT_EQ(ini.ReadString("Registration", "UserId", {}), "42");
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(OSDSharedInfo().FRegistryKey + "\\Web Message Sender"));
    EXPECT_EQ(r.ReadString("UserId C1"), "42");

    // Read back: the INI wins.
    SetWebMessageSender({});
    LoadWebMessageSender();
    EXPECT_EQ(OSDSharedInfo().FWebMessageSender.User_Id, "42");
}

TEST_F(OsdProtocol, ZeroUserIdRegistersAndAKnownOneVerifies) {
    osdtest::Server server(QJsonObject{{"supportdesk_register_user.php", QJsonArray{"USER_ID=5", "USER_ID=5"}}});
    useServer(server, "0");
    EXPECT_TRUE(RegisterOrVerifySupportDeskUser(true));
    EXPECT_TRUE(RegisterOrVerifySupportDeskUser(true));
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_FALSE(reqs[0].names().contains("user_id"));
    EXPECT_EQ(reqs[1].value("user_id"), "5");
}

TEST_F(OsdProtocol, VerificationWithAnotherIdFailsAndKeepsTheId) {
    osdtest::Server server(QJsonObject{{"supportdesk_register_user.php", QJsonArray{"USER_ID=99"}}});
    useServer(server, "17");
    EXPECT_FALSE(VerifySupportDeskUser(true));
    EXPECT_EQ(OSDSharedInfo().FWebMessageSender.User_Id, "17");
}

TEST_F(OsdProtocol, UploadsSendTheFieldsThenTheFilePart) {
    osdtest::Server server(QJsonObject{{"supportdesk_postmessage.php", QJsonArray{"MESSAGE_ID=77\r\n", "ERR-04: Bad;"}},
                                       {"supportdesk_postfile.php", QJsonArray{"UPLOADED OK 1", "ERR-07: Disk full;"}}});
    useServer(server);
    TOSDOutgoingMessage m;
    m.FirstName = QStringLiteral("Иван");
    m.Subject = QStringLiteral("Crash");
    m.AttachedFiles = 1;
    const QString body = QStringLiteral("<p>Привет</p>");
    EXPECT_EQ(PostSupportMessage(OSDSharedInfo(), m, body, true), "77");
    EXPECT_EQ(PostSupportMessage(OSDSharedInfo(), m, body, true), ""); // an error reply, reported
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().text, "ERR-04: Bad");

    const QString bin = QDir(twtest::scratchDir()).filePath("attach.bin");
    QFile f(bin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray bytes("\x00\xff\xfe binary\r\n", 13);
    f.write(bytes);
    f.close();
    QString reply;
    EXPECT_TRUE(PostSupportFile(OSDSharedInfo(), "77", bin, true, reply));
    EXPECT_FALSE(PostSupportFile(OSDSharedInfo(), "77", bin, false, reply));
    EXPECT_EQ(reply, "ERR-07: Disk full;");
    EXPECT_FALSE(PostSupportFile(OSDSharedInfo(), "77", bin + ".missing", false, reply));

    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].names(),
              QStringList({"customer_id", "user_id", "firstname", "lastname", "email", "priority", "customtype",
                           "subject", "localtime", "company", "country", "attached_files", "productid", "prod_uid",
                           "ver_kind", "beta", "version", "full_version", "encoding", "userfile",
                           "userfile:content"}));
    EXPECT_EQ(reqs[0].value("firstname"), "Иван");
    EXPECT_EQ(reqs[0].value("userfile"), "messageC117.tmp");
    EXPECT_EQ(reqs[0].value("userfile:content"), body);
    EXPECT_EQ(reqs[2].names(), QStringList({"customer_id", "user_id", "message_id", "file_name", "productid",
                                            "is_default", "isBase64", "userfile", "userfile:content"}));
    EXPECT_EQ(reqs[2].value("userfile"), "attach.bin");
    EXPECT_EQ(reqs[2].value("is_default"), "-1");
    EXPECT_EQ(reqs[3].value("is_default"), "0");
    EXPECT_EQ(QByteArray::fromBase64(reqs[2].value("userfile:content").toLatin1()), bytes);
}

TEST(OsdReplies, MessageListAndReleaseNotesTexts) {
    auto b64 = [](const char* s) { return QString::fromLatin1(QString::fromUtf8(s).toUtf8().toBase64()); };
    const QString sep = QStringLiteral("#SEP#");
    // The subject and body come split over lines that join without breaks.
    const QString subject = b64("Ответ на вопрос");
    const QString list = QStringList{"message_list", sep, "12", "1700000000", "High", "Question", b64("Анна"),
                                     b64("Smith"), "a@b.c", "IN", subject.left(5), subject.mid(5), sep,
                                     b64("<p>body</p>"), sep, "", "13", "1700000100", "Low", "Bug", b64("X"),
                                     b64("Y"), "x@y.z", "sideways", b64("s"), sep, b64("b"), sep, "14",
                                     "1700000200", "Low", "Bug", b64("cut"), b64("short")}
                             .join("\r\n");
    QList<TOSDListedMessage> messages;
    ASSERT_TRUE(ParseMessageListText(list, messages));
    ASSERT_EQ(messages.size(), 2); // the third is cut short
    EXPECT_EQ(messages[0].ID, 12);
    EXPECT_EQ(messages[0].PostedUnix, 1700000000);
    EXPECT_EQ(messages[0].FirstName, "Анна");
    EXPECT_EQ(messages[0].Direction, TWebInfoDirection::widReceived); // "IN" without regard to case
    EXPECT_EQ(messages[0].Subject, "Ответ на вопрос");
    EXPECT_EQ(messages[0].Contents, "<p>body</p>");
    EXPECT_EQ(messages[1].Direction, TWebInfoDirection::widUndefined);
    EXPECT_FALSE(ParseMessageListText("UNREAD_COUNT=3", messages));
    ASSERT_TRUE(ParseMessageListText("message_list\r\n", messages));
    EXPECT_TRUE(messages.isEmpty());

    QStringList blocks;
    ASSERT_TRUE(ParseReleaseNotesText("release_notes\r\nDB6JCY9HIM\r\n<h1>5.3</h1>\r\n<p>a</p>\r\nDB6JCY9HIM\r\n"
                                      "<h1>5.2</h1>\r\nDB6JCY9HIM",
                                      blocks));
    EXPECT_EQ(blocks, QStringList({"<h1>5.3</h1>\r\n<p>a</p>", "<h1>5.2</h1>"}));
    ASSERT_TRUE(ParseReleaseNotesText("release_notes\r\n", blocks));
    EXPECT_TRUE(blocks.isEmpty());
    EXPECT_FALSE(ParseReleaseNotesText("ERR-101", blocks));
}

TEST(OsdHtml, ProxyErrorPageBecomesPlainText) {
    const QString page = "<html><head><title>Proxy</title><script>var x=1;</script></head>\r\n<body><h1>Access "
                         "denied</h1>\n\n<p>The&nbsp;proxy   refused &amp; closed.<br><br>\t<div>Retry</div>"
                         "</body></html>";
    EXPECT_EQ(HtmlToPlainText(page), "Access denied\r\nThe proxy refused & closed.\r\nRetry\r\n");
    // Not HTML: only the entities are decoded.
    EXPECT_EQ(HtmlToPlainText("a &amp; b\r\nc"), "a & b\r\nc");
    const QString shown = ConnectionErrorPage(HtmlToPlainText(page));
    EXPECT_TRUE(shown.contains("Error message reported: <br>\"Access denied\r\n"));
    EXPECT_FALSE(shown.contains("<title>"));
}

} // namespace

namespace {

TEST(OsdTool, CountsAndChecksThroughTwtool) {
    osdtest::Server server(QJsonObject{{"supportdesk_register_user.php", QJsonArray{"USER_ID=7"}},
                                       {"supportdesk_message_list.php", QJsonArray{"UNREAD_COUNT=3"}},
                                       {"news_list.php", QJsonArray{"UNREAD=0"}},
                                       {"updates_list.php", QJsonArray{"ERR-103: No new updates;"}}});
    const QStringList common{"osd", "--server", server.scriptsUrl(), "--cafile", server.certFile(),
                             "--version", "5.2.0.100", "--user-id", "7"};
    QByteArray out;
    EXPECT_EQ(twtest::runProgram("twtool", common + QStringList{"count-messages"}, &out), 0);
    EXPECT_EQ(out, "count=3\n");
    EXPECT_EQ(server.requests().at(0).value("full_version"), "5.2.0.100");
    // Without the test CA the same server is refused.
    EXPECT_EQ(twtest::runProgram("twtool", {"osd", "--server", server.scriptsUrl(), "count-messages"}, &out), 1);
    EXPECT_TRUE(out.contains("count=-1 error")) << out.constData();
    EXPECT_EQ(twtest::runProgram("twtool", common + QStringList{"check"}, &out), 0);
    // The server's "no new updates" reply is shown as it came, after its code.
    EXPECT_TRUE(out.endsWith("status panel=5: No new updates;\nmessage 0x449 0 -1\nmessage 0x42e 3 0\n"))
        << out.constData();
    EXPECT_EQ(twtest::runProgram("twtool", {"osd", "remaining-time", "10000", "1000", "2000"}, &out), 0);
    EXPECT_EQ(out, "10 sec\n");
}

} // namespace

#include "app/Preferences.h"

namespace {

TEST(OsdPreferences, AccountIsEmptyWithAuthenticationOff) {
    TPreferencesRec& r = GlobalPreferencesRec();
    const TPreferencesRec saved = r;
    r.CheckForUpdatesKvrWebsite = false;
    r.CheckForUpdatesFilesystemFolder = "/srv/updates";
    r.CheckForUpdatesShareUserName = "u";
    r.CheckForUpdatesSharePassword = "p";
    r.CheckForUpdatesNetAuthentication = false;
    LoadOSDUpdatePreferences();
    EXPECT_EQ(OSDUpdatePreferences().CheckForUpdatesFilesystemFolder, "/srv/updates");
    EXPECT_TRUE(OSDUpdatePreferences().CheckForUpdatesShareUserName.isEmpty());
    EXPECT_TRUE(OSDUpdatePreferences().CheckForUpdatesSharePassword.isEmpty());
    r.CheckForUpdatesNetAuthentication = true;
    LoadOSDUpdatePreferences();
    EXPECT_EQ(OSDUpdatePreferences().CheckForUpdatesSharePassword, "p");
    r = saved;
}

} // namespace
