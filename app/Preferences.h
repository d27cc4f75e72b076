#pragma once
// The global preferences record: the user's preferences as the preferences
// code loads them. Fields are cleared by Init; their defaults come with loading.
#include <QString>

#include <cstdint>
#include <memory>

namespace tw {

class TGlobalSyncSettings;
class TSQLHighlighterSettings;

enum TShortCutSchema : std::uint8_t { ssQk, ssTOAD, ssLV, ssSN };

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
