#include "plsql/format/FormatState.h"
#include "plsql/tree/TreeState.h"

namespace tw {

namespace {
thread_local TFormatterServices* tServices = nullptr;
}

TOptionRec& CurrentOptions()
{
    TParseTreeState& st = TreeState();
    return st.CurrentOptions ? *st.CurrentOptions : st.DefaultOptions;
}

TFormatterServices& FormatterServices()
{
    if (tServices)
        return *tServices;
    thread_local TFormatterServices none;
    return none;
}

TFormatterServicesScope::TFormatterServicesScope(TFormatterServices& AServices) : FPrevious(tServices)
{
    tServices = &AServices;
}

TFormatterServicesScope::~TFormatterServicesScope()
{
    tServices = FPrevious;
}

} // namespace tw
