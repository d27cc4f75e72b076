// The command-line job mode: exit statuses, the result file, the refusals of
// the command line and whole hidden runs of tarnwell on a project twtool makes.
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "jobs/JobRunner.h"
#include "support/TestSupport.h"
#include "tests/jobs/runner/RunnerSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

#include <stdexcept>

using namespace tw;
using namespace runnertest;

namespace {

// A private user for the program: its own data and config folders, no
// display, the start-up log on.
struct User {
    QString base = newDir(QStringLiteral("user"));
    QString data = base + QStringLiteral("/data");
    QString config = base + QStringLiteral("/config");
    User()
    {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("TW_TASK");
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        writeText(data + QStringLiteral("/Tarnwell/custom.ini"), "[Custom]\r\nAppInitLog=1\r\n");
    }
    QString log() const { return twtest::readText(data + QStringLiteral("/Tarnwell/Tw.log")); }
    int run(const QStringList& args, QByteArray* err = nullptr) const
    {
        QByteArray out, e;
        const int rc = twtest::runProgram(QStringLiteral("tarnwell"), args, &out, &e);
        if (err)
            *err = e;
        return rc;
    }
};

// An encoded job file with the [Options] lines given.
void writeJob(const QString& file, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    TQkIniFile f(file, true);
    f.SetStrings(QStringList{QStringLiteral("[Options]")} + lines);
    f.Close();
}

QMap<QString, QString> resultFile(const QString& jobFile)
{
    QMap<QString, QString> r;
    for (const QString& line : twtest::readText(JobResultFilePath(jobFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return r;
}

} // namespace

TEST(JobExitStatus, FoldsSixteenBitCodes)
{
    const struct {
        int code, status;
    } table[] = {{0, 0},        {0x8001, 129}, {0x8002, 130}, {0x8003, 131}, {0x8004, 132}, {0x8005, 133},
                 {0x8006, 134}, {0x8007, 135}, {0x8010, 144}, {0x8020, 160}, {0x8040, 192}, {0x4020, 40},
                 {0xC000, 136}, {0xC020, 168}, {0x4000, 8}};
    for (const auto& row : table) {
        EXPECT_EQ(JobExitStatus(row.code), row.status) << std::hex << row.code;
        EXPECT_EQ(JobCodeFromStatus(row.status), row.code) << row.status;
    }
    // Errors and warnings of the report stay apart.
    EXPECT_NE(JobExitStatus(0x8020), JobExitStatus(0x4020));
}

TEST(JobExitStatus, ResultFileIsWrittenBesideTheJobFile)
{
    const QString dir = newDir();
    const QString job = dir + QStringLiteral("/my job.scr");
    EXPECT_EQ(JobResultFilePath(job), dir + QStringLiteral("/my job.result"));
    const QDateTime at(QDate(2026, 12, 1), QTime(8, 30, 5), Qt::UTC);
    ASSERT_TRUE(WriteJobResultFile(job, 0x18006, at));
    EXPECT_EQ(twtest::readText(JobResultFilePath(job)),
              QStringLiteral("Code=32774\nStatus=134\nFinished=2026-12-01T08:30:05Z\n"));
    // Replaced as a whole; no temporary file stays.
    ASSERT_TRUE(WriteJobResultFile(job, 0, at));
    EXPECT_TRUE(twtest::readText(JobResultFilePath(job)).startsWith(QStringLiteral("Code=0\nStatus=0\n")));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);
}

TEST(JobRunnerParse, FlagsFollowTheRunAndTheSession)
{
    const QString dir = newDir();
    for (const char* f : {"p.tpj", "o.xml", "s.ini"})
        writeText(dir + QLatin1Char('/') + QLatin1String(f), "x");
    const QString job = dir + QStringLiteral("/folder with blanks/j.scr");
    writeJob(job, {"Name=Flags", "ProjectFile=" + dir + "/p.tpj", "AnalyzeOptionsFile=" + dir + "/o.xml",
                   "PreferencesFile=" + dir + "/s.ini", "HideApplication=0", "AutoClose=0", "NeedExport=1",
                   "PowerOff=1"});
    TPreferencesRec prefs;
    TPreferencesRec::Init(prefs);
    {
        // A session with a display keeps the job's own flags.
        qputenv("DISPLAY", ":9");
        TJobRunner r(prefs);
        r.Interactive = true;
        r.ParseCommandLineMode({QStringLiteral("script=\"") + job + QStringLiteral("\""), QStringLiteral("BOGUS")});
        EXPECT_EQ(r.ExitCode, 0);
        EXPECT_TRUE(r.Job.csDoit);
        EXPECT_EQ(r.Job.csScriptFile, job);
        EXPECT_FALSE(r.Job.csHideApplication);
        EXPECT_FALSE(r.Job.csAutoClose);
        EXPECT_TRUE(r.Job.csPowerOff);
        // Export without a level exports nothing.
        EXPECT_FALSE(r.Job.csNeedExport);
        qunsetenv("DISPLAY");
    }
    {
        // Without a display the job is hidden and closes itself.
        TJobRunner r(prefs);
        r.Interactive = false;
        r.ParseCommandLineMode({QStringLiteral("SCRIPT=") + job});
        EXPECT_TRUE(r.Job.csHideApplication);
        EXPECT_TRUE(r.Job.csAutoClose);
    }
    {
        // A refused start runs no step.
        TJobRunner r(prefs);
        r.Interactive = false;
        QStringList logged;
        r.LogLine = [&](const QString& t) { logged << t; };
        r.ParseCommandLineMode({QStringLiteral("SCRIPT=")});
        EXPECT_EQ(r.ExitCode, kJobNoJobFile);
        EXPECT_FALSE(r.Job.csDoit);
        EXPECT_FALSE(r.Job.csNeedAnalyze);
        EXPECT_TRUE(logged.join('\n').contains(QStringLiteral("The script file name is not specified.")));
    }
}

TEST(JobRunnerParse, SessionKind)
{
    // Environment for a session without a display; TW_TASK marks a crontab start.
    qputenv("DISPLAY", ":9");
    EXPECT_FALSE(IsNonInteractiveSession());
    qputenv("TW_TASK", "1");
    EXPECT_TRUE(IsNonInteractiveSession());
    qunsetenv("TW_TASK");
    qunsetenv("DISPLAY");
    EXPECT_TRUE(IsNonInteractiveSession());
}

TEST(JobProgram, RefusedStartsEndAtOnceWithTheirStatus)
{
    const User u;
    // No parameter: the ordinary start.
    EXPECT_EQ(u.run({}), 0);

    EXPECT_EQ(u.run({QStringLiteral("BOGUS=1")}), 129);
    QString log = u.log();
    EXPECT_TRUE(log.contains(QStringLiteral("Command line switch \"BOGUS\" is specified"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Incorrect Command Line Mode parameter \"BOGUS\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("tarnwell SCRIPT=\"script filename with the full path\"")));

    const QString dir = newDir(QStringLiteral("refused"));
    const QString missing = dir + QStringLiteral("/none.scr");
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + missing}), 130);
    log = u.log();
    EXPECT_TRUE(log.contains(QStringLiteral("Your third party scheduler cannot run the Tarnwell job.")));
    EXPECT_TRUE(log.contains(QStringLiteral("The script file \"%1\" of Command Line Mode does not exist").arg(missing)));
    EXPECT_FALSE(QFileInfo::exists(JobResultFilePath(missing)));

    // An older plain job file is refused unread.
    // The file name is escaped in the HTML message.
    const QString old = dir + QStringLiteral("/old&new.scr");
    writeText(old, "[Options]\r\nName=Old\r\n");
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + old}), 130);
    EXPECT_TRUE(u.log().contains(QStringLiteral("script of the Command Line Mode was generated in an older version")));
    EXPECT_TRUE(u.log().contains(QStringLiteral("old&amp;new.scr")));
    EXPECT_EQ(resultFile(old).value(QStringLiteral("Code")), QStringLiteral("32770"));
    EXPECT_EQ(twtest::readText(old), QStringLiteral("[Options]\r\nName=Old\r\n"));

    // A missing project in a folder with blanks, the switch in lower case and quoted.
    const QString blanks = dir + QStringLiteral("/folder with blanks/j.scr");
    writeText(dir + QStringLiteral("/o.xml"), "x");
    writeText(dir + QStringLiteral("/s.ini"), "x");
    writeJob(blanks, {"Name=Blanks", "ProjectFile=" + dir + "/gone.tpj", "AnalyzeOptionsFile=" + dir + "/o.xml",
                      "PreferencesFile=" + dir + "/s.ini"});
    EXPECT_EQ(u.run({QStringLiteral("script=\"") + blanks + QStringLiteral("\"")}), 131);
    EXPECT_TRUE(u.log().contains(QStringLiteral("The \"%1/gone.tpj\" project does not exist in the file system.").arg(dir)));
    const auto r = resultFile(blanks);
    EXPECT_EQ(r.value(QStringLiteral("Code")), QStringLiteral("32771"));
    EXPECT_EQ(r.value(QStringLiteral("Status")), QStringLiteral("131"));
    EXPECT_TRUE(QDateTime::fromString(r.value(QStringLiteral("Finished")), Qt::ISODate).isValid());

    // All three missing: the last one counts.
    const QString all = dir + QStringLiteral("/all.scr");
    writeJob(all, {"Name=All", "ProjectFile=" + dir + "/a.tpj", "AnalyzeOptionsFile=" + dir + "/b.xml",
                   "PreferencesFile=" + dir + "/c.ini"});
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + all}), 133);
    log = u.log();
    EXPECT_TRUE(log.contains(QStringLiteral("\"Code Analyzer Options file\" does not exist in the file system.")));
    EXPECT_TRUE(log.contains(QStringLiteral("\"Preferences file\" does not exist in the file system.")));
}

namespace {

QStringList registryValues(const User& u)
{
    QStringList r;
    const QString reg = twtest::readText(u.config + QStringLiteral("/Tarnwell/registry.xml"));
    for (const QString& line : reg.split(QLatin1Char('\n')))
        for (const char* name : {"LastOpenedProject", "CodeAnalyzerOptions", "ScrPreferencesFile"})
            if (line.contains(QLatin1String(name)))
                r << line.trimmed();
    return r;
}

// The two-digit code status of every script line of `twtool project-tree`.
QStringList scriptStatuses(const QString& tree)
{
    QStringList r;
    for (const QString& line : tree.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.section(QLatin1Char('\t'), 1, 1) == QLatin1String("Script"))
            r << line.section(QLatin1Char('\t'), -1).left(2);
    return r;
}

} // namespace

TEST(JobProgram, HiddenJobAnalysesAndSavesTheProject)
{
    const User u;
    ASSERT_EQ(u.run({}), 0);
    // The user's own values.
    const QString regFile = u.config + QStringLiteral("/Tarnwell/registry.xml");
    QString reg = twtest::readText(regFile);
    ASSERT_TRUE(reg.contains(QStringLiteral("<value name=\"CurrWorkSpace\"")));
    reg.replace(QStringLiteral("<value name=\"CurrWorkSpace\""),
                QStringLiteral("<value name=\"LastOpenedProject\" type=\"REG_SZ\">/home/u/Mine.tpj</value>\n"
                               "<value name=\"CodeAnalyzerOptions\" type=\"REG_SZ\">/home/u/CAO_mine.xml</value>\n"
                               "<value name=\"ScrPreferencesFile\" type=\"REG_SZ\">/home/u/Prefs.ini</value>\n"
                               "<value name=\"CurrWorkSpace\""));
    writeText(regFile, reg.toUtf8());
    const QStringList registryBefore = registryValues(u);
    ASSERT_EQ(registryBefore.size(), 3);
    const FixtureProject p;
    const QString before = p.tree();
    const QString job = p.dir + QStringLiteral("/jobs/j.scr");
    writeJob(job, p.jobLines("Nightly") + QStringList{"NeedAnalyze=1", "AutoSave=1", "AllItemsSelected=0",
                                                      p.bothScripts(), "NeedExport=1"});
    QByteArray err;
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + job}, &err), 0) << err.data() << u.log().toStdString();
    const QString log = u.log();
    qsizetype at = 0;
    for (const char* line : {"afs\\jan", "afs\\jan done", "afs\\jsave", "afs\\jsave done"}) {
        const qsizetype i = log.indexOf(QLatin1String(line), at);
        EXPECT_GE(i, 0) << line << "\n" << log.toStdString();
        at = std::max(at, i);
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Job result 0x0000 (0)")));
    EXPECT_EQ(resultFile(job).value(QStringLiteral("Code")), QStringLiteral("0"));
    // Both scripts were New (04) and carry an analysis status now: OK (00) or Warning (01).
    EXPECT_EQ(scriptStatuses(before), (QStringList{"04", "04"}));
    EXPECT_EQ(scriptStatuses(p.tree()).size(), 2);
    for (const QString& st : scriptStatuses(p.tree()))
        EXPECT_TRUE(st == QLatin1String("00") || st == QLatin1String("01")) << st.toStdString();
    EXPECT_EQ(registryValues(u), registryBefore);

    // A job that asks for it becomes the last opened project.
    const QString change = p.dir + QStringLiteral("/jobs/change.scr");
    writeJob(change, p.jobLines("Change") + QStringList{"NeedAnalyze=0", p.bothScripts(), "ChangeLastOpenedProject=1",
                                                           "NeedWriteBack=1"});
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + change}), 0);
    // The write back runs on the drivers; nothing is linked here.
    EXPECT_TRUE(u.log().contains(QStringLiteral("afs\\jwb done")));
    const QStringList after = registryValues(u);
    EXPECT_TRUE(after.join('\n').contains(p.tpj)) << after.join('\n').toStdString();
    EXPECT_TRUE(after.join('\n').contains(QStringLiteral("/home/u/CAO_mine.xml")));
    EXPECT_TRUE(after.join('\n').contains(QStringLiteral("/home/u/Prefs.ini")));
}

TEST(JobProgram, EmptySelectionAndUnavailableSteps)
{
    const User u;
    const FixtureProject p;
    const QString job = p.dir + QStringLiteral("/empty.scr");
    writeJob(job, p.jobLines("Empty") + QStringList{"AllItemsSelected=0", "SelectItems="});
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + job}), 134);
    EXPECT_EQ(resultFile(job).value(QStringLiteral("Code")), QStringLiteral("32774"));
    EXPECT_TRUE(u.log().contains(QStringLiteral("There are no selected scripts or folders in the job: \"Empty\"")));

}

TEST(JobProgram, ReportStepWritesTheReportWithoutADisplay)
{
    const User u;
    const FixtureProject p;
    const QString out = p.dir + QStringLiteral("/reports");
    writeText(p.prefs, ("[\\Software\\Tarnwell\\ProjectReporter]\r\nOutputFolderName=" + out +
                        "\r\nOutputFileName=Nightly.html\r\nDocTitleText=Nightly report\r\nAddReportToHistory=1\r\n"
                        "ViewChmAfterCreation=0\r\n")
                           .toUtf8());
    const QString job = p.dir + QStringLiteral("/report.scr");
    writeJob(job, p.jobLines("Report") + QStringList{p.bothScripts(), "NeedAnalyze=1", "NeedReport=1"});
    QByteArray err;
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + job}, &err), 0) << err.toStdString() << u.log().toStdString();
    const QStringList reports = QDir(out).entryList({"Nightly_*.html"}, QDir::Files);
    ASSERT_EQ(reports.size(), 1) << QDir(out).entryList().join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Nightly_\\d{8}_\\d{4}\\.html$")).match(reports[0]).hasMatch());
    const QString pages = out + QLatin1Char('/') + reports[0].chopped(5) + QLatin1Char('/');
    EXPECT_TRUE(QFileInfo::exists(pages + "ReportSummary.html"));
    EXPECT_TRUE(QFileInfo::exists(pages + "Project_sm.html"));
    EXPECT_TRUE(QFileInfo::exists(pages + "Project_sm_files/wgcCodeLines.png")) << "chart images without a display";
    // The rationale pages know the review rules: the job loaded them.
    EXPECT_GT(QFileInfo(pages + "rationales_data.js").size(), 10000);
    const QString history = twtest::readText(u.data + QStringLiteral("/Tarnwell/ReportHistory.xml"));
    EXPECT_TRUE(history.contains(out + QLatin1Char('/') + reports[0])) << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("Nightly report")));
}

TEST(JobProgram, PowerOffRunsTheShutdownOnce)
{
    const User u;
    const FixtureProject p;
    const QString bin = newDir(QStringLiteral("bin"));
    const QString calls = bin + QStringLiteral("/calls.txt");
    writeText(bin + QStringLiteral("/systemctl"), ("#!/bin/sh\necho \"$@\" >> '" + calls + "'\n").toUtf8());
    QFile::setPermissions(bin + QStringLiteral("/systemctl"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                  | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + path);
    const QString job = p.dir + QStringLiteral("/off.scr");
    writeJob(job, p.jobLines("Off") + QStringList{p.bothScripts(), "NeedAnalyze=0", "PowerOff=1"});
    const int rc = u.run({QStringLiteral("SCRIPT=") + job});
    qputenv("PATH", path);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(twtest::readText(calls), QStringLiteral("poweroff\n"));
}

namespace {

class ThrowingAnalysis : public IJobAnalysisStep {
public:
    int calls = 0;
    void Analyze(TCommandScript&, TMySQLTree&) override
    {
        ++calls;
        throw std::runtime_error("injected analysis failure");
    }
};

} // namespace

// A step without its service is a failure of the job, never a silent success.
// The program installs every step, so a runner of our own leaves one out.
TEST(JobRunnerRun, AStepWithoutItsServiceFailsTheJob)
{
    const FixtureProject p;
    const QString job = p.dir + QStringLiteral("/export.scr");
    writeJob(job, p.jobLines("Export") + QStringList{p.bothScripts(), "NeedAnalyze=0", "NeedExport=1",
                                                          "[Export Options]", "ScriptLevel=1"});
    TPreferencesRec prefs;
    TPreferencesRec::Init(prefs);
    int status = -1;
    QStringList logged;
    {
        TJobRunner r(prefs);
        r.Interactive = false;
        r.Services.Export = nullptr;
        r.LogLine = [&](const QString& t) { logged << t; };
        EXPECT_TRUE(r.Run({QStringLiteral("SCRIPT=") + job}, status));
    }
    EXPECT_EQ(status, 144);
    EXPECT_TRUE(logged.join('\n').contains(
        QStringLiteral("The step \"Export\" of the job \"Export\" is not available in this build")));
}

TEST(JobRunnerRun, AnErrorInTheAnalysisStillCloses)
{
    const FixtureProject p;
    const QString job = p.dir + QStringLiteral("/fail.scr");
    writeJob(job, p.jobLines("Fail") + QStringList{p.bothScripts(), "NeedAnalyze=1", "AutoSave=1"});
    TPreferencesRec prefs;
    TPreferencesRec::Init(prefs);
    ThrowingAnalysis analysis;
    const QString userOptions = CodeAnalyzerOptionsFile;
    int status = -1;
    QStringList logged, steps;
    {
        TJobRunner r(prefs);
        r.Interactive = false;
        r.Services.Analysis = &analysis;
        r.LogLine = [&](const QString& t) { logged << t; };
        r.LogStep = [&](const QString& t) { steps << t; };
        EXPECT_TRUE(r.Run({QStringLiteral("SCRIPT=") + job}, status));
        EXPECT_EQ(r.ExitCode, kJobStepError);
    }
    EXPECT_EQ(status, 144);
    EXPECT_EQ(analysis.calls, 1);
    // The save after the failed step is skipped, the closing ran.
    EXPECT_EQ(steps, QStringList{QStringLiteral("afs\\jan")});
    EXPECT_TRUE(logged.join('\n').contains(QStringLiteral("injected analysis failure")));
    EXPECT_TRUE(logged.join('\n').contains(QStringLiteral("The job \"Fail\" was finished with errors.")));
    EXPECT_EQ(CodeAnalyzerOptionsFile, userOptions);
    EXPECT_EQ(resultFile(job).value(QStringLiteral("Code")), QStringLiteral("32784"));
}

namespace {

class CountingAnalysis : public IJobAnalysisStep {
public:
    int calls = 0;
    void Analyze(TCommandScript&, TMySQLTree&) override { ++calls; }
};

class FakeRebuilder : public IDemoRebuilder {
public:
    QString project, options, prefs;
    bool ok = true;
    int selections = 0, afterAnalysis = 0, terminations = 0;
    bool Run(const QString&, TCommandScript& job) override
    {
        job.csProjectFile = project;
        job.csAnalyzeOptionsFile = options;
        job.csPreferencesFile = prefs;
        job.csNeedAnalyze = job.csAutoSave = job.csHideApplication = job.csAutoClose = true;
        return ok;
    }
    void SelectScripts(TCommandScript& job, TMySQLTree&) override
    {
        ++selections;
        job.csSelectItemsCount = 2;
    }
    void AfterProjectAnalysis(TCommandScript&, TMySQLTree&) override { ++afterAnalysis; }
    // The first run asks for another one.
    bool BeforeTermination(TCommandScript&) override { return ++terminations > 1; }
};

} // namespace

TEST(JobRunnerRun, DemoRebuildRunsAgainUntilTheRebuilderEnds)
{
    const FixtureProject p;
    TPreferencesRec prefs;
    TPreferencesRec::Init(prefs);
    CountingAnalysis analysis;
    FakeRebuilder demo;
    demo.project = p.tpj;
    demo.options = p.options;
    demo.prefs = p.prefs;
    int status = -1;
    {
        TJobRunner r(prefs);
        r.Interactive = false;
        r.Services.Analysis = &analysis;
        r.Services.DemoRebuilder = &demo;
        r.LogLine = [](const QString&) {};
        EXPECT_TRUE(r.Run({QStringLiteral("REBUILD_DEMO_PROJECT=") + p.dir}, status));
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(analysis.calls, 2);
    EXPECT_EQ(demo.selections, 2);
    EXPECT_EQ(demo.afterAnalysis, 2);
    EXPECT_EQ(demo.terminations, 2);

    // A failed rebuild is a failed run that ends the program, with a display too.
    demo.ok = false;
    TJobRunner r(prefs);
    r.Interactive = true;
    r.Services.DemoRebuilder = &demo;
    r.LogLine = [](const QString&) {};
    EXPECT_TRUE(r.Run({QStringLiteral("REBUILD_DEMO_PROJECT=") + p.dir}, status));
    EXPECT_EQ(status, 144);
}

TEST(JobRunnerRun, TemporaryDatabaseProjectIsDeletedAtClose)
{
    const FixtureProject p;
    const QString job = p.dir + QStringLiteral("/db.scr");
    writeJob(job, {"Name=Db", "Type=1", "ProjectType=1", "AnalyzeOptionsFile=" + p.options,
                   "PreferencesFile=" + p.prefs});
    const QString location = ProjectLocationFolder;
    ProjectLocationFolder = p.dir + QStringLiteral("/location/");
    TPreferencesRec prefs;
    TPreferencesRec::Init(prefs);
    int status = -1;
    QStringList logged;
    QString tpj;
    {
        TJobRunner r(prefs);
        r.Interactive = false;
        r.LogLine = [&](const QString& t) { logged << t; };
        r.ParseCommandLineMode({QStringLiteral("SCRIPT=") + job});
        tpj = r.Job.csProjectFile;
        EXPECT_TRUE(tpj.startsWith(ProjectLocationFolder)) << tpj.toStdString();
        EXPECT_TRUE(tpj.endsWith(QStringLiteral(".tpj")));
        EXPECT_TRUE(r.Job.csDoit);
        writeText(tpj + QStringLiteral("-wal"), "w");
        r.RunJob();
        r.CloseJob();
        status = JobExitStatus(r.ExitCode);
    }
    ProjectLocationFolder = location;
    // No schema object tree: nothing selected.
    EXPECT_EQ(status, 134);
    EXPECT_TRUE(logged.join('\n').contains(QStringLiteral("There are no selected objects in the job: \"Db\"")));
    EXPECT_FALSE(QFileInfo::exists(tpj));
    EXPECT_FALSE(QFileInfo::exists(tpj + QStringLiteral("-wal")));
}

TEST(JobProgram, RefreshStepRunsTheRefreshRun)
{
    const User u;
    const FixtureProject p;
    const QString src = p.dir + QStringLiteral("/src");
    writeText(src + QStringLiteral("/c.sql"), "select 3 from dual;\r\n");
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"project-link", p.tpj, "F", src}, &out, &err), 0)
        << err.data();
    const QString job = p.dir + QStringLiteral("/jobs/refresh.scr");
    writeJob(job, p.jobLines("Refresh") + QStringList{"NeedAnalyze=0", "NeedRefresh=1", "AutoSave=1",
                                                      "AllItemsSelected=0", "SelectItems=" + p.idF});
    EXPECT_EQ(u.run({QStringLiteral("SCRIPT=") + job}, &err), 0) << err.data() << u.log().toStdString();
    const QString log = u.log();
    EXPECT_FALSE(log.contains(QStringLiteral("is not available in this build"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("1 item added to the project from the linked source"))) << log.toStdString();
    EXPECT_TRUE(p.tree().contains(QStringLiteral("  c.sql\t"))) << p.tree().toStdString();
    EXPECT_TRUE(p.tree().contains(QStringLiteral("  b.sql\t")));
}
