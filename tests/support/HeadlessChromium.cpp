#include "support/HeadlessChromium.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>

namespace twtest {

namespace {

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString describe(const QJsonObject& details)
{
    QString text = details.value(QStringLiteral("exception")).toObject().value(QStringLiteral("description")).toString();
    if (text.isEmpty())
        text = details.value(QStringLiteral("text")).toString();
    return text + QStringLiteral(" (") + details.value(QStringLiteral("url")).toString() + QLatin1Char(':') +
           QString::number(details.value(QStringLiteral("lineNumber")).toInt() + 1) + QLatin1Char(')');
}

} // namespace

QString HeadlessChromium::executable()
{
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

HeadlessChromium::HeadlessChromium() = default;

HeadlessChromium::~HeadlessChromium() { stop(); }

void HeadlessChromium::stop()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
    if (m_pid > 0) {
        ::kill(pid_t(m_pid), SIGTERM);
        if (!m_process.waitForFinished(5000)) {
            ::kill(pid_t(m_pid), SIGKILL);
            m_process.waitForFinished(5000);
        }
        m_pid = 0;
    }
    if (!m_profile.isEmpty())
        QDir(m_profile).removeRecursively();
}

bool HeadlessChromium::start(const Options& o)
{
    const QString program = executable();
    if (program.isEmpty()) {
        m_error = QStringLiteral("chromium is not installed");
        return false;
    }
    m_profile = scratchDir() + QStringLiteral("/chromium-") + o.name;
    QDir(m_profile).removeRecursively();
    QDir().mkpath(m_profile);
    QStringList args = {QStringLiteral("--headless"),
                        QStringLiteral("--no-sandbox"),
                        QStringLiteral("--disable-gpu"),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--no-default-browser-check"),
                        QStringLiteral("--disable-extensions"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"),
                        QStringLiteral("--hide-scrollbars"),
                        QStringLiteral("--remote-debugging-port=0"),
                        QStringLiteral("--user-data-dir=") + m_profile,
                        QStringLiteral("--window-size=%1,%2").arg(o.width).arg(o.height)};
    if (o.fileAccess)
        args << QStringLiteral("--allow-file-access-from-files");
    args << QStringLiteral("about:blank");
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, args);
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("chromium did not start: ") + m_process.errorString();
        return false;
    }
    m_pid = m_process.processId();
    // "DevTools listening on ws://127.0.0.1:PORT/devtools/browser/ID" on stderr.
    QString errText;
    int port = 0;
    const QRegularExpression re(QStringLiteral("DevTools listening on ws://[^:]+:(\\d+)/"));
    QDeadlineTimer deadline(120000); // a loaded machine starts it slowly
    while (!port && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        errText += QString::fromLocal8Bit(m_process.readAllStandardError());
        const QRegularExpressionMatch m = re.match(errText);
        if (m.hasMatch())
            port = m.captured(1).toInt();
    }
    if (!port) {
        m_error = QStringLiteral("no DevTools address from chromium: ") + errText.left(2000);
        return false;
    }
    // The page target's socket.
    QNetworkAccessManager net;
    QString wsUrl;
    while (wsUrl.isEmpty() && !deadline.hasExpired()) {
        QNetworkReply* reply = net.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonArray targets = QJsonDocument::fromJson(reply->readAll()).array();
        reply->deleteLater();
        for (const QJsonValue& t : targets)
            if (t.toObject().value(QStringLiteral("type")).toString() == QLatin1String("page"))
                wsUrl = t.toObject().value(QStringLiteral("webSocketDebuggerUrl")).toString();
        if (wsUrl.isEmpty())
            spin(200);
    }
    if (wsUrl.isEmpty()) {
        m_error = QStringLiteral("chromium lists no page");
        return false;
    }
    m_socket = std::make_unique<QWebSocket>();
    m_socket->setMaxAllowedIncomingMessageSize(256 * 1024 * 1024);
    QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived,
                     [this](const QString& text) { onMessage(text); });
    {
        QEventLoop loop;
        QObject::connect(m_socket.get(), &QWebSocket::connected, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        m_socket->open(QUrl(wsUrl));
        loop.exec();
    }
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        m_error = QStringLiteral("cannot connect to ") + wsUrl;
        return false;
    }
    for (const char* domain : {"Page.enable", "Runtime.enable", "Log.enable"})
        if (call(QString::fromLatin1(domain), {}, 60000).isEmpty() && !m_error.isEmpty())
            return false;
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
         {{"width", o.width}, {"height", o.height}, {"deviceScaleFactor", 1}, {"mobile", false}});
    return true;
}

void HeadlessChromium::onMessage(const QString& text)
{
    const QJsonObject msg = QJsonDocument::fromJson(text.toUtf8()).object();
    if (msg.contains(QStringLiteral("id"))) {
        m_replies.insert(msg.value(QStringLiteral("id")).toInt(), msg);
        return;
    }
    const QString method = msg.value(QStringLiteral("method")).toString();
    const QJsonObject params = msg.value(QStringLiteral("params")).toObject();
    m_events << method;
    if (method == QLatin1String("Runtime.executionContextCreated")) {
        const QJsonObject c = params.value(QStringLiteral("context")).toObject();
        const QJsonObject aux = c.value(QStringLiteral("auxData")).toObject();
        if (aux.value(QStringLiteral("isDefault")).toBool())
            m_contexts.insert(aux.value(QStringLiteral("frameId")).toString(), c.value(QStringLiteral("id")).toInt());
    }
    if (method == QLatin1String("Runtime.exceptionThrown")) {
        m_scriptErrors << QStringLiteral("exception: ") + describe(params.value(QStringLiteral("exceptionDetails")).toObject());
    } else if (method == QLatin1String("Runtime.consoleAPICalled") &&
               (params.value(QStringLiteral("type")).toString() == QLatin1String("error") ||
                params.value(QStringLiteral("type")).toString() == QLatin1String("assert"))) {
        QStringList parts;
        for (const QJsonValue& a : params.value(QStringLiteral("args")).toArray()) {
            const QJsonObject o = a.toObject();
            parts << (o.contains(QStringLiteral("value")) ? o.value(QStringLiteral("value")).toVariant().toString()
                                                          : o.value(QStringLiteral("description")).toString());
        }
        m_scriptErrors << QStringLiteral("console.error: ") + parts.join(QLatin1Char(' '));
    } else if (method == QLatin1String("Log.entryAdded")) {
        const QJsonObject e = params.value(QStringLiteral("entry")).toObject();
        if (e.value(QStringLiteral("level")).toString() == QLatin1String("error")) {
            const QString line = e.value(QStringLiteral("source")).toString() + QStringLiteral(": ") +
                                 e.value(QStringLiteral("text")).toString() + QStringLiteral(" (") +
                                 e.value(QStringLiteral("url")).toString() + QLatin1Char(')');
            if (e.value(QStringLiteral("source")).toString() == QLatin1String("javascript"))
                m_scriptErrors << line;
            else
                m_loadErrors << line;
        }
    }
}

QJsonObject HeadlessChromium::call(const QString& method, const QJsonObject& params, int timeoutMs)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
        m_error = QStringLiteral("not connected");
        return {};
    }
    const int id = m_nextId++;
    QJsonObject msg{{"id", id}, {"method", method}};
    if (!params.isEmpty())
        msg.insert(QStringLiteral("params"), params);
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
    QDeadlineTimer deadline(timeoutMs);
    while (!m_replies.contains(id) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!m_replies.contains(id)) {
        m_error = method + QStringLiteral(": no answer");
        return {};
    }
    const QJsonObject reply = m_replies.take(id);
    if (reply.contains(QStringLiteral("error"))) {
        m_error = method + QStringLiteral(": ") +
                  reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        return {};
    }
    QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    if (result.isEmpty())
        result.insert(QStringLiteral("ok"), true);
    return result;
}

bool HeadlessChromium::open(const QString& urlOrFile, int timeoutMs)
{
    const QString url = QFileInfo::exists(urlOrFile) ? QUrl::fromLocalFile(QFileInfo(urlOrFile).absoluteFilePath()).toString()
                                                     : urlOrFile;
    m_events.clear();
    if (call(QStringLiteral("Page.navigate"), {{"url", url}}).isEmpty())
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (!m_events.contains(QStringLiteral("Page.loadEventFired")) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!m_events.contains(QStringLiteral("Page.loadEventFired"))) {
        m_error = QStringLiteral("no load event for ") + url;
        return false;
    }
    return true;
}

QJsonValue HeadlessChromium::evaluate(const QString& expression, int timeoutMs)
{
    const QJsonObject r = call(QStringLiteral("Runtime.evaluate"),
                               {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}},
                               timeoutMs);
    if (r.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    if (r.contains(QStringLiteral("exceptionDetails"))) {
        m_error = QStringLiteral("evaluate: ") + describe(r.value(QStringLiteral("exceptionDetails")).toObject());
        return QJsonValue(QJsonValue::Undefined);
    }
    return r.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

QJsonValue HeadlessChromium::evaluateInFrame(const QString& urlPart, const QString& expression, int timeoutMs)
{
    const QJsonObject tree = call(QStringLiteral("Page.getFrameTree")).value(QStringLiteral("frameTree")).toObject();
    QString frameId;
    std::function<void(const QJsonObject&)> find = [&](const QJsonObject& node) {
        const QJsonObject frame = node.value(QStringLiteral("frame")).toObject();
        if (frameId.isEmpty() && frame.value(QStringLiteral("url")).toString().contains(urlPart))
            frameId = frame.value(QStringLiteral("id")).toString();
        for (const QJsonValue& child : node.value(QStringLiteral("childFrames")).toArray())
            find(child.toObject());
    };
    find(tree);
    if (frameId.isEmpty() || !m_contexts.contains(frameId)) {
        m_error = QStringLiteral("no frame with ") + urlPart;
        return QJsonValue(QJsonValue::Undefined);
    }
    const QJsonObject r = call(QStringLiteral("Runtime.evaluate"),
                               {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true},
                                {"contextId", m_contexts.value(frameId)}},
                               timeoutMs);
    if (r.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    if (r.contains(QStringLiteral("exceptionDetails"))) {
        m_error = QStringLiteral("evaluate: ") + describe(r.value(QStringLiteral("exceptionDetails")).toObject());
        return QJsonValue(QJsonValue::Undefined);
    }
    return r.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

bool HeadlessChromium::waitFor(const QString& expression, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        const QJsonValue v = evaluate(QStringLiteral("!!(function(){ try { return (") + expression +
                                      QStringLiteral("); } catch (e) { return false; } })()"));
        if (v.toBool())
            return true;
        spin(50);
    } while (!deadline.hasExpired());
    m_error = QStringLiteral("timed out waiting for ") + expression;
    return false;
}

void HeadlessChromium::pause(int ms) { spin(ms); }

bool HeadlessChromium::click(const QString& elementExpression)
{
    // The element's middle in the top window's coordinates, through its frames.
    const QJsonValue v = evaluate(QStringLiteral("(function(){ var el = (") + elementExpression +
                                  QStringLiteral(
                                      "); if (!el) return null; el.scrollIntoView({block: 'nearest'});"
                                      " var r = el.getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;"
                                      " for (var w = el.ownerDocument.defaultView; w && w.frameElement; w = w.parent) {"
                                      "   var f = w.frameElement.getBoundingClientRect(); x += f.left; y += f.top; }"
                                      " return [x, y]; })()"));
    if (!v.isArray()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("no element for ") + elementExpression;
        return false;
    }
    const double x = v.toArray().at(0).toDouble(), y = v.toArray().at(1).toDouble();
    for (const char* type : {"mousePressed", "mouseReleased"})
        if (call(QStringLiteral("Input.dispatchMouseEvent"),
                 {{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"clickCount", 1}})
                .isEmpty())
            return false;
    return true;
}

bool HeadlessChromium::screenshot(const QString& file)
{
    const QJsonObject r = call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}}, 30000);
    const QByteArray png = QByteArray::fromBase64(r.value(QStringLiteral("data")).toString().toLatin1());
    if (png.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(png) == png.size();
}

} // namespace twtest
