#pragma once
// Starting a report from the assistant's settings: the report path, the
// start checks with their texts and job bits, the question about analyses
// that are missing or out of date, the run with the options and summary
// preferences put back afterwards, the history entry, and the report step
// of an unattended job.
#include "report/ReportSettings.h"

#include <QString>

#include <functional>

namespace tw {

class TMySQLTree;
class TProjectTreeView;
class IReportRunHost;
struct TCommandScript;

enum class TReportAnswer { Yes, No, Cancel };

// The boxes of the checks; a hidden run has none.
class IReportQuestions {
public:
    virtual ~IReportQuestions() = default;
    virtual void Tell(const QString& text, bool error) = 0;
    virtual TReportAnswer Ask(const QString& text, bool withCancel) = 0;
};

QString GetReportFilePath(const TReportSettings& s);
// The distinct forbidden characters of a file name in order of first occurrence, joined by ", ".
QString ListInvalidFileNameChars(const QString& name);
QString InvalidFileNameCharsHint(const QString& name);

struct TReportStart {
    TReportSettings* Settings = nullptr;
    TReportSettingsContext Context;
    bool Hidden = false;                 // no boxes
    TProjectTreeView* Tree = nullptr;
    bool FilterOn = false;               // the report's filter is used
    bool WholeScope = true;              // else only checked items
    IReportQuestions* Questions = nullptr;
    std::function<void(const QString&)> Log; // the application log of a job run
    int* JobResult = nullptr;            // the job's result bits
    std::function<bool()> TemplateChanged;
    std::function<void()> SaveTemplate;
};

// Checks a to i; false when the run must not start.
bool RunReportStartChecks(TReportStart& start);
// True when the run may go on (always in a job run or without New and Modified scripts).
bool ConfirmUnanalyzedScripts(TProjectTreeView* tree, bool wholeScope, IReportQuestions* questions);

// The run: the options record from the settings and the summary preferences
// from the options for its duration, both put back afterwards. Returns the
// job bits (0x8020 when the report failed or the disk was full, else 0).
int RunReportFromSettings(TMySQLTree* project, TProjectTreeView* tree, const TReportSettings& s,
                          const TReportSettingsContext& c, IReportRunHost* host, bool onlySelected,
                          bool* addToHistory = nullptr);

QString ReportHistoryFileName();
void AddHistoryEntry(const QString& historyFile, const QString& reportFile, const QString& projectName,
                     const QString& title, const QString& author, const QString& comments);

// The report step of a job: the job's ScrPreferences.ini in the job-run
// context, the checks without boxes, the report with the console host and
// the history entry. Returns the job result bits.
int RunReportJobStep(TCommandScript& job, TMySQLTree& project, const QString& titleSuffix);
// Installs it as the report step of the job runner.
void InstallReportJobStep();

} // namespace tw
