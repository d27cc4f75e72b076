#pragma once
// What the Oracle session module asks of the main window, the dialogs, the
// preferences and the job runner, as one host interface. The defaults are
// headless: they keep the texts the main window would show, answer every
// dialog with Cancel and hand exceptions to the standard handler.
#include <QString>

#include <exception>

namespace tw {

class TDBType;
class TDM;

// Panels of the main status bar, by their index.
enum class MainStatus { OSDUpdates, OSDMessages, MessengerMessages, Connection, NodeName, ProcessInfo };

// The session preferences (the preferences code fills them).
struct SessionPreferences {
    bool UseDBAViews = false;
    bool SetRoleAll = false;
    bool KeepConnectionAlive = false;
    int KeepConnectionAliveInterval = 300; // seconds
};
SessionPreferences& sessionPreferences();

// The job runner's process-wide state: a job runs from the command line,
// dialogs are suppressed, and the outcome bits of the running job.
struct UnattendedRunState {
    bool CommandLineRun = false;
    bool DialogsSuppressed = false;
    int Outcome = 0;
};
UnattendedRunState& unattendedRunState();

class SessionHost {
public:
    virtual ~SessionHost() = default;

    virtual void SetMainStatus(MainStatus panel, const QString& text);
    QString MainStatusText(MainStatus panel) const { return m_status[int(panel)]; }

    virtual QString DisconnectActionCaption() const { return m_disconnectCaption; }
    virtual void SetDisconnectActionCaption(const QString& caption) { m_disconnectCaption = caption; }

    // The main status bar's reference to the connection type; null when disconnected.
    virtual void SetStatusBarConnectionType(const TDBType* type) { m_statusBarType = type; }
    const TDBType* StatusBarConnectionType() const { return m_statusBarType; }

    // The application exception handler; the keep-alive's errors reach it by
    // a direct call. The default logs, offers a reconnect after a fatal
    // Oracle error and shows any other error unless dialogs are suppressed.
    virtual void HandleAppException(TDM& dm, const std::exception& e);

    // kind 0: the password will expire; 1: it has expired. True with a new password.
    virtual bool ShowChangePasswordDialog(const QString& message, int kind, QString& newPassword);
    // The logon dialog, modal.
    virtual void ShowLogonDialog(TDM& dm) {}
    virtual void RepaintActiveForm() {}
    virtual bool ApplicationTerminating() const { return false; }
    // The program's own file, whose folder the client warning looks at.
    virtual QString ProgramPath() const;
    virtual QString ProductNameWithVersion() const;

private:
    QString m_status[6]; // by panel number
    QString m_disconnectCaption = QStringLiteral("Disconnect");
    const TDBType* m_statusBarType = nullptr;
};

// The standard handler of HandleAppException.
void DefaultHandleAppException(TDM& dm, const std::exception& e);

// The warning about a program folder with a parenthesis; empty when the
// folder of programPath has none.
QString OracleHomeParenthesisWarning(const QString& appName, const QString& programPath);

} // namespace tw
