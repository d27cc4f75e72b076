#include "jobs/JobRunner.h"

#include "jobs/DatabaseJob.h"
#include "jobs/JobExport.h"
#include "jobs/RefreshStep.h"

#include "analysis/ProjectAnalyzer.h"
#include "app/AppFolders.h"
#include "app/DebugLog.h"
#include "app/GlobalsProject.h"
#include "app/ProductInfo.h"
#include "app/ProgramSettings.h"
#include "app/TarnwellProject.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "jobs/JobFiles.h"
#include "jobs/WriteBack.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "project/model/MySQLTree.h"
#include "app/Preferences.h"
#include "project/model/ProjectHost.h"
#include "project/model/ProjectTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryFile>

#include <exception>

namespace tw {

namespace {

QString fmt(const QString& literal, const QVariantList& args) { return PickLangTextFmt(literal, args); }

QString errorText(const std::exception& e)
{
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

// The value of a switch: quotes removed, variables expanded, no trailing delimiter.
QString switchValue(const QString& raw)
{
    QString v = raw;
    v.remove(QLatin1Char('"'));
    v.remove(QLatin1Char('\''));
    v = ExpandEnvironmentVars(v.trimmed());
    while (v.size() > 1 && (v.endsWith(QLatin1Char('/')) || v.endsWith(QLatin1Char('\\'))))
        v.chop(1);
    return v;
}

// A temporary project: its name is never opened again, and its work folder
// did not exist before the job (scripts with the database's source, diagrams).
void deleteProjectFiles(const QString& tpj)
{
    for (const char* suffix : {"", "-wal", "-shm", ".lock"})
        QFile::remove(tpj + QLatin1String(suffix));
    const QFileInfo f(tpj);
    if (!f.completeBaseName().isEmpty())
        QDir(f.dir().filePath(f.completeBaseName())).removeRecursively();
}

} // namespace

int JobExitStatus(int code)
{
    const int c = code & 0xFFFF;
    return (c & 0x77) | ((c & 0x8000) ? 0x80 : 0) | ((c & 0x4000) ? 0x08 : 0);
}

int JobCodeFromStatus(int status)
{
    const int s = status & 0xFF;
    return (s & 0x77) | ((s & 0x80) ? 0x8000 : 0) | ((s & 0x08) ? 0x4000 : 0);
}

QString JobResultFilePath(const QString& jobFile)
{
    const QFileInfo f(jobFile);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".result"));
}

bool WriteJobResultFile(const QString& jobFile, int code, const QDateTime& finished)
{
    QSaveFile out(JobResultFilePath(jobFile));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const int c = code & 0xFFFF;
    const QDateTime at = finished.toOffsetFromUtc(finished.offsetFromUtc());
    const QString text = QStringLiteral("Code=%1\nStatus=%2\nFinished=%3\n")
                             .arg(c)
                             .arg(JobExitStatus(c))
                             .arg(at.toString(Qt::ISODate));
    out.write(text.toUtf8());
    return out.commit();
}

bool IsNonInteractiveSession()
{
    return tarnwell::Project::IsRunningInServiceSession() || !qEnvironmentVariableIsEmpty("TW_TASK");
}

TJobServices& JobServices()
{
    static TProjectAnalyzerStep analysis;
    static TWriteBackStep writeBack;
    static TRefreshStep refresh;
    static TJobServices services = [] {
        TJobServices s;
        s.Analysis = &analysis;
        s.Refresh = &refresh;
        s.WriteBack = &writeBack;
        s.Export = &JobExportStep();
        s.DatabaseProject = &DatabaseJobStep();
        return s;
    }();
    return services;
}

void TProjectAnalyzerStep::Analyze(TCommandScript& job, TMySQLTree& tree)
{
    TProjectAnalyzer pa;
    pa.AnalysisDatabase = tree.AnalysisDatabase();
    pa.ProjectTree = tree.TreeView();
    pa.HiddenJob = job.csHideApplication;
    pa.PreprocOffAction = job.csHideApplication ? poaSkip : poaPrompt;
    pa.DebugLog = [](TLogLevel level, const QString& text) {
        if (ComPtr<IDebugLog> log = tarnwell::Project::GetDebugLog())
            log->Log(level, text);
    };
    pa.OnMessage = [](const QString& m) { WriteAppLog(nullptr, m, false); };
    if (Configure)
        Configure(pa, tree);
    pa.Analyze();
}

void TWriteBackStep::WriteBackLinkedItems(TCommandScript&, TMySQLTree& tree, bool silent)
{
    TWriteBackRun run;
    run.Database = Database;
    run.Run(*tree.TreeView(), true);
    if (!silent)
        AppMessageDlg(run.SummaryText(), mtInformation, mbOKOnly);
}

// ---- the runner ------------------------------------------------------------

TJobRunner::TJobRunner(TPreferencesRec& prefs) : FPrefs(prefs)
{
    LogLine = [](const QString& text) { WriteAppLog(nullptr, text, false); };
    LogStep = [](const QString& step) { tarnwell::Project::LogStartupStep(step); };
    PowerOff = [] {
        // An argument vector; the program is found on PATH.
        QProcess::execute(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
    };
}

TJobRunner::~TJobRunner()
{
    CloseJob();
    FreeJobRecord(Job);
}

void TJobRunner::log(const QString& text)
{
    if (LogLine)
        LogLine(text);
}

void TJobRunner::showError(const QString& text, bool alwaysShow)
{
    log(text);
    if (Interactive && (alwaysShow || !Job.csHideApplication))
        AppMessageDlg(text, mtError, mbOKOnly);
}

void TJobRunner::tieStepFlags()
{
    TCommandScript& j = Job;
    j.csNeedAnalyze = j.csDoit && j.csNeedAnalyze;
    j.csNeedRefresh = j.csDoit && j.csNeedRefresh;
    j.csNeedWriteBack = j.csDoit && j.csNeedWriteBack;
    j.csNeedReport = j.csDoit && j.csNeedReport;
    j.csAutoSave = j.csDoit && j.csAutoSave;
    j.csPowerOff = j.csDoit && j.csPowerOff;
    j.csHideApplication = j.csDoit && j.csHideApplication;
    j.csChangeLastOpenedProject = j.csDoit && j.csChangeLastOpenedProject;
    j.csNeedExport = j.csDoit && j.csNeedExport
                     && (j.csExportOptions.eoScriptLevel || j.csExportOptions.eoProjectLevel);
    j.csAutoClose = j.csHideApplication ? true : (j.csDoit && j.csAutoClose);
}

void TJobRunner::ParseCommandLineMode(const QStringList& args)
{
    Job.csScriptFile.clear();
    InitJobRecord(Job, FPrefs);
    Job.csDoit = false;
    Job.csResult = 0;
    FJobFileFound = false;
    FEndAtOnce = false;
    if (!args.isEmpty()) {
        ExitCode = 0;
        const QStringList parts = args.first().split(QLatin1Char('='), Qt::SkipEmptyParts);
        const QString sw = parts.value(0).toUpper();
        // A file named exactly as given is taken as it is: quotes, "$" and "="
        // are ordinary characters of a path that an argument vector passed.
        const int eq = args.first().indexOf(QLatin1Char('='));
        const QString raw = eq >= 0 ? args.first().mid(eq + 1) : QString();
        const QString value = !raw.isEmpty() && QFileInfo(raw).isFile() ? raw : switchValue(parts.value(1));
        log(rtl::Format(QStringLiteral("Command line switch \"%s\" is specified"), QVariantList{sw}));
        if (sw == QLatin1String("SCRIPT")) {
            if (value.isEmpty()) {
                // A job that names no file is a failed run, not a success.
                ExitCode = kJobNoJobFile;
                showError(PickLangText(QStringLiteral("The script file name is not specified./Имя скрипта не задано./")),
                          true);
            } else if (!QFileInfo(value).isFile()) {
                ExitCode = kJobNoJobFile;
                const QString text = fmt(
                    QStringLiteral("Your third party scheduler cannot run the Tarnwell job.\r\nThe script file \"%s\" of "
                                   "Command Line Mode does not exist in the file system.\r\nPlease remove the task "
                                   "from your third party scheduler to resolve the issue.\tВаш планировщик заданий не "
                                   "может запустить задание Tarnwell.\r\nФайл скрипта \"%s\" режима командной строки "
                                   "отсутствует в файловой системе.\r\nУдалите задание из Вашего планировщика.\t"),
                    QVariantList{value, value});
                log(text);
                // Nobody could answer a question in an unattended session.
                if (Interactive)
                    AppMessageDlg(text, mtError, mbOKOnly);
            } else if (!IsEncodedJobFile(value)) {
                Job.csScriptFile = value;
                FJobFileFound = true;
                ExitCode = kJobNoJobFile;
                showError(fmt(QStringLiteral("<html>The \"%s\" script of the Command Line Mode was generated in an "
                                             "older version of <font nowrap=\"yes\">Tarnwell</font> and is no longer "
                                             "supported in the current version\t<html>Скрипт \"%s\" режима "
                                             "командной строки создан в старой версии <font "
                                             "nowrap=\"yes\">Tarnwell</font> и не поддерживается текущей "
                                             "версией\t"),
                              QVariantList{value.toHtmlEscaped(), value.toHtmlEscaped()}),
                          true);
            } else {
                Job.csScriptFile = value;
                FJobFileFound = true;
                ReadJobFile(Job, FPrefs);
                if (!Interactive)
                    Job.csHideApplication = true;
                if (Job.csType == jtDB) {
                    Job.csNeedAnalyze = true;
                    if (Job.csProjectType == ptTemp) {
                        QDir().mkpath(ProjectLocationFolder);
                        // The project's work folder must not exist yet: it is removed with the project.
                        // Without a fresh name the job has no project; a stored one is never used.
                        QString chosen;
                        for (int attempt = 0; attempt < 16 && chosen.isEmpty(); ++attempt) {
                            QTemporaryFile tmp(QDir(ProjectLocationFolder).filePath(QStringLiteral("XXXXXX.tpj")));
                            if (!tmp.open())
                                break;
                            const QFileInfo f(tmp.fileName());
                            if (f.dir().exists(f.completeBaseName()))
                                continue;
                            tmp.setAutoRemove(false);
                            chosen = tmp.fileName();
                        }
                        Job.csProjectFile = chosen;
                    }
                }
                const bool project = QFileInfo(Job.csProjectFile).isFile();
                const bool options = QFileInfo(Job.csAnalyzeOptionsFile).isFile();
                const bool preferences = QFileInfo(Job.csPreferencesFile).isFile();
                Job.csDoit = project && options && preferences;
                if (!project) {
                    ExitCode = kJobNoProject;
                    showError(fmt(QStringLiteral("The \"%s\" project does not exist in the file system./Проект \"%s\" "
                                                 "отсутствует в файловой системе./"),
                                  QVariantList{Job.csProjectFile, Job.csProjectFile}));
                }
                if (!options) {
                    ExitCode = kJobNoOptions;
                    showError(fmt(QStringLiteral("The \"%s\" \"Code Analyzer Options file\" does not exist in the file "
                                                 "system.\tФайл \"%s\" настроек анализатора кода отсутствует в "
                                                 "файловой системе.\t"),
                                  QVariantList{Job.csAnalyzeOptionsFile, Job.csAnalyzeOptionsFile}));
                }
                if (!preferences) {
                    ExitCode = kJobNoPreferences;
                    showError(fmt(QStringLiteral("The \"%s\" \"Preferences file\" does not exist in the file "
                                                 "system.\tФайл \"%s\" настроек отсутствует в файловой системе.\t"),
                                  QVariantList{Job.csPreferencesFile, Job.csPreferencesFile}));
                }
            }
        } else if (sw == QLatin1String("REBUILD_DEMO_PROJECT")) {
            if (Services.DemoRebuilder && Services.DemoRebuilder->Run(value, Job)) {
                DemoRebuildRunning = true;
                Job.csDoit = true;
                Services.DemoRebuilder->ApplyPreferences(FPrefs);
            } else {
                // A failed rebuild is a failed run, and the program ends.
                ExitCode = kJobStepError;
                FEndAtOnce = true;
                log(rtl::Format(QStringLiteral("The demo project cannot be rebuilt from \"%s\""), QVariantList{value}));
            }
        } else {
            ExitCode = kJobWrongSwitch;
            showError(fmt(QStringLiteral("Incorrect Command Line Mode parameter \"%s\"\r\n\r\nHere is an example of "
                                         "using Command Line Mode SCRIPT parameter:\r\n%s SCRIPT=\"script filename "
                                         "with the full path\"\tНеверный параметр режима командной строки "
                                         "\"%s\"\r\n\r\nПример использования параметра SCRIPT режима командной "
                                         "строки:\r\n%s SCRIPT=\"имя файла скрипта с полным путём\"\t"),
                          QVariantList{sw, ProgramName, sw, ProgramName}),
                      true);
        }
    }
    tieStepFlags();
}

bool TJobRunner::openProject()
{
    if (Job.csType == jtDB) {
        // The database job's project is built from its schema object tree.
        CommandLineJobState().Active = true;
        CommandLineJobState().Silent = Job.csHideApplication;
        FProjectOpen = Services.DatabaseProject && Services.DatabaseProject->PrepareProject(Job, FPrefs)
                       && Job.csMySQLTree;
        return FProjectOpen;
    }
    const QFileInfo f(Job.csProjectFile);
    CommandLineJobState().Active = true;
    CommandLineJobState().Silent = Job.csHideApplication;
    Job.csMySQLTree = std::make_unique<TMySQLTree>(f.absolutePath(), &FPrefs);
    bool ok = false;
    try {
        ok = Job.csMySQLTree->Open(f.absoluteFilePath());
    } catch (const std::exception& e) {
        log(errorText(e));
    }
    if (ok && DemoRebuildRunning && Services.DemoRebuilder)
        Services.DemoRebuilder->CleanupProjectDatabase(*Job.csMySQLTree);
    if (!ok) {
        Job.csResult |= kJobStepError;
        log(fmt(QStringLiteral("The \"%s\" project cannot be opened./Проект \"%s\" не может быть открыт./"),
                QVariantList{Job.csProjectFile, Job.csProjectFile}));
    }
    FProjectOpen = ok;
    return ok;
}

void TJobRunner::notAvailable(const QString& step)
{
    Job.csResult |= kJobStepError;
    log(rtl::Format(QStringLiteral("The step \"%s\" of the job \"%s\" is not available in this build"),
                    QVariantList{step, Job.csName}));
}

void TJobRunner::runSteps()
{
    TMySQLTree* tree = FProjectOpen ? Job.csMySQLTree.get() : nullptr;
    TProjectTreeView* view = tree ? tree->TreeView() : nullptr;
    if (view) {
        if (DemoRebuildRunning && Services.DemoRebuilder) {
            Services.DemoRebuilder->SelectScripts(Job, *tree);
        } else if (Job.csType == jtDB) {
            // The built project holds the selection and nothing else.
            for (TProjectTreeItem* n : view->AllItems()) {
                n->ShowCheckBox = true;
                n->Checked = n->Selected = true;
            }
        } else {
            for (TProjectTreeItem* n : view->AllItems())
                n->ShowCheckBox = true;
            ApplyJobSelection(Job.csRefreshPrefStorageFile, Job.csSelectItems, Job.csAllItemsSelected, view, true,
                              Job.csSelectItemsCount, Job.csSelectFolderCount);
        }
    }
    const bool hidden = Job.csHideApplication;
    if (tree && Job.csSelectItemsCount + Job.csSelectFolderCount > 0) {
        if (Job.csNeedRefresh) {
            if (Services.Refresh)
                Services.Refresh->RefreshLinkedItems(Job, *tree, hidden);
            else
                notAvailable(QStringLiteral("Refresh"));
        }
        if (Job.csNeedAnalyze) {
            LogStep(QStringLiteral("afs\\jan"));
            if (Services.Analysis)
                Services.Analysis->Analyze(Job, *tree);
            else
                notAvailable(QStringLiteral("Analyze"));
            LogStep(QStringLiteral("afs\\jan done"));
            if (DemoRebuildRunning && Services.DemoRebuilder)
                Services.DemoRebuilder->AfterProjectAnalysis(Job, *tree);
        }
        if (Job.csNeedWriteBack) {
            LogStep(QStringLiteral("afs\\jwb"));
            if (Services.WriteBack)
                Services.WriteBack->WriteBackLinkedItems(Job, *tree, hidden);
            else
                notAvailable(QStringLiteral("Write Back"));
            LogStep(QStringLiteral("afs\\jwb done"));
        }
        if (Job.csAutoSave) {
            LogStep(QStringLiteral("afs\\jsave"));
            tree->SetProjectModifiedFlag(true);
            if (!tree->Save())
                throw rtl::Exception(rtl::Format(QStringLiteral("The \"%s\" project cannot be saved"),
                                                 QVariantList{Job.csProjectFile}));
            LogStep(QStringLiteral("afs\\jsave done"));
        }
        if (Job.csNeedReport) {
            QString suffix;
            if (Job.csProjectType == ptTemp)
                suffix = Job.csTemporaryProjectName
                         + PickLangText(QStringLiteral(" (temporary project, removed after job execution)/ (временный "
                                                       "проект, удален после запуска задания)/"));
            LogStep(QStringLiteral("afs\\jrep"));
            if (Services.Report)
                Job.csResult |= Services.Report->WriteReport(Job, *tree, suffix);
            else
                notAvailable(QStringLiteral("Report"));
            LogStep(QStringLiteral("afs\\jrep done"));
        }
        if (Job.csNeedExport) {
            if (!Services.Export) {
                notAvailable(QStringLiteral("Export"));
            } else if (!Services.Export->ExportAnalysisData(Job, *tree)) {
                Job.csResult |= kJobExportError;
                showError(fmt(QStringLiteral("There are no selected tables in the job: \"%s\"/Нет выбранных таблиц в "
                                             "задании: \"%s\"/"),
                              QVariantList{Job.csName, Job.csName}));
            }
        }
    } else if (Job.csSelectItemsCount + Job.csSelectFolderCount == 0) {
        Job.csResult |= kJobNothingSelected;
        if (Job.csType == jtDB)
            showError(fmt(QStringLiteral("There are no selected objects in the job: \"%s\"/Нет выбранных объектов в "
                                         "задании: \"%s\"/"),
                          QVariantList{Job.csName, Job.csName}));
        else
            showError(fmt(QStringLiteral("There are no selected scripts or folders in the job: \"%s\"/Нет выбранных "
                                         "скриптов или папок в задании: \"%s\"/"),
                          QVariantList{Job.csName, Job.csName}));
    }
}

void TJobRunner::RunJob()
{
    if (!Job.csDoit)
        return;
    // The job's options and preferences replace the user's for the run.
    if (!FFilesSwapped) {
        FSavedOptionsFile = CodeAnalyzerOptionsFile;
        FSavedPreferencesFile = ScrPreferencesFile;
        CodeAnalyzerOptionsFile = Job.csAnalyzeOptionsFile;
        ScrPreferencesFile = Job.csPreferencesFile;
        FFilesSwapped = true;
    }
    for (;;) {
        Job.csResult = 0;
        CommandLineJobState().ExitCode = 0;
        try {
            if (!FProjectOpen)
                openProject();
            runSteps();
        } catch (const std::exception& e) {
            Job.csResult |= kJobStepError;
            log(errorText(e));
        } catch (...) {
            Job.csResult |= kJobStepError;
        }
        // Bits the project model adds while the job runs.
        Job.csResult = (Job.csResult | CommandLineJobState().ExitCode) & 0xFFFF;
        ExitCode = Job.csResult;
        log(rtl::Format(QStringLiteral("Job result 0x%.4X (%d)"), QVariantList{ExitCode, ExitCode}));
        const bool errors = ExitCode & kJobResultError, warnings = ExitCode & kJobResultWarning;
        if (errors && warnings)
            log(fmt(QStringLiteral("The job \"%s\" was finished with errors and warnings./Задание закончилось с "
                                   "ошибками и предупреждениями./"),
                    QVariantList{Job.csName}));
        else if (errors)
            log(fmt(QStringLiteral("The job \"%s\" was finished with errors./Задание закончилось с ошибками./"),
                    QVariantList{Job.csName}));
        else if (warnings)
            log(fmt(QStringLiteral("The job \"%s\" was finished with warnings./Задание закончилось с "
                                   "предупреждениями./"),
                    QVariantList{Job.csName}));
        if (Job.csPowerOff && PowerOff)
            PowerOff();
        if (DemoRebuildRunning && Services.DemoRebuilder && !Services.DemoRebuilder->BeforeTermination(Job)) {
            // The rebuilder closed the project; another run follows.
            if (FProjectOpen && Job.csMySQLTree)
                Job.csMySQLTree->CloseProject();
            FProjectOpen = false;
            continue;
        }
        if (DemoRebuildRunning)
            ExitCode = Job.csResult & 0xFFFF; // with the bits of the packing
        break;
    }
    if (!Job.csAutoClose && !Job.csHideApplication && !Job.csPowerOff && Interactive) {
        const QString logFile = GetUserDataFolder() + QStringLiteral("Tw.log");
        if (ExitCode == 0)
            AppMessageDlg(fmt(QStringLiteral("The job \"%s\" was finished successfully./Задание выполнено успешно./"),
                              QVariantList{Job.csName}),
                          mtInformation, mbOKOnly);
        else {
            const bool errors = ExitCode & kJobResultError, warnings = ExitCode & kJobResultWarning;
            QString literal;
            if (errors && warnings)
                literal = QStringLiteral("The job \"%s\" was finished with errors and warnings.\r\n\r\nSee the Tarnwell "
                                         "log file for more details:\r\n%s\tЗадание закончилось с ошибками и "
                                         "предупреждениями\r\nСмотри файл протокола Tarnwell для детализации\r\n%s\t");
            else if (warnings)
                literal = QStringLiteral("The job \"%s\" was finished with warnings.\r\n\r\nSee the Tarnwell log file "
                                         "for more details:\r\n%s\tЗадание закончилось с предупреждениями\r\nСмотри "
                                         "файл протокола Tarnwell для детализации\r\n%s\t");
            else
                literal = QStringLiteral("The job \"%s\" was finished with errors.\r\n\r\nSee the Tarnwell log file for "
                                         "more details:\r\n%s\tЗадание закончилось с ошибками\r\nСмотри файл "
                                         "протокола Tarnwell для детализации\r\n%s\t");
            AppMessageDlg(fmt(literal, QVariantList{Job.csName, logFile, logFile}), mtWarning, mbOKOnly);
        }
    }
}

void TJobRunner::CloseJob()
{
    if (FProjectOpen && Job.csMySQLTree) {
        try {
            Job.csMySQLTree->CloseProject();
        } catch (const std::exception& e) {
            log(errorText(e));
        }
    }
    FProjectOpen = false;
    if (Job.csDoit && Job.csType == jtDB && Job.csProjectType == ptTemp && !Job.csProjectFile.isEmpty())
        deleteProjectFiles(Job.csProjectFile);
    // Only a job that asks for it becomes the user's last opened project.
    if (Job.csDoit && Job.csChangeLastOpenedProject && !(Job.csType == jtDB && Job.csProjectType == ptTemp)) {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKey(kProductRootKey, true))
            r.WriteString(QStringLiteral("LastOpenedProject"), Job.csProjectFile);
        Job.csChangeLastOpenedProject = false;
    }
    if (FFilesSwapped) {
        CodeAnalyzerOptionsFile = FSavedOptionsFile;
        ScrPreferencesFile = FSavedPreferencesFile;
        FFilesSwapped = false;
    }
}

bool TJobRunner::Run(const QStringList& args, int& exitStatus)
{
    exitStatus = 0;
    if (args.isEmpty())
        return false;
    ParseCommandLineMode(args);
    if (Job.csDoit)
        RunJob();
    CloseJob();
    if (FJobFileFound && !Job.csScriptFile.isEmpty() && !WriteJobResultFile(Job.csScriptFile, ExitCode))
        log(rtl::Format(QStringLiteral("The result file \"%s\" cannot be written"),
                        QVariantList{JobResultFilePath(Job.csScriptFile)}));
    exitStatus = JobExitStatus(ExitCode);
    // A job run ends the program; a failed start ends it too where nobody can quit a window.
    return Job.csDoit || DemoRebuildRunning || FEndAtOnce || !Interactive;
}

} // namespace tw
