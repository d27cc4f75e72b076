#pragma once
// Call references met while a text is dumped aside to be placed later (a
// declaration's initial value, written with its aligned neighbours): they are
// kept while a collector is installed and registered at the text's final place.
#include "plsql/tree/Node.h"
#include <vector>

namespace rtl { class StringList; }

namespace tw {

class Tindexed_comp;
class Tselected_comp;
class Tpkg_body;

struct TDeferredCall {
    TSTNode* Name = nullptr;           // not owned: the tree outlives the dump
    Tindexed_comp* Indexed = nullptr;
    Tselected_comp* Selected = nullptr;
};
using TDeferredCalls = std::vector<TDeferredCall>;

// Installs a collector on this thread for its lifetime.
class TDeferredCallsScope {
public:
    TDeferredCallsScope();
    ~TDeferredCallsScope();
    TDeferredCallsScope(const TDeferredCallsScope&) = delete;
    TDeferredCallsScope& operator=(const TDeferredCallsScope&) = delete;
    TDeferredCalls Take() { return std::move(FCalls); }

private:
    friend void RegisterOrDeferCallReference(const rtl::StringList&, const TContextRec&, TSTNode*, Tindexed_comp*,
                                             Tselected_comp*, TTokenPosition);
    TDeferredCalls FCalls;
    TDeferredCallsScope* FPrevious;
};

// The call now in the main dump; kept by the installed collector otherwise.
void RegisterOrDeferCallReference(const rtl::StringList& Dst, const TContextRec& Ctx, TSTNode* AName,
                                  Tindexed_comp* AIndexed, Tselected_comp* ASelected, TTokenPosition APos);
// Registers kept calls at the place their text took.
void RegisterDeferredCalls(const TDeferredCalls& ACalls, TTokenPosition APos);

// The package body being dumped, for the scope's lifetime: an unqualified name
// without call syntax naming one of its own subprograms is a call of it. The
// names are read from the tree when first asked.
class TPackageBodyScope {
public:
    explicit TPackageBodyScope(const Tpkg_body* ABody);
    ~TPackageBodyScope();
    TPackageBodyScope(const TPackageBodyScope&) = delete;
    TPackageBodyScope& operator=(const TPackageBodyScope&) = delete;

private:
    const Tpkg_body* FPrevious;
};

} // namespace tw
