#include "platform/pty/Pty.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace pty {

PtyProcess::PtyProcess() = default;

PtyProcess::~PtyProcess()
{
    m_notifier.reset();
    if (m_running)
        terminate(200);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyProcess::start(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (m_running) {
        m_error = QStringLiteral("already running");
        return false;
    }
    m_output.clear();
    m_exitCode = -1;
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> args;
    args.push_back(path);
    for (const QString& a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(workingDirectory);

    // The exec error travels back through a close-on-exec pipe.
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios tio {};
    ::cfmakeraw(&tio);
    tio.c_iflag = ICRNL | IXON;
    tio.c_oflag = OPOST | ONLCR;
    tio.c_lflag = ICANON | ISIG; // no echo
    tio.c_cflag = CS8 | CREAD;
    tio.c_cc[VINTR] = 3;
    tio.c_cc[VEOF] = 4;
    tio.c_cc[VMIN] = 1;
    ::cfsetispeed(&tio, B38400);
    ::cfsetospeed(&tio, B38400);
    winsize ws {};
    ws.ws_row = 50;
    ws.ws_col = 200;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, &tio, &ws);
    if (pid < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        return false;
    }
    if (pid == 0) {
        ::close(errPipe[0]);
        if (!dir.isEmpty() && ::chdir(dir.constData()) != 0) {
            const int e = errno;
            (void)!::write(errPipe[1], &e, sizeof e);
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        const int e = errno;
        (void)!::write(errPipe[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(errPipe[1]);
    int childErr = 0;
    ssize_t n;
    do
        n = ::read(errPipe[0], &childErr, sizeof childErr);
    while (n < 0 && errno == EINTR);
    ::close(errPipe[0]);
    m_master = master;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_pid = pid;
    m_running = true;
    if (n == sizeof childErr) {
        m_error = QString::fromLocal8Bit(std::strerror(childErr));
        reap(true);
        return false;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { poll(); });
    return true;
}

bool PtyProcess::isRunning()
{
    if (m_running)
        reap(false);
    return m_running;
}

bool PtyProcess::write(const QByteArray& data)
{
    if (m_master < 0 || !isRunning())
        return false;
    qsizetype done = 0;
    QElapsedTimer t;
    t.start();
    while (done < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (t.elapsed() > 5000)
            return false;
        pollfd p{m_master, POLLOUT, 0};
        ::poll(&p, 1, 50);
        readOnce(0); // keep the child's output flowing
    }
    return true;
}

bool PtyProcess::writeSecret(const QByteArray& data, const QByteArray& hidden)
{
    auto saved = std::move(onInput);
    const bool ok = write(data);
    onInput = std::move(saved);
    if (ok && onInput)
        onInput(hidden);
    return ok;
}

bool PtyProcess::readOnce(int timeoutMs)
{
    if (m_master < 0)
        return false;
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    char buf[4096];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            const QByteArray chunk(buf, n);
            m_output += chunk;
            any = true;
            if (onOutput)
                onOutput(chunk);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: nothing more now; EIO or 0: the child closed its side.
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
            if (m_notifier)
                m_notifier->setEnabled(false);
        }
        break;
    }
    return any;
}

void PtyProcess::poll()
{
    readOnce(0);
    isRunning();
}

bool PtyProcess::waitForOutput(const QByteArray& needle, int timeoutMs, qsizetype from)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (m_output.indexOf(needle, from) >= 0)
            return true;
        const qint64 left = timeoutMs - t.elapsed();
        if (left <= 0)
            return false;
        if (!readOnce(int(qMin<qint64>(left, 50))) && !isRunning()) {
            readOnce(0);
            return m_output.indexOf(needle, from) >= 0;
        }
    }
}

void PtyProcess::reap(bool block)
{
    if (!m_running)
        return;
    int status = 0;
    const pid_t r = ::waitpid(pid_t(m_pid), &status, block ? 0 : WNOHANG);
    if (r == pid_t(m_pid) || (r < 0 && errno == ECHILD)) {
        m_running = false;
        m_exitCode = (r > 0 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
        if (m_notifier)
            m_notifier->setEnabled(false);
        if (onFinished)
            onFinished(m_exitCode);
    }
}

bool PtyProcess::waitForFinished(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (isRunning()) {
        if (t.elapsed() > timeoutMs)
            return false;
        readOnce(20);
    }
    readOnce(0);
    return true;
}

void PtyProcess::terminate(int graceMs)
{
    if (!isRunning())
        return;
    ::kill(pid_t(m_pid), SIGTERM);
    if (!waitForFinished(graceMs)) {
        ::kill(pid_t(m_pid), SIGKILL);
        reap(true);
    }
}

} // namespace pty
