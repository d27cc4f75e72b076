#pragma once
// What the report assistant's controls hold, without the controls: its
// storage in the report preferences file (ScrPreferences.ini) and in report
// templates (.stf), both in the section "\Software\Tarnwell\ProjectReporter",
// and the copy into the report options record. The window binds its controls
// to one of these.
#include "report/ReportOptions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tw {

inline const QString kProjectReporterKey = QStringLiteral("\\Software\\Tarnwell\\ProjectReporter");

// The four conditions that decide which values travel.
struct TReportSettingsContext {
    bool JobRun = false;       // a job runs unattended
    bool SettingsMode = false; // the job manager edits a job's report settings
    bool JobEdit = false;      // a job is focused in the job manager
    bool DatabaseOpen = true;  // a project database is open
    QString JobName;           // the running job's name (empty title in a job run)
    // The clock of the time-stamped file name; invalid: now.
    QDateTime Now;
};

struct TSummaryPanelEntry {
    bool Checked = true;
    QString Widget;
    QString Caption;
};

// Row limits: the entries "Show Top 10", "Show Top 50", "Show Top 100", "Show All".
inline constexpr int kRowLimitCount = 10;
const QStringList& RowLimitEntries();
// 1..4 as it is, anything else 1.
int ClampRowLimit(int value);

struct TReportSettings {
    bool ScopeSelectOnly = false;
    bool IncludeReportDescription = false;
    bool ViewChmAfterCreation = true;
    bool FolderForEachChm = false;
    bool IncludeReportOutput = false;
    // The title list's fixed first entry selected: the project's name is the title.
    bool UseProjectNameAsTitle = false;
    QString ProjectDisplayName;
    QString DocTitleText, DocAuthorText, DocCommentsText;
    QStringList RecentTitles, Authors, Comments;
    QString OutputFolderName, OutputFileName;
    QString TemplateCurrentFileName;
    bool AddReportToHistory = true;
    bool AddReportToHistoryVisible = true;

    bool FilterUse = false, FilterModified = false, FilterNew = false, FilterError = false, FilterSkipped = false,
         FilterOKAlert = false, FilterOKNoAlert = false, FilterAutofix = false, FilterCodeReview = false,
         FilterCodeMetrics = false, FilterPseudocode = false, FilterCRUD = false, FilterFlowchart = false,
         FilterCallTree = false, FilterOnlyInvalidDiagram = false, FilterOnlySuppressedCodeReview = false;
    QString FilterCodeReviewCat; // the checked category entries as stored ("3;12.3;14.")
    QString FilterFileNameMask, FilterContentMask;
    bool FilterHideEmptyFolders = false;
    int SortBy = 0, SortDir = 0, FilterRefreshStatus_1 = 0, FilterRefreshStatus_2 = 0;

    bool CodeAudit_Enable = true, CodeAudit_CodeMetrics = true, CodeAudit_Flowchart = true,
         CodeAudit_CallTree = true, CodeAudit_CRUD = true, CodeAudit_CRUD2 = true, CodeAudit_AutoFix = true,
         CodeAudit_CodeReview = true, CodeAudit_StructureView = true;
    // The detail check lists: entry texts and check states.
    QStringList CRNames, SVNames;
    QList<bool> CRChecks, SVChecks;
    bool NeedSetCR = true, NeedSetSV = true;
    int CodeReviewSortIndex = 0; // 0 "Name", 1 "Issues and Name", -1 none
    bool ShowMainTreeLegend = true;
    bool ExpandCollapsed = false; // the "ct" item, else "etm"
    bool IncludeObservations = false;
    bool GenerateSummary = true;
    int SummaryLayoutIndex = 0;
    bool SummaryProject = true, SummaryFolder = true, SummaryScript = true;
    QList<TSummaryPanelEntry> SummaryPanels;
    std::array<int, kRowLimitCount> RowLimitIndex{}; // item index 0..3 of each row-limit combo
    int TopViolatedRulesFilterGroupID = 0;
    QString TopViolatedRulesFilterGroupName;
    int CodeMetricsByMethodFilter = -1, CodeMetricsByMethodGrouping = -1;

    // Composite values.
    QString SummaryWidgetsText() const;
    void ApplySummaryWidgets(const QString& text);
    static QString CheckStatesText(const QList<bool>& checks);
    static void SetItemChecksFromText(QList<bool>& checks, const QString& text);
    // The title as the report uses it.
    QString ReportTitle() const;
};

// The value names of the ten row limits, in field order.
const QStringList& RowLimitValueNames();

// Puts a stored folder into the settings when it is an absolute path ("/…"),
// and a project database is open; false when it does not qualify.
bool ApplyOutputFolderName(TReportSettings& s, const TReportSettingsContext& c, const QString& value);
// A stored file name: trimmed, refused when empty or starting with "."; ".html"
// added when it has no extension.
bool ApplyOutputFileName(TReportSettings& s, const TReportSettingsContext& c, const QString& value);
void CheckCodeReviewCategories(TReportSettings& s, const QString& value);

// Loads from the report preferences file (asTemplate false) or a template.
// Returns true also when the file or its key is missing. A template that is
// loaded becomes the settings' current template.
bool LoadReportSettings(TReportSettings& s, const TReportSettingsContext& c, bool asTemplate, const QString& file);
// Writes into the preferences file or a template; values it does not write stay in the file.
void SaveReportSettings(const TReportSettings& s, const TReportSettingsContext& c, bool asTemplate,
                        const QString& file);
void GetReportOptions(const TReportSettings& s, const TReportSettingsContext& c, TObjectOptionsRec& rec);
// True when the settings differ from the record (the state of the last template load or save).
bool ReportSettingsChanged(const TReportSettings& s, const TReportSettingsContext& c, const TObjectOptionsRec& rec);
// Reads a template into the record without touching any settings.
bool ReadTemplateOptions(const QString& file, const TReportSettingsContext& c, TObjectOptionsRec& rec);
// The default folder ("<work folder>Reports/") and file name of a project.
void SetDefaultOutputLocation(TReportSettings& s, const TReportSettingsContext& c, const QString& workFolder,
                              const QString& projectFileName, bool templateCurrent);

} // namespace tw
