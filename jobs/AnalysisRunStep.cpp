#include "jobs/AnalysisRunStep.h"

#include "analysis/ProjectAnalyzer.h"
#include "analysisrun/AnalysisRun.h"
#include "app/Preferences.h"
#include "platform/rtl/Exception.h"
#include "plsql/format/FormatState.h"
#include "project/model/MySQLTree.h"

namespace tw {

void TAnalysisRunStep::Analyze(TCommandScript& job, TMySQLTree& tree)
{
    TAnalysisRunSettings settings;
    const TPreferencesRec* prefs = tree.WorkPreferencesRec();
    settings.FormatScript = prefs ? prefs->FormatScript : true;
    settings.GeneratePseudocode = prefs && prefs->GeneratePseudocode;
    settings.Preprocessor = false;
    settings.PreprocOffAction = poaSkip;
    settings.Log = TAnalysisLogSettings::FromRegistry();
    settings.Options = std::make_shared<TOptionRec>(CurrentOptions());
    if (AdjustSettings)
        AdjustSettings(settings);
    TPAOptions options;
    options.SQLTree = &tree;
    options.AutoRun = true;
    THeadlessRunView view;
    TAnalysisRun run(options, &view, settings);
    run.Unattended = true;
    run.Hidden = true;
    run.ConfigureAnalyzer = [this, &tree](TProjectAnalyzer& pa) {
        if (Configure)
            Configure(pa, tree);
    };
    run.Execute();
    job.csResult |= run.JobResultFlags();
    if (!run.Failure().isEmpty())
        throw rtl::Exception(run.Failure());
}

TAnalysisRunStep& AnalysisRunStep()
{
    static TAnalysisRunStep step;
    return step;
}

} // namespace tw
