#include "common/TextCRC.h"

#include "common/FormatRoutines.h"
#include "platform/files/TextFiles.h"

#include <zlib.h>

#include <QtEndian>

namespace tw {

std::uint32_t CRC32Buffer(const void* buffer, qint64 length)
{
    if (!buffer || length <= 0)
        return 0;
    return std::uint32_t(crc32_z(0, static_cast<const Bytef*>(buffer), z_size_t(length)));
}

std::uint32_t StringsCRC(rtl::StringList& list, const QString& mask)
{
    if (!mask.isEmpty()) {
        for (int i = list.count() - 1; i >= 0; --i) {
            const QString& line = list[i];
            if (!line.isEmpty() && MatchesWildcard(line, mask, true))
                list.remove(i);
        }
    }
    const QString text = list.text();
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return CRC32Buffer(bytes.constData(), bytes.size());
}

std::uint32_t FileTextCRC(const QString& fileName, const QString& mask)
{
    try {
        rtl::StringList list;
        LoadStringsRetrying(list, fileName);
        return StringsCRC(list, mask);
    } catch (...) {
        return 0;
    }
}

} // namespace tw
