#pragma once
// A job's working files (options profile, preferences, per-item refresh
// settings and their copies in the job's Temp folder), the temporary copy
// the option dialogs edit, and the application of a stored selection to a
// project tree.
#include "jobs/JobRecord.h"

#include <QList>
#include <QString>

#include <functional>

namespace tw {

class IProjectHost;
class TProjectTreeItem;
class TProjectTreeView;

inline const QString kRefreshPrefFileName = QStringLiteral("RefreshPref.xml");

// Writes the program's current code analyzer options into a file; true on
// success. The options subsystem installs its writer; until then the
// current profile file is copied when it exists.
using TCurrentOptionsWriter = std::function<bool(const QString& fileName)>;
void SetCurrentOptionsWriter(TCurrentOptionsWriter writer);
// The current profile and preferences files a new job starts from.
QString CurrentJobOptionsSource();
QString CurrentJobPreferencesSource();

// Fills in missing file names and makes the working copies in the job's
// Temp folder; true when the options and preferences copies were made
// (otherwise the job edits its own files).
bool PrepareJobFolder(TCommandScript& job, const QString& idText);
// A new file in the private temporary folder holding a copy of the
// preferred file, or of the fallback when the preferred one is missing;
// empty when the fallback is missing too (or no file can be made).
QString MakeTemporaryCopy(const QString& preferredFile, const QString& fallbackFile);
// Copies the working copies back over the job's files; true when the
// options and preferences copies succeeded.
bool CommitJobFiles(const TCommandScript& job);

// One entry of RefreshPref.xml: a code id and the settings in XML form.
struct TRefreshPrefEntry {
    int CodeID = -1;
    QString Xml;
};
// The entries of the file in document order; the file is UTF-8, or the
// legacy code page when it is not valid UTF-8. Missing or unreadable: none.
QList<TRefreshPrefEntry> ReadRefreshPrefFile(const QString& fileName);
// Writes the entries as UTF-8 (the declaration says so); throws rtl::EFileError.
void WriteRefreshPrefFile(const QString& fileName, const QList<TRefreshPrefEntry>& entries);

// Checks the items of the selection in the tree, optionally selects exactly
// the checked ones, counts checked scripts and folders and gives items the
// refresh settings stored for them. A part of the selection that is not an
// integer throws rtl::EConvertError before the tree is touched.
void ApplyJobSelection(const QString& refreshPrefFile, const QString& selectItems, bool allItemsSelected,
                       TProjectTreeView* view, bool select, int& scriptCount, int& folderCount,
                       IProjectHost* host = nullptr);

// The check box helpers of the project tree: an item and its descendants
// take a state; an item's ancestors take theirs from their children.
void CheckableItemCheckedSet(TProjectTreeItem* item, bool checked);
void UpdateParentCheckStates(TProjectTreeItem* item);
// Item kinds a selection counts as folders.
bool IsJobFolderKind(int itemType);

} // namespace tw
