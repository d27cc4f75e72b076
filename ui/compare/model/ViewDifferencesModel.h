#pragma once
// The differences window without widgets: what its first start shows, the
// live comparison of a script's editor text with its linked source (a file
// or a stored object, with the logon that needs), its placement in the live
// Workspace.ini, and the main window's differences commands.
#include <QString>

#include <functional>

namespace tw {
class TDM;
class TSQLItem;
class TRefreshStatus;
struct TOraConnection;
} // namespace tw

namespace tw::ui {

struct TDiffPlacement {
    bool HasRect = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Maximized = false;
};

// The two sides the frame is to show.
struct TDiffSides {
    QString Title1, Name1, Text1, Title2, Name2, Text2;
};

class TViewDifferencesModel {
public:
    static QString PlacementKey();
    // Workspace.ini in the current workspace's temporary folder.
    static QString WorkspaceIniFile();
    static TDiffPlacement LoadPlacement(const QString& AIniFile);
    static void SavePlacement(const QString& AIniFile, const TDiffPlacement& APlacement);

    static QString LiveSourceTitle();
    static QString ProjectTitle();
    // "PACKAGE BODY HR.PAYROLL@SALES".
    static QString DBObjectName(const TRefreshStatus& AStatus);

    // ShowTextDifferences's and ShowLiveScriptDifferences's share.
    void SetTexts(const QString& ATitle1, const QString& AName1, const QString& AText1, const QString& ATitle2,
                  const QString& AName2, const QString& AText2);
    void SetLiveScript(TSQLItem* AItem, const QString& AEditorText);

    enum class TStartResult { Nothing, Show, Cancel };
    // The first-start timer: what the window does 300 ms after it is shown.
    TStartResult FirstStart(TDiffSides& ASides);
    // False when the comparison failed (the window then closes with Cancel).
    bool LoadLiveSource(TDiffSides& ASides);
    bool EnsureSourceConnection(const TOraConnection& ASaved);

    TSQLItem* FSQLItem = nullptr;
    QString FText_1, FText_2, FTitle_1, FTitle_2, FOjectName_1, FOjectName_2;
    bool FIsLiveScriptText = false;
    // Set by a live comparison: the comparison time is not shown.
    bool HideRestoreResult = false;

    // ---- services (unset: the program's own) ----
    std::function<void(const QString& AText)> ErrorBox;
    std::function<void(const QString& ACaption, const QString& AText)> OpenProgress;
    std::function<void(const QString& AText)> ProgressText;
    std::function<void()> CloseProgress;
    // Unset: the sync data module.
    TDM* DataModule = nullptr;

private:
    TDM* dataModule() const;
    void errorBox(const QString& AText) const;
};

// ---- the main window's differences commands ----------------------------------

struct TDifferencesCommandServices {
    std::function<void(const QString& ATitle1, const QString& AName1, const QString& AText1, const QString& ATitle2,
                       const QString& AName2, const QString& AText2)>
        ShowTextDifferences;
    std::function<void(TSQLItem* AItem, const QString& AEditorText)> ShowLiveScriptDifferences;
    // Unset: an information box with OK.
    std::function<void(const QString& AText)> InfoBox;
};

// The text of a script version, each line followed by CR LF; empty without
// the script, its versions or the version's file.
QString LoadScriptVersionText(TSQLItem* AItem, int AVersionNo);
// The selected synchronisation history entries, in the list's order.
void RefreshHistoryDiff(const QList<TRefreshStatus*>& ASelected, const QString& ANodeText, bool AShowFileExt,
                        const TDifferencesCommandServices& AServices);
// The focused item's linked source against the editor text; nothing without an item.
void RefreshDifferences(TSQLItem* AFocused, const QString& AEditorText, const TDifferencesCommandServices& AServices);

bool RefreshDifferencesEnabled(bool ATreeEnabled, TSQLItem* AFocused, int ASelectedCount);
bool RefreshHistoryDiffEnabled(bool AListEnabled, int ASelectedCount);
// Which action the main tool bar's command runs: "aScriptDifferences",
// "aRefreshDifferences", or "" (disabled).
QString ProjectScriptDifferencesTarget(bool AScriptDifferencesEnabled, bool ARefreshDifferencesEnabled);

} // namespace tw::ui
