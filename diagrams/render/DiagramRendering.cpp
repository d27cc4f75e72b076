#include "diagrams/render/DiagramRendering.h"

#include "app/ProgramSettings.h"
#include "common/DiagramPages.h"
#include "common/TextCRC.h"
#include "diagrams/render/DiagramLegend.h"
#include "diagrams/render/DiagramPage.h"
#include "diagrams/render/Plotoperator.h"
#include "platform/files/TextFiles.h"
#include "plsql/format/FormatState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tw {

namespace {

TRestyleFlowchartDotFn g_restyle = nullptr;

QString WithExt(const QString& file, const QString& ext)
{
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? file.left(dot) : file) + ext;
}

QString RendererFormat(int formatIndex) { return DiagramImageExt(formatIndex).mid(1); }

// Files made for one rendering, removed when the routine ends (also after an exception).
struct TempFiles {
    QStringList files;
    ~TempFiles()
    {
        for (const QString& f : files)
            QFile::remove(f);
    }
};

// The DOT file the renderer may see: for Visio output a private copy without links.
QString DotForRenderer(const QString& dotFile, int formatIndex, TempFiles& temps)
{
    if (formatIndex != dofVDX || !QFileInfo::exists(dotFile))
        return dotFile;
    QFile in(dotFile);
    if (!in.open(QIODevice::ReadOnly))
        return dotFile;
    const QString text = QString::fromUtf8(in.readAll());
    QTemporaryFile out(QDir::tempPath() + QStringLiteral("/tw_vdx_XXXXXX.dot"));
    out.setAutoRemove(false);
    if (!out.open())
        return dotFile;
    out.write(StripDotLinks(text).toUtf8());
    out.close();
    temps.files << out.fileName();
    return out.fileName();
}

bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

qsizetype SkipQuoted(const QString& t, qsizetype i)
{
    ++i;
    while (i < t.size() && t.at(i) != QLatin1Char('"'))
        i += t.at(i) == QLatin1Char('\\') ? 2 : 1;
    return qMin(i + 1, t.size());
}

qsizetype SkipHtml(const QString& t, qsizetype i)
{
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('<'))
            ++depth;
        else if (t.at(i) == QLatin1Char('>') && --depth == 0)
            return i + 1;
    }
    return i;
}

bool IsLinkAttribute(const QString& name)
{
    const QString n = name.toLower();
    return n.endsWith(QLatin1String("url")) || n.endsWith(QLatin1String("href")) || n.endsWith(QLatin1String("tooltip"));
}

} // namespace

void SetRestyleFlowchartDotHook(TRestyleFlowchartDotFn fn) { g_restyle = fn; }

QString CallTreeLayoutEngine(int ADiagramType)
{
    return ADiagramType == 0 || ADiagramType == 1 ? QStringLiteral("dot") : QStringLiteral("twopi");
}

QString StripDotLinks(const QString& t)
{
    QString out;
    out.reserve(t.size());
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype e = SkipQuoted(t, i);
            out += t.mid(i, e - i);
            i = e;
        } else if (c == QLatin1Char('<')) {
            const qsizetype e = SkipHtml(t, i);
            out += t.mid(i, e - i);
            i = e;
        } else if (c == QLatin1Char('/') && i + 1 < t.size() &&
                   (t.at(i + 1) == QLatin1Char('/') || t.at(i + 1) == QLatin1Char('*'))) {
            const bool line = t.at(i + 1) == QLatin1Char('/');
            qsizetype e = line ? t.indexOf(QLatin1Char('\n'), i) : t.indexOf(QLatin1String("*/"), i + 2);
            e = e < 0 ? t.size() : (line ? e : e + 2);
            out += t.mid(i, e - i);
            i = e;
        } else if (IsIdentStart(c)) {
            qsizetype j = i;
            while (j < t.size() && IsIdentChar(t.at(j)))
                ++j;
            const QString ident = t.mid(i, j - i);
            qsizetype k = j;
            while (k < t.size() && t.at(k).isSpace())
                ++k;
            if (k < t.size() && t.at(k) == QLatin1Char('=') && IsLinkAttribute(ident)) {
                ++k;
                while (k < t.size() && t.at(k).isSpace())
                    ++k;
                if (k < t.size() && t.at(k) == QLatin1Char('"'))
                    k = SkipQuoted(t, k);
                else if (k < t.size() && t.at(k) == QLatin1Char('<'))
                    k = SkipHtml(t, k);
                else
                    while (k < t.size() && !t.at(k).isSpace() && t.at(k) != QLatin1Char(',') &&
                           t.at(k) != QLatin1Char(';') && t.at(k) != QLatin1Char(']'))
                        ++k;
                while (k < t.size() && t.at(k).isSpace() && t.at(k) != QLatin1Char('\n'))
                    ++k;
                if (k < t.size() && (t.at(k) == QLatin1Char(',') || t.at(k) == QLatin1Char(';')))
                    ++k;
                while (k < t.size() && (t.at(k) == QLatin1Char(' ') || t.at(k) == QLatin1Char('\t')))
                    ++k;
                i = k;
            } else {
                out += ident;
                i = j;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

void RepairFlowchartMap(const QString& AMapFile)
{
    if (!QFileInfo::exists(AMapFile))
        return;
    rtl::StringList lines;
    LoadStringsRetrying(lines, AMapFile);
    QString text = lines.text();
    text.remove(QStringLiteral("title=\" \" "));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    rtl::StringList out;
    out.setText(text);
    SaveStringsChecked(out, AMapFile);
}

void RepairSvgTooltips(rtl::StringList& L)
{
    for (int i = 0; i < L.count(); ++i) {
        QString line = L[i];
        const qsizetype t = line.indexOf(QLatin1String("<title>"));
        if (t >= 0) {
            const qsizetype e = line.indexOf(QLatin1String("</title>"), t);
            if (e >= 0) {
                line.remove(t, e + 8 - t);
                L.setStrings(i, line);
            }
            continue;
        }
        const qsizetype a = line.indexOf(QLatin1String("xlink:title"));
        if (a < 0)
            continue;
        const qsizetype q1 = line.indexOf(QLatin1Char('"'), a);
        const qsizetype q2 = q1 < 0 ? -1 : line.indexOf(QLatin1Char('"'), q1 + 1);
        if (q2 < 0)
            continue;
        const QString value = line.mid(q1 + 1, q2 - q1 - 1);
        line.remove(a, q2 + 1 - a);
        L.setStrings(i, line);
        if (!value.trimmed().isEmpty()) {
            L.insert(i + 1, QStringLiteral("<title  style=\"white-space:pre;\"><pre>") + value + QStringLiteral("</pre></title>"));
            ++i;
        }
    }
}

void RepairVisioFonts(rtl::StringList& L)
{
    for (int i = 0; i < L.count(); ++i) {
        const QString line = L[i];
        if (line.startsWith(QLatin1String("<!--<Font>")) && line.endsWith(QLatin1String("</Font>-->")) &&
            line.size() >= 20) {
            L.setStrings(i, line.mid(4, line.size() - 7));
        } else if (line.startsWith(QLatin1String("<!--<FaceNames>")) && line.endsWith(QLatin1String("</FaceNames>-->")) &&
                   line.size() >= 30) {
            const QString uncommented = line.mid(4, line.size() - 7);
            L.remove(i);
            L.insert(qMin(1, L.count()), uncommented);
            break;
        }
    }
}

void ExtractImageMapFromPage(const QString& APageFile, const QString& AMapFile)
{
    if (!QFileInfo::exists(APageFile))
        return;
    rtl::StringList lines;
    LoadStringsRetrying(lines, APageFile);
    const QString text = lines.text();
    const qsizetype a = text.indexOf(QLatin1String("<area "));
    const qsizetype b = text.indexOf(QLatin1String("</map>"));
    if (a < 0 || b < 0 || b <= a)
        return;
    rtl::StringList map;
    map.setText(text.mid(a, b - a));
    if (map.count() > 0)
        SaveStringsChecked(map, AMapFile);
}

void SaveCallTreePreviousVersion(const QString& AImageFile, bool AMove)
{
    const QString tempFolder = CallTreeTempFolder;
    if (tempFolder.isEmpty())
        return;
    const QString page = WithExt(AImageFile, QStringLiteral(".html"));
    const QString target = QDir(tempFolder).filePath(QFileInfo(page).fileName());
    if (!QFileInfo::exists(page) || QFileInfo::exists(target))
        return;
    QDir().mkpath(tempFolder);
    QFile::copy(page, target);
    const QString image = DiagramImagePath(page);
    if (QFileInfo::exists(image)) {
        const QString to = QDir(tempFolder).filePath(QFileInfo(image).fileName());
        QFile::remove(to);
        if (AMove)
            QFile::rename(image, to);
        else
            QFile::copy(image, to);
    }
    const QString legend = LargeImageFileName(page);
    if (QFileInfo::exists(legend)) {
        const QString to = QDir(tempFolder).filePath(QFileInfo(legend).fileName());
        QFile::remove(to);
        QFile::rename(legend, to);
    }
}

void RenderFlowchartFiles(const QString& ADotFile, const QString& ATargetBase, const QString& AObjectName,
                          const QString& AObjectType, int AFormatIndex, uint32_t ACRC, const QString& AProjectName,
                          const QString& AObjectDisplayName, const QString& AAnalysisDate, const QString& AScriptName,
                          const TFlowchartLocalOptions& ASettings, int ASubType, int AExcludedLines, bool ARestyle,
                          bool AWritePage)
{
    TempFiles temps;
    const QString ext = DiagramImageExt(AFormatIndex);
    const QString imageFile = WithExt(ATargetBase, ext);
    const QString mapFile = WithExt(ATargetBase, QStringLiteral(".map"));
    QString dot = ADotFile;
    if (ARestyle && g_restyle) {
        dot = g_restyle(ADotFile, ASettings.LayoutType, ASettings.CodeAbbr, ASettings.LinearOnly, false);
        if (dot != ADotFile)
            temps.files << dot;
    }
    dot = DotForRenderer(dot, AFormatIndex, temps);
    const QString head = DiagramHeadComments(ACRC, imageFile);
    RunDiagramRenderer(QStringLiteral("dot"), RendererFormat(AFormatIndex), dot, imageFile, mapFile);
    RepairFlowchartMap(mapFile);
    if (AFormatIndex == dofSVG && QFileInfo::exists(imageFile)) {
        rtl::StringList svg;
        LoadStringsRetrying(svg, imageFile);
        RepairSvgTooltips(svg);
        QString text = svg.text();
        text.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
        rtl::StringList out;
        out.setText(text);
        SaveStringsChecked(out, imageFile);
    }
    const QString legendFile = LargeImageFileName(imageFile);
    if (AWritePage) {
        SaveDiagramLegendImage(legendFile, CurrentOptions(), 0);
        WriteDiagramHTMLPage(imageFile, mapFile, true, AObjectName + QLatin1Char('\t') + AObjectType, legendFile,
                             AProjectName, AObjectDisplayName, AAnalysisDate, AFormatIndex, ASettings, ASubType,
                             AScriptName, head, AExcludedLines);
    } else if (QFileInfo::exists(mapFile)) {
        QFile::remove(mapFile);
    }
    if (AFormatIndex == dofVDX && QFileInfo::exists(imageFile)) {
        rtl::StringList vdx;
        LoadStringsRetrying(vdx, imageFile);
        RepairVisioFonts(vdx);
        SaveStringsChecked(vdx, imageFile);
    }
}

bool RenderCallTreeFiles(const QString& ADotFile, int AFormatIndex, const QString& ADescription, bool AWritePage,
                         const QString& AProjectName, const QString& AObjectName, const QString& AAnalysisDate,
                         const TCallTreeLocalOptions& ASettings, bool ACheckOnly)
{
    TempFiles temps;
    const QString layout = CallTreeLayoutEngine(CurrentOptions().CALLTREE_DiagramType);
    const QString D = QString(ADotFile).remove(QLatin1Char('"'));
    const QString imageFile = WithExt(D, DiagramImageExt(AFormatIndex));
    const QString mapFile = WithExt(D, QStringLiteral(".map"));
    const QString legendFile = LargeImageFileName(imageFile);
    QString head;
    bool result = false;
    if (AWritePage && QFileInfo::exists(ADotFile)) {
        const uint32_t crc = FileTextCRC(ADotFile);
        head = DiagramHeadComments(crc, imageFile);
        const QString page = WithExt(D, QStringLiteral(".html"));
        // A page whose image is gone is out of date whatever its markers say.
        const bool current = QFileInfo::exists(page) && ReadDiagramDotCRC(page) == qint64(crc) &&
                             DiagramImageFormat(page) == AFormatIndex && QFileInfo::exists(DiagramImagePath(page));
        if (current) {
            ExtractImageMapFromPage(page, mapFile);
            SaveCallTreePreviousVersion(imageFile, false);
            SaveDiagramLegendImage(legendFile, CurrentOptions(), 1);
            if (!ACheckOnly)
                WriteCallTreeHTMLPage(imageFile, mapFile, true, ADescription, legendFile, AProjectName, AObjectName,
                                      AAnalysisDate, D, AFormatIndex, ASettings, head);
            else
                QFile::remove(mapFile);
            QFile::remove(ADotFile);
            return false;
        }
        result = true;
    }
    if (ACheckOnly) {
        QFile::remove(ADotFile);
        return result;
    }
    SaveCallTreePreviousVersion(imageFile, true);
    RunDiagramRenderer(layout, RendererFormat(AFormatIndex), DotForRenderer(D, AFormatIndex, temps), imageFile, mapFile);
    SaveDiagramLegendImage(legendFile, CurrentOptions(), 1);
    if (AWritePage)
        WriteCallTreeHTMLPage(imageFile, mapFile, true, ADescription, legendFile, AProjectName, AObjectName,
                              AAnalysisDate, D, AFormatIndex, ASettings, head);
    return result;
}

void RenderCallTreeImage(const QString& ADotFile, const QString& AImageFile, int AFormatIndex,
                         const QString& ADescription, bool AWritePage, const QString& AProjectName,
                         const QString& AObjectName, const QString& AAnalysisDate,
                         const TCallTreeLocalOptions& ASettings)
{
    TempFiles temps;
    const QString layout = CallTreeLayoutEngine(CurrentOptions().CALLTREE_DiagramType);
    const QString mapFile = WithExt(AImageFile, QStringLiteral(".map"));
    RunDiagramRenderer(layout, RendererFormat(AFormatIndex), DotForRenderer(ADotFile, AFormatIndex, temps),
                       AImageFile, mapFile);
    if (AWritePage) {
        const QString legendFile = LargeImageFileName(AImageFile);
        SaveDiagramLegendImage(legendFile, CurrentOptions(), 1);
        WriteCallTreeHTMLPage(AImageFile, mapFile, true, ADescription, legendFile, AProjectName, AObjectName,
                              AAnalysisDate, ADotFile, AFormatIndex, ASettings, QString());
    } else if (QFileInfo::exists(mapFile)) {
        QFile::remove(mapFile);
    }
}

} // namespace tw
