#pragma once
// Images of the dashboard drawn without widgets: the legend swatches and a
// widget's chart series (pies, bars, smooth lines) as PNG files.
#include "summary/DashboardContent.h"

#include <QImage>
#include <QString>

namespace tw {

QImage MakeLegendImage(int AIndex);
// legend_000.png ... legend_033.png in AFolder (made when missing); an existing
// file is overwritten. Raises on a file that cannot be written.
void SaveLegendImages(const QString& AFolder);

QImage DrawChartImage(const TChartContent& AChart, int AWidth, int AHeight);
// Raises when the file cannot be written.
void SaveChartImage(const TChartContent& AChart, const QString& AFileName, int AWidth, int AHeight);

} // namespace tw
