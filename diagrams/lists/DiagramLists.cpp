#include "diagrams/lists/DiagramLists.h"

#include "diagrams/lists/ValidityMark.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "diagrams/lists/DiagramPageHelpers.h"
#include "diagrams/lists/DiagramRows.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Exception.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/SQLItem.h"
#include "review/suppression/RegExpr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

const QString kHtmlMissing = QStringLiteral("HTML_NOT_EXISTS_OR_EMPTY");
const QString kImageMissing = QStringLiteral("IMAGE_NOT_EXISTS_OR_EMPTY");

bool nonEmptyFile(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.size() > 0;
}

// Names read from the database or a page stay inside the diagram folder.
bool bareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..") && name != QLatin1String(".");
}

QString withExt(const QString& name, const QString& ext)
{
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return (dot < 0 ? name : name.left(dot)) + ext;
}

TAnalysisDatabase* databaseOf(TSQLItem* item)
{
    TAnalysisDatabase* db = item && item->Tree() ? item->Tree()->AnalysisDatabase() : nullptr;
    if (!db)
        throw rtl::Exception(QStringLiteral("The project has no database"));
    return db;
}

QByteArray linesBytes(const rtl::StringList& lines)
{
    QByteArray b;
    for (int i = 0; i < lines.count(); ++i)
        b += lines[i].toUtf8() + "\r\n";
    return b;
}

} // namespace

TBaseDiagramList::TBaseDiagramList(const QList<TSQLItem*>& AItems) : FSourceListDB(AItems), FMode(ListSource::Database)
{
}

TBaseDiagramList::TBaseDiagramList(const QList<TDiagramRow*>& ARows) : FSourceListMem(ARows), FMode(ListSource::Memory)
{
}

TBaseDiagramList::~TBaseDiagramList() = default;

void TBaseDiagramList::SetDiagramFormat(TDiagramOutputFormat AFormat)
{
    if (FOutputFormatSet)
        return;
    FOutputFormatSet = true;
    FDiagramFormat = AFormat;
}

TNVDiagramListItem& TBaseDiagramList::AddItem()
{
    FItems.push_back(std::make_unique<TNVDiagramListItem>());
    return *FItems.back();
}

void TBaseDiagramList::Update()
{
    const QString listFile = QDir(FOutputFolder).filePath(GetListFileName());
    FItems.clear();
    FFilesList.clear();
    QFile::remove(listFile);
    FFilesList.add(QDir(FOutputFolder).filePath(GetHtmlFileName()));
    int productive = 0;
    if (FMode == ListSource::Database) {
        for (TSQLItem* item : std::as_const(FSourceListDB)) {
            TASQLite3Query q(databaseOf(item)->_DB);
            PrepareReportQuery(item, -1, q);
            q.Open();
            const bool rows = !q.Eof();
            q.Close();
            if (rows && AddDiagramItem(item, 0, 0) > 0)
                ++productive;
        }
    } else if (FMode == ListSource::Memory) {
        for (TDiagramRow* row : std::as_const(FSourceListMem))
            if (AddDiagramItem(row) > 0)
                ++productive;
    }
    if (productive > 0)
        SaveStringsChecked(FFilesList, listFile);
}

bool TBaseDiagramList::LoadImageMap(const QString& APageFile, rtl::StringList& ALines)
{
    ALines.clear();
    if (!QFileInfo::exists(APageFile))
        return false;
    LoadStringsRetrying(ALines, APageFile);
    if (ALines.isEmpty())
        return false;
    bool inside = false;
    int i = 0;
    while (i < ALines.count()) {
        if (!inside) {
            inside = ALines[i].contains(QLatin1String("<map"));
            ALines.remove(i);
        } else if (ALines[i].contains(QLatin1String("/map>"))) {
            inside = false;
        } else {
            ++i;
        }
    }
    return !ALines.isEmpty();
}

void TBaseDiagramList::RewriteMapLines(rtl::StringList& ALines) const
{
    if (!FApplyLinkTemplate)
        return;
    if (FFileNameList) {
        RewriteMapLinks(ALines, *FFileNameList);
        return;
    }
    static const TRegExpr re(QStringLiteral("(href=\"[^\\s]*#LINE_(\\d+)#[^\"]*\")"), false);
    QString text = ALines.text();
    for (const TRegExpr::TMatch& m : re.MatchAll(text)) {
        const QString repl = QStringLiteral("href=\"") + FScriptFileName +
                             QStringLiteral("_sc.html#line_%1\" target=\"src_code\"").arg(m.text(2).toInt());
        text.replace(m.text(0), repl);
    }
    ALines.setText(text);
}

void TBaseDiagramList::CheckPageAndImage(TNVDiagramListItem& AItem)
{
    const QString page = QDir(Folder).filePath(AItem.HTMLFileName);
    if (!bareName(AItem.HTMLFileName) || !nonEmptyFile(page))
        throw rtl::Exception(kHtmlMissing);
    AItem.Outdated = ReadDiagramValidityMark(page) == QLatin1String("I");
    AItem.MapFileName = withExt(AItem.HTMLFileName, QStringLiteral(".map"));
    AItem.ImageFileName = ReadDiagramImageName(page);
    if (!bareName(AItem.ImageFileName) || !nonEmptyFile(QDir(Folder).filePath(AItem.ImageFileName)))
        throw rtl::Exception(kImageMissing);
}

// ---- flowcharts -------------------------------------------------------------------

void TFlowchartList::PrepareReportQuery(TSQLItem* AItem, qint64 AParentRowId, TASQLite3Query& AQuery)
{
    databaseOf(AItem)->PrepareQueryFlowChartForReport(AItem->CodeID(), AParentRowId, &AQuery);
}

int TFlowchartList::AddDiagramItem(TSQLItem* AItem, qint64 AParentRowId, int ALevel)
{
    struct Row {
        qint64 RowId;
        QString FileName, Package, Name, Type;
    };
    QList<Row> rows;
    {
        TASQLite3Query q(databaseOf(AItem)->_DB);
        PrepareReportQuery(AItem, AParentRowId, q);
        for (q.Open(); !q.Eof(); q.Next())
            rows.append({q.FieldInt(QStringLiteral("CUR_ROWID")), q.FieldText(QStringLiteral("FILE_NAME")),
                         q.FieldText(QStringLiteral("PACKAGE_NAME")), q.FieldText(QStringLiteral("META_OBJ_NAME")),
                         q.FieldText(QStringLiteral("META_OBJ_TYPE"))});
    }
    int count = 0;
    for (const Row& r : std::as_const(rows)) {
        TNVDiagramListItem& it = AddItem();
        try {
            it.SubObjectType = r.Type;
            // Nested subprograms carry the type of the parse-tree dump ("PACKAGE PROCEDURE").
            if (ALevel > 0 && it.SubObjectType.startsWith(QLatin1String("PACKAGE ")))
                it.SubObjectType = it.SubObjectType.mid(8);
            it.SubObjectName = DiagramObjectCaption(r.Package, r.Name, it.SubObjectType);
            it.HTMLFileName = r.FileName;
            it.Level = ALevel;
            CheckPageAndImage(it);
            FFilesList.add(QDir(FOutputFolder).filePath(it.MapFileName));
            SaveStringsChecked(PreparedMap(it), QDir(FOutputFolder).filePath(it.MapFileName));
        } catch (const std::exception&) {
            it.GenerationFailed = true;
        }
        count += AddDiagramItem(AItem, r.RowId, ALevel + 1) + 1;
    }
    return count;
}

void TBaseDiagramList::LoadMemoryRowDiagram(TNVDiagramListItem& it, TDiagramRow* ARow)
{
    it.HTMLFileName = ARow->Column(3);
    CheckPageAndImage(it);
    it.MapStream = linesBytes(PreparedMap(it));
    it.Outdated = ARow->Column(5) == QLatin1String("I");
}

rtl::StringList TBaseDiagramList::PreparedMap(const TNVDiagramListItem& AItem)
{
    const QString page = QDir(Folder).filePath(AItem.HTMLFileName);
    SetDiagramFormat(TDiagramOutputFormat(DiagramImageFormat(page)));
    rtl::StringList map;
    if (LoadImageMap(page, map))
        RewriteMapLines(map);
    return map;
}

int TFlowchartList::AddDiagramItem(TDiagramRow* ARow)
{
    if (ARow->Column(3).isEmpty() || ARow->Column(5) == QLatin1String("F"))
        return 0;
    TNVDiagramListItem& it = AddItem();
    try {
        it.SubObjectType = ARow->Column(10);
        it.SubObjectName = DiagramObjectCaption(ARow->Column(0), ARow->Column(1), it.SubObjectType);
        LoadMemoryRowDiagram(it, ARow);
    } catch (const std::exception&) {
        it.GenerationFailed = true;
    }
    return 1;
}

// ---- call trees -------------------------------------------------------------------

void TCalltreeList::PrepareReportQuery(TSQLItem* AItem, qint64, TASQLite3Query& AQuery)
{
    databaseOf(AItem)->PrepareQueryCRUDCalltreeForReport(int(AItem->Tree()->ProjectID), AItem->CodeID(), &AQuery);
}

int TCalltreeList::AddDiagramItem(TSQLItem* AItem, qint64, int)
{
    QStringList nodes;
    {
        TASQLite3Query q(databaseOf(AItem)->_DB);
        PrepareReportQuery(AItem, -1, q);
        for (q.Open(); !q.Eof(); q.Next())
            nodes << ReadNode1Field(&q);
    }
    for (const QString& node : std::as_const(nodes)) {
        TNVDiagramListItem& it = AddItem();
        try {
            it.SubObjectName = node;
            it.HTMLFileName = CallTreePageFileName(node, AItem->CodeID());
            CheckPageAndImage(it);
            FFilesList.add(QDir(FOutputFolder).filePath(it.ImageFileName));
            SaveStringsChecked(PreparedMap(it), QDir(FOutputFolder).filePath(it.MapFileName));
        } catch (const std::exception&) {
            it.GenerationFailed = true;
        }
    }
    return int(nodes.size());
}

int TCalltreeList::AddDiagramItem(TDiagramRow* ARow)
{
    if (ARow->Column(3).isEmpty() || ARow->Column(5) == QLatin1String("F"))
        return 0;
    TNVDiagramListItem& it = AddItem();
    try {
        it.SubObjectName = ARow->Column(11);
        LoadMemoryRowDiagram(it, ARow);
    } catch (const std::exception&) {
        it.GenerationFailed = true;
    }
    return 1;
}

int TCalltreeList::GetLimitState(const TNVDiagramListItem& AItem) const
{
    rtl::StringList lines;
    try {
        LoadStringsRetrying(lines, QDir(Folder).filePath(AItem.HTMLFileName));
    } catch (const std::exception&) {
        return 3;
    }
    if (lines.isEmpty())
        return 4;
    static const QString truncated = QStringLiteral(
        "<h2 style=\"font-size: 10pt; margin-bottom: 0px;\">Diagram was truncated, the number of nodes exceeded the "
        "allowed maximum</h2>");
    static const QString skipped = QStringLiteral(
        "<h2 style=\"font-size: 10pt; margin-bottom: 0px;\">Diagram generation was skipped: the number of nodes "
        "exceeded the allowed maximum</h2>");
    for (int i = 0; i < lines.count(); ++i) {
        if (lines[i].startsWith(truncated))
            return 1;
        if (lines[i].startsWith(skipped))
            return 2;
    }
    return 0;
}

int TCRUDCalltreeList::AddDiagramItem(TSQLItem* AItem, qint64, int)
{
    const QString page = DiagramFileKey(AItem->CRUDCallTreeObjName) + QStringLiteral(".html");
    const QString full = QDir(Folder).filePath(page);
    if (!QFileInfo::exists(full))
        return 0;
    TNVDiagramListItem& it = AddItem();
    it.HTMLFileName = page;
    it.ImageFileName = ReadDiagramImageName(full);
    SetDiagramFormat(TDiagramOutputFormat(DiagramImageFormat(full)));
    it.SubObjectName = TextAfterFirstDot(AItem->CRUDCallTreeObjName);
    return 1;
}

} // namespace tw
