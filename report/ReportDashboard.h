#pragma once
// The summary dashboard as a report needs it, without any widget: the tabs and
// the place, size and visibility of each of the 23 widgets (default layout or
// a copy of another layout), filled for one project tree item and written as
// an HTML page with its asset folder.
#include "summary/DashboardContent.h"
#include "summary/SummaryTypes.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {

class TMySQLTree;
class TQkIniFile;
struct TPreferencesRec;
class TProjectTreeView;
class TProjectTreeItem;

struct TLayoutWidget {
    QString Container;
    int Dashboard = -1;  // index into the tabs; -1 parked (hidden) or the fixed widget
    QRect Bounds;        // in the unscrolled coordinates of its tab
    bool Visible = false;
    bool Maximized = false;
    bool Fixed = false;
    QPoint ExportPosition;
};

// The layout of a dashboard: what CopyState copies and the workspace stores.
struct TDashboardLayoutState {
    QStringList Tabs;
    QList<bool> UserAdded;        // per tab; missing entries count as false
    QList<TLayoutWidget> Widgets; // in registry order
    QList<TSummarySort> Sorts = DefaultSummarySorts();
};

// Image writers over QtGui, installed by programs that draw (a null writer
// leaves the images out).
struct TDashboardImageWriters {
    std::function<void(const QString& folder)> LegendImages;
    std::function<void(const TChartContent& chart, const QString& fileName, int width, int height)> ChartImage;
};
TDashboardImageWriters& DashboardImageWriters();

// The layout a report copies when it does not use the default: the main
// window's dashboard, else the workspace's stored layout; unset or returning
// false gives the default layout.
using TDashboardLayoutSource = std::function<bool(TDashboardLayoutState& layout)>;
TDashboardLayoutSource& ReportDashboardLayoutSource();
// The layout stored in the workspace's "Workspace.ini" (`iniFile`, or the
// current workspace's file when empty): false when it holds no dashboard.
bool StoredWorkspaceLayout(TDashboardLayoutState& layout, const QString& iniFile = QString());

class TReportDashboard {
public:
    TReportDashboard();
    ~TReportDashboard();

    void Init();
    void Uninitialize();
    bool MakeForReport = false;

    void RestoreDefaultLayout();
    void CopyState(const TDashboardLayoutState& source);
    // Union of the bounds of the visible widgets, (0,0,0,0) when none.
    QRect GetWidgetBoundsRect() const;
    // Row limit, sort, filter and grouping of a widget's grid, joined by
    // "; "; empty for widgets without grid options.
    QString GetWidgetOptionsCaption(const QString& container) const;
    // The grids' row limits, filters, grouping and sort from the
    // preferences, which a report run fills from its options.
    void ApplyPreferences(const TPreferencesRec& preferences);
    TLayoutWidget* Widget(const QString& container);
    // Dashboards, widget placement and hidden widgets to and from the
    // workspace's sections; Restore is false when no dashboard is stored
    // (the default layout is then built).
    void DashboardsStateSave(TQkIniFile& ini) const;
    bool DashboardsStateRestore(TQkIniFile& ini);
    TDashboardLayoutState& State() { return FState; }
    const TDashboardLayoutState& State() const { return FState; }

    // Fills every visible widget for the item and writes the report's page.
    void MakeProjectSummaryReport(TMySQLTree* project, TProjectTreeView* tree, TProjectTreeItem* item,
                                  const QString& fileName, bool keepPanelsPositions);
    void WriteDashboardPage(const QString& fileName, bool positioned, bool withBanner, TScope scope);

    // Web HTML of the label dialect: spans for font tags, divs for paragraphs,
    // every font size 2 smaller.
    static QString LabelHtmlToWebHtml(const QString& text);
    QString ConvertStatusLinks(const QString& text, bool strip) const;
    // Rewrites the report links of a label caption; true when no link was decided.
    bool ConvertReportLinks(const QString& labelName, QString& caption) const;

    TDashboardContent& Content() { return FContent; }

private:
    void computeExportPositions();
    void writeWidget(rtl::StringList& page, const TLayoutWidget& w, bool positioned);
    void writeLabels(rtl::StringList& page, const TLayoutWidget& w, const QStringList& names, bool sideBySide);
    void writeCharts(rtl::StringList& page, const TLayoutWidget& w, const QStringList& names, bool positioned);
    void writeGrid(rtl::StringList& page, const QString& widget, const QString& grid, bool positioned);
    void filesFoldersLabel();

    TDashboardLayoutState FState;
    TDashboardContent FContent;
    TWidgetsRawData FRawData;
    QString FFileName, FReportDataSubdir;
    TScope FSummaryScope = ssUnknown;
    TMySQLTree* FProject = nullptr;
    int FSelectedCount = 0;
    bool FSelectedHasProjectItem = false;
};

} // namespace tw
