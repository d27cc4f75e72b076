#include "app/Routines.h"

#include "app/CallWrapper.h"

namespace tw {

HRESULT Routines::TryGet(const QString& libraryName, const TGUID& guid, void** obj)
{
    if (!obj)
        return E_POINTER;
    try {
        *obj = nullptr;
        std::uint32_t status = 0;
        auto entry = reinterpret_cast<GetInstanceFunc>(CallWrapper::Get(libraryName, QStringLiteral("GetInstance"), &status));
        if (HRESULT(status) < 0 || !entry)
            return E_NOTIMPL;
        return entry(&guid, obj);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace tw
