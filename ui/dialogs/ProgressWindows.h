#pragma once
// The open-project progress window of long operations, the modal wait window
// shown while a diagram is generated, and the loading panel.
#include "ui/dialogs/ProgressCore.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace tw::ui {

enum TOpenProjectProgressOption : quint8 {
    oppProgressBar = 1,
    oppBreakButton = 2,
    oppCreateHidden = 4,
    oppShowOnWin7TaskBar = 8,
};
using TOpenProjectProgressOptions = quint8;

class TFOpenProjectProgress : public QDialog {
public:
    static constexpr int kClientWidth = 507;
    static constexpr int kClientHeight = 184;
    static constexpr int kProgressPanelHeight = 45;
    static constexpr int kBreakPanelHeight = 37;

    explicit TFOpenProjectProgress(QWidget* owner);
    ~TFOpenProjectProgress() override;

    bool Broken() const { return FBroken; }
    void SetBroken(bool on) { FBroken = on; }
    int Position() const { return FThrottle.curPos; }
    void WritePosition(int position);
    void Step();
    int ReadMax() const;
    void WriteMax(int max);
    bool Indeterminate() const { return FIndeterminate; }
    const QString& LabelCaption() const { return FLabelCaption; }
    void WriteLabelCaption(const QString& text);
    QString FStartLabelCaption;
    TOpenProjectProgressOptions Options() const { return FOptions; }

    // Controls, for callers and tests.
    QLabel* label() const { return FLabel; }
    QProgressBar* bar() const { return FBar; }
    QPushButton* breakButton() const { return FBreak; }
    QWidget* progressPanel() const { return FProgressPanel; }
    QWidget* breakPanel() const { return FBreakPanel; }
    // Times the label was repainted at once and the messages were pumped.
    int repaints = 0;
    int pumps = 0;

private:
    friend TFOpenProjectProgress* ShowOpenProjectProgress(const QString&, const QString&, QWidget*,
                                                          TOpenProjectProgressOptions, int);
    void refreshBar();
    void showBarPosition();
    void pump();

    TProgressThrottle FThrottle;
    bool FBroken = false;
    bool FIndeterminate = false;
    QString FLabelCaption;
    TOpenProjectProgressOptions FOptions = 0;
    QLabel* FLabel = nullptr;
    QProgressBar* FBar = nullptr;
    QPushButton* FBreak = nullptr;
    QWidget* FProgressPanel = nullptr;
    QWidget* FBreakPanel = nullptr;
};

// The window last created by ShowOpenProjectProgress; nothing when it was
// destroyed. Test it for nothing before use.
extern TFOpenProjectProgress* FOpenProjectProgress;

TFOpenProjectProgress* ShowOpenProjectProgress(const QString& caption, const QString& label, QWidget* owner,
                                               TOpenProjectProgressOptions options, int max);
TFOpenProjectProgress* ShowOpenProjectProgressEx(const QString& caption, const QString& label, QWidget* owner,
                                                 bool withBar, bool withBreakButton, int max, bool createHidden);

// The modal wait window: it appears one second after creation with a
// sweeping bar and the elapsed time; the owner takes no input meanwhile.
class TFProgress : public QDialog {
public:
    TFProgress(QWidget* owner, int itemCount, const QString& caption, const QString& title1, const QString& title2);
    ~TFProgress() override;

    QLabel* title1() const { return FTitle1; }
    QLabel* title2() const { return FTitle2; }
    QLabel* elapsedLabel() const { return FElapsed; }
    QProgressBar* sweep() const { return FSweep; }
    bool wasShown() const { return FShown; }
    int itemCount() const { return FItemCount; }
    void updateElapsed();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void layoutTitles();
    QPointer<QWidget> FParent;
    quint32 FCommandsTime = 0;
    int FItemCount = 0;
    bool FShown = false;
    QWidget* FTitlePanel = nullptr;
    QLabel* FTitle1 = nullptr;
    QLabel* FTitle2 = nullptr;
    QLabel* FElapsed = nullptr;
    QProgressBar* FSweep = nullptr;
    QTimer* FElapsedTimer = nullptr;
    QTimer* FProgressTimer = nullptr;
    QTimer* FShowTimer = nullptr;
};

TFProgress* CreateProgressForm(QWidget* owner, int itemCount, const QString& caption, const QString& title1,
                               const QString& title2);

// A hidden panel on the control with the animated "loading" picture of the
// data file (record "summary_loading" of "HTMLREPORT"); an empty file name
// takes the program's data file. A missing file or record raises, and the
// panel stays hidden on the control.
QFrame* CreateLoadingPanel(QWidget* control, const QColor& color, const QString& dataFileName = QString());

} // namespace tw::ui
