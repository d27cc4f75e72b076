#pragma once
// The HTML fragments the dashboard's labels are made of, kept exactly as the
// label control reads them (ind/span widths, auto_margins, like-div).
#include "common/ReportPieces.h"
#include "summary/SummaryRegistry.h"

#include <QString>
#include <QStringList>

namespace tw {

QString WrapWidgetHTML(const QString& ABody);
// The caller guarantees ATotal > 0.
QString FormatPercentHTML(double APart, double ATotal, const QString& AColor);
// AMode 0: caption above a large value; 1: caption, value and suffix at a
// fixed indent; 2: caption only.
QString MakeWidgetRowHTML(const QString& ACaption, const QString& AValue, const QString& AImageSrc,
                          const QStringList& ADetails, int AWidth, int AMode, const QString& ASuffix);
QString MakeWidgetCountRowHTML(const QString& ACaption, int AValue, const QString& AImageSrc,
                               const QStringList& ADetails, int AWidth, int AMode, const QString& ASuffix);
QString MakeCountLinkHTML(const QString& ALinkName, int AValue, const QString& AColor);

// "[shown: top 10 of 57]" in the language index given (-1: the current one).
QString ShownOfTotalText(const TSummarySort& AOptions, int ALang = -1);

// The 34 legend swatches: fill and border of each.
constexpr int LegendImageCount = 34;
constexpr int LegendImageWidth = 16, LegendImageHeight = 12;
struct TLegendColors {
    TColor Fill;
    TColor Border;
};
TLegendColors LegendColors(int AIndex);
// "legend_007.png"
QString LegendImageName(int AIndex);

} // namespace tw
