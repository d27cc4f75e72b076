#pragma once
// The message record between a storage manager and a storage adapter, and
// the two interfaces (without identifiers) that carry it across modules.
// This IStorage is the adapter, not the settings facade of the same name.
#include "app/ComBase.h"

#include <cstdint>

namespace tw::StorageInterface {

struct TStorageMessage {
    std::uint32_t Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

class IStorageManager : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID{};
    virtual void StorageManagerMessage(TStorageMessage& msg) = 0;
};

class IStorage : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID{};
    virtual void StorageMessage(TStorageMessage& msg) = 0;
};

// The factories behind the main program's exports CreateStorage (INI),
// CreateStorageXML and CreateStorageReg: each stores a new, owned adapter
// reference into the slot.
void NewStorageIni(IStorage** slot, IStorageManager* manager);
void NewStorageXML(IStorage** slot, IStorageManager* manager);
void NewStorageReg(IStorage** slot, IStorageManager* manager);

} // namespace tw::StorageInterface
