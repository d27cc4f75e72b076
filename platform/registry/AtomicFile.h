#pragma once
// Whole-file replacement that a crash can never leave half written: the bytes
// go to an exclusive temporary file beside the target, are flushed to disk,
// and the temporary file is renamed over the target.
#include <QByteArray>
#include <QString>
#include <functional>

namespace reg {

enum class WriteStage {
    TempPartlyWritten, // half of the bytes are in the temporary file
    TempWritten,       // all bytes flushed, rename not yet done
};

// Test seam: called at each stage with the temporary file's path. A hook that
// ends the process shows what a crash at that moment leaves on disk.
using WriteStageHook = std::function<void(WriteStage, const QString& tempPath)>;
void setWriteStageHook(WriteStageHook hook);

// Writes `data` to `path` atomically; missing folders are created (mode 0700),
// the file gets `mode`, or with KeepMode the mode of the file it replaces
// (a new file: 0666 less the umask). A symbolic link is followed, so the
// file it points to is replaced. Returns false with `error` set; the old file is then
// untouched and no temporary file is left behind.
inline constexpr int KeepMode = -1;
bool writeFileAtomically(const QString& path, const QByteArray& data, int mode, QString* error = nullptr);

// Creates the missing levels of `dir` with mode 0700.
bool makePrivateFolders(const QString& dir, QString* error = nullptr);

// Temporary files of `path` left by an interrupted writer ("<name>.tmp-XXXXXX").
QStringList leftoverTempFiles(const QString& path);

} // namespace reg
