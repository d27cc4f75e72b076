#include "report/gui/ReportImages.h"

#include "report/ReportDashboard.h"
#include "summary/gui/ChartImages.h"

namespace tw {

void InstallDashboardImageWriters()
{
    TDashboardImageWriters& w = DashboardImageWriters();
    w.LegendImages = [](const QString& folder) { SaveLegendImages(folder); };
    w.ChartImage = [](const TChartContent& chart, const QString& file, int width, int height) {
        SaveChartImage(chart, file, width, height);
    };
}

} // namespace tw
