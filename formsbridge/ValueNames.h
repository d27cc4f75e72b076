#pragma once
#include <cstdint>

namespace formsbridge {

// Name of value `value` of number property `prop`; false (name untouched)
// for a property without a list or a value past its end. The value is taken
// as unsigned, so a negative value has no name.
bool enumValueName(int32_t prop, int32_t value, const char** name);

} // namespace formsbridge
