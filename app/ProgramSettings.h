#pragma once
// The program-wide settings: folder paths and root registry values with their
// initial values, the options of the preferences dialog (kept under
// "\Software\Tarnwell\Pref", named after the dialog's controls) and the
// analysis settings of the script preferences file; their readers and
// writers. All registry access is under HKEY_CURRENT_USER.
#include <QList>
#include <QMap>
#include <QString>

#include <atomic>

namespace tw {

class TQkIniFile;

// The product root key and its options sub-key.
inline const QString kProductRootKey = QStringLiteral("\\Software\\Tarnwell");
inline const QString kPrefKey = QStringLiteral("\\Software\\Tarnwell\\Pref");

// ---- folders (set up at start-up) ---------------------------------------

extern QString ProjectLocationFolder;
extern QString TmpFolder;
extern QString TemplatesFolder;
extern QString HTMLFolder;
extern QString ImportFolder;
extern QString ExportFolder;
extern QString SettingsFolder;
extern QString CodeAnalyzerOptionsFolder;
extern QString NamingRulesTemplatesSetsFolder;
extern QString WorkspacesFolder;
extern QString CommandLineScriptsFolder;
extern QString TemporaryProjectsReportsFolder;
extern QString ScrPreferencesFile;
extern QString CodeAnalyzerOptionsFile; // the current options profile
extern QString HelpCompilerPath;
// The open project's work folders.
extern QString FlowchartFolder;
extern QString FlowchartTempFolder;
extern QString CallTreeFolder;
extern QString CallTreeTempFolder;
extern QString CRUDFolder;
extern QString CRUDTempFolder;
extern QString CRUD2Folder;
extern QString CRUD2TempFolder;
extern QString PseudocodeFolder;
// The current workspace and the working copy of its files.
extern QString CurrWorkSpace;
extern QString WorkspaceTempFolder;

// ---- root values ----------------------------------------------------------

// Find-in-project settings ("SRFN1" to "SRFN10").
struct TMSQLSearchRec {
    QString sText;
    bool sCaseSensitive = false;
    bool sWholeWords = false;
    bool sIsRegExpr = false;
    bool sIsWildCard = false;
    bool sSrcFNames = false;
    bool sSrcAll = true;
    bool sScopeAll = true;
    bool sScopeSelected = false;
    bool sScopeFiltered = false;
};

extern TMSQLSearchRec SearchRec;
extern bool ShowAnalysisView;    // "opHLB1"
extern bool FirstRunAfterSetup;  // "1STRUN" was present at start-up
extern QString BulkExportDir;
extern QString BulkImportDir;
extern QString SQLPlusPathList;
extern int SQLPlusPathIDX;
extern bool DemoProjectJustAdded;
extern const QString LineCommentPrefix; // "--"

// Long operations bracket themselves with these; the main window defers its
// project autosave while the count is above 0.
extern std::atomic<int> AutosaveSuspendCount;
void SuspendAutosave();
void ResumeAutosave();

// The values that live at the product root besides the folders of start-up
// ("Project Location Folder" and "ScrPreferencesFile" are read there): the
// options profile ("CodeAnalyzerOptions", else the older "FormatOptions",
// else "CAO_default.xml" in CodeAnalyzerOptionsFolder), the search record,
// "opHLB1", "1STRUN", the bulk folders and the SQL*Plus list. A value of an
// unexpected kind reads as absent.
void ReadAppRegistryValues();
// Writes the root values in their order and deletes "1STRUN".
void WriteAppRegistryValues();

// ---- options of the preferences dialog ------------------------------------

struct TAppRegistryOption {
    QString ValueName;
    bool IsBool = false; // a registry Boolean; otherwise the texts "1"/"0" or a number
    QString Initial;     // for Booleans "1" or "0"
};

// Every "Pref" value in writing order, the default file extensions of the
// object kinds ("eExtProcedure.Text" ... "eExtOthers.Text") last.
const QList<TAppRegistryOption>& AppRegistryOptionTable();
// The current value as text; throws rtl::Exception for a name not in the table.
QString AppRegistryOption(const QString& valueName);
void SetAppRegistryOption(const QString& valueName, const QString& value);
bool AppRegistryOptionChecked(const QString& valueName); // the text is "1"
void SetAppRegistryOptionChecked(const QString& valueName, bool checked);
// Back to the initial values of the table.
void ResetAppRegistryOptions();
// Takes every value present under "Pref"; absent ones keep their value.
void ReadAppRegistryOptions();
void WriteAppRegistryOptions();

// Key names of the stored object kinds, in kind order ("Procedure", "Function",
// "Package", "PackageBody", "Type", "TypeBody", "Trigger", "Others"), and the
// current default file extension of a kind (0-7).
const QList<QString>& ObjectKindKeyNames();
QString ObjectKindFileExtension(int kind);

// ---- objects the preferences record owns ----------------------------------

// Synchronisation settings of the project tree's file-system and database
// sources; what they hold is the project tree's, these give only what the
// preferences record relies on: default settings at creation and a copy.
enum TRefreshPrefInheritance : int { rpiInheritGlobal, rpiInheritParent, rpiUseLocal, rpiUndefined };

class TCustomSyncSettings {
public:
    virtual ~TCustomSyncSettings() = default;
    // Copies every setting except RefreshPreferencesUpdated and ParsedVersion.
    virtual void Assign(const TCustomSyncSettings& source)
    {
        CreateObject = source.CreateObject;
        Recursively = source.Recursively;
        AddEmptyFolder = source.AddEmptyFolder;
        ObjectFilter = source.ObjectFilter;
        WriteBackChildObject = source.WriteBackChildObject;
        CreateFolderIfNotExists = source.CreateFolderIfNotExists;
        UpdateContent = source.UpdateContent;
        WriteBackContent = source.WriteBackContent;
        ScriptDeleteFromProjectIfBroken = source.ScriptDeleteFromProjectIfBroken;
        Inheritance = source.Inheritance;
        EncodingIdent = source.EncodingIdent;
        WriteBOM = source.WriteBOM;
        UnixFormat = source.UnixFormat;
    }
    void ResetToDefault() { *this = TCustomSyncSettings(); }

    bool CreateObject = true;
    bool Recursively = false;
    bool AddEmptyFolder = false;
    QString ObjectFilter;
    bool WriteBackChildObject = true;
    bool CreateFolderIfNotExists = true;
    bool UpdateContent = true;
    bool WriteBackContent = true;
    bool RefreshPreferencesUpdated = false;
    bool ScriptDeleteFromProjectIfBroken = false;
    TRefreshPrefInheritance Inheritance = rpiInheritParent;
    quint8 ParsedVersion = 1;
    qint32 EncodingIdent = 0;
    bool WriteBOM = true;
    bool UnixFormat = false;
};

class TGlobalSyncSettings : public TCustomSyncSettings {
public:
    TGlobalSyncSettings() = default;
    void Assign(const TCustomSyncSettings& source) override { TCustomSyncSettings::Assign(source); }
};

// The editor's SQL highlighting as settings the editor applies: the dialect
// and one attribute set per token kind.
struct TSQLHighlighterAttribute {
    qint32 Foreground = -1; // colour, -1 for the editor's default
    qint32 Background = -1;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    qint32 TextCaseConversion = 0;
    bool operator==(const TSQLHighlighterAttribute&) const = default;
};

class TSQLHighlighterSettings {
public:
    enum TSQLDialect { sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL, sqlOracle, sqlSybase, sqlMSSQL2K };
    TSQLDialect SQLDialect = sqlStandard;
    QMap<QString, TSQLHighlighterAttribute> Attributes; // by attribute name, e.g. "Comment", "Key"
    void Assign(const TSQLHighlighterSettings& source)
    {
        SQLDialect = source.SQLDialect;
        Attributes = source.Attributes;
    }
};

// ---- script preferences file ----------------------------------------------

struct TScrPreferences {
    bool AnalysisMakeCRUDs = false;
    bool AnalysisMakeCRUDs2 = false;
    bool AnalysisMakeFlowcharts = false;
    bool AnalysisMakeCallTrees = false;
    bool PrepOn = false;                 // "PrepOnCheckBox.Checked"
    bool DetailsAboveMainEditor = false;
    bool LogCreateNew = true;
    int LogFileNumberLimit = 10;
    int LogFileSizeLimit = 10;
    QString LogSizeLimitUnits = QStringLiteral("MB");
    bool LogEraseFirst = false;
};
extern TScrPreferences ScrPreferences;

// Writes the script preferences values into the INI file `fileName`;
// throws rtl::EFileError when the file cannot be written.
void WriteScrPreferences(const QString& fileName);
// Copies the values of earlier versions from the registry into a new script
// preferences file: each listed key that exists becomes the section of the
// same path, each listed value that exists is copied with its kind.
void CopyRegistryValuesToScrPreferences(TQkIniFile& ini);

} // namespace tw
