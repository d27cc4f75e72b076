#include "platform/system/OSVersion.h"

#include <QFile>
#include <QHash>

#include <sys/utsname.h>

namespace tw::platform {

namespace {
// KEY=value lines; values may be quoted with " or ' and use \ escapes.
QHash<QString, QString> readOsRelease(const QString& fileName)
{
    QHash<QString, QString> values;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        QString value = line.mid(eq + 1);
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front()) {
            value = value.mid(1, value.size() - 2);
            QString unescaped;
            for (int i = 0; i < value.size(); ++i) {
                if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
                    ++i;
                unescaped += value.at(i);
            }
            value = unescaped;
        }
        values.insert(line.left(eq), value);
    }
    return values;
}
} // namespace

bool GetOSVersionInfo(QString& name, QString& version, QString& servicePack, const QString& osReleaseFile)
{
    const QHash<QString, QString> release = readOsRelease(osReleaseFile);
    QString distribution = release.value(QStringLiteral("PRETTY_NAME"));
    if (distribution.isEmpty())
        distribution = (release.value(QStringLiteral("NAME")) + QLatin1Char(' ') +
                        release.value(QStringLiteral("VERSION"))).trimmed();
    struct utsname u {};
    const bool haveUname = ::uname(&u) == 0;
    if (distribution.isEmpty() && !haveUname)
        return false;
    if (distribution.isEmpty())
        distribution = haveUname ? QString::fromUtf8(u.sysname) : QStringLiteral("Linux");
    name = distribution + (sizeof(void*) == 8 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit"));
    version = haveUname ? QString::fromUtf8(u.sysname) + QLatin1Char(' ') + QString::fromUtf8(u.release) : QString();
    servicePack = haveUname ? QString::fromUtf8(u.machine) : QString();
    return true;
}

QString GetOSVersionText(const QString& osReleaseFile)
{
    QString name, version, servicePack;
    if (!GetOSVersionInfo(name, version, servicePack, osReleaseFile))
        return QStringLiteral("OS version unknown");
    const bool v = !version.trimmed().isEmpty();
    const bool sp = !servicePack.trimmed().isEmpty();
    if (!v && !sp)
        return name;
    const QString detail = v && sp ? version + QLatin1Char(' ') + servicePack : (v ? version : servicePack);
    return QStringLiteral("%1 (%2)").arg(name, detail);
}

} // namespace tw::platform
