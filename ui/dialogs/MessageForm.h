#pragma once
// The program's message box window and the presenter that puts it behind
// AppMessageBox. The texts, roles and sizes come from ui/text/MessageBoxCore.
#include "common/AppHooks.h"
#include "ui/text/MessageBoxCore.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace tw::ui {

class THtmlLabel;
class THtmlCheckBox;

// What the box needs of the program around it; the main window fills it in.
struct MessageBoxHost {
    // Posts window message `id` to the main window (the box as first parameter).
    std::function<void(int id, QWidget* box)> postToMainWindow;
    // Opens a web link through the web-links service (browser choice 0).
    std::function<void(const QString& url)> openWebLink;
    // Shows the help topic; the box stays open.
    std::function<void(int helpContext, const QString& helpFile)> showHelp;
    // Addresses of the product's web site and of the back office.
    QStringList webPrefixes;
    // The work area of the monitor that holds the main window; unset: the
    // active window's screen, else the primary screen.
    std::function<QRect()> workArea;
    QString applicationTitle = QStringLiteral("Tarnwell");
};
MessageBoxHost& messageBoxHost();

class TMessageForm : public QDialog {
public:
    // Builds the whole box (the standard roles; custom captions are applied by
    // applyCustomButtons).
    explicit TMessageForm(const MessageBoxRequest& request, QWidget* parent = nullptr);
    ~TMessageForm() override;

    QPushButton* button(TMsgDlgBtn kind) const;
    const QList<QPushButton*>& buttons() const { return FButtons; }
    THtmlLabel* messageLabel() const { return FMessage; }
    THtmlCheckBox* checkBox() const { return FCheckBox; }
    QLabel* timerLabel() const { return FBtnTimerLabel; }
    QToolButton* expandButton() const { return FExpandButton; }
    QWidget* details(int i) const { return i == 0 ? FHidden1 : FHidden2; }
    bool expanded() const { return FExpanded; }
    int defaultKind() const { return FDefaultKind; }
    int escapeKind() const { return FEscapeKind; }
    const MsgSizeResult& sizeSearch() const { return FSize; }

    QString copyText() const;
    void toggleDetails();
    void handleLink(const QString& target);
    // Custom captions on the buttons of kinds 0, 1 ...; roles by index (-1:
    // the standard ones) and the auto-sizing of the buttons.
    void applyCustomButtons(const QStringList& captions, int escapeIndex, int defaultIndex, bool autoSize);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void press(TMsgDlgBtn kind);
    void buildDetails(const QString& details1, const QString& details2, const QString& hint);
    void createTimerControls(int delay, const QPoint& pos, QWidget* parent);

    MessageBoxRequest FRequest;
    bool FExpanded = false;
    int FCollapsedHeight = 0;
    bool FLocked = false;
    QLabel* FBtnTimerLabel = nullptr;
    QTimer* FTimer = nullptr;
    int FCounter = 0;
    THtmlLabel* FMessage = nullptr;
    QLabel* FImage = nullptr;
    THtmlCheckBox* FCheckBox = nullptr;
    QToolButton* FExpandButton = nullptr;
    QWidget* FHidden1 = nullptr;
    QWidget* FHidden2 = nullptr;
    QList<QPushButton*> FButtons;
    QList<TMsgDlgBtn> FKinds;
    int FDefaultKind = -1;
    int FEscapeKind = -1;
    int FRowTop = 0;
    MsgLayoutUnits FUnits;
    MsgSizeResult FSize;
};

// The entry operations: each builds a box, shows it modally and returns the result.
int ShowMessageBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0,
                   const QString& caption = QString(), int delaySeconds = 0);
int ShowMessageBoxCheck(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                        bool& checked, const QString& checkBoxCaption = QString(), const QString& caption = QString());
int ShowMessageBoxCustom(const QString& text, TMsgDlgType type, const QStringList& captions, MessageBoxRequest options = {});
// Any request, standard or custom; the check state is written back.
int ShowMessageRequest(MessageBoxRequest& request);
void InitMessageBoxOption(int& index);

// Shows real windows when a QApplication runs and no hidden job is active;
// answers headless otherwise.
class TWidgetMessagePresenter : public IMessagePresenter {
public:
    int present(MessageBoxRequest& request) override;
};
void InstallWidgetMessagePresenter();

} // namespace tw::ui
