#include "report/TemplateContent.h"

#include "app/AppFileRoutines.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/ReportPieces.h"
#include "platform/files/TextFiles.h"
#include "report/ReportIndex.h"
#include "report/ReportOptions.h"
#include "report/ReportOptionsTree.h"
#include "report/ReportGenerator.h"
#include "report/ReportToolkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

QString stampText(const QString& stamp)
{
    QString t = stamp.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return QString();
    t.replace(QLatin1Char('~'), QLatin1Char('.'));
    bool ok = false;
    const double days = t.toDouble(&ok);
    return ok ? TProjectReportGenerator::FormatRunDate(days) : QString();
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString ReportTemplateContentTitle(const QString& templateFile)
{
    return QStringLiteral("Tarnwell Report Template Content - [") + QFileInfo(templateFile).completeBaseName() +
           QLatin1Char(']');
}

void WriteReportTemplateContent(const QString& templateFile, const QString& created, const QString& modified,
                                const QString& usedCount, const QString& folder, const QString& pageFile,
                                const rtl::StringList& headLinks)
{
    if (QFileInfo::exists(pageFile))
        QFile::remove(pageFile);
    rtl::StringList p;
    WriteOptionsTreePageHead(p, headLinks, HTMLEscape(ReportTemplateContentTitle(templateFile)), false);
    p.add(QString());
    p.add(QStringLiteral("<table class=\"rep_table table_no_border\" style=\"margin-bottom: 10px; margin-top: 20px;\">"));
    const QFileInfo fi(templateFile);
    const QString rows[][2] = {
        {QStringLiteral("><h1>Report template name: </td>"), HTMLEscape(fi.completeBaseName())},
        {QStringLiteral("><h1>Located in folder: </td>"), HTMLEscape(withSlash(fi.absolutePath()))},
        {QStringLiteral("><h1>Created timestamp: </td>"), stampText(created)},
        {QStringLiteral("><h1>Modified timestamp: </td>"), stampText(modified)},
        {QStringLiteral("><h1>Times used: </td>"), HTMLEscape(usedCount)},
    };
    for (int i = 0; i < 5; ++i) {
        const QString cls = RowClassAttr(i);
        p.add(QStringLiteral("  <tr>"));
        p.add(QStringLiteral("    <td") + cls + rows[i][0]);
        p.add(QStringLiteral("    <td") + cls + QLatin1Char('>') + rows[i][1] + QStringLiteral("</h1></td>"));
        p.add(QStringLiteral("  </tr>"));
    }
    p.add(QStringLiteral("</table>"));
    rtl::StringList tree;
    WriteOptionsTree(&tree, ReportOptions(), nullptr);
    SaveStringsChecked(tree, withSlash(folder) + QStringLiteral("OptionsTree.js"));
    for (const char* l : {"", "<table style=\"width: 100%; margin-bottom: 10px;\">", "  <tr>",
                          "    <td id=\"options_tree_toolbar\"></td>", "  </tr>", "  <tr class=\"rep_table\">",
                          "    <td id=\"options_tree\"></td>", "  </tr>", "</table>", "", "</body>", "</html>"})
        p.add(QLatin1String(l));
    SaveReportPage(p, pageFile);
}

QString PrepareReportTemplateContent(const QString& templateFile, const QString& created, const QString& modified,
                                     const QString& usedCount, const QString& folderIn)
{
    const QString folder = withSlash(folderIn);
    QDir().mkpath(folder);
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir())
            QDir(fi.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(fi.absoluteFilePath());
    }
    WriteReportStyleSheet(folder, CurrentReportPrefs());
    ExtractHTMLReportFiles(folder);
    rtl::StringList links;
    ExtractTreeStoreFiles(folder, &links);
    const QString page = folder + QStringLiteral("Content.html");
    WriteReportTemplateContent(templateFile, created, modified, usedCount, folder, page, links);
    return page;
}

} // namespace tw
