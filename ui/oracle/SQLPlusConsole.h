#pragma once
// The SQL*Plus console: SQL*Plus's terminal output, and the line the user
// types, sent to its pty with Enter.
#include "ui/oracle/model/SQLPlusConsoleModel.h"

#include <QPlainTextEdit>

namespace tw {
class TDM;
class TSQLPlusService;
}

namespace tw::ui {

class TSQLPlusConsole : public QPlainTextEdit {
public:
    explicit TSQLPlusConsole(TSQLPlusService& service, QWidget* parent = nullptr);
    TSQLPlusConsoleModel& Model() { return FModel; }
    void Refresh();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    TSQLPlusConsoleModel FModel;
};

// The program's console window over SQLPlusService(), made on first use, shown and raised.
TSQLPlusConsole* ShowSQLPlusConsole();

// The desktop program's windows for the session's hooks: the logon dialog,
// the connection options and the SQL*Plus console.
void InstallOracleDialogs();

} // namespace tw::ui
