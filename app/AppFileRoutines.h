#pragma once
// File, folder and process routines with the program's own rules: folder
// paths are normalised (quotes removed, environment expanded, trailing "/"),
// sub-folders whose name is empty or begins with "." are skipped, and the
// recursive operations show what goes wrong in an error box and go on with
// the enclosing folder. Symbolic links are never followed into folders.
#include "common/AppHooks.h"

#include <QString>

namespace tw {

// False when the source does not exist; open and write errors raise rtl::EFileError.
bool CopyFileByStreams(const QString& source, const QString& target);
// Copy that overwrites the target; any failure gives false.
bool CopyFileNoThrow(const QString& source, const QString& target);
// Empties the folder (files, and sub-folders recursively); the folder stays.
// False only for an empty path.
bool DeleteFolderTree(const QString& folder);
// Total size of the files of the folder and its sub-folders; 0 for an empty path.
qint64 GetFolderSize(const QString& folder);
// Copies every file, creating target folders, after the free-space check.
void CopyFolderTree(const QString& sourceFolder, const QString& targetFolder);
// Like CopyFolderTree without the space check; a source file goes once its
// copy succeeded, a source folder once it is empty.
void MoveFolderTree(const QString& sourceFolder, const QString& targetFolder);
// True when the folder holds at least one entry that is not a folder.
bool FolderHasFiles(const QString& folder);
// Files in one of the diagram working folders.
bool DiagramTempFilesExist();
// Deletes the files of the folder whose names begin with the prefix (compared upper-cased).
void DeleteFilesWithPrefix(const QString& folder, const QString& prefix);
// The file name without folder and extension when the project lies in the
// project location folder, else the full path without extension.
QString ProjectCaptionFromFileName(const QString& projectFileName);

// Opens the file with the desktop's default application, or starts it with
// the parameters when it is a program (argument vectors, never a shell).
void ShellRun(quintptr windowHandle, const QString& file, const QString& parameters, const QString& folder,
              int showMode);
// The shell's error codes show their text in an error box and give false.
bool CheckShellExecuteResult(int code);
// The program's message box with a check box; the box's state comes back in `checked`.
int MessageBoxWithCheck(const QString& text, TMsgDlgType dialogType, TMsgDlgButtons buttons, int helpContext, bool& checked,
                        const QString& caption);

} // namespace tw
