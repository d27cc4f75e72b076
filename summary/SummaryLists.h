#pragma once
// The ranked lists of the summary: the SQL of the code-metrics grid (also
// used by the grid's expansion on the main thread), its row filter and row
// texts, the top-list queries, and the helpers the list steps share.
// Every SQL fragment comes from fixed tables: sort texts and filters read from
// a settings file only pick entries of those tables.
#include "plsql/tree/OptionRec.h"
#include "summary/SummaryTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

class TASQLite3Query;
class TCMObjectHierarchy;

constexpr int CodeMetricsRowSize = 38;
constexpr int ParserErrorRowSize = 8;
constexpr int SummaryPageSize = 1000;

// One column of a sort text: its index and "ASC" or "DESC".
struct TSortEntry {
    int Column = 0;
    QString Direction;
    bool operator==(const TSortEntry&) const = default;
};
// The entries of a sort text such as "3-DESC~0-ASC~", most significant first.
// An entry whose index is not a number in 0 .. AMaxIndex or whose direction
// is not exactly "ASC" or "DESC" is dropped.
QList<TSortEntry> ParseSortList(const QString& AText, int AMaxIndex);

// Metric columns of the code-metrics query for a grouping mode (0 and 1
// aggregate, with the four share columns; any other mode lists the columns).
QString BuildCodeMetricsColumns(int AGroupingMode, const TOptionRec& AOptions);
// The ORDER BY list (without the keywords) from a sort text; empty for none.
QString CodeMetricsOrderBy(const QString& ASortList, int AGroupingMode);
// The code-metrics query of grouping -1, 0 or 1 (another mode is read as -1),
// without order: L the selected scripts, A the selected aggregate items.
QString CodeMetricsQuery(int AGroupingMode, const QString& L, const QString& A, const TOptionRec& AOptions);

// The query that loads the rows under an expanded group row of the grid.
struct TCodeMetricsExpandQuery {
    QString SQL;
    int RowKind = 2;        // the kind of the rows it gives
    bool BindsRoot = false; // the text holds :ROOT, to be bound to the row's Root
};
// ARowLevel 0 for a top-level row; AObjectType the row's object type.
TCodeMetricsExpandQuery CodeMetricsExpandQuery(int AGroupingMode, int ARowLevel, const QString& AObjectType,
                                               int ACodeId, const TOptionRec& AOptions);

// Whether the row the query stands on passes the filter type (0 V(g), 1 MI,
// 2 volume, 3 interface complexity, 4 any flagged, 5 none flagged; other
// values keep every row).
bool CodeMetricsRowMatchesFilter(int AFilterType, int AGroupingMode, const TASQLite3Query& AQuery,
                                 const TOptionRec& AOptions);
// The 38 texts of a code-metrics row.
void MakeCodeMetricsRow(QStringList& AList, const TASQLite3Query& AQuery, const TCMObjectHierarchy& AHierarchy,
                        int AGroupingMode, const QString& AFolder, const TOptionRec& AOptions,
                        bool AShowFileExtensions);

// The part of a project-tree path below its root: from the first "\" to the
// end with the file name, from the first to the last "\" without it; a path
// with fewer than two "\" is returned as it is.
QString GetPathBelowRoot(const QString& APath, bool AWithFileName);

// By Complexity, ascending; equal values in no fixed order.
void SortTopComplexRows(TTopComplexRows& ARows);

// The object name of a Root with its kind: "BILLING (package)",
// "CALC (standalone function)"; the name alone when AHidePackageKind and the
// kind is PACKAGE. AScriptName stands in for an empty name.
void SplitTopObjectRoot(const QString& ARoot, const QString& AScriptName, bool AHidePackageKind,
                        QString& AClearName, QString& ADisplayName, QString& AKind);

// The metric columns the top lists may name.
bool IsTopListMetric(const QString& AMetric);
// Top objects by a metric over the selected scripts L and aggregate items A (no order).
QString TopComplexObjectsQuery(const QString& AMetric, const QString& L, const QString& A);
// Packages by the average subprogram metric (no outer order).
QString TopAvgMethodQuery(const QString& AMetric);
QString TopAvgMethodDirection(const QString& AMetric);

// The SQL column of a violated-rules filter type, or "NULL" for none.
QString TopViolatedRulesFilterColumn(int AFilterType);
QString TopViolatedRulesReaderSQL(int AFilterType);

// The parser-errors query with the order of a sort text (indexes 0 to 5).
QString ParserErrorsQuery(const QString& ASortList);

// A script name without its extension unless extensions are shown.
QString SummaryScriptName(const QString& AName, bool AShowFileExtensions);

} // namespace tw
