#pragma once
// The report's summary pages: ReportSummary.html with OptionsTree.js, the
// entries at the top of the report tree, and the dashboard pages of the
// project, folders and scripts ("<key>_sm.html").
#include "platform/rtl/StringList.h"
#include "project/model/ItemStatus.h"

#include <QString>

namespace tw {

class TMySQLTree;
class TProjectReportGenerator;
class TProjectTreeItem;
class TProjectTreeView;
struct TReportStepWriters;

void WriteReportSummaryPage(TProjectReportGenerator& g, const QString& pagePath, const rtl::StringList& headLinks,
                            int crud2Count);
void WriteStatusCountCell(rtl::StringList& page, int count, TSQLItemStatus status, const QString& filterKey,
                          const QString& extra, bool allowLink);
QString MakeReportTreeTopEntries(TProjectReportGenerator& g, int level);

void WriteItemSummaryPage(TMySQLTree* project, TProjectTreeView* tree, TProjectTreeItem* item, const QString& folder,
                          const QString& key, const QString& caption, const QString& links, const QString& subtitle);
void WriteDisabledSummaryPage(TProjectTreeItem* item, const QString& folder, const QString& key, const QString& caption,
                              const QString& links, const QString& subtitle, TMySQLTree* project);

// Seconds spent in WriteItemSummaryPage since the last reset (for the run's log and benchmarks).
double SummaryPageSeconds();
void ResetSummaryPageSeconds();

// Sets the summary steps of the run's writers and the script summary hook.
void InstallSummaryPageWriters(TReportStepWriters& w);

} // namespace tw
