#include "LoopbackServers.h"

#include "app/HttpClient.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace tw;
using twtest::TLoopbackHttpsServer;
using twtest::TLoopbackProxy;
using twtest::TTestCertificate;

namespace {

QString writeScratch(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(twtest::scratchDir()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QString runTwtool(const QStringList& args, int* rc = nullptr) {
    QByteArray out, err;
    const int code = twtest::runProgram(QStringLiteral("twtool"), args, &out, &err);
    if (rc)
        *rc = code;
    return QString::fromUtf8(out);
}

THttpConnectionSettings g_settings;
THttpConnectionSettings testSettings() { return g_settings; }
int g_lang = 0;
int testLanguage() { return g_lang; }

const TTestCertificate& trustedCert() {
    static const TTestCertificate cert = TTestCertificate::make();
    return cert;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        caFile = writeScratch(QStringLiteral("trusted-ca.pem"), trustedCert().certPem);
        g_settings = {};
        g_settings.CaBundleFile = caFile;
        g_settings.ConnectTimeoutSeconds = 5;
        SetHttpSettingsReader(testSettings);
        g_lang = 0;
        setLanguageIndexHook(testLanguage);
    }
    void TearDown() override { SetHttpSettingsReader(nullptr); }
    QString url(const QString& path) const { return QStringLiteral("127.0.0.1:%1%2").arg(server.port()).arg(path); }

    QString caFile;
    TLoopbackHttpsServer server{trustedCert()};
};

} // namespace

TEST(HttpFormEncoding, EncodesFieldsAsFormBody) {
    struct Case {
        QStringList names, values;
        QString body;
    } cases[] = {
        {{"a b&=/"}, {QStringLiteral("ёx")}, "a+b%26%3D%2F=%D1%91x"},
        {{"k"}, {"!$'()*-.@_AZaz09"}, "k=!$'()*-.@_AZaz09"},
        {{"a", "b"}, {"1", "#%+~"}, "a=1&b=%23%25%2B%7E"},
        {{"e"}, {""}, "e="},
        {{}, {}, ""},
        {{"u"}, {QStringLiteral("€")}, "u=%E2%82%AC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeFormFields(c.names, c.values), c.body) << c.body.toStdString();
}

TEST(HttpFormEncoding, TwtoolPrintsTheBody) {
    EXPECT_EQ(runTwtool({"http-encode", "a b&=/", QStringLiteral("ёx")}), "a+b%26%3D%2F=%D1%91x\n");
    EXPECT_EQ(runTwtool({"http-encode"}), "\n");
}

TEST(HttpUrlParts, SplitsCredentialsHostAndPath) {
    struct Case {
        QString url, user, password, host, path;
    } cases[] = {
        {"example.org/apps/t.php", "", "", "example.org", "/apps/t.php"},
        {"https://example.org/apps/t.php", "", "", "example.org", "/apps/t.php"},
        {"http://user:pw@example.org/apps/t.php", "user", "pw", "example.org", "/apps/t.php"},
        {"user@127.0.0.1:8443/x/y?q=1", "user", "", "127.0.0.1:8443", "/x/y?q=1"},
        {"a:b:c@h/p", "a", "b:c", "h", "/p"},
        {"host", "", "", "host", ""},
    };
    for (const Case& c : cases) {
        QString user, password;
        UrlCredentials(c.url, user, password);
        EXPECT_EQ(user, c.user) << c.url.toStdString();
        EXPECT_EQ(password, c.password) << c.url.toStdString();
        EXPECT_EQ(UrlHost(c.url), c.host) << c.url.toStdString();
        EXPECT_EQ(UrlObjectPath(c.url), c.path) << c.url.toStdString();
    }
}

TEST(HttpUserAgentText, SystemNamesFromVersionRecords) {
    struct Case {
        TOsVersionRecord rec;
        QString agent;
    } cases[] = {
        {{2, 6, 2, 9200, ""}, "Mozilla/4.0 (compatible; Windows NT Windows NT 6.2.9200 ) P"},
        {{2, 5, 1, 2600, " Service Pack 3 "}, "Mozilla/4.0 (compatible; Windows NT Windows XP 5.1.2600 Service Pack 3) P"},
        {{2, 5, 0, 2195, ""}, "Mozilla/4.0 (compatible; Windows NT Windows 2000 5.0.2195 ) P"},
        {{1, 4, 90, 0, ""}, "Mozilla/4.0 (compatible; Windows NT Windows Millenium Edition 4.90 ) P"},
        {{1, 4, 10, 0, " A "}, "Mozilla/4.0 (compatible; Windows NT Windows 98 SE 4.10 A) P"},
        {{1, 4, 10, 0, " B"}, "Mozilla/4.0 (compatible; Windows NT Windows 98 4.10 B) P"},
        {{1, 4, 0, 0, " C"}, "Mozilla/4.0 (compatible; Windows NT Windows 95 OSR2 4.0 C) P"},
        {{1, 4, 0, 0, ""}, "Mozilla/4.0 (compatible; Windows NT Windows 95 4.0 ) P"},
        {{0, 3, 1, 0, ""}, "Mozilla/4.0 (compatible; Windows NT Windows 3.1 ) P"},
        {{7, 1, 0, 0, ""}, "Mozilla/4.0 (compatible; Windows NT 1.0 ) P"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildHttpUserAgent(c.rec, "P"), c.agent);
    EXPECT_FALSE(ProbeOsVersion().has_value());
    EXPECT_EQ(HttpUserAgent(), "Mozilla/4.0 (compatible; Windows NT ) Tarnwell");
}

TEST(HttpFailureTexts, TransferErrorsMapToTheFailingStep) {
    struct Case {
        int code;
        THttpFailureStep step;
    } cases[] = {
        {2, THttpFailureStep::Open},         {27, THttpFailureStep::Open},       // init, out of memory
        {1, THttpFailureStep::OpenRequest},  {3, THttpFailureStep::OpenRequest}, // protocol, bad URL
        {5, THttpFailureStep::Connect},      {6, THttpFailureStep::Connect},      // resolve proxy, host
        {7, THttpFailureStep::Connect},                                            // connect
        {35, THttpFailureStep::Send},        {60, THttpFailureStep::Send},         // TLS handshake, peer certificate
        {55, THttpFailureStep::Send},        {56, THttpFailureStep::Send},         // send, receive
        {28, THttpFailureStep::Send},        {42, THttpFailureStep::Send},         // time-out, cancelled
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpFailureStepOf(c.code), c.step) << c.code;
}

TEST(HttpProxySettings, ProxyTextFromHostAndPort) {
    THttpConnectionSettings s;
    s.ProxyHost = "proxy.local";
    s.ProxyPort = "3128";
    EXPECT_EQ(HttpProxyText(s), ""); // off
    s.UseProxyServer = true;
    EXPECT_EQ(HttpProxyText(s), "proxy.local:3128");
    s.ProxyPort = " ";
    EXPECT_EQ(HttpProxyText(s), "proxy.local");
}

TEST_F(HttpClientTest, FormPostSendsTheRequestAndTrimsTheReply) {
    server.setReply(200, "OK", " ok \r\n");
    int rc = -1;
    const QString out =
        runTwtool({"http-post", "--cafile", caFile, url("/apps/auto_updates/t.php"), "a=1"}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out, "ok\n");
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].requestLine, "POST /apps/auto_updates/t.php HTTP/1.0");
    EXPECT_EQ(reqs[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(reqs[0].header("Accept"), "text/*");
    EXPECT_EQ(reqs[0].header("User-Agent"), "Mozilla/4.0 (compatible; Windows NT ) Tarnwell");
    EXPECT_EQ(reqs[0].header("Authorization"), "");
    EXPECT_EQ(reqs[0].body, "a=1");
}

TEST_F(HttpClientTest, CredentialsInTheUrlAndEmptyFields) {
    server.setReply(200, "OK", "<b>fi</b>ne  reply\r\n");
    EXPECT_EQ(HttpPostForm("https://user:pw@" + url("/x"), {}, {}, true, true), "fine reply");
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].requestLine, "POST /x HTTP/1.0");
    EXPECT_EQ(reqs[0].header("Host"), url(""));
    EXPECT_EQ(reqs[0].header("Authorization"), "Basic dXNlcjpwdw==");
    EXPECT_EQ(reqs[0].header("Content-Length"), "0");
    EXPECT_EQ(reqs[0].body, "");
}

TEST_F(HttpClientTest, StatusOtherThan200) {
    server.setReply(404, "Not Found", "<html><body>no such page</body></html>");
    const QStringList args{"--cafile", caFile, url("/x"), "a=1"};
    EXPECT_EQ(runTwtool(QStringList{"http-post"} + args),
              "Server returned unexpected status code \"404 - Not Found\". Check your internet connection settings.\n");
    EXPECT_EQ(runTwtool(QStringList{"http-post", "--lang", "ru"} + args),
              QStringLiteral("Сервер вернул неожиданный код статуса \"404 - Not Found\". Проверьте ваши настройки "
                             "соединения с интернет.\n"));
    const QString file = writeScratch("page.txt", "x");
    EXPECT_EQ(runTwtool({"http-upload", "--cafile", caFile, url("/x"), file}),
              "<html><body>no such page</body></html>\n");
}

TEST_F(HttpClientTest, NoListenerGivesTheConnectText) {
    const QString dead = QStringLiteral("127.0.0.1:%1/x").arg(twtest::unusedLoopbackPort());
    int rc = -1;
    const QString out = runTwtool({"http-post", "--cafile", caFile, dead, "a=1"}, &rc).trimmed();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(out.startsWith("Cannot connect to the server. Check your internet connection settings. ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("(7)")) << out.toStdString();
    EXPECT_FALSE(out.endsWith(" (7)")) << out.toStdString();
    g_lang = 1;
    EXPECT_TRUE(HttpPostForm(dead, {}, {}, false, true)
                    .startsWith(QStringLiteral("Не возможно соединиться с сервером. Проверьте ваши настройки "
                                               "соединения с интернет. ")));
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    TLoopbackHttpsServer stranger(TTestCertificate::make());
    stranger.setReply(200, "OK", "secret");
    const QString out = HttpPostForm(QStringLiteral("127.0.0.1:%1/x").arg(stranger.port()), {"a"}, {"1"}, false, true);
    EXPECT_TRUE(out.startsWith("Cannot send request. Check your internet connection settings. ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("(60)")) << out.toStdString();
    EXPECT_TRUE(stranger.requests().isEmpty());
}

TEST_F(HttpClientTest, BadUrlAndCancelledRequest) {
    EXPECT_TRUE(HttpPostForm("", {}, {}, false, true).startsWith("Cannot open internet request. "));
    THttpCancelToken token;
    token.cancel();
    const QString out = HttpPostForm(url("/x"), {"a"}, {"1"}, false, true, &token);
    EXPECT_TRUE(out.startsWith("Cannot send request. ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("(42)")) << out.toStdString();
}

TEST_F(HttpClientTest, CancelStopsAStalledRequest) {
    // A listener that accepts the connection but never answers the handshake.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    THttpCancelToken token;
    QString out;
    std::thread worker([&] {
        out = HttpPostForm(QStringLiteral("127.0.0.1:%1/x").arg(ntohs(a.sin_port)), {}, {}, false, true, &token);
    });
    QElapsedTimer timer;
    timer.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    token.cancel();
    worker.join();
    ::close(fd);
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_TRUE(out.startsWith("Cannot send request. ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("(42)")) << out.toStdString();
}

namespace {
QList<bool> g_cursor;
void recordCursor(bool busy) { g_cursor.append(busy); }
} // namespace

TEST_F(HttpClientTest, BusyCursorIsRestoredAlsoOnFailure) {
    SetBusyCursorHook(recordCursor);
    g_cursor.clear();
    HttpPostForm(QStringLiteral("127.0.0.1:%1/x").arg(twtest::unusedLoopbackPort()), {}, {}, false, false);
    EXPECT_EQ(g_cursor, (QList<bool>{true, false}));
    HttpPostForm(url("/x"), {}, {}, false, true); // worker threads: never touched
    EXPECT_EQ(g_cursor.size(), 2);
    SetBusyCursorHook(nullptr);
}

TEST_F(HttpClientTest, UploadBodyIsByteExact) {
    const QString oldAnsi = AnsiCodePageName();
    ASSERT_TRUE(SetAnsiCodePage("windows-1251"));
    server.setReply(200, "OK", " done ");
    for (const bool utf8 : {true, false}) {
        const qint64 before = QDateTime::currentDateTime().toSecsSinceEpoch() +
                              QDateTime::currentDateTime().offsetFromUtc();
        const QString reply = HttpPostMultipartFile("/tmp/some dir/x.bin", QStringLiteral("data ж\r\nend"), url("/up"),
                                                    {"name", "msg"}, {"v", QStringLiteral("Привет")}, false, utf8);
        EXPECT_EQ(reply, "done");
        const auto reqs = server.requests();
        ASSERT_FALSE(reqs.isEmpty());
        const auto& r = reqs.last();
        EXPECT_EQ(r.requestLine, "POST /up HTTP/1.0");
        const QByteArray type = r.header("Content-Type");
        ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=7d23542")) << type.toStdString();
        const QByteArray b = type.mid(type.indexOf('=') + 1);
        const qint64 secs = b.mid(7).toLongLong();
        EXPECT_GE(secs, before);
        EXPECT_LE(secs, before + 5);
        const QByteArray cyr = utf8 ? QStringLiteral("Привет").toUtf8() : QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
        const QByteArray zhe = utf8 ? QStringLiteral("ж").toUtf8() : QByteArray("\xE6");
        const QByteArray expected = "--" + b + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nv\r\n"
                                  "--" + b + "\r\nContent-Disposition: form-data; name=\"msg\"\r\n\r\n" + cyr + "\r\n"
                                  "--" + b + "\r\nContent-Disposition: form-data; name=\"userfile\"; filename=\"x.bin\"\r\n"
                                  "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: binary\r\n\r\n"
                                  "data " + zhe + "\r\nend\r\n--" + b + "--\r\n\r\n";
        EXPECT_EQ(r.body, expected) << (utf8 ? "utf8" : "ansi");
    }
    SetAnsiCodePage(oldAnsi);
}

TEST_F(HttpClientTest, ProxyTunnelWithBasicAuthentication) {
    TLoopbackProxy proxy;
    server.setReply(200, "OK", "via proxy");
    g_settings.UseProxyServer = true;
    g_settings.ProxyHost = "127.0.0.1";
    g_settings.ProxyPort = QString::number(proxy.port());
    g_settings.ProxyServerAuthentication = true;
    g_settings.ProxyUsername = "user";
    g_settings.ProxyPassword = "pw";
    EXPECT_EQ(HttpPostForm(url("/p"), {"a"}, {"1"}, false, true), "via proxy");
    const auto seen = proxy.requests();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].requestLine, QStringLiteral("CONNECT 127.0.0.1:%1 HTTP/1.1").arg(server.port()).toUtf8());
    EXPECT_EQ(seen[0].header("Proxy-Authorization"), "Basic dXNlcjpwdw==");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].header("Proxy-Authorization"), "");
}

TEST_F(HttpClientTest, ProxyOffIgnoresTheEnvironment) {
    const QByteArray dead = "http://127.0.0.1:" + QByteArray::number(twtest::unusedLoopbackPort());
    const char* names[] = {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY"};
    for (const char* n : names)
        qputenv(n, dead);
    server.setReply(200, "OK", "direct");
    const QString out = HttpPostForm(url("/d"), {}, {}, false, true);
    for (const char* n : names)
        qunsetenv(n);
    EXPECT_EQ(out, "direct");
}
