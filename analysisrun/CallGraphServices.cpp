#include "analysisrun/CallGraphServices.h"

#include "analysis/Clusters.h"
#include "analysis/ProjectAnalyzer.h"
#include "analysis/ScriptAnalyzer.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/calltree/MutatingTriggers.h"
#include "plsql/tree/OptionRec.h"
#include "project/database/AnalysisDatabase.h"

namespace tw {

namespace {

// The subprograms of the script just analysed, (root text, name) each: an
// unqualified call inside a package resolves to the package's own subprogram
// when the package has one of that name.
TScriptCodeObjects ScriptSubprograms(TScriptAnalyzer& A)
{
    TScriptCodeObjects out;
    TCodeArray* bounds = A.Clusters().ProcsBoundsCluster;
    for (int g = 0; g < bounds->GroupCount(); ++g)
        for (const auto& o : bounds->GetGroup(g)->FObjList)
            out.append({o->_Root(), o->_obj_name});
    return out;
}

} // namespace

void InstallCallGraphServices(TProjectAnalyzer& APA, TAnalysisDatabase* ADB)
{
    APA.ScriptAnalyzer().ResolvePackageCalls = [ADB](TScriptAnalyzer* a) {
        ResolvePackageCallTargets(*ADB, 0, a->CodeId(), QStringLiteral("<CHECK_IN_PACKAGE>"), ScriptSubprograms(*a));
    };
    APA.ResolveSameSchemaCalls = [ADB](int codeId) {
        ResolvePackageCallTargets(*ADB, 0, codeId, QStringLiteral("<CHECK_IN_SAME_SCHEMA>"));
        ResolvePackageCallTargets(*ADB, 0, codeId, QStringLiteral("<CHECK_TYPE_MEMBER>"));
    };
    APA.ScriptAnalyzer().DetectMutatingTriggers = [ADB](TCodeReviewEngine& engine, const QString& guid) {
        const TOptionRec& o = *engine.Options;
        TMutatingTriggerDetector d;
        d.SetAnalysisDatabase(ADB);
        if (o.CR_CallAnalysisMaxNesting > 0)
            d.SetMaxNestingLevel(o.CR_CallAnalysisMaxNesting);
        if (o.CR_CallAnalysisMaxNodes > 0)
            d.MaxNodes = o.CR_CallAnalysisMaxNodes;
        if (o.CR_CallAnalysisMaxMutations > 0)
            d.FMaxAlertsPerObject = o.CR_CallAnalysisMaxMutations;
        d.AlertRuleGUID = guid;
        d.CreateAlert = [&engine] { return engine.NewAlert(); };
        d.Detect(engine.CodeID);
    };
}

} // namespace tw
