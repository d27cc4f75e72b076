#pragma once
// The export header blocks that head every summary export, the job record
// fields the exports read and write, and the grid a exporter walks.
#include "common/HtmlText.h"
#include "common/ExportFormat.h"
#include "summary/DashboardContent.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

enum TSectionType : int {
    stTable1 = 0, stTable2, stRemark, stTable1Title, stTable2Title, stRemarkTitle, stEmptyRow, stTitle
};

class TSectionTypes {
public:
    TSectionTypes() = default;
    TSectionTypes(std::initializer_list<TSectionType> l)
    {
        for (TSectionType t : l)
            FBits |= 1u << t;
    }
    bool Has(TSectionType t) const { return FBits & (1u << t); }
    bool operator==(const TSectionTypes&) const = default;

private:
    unsigned FBits = 0;
};

struct TExportHeaderTableInfo {
    QString eiTagName;
    QString eiValue;
};

struct TExportHeaderInfo {
    TSectionTypes eiSectionType;
    QString eiName;
    QList<TExportHeaderTableInfo> eiValues;
    bool eiEnabledRow = false;
};
using TarExportHeaderInfo = QList<TExportHeaderInfo>;

int AddExportHeaderInfo(TarExportHeaderInfo& AHeader, TSectionTypes ATypes, const QString& AName,
                        bool AEnabledRow = false);
void AddExportHeaderRow(TarExportHeaderInfo& AHeader, int AIndex, const QString& ATagName, const QString& AValue);

// The CSV header lines: nothing for no blocks, else the blocks and one closing empty line.
QStringList WriteHeaderInfoCSV(const TarExportHeaderInfo& AHeader);
// The remark tables an exported page closes with: nothing for no blocks.
QStringList WriteExportHeaderTableLines(const TarExportHeaderInfo& AHeader);

// What an export reads of and writes into the running job; the engine knows
// no job record, so the runner hands in its fields.
struct TExportJobContext {
    bool Doit = false;            // a command-line job runs: errors go to the log
    bool HideApplication = false; // no message boxes
    bool NeedExport = false;
    int* Result = nullptr;        // the job's result bits
    std::function<void(const QString&)> LogErrorEntry;
};
// Reports an export failure as the Parts want: a box unless hidden, a log
// entry (text, line break, error) and 0x8040 in a running job.
void ReportExportFailure(const TExportJobContext* AJob, const QString& AText, const QString& AError);

// ---- the grid interface of the exporters --------------------------------

enum TExportFieldType { eftText, eftNumber, eftFloat, eftDate, eftDateTime, eftTime, eftBool, eftCustom };

struct TExportColumn {
    QString Caption; // may hold CR LF
    QString Hint;    // "xml_tag=name;" names the column's XML element
    bool Visible = true;
    TExportFieldType Type = eftText;
};

struct TExportGrid {
    QString Name; // "eltCodeMetricsByMethod" ...
    QList<TExportColumn> Columns;
    QList<int> DisplayOrder; // column indexes as shown; empty: index order
    bool ShowCheckBoxes = false;
    bool HeaderVisible = true;
    QList<TGridRow> Rows;

    QList<int> ShownColumns() const; // display order, visible only
    static QString Cell(const TGridRow& ARow, int AColumn)
    {
        return AColumn == 0 ? ARow.Text : ARow.ColumnTexts.value(AColumn - 1);
    }
};

// A cell hook: the opening tag (XML: the element name; emptied drops the
// cell) and the value may be changed.
using TProcessElTreeItemValueEvent = std::function<void(QString& ACellOpenTag, QString& AValue, const TGridRow& AItem,
                                                        int ALevel, int AColumn, TElTreeExportFormat AMode)>;

// The grid of a dashboard grid control as the exporters see it, from the content.
TExportGrid MakeExportGrid(const QString& AGridName, const TDashboardContent& AContent);


// CSV or HTML table lines of a grid. AScriptPathCol: grid column of the full
// script path (-1 none); AImagePrefix: folder of pixel.gif for HTML.
QStringList ExportElTreeToStrings(const TExportGrid& AGrid, TElTreeExportFormat AMode,
                                  const TProcessElTreeItemValueEvent& AHook, int AScriptPathCol,
                                  const QString& AImagePrefix = QString());

} // namespace tw
