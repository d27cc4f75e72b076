#include "common/SharedProcsLifecycle.h"

#include "common/ObjectTypes.h"
#include "common/OraSystemSchemas.h"
#include "common/TextFileInfo.h"

namespace tw {

namespace {
int g_starts = 0;
void (*g_onStart)() = nullptr;
void (*g_onEnd)() = nullptr;
} // namespace

void SharedProceduresStart()
{
    if (g_starts++ > 0)
        return;
    (void)NativeCodeList();
    CreateDefaultTextFileTypes();
    (void)OraSystemSchemas();
    if (g_onStart)
        g_onStart();
}

void SharedProceduresEnd()
{
    if (g_starts == 0 || --g_starts > 0)
        return;
    if (g_onEnd)
        g_onEnd();
    FreeDefaultTextFileTypes();
    LastTextFileFolder().clear();
}

int SharedProceduresStartCount() { return g_starts; }

void SetSharedProceduresHooks(void (*onStart)(), void (*onEnd)())
{
    g_onStart = onStart;
    g_onEnd = onEnd;
}

} // namespace tw
