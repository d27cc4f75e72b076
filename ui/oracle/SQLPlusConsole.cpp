#include "ui/oracle/SQLPlusConsole.h"

#include "oracle/DMod.h"
#include "oracle/sqlplus/SQLPlusService.h"
#include "ui/oracle/ConnectForm.h"
#include "ui/oracle/ConnectionOptionsForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>

namespace tw::ui {

TSQLPlusConsole::TSQLPlusConsole(TSQLPlusService& service, QWidget* parent) : QPlainTextEdit(parent), FModel(service)
{
    setObjectName(QStringLiteral("SQLPlusConsole"));
    setWindowTitle(QStringLiteral("SQL*Plus"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
    resize(720, 420);
    FModel.Changed = [this] { Refresh(); };
    Refresh();
}

void TSQLPlusConsole::Refresh()
{
    const QString text = FModel.DisplayText();
    if (toPlainText() != text)
        setPlainText(text);
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TSQLPlusConsole::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Copy)) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: FModel.Enter(); return;
    case Qt::Key_Backspace: FModel.Backspace(); return;
    default: break;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t[0].isPrint())
        FModel.TypeText(t);
    else if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)
        QPlainTextEdit::keyPressEvent(e);
}

void TSQLPlusConsole::inputMethodEvent(QInputMethodEvent* e)
{
    if (!e->commitString().isEmpty())
        FModel.TypeText(e->commitString());
    e->accept();
}

void TSQLPlusConsole::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        FModel.TypeText(source->text());
}

TSQLPlusConsole* ShowSQLPlusConsole()
{
    static QPointer<TSQLPlusConsole> console;
    if (!console) {
        console = new TSQLPlusConsole(SQLPlusService());
        console->setAttribute(Qt::WA_DeleteOnClose, false);
        // The service outlives the application object: the console detaches
        // from it while widgets still exist.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, console.data(), [] { delete console.data(); });
    }
    if (console->isMinimized())
        console->showNormal();
    else
        console->show();
    console->raise();
    console->activateWindow();
    return console;
}

void InstallOracleDialogs()
{
    SQLPlusService().onShow = [] { ShowSQLPlusConsole(); };
    ConnectionOptionsPresenter() = [](TDM& dm, const QString& home, const QString& library) {
        return ShowConnectionOptionsDialog(dm, home, library);
    };
}

} // namespace tw::ui
