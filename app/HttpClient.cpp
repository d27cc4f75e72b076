#include "app/HttpClient.h"

#include "app/GlobalsBase.h"
#include "app/HtmlText.h"
#include "app/SettingsInterfaces.h"
#include "app/Preferences.h"
#include "app/ProductInfo.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

#include <curl/curl.h>

#include <mutex>

namespace tw {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString kOpenText = QStringLiteral(
    "Cannot open internet connection. Check your internet connection settings./"
    "Не возможно открыть соединение с интернет. Проверьте ваши настройки соединения с интернет./");
const QString kConnectText = QStringLiteral(
    "Cannot connect to the server. Check your internet connection settings./"
    "Не возможно соединиться с сервером. Проверьте ваши настройки соединения с интернет./");
const QString kOpenRequestText = QStringLiteral(
    "Cannot open internet request. Check your internet connection settings./"
    "Не возможно открыть интернет запрос. Проверьте ваши настройки соединения с интернет./");
const QString kSendText = QStringLiteral(
    "Cannot send request. Check your internet connection settings./"
    "Не возможно отправить запрос. Проверьте ваши настройки соединения с интернет./");
const QString kUnexpectedText = QStringLiteral("Unexpected error./Неожидаемая ошибка./");
const QString kStatusText = QStringLiteral(
    "Server returned unexpected status code \"%d - %s\". Check your internet connection settings./"
    "Сервер вернул неожиданный код статуса \"%d - %s\". Проверьте ваши настройки соединения с интернет./");

std::atomic<HttpSettingsReader> g_reader{nullptr};
std::atomic<BusyCursorHook> g_cursorHook{nullptr};
QMutex g_settingsMutex;
QString g_caBundle;
int g_connectTimeout = 30;

// Through the settings facade when the application object is up, else from
// the preferences record it would read.
THttpConnectionSettings readPreferences() {
    THttpConnectionSettings s;
    if (const ComPtr<IStorage> storage = Project::GetStorage()) {
        auto value = [&](const char* name) {
            const ComPtr<ISettings> item = storage->ItemByPath(TUiPath(QString::fromLatin1(name)));
            return item ? item->Value() : TData();
        };
        s.UseProxyServer = value("InternetConnUseProxyServer").AsBoolean();
        s.ProxyHost = value("InternetConnProxyHost").AsString().trimmed();
        s.ProxyPort = value("InternetConnProxyPort").AsString().trimmed();
        s.ProxyServerAuthentication = value("InternetConnProxyServerAuthentication").AsBoolean();
        s.ProxyUsername = value("InternetConnProxyServerUsername").AsString();
        s.ProxyPassword = value("InternetConnProxyServerPassword").AsString();
        return s;
    }
    const TPreferencesRec& p = GlobalPreferencesRec();
    s.UseProxyServer = p.InternetConnUseProxyServer;
    s.ProxyHost = p.InternetConnProxyHost.trimmed();
    s.ProxyPort = p.InternetConnProxyPort.trimmed();
    s.ProxyServerAuthentication = p.InternetConnProxyServerAuthentication;
    s.ProxyUsername = p.InternetConnProxyServerUsername;
    s.ProxyPassword = p.InternetConnProxyServerPassword;
    return s;
}

// Puts the cursor back on every path.
class TBusyCursor {
public:
    explicit TBusyCursor(bool show) : FHook(show ? g_cursorHook.load() : nullptr) {
        if (FHook)
            FHook(true);
    }
    ~TBusyCursor() {
        if (FHook)
            FHook(false);
    }

private:
    BusyCursorHook FHook;
};

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString afterScheme(const QString& url) {
    const qsizetype at = url.indexOf(QStringLiteral("://"));
    return at < 0 ? url : url.mid(at + 3);
}

QString afterUserInfo(const QString& url) {
    QString s = afterScheme(url);
    const qsizetype at = s.indexOf(u'@');
    return at < 0 ? s : s.mid(at + 1);
}

struct TReply {
    QByteArray body;
    QByteArray statusLine; // the last one: a proxy's CONNECT answer comes first
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    static_cast<TReply*>(user)->body.append(data, qsizetype(size * count));
    return size * count;
}

size_t writeHeader(char* data, size_t size, size_t count, void* user) {
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/"))
        static_cast<TReply*>(user)->statusLine = line.trimmed();
    return size * count;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* token = static_cast<THttpCancelToken*>(user);
    return token && token->cancelled.load() ? 1 : 0;
}

// The status text of "HTTP/1.0 404 Not Found", cut before a NUL.
QString statusTextOf(const QByteArray& line) {
    QByteArray s = line;
    const qsizetype nul = s.indexOf('\0');
    if (nul >= 0)
        s.truncate(nul);
    const QList<QByteArray> parts = s.split(' ');
    if (parts.size() < 3)
        return {};
    return TEncoding::ANSI().GetString(parts.mid(2).join(' '));
}

QString transferErrorText(CURLcode code, const char* errbuf) {
    QString msg = QString::fromUtf8(errbuf && *errbuf ? errbuf : curl_easy_strerror(code));
    msg.remove(u'\r').remove(u'\n');
    return msg + u'(' + QString::number(int(code)) + u')';
}

QString failure(const QString& literal, const QString& errorText) {
    return (PickLangText(literal) + u' ' + errorText).trimmed();
}

class TCurlHeaders {
public:
    ~TCurlHeaders() { curl_slist_free_all(FList); }
    void add(const QString& line) { FList = curl_slist_append(FList, line.toUtf8().constData()); }
    curl_slist* list() const { return FList; }

private:
    curl_slist* FList = nullptr;
};

class TCurlHandle {
public:
    TCurlHandle() : FHandle(curl_easy_init()) {}
    ~TCurlHandle() {
        if (FHandle)
            curl_easy_cleanup(FHandle);
    }
    CURL* get() const { return FHandle; }

private:
    CURL* FHandle;
};

// One POST; returns the failure text, or an empty text with the reply filled in.
QString perform(const QString& url, bool secure, const QByteArray& body, const QString& contentType,
                THttpCancelToken* cancel, TReply& reply, long& status) {
    globalInit();
    THttpConnectionSettings settings;
    try {
        settings = ReadHttpConnectionSettings();
    } catch (...) {
        // A setting of the wrong kind: a text for the caller, never an exception.
        return PickLangText(kUnexpectedText);
    }
    TCurlHandle handle;
    CURL* h = handle.get();
    if (!h)
        return failure(kOpenText, transferErrorText(CURLE_FAILED_INIT, nullptr));

    QString user, password;
    UrlCredentials(url, user, password);
    const QString target = (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + UrlHost(url) +
                           UrlObjectPath(url);
    const QByteArray targetBytes = target.toUtf8();
    const QByteArray agent = HttpUserAgent().toUtf8();
    const QByteArray proxy = HttpProxyText(settings).toUtf8();
    const QByteArray userBytes = user.toUtf8(), passwordBytes = password.toUtf8();
    const QByteArray proxyUser = settings.ProxyUsername.toUtf8(), proxyPassword = settings.ProxyPassword.toUtf8();
    const QByteArray caBundle = settings.CaBundleFile.toLocal8Bit();
    char errbuf[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_URL, targetBytes.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    // An empty proxy text keeps the environment's proxy out as well.
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(h, CURLOPT_NOPROXY, "");
    if (!proxy.isEmpty() && settings.ProxyServerAuthentication) {
        curl_easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
    }
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, userBytes.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, passwordBytes.constData());
    }
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    if (!caBundle.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caBundle.constData());
    if (settings.ConnectTimeoutSeconds > 0)
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(settings.ConnectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, cancel);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &reply);

    TCurlHeaders headers;
    headers.add(QStringLiteral("Accept: text/*"));
    headers.add(QStringLiteral("Content-Type: ") + contentType);
    headers.add(QStringLiteral("Expect:"));
    if (!headers.list())
        return PickLangText(kUnexpectedText);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list());
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.constData());

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK)
        return failure(HttpFailureMessage(HttpFailureStepOf(int(rc))), transferErrorText(rc, errbuf));
    status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return {};
}

QString finishReply(const QString& reply, bool stripTags) {
    const QString text = reply.trimmed();
    return stripTags ? StripHtmlTags(text, true) : text;
}

} // namespace

void SetHttpSettingsReader(HttpSettingsReader reader) { g_reader.store(reader); }

THttpConnectionSettings ReadHttpConnectionSettings() {
    const HttpSettingsReader reader = g_reader.load();
    THttpConnectionSettings s = reader ? reader() : readPreferences();
    QMutexLocker lock(&g_settingsMutex);
    if (s.CaBundleFile.isEmpty())
        s.CaBundleFile = g_caBundle;
    if (!reader)
        s.ConnectTimeoutSeconds = g_connectTimeout;
    return s;
}

void SetHttpCaBundleFile(const QString& fileName) {
    QMutexLocker lock(&g_settingsMutex);
    g_caBundle = fileName;
}

void SetHttpConnectTimeout(int seconds) {
    QMutexLocker lock(&g_settingsMutex);
    g_connectTimeout = seconds;
}

QString HttpProxyText(const THttpConnectionSettings& settings) {
    if (!settings.UseProxyServer)
        return {};
    const QString host = settings.ProxyHost.trimmed(), port = settings.ProxyPort.trimmed();
    return port.isEmpty() ? host : host + u':' + port;
}

void SetBusyCursorHook(BusyCursorHook hook) { g_cursorHook.store(hook); }

std::optional<TOsVersionRecord> ProbeOsVersion() { return std::nullopt; }

QString OsSystemName(const TOsVersionRecord& rec) {
    const QChar csd1 = rec.CsdVersion.size() > 1 ? rec.CsdVersion[1] : QChar();
    switch (rec.PlatformId) {
    case 0:
        return QStringLiteral("Windows ");
    case 1:
        if (rec.Major == 4 && rec.Minor >= 90)
            return QStringLiteral("Windows Millenium Edition ");
        if (rec.Major == 4 && rec.Minor >= 10)
            return QStringLiteral("Windows 98 ") + (csd1 == u'A' ? QStringLiteral("SE ") : QString());
        if (rec.Major == 4)
            return QStringLiteral("Windows 95 ") +
                   (csd1 == u'B' || csd1 == u'C' ? QStringLiteral("OSR2 ") : QString());
        return {};
    case 2:
        if (rec.Major == 5 && rec.Minor == 0)
            return QStringLiteral("Windows 2000 ");
        if (rec.Major == 5 && rec.Minor == 1)
            return QStringLiteral("Windows XP ");
        return QStringLiteral("Windows NT ");
    default:
        return {};
    }
}

QString BuildHttpUserAgent(const std::optional<TOsVersionRecord>& rec, const QString& productName) {
    QString middle;
    if (rec) {
        middle = OsSystemName(*rec) + QString::number(rec->Major) + u'.' + QString::number(rec->Minor);
        if (rec->PlatformId == 2)
            middle += u'.' + QString::number(rec->Build);
        middle += u' ' + rec->CsdVersion.trimmed();
    }
    return QStringLiteral("Mozilla/4.0 (compatible; Windows NT ") + middle + QStringLiteral(") ") + productName;
}

QString HttpUserAgent() {
    static std::once_flag once;
    static QString agent;
    std::call_once(once, [] { agent = BuildHttpUserAgent(ProbeOsVersion(), TProductInfo().GetProductName()); });
    return agent;
}

void UrlCredentials(const QString& url, QString& user, QString& password) {
    user.clear();
    password.clear();
    const QString s = afterScheme(url);
    const qsizetype at = s.indexOf(u'@');
    if (at < 0)
        return;
    const QString info = s.left(at);
    const qsizetype colon = info.indexOf(u':');
    if (colon < 0) {
        user = info;
    } else {
        user = info.left(colon);
        password = info.mid(colon + 1);
    }
}

QString UrlHost(const QString& url) {
    const QString s = afterUserInfo(url);
    const qsizetype slash = s.indexOf(u'/');
    return slash < 0 ? s : s.left(slash);
}

QString UrlObjectPath(const QString& url) {
    const QString s = afterUserInfo(url);
    const qsizetype slash = s.indexOf(u'/');
    return slash < 0 ? QString() : s.mid(slash);
}

QString HttpUrlEncode(const QString& text) {
    static const QByteArray kept = "!$'()*-.@_";
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            (u < 128 && kept.contains(char(u)))) {
            out += c;
        } else if (u == ' ') {
            out += u'+';
        } else if (u < 128) {
            out += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            for (const char b : QString(c).toUtf8())
                out += QStringLiteral("%%1").arg(int(quint8(b)), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return out;
}

QString EncodeFormFields(const QStringList& names, const QStringList& values) {
    QStringList pairs;
    const qsizetype n = std::min(names.size(), values.size());
    for (qsizetype i = 0; i < n; ++i)
        pairs.append(HttpUrlEncode(names[i]) + u'=' + HttpUrlEncode(values[i]));
    return pairs.join(u'&');
}

THttpFailureStep HttpFailureStepOf(int curlCode) {
    switch (CURLcode(curlCode)) {
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
        return THttpFailureStep::Open;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return THttpFailureStep::OpenRequest;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return THttpFailureStep::Connect;
    default:
        return THttpFailureStep::Send;
    }
}

QString HttpFailureMessage(THttpFailureStep step) {
    switch (step) {
    case THttpFailureStep::Open:
        return kOpenText;
    case THttpFailureStep::Connect:
        return kConnectText;
    case THttpFailureStep::OpenRequest:
        return kOpenRequestText;
    case THttpFailureStep::Send:
        break;
    }
    return kSendText;
}

QString HttpPostRequest(const QString& url, const QString& body, bool secure, THttpCancelToken* cancel) {
    TReply reply;
    long status = 0;
    const QString error = perform(url, secure, TEncoding::ANSI().GetBytes(body),
                                  QStringLiteral("application/x-www-form-urlencoded"), cancel, reply, status);
    if (!error.isEmpty())
        return error;
    if (status != 0 && status != 200)
        return PickLangTextFmt(kStatusText, {int(status), statusTextOf(reply.statusLine)});
    return TEncoding::ANSI().GetString(reply.body);
}

QString HttpPostForm(const QString& url, const QStringList& names, const QStringList& values, bool stripTags,
                     bool noHourglass, THttpCancelToken* cancel) {
    TBusyCursor cursor(!noHourglass);
    return finishReply(HttpPostRequest(url, EncodeFormFields(names, values), true, cancel), stripTags);
}

QString MultipartBoundary() {
    const QDateTime now = QDateTime::currentDateTime();
    return QStringLiteral("7d23542") + QString::number(now.toSecsSinceEpoch() + now.offsetFromUtc());
}

QByteArray BuildMultipartBody(const QString& boundary, const QString& fileName, const QString& content,
                              const QStringList& names, const QStringList& values, bool utf8Body) {
    QString body;
    const qsizetype n = std::min(names.size(), values.size());
    for (qsizetype i = 0; i < n; ++i)
        body += QStringLiteral("--") + boundary + kCrLf + QStringLiteral("Content-Disposition: form-data; name=\"") +
                names[i] + u'"' + kCrLf + kCrLf + values[i] + kCrLf;
    body += QStringLiteral("--") + boundary + kCrLf +
            QStringLiteral("Content-Disposition: form-data; name=\"userfile\"; filename=\"") +
            QFileInfo(QString(fileName).replace(u'\\', u'/')).fileName() + u'"' + kCrLf +
            QStringLiteral("Content-Type: application/octet-stream") + kCrLf +
            QStringLiteral("Content-Transfer-Encoding: binary") + kCrLf + kCrLf + content + kCrLf +
            QStringLiteral("--") + boundary + QStringLiteral("--") + kCrLf + kCrLf;
    return (utf8Body ? TEncoding::UTF8() : TEncoding::ANSI()).GetBytes(body);
}

QString HttpPostMultipartFile(const QString& fileName, const QString& content, const QString& url,
                              const QStringList& names, const QStringList& values, bool stripTags, bool utf8Body,
                              THttpCancelToken* cancel) {
    TBusyCursor cursor(true);
    const QString boundary = MultipartBoundary();
    TReply reply;
    long status = 0;
    const QString error =
        perform(url, true, BuildMultipartBody(boundary, fileName, content, names, values, utf8Body),
                QStringLiteral("multipart/form-data; boundary=") + boundary, cancel, reply, status);
    if (!error.isEmpty())
        return error;
    return finishReply(TEncoding::ANSI().GetString(reply.body), stripTags);
}

} // namespace tw
