#pragma once
// Legend images of call trees (kind 1) and flowcharts (kind 0), drawn as PNG
// beside the diagram, and the numbered file-name key of diagram files.
#include "plsql/tree/OptionRec.h"

#include <QString>

class QPainter;

namespace tw {

void SaveDiagramLegendImage(const QString& AFileName, const TOptionRec& AProfile, int AKind);
// Draws on a painter whose font the caller set to the legend font.
void DrawDiagramLegend(QPainter& ACanvas, const TOptionRec& AProfile, int AX, int AY, int AKind);
int LegendWidth(QPainter& ACanvas, const TOptionRec& AProfile);
int LegendHeight(QPainter& ACanvas, const TOptionRec& AProfile, int AKind);

// The program-wide legend box size, recomputed by every drawing: H = Round(size x 2.5),
// W = Round(size x 6), ties to even.
int LegendBoxHeight();
int LegendBoxWidth();
void ComputeLegendBox(int AFontSize);

QString NumberedDiagramFileName(const QString& AName, int ANumber);

} // namespace tw
