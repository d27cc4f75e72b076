#pragma once
// The rebuild of the demo project archive by the program itself: started
// with REBUILD_DEMO_PROJECT=<folder>, the program unpacks the folder's
// DemoProject.zip into its data folder, analyses the project three times as
// an unattended job, shapes the history into three dated snapshots and packs
// the result into a new archive, keeping the old one as ".bak".
#include "jobs/JobRunner.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

class TAnalysisDatabase;
class TProjectTreeView;
struct TPreferencesRec;

class TDemoProjectRebuilder {
public:
    // The program's first parameter (from the application's arguments).
    static bool CommandLineParamSpecified();
    // args: the parameters without the program's name.
    static bool CommandLineParamSpecified(const QStringList& args);
    // Prepares the files and the job; false ends the program.
    static bool Run(const QString& ADeploymentZipFilePath, TCommandScript& AJob);
    static void ApplyPreferences(TPreferencesRec& APreferencesRec);
    static bool CleanupProjectDatabase(TAnalysisDatabase& ADB);
    static void SelectScripts(TProjectTreeView& ATree, TAnalysisDatabase& AAnalysisDatabase, TCommandScript& AJob);
    static void AfterProjectAnalysis(TProjectTreeView& ATree, TAnalysisDatabase& AAnalysisDatabase);
    // False: another pass follows. True after the last pass, when the archive
    // was packed (its failures add 0x8010 to the job's result).
    static bool BeforeTermination(TCommandScript& AJob);

    // Set when Run succeeded.
    static bool Rebuilding();
    static int Pass();
    // Where the steps log; default the debug log. Every line has the prefix.
    static std::function<void(const QString&)>& LogSink();

    // Deletes a file, a folder with everything in it (a link is removed, never
    // followed) or the matches of a wildcard in the last part; true when
    // nothing is left.
    static bool ShellDeletePath(const QString& APath);
};

// The runner's hook points on the rebuilder.
class TDemoRebuilderService : public IDemoRebuilder {
public:
    bool Run(const QString& folder, TCommandScript& job) override;
    void ApplyPreferences(TPreferencesRec& prefs) override;
    bool CleanupProjectDatabase(TMySQLTree& tree) override;
    void SelectScripts(TCommandScript& job, TMySQLTree& tree) override;
    void AfterProjectAnalysis(TCommandScript& job, TMySQLTree& tree) override;
    bool BeforeTermination(TCommandScript& job) override;
};
TDemoRebuilderService& DemoRebuilderService();

} // namespace tw
