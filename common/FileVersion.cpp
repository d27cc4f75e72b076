#include "common/FileVersion.h"

#include "TarnwellVersion.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>
#include <unistd.h>

#define TW_STR2(x) #x
#define TW_STR(x) TW_STR2(x)

// The block the running program and every module linking this unit carry.
extern "C" {
__attribute__((used)) extern const char tw_version_info_block[] =
    "\0TWVERSIONINFO\0"
    "FileVersion=" TW_STR(TW_VERSION_MAJOR) "." TW_STR(TW_VERSION_MINOR) "." TW_STR(TW_VERSION_RELEASE) "." TW_STR(
        TW_VERSION_BUILD) "\0"
    "Stage=" TW_VERSION_STAGE "\0"
    "ProductVersion=" TW_STR(TW_VERSION_MAJOR) "." TW_STR(TW_VERSION_MINOR) "\0";
}

namespace tw {

namespace {

// Made at run time, so that the marker's bytes stand in the file only where
// the block itself is.
const QByteArray& marker()
{
    static const QByteArray m = QByteArray("\0TWVERS", 7) + QByteArray("IONINFO\0", 8);
    return m;
}

struct VersionInfo {
    bool found = false;
    QMap<QString, QString> strings;
    quint16 parts[4] = {};
};

bool parseFileVersion(const QString& text, quint16 (&parts)[4])
{
    const QStringList p = text.split(QLatin1Char('.'));
    if (p.isEmpty() || p.size() > 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (i >= p.size()) {
            parts[i] = 0;
            continue;
        }
        bool ok = false;
        const uint v = p[i].toUInt(&ok);
        if (!ok || v > 0xFFFF)
            return false;
        parts[i] = quint16(v);
    }
    return true;
}

VersionInfo readVersionInfo(const QString& fileName)
{
    VersionInfo info;
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly))
        return info;
    const qint64 size = f.size();
    QByteArray bytes;
    if (uchar* map = size > 0 ? f.map(0, size) : nullptr) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(map), size);
        info.strings = ParseVersionBlock(bytes);
    } else {
        info.strings = ParseVersionBlock(f.readAll());
    }
    if (parseFileVersion(info.strings.value(QStringLiteral("FileVersion")), info.parts)) {
        info.found = true;
        return info;
    }
    info.strings.clear();
    // A versioned shared library: its real name carries the numbers.
    static const QRegularExpression soName(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+){0,3})$"));
    const QRegularExpressionMatch m = soName.match(QFileInfo(fileName).canonicalFilePath());
    if (m.hasMatch() && parseFileVersion(m.captured(1), info.parts))
        info.found = true;
    return info;
}

} // namespace

QMap<QString, QString> ParseVersionBlock(const QByteArray& bytes)
{
    for (qsizetype at = bytes.indexOf(marker()); at >= 0; at = bytes.indexOf(marker(), at + 1)) {
        QMap<QString, QString> r;
        qsizetype pos = at + marker().size();
        while (pos < bytes.size()) {
            const qsizetype end = bytes.indexOf('\0', pos);
            if (end < 0 || end == pos || end - pos > 1024)
                break;
            const QString pair = QString::fromUtf8(bytes.mid(pos, end - pos));
            const int eq = pair.indexOf(QLatin1Char('='));
            if (eq <= 0)
                break;
            r.insert(pair.left(eq), pair.mid(eq + 1));
            pos = end + 1;
        }
        if (r.contains(QStringLiteral("FileVersion")))
            return r;
    }
    return {};
}

QByteArray MakeVersionBlock(const QMap<QString, QString>& values)
{
    QByteArray b = marker();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        b += (it.key() + QLatin1Char('=') + it.value()).toUtf8();
        b += '\0';
    }
    b += '\0';
    return b;
}

bool GetFileVersionParts(const QString& fileName, QString& majorMinor, QString& release, QString& build,
                         QString& stage)
{
    const VersionInfo info = readVersionInfo(fileName);
    if (!info.found)
        return false;
    majorMinor = QString::number(info.parts[0]) + QLatin1Char('.') + QString::number(info.parts[1]);
    release = QString::number(info.parts[2]);
    build = QString::number(info.parts[3]);
    const auto it = info.strings.constFind(QStringLiteral("Stage"));
    if (it != info.strings.constEnd() && !it->isEmpty())
        stage = it->toLower();
    return true;
}

QString GetFileVersionString(const QString& fileName, const QString& key)
{
    const VersionInfo info = readVersionInfo(fileName);
    if (!info.found || info.strings.isEmpty())
        return QString();
    const auto it = info.strings.constFind(key);
    if (it != info.strings.constEnd() && !it->isEmpty())
        return it->toLower();
    QString upper = key;
    for (QChar& c : upper)
        c = c.toUpper();
    if (upper != QLatin1String("STAGE"))
        return QString();
    const QString product = info.strings.value(QStringLiteral("ProductVersion"));
    const int blank = product.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : product.mid(blank + 1, 4);
}

QString GetFileStage(const QString& fileName) { return GetFileVersionString(fileName, QStringLiteral("Stage")); }

void GetFileStageFlags(const QString& fileName, bool& isBeta, bool& isReleaseCandidate)
{
    isBeta = false;
    isReleaseCandidate = false;
    const QString stage = GetFileStage(fileName).toLower();
    if (stage.isEmpty())
        return;
    isBeta = stage.contains(QLatin1String("beta"));
    isReleaseCandidate = stage.contains(QLatin1String("rc"));
}

const TEncoding* DetectStreamBOM(QIODevice& stream)
{
    const qint64 pos = stream.pos();
    const TEncoding* result = nullptr;
    if (stream.size() >= 3 && stream.seek(0)) {
        const QByteArray head = stream.read(3);
        if (head.size() == 3) {
            if (head.startsWith(QByteArray("\xEF\xBB\xBF", 3)))
                result = &TEncoding::UTF8();
            else if (head.startsWith(QByteArray("\xFF\xFE", 2)))
                result = &TEncoding::Unicode();
            else if (head.startsWith(QByteArray("\xFE\xFF", 2)))
                result = &TEncoding::BigEndianUnicode();
        }
    }
    stream.seek(pos);
    return result;
}

QString GetExeFileName()
{
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0)
        return QString();
    return QString::fromLocal8Bit(buf, n);
}

QString GetExeDir()
{
    (void)tw_version_info_block[0]; // the block stays in every program that asks for its folder
    return QFileInfo(GetExeFileName()).absolutePath();
}

} // namespace tw
