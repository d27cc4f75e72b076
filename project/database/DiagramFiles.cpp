#include "project/database/DiagramFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace tw::dbdetail {

QString DiagramFileKey(const QString& name)
{
    QString extra;
    bool ascii = true;
    for (QChar c : name) {
        const QChar u = c.toUpper();
        if (u != c)
            extra += u;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            extra += c;
        if (c.unicode() >= 128)
            ascii = false;
    }
    const QString s = QString::number(name.size()) + name + extra;
    const QByteArray bytes = ascii ? s.toLatin1() : s.toUtf8();
    const QByteArray d = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    static const int order[16] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};
    QByteArray reordered(16, 0);
    for (int i = 0; i < 16; ++i)
        reordered[i] = d.at(order[i]);
    return QString::fromLatin1(reordered.toHex());
}

QString ReadDiagramImageName(const QString& pagePath)
{
    const QFileInfo page(pagePath);
    const QString fallback = page.completeBaseName() + QStringLiteral(".gif");
    QFile f(pagePath);
    if (!f.open(QIODevice::ReadOnly))
        return fallback;
    const QString head = QString::fromUtf8(f.read(1000));
    const qsizetype a = head.indexOf(QLatin1String("<!--IMGFILE//"));
    const qsizetype b = head.indexOf(QLatin1String("//ENDIMGFILE-->"));
    if (a < 0 || b < 0)
        return fallback;
    const qsizetype start = a + 13;
    if (b < start)
        return fallback;
    const QString candidate = head.mid(start, b - start);
    // Only a bare file name beside the page; a path from the page is not followed.
    if (candidate.isEmpty() || candidate.contains(QLatin1Char('/')) || candidate.contains(QLatin1Char('\\')) ||
        candidate == QLatin1String("..") || candidate == QLatin1String("."))
        return fallback;
    if (QFileInfo::exists(page.absolutePath() + QLatin1Char('/') + candidate))
        return candidate;
    return fallback;
}

} // namespace tw::dbdetail
