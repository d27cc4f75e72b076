#pragma once
// Interfaces of outside modules, asked through their exported "GetInstance",
// and the two types the modules and several subsystems share.
#include "app/ComBase.h"
#include "common/DiagramKeys.h"

#include <QString>

namespace tw {

// The entry every module exports under the name "GetInstance": stores an
// interface pointer with one reference for the caller.
using GetInstanceFunc = HRESULT (*)(const TGUID* guid, void** obj);

// Extra information about call-tree nodes, held by the project database and
// asked by the call-tree generation.
class ICalltreeExtInfo : public IInterface {
public:
    static constexpr TGUID IID = MakeGUID("{CBD83CD2-A52D-4D04-87AA-D164E57B5601}");

protected:
    ~ICalltreeExtInfo() = default;
};

class Routines {
public:
    // E_POINTER for a null out pointer (nothing loaded); E_NOTIMPL when the
    // module cannot be loaded or has no "GetInstance"; else the export's
    // result. Any exception, also one from the module, gives E_UNEXPECTED.
    // Modules come from the program's own folder only: a name with a folder
    // elsewhere is refused with E_NOTIMPL.
    static HRESULT TryGet(const QString& moduleName, const TGUID& guid, void** obj);
    // The same lookup; a failure result raises "Can`t load instance", and
    // exceptions of the lookup pass through.
    static void Get(const QString& moduleName, const TGUID& guid, void** obj);

    // The name handed to the library cache, or empty when the module lies
    // outside the program's folder.
    static QString ModuleFileName(const QString& moduleName);
};

} // namespace tw
