// Test module: answers GetInstance for one identifier, refuses another and
// throws for a third.
#include "app/ComBase.h"

#include <stdexcept>

namespace {
constexpr tw::TGUID kAnswered = tw::MakeGUID("{11111111-2222-3333-4444-555555555555}");
constexpr tw::TGUID kThrows = tw::MakeGUID("{66666666-7777-8888-9999-AAAAAAAAAAAA}");

class Probe : public tw::TInterfacedObject<tw::IInterface> {};
} // namespace

extern "C" __attribute__((visibility("default"))) tw::HRESULT GetInstance(const tw::TGUID* guid, void** obj)
{
    if (*guid == kThrows)
        throw std::runtime_error("probe failure");
    if (!(*guid == kAnswered))
        return tw::E_NOINTERFACE;
    auto* p = new Probe();
    p->AddRef();
    *obj = static_cast<tw::IInterface*>(p);
    return tw::S_OK;
}

extern "C" __attribute__((visibility("default"))) int TwProbeAnswer() { return 42; }
