#pragma once
// Registry scripts: a key of the current user's registry written to a text
// script behind an identifying first line, and read back replacing the key.
#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

struct TExcludeKey {
    QString ekKey;   // "\Software\Tarnwell\..." path
    QString ekValue; // value name; empty for the whole key
};
using TExcludeKeys = QList<TExcludeKey>;

// The values a copy of the preferences leaves out ("full": the support copy).
TExcludeKeys GetPreferencesBackupExcludeKeys(bool full);

// The script text of the key ("REGEDIT4", one block per key, CR LF lines).
QString RegistryScriptText(const QString& keyPath, const TExcludeKeys& exclude);
// Writes the identifier line and the scrambled script; false after an error box.
bool ExportRegistryToRegFile(const QString& fileName, const QString& keyPath, const QString& fileId,
                             const TExcludeKeys& exclude);
// The first four bytes are "regf" (a binary hive); false also for a missing file.
bool IsRegistryHiveFile(const QString& fileName);
// Imports a script (isScript) into the current user's branch, replacing the
// key as a whole through a "_Backup" key. A script that names any key outside
// `keyPath` is refused and the registry stays as it was. Failures are shown
// in error boxes and give false.
bool ImportRegistryFile(const QString& fileName, const QString& keyPath, const QString& fileId, bool isScript);
// The same without message boxes (for a worker thread): the text goes to `error`.
bool ImportRegistryFileQuiet(const QString& fileName, const QString& keyPath, const QString& fileId, bool isScript,
                             QString* error);
// The lines of the script a file holds after the header check and the
// unscrambling; empty when it carries no accepted header.
QStringList ReadRegistryScriptLines(const QString& fileName, const QString& fileId);

} // namespace tw
