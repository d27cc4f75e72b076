#include "diagrams/lists/ValidityMark.h"

#include <QFile>

namespace tw {

QString ReadDiagramValidityMark(const QString& APageFile)
{
    QFile f(APageFile);
    if (!f.exists())
        return QStringLiteral("F");
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("V");
    return f.readAll().contains("id=\"invalid-mark\"") ? QStringLiteral("I") : QStringLiteral("V");
}

QString StripPackagePrefix(const QString& APackage, const QString& ANode)
{
    const QString up = ANode.toUpper();
    const QString pkg = APackage.toUpper();
    for (const QString& sep : {QStringLiteral("."), QStringLiteral("->"), QStringLiteral(" \\ ")})
        if (up.startsWith(pkg + sep))
            return ANode.mid(pkg.size() + sep.size());
    return ANode;
}

} // namespace tw
