#pragma once
// A child program on a pseudo terminal we own: started with forkpty and an
// argument vector (no shell), its terminal output read from the master side
// and our input written to it. Echo is off, so what we type (a password
// answer included) never comes back as output; callers show their own input.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace pty {

class PtyProcess {
public:
    PtyProcess();
    ~PtyProcess(); // ends a child still running
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    // Output as it arrives (with an event loop running, or inside the waits).
    std::function<void(const QByteArray&)> onOutput;
    // Every chunk written to the child, secrets replaced by `hidden`.
    std::function<void(const QByteArray&)> onInput;
    std::function<void(int exitCode)> onFinished;

    // argv[0] is `program`; false with errorString() when it cannot start.
    bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory = {});
    QString errorString() const { return m_error; }
    qint64 pid() const { return m_pid; }
    bool isRunning();

    bool write(const QByteArray& data);
    // Writes a secret; onInput gets `hidden` instead.
    bool writeSecret(const QByteArray& data, const QByteArray& hidden = QByteArrayLiteral("********\n"));

    // All output read so far.
    const QByteArray& output() const { return m_output; }
    // Reads what is there without blocking.
    void poll();
    // Waits until the output read since `from` holds `needle`; false on time-out or exit.
    bool waitForOutput(const QByteArray& needle, int timeoutMs, qsizetype from = 0);
    bool waitForFinished(int timeoutMs);
    int exitCode() const { return m_exitCode; }
    // SIGTERM, then SIGKILL after `graceMs`.
    void terminate(int graceMs = 1000);

private:
    bool readOnce(int timeoutMs);
    void reap(bool block);

    int m_master = -1;
    qint64 m_pid = 0;
    bool m_running = false;
    int m_exitCode = -1;
    QString m_error;
    QByteArray m_output;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace pty
