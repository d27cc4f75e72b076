#pragma once
// The drop-down calendar, go-to-line, change password and the support-desk
// registration notice, with the wrappers the rest of the program calls.
#include "ui/dialogs/CalendarCore.h"
#include "ui/dialogs/HelpForward.h"

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class QWidget;

namespace tw::ui {

class TCalendarForm : public QDialog {
public:
    TCalendarForm();
    ~TCalendarForm() override;

    rtl::TDateTime FDefaultDatetime = 0;
    int FFPrecision = 9;
    int FDefaultFF = 0;
    int FDefaultTZH = 0;
    int FDefaultTZM = 0;
    bool FReadonly = false;
    bool FFormResult = false;
    bool FTimeAllowed = true;
    bool FFracSecondsAllowed = false;
    bool FTimeZoneAllowed = false;

    // Applies the texts and sets the controls from the defaults; read-only
    // disables OK and Today.
    void prepare(int left, int top);
    // Cuts the window below the time row or below the fractional seconds.
    void cutBelowTime();
    void cutBelowFraction();
    void cutBelowZone();
    void confirm();
    void cancel();
    void today();
    void reset();
    rtl::TDateTime chosenDateTime() const;
    int fraction() const;
    int zoneHours() const;
    int zoneMinutes() const;
    // Shows and waits until hidden.
    bool waitForAnswer();

    QPushButton* okButton() const { return FOk; }
    QPushButton* todayButton() const { return FToday; }
    QSpinBox* hours() const { return FHours; }
    QSpinBox* fractionEdit() const { return FFrac; }
    QSpinBox* zoneHourEdit() const { return FTzh; }
    QCalendarWidget* calendar() const { return FCalendar; }

    static bool ShowCalendar(rtl::TDateTime& dt, int top, int left, bool readOnly);
    static bool ShowCalendarTimestamp(int typeCode, QString& text, int top, int left, bool readOnly);
    static void HideCalendar();
    // The open calendar, or nothing.
    static TCalendarForm* current();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override { cancel(); }

private:
    THelpForwarder FOldHelpEvent;
    void setControls(rtl::TDateTime dt, int ff, int tzh, int tzm);
    void activateLayouts();
    QCalendarWidget* FCalendar = nullptr;
    QSpinBox* FHours = nullptr;
    QSpinBox* FMinutes = nullptr;
    QSpinBox* FSeconds = nullptr;
    QSpinBox* FFrac = nullptr;
    QSpinBox* FTzh = nullptr;
    QSpinBox* FTzm = nullptr;
    QWidget* FFracRow = nullptr;
    QWidget* FZoneRow = nullptr;
    QLabel* FTimeLabel = nullptr;
    QLabel* FFracLabel = nullptr;
    QLabel* FZoneLabel = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
    QPushButton* FToday = nullptr;
    QPushButton* FReset = nullptr;
};

class TGoLineForm : public QDialog {
public:
    TGoLineForm(QWidget* owner, const EditorLines& lines);
    int FMaxLine = 0;
    QLineEdit* edit() const { return FEdit; }
    void bOKClick();
    int lineNumber() const { return FLine; }
    static int GetLineNumber(QWidget* owner, const EditorLines& lines);

private:
    THelpForwarder FOldHelpEvent;
    QLineEdit* FEdit = nullptr;
    int FLine = -1;
};

class TFChangePassword : public QDialog {
public:
    TFChangePassword(const QString& message, int messageType);
    QLineEdit* newPassword() const { return FNew; }
    QLineEdit* verPassword() const { return FVer; }
    QWidget* colourPanel() const { return FColour; }
    void bOkClick();
    static bool Show(const QString& message, int messageType, QString& newPassword);

private:
    THelpForwarder FOldHelpEvent;
    QLineEdit* FNew = nullptr;
    QLineEdit* FVer = nullptr;
    QWidget* FColour = nullptr;
};

class TFOSDRegConfirmationDlg : public QDialog {
public:
    static constexpr int mrAskLater = 4;
    explicit TFOSDRegConfirmationDlg(const QString& message);
    int FAskMeIn = -1;
    QTimer* timer() const { return FTimer; }
    QProgressBar* bar() const { return FBar; }
    QMenu* intervalMenu() const { return FMenu; }
    void chooseInterval(int tag);
    static int Show(const QString& message, int& askMeIn);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    THelpForwarder FOldHelpEvent;
    TNoticeCountdown FCountdown;
    QTimer* FTimer = nullptr;
    QProgressBar* FBar = nullptr;
    QMenu* FMenu = nullptr;
};

// The wrappers.
bool ShowCalendarTimestampPopup(int typeCode, QString& text, int top, int left, bool readOnly);
void HideCalendarPopup();
int AskGoToLine(QWidget* owner, const EditorLines& lines);
bool ShowChangePasswordDialog(const QString& message, int messageType, QString& newPassword);
int ShowSupportRegistrationReminder(const QString& message, int& askMeIn);

} // namespace tw::ui
