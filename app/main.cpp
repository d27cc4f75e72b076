#include "app/ProgramEntry.h"
#include "app/StorageManager.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tw::KeepProgramExports();
    // Without windows and without a job there is nothing to create.
    return tw::RunProgramEntry();
}
