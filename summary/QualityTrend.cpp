#include "summary/QualityTrend.h"

#include "analysis/TechnicalDebt.h"
#include "common/DisplayFormats.h"
#include "common/LangText.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>
#include <climits>

namespace tw {

QVector<TQualityTrendScaled> ScaleData(const QList<TQualityTrendPoint>& AData)
{
    // The common base in double precision: a debt beyond 2^31 must not wrap.
    double m = INT_MAX;
    for (const TQualityTrendPoint& p : AData)
        m = std::min({m, double(p.HighIssues), double(p.FlaggedMetrics), std::trunc(p.TechDebt), double(p.ParserErrors)});
    QVector<TQualityTrendScaled> r(AData.size());
    TQualityTrendScaled max;
    for (qsizetype i = 0; i < AData.size(); ++i) {
        const TQualityTrendPoint& p = AData[i];
        TQualityTrendScaled& s = r[i];
        s.HighIssuesScaled = p.HighIssues - m;
        s.FlaggedMetricsScaled = p.FlaggedMetrics - m;
        s.TechDeptScaled = p.TechDebt - m;
        s.ParserErrorsScaled = p.ParserErrors - m;
        max.HighIssuesScaled = std::max(max.HighIssuesScaled, s.HighIssuesScaled);
        max.FlaggedMetricsScaled = std::max(max.FlaggedMetricsScaled, s.FlaggedMetricsScaled);
        max.TechDeptScaled = std::max(max.TechDeptScaled, s.TechDeptScaled);
        max.ParserErrorsScaled = std::max(max.ParserErrorsScaled, s.ParserErrorsScaled);
    }
    auto factor = [](double mx) { return mx == 0 ? 100.0 : 100.0 / mx; };
    const double f1 = factor(max.HighIssuesScaled), f2 = factor(max.FlaggedMetricsScaled),
                 f3 = factor(max.TechDeptScaled), f4 = factor(max.ParserErrorsScaled);
    for (TQualityTrendScaled& s : r) {
        s.HighIssuesScaled *= f1;
        s.FlaggedMetricsScaled = s.FlaggedMetricsScaled * f2 + 10;
        s.TechDeptScaled = s.TechDeptScaled * f3 + 20;
        s.ParserErrorsScaled = s.ParserErrorsScaled * f4 + 30;
    }
    return r;
}

QString QTrendSeriesTitle(int ASeries)
{
    static const char* const titles[QTrendSeriesCount] = {
        "Date/Дата/", "Critical and major issues/Критические и важные проблемы/",
        "Flagged Code Metrics/Метрики Кода с флагом/", "Technical Debt/Технический долг/",
        "Parser errors/Ошибки парсера/"};
    return QString::fromUtf8(titles[qBound(0, ASeries, QTrendSeriesCount - 1)]);
}

TColor QTrendSeriesColor(int ASeries)
{
    static const TColor colors[QTrendSeriesCount] = {RGBColor(0, 0, 0), RGBColor(128, 0, 128), RGBColor(0, 128, 0),
                                                     RGBColor(0, 0, 255), RGBColor(255, 0, 0)};
    return colors[qBound(0, ASeries, QTrendSeriesCount - 1)];
}

QString QTrendPointLabel(const TQualityTrendPoint& APoint, int ASeries, const TOptionRec& AOptions)
{
    switch (ASeries) {
    case 0: return rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), APoint.Date);
    case 1: return QString::number(APoint.HighIssues);
    case 2: return QString::number(APoint.FlaggedMetrics);
    case 3: return TTechnicalDebt::FormatCurrencyValue(QString::number(APoint.TechDebt, 'g', 15), AOptions);
    default: return QString::number(APoint.ParserErrors);
    }
}

int QTrendHoverIndex(const QVector<double>& AXValues, double AX)
{
    for (qsizetype i = 0; i < AXValues.size(); ++i) {
        if (AXValues[i] > AX) {
            if (i > 0 && AXValues[i] - AX > AX - AXValues[i - 1])
                return int(i - 1);
            return int(i);
        }
    }
    return -1;
}

QString BuildHintText(const QList<TQualityTrendPoint>& AData, int AValueIndex, const TOptionRec& AOptions, int ALang)
{
    if (AValueIndex < 0 || AValueIndex >= AData.size())
        return {};
    QStringList lines;
    for (int s = 0; s < QTrendSeriesCount; ++s) {
        const QString title = ALang < 0 ? PickLangText(QTrendSeriesTitle(s)) : PickLangText(QTrendSeriesTitle(s), ALang);
        lines << QStringLiteral("<font color=\"%1\">%2: %3 </font>")
                     .arg(ColorToHex(QTrendSeriesColor(s)).mid(1), title,
                          QTrendPointLabel(AData[AValueIndex], s, AOptions));
    }
    return lines.join(QStringLiteral("<br>"));
}

} // namespace tw
