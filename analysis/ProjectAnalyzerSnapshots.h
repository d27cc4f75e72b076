#pragma once
// The per-script snapshots of the project analysis.
#include "analysis/Snapshots.h"

#include <QString>

namespace tw {

class TAnalysisDatabase;
struct TOptionRec;

// Saves the script's snapshot; its code metrics.
TCustomAnalysisSnapshot::TCodeMetrics SaveScriptAnalysisSnapshot(TAnalysisDatabase& ADatabase,
                                                                 const TOptionRec& AOptions, int ACodeId,
                                                                 int ABookletId);
// The aggregated snapshot of an Oracle Forms module over its child scripts.
void SaveFormsModuleSnapshot(TAnalysisDatabase& ADatabase, const TOptionRec& AOptions, int ACodeId,
                             const QString& AChildCodeIdList);

} // namespace tw
