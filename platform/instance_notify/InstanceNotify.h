#pragma once
// Messages between windows of running instances of the program: each window
// that wants them binds a datagram socket in the per-user runtime folder,
// named after its class; a sender posts one small datagram to every socket of
// a class. Delivery is posted: the handler runs from the receiver's event loop.
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace tw {

// The folder of the window sockets (created 0700 on first use); empty when
// it exists but is not the user's own folder.
QString InstanceWindowFolder();
// For tests: another folder (empty: the per-user runtime folder again).
void SetInstanceWindowFolder(const QString& folder);

class TInstanceWindow : public QObject {
public:
    using Handler = std::function<void(quint32 msg, qint64 wParam, qint64 lParam)>;
    TInstanceWindow(const QString& className, Handler handler, QObject* parent = nullptr);
    ~TInstanceWindow() override;
    TInstanceWindow(const TInstanceWindow&) = delete;
    TInstanceWindow& operator=(const TInstanceWindow&) = delete;

    bool IsListening() const { return m_fd >= 0; }
    // The socket's file name, which identifies this window to the sender.
    QString Name() const { return m_name; }

private:
    void readPending();

    Handler m_handler;
    QString m_name, m_path;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

// Posts the message to every window of the class but the one named except;
// returns how many took it. Sockets left by ended processes are removed.
int PostToInstanceWindows(const QString& className, quint32 msg, qint64 wParam, qint64 lParam,
                          const QString& except = {});

} // namespace tw
