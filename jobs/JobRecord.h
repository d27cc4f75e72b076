#pragma once
// A job in memory and on disk: the record with its defaults, its folder in
// "Command Line Scripts" and the job file, whose INI text is stored Base64
// encoded as a whole.
#include "app/DBTypes.h"
#include "common/ExportFormat.h"
#include "platform/rtl/DateTime.h"
#include "project/model/RefreshStatus.h"

#include <QString>

#include <memory>
#include <vector>

namespace tw {

class TQkIniFile;
class TMySQLTree;
struct TPreferencesRec;

// Ordinals are stored in job files.
enum TJobType : int { jtProject = 0, jtDB = 1, jtTempProject = 2 };
enum TProjectType : int { ptPermanent = 0, ptTemp = 1 };

inline constexpr int kJobResultError = 0x8000;
inline constexpr int kJobResultWarning = 0x4000;

// The export step of a job.
struct TExportOptions {
    bool eoScriptLevel = false;
    bool eoProjectLevel = false;
    QString eoOutputFolder; // one folder a line
    int eoOutputFolderInd = -1;
    TElTreeExportFormat eoExportFormat = eefExcel;
    bool eoExelSheets = false;
    QString eoExportContent = QStringLiteral("wgCodeMetricsByMethod"); // widget names joined by ";"
};

// The schema object tree of a database job, without widgets: schemas,
// object-type folders and objects with their check states. The frame of the
// manager binds to it; the database job's project is built from it.
class TDBSchemaObjectTree {
public:
    struct Node {
        QString Name;
        QString StrType; // object type text; empty for a schema
        QString Owner;
        bool Checked = false;
        bool Grayed = false;
        bool IsSaveFolder = false;
        bool IsSavedToJob = false;
        std::vector<std::unique_ptr<Node>> Children;
        Node* AddChild(const QString& name);
    };

    virtual ~TDBSchemaObjectTree() = default;
    // Removes every node.
    virtual void ClearObjectTree() { Roots.clear(); }
    Node* AddRoot(const QString& name);
    int NodeCount() const;

    std::vector<std::unique_ptr<Node>> Roots;
};

// One job. The record owns its project model, its schema object tree and
// the connection type object; the rest are values.
struct TCommandScript {
    TCommandScript();
    ~TCommandScript();
    TCommandScript(const TCommandScript&) = delete;
    TCommandScript& operator=(const TCommandScript&) = delete;
    TCommandScript(TCommandScript&&) noexcept;
    TCommandScript& operator=(TCommandScript&&) noexcept;

    rtl::TDateTime csID = 0; // its 17-digit text names the folder, the file and the tasks
    QString csName;
    TJobType csType = jtProject;
    TProjectType csProjectType = ptPermanent;
    QString csTemporaryProjectName;
    bool csDoit = false;  // runner only; not stored
    QString csScriptFile; // the job file; not stored
    QString csProjectFile;
    QString csAnalyzeOptionsFile;
    QString csPreferencesFile;
    QString csRefreshPrefStorageFile;
    bool csNeedAnalyze = true;
    bool csNeedRefresh = false;
    bool csNeedWriteBack = false;
    bool csNeedReport = false;
    bool csNeedExport = false;
    bool csPowerOff = false;
    bool csAutoSave = false;
    bool csAutoClose = true;
    bool csChangeLastOpenedProject = false;
    bool csHideApplication = true;
    QString csSelectItems; // code ids joined by "~" (project jobs)
    int csSelectItemsCount = 0;
    int csSelectFolderCount = 0;
    int csEmptyLinkedFolderCount = 0;      // not stored
    int csScriptsAndLinkedFolderCount = 0; // not stored
    bool csAllItemsSelected = false;
    QString csComment;
    QString csAuthor;
    rtl::TDateTime csDate = 0;
    rtl::TDateTime csDateCreate = 0;
    QString csTempAnalyzeOptionsFile;     // working copies; not stored
    QString csTempPreferencesFile;
    QString csTempRefreshPrefStorageFile;
    TOraConnection csOraConnection;       // ocPassword holds the plain password in memory
    std::unique_ptr<TDBSchemaObjectTree> csFDBSchemaObjectTree; // not stored
    int csResult = 0;                     // not stored
    TExportOptions csExportOptions;
    std::unique_ptr<TMySQLTree> csMySQLTree;
};

// Resets the record to a new job with a new project model; csScriptFile and
// csExportOptions keep their values.
void InitJobRecord(TCommandScript& job, TPreferencesRec& prefs);
// Frees the schema object tree, the project model and the connection type.
void FreeJobRecord(TCommandScript& job);

// Reads the job file named by csScriptFile; a missing file changes nothing.
// A file in the older plain form reads as a new job.
void ReadJobFile(TCommandScript& job, TPreferencesRec& prefs);
// Writes the record into csScriptFile; keys the writer does not know stay.
// A file in the older plain form is left as it is. Throws rtl::EFileError.
void WriteJobFile(const TCommandScript& job);

// The same on an open INI file (the job file's text, or a plain INI).
void ReadJobRecord(const TQkIniFile& file, TCommandScript& job);
void WriteJobRecord(TQkIniFile& file, const TCommandScript& job);

void InitExportOptions(TExportOptions& options);
void ReadJobExportOptions(const TQkIniFile& file, TExportOptions& options);
void WriteJobExportOptions(TQkIniFile& file, const TExportOptions& options);

// By name without regard to case; eefExcel for any other text.
TElTreeExportFormat ExportFormatFromText(const QString& text);
QString ExportFormatName(TElTreeExportFormat format);

// The 17-digit text of a job id ("yyyymmddhhnnsszzz", rounded to the millisecond).
QString JobIdText(rtl::TDateTime id);
// The job's folder: "Command Line Scripts" + the id text, with a trailing "/".
QString JobFolderPath(const QString& idText);
// "Command Line Scripts" + id + "/" + id + ".scr".
QString JobFilePath(const QString& idText);
// The file name without folder and extension.
QString JobFileBaseName(const QString& fileName);
// The temporary project name of a ptTemp job, else the project file's base
// name, or "n/a" without one.
QString GetJobProjectName(const TCommandScript& job);

// Where the connection type object takes its settings from after reading
// (default: the connection-types file); tests and tools may replace it.
void SetJobDBTypeLoader(bool (*loader)(TDBType&));
// Creates the schema object tree of a database job after reading (the
// project of a database job installs the real one); default: an empty tree.
void SetCreateJobObjectTreeHook(void (*hook)(TCommandScript&));

} // namespace tw
