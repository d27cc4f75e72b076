#pragma once
// The mode of every grid export; ordinals are stored in job files.
namespace tw {

enum TElTreeExportFormat : int { eefHTML = 0, eefCSV = 1, eefExcel = 2, eefXML = 3 };

} // namespace tw
