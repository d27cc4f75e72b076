#pragma once
// The Forms API as the bridge sees it: one function pointer per operation.
// A provider library fills the table; the original ordinals stand beside
// each entry so that a binding to a real Forms home can map them.
#include <cstddef>
#include <cstdint>

extern "C" {

typedef int32_t FormsStatus;
typedef void* FormsCtx;
typedef void* FormsObj;

// Context attribute record: mask 2 says that the memory callbacks are set.
struct FormsCtxAttr {
    uint32_t mask;
    uint32_t pad;
    void* userData;
    void* (*allocate)(void* userData, size_t size);
    void (*release)(void* userData, void* block);
    void* (*reallocate)(void* userData, void* block, size_t size);
};

struct FormsApi {
    FormsStatus (*createContext)(FormsCtx* ctx, const FormsCtxAttr* attr);                  // 72
    FormsStatus (*destroyContext)(FormsCtx ctx);                                            // 74
    FormsStatus (*loadForm)(FormsCtx ctx, FormsObj* module, const char* path, int32_t fromFile); // 141
    FormsStatus (*releaseForm)(FormsCtx ctx, FormsObj module);                              // 130
    FormsStatus (*fileVersion)(FormsCtx ctx, const char* path, int32_t* version);           // 668
    FormsStatus (*loadLibrary)(FormsCtx ctx, FormsObj* lib, const char* path, int32_t fromFile); // 718
    FormsStatus (*releaseLibrary)(FormsCtx ctx, FormsObj lib);                              // 719
    FormsStatus (*moduleText)(FormsCtx ctx, FormsObj module, int32_t prop, char** text);    // 137
    FormsStatus (*objectProp2)(FormsCtx ctx, FormsObj obj, int32_t prop, FormsObj* out);    // 135
    FormsStatus (*coordCreate)(FormsCtx ctx, FormsObj* coord);                              // 624
    FormsStatus (*coordFill)(FormsCtx ctx, FormsObj coord, FormsObj module);                // 652
    FormsStatus (*coordNumber)(FormsCtx ctx, FormsObj coord, int32_t prop, int32_t* value); // 628
    FormsStatus (*coordRelease)(FormsCtx ctx, FormsObj coord);                              // 625
    FormsStatus (*typeNumber)(FormsCtx ctx, FormsObj obj, uint16_t* type);                  // 352
    FormsStatus (*hasProp)(FormsCtx ctx, FormsObj obj, int32_t prop);                       // 348: 2 = has it
    FormsStatus (*textProp)(FormsCtx ctx, FormsObj obj, int32_t prop, char** text);         // 347
    FormsStatus (*typeName)(FormsCtx ctx, int32_t type, char** name);                       // 709
    FormsStatus (*propName)(FormsCtx ctx, int32_t prop, char** name);                       // 452
    FormsStatus (*propConstName)(FormsCtx ctx, int32_t prop, char** name);                  // 707
    int32_t (*propValueType)(FormsCtx ctx, int32_t prop);                                   // 453
    // The boolean is 32 bits wide in the 11 API and 8 bits in the 12 API.
    FormsStatus (*boolProp)(FormsCtx ctx, FormsObj obj, int32_t prop, void* value);         // 327
    FormsStatus (*numberProp)(FormsCtx ctx, FormsObj obj, int32_t prop, int32_t* value);    // 339
    FormsStatus (*valueName)(FormsCtx ctx, int32_t prop, int32_t value, char** name);       // 751
    FormsStatus (*objectProp)(FormsCtx ctx, FormsObj obj, int32_t prop, FormsObj* out);     // 340
    // Code page of every text the provider hands out, as iconv names it.
    const char* codePage;
};

// Every provider library exports this entry; it fills the table for the
// given API generation (11 or 12) and returns 0, or a status of its own.
typedef FormsStatus (*FormsProvideFn)(FormsApi* api, uint32_t apiSize, int32_t apiVersion);
#define TW_FORMS_PROVIDE_SYMBOL "twFormsProvide"

} // extern "C"

namespace formsbridge {

// Value types of the property value-type operation.
enum ValueType { VtUnknown = 0, VtBoolean = 1, VtNumber = 2, VtText = 3, VtObject = 4 };

// Load statuses that still give a usable module.
inline bool isLoaded(FormsStatus s) { return s == 0 || s == 29 || s == 33; }

// Statuses of the bridge's own, all below 256 and none of 0, 29, 33.
enum BridgeStatus : int32_t {
    StatusNoProvider = 201,   // the provider library cannot be loaded or has no entry
    StatusWriteFailed = 202,  // the XML file cannot be written; no file is left at the path
    StatusNotReady = 203,     // an export called without a context
    StatusInternal = 204,     // an exception was caught at the boundary
};

} // namespace formsbridge
