#include "common/OwnTextFiles_p.h"

#include "platform/registry/AtomicFile.h"
#include "platform/rtl/Exception.h"

#include <QFile>
#include <QStringDecoder>

namespace tw::ownfiles {

namespace {

QFile& openForRead(QFile& f)
{
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(f.fileName(), f.errorString()));
    return f;
}

int lastSeparator(const QString& path)
{
    return int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
}

} // namespace

QByteArray ReadHead(const QString& fileName, qint64 maxBytes)
{
    QFile f(fileName);
    return openForRead(f).read(maxBytes);
}

QByteArray ReadTail(const QString& fileName, qint64 maxBytes)
{
    QFile f(fileName);
    openForRead(f);
    const qint64 size = f.size();
    if (size > maxBytes)
        f.seek(size - maxBytes);
    return f.read(maxBytes);
}

QString DecodeText(const QByteArray& bytes)
{
    const auto enc = QStringConverter::encodingForData(bytes);
    QStringDecoder dec(enc.value_or(QStringConverter::Utf8));
    QString text = dec(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

void SaveBytes(const QByteArray& bytes, const QString& fileName)
{
    QString error;
    if (!reg::writeFileAtomically(fileName, bytes, reg::KeepMode, &error))
        throw rtl::EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, error));
}

void SaveLines(const rtl::StringList& list, const QString& fileName)
{
    SaveBytes(list.text().toUtf8(), fileName);
}

QString FolderOf(const QString& path)
{
    return path.left(lastSeparator(path) + 1);
}

QString NamePart(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString ChangeExt(const QString& path, const QString& ext)
{
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    if (dot <= lastSeparator(path))
        return path + ext;
    return path.left(dot) + ext;
}

QString ExtOf(const QString& path)
{
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    if (dot <= lastSeparator(path))
        return QString();
    return path.mid(dot);
}

bool IsBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace tw::ownfiles
