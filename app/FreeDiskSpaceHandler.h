#pragma once
// Room on the target disk before large files are written: the user is asked
// to free space and retry; a lasting shortage raises one exception class.
#include "platform/rtl/Exception.h"

#include <QString>

#include <limits>

namespace tw {

class EOutOfFreeDiskSpaceException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* className() const noexcept override { return "EOutOfFreeDiskSpaceException"; }
};

class TOutOfFreeDiskSpaceHandler {
public:
    static constexpr qint64 kSafetyMargin = 16777216; // 16 MB on top of every requirement
    // Free space that cannot be determined counts as enough.
    static constexpr qint64 kUnknownFreeSpace = std::numeric_limits<qint64>::max();

    // Bytes available to the calling user on the file system of the path (the
    // nearest existing folder of it); unknown for a relative path or a failed query.
    static qint64 GetDiskFreeSpace(const QString& path);
    // Returns when there is room for required bytes plus the margin; otherwise
    // asks (Retry/Cancel, on the main thread) and raises on anything but Retry.
    static void CheckDiskFreeSpace(const QString& path, qint64 required);
    [[noreturn]] static void RaiseOutOfFreeDiskSpaceException();

    // The mount point holding the path, as the question names the disk.
    static QString DriveOfPath(const QString& path);

    // Replaces the free-space query (tests); nullptr restores the file system's.
    using FreeSpaceQuery = qint64 (*)(const QString& path);
    static void SetFreeSpaceQuery(FreeSpaceQuery query);
};

class TOutOfFreeDiskSpaceFileHandler {
public:
    // Space check for the source's size, then the copy; a full disk raises.
    bool CopyFile(const QString& source, const QString& target, bool failIfExists);
    // Whether the last copy of this thread failed because the disk was full.
    bool IsDiskFullLastError() const;
    void CheckFreeSpaceForDiagrams(const QString& path);
};

TOutOfFreeDiskSpaceFileHandler& GetOutOfFreeDiskSpaceFileHandler();

// Size of the first file matching the name (wildcards allowed in the name part), 0 when none.
qint64 GetFileSizeByName(const QString& fileName);

} // namespace tw
