#pragma once
// The state every dashboard view and export reads, made from the worker's
// results without any widget: label captions (HTML), chart series, grid rows
// and the loading marks. The texts take the language current at Init.
#include "common/ReportPieces.h"
#include "project/model/ItemStatus.h"
#include "summary/SummaryThread.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace tw {

struct TLabelContent {
    QString Caption;
    QString Hint;
    bool ShowHint = false;
    bool Visible = true;
};

struct TChartPoint {
    double X = 0;
    double Y = 0;
    QString Label;
    TColor Color = 0;
};

struct TChartSeries {
    QString Title;
    TColor Color = 0;
    bool Active = true;
    QList<TChartPoint> Points;
};

enum TChartKind { ckPie, ckBar, ckLine };

struct TChartContent {
    TChartKind Kind = ckPie;
    bool TitleVisible = false;
    bool Visible = true;
    QList<TChartSeries> Series;
};

struct TGridRow {
    QString Text;
    QStringList ColumnTexts; // every column after the first, hidden ones too
    bool IsHTML = false;
    bool ForceButtons = false;
    int ImageIndex = -1;
    bool Expanded = false;
    bool Checked = false; // the check box of grids that show them
    QList<TGridRow> Children;
};

struct TGridContent {
    QStringList Headers;      // section texts; only those written here are set
    bool Section1Visible = true;
    QList<TGridRow> Rows;
    bool Visible = true;
    int SelectedRow = -1;
    bool Filtered = false;    // the code-metrics tree on its light red background
    bool ShowButtons = true;
    // The grid's own sort settings; a batch of rows is sorted in by them.
    int SortColumn = -1; // -1: arrival order; 0 the main text, n column text n-1
    bool SortAscending = true;
    bool SortNumeric = false;
};

// Sorts the rows (and each row's children) by the grid's sort settings;
// rows that compare equal keep their order.
void SortGridRows(TGridContent& AGrid);

struct TComboItem {
    QString Text;
    int Number = -1; // grouping mode, filter type or row limit; -1: none or all
};

struct TComboContent {
    QList<TComboItem> Items;
    int ItemIndex = -1;
};

class TDashboardContent : public ISummarySink {
public:
    TDashboardContent();

    // Takes the current interface language for every text from now on and
    // makes the caption table.
    void Init();
    int Lang() const { return FLang; }
    QString Pick(const QString& ALiteral) const;

    // The raw figures the fill cycle keeps (sync counts, script statuses).
    void SetRawData(const TWidgetsRawData* ARawData) { FRawData = ARawData; }
    void ShowWidgetLoading(const QString& AContainer) { LoadingWidgets.insert(AContainer); }
    void HideWidgetLoading(const QString& AContainer) { LoadingWidgets.remove(AContainer); }

    QMap<QString, QString> Captions; // component (or component.Hint) -> text, made at Init
    QSet<QString> ShownHints;        // components whose hints are switched on
    QMap<QString, TComboContent> Combos;
    QMap<QString, TLabelContent> Labels;
    QMap<QString, TChartContent> Charts;
    QMap<QString, TGridContent> Grids;
    QSet<QString> LoadingWidgets;
    int ProgressMax = 0, ProgressPosition = 0;
    QString ParserNoErrorsText; // empty while the grid shows
    bool ParserNoErrorsVisible = false;

    // ISummarySink
    void InitProgress(int max) override;
    void AdvanceProgress() override;
    void RenderQualityTrend(const TSummaryThread& t) override;
    void RenderDiagrams(const TSummaryThread& t) override;
    void RenderCodeLines(const TSummaryThread& t) override;
    void RenderErrorsAutofixes(const TSummaryThread& t) override;
    void RenderSync(const TSummaryThread& t) override;
    void UpdateCodeMetricsByMethodHeader(const TSummaryThread& t) override;
    void RenderCodeMetricsByMethod(const TSummaryThread& t) override;
    void RenderParserErrors(const TSummaryThread& t) override;
    void RenderTopList(TWidgetGroup group, const TSummaryThread& t) override;
    void RenderTopViolatedRules(const TSummaryThread& t) override;

    // One code-metrics row (38 texts) as a tree item of AGrid under the
    // row at AParentPath (empty: the top level); a subprogram "A.B" goes under
    // the row of A and shows "B". Returns the path of the new row.
    static QList<int> AddCodeMetricsItem(TGridContent& AGrid, const QList<int>& AParentPath, const QStringList& ATexts,
                                         int AKind, const TOptionRec& AOptions);
    static TGridRow* RowAt(TGridContent& AGrid, const QList<int>& APath);
    // The shown text of a row: tags removed, entities read.
    static QString DisplayText(const QString& AHTML);

    bool HasOnlyScriptStatus(TSQLItemStatus AStatus) const;

private:
    void InitCaptions();
    // A name ending in "!" is a hint that is also switched on.
    void SetText(const QString& AName, const QString& AText);
    void RenderMetricAverages(const QString& ALabel, int APerSubprogram, int APerObject, int APerScript);
    TGridRow& AddProblemRow(QList<TGridRow>& AList, const QString& ACaption, const TProblem& AProblem,
                            const QString& ALink);

    int FLang = 0;
    const TWidgetsRawData* FRawData = nullptr;
    TWidgetsRawData FNoRawData;
};

// The width of a grid's first column: the client width less 2 and the other
// sections; less the scroll bar when one shows (or no row does). -1: no room.
// AScrollBarAfter tells whether the bar still shows with a given width.
int FitFirstColumnWidth(int AClientWidth, const QList<int>& AOtherSectionWidths, bool AHasRows, bool AVScrollVisible,
                        int AScrollBarWidth, const std::function<bool(int)>& AScrollBarAfter = {});

// The widget, grid and options record of each of the eight ranked lists.
struct TRankedListInfo {
    QString Widget, Grid, Options;
    bool ByObject; // the top objects, else the package averages
};
const TRankedListInfo* RankedListInfo(TWidgetGroup AGroup);

} // namespace tw
