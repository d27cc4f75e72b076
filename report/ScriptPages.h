#pragma once
// The pages of one script in the report: gathering what they show (text,
// review and structure trees, metrics, autofixes, parser errors, diagram
// lists) and the page flags, then the page set itself: the entry frameset,
// the numbered source listing, the error and autofix lists, the review and
// structure trees, the metrics table and the diagram and CRUD pages.
#include "common/NonVisualTree.h"
#include "platform/rtl/StringList.h"
#include "project/database/MetricItems.h"
#include "project/database/StatisticsTrees.h"
#include "project/model/ItemStatus.h"
#include "review/display/CRStats.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TAnalysisDatabase;
class TCRScriptAlerts;
class TMySQLTree;
class TProjectReportGenerator;
class TProjectTreeItem;
class TSQLItem;
struct TReportStepWriters;

inline const QString kCodeReviewPageTitle = QStringLiteral("Code Review - OK >> Alert");
inline const QString kStructureViewPageTitle = QStringLiteral("Structure View");
inline const QString kBeforeFooterLine = QStringLiteral("<div id=\"before-footer\" style=\"display: none\"></div>");

// The six holders of one script's data, reused for every script of a run.
struct TScriptPageData {
    rtl::StringList ScriptText;
    TTree ReviewTree;                  // node data: TObjAuxInfo of the review loader
    TTree StructureTree;               // node data: TTreeAuxRec of StructureSource
    TReportTreeNode StructureSource;   // owns the structure nodes' data
    TReportMetricList Metrics;
    rtl::StringList Autofixes;         // objects: QStringList of six columns
    rtl::StringList Errors;            // objects: QStringList of four columns
    TScriptPageData() = default;
    ~TScriptPageData();
    TScriptPageData(const TScriptPageData&) = delete;
    TScriptPageData& operator=(const TScriptPageData&) = delete;
    void Clear();
};

// What the main window's metrics boxes and project say; headless defaults.
struct TScriptPageChoices {
    int MetricsGrouping = -1; // object of the grouping box's entry; -1 none selected
    QString MetricsGroupingText;
    int MetricsFilter = -1;   // object of the filter box's entry; -1 none selected
    QString MetricsFilterText;
    bool ProjectHasOldStatuses = false;
};
TScriptPageChoices& ScriptPageChoices();

// Writers of a script's diagram list (the flowcharts or call trees of one
// item): they fill the list page lines, write the list file ("FlowChartList.lst"
// or "CallTreeList.lst") and the diagrams into the output folder and return
// the number of diagrams. Without a writer a script has no such page.
struct TDiagramListRequest {
    TSQLItem* Item = nullptr;
    QString SourceFolder;  // the project's Flowchart or CallTree work folder
    QString OutputFolder;  // the report's page folder
    QString Key;           // for the source links
    bool Legend = false;
    bool Header = false;
    const QHash<int, QString>* PageKeys = nullptr; // code id to page key
};
using TDiagramListWriter = std::function<int(rtl::StringList& page, const TDiagramListRequest& request)>;
// The script summary page ("<key>_sm.html"), written by the summary pages.
using TScriptSummaryWriter =
    std::function<void(TProjectReportGenerator* g, TProjectTreeItem* node, const QString& folder, const QString& key,
                       const QString& caption, const QString& rightText, const QString& subtitle)>;
struct TScriptPageHooks {
    TDiagramListWriter Flowchart;
    TDiagramListWriter CallTree;
    TScriptSummaryWriter ScriptSummary;
};
TScriptPageHooks& ScriptPageHooks();

// The review loader and the per-script holders of one run.
class TScriptPageState {
public:
    TScriptPageState();
    ~TScriptPageState();
    TScriptPageState(const TScriptPageState&) = delete;
    TScriptPageState& operator=(const TScriptPageState&) = delete;

    // The loader's rules, level, grouping, sort and the category switches of
    // the report options; run once when the state is made.
    void PrepareCodeReviewLoader();
    // Fills the review tree of a script; true when it has review alerts.
    bool LoadScriptCodeReviewTree(TAnalysisDatabase* db, int codeId, TTree* tree);
    // Whether the named review category is listed and switched off.
    bool IsCategorySwitchedOff(const QString& name) const;

    // The script names of the review texts: page keys of the run (may be null).
    const QHash<int, QString>* PageKeys = nullptr;
    TBackwardCompatCodeReviewLoader FCodeReviewLoader;
    ComPtr<TCRScriptAlerts> FCodeReviewAlerts;
    rtl::StringList FCROptNamedChecks; // sorted; object non-null: category on
    rtl::StringList FCROptChecks;
    TScriptPageData Data;
    rtl::StringList FlaggedCount;
    // The page key of the script whose data the holders keep, and its diagram counts.
    QString DataKey;
    int Flowcharts = 0, CallTrees = 0;
    std::vector<std::unique_ptr<TObjAuxInfo>> ReviewAux;
};

// Gathers one script's data into the state's holders and sets the page flags;
// all flags off without the data flag.
void PrepareScriptPageData(TProjectReportGenerator& g, TScriptPageState& s, const QString& folder, const QString& key,
                           TProjectTreeItem* node, bool legend, bool withData, int& callTrees, int& flowcharts,
                           int& suppressed);
// The diagram list pages of an item: FlowChart.html / CallTree.html and their
// list files in the folder; the out count is the number of diagrams.
void WriteScriptFlowchartList(TProjectReportGenerator& g, const QString& folder, const QString& key, TSQLItem* item,
                              int& count);
void WriteScriptCallTreeList(TProjectReportGenerator& g, const QString& folder, const QString& key, TSQLItem* item,
                             int& count);

// The parser status cell of a tree node, with two "%s" places; empty for a folder.
QString ParserStatusCellHtml(TProjectReportGenerator& g, TProjectTreeItem* node, bool folder, TSQLItemStatus status);
// The cell with its two "%s" places filled, in order.
QString FillStatusCell(const QString& cell, const QString& first, const QString& second);
QString ArtefactStateImageHtml(int state);
QString FormsItemIconClass(const TProjectTreeItem* node);

// ---- the page set ---------------------------------------------------------------

struct TScriptPageInput {
    TMySQLTree* Project = nullptr;
    TProjectTreeItem* Node = nullptr;
    QString Folder, Key, Caption;
    QString ParserStatus;  // may be empty
    TScriptPageData* Data = nullptr;
    int StatusCode = 0;    // 2 = Error
    QString Subtitle;
    int Suppressed = 0;
    rtl::StringList* FlaggedCount = nullptr;
};
// Writes the page set and returns the entry page's full file name.
QString WriteScriptPages(TProjectReportGenerator* g, const TScriptPageInput& in);
QString ScriptIndexFileName(const QString& folder, const QString& key);
// The start tab of a frameset: "cr", "sv", "ax", "cm", "fc", "tr", "rd" or "sm".
QString ScriptStartTab();
void WriteScriptFramesetPage(rtl::StringList& page, const QString& key);
void WriteScriptErrorFramesetPage(rtl::StringList& page, const QString& key);
void WriteSingleSourcePage(rtl::StringList& page, rtl::StringList& source, const QString& rightText,
                           const QString& subtitle, const QString& linkSource);
void WriteErrorListPage(const rtl::StringList& errors, rtl::StringList& page, const QString& key,
                        const QString& rightText, const QString& subtitle, const QString& linkSource);
void WriteAutofixPage(const rtl::StringList& autofixes, rtl::StringList& page, const QString& key,
                      const QString& rightText, const QString& subtitle, const QString& linkSource);
QString DiagramListHeaderHtml(const QString& subtitle, const QString& headerTable);
// Turn the list page named by FlowChartList.lst / CallTreeList.lst into the report page.
void WriteFlowchartListPage(rtl::StringList& page, const QString& folder, const QString& key,
                            const QString& rightText, const QString& subtitle);
void WriteCallTreeListPage(rtl::StringList& page, const QString& folder, const QString& key,
                           const QString& rightText, const QString& subtitle);
void WriteCRUDPage(rtl::StringList& page, const QString& matrixFile, const QString& key, const QString& rightText,
                   const QString& subtitle, const QString& linkSource);
void InsertBeforeFooter(rtl::StringList& page, const QString& line);

// ---- the source listing -----------------------------------------------------------

// Highlights the lines in place and appends the numbered listing.
void WriteSourceListing(rtl::StringList& source, rtl::StringList& page, bool withHead, bool withTable);
// Makes every line of highlighted HTML self-contained.
void BalanceLineTags(QStringList& lines);

// ---- review and structure trees -------------------------------------------------

enum class TResultTreeData { ReviewInfo, StatisticsItem }; // TObjAuxInfo or TTreeAuxRec
void WriteReviewTreePage(TAnalysisDatabase* db, TTree* tree, rtl::StringList& page, const QString& key,
                         const QString& title, const QString& rightText, const QString& subtitle,
                         const QString& linkSource);
void WriteTreeNodeHtml(rtl::StringList& page, TTree* node, bool last, const QString& sourcePage, TResultTreeData kind);
QString RuleRationaleLinkHtml(TTree* node);
QStringList CollectCollapsedGroups(const QString& pageCode);

// ---- code metrics -----------------------------------------------------------------

void MetricsToHTML(const TReportMetricList& list, rtl::StringList& page, const QString& key, const QString& rightText,
                   const QString& subtitle, const QString& linkSource, rtl::StringList* result);
void WriteMetricsHeaderRows(rtl::StringList* page, const QString& caption);
void WriteMetricsRow(rtl::StringList* page, const TReportMetricItem& item, int row, bool percentage);
QString WriteMetricCell(const QString& value, int row, bool percentage, int index);
QString MetricCellAttributes(int index, const QString& rowClass, const QString& value, bool percentage);
QString LevelIndent(const TReportMetricList& list, int position);
// Tree lines before a row at a position of a list of `count` rows.
QString TreeIndentHtml(int position, int count, const std::function<int(int)>& levelAt);

// Sets the script pages of the run's writers.
void InstallScriptPageWriters(TReportStepWriters& w);

} // namespace tw
