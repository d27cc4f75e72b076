#pragma once
// The differences frame without widgets: the comparison in a worker thread
// that hands the aligned rows to the main thread (the first screen at once,
// then at most once a second), the totals and status texts, line numbers
// that skip filler rows, difference navigation, the four options and the
// enabled states. The frame (ui/compare/Differences) shows what it holds.
#include "analysisrun/compare/TextComparator.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

namespace tw::ui {

class TDifferencesModel;

// One side of the shown comparison: a row per aligned line.
struct TDiffSide {
    QStringList Lines;
    QList<TLineState> States;
    // The row's line number in its own text (1-based), 0 for a filler row.
    QList<int> LineNums;
    int Count() const { return int(Lines.size()); }
    void Clear()
    {
        Lines.clear();
        States.clear();
        LineNums.clear();
    }
};

class TComparisonThread : public QThread {
public:
    TComparisonThread(TDifferencesModel* AOwner, const QString& ASource1, const QString& ASource2,
                      bool ACaseSensitive, bool AIgnoreWhitespaces, int AScreenLines);

    int FLastOutputLine = -1;
    int FCount1 = 1;
    int FCount2 = 1;
    int MaxWidth1 = 1;
    int MaxWidth2 = 1;

protected:
    void run() override;

private:
    void OnBlockCompared(const TCompareList& l1, const TCompareList& l2, int ALastComparedLine, bool AFinished,
                         bool& ATerminated);
    bool IsUpdateDue() const;
    bool IsFirstScreenDue(int ALastComparedLine) const;

    TDifferencesModel* FOwner;
    QString FSource1, FSource2;
    bool FCaseSensitive, FIgnoreWhitespaces;
    int FScreenLines;
    qint64 FUpdateTicks = 0;
    const TTextComparator* FComparator = nullptr;
};

// Enabled states of the frame's actions.
struct TDiffActionStates {
    bool Find = false, FindNext = false, FindPrevious = false;
    bool NextDiff = false, PrevDiff = false;
    bool ShowLineNumbers = false, AutoResize = true, CaseSensitive = false, IgnoreWhitespaces = false;
};

class TDifferencesModel : public QObject {
public:
    explicit TDifferencesModel(QObject* parent = nullptr);
    ~TDifferencesModel() override;

    // ---- options (not stored: every frame starts with these) ----
    bool CaseSensitive = false;
    bool IgnoreWhitespaces = true;
    bool ShowLineNumbers = true;
    bool AutoResize = true;
    // Each toggles its check mark; the first two compare again.
    void ToggleCaseSensitive();
    void ToggleIgnoreWhitespaces();
    void ToggleShowLineNumbers();
    void ToggleAutoResize();

    // ---- what the host sets ----
    int CodeGutterDigitCount = 4;
    QString DateFormat_Date, DateFormat_Time;
    // The check box "Restore last compare result" counts as visible.
    bool RestoreResultVisible = true;
    // Rows the left editor shows; the first output comes once they are classified.
    int ScreenLines = 0;

    // ---- comparing ----
    void ShowObjectDifferences(const QString& AObjectTitle1, const QString& AObjectName1, const QString& ASource1,
                               const QString& AObjectTitle2, const QString& AObjectName2, const QString& ASource2);
    void CompareTexts();
    // Asks the worker to stop and processes messages in 10 ms steps until it has ended.
    void StopComparison();
    bool Comparing() const { return FComparisonThread != nullptr; }

    const QString& Source1() const { return FSource1; }
    const QString& Source2() const { return FSource2; }
    const QString& ObjectTitle1() const { return FObjectTitle1; }
    const QString& ObjectTitle2() const { return FObjectTitle2; }
    const QString& ObjectName1() const { return FObjectName1; }
    const QString& ObjectName2() const { return FObjectName2; }

    const TDiffSide& Side(int ASide) const { return ASide == 0 ? FSide1 : FSide2; }
    int TotalInserted() const { return FTotalInserted; }
    int TotalDeleted() const { return FTotalDeleted; }
    int TotalChanged() const { return FTotalChanged; }
    int MaxWidth1() const { return FMaxWidth1; }
    int MaxWidth2() const { return FMaxWidth2; }
    bool ProgressVisible() const { return FProgressVisible; }
    int ProgressPosition() const { return FProgressPosition; }
    // Status panels 0 to 5 (0 to 2 the totals, 3 the comparison time).
    QString StatusText(int APanel) const { return FStatus[APanel]; }
    static QString StatusHint(int APanel);

    // ---- navigation (row indexes, -1: none) ----
    int FindNextDiff(int ASide, int ACaretLine) const;
    int FindPrevDiff(int ASide, int ACaretLine) const;
    int DiffBlockStart(int ASide, int ALine) const;
    int DiffBlockEnd(int ASide, int ALine) const;
    // AFocusedSide: 0 the left editor, 1 the right, -1 neither has the focus.
    TDiffActionStates UpdateActions(bool AEnabled, int AFocusedSide, int ACaretLine) const;

    // ---- layout ----
    int GutterWidth(int ACharWidth, int AImageWidth) const;
    // The left panel's width, or -1 to keep it (auto-size off).
    int LeftPanelWidth(int AClientWidth, int ASplitterWidth) const;
    static int NamePanelHeight(bool ABothNamesFit) { return ABothNamesFit ? 17 : 30; }

    // ---- captions ----
    struct TActionText {
        const char* Name;
        const char* Caption;
        const char* Hint;
    };
    static const QList<TActionText>& ActionTexts();
    static QString Caption(const char* AActionName);
    static QString Hint(const char* AActionName);

    // ---- notifications to the frame ----
    std::function<void()> OnCleared;
    std::function<void(int AFirst, int ALast)> OnRowsAppended;
    std::function<void()> OnStatusChanged;
    std::function<void()> OnGutterChanged;
    std::function<void()> OnLayoutRequested;
    // Called on the worker thread before each event is handled (tests slow a comparison down with it).
    std::function<void(int ALastComparedLine)> OnWorkerEvent;
    // Unset: the current time.
    std::function<double()> Now;

private:
    friend class TComparisonThread;
    void DoOutput(TComparisonThread& AThread, const TCompareList& l1, const TCompareList& l2, int ALastComparedLine,
                  int AMaxWidth1, int AMaxWidth2);
    void ComparisonFinished();
    void statusChanged();

    QString FSource1, FSource2, FObjectTitle1, FObjectTitle2, FObjectName1, FObjectName2;
    TDiffSide FSide1, FSide2;
    int FTotalInserted = 0, FTotalDeleted = 0, FTotalChanged = 0;
    int FMaxWidth1 = 1, FMaxWidth2 = 1;
    bool FProgressVisible = false;
    int FProgressPosition = 0;
    QString FStatus[6];
    TComparisonThread* FComparisonThread = nullptr;
};

} // namespace tw::ui
