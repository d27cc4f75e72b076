#include "report/ReportRun.h"

#include "app/FreeDiskSpaceHandler.h"
#include "app/GlobalsProject.h"
#include "app/Preferences.h"
#include "app/XMLIni.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "jobs/JobRecord.h"
#include "jobs/JobRunner.h"
#include "platform/rtl/DateTime.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "report/ReportGenerator.h"
#include "report/ReportRunHost.h"
#include "report/ReportScope.h"
#include "review/rules/RuleXMLStorage.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTextStream>

namespace tw {

namespace {

QString withSlash(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Items the checks count: with data, and not hidden while the tree shows filtered visibility.
QList<TProjectTreeItem*> visibleItems(TProjectTreeView* tree)
{
    QList<TProjectTreeItem*> out;
    if (!tree)
        return out;
    for (TProjectTreeItem* n : tree->AllItems())
        if (n->Data() && !(tree->FilteredVisibility && n->Hidden))
            out << n;
    return out;
}

// The first path component exists ("/srv/x/y" -> "/srv").
bool driveExists(const QString& path, QString* drive)
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype next = clean.indexOf(QLatin1Char('/'), 1);
    *drive = next < 0 ? clean : clean.left(next);
    return !drive->isEmpty() && QFileInfo::exists(*drive);
}

qint64 folderSize(const QString& folder)
{
    qint64 total = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

class TJobReportStep : public IJobReportStep {
public:
    int WriteReport(TCommandScript& job, TMySQLTree& tree, const QString& titleSuffix) override
    {
        return RunReportJobStep(job, tree, titleSuffix);
    }
};

} // namespace

QString GetReportFilePath(const TReportSettings& s)
{
    const QString location = withSlash(s.OutputFolderName);
    if (!s.FolderForEachChm)
        return location + s.OutputFileName;
    const QString base = QFileInfo(s.OutputFileName).completeBaseName();
    QString last = location;
    last.chop(1);
    if (QFileInfo(last).fileName() == base)
        return location + s.OutputFileName;
    return location + base + QLatin1Char('/') + s.OutputFileName;
}

QString ListInvalidFileNameChars(const QString& name)
{
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    QStringList found;
    for (const QChar ch : name)
        if (forbidden.contains(ch) && !found.contains(QString(ch)))
            found << QString(ch);
    return found.join(QStringLiteral(", "));
}

QString InvalidFileNameCharsHint(const QString& name)
{
    const QString chars = ListInvalidFileNameChars(name);
    if (chars.isEmpty())
        return QString();
    return PickLangTextFmt(QStringLiteral("The character(s) '%s' you have specified in the file name is not "
                                          "permitted\tСимвол(ы) '%s' указанный в имени файла не допустим\t"),
                           {chars});
}

bool ConfirmUnanalyzedScripts(TProjectTreeView* tree, bool wholeScope, IReportQuestions* questions)
{
    bool seenNew = false, seenModified = false;
    for (TProjectTreeItem* n : visibleItems(tree)) {
        const TSQLItem* item = n->Data();
        if (item->IsDeleted() || !item->IsFileType() || !(wholeScope || n->Checked))
            continue;
        const TSQLItemStatus st = GetItemCodeStatus(n);
        seenNew = seenNew || st == isNew;
        seenModified = seenModified || st == isModified;
        if (seenNew && seenModified)
            break;
    }
    if (!seenNew && !seenModified)
        return true;
    QString text;
    if (seenNew && !seenModified)
        text = QStringLiteral(
            "<html><p>Scripts included in the report have the status <b>New</b>.</p><p>The report will not show analysis "
            "information for these scripts because their source code has not been analyzed yet.</p><p>Do you want to "
            "start report generation anyway?</p>\t<html><p>Дерево проекта содержит скрипты со статусом <b>Новый</b>.</p>"
            "<p>Отчет не будет содержать информации об их анализе, т.к. их исходные кода не проанализированы.</p><p>Вы "
            "хотите запустить создание отчета?</p>\t");
    else if (!seenNew)
        text = QStringLiteral(
            "<html><p>Scripts included in the report have the status <b>Modified</b>.</p><p>Their current analysis "
            "information may be not consistent with the source code, and the report may show incorrect analysis "
            "information.</p><p>Do you want to start report generation anyway?</p>\t<html><p>Дерево проекта содержит "
            "скрипты со статусом <b>Модифицирован</b>.</p><p>Текущая информация об их анализе может быть "
            "несоответствующей исходному коду и отчет может отобразить некорректную  информацию.</p><p>Вы хотите "
            "запустить создание отчета?</p>\t");
    else
        text = QStringLiteral(
            "<html><p>Scripts included in the report have the statuses <b>New</b> and <b>Modified</b>.</p><p>The report "
            "will not show analysis information for the scripts with the status <b>New</b> because their source code "
            "has not been analyzed yet.</p><p>The current analysis information of the scripts with the "
            "<b>Modified</b> status may be not consistent with their source code, and the report may show incorrect "
            "analysis information.</p><p>Do you want to start report generation anyway?</p>\t<html><p>Дерево проекта "
            "содержит скрипты со статусом <b>Новый</b> и <b>Модифицирован</b>.</p><p>Отчет не будет содержать "
            "информации об анализе скриптов со статусом <b>Новый</b>, т.к. их исходные коды не проанализированы.<br>"
            "<p>Текущая информация об анализе скриптов со статусом <b>Модифицирован</b> может быть несоответствующей "
            "исходному коду и отчет может отобразить некорректную  информацию.</p><p>Вы хотите запустить создание "
            "отчета?</p>\t");
    return questions && questions->Ask(PickLangText(text), false) == TReportAnswer::Yes;
}

bool RunReportStartChecks(TReportStart& st)
{
    const bool job = st.Context.JobRun;
    auto log = [&](const QString& text, int bits) {
        if (!job)
            return;
        if (st.Log)
            st.Log(text);
        if (st.JobResult)
            *st.JobResult |= bits;
    };
    auto tell = [&](const QString& text, bool error) {
        if (!st.Hidden && st.Questions)
            st.Questions->Tell(text, error);
    };
    auto ask = [&](const QString& text) {
        return st.Hidden || !st.Questions ? TReportAnswer::Yes : st.Questions->Ask(text, false);
    };
    const TReportSettings& s = *st.Settings;
    // a
    if (s.ReportTitle().isEmpty()) {
        const QString text = PickLangText(QStringLiteral("Report name must be specified./Название отчета должно быть указано./"));
        log(text, kJobReportWarning);
        tell(text, true);
        if (!st.Hidden)
            return false;
    }
    // b
    const QString path = GetReportFilePath(s);
    if (QFileInfo(path).completeBaseName().trimmed().isEmpty()) {
        const QString text = PickLangText(QStringLiteral("Output file name must be specified./Имя файла должно быть указано./"));
        log(text, kJobReportError);
        tell(text, false);
        return false;
    }
    // c, d
    const QString filtered = st.FilterOn ? QStringLiteral("Filtered ") : QString();
    bool anyItem = false, anyScript = false;
    for (TProjectTreeItem* n : visibleItems(st.Tree)) {
        anyScript = anyScript || n->Data()->IsFileType();
        anyItem = anyItem || n->Data()->IsFileType() || n->Data()->ItemType() == itFolder;
    }
    if (!anyItem) {
        const QString text = filtered + PickLangText(QStringLiteral("The Project Tree is empty/Дерево Проекта пустое/"));
        log(text, kJobReportError);
        tell(text, true);
        return false;
    }
    if (!anyScript) {
        const QString text =
            filtered + PickLangText(QStringLiteral("Project Tree contains no scripts/Дерево Проекта не содержит скриптов/"));
        log(text, kJobReportWarning);
        tell(text, false);
    }
    // e
    if (!job && !ConfirmUnanalyzedScripts(st.Tree, st.WholeScope, st.Hidden ? nullptr : st.Questions))
        return false;
    // f
    if (QFileInfo::exists(path)) {
        log(PickLangTextFmt(QStringLiteral("File \"%s\" already exists/Файл \"%s\" уже существует/"), {path}),
            kJobReportWarning);
        if (ask(PickLangTextFmt(QStringLiteral("File \"%s\" already exists. Overwrite it?/Файл \"%s\" уже существует. "
                                               "Заменить его?/"),
                                {path})) != TReportAnswer::Yes)
            return false;
    }
    // g
    QString drive;
    if (!driveExists(path, &drive)) {
        log(PickLangTextFmt(QStringLiteral("Disk drive \"%s\" does not exist/Диск \"%s\" не существует/"), {drive}),
            kJobReportWarning);
        if (ask(PickLangTextFmt(QStringLiteral("Disk drive \"%s\" does not exist. Do you want to try to use it?/Диск "
                                               "\"%s\" не существует. Выхотите попытаться использовать его?/"),
                                {drive})) != TReportAnswer::Yes)
            return false;
    }
    // h
    const QFileInfo fi(path);
    const QString folderPath = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('/');
    if (folderPath.size() > 180) {
        const QString text = PickLangText(QStringLiteral(
            "The path of the report, its report name, including any of its report content (folder and file names), "
            "exceeds the limits of 260 characters allowed for report paths. Please rename either the Report Filename or "
            "any part of the path. The default \"Report File Location\" can be defined in the Project Report Assistant "
            "on the General Report Options page./"));
        log(text, kJobReportError);
        tell(text, false);
        return false;
    }
    // i
    if (!job && !s.TemplateCurrentFileName.isEmpty() && st.TemplateChanged && st.TemplateChanged() && st.Questions &&
        !st.Hidden) {
        const TReportAnswer a = st.Questions->Ask(
            PickLangText(QStringLiteral("The loaded template has been changed. Do you want to save changes?/Текущий "
                                        "шаблон был изменён. Вы хотите сохранить изменения?/")),
            true);
        if (a == TReportAnswer::Cancel)
            return false;
        if (a == TReportAnswer::Yes && st.SaveTemplate)
            st.SaveTemplate();
    }
    return true;
}

int RunReportFromSettings(TMySQLTree* project, TProjectTreeView* tree, const TReportSettings& s,
                          const TReportSettingsContext& c, IReportRunHost* host, bool onlySelected, bool* addToHistory)
{
    TObjectOptionsRec& options = ReportOptions();
    const TObjectOptionsRec savedOptions = options;
    GetReportOptions(s, c, options);
    TPreferencesRec& prefs = GlobalPreferencesRec();
    const TPreferencesRec savedPrefs = prefs;
    // The summary pages read their limits from the preferences.
    prefs.SummaryTopComplexPkgsByVgRows = options.SummaryTopComplexPkgsByVgRows;
    prefs.SummaryTopComplexPkgsByMIRows = options.SummaryTopComplexPkgsByMIRows;
    prefs.SummaryTopComplexPkgsByHVolumeRows = options.SummaryTopComplexPkgsByHVolumeRows;
    prefs.SummaryTopComplexPkgsByIntfCmpRows = options.SummaryTopComplexPkgsByIntfCmpRows;
    prefs.SummaryTopAvgMethodComplexityRows = options.SummaryTopAvgMethodComplexityRows;
    prefs.SummaryTopAvgMethodMIRows = options.SummaryTopAvgMethodMIRows;
    prefs.SummaryTopAvgMethodHVolumeRows = options.SummaryTopAvgMethodHVolumeRows;
    prefs.SummaryTopAvgMethodIntfCmpRows = options.SummaryTopAvgMethodIntfCmpRows;
    prefs.SummaryTopViolatedRulesRows = options.SummaryTopViolatedRulesRows;
    prefs.SummaryTopCodeMetricsByMethodRows = options.SummaryTopCodeMetricsByMethodRows;
    prefs.SummaryCodeMetricsByMethodFilter = options.SummaryCodeMetricsByMethodFilter;
    prefs.SummaryTopViolatedRulesFilterGroupID = options.SummaryTopViolatedRulesFilterGroupID;
    prefs.SummaryTopViolatedRulesFilterGroupName = options.SummaryTopViolatedRulesFilterGroupName;
    prefs.SummaryCodeMetricsByMethodGrouping = options.SummaryCodeMetricsByMethodGrouping;
    const bool history = options.AddReportToHistory;
    struct Restore {
        TObjectOptionsRec& o;
        const TObjectOptionsRec& so;
        TPreferencesRec& p;
        const TPreferencesRec& sp;
        ~Restore()
        {
            TPreferencesRec::Assign(p, sp);
            o = so;
        }
    } restore{options, savedOptions, prefs, savedPrefs};
    int bits = 0;
    bool made = false;
    try {
        MakeProjectReport(project, tree, GetReportFilePath(s), host, s.ReportTitle(),
                          project ? project->ProjectDisplayName() : QString(), onlySelected);
        made = !(host && host->IsAborted());
    } catch (const EOutOfFreeDiskSpaceException& e) {
        // A full disk is no success: the job hears of it and no history entry is made.
        if (host) {
            host->LogLine(e.message(), ltError);
            host->LogLine(PickLangTextFmt(QStringLiteral("Generation stopped, the disk is full: %s/Генерация остановлена, "
                                                         "диск заполнен: %s/"),
                                          {TProjectReportGenerator::FormatRunDate(rtl::Now())}),
                          ltError);
        }
        bits = kJobReportError;
    } catch (const std::exception&) {
        bits = kJobReportError;
    }
    if (addToHistory)
        *addToHistory = made && (!c.JobRun || history);
    return bits;
}

QString ReportHistoryFileName() { return withSlash(GetUserDataFolder()) + QStringLiteral("ReportHistory.xml"); }

void AddHistoryEntry(const QString& historyFile, const QString& reportFile, const QString& projectName,
                     const QString& title, const QString& author, const QString& comments)
{
    const QFileInfo fi(reportFile);
    if (!fi.exists())
        return;
    TXMLIni ini(historyFile);
    const QString section = reportFile;
    const qint64 size = (fi.size() & 0xFFFFFFFF) + folderSize(fi.path() + QLatin1Char('/') + fi.completeBaseName());
    const rtl::TDateTime when = rtl::QDateTimeToDateTime(fi.lastModified().toLocalTime());
    QString stamp = QString::number(when, 'g', 15);
    stamp.replace(QLatin1Char('.'), QLatin1Char('~'));
    ini.WriteString(section, QStringLiteral("FileName"), reportFile);
    ini.WriteInteger(section, QStringLiteral("FileSize"), int(size));
    ini.WriteString(section, QStringLiteral("FileDateTime"), stamp);
    ini.WriteInteger(section, QStringLiteral("FileDeleted"), 0);
    ini.WriteString(section, QStringLiteral("ProjectName"), projectName);
    ini.WriteString(section, QStringLiteral("Title"), title);
    ini.WriteString(section, QStringLiteral("Author"), author);
    ini.WriteString(section, QStringLiteral("Comments"), comments);
    ini.WriteInteger(section, QStringLiteral("HideItem"), 0);
    ini.Save();
}

int RunReportJobStep(TCommandScript& job, TMySQLTree& project, const QString& titleSuffix)
{
    TReportSettingsContext c;
    c.JobRun = true;
    c.JobName = job.csName + titleSuffix;
    c.DatabaseOpen = project.AnalysisDatabase() != nullptr;
    TReportSettings s;
    s.ProjectDisplayName = project.ProjectDisplayName();
    const QFileInfo pf(project.FileName());
    SetDefaultOutputLocation(s, c, pf.path() + QLatin1Char('/') + pf.completeBaseName() + QLatin1Char('/'),
                             pf.completeBaseName(), false);
    ResetReportOptionsDefaults();
    // The job's own copy of the report preferences.
    const QString prefs = !job.csPreferencesFile.isEmpty()
                              ? job.csPreferencesFile
                              : withSlash(JobFolderPath(JobIdText(job.csID))) + QStringLiteral("ScrPreferences.ini");
    LoadReportSettings(s, c, false, prefs);

    int result = 0;
    TReportStart st;
    st.Settings = &s;
    st.Context = c;
    st.Hidden = true;
    st.Tree = project.TreeView();
    st.FilterOn = s.FilterUse;
    st.WholeScope = !s.ScopeSelectOnly;
    st.Log = [](const QString& text) { WriteAppLog(nullptr, text, false); };
    st.JobResult = &result;
    // The job reports from the project's own tree: its filter and order are
    // put back when the step ends.
    TReportTreeStateGuard keepTree(project.TreeView());
    ApplyReportTreeFilterAndSort(project, project.TreeView(), s, s.ScopeSelectOnly);
    if (!RunReportStartChecks(st))
        return result;
    // The rationale pages need the review rules; a job without a window
    // loads the user's rules for its run.
    ComPtr<TAnalyzerCRRulesXMLStorage> rules;
    struct Rules {
        TCRCustomRuleDefinitionCollection* before = ReportReviewRules();
        ~Rules() { SetReportReviewRules(before); }
    } keepRules;
    if (!keepRules.before) {
        rules = ComPtr<TAnalyzerCRRulesXMLStorage>(new TAnalyzerCRRulesXMLStorage());
        try {
            rules->LoadFromFile(QString());
            SetReportReviewRules(rules.get());
        } catch (const std::exception& e) {
            WriteAppLog(nullptr, QStringLiteral("Cannot load the code review rules: ") + QString::fromUtf8(e.what()),
                        false);
        }
    }
    QTextStream out(stdout);
    TConsoleReportRunHost host(out);
    bool history = false;
    result |= RunReportFromSettings(&project, project.TreeView(), s, c, &host, s.ScopeSelectOnly, &history);
    if (history)
        AddHistoryEntry(ReportHistoryFileName(), GetReportFilePath(s), project.ProjectDisplayName(), s.ReportTitle(),
                        s.DocAuthorText, s.DocCommentsText);
    return result;
}

void InstallReportJobStep()
{
    static TJobReportStep step;
    JobServices().Report = &step;
}

} // namespace tw
