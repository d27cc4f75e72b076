#include "common/DiagramKeys.h"

#include "common/TextUtils.h"

namespace tw {

const QStringList& DiagramFormatExts()
{
    static const QStringList exts = {".gif", ".jpeg", ".png", ".svg", ".vdx", ".xml"};
    return exts;
}

const QStringList& DiagramFormatTitles()
{
    static const QStringList titles = {
        "GIF (Graphics Interchange Format)",
        "JPEG (Joint Photographic Experts Group)",
        "PNG (Portable Network Graphics)",
        "SVG (Scalable Vector Graphics)",
        "VDX (Visio XML Diagram)",
        "XML (eXtensible Markup Language)\t",
    };
    return titles;
}

QString DiagramImageExt(int formatIndex)
{
    const QStringList& exts = DiagramFormatExts();
    if (formatIndex >= 0 && formatIndex < exts.size())
        return exts.at(formatIndex);
    return QStringLiteral(".png");
}

int DefaultDiagramOutput()
{
    return dofSVG;
}

QString NameHashKey(const QString& name, bool markDigits)
{
    QString extra;
    for (QChar c : name) {
        const QChar u = c.toUpper();
        if (u != c)
            extra += u;
        else if (markDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            extra += c;
    }
    // The shared MD5 key routine keeps ASCII texts bit-exact and hashes other
    // texts as UTF-8; the key is its digits in lower case.
    return MD5HexOfText(QString::number(name.size()) + name + extra).toLower();
}

QString DiagramFileKey(const QString& name)
{
    return NameHashKey(name, true);
}

QString TextToHexCodes(const QString& text)
{
    QString r;
    r.reserve(text.size() * 2);
    for (QChar c : text)
        r += QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return r;
}

} // namespace tw
