#include "jobs/RefreshStep.h"

#include "common/AppMessages.h"
#include "project/sync/RefreshRun.h"

namespace tw {

void TRefreshStep::RefreshLinkedItems(TCommandScript& job, TMySQLTree& tree, bool silent)
{
    (void)job;
    LastReport = tw::RefreshLinkedItems(tree, true, silent);
    WriteAppLog(nullptr, LastReport, false);
}

} // namespace tw
