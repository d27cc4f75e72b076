// The four diagram passes of a run: CRUD1 and CRUD2 matrices, flowcharts and
// call trees, each making or validating the pages of the selected scripts.
#include "analysisrun/AnalysisRun.h"
#include "analysisrun/DiagramMarks.h"

#include "app/AppFileRoutines.h"
#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "common/DisplayFormats.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "common/TextCRC.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/crud/CRUDGenerator.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "diagrams/render/DiagramLegend.h"
#include "diagrams/render/DiagramPage.h"
#include "diagrams/render/DiagramPostProcess.h"
#include "diagrams/render/DiagramRendering.h"
#include "diagrams/render/Plotoperator.h"
#include "platform/rtl/Format.h"
#include "plsql/tree/TreeState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QThread>
#include <algorithm>

namespace tw {

namespace {

const QString kLine52 = QString(52, u'=');
const QString kCRUD1Mask = QStringLiteral("    <td class=\"chdr_item_value\">*");

// The name for display: "SCHEMA:<DEFAULT>." and then "SCHEMA:" removed once each.
QString StripSchemaPrefixes(const QString& AName)
{
    QString s = AName;
    if (const int i = s.indexOf(QStringLiteral("SCHEMA:<DEFAULT>.")); i >= 0)
        s.remove(i, 17);
    if (const int i = s.indexOf(QStringLiteral("SCHEMA:")); i >= 0)
        s.remove(i, 7);
    return s;
}

bool isScriptType(TSQLItemType t) { return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger; }

bool allowedStatus(const TProjectTreeItem* n)
{
    const TSQLItemStatus s = GetItemCodeStatus(n);
    return s != isError && s != isSkipped && s != isPreprocessorError;
}

QString withExt(const QString& file, const QString& ext)
{
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? file.left(dot) : file) + ext;
}

void removeIfExists(const QString& f)
{
    if (QFileInfo::exists(f))
        QFile::remove(f);
}

// The pass's options profile is the one the renderer and page writers read.
class TCurrentOptionsScope {
public:
    explicit TCurrentOptionsScope(TOptionRec& AOptions) : FState(TreeState()), FOld(FState.CurrentOptions)
    {
        FState.CurrentOptions = &AOptions;
    }
    ~TCurrentOptionsScope() { FState.CurrentOptions = FOld; }

private:
    TParseTreeState& FState;
    TOptionRec* FOld;
};

void visit(TProjectTreeItem* ANode, QList<TProjectTreeItem*>& AOut)
{
    AOut << ANode;
    for (int i = 0; i < ANode->Count(); ++i)
        visit(ANode->Child(i), AOut);
}

} // namespace

QList<TProjectTreeItem*> TAnalysisRun::TreeOrder() const
{
    QList<TProjectTreeItem*> out;
    if (FTreeView)
        for (int i = 0; i < FTreeView->TopCount(); ++i)
            visit(FTreeView->Top(i), out);
    return out;
}

bool TAnalysisRun::IsEligible(const TProjectTreeItem* ANode) const
{
    if (!TProjectAnalyzer::IsSelectedScript(ANode))
        return false;
    for (const TProjectTreeItem* p = ANode; p; p = p->Parent())
        if (p->Hidden)
            return false;
    return allowedStatus(ANode);
}

QString TAnalysisRun::ProjectDisplayName() const
{
    return FMySQLTree ? FMySQLTree->ProjectDisplayName() : QString();
}

QString TAnalysisRun::AnalysisDateText(rtl::TDateTime ADate) const
{
    QString fmt = GetSettingsDateTimeFormat(true, true, false);
    if (fmt.trimmed().isEmpty())
        fmt = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    return rtl::FormatDateTime(fmt, ADate);
}

void TAnalysisRun::RendererCheck(const QString& AFailureText)
{
    if (SharedPlotoperator().LastGeneratingResult())
        return;
    WriteAppLogClass(QStringLiteral("TAnalysisRun"), AFailureText, false);
    CheckRendererFaults();
}

void TAnalysisRun::CheckRendererFaults()
{
    TPlotoperator& p = SharedPlotoperator();
    if (p.LastGeneratingResult() || p.ConsecutiveErrorCount() <= 5)
        return;
    FView->RowStateError(0);
    for (TDiagramKind k : {dkCRUD1, dkCRUD2, dkFlowchart, dkCallTree})
        if (IsGenerated(k) && RowOfKind(k) >= FCurrentRow)
            FView->RowStateError(RowOfKind(k));
    AbortProcess();
    const QString msg = PickLangText(QStringLiteral(
        "<html><p>Consecutive general faults of the <font nowrap=\"yes\">Tarnwell</font> graphic engine have been "
        "detected. The diagram generation process has been interrupted.</p><p>Please try to reduce the specified "
        "maximum of Flowchart blocks/Call Tree diagram nodes at \"Options | Code Analyzer Options | Diagram Options | "
        "Flowchart/Call Tree | Flowchart Limitation/Call Tree Limitation\", restart <font nowrap=\"yes\">Tarnwell</font> "
        "and analyze the project again.</p>\t<html>Возникли последовательные сбои графического модуля Tarnwell. Процесс "
        "создания диаграмм был прерван.<br><br>Пожалуйста попробуйте уменьшить количество блоков опций \"Ограничения "
        "дерева вызовов\" и \"Ограничения блок-схем\" на страницах \"Опции анализатора кода | Опции диаграмм | "
        "Блок-схема/Дерево вызовов\", перезапустите Tarnwell и проанализируйте проект снова.\t"));
    WriteAppLogClass(QStringLiteral("TAnalysisRun"), msg, false);
    ShowMessage(msg);
}

void TAnalysisRun::ValidateCRUDMatrixFile(TSQLItem* AItem, const rtl::StringList& ALines, const QString& AFileName)
{
    if (!QFileInfo::exists(AFileName))
        return;
    rtl::StringList copy = ALines;
    const bool equal = StringsCRC(copy, kCRUD1Mask) == FileTextCRC(AFileName, kCRUD1Mask);
    if (equal) {
        if (AItem) {
            AItem->SetCRUDGenerated(true);
            AItem->SetCRUDHaveInvalid(false);
        }
        return;
    }
    const bool mark = FSettings.Validate[dkCRUD1] == dvValidateAndMark;
    if (AItem) {
        AItem->SetCRUDHaveInvalid(mark);
        AItem->SetCRUDGenerated(mark);
    }
    if (mark) {
        MarkDiagramFileInvalid(AFileName);
        Log(QStringLiteral("Marked as INVALID"));
    } else {
        QFile::remove(AFileName);
        Log(QStringLiteral("Removed"));
    }
}

// ---- CRUD1 ----------------------------------------------------------------------------

void TAnalysisRun::GenerateCRUD()
{
    TCurrentOptionsScope scope(*FOptions);
    TAnalysisDatabase* db = FMySQLTree->AnalysisDatabase();
    db->StmtsCacheFlush();
    const bool make = IsGenerated(dkCRUD1);
    FView->SetCurrentProcess(PickLangText(QStringLiteral("Current script:/Текущий скрипт:/")));
    FView->UpdateCommonProgressBar(FOK_CRUD);
    Log(QStringLiteral("CRUD generation started\r\n") + kLine52);
    QDir().mkpath(CRUDFolder);
    rtl::StringList lines;
    for (TProjectTreeItem* node : TreeOrder()) {
        CheckProcessPaused(QStringLiteral("CRUD generation"));
        if (FBroken)
            break;
        if (!IsEligible(node))
            continue;
        TSQLItem* item = node->Data();
        lines.clear();
        FView->SetCurrentScript(item->ProjectDisplayItemPath());
        FView->UpdateElapsedTime();
        Log(QStringLiteral("Generating CRUD for: ") + item->ProjectItemPath() + ProcessMemoryText());
        const QString page = QDir(CRUDFolder).filePath(rtl::FormatV(QStringLiteral("%8.8d"), item->CodeID()) +
                                                       QStringLiteral(".html"));
        TCRUDLocalOptions local;
        DefaultDiagramGenerationSettings(local);
        if (FSettings.KeepLocalDiagramSettings && QFileInfo::exists(page))
            ReadDiagramGenerationSettings(page, local);
        const bool data = GenerateCRUDMatrixHTML(
            0, item->CodeID(), &lines, QString(), GetItemCodeStatus(node) == isModified, item->LastAnalyzed(),
            item->ProjectItemPath(), false, true, false, true, true, QString(), false, nullptr, *FOptions, QString(),
            local, db);
        if (data) {
            Log(QStringLiteral("DONE"));
            ++FCount[dkCRUD1];
            FView->ProgressBarStep();
            DoProcessMessages();
        } else {
            Log(QStringLiteral("No Data"));
        }
        // The file step: ten quiet retries, then (visible runs) the user's Retry or Ignore.
        int errors = 0;
        for (;;) {
            try {
                if (make) {
                    item->SetCRUDGenerated(true);
                    item->SetCRUDHaveInvalid(false);
                    if (!lines.saveToFile(page, true))
                        throw rtl::Exception(QStringLiteral("Cannot write the file ") + page);
                    Log(QStringLiteral("DONE"));
                } else {
                    ValidateCRUDMatrixFile(item, lines, page);
                }
                break;
            } catch (const rtl::Exception& e) {
                if (++errors <= 10) {
                    QThread::msleep(10);
                    FView->ProcessMessages();
                    continue;
                }
                if (!Unattended && !Hidden && FView->AskRetry(e.message()))
                    continue;
                // An unattended run never waits on a box: the step is ignored and logged.
                Log(QStringLiteral("FAILED; ") + e.message() + QStringLiteral(" (ignored)"), llError);
                break;
            }
        }
        DoProcessMessages();
    }
}

// ---- CRUD2 ----------------------------------------------------------------------------

void TAnalysisRun::GenerateCRUD2()
{
    TCurrentOptionsScope scope(*FOptions);
    TAnalysisDatabase* db = FMySQLTree->AnalysisDatabase();
    db->StmtsCacheFlush();
    const bool make = IsGenerated(dkCRUD2);
    const TDiagramValidation mode = FSettings.Validate[dkCRUD2];
    FView->SetCurrentProcess(PickLangText(QStringLiteral("Current script:/Текущий скрипт:/")));
    Log(QStringLiteral("CRUD2 generation started\r\n") + kLine52);
    QDir().mkpath(CRUD2Folder);
    QStringList tables;
    QSet<QString> seen;
    for (TProjectTreeItem* node : TreeOrder()) {
        CheckProcessPaused(QStringLiteral("CRUD2 generation"));
        if (FBroken)
            break;
        if (!IsEligible(node))
            continue;
        FView->SetCurrentScript(node->Data()->ProjectDisplayItemPath());
        FView->UpdateElapsedTime();
        TASQLite3Query q(db->_DB, QStringLiteral("SELECT c.Node2 as NODE, c.Node2_Display as NODE_Display ") +
                                      QStringLiteral("FROM Graph c INDEXED BY Graph_IDX1 ") +
                                      QStringLiteral("WHERE ( c.ProjectID = :PROJ_ID2 ) AND ( c.CodeId = :CodeId ) AND ") +
                                      QStringLiteral("( c.Package2 = '") + QStringLiteral("<TABLE>").toLower() +
                                      QStringLiteral("') ") + QStringLiteral("GROUP BY c.Node2 "));
        q.ParamInt(QStringLiteral("PROJ_ID2"), FMySQLTree->ProjectID);
        q.ParamInt(QStringLiteral("CodeId"), node->Data()->CodeID());
        for (q.Open(); !q.Eof(); q.Next()) {
            const QString t = q.FieldText(0);
            if (!seen.contains(t)) {
                seen.insert(t);
                tables << t;
            }
        }
        DoProcessMessages();
    }
    if (FBroken)
        return;
    std::stable_sort(tables.begin(), tables.end(), [](const QString& a, const QString& b) {
        return StripSchemaTag(a).compare(StripSchemaTag(b), Qt::CaseInsensitive) < 0;
    });
    FView->UpdateCommonProgressBar(int(tables.size()));
    FView->SetCurrentProcess(PickLangText(QStringLiteral("Current object:/Текущий объект:/")));
    int headerCount = 0;
    for (const QString& table : std::as_const(tables)) {
        const QString shown = StripSchemaPrefixes(table);
        FView->SetCurrentScript(shown);
        CheckProcessPaused(QStringLiteral("CRUD2 generation"));
        if (FBroken)
            break;
        FView->UpdateElapsedTime();
        Log(QStringLiteral("Generating CRUD2 for: ") + table + ProcessMemoryText());
        const QString page = QDir(CRUD2Folder).filePath(DiagramFileKey(table) + QStringLiteral(".html"));
        const bool exists = QFileInfo::exists(page);
        if (make || exists) {
            TCRUDLocalOptions local;
            DefaultDiagramGenerationSettings(local);
            if (FSettings.KeepLocalDiagramSettings && exists)
                ReadDiagramGenerationSettings(page, local);
            if (make && exists) {
                rtl::StringList files;
                ListDiagramFiles(page, files, true);
                for (int i = 0; i < files.count(); ++i)
                    if (!files[i].contains(QLatin1Char('/')))
                        removeIfExists(QDir(CRUD2Folder).filePath(files[i]));
                removeIfExists(page);
            }
            rtl::StringList lines;
            QJsonArray js;
            js.append(QJsonArray());
            rtl::StringList nodeLinks;
            GenerateDataCRUDMatrixHTML(0, table, &lines, ProjectDisplayName(), false, true, false, true, true, true,
                                       true, false, 0, nullptr, *FOptions, CRUD2Folder, local, db, true, &js,
                                       headerCount, &nodeLinks, IsGenerated(dkCallTree));
            RendererCheck(PickLangTextFmt(QStringLiteral("CRUD generation has failed. Project: %s/"),
                                          {ProjectDisplayName()}));
            if (make) {
                if (!lines.saveToFile(page, true))
                    throw rtl::Exception(QStringLiteral("Cannot write the file ") + page);
                Log(QStringLiteral("DONE"));
            } else {
                const QString tmp = page + QStringLiteral(".tmp");
                lines.saveToFile(tmp, true);
                const bool equal = FileTextCRC(tmp) == FileTextCRC(page);
                removeIfExists(tmp);
                if (!equal) {
                    if (mode == dvValidateAndMark) {
                        MarkDiagramFileInvalid(page);
                        Log(QStringLiteral("Marked as INVALID"));
                    } else {
                        rtl::StringList files;
                        ListDiagramFiles(page, files, true);
                        for (int i = 0; i < files.count(); ++i)
                            if (!files[i].contains(QLatin1Char('/')))
                                removeIfExists(QDir(CRUD2Folder).filePath(files[i]));
                        removeIfExists(page);
                        Log(QStringLiteral("Removed"));
                    }
                }
            }
        }
        FView->ProgressBarStep();
        ++FCount[dkCRUD2];
        DoProcessMessages();
    }
    if (!tables.isEmpty()) {
        // Without the program's data file there is no style sheet template to fill.
        if (QFileInfo::exists(DataFileName()))
            WriteReportStyleSheetWith(CRUD2Folder, rtl::StringList());
        ExtractHTMLReportFiles(CRUD2Folder, {QStringLiteral("call_tree_icon"), QStringLiteral("pin_icon"),
                                             QStringLiteral("unpin_icon"), QStringLiteral("close_red")});
        ExtractTreeStoreFiles(CRUD2Folder);
    }
}

// ---- flowcharts -----------------------------------------------------------------------

namespace {

void refreshValidFlowchartPage(const QString& APage, const QString& AObjectName, const QString& AObjectType,
                               int AFormat, quint32 ACRC, const QString& AProjectName, const QString& ACaption,
                               const QString& ADate, const TFlowchartLocalOptions& ASettings, int ASubType,
                               int AExcluded, const QString& AScript, const TOptionRec& AOptions)
{
    const QString temp = QDir(FlowchartTempFolder).filePath(QFileInfo(APage).fileName());
    if (!QFileInfo::exists(temp))
        CopyFileByStreams(APage, temp);
    const QString image = withExt(APage, DiagramImageExt(AFormat));
    const QString legend = LargeImageFileName(image);
    SaveDiagramLegendImage(legend, AOptions, 0);
    const QString markers = DiagramHeadComments(ACRC, QFileInfo(image).fileName());
    const QString map = withExt(APage, QStringLiteral(".map"));
    ExtractImageMapFile(APage, map, QStringLiteral("<map name=\"map1\">"));
    WriteDiagramHTMLPage(image, map, true, AObjectName + QLatin1Char('\t') + AObjectType, legend, AProjectName,
                         ACaption, ADate, AFormat, ASettings, ASubType, AScript, markers, AExcluded);
}

} // namespace

void TAnalysisRun::GenerateFlowcharts()
{
    TCurrentOptionsScope scope(*FOptions);
    TAnalysisDatabase* db = FMySQLTree->AnalysisDatabase();
    db->StmtsCacheFlush();
    const bool make = IsGenerated(dkFlowchart);
    const TDiagramValidation mode = FSettings.Validate[dkFlowchart];
    const int format = int(FOptions->DIAGRAM_Output);
    QDir().mkpath(FlowchartFolder);
    QDir().mkpath(FlowchartTempFolder);
    FView->SetCurrentProcess(PickLangText(QStringLiteral("Current status:/Текущий процесс:/")));
    FView->SetCurrentScript(
        PickLangText(QStringLiteral("Preparing for Flowchart generation.../Подготовка к генерации блок-схем.../")));
    Log(QStringLiteral("Preparing for Flowchart generation\r\n") + kLine52);
    {
        QSet<int> ids;
        for (TProjectTreeItem* n : TreeOrder())
            if (IsEligible(n) && n->Data()->CodeID() != 0)
                ids.insert(n->Data()->CodeID());
        int total = 0;
        TASQLite3Query q(db->_DB, QStringLiteral("SELECT CODEID, COUNT(1) FC_COUNT FROM Flowcharts GROUP BY CODEID"));
        for (q.Open(); !q.Eof(); q.Next())
            if (ids.contains(int(q.FieldInt(0))))
                total += int(q.FieldInt(1));
        FView->UpdateCommonProgressBar(total);
    }
    FView->SetCurrentProcess(PickLangText(QStringLiteral("Current script:/Текущий скрипт:/")));
    Log(QStringLiteral("Flowchart generation started\r\n") + kLine52);
    for (TProjectTreeItem* node : TreeOrder()) {
        if (!IsEligible(node))
            continue;
        TSQLItem* item = node->Data();
        FCurrentScript = item->ProjectDisplayItemPath();
        FView->SetCurrentScript(FCurrentScript);
        FView->UpdateElapsedTime();
        bool generated = false, haveInvalid = false;
        struct Row {
            QString Package, Subroutine, FileName, MetaName, MetaType;
            int SubType, Excluded;
        };
        QList<Row> rows;
        {
            TASQLite3Query q(db->_DB, QStringLiteral("SELECT rowid CUR_ROWID, PACKAGE_NAME, SUBROUTINE_NAME, FILE_NAME, "
                                                     "META_OBJ_NAME, META_OBJ_TYPE, SUBTYPE, EXCLUDED_CODE_LINES FROM "
                                                     "Flowcharts WHERE CODEID = :CODEID"));
            q.ParamInt(QStringLiteral("CODEID"), item->CodeID());
            for (q.Open(); !q.Eof(); q.Next())
                rows.append({q.FieldText(1), q.FieldText(2), q.FieldText(3), q.FieldText(4), q.FieldText(5),
                             int(q.FieldInt(6)), int(q.FieldInt(7))});
        }
        for (const Row& r : std::as_const(rows)) {
            CheckProcessPaused(QStringLiteral("Flowchart generation"));
            if (FBroken)
                break;
            // Stored names are bare file names; anything else is passed over.
            const bool bare = !r.FileName.isEmpty() && !r.FileName.contains(QLatin1Char('/')) &&
                              !r.FileName.startsWith(QLatin1String(".."));
            const QString page = QDir(FlowchartFolder).filePath(r.FileName);
            const QString dot = withExt(page, QStringLiteral(".dot"));
            if (bare && QFileInfo::exists(dot)) {
                Log(QStringLiteral("Generating Flowchart for: ") + item->ProjectItemPath() + QLatin1Char('(') +
                    r.Subroutine + QLatin1Char(')') + ProcessMemoryText());
                const bool pageExists = QFileInfo::exists(page);
                const bool sameFormat = pageExists && DiagramImageFormat(page) == format;
                TFlowchartLocalOptions settings;
                settings.InitFromPreferences(*FOptions);
                if (FSettings.KeepLocalDiagramSettings)
                    settings.LoadFromFile(page, *FOptions);
                const QString render =
                    RestyleFlowchartDot(dot, settings.LayoutType, settings.CodeAbbr, settings.LinearOnly, format == 4);
                const quint32 crc = FileTextCRC(render);
                const bool upToDate = pageExists && ReadDiagramDotCRC(page) == qint64(crc) && sameFormat;
                const QString caption = DiagramObjectCaption(r.Package, r.Subroutine, r.MetaType);
                const QString date = AnalysisDateText(item->LastAnalyzed());
                if (upToDate) {
                    generated = true;
                    refreshValidFlowchartPage(page, r.MetaName, r.MetaType, format, crc, ProjectDisplayName(), caption,
                                              date, settings, r.SubType, r.Excluded, FCurrentScript, *FOptions);
                    Log(QStringLiteral("Skipped - current flowchart is valid"));
                } else if (make) {
                    generated = true;
                    RenderFlowchartFiles(render, page, r.MetaName, r.MetaType, format, crc, ProjectDisplayName(),
                                         caption, date, FCurrentScript, settings, r.SubType, r.Excluded, false, true);
                    Log(QStringLiteral("DONE"));
                    RendererCheck(PickLangTextFmt(
                        QStringLiteral("Flowchart generation has failed. Project: %s Script: %s/"),
                        {ProjectDisplayName(), FCurrentScript}));
                } else if (pageExists) {
                    if (mode == dvValidateAndMark) {
                        generated = haveInvalid = true;
                        MarkDiagramFileInvalid(page);
                        Log(QStringLiteral("Marked as INVALID"));
                    } else {
                        for (const QString& ext : {QStringLiteral(".html"), QStringLiteral(".gif"),
                                                  QStringLiteral(".jpeg"), QStringLiteral(".png")})
                            removeIfExists(withExt(page, ext));
                        if (!FSettings.KeepDOTFiles)
                            removeIfExists(dot);
                        Log(QStringLiteral("Removed"));
                    }
                }
                if (render != dot)
                    removeIfExists(render);
            }
            FView->ProgressBarStep();
            ++FCount[dkFlowchart];
            FView->ProcessMessages();
        }
        item->SetFlowchartGenerated(generated);
        item->SetFlowchartHaveInvalid(haveInvalid);
        if (FBroken)
            break;
    }
}

// ---- call trees -----------------------------------------------------------------------

namespace {

// Copy mode before marking, move mode before removing; a copy already in Temp is never overwritten.
void secureCallTreeFiles(const QString& APage, bool AMove)
{
    QString image;
    try {
        image = ReadDiagramImageName(APage);
    } catch (const std::exception&) {
        image = QFileInfo(withExt(APage, QStringLiteral(".gif"))).fileName();
    }
    const QString legend = QFileInfo(withExt(image, QStringLiteral("_l.png"))).fileName();
    for (const QString& name : {QFileInfo(APage).fileName(), image, legend}) {
        const QString from = QDir(CallTreeFolder).filePath(name);
        if (name.isEmpty() || !QFileInfo::exists(from))
            continue;
        const QString to = QDir(CallTreeTempFolder).filePath(name);
        QDir().mkpath(CallTreeTempFolder);
        if (!QFileInfo::exists(to)) {
            if (AMove)
                QFile::rename(from, to);
            else
                CopyFileByStreams(from, to);
        } else if (AMove) {
            QFile::remove(from);
        }
    }
}

struct TCallTreeEntry {
    QString Package, Node;
    int CodeId = 0;
};

} // namespace

void TAnalysisRun::RefreshCallTreeFlags(int ACodeId)
{
    if (ACodeId <= 0)
        return;
    TProjectTreeItem* node = nullptr;
    for (TProjectTreeItem* n : TreeOrder())
        if (n->Data() && isScriptType(n->Data()->ItemType()) && n->Data()->CodeID() == ACodeId) {
            node = n;
            break;
        }
    if (!node)
        return;
    TAnalysisDatabase* db = FMySQLTree->AnalysisDatabase();
    db->StmtsCacheFlush();
    TASQLite3Query q(db->_DB,
                     QStringLiteral("SELECT DISTINCT Node FROM ( SELECT g.Node1 AS Node FROM Graph g WHERE g.ProjectID "
                                    "= :PROJECTID AND g.CodeId = :CODEID UNION ALL SELECT gb.Node2 AS Node FROM "
                                    "GraphLines gl INDEXED BY GraphLines_TargetCodeId INNER JOIN Graph gb ON gb.ROWID = "
                                    "gl.GRAPH_ROWID WHERE gl.TARGET_CODEID = :CODEID )"));
    q.ParamInt(QStringLiteral("PROJECTID"), FMySQLTree->ProjectID);
    q.ParamInt(QStringLiteral("CODEID"), ACodeId);
    bool generated = false, haveInvalid = false;
    for (q.Open(); !q.Eof() && !(generated && haveInvalid); q.Next()) {
        const QString mark = ReadDiagramValidityMark(
            QDir(CallTreeFolder).filePath(NumberedDiagramFileName(q.FieldText(0), ACodeId) + QStringLiteral(".html")));
        if (mark == QLatin1String("V") || mark == QLatin1String("I"))
            generated = true;
        if (mark == QLatin1String("I"))
            haveInvalid = true;
    }
    node->Data()->SetCallTreeGenerated(generated);
    node->Data()->SetCallTreeHaveInvalid(haveInvalid);
}

void TAnalysisRun::GenerateCallTrees()
{
    TCurrentOptionsScope scope(*FOptions);
    TAnalysisDatabase* db = FMySQLTree->AnalysisDatabase();
    db->StmtsCacheFlush();
    const bool make = IsGenerated(dkCallTree);
    const TDiagramValidation mode = FSettings.Validate[dkCallTree];
    const TOptionRec& o = *FOptions;
    QDir().mkpath(CallTreeFolder);
    FView->SetCurrentProcess(PickLangText(QStringLiteral("Current status:/Текущий процесс:/")));
    FView->SetCurrentScript(
        PickLangText(QStringLiteral("Preparing for Call Tree generation.../Подготовка к генерации деревьев вызовов.../")));
    Log(QStringLiteral("Preparing for Call Tree generation\r\n") + kLine52);

    QSet<int> selected;
    bool whole = true;
    for (TProjectTreeItem* n : TreeOrder()) {
        TSQLItem* it = n->Data();
        if (!it || !isScriptType(it->ItemType()))
            continue;
        const bool sel = n->Selected || n->Checked;
        if (!sel)
            whole = false;
        else if (it->CodeID() != 0 && allowedStatus(n))
            selected.insert(it->CodeID());
    }

    QList<TCallTreeEntry> work;
    QHash<QString, int> index; // key without regard to case -> position in work
    auto add = [&](const QString& pkg, const QString& node, int codeId) {
        const QString key = (pkg + QLatin1Char('\t') + node + QLatin1Char('\t') + QString::number(codeId)).toUpper();
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            index.insert(key, int(work.size()));
            work.append({pkg, node, codeId});
        } else if (work[*it].CodeId == 0) {
            work[*it].CodeId = codeId;
        }
    };
    {
        TASQLite3Query q(db->_DB);
        if (whole) {
            q.SetSQL(QStringLiteral(
                "SELECT DISTINCT * FROM ( SELECT 1, CodeID, Package1 as PACKAGE, Node1 as NODE, Package1_Display as "
                "PACKAGE_DISPLAY, Node1_Display as NODE_DISPLAY, 0 ORDER_COL FROM Graph WHERE ProjectID = :PROJ_ID1 "
                "UNION SELECT 1, cgl.TARGET_CODEID as CodeId, Package2 as PACKAGE, Node2||(CASE WHEN cgl.OVERLOAD_IDX > "
                "1 THEN ' ('||cgl.OVERLOAD_IDX||')' ELSE '' END) as NODE, Package2_Display as PACKAGE_DISPLAY, "
                "Node2_Display as NODE_DISPLAY, CASE cgl.TARGET_CODEID WHEN 0 THEN 1 ELSE 0 END AS ORDER_COL FROM Graph "
                "g, GraphLines cgl INDEXED BY GraphLines_GRAPH_ROWID WHERE g.ProjectID = :PROJ_ID2 AND cgl.GRAPH_ROWID "
                "= g.ROWID ) ORDER BY ORDER_COL, 2, 3"));
            q.ParamInt(QStringLiteral("PROJ_ID2"), FMySQLTree->ProjectID);
        } else {
            q.SetSQL(QStringLiteral("SELECT DISTINCT 1, CodeID, Package1 as PACKAGE, Node1 as NODE, Package1_Display as "
                                    "PACKAGE_DISPLAY, Node1_Display as NODE_DISPLAY FROM Graph WHERE ProjectID = "
                                    ":PROJ_ID1 AND CodeId > 0 ORDER BY 2, 3"));
        }
        q.ParamInt(QStringLiteral("PROJ_ID1"), FMySQLTree->ProjectID);
        for (q.Open(); !q.Eof(); q.Next()) {
            const int codeId = int(q.FieldInt(1));
            if (!whole && !selected.contains(codeId))
                continue;
            const QString pkg = q.FieldText(2), node = q.FieldText(3);
            add(pkg, node, codeId);
            if (!whole) {
                rtl::StringList objects;
                const QString up = pkg.toUpper();
                db->FillCallTreeObjectList(objects, node, up == QLatin1String("<TABLE>") || o.CALLTREE_DataFlow,
                                           FMySQLTree->ProjectID, up.contains(QLatin1String("<TABLE>")),
                                           int(o.CALLTREE_Level), int(o.CALLTREE_Relations), true, true);
                for (int i = 0; i < objects.count(); ++i) {
                    const QString line = objects[i];
                    const int tab = line.indexOf(QLatin1Char('\t'));
                    add(tab >= 0 ? line.left(tab) : QString(), tab >= 0 ? line.mid(tab + 1) : line,
                        int(reinterpret_cast<qintptr>(objects.objects(i))));
                }
            }
            DoProcessMessages();
            CheckProcessPaused(QStringLiteral("Call Tree generation"));
            if (FBroken)
                break;
        }
    }
    // Highest code ids first; objects outside the project (0) last.
    std::stable_sort(work.begin(), work.end(),
                     [](const TCallTreeEntry& a, const TCallTreeEntry& b) { return a.CodeId > b.CodeId; });
    FView->UpdateCommonProgressBar(int(work.size()));
    FView->SetCurrentProcess(PickLangText(QStringLiteral("Current object:/Текущий объект:/")));

    int previous = -1;
    for (const TCallTreeEntry& e : std::as_const(work)) {
        if (FBroken)
            break;
        rtl::TDateTime analysed = 0;
        const QString date = FindItemLastAnalyzedByCodeId(FTreeView, e.CodeId, analysed)
                                 ? AnalysisDateText(analysed)
                                 : PickLangText(QStringLiteral("N\\A\t"));
        const QString up = e.Package.toUpper();
        const QString display = up == QLatin1String("NO_PACKAGE") ? StripPackagePrefix(e.Package, e.Node)
                                : up == QLatin1String("<TABLE>")   ? StripSchemaTag(e.Node)
                                                                   : e.Node;
        FView->SetCurrentScript(display);
        Log((make ? QStringLiteral("Generating") : QStringLiteral("Validating")) + QStringLiteral(" Call Tree for \"") +
            display + QLatin1Char('"') + ProcessMemoryText());
        const QString page =
            QDir(CallTreeFolder).filePath(NumberedDiagramFileName(e.Node, e.CodeId) + QStringLiteral(".html"));
        TCallTreeLocalOptions settings;
        settings.InitFromPreferences(o);
        QStringList excluded;
        if (FSettings.KeepLocalDiagramSettings) {
            settings.LoadFromFile(page, o);
            excluded = settings.ExcludedObjects.split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
        const bool pageExisted = QFileInfo::exists(page);
        bool current = false;
        QString dotFile;
        const quint32 before = SharedPlotoperator().ConsecutiveErrorCount();
        GenerateCallTreeDiagram(dotFile, *db, e.CodeId, e.Package, e.Node, StripSchemaTag(e.Node), date,
                                ProjectDisplayName(), !make, settings, current, excluded);
        if (current)
            Log(QStringLiteral("Skipped - current Call Tree is valid"));
        else if (make)
            Log(QStringLiteral("DONE"));
        // Only a rendering made here can have failed.
        if (make && !current)
            RendererCheck(PickLangTextFmt(QStringLiteral("Calltree generation has failed. Project: %s Script: %s/"),
                                          {ProjectDisplayName(), display}));
        (void)before;
        if (!make && pageExisted && !current) {
            if (mode == dvValidateAndMark) {
                secureCallTreeFiles(page, false);
                MarkDiagramFileInvalid(page);
                Log(QStringLiteral("Marked as INVALID"));
            } else {
                secureCallTreeFiles(page, true);
                Log(QStringLiteral("Removed"));
            }
        }
        if (e.CodeId != previous && previous > 0)
            RefreshCallTreeFlags(previous);
        previous = e.CodeId;
        if (!make || current)
            DoProcessMessages();
        CheckProcessPaused(QStringLiteral("Call Tree ") +
                           (make ? QStringLiteral("generation") : QStringLiteral("validation")));
        FView->ProgressBarStep();
        FView->UpdateElapsedTime();
        ++FCount[dkCallTree];
    }
    if (previous > 0)
        RefreshCallTreeFlags(previous);
}

} // namespace tw
