#include "app/StorageInterface.h"

namespace tw::StorageInterface {

// No adapter kind exists yet: the slot stays empty and a manager stays unbound.
void NewStorageIni(IStorage** slot, IStorageManager*)
{
    if (slot)
        *slot = nullptr;
}

void NewStorageXML(IStorage** slot, IStorageManager*)
{
    if (slot)
        *slot = nullptr;
}

void NewStorageReg(IStorage** slot, IStorageManager*)
{
    if (slot)
        *slot = nullptr;
}

} // namespace tw::StorageInterface
