#pragma once
// New sources under linked folders: files and sub-folders of a file-system
// folder, type folders of a schema, stored objects of a type folder; the
// dictionary lookups through the run's cache; whether a source path exists.
#include "project/sync/SyncRun.h"

#include <QString>

namespace tw {

class TProjectTreeItem;
class TSQLItem;

bool SourcePathExists(const QString& path, bool isDirectory);

// The masks of a filter ("*.sql; *.txt", also one a line); no mask stands for every
// file. False when a mask holds a path separator (it would name another folder).
bool SplitFileMasks(const QString& filter, QStringList& masks);

// New files (and with recursive, sub-folders) under a folder item linked to
// a file-system folder; the number of new scripts.
int AddNewFileChildren(const TRefreshEnv& env, TSQLItem& folder, bool recursive, const QString& filter,
                       bool addEmpty);
// New type folders under a schema folder, new objects under a type folder.
void AddNewDBChildren(const TRefreshEnv& env, TProjectTreeItem* folderNode, const TOraConnection& connection,
                      const TOraObject& folder, const QString& filter);

void LoadSchemaList(const TRefreshEnv& env);
bool FindObjectInCache(const TRefreshEnv& env, const TOraObject& object, const QString& filter, int& count);

} // namespace tw
