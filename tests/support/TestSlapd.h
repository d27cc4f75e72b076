#pragma once
// slapd of the tests on 127.0.0.1: a private config, an mdb database loaded
// with the directory of the LDAP tests and our Oracle naming schema.
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace twtest {

inline int freeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

inline bool loopbackAccepts(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

class TestSlapd {
public:
    QProcess* process = nullptr;
    int port = 0;
    QString failure; // empty once it listens

    // Starts it in the scratch folder `name`.
    void start(const QString& name)
    {
        const QString dir = scratchDir() + QLatin1Char('/') + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir + QStringLiteral("/db"));
        const QString conf = dir + QStringLiteral("/slapd.conf");
        writeFile(conf, QStringLiteral("include /etc/ldap/schema/core.schema\n"
                                       "include %1\n"
                                       "pidfile %2/slapd.pid\n"
                                       "modulepath /usr/lib/ldap\n"
                                       "moduleload back_mdb\n"
                                       "database mdb\n"
                                       "maxsize 10485760\n"
                                       "suffix \"dc=example,dc=test\"\n"
                                       "rootdn \"cn=admin,dc=example,dc=test\"\n"
                                       "directory %2/db\n"
                                       "access to * by * read\n")
                            .arg(fixture(QStringLiteral("oracle/ldap/fixtures/oracle-naming.schema")), dir)
                            .toUtf8());
        QProcess add;
        add.start(QStringLiteral("/usr/sbin/slapadd"),
                  {"-f", conf, "-l", fixture(QStringLiteral("oracle/ldap/fixtures/directory.ldif"))});
        if (!add.waitForFinished(30000) || add.exitCode() != 0) {
            failure = "slapadd failed: " + QString::fromLocal8Bit(add.readAllStandardError());
            return;
        }
        port = freeLoopbackPort();
        process = new QProcess;
        process->start(QStringLiteral("/usr/sbin/slapd"),
                       {"-f", conf, "-h", QStringLiteral("ldap://127.0.0.1:%1/").arg(port), "-d", "0"});
        if (!process->waitForStarted(10000)) {
            failure = "slapd does not start";
            return;
        }
        QElapsedTimer t;
        t.start();
        while (!loopbackAccepts(port) && t.elapsed() < 15000)
            QThread::msleep(50);
        if (!loopbackAccepts(port))
            failure = "slapd does not listen: " + QString::fromLocal8Bit(process->readAllStandardError());
    }

    void stop()
    {
        if (!process)
            return;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(2000);
        delete process;
        process = nullptr;
    }

    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
};

} // namespace twtest
