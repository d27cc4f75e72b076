#include "app/StorageInterface.h"
#include "app/StorageAdapters.h"

namespace tw::StorageInterface {

// Each slot receives a fresh adapter holding one reference for the caller.
void NewStorageIni(IStorage** slot, IStorageManager* manager)
{
    if (slot)
        *slot = MakeCom<IStorage, TTwRegStorageIni>(manager).Detach();
}

void NewStorageXML(IStorage** slot, IStorageManager* manager)
{
    if (slot)
        *slot = MakeCom<IStorage, TTwRegStorage>(manager).Detach();
}

void NewStorageReg(IStorage** slot, IStorageManager* manager)
{
    if (slot)
        *slot = MakeCom<IStorage, TTwRegStorageReg>(manager).Detach();
}

} // namespace tw::StorageInterface
