#include "diagrams/render/DiagramPage.h"

#include "app/GlobalsProject.h"
#include "common/AppMessages.h"
#include "common/DiagramObjectNames.h"
#include "common/ReportPieces.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "plsql/format/FormatState.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace tw {

const char* const kProductWebAddress = "https://www.tarnwell.org";
const char* const kVisioViewerDownload = "https://www.microsoft.com/download/details.aspx?id=21701";

namespace {

const QString kFontTail = QStringLiteral("Verdana, Geneva, Arial, Helvetica, sans-serif;");

QString BareName(const QString& path) { return QFileInfo(path).fileName(); }

// The program folder with its trailing delimiter, also before the application object exists.
QString GetProgramFolderForPages()
{
    QString folder = GetProgramFolder();
    if (folder.isEmpty()) {
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        folder = exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath() + QLatin1Char('/');
    }
    return folder;
}

QString PageFileOf(const QString& imageFile)
{
    const QFileInfo fi(imageFile);
    const qsizetype slash = imageFile.lastIndexOf(QLatin1Char('/'));
    return (slash < 0 ? QString() : imageFile.left(slash + 1)) + fi.completeBaseName() + QStringLiteral(".html");
}

QString Blanks(const QString& text) { return QString(text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;")); }

QString CreatedText()
{
    const QString format = GetSettingsDateTimeFormat(true, false, false);
    return Blanks(rtl::FormatDateTime(format, rtl::Now()));
}

bool HeaderShown(bool showHeader, const QString& project, const QString& object, const QString& date)
{
    return showHeader && !project.isEmpty() && !object.isEmpty() && !date.isEmpty();
}

void AddHead(rtl::StringList& L, const QString& pageFile, const QString& headComments, int format,
             const QString& description, const QString* objectName)
{
    L.add(QStringLiteral("<html>\r\n") + headComments + QStringLiteral("<head>\r\n<title>\r\n") +
          HTMLEscape(pageFile));
    L.add(QStringLiteral("</title>"));
    if (format == dofSVG)
        L.add(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">"));
    L.add(QStringLiteral("<meta name=\"GENERATOR\" content=\"Tarnwell - %1\">").arg(QLatin1String(kProductWebAddress)));
    L.add(QStringLiteral("<meta name=\"DESCRIPTION\" content=\"") + HTMLEscape(description) + QStringLiteral("\">"));
    if (objectName)
        L.add(QStringLiteral("<meta name=\"OBJECT_NAME\" content=\"") + HTMLEscape(*objectName) + QStringLiteral("\">"));
    L.add(QStringLiteral("<meta content=\"text/html; charset=") + DiagramPreferences().HTML_MetaCharset +
          QStringLiteral("\" http-equiv=\"content-type\">"));
    L.add(QStringLiteral("</head>"));
    L.add(QStringLiteral("<body>"));
    L.add(QString());
}

void AddSettings(rtl::StringList& L, const QString& settingsText)
{
    L.add(QStringLiteral("<!--generation settings-->"));
    L.add(settingsText);
    L.add(QStringLiteral("<!--end of generation settings-->"));
}

void AddScripts(rtl::StringList& L, bool visio)
{
    if (visio) {
        L.add(QStringLiteral("<script language=\"JavaScript\">"));
        L.add(QStringLiteral("  function onObjectError(){"));
        L.add(QStringLiteral("    document.getElementById('viewer_obj').style.display = 'none';"));
        L.add(QStringLiteral("    document.getElementById('err_msg').style.display = '';"));
        L.add(QStringLiteral("  }"));
        L.add(QStringLiteral("</script>"));
        return;
    }
    L.add(QStringLiteral("<script>"));
    L.add(QStringLiteral("  function img_error(obj, typeImg){"));
    L.add(QStringLiteral("    if ( typeImg == \"SVG\" )"));
    L.add(QStringLiteral("      obj.alt = \"") +
          PickLangText(QStringLiteral("An error occurred on loading a diagram in SVG format. Change the diagram output "
                                      "format at 'Options (main menu) > Code Analyzer Options > Diagram Options > "
                                      "Output Diagram Format' and regenerate this diagram./")) +
          QStringLiteral("\";"));
    L.add(QStringLiteral("    else"));
    L.add(QStringLiteral("      obj.alt = \"") + PickLangText(QStringLiteral("An error occurred on loading a diagram./")) +
          QStringLiteral("\";"));
    L.add(QString());
    L.add(QStringLiteral("    obj.removeAttribute(\"src\");"));
    L.add(QStringLiteral("  }"));
    L.add(QStringLiteral("</script>"));
}

void AddStyle(rtl::StringList& L)
{
    const TOptionRec& o = CurrentOptions();
    const QString size = QStringLiteral("\t font-size: %1pt;").arg(o.DIAGRAMHeader_FontSize);
    const QString style = FontStyleToStyleText(o.DIAGRAMHeader_FontStyle & (fsBold | fsItalic));
    const QString family = QStringLiteral("  font-family: ") + o.DIAGRAMHeader_Font + QStringLiteral(", ") + kFontTail;
    for (const char* s : {"<style type=\"text/css\">", "body, table {", "\tcolor: #000000;", "\tbackground-color: #FFFFFF;",
                          "\tfont-family: Verdana, Geneva, Arial, Helvetica, sans-serif;", "\tfont-size: 8pt;", "}",
                          "th, td {", "\tborder: 0px", "}", "th.title {"})
        L.add(QString::fromLatin1(s));
    L.add(size);
    L.add(style);
    L.add(family);
    L.add(QStringLiteral("  text-align: right;"));
    L.add(QStringLiteral("  padding-right: 8px;"));
    L.add(QStringLiteral("}"));
    L.add(QStringLiteral("td.title {"));
    L.add(size);
    L.add(style);
    L.add(family);
    L.add(QStringLiteral("  text-align: left;"));
    L.add(QStringLiteral("}"));
    L.add(QStringLiteral("</style>"));
}

void AddVisioTableOpen(rtl::StringList& L)
{
    L.add(QString());
    L.add(QStringLiteral("<table border=\"0\" height=\"100%\" width=\"100%\">"));
    L.add(QStringLiteral("<tr>"));
    L.add(QStringLiteral("<td>"));
}

void AddVisioHeaderClose(rtl::StringList& L)
{
    L.add(QString());
    L.add(QStringLiteral("</td>"));
    L.add(QStringLiteral("</tr>"));
    L.add(QStringLiteral("<tr>"));
    L.add(QStringLiteral("<td height=\"100%\" valign=\"top\">"));
    L.add(QString());
}

void AddTitle(rtl::StringList& L, const QString& title)
{
    const TOptionRec& o = CurrentOptions();
    L.add(QStringLiteral("<h2 style=\"font-size: %1pt;font-family: ").arg(o.DIAGRAMHeader_FontSize) +
          o.DIAGRAMHeader_Font + QStringLiteral(", ") + kFontTail + QStringLiteral("\">Tarnwell&nbsp;-&nbsp;") + title +
          QStringLiteral("</h2>"));
}

void AddCell(rtl::StringList& L, const char* th, const QString& td)
{
    L.add(QStringLiteral("    <th class=\"title\">%1</th>").arg(QLatin1String(th)));
    L.add(QStringLiteral("    <td class=\"title\">") + td + QStringLiteral("</td>"));
}

const QString kPadding = QStringLiteral("    <td style=\"padding-right: 40px\">&nbsp;</td>");

void AddDatesRow(rtl::StringList& L, const QString& date)
{
    L.add(QStringLiteral("  <tr>"));
    AddCell(L, "Analyzed:", Blanks(date));
    L.add(kPadding);
    AddCell(L, "Created:", CreatedText());
    L.add(QStringLiteral("  </tr>"));
}

void AddVisioViewer(rtl::StringList& L, const QString& imageFile)
{
    L.add(QStringLiteral("<div id=\"err_msg\" style=\"color: #FF0000; display: none\">Error: Microsoft Visio Viewer is not "
                         "installed.</div>"));
    L.add(QStringLiteral("<object classid=\"clsid:279D6C9A-652E-4833-BEFC-312CA8887857\" id=\"viewer_obj\" width=\"100%\" "
                         "height=\"100%\" codebase=\"%1\" onerror=\"return onObjectError();\">")
              .arg(QLatin1String(kVisioViewerDownload)));
    for (const char* p : {"AlertsEnabled", "ContextMenuEnabled", "GridVisible", "HighQualityRender", "PageVisible",
                          "PropertyDialogEnabled", "ScrollbarsVisible", "ToolbarVisible"})
        L.add(QStringLiteral("  <param name=\"%1\" value=\"1\">").arg(QLatin1String(p)));
    L.add(QStringLiteral("  <param name=\"SRC\" value=\"") + HTMLEscape(BareName(imageFile)) + QStringLiteral("\">"));
    L.add(QStringLiteral("</object>"));
    L.add(QString());
}

QString ImageLine(const QString& imageFile, bool mapPresent)
{
    const QString ext = QFileInfo(imageFile).suffix().toUpper();
    QString line = QStringLiteral("<img src=\"") + HTMLEscape(BareName(imageFile)) +
                   QStringLiteral("\" border=\"0\" alt=\"\" onerror=\"img_error(this, '") + ext + QStringLiteral("');\" ");
    if (mapPresent)
        line += QStringLiteral("usemap=\"#map1\"");
    return line + QStringLiteral(">");
}

QString LegendLine(const QString& src)
{
    return QStringLiteral("<img src=\"") + HTMLEscape(src) + QStringLiteral("\" border=\"0\" alt=\"\"") + QStringLiteral(">");
}

void AddMapBlock(rtl::StringList& L, const rtl::StringList& map)
{
    L.add(QStringLiteral("   <map name=\"map1\">"));
    for (int i = 0; i < map.count(); ++i)
        L.add(UnescapeImageMapTitle(map[i]));
    L.add(QStringLiteral("</map>"));
}

// Pages are UTF-8 with the byte-order mark.
TEncodedStringList MarkedPage(const rtl::StringList& L)
{
    TEncodedStringList page;
    page.assign(L);
    page.setWriteBOM(true);
    return page;
}

// After the Retry/Ignore question an ignored failure is logged and the writer goes on.
void SavePageWithPrompt(const rtl::StringList& L, const QString& pageFile)
{
    try {
        SaveStringsWithPrompt(MarkedPage(L), &TEncoding::UTF8(), pageFile);
    } catch (const rtl::Exception& e) {
        WriteAppLog(nullptr, e.message(), false);
    }
}

// Ten retries 100 ms apart, each logged; then the bare message is logged and the writer goes on.
template <class Fn>
void RetryLogged(Fn&& fn)
{
    for (int retry = 0;; ++retry) {
        try {
            fn();
            return;
        } catch (const rtl::Exception& e) {
            if (retry >= 10) {
                WriteAppLog(nullptr, e.message(), true);
                return;
            }
            WriteAppLog(nullptr, e.message() + QStringLiteral(" - retry will follow"), true);
            QThread::msleep(100);
        }
    }
}

// Head, settings block and scripts; with the header its style, title and the
// first row of its table opened.
void OpenPage(rtl::StringList& L, const QString& pageFile, const QString& headComments, int formatIndex,
              const QString& description, const QString* objectName, const QString& settingsText, bool V, bool H,
              const QString& title)
{
    AddHead(L, pageFile, headComments, formatIndex, description, objectName);
    AddSettings(L, settingsText);
    AddScripts(L, V);
    if (!H)
        return;
    AddStyle(L);
    if (V)
        AddVisioTableOpen(L);
    L.add(QString());
    AddTitle(L, title);
    L.add(QStringLiteral("<table style=\"margin-bottom: 10px;\">"));
    L.add(QStringLiteral("  <tr>"));
}

void CloseHeader(rtl::StringList& L, bool V)
{
    L.add(QStringLiteral("</table>"));
    L.add(QStringLiteral("<hr align=\"left\" width=\"100%\">"));
    if (V)
        AddVisioHeaderClose(L);
}

struct RemoveMapAtEnd {
    QString file;
    ~RemoveMapAtEnd()
    {
        if (!file.isEmpty() && QFileInfo::exists(file))
            QFile::remove(file);
    }
};

} // namespace

QString DiagramHeadComments(uint32_t ACRC, const QString& AImageFile)
{
    return QStringLiteral("<!--DOTCRC//") + QString::number(ACRC) + QStringLiteral("//ENDOFCRC-->\r\n<!--IMGFILE//") +
           BareName(AImageFile) + QStringLiteral("//ENDIMGFILE-->");
}

void WriteDiagramHTMLPage(const QString& AImageFile, const QString& AMapFile, bool AImageMapPresent,
                          const QString& ADescription, const QString& ALegendFile, const QString& AProjectName,
                          const QString& AObjectName, const QString& AAnalysisDate, int AFormatIndex,
                          const TFlowchartLocalOptions& ASettings, int ASubType, const QString& AScriptName,
                          const QString& AHeadComments, int AExcludedLines)
{
    RemoveMapAtEnd cleanup{AMapFile};
    const bool V = AFormatIndex == dofVDX;
    const bool H = HeaderShown(ASettings.ShowHeader, AProjectName, AObjectName, AAnalysisDate);
    const QString pageFile = PageFileOf(AImageFile);
    rtl::StringList L;
    OpenPage(L, pageFile, AHeadComments, AFormatIndex, ADescription, &AObjectName, ASettings.ToSettingsText(), V, H,
             (ASubType == 1 ? QStringLiteral("Pseudocode&nbsp;") : QString()) + QStringLiteral("Flowchart&nbsp;Diagram"));
    if (H) {
        AddCell(L, "Object&nbsp;Name:", HTMLEscape(AObjectName, true));
        L.add(kPadding);
        AddCell(L, "Project&nbsp;Script:", HTMLEscape(AProjectName + AScriptName, true));
        L.add(QStringLiteral("  </tr>"));
        AddDatesRow(L, AAnalysisDate);
        if (AExcludedLines > 0) {
            L.add(QStringLiteral("  <tr>"));
            L.add(QStringLiteral("    <th class=\"title\">Excluded Code Lines:</th>"));
            L.add(QStringLiteral("    <td class=\"title\" colspan=\"4\">%1</td>").arg(AExcludedLines));
            L.add(QStringLiteral("  </tr>"));
        }
        CloseHeader(L, V);
    }
    if (V) {
        AddVisioViewer(L, AImageFile);
        if (H) {
            L.add(QStringLiteral("</td>"));
            L.add(QStringLiteral("</tr>"));
            L.add(QStringLiteral("</table>"));
            L.add(QString());
        }
    } else {
        L.add(ImageLine(AImageFile, AImageMapPresent));
        if (AImageMapPresent) {
            rtl::StringList map;
            if (!AMapFile.isEmpty() && QFileInfo::exists(AMapFile))
                LoadStringsWithPrompt(map, nullptr, AMapFile);
            AddMapBlock(L, map);
        }
    }
    L.add(QStringLiteral("<table> <tr> <td>"));
    L.add(LegendLine(BareName(ALegendFile)));
    L.add(QStringLiteral("</td> </tr> </table>"));
    L.add(QStringLiteral("</body>"));
    L.add(QStringLiteral("</html>"));
    SavePageWithPrompt(L, pageFile);
}

void WriteCallTreeHTMLPage(const QString& AImageFile, const QString& AMapFile, bool AImageMapPresent,
                           const QString& ADescription, const QString& ALegendFile, const QString& AProjectName,
                           const QString& AObjectName, const QString& AAnalysisDate, const QString& ADotFile,
                           int AFormatIndex, const TCallTreeLocalOptions& ASettings, const QString& AHeadComments)
{
    RemoveMapAtEnd cleanup{AMapFile};
    const bool V = AFormatIndex == dofVDX;
    const bool H = HeaderShown(ASettings.ShowHeader, AProjectName, AObjectName, AAnalysisDate);
    const QString pageFile = PageFileOf(AImageFile);
    rtl::StringList L;
    OpenPage(L, pageFile, AHeadComments, AFormatIndex, ADescription, nullptr, ASettings.ToSettingsText(), V, H,
             QStringLiteral("Call&nbsp;Tree&nbsp;Diagram"));
    if (H) {
        AddCell(L, "Project:", HTMLEscape(AProjectName));
        L.add(kPadding);
        AddCell(L, "Call&nbsp;level:", QString::number(ASettings.CallLevel));
        L.add(QStringLiteral("  </tr>"));
        L.add(QStringLiteral("  <tr>"));
        AddCell(L, "Object&nbsp;Name:", HTMLEscape(StripNoPackagePrefix(AObjectName)));
        L.add(kPadding);
        L.add(QStringLiteral("    <th>&nbsp;</th>"));
        L.add(QStringLiteral("    <td>&nbsp;</td>"));
        L.add(QStringLiteral("  </tr>"));
        AddDatesRow(L, AAnalysisDate);
        if (!ASettings.ExcludedObjects.isEmpty()) {
            L.add(QStringLiteral("  <tr>"));
            L.add(QStringLiteral("    <th class=\"title\" style=\"vertical-align: top; \">Excluded&nbsp;Objects:</th>"));
            L.add(QStringLiteral("    <td class=\"title\" style=\"vertical-align: top; \" colspan=\"4\">") +
                  HTMLEscape(QString(ASettings.ExcludedObjects).replace(QLatin1Char(','), QStringLiteral(", "))) +
                  QStringLiteral("</td>"));
            L.add(QStringLiteral("  </tr>"));
        }
        CloseHeader(L, V);
    }
    const TDiagramTruncation t = DiagramTruncationState(ADotFile);
    if (t != TDiagramTruncation::None) {
        L.add(t == TDiagramTruncation::Skipped
                  ? QStringLiteral("<h2 style=\"font-size: 10pt; margin-bottom: 0px;\">Diagram generation was skipped: the "
                                   "number of nodes exceeded the allowed maximum</h2>")
                  : QStringLiteral("<h2 style=\"font-size: 10pt; margin-bottom: 0px;\">Diagram was truncated, the number of "
                                   "nodes exceeded the allowed maximum</h2>"));
        L.add(QStringLiteral("<div style=\"font-size: 7pt;\">This setting can be modified at \"Code Analyzer Options | "
                             "Diagram Options | Call Tree | Call Tree Limitation\"</div>"));
    }
    if (V) {
        AddVisioViewer(L, AImageFile);
    } else {
        L.add(QStringLiteral("<table> <tr> <td>"));
        L.add(ImageLine(AImageFile, AImageMapPresent));
        L.add(QStringLiteral("</td> </tr>"));
    }
    if (AImageMapPresent) {
        rtl::StringList map;
        if (!AMapFile.isEmpty() && QFileInfo::exists(AMapFile))
            RetryLogged([&] { LoadStringsRetrying(map, AMapFile); });
        AddMapBlock(L, map);
    }
    L.add(QString());
    if (ASettings.ShowLegend) {
        L.add(QStringLiteral("<tr> <td>"));
        L.add(QStringLiteral("<table> <tr> <td>"));
        if (!ALegendFile.isEmpty()) {
            L.add(LegendLine(BareName(ALegendFile)));
        } else {
            const QString folder = GetProgramFolderForPages();
            L.add(QStringLiteral("<img src=\" ") + HTMLEscape(folder + QStringLiteral("legend4.gif")) +
                  QStringLiteral("\" border=\"0\" alt=\"\"") + QStringLiteral(">"));
            L.add(QStringLiteral("</td> <td>"));
            L.add(QStringLiteral("<img src=\" ") + HTMLEscape(folder + QStringLiteral("legend3.gif")) +
                  QStringLiteral("\" border=\"0\" alt=\"\"") + QStringLiteral(">"));
        }
        L.add(QStringLiteral("</td> </tr> </table>"));
        L.add(QStringLiteral("</td> </tr>"));
    }
    if (V && H) {
        L.add(QStringLiteral("</td>"));
        L.add(QStringLiteral("</tr>"));
        L.add(QString());
        L.add(QStringLiteral("</table>"));
    } else if (!V) {
        L.add(QStringLiteral("</table>"));
    }
    L.add(QString());
    L.add(QString());
    L.add(QStringLiteral("</body>"));
    L.add(QStringLiteral("</html>"));
    RetryLogged([&] { SaveStringsCheckedEnc(MarkedPage(L), pageFile, &TEncoding::UTF8()); });
}

void DefaultDiagramGenerationSettings(TCRUDLocalOptions& AOptions)
{
    AOptions.ShowLegend = CurrentOptions().CRUD_ShowLegend;
    AOptions.ShowHeader = CurrentOptions().CRUD_ShowHeader;
}

bool ReadDiagramGenerationSettings(const QString& APageFile, TCRUDLocalOptions& AOptions)
{
    DefaultDiagramGenerationSettings(AOptions);
    if (!QFileInfo::exists(APageFile))
        return false;
    rtl::StringList lines;
    LoadStringsRetrying(lines, APageFile);
    bool result = false;
    for (int i = 0; i < lines.count(); ++i) {
        const QString& line = lines[i];
        if (line == QLatin1String("<!--generation settings-->"))
            continue;
        if (line == QLatin1String("<!--end of generation settings-->"))
            break;
        if (!line.startsWith(QLatin1String("<!--")))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            result = false;
            continue;
        }
        const QString key = line.mid(4, eq - 4);
        const QString value = line.mid(eq + 1).chopped(qMin<qsizetype>(3, line.size() - eq - 1));
        if (key == QLatin1String("ShowHeader"))
            AOptions.ShowHeader = value == QLatin1String("yes");
        else if (key == QLatin1String("ShowLegend"))
            AOptions.ShowLegend = value == QLatin1String("yes");
        result = true;
    }
    return result;
}

TDiagramTruncation DiagramTruncationState(const QString& ADotFile)
{
    TDiagramTruncation state = TDiagramTruncation::None;
    QFile f(ADotFile);
    if (ADotFile.isEmpty() || !f.open(QIODevice::ReadOnly))
        return state;
    const QString truncated = QStringLiteral("comment=\"%1\";").arg(QStringLiteral("DIAGRAM TRUNCATED"));
    const QString skipped = QStringLiteral("comment=\"%1\";").arg(QStringLiteral("DIAGRAM DENERATION SKIPPED"));
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            break;
        if (line == truncated)
            state = TDiagramTruncation::Truncated;
        else if (line == skipped)
            state = TDiagramTruncation::Skipped;
    }
    return state;
}

QString UnescapeImageMapTitle(const QString& ALine)
{
    const QString open = QStringLiteral("title=\"");
    const qsizetype at = ALine.indexOf(open);
    if (at < 0)
        return ALine;
    QString out = ALine.left(at + open.size());
    qsizetype i = at + open.size();
    static const QString kEscaped = QStringLiteral("\"&'=[\\]{|}");
    while (i < ALine.size()) {
        const QChar c = ALine.at(i);
        if (c == QLatin1Char('"'))
            break;
        if (c == QLatin1Char('\\') && i + 1 < ALine.size()) {
            const QChar n = ALine.at(i + 1);
            if (kEscaped.contains(n)) {
                out += n;
                i += 2;
                continue;
            }
            if (n == QLatin1Char('n')) {
                out += QStringLiteral("\r\n");
                i += 2;
                continue;
            }
        }
        out += c;
        ++i;
    }
    out += ALine.mid(i);
    return out;
}

TDiagramPreferences& DiagramPreferences()
{
    static TDiagramPreferences prefs;
    return prefs;
}

} // namespace tw
