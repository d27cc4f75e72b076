#pragma once
// The spreadsheet writer of every spreadsheet export: tree grids as outlined
// worksheets (code-metrics colours and column groups), the export-header
// sheet and CRUD matrices, into one workbook model written at SaveFile.
#include "plsql/tree/OptionRec.h"
#include "summary/export/ExportHeader.h"
#include "summary/export/WorkbookModel.h"

#include <functional>
#include <memory>

namespace tw {

class TCRUDDataForExport;
class TCRUDRow;

enum TExcelExportInfoType { eitNotSpecific, eitCodeMetrics };
enum TExcelColumnWidthStyle { cwDefault, cwOwnerWidth, cwAutoFit };
enum TExcelBorderWeight { bwThin, bwMedium, bwThick };
enum TExcelBorderLineStyle { blNone, blDash, blLine, blDoubleLine };

struct TExcelFont {
    int Color = 0x000000; // RGB
    bool Bold = false, Italic = false, Underline = false;
};

struct TExcelCellBorder {
    int BackColor = 0xFFFFFF; // white: no fill
    int BorderColor = 0x000000;
    TExcelBorderWeight Weight = bwMedium;
    TExcelBorderLineStyle LineStyle = blNone;
};

class TExcelExporter {
public:
    // Throws std::runtime_error when the writer cannot be set up.
    TExcelExporter();
    ~TExcelExporter();

    // Run by every construction; a hook that throws stands for a writer that cannot start (tests).
    static std::function<void()>& StartHook();
    // The writer makes Open XML workbooks only.
    static constexpr int GetExcelVersion() { return 16; }
    // Preference date picture ("dd.mm.yyyy hh:nn am/pm") to cell format codes.
    static QString SetExcelDateFormat(const QString& AFormat);
    QString ExcelDateFormat() const { return FExcelDateFormat; }

    TExcelFont TitleFont{0xFFFFFF, true}, DataFont;
    TExcelCellBorder TitleBorder{0x000000, 0x000000, bwMedium, blDoubleLine}, DataBorder;
    TExcelColumnWidthStyle ColumnWidthStyle = cwAutoFit;
    TExcelExportInfoType InfoType = eitNotSpecific;
    bool AccordionConductor = false; // the code-metrics grid's column groups
    TOptionRec Options;              // the metric limits
    TProcessElTreeItemValueEvent OnProcessValue;
    TExportJobContext* Job = nullptr;

    void CreateFile();
    bool WorkbookConnected() const { return FWorkbook != nullptr; }
    void ExportElTree(const TExportGrid& AGrid, bool AUseFieldTypes, const QString& ATitle, int AScriptPathCol,
                      const TarExportHeaderInfo& AHeader);
    void ExportCRUD(const TCRUDDataForExport& AData, const QString& ASheetTitle);
    void WriteExportHeaderSheet(const TarExportHeaderInfo& AHeader);
    void StartWorksheet(const QString& ATitle);
    // False after a reported failure ("Cannot create output file ...").
    bool SaveFile(const QString& AFileName);
    void Disconnect();
    // The workbook written so far (tests and the sheet-name command read it).
    const TWorkbookModel* Workbook() const { return FWorkbook.get(); }
    // The name StartWorksheet would give a title in this workbook.
    QString UniqueSheetName(const QString& ATitle) const;

private:
    TWorkbookSheet& Sheet() { return FWorkbook->Sheets[FSheet]; }
    void WriteRow(const QStringList& AValues, const TExcelFont& AFont, const TExcelCellBorder& ABorder,
                  const TGridRow* AItem, const TExportGrid* AGrid);
    void ColorCodeMetricsCells(const TGridRow& AItem, int ARow);
    int CellFormat(const TExcelFont& AFont, const TExcelCellBorder& ABorder, const QString& ANumFormat);
    void ApplyColumnWidth(int ACol);
    void WriteCRUDRow(const TCRUDRow& ARow, int ASheetRow);
    void AutoFit(int ACol, double AMin = 0);

    std::unique_ptr<TWorkbookModel> FWorkbook;
    int FSheet = 0;
    int FWExportedIdx = 0;
    int FWCurRow = 1;
    QString FExcelDateFormat;
    QList<TExportFieldType> FColFormats;
    QList<int> FColIndexes;
    QMap<int, int> FCellFill; // colour per sheet column of the current row
};

} // namespace tw
