#pragma once
// Bob Jenkins' lookup3 hashlittle, bit for bit: rule and rule-set hashes are
// stored in project databases and compared across program versions.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace tw {

std::uint32_t hashlittle(const void* key, std::size_t length, std::uint32_t initval);
// The text's UTF-16 code units as little-endian bytes.
std::uint32_t hashlittleUtf16(const QString& text, std::uint32_t initval);

} // namespace tw
