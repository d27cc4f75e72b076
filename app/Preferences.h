#pragma once
// The global preferences record: the user's preferences as the preferences
// code loads them. Fields are cleared by Init; their defaults come with loading.
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace tw {

class TGlobalSyncSettings;
class TSQLHighlighterSettings;

// The editor colour schemes; the registry keys of the last three end in
// "Classic", "Navy" and "Slate" (the first one has no suffix).
enum TShortCutSchema : std::uint8_t { ssQk, ssClassic, ssNavy, ssSlate };

// The style of HTML reports.
struct TReportPrefRec {
    QString HTML_MetaCharset;
    QString Style_Body_FontName;
    QString Style_TH_FontName;
    QString Style_TD_FontName;
    QString Style_H2_FontName;
    bool HTML_SingleLineNoExistParts = false;
    std::int32_t Style_Body_FontSize = {};
    std::int32_t Style_TH_FontSize = {};
    std::int32_t Style_TD_FontSize = {};
    std::int32_t Style_H2_FontSize = {};
    std::int32_t Style_Cell_BorderTop = {};
    std::int32_t Style_Cell_BorderRight = {};
    std::int32_t Style_Cell_BorderBottom = {};
    std::int32_t Style_Cell_BorderLeft = {};
    std::int32_t Style_Body_BgColor = {};
    std::int32_t Style_Body_FontColor = {};
    std::int32_t Style_Table_BgColor = {};
    std::int32_t Style_TH_BgColor = {};
    std::int32_t Style_TH_FontColor = {};
    std::int32_t Style_TD_BgColorOdd = {};
    std::int32_t Style_TD_BgColorEven = {};
    std::int32_t Style_TD_FontColor = {};
    std::int32_t Style_H2_FontColor = {};
    std::int32_t Style_HREF_FontColor = {};
    std::int32_t Style_HREF_FontColorHover = {};
    std::int32_t Style_Cell_BorderColor = {};
    bool Doc_ExcludeZeroNodes = false;
    bool Doc_FooterTextEnable = false;
    QString Doc_FooterText;
};

// Whether a main-window tab shows its bottom information panel.
struct TBtmInfoPanelPage {
    QString FTabSheetName;
    bool FEnabled = false;
    bool operator==(const TBtmInfoPanelPage&) const = default;
};
using TFeatureInfoPanelPages = QList<TBtmInfoPanelPage>;

struct TDateFormat {
    QString Date; // date picture of displayed dates
    QString Time; // time picture; may be empty
};

struct TPreferencesRec {
    // Updates and messages
    bool CheckForUpdatesKvrWebsite = false;
    QString CheckForUpdatesFilesystemFolder;
    QString CheckForUpdatesShareUserName;
    QString CheckForUpdatesSharePassword; // secret: never logged
    bool CheckForUpdatesNetAuthentication = false;

    // Internet connection
    bool InternetConnUseProxyServer = false;
    bool InternetConnProxyServerAuthentication = false;
    QString InternetConnProxyHost;
    QString InternetConnProxyPort;
    QString InternetConnProxyServerUsername;
    QString InternetConnProxyServerPassword; // secret: never logged

    // Code editors
    TShortCutSchema ColorSchema = ssQk;
    std::int32_t CodeDragDrop = 0;
    std::int32_t CodeRightMargin = 0;
    std::int32_t CodeGutterDigitCount = 0;
    bool CodeRightMarginChecked = false;
    bool CodeGutter = false;
    QString SQLFontName;
    std::uint8_t SQLFontSize = 0;
    std::uint8_t SQLFontCharSet = 0;
    bool CodeExplorerVisible = false;
    bool CodeExplorerAutoLookup = false;
    std::int32_t CodeExplorerSort = 0;
    std::int32_t CodeExplorerFontSize = 0;
    std::int32_t CodeExplorerFontCharSet = 0;
    QString CodeExplorerFontName;
    std::int32_t CodeEditorSelectionColorFG = 0;
    std::int32_t CodeEditorSelectionColorBG = 0;
    std::int32_t CodeEditorSearchMatchColorFG = 0;
    std::int32_t CodeEditorSearchMatchColorBG = 0;

    // Printing
    QString PrintLeft;
    QString PrintRight;
    QString PrintTop;
    QString PrintBottom;
    std::int32_t PrintUnits = 0;
    bool PrintOrientationPortrait = false;
    bool PrintOrientationLandscape = false;
    bool PrintLineNumbers = false;
    bool PrintLineNumbersInMargin = false;
    bool PrintWrap = false;
    bool PrintColors = false;
    bool PrintAutosaveProperty = false;
    std::int32_t PrintNumberOfCopies = 0;

    // Code insight
    bool CodeInsightScanOracle = false;
    bool CodeInsightEnabled = false;
    bool CodeInsightArguments = false;
    bool CodeInsightIncludeCodeAssistantData = false;
    bool CodeInsightIncludeCodeExplorerData = false;
    bool CodeInsightDescribeContext = false;
    QString CodeInsightIncludeDBObjects;
    std::uint8_t CodeInsightDescribeContextChars = 0;

    // General
    QString Doc_ExternalBrowserExe;
    // Inheritance of the synchronisation settings of new project items (a
    // TRefreshPrefInheritance; 1, the parent folder, when not stored).
    std::int32_t SyncSettingsDefaultInheritance = 1;
    TDateFormat DateFormat;

    // The rest of the stored and program-set fields.
    TReportPrefRec ReportPrefRec;
    TFeatureInfoPanelPages FeatureInfoPanelPages;
    bool CheckForUpdatesAutomatically = false;
    bool CheckForUpdatesConfirmationDialog = false;
    bool CheckForMessagesAutomatically = false;
    bool CheckForMessagesConfirmationDialog = false;
    std::int32_t CheckForUpdatesPeriod = {};
    std::int32_t CheckForMessagesPeriod = {};
    QString OracleFormsHome;
    std::int32_t ValidateCRUD = {}; // a TDiagramValidation
    std::int32_t ValidateCRUD2 = {}; // a TDiagramValidation
    std::int32_t ValidateFlowchart = {}; // a TDiagramValidation
    std::int32_t ValidateCallTree = {}; // a TDiagramValidation
    std::int32_t PreprocOffAction = {}; // a TPreprocOffAction
    bool CodeUseSyntaxHighlighter = false;
    bool CodeAutoIndent = false;
    bool CodeInsertMode = false;
    bool CodeUseTabs = false;
    bool CodeSmartTabs = false;
    bool CodeTrimTrailingSpaces = false;
    bool CodeSQLPathAutoSave = false;
    bool CodeScrollPastEol = false;
    bool CodeCurrentLineHighlight = false;
    bool CodeMarkModifiedLines = false;
    bool CodeMarkSavedLines = false;
    bool CodeNumberAllLines = false;
    bool CodePseudocodeSync = false;
    bool CodeCRSuppRangeHighlight = false;
    std::int32_t CodeCurrentLineHighlightColor = {};
    std::int32_t CodeModifiedLineColor = {};
    std::int32_t CodeSavedLineColor = {};
    std::int32_t CodeCRSuppRangeHighlightColor = {};
    std::int32_t CodeTabWidth = {};
    std::int32_t CodeMaxUndo = {};
    bool CodeEditorCodeFolding = false;
    bool CodeEditorShowIndentGuides = false;
    bool CodeFoldingEmptyLineSeparatesStmt = false;
    std::int32_t CodeEditorErrorColorFG = {};
    std::int32_t CodeEditorErrorColorBG = {};
    std::int32_t CodeEditorHighlightColorFG = {};
    std::int32_t CodeEditorHighlightColorBG = {};
    bool CodeStoredEditorAllowReload = false;
    std::int32_t CodeInsightTime = {};
    QString SQLPlusExecutableFile;
    QString SQLPlusEnviromentFile;
    QString SQLPlusStartFile;
    QString SQLPlusVarString;
    bool SQLPlusUseActive = false;
    bool UseSQLPlusEnviromentFile = false;
    bool UseSQLPlusStartFile = false;
    std::int32_t SubstVarsInStrMode = {}; // a TSubstVarInStrMode
    bool KeepConnectionAlive = false;
    std::int32_t KeepConnectionAliveInterval = {};
    bool FormatScript = false;
    bool ShowDiagramRemovalWarning = false;
    bool KeepLocalDiagramSettings = false;
    std::int32_t SummaryExportType = {};
    std::int32_t SummaryOpenExportedFile = {};
    std::int32_t SummaryCodeMetricsColors = {};
    std::int32_t SummaryPrintDialogMode = {};
    std::int32_t SummaryTopComplexPkgsByVgRows = {};
    std::int32_t SummaryTopComplexPkgsByMIRows = {};
    std::int32_t SummaryTopComplexPkgsByHVolumeRows = {};
    std::int32_t SummaryTopComplexPkgsByIntfCmpRows = {};
    std::int32_t SummaryTopAvgMethodComplexityRows = {};
    std::int32_t SummaryTopAvgMethodMIRows = {};
    std::int32_t SummaryTopAvgMethodHVolumeRows = {};
    std::int32_t SummaryTopAvgMethodIntfCmpRows = {};
    std::int32_t SummaryTopViolatedRulesRows = {};
    std::int32_t SummaryTopCodeMetricsByMethodRows = {};
    std::int32_t SummaryTopViolatedRulesFilterGroupID = {};
    std::int32_t SummaryCodeMetricsByMethodFilter = -1; // -1: no filter
    QString SummaryTopViolatedRulesFilterGroupName;
    std::int32_t SummaryCodeMetricsByMethodGrouping = -1; // -1: by subprogram
    bool SummaryLinearExportBigCharts = false;
    QString SummaryCodeMetricsByMethodSorting;
    bool QTrendLastWeek = false;
    bool QTrendLastMonth = false;
    bool QTrendLastYear = false;
    bool QTrendLastAnalyses = false;
    bool QTrendAllTime = false;
    std::int32_t QTrendLastAnalysesCount = {};
    bool ExportIncludeScriptPath = false;
    bool ExportIncludeHeader = false;
    bool WarnOnFeatureInfoPanelClosing = false;
    QString LastSaveFileRegistryPath;
    bool SendClickStatistics = false;
    bool WarnTemplateLoaded = false;
    bool WarnTemplateSaved = false;
    bool AutoRunAnalysis = false;
    std::int32_t AutoRunAnalysisValue = {};
    bool GeneratePseudocode = false;
    bool CloseAnalyzerProgressOnSuccess = false;
    bool LoadDefaultTemplates = false;
    bool IncludeScriptPath = false;
    bool FTrayNotify = false;
    std::int32_t CodeInsightInforceKey = {};

    // Owned: made by Init, freed by Done; Assign copies their settings and
    // keeps the target's own objects.
    std::shared_ptr<TSQLHighlighterSettings> CodeSynSQLSyn;
    std::shared_ptr<TGlobalSyncSettings> GlobalSyncSettingsFilesystem;
    std::shared_ptr<TGlobalSyncSettings> GlobalSyncSettingsDB;

    // Clears every field (zero, false, empty), then makes the owned objects
    // (the highlighter with the Oracle dialect, two default sync settings).
    static void Init(TPreferencesRec& rec);
    // Copies every field of source into target but keeps the target's owned
    // objects, into which the source objects' settings are copied.
    static void Assign(TPreferencesRec& target, const TPreferencesRec& source);
    // Releases what the record owns.
    static void Done(TPreferencesRec& rec);
};

// The program's one preferences record.
TPreferencesRec& GlobalPreferencesRec();

// The preferences' date picture; with time followed by the separator and the
// time picture (or, when that is blank and asked for, the long time picture of
// the format settings with "m" written "n").
QString GetPrefDateTimeFormat(bool withTime, bool useLocaleTime, const QString& separator);

} // namespace tw
