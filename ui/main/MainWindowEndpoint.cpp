#include "ui/main/MainWindowEndpoint.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace tw::ui {

TMainWindowEndpoint::TMainWindowEndpoint(MainWindowBus& bus, QObject* parent) : QObject(parent), FBus(bus) {}

TMainWindowEndpoint::~TMainWindowEndpoint() = default;

QString TMainWindowEndpoint::DefaultName() { return MainWindowEndpointName(); }

QString TMainWindowEndpoint::FullName() const { return FServer ? FServer->fullServerName() : QString(); }

bool TMainWindowEndpoint::Listen(const QString& name)
{
    FServer = new QLocalServer(this);
    // Only this user reaches the window.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(name)) {
        // A name left behind by an instance that ended without closing it.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return false;
        QLocalServer::removeServer(name);
        if (!FServer->listen(name))
            return false;
    }
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = FServer->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, s, [this, s] {
                while (s->canReadLine()) {
                    bool ok = false;
                    const int number = QString::fromLatin1(s->readLine().trimmed()).toInt(&ok, 0);
                    qintptr answer = 0;
                    // Another instance may only ask whether the window lives.
                    if (ok && (number == int(TMainMessage::CodeInsightRequest) || number == int(TMainMessage::AliveProbe)))
                        answer = FBus.send(TMainMessage(number));
                    s->write(QByteArray::number(qlonglong(answer)) + '\n');
                }
            });
        }
    });
    return true;
}

} // namespace tw::ui
