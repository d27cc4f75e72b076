#pragma once
// Internal layout of the object-kind tables (kept in their own units).
#include "common/ObjectTypes.h"

namespace tw::detail {

struct ObjectKindRow {
    const char* valueName;
    const char* name;          // persistent name up to server version "B.2"
    const char* nameAfterB2;   // nullptr: same as name
    const char* oracleType;    // keyword up to "B.2"
    const char* oracleTypeAfterB2;
    TObjectType base;
};

struct NativeCodeRow {
    const char* key;
    TObjectType kind;
};

constexpr int NativeCodeCount = 308;

extern const ObjectKindRow kObjectKindRows[ObjectTypeCount];
extern const NativeCodeRow kNativeCodeRows[NativeCodeCount];

} // namespace tw::detail
