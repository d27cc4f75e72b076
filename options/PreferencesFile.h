#pragma once
// Saved preference files: ".twpz" (a ZIP archive with the registry script
// "Registry" and "ScrPreferences.ini") and the older ".twp" (the script alone).
#include "app/Preferences.h"

#include <QString>

namespace tw {

inline const QString kPreferencesFileID = QStringLiteral("TwPreferences50");

// Writes the record first (WritePreferencesRec, unless !saveFirst), then the
// archive. False when the registry export or the archive failed.
bool SavePreferencesToFile(const QString& fileName, TPreferencesRec& rec, QString* error = nullptr, bool saveFirst = true);

// What a load brings: the record filled from the file, and the preferences
// file it carried, waiting in a temporary file until the user confirms.
struct TLoadedPreferences {
    bool Loaded = false;         // the registry part was imported into the record
    QString PendingScrPreferences; // temporary copy of the archive's ScrPreferences.ini, or empty
    QString Error;
};
// Loads a .twpz or .twp file into `rec`. The registry ends as it was and the
// current preferences file is not touched (see CommitLoadedPreferences).
TLoadedPreferences LoadPreferencesFromFile(const QString& fileName, TPreferencesRec& rec);
// Puts the carried preferences file in place (the dialog's OK), or drops it.
bool CommitLoadedPreferences(TLoadedPreferences& loaded);
void DiscardLoadedPreferences(TLoadedPreferences& loaded);

// The registry part of a load: backup, import, read into the record, restore.
bool ImportPreferencesRegistryFile(const QString& fileName, TPreferencesRec& rec, const QString& scrPreferencesFile,
                                   QString* error = nullptr);
// Runs the import on a worker thread while the caller keeps processing events.
bool ImportRegistryFileThreaded(const QString& fileName, const QString& subKey, const QString& fileId, bool txtRegFile,
                                QString* error = nullptr);

} // namespace tw
