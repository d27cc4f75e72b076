#pragma once
// Interfaces of outside modules, asked through their exported "GetInstance".
#include "app/ComBase.h"

#include <QString>

namespace tw {

// The entry every module exports under the name "GetInstance".
using GetInstanceFunc = HRESULT (*)(const TGUID* guid, void** obj);

class Routines {
public:
    // E_POINTER for a null out pointer; E_NOTIMPL when the module or its
    // export cannot be bound; else the export's result. Any exception gives E_UNEXPECTED.
    static HRESULT TryGet(const QString& libraryName, const TGUID& guid, void** obj);
};

} // namespace tw
