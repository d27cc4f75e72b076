#pragma once
// The plotted values, hover index and hint text of the quality-trend chart.
#include "plsql/tree/OptionRec.h"
#include "summary/SummaryTypes.h"
#include "common/ReportPieces.h"

#include <QVector>

namespace tw {

struct TQualityTrendScaled {
    double HighIssuesScaled = 0;
    double FlaggedMetricsScaled = 0;
    double TechDeptScaled = 0;
    double ParserErrorsScaled = 0;
};

// Every measure counted from the one smallest measure, scaled to 0..100 and
// stacked at 0, 10, 20 and 30.
QVector<TQualityTrendScaled> ScaleData(const QList<TQualityTrendPoint>& AData);

// The five series: 0 the date (not drawn), then the four measures.
constexpr int QTrendSeriesCount = 5;
QString QTrendSeriesTitle(int ASeries); // bilingual literal
TColor QTrendSeriesColor(int ASeries);
// The label of the point of a series: the date, or the real value.
QString QTrendPointLabel(const TQualityTrendPoint& APoint, int ASeries, const TOptionRec& AOptions);

// The index of the point nearest to X among the X values (ascending) of the
// first series: the first point right of X or the one before it when nearer
// (a tie takes the right one); -1 when no point lies right of X.
int QTrendHoverIndex(const QVector<double>& AXValues, double AX);

// One coloured line per series joined with "<br>"; empty for no point.
QString BuildHintText(const QList<TQualityTrendPoint>& AData, int AValueIndex, const TOptionRec& AOptions,
                      int ALang = -1);

} // namespace tw
