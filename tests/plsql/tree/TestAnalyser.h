#pragma once
// A concrete analyser for tests: no review engine, no post-processing.
#include "plsql/tree/Analyser.h"

namespace twtreetest {

class TestAnalyser : public tw::TCustomSQLAnalyser {
public:
    tw::TCustomCodeReviewEngine* ReadCodeReviewEngine() override { return engine; }
    void PerformPostprocessing() override { ++postprocessed; }
    tw::TCustomCodeReviewEngine* engine = nullptr;
    int postprocessed = 0;
};

} // namespace twtreetest
