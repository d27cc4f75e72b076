#include "platform/tasks/TaskStore.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace tw::platform {

namespace {

// Values keep one line: backslash, line feed and carriage return are escaped.
QString escapeValue(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (QChar c : v) {
        if (c == QLatin1Char('\\'))
            r += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("\\r");
        else
            r += c;
    }
    return r;
}

QString unescapeValue(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= v.size()) {
            r += c;
            continue;
        }
        const QChar n = v.at(++i);
        r += n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n == QLatin1Char('r') ? QChar(QLatin1Char('\r')) : n;
    }
    return r;
}

using Section = QHash<QString, QString>;

QHash<QString, Section> parseIni(const QString& text)
{
    QHash<QString, Section> result;
    QString current;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            result[current];
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        result[current].insert(line.left(eq), unescapeValue(line.mid(eq + 1)));
    }
    return result;
}

std::uint32_t num(const Section& s, const char* key, std::uint32_t def = 0)
{
    bool ok = false;
    const QString v = s.value(QLatin1String(key));
    const std::uint32_t r = v.startsWith(QLatin1String("0x")) ? v.mid(2).toUInt(&ok, 16) : v.toUInt(&ok);
    return ok ? r : def;
}

QString timeText(rtl::TDateTime t)
{
    return t == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), t);
}

rtl::TDateTime parseTime(const QString& s)
{
    const QDateTime d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return d.isValid() ? rtl::QDateTimeToDateTime(d) : 0;
}

} // namespace

QString TaskStoreFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Tarnwell/Tasks/");
}

QString TaskStoreFile(const QString& taskName) { return TaskStoreFolder() + taskName + QStringLiteral(".job"); }

bool IsValidTaskName(const QString& taskName)
{
    if (taskName.trimmed().isEmpty() || taskName.startsWith(QLatin1Char('.')) || taskName.contains(QLatin1Char('/')))
        return false;
    for (QChar c : taskName)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

QByteArray TaskStoreText(const TTaskStoreRecord& r)
{
    QString t;
    auto line = [&t](const QString& key, const QString& value) { t += key + QLatin1Char('=') + escapeValue(value) + QLatin1Char('\n'); };
    auto hex = [](std::uint32_t v) { return QStringLiteral("0x") + QString::number(v, 16); };
    t += QStringLiteral("[Task]\n");
    line(QStringLiteral("Name"), r.Name);
    line(QStringLiteral("ApplicationName"), r.ApplicationName);
    line(QStringLiteral("ParameterCount"), QString::number(r.Parameters.size()));
    for (int i = 0; i < r.Parameters.size(); ++i)
        line(QStringLiteral("Parameter%1").arg(i), r.Parameters.at(i));
    line(QStringLiteral("WorkingDirectory"), r.WorkingDirectory);
    line(QStringLiteral("AccountName"), r.AccountName);
    line(QStringLiteral("Creator"), r.Creator);
    line(QStringLiteral("Comment"), r.Comment);
    line(QStringLiteral("Flags"), hex(r.Flags));
    line(QStringLiteral("Priority"), hex(r.Priority));
    line(QStringLiteral("TaskFlags"), hex(r.TaskFlags));
    line(QStringLiteral("MaxRunTime"), QString::number(r.MaxRunTime));
    line(QStringLiteral("ErrorRetryCount"), QString::number(r.ErrorRetryCount));
    line(QStringLiteral("ErrorRetryInterval"), QString::number(r.ErrorRetryInterval));
    line(QStringLiteral("IdleMinutes"), QString::number(r.IdleMinutes));
    line(QStringLiteral("DeadlineMinutes"), QString::number(r.DeadlineMinutes));
    line(QStringLiteral("Data"), QString::fromLatin1(r.Data.toBase64()));
    line(QStringLiteral("MostRecentRunTime"), timeText(r.MostRecentRunTime));
    line(QStringLiteral("ExitCode"), QString::number(r.ExitCode));
    line(QStringLiteral("Pid"), QString::number(r.Pid));
    line(QStringLiteral("TriggerCount"), QString::number(r.Triggers.size()));
    for (int i = 0; i < r.Triggers.size(); ++i) {
        const TASK_TRIGGER& g = r.Triggers.at(i);
        t += QStringLiteral("[Trigger%1]\n").arg(i);
        auto n = [&line](const char* key, std::uint32_t v) { line(QLatin1String(key), QString::number(v)); };
        n("cbTriggerSize", g.cbTriggerSize);
        n("Reserved1", g.Reserved1);
        n("wBeginYear", g.wBeginYear);
        n("wBeginMonth", g.wBeginMonth);
        n("wBeginDay", g.wBeginDay);
        n("wEndYear", g.wEndYear);
        n("wEndMonth", g.wEndMonth);
        n("wEndDay", g.wEndDay);
        n("wStartHour", g.wStartHour);
        n("wStartMinute", g.wStartMinute);
        n("MinutesDuration", g.MinutesDuration);
        n("MinutesInterval", g.MinutesInterval);
        line(QStringLiteral("rgFlags"), hex(g.rgFlags));
        n("TriggerType", g.TriggerType);
        n("Daily.DaysInterval", g.Type.Daily.DaysInterval);
        n("Weekly.WeeksInterval", g.Type.Weekly.WeeksInterval);
        line(QStringLiteral("Weekly.rgfDaysOfTheWeek"), hex(g.Type.Weekly.rgfDaysOfTheWeek));
        line(QStringLiteral("MonthlyDate.rgfDays"), hex(g.Type.MonthlyDate.rgfDays));
        line(QStringLiteral("MonthlyDate.rgfMonths"), hex(g.Type.MonthlyDate.rgfMonths));
        n("MonthlyDOW.wWhichWeek", g.Type.MonthlyDOW.wWhichWeek);
        line(QStringLiteral("MonthlyDOW.rgfDaysOfTheWeek"), hex(g.Type.MonthlyDOW.rgfDaysOfTheWeek));
        line(QStringLiteral("MonthlyDOW.rgfMonths"), hex(g.Type.MonthlyDOW.rgfMonths));
        n("Reserved2", g.Reserved2);
        n("wRandomMinutesInterval", g.wRandomMinutesInterval);
    }
    return t.toUtf8();
}

bool ReadTaskStore(const QString& fileName, TTaskStoreRecord& r)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const auto ini = parseIni(QString::fromUtf8(f.readAll()));
    if (!ini.contains(QStringLiteral("Task")))
        return false;
    const Section s = ini.value(QStringLiteral("Task"));
    r = TTaskStoreRecord();
    r.Name = s.value(QStringLiteral("Name"));
    r.ApplicationName = s.value(QStringLiteral("ApplicationName"));
    const int params = int(num(s, "ParameterCount"));
    for (int i = 0; i < params; ++i)
        r.Parameters << s.value(QStringLiteral("Parameter%1").arg(i));
    r.WorkingDirectory = s.value(QStringLiteral("WorkingDirectory"));
    r.AccountName = s.value(QStringLiteral("AccountName"));
    r.Creator = s.value(QStringLiteral("Creator"));
    r.Comment = s.value(QStringLiteral("Comment"));
    r.Flags = num(s, "Flags");
    r.Priority = num(s, "Priority", kNormalPriorityClass);
    r.TaskFlags = num(s, "TaskFlags");
    r.MaxRunTime = num(s, "MaxRunTime", r.MaxRunTime);
    r.ErrorRetryCount = std::uint16_t(num(s, "ErrorRetryCount"));
    r.ErrorRetryInterval = std::uint16_t(num(s, "ErrorRetryInterval"));
    r.IdleMinutes = std::uint16_t(num(s, "IdleMinutes", 10));
    r.DeadlineMinutes = std::uint16_t(num(s, "DeadlineMinutes", 60));
    r.Data = QByteArray::fromBase64(s.value(QStringLiteral("Data")).toLatin1());
    r.MostRecentRunTime = parseTime(s.value(QStringLiteral("MostRecentRunTime")));
    r.ExitCode = num(s, "ExitCode");
    r.Pid = s.value(QStringLiteral("Pid")).toLongLong();
    const int triggers = int(num(s, "TriggerCount"));
    for (int i = 0; i < triggers; ++i) {
        const Section g = ini.value(QStringLiteral("Trigger%1").arg(i));
        TASK_TRIGGER t;
        auto w = [&g](const char* key) { return std::uint16_t(num(g, key)); };
        t.cbTriggerSize = std::uint16_t(num(g, "cbTriggerSize", kTaskTriggerSize));
        t.Reserved1 = w("Reserved1");
        t.wBeginYear = w("wBeginYear");
        t.wBeginMonth = w("wBeginMonth");
        t.wBeginDay = w("wBeginDay");
        t.wEndYear = w("wEndYear");
        t.wEndMonth = w("wEndMonth");
        t.wEndDay = w("wEndDay");
        t.wStartHour = w("wStartHour");
        t.wStartMinute = w("wStartMinute");
        t.MinutesDuration = num(g, "MinutesDuration");
        t.MinutesInterval = num(g, "MinutesInterval");
        t.rgFlags = num(g, "rgFlags");
        t.TriggerType = TASK_TRIGGER_TYPE(num(g, "TriggerType"));
        t.Type.Daily.DaysInterval = w("Daily.DaysInterval");
        t.Type.Weekly.WeeksInterval = w("Weekly.WeeksInterval");
        t.Type.Weekly.rgfDaysOfTheWeek = w("Weekly.rgfDaysOfTheWeek");
        t.Type.MonthlyDate.rgfDays = num(g, "MonthlyDate.rgfDays");
        t.Type.MonthlyDate.rgfMonths = w("MonthlyDate.rgfMonths");
        t.Type.MonthlyDOW.wWhichWeek = w("MonthlyDOW.wWhichWeek");
        t.Type.MonthlyDOW.rgfDaysOfTheWeek = w("MonthlyDOW.rgfDaysOfTheWeek");
        t.Type.MonthlyDOW.rgfMonths = w("MonthlyDOW.rgfMonths");
        t.Reserved2 = w("Reserved2");
        t.wRandomMinutesInterval = w("wRandomMinutesInterval");
        r.Triggers << t;
    }
    return true;
}

TTaskStoreLock::TTaskStoreLock()
{
    const QString folder = TaskStoreFolder();
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral(".crontab.lock"));
    FFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FFd < 0)
        throw ESchedulerError(QStringLiteral("The task lock file \"%1\" cannot be opened: %2")
                                  .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno))));
    while (::flock(FFd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

TTaskStoreLock::~TTaskStoreLock()
{
    if (FFd >= 0)
        ::close(FFd); // releases the lock
}

bool UpdateTaskStore(const QString& taskName, const std::function<void(TTaskStoreRecord&)>& change)
{
    TTaskStoreLock lock;
    const QString file = TaskStoreFile(taskName);
    TTaskStoreRecord r;
    if (!ReadTaskStore(file, r))
        return false;
    change(r);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(TaskStoreText(r)) < 0 || !out.commit())
        throw ESchedulerError(QStringLiteral("The task file \"%1\" cannot be written").arg(file));
    return true;
}

} // namespace tw::platform
