#pragma once
// Process, shell and disk routines. Programs are always started with an
// argument vector: no shell ever sees the arguments.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tw::platform {

struct ProcessRun {
    bool started = false;
    bool timedOut = false; // the wait ran out and the process was killed
    int exitCode = 0;      // 0 when the process was not started or was killed
    QString error;         // why it did not start
};

// Starts the program in its own folder (for a path with a folder part) and
// waits for it; timeoutMs < 0 waits without limit. Pending events are
// processed while waiting.
ProcessRun RunProgramAndWaitFor(const QString& program, const QStringList& arguments, int timeoutMs = -1);
// The same, as the callers expect it: true when started.
bool RunProgramAndWait(const QString& program, const QStringList& arguments, int& exitCode);

// The desktop's opener (xdg-open) for files and folders; a test may set another.
QString DesktopOpener();
void SetDesktopOpener(const QString& program);

// Opens a file or folder with the desktop's opener, or starts an executable
// file with its parameters, in the given folder (empty: the current one).
// Above 32 means success; 2 for a file that does not exist, 0 when the
// opener could not be started.
int ShellExecuteQuiet(const QString& file, const QStringList& parameters = {}, const QString& folder = {});

// True when a test file can be created, written, read back and deleted in the folder.
bool CanWriteToFolder(const QString& folder);
// Free bytes for the user on the file system of the path (the nearest existing
// folder); -1 when it cannot be read.
qint64 FreeDiskSpace(const QString& path);
// The file system of the path exists and reports its size.
bool DriveExists(const QString& path);
// False for a network share path ("//host/..." or "\\host\..."), else DriveExists.
bool DriveOfPathIsReady(const QString& path);
// Invalid when the file does not exist.
QDateTime FileModifiedTime(const QString& fileName);
// base + name + "/" + name + "." + extension.
QString SubfolderFilePath(const QString& baseFolder, const QString& name, const QString& extension);
// The system's text for an errno value, without line breaks, + " (code)"; 0: the current errno.
QString NetworkErrorText(int code = 0);

} // namespace tw::platform
