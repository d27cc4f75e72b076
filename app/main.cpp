#include "app/ProgramEntry.h"
#include "app/StorageManager.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "diagrams/flowchart/FlowchartStack.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tw::KeepProgramExports();
    // Parse trees build real flowcharts, and renders restyle them.
    tw::RegisterFlowchartBuilder();
    tw::InstallFlowchartRestyleHook();
    // Without windows and without a job there is nothing to create.
    return tw::RunProgramEntry();
}
