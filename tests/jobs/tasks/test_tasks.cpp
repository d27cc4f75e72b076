// Scheduled tasks in a crontab kept by a fake crontab program: the trigger
// evaluator, the crontab line and its quoting, the task store, the job's
// tasks, twtool's task commands and the start-up guard of tarnwell.
#include "app/QkIniFile.h"
#include "jobs/JobRunner.h"
#include "jobs/QkTask.h"
#include "jobs/TaskGuard.h"
#include "jobs/ScriptSchedules.h"
#include "jobs/WindowsTasks.h"
#include "platform/tasks/CronTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

using namespace tw;
using namespace tw::platform;

namespace {

// Nothing in this program may reach the user's real crontab.
const bool kNoRealCrontab = [] {
    qputenv("TARNWELL_CRONTAB", "/nonexistent/crontab");
    return true;
}();

QString newDir(const QString& name)
{
    const QString d = twtest::scratchDir() + QLatin1Char('/') + name + QLatin1Char('-')
                      + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(d);
    return d;
}

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// A private user with a crontab kept in a file by a fake crontab program;
// FAKE_CRONTAB_DENY=all refuses every call, =write only the installs.
struct FakeCron {
    QString dir = newDir(QStringLiteral("cron"));
    QString table = dir + QStringLiteral("/table");
    QString program = dir + QStringLiteral("/crontab");
    QString data = dir + QStringLiteral("/data");
    QString config = dir + QStringLiteral("/config");
    FakeCron()
    {
        writeFile(program,
                  "#!/bin/sh\n"
                  "if [ \"$FAKE_CRONTAB_DENY\" = all ] || { [ \"$FAKE_CRONTAB_DENY\" = write ] && [ \"$1\" = - ]; }; then\n"
                  "  echo \"You (tester) are not allowed to use this program (crontab)\" >&2; exit 1\n"
                  "fi\n"
                  "case \"$1\" in\n"
                  "  -l) if [ -f \"$FAKE_CRONTAB_FILE\" ]; then cat \"$FAKE_CRONTAB_FILE\"; else echo \"no crontab for tester\" >&2; exit 1; fi ;;\n"
                  "  -) cat > \"$FAKE_CRONTAB_FILE.new\" && mv \"$FAKE_CRONTAB_FILE.new\" \"$FAKE_CRONTAB_FILE\" ;;\n"
                  "  *) echo \"usage: crontab [-l|-]\" >&2; exit 1 ;;\n"
                  "esac\n",
                  true);
        qputenv("TARNWELL_CRONTAB", program.toUtf8());
        qputenv("FAKE_CRONTAB_FILE", table.toUtf8());
        qunsetenv("FAKE_CRONTAB_DENY");
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        qunsetenv("TW_TASK");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
    }
    ~FakeCron() { qunsetenv("FAKE_CRONTAB_DENY"); }
    QByteArray bytes() const { return twtest::readFile(table); }
    QStringList taskLines() const
    {
        QStringList r;
        for (const QString& l : QString::fromUtf8(bytes()).split(QLatin1Char('\n')))
            if (l.contains(QStringLiteral(" #TWTASK ")) && !l.startsWith(QLatin1Char('#')))
                r << l;
        return r;
    }
};

rtl::TDateTime at(int y, int m, int d, int h = 0, int n = 0) { return rtl::EncodeDateTime(y, m, d, h, n, 0, 0); }

QString minute(rtl::TDateTime t)
{
    return t == 0 ? QStringLiteral("0") : rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), t);
}

TASK_TRIGGER trigger(TASK_TRIGGER_TYPE type, int y, int m, int d, int h, int n)
{
    TASK_TRIGGER t;
    t.TriggerType = type;
    t.wBeginYear = std::uint16_t(y);
    t.wBeginMonth = std::uint16_t(m);
    t.wBeginDay = std::uint16_t(d);
    t.wStartHour = std::uint16_t(h);
    t.wStartMinute = std::uint16_t(n);
    return t;
}

TSCTask schedule(const QString& name, TASK_TRIGGER_TYPE type, int y, int m, int d, int h, int n)
{
    TSCTask s;
    s.stName = name;
    s.stTrigger.TriggerType = type;
    s.stTrigger.wBeginYear = std::uint16_t(y);
    s.stTrigger.wBeginMonth = std::uint16_t(m);
    s.stTrigger.wBeginDay = std::uint16_t(d);
    s.stTrigger.wStartHour = std::uint16_t(h);
    s.stTrigger.wStartMinute = std::uint16_t(n);
    s.stTrigger.Daily.DaysInterval = 1;
    s.stTrigger.Weekly.WeeksInterval = 1;
    return s;
}

rtl::TDateTime idOf(const QString& text)
{
    rtl::TDateTime id = 0;
    EXPECT_TRUE(IdTextToDateTime(text, id)) << text.toStdString();
    return id;
}

const QString kJob = QStringLiteral("20270115093012000");
const QString kSchedule = QStringLiteral("20270116080000000");

// Saves a schedule of the job the way the manager does.
QString saveSchedule(const QString& jobId, const QString& scheduleId, TSCTask s,
                     const QString& program = QStringLiteral("/usr/bin/true"), const QStringList& args = {})
{
    s.stID = idOf(scheduleId);
    const QString name = TScriptSchedules::GetTaskName(jobId, scheduleId);
    SaveWindowsTask(name, program, QStringLiteral("/"),
                    args.isEmpty() ? QStringList{QStringLiteral("SCRIPT=/jobs/") + jobId + QStringLiteral(".scr")} : args,
                    s);
    return name;
}

// Runs a crontab line's command the way cron does: the five fields dropped,
// "\%" read as "%", an unescaped "%" ending the command, /bin/sh with a
// small environment.
int runLikeCron(const QString& line, QByteArray* err = nullptr)
{
    const QString cmd = line.section(QLatin1Char(' '), 5);
    QString shell;
    for (int i = 0; i < cmd.size(); ++i) {
        if (cmd.at(i) == QLatin1Char('\\') && i + 1 < cmd.size() && cmd.at(i + 1) == QLatin1Char('%')) {
            shell += QLatin1Char('%');
            ++i;
        } else if (cmd.at(i) == QLatin1Char('%')) {
            break;
        } else {
            shell += cmd.at(i);
        }
    }
    QProcess p;
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), QDir::homePath());
    env.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), shell});
    if (!p.waitForFinished(120000))
        return -2;
    if (err)
        *err = p.readAllStandardError();
    return p.exitCode();
}

// Leaves at least 15 seconds of the current minute.
void waitForFreshMinute()
{
    const int sec = QTime::currentTime().second();
    if (sec >= 45)
        QThread::msleep((61 - sec) * 1000);
}

} // namespace

// ---- the trigger evaluator ---------------------------------------------------

TEST(TaskTrigger, NextRunTimes)
{
    struct Case {
        const char* what;
        TASK_TRIGGER t;
        rtl::TDateTime from;
        const char* next;
    };
    auto daily = [](int every) {
        TASK_TRIGGER t = trigger(TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 2, 30);
        t.Type.Daily.DaysInterval = std::uint16_t(every);
        return t;
    };
    auto monthly = [](std::uint32_t days, std::uint16_t months) {
        TASK_TRIGGER t = trigger(TASK_TIME_TRIGGER_MONTHLYDATE, 2027, 1, 1, 3, 0);
        t.Type.MonthlyDate.rgfDays = days;
        t.Type.MonthlyDate.rgfMonths = months;
        return t;
    };
    auto byWeek = [](std::uint16_t week, std::uint16_t dows) {
        TASK_TRIGGER t = trigger(TASK_TIME_TRIGGER_MONTHLYDOW, 2027, 1, 1, 4, 0);
        t.Type.MonthlyDOW.wWhichWeek = week;
        t.Type.MonthlyDOW.rgfDaysOfTheWeek = dows;
        t.Type.MonthlyDOW.rgfMonths = TASK_ALL_MONTHS;
        return t;
    };
    TASK_TRIGGER weekly = trigger(TASK_TIME_TRIGGER_WEEKLY, 2027, 1, 1, 6, 0); // a Friday
    weekly.Type.Weekly.WeeksInterval = 2;
    weekly.Type.Weekly.rgfDaysOfTheWeek = TASK_MONDAY;
    TASK_TRIGGER ended = daily(1);
    ended.rgFlags = TASK_TRIGGER_FLAG_HAS_END_DATE;
    ended.wEndYear = 2027, ended.wEndMonth = 1, ended.wEndDay = 5;
    TASK_TRIGGER disabled = daily(1);
    disabled.rgFlags = TASK_TRIGGER_FLAG_DISABLED;
    TASK_TRIGGER repeated = daily(1);
    repeated.wStartHour = 10, repeated.wStartMinute = 0;
    repeated.MinutesInterval = 15, repeated.MinutesDuration = 60;

    const Case cases[] = {
        {"one time in the past", trigger(TASK_TIME_TRIGGER_ONCE, 2020, 5, 1, 10, 0), at(2027, 1, 1), "0"},
        {"one time ahead", trigger(TASK_TIME_TRIGGER_ONCE, 2027, 3, 4, 5, 6), at(2027, 1, 1), "2027-03-04 05:06"},
        {"one time: the year counts", trigger(TASK_TIME_TRIGGER_ONCE, 2027, 3, 4, 5, 6), at(2027, 3, 5), "0"},
        {"every 2 days, from the begin date", daily(2), at(2027, 1, 2, 3, 0), "2027-01-03 02:30"},
        {"every 2 days, just missed", daily(2), at(2027, 1, 3, 2, 31), "2027-01-05 02:30"},
        {"the firing minute itself", daily(2), at(2027, 1, 3, 2, 30), "2027-01-03 02:30"},
        {"not before the begin date", daily(1), at(2026, 6, 1), "2027-01-01 02:30"},
        {"last day in February", monthly(TASK_LAST_DAY_OF_MONTH, TASK_ALL_MONTHS), at(2027, 2, 1), "2027-02-28 03:00"},
        {"last day in a leap February", monthly(TASK_LAST_DAY_OF_MONTH, TASK_ALL_MONTHS), at(2028, 2, 1),
         "2028-02-29 03:00"},
        {"the 31st skips February", monthly(1u << 30, 0x2 | 0x4), at(2027, 2, 1), "2027-03-31 03:00"},
        {"last Monday", byWeek(TASK_LAST_WEEK, TASK_MONDAY), at(2027, 1, 1), "2027-01-25 04:00"},
        {"second Tuesday", byWeek(2, 0x4), at(2027, 1, 1), "2027-01-12 04:00"},
        {"every 2 weeks from the begin week", weekly, at(2027, 1, 1), "2027-01-11 06:00"},
        {"after the end date", ended, at(2027, 1, 6), "0"},
        {"a disabled trigger", disabled, at(2027, 1, 1), "0"},
        {"repeated within the duration", repeated, at(2027, 1, 2, 10, 20), "2027-01-02 10:30"},
        {"repetition ends with the duration", repeated, at(2027, 1, 2, 10, 50), "2027-01-03 10:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(minute(TriggerNextRunTime(c.t, c.from)).toStdString(), c.next) << c.what;
}

TEST(TaskTrigger, CronFieldsAreASupersetTheGuardNarrows)
{
    TASK_TRIGGER lastMonday = trigger(TASK_TIME_TRIGGER_MONTHLYDOW, 2027, 1, 1, 4, 5);
    lastMonday.Type.MonthlyDOW.wWhichWeek = TASK_LAST_WEEK;
    lastMonday.Type.MonthlyDOW.rgfDaysOfTheWeek = TASK_MONDAY;
    lastMonday.Type.MonthlyDOW.rgfMonths = TASK_ALL_MONTHS;
    // Cron starts the program every Monday; only the last one fires.
    EXPECT_EQ(TriggerCronFields(lastMonday), QStringLiteral("5 4 * * 1"));
    EXPECT_FALSE(TriggerFiresInMinute(lastMonday, at(2027, 1, 18, 4, 5)));
    EXPECT_TRUE(TriggerFiresInMinute(lastMonday, at(2027, 1, 25, 4, 5) + 30.0 / rtl::SecsPerDay));
    EXPECT_FALSE(TriggerFiresInMinute(lastMonday, at(2027, 1, 25, 4, 6)));

    TASK_TRIGGER last = trigger(TASK_TIME_TRIGGER_MONTHLYDATE, 2027, 1, 1, 3, 0);
    last.Type.MonthlyDate.rgfDays = TASK_LAST_DAY_OF_MONTH | 0x1;
    last.Type.MonthlyDate.rgfMonths = 0x2;
    EXPECT_EQ(TriggerCronFields(last), QStringLiteral("0 3 1,28,29,30,31 2 *"));
    EXPECT_EQ(TriggerCronFields(trigger(TASK_TIME_TRIGGER_ONCE, 2027, 3, 4, 5, 6)), QStringLiteral("6 5 4 3 *"));
    // Nothing to fire: a day that never comes.
    EXPECT_EQ(TriggerCronFields(trigger(TASK_EVENT_TRIGGER_AT_LOGON, 2027, 1, 1, 0, 0)), QStringLiteral("0 0 31 2 *"));
}

// ---- records, flags and ids ------------------------------------------------------

TEST(TaskRecords, FlagsStatusWeeksAndIds)
{
    EXPECT_EQ(TaskFlagsToPlatform({tfRunOnlyIfLoggedOn}), 0x2000u);
    EXPECT_EQ(TaskFlagsFromPlatform(0x2004), (TQkScheduledTaskFlags{tfDisabled, tfRunOnlyIfLoggedOn}));
    EXPECT_EQ(TaskFlagsFromPlatform(0x8), TQkScheduledTaskFlags{});
    EXPECT_EQ(TaskStatusFromCode(SCHED_S_TASK_DISABLED), tsUnknown);
    EXPECT_EQ(TaskStatusFromCode(SCHED_S_TASK_NO_MORE_RUNS), tsUnknown);
    EXPECT_EQ(TaskStatusFromCode(SCHED_S_TASK_HAS_NOT_RUN), tsHasNotRun);

    const std::uint16_t bits[][2] = {{1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}, {0, 1}, {3, 1}, {32, 1}};
    for (const auto& b : bits)
        EXPECT_EQ(WhichWeekFromBit(b[0]), b[1]) << b[0];
    for (std::uint16_t w : {1, 2, 3, 4, 5})
        EXPECT_EQ(WhichWeekFromBit(BitFromWhichWeek(w)), w);
    EXPECT_EQ(BitFromWhichWeek(9), 1);

    // A crontab runs as its owner: "SYSTEM" and an empty name read as the system account, other names as written.
    TQkScheduledTask item(QStringLiteral("t"), nullptr);
    item.SetAccountInformation(QStringLiteral("SYSTEM"), QStringLiteral("secret"));
    EXPECT_TRUE(item.AccountName().endsWith(QStringLiteral("\\SYSTEM")));
    item.SetAccountInformation(QStringLiteral("system"), {});
    EXPECT_EQ(item.AccountName(), QStringLiteral("system"));
    EXPECT_FALSE(platform::TaskStoreText(*item.Task()).contains("secret"));

    const QString id = TScriptSchedules::ConvertScriptName(rtl::EncodeDateTime(2027, 1, 2, 4, 5, 3, 5));
    EXPECT_EQ(id, QStringLiteral("20270102040503005"));
    EXPECT_EQ(TScriptSchedules::GetTaskName(idOf(kJob), idOf(kSchedule)),
              QStringLiteral("Tw 20270115093012000-20270116080000000"));
    EXPECT_EQ(TScriptSchedules::GetTaskName(kJob, QString()), QStringLiteral("Tw 20270115093012000-"));

    TSCTask s;
    s.stName = QStringLiteral("x");
    InitScheduleRecord(s, rtl::EncodeDateTime(2027, 12, 31, 23, 45, 20, 0));
    EXPECT_TRUE(s.stName.isEmpty());
    EXPECT_EQ(s.stTrigger.wBeginYear, 2028);
    EXPECT_EQ(s.stTrigger.wBeginMonth, 1);
    EXPECT_EQ(s.stTrigger.wBeginDay, 1);
    EXPECT_EQ(s.stTrigger.wStartHour, 0);
    EXPECT_EQ(s.stTrigger.wStartMinute, 15);
    EXPECT_EQ(s.stTrigger.TriggerType, TASK_TIME_TRIGGER_ONCE);
    EXPECT_EQ(s.stTrigger.Daily.DaysInterval, 1);
    EXPECT_EQ(s.stTrigger.Weekly.WeeksInterval, 1);
}

TEST(TaskRecords, ScheduleDataBlock)
{
    TSCTask s;
    s.stID = idOf(kSchedule);
    s.stName = QStringLiteral("Nightly");
    s.stDate = 46000.5;
    s.stDateCreate = 45999.25;
    const QByteArray b = ScheduleDataBlock(s);
    ASSERT_EQ(b.size(), 36);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData()), 36);
    double id;
    std::memcpy(&id, b.constData() + 4, 8);
    EXPECT_EQ(id, s.stID);
    EXPECT_EQ(int(b.at(12)), 7);
    EXPECT_EQ(b.mid(13, 7), QByteArray("Nightly"));
    double date, created;
    std::memcpy(&date, b.constData() + 20, 8);
    std::memcpy(&created, b.constData() + 28, 8);
    EXPECT_EQ(date, 46000.5);
    EXPECT_EQ(created, 45999.25);

    TQkScheduledTask task(QStringLiteral("t"), nullptr);
    TTaskData d;
    EXPECT_FALSE(ReadWindowsTaskData(task, d)); // another program's task: no block
    task.SetOwnerData(b.left(12));
    EXPECT_FALSE(ReadWindowsTaskData(task, d));
    task.SetOwnerData(b.left(20)); // the dates missing: read without them
    ASSERT_TRUE(ReadWindowsTaskData(task, d));
    EXPECT_EQ(d.tdName, QByteArray("Nightly"));
    EXPECT_EQ(d.tdDate, 0);

    // A long name is cut at a character boundary within 255 bytes and reads back.
    s.stName = QString(200, QChar(0x0436));
    TSCTask back;
    task.SetOwnerData(ScheduleDataBlock(s));
    ASSERT_TRUE(ReadWindowsTaskData(task, d));
    ReadWindowsTask(task, d, back);
    EXPECT_EQ(back.stName, QString(127, QChar(0x0436)));
    EXPECT_EQ(back.stDateCreate, 45999.25);
    EXPECT_THROW(task.SetData(QByteArray(70000, 'x').constData(), 70000), ESchedulerError);
}

// ---- the crontab line ---------------------------------------------------------

TEST(TaskCronLine, ValuesSurviveTheShellAndCron)
{
    const FakeCron cron;
    const QString odd = newDir(QStringLiteral("it's $HOME 100% a \"b\""));
    const QString program = odd + QStringLiteral("/show args");
    const QString out = odd + QStringLiteral("/out");
    writeFile(program,
              "#!/bin/sh\nout=\"$(dirname \"$0\")/out\"\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"\n"
              "printf 'TW_TASK=[%s] LANG=[%s] DATA=[%s]\\n' \"$TW_TASK\" \"$LANG\" \"$XDG_DATA_HOME\" >> \"$out\"\n",
              true);
    TTaskStoreRecord r;
    r.Name = QStringLiteral("Tw 1-2");
    r.ApplicationName = program;
    r.Parameters = {QStringLiteral("SCRIPT=") + odd + QStringLiteral("/j.scr"), QStringLiteral("50%'s `x` \\ $(y)")};
    r.Triggers << trigger(TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 2, 30);
    const QString line = BuildTaskCronLine(r);
    EXPECT_TRUE(line.startsWith(QStringLiteral("30 2 * * * XDG_DATA_HOME='"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" #TWTASK Tw 1-2")));
    EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("[^\\\\]%"))));
    ASSERT_EQ(runLikeCron(line), 0);
    EXPECT_EQ(twtest::readText(out), QStringLiteral("[SCRIPT=%1/j.scr]\n[50%'s `x` \\ $(y)]\n"
                                                    "TW_TASK=[Tw 1-2] LANG=[C.UTF-8] DATA=[%2]\n")
                                         .arg(odd, cron.data));

    // What no line can carry is refused, not cut.
    TTaskStoreRecord bad = r;
    bad.Parameters = {QStringLiteral("a\nb")};
    EXPECT_THROW(BuildTaskCronLine(bad), ESchedulerError);
    bad.Parameters = {QStringLiteral("a\\%b")};
    EXPECT_THROW(BuildTaskCronLine(bad), ESchedulerError);
    bad.Parameters = {QString(990, QLatin1Char('x'))};
    try {
        BuildTaskCronLine(bad);
        ADD_FAILURE() << "a line over the limit was built";
    } catch (const ESchedulerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("cron keeps at most 999"))) << e.message().toStdString();
    }
}

// ---- tasks in the crontab ---------------------------------------------------------

TEST(CronTasks, SaveKeepsTheUsersLinesAndListsTheTask)
{
    const FakeCron cron;
    const QByteArray foreign = "# my own table\nMAILTO=me@example.org\n15 1 * * * backup --to /srv  # nightly\n"
                               "0 12 * * 1 date +\\%s >> '/tmp/a b'\n#0 2 * * * old #TWTASK Tw 9-9\n";
    writeFile(cron.table, foreign);
    TSCTask s = schedule(QStringLiteral("Nightly"), TASK_TIME_TRIGGER_DAILY, 2027, 1, 16, 8, 0);
    s.stAuthor = QStringLiteral("ann");
    s.stComment = QStringLiteral("every night");
    const QString name = saveSchedule(kJob, kSchedule, s);
    EXPECT_TRUE(cron.bytes().startsWith(foreign));
    ASSERT_EQ(cron.taskLines().size(), 1);
    EXPECT_TRUE(cron.taskLines().first().endsWith(QStringLiteral("#TWTASK Tw 20270115093012000-20270116080000000")));
    EXPECT_TRUE(cron.taskLines().first().startsWith(QStringLiteral("0 8 * * * ")));

    // Saving again replaces the line in the same place.
    s.stComment = QStringLiteral("changed");
    saveSchedule(kJob, kSchedule, s);
    EXPECT_TRUE(cron.bytes().startsWith(foreign));
    EXPECT_EQ(cron.taskLines().size(), 1);

    TQkTaskSchedule sched;
    sched.Refresh();
    ASSERT_EQ(sched.TaskCount(), 1);
    TQkScheduledTask* t = sched.GetTask(0);
    EXPECT_EQ(t->TaskName(), name + QStringLiteral(".job"));
    EXPECT_EQ(TaskFlagsToPlatform(t->Flags()), 0x2000u);
    EXPECT_EQ(t->Priority(), 0x40u);
    EXPECT_EQ(t->Comment(), QStringLiteral("changed"));
    EXPECT_EQ(t->Status(), tsHasNotRun);
    EXPECT_EQ(t->OwnerData().size(), 36);
    TTaskData d;
    ASSERT_TRUE(ReadWindowsTaskData(*t, d));
    TSCTask back;
    ReadWindowsTask(*t, d, back);
    EXPECT_EQ(back.stName, QStringLiteral("Nightly"));
    EXPECT_EQ(back.stAuthor, QStringLiteral("ann"));
    EXPECT_EQ(back.stTrigger.TriggerType, TASK_TIME_TRIGGER_DAILY);
    EXPECT_EQ(back.stTrigger.wStartHour, 8);

    // Adding a task of a listed name fails; removing by a name in other letter case works.
    EXPECT_THROW(sched.Add(name.toLower()), ESchedulerError);
    EXPECT_EQ(sched.Remove(QStringLiteral("tw nothing.job")), -1);
    EXPECT_EQ(sched.TaskCount(), 1);
    EXPECT_EQ(sched.Remove(name.toUpper() + QStringLiteral(".JOB")), 0);
    EXPECT_EQ(sched.TaskCount(), 0);
    EXPECT_EQ(cron.bytes(), foreign);
    EXPECT_FALSE(QFile::exists(TaskStoreFile(name)));
}

TEST(CronTasks, LastMondayKeepsItsWeekBitAndDisabledReadsUnknown)
{
    const FakeCron cron;
    TSCTask s = schedule(QStringLiteral("Last Monday"), TASK_TIME_TRIGGER_MONTHLYDOW, 2027, 1, 1, 4, 0);
    s.stTrigger.MonthlyDOW.wWhichWeek = 16;
    s.stTrigger.MonthlyDOW.rgfDaysOfTheWeek = TASK_MONDAY;
    s.stTrigger.MonthlyDOW.rgfMonths = TASK_ALL_MONTHS;
    const QString name = saveSchedule(kJob, kSchedule, s);
    TSCTask first = s;
    first.stTrigger.MonthlyDOW.wWhichWeek = 3; // not a single known bit
    const QString other = saveSchedule(kJob, QStringLiteral("20270116080000001"), first);

    TQkTaskSchedule sched;
    sched.Refresh();
    ASSERT_EQ(sched.TaskCount(), 2);
    EXPECT_EQ(sched.GetTask(0)->GetTrigger(0)->Trigger().Type.MonthlyDOW.wWhichWeek, 5);
    EXPECT_EQ(sched.GetTask(1)->GetTrigger(0)->Trigger().Type.MonthlyDOW.wWhichWeek, 1);
    TTaskData d;
    TSCTask back;
    ASSERT_TRUE(ReadWindowsTaskData(*sched.GetTask(0), d));
    ReadWindowsTask(*sched.GetTask(0), d, back);
    EXPECT_EQ(back.stTrigger.MonthlyDOW.wWhichWeek, 16);
    EXPECT_EQ(minute(GetScheduleNextRunTime(idOf(kJob), idOf(kSchedule), at(2027, 1, 1))),
              QStringLiteral("2027-01-25 04:00"));

    TQkScheduledTask* t = sched.GetTask(1);
    t->SetFlags({tfDisabled, tfRunOnlyIfLoggedOn});
    t->Save();
    sched.Refresh();
    EXPECT_EQ(sched.GetTask(1)->Status(), tsUnknown);
    EXPECT_EQ(sched.GetTask(1)->NextRunTime().wYear, 0);
    EXPECT_EQ(GetScheduleNextRunTime(other, at(2027, 1, 1)), 0);
    EXPECT_EQ(cron.taskLines().size(), 2);
}

TEST(CronTasks, DeletingAJobsTasksLogsEachAndSparesLongerIds)
{
    const FakeCron cron;
    const QByteArray foreign = "1 2 3 4 5 keep me\n";
    writeFile(cron.table, foreign);
    const QString longer = kJob + QStringLiteral("1");
    for (const char* sched : {"20270116080000000", "20270116080000001", "20270116080000002"})
        saveSchedule(kJob, QLatin1String(sched), schedule(QStringLiteral("S"), TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 1, 0));
    const QString kept = saveSchedule(longer, kSchedule, schedule(QStringLiteral("L"), TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 1, 0));
    QStringList logged;
    SetScheduleLog([&logged](TLogLevel level, const QString& text) {
        EXPECT_EQ(level, llInfo);
        logged << text;
    });
    const QString jobFile = QStringLiteral("/somewhere/") + kJob + QStringLiteral(".scr");
    EXPECT_TRUE(TScriptSchedules::ScriptSchedulesExist(jobFile));
    EXPECT_TRUE(TScriptSchedules::DeleteScriptSchedules(jobFile));
    SetScheduleLog({});
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged.first(), QStringLiteral("Tw 20270115093012000-20270116080000002.job task removed"));
    EXPECT_EQ(logged.last(), QStringLiteral("Tw 20270115093012000-20270116080000000.job task removed"));
    EXPECT_FALSE(TScriptSchedules::ScriptSchedulesExist(jobFile));
    EXPECT_FALSE(TScriptSchedules::DeleteScriptSchedules(jobFile));
    ASSERT_EQ(cron.taskLines().size(), 1);
    EXPECT_TRUE(cron.taskLines().first().endsWith(kept));
    EXPECT_TRUE(cron.bytes().startsWith(foreign));
    EXPECT_TRUE(TScriptSchedules::ScriptSchedulesExist(QStringLiteral("/x/") + longer + QStringLiteral(".scr")));
}

TEST(CronTasks, AFailingCrontabRaisesItsMessageAndChangesNothing)
{
    FakeCron cron;
    const QString name = saveSchedule(kJob, kSchedule, schedule(QStringLiteral("Old"), TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 1, 0));
    const QByteArray table = cron.bytes();
    const QByteArray store = twtest::readFile(TaskStoreFile(name));

    qputenv("FAKE_CRONTAB_DENY", "write");
    try {
        saveSchedule(kJob, kSchedule, schedule(QStringLiteral("New"), TASK_TIME_TRIGGER_ONCE, 2028, 1, 1, 1, 0));
        ADD_FAILURE() << "the save did not fail";
    } catch (const ESchedulerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("You (tester) are not allowed to use this program (crontab)"));
    }
    EXPECT_THROW(DeleteWindowsTask(name + QStringLiteral(".job")), ESchedulerError);
    EXPECT_EQ(cron.bytes(), table);
    EXPECT_EQ(twtest::readFile(TaskStoreFile(name)), store);

    qputenv("FAKE_CRONTAB_DENY", "all");
    TQkTaskSchedule sched;
    EXPECT_THROW(sched.Refresh(), ESchedulerError);
    qunsetenv("FAKE_CRONTAB_DENY");

    // A missing program is an error too, not an empty table.
    qputenv("TARNWELL_CRONTAB", "/nonexistent/crontab");
    EXPECT_THROW(sched.Refresh(), ESchedulerError);
    qputenv("TARNWELL_CRONTAB", cron.program.toUtf8());
    sched.Refresh();
    EXPECT_EQ(sched.TaskCount(), 1);
}

TEST(CronTasks, TasksChangedOutsideTheProgram)
{
    const FakeCron cron;
    // An empty table reads as "no crontab for".
    TQkTaskSchedule sched;
    sched.Refresh();
    EXPECT_EQ(sched.TaskCount(), 0);
    const QString a = saveSchedule(kJob, kSchedule, schedule(QStringLiteral("A"), TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 1, 0));
    const QString b = saveSchedule(kJob, QStringLiteral("20270116080000001"),
                                   schedule(QStringLiteral("B"), TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 1, 0));
    EXPECT_NE(GetScheduleNextRunTime(a, at(2027, 1, 1)), 0);
    // The line removed with crontab -e: the schedule has no next run.
    QByteArray table = cron.bytes();
    table.replace(cron.taskLines().first().toUtf8() + "\n", "");
    writeFile(cron.table, table);
    EXPECT_EQ(GetScheduleNextRunTime(a, at(2027, 1, 1)), 0);
    // A line whose task file is gone is not listed.
    QFile::remove(TaskStoreFile(b));
    sched.Refresh();
    EXPECT_EQ(sched.TaskCount(), 0);
    EXPECT_FALSE(sched.IsOfType(b));
}

// ---- twtool and the start-up guard --------------------------------------------------

TEST(TaskProgram, TwtoolSavesListsAndAnswersNextRuns)
{
    const FakeCron cron;
    writeFile(cron.table, "5 5 * * * mine\n");
    auto twtool = [](const QStringList& args) {
        QByteArray out, err;
        const int rc = twtest::runProgram(QStringLiteral("twtool"), QStringList{QStringLiteral("task")} + args, &out, &err);
        EXPECT_EQ(rc, 0) << err.toStdString();
        return QString::fromUtf8(out);
    };
    const QString job = QStringLiteral("/jobs/") + kJob + QStringLiteral("/") + kJob + QStringLiteral(".scr");
    auto save = [&](const QString& sched, const QStringList& more) {
        twtool(QStringList{QStringLiteral("save"), QStringLiteral("--job"), job, QStringLiteral("--schedule"), sched}
               + more);
    };
    save(kSchedule, {"--name", "Nightly", "--type", "daily", "--start", "2027-01-16 08:00"});
    save(QStringLiteral("20270116080000001"), {"--name", "Past", "--start", "2020-01-01 10:00"});
    save(QStringLiteral("20270116080000002"), {"--name", "Two", "--type", "daily", "--days-interval", "2", "--start",
                                               "2027-01-01 02:30"});
    save(QStringLiteral("20270116080000003"), {"--name", "Last", "--type", "monthlydate", "--days", "0x80000000",
                                               "--start", "2027-01-01 03:00"});
    EXPECT_TRUE(cron.bytes().startsWith("5 5 * * * mine\n"));

    const QString list = twtool({QStringLiteral("list")});
    const QString first = list.section(QStringLiteral("\n\n"), 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("Task=Tw 20270115093012000-20270116080000000.job\n"))) << list.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("\nParameter=SCRIPT=") + job + QLatin1Char('\n')));
    EXPECT_TRUE(first.contains(QStringLiteral("\nFlags=0x2000\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("\nPriority=0x40\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("\nDataSize=36\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("\nDataID=20270116080000000\nDataName=Nightly\n")));

    auto next = [&](const char* sched, const char* when) {
        return twtool({QStringLiteral("next"), kJob, QLatin1String(sched), QStringLiteral("--at"), QLatin1String(when)})
            .trimmed();
    };
    EXPECT_EQ(next("20270116080000001", "2027-01-01 00:00"), QStringLiteral("0"));
    EXPECT_EQ(next("20270116080000002", "2027-01-02 03:00"), QStringLiteral("2027-01-03 02:30"));
    EXPECT_EQ(next("20270116080000003", "2027-02-01 00:00"), QStringLiteral("2027-02-28 03:00"));
    EXPECT_EQ(next("20270116080000009", "2027-01-01 00:00"), QStringLiteral("0"));

    const QString deleted = twtool({QStringLiteral("delete"), job});
    EXPECT_EQ(deleted.count(QStringLiteral(".job task removed")), 4) << deleted.toStdString();
    EXPECT_EQ(cron.bytes(), QByteArray("5 5 * * * mine\n"));
}

TEST(TaskProgram, TheGuardRunsTheJobOnlyAtAFiringMinute)
{
    const FakeCron cron;
    // A job file in a folder whose name needs every kind of quoting; its project is missing.
    const QString folder = newDir(QStringLiteral("files"));
    const QString jobFile = newDir(QStringLiteral("job it's $HOME 100%")) + QLatin1Char('/') + kJob + QStringLiteral(".scr");
    {
        TQkIniFile f(jobFile, true);
        f.SetStrings({QStringLiteral("[Options]"), QStringLiteral("Name=Guarded"),
                      QStringLiteral("ProjectFile=") + folder + QStringLiteral("/gone.tpj"),
                      QStringLiteral("AnalyzeOptionsFile=") + folder + QStringLiteral("/o.xml"),
                      QStringLiteral("PreferencesFile=") + folder + QStringLiteral("/s.ini")});
        f.Close();
    }
    writeFile(folder + QStringLiteral("/o.xml"), "x");
    writeFile(folder + QStringLiteral("/s.ini"), "x");
    const QString tarnwell = QStringLiteral(TW_BINARY_DIR "/bin/tarnwell");
    const QStringList args{QStringLiteral("SCRIPT=") + jobFile};
    const QString log = cron.data + QStringLiteral("/Tarnwell/Tw.log");

    // Not a firing minute: a silent end before anything is opened or logged.
    const QString never = saveSchedule(kJob, QStringLiteral("20200101000000000"),
                                       schedule(QStringLiteral("Past"), TASK_TIME_TRIGGER_ONCE, 2020, 1, 1, 0, 0),
                                       tarnwell, args);
    ASSERT_EQ(cron.taskLines().size(), 1);
    EXPECT_EQ(runLikeCron(cron.taskLines().first()), 0);
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_FALSE(QFile::exists(JobResultFilePath(jobFile)));
    TTaskStoreRecord r;
    ASSERT_TRUE(ReadTaskStore(TaskStoreFile(never), r));
    EXPECT_EQ(r.MostRecentRunTime, 0);

    // A firing minute: the job runs, and its task keeps the run and the 16-bit code.
    waitForFreshMinute();
    const rtl::TDateTime now = rtl::Now();
    int y, m, d, h, n, s, ms;
    rtl::DecodeDateTime(now, y, m, d, h, n, s, ms);
    const QString fires = saveSchedule(kJob, kSchedule, schedule(QStringLiteral("Now"), TASK_TIME_TRIGGER_DAILY, y, m, d, h, n),
                                       tarnwell, args);
    QString line;
    for (const QString& l : cron.taskLines())
        if (l.endsWith(fires))
            line = l;
    QByteArray err;
    EXPECT_EQ(runLikeCron(line, &err), JobExitStatus(kJobNoProject)) << err.toStdString();
    EXPECT_TRUE(twtest::readText(JobResultFilePath(jobFile)).startsWith(QStringLiteral("Code=32771\n")));
    EXPECT_TRUE(twtest::readText(log).contains(QStringLiteral("gone.tpj\" project does not exist")));
    ASSERT_TRUE(ReadTaskStore(TaskStoreFile(fires), r));
    EXPECT_EQ(minute(r.MostRecentRunTime), minute(now));
    EXPECT_EQ(r.ExitCode, 32771u);
    EXPECT_EQ(r.Pid, 0);
    TQkTaskSchedule sched;
    sched.Refresh();
    ASSERT_EQ(sched.TaskCount(), 2);
    EXPECT_EQ(sched.GetTask(1)->ExitCode(), 32771u);
    EXPECT_EQ(sched.GetTask(1)->Status(), tsReady);
}

TEST(TaskProgram, ParallelSavesKeepEachOthersLines)
{
    const FakeCron cron;
    writeFile(cron.table, "0 1 * * * mine\n");
    // Each save reads, changes and writes the whole table; the lock keeps them apart.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(TW_BINARY_DIR "/bin/twtool"),
                 {QStringLiteral("task"), QStringLiteral("save"), QStringLiteral("--job"),
                  QStringLiteral("/j/") + kJob + QStringLiteral(".scr"), QStringLiteral("--schedule"),
                  QStringLiteral("2027011608000000%1").arg(i), QStringLiteral("--name"), QStringLiteral("P%1").arg(i),
                  QStringLiteral("--start"), QStringLiteral("2027-01-16 08:00")});
        runs.push_back(std::move(p));
    }
    for (auto& p : runs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(cron.taskLines().size(), 6);
    EXPECT_TRUE(cron.bytes().startsWith("0 1 * * * mine\n"));
}

TEST(TaskGuard, RefusesWhatDoesNotFire)
{
    const FakeCron cron;
    TSCTask s = schedule(QStringLiteral("Daily"), TASK_TIME_TRIGGER_DAILY, 2027, 1, 1, 2, 30);
    const QString name = saveSchedule(kJob, kSchedule, s);
    qputenv("TW_TASK", name.toUtf8());
    EXPECT_TRUE(StartedByTask());
    EXPECT_FALSE(TaskStartPermitted(at(2027, 1, 2, 2, 31)));
    EXPECT_FALSE(TaskStartPermitted(at(2026, 12, 31, 2, 30))); // before the begin date
    TQkTaskSchedule sched;
    sched.Refresh();
    sched.GetTask(0)->SetFlags({tfDisabled});
    sched.GetTask(0)->Save();
    EXPECT_FALSE(TaskStartPermitted(at(2027, 1, 2, 2, 30)));
    qputenv("TW_TASK", "Tw no such task");
    EXPECT_FALSE(TaskStartPermitted(at(2027, 1, 2, 2, 30)));
    qputenv("TW_TASK", "../../escape");
    EXPECT_FALSE(TaskStartPermitted(at(2027, 1, 2, 2, 30)));
    qunsetenv("TW_TASK");
    TTaskStoreRecord r;
    ASSERT_TRUE(ReadTaskStore(TaskStoreFile(name), r));
    EXPECT_EQ(r.MostRecentRunTime, 0);
}
