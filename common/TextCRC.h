#pragma once
// CRC-32 of texts and files, with which the diagram passes decide whether a
// DOT file changed since its image was rendered.
#include "platform/rtl/StringList.h"

#include <QString>

#include <cstdint>

namespace tw {

// The CRC-32 of IEEE 802.3 as zlib computes it, over exactly `length` bytes.
std::uint32_t CRC32Buffer(const void* buffer, qint64 length);
// With a mask, first deletes from `list` every non-empty line matching it
// (wildcards "*" and "?", case ignored); then the CRC of the list's text
// (each line followed by CR LF) as UTF-16LE bytes.
std::uint32_t StringsCRC(rtl::StringList& list, const QString& mask = QString());
// StringsCRC of the file's lines; 0 when the file cannot be read.
std::uint32_t FileTextCRC(const QString& fileName, const QString& mask = QString());

} // namespace tw
