#include "platform/power/KeepAwake.h"

#include <unistd.h>

#ifdef TW_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#endif

namespace tw {

bool TKeepAwake::Acquire(const QString& AWhy)
{
    Release();
#ifdef TW_HAVE_QTDBUS
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface logind(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), bus);
    if (!logind.isValid())
        return false;
    const QDBusReply<QDBusUnixFileDescriptor> r =
        logind.call(QStringLiteral("Inhibit"), QStringLiteral("sleep:idle"), QStringLiteral("Tarnwell"), AWhy,
                    QStringLiteral("block"));
    if (!r.isValid() || !r.value().isValid())
        return false;
    // The reply's descriptor closes with it: keep a copy of our own.
    FFd = ::dup(r.value().fileDescriptor());
    return FFd >= 0;
#else
    (void)AWhy;
    return false;
#endif
}

void TKeepAwake::Release()
{
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
}

} // namespace tw
