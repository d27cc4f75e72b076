#pragma once
// The call-graph services of the diagram subsystem that every analysis of a
// project installs: package and same-schema call targets, mutating triggers.

namespace tw {

class TProjectAnalyzer;
class TAnalysisDatabase;

void InstallCallGraphServices(TProjectAnalyzer& APA, TAnalysisDatabase* ADB);

} // namespace tw
