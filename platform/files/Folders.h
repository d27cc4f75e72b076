#pragma once
// Folder trees, temporary files, path parts and file-name characters.
#include <QByteArray>
#include <QString>

namespace tw {

// Deletes the files below the folder and its sub-folders, then the folder;
// sub-folders whose trimmed name is empty or begins with "." stay (and so do
// their parents). A symbolic link is removed as a link, never followed.
// Failed deletions are ignored. False only for an empty path.
bool DeleteFolderWithContents(const QString& folder);

// A name "tw_tmp" + eight random digits (+ "." + extension) for a file that
// this call created empty in the folder (exclusively, so no other process
// can take the same name); empty when the folder refuses new files.
QString RandomTempFileName(const QString& folder, const QString& extension);
// Full path of a new empty file in the folder, named from the first three
// characters of the prefix, a hexadecimal number and ".tmp"; created
// exclusively; empty on failure.
QString MakeSystemTempFile(const QString& folder, const QString& prefix);
// Creates a new file exclusively (mode 0600); false when it exists or cannot be made.
bool CreateFileExclusive(const QString& path);

// The per-user temporary folder of the program: $XDG_RUNTIME_DIR/tarnwell,
// else <temp>/tarnwell-<uid>, mode 0700 and owned by the user (a folder of
// that name that is not ours, or a link, is refused: empty result).
QString PrivateTempFolder();

// Folder (with its trailing delimiter), name and extension (without the dot)
// of a path; the extension is the text after the last dot, even when that
// dot stands in a folder name. Both "/" and "\" delimit folders.
void SplitPathParts(const QString& path, QString& folder, QString& name, QString& extension);

// Keeps only the characters of the set (keep) or drops them; characters
// above 255 are never members.
QString FilterCharSet(const QString& text, const QByteArray& set, bool keep);
// Removes line feed, carriage return and " % * / : < = > ? \ |; counts the
// names it changed in the calling thread's FileNameCharsRemovedCount.
QString StripInvalidFileNameChars(const QString& text);
int& FileNameCharsRemovedCount();

} // namespace tw
