#pragma once
// Debian's chromium, headless, driven over the DevTools protocol: load pages,
// evaluate script, click, take screenshots, and collect every script
// exception and console error of the page and its frames.
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class QWebSocket;

namespace twtest {

class HeadlessChromium {
public:
    struct Options {
        QString name = QStringLiteral("browser"); // names the private profile folder
        bool fileAccess = true;                   // --allow-file-access-from-files
        int width = 1280, height = 800;
    };

    // The chromium program, or empty when it is not installed.
    static QString executable();

    HeadlessChromium();
    ~HeadlessChromium(); // ends the browser by its pid
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    // Starts the browser and connects to its page; false with the reason in error().
    bool start(const Options& options);
    // Loads the URL (or local file) and waits for its load event.
    bool open(const QString& urlOrFile, int timeoutMs = 60000);
    // Evaluates the expression in the top window; promises are awaited. An
    // exception in it lands in error() and gives an undefined value.
    QJsonValue evaluate(const QString& expression, int timeoutMs = 30000);
    // The same in the frame whose URL contains urlPart (frames of other
    // origins included, which the top window's script cannot reach).
    QJsonValue evaluateInFrame(const QString& urlPart, const QString& expression, int timeoutMs = 15000);
    // Polls the expression until it is truthy; false on timeout.
    bool waitFor(const QString& expression, int timeoutMs = 30000);
    // Lets the event loop and the page run for a while.
    void pause(int ms);
    // A real mouse click in the middle of the element that the expression
    // (evaluated in the top window) returns; frames are allowed for.
    bool click(const QString& elementExpression);
    // Saves a PNG of the viewport.
    bool screenshot(const QString& file);

    // Script exceptions and console errors, as "kind: text (url:line)".
    QStringList scriptErrors() const { return m_scriptErrors; }
    // Failed loads and other error entries of the browser log.
    QStringList loadErrors() const { return m_loadErrors; }
    QString error() const { return m_error; }
    qint64 pid() const { return m_pid; }

    // One protocol call; the result object, or empty with error() set.
    QJsonObject call(const QString& method, const QJsonObject& params = {}, int timeoutMs = 30000);

private:
    void onMessage(const QString& text);
    void stop();

    QProcess m_process;
    std::unique_ptr<QWebSocket> m_socket;
    qint64 m_pid = 0;
    int m_nextId = 1;
    QHash<int, QJsonObject> m_replies;
    QHash<QString, int> m_contexts; // frame id -> its page's default execution context
    QStringList m_events; // methods of events seen since the last open
    QStringList m_scriptErrors, m_loadErrors;
    QString m_error, m_profile;
};

} // namespace twtest
