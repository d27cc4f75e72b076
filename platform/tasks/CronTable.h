#pragma once
// The user's crontab as the scheduler's task list: one tagged line per task,
// "M H DOM MON DOW XDG_DATA_HOME='…' XDG_CONFIG_HOME='…' LANG='C.UTF-8'
// TW_TASK='<name>' exec '<program>' '<argument>'… #TWTASK <name>".
// The table is read with "crontab -l" and written with one "crontab -"; the
// user's other lines come back byte for byte. The program is TARNWELL_CRONTAB
// or "crontab" on PATH, started with an argument vector.
#include "platform/tasks/TaskStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tw::platform {

// Cron keeps at most this many bytes of a line's command (the rest is cut).
inline constexpr int kCronMaxCommandBytes = 999;
inline const QString kCronTaskTag = QStringLiteral("#TWTASK ");

QString CrontabProgram();
// The table ("no crontab for …" reads as empty); throws ESchedulerError with the program's message.
QByteArray ReadCrontab();
// Installs the table; throws ESchedulerError with the program's message.
void WriteCrontab(const QByteArray& table);

// A shell word: the value in single quotes, each quote written '\''.
QString ShellQuote(const QString& value);

// One line of the table, with the name of the task it carries (empty for the user's own lines).
struct TCronLine {
    QByteArray Raw; // without the line break
    QString TaskName;
};
QList<TCronLine> SplitCrontab(const QByteArray& table);
// Lines joined with "\n", with a final line break when there is a line.
QByteArray JoinCrontab(const QList<TCronLine>& lines);

// The tagged line of a task. Throws ESchedulerError for a value that no line
// can carry (a line break, NUL, a backslash before "%") and for a command over
// cron's length limit.
QString BuildTaskCronLine(const TTaskStoreRecord& task);

} // namespace tw::platform
