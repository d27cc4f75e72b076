#pragma once
// CRUD matrices: which stored objects create, read, update and delete which
// data objects, read from the call graph of the project database, as table
// data for exports and as HTML pages.
#include "platform/rtl/StringList.h"
#include "plsql/tree/OptionRec.h"
#include "project/database/DiagramSettings.h"

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

class TAnalysisDatabase;
class TASQLite3Query;

// The three matrix queries (texts and parameters set, not opened).
void PrepareQueryCRUD(TAnalysisDatabase& ADatabase, int AProjectID, int ACodeID, TASQLite3Query* AQuery);
void PrepareQueryCRUDByData(TAnalysisDatabase& ADatabase, int AProjectID, const QString& ADataObject,
                            TASQLite3Query* AQuery);
void PrepareQueryCRUDByDataWithSubprograms(TAnalysisDatabase& ADatabase, int AProjectID, const QString& ADataObject,
                                           TASQLite3Query* AQuery);

// Letters of a and b merged in the order C, R, U, D without repeats; other characters are dropped.
QString MergeCRUDLetters(const QString& A, const QString& B);

// One (row, column) pair of matrix 2 with its letters.
struct TTableRecord {
    QString trRow, trColumn, CRUD;
};
// Registers the pair (after the row's other pairs, a new row at the end) and merges the letters into it.
void AddCRUDEntry(QList<TTableRecord>& pairs, QStringList& columns, const QString& row, const QString& column,
                  const QString& letters);
// A value for a JavaScript string or argument inside an HTML attribute or a
// script element: JSON-encoded, with "<", ">" and "&" as \u escapes so that
// neither the attribute nor the script element can be closed by it.
QString JSValue(const QString& AText);

enum TCRUDTableCaptionMode { tcmHorizontal, tcmHorWrap, tcmVertical, tcmHorVer, tcmHorVerBottom };
enum TCRUDExportType { etCRUD1, etCRUD2 };

class TRowParams {
public:
    TRowParams(int ACodeId, bool AIsHeader, bool ACollapseOrExpand, bool AIsNoPakage, const QString& ARootObjName,
               const QString& AStoredObjectName, const QString& ADatasetObjectName)
        : CodeId(ACodeId), IsHeader(AIsHeader), CollapseOrExpand(ACollapseOrExpand), IsNoPakage(AIsNoPakage),
          RootObjName(ARootObjName), FStoredObjectName(AStoredObjectName), FDatasetObjectName(ADatasetObjectName)
    {
    }
    int CodeId;
    bool IsHeader;
    bool CollapseOrExpand;
    bool IsNoPakage;
    QString RootObjName;
    QString FStoredObjectName;
    QString FDatasetObjectName;
    bool IsPackageSubprogram() const { return !IsHeader && !IsNoPakage; }
};

// ---- export data ---------------------------------------------------------------

struct TDsRecord {
    QString Tag, Value;
};

class TCRUDCell {
public:
    explicit TCRUDCell(const QString& AValue) : Value(AValue) {}
    QString Value;
    QString Tag;
    struct TFont {
        QString Name;
        int Size = 0;
        bool Bold = false;
        int32_t Color = 0;
    } Font;
    int32_t Color = 0xFFFFFF;
    int Alignment = 0; // 0 left, 1 right, 2 centre
    bool WithBorders = false;
    std::vector<TDsRecord> DataSet;
    int AddDsRecord(const QString& ATag, const QString& AValue)
    {
        DataSet.push_back({ATag, AValue});
        return int(DataSet.size()) - 1;
    }
};

class TCRUDRow {
public:
    TCRUDCell& AddCell(const QString& AValue);
    int CellsCount() const { return int(FCells.size()); }
    TCRUDCell& CRUDCell(int i) const { return *FCells.at(size_t(i)); }

private:
    std::vector<std::unique_ptr<TCRUDCell>> FCells;
};

class TCRUDTable {
public:
    TCRUDRow& AddExtHeaderRow() { return add(FExtHeader); }
    TCRUDRow& AddHeaderRow() { return add(FHeader); }
    TCRUDRow& AddRow() { return add(FRows); }
    int ExtHeaderRowsCount() const { return int(FExtHeader.size()); }
    int HeaderRowsCount() const { return int(FHeader.size()); }
    int RowsCount() const { return int(FRows.size()); }
    TCRUDRow& ExtHeaderRow(int i) const { return *FExtHeader.at(size_t(i)); }
    TCRUDRow& CRUDHeaderRow(int i) const { return *FHeader.at(size_t(i)); }
    TCRUDRow& CRUDRow(int i) const { return *FRows.at(size_t(i)); }

private:
    static TCRUDRow& add(std::vector<std::unique_ptr<TCRUDRow>>& v)
    {
        v.push_back(std::make_unique<TCRUDRow>());
        return *v.back();
    }
    std::vector<std::unique_ptr<TCRUDRow>> FExtHeader, FHeader, FRows;
};

class TCRUDDataForExport {
public:
    explicit TCRUDDataForExport(bool AIsTransportFormat) : IsTransportFormat(AIsTransportFormat) {}
    TCRUDRow& AddHeaderRow();
    int AddTable();
    int HeaderRowsCount() const { return int(FHeaderRows.size()); }
    int TablesCount() const { return int(FTables.size()); }
    TCRUDRow& CRUDHeaderRow(int i) const { return *FHeaderRows.at(size_t(i)); }
    TCRUDTable& CRUDTable(int i) const { return *FTables.at(size_t(i)); }
    bool IsTransportFormat;

private:
    std::vector<std::unique_ptr<TCRUDRow>> FHeaderRows;
    std::vector<std::unique_ptr<TCRUDTable>> FTables;
};

// ---- the generator ---------------------------------------------------------------

// What an object of a page knows beside its name: its call-tree image, once made.
struct TDataRecord {
    QString drCallTreeLink;
};
// Object key -> record, for one page.
using TCRUDObjectCache = QHash<QString, TDataRecord>;

// The current record of a kind 2 page and the "Locate in Source Code" data of its cells.
class TCurrentCRUDNodeInfo {
public:
    QString FCurrentObjectName; // the stored object
    QString FCurrentProc;       // the data object
    int FCodeId = -1;
    TRowParams* FRowParams = nullptr;
    rtl::StringList FSLJSON;
    int CodeId() const { return FCodeId; }
    void Reset()
    {
        FCurrentObjectName.clear();
        FCurrentProc.clear();
    }
    void Init(const QString& ACurrentObjectName, const QString& ACurrentProc)
    {
        FCurrentObjectName = ACurrentObjectName;
        FCurrentProc = ACurrentProc;
    }
};

class TCRUDGenerator {
public:
    explicit TCRUDGenerator(TAnalysisDatabase* AAnalysisDatabase);
    ~TCRUDGenerator();
    TCRUDGenerator(const TCRUDGenerator&) = delete;
    TCRUDGenerator& operator=(const TCRUDGenerator&) = delete;

    int FProjectID = -1;
    int FCodeID = -1;
    QString FProjectName;
    bool FModified = false;
    double FLastAnalyzed = 0;
    QString FFullScriptPath;
    bool FOnlyBody = false;
    bool FNeedLinks = true;
    bool FExternalStyle = false;
    bool FColorPrint = true;
    bool FNeedEmptyMessage = true;
    QString FLinkTemplate;
    bool FNeedCRUDCallTreePopup = false;
    bool FCanGenerateCallTrees = true;
    bool FNeedScriptForCallTreePopup = true;
    bool FCollectCallTreeMaps = true;
    bool FNeedIDInHref = false;
    int FMode = 0;
    rtl::StringList* FFileList = nullptr;
    QString FCRUDDir;
    QString FTable;
    TCRUDLocalOptions FOpts;
    bool FNeedSubProgram = false;
    QJsonArray* FJSNodeExtInfoArray = nullptr;
    rtl::StringList* FslJsonCrudNodeLinks = nullptr;
    int FIsHeaderCount = 0;
    QString FCallTreeLegendFileName;
    TCurrentCRUDNodeInfo FCurrentCRUDNodeInfo;
    int DataObjectsCount = 0;
    QHash<QString, bool> StoredObjectNameList;

    const TOptionRec& Options() const { return FOptions; }
    void SetOptions(const TOptionRec& AOptions);
    TCRUDTableCaptionMode CaptionMode() const { return FCRUDTableCaptionMode; }
    bool DataTop() const { return FDataTop; }

    // The marks of the current record: each the letter or "&nbsp;".
    void SetOfVars(QString& AC, QString& AR, QString& AU, QString& AD, bool A4HtmlSpace);
    // The source lines of one edge (stored object, data object, operation letter).
    void OpenCRUDLineQuery(TASQLite3Query* AQuery, const QString& AFirstName, const QString& ASecondName,
                           const QString& AOperation, int ACodeId);

    bool GenCRUDExportData(TCRUDDataForExport* AData, TCRUDExportType AType);
    bool GenCRUDExportData(TCRUDDataForExport* AData, TCRUDExportType AType, bool ANeedAddTableTitle,
                           bool ANeedAddHeader, int ASelectedCount);

    // The page of a script (kind 1) and of a data object (kind 2); true when the query had rows.
    bool CRUDToHTML(rtl::StringList* AOut, const TOptionRec& AOptions);
    bool CRUDByDataToHTML(rtl::StringList* AOut, const TOptionRec& AOptions);

    void AddCRUDGenerationSettings(rtl::StringList& AOut) const;

    // Object links: the internal link to a source line, the href of an object
    // anchor and the anchor's opening tag (empty without links).
    QString CodeNavigateLink(const QString& AObjectName, int AClusterID, int AFallbackCodeId);
    QString CRUDObjectLinkTarget(const QString& AObjectName, bool ACallTree);
    QString CRUDObjectAnchor(const QString& AObjectName, bool AOrientation, bool AForce,
                             TCRUDObjectCache* ACache = nullptr);
    // The call-tree image of the object for its pop-up (file name without folder), or empty.
    QString CRUDCallTreeImageFile(const QString& AObjectName, TCRUDObjectCache* ACache);
    // An anchor with the pop-up menu of a kind 2 row; its items go to FJSNodeExtInfoArray.
    QString CRUDObjectPopupAnchor(const TRowParams& P, const QString& AObjectName, bool AOrientation, bool AForce,
                                  TCRUDObjectCache* ACache);
    // The image maps of the listed call-tree images, between begin and end markers.
    static void CollectCallTreeMaps(const rtl::StringList* AFileList, rtl::StringList* AMapsOutput);
    // Removes the script data of the cells' menus from a kind 2 page.
    static void DelOldCrudNodesFromCRUD2(rtl::StringList& ACRUDTableHTML);
    // Rewrites the internal source links of a kind 2 report page into links between report pages.
    static void ReplaceCrud2NodeLinks(const QString& ATreeNodes, const QString& AFileName);
    // The "Locate in Source Code" menu script.
    static QString AddCrudNodePopupMenu();

    // One operation cell of a Matrix 1 or kind 2 row.
    QString GenerateCRUDCell(const QString& ACellText, const QString& AClassName, bool APlain);
    // The page file name of a stored object.
    QString CRUDObjectFileName(const QString& AName, const QString& AObjectType, const QString& AOwner) const;
    void PrepareCallTreeLegend();
    void FinishCallTreePopup();

    // Rows: of Matrix 1 or a kind 2 matrix without groups, and of a kind 2 matrix with package groups.
    void OutputCRUDRow(const QString& AObjectName, const QString& AExtra, const QString& AC, const QString& AR,
                       const QString& AU, const QString& AD, TCRUDObjectCache* ACache, bool ANeedLink,
                       const QString& AHiddenCellName);
    void OutputCRUDByDataRow(const TRowParams& P, const QString& AObjectName, const QString& AExtra, const QString& AC,
                             const QString& AR, const QString& AU, const QString& AD, TCRUDObjectCache* ACache);
    static void GenerateCRUDFilter(rtl::StringList& AHTML, bool AShowLegend);
    static void GenerateDataCRUDFilter(rtl::StringList& AHTML, const TCRUDLocalOptions& AOptions);
    static void GenerateFilter(rtl::StringList& AHTML);
    static void GenerateLegend(rtl::StringList& AHTML);

private:
    void OutputRowToCRUD1ExportData(const QString& AObjectName, const QString& AC, const QString& AR,
                                    const QString& AU, const QString& AD, TCRUDTable& ATable);
    void OutputRowToCRUD1ExportData2(const QString& AObjectName, const QStringList& AProcess,
                                     const QStringList& AOperations, TCRUDTable& ATable);
    void OutputRowToCRUD2ExportData(const QString& ADataObjectName, const QString& AObjectName,
                                    const QString& AScriptName, const QString& AC, const QString& AR,
                                    const QString& AU, const QString& AD, const TRowParams& P, TCRUDTable& ATable,
                                    bool AMultiSelect, bool AIsTransportFormat);
    void AddHeaderToExportData(TCRUDDataForExport& AData, TCRUDExportType AType, int ADataObjectsCount,
                               int AStoredObjectsCount);
    void AddTable1Header(TCRUDTable& ATable, TCRUDExportType AType, int ASelectedCount);
    void AddTable2Header(TCRUDTable& ATable, const QStringList& AProcess, QStringList& AOperations);

    // Matrix 2 of a kind 1 page.
    QString GenerateCornerCaption() const;
    QString ColumnLinkOpening(const QString& AKey, TCRUDObjectCache* ACache);
    void GenerateMatrix2Header(const QStringList& AColumns, QStringList& ACells, TCRUDObjectCache* ACache);
    void GenerateMatrix2StairHeader(const QStringList& AColumns, QStringList& ACells, TCRUDObjectCache* ACache);
    void GenerateMatrix2NumberedHeader(const QStringList& AColumns, QStringList& ACells, TCRUDObjectCache* ACache);
    void GenerateMatrix2BottomCaptions(const QStringList& AColumns, QStringList& ACells, TCRUDObjectCache* ACache);
    void OutputRowToMatrix2(const QString& ARow, const QStringList& AColumns, const QStringList& ACells,
                            TCRUDObjectCache* ACache);
    void WriteNoDataPage(bool AKind1, const QString& AHeader1, const QString& AHeader2);
    void WritePageStart(bool AKind1, bool AWithSubprograms);
    void OpenLocateList();
    void CloseLocateList();

    TAnalysisDatabase* FAnalysisDatabase;
    std::unique_ptr<TASQLite3Query> FQuery;
    TOptionRec FOptions;
    TCRUDTableCaptionMode FCRUDTableCaptionMode = tcmHorizontal;
    bool FDataTop = false;
    bool FIsCRUD2 = false;
    rtl::StringList* FOut = nullptr;
    std::unique_ptr<QJsonArray> FOwnJSNodeExtInfo; // when the caller gives no array
};

// The header tables of the pages.
class TCRUDHeaderGenerator {
public:
    static void GenerateCRUD1Header(rtl::StringList& AHTML, const QString& AProjectScript, const QString& ALastAnalyzed,
                                    const QString& AHeaderFont);
    static void GenerateCRUD2Header(rtl::StringList& AHTML, const QString& AProjectName, const QString& AHeaderFont);
};

// "<br>" after every fourth character ("&nbsp;" counted as a blank).
QString VerticalCaptionText(const QString& AText);
// The indent of a name under its package group.
QString CRUDNameIndent(bool AStandalone);
// The operation letter when the value is set, else empty.
QString CRUDLetterIfSet(const QString& AValue, const QString& ALetter);
// One span per letter, classed by operation; "&nbsp;" without letters.
QString GenerateCRUDSpans(const QString& ALetters);

// One generator for the call; true when the query had rows.
bool GenerateCRUDMatrixHTML(int ProjectID, int CodeID, rtl::StringList* AOut_strings, const QString& ProjectName,
                            bool Modified, double LastAnalyzed, const QString& FullScriptPath, bool OnlyBody,
                            bool NeedLinks, bool ExternalStyle, bool ColorPrint, bool NeedEmptyMessage,
                            const QString& LinkTemplate, bool NeedCRUDCallTreePopup, rtl::StringList* FileList,
                            const TOptionRec& Options, const QString& CRUDDir, const TCRUDLocalOptions& CRUDLocalOptions,
                            TAnalysisDatabase* AAnalysisDatabase);
bool GenerateDataCRUDMatrixHTML(int ProjectID, const QString& Table, rtl::StringList* AOut_strings,
                                const QString& ProjectName, bool OnlyBody, bool NeedLinks, bool ExternalStyle,
                                bool ColorPrint, bool NeedEmptyMessage, bool NeedCRUDCallTreePopup,
                                bool NeedScriptForCallTreePopup, bool NeedIDInHref, int Mode, rtl::StringList* FileList,
                                const TOptionRec& Options, const QString& CRUDDir,
                                const TCRUDLocalOptions& CRUDLocalOptions, TAnalysisDatabase* AAnalysisDatabase,
                                bool NeedSubProgram, QJsonArray* JSNodeExtInfoArray, int& IsHeaderCount,
                                rtl::StringList* slJsonCrudNodeLinks, bool CanGenerateCallTrees);

} // namespace tw
