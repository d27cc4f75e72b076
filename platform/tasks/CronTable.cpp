#include "platform/tasks/CronTable.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace tw::platform {

namespace {

constexpr int kCrontabTimeoutMs = 60 * 1000;

struct CrontabRun {
    int exitCode = -1;
    QByteArray out, err;
};

CrontabRun runCrontab(const QStringList& args, const QByteArray* input)
{
    const QString program = CrontabProgram();
    if (program.isEmpty())
        throw ESchedulerError(QStringLiteral("The crontab program is not installed"));
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    // With CRONTAB_NOHEADER=N "crontab -l" lists the installed header, and
    // every write would add one more.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("CRONTAB_NOHEADER"));
    p.setProcessEnvironment(env);
    p.start();
    if (!p.waitForStarted())
        throw ESchedulerError(QStringLiteral("The crontab program \"%1\" cannot be started: %2").arg(program, p.errorString()));
    if (input)
        p.write(*input);
    p.closeWriteChannel();
    if (!p.waitForFinished(kCrontabTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        throw ESchedulerError(QStringLiteral("The crontab program \"%1\" does not answer").arg(program));
    }
    CrontabRun r;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QString message(const CrontabRun& r)
{
    const QString text = QString::fromLocal8Bit(r.err).trimmed();
    return text.isEmpty() ? QStringLiteral("The crontab program failed (exit code %1)").arg(r.exitCode) : text;
}

void checkValue(const QString& value)
{
    for (QChar c : value)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0)
            throw ESchedulerError(QStringLiteral("A crontab line cannot carry the value \"%1\": it holds a line break "
                                                 "or NUL")
                                      .arg(value));
    // Cron reads "\%" as "%": a backslash of the value before one would be lost.
    if (value.contains(QStringLiteral("\\%")))
        throw ESchedulerError(
            QStringLiteral("A crontab line cannot carry the value \"%1\": it holds a backslash before \"%\"").arg(value));
}

// Cron ends the command at an unescaped "%".
QString cronWord(const QString& value)
{
    checkValue(value);
    QString q = ShellQuote(value);
    q.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return q;
}

QString envValue(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return QDir::cleanPath(v.isEmpty() ? fallback : v);
}

} // namespace

QString CrontabProgram()
{
    const QString named = qEnvironmentVariable("TARNWELL_CRONTAB");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::findExecutable(QStringLiteral("crontab"));
}

QByteArray ReadCrontab()
{
    const CrontabRun r = runCrontab({QStringLiteral("-l")}, nullptr);
    if (r.exitCode == 0)
        return r.out;
    if (r.err.startsWith("no crontab for"))
        return {};
    throw ESchedulerError(message(r));
}

void WriteCrontab(const QByteArray& table)
{
    const CrontabRun r = runCrontab({QStringLiteral("-")}, &table);
    if (r.exitCode != 0)
        throw ESchedulerError(message(r));
}

QString ShellQuote(const QString& value)
{
    QString r = value;
    r.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QList<TCronLine> SplitCrontab(const QByteArray& table)
{
    QList<TCronLine> lines;
    if (table.isEmpty())
        return lines;
    QList<QByteArray> raw = table.split('\n');
    if (table.endsWith('\n'))
        raw.removeLast();
    const QByteArray tag = kCronTaskTag.toUtf8();
    for (const QByteArray& b : raw) {
        TCronLine line;
        line.Raw = b;
        // A line the user commented out is the user's.
        const QByteArray trimmed = b.trimmed();
        const int at = b.lastIndexOf(" " + tag);
        if (at > 0 && !trimmed.startsWith('#'))
            line.TaskName = QString::fromUtf8(b.mid(at + 1 + tag.size())).trimmed();
        lines << line;
    }
    return lines;
}

QByteArray JoinCrontab(const QList<TCronLine>& lines)
{
    QByteArray r;
    for (const TCronLine& l : lines)
        r += l.Raw + '\n';
    return r;
}

QString BuildTaskCronLine(const TTaskStoreRecord& task)
{
    if (!IsValidTaskName(task.Name) || task.Name.contains(QLatin1Char('%')) || task.Name.contains(QLatin1Char('\\')))
        throw ESchedulerError(QStringLiteral("The task name \"%1\" cannot be used").arg(task.Name));
    if (task.ApplicationName.isEmpty())
        throw ESchedulerError(QStringLiteral("The task \"%1\" names no program").arg(task.Name));
    // The first trigger's fields; the others widen them to every minute.
    QString fields = QStringLiteral("0 0 31 2 *");
    if (task.Triggers.size() == 1)
        fields = TriggerCronFields(task.Triggers.first());
    else if (task.Triggers.size() > 1)
        fields = QStringLiteral("* * * * *");
    QStringList words;
    words << QStringLiteral("XDG_DATA_HOME=") + cronWord(envValue("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")))
          << QStringLiteral("XDG_CONFIG_HOME=") + cronWord(envValue("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")))
          << QStringLiteral("LANG='C.UTF-8'")
          << QStringLiteral("TW_TASK=") + cronWord(task.Name) << QStringLiteral("exec")
          << cronWord(task.ApplicationName);
    for (const QString& a : task.Parameters)
        words << cronWord(a);
    const QString command = words.join(QLatin1Char(' ')) + QLatin1Char(' ') + kCronTaskTag + task.Name;
    if (command.toUtf8().size() > kCronMaxCommandBytes)
        throw ESchedulerError(QStringLiteral("The crontab line of the task \"%1\" is %2 bytes long; cron keeps at most %3")
                                  .arg(task.Name)
                                  .arg(command.toUtf8().size())
                                  .arg(kCronMaxCommandBytes));
    return fields + QLatin1Char(' ') + command;
}

} // namespace tw::platform
