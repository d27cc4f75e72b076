// Test module: its GetInstance answers one identifier, answers another with
// S_FALSE, refuses a third and throws for a fourth.
#include "app/ComBase.h"

#include <stdexcept>

namespace {
constexpr tw::TGUID kAnswered = tw::MakeGUID("{0A1B2C3D-0000-4000-8000-000000000001}");
constexpr tw::TGUID kFalse = tw::MakeGUID("{0A1B2C3D-0000-4000-8000-000000000002}");
constexpr tw::TGUID kThrows = tw::MakeGUID("{0A1B2C3D-0000-4000-8000-000000000003}");

class Instance : public tw::TInterfacedObject<tw::IInterface> {};
} // namespace

extern "C" __attribute__((visibility("default"))) tw::HRESULT GetInstance(const tw::TGUID* guid, void** obj)
{
    if (*guid == kThrows)
        throw std::runtime_error("module failure");
    if (*guid == kFalse)
        return tw::S_FALSE;
    if (!(*guid == kAnswered))
        return tw::E_NOINTERFACE;
    auto* p = new Instance();
    p->AddRef();
    *obj = static_cast<tw::IInterface*>(p);
    return tw::S_OK;
}
