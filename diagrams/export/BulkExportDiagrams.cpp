// One diagram row of the bulk export: the page, image and large image the
// project holds are copied when they exist in the asked format, else the
// diagram is drawn anew from its DOT file (call trees as XML on request).
#include "diagrams/export/BulkExport.h"

#include "app/AppFileRoutines.h"
#include "app/ProgramSettings.h"
#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "common/DisplayFormats.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/calltree/CallTreeXml.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "diagrams/lists/DiagramRows.h"
#include "diagrams/render/DiagramRendering.h"
#include "diagrams/render/Plotoperator.h"
#include "plsql/format/FormatState.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/DateTime.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/DiagramSettings.h"
#include "project/database/SQLiteDB.h"
#include "project/model/MySQLTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

QString WithExtension(const QString& path, const QString& ext)
{
    const QFileInfo fi(path);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + ext;
}

// Replaces every occurrence, ignoring case.
void ReplaceAllCI(QString& text, const QString& what, const QString& with)
{
    if (what.isEmpty())
        return;
    int at = 0;
    while ((at = int(text.indexOf(what, at, Qt::CaseInsensitive))) >= 0) {
        text.replace(at, what.size(), with);
        at += int(with.size());
    }
}

bool CopyReplacing(const QString& source, const QString& target)
{
    try {
        return CopyFileByStreams(source, target);
    } catch (const std::exception&) {
        return false;
    }
}

QString AnalysedText(TMySQLTree* project, int codeId)
{
    rtl::TDateTime when = 0;
    if (!project || !FindItemLastAnalyzedByCodeId(project->TreeView(), codeId, when))
        return QStringLiteral("N\\A");
    QString fmt = GetSettingsDateTimeFormat(true, true, false);
    if (fmt.trimmed().isEmpty())
        fmt = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    return rtl::FormatDateTime(fmt, when);
}

} // namespace

void RemoveImageMap(const QString& pageFile)
{
    rtl::StringList lines;
    try {
        LoadStringsRetrying(lines, pageFile);
    } catch (const std::exception&) {
        return;
    }
    QString text = lines.text();
    const int start = int(text.indexOf(QLatin1String("<map name=\"map1\">")));
    if (start < 0)
        return;
    const int end = int(text.indexOf(QLatin1String("</map>"), start));
    if (end < 0)
        return;
    text.remove(start, end + 6 - start);
    rtl::StringList out;
    out.setText(text);
    SaveStringsChecked(out, pageFile);
}

void RelinkCopiedPage(const QString& copiedPage, const QString& sourcePage)
{
    rtl::StringList lines;
    try {
        LoadStringsRetrying(lines, copiedPage);
    } catch (const std::exception&) {
        return;
    }
    const QString srcBase = QFileInfo(sourcePage).completeBaseName();
    const QString dstBase = QFileInfo(copiedPage).completeBaseName();
    for (int i = 0; i < lines.count(); ++i) {
        QString l = lines[i];
        ReplaceAllCI(l, sourcePage, copiedPage);
        ReplaceAllCI(l, srcBase, dstBase);
        lines.setStrings(i, l);
    }
    SaveStringsChecked(lines, copiedPage);
}

bool TBulkExportRun::MakePage() const
{
    return Settings.MakePage && !(Mode() == BulkExportMode::CallTrees && Settings.DiagramFormat == kDiagramFormatXML);
}

bool TBulkExportRun::ExportDiagram(TBulkExportNode* node, const QString& target, const QString& rel,
                                   const QString& exportName, const QString& strippedExportName)
{
    Q_UNUSED(exportName);
    TDiagramRow* row = node->Row;
    if (!row)
        return false;
    SharedPlotoperator().ResetConsecutiveErrorCount();
    const bool flow = Mode() == BulkExportMode::Flowcharts;
    const int format = Settings.DiagramFormat;
    const QString ext = DiagramExportFormatExt(format);
    const bool vdx = format == kDiagramFormatVDX;
    const bool makePage = MakePage();
    const QString objectName = row->Column(1);
    const QString plainName = row->Kind == drkTable ? StripSchemaTag(objectName) : objectName;

    const QString base = flow ? strippedExportName + UniqueNameSuffix(objectName)
                              : SafeExportPathPart(plainName + UniqueNameSuffix(plainName));
    QString folder = target + QLatin1Char('/') + rel;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString pageTarget = folder + QLatin1Char('/') + base + QStringLiteral(".html");
    const QString imageTarget = folder + QLatin1Char('/') + base + ext;

    const QString diagramFolder = flow ? FlowchartFolder : CallTreeFolder;
    const QString rowPage = QDir(diagramFolder).filePath(row->Column(3));
    const QString dotFile = WithExtension(rowPage, QStringLiteral(".dot"));
    QString projectPage = WithExtension(rowPage, QStringLiteral(".html"));
    if (!flow && !QFileInfo::exists(projectPage)) {
        projectPage = QDir(CallTreeFolder).filePath(DiagramFileKey(objectName) + QStringLiteral(".html"));
        if (!QFileInfo::exists(projectPage))
            projectPage = QDir(CallTreeFolder).filePath(TextToHexCodes(objectName) + QStringLiteral(".html"));
    }

    // The copy path: what the project holds in the asked format.
    if (!row->Column(3).isEmpty() && QFileInfo::exists(projectPage)) {
        bool large = false;
        QString image;
        try {
            image = DiagramImagePath(projectPage, &large);
        } catch (const std::exception&) {
            image.clear();
        }
        const bool htmlEnabled = !(Mode() == BulkExportMode::CallTrees && format == kDiagramFormatXML);
        if (!makePage && htmlEnabled)
            large = false;
        const QString largeImage = WithExtension(image, QStringLiteral("_l.png"));
        if (!image.isEmpty() && QFileInfo::exists(image) && image.endsWith(ext, Qt::CaseInsensitive) &&
            (!large || QFileInfo::exists(largeImage))) {
            QDir().mkpath(folder);
            bool result = false;
            if (makePage && ConfirmOverwrite(pageTarget)) {
                if (CopyReplacing(projectPage, pageTarget)) {
                    RelinkCopiedPage(pageTarget, projectPage);
                    if (!vdx)
                        RemoveImageMap(pageTarget);
                    AddExportedFile(pageTarget);
                }
                if (large) {
                    const QString largeTarget = folder + QLatin1Char('/') + base + QStringLiteral("_l.png");
                    if (ConfirmOverwrite(largeTarget) && CopyReplacing(largeImage, largeTarget))
                        AddExportedFile(largeTarget);
                }
            }
            if (ConfirmOverwrite(imageTarget) && CopyReplacing(image, imageTarget)) {
                AddExportedFile(imageTarget);
                result = true;
            }
            return result;
        }
    }

    // Drawing anew.
    QString drawing;
    TCallTreeLocalOptions ctSettings;
    TFlowchartLocalOptions fcSettings;
    QString metaName, metaType, caption, dateText;
    int subType = 0, excluded = 0;
    TAnalysisDatabase* db = m_project ? m_project->AnalysisDatabase() : nullptr;
    if (!db)
        return false;
    if (!flow) {
        ctSettings.InitFromPreferences(CurrentOptions());
        QString settingsPage = QDir(CallTreeFolder).filePath(DiagramFileKey(objectName) + QStringLiteral(".html"));
        if (!QFileInfo::exists(settingsPage))
            settingsPage = QDir(CallTreeFolder).filePath(TextToHexCodes(objectName) + QStringLiteral(".html"));
        if (QFileInfo::exists(settingsPage))
            ctSettings.LoadFromFile(settingsPage, CurrentOptions());
        const bool includeData = ctSettings.DataFlow || row->Kind == drkTable;
        QStringList excludedObjects;
        if (!ctSettings.ExcludedObjects.isEmpty()) {
            rtl::StringList l;
            l.setCommaText(ctSettings.ExcludedObjects);
            excludedObjects = l.toQStringList();
        }
        if (format != kDiagramFormatXML) {
            bool containsCalls = false;
            try {
                QDir().mkpath(QFileInfo(dotFile).path());
                db->MakeFanInDOTFile2(dotFile, objectName, includeData, ctSettings.IncludeSystemObjects,
                                      int(m_project->ProjectID), row->Column(2).toInt(), row->Kind == drkTable,
                                      ctSettings.CallLevel, QString(),
                                      CallTreeCommentText(),
                                      ctrBoth, excludedObjects, ctSettings.LayoutType, containsCalls);
            } catch (const std::exception&) {
                return false;
            }
            drawing = RestyleFlowchartDot(dotFile, -1, 0, false, vdx);
        }
    } else {
        fcSettings.InitFromPreferences(CurrentOptions());
        TASQLite3Query q(db->_DB,
                         QStringLiteral("SELECT F.META_OBJ_NAME, F.META_OBJ_TYPE, F.PACKAGE_NAME, F.SUBROUTINE_NAME, "
                                        "F.FILE_NAME, F.SUBTYPE, F.EXCLUDED_CODE_LINES, F.CODEID FROM Flowcharts F "
                                        "JOIN FileTree T ON T.rowid = F.CODEID AND T.DELETED = 0 "
                                        "WHERE F.rowid = :ROW_ID"));
        q.ParamInt(QStringLiteral("ROW_ID"), row->Column(4).toLongLong());
        q.Open();
        if (!q.Eof()) {
            metaName = q.FieldText(0);
            metaType = q.FieldText(1);
            caption = DiagramObjectCaption(q.FieldText(2), q.FieldText(3), q.FieldText(1));
            dateText = AnalysedText(m_project, int(q.FieldInt(7)));
            subType = int(q.FieldInt(5));
            excluded = int(q.FieldInt(6));
            const QString settingsFile = QDir(FlowchartFolder).filePath(q.FieldText(4));
            if (QFileInfo::exists(settingsFile))
                fcSettings.LoadFromFile(settingsFile, CurrentOptions());
        }
        drawing = RestyleFlowchartDot(dotFile, fcSettings.LayoutType, fcSettings.CodeAbbr, fcSettings.LinearOnly, vdx);
    }

    bool result = false;
    const bool xml = !flow && format == kDiagramFormatXML;
    if (xml || (!drawing.isEmpty() && QFileInfo::exists(drawing))) {
        QDir().mkpath(folder);
        if (ConfirmOverwrite(imageTarget)) {
            if (!flow) {
                const QString objectId = row->Column(0) + QLatin1Char('\t') + row->Column(1);
                const QString date =
                    row->Kind == drkTable ? QStringLiteral("N\\A") : AnalysedText(m_project, row->Column(2).toInt());
                if (xml) {
                    TCallTreeXmlFileGenerator gen;
                    gen.AnalysisDatabase = db;
                    gen.IncludeCodeId = true;
                    gen.IncludeDatasets = ctSettings.DataFlow || row->Kind == drkTable;
                    gen.IncludeLineNumbers = false;
                    gen.MaxNestingLevel = ctSettings.CallLevel;
                    gen.Relations = ctSettings.Relations;
                    if (gen.Generate(objectId))
                        gen.SaveToFile(imageTarget);
                } else {
                    RenderCallTreeImage(drawing, imageTarget, format, objectId, makePage,
                                        m_project->ProjectDisplayName(), plainName, date, ctSettings);
                }
            } else {
                RenderFlowchartFiles(drawing, imageTarget, metaName, metaType, format, 0,
                                     m_project->ProjectDisplayName(), caption, dateText, strippedExportName,
                                     fcSettings, subType, excluded, false, makePage);
            }
            if (QFileInfo::exists(imageTarget)) {
                AddExportedFile(imageTarget);
                if (makePage) {
                    const QString page = WithExtension(imageTarget, QStringLiteral(".html"));
                    AddExportedFile(page);
                    if (!vdx)
                        RemoveImageMap(page);
                }
                result = true;
            }
            if (!drawing.isEmpty() && drawing != dotFile)
                QFile::remove(drawing);
        }
    }
    return result;
}

} // namespace tw
