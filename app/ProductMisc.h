#pragma once
// The product's miscellaneous services: application and window handles,
// window placement options and two forwarders to the main window.
#include "app/ComBase.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QObject;

namespace tw {

// Byte 0 the kind asked for; bytes 1 to 8 flags 0, 1, 1, 1, 0, 0, 0, 0.
using TFormPlacementOptions = std::array<std::uint8_t, 9>;

class IProductMisc : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{7AE65014-F465-4F94-B527-55F1727B7AD3}");
    virtual QObject* GetApplication() = 0;
    virtual quintptr GetMainFormHandle() = 0;
    virtual void* GetInstanceHandle() = 0;
    virtual bool GetIsLoad() = 0;
    virtual TFormPlacementOptions GetFormPlacementOptions(std::uint8_t kind) = 0;
    virtual void ShowUpdateCheckStatus(const QString& text, bool resetTimer, int kind, bool forceError) = 0;
    virtual void OpenPreferencesPage(int kind, const QString& pageName) = 0;
};

// What the user interface supplies once it exists; empty functions do nothing.
struct ProductMiscHooks {
    std::function<quintptr()> mainFormHandle;
    std::function<void(const QString& text, bool resetTimer, int kind, bool forceError)> showUpdateCheckStatus;
    std::function<void(int kind, const QString& pageName)> openPreferencesPage;
};
ProductMiscHooks& productMiscHooks();

class TProductMisc : public TInterfacedObject<IProductMisc> {
public:
    QObject* GetApplication() override;
    quintptr GetMainFormHandle() override;
    void* GetInstanceHandle() override;
    bool GetIsLoad() override;
    TFormPlacementOptions GetFormPlacementOptions(std::uint8_t kind) override;
    void ShowUpdateCheckStatus(const QString& text, bool resetTimer, int kind, bool forceError) override;
    void OpenPreferencesPage(int kind, const QString& pageName) override;
};

} // namespace tw
