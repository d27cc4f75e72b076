#pragma once
// Loading and saving the lines of text files with retries while another
// process holds the file, a free-space check before writing and an own
// error for a full disk.
//
// Windows' share modes have no Linux counterpart: a reader takes a shared
// advisory lock (flock) on the file and a writer an exclusive one, both
// without waiting; a lock held by someone else is the "sharing violation"
// that the retries wait out.
#include "platform/files/TextEncoding.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"

#include <QByteArray>
#include <QString>

namespace tw {

// The operating system's error codes the callers ask for.
inline constexpr int kErrorSharingViolation = 32;
inline constexpr int kErrorHandleDiskFull = 39;

// A file that cannot be opened, created, read or written; LastError() is the
// code above for a locked file or a full disk, else the errno value plus 0x10000.
class EFileStreamError : public rtl::EFileError {
public:
    EFileStreamError(const QString& message, int lastError) : rtl::EFileError(message), m_lastError(lastError) {}
    int LastError() const { return m_lastError; }
    const char* className() const noexcept override { return "EFileStreamError"; }

private:
    int m_lastError;
};
RTL_DECLARE_EXCEPTION(EFOpenError, EFileStreamError);
RTL_DECLARE_EXCEPTION(EFCreateError, EFileStreamError);
RTL_DECLARE_EXCEPTION(EReadError, EFileStreamError);
RTL_DECLARE_EXCEPTION(EWriteError, EFileStreamError);

// The out-of-space error when no application services are installed.
RTL_DECLARE_EXCEPTION(EOutOfDiskSpace, rtl::Exception);

// A string list that remembers the encoding of its last load and whether a
// save writes the encoding's byte-order mark: on by default, and after a load
// on exactly when the bytes began with the mark, so that a load and a save in
// the own encoding give the file back as it was.
class TEncodedStringList : public rtl::StringList {
public:
    TEncodedStringList() = default;
    using rtl::StringList::StringList;

    const TEncoding* encoding() const { return m_encoding; }
    void setEncoding(const TEncoding* e) { m_encoding = e; }
    bool writeBOM() const { return m_writeBOM; }
    void setWriteBOM(bool v) { m_writeBOM = v; }

    // With an encoding: its own mark is skipped when the bytes begin with it.
    // Without: the system's reading (DecodeSystemText). The encoding used and
    // whether a mark was read are kept.
    void LoadFromBytes(const QByteArray& bytes, const TEncoding* encoding);
    // Without an encoding the kept one, else UTF-8; the mark first when asked
    // for and the encoding has one; every line followed by the line break.
    QByteArray SaveToBytes(const TEncoding* encoding) const;

private:
    const TEncoding* m_encoding = nullptr;
    bool m_writeBOM = true;
};

// The program's own files (pages, DOT files, lists, logs) are UTF-8. Reading
// them takes a byte-order mark into account and reads bytes that are not
// UTF-8 in the ANSI code page, so that files of older versions still load.
QString DecodeSystemText(const QByteArray& bytes, const TEncoding** used = nullptr);

// ---- whole files ----------------------------------------------------------

// Reads the whole file under a shared lock; a lock held by a writer raises
// EFOpenError with LastError() kErrorSharingViolation.
QByteArray ReadFileShared(const QString& fileName);

// The line break a text uses: LF when its first break is a lone line feed,
// else CR LF (also for a text without breaks).
QString LineBreakOf(const QString& text);
QString LineBreakOf(const QByteArray& bytes);
// Of a file's first 64 KiB; CR LF when it cannot be read.
QString FileLineBreak(const QString& fileName);
// Creates or replaces the file's content under an exclusive lock (taken
// before the old content is cut); a full disk gives kErrorHandleDiskFull.
void WriteFileExclusive(const QString& fileName, const QByteArray& bytes);

// ---- the load and save routines --------------------------------------------

// Loads the file; while it is locked, sleeps 50 ms and tries again, 50
// attempts at most; any other error, and the last attempt's, propagate as
// they are. A null encoding is the system's reading.
void LoadStringsRetryingEnc(rtl::StringList& list, const QString& fileName, const TEncoding* encoding);
void LoadStringsRetryingEnc(TEncodedStringList& list, const QString& fileName, const TEncoding* encoding);
void LoadStringsRetrying(rtl::StringList& list, const QString& fileName);
void LoadStringsRetrying(TEncodedStringList& list, const QString& fileName);
// One retrying load per attempt; after 11 failed attempts 100 ms apart each
// failure asks Retry or Ignore; Ignore raises the last error.
void LoadStringsWithPrompt(rtl::StringList& list, const TEncoding* encoding, const QString& fileName);
void LoadStringsWithPrompt(TEncodedStringList& list, const TEncoding* encoding, const QString& fileName);
void LoadStringsWithPromptOwnEnc(TEncodedStringList& list, const QString& fileName);

// The free-space check for twice the text's length in characters, then the
// save; a full disk raises the out-of-space error, other errors propagate.
// A null encoding is UTF-8 without a mark.
void SaveStringsCheckedEnc(const rtl::StringList& list, const QString& fileName, const TEncoding* encoding);
// The text as a list that read it and wrote it back with this line break
// would: each line ended by it. lineCount: the lines of that list.
QString LinesRejoined(const QString& text, const QString& lineBreak, int* lineCount = nullptr);
// Saves LinesRejoined(text, lineBreak) without a byte-order mark, as
// SaveStringsCheckedEnc saves that list, without making the list.
int SaveTextCheckedEnc(const QString& text, const QString& lineBreak, const QString& fileName,
                       const TEncoding* encoding);
void SaveStringsCheckedEnc(const TEncodedStringList& list, const QString& fileName, const TEncoding* encoding);
void SaveStringsChecked(const rtl::StringList& list, const QString& fileName);
void SaveStringsChecked(const TEncodedStringList& list, const QString& fileName);
void SaveStringsWithPrompt(const rtl::StringList& list, const TEncoding* encoding, const QString& fileName);
void SaveStringsWithPrompt(const TEncodedStringList& list, const TEncoding* encoding, const QString& fileName);
void SaveStringsWithPromptOwnEnc(const TEncodedStringList& list, const QString& fileName);

// What the application services add: the free-space check (may throw), the
// out-of-space error (must throw) and the Retry/Ignore box (true: Retry).
// Unset members keep the headless defaults: no check, EOutOfDiskSpace, Ignore.
struct TextFileHooks {
    void (*checkFreeSpace)(const QString& path, qint64 requiredBytes) = nullptr;
    void (*raiseOutOfSpace)() = nullptr;
    bool (*askRetry)(const QString& message) = nullptr;
};
void SetTextFileHooks(const TextFileHooks& hooks);
const TextFileHooks& GetTextFileHooks();

// Pauses between attempts (tests shorten them); negative values restore 50 and 100 ms.
void SetFileRetryDelays(int retryingMs, int promptMs);

} // namespace tw
