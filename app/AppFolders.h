#pragma once
// The user data folder at start-up: every folder path derived and created,
// files of older versions brought into the current layout, the write check
// of the folders and the root registry values read.
#include "platform/rtl/StringList.h"

#include <QString>

#include <cstdint>

namespace tw {

// Result of the write check: bit n for folder n of the check list (the user
// data folder, the project location, Tmp, Import, Export, Updates, HTML,
// Workspaces, the job folder, the temporary reports folder).
extern std::uint16_t FolderWriteDeniedMask;
extern QString FolderWriteDeniedText;
extern bool AllFoldersWritable;
// The updates folder of the user data folder.
extern QString UpdatesFolder;

inline const QString kJobOptionsFileName = QStringLiteral("Tarnwell Code Analyzer Options_cr.xml");
inline const QString kOldJobOptionsFileName = QStringLiteral("Tarnwell Code Analyzer Options.xml");
inline const QString kScrPreferencesFileName = QStringLiteral("ScrPreferences.ini");

// The set-up of the user data folder; runs once during start-up.
void InitAppFolders();

// Empty when a new file can be made in the folder (a unique name, created
// exclusively and removed at once, so no file of the user is touched);
// otherwise the folder followed by CR.
QString CheckFolderWritable(const QString& folder);
void NoteUnwritableFolder(const QString& folder, int index);
// Gives the owner write permission on an existing file, keeping the other bits.
void ClearReadOnlyAttr(const QString& fileName);

void InitJobFolders();
// The names of the valid job folders, migrating those of older versions;
// false only without a list.
bool ListJobFolders(rtl::StringList* list);
// True when the job file, read as an INI file, has no section "Options"
// (so its text is Base64-encoded as a whole).
bool IsEncodedJobFile(const QString& fileName);
// Backs up, renames and re-encodes one job folder of an older version; true
// when the job file was rewritten.
bool MigrateJobFolder(const QString& name);
void InitScrPreferencesFile();
// Renames an options profile that still has an old default name to
// "CAO_default.xml" (called by the main window after start-up).
void MigrateOptionsFileName();

// A path with known folder prefixes written back as environment variable
// references ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $HOME); unchanged otherwise.
QString UnExpandEnvironmentPath(const QString& path);

// Where the start-up takes the demo project's "just added" flag from (the
// demo project handler sets it); nullptr: false.
void SetDemoProjectJustAddedHook(bool (*fn)());

} // namespace tw
