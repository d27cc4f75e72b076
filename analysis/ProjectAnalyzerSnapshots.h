#pragma once
// The per-script snapshot of the project analysis, kept apart from the review
// headers (the snapshot unit declares a group kind of its own).
#include <QString>

namespace tw {

class TAnalysisDatabase;
struct TOptionRec;

void SaveScriptAnalysisSnapshot(TAnalysisDatabase& ADatabase, const TOptionRec& AOptions, int ACodeId,
                                int ABookletId);
// The aggregated snapshot of an Oracle Forms module over its child scripts.
void SaveFormsModuleSnapshot(TAnalysisDatabase& ADatabase, const TOptionRec& AOptions, int ACodeId,
                             const QString& AChildCodeIdList);

} // namespace tw
