#pragma once
// The dashboard's data exports without widgets: export header blocks, the
// grid value hooks, one grid as HTML, CSV or XML (the job runner's call),
// and the XML document of widgets. It reads the content of a filled
// dashboard and the visibility of its widgets; jobs run it without a display.
#include "plsql/tree/OptionRec.h"
#include "summary/DashboardContent.h"
#include "summary/SummaryEngine.h"
#include "summary/SummaryRegistry.h"
#include "summary/export/ExportHeader.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <functional>

struct _xmlNode;

namespace tw {

class TExcelExporter;
class TXmlExportDocument;

class TSummaryExporter {
public:
    TSummaryExporter(TDashboardContent& AContent, const TWidgetsRawData& ARawData);
    ~TSummaryExporter();

    TDashboardContent& Content;
    const TWidgetsRawData& RawData;
    QList<TSummarySort>* SummarySorts = nullptr; // the grid options
    TOptionRec Options;
    QString ProjectDisplayName;
    bool MakeForReport = false;
    TScope SummaryScope = ssProject;
    QString ReportDataSubdir;
    TExportJobContext* Job = nullptr;
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // Layout: hidden widgets. The default layout hides parser errors and sync.
    QSet<QString> HiddenWidgets;
    void ApplyDefaultLayoutVisibility();
    bool WidgetVisible(const QString& AContainer) const { return !HiddenWidgets.contains(AContainer); }
    // The tables a job exports (ForExportFromJob); starts from the registry.
    QSet<QString> ForExportFromJob;
    // Set while header blocks are prepared.
    QSet<QString> ForCurrentExport;

    QString WidgetTitle(const QString& AContainer) const;       // current language, with tags
    static QStringList WidgetGrids(const QString& AContainer);  // "eltXxx" in control order
    static QStringList WidgetCharts(const QString& AContainer); // "wgcXxx"
    static QString FindWidgetOfGrid(const QString& AGridName);
    TExportGrid Grid(const QString& AGridName) const { return MakeExportGrid(AGridName, Content); }

    TarExportHeaderInfo PrepareExportHeaderInfo(const QStringList& AWidgetsList, const QString& AScriptName,
                                                const QString& AProjectName, const QString& AScriptPath,
                                                bool AExportFromJob, bool AExportFromSummary);
    // "n of m"; fills ATitles with the grid widgets sorted by title.
    QString CollectExportTables(const QStringList& AWidgetsList, bool AExportFromJob,
                                QList<const TWidgetRecord*>& ATitles);
    QString GetGroupingCaption(const TWidgetRecord& AWidget) const;
    QString GetFilterCaption(const TWidgetRecord& AWidget) const;
    QString GetExportSortCaption(const TWidgetRecord& AWidget) const;

    TProcessElTreeItemValueEvent GetOnProcessFunction(const QString& AGridName);
    static QString GetFullScriptPath(const ISummaryItem* ANode);
    static int GetFullScriptPathInd(const QString& AGridName);
    QString GetFileExtension(TElTreeExportFormat AMode);

    // One grid: HTML and CSV through ExportTreeToHTML (UTF-8 with a BOM), XML
    // through its widget's document, the spreadsheet through the exporter.
    void MakeProjectExport(const QString& AGridName, const QString& AFileName, const QString& ATitle,
                           TElTreeExportFormat AMode, bool ABulkExport, int AScriptFullPathColIdx,
                           const TarExportHeaderInfo& AExportHeaderInfo);
    // HTML page or CSV file of one grid.
    void ExportTreeToHTML(const QString& AFileName, const TExportGrid& AGrid, const QString& ATitle,
                          TElTreeExportFormat AMode, const TProcessElTreeItemValueEvent& AHook,
                          int AScriptFullPathColIdx, const TarExportHeaderInfo& AHeader);
    // The listed widgets' grids on one page headed by the blocks.
    void ExportWidgetsToHTML(const QString& AFileName, const QString& ATitle, const QStringList& AWidgetsList,
                             const TarExportHeaderInfo& AHeader);
    struct THTMLTable {
        QString Title;
        TExportGrid Grid;
        TProcessElTreeItemValueEvent Hook;
        int ScriptPathCol = -1;
    };
    void WriteHTMLPage(const QString& AFileName, const QString& ATitle, const QList<THTMLTable>& ATables,
                       const TarExportHeaderInfo& AHeader);
    // Throws EXmlExportError or a file error; the file is only written when
    // the document is complete.
    void ExportWidgetsToXML(const QString& AFileName, const QStringList& AWidgetsList,
                            const TarExportHeaderInfo& AHeader);

    // The spreadsheet side (the all-tables workbook and the job's call).
    TExcelExporter* CreateExcelExporter();
    int ExportAllWidgetGridsToExcel();
    bool MakeProjectExportExcel(const QString& AFileName);

    // A grid as the next sheet of the open workbook; then the workbook saved and closed.
    void ExportGridToWorkbook(const QString& AGridName, const QString& ATitle, int AScriptFullPathColIdx,
                              const TarExportHeaderInfo& AHeader);
    bool SaveWorkbook(const QString& AFileName);
    // One grid into a workbook of its own, saved at once.
    bool MakeProjectExportExcelGrid(const QString& AGridName, const QString& AFileName, const QString& ATitle,
                                    int AScriptFullPathColIdx, const TarExportHeaderInfo& AHeader);

private:
    void WriteWidgetValuesXML(TXmlExportDocument& ADoc, _xmlNode* APanel, const QString& AContainer);
    void WriteWidgetChartXML(TXmlExportDocument& ADoc, _xmlNode* APanel, const QString& AChart);
    void ParserErrorsProcessValue(QString& tag, QString& value, const TGridRow& item, int level, int column,
                                  TElTreeExportFormat mode);
    void CodeMetricsProcessValue(QString& tag, QString& value, const TGridRow& item, int level, int column,
                                 TElTreeExportFormat mode);
    void TopListProcessValue(QString& tag, QString& value, const TGridRow& item, int level, int column,
                             TElTreeExportFormat mode);
    void TopViolatedRulesProcessValue(QString& tag, QString& value, const TGridRow& item, int level, int column,
                                      TElTreeExportFormat mode);
    void PlainProcessValue(QString& tag, QString& value, const TGridRow& item, int level, int column,
                           TElTreeExportFormat mode);
    QString ReportKey(const TGridRow& item, int idColumn, int nameColumn, bool* ok) const;
    const TSummarySort* SortOf(const TWidgetRecord& AWidget) const;

    TExcelExporter* FExcelExporter = nullptr;
};

// Writes bytes to a file through a temporary file in its folder, renamed when
// complete, after a free-space check; throws std::runtime_error.
void SaveExportFile(const QString& AFileName, const QByteArray& ABytes);

} // namespace tw
