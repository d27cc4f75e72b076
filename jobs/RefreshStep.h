#pragma once
// The job's refresh step: the refresh run over the whole job project.
#include "jobs/JobRunner.h"

namespace tw {

class TRefreshStep : public IJobRefreshStep {
public:
    // Every linked item of the project; silent: no report box. The report
    // goes to the application log.
    void RefreshLinkedItems(TCommandScript& job, TMySQLTree& tree, bool silent) override;
    QString LastReport;
};

} // namespace tw
