#pragma once
// Form posts and multipart uploads to the maker's server over HTTPS, through
// libcurl. A routine never throws on a network failure: the result is either
// the server's reply or a bilingual error text.
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace tw {

// Set from any thread to stop a running request; it then fails with the
// send text and the transfer's own message.
struct THttpCancelToken {
    std::atomic<bool> cancelled{false};
    void cancel() { cancelled.store(true); }
};

// The connection preferences, read at every request.
struct THttpConnectionSettings {
    bool UseProxyServer = false;
    QString ProxyHost; // trimmed
    QString ProxyPort; // trimmed
    bool ProxyServerAuthentication = false;
    QString ProxyUsername;
    QString ProxyPassword; // secret: never logged
    // A PEM file of trusted certificates in place of the system's store.
    QString CaBundleFile;
    int ConnectTimeoutSeconds = 30;
};

// Reads the preferences record (and the certificate and time-out settings
// below) unless a reader is installed.
using HttpSettingsReader = THttpConnectionSettings (*)();
void SetHttpSettingsReader(HttpSettingsReader reader);
THttpConnectionSettings ReadHttpConnectionSettings();
void SetHttpCaBundleFile(const QString& fileName);
void SetHttpConnectTimeout(int seconds);

// "host" or "host:port"; empty with the proxy off.
QString HttpProxyText(const THttpConnectionSettings& settings);

// The busy cursor around interactive requests: installed by the user
// interface (an override cursor); nothing happens without one.
using BusyCursorHook = void (*)(bool busy);
void SetBusyCursorHook(BusyCursorHook hook);

// The operating system's version record as the user agent reads it.
struct TOsVersionRecord {
    int PlatformId = 0;
    int Major = 0;
    int Minor = 0;
    int Build = 0;
    QString CsdVersion;
};
// There is no such record on this system: always nothing.
std::optional<TOsVersionRecord> ProbeOsVersion();
QString OsSystemName(const TOsVersionRecord& rec);
QString BuildHttpUserAgent(const std::optional<TOsVersionRecord>& rec, const QString& productName);
// Computed once per process.
QString HttpUserAgent();

// The three parts of a URL; the scheme is ignored, a port stays in the host.
void UrlCredentials(const QString& url, QString& user, QString& password);
QString UrlHost(const QString& url);
QString UrlObjectPath(const QString& url);

QString HttpUrlEncode(const QString& text);
QString EncodeFormFields(const QStringList& names, const QStringList& values);

QString HttpPostForm(const QString& url, const QStringList& names, const QStringList& values, bool stripTags,
                     bool noHourglass, THttpCancelToken* cancel = nullptr);
// Secure picks HTTPS (port 443 unless the host names one), else plain HTTP.
QString HttpPostRequest(const QString& url, const QString& body, bool secure, THttpCancelToken* cancel = nullptr);
QString HttpPostMultipartFile(const QString& fileName, const QString& content, const QString& url,
                              const QStringList& names, const QStringList& values, bool stripTags, bool utf8Body,
                              THttpCancelToken* cancel = nullptr);
// Uploads always go over HTTPS. The body of an upload for a boundary:
QByteArray BuildMultipartBody(const QString& boundary, const QString& fileName, const QString& content,
                              const QStringList& names, const QStringList& values, bool utf8Body);
QString MultipartBoundary();

// Which of the bilingual failure texts a transfer error gives.
enum class THttpFailureStep { Open, Connect, OpenRequest, Send };
THttpFailureStep HttpFailureStepOf(int curlCode);
QString HttpFailureMessage(THttpFailureStep step);

} // namespace tw
