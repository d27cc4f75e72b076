#include "OsdTestServer.h"

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

namespace osdtest {

QStringList Recorded::names() const {
    QStringList n;
    for (const auto& f : fields)
        n << f.first;
    return n;
}

QString Recorded::value(const QString& name) const {
    for (const auto& f : fields)
        if (f.first == name)
            return f.second;
    return QStringLiteral("<missing>");
}

Server::Server(const QJsonObject& replies) {
    const QString d = m_dir.path();
    QProcess ssl;
    ssl.start(QStringLiteral("openssl"),
              {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
               "subjectAltName=IP:127.0.0.1", "-keyout", d + "/key.pem", "-out", d + "/cert.pem"});
    if (!ssl.waitForFinished(30000) || ssl.exitCode() != 0)
        throw std::runtime_error("openssl req failed");
    QFile f(d + "/replies.json");
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(replies).toJson());
    f.close();
    m_proc.start(QStringLiteral("python3"), {QStringLiteral(TW_SOURCE_DIR "/tests/ui/support-desk/osd_server.py"),
                                             d + "/cert.pem", d + "/key.pem", d + "/replies.json", d + "/rec.jsonl"});
    if (!m_proc.waitForReadyRead(15000))
        throw std::runtime_error("server did not start");
    m_port = m_proc.readLine().trimmed().toInt();
}

Server::~Server() {
    m_proc.kill();
    m_proc.waitForFinished(5000);
}

QString Server::scriptsUrl() const { return QStringLiteral("https://127.0.0.1:%1/scripts/").arg(m_port); }
QString Server::certFile() const { return m_dir.path() + "/cert.pem"; }

std::vector<Recorded> Server::requests() const {
    std::vector<Recorded> out;
    QFile f(m_dir.path() + "/rec.jsonl");
    if (!f.open(QIODevice::ReadOnly))
        return out;
    while (!f.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
        Recorded r;
        r.path = o.value("path").toString();
        for (const auto& v : o.value("fields").toArray())
            r.fields.emplace_back(v.toArray().at(0).toString(), v.toArray().at(1).toString());
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace osdtest
