#pragma once
// The report's findings across the project, grouped by kind of observation:
// the scripts entered by the tree walk, per kind the scripts concerned with
// their issues, the code review groups and the distinct-script counters; and
// the pages that show them: the overview and list pages, the framesets and
// the detail pages with their per-script tables.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "project/database/MetricItems.h"
#include "project/model/ItemStatus.h"
#include "project/model/RefreshStatus.h"
#include "review/display/CRStats.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

class TSQLItem;
class TProjectTreeItem;
struct TReportStepWriters;

// The order is significant: the first four are the parser status kinds.
enum TObservationType : std::uint8_t {
    ostStatusError,
    ostStatusSkipped,
    ostStatusModified,
    ostStatusNew,
    ostAutofix,
    ostCodeReview,
    ostCodeReviewGroup,
    ostMetric,
    ostSync,
    ostSuppressedCodeReviewViolations
};
bool IsParserStatusObservation(TObservationType t);
// Autofixes, code review groups, metrics and suppressed violations list issues per script.
bool ObservationHasIssueDetails(TObservationType t);

// The link state of a node whose linked source was deleted or written back.
struct TObservationScriptLinkInfo {
    bool IsFolder = false;
    QString Refresh_Status;   // display text of the refresh status
    QString ScriptStatus;     // short text of the script status
    QString ErrorDescription; // description of the refresh result
    rtl::TDateTime DateSyncStatus = 0;
};

class TObservationScriptCollection;

// One report node as the observation pages show it.
struct TObservationScript {
    TObservationScriptCollection* Owner = nullptr;
    QString Name;
    QString Path; // HTML: the escaped captions joined by " &gt; "
    QString Href; // entry page file name, without folder
    TSQLItemStatus Status = isOK;
    rtl::TDateTime DateCreated = 0, DateModified = 0, DateAnalyzed = 0;
    int ActualVersion = 1;
    QString ActualVersionComment;
    int ErrorCount = 0;
    int CountCodeReview = 0;
    int CountSuppressedCodeReview = 0;
    int CountFlowChart = 0;
    int CountCallTree = 0;
    int CodeMetricsRedFlagCount = 0;
    int AutofixCount = 0;
    std::unique_ptr<TObservationScriptLinkInfo> LinkInfo; // only for deleted or written-back links
};

class TObservationScriptCollection {
public:
    // Name from the caption (without extension unless extensions are shown),
    // dates and version from the item when there is one.
    TObservationScript* AddScript(const QString& caption, const QString& nodePath, const QString& href,
                                  TSQLItemStatus parserStatus, const TSQLItem* item);
    int Count() const { return int(FItems.size()); }
    TObservationScript* Item(int i) const { return FItems.at(size_t(i)).get(); }

private:
    std::vector<std::unique_ptr<TObservationScript>> FItems;
};

// One issue of a script: its key text and either column texts or a metric row.
struct TObservationIssue {
    QString Text;
    QStringList Columns;
    std::unique_ptr<TReportMetricItem> Metric;
};

class TObservationIssueGroupCollection;

// The issues of one script within one observation.
class TObservationScriptIssueGroup {
public:
    TObservationScriptIssueGroup(TObservationIssueGroupCollection* owner, TObservationScript* script)
        : FOwner(owner), FScript(script)
    {
    }
    TObservationScript* Script() const { return FScript; }
    TObservationIssueGroupCollection* Collection() const { return FOwner; }
    TObservationType ObservationType() const;
    const std::vector<TObservationIssue>& IssuesList() const { return FIssues; }
    int IssuesCount = 0;
    int CategoryID = 0;

    // Entries whose object is a QStringList of columns; empty ones are skipped,
    // and in a metrics group those whose first column is "-1".
    void AddPlainColumnsIssues(const rtl::StringList& source);
    void AddMetricsColumns(const TReportMetricList& metrics);
    // One issue per alert of every rule of the group: the rule's HTML title and
    // the alert's highlighted code line, keyed by the alert's line.
    void AddCodeReviewGroup(const TCRStats::TRuleGroupStat& group);
    // For tests and callers that build issues themselves.
    void AddIssue(const QString& text, const QStringList& columns) { FIssues.push_back({text, columns, nullptr}); }

private:
    TObservationIssueGroupCollection* FOwner;
    TObservationScript* FScript; // not owned
    std::vector<TObservationIssue> FIssues;
};

class TObservationIssueGroupCollection {
public:
    explicit TObservationIssueGroupCollection(TObservationType type) : FObservationType(type) {}
    TObservationType ObservationType() const { return FObservationType; }
    QString ObservationTitle, ObservationID;
    TObservationScriptIssueGroup* AddScriptIssueGroup(TObservationScript* script, int issueCount);
    // The sum of the counts for metrics, else the number of issues listed.
    int GetTotalIssueCount() const;
    int Count() const { return int(FGroups.size()); }
    TObservationScriptIssueGroup* Item(int i) const { return FGroups.at(size_t(i)).get(); }
    void Clear() { FGroups.clear(); }

private:
    TObservationType FObservationType;
    std::vector<std::unique_ptr<TObservationScriptIssueGroup>> FGroups;
};

// One code review group (category).
class TObservationEpicItem {
public:
    TObservationEpicItem() : FScripts(ostCodeReviewGroup) {}
    TObservationIssueGroupCollection& Scripts() { return FScripts; }
    const TObservationIssueGroupCollection& Scripts() const { return FScripts; }
    QString DisplayName;
    QString ID;
    int IssueCount = 0;
    int ObservationGroupID = 0;

private:
    TObservationIssueGroupCollection FScripts;
};

// Code review groups by display name (exact match), in order of creation.
class TObservationEpic {
public:
    TObservationEpicItem* AddScriptIssues(const QString& groupName, int issueCount);
    // The group number, -1 when there is no group of that name.
    int GetCategoryObservationGroupID(const QString& name) const;
    // "cr_group_<number>", or "cr_group" when there is no group of that name.
    QString GetFilterJsonID(const QString& name) const;
    int Count() const { return int(FItems.size()); }
    TObservationEpicItem* Item(int i) const { return FItems.at(size_t(i)).get(); }
    TObservationEpicItem* Find(const QString& name) const;
    void Clear()
    {
        FItems.clear();
        FIndex.clear();
    }

private:
    std::vector<std::unique_ptr<TObservationEpicItem>> FItems;
    QHash<QString, int> FIndex;
};

class TCRObservationDict : public TObservationEpic {
public:
    // The group whose Scripts is that very collection, or none.
    const TObservationEpicItem* ListBelongsToGroup(const TObservationIssueGroupCollection* list) const;
};

// A set of scripts keyed by name, "=" and page: its count is the number of distinct scripts.
class TUniqueStringCounter {
public:
    void Add(const QString& key) { FKeys.insert(key); }
    int Count() const { return int(FKeys.size()); }
    bool Contains(const QString& key) const { return FKeys.contains(key); }

private:
    QSet<QString> FKeys;
};

// The observation model of one report run.
class TObservationModel {
public:
    TObservationModel();
    TObservationModel(const TObservationModel&) = delete;
    TObservationModel& operator=(const TObservationModel&) = delete;

    TObservationScriptCollection FObservationScripts;
    TObservationIssueGroupCollection FErrorScripts, FSkippedScripts, FModifiedScripts, FNewScripts;
    TObservationIssueGroupCollection FMetricsScripts_Flagged, FMetricsScripts_NotFlagged;
    TObservationIssueGroupCollection FAutofixesScripts, FSuppressedCRViolationsScripts;
    TObservationIssueGroupCollection FBrokenObjects, FWriteBackError, FWriteBackCompileError;
    TCRObservationDict FCodeReviewGroups;
    TUniqueStringCounter FTotalCount, FParserStatusTotalCount, FCodeReviewTotalCount;

    // Empties the eleven issue group collections.
    void ClearObservationGroups();
    // Counts the group's script into the distinct-script counters; returns the group.
    TObservationScriptIssueGroup* CountObservationScript(TObservationScriptIssueGroup* group);
    void CountInTotal(const TObservationScript* s);
    void CountInParserStatusTotal(const TObservationScript* s);
    void CountInCodeReviewTotal(const TObservationScript* s);
    // The issues of every code review group together.
    int CodeReviewObservationTotal() const;
    // The scripts of the three link collections together.
    int SyncObservationScripts() const;
};

// What the walk hands over for one node. The lists are those the node's
// pages left (null or empty for a folder).
struct TObservationNodeLink {
    TRefresh_Status Status = rsNone;
    TRefreshResultType Result = rrtNone;
    QString StatusText, ScriptStatusText, Description;
    rtl::TDateTime DateRefresh = 0;
};
struct TObservationNodeInput {
    QString Caption;
    QString Path;
    QString Href;
    TSQLItemStatus Status = isOK;
    const TSQLItem* Item = nullptr;
    bool IsFolder = false;
    const rtl::StringList* Errors = nullptr;    // objects: QStringList of columns
    const rtl::StringList* Autofixes = nullptr; // objects: QStringList of columns
    const TReportMetricList* Metrics = nullptr;
    const rtl::StringList* FlaggedCount = nullptr; // first line: flagged metric values
    int Flowcharts = 0, CallTrees = 0;
    TCRStats* Review = nullptr; // loaded with the node's alerts; may be null
    bool HasLink = false;       // the item has a refresh status
    TObservationNodeLink Link;
};
// The link facts of an item's refresh status (none without a stored one).
bool ReadObservationNodeLink(TSQLItem* item, TObservationNodeLink& link);
// The node path of the observation pages: escaped captions joined by " &gt; ".
QString ObservationNodePath(const TProjectTreeItem* node);
// Enters the node into the model; returns its observation script.
TObservationScript* AddNodeObservations(TObservationModel& m, const TObservationNodeInput& in);

// ---- detail tables and links ------------------------------------------------

void WriteAutofixObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g);
void WriteCodeReviewObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g);
void WriteErrorObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g);
void WriteMetricsObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g);
void WriteLinkErrorObservationTable(rtl::StringList& page, const TObservationScriptIssueGroup& g,
                                    const QString& caption);
QString ObservationDetailLink(const TObservationScriptIssueGroup& g, int number, const QString& pageFile);
QString ObservationLinksBarItem(const QString& caption, const QString& pageFile, const QString& tabId, int count,
                                bool last);

// ---- pages --------------------------------------------------------------------

// The script table of a list page whose collection holds scripts.
void AddObservationScriptTable(rtl::StringList& page, const TObservationModel& m,
                               const TObservationIssueGroupCollection& c, const QString& title);
void StartObservationDetailPage(rtl::StringList& page, const QString& detailTitle);
void AddObservationDetailHeader(rtl::StringList& page, int number, const TObservationScriptIssueGroup& g,
                                const QString& observationTitle);
void AddObservationDetailScript(rtl::StringList& page, const TObservationIssueGroupCollection& c);
void EndObservationPage(rtl::StringList& page);
// Every observation page into the page folder (with its trailing slash).
void WriteObservationPages(const TObservationModel& m, const QString& pageFolder);

// Sets the observation step of the run's writers.
void InstallObservationWriters(TReportStepWriters& w);

} // namespace tw
