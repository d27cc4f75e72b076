#pragma once
// Installing downloaded updates: every package of the downloaded-updates list
// is checked (size and SHA-256 recorded at download, a ZIP archive, item
// paths that stay inside its staging folder) and unpacked into a staging
// folder of its own with the description of its destination; the package
// updater then swaps the staged files into place after the program ended.
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

// Where an installation run works; the defaults come from the running program.
struct TUpdateEnvironment {
    QString UserDataFolder; // with a trailing "/"
    QString ProgramFolder;  // with a trailing "/"
    QString ExePath;
    QString ShortName = QStringLiteral("Tarnwell");
    QString VersionText; // "5.2.0.123"
    QString TempFolder;  // where the temporary root is made; empty: the system's
    // Starts the package updater; empty: a detached process with the arguments.
    std::function<bool(const QString& program, const QStringList& args)> StartProgram;
};
TUpdateEnvironment& UpdateEnvironment();

// The last-error text of the current run.
QString UpdateLastError();

// ---- package file operations --------------------------------------------
bool DeleteUpdateFile(const QString& fileName, int messageBoxType);
bool RenameUpdateFile(const QString& oldName, const QString& newName, int messageBoxType);
// More than 2 bytes beginning with "PK"; otherwise the last error tells why.
bool IsZipPackageFile(const QString& fileName);
class TZipArchiveReader;
void ReadPackageReplacementList(TZipArchiveReader& archive, QStringList& list);
// Targets of an item by the replacement list; each must lie inside the
// staging folder, else `refused` is set and nothing is added for that line.
bool MapPackageItemTargets(const QString& stagingFolder, const QString& itemPath, const QStringList& replacements,
                           QStringList& targets, bool* refused = nullptr);
void WriteDestinationPathDescription(const QString& stagingFolder, const QString& destinationFolder);
QString ReadDestinationPathDescription(const QString& stagingFolder);
void SetUpdateCheckNextStart();
// A path below the folder after "." and ".." are resolved, and no link on the way out.
bool PathStaysInside(const QString& folder, const QString& path);

// ---- the downloaded-updates list ------------------------------------------
QString DownloadedUpdatesListFile();
// archive TAB destination TAB size:sha256 TAB
QString DownloadedUpdateLine(const QString& archive, const QString& destination, qint64 size, const QString& sha256);
QString FileSha256Hex(const QString& fileName);

// ---- the run ----------------------------------------------------------------
bool InstallUpdatePackages(QString& tempPath, QString& configFile, int& pathCount);
bool RunPostUpgradeOperations(const QString& tempPath, const QString& configFile, int pathCount);
bool InstallDownloadedUpdates();
QString BackupArchiveName();

} // namespace tw
