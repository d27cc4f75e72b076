#pragma once
// The window's answer to other instances of the program: a per-user local
// socket where a line with a message number ("0x5A1") gets the window's
// answer back as a decimal line. Only the probes are served there.
#include "ui/main/model/MainWindowBus.h"

#include <QObject>
#include <QString>

class QLocalServer;

namespace tw::ui {

class TMainWindowEndpoint : public QObject {
public:
    explicit TMainWindowEndpoint(MainWindowBus& bus, QObject* parent = nullptr);
    ~TMainWindowEndpoint() override;
    // The per-user endpoint name; false when it could not be taken.
    bool Listen(const QString& name = DefaultName());
    static QString DefaultName();
    QString FullName() const;

private:
    MainWindowBus& FBus;
    QLocalServer* FServer = nullptr;
};

} // namespace tw::ui
