#pragma once
// The two synchronisation filters of project trees (by source: 0 file,
// 1 database, 2 none; by refresh status: 0 none to 15 folder link validated),
// the source paragraph of reports and the synchronisation history of an item.
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tw {

class TAnalysisDatabase;
class TRefreshStatus;
class TSQLItem;

inline constexpr int kSyncSourceNoFilter = 2;
inline constexpr int kSyncStatusNoFilter = 0;

// The picked captions; empty outside the tables.
QString SourceFilterCaption(int value);
QString StatusFilterCaption(int value);
// The captions in value order, as the combo boxes list them.
QStringList SourceFilterCaptions();
QStringList StatusFilterCaptions();

// The texts the two combo boxes show mapped back to values; -1 for a text
// that is no caption of the current language.
void ReadSyncFilterCombos(const QString& sourceText, const QString& statusText, int& source, int& status);

// A missing refresh status is never hidden.
bool IsHiddenBySourceFilter(const TRefreshStatus* status, int value);
bool IsHiddenByStatusFilter(const TRefreshStatus* status, int value);
bool IsHiddenBySyncFilters(const TRefreshStatus* status, int source, int statusValue);

// "<p>Source: NAME</p>"; empty for an empty name.
QString SourceParagraphHtml(const QString& sourceName);

// Drops whatever lies below a millisecond.
rtl::TDateTime NormalizeDateTime(rtl::TDateTime value);

// One row of the history list; the row owns its status.
struct TSyncHistoryRow {
    QString Caption;
    QStringList ColumnText;
    std::shared_ptr<TRefreshStatus> Status;
};

// The history list of the detail page without its widget.
struct TSyncHistoryList {
    QList<TSyncHistoryRow> Rows;
    bool MultiSelect = false;
    int Selected = -1;
    int UpdateCount = 0;
    // Called with the first row, or nullptr when there is none.
    std::function<void(const TSyncHistoryRow*)> OnChanging;
};

// The item's rows of table RefreshStatus, the newest first. Nothing without
// database, item or list.
void FillSyncHistory(TAnalysisDatabase* db, TSQLItem* item, TSyncHistoryList* list);

} // namespace tw
