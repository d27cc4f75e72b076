#include "analysis/ProjectAnalyzerSnapshots.h"
#include "analysis/Snapshots.h"

namespace tw {

TCustomAnalysisSnapshot::TCodeMetrics SaveScriptAnalysisSnapshot(TAnalysisDatabase& ADatabase,
                                                                 const TOptionRec& AOptions, int ACodeId,
                                                                 int ABookletId)
{
    TScriptAnalysisSnapshot snap(AOptions);
    snap.CodeId = ACodeId;
    snap.Aggr = false;
    snap.CRBookletID = ABookletId;
    snap.Collect(ADatabase);
    snap.SaveSnapshot();
    return snap.CodeMetrics;
}

void SaveFormsModuleSnapshot(TAnalysisDatabase& ADatabase, const TOptionRec& AOptions, int ACodeId,
                             const QString& AChildCodeIdList)
{
    TScriptAnalysisSnapshot snap(AOptions);
    snap.CodeId = ACodeId;
    snap.Aggr = true;
    snap.ChildCodeIdList = AChildCodeIdList;
    snap.Collect(ADatabase);
    snap.SaveSnapshot();
}

} // namespace tw
