#pragma once
// The project of a database job: the automatic logon with its waits and
// retries, and a fresh project whose folders mirror the checked part of the
// job's schema tree and whose scripts hold the objects' current source.
// Waits, the break button and the session go through hooks, so tests drive
// them with a fake clock and the dictionary double.
#include "jobs/JobRecord.h"
#include "jobs/JobRunner.h"
#include "oracle/StoredSource.h"

#include <QStringList>
#include <functional>

namespace tw {

class TProjectTreeItem;
class TSchemaObjectTree;

// "HR [2 of 10]" -> "HR".
QString StripCountSuffix(const QString& ACaption);
// The project item under which a folder for a schema node of ADepth goes,
// from the item of the last folder made at ALastDepth.
TProjectTreeItem* FindFolderParent(TProjectTreeItem* AItem, int ALastDepth, int ADepth);

struct TDatabaseJobRun {
    TCommandScript& Job;
    // Chooses the Oracle client of the job's connection before each logon.
    std::function<void(const TOraConnection&)> SelectClient = [](const TOraConnection&) {};
    // Logs the session on with the job's connection; throws EOracleError.
    std::function<void(const TOraConnection&)> Connect;
    // The connected session with its version and view prefix: the schema
    // tree validating the stored selection reads the dictionary through it.
    std::function<StoredSourceContext()> SourceContext;
    // An object's stored source lines.
    std::function<QStringList(const QString& owner, const QString& type, const QString& name)> ReadSource;
    std::function<void(int ms)> Sleep;
    std::function<bool()> BreakPressed = [] { return false; };
    // The application log.
    std::function<void(const QString&)> Log;
    std::function<void(const QString&)> Progress = [](const QString&) {};
    int RetriesLeft = 2;
};

bool AutoLogonWithRetry(TDatabaseJobRun& ARun);
// Copies the checked and grayed part of a schema tree into the job's tree.
void LoadJobTreeFromSchemaTree(TSchemaObjectTree& ASource, TDBSchemaObjectTree& ATarget);
// Applies the job's stored selection to a fresh schema tree of the session and
// makes the job's tree from it; the numbers of selected objects and folders.
void ValidateJobSelection(TDatabaseJobRun& ARun, int& AObjectCount, int& AFolderCount);
// Adds a script item with the source in its ".tmp" file.
TProjectTreeItem* AddObjectScriptItem(TMySQLTree& ATree, TProjectTreeItem* AParent, const QString& AName,
                                      const QStringList& ASource);
// Walks the schema nodes of one level (and their subtrees); false after a break.
bool AddCheckedObjects(TDatabaseJobRun& ARun, TMySQLTree& ATree,
                       const std::vector<std::unique_ptr<TDBSchemaObjectTree::Node>>& ANodes, int ADepth,
                       TProjectTreeItem* AParent, int& ALastFolderDepth);
// Makes the job's project file anew and fills it; the record owns the model.
bool BuildProjectFromObjects(TDatabaseJobRun& ARun, TPreferencesRec& APrefs);
// Logon, the selection counts and the build; true when a project was built.
bool PrepareDatabaseJobProject(TDatabaseJobRun& ARun, TPreferencesRec& APrefs);

// The runner's database-project service; the program sets the session hooks.
class TDatabaseJobStep : public IJobDatabaseProjectStep {
public:
    bool PrepareProject(TCommandScript& job, TPreferencesRec& prefs) override;
    std::function<void(const TOraConnection&)> SelectClient;
    std::function<void(const TOraConnection&)> Connect;
    std::function<StoredSourceContext()> SourceContext;
    std::function<QStringList(const QString&, const QString&, const QString&)> ReadSource;
    std::function<void(int ms)> Sleep;
    std::function<bool()> BreakPressed;
    std::function<void(const QString&)> Log;
};
TDatabaseJobStep& DatabaseJobStep();

} // namespace tw
