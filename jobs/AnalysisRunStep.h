#pragma once
// A job's analysis on the analysis road: the selected scripts, the diagram
// passes the job asks for, the statistics row and, when the whole project
// is selected, the project's snapshot.
#include "jobs/JobRunner.h"

#include <functional>

namespace tw {

class TProjectAnalyzer;
struct TAnalysisRunSettings;

class TAnalysisRunStep : public IJobAnalysisStep {
public:
    void Analyze(TCommandScript& job, TMySQLTree& tree) override;
    // Installs the diagram subsystem's services on the run's analyzer.
    std::function<void(TProjectAnalyzer&, TMySQLTree&)> Configure;
    // Lets a caller change the run's settings (the demo rebuild makes every diagram).
    std::function<void(TAnalysisRunSettings&)> AdjustSettings;
};
TAnalysisRunStep& AnalysisRunStep();

} // namespace tw
