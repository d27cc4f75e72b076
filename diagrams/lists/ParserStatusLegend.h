#pragma once
// The small page a list frame or the CRUD view shows when it has no diagram
// for the focused object: a message and the legend of the seven parser status
// flags, an arrow under the flag of the diagram kind.
#include <QString>

namespace tw {

// Arrow positions of the callers.
constexpr int kLegendArrowCRUD = 4;
constexpr int kLegendArrowFlowchart = 5;
constexpr int kLegendArrowCallTree = 6;

// Writes the page as the program's temporary folder + the file name (a bare
// name) and returns its full path; the six legend images are copied out of
// the data file beside it once. Any arrow position outside 0..6 draws none.
QString MakeParserStatusLegendPage(const QString& AFileName, const QString& AText, int AArrowPosition);

} // namespace tw
