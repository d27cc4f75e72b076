#include "diagrams/lists/DiagramPageHelpers.h"

#include "diagrams/lists/ValidityMark.h"
#include "app/AppFileRoutines.h"
#include "app/ProgramSettings.h"
#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "common/DisplayFormats.h"
#include "common/HtmlText.h"
#include "common/LangText.h"
#include "diagrams/lists/DiagramRows.h"
#include "diagrams/render/DiagramLegend.h"
#include "diagrams/render/DiagramRendering.h"
#include "plsql/format/FormatState.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/DateTime.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/DiagramSettings.h"
#include "project/model/MySQLTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

namespace tw {

QString GetDiagramValidityMark(TDiagramRow* ARow, const QString& AFolder)
{
    QString mark = ARow->Column(5);
    if (mark == QLatin1String("-")) {
        mark = ReadDiagramValidityMark(QDir(AFolder).filePath(ARow->Column(3)));
        // A plain assignment: the row model sends no change notifications.
        ARow->SetColumn(5, mark);
    }
    return mark;
}

void ExpandCallTreeRow(TMySQLTree* AProject, TDiagramRowTree& ATree, TDiagramRow* ARow, bool& AAllowExpand)
{
    AAllowExpand = true;
    if (!ARow || !ARow->ForceButtons || ARow->HasChildren())
        return;
    if (ARow->Kind != drkStandalone && ARow->Kind != drkPackageMember && ARow->Kind != drkAnonymous)
        return;
    TDiagramRow* refs =
        AddCallTreeDiagramRow(ATree, ARow, ARow->Column(0), ARow->Column(1), ARow->Column(2), drkReferences);
    FillCallTreeReferences(AProject, ATree, refs);
    refs->Expanded = true;
}

bool RedrawFlowchartRow(TMySQLTree* AProject, TDiagramRow* ARow, const TFlowchartLocalOptions& ASettings,
                        QString* AError)
{
    auto fail = [&](const QString& text) {
        if (AError)
            *AError = PickLangText(text);
        return false;
    };
    const QString page = QDir(FlowchartFolder).filePath(ARow->Column(3));
    const QString dot = QFileInfo(page).path() + QLatin1Char('/') + QFileInfo(page).completeBaseName() +
                        QStringLiteral(".dot");
    if (!QFileInfo::exists(dot))
        return fail(QStringLiteral("Diagram source file is missing. Please reanalyze the script/"));
    TASQLite3Query q(AProject->AnalysisDatabase()->_DB,
                     QStringLiteral("SELECT CODEID, META_OBJ_NAME, META_OBJ_TYPE, PACKAGE_NAME, SUBROUTINE_NAME, "
                                    "SUBTYPE, EXCLUDED_CODE_LINES\r\nFROM Flowcharts WHERE rowid = :CUR_ROWID"));
    q.ParamInt(QStringLiteral("CUR_ROWID"), ARow->Column(4).toLongLong());
    q.Open();
    if (q.Eof())
        return fail(QStringLiteral("Unexpected error - no project database row for the diagram/"));
    QString date = PickLangText(QStringLiteral("n/a\tн/д\t"));
    QString path = date;
    if (TSQLItem* item = AProject->IndexOf(int(q.FieldInt(0)), false)) {
        QString fmt = GetSettingsDateTimeFormat(true, true, false);
        if (fmt.trimmed().isEmpty())
            fmt = QStringLiteral("yyyy-mm-dd hh:nn:ss");
        date = rtl::FormatDateTime(fmt, item->LastAnalyzed());
        path = item->ProjectDisplayItemPath();
    }
    RenderFlowchartFiles(dot, page, q.FieldText(1), q.FieldText(2), int(CurrentOptions().DIAGRAM_Output), 0,
                         AProject->ProjectDisplayName(),
                         DiagramObjectCaption(q.FieldText(3), q.FieldText(4), q.FieldText(2)), date, path, ASettings,
                         int(q.FieldInt(5)), int(q.FieldInt(6)), true, true);
    ARow->SetColumn(5, QStringLiteral("-"));
    GetDiagramValidityMark(ARow, FlowchartFolder);
    return true;
}

QString BrowserUrlToFileName(const QString& AUrl)
{
    QString s = QUrl::fromPercentEncoding(AUrl.toUtf8());
    if (s.left(8) == QLatin1String("file:///"))
        s.remove(0, 8);
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const int at = s.toUpper().indexOf(QLatin1String(".HTML#"));
    if (at >= 0)
        s.truncate(at + 5);
    return s;
}

void SaveCRUDPageForExternalView(const QString& ASourcePage, const QString& ATargetPage)
{
    rtl::StringList lines;
    LoadStringsRetrying(lines, ASourcePage);
    QString text = lines.text();
    const int map = text.indexOf(QLatin1String("<map name="));
    if (map >= 0) {
        const int end = text.indexOf(QLatin1String("</map>"), map);
        if (end >= 0)
            text.remove(map, end + 6 - map);
        else
            text = text.left(map) + QStringLiteral("\r</body>\r</html>");
        lines.setText(text);
    }
    const QStringList exceptions = {QStringLiteral("Top..."), QStringLiteral("... go to Matrix 2"),
                                    QStringLiteral("name=\"table2\""), QStringLiteral("name=\"diagram_home\"")};
    const QString sourceDir = QFileInfo(ASourcePage).absolutePath();
    const QString targetDir = QFileInfo(ATargetPage).absolutePath();
    for (int i = 0; i < lines.count(); ++i) {
        QString line = ReplaceHTMLTag(lines[i], QStringLiteral("a"),
                                      QStringLiteral("<span style=\"color: #0000FF; text-decoration: none;\">"),
                                      exceptions);
        line = ReplaceHTMLTag(line, QStringLiteral("/a"), QStringLiteral("</span>"), exceptions);
        lines.setStrings(i, line);
        const int img = line.indexOf(QLatin1String("<img src=\""));
        if (img < 0)
            continue;
        const int from = img + 10;
        const int to = line.indexOf(QLatin1Char('"'), from);
        const QString name = line.mid(from, (to < 0 ? line.size() : to) - from).trimmed();
        // Only bare names beside the page: a page never sends a copy elsewhere.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        const QString source = QDir(sourceDir).filePath(name);
        if (QFileInfo(source).isFile())
            CopyFileByStreams(source, QDir(targetDir).filePath(name));
    }
    SaveStringsChecked(lines, ATargetPage);
}

QString CallTreePageFileName(const QString& AObjectName, int ACodeId)
{
    const QString numbered = NumberedDiagramFileName(AObjectName, ACodeId) + QStringLiteral(".html");
    if (ACodeId == -1 || QFileInfo::exists(QDir(CallTreeFolder).filePath(numbered)))
        return numbered;
    const QString plain = NameHashKey(AObjectName, false) + QStringLiteral(".html");
    return QFileInfo::exists(QDir(CallTreeFolder).filePath(plain)) ? plain : numbered;
}

void CollectSelectedDiagramImages(TDiagramRowTree& ATree, const QString& AFolder, QStringList& AList)
{
    AList.clear();
    for (TDiagramRow* r : ATree.SelectedRows())
        if (r->IsObjectRow())
            AList << DiagramImagePath(QDir(AFolder).filePath(r->Column(3)));
    if (AList.isEmpty() && ATree.Focused && ATree.Focused->IsObjectRow())
        AList << DiagramImagePath(QDir(AFolder).filePath(ATree.Focused->Column(3)));
}

namespace {

// base, base_1, base_2 ...: the first stem for which all three names could be
// created exclusively in the folder.
QString claimStem(const QString& folder, const QString& base, const QStringList& exts)
{
    for (int n = 0; n < 1000; ++n) {
        const QString stem = QDir(folder).filePath(n == 0 ? base : base + QStringLiteral("_%1").arg(n));
        QStringList made;
        for (const QString& e : exts) {
            if (!CreateFileExclusive(stem + e))
                break;
            made << stem + e;
        }
        if (made.size() == exts.size())
            return stem;
        for (const QString& f : std::as_const(made))
            QFile::remove(f);
    }
    return QString();
}

} // namespace

bool ConvertSvgToPng(const QString& ASvgFile, const QString& ATempFolder, QString& APngFile)
{
    // Text in the drawing needs fonts, which exist only in a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString folder = ATempFolder.isEmpty() ? PrivateTempFolder() : ATempFolder;
    if (folder.isEmpty() || !QFileInfo(ASvgFile).isFile())
        return false;
    const QString stem = claimStem(folder, QFileInfo(ASvgFile).completeBaseName(),
                                   {QStringLiteral(".svg"), QStringLiteral(".html"), QStringLiteral(".png")});
    if (stem.isEmpty())
        return false;
    const QString copy = stem + QStringLiteral(".svg"), wrapper = stem + QStringLiteral(".html"),
                  png = stem + QStringLiteral(".png");
    bool ok = false;
    try {
        QFile::remove(copy);
        if (QFile::copy(ASvgFile, copy)) {
            rtl::StringList page;
            page.add(QStringLiteral("<html><head>"));
            page.add(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">"));
            page.add(QStringLiteral("</head><body style=\"overflow:hidden;\">"));
            page.add(QStringLiteral("<img src=\"") + QFileInfo(copy).fileName() + QStringLiteral("\">"));
            page.add(QStringLiteral("</body></html>"));
            SaveStringsChecked(page, wrapper);
            QSvgRenderer renderer(copy);
            const QSize size = renderer.defaultSize();
            if (renderer.isValid() && !size.isEmpty()) {
                QImage image(size, QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                renderer.render(&painter);
                painter.end();
                ok = image.save(png, "PNG");
            }
        }
    } catch (const std::exception&) {
        ok = false;
    }
    QFile::remove(copy);
    QFile::remove(wrapper);
    if (ok)
        APngFile = png;
    else
        QFile::remove(png);
    return ok;
}

QString ExtractFileNameAnySeparator(const QString& APath)
{
    const int at = int(std::max(APath.lastIndexOf(QLatin1Char('/')), APath.lastIndexOf(QLatin1Char('\\'))));
    return at < 0 ? APath : APath.mid(at + 1);
}

QString GetDiagramTmpDisplayPath(const QString& ATmpPath)
{
    const QString path = QDir(ATmpPath).filePath(QStringLiteral("display")) + QLatin1Char('/');
    QDir().mkpath(path);
    return path;
}

void DiagramHeaderStyles(QString& ABuffer)
{
    const TOptionRec& o = CurrentOptions();
    const QString family = QStringLiteral("    font-family   : %1, Verdana, Geneva, Arial, Helvetica, sans-serif;;")
                               .arg(o.DIAGRAMHeader_Font);
    const QStringList lines = {
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("  h2.chdr_caption {"),
        QStringLiteral("    font-size     : %1pt;").arg(o.DIAGRAMHeader_FontSize),
        family,
        QStringLiteral("    margin-bottom : 10px;"),
        QStringLiteral("    color         : black;"),
        QStringLiteral("  }"),
        QStringLiteral("  table.chdr_list {"),
        QStringLiteral("  }"),
        QStringLiteral("  th.chdr_item_name {"),
        QStringLiteral("    font-size     : 9pt;"),
        family,
        QStringLiteral("    text-align    : right;"),
        QStringLiteral("    padding-right : 8px;"),
        QStringLiteral("    font-weight   : bold;"),
        QStringLiteral("  }"),
        QStringLiteral("  td.chdr_item_value {"),
        QStringLiteral("    font-size     : 9pt;"),
        family,
        QStringLiteral("    text-align    : left;"),
        QStringLiteral("  }"),
        QStringLiteral("</style>"),
    };
    for (const QString& l : lines)
        ABuffer += l + QStringLiteral("\r\n");
}

} // namespace tw
