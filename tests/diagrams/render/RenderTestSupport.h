#pragma once
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace rendertest {

inline QString Folder(const QString& sub)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/render/") + sub;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

inline QString Write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
    return path;
}

// A renderer folder holding a copy of the program and the given bridge (none: empty).
inline QString RendererFolder(const QString& sub, const QString& bridge)
{
    const QString dir = Folder(sub);
    QFile::copy(QStringLiteral(TW_PLOTOP_PROGRAM), dir + "/plotop");
    QFile(dir + "/plotop").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!bridge.isEmpty())
        QFile::copy(bridge, dir + "/libdotbridge.so");
    return dir;
}

inline const QByteArray kUrlGraph = "digraph G { a [URL=\"a.html\"]; a -> b }\n";

} // namespace rendertest
