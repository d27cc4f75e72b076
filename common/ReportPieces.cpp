#include "common/ReportPieces.h"

#include "common/OwnTextFiles_p.h"
#include "common/TextFields.h"
#include "platform/rtl/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace tw {

using namespace ownfiles;

// ---- data file -----------------------------------------------------------------

namespace {

// The unpacked data file: <folder>/<section>/<ident>.
class FolderDataFile : public IDataFileRecords {
public:
    explicit FolderDataFile(const QString& folder) : FFolder(folder) {}

    bool ValueExists(const QString& section, const QString& ident) override
    {
        return !recordPath(section, ident).isEmpty();
    }

    bool ReadRecord(const QString& section, const QString& ident, QByteArray& bytes) override
    {
        const QString path = recordPath(section, ident);
        if (path.isEmpty())
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
        bytes = f.readAll();
        return true;
    }

private:
    // An entry of `dir` named `name` ignoring case; names with folders never match.
    static QString entry(const QDir& dir, const QString& name, QDir::Filters kind)
    {
        if (!IsBareFileName(name))
            return QString();
        for (const QString& n : dir.entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(n);
        return QString();
    }

    QString recordPath(const QString& section, const QString& ident) const
    {
        const QString sec = entry(QDir(FFolder), section, QDir::Dirs);
        return sec.isEmpty() ? QString() : entry(QDir(sec), ident, QDir::Files);
    }

    QString FFolder;
};

class NoReaderDataFile : public IDataFileRecords {
public:
    explicit NoReaderDataFile(const QString& name) : FName(name) {}
    bool ValueExists(const QString&, const QString&) override { fail(); }
    bool ReadRecord(const QString&, const QString&, QByteArray&) override { fail(); }

private:
    [[noreturn]] void fail() const
    {
        throw rtl::Exception(QStringLiteral("No reader is installed for the data file %1.").arg(FName));
    }
    QString FName;
};

std::unique_ptr<IDataFileRecords> defaultOpener(const QString& fileName)
{
    const QFileInfo fi(fileName);
    if (!fi.exists())
        throw rtl::Exception(QStringLiteral("File ") + fileName + QStringLiteral(" not found."));
    if (fi.isDir())
        return std::make_unique<FolderDataFile>(fileName);
    return std::make_unique<NoReaderDataFile>(fileName);
}

QMutex g_dataFileLock;
DataFileOpener g_opener;
QString g_dataFileName;

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool isNameValuePair(const QString& line, QString& name, QString& value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    name = line.left(eq);
    value = line.mid(eq + 1);
    return true;
}

void fillTags(rtl::StringList& lines, const rtl::StringList& pairs, bool commentForm)
{
    QString text = lines.text();
    for (int i = 0; i < pairs.count(); ++i) {
        QString name, value;
        if (!isNameValuePair(pairs[i], name, value))
            continue;
        text.replace(QStringLiteral("<%") + name + QStringLiteral("%>"), value, Qt::CaseInsensitive);
        if (commentForm)
            text.replace(QStringLiteral("<!--") + name + QStringLiteral("-->"), value, Qt::CaseInsensitive);
    }
    lines.setText(text);
}

} // namespace

void setDataFileOpener(DataFileOpener opener)
{
    QMutexLocker lock(&g_dataFileLock);
    g_opener = std::move(opener);
}

void setDataFileName(const QString& fileName)
{
    QMutexLocker lock(&g_dataFileLock);
    g_dataFileName = fileName;
}

QString DataFileName()
{
    {
        QMutexLocker lock(&g_dataFileLock);
        if (!g_dataFileName.isEmpty())
            return g_dataFileName;
    }
    return ChangeExt(QCoreApplication::applicationFilePath(), QStringLiteral(".DTF"));
}

std::unique_ptr<IDataFileRecords> OpenDataFile()
{
    DataFileOpener opener;
    {
        QMutexLocker lock(&g_dataFileLock);
        opener = g_opener;
    }
    const QString name = DataFileName();
    return opener ? opener(name) : defaultOpener(name);
}

void ExtractHTMLReportFiles(const QString& folder, const QStringList& names)
{
    if (!QFileInfo::exists(DataFileName()))
        return;
    std::unique_ptr<IDataFileRecords> df = OpenDataFile();
    QByteArray listBytes;
    if (!df->ReadRecord(QStringLiteral("MAIN"), QStringLiteral("ListFiles"), listBytes))
        return;
    rtl::StringList entries;
    entries.setText(DecodeText(listBytes));
    const QString target = withSlash(folder);
    for (int i = 0; i < entries.count(); ++i) {
        const QString line = entries[i];
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        const QString group = GetWordN(line, 1, QStringLiteral(";")).trimmed();
        const QString name = GetWordN(line, 2, QStringLiteral(";")).trimmed();
        const QString file = NamePart(GetWordN(line, 3, QStringLiteral(";")).trimmed());
        if (UpperCodeUnits(group) != QLatin1String("HTMLREPORT"))
            continue;
        if (!names.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            continue;
        if (!IsBareFileName(file) || !df->ValueExists(group, name))
            continue;
        QByteArray bytes;
        if (df->ReadRecord(group, name, bytes))
            SaveBytes(bytes, target + file);
    }
}

void SaveDataFileStream(const QString& section, const QString& ident, const QString& fileName)
{
    std::unique_ptr<IDataFileRecords> df = OpenDataFile();
    QByteArray bytes;
    df->ReadRecord(section, ident, bytes);
    SaveBytes(bytes, fileName);
}

void AppendDataFileTemplate(const QString& section, const QString& ident, rtl::StringList& target,
                            const rtl::StringList* pairs)
{
    std::unique_ptr<IDataFileRecords> df = OpenDataFile();
    QByteArray bytes;
    if (!df->ReadRecord(section, ident, bytes))
        return;
    rtl::StringList lines;
    lines.setText(DecodeText(bytes));
    if (pairs)
        fillTags(lines, *pairs, true);
    target.addStrings(lines);
}

void FillTemplateTags(rtl::StringList& text, const rtl::StringList& pairs)
{
    fillTags(text, pairs, false);
}

void AppendCRUD2Scripts(rtl::StringList* target)
{
    if (target)
        AppendDataFileTemplate(QStringLiteral("HTMLREPORT"), QStringLiteral("CRUD2_scripts_js"), *target);
}

void WriteReportStyleSheetWith(const QString& folder, const rtl::StringList& pairs)
{
    rtl::StringList css;
    AppendDataFileTemplate(QStringLiteral("HTMLREPORT"), QStringLiteral("trnw_custom"), css, &pairs);
    SaveLines(css, withSlash(folder) + QStringLiteral("trnw.css"));
}

// ---- colours and HTML --------------------------------------------------------

TColor ColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    // The classic light palette, by system colour index, as #RRGGBB.
    static const std::uint32_t palette[] = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000,
        0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000,
        0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF,
        0xF0F0F0};
    const std::uint32_t index = std::uint32_t(color) & 0xFFu;
    const std::uint32_t rgb = index < std::size(palette) ? palette[index] : 0;
    return TColor(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

TColor AverageColor(TColor a, TColor b)
{
    const auto x = std::uint32_t(ColorToRGB(a)), y = std::uint32_t(ColorToRGB(b));
    auto c = [](std::uint32_t v, int shift) { return int((v >> shift) & 0xFF); };
    return RGBColor((c(x, 0) + c(y, 0)) / 2, (c(x, 8) + c(y, 8)) / 2, (c(x, 16) + c(y, 16)) / 2);
}

QString ColorToHex(TColor color)
{
    const std::uint32_t c = std::uint32_t(ColorToRGB(color));
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString QuotedColorHex(TColor color)
{
    return QLatin1Char('"') + ColorToHex(color).toLower() + QLatin1Char('"');
}

QString FontStyleToStyleText(int fontStyle)
{
    QStringList parts;
    if (fontStyle & fsBoldFlag)
        parts << QStringLiteral("font-weight: bold;");
    if (fontStyle & fsItalicFlag)
        parts << QStringLiteral("font-style: italic;");
    return parts.join(QLatin1Char(' '));
}

void MergeStyleAttribute(QString& fragment, const QString& style)
{
    const qsizetype at = UpperCodeUnits(fragment).indexOf(QLatin1String("STYLE="));
    if (at < 0)
        return;
    qsizetype p = at + 6;
    while (p < fragment.size()) {
        const QChar c = fragment.at(p);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('"') && c != QLatin1Char('\''))
            break;
        ++p;
    }
    if (p < fragment.size())
        fragment.insert(p, style + QLatin1Char(';'));
}

QString GetWordN(const QString& text, int n, const QString& delimiters)
{
    QString delims;
    for (QChar c : delimiters)
        if (c.unicode() <= 255)
            delims += c;
    if (n < 1 || delims.isEmpty())
        return n == 1 ? text : QString();
    return GetField(text, n, delims);
}

void AppendReportSelectorHTML(rtl::StringList& target, bool firstSelected, bool withIds,
                              const QString& scriptFunction, const QString& legendCheckBoxId, bool withTable,
                              bool legendChecked)
{
    auto ind = [](int n) { return QString(n, QLatin1Char(' ')); };
    const QString active = QStringLiteral("style=\"color: #92241C\"");
    if (withTable) {
        target.add(ind(10) + QStringLiteral("<td class=\"even_line\" style=\"height: 32px; vertical-align: middle;\">"));
        target.add(ind(12) + QStringLiteral("<table class=\"table_no_border\" width=\"100%\">"));
        target.add(ind(14) + QStringLiteral("<tr>"));
        target.add(ind(16) + QStringLiteral("<td class=\"table_no_border\" style=\"vertical-align: middle;\">"));
    } else {
        target.add(ind(10) + QStringLiteral("<td class=\"even_line\">"));
    }
    QStringList first;
    if (withIds)
        first << QStringLiteral("id=\"selector_single\"");
    if (firstSelected)
        first << active;
    first << QStringLiteral("href=\"javascript:\"") << QStringLiteral("onClick=\"%1(this, true)\"").arg(scriptFunction);
    target.add(ind(12) + QStringLiteral("<a ") + first.join(QLatin1Char(' ')) +
               QStringLiteral(">Show&nbsp;Selected</a>&nbsp;|&nbsp;<a"));
    QStringList second;
    if (withIds)
        second << QStringLiteral("id=\"selector_all\"");
    if (!firstSelected)
        second << active;
    second << QStringLiteral("href=\"javascript:\"") << QStringLiteral("onClick=\"%1(this, false)\"").arg(scriptFunction);
    target.add(ind(12) + second.join(QLatin1Char(' ')) + QStringLiteral(">Show&nbsp;All</a>"));
    if (withTable) {
        target.add(ind(16) + QStringLiteral("</td>"));
        target.add(ind(16) + QStringLiteral("<td class=\"table_no_border\" style=\"text-align: right !important;\">"));
        target.add(ind(18) + QStringLiteral("<label><input type=\"checkbox\"") +
                   (legendChecked ? QStringLiteral(" checked") : QString()) +
                   QStringLiteral(" onclick=\"show_legend_onclick(this);\" id=\"%1\">Show legend</label>").arg(legendCheckBoxId));
        target.add(ind(16) + QStringLiteral("</td>"));
        target.add(ind(14) + QStringLiteral("</tr>"));
        target.add(ind(12) + QStringLiteral("</table>"));
    }
    target.add(ind(10) + QStringLiteral("</td>"));
}

void AppendFixedBottomMenu(rtl::StringList* target)
{
    if (!target)
        return;
    static const char* const lines[] = {
        "<div id=\"fixedbottomdiv\" style=\"",
        "  display: none;",
        "  position: absolute;",
        "  right: 1px; bottom: 1px;",
        "  padding: 5px;",
        "  \">",
        "  <a href=\"#\" title=\"TOP\" target=\"_self\"><img src=\"top.png\" border=\"0\"></a>",
        "</div>",
        "",
        "<script type=\"text/javascript\">",
        "    createFixedBottomMenu();",
        "    fixedBottomMenu.addEvent(window, 'onload', fixedBottomMenu.init);",
        "    fixedBottomMenu.addEvent(window, 'onscroll', fixedBottomMenu.showOnscroll);",
        "</script>",
    };
    for (const char* l : lines)
        target->add(QString::fromLatin1(l));
}

} // namespace tw
