#include "diagrams/render/DiagramShareProcs.h"

#include "common/AppMessages.h"
#include "common/Escaping.h"
#include "common/FormatRoutines.h"
#include "common/LangText.h"
#include "platform/rtl/Exception.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace tw::diagsvc {

QString DiagramImageExt(int formatIndex)
{
    static const char* const exts[] = {".gif", ".jpeg", ".png", ".svg", ".vdx", ".xml"};
    if (formatIndex < 0 || formatIndex > 5)
        return QStringLiteral(".png");
    return QString::fromLatin1(exts[formatIndex]);
}

QString LargeImageFileName(const QString& fileName)
{
    const QFileInfo fi(fileName);
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : fileName.left(slash + 1);
    return folder + fi.completeBaseName() + QStringLiteral("_l.png");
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
    const QString s = QString::number(name.size()) + name + extra;
    QByteArray bytes;
    bytes.reserve(s.size());
    for (QChar c : s)
        bytes += c.unicode() < 128 ? char(c.unicode()) : '?';
    const QByteArray d = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    static const int order[16] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};
    QByteArray out(16, 0);
    for (int i = 0; i < 16; ++i)
        out[i] = d.at(order[i]);
    return QString::fromLatin1(out.toHex());
}

QString DiagramFileKey(const QString& name) { return NameHashKey(name, true); }

uint32_t CRC32Buffer(const void* data, std::size_t length)
{
    static uint32_t table[256];
    static const bool ready = [] {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)ready;
    uint32_t crc = 0xFFFFFFFFu;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < length; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t StringsCRC(rtl::StringList& lines, const QString& mask)
{
    if (!mask.isEmpty()) {
        for (int i = lines.count() - 1; i >= 0; --i)
            if (!lines[i].isEmpty() && MatchesWildcard(lines[i], mask, true))
                lines.remove(i);
    }
    QString text;
    for (int i = 0; i < lines.count(); ++i)
        text += lines[i] + QStringLiteral("\r\n");
    QByteArray bytes;
    bytes.resize(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        bytes[2 * i] = char(u & 0xFF);
        bytes[2 * i + 1] = char(u >> 8);
    }
    return CRC32Buffer(bytes.constData(), std::size_t(bytes.size()));
}

uint32_t FileTextCRC(const QString& fileName, const QString& mask)
{
    try {
        rtl::StringList lines;
        LoadStringsRetrying(lines, fileName);
        return StringsCRC(lines, mask);
    } catch (...) {
        return 0;
    }
}

namespace {

QByteArray ReadHead(const QString& file, qint64 bytes, bool tail = false)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\"").arg(file));
    if (tail && f.size() > bytes)
        f.seek(f.size() - bytes);
    return f.read(bytes);
}

QString Between(const QString& text, const QString& open, const QString& close, bool* found)
{
    *found = false;
    const qsizetype a = text.indexOf(open);
    const qsizetype b = text.indexOf(close);
    if (a < 0 || b < 0)
        return {};
    const qsizetype start = a + open.size();
    if (b < start)
        return {};
    *found = true;
    return text.mid(start, b - start);
}

bool IsBareFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

qint64 ReadDiagramDotCRC(const QString& pageFile)
{
    if (!QFileInfo::exists(pageFile))
        return 0;
    try {
        const QString head = QString::fromLatin1(ReadHead(pageFile, 200));
        const qsizetype a = head.indexOf(QLatin1String("<!--DOTCRC//"));
        if (a < 0)
            return -1;
        const qsizetype start = a + 12;
        const qsizetype b = head.indexOf(QLatin1String("//ENDOFCRC-->"), start);
        if (b < 0)
            return -1;
        bool ok = false;
        const qlonglong v = head.mid(start, b - start).toLongLong(&ok);
        if (!ok)
            return -1;
        return qint64(uint32_t(quint64(v) & 0xFFFFFFFFu));
    } catch (...) {
        return -1;
    }
}

QString ReadDiagramImageName(const QString& pageFile, bool* largeImageReferenced)
{
    const QFileInfo page(pageFile);
    QString result = page.completeBaseName() + QStringLiteral(".gif");
    if (largeImageReferenced)
        *largeImageReferenced = false;
    if (!page.exists())
        return result;
    const QString head = QString::fromUtf8(ReadHead(pageFile, 1000));
    bool found = false;
    const QString candidate = Between(head, QStringLiteral("<!--IMGFILE//"), QStringLiteral("//ENDIMGFILE-->"), &found);
    // Only a file beside the page: a path taken from a page is not followed.
    if (!found || !IsBareFileName(candidate) || !QFileInfo::exists(page.absolutePath() + QLatin1Char('/') + candidate))
        return result;
    result = candidate;
    if (largeImageReferenced) {
        const QString large = QFileInfo(candidate).completeBaseName() + QStringLiteral("_l.png");
        const QString tail = QString::fromUtf8(ReadHead(pageFile, 1000, true));
        *largeImageReferenced = tail.toUpper().contains(large.toUpper());
    }
    return result;
}

QString DiagramImagePath(const QString& pageFile, bool* largeImageReferenced)
{
    return QFileInfo(pageFile).absolutePath() + QLatin1Char('/') + ReadDiagramImageName(pageFile, largeImageReferenced);
}

int DiagramImageFormat(const QString& pageFile, bool* largeImageReferenced)
{
    const QString name = ReadDiagramImageName(pageFile, largeImageReferenced);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot).toUpper();
    static const char* const exts[] = {".GIF", ".JPEG", ".PNG", ".SVG", ".VDX"};
    for (int i = 0; i < 5; ++i)
        if (ext == QLatin1String(exts[i]))
            return i;
    return 0;
}

int ReadDiagramImageType(const rtl::StringList& pageLines)
{
    bool found = false;
    const QString v = Between(pageLines.text(), QStringLiteral("<!--IMGTYPE//"), QStringLiteral("//ENDIMGTYPE-->"), &found);
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return found && ok ? n : 0;
}

QString StripNoPackagePrefix(const QString& name)
{
    if (name.startsWith(QLatin1String("NO_PACKAGE.")))
        return name.mid(11);
    if (name.startsWith(QLatin1String("NO_PACKAGE->")))
        return name.mid(12);
    return name;
}

QString FontStyleToStyleText(TFontStyles styles)
{
    QStringList parts;
    if (styles & fsBold)
        parts << QStringLiteral("font-weight: bold;");
    if (styles & fsItalic)
        parts << QStringLiteral("font-style: italic;");
    return parts.join(QLatin1Char(' '));
}

QString ColorToHex(uint32_t color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void LoadStringsRetrying(rtl::StringList& lines, const QString& fileName, bool* hadBom)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    QByteArray data = f.readAll();
    bool bom = false;
    QString text;
    if (data.startsWith("\xEF\xBB\xBF")) {
        bom = true;
        text = QString::fromUtf8(data.mid(3));
    } else if (auto enc = QStringConverter::encodingForData(data); enc && *enc != QStringConverter::Utf8) {
        QStringDecoder dec(*enc);
        text = dec(data);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = QString::fromUtf8(data);
    }
    if (hadBom)
        *hadBom = bom;
    lines.setText(text);
}

void SaveStringsChecked(const rtl::StringList& lines, const QString& fileName, bool withBom)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw rtl::EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    QByteArray data;
    if (withBom)
        data = QByteArray("\xEF\xBB\xBF");
    data += lines.text().toUtf8();
    if (f.write(data) != data.size() || !f.commit())
        throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()));
}

bool SaveStringsWithPromptOwnEnc(const rtl::StringList& lines, const QString& fileName, bool withBom)
{
    for (;;) {
        try {
            SaveStringsChecked(lines, fileName, withBom);
            return true;
        } catch (const rtl::Exception& e) {
            const int r = AppMessageDlg(e.message(), mtError, btnSet(mbRetry) | btnSet(mbIgnore));
            if (r != mrRetry) {
                WriteAppLog(nullptr, e.message(), false);
                return false;
            }
        }
    }
}

namespace {

QString YesNo(bool v) { return v ? QStringLiteral("yes") : QStringLiteral("no"); }
QString Setting(const char* key, const QString& value)
{
    return QStringLiteral("<!--%1=%2-->\r\n").arg(QLatin1String(key), value);
}

} // namespace

QString TFlowchartLocalOptions::ToSettingsText() const
{
    return Setting("ShowHeader", YesNo(ShowHeader)) + Setting("ShowLegend", YesNo(ShowLegend)) +
           Setting("CodeAbbr", QString::number(CodeAbbr)) + Setting("LinearOnly", YesNo(LinearOnly)) +
           Setting("LayoutType", QString::number(LayoutType));
}

QString TCallTreeLocalOptions::ToSettingsText() const
{
    return Setting("ShowHeader", YesNo(ShowHeader)) + Setting("DataFlow", YesNo(DataFlow)) +
           Setting("IncludeSystemObjects", YesNo(IncludeSystemObjects)) + Setting("ShowLegend", YesNo(ShowLegend)) +
           Setting("CallLevel", QString::number(CallLevel)) + Setting("Relations", QString::number(int(Relations))) +
           Setting("ExcludedObjects", HTMLEscape(ExcludedObjects, false)) +
           Setting("LayoutType", QString::number(LayoutType));
}

TDiagramOptionRec& DiagramOptionRec()
{
    static TDiagramOptionRec rec;
    return rec;
}

TDiagramPreferences& DiagramPreferences()
{
    static TDiagramPreferences prefs;
    return prefs;
}

QString& CallTreeFolder()
{
    static QString folder;
    return folder;
}

QString& CallTreeTempFolder()
{
    static QString folder;
    return folder;
}

} // namespace tw::diagsvc
