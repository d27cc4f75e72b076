#pragma once
// The loopback support server of these tests: a Python HTTPS server with a
// certificate made here; the client trusts it only through the CA setting.
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace osdtest {

using Fields = std::vector<std::pair<QString, QString>>;

struct Recorded {
    QString path;
    Fields fields;
    QStringList names() const;
    QString value(const QString& name) const;
};

class Server {
public:
    // replies: script name -> replies in turn (the last repeats).
    explicit Server(const QJsonObject& replies);
    ~Server();
    QString scriptsUrl() const;
    QString certFile() const;
    std::vector<Recorded> requests() const;
    int port() const { return m_port; }

private:
    QTemporaryDir m_dir;
    QProcess m_proc;
    int m_port = 0;
};

} // namespace osdtest
