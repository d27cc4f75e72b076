#include "app/ProductMisc.h"

#include "app/GlobalsBase.h"

#include <QCoreApplication>

#include <dlfcn.h>

namespace tw {

ProductMiscHooks& productMiscHooks()
{
    static ProductMiscHooks hooks;
    return hooks;
}

QObject* TProductMisc::GetApplication() { return QCoreApplication::instance(); }

quintptr TProductMisc::GetMainFormHandle()
{
    const auto& fn = productMiscHooks().mainFormHandle;
    return fn ? fn() : 0;
}

void* TProductMisc::GetInstanceHandle()
{
    static void* h = ::dlopen(nullptr, RTLD_NOW);
    return h;
}

bool TProductMisc::GetIsLoad()
{
    Project* p = Project::GetSingleton();
    return p && p->GetIsLoad();
}

TFormPlacementOptions TProductMisc::GetFormPlacementOptions(std::uint8_t kind)
{
    return TFormPlacementOptions{kind, 0, 1, 1, 1, 0, 0, 0, 0};
}

void TProductMisc::ShowUpdateCheckStatus(const QString& text, bool resetTimer, int kind, bool forceError)
{
    if (const auto& fn = productMiscHooks().showUpdateCheckStatus)
        fn(text, resetTimer, kind, forceError);
}

void TProductMisc::OpenPreferencesPage(int kind, const QString& pageName)
{
    if (const auto& fn = productMiscHooks().openPreferencesPage)
        fn(kind, pageName);
}

} // namespace tw
