#pragma once
// One HTML report run over a project tree: the folders and page keys, the
// log header and closing line, progress, break and failure through a host,
// and the fixed order of the page writers. Writers of the report's other
// pages plug into the steps of TReportStepWriters; a step without a writer
// writes nothing.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "report/ReportRunHost.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace tw {

class TMySQLTree;
class TProjectTreeView;
class TProjectTreeItem;
class TCRCustomRuleDefinitionCollection;
class TProjectReportGenerator;
class TScriptPageState;
class TObservationModel;

// The name of the file every run leaves in its page folder; only a folder
// holding it (or an empty one) is emptied by a later run.
inline const QString kReportFolderMarker = QStringLiteral(".tarnwell-report");

// The page writers of the steps of a run (see Make). Unset members write nothing.
struct TReportStepWriters {
    // Step 8: the included scripts below the start node (code ids in tree
    // order); returns their count. Without it every node counts once.
    std::function<int(TProjectReportGenerator&, TProjectTreeItem* start)> CollectIncludedScripts;
    std::function<int(TProjectReportGenerator&)> CountCRUD2Nodes;
    std::function<void(TProjectReportGenerator&)> ObjectTreePage;        // 15
    // 16: the walk that writes the pages and tree records of every node.
    // Without it the run still visits every node (progress, break, page keys).
    std::function<void(TProjectReportGenerator&, TProjectTreeItem* start)> WriteTreeLevel;
    std::function<void(TProjectReportGenerator&)> CRUD2Page;             // 17
    std::function<void(TProjectReportGenerator&)> ReportSummaryPage;     // 18
    std::function<void(TProjectReportGenerator&, TProjectTreeItem* first)> ProjectSummaryPage; // 19
    std::function<void(TProjectReportGenerator&)> ObservationPages;      // 20
    std::function<QString(TProjectReportGenerator&, TProjectTreeItem* start)> TreeTopEntries; // 21
    std::function<void(TProjectReportGenerator&, QString& mainTree)> ResolveCRUD2NodeLinks;   // 22
    std::function<void(TProjectReportGenerator&)> FilterMenu;            // 24
    // The legend's label of a parser status code (0 OK, 2 Error, 4 New, 5 Modified, 3 Skipped).
    std::function<QString(int status)> StatusLabel;
    // The pages of one node of the walk. A folder's page is always <key>_sm.html;
    // the script writer returns its entry page (without one it is <key>.html).
    std::function<void(TProjectReportGenerator&, TProjectTreeItem* node, const QString& key,
                       const QString& caption, const QString& pathHtml)>
        FolderSummaryPage;
    std::function<QString(TProjectReportGenerator&, TProjectTreeItem* node, const QString& key,
                          const QString& caption, const QString& statusCell, int statusCode,
                          bool effectivelyOk, const QString& pathHtml)>
        ScriptPages;
};
TReportStepWriters& ReportStepWriters();
// The writers a run starts with: the report tree's steps.
TReportStepWriters DefaultReportStepWriters();

// The global review rules whose rationales every report carries (not owned;
// none writes an empty list).
void SetReportReviewRules(TCRCustomRuleDefinitionCollection* rules);
TCRCustomRuleDefinitionCollection* ReportReviewRules();

// The thirty counters of a run.
struct TReportCounters {
    std::int32_t FStatTotal = 0, FStatOk = 0, FStatError = 0, FStatSkipped = 0, FStatNew = 0, FStatModified = 0;
    std::int32_t FStatTotalLinksValid = 0, FStatTotalLinksBroked = 0, FStatLinkedFilesValid = 0,
                 FStatLinkedFilesBroken = 0, FStatLinkedDBValid = 0, FStatLinkedDBBroken = 0, FStatNonLinked = 0;
    std::int32_t FWarningAvail = 0, FCRUDAvail = 0, FFlowchartAvail = 0, FCallTreeAvail = 0;
    std::uint32_t FCRUD2Count = 0;
    std::int32_t FScriptCRUD1Count = 0;
    std::int32_t FRefStatAdd = 0, FRefStatDel = 0, FRefStatUpdate = 0, FRefStatUpToDate = 0,
                 FRefStatEncodingError = 0, FRefStatUpToDateSourcePath = 0, FRefStatWriteBack = 0,
                 FRefStatWriteBackOk = 0, FRefStatWriteBackFileError = 0, FRefStatWriteBackUpToDate = 0,
                 FRefStatWriteBackCompileError = 0;
};

class TProjectReportGenerator {
public:
    TProjectReportGenerator();
    ~TProjectReportGenerator();
    TProjectReportGenerator(const TProjectReportGenerator&) = delete;
    TProjectReportGenerator& operator=(const TProjectReportGenerator&) = delete;

    void ResetCounters() { Counters = TReportCounters{}; }
    // Empties the issue groups of the observation model.
    void ClearObservationGroups();
    // The run; a missing or empty tree does nothing. Errors pass on to the caller.
    void Make(TMySQLTree* project, TProjectTreeView* tree, const QString& reportFile, IReportRunHost* host,
              const QString& reportName, const QString& projectName, bool onlySelected);

    void SetProgressMax(int max);
    void StepProgress();
    bool IsAborted();
    void LogLine(const QString& text, TLineType type);
    // Lets the host process events when more than 100 ms passed since it last did.
    void ProcessMessagesThrottled();
    // FINISHED of the latest AnalysisStat row; 0 when none.
    rtl::TDateTime ReadLastAnalysisDate();
    // The date text of the log and the header frame.
    static QString FormatRunDate(rtl::TDateTime value);

    // Folders and names of the run.
    QString OutputFolder() const { return FOutputFolder; }
    QString ReportBaseName() const { return FBaseName; }
    QString PageFolder() const { return FPageFolder; }
    QString EntryPageName() const { return FEntryPageName; }
    // Splits a report file path: "<out>/Weekly.html" and "<out>/Weekly" both
    // give the output folder "<out>/", the base name "Weekly" and the page
    // folder "<out>/Weekly/".
    static void SplitReportFile(const QString& reportFile, QString& outputFolder, QString& baseName,
                                QString& pageFolder, QString& entryPageName);

    TMySQLTree* Project() const { return FMySQLTree; }
    TProjectTreeView* Tree() const { return FTree; }
    const QString& ReportName() const { return FReportName; }
    const QString& ProjectName() const { return FProjectName; }
    bool OnlySelected() const { return FOnlySelected; }
    // When the run started.
    rtl::TDateTime StartTime() const { return FStartTime; }

    // Code id to page key of every included item, the included ids in tree order.
    QHash<int, QString> FReportFileNameList;
    QList<int> FIncludedCodeIdList;
    QString FIncludedCodeIDListSerialized;
    TReportCounters Counters;
    // The findings of the run by kind of observation, filled by the walk.
    TObservationModel& Observations() { return *FObservations; }
    // Per run: the link lines for page heads, the lines of MainTree.js and Object_Tree.html.
    rtl::StringList LinkLines;
    rtl::StringList MainTreeLines;
    rtl::StringList ObjectTreeLines;
    // The review loader and per-script holders of the script pages (made on first use).
    std::unique_ptr<TScriptPageState> FScriptPageState;
    // The run failed and its host was told (by the closing lines).
    bool FailureReported() const { return FFailureReported; }

private:
    void checkDataFile();
    void preparePageFolder();
    void visitNodes(TProjectTreeItem* start);
    void runSteps(TProjectTreeItem* start);

    TMySQLTree* FMySQLTree = nullptr;
    TProjectTreeView* FTree = nullptr;
    QString FOutFileName;
    IReportRunHost* FHost = nullptr;
    QString FReportName;
    QString FProjectName;
    bool FOnlySelected = false;
    rtl::TDateTime FStartTime = 0;
    QString FOutputFolder, FBaseName, FPageFolder, FEntryPageName;
    QElapsedTimer FLastProcessMessages;
    bool FFailureReported = false;
    std::unique_ptr<TObservationModel> FObservations;
};

// Creates a generator, runs it and frees it. A failure is logged as such and
// reported to the host, and the error passes on to the caller.
void MakeProjectReport(TMySQLTree* project, TProjectTreeView* tree, const QString& reportFile, IReportRunHost* host,
                       const QString& reportName, const QString& projectName, bool onlySelected);

// The report step of a job: the same run; the job's result bits, 0x8020
// (kJobReportError) when the run failed, else 0.
int MakeProjectReportForJob(TMySQLTree* project, TProjectTreeView* tree, const QString& reportFile,
                            IReportRunHost* host, const QString& reportName, const QString& projectName,
                            bool onlySelected);

} // namespace tw
