// The main program's exports for modules loaded into the process: the
// service lookup and the three storage adapter factories. Programs that
// offer them link with exported symbols (CMake ENABLE_EXPORTS) and call
// KeepProgramExports, which keeps this unit in the link.
#include "app/StorageInterface.h"
#include "app/StorageManager.h"
#include "app/TarnwellProject.h"

extern "C" {

__attribute__((visibility("default"), used)) tw::HRESULT GetInstance(const tw::TGUID* guid, void** obj)
{
    if (!guid)
        return tw::E_POINTER;
    return tw::tarnwell::Project::GetInstance(*guid, obj);
}

__attribute__((visibility("default"), used)) void CreateStorage(tw::StorageInterface::IStorage** slot,
                                                                tw::StorageInterface::IStorageManager* manager)
{
    tw::StorageInterface::NewStorageIni(slot, manager);
}

__attribute__((visibility("default"), used)) void CreateStorageXML(tw::StorageInterface::IStorage** slot,
                                                                   tw::StorageInterface::IStorageManager* manager)
{
    tw::StorageInterface::NewStorageXML(slot, manager);
}

__attribute__((visibility("default"), used)) void CreateStorageReg(tw::StorageInterface::IStorage** slot,
                                                                   tw::StorageInterface::IStorageManager* manager)
{
    tw::StorageInterface::NewStorageReg(slot, manager);
}

} // extern "C"

namespace tw {

void KeepProgramExports()
{
    static volatile const void* keep[] = {reinterpret_cast<const void*>(&GetInstance),
                                          reinterpret_cast<const void*>(&CreateStorage),
                                          reinterpret_cast<const void*>(&CreateStorageXML),
                                          reinterpret_cast<const void*>(&CreateStorageReg)};
    (void)keep;
}

} // namespace tw
