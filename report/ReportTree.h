#pragma once
// The report tree: the included items, the walk that gives every node its
// pages and its record in MainTree.js, the records and their status keys,
// the tree page Object_Tree.html and the filter menu of common.js.
#include "platform/rtl/StringList.h"
#include "project/model/ItemStatus.h"
#include "project/model/RefreshStatus.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tw {

class TProjectReportGenerator;
class TProjectTreeItem;
class TProjectTreeView;
struct TReportCounters;
struct TReportStepWriters;

struct TNodeFilterCodeReviewGroup {
    QString DisplayName;
    std::int32_t ID = 0;
    std::int32_t AlertCount = 0;
};
using TNodeFilterCodeReviewGroups = QList<TNodeFilterCodeReviewGroup>;

// The filter facts of one report tree node.
struct TNodeFilter {
    TSQLItemStatus nfParserStatus = isOK;
    std::int32_t nfCodeMetricsFlagsCount = 0;
    std::int32_t nfErrorCount = 0;
    std::int32_t nfAutofixCount = 0;
    std::int32_t nfCrudCount = 0;
    std::int32_t nfFlowchartCount = 0;
    std::int32_t nfCalltreeCount = 0;
    TSourceType nfSynchSourceType = stNone;
    TRefresh_Status nfSynchRefresh_Status = rsNone;
    TRefreshResultType nfSynchRefresh_ResultType = rrtNone;
    std::int32_t nfCodeReviewCount = 0;
    std::int32_t nfSuppressedCodeReviewCount = 0;
    TNodeFilterCodeReviewGroups nfCodeReviewGroups;
};

enum class TReportNodeKind { Container, Script, LeftOut };
TReportNodeKind ReportNodeKind(const TProjectTreeItem* node);

// A text put between the quotes of a script: backslash, both quotes, control
// characters, U+2028, U+2029 and "</" escaped.
QString JsStringText(const QString& text);

// Record writers of MainTree.js.
void WriteTreeNodeRecord(rtl::StringList& list, int level, const QString& name, const QString& statusCell,
                         const QString& link, const QString& iconClass, const TNodeFilter* filter,
                         const QString& tooltip, quint32 maskImg, bool hasChildren, const QString& typeText,
                         const QString& groupFlags = QString());
void WriteTreeFolderRecord(rtl::StringList& list, int level, const QString& name, const QString& link,
                           const QString& iconClass, const QString& tooltip, quint32 maskImg, const QString& typeText);
void CloseTreeNodeRecord(rtl::StringList& list, int level, bool hasChildren);
QString FilterFlagLine(const QString& indent, const QString& key, bool value);

// Filter menu entries of common.js.
QString FilterMenuEntry(const QString& key, const QString& caption, const QString& plainCaption, const QString& tab,
                        const QString& kind, bool enabled, bool selectFolder);
QString FilterMenuCheckItem(const QString& key, const QString& caption, const QString& tab, int level, int count);
QString FilterMenuSeparator();
// Rewrites common.js of the page folder (with its trailing slash); nothing without one.
void WriteFilterMenu(TProjectReportGenerator& g, const QString& pageFolder);

// Tree helpers.
QString NodePathText(const TProjectTreeItem* node);
bool AreAllChildrenHidden(const TProjectTreeItem* node);
// Hidden while the tree shows filtered visibility, or its item is deleted.
bool IsNodeLeftOutOfReport(const TProjectTreeItem* node);
QString ReportNodePathHtml(const TProjectTreeItem* node, bool targetPageView, bool asLinks);

// Status texts.
QString StatusFontOpenTag(TSQLItemStatus status, bool flag);
QString CodeStatusWord(TSQLItemStatus status, bool flag);
QString CodeStatusLabelHtml(TSQLItemStatus status, bool flag, int count);

// Refresh and link statistics.
TRefresh_Status GetItemRefreshState(const TProjectTreeItem* node, TRefreshResultType& result);
TSourceType CountItemLinkStatistics(TReportCounters& c, const TProjectTreeItem* node);
// The counting rule alone, for a source type, refresh status and result.
void CountLinkStatistics(TReportCounters& c, TSourceType source, TRefresh_Status status, TRefreshResultType result);

// The generator's parts of the tree.
int CollectIncludedScripts(TProjectReportGenerator& g, TProjectTreeView* tree);
int CountNodeStatus(TProjectReportGenerator& g, TSQLItemStatus status);
void WriteObjectTreePage(TProjectReportGenerator& g);
void WriteTreeLevel(TProjectReportGenerator& g, rtl::StringList& mainTree, TProjectTreeItem* start);
QString WriteNodePages(TProjectReportGenerator& g, TProjectTreeItem* node, const QString& caption,
                       const QString& statusCell, bool container, TSQLItemStatus status, bool effectivelyOk);

// Sets the tree's steps of the run's writers.
void InstallReportTreeWriters(TReportStepWriters& w);

} // namespace tw
