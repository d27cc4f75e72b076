#include "LoopbackServers.h"

#include "app/HttpClient.h"
#include "app/Preferences.h"
#include "app/core/AppTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tw;

// With the application object up, the six preferences come through the
// settings facade at every request.
TEST(HttpPreferences, ReadThroughTheSettingsAtEveryRequest) {
    apptest::ensureStarted();
    TPreferencesRec& p = GlobalPreferencesRec();
    const TPreferencesRec saved = p;
    p.InternetConnUseProxyServer = true;
    p.InternetConnProxyHost = " 127.0.0.1 ";
    p.InternetConnProxyPort = "";
    p.InternetConnProxyServerAuthentication = true;
    p.InternetConnProxyServerUsername = "user";
    p.InternetConnProxyServerPassword = "pw";
    THttpConnectionSettings s = ReadHttpConnectionSettings();
    EXPECT_TRUE(s.UseProxyServer);
    EXPECT_EQ(HttpProxyText(s), "127.0.0.1");
    EXPECT_TRUE(s.ProxyServerAuthentication);
    EXPECT_EQ(s.ProxyUsername, "user");
    EXPECT_EQ(s.ProxyPassword, "pw");

    // A request then goes through the proxy the preferences name.
    const twtest::TTestCertificate cert = twtest::TTestCertificate::make();
    const QString ca = QDir(twtest::scratchDir()).filePath("prefs-ca.pem");
    QFile f(ca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cert.certPem);
    f.close();
    SetHttpCaBundleFile(ca);
    twtest::TLoopbackHttpsServer server(cert);
    twtest::TLoopbackProxy proxy;
    server.setReply(200, "OK", "ok");
    p.InternetConnProxyPort = QString::number(proxy.port());
    EXPECT_EQ(HttpPostForm(QStringLiteral("127.0.0.1:%1/p").arg(server.port()), {}, {}, false, true), "ok");
    ASSERT_EQ(proxy.requests().size(), 1);
    EXPECT_EQ(proxy.requests()[0].header("Proxy-Authorization"), "Basic dXNlcjpwdw==");

    p.InternetConnUseProxyServer = false; // read again: now direct
    EXPECT_EQ(HttpPostForm(QStringLiteral("127.0.0.1:%1/p").arg(server.port()), {}, {}, false, true), "ok");
    EXPECT_EQ(proxy.requests().size(), 1);
    EXPECT_EQ(server.requests().size(), 2);
    SetHttpCaBundleFile({});
    p = saved;
}
