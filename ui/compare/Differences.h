#pragma once
// The differences frame: two read-only editors side by side over the
// differences model, line colours by state, state marks and line numbers
// (none on filler rows) in the gutters, both editors scrolling together,
// difference navigation, search, the four options and the status bar with
// the totals, the comparison time and the progress bar.
#include "ui/compare/model/DifferencesModel.h"
#include "ui/controls/KvrImageList.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QToolBar;
class QToolButton;
class QsciScintilla;

namespace tw::ui {

class TAdvancedSplitter;
class THtmlLabel;

// The frame's status bar: six panels of fixed widths, 0 to 2 drawn with
// their state mark and coloured text.
class TDiffStatusBar : public QWidget {
public:
    TDiffStatusBar(const TKvrImageList& AImages, QWidget* parent = nullptr);
    static constexpr int kPanelWidths[6] = {100, 100, 100, 150, 150, 50};
    void setPanelText(int APanel, const QString& AText);
    QString panelText(int APanel) const { return FTexts[APanel]; }
    int panelLeft(int APanel) const;
    // The panel under x (counted from 4 pixels in), -1 beyond the panels.
    int panelAt(int x) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    const TKvrImageList& FImages;
    QString FTexts[6];
};

class TFDifferences : public QWidget {
public:
    explicit TFDifferences(QWidget* parent = nullptr);
    ~TFDifferences() override;

    TDifferencesModel& Model() { return FModel; }

    void ShowObjectDifferences(const QString& AObjectTitle1, const QString& AObjectName1, const QString& ASource1,
                               const QString& AObjectTitle2, const QString& AObjectName2, const QString& ASource2);
    void CompareTexts();
    void StopComparison() { FModel.StopComparison(); }
    void ApplyPreferences();
    void FormResize();
    void UpdateActions(bool AEnabled);
    // The editor with the input focus (the left one first), or none.
    QsciScintilla* ActiveSynedit() const;

    // Controls, for the window and the tests.
    QsciScintilla* SynEdit1 = nullptr;
    QsciScintilla* SynEdit2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QCheckBox* chRestoreResult = nullptr;
    QAction* ToolButton1 = nullptr;
    THtmlLabel* lSynEditTitle1 = nullptr;
    THtmlLabel* lSynEditTitle2 = nullptr;
    QLabel* lSynEdit1 = nullptr;
    QLabel* lSynEdit2 = nullptr;
    QFrame* stSynEdit1 = nullptr;
    QFrame* stSynEdit2 = nullptr;
    QWidget* pSynEdit1 = nullptr;
    QWidget* pSynEdit2 = nullptr;
    TAdvancedSplitter* Splitter1 = nullptr;
    TDiffStatusBar* sbMain = nullptr;
    QProgressBar* ProgressBar() const { return FProgressBar; }
    QAction* SearchFindAction = nullptr;
    QAction* SearchNextAction = nullptr;
    QAction* SearchPreviousAction = nullptr;
    QAction* GotoNextDiffAction = nullptr;
    QAction* GotoPrevDiffAction = nullptr;
    QAction* ShowLineNumbersAction = nullptr;
    QAction* AutoResizeAction = nullptr;
    QAction* CaseSensitiveAction = nullptr;
    QAction* IgnoreWhitespacesAction = nullptr;
    QToolButton* tbCaseSensitive = nullptr;
    QToolButton* tbIngoreWhitespaces = nullptr;
    QToolButton* tbLinenums = nullptr;
    QToolButton* tbAutowidth = nullptr;
    const TKvrImageList& ilMain() const { return FImages; }

    // The row's number as the gutter shows it ("" for none) and its state marker.
    QString GutterNumber(int ASide, int ARow) const;
    int RowCount(int ASide) const;

    // The options word of the frame's searches (the find dialog's).
    int SearchOptions = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void gotoDiff(bool next);
    void buildImages();
    void buildActions();
    QsciScintilla* buildEditor();
    QWidget* buildSide(int ASide);
    void setupEditor(QsciScintilla* e);
    void onCleared();
    void onRowsAppended(int AFirst, int ALast);
    void onStatusChanged();
    void applyLineNumbers(QsciScintilla* e, int ASide, int AFirst, int ALast);
    void UpdateGutterWidth();
    void SyncEditors(QsciScintilla* AFrom);
    void GotoNextDiff();
    void GotoPrevDiff();
    void SearchAgain(bool ABackwards);
    void ShowFind();
    void ApplyCaptions();
    void UpdateToggleButtons();
    void ShortenName(int ASide);
    int sideOf(const QsciScintilla* e) const { return e == SynEdit2 ? 1 : 0; }
    int caretLine(const QsciScintilla* e) const;

    TDifferencesModel FModel;
    TKvrImageList FImages{16, 16};
    QProgressBar* FProgressBar = nullptr;
    QsciScintilla* FActive = nullptr;
    bool FSyncing = false;
};

} // namespace tw::ui
