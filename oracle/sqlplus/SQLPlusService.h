#pragma once
// Hands scripts to SQL*Plus of an installed Oracle client. SQL*Plus runs on a
// pseudo terminal of ours, started with "/NOLOG" and a start script; the
// logon goes over the terminal (CONNECT, then the password at its prompt),
// so the password is on no command line and in no file. Output and what we
// type reach the console through the callbacks.
#include "platform/pty/Pty.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {

class TDM;
struct TPreferencesRec;

class TSQLPlusService {
public:
    TSQLPlusService();
    ~TSQLPlusService();
    TSQLPlusService(const TSQLPlusService&) = delete;
    TSQLPlusService& operator=(const TSQLPlusService&) = delete;

    // Null: the program's data module and preferences.
    TDM* DataModule = nullptr;
    TPreferencesRec* Preferences = nullptr;
    // LD_LIBRARY_PATH as searched; null: the process environment.
    std::function<QString()> LibraryPath;
    // Seconds to wait for SQL*Plus's password prompt.
    int PromptTimeoutSeconds = 10;

    // The console: SQL*Plus's output, what we type (passwords masked), its end.
    std::function<void(const QByteArray&)> onOutput;
    std::function<void(const QByteArray&)> onInput;
    std::function<void(int)> onFinished;
    // Brings the console window forward (the desktop program sets it).
    std::function<void()> onShow;

    bool SQLPlusFound();          // runs the search once
    bool SQLPlusStarted();        // the process is running
    QString SQLPlusPath() const { return FSQLPlusPath; }
    qint64 SQLPlusPID() const;
    // The start script of the running SQL*Plus ("" when none).
    QString StartScriptPath() const { return FStartScript; }
    pty::PtyProcess* Process() { return FProcess.get(); }

    void RefreshPaths();
    void Start(const QString& ASendText);
    void ExecCommandFile(const QString& aName);
    void EmitShowErrorsCommand();
    void DoExitCommand();

    static QString GetLastConnectedHomeName();
    QString GetOracleHomePath(const QString& AForcedHomeName);

    // The lines of the start script for the current preferences.
    QStringList StartScriptLines() const;

private:
    TDM* dm() const;
    TPreferencesRec& prefs() const;
    QString lookInHome(const QString& home) const;
    QString firstClientLibraryFolder() const;
    bool launch();
    void cleanUp();

    QString FSQLPlusPath;
    bool FSQLPlusFound = false;
    bool FSearchPerformed = false;
    QString FStartScript;
    QString FStartFolder;
    std::unique_ptr<pty::PtyProcess> FProcess;
};

// The program's one service.
TSQLPlusService& SQLPlusService();

// DEFINE lines (quotes in values doubled) at the top of the script, in order.
void AddSQLPlusDefines(QStringList& lines, const QList<QPair<QString, QString>>& variables);
// Appends "/" when the last command is a PL/SQL block or an SQL statement without ";".
void EnsureSQLPlusTerminator(QStringList& lines);

} // namespace tw
