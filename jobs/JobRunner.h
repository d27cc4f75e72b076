#pragma once
// The unattended run of one job given on the command line: the reading of
// the command line, the steps the job asks for, the result bits, the closing,
// the exit status and the result file beside the job file.
#include "jobs/JobRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

class TMySQLTree;
class TProjectAnalyzer;

// Result bits added by the run.
inline constexpr int kJobWrongSwitch = 0x8001;
inline constexpr int kJobNoJobFile = 0x8002;
inline constexpr int kJobNoProject = 0x8003;
inline constexpr int kJobNoOptions = 0x8004;
inline constexpr int kJobNoPreferences = 0x8005;
inline constexpr int kJobNothingSelected = 0x8006;
inline constexpr int kJobLogonFailed = 0x8007;
inline constexpr int kJobStepError = 0x8010;
inline constexpr int kJobReportError = 0x8020;
inline constexpr int kJobReportWarning = 0x4020;
inline constexpr int kJobExportError = 0x8040;

// The 8-bit exit status of a 16-bit job code and back: bit 7 errors, bit 3
// warnings, the other bits the code's own.
int JobExitStatus(int code);
int JobCodeFromStatus(int status);

// "<job file without extension>.result".
QString JobResultFilePath(const QString& jobFile);
// Writes Code=, Status= and Finished= (UTF-8) atomically; false on failure.
bool WriteJobResultFile(const QString& jobFile, int code, const QDateTime& finished = QDateTime::currentDateTime());

// True without a display connection or when started from the crontab (TW_TASK).
bool IsNonInteractiveSession();

// ---- step services -----------------------------------------------------------
// Each throws to report an error of its step (the run adds 0x8010).

class IJobAnalysisStep {
public:
    virtual ~IJobAnalysisStep() = default;
    // Analyses the selected items of the job's project.
    virtual void Analyze(TCommandScript& job, TMySQLTree& tree) = 0;
};

class IJobRefreshStep {
public:
    virtual ~IJobRefreshStep() = default;
    virtual void RefreshLinkedItems(TCommandScript& job, TMySQLTree& tree, bool silent) = 0;
};

class IJobWriteBackStep {
public:
    virtual ~IJobWriteBackStep() = default;
    virtual void WriteBackLinkedItems(TCommandScript& job, TMySQLTree& tree, bool silent) = 0;
};

class IJobReportStep {
public:
    virtual ~IJobReportStep() = default;
    // Returns the result bits of the report (0x8020, 0x4020 or 0).
    virtual int WriteReport(TCommandScript& job, TMySQLTree& tree, const QString& titleSuffix) = 0;
};

class IJobExportStep {
public:
    virtual ~IJobExportStep() = default;
    // False when the job selects no table; other failures add their bits to csResult.
    virtual bool ExportAnalysisData(TCommandScript& job, TMySQLTree& tree) = 0;
};

class IJobDatabaseProjectStep {
public:
    virtual ~IJobDatabaseProjectStep() = default;
    // Logs on with the job's connection and builds csMySQLTree from the job's
    // schema tree; false when no project was built.
    virtual bool PrepareProject(TCommandScript& job, TPreferencesRec& prefs) = 0;
};

// The hook points of the demo project rebuild.
class IDemoRebuilder {
public:
    virtual ~IDemoRebuilder() = default;
    // Prepares the job in the record from the folder holding the demo archive.
    virtual bool Run(const QString& folder, TCommandScript& job) = 0;
    // The program settings of the rebuild, after the job's preferences.
    virtual void ApplyPreferences(TPreferencesRec&) {}
    // Each time the job's project was opened; false when it failed.
    virtual bool CleanupProjectDatabase(TMySQLTree&) { return true; }
    virtual void SelectScripts(TCommandScript& job, TMySQLTree& tree) = 0;
    virtual void AfterProjectAnalysis(TCommandScript& job, TMySQLTree& tree) = 0;
    // False asks for another run of the job; the project is closed. May add
    // bits to csResult.
    virtual bool BeforeTermination(TCommandScript& job) = 0;
};

// The analysis step on the landed project analyzer.
class TProjectAnalyzerStep : public IJobAnalysisStep {
public:
    void Analyze(TCommandScript& job, TMySQLTree& tree) override;
    // Lets the program add the diagram passes before the run.
    std::function<void(TProjectAnalyzer&, TMySQLTree&)> Configure;
};

class IWriteBackDatabase;

// The write back step on the write-back drivers; database items need the
// session the Oracle code installs.
class TWriteBackStep : public IJobWriteBackStep {
public:
    void WriteBackLinkedItems(TCommandScript& job, TMySQLTree& tree, bool silent) override;
    IWriteBackDatabase* Database = nullptr; // not owned
};

struct TJobServices {
    IJobAnalysisStep* Analysis = nullptr;
    IJobRefreshStep* Refresh = nullptr;
    IJobWriteBackStep* WriteBack = nullptr;
    IJobReportStep* Report = nullptr;
    IJobExportStep* Export = nullptr;
    IJobDatabaseProjectStep* DatabaseProject = nullptr;
    IDemoRebuilder* DemoRebuilder = nullptr;
};
// The program-wide services (not owned); the analysis step defaults to the
// project analyzer.
TJobServices& JobServices();

// ---- the runner ------------------------------------------------------------

class TJobRunner {
public:
    explicit TJobRunner(TPreferencesRec& prefs);
    ~TJobRunner();

    TCommandScript Job;
    // The last exit code written (16 bits).
    int ExitCode = 0;
    bool Interactive = !IsNonInteractiveSession();
    bool DemoRebuildRunning = false;
    QString ProgramName = QStringLiteral("tarnwell");
    TJobServices Services = JobServices();
    // The application log; default WriteAppLog.
    std::function<void(const QString&)> LogLine;
    // Start-up log lines ("afs\jan"); default the program's start-up log.
    std::function<void(const QString&)> LogStep;
    // The machine's shutdown; default "systemctl poweroff".
    std::function<void()> PowerOff;

    // Reads the first parameter (the program's name not included).
    void ParseCommandLineMode(const QStringList& args);
    // The job steps with the outcome, power-off and closing; re-runs while
    // the demo rebuild asks for it.
    void RunJob();
    // Project, options and preferences back to the user's.
    void CloseJob();

    // The whole command-line mode. True when the program ends at once with
    // exitStatus; false when it starts normally (exitStatus then is the
    // status to return after the user quits, 0 for none).
    bool Run(const QStringList& args, int& exitStatus);

    // True when a job file was found (the result file is written for it).
    bool JobFileFound() const { return FJobFileFound; }

private:
    void log(const QString& text);
    void showError(const QString& text, bool alwaysShow = false);
    void tieStepFlags();
    void runSteps();
    bool openProject();
    void notAvailable(const QString& step);

    TPreferencesRec& FPrefs;
    bool FJobFileFound = false;
    bool FEndAtOnce = false;
    bool FProjectOpen = false;
    QString FSavedOptionsFile, FSavedPreferencesFile;
    bool FFilesSwapped = false;
};

} // namespace tw
