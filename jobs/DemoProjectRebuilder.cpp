#include "jobs/DemoProjectRebuilder.h"

#include "jobs/AnalysisRunStep.h"
#include "jobs/DemoProject.h"

#include "analysisrun/AnalysisRun.h"

#include "analysis/ProjectAnalyzer.h"
#include "app/DebugLog.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/TarnwellProject.h"
#include "app/ZipArchive.h"
#include "common/LangText.h"
#include "plsql/format/FormatState.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/tree/TreeTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace tw {

namespace {

struct State {
    int pass = 0;
    QString dataFolder;    // with a trailing delimiter
    QString projectFolder; // without one
    QString projectFile;
    QString archivePath;
    QString optionsFolder; // the given folder, with a trailing delimiter
    int removedCodeId = -1;
    bool rebuilding = false;
};

State& state()
{
    static State s;
    return s;
}

const QString kCleanupStatements = QStringLiteral(
    "DELETE FROM TM_CAMetrics;DELETE FROM TM_ProjectAnalysisSnapshots;DELETE FROM TM_ScriptAnalysisSnapshots;"
    "DELETE FROM AnalysisStat;DELETE FROM CR_Alerts;DELETE FROM CR_Booklet;DELETE FROM CR_BookletRules;"
    "DELETE FROM TM_ScriptCodeReview;DELETE FROM TM_ProjectCodeReview;"
    "UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE NAME='TM_CAMetrics';"
    "UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE NAME='TM_ProjectAnalysisSnapshots';"
    "UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE NAME='TM_ScriptAnalysisSnapshots';"
    "UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE NAME='AnalysisStat';");

const QString kRemovedItem = QStringLiteral("POSITION_IM.tps");
const QString kModifiedTrigger = QStringLiteral("SECURE_EMPLOYEES.trg");
const QString kModifiedSpec = QStringLiteral("DBG_DEMO_SPEC.sql");

void LogRebuilder(const QString& text)
{
    const QString line = QStringLiteral("DEMO PROJECT REBUILDER :: ") + text;
    if (auto& sink = TDemoProjectRebuilder::LogSink())
        sink(line);
}

QString fmt(const QString& pattern, const QVariantList& args) { return rtl::Format(pattern, args); }

QString errorText(const std::exception& e)
{
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool deleteEntry(const QFileInfo& fi)
{
    // A link goes itself; what it points to stays.
    if (fi.isSymLink() || !fi.isDir())
        return QFile::remove(fi.absoluteFilePath());
    QDir dir(fi.absoluteFilePath());
    bool ok = true;
    for (const QFileInfo& child : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        ok = deleteEntry(child) && ok;
    return QDir().rmdir(fi.absoluteFilePath()) && ok;
}

bool DeleteDemoProjectFiles()
{
    const State& s = state();
    bool ok = true;
    if (QFileInfo(s.projectFile).exists())
        ok = TDemoProjectRebuilder::ShellDeletePath(s.projectFile);
    if (ok && QFileInfo(s.projectFolder).exists())
        ok = TDemoProjectRebuilder::ShellDeletePath(s.projectFolder);
    if (!ok)
        LogRebuilder(fmt(QStringLiteral("Cannot delete %s"), {s.projectFolder}));
    return ok;
}

bool ExtractDemoArchive()
{
    const State& s = state();
    try {
        std::unique_ptr<TZipArchiveReader> reader = CreateZipArchiveReader();
        reader->OpenFile(s.archivePath);
        // Every entry is checked before the first is written.
        ExtractAllArchiveItems(*reader, s.dataFolder);
        return true;
    } catch (const std::exception& e) {
        LogRebuilder(fmt(QStringLiteral("Distributable archive extracting error: %s"), {errorText(e)}));
        LogRebuilder(fmt(QStringLiteral("Cannot unzip \"%s\" to \"%s\""), {s.archivePath, s.dataFolder}));
        return false;
    }
}

bool CleanDemoWorkFolder(const QString& folder)
{
    const QDir dir(folder);
    bool found = false;
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (sub.fileName().startsWith(QLatin1Char('.')))
            continue;
        found = true;
        TDemoProjectRebuilder::ShellDeletePath(sub.absoluteFilePath());
    }
    TDemoProjectRebuilder::ShellDeletePath(withSlash(folder) + QStringLiteral("*.afx"));
    TDemoProjectRebuilder::ShellDeletePath(withSlash(folder) + QStringLiteral("*.tmp"));
    if (!found)
        LogRebuilder(QStringLiteral("Project file cleanup was not successful"));
    return found;
}

void DeleteRunOptionFiles(const TCommandScript& job)
{
    for (const QString& f : {job.csPreferencesFile, job.csAnalyzeOptionsFile})
        if (!f.isEmpty() && QFileInfo(f).isFile())
            QFile::remove(f);
}

bool WriteEmptyAnalyzerOptions(const QString& file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("<?xml version=\"1.0\"?><options type=\"code_analyzer\"></options>\r\n");
    return out.commit();
}

void PrepareRebuildJob(const QString& folder, const QString& projectFile, TCommandScript& job)
{
    DeleteRunOptionFiles(job);
    const QString options = folder + QStringLiteral("CAO.tmp.xml");
    if (!WriteEmptyAnalyzerOptions(options))
        LogRebuilder(fmt(QStringLiteral("Cannot write %s"), {options}));
    job.csDoit = true;
    job.csProjectType = ptPermanent;
    job.csAnalyzeOptionsFile = options;
    job.csPreferencesFile = folder + QStringLiteral("preferences.tmp");
    job.csProjectFile = projectFile;
    job.csNeedAnalyze = true;
    job.csNeedRefresh = job.csNeedWriteBack = job.csNeedReport = job.csNeedExport = job.csPowerOff = false;
    job.csHideApplication = job.csAutoClose = job.csAutoSave = true;
}

// Items are found by their name as stored (the caption loses the extension
// when extensions are not shown).
TProjectTreeItem* FindItemByCaption(TProjectTreeView& tree, const QString& caption)
{
    for (TProjectTreeItem* n : tree.AllItems())
        if (n->Text == caption || GetProjectItemCaption(n) == caption)
            return n;
    return nullptr;
}

TProjectTreeItem* findOrLog(TProjectTreeView& tree, const QString& caption)
{
    TProjectTreeItem* n = FindItemByCaption(tree, caption);
    if (!n || !n->Data())
        LogRebuilder(fmt(QStringLiteral("Cannot find project %s tree item"), {caption}));
    return n && n->Data() ? n : nullptr;
}

void CountSelectedItems(TProjectTreeView& tree, TCommandScript& job)
{
    int scripts = 0, folders = 0;
    for (TProjectTreeItem* n : tree.AllItems()) {
        const TSQLItem* it = n->Data();
        if (!n->Selected || !it)
            continue;
        if (IsFolderTypeValue(it->ItemType()) || it->ItemType() == itProject)
            ++folders;
        else
            ++scripts;
    }
    job.csSelectItemsCount = scripts;
    job.csSelectFolderCount = folders;
}

void SetPassComplexityLimit(int pass)
{
    CurrentOptions().M_Max_V_G = pass == 1 ? 1 : pass == 2 ? 5 : 10;
}

void SetItemActualVersion(TProjectTreeItem* n, int version)
{
    TScriptVersionHolder& v = n->Data()->VersionHolder();
    if (!v.Loaded())
        v.LoadFromDB();
    if (v.GetVersionIdxByNo(version) < 0)
        LogRebuilder(fmt(QStringLiteral("The item %s has no version %d"), {n->Text, version}));
    v.SetActualVersionNo(version);
}

void SetDemoVersionStates(TProjectTreeView& tree, int pass)
{
    if (pass == 1 || pass == 3)
        for (const char* name : {"DBG_DEMO_BODY.sql", "ET_DEBUG_BODY.sql", "GET_DEPT_NAME.fnc", "Package Body.sql",
                                 "POSITION_IM.tpb"})
            if (TProjectTreeItem* n = findOrLog(tree, QString::fromLatin1(name)))
                SetItemActualVersion(n, pass == 1 ? 1 : 2);
    if (TProjectTreeItem* n = findOrLog(tree, kModifiedTrigger)) {
        SetItemActualVersion(n, pass);
        SetItemCodeStatus(n, isModified, true);
    }
}

void MarkDemoSpecModified(TProjectTreeView& tree)
{
    if (TProjectTreeItem* n = findOrLog(tree, kModifiedSpec)) {
        SetItemCodeStatus(n, isModified, true);
        n->Data()->UpdateItemInProjectDB();
    }
}

// The analysis of a rebuild makes every diagram and runs without the preprocessor.
void configureRebuildAnalysis()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (auto* road = dynamic_cast<TAnalysisRunStep*>(JobServices().Analysis)) {
        auto before = road->AdjustSettings;
        road->AdjustSettings = [before](TAnalysisRunSettings& s) {
            if (before)
                before(s);
            if (!TDemoProjectRebuilder::Rebuilding())
                return;
            for (bool& make : s.Make)
                make = true;
            s.Preprocessor = false;
            s.FormatScript = s.GeneratePseudocode = true;
        };
    } else if (auto* step = dynamic_cast<TProjectAnalyzerStep*>(JobServices().Analysis)) {
        auto before = step->Configure;
        step->Configure = [before](TProjectAnalyzer& pa, TMySQLTree& tree) {
            if (before)
                before(pa, tree);
            if (!TDemoProjectRebuilder::Rebuilding())
                return;
            pa.PreprocOnSetting = false;
            pa.RunFlowcharts = pa.RunCallTrees = pa.RunCRUD = pa.RunCRUD2 = true;
        };
    }
}

} // namespace

std::function<void(const QString&)>& TDemoProjectRebuilder::LogSink()
{
    static std::function<void(const QString&)> sink = [](const QString& line) {
        if (ComPtr<IDebugLog> log = tarnwell::Project::GetDebugLog())
            log->Log(llInfo, line);
    };
    return sink;
}

bool TDemoProjectRebuilder::Rebuilding() { return state().rebuilding; }

int TDemoProjectRebuilder::Pass() { return state().pass; }

bool TDemoProjectRebuilder::CommandLineParamSpecified()
{
    return CommandLineParamSpecified(QCoreApplication::arguments().mid(1));
}

bool TDemoProjectRebuilder::CommandLineParamSpecified(const QStringList& args)
{
    if (args.isEmpty())
        return false;
    QString p = args.first().toUpper();
    p.remove(QLatin1Char(' '));
    return p.startsWith(QLatin1String("REBUILD_DEMO_PROJECT="));
}

bool TDemoProjectRebuilder::ShellDeletePath(const QString& APath)
{
    const QFileInfo fi(APath);
    const QString name = fi.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        const QDir dir(fi.absolutePath());
        bool ok = true;
        for (const QFileInfo& m : dir.entryInfoList({name}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            ok = deleteEntry(m) && ok;
        return ok;
    }
    if (!fi.exists() && !fi.isSymLink())
        return true;
    return deleteEntry(fi);
}

bool TDemoProjectRebuilder::Run(const QString& ADeploymentZipFilePath, TCommandScript& AJob)
{
    State& s = state();
    QString folder = ADeploymentZipFilePath;
    folder.remove(QLatin1Char('"'));
    folder.remove(QLatin1Char('\''));
    folder = withSlash(QDir(folder).absolutePath());
    s = State{};
    s.pass = 1;
    s.dataFolder = withSlash(ProjectLocationFolder);
    s.projectFolder = s.dataFolder + DemoProjectHandler::GetDisplayName();
    s.projectFile = s.projectFolder + QStringLiteral(".tpj");
    s.archivePath = folder + QStringLiteral("DemoProject.zip");
    s.optionsFolder = folder;
    LogRebuilder(fmt(QStringLiteral("Rebuilding %s in %s"), {s.archivePath, s.projectFolder}));
    if (!DeleteDemoProjectFiles())
        return false;
    if (!QFileInfo(s.archivePath).isFile()) {
        LogRebuilder(fmt(QStringLiteral("File %s not found"), {s.archivePath}));
        return false;
    }
    QDir().mkpath(s.dataFolder);
    if (!ExtractDemoArchive())
        return false;
    if (!CleanDemoWorkFolder(s.projectFolder)) {
        LogRebuilder(fmt(QStringLiteral("Cannot cleanup project folder %s"), {s.projectFolder}));
        return false;
    }
    s.rebuilding = true;
    PrepareRebuildJob(folder, s.projectFile, AJob);
    configureRebuildAnalysis();
    return true;
}

void TDemoProjectRebuilder::ApplyPreferences(TPreferencesRec& APreferencesRec)
{
    TPreferencesRec& p = APreferencesRec;
    p.CheckForUpdatesAutomatically = false;
    p.CheckForMessagesAutomatically = false;
    p.FormatScript = true;
    p.GeneratePseudocode = true;
    CurrentOptions().FLOW_DoMake = true;
    rtl::FormatSettings& f = rtl::formatSettings();
    f.shortDateFormat = QStringLiteral("mm/dd/yyyy");
    f.longDateFormat = QStringLiteral("mmm dd, yyyy");
    f.dateSeparator = QLatin1Char('/');
    f.thousandSeparator = QLatin1Char('\'');
    f.shortTimeFormat = QStringLiteral("hh:nn am/pm");
    f.longTimeFormat = QStringLiteral("hh:nn:ss am/pm");
    p.DateFormat.Date = f.shortDateFormat;
    p.DateFormat.Time = f.longTimeFormat;
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (r.OpenKey(kProductRootKey, false) && r.ValueExists(QStringLiteral("Generate Pseudocode")))
        r.WriteBool(QStringLiteral("Generate Pseudocode"), true);
    LogRebuilder(QStringLiteral("Preferences of the rebuild applied"));
}

bool TDemoProjectRebuilder::CleanupProjectDatabase(TAnalysisDatabase& ADB)
{
    if (state().pass >= 2)
        return true;
    try {
        for (const QString& sql : kCleanupStatements.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ADB._DB.ExecSQL(sql);
    } catch (const std::exception& e) {
        LogRebuilder(fmt(QStringLiteral("Database cleanup error: %s"), {errorText(e)}));
        return false;
    }
    LogRebuilder(QStringLiteral("Analysis history and code review results removed"));
    return true;
}

void TDemoProjectRebuilder::SelectScripts(TProjectTreeView& ATree, TAnalysisDatabase& AAnalysisDatabase,
                                          TCommandScript& AJob)
{
    State& s = state();
    LogRebuilder(fmt(QStringLiteral("Pass %d: selecting the scripts"), {s.pass}));
    for (TProjectTreeItem* n : ATree.AllItems())
        n->Selected = true;
    if (ATree.TopCount() > 0)
        ATree.Top(0)->Checked = true;
    s.removedCodeId = -1;
    if (TProjectTreeItem* n = findOrLog(ATree, kRemovedItem)) {
        s.removedCodeId = n->Data()->CodeID();
        AAnalysisDatabase.MarkProjectItemDeleted(s.removedCodeId, true);
        n->Delete();
    }
    if (TProjectTreeItem* bin = FindItemByCaption(ATree, PickLangText(QStringLiteral("Recycle Bin/Корзина/"))))
        bin->Selected = false;
    CountSelectedItems(ATree, AJob);
    SetPassComplexityLimit(s.pass);
    SetDemoVersionStates(ATree, s.pass);
}

void TDemoProjectRebuilder::AfterProjectAnalysis(TProjectTreeView& ATree, TAnalysisDatabase& AAnalysisDatabase)
{
    State& s = state();
    LogRebuilder(fmt(QStringLiteral("Pass %d: analysis done"), {s.pass}));
    MarkDemoSpecModified(ATree);
    try {
        if (s.removedCodeId >= 0) {
            AAnalysisDatabase.MarkProjectItemDeleted(s.removedCodeId, false);
            TASQLite3Query q(AAnalysisDatabase._DB,
                             QStringLiteral("UPDATE FileTree SET PARSER_STATUS = :PARSER_STATUS WHERE rowid = :CODEID"));
            q.ParamText(QStringLiteral("PARSER_STATUS"), MakeItemStatusCode(isNew, true));
            q.ParamInt(QStringLiteral("CODEID"), s.removedCodeId);
            q.ExecSQL();
        }
        if (s.pass == 1 || s.pass == 2) {
            const int days = s.pass == 1 ? 2 : 1;
            for (const char* table : {"TM_ProjectAnalysisSnapshots", "TM_ScriptAnalysisSnapshots"})
                AAnalysisDatabase._DB.ExecSQL(
                    fmt(QStringLiteral("UPDATE %s SET ANALYSIS_DATE = ANALYSIS_DATE - %d WHERE SNAPSHOT_NO = %d"),
                        {QString::fromLatin1(table), days, s.pass}));
        }
    } catch (const std::exception& e) {
        LogRebuilder(fmt(QStringLiteral("Cannot update the analysis results: %s"), {errorText(e)}));
    }
}

bool TDemoProjectRebuilder::BeforeTermination(TCommandScript& AJob)
{
    State& s = state();
    if (AJob.csMySQLTree)
        AJob.csMySQLTree->CloseProject();
    ++s.pass;
    if (s.pass <= 3) {
        LogRebuilder(fmt(QStringLiteral("Pass %d follows"), {s.pass}));
        return false;
    }
    auto failed = [&AJob](const QString& text) {
        LogRebuilder(text);
        AJob.csResult |= kJobStepError;
    };
    const QString backup = s.archivePath + QStringLiteral(".bak");
    if (QFileInfo::exists(backup) && !QFile::remove(backup)) {
        failed(fmt(QStringLiteral("Cannot delete %s"), {backup}));
    } else if (!QFile::rename(s.archivePath, backup)) {
        failed(fmt(QStringLiteral("Cannot rename \"%s\" to \"%s\""), {s.archivePath, backup}));
    } else {
        try {
            std::unique_ptr<TZipArchiveWriter> writer = CreateZipArchiveWriter();
            AddFileToArchive(*writer, s.projectFile, false, QString());
            AddFolderToArchive(*writer, s.projectFolder, QStringLiteral("*"), true, true, s.dataFolder);
            SaveArchive(*writer, s.archivePath, false);
            LogRebuilder(fmt(QStringLiteral("%s written"), {s.archivePath}));
        } catch (const std::exception& e) {
            failed(fmt(QStringLiteral("Zip file creating error error: %s"), {errorText(e)}));
        }
    }
    DeleteRunOptionFiles(AJob);
    s.rebuilding = false;
    return true;
}

// ---- the runner's hooks ------------------------------------------------------------

bool TDemoRebuilderService::Run(const QString& folder, TCommandScript& job)
{
    return TDemoProjectRebuilder::Run(folder, job);
}

void TDemoRebuilderService::ApplyPreferences(TPreferencesRec& prefs) { TDemoProjectRebuilder::ApplyPreferences(prefs); }

bool TDemoRebuilderService::CleanupProjectDatabase(TMySQLTree& tree)
{
    return tree.AnalysisDatabase() && TDemoProjectRebuilder::CleanupProjectDatabase(*tree.AnalysisDatabase());
}

void TDemoRebuilderService::SelectScripts(TCommandScript& job, TMySQLTree& tree)
{
    if (tree.TreeView() && tree.AnalysisDatabase())
        TDemoProjectRebuilder::SelectScripts(*tree.TreeView(), *tree.AnalysisDatabase(), job);
}

void TDemoRebuilderService::AfterProjectAnalysis(TCommandScript&, TMySQLTree& tree)
{
    if (tree.TreeView() && tree.AnalysisDatabase())
        TDemoProjectRebuilder::AfterProjectAnalysis(*tree.TreeView(), *tree.AnalysisDatabase());
}

bool TDemoRebuilderService::BeforeTermination(TCommandScript& job) { return TDemoProjectRebuilder::BeforeTermination(job); }

TDemoRebuilderService& DemoRebuilderService()
{
    static TDemoRebuilderService service;
    return service;
}

} // namespace tw
