#pragma once
// The per-script snapshot of the project analysis, kept apart from the review
// headers (the snapshot unit declares a group kind of its own).
namespace tw {

class TAnalysisDatabase;
struct TOptionRec;

void SaveScriptAnalysisSnapshot(TAnalysisDatabase& ADatabase, const TOptionRec& AOptions, int ACodeId,
                                int ABookletId);

} // namespace tw
