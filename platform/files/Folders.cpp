#include "platform/files/Folders.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

QByteArray enc(const QString& s) { return QFile::encodeName(s); }

bool skippedFolderName(const QString& name)
{
    const QString t = name.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char('.'));
}

// The folder's entries without following links: (name, is a real folder).
QList<QPair<QString, bool>> listEntries(const QString& folder)
{
    QList<QPair<QString, bool>> r;
    DIR* d = ::opendir(enc(folder).constData());
    if (!d)
        return r;
    while (dirent* e = ::readdir(d)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        struct stat st {};
        const bool isDir = ::lstat(enc(folder + QLatin1Char('/') + name).constData(), &st) == 0 && S_ISDIR(st.st_mode);
        r.append({name, isDir});
    }
    ::closedir(d);
    return r;
}

void deleteContents(const QString& folder)
{
    for (const auto& [name, isDir] : listEntries(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (isDir) {
            if (skippedFolderName(name))
                continue;
            deleteContents(path);
            ::rmdir(enc(path).constData());
        } else {
            ::unlink(enc(path).constData());
        }
    }
}

QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

bool DeleteFolderWithContents(const QString& folderIn)
{
    if (folderIn.isEmpty())
        return false;
    QString folder = folderIn;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    struct stat st {};
    if (::lstat(enc(folder).constData(), &st) != 0)
        return true;
    if (!S_ISDIR(st.st_mode)) {
        // A link to a folder goes as a link; its target stays.
        if (S_ISLNK(st.st_mode))
            ::unlink(enc(folder).constData());
        return true;
    }
    deleteContents(folder);
    ::rmdir(enc(folder).constData());
    return true;
}

bool CreateFileExclusive(const QString& path)
{
    const int fd = ::open(enc(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QString RandomTempFileName(const QString& folder, const QString& extension)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        QString name = QStringLiteral("tw_tmp%1").arg(QRandomGenerator::global()->bounded(100000000), 8, 10,
                                                       QLatin1Char('0'));
        if (!extension.isEmpty())
            name += QLatin1Char('.') + extension;
        if (CreateFileExclusive(folder + name))
            return name;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

QString MakeSystemTempFile(const QString& folder, const QString& prefix)
{
    const QString dir = withSlash(folder.isEmpty() ? QDir::tempPath() : folder);
    const QString head = prefix.left(3);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const quint32 n = QRandomGenerator::global()->bounded(0x10000u) + 1;
        const QString path = dir + head + QString::number(n, 16).toUpper() + QStringLiteral(".tmp");
        if (CreateFileExclusive(path))
            return path;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

QString PrivateTempFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString path;
    if (!base.isEmpty() && QDir(base).exists())
        path = base + QStringLiteral("/tarnwell");
    else
        path = QDir::tempPath() + QStringLiteral("/tarnwell-") + QString::number(::getuid());
    const QByteArray p = enc(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return QString();
    if ((st.st_mode & 0077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return QString();
    return path + QLatin1Char('/');
}

void SplitPathParts(const QString& path, QString& folder, QString& name, QString& extension)
{
    folder.clear();
    name.clear();
    extension.clear();
    if (path.isEmpty())
        return;
    static const QRegularExpression withExt(QStringLiteral("^(([\\s\\S]*)[\\\\/])*([\\s\\S]*)\\.([\\s\\S]*)$"));
    static const QRegularExpression plain(QStringLiteral("^(([\\s\\S]*)[\\\\/])*([\\s\\S]*)$"));
    QRegularExpressionMatch m = withExt.match(path);
    if (m.hasMatch()) {
        folder = m.captured(1);
        name = m.captured(3);
        extension = m.captured(4);
        return;
    }
    m = plain.match(path);
    if (m.hasMatch()) {
        folder = m.captured(1);
        name = m.captured(3);
    }
}

QString FilterCharSet(const QString& text, const QByteArray& set, bool keep)
{
    bool member[256] = {};
    for (char c : set)
        member[uchar(c)] = true;
    QString r;
    r.reserve(text.size());
    for (QChar c : text) {
        const bool in = c.unicode() <= 255 && member[c.unicode()];
        if (in == keep)
            r += c;
    }
    return r;
}

int& FileNameCharsRemovedCount()
{
    thread_local int count = 0;
    return count;
}

QString StripInvalidFileNameChars(const QString& text)
{
    static const QByteArray invalid("\n\r\"%*/:<=>?\\|");
    const QString r = FilterCharSet(text, invalid, false);
    if (r != text)
        ++FileNameCharsRemovedCount();
    return r;
}

} // namespace tw
