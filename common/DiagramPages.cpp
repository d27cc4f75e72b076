#include "common/DiagramPages.h"

#include "common/DiagramKeys.h"
#include "common/OwnTextFiles_p.h"
#include "common/TextFields.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

namespace tw {

using namespace ownfiles;

namespace {

const QString kDotCrcOpen = QStringLiteral("<!--DOTCRC//");
const QString kDotCrcClose = QStringLiteral("//ENDOFCRC-->");
const QString kImgFileOpen = QStringLiteral("<!--IMGFILE//");
const QString kImgFileClose = QStringLiteral("//ENDIMGFILE-->");
const QString kImgTypeOpen = QStringLiteral("<!--IMGTYPE//");
const QString kImgTypeClose = QStringLiteral("//ENDIMGTYPE-->");
const QString kProjectOpen = QStringLiteral("<!--PROJECTNAME//");
const QString kProjectClose = QStringLiteral("//PROJECTNAME-->");
const QString kAuthorOpen = QStringLiteral("<!--AUTHOR//");
const QString kAuthorClose = QStringLiteral("//AUTHOR-->");

constexpr qint64 kCrcHead = 200;
constexpr qint64 kMarkerHead = 1000;

// The text between the first opening text and the closing text after it.
bool markerValue(const QString& text, const QString& open, const QString& close, QString& value)
{
    const qsizetype a = text.indexOf(open);
    if (a < 0)
        return false;
    const qsizetype start = a + open.size();
    const qsizetype b = text.indexOf(close, start);
    if (b < 0)
        return false;
    value = text.mid(start, b - start);
    return true;
}

// The report writes "&", "<" and ">" of its name markers as entities.
QString markerText(QString value)
{
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

bool isFile(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

} // namespace

qint64 ReadDiagramDotCRC(const QString& pageFile)
{
    if (!QFileInfo::exists(pageFile))
        return 0;
    try {
        QString value;
        if (!markerValue(DecodeText(ReadHead(pageFile, kCrcHead)), kDotCrcOpen, kDotCrcClose, value))
            return -1;
        qint64 v = 0;
        if (!rtl::TryStrToInt(value, v))
            return -1;
        return qint64(quint32(quint64(v) & 0xFFFFFFFFu));
    } catch (...) {
        return -1;
    }
}

QString ReadDiagramImageName(const QString& pageFile, bool* largeImage)
{
    QString result = ChangeExt(NamePart(pageFile), QStringLiteral(".gif"));
    if (largeImage)
        *largeImage = false;
    if (!QFileInfo::exists(pageFile))
        return result;
    const QString head = DecodeText(ReadHead(pageFile, kMarkerHead));
    QString candidate;
    if (!markerValue(head, kImgFileOpen, kImgFileClose, candidate))
        return result;
    // Only a bare name beside the page: callers delete and copy what it names.
    if (!IsBareFileName(candidate) || !isFile(FolderOf(pageFile) + candidate))
        return result;
    result = candidate;
    if (largeImage) {
        const QString large = UpperCodeUnits(ChangeExt(candidate, QStringLiteral("_l.png")));
        const QString text =
            QFileInfo(pageFile).size() > kMarkerHead ? DecodeText(ReadTail(pageFile, kMarkerHead)) : head;
        *largeImage = UpperCodeUnits(text).contains(large);
    }
    return result;
}

QString DiagramImagePath(const QString& pageFile, bool* largeImage)
{
    return FolderOf(pageFile) + ReadDiagramImageName(pageFile, largeImage);
}

int DiagramImageFormat(const QString& pageFile, bool* largeImage)
{
    const QString ext = UpperCodeUnits(ExtOf(ReadDiagramImageName(pageFile, largeImage)));
    static const QStringList known = {".GIF", ".JPEG", ".PNG", ".SVG", ".VDX"};
    const int i = int(known.indexOf(ext));
    return i < 0 ? 0 : i;
}

QString DiagramImageFileExt(const QString& pageFile)
{
    const QString name = ReadDiagramImageName(pageFile);
    return name.isEmpty() ? QStringLiteral(".gif") : ExtOf(name);
}

int ReadDiagramImageType(const rtl::StringList& page)
{
    QString value;
    if (!markerValue(page.text(), kImgTypeOpen, kImgTypeClose, value))
        return 0;
    qint64 v = 0;
    if (!rtl::TryStrToInt(value, v) || v < INT_MIN || v > INT_MAX)
        return 0;
    return int(v);
}

QString ReadReportProjectName(const QString& pageFile)
{
    try {
        if (!QFileInfo::exists(pageFile))
            return QString();
        QString value;
        markerValue(DecodeText(ReadHead(pageFile, kMarkerHead)), kProjectOpen, kProjectClose, value);
        return markerText(value);
    } catch (...) {
        return QString();
    }
}

QString ReadReportAuthor(const QString& pageFile)
{
    if (!QFileInfo::exists(pageFile))
        return QString();
    rtl::StringList page;
    LoadStringsRetrying(page, pageFile);
    QString value;
    markerValue(page.text(), kAuthorOpen, kAuthorClose, value);
    return markerText(value);
}

QString LargeImageFileName(const QString& fileName)
{
    return FolderOf(fileName) + ChangeExt(NamePart(fileName), QString()) + QStringLiteral("_l.png");
}

void ListCallTreePageFiles(const QString& pageFile, rtl::StringList& files, QString& legendFile, int* formatIndex)
{
    files.clear();
    legendFile.clear();
    if (!QFileInfo::exists(pageFile))
        return;
    rtl::StringList page;
    LoadStringsRetrying(page, pageFile);
    if (formatIndex)
        *formatIndex = ReadDiagramImageType(page);

    const QString folder = FolderOf(pageFile);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    static const QRegularExpression link(QStringLiteral("href=\"javascript(.*)show_call_tree(.*);\">"));
    QString lastLegend;
    auto it = link.globalMatch(page.text());
    while (it.hasNext()) {
        const QString args = it.next().captured(2);
        // show_call_tree(this, 'image', 'caption', 'legend')
        const QString image = GetNonEmptyField(2, args, u",").trimmed();
        const QString linked = image.size() >= 2 ? image.mid(1, image.size() - 2) : QString();
        const QString legend = GetNonEmptyField(4, args, u",").trimmed();
        lastLegend = legend.size() >= 3 ? legend.mid(1, legend.size() - 3) : QString();
        if (!IsBareFileName(linked))
            continue;
        const QString prefix = ChangeExt(linked, QString()) + QLatin1Char('.');
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& n : names)
            if (n.startsWith(prefix))
                files.add(n);
    }
    if (IsBareFileName(lastLegend) && isFile(folder + lastLegend))
        legendFile = lastLegend;
}

void ListDiagramFiles(const QString& pageFile, rtl::StringList& files, bool otherFormats)
{
    QString legend;
    int format = 0;
    ListCallTreePageFiles(pageFile, files, legend, &format);
    if (otherFormats) {
        const QString own = DiagramImageExt(format);
        static const QStringList exts = {".gif", ".jpeg", ".png"};
        for (int i = files.count() - 1; i >= 0; --i) {
            const QString entry = files[i];
            for (const QString& ext : exts)
                if (ext != own)
                    files.add(ChangeExt(entry, ext));
        }
    }
    if (!legend.isEmpty())
        files.add(legend);
}

void ExtractImageMapFile(const QString& sourceFile, const QString& targetFile, const QString& startLine)
{
    rtl::StringList lines;
    LoadStringsRetrying(lines, sourceFile);
    const QString start = startLine.trimmed();
    while (lines.count() > 0 && lines[0].trimmed() != start)
        lines.remove(0);
    if (lines.count() > 0)
        lines.remove(0);
    while (lines.count() > 0 && lines[lines.count() - 1].trimmed() != QLatin1String("</map>"))
        lines.remove(lines.count() - 1);
    if (lines.count() > 0)
        lines.remove(lines.count() - 1);
    SaveLines(lines, targetFile);
}

} // namespace tw
