#include "app/StorageInterface.h"
#include "app/TarnwellProject.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

// Exports of the main program for modules loaded into the process.
extern "C" {

__attribute__((visibility("default"))) tw::HRESULT GetInstance(const tw::TGUID* guid, void** obj)
{
    if (!guid)
        return tw::E_POINTER;
    return tw::tarnwell::Project::GetInstance(*guid, obj);
}

__attribute__((visibility("default"))) void CreateStorage(tw::StorageInterface::IStorage** slot,
                                                          tw::StorageInterface::IStorageManager* manager)
{
    tw::StorageInterface::NewStorageIni(slot, manager);
}

__attribute__((visibility("default"))) void CreateStorageXML(tw::StorageInterface::IStorage** slot,
                                                             tw::StorageInterface::IStorageManager* manager)
{
    tw::StorageInterface::NewStorageXML(slot, manager);
}

__attribute__((visibility("default"))) void CreateStorageReg(tw::StorageInterface::IStorage** slot,
                                                             tw::StorageInterface::IStorageManager* manager)
{
    tw::StorageInterface::NewStorageReg(slot, manager);
}

} // extern "C"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using tw::tarnwell::Project;
    try {
        if (!Project::TryStart())
            return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwell: %s\n", e.what());
        return 1;
    }
    int rc = 0;
    try {
        Project::LogStartupStep(Project::SessionLine());
        // Without a job and without windows there is nothing more to do.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwell: %s\n", e.what());
        rc = 1;
    }
    Project::LogStartupStep(QStringLiteral("sh"));
    Project::PrepareForShutdown();
    return rc;
}
