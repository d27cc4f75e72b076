// twtool analyze: creates or opens a project, adds script files and folders,
// analyses every script of the project and prints one line per script with
// its status, then the totals.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "analysis/InstrumentedCodeGeneration.h"
#include "analysis/ProjectAnalyzer.h"
#include "analysisrun/AnalysisRun.h"
#include "analysisrun/CallGraphServices.h"
#include "app/DataFile.h"
#include "common/ReportPieces.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/calltree/MutatingTriggers.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "diagrams/flowchart/FlowchartStack.h"
#include "diagrams/render/DiagramPostProcess.h"
#include "diagrams/render/Plotoperator.h"
#include "plsql/tree/OptionRec.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <memory>

namespace {

using twtool::prefs;

bool isScriptFile(const QFileInfo& f)
{
    static const QStringList ext = {"sql", "pks", "pkb", "pkg", "pck", "pls", "plb", "prc", "fnc", "fun", "trg",
                                    "typ", "tps", "tpb", "tab", "vw",  "spc", "bdy", "ddl"};
    return f.isFile() && ext.contains(f.suffix().toLower());
}

tw::TProjectTreeItem* childNamed(tw::TProjectTreeItem* parent, const QString& caption)
{
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Child(i)->Text == caption)
            return parent->Child(i);
    return nullptr;
}

tw::TProjectTreeItem* addItem(tw::TMySQLTree& t, tw::TProjectTreeItem* parent, const QString& caption,
                              tw::TSQLItemType type)
{
    tw::TProjectTreeItem* node = parent->AddChild(caption);
    auto* item = new tw::TSQLItem(node, &t, type);
    tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    return node;
}

// A script item for the file under the parent, made once: an item of that
// caption and origin is imported again instead.
void addScript(tw::TMySQLTree& t, tw::TProjectTreeItem* parent, const QFileInfo& f)
{
    tw::TProjectTreeItem* node = childNamed(parent, f.fileName());
    if (!node || !node->Data() || node->Data()->ItemType() != tw::itSQLFile)
        node = addItem(t, parent, f.fileName(), tw::itSQLFile);
    tw::TSQLItem* item = node->Data();
    item->ImportText(f.absoluteFilePath(), true);
    item->SetOriginPath(f.absoluteFilePath());
}

void addFolder(tw::TMySQLTree& t, tw::TProjectTreeItem* parent, const QDir& dir)
{
    tw::TProjectTreeItem* node = childNamed(parent, dir.dirName());
    if (!node || !node->Data() || node->Data()->ItemType() != tw::itFolder)
        node = addItem(t, parent, dir.dirName(), tw::itFolder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isDir())
            addFolder(t, node, QDir(e.absoluteFilePath()));
        else if (isScriptFile(e))
            addScript(t, node, e);
    }
}

// The headless view of twtool: one status line per analysed script.
class TToolRunView : public tw::THeadlessRunView {
public:
    bool Quiet = false;
    tw::TProjectAnalyzer* Analyzer = nullptr;
    QMap<QString, int> Totals;
    int Scripts = 0;

    void ScriptFinished(tw::TProjectTreeItem* item) override
    {
        if (!item || !item->Data())
            return;
        const QString status = tw::CodeStatusText(tw::GetItemCodeStatus(item));
        Totals[status] += 1;
        ++Scripts;
        if (Quiet)
            return;
        twtool::out() << status << "\t" << item->Data()->ProjectItemPath();
        const QString e = Analyzer ? Analyzer->ScriptAnalyzer().LastError() : QString();
        if (!e.isEmpty())
            twtool::out() << "\t" << e;
        twtool::out() << "\n";
        twtool::out().flush();
    }
};

// "crud", "crud2", "flowcharts" or "calltrees"; -1 for anything else.
int diagramKindOf(const QString& name)
{
    static const QStringList names = {"crud", "crud2", "flowcharts", "calltrees"};
    return int(names.indexOf(name.toLower()));
}

int imageFormatOf(const QString& name)
{
    static const QStringList names = {"gif", "jpeg", "png", "svg"};
    return int(names.indexOf(name.toLower()));
}

// Installs the diagram subsystem's services on the run's analyzer.
void configureAnalyzer(tw::TProjectAnalyzer& pa, tw::TAnalysisDatabase* db)
{
    tw::InstallCallGraphServices(pa, db);
    if (pa.ScriptAnalyzer().Options.FLOW_DoMake) {
        // Trees build their flowcharts with the diagram subsystem's builder, into the project's folder.
        tw::RegisterFlowchartBuilder();
        pa.ScriptAnalyzer().RenumberFlowcharts = [db](tw::TScriptAnalyzer* a) {
            tw::UpdateFlowchartLineNumbers(db->_DB.Handle(), a->FlowchartDir, a->CodeId(),
                                           a->FormattingEnabled ? &a->Output() : nullptr,
                                           a->FormattingEnabled ? nullptr : &a->Checker().TokensCorrespondence);
        };
    }
}

int cmdAnalyze(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool noFormat = twtool::takeFlag(args, QStringLiteral("--no-format"));
    const bool preprocessor = twtool::takeFlag(args, QStringLiteral("--preprocessor"));
    const bool pseudocode = twtool::takeFlag(args, QStringLiteral("--pseudocode"));
    const bool quiet = twtool::takeFlag(args, QStringLiteral("--quiet"));
    const bool keepDot = twtool::takeFlag(args, QStringLiteral("--keep-dot-files"));
    const bool keepLocal = twtool::takeFlag(args, QStringLiteral("--keep-local-settings"));
    tw::TAnalysisRunSettings settings;
    settings.Make[tw::dkCRUD1] = twtool::takeFlag(args, QStringLiteral("--crud"));
    settings.Make[tw::dkCRUD2] = twtool::takeFlag(args, QStringLiteral("--crud2"));
    settings.Make[tw::dkFlowchart] = twtool::takeFlag(args, QStringLiteral("--flowcharts"));
    settings.Make[tw::dkCallTree] = twtool::takeFlag(args, QStringLiteral("--calltrees"));
    QString agent;
    QString format;
    QStringList only;
    for (;;) {
        const int i = int(args.indexOf(QStringLiteral("--validate")));
        if (i < 0)
            break;
        const QString v = args.value(i + 1);
        args.remove(i, qMin(2, int(args.size()) - i));
        const int eq = int(v.indexOf(QLatin1Char('=')));
        const int kind = diagramKindOf(v.left(eq));
        const QString how = v.mid(eq + 1);
        if (eq < 0 || kind < 0 || (how != QLatin1String("mark") && how != QLatin1String("remove"))) {
            twtool::err() << "--validate takes KIND=mark|remove, KIND one of crud, crud2, flowcharts, calltrees\n";
            return 2;
        }
        settings.Validate[kind] = how == QLatin1String("mark") ? tw::dvValidateAndMark : tw::dvValidateAndRemove;
    }
    for (;;) {
        const int i = int(args.indexOf(QStringLiteral("--only")));
        if (i < 0 || i + 1 >= args.size())
            break;
        only << args.value(i + 1);
        args.remove(i, 2);
    }
    agent = twtool::takeOption(args, QStringLiteral("--agent"));
    format = twtool::takeOption(args, QStringLiteral("--format"));
    if (args.isEmpty() || !args.first().endsWith(QLatin1String(".tpj"), Qt::CaseInsensitive) ||
        (!format.isEmpty() && imageFormatOf(format) < 0)) {
        twtool::err() << "usage: twtool analyze [--no-format] [--preprocessor] [--pseudocode] [--quiet] [--crud] "
                         "[--crud2] [--flowcharts] [--calltrees] [--validate KIND=mark|remove]... [--agent DIR] "
                         "[--format gif|jpeg|png|svg] [--keep-dot-files] [--keep-local-settings] [--only PATH]... "
                         "PROJECT.tpj [FILE|FOLDER]...\n";
        return 2;
    }
    const QFileInfo projectFile(args.takeFirst());
    tw::CommandLineJobState().Active = true;
    tw::CommandLineJobState().Silent = true;
    QDir().mkpath(projectFile.absolutePath());
    auto t = std::make_unique<tw::TMySQLTree>(projectFile.absolutePath(), &prefs());
    try {
        const bool ok = projectFile.exists() ? t->Open(projectFile.absoluteFilePath())
                                             : t->CreateNew(projectFile.absoluteFilePath());
        if (!ok) {
            twtool::err() << "cannot open the project " << projectFile.absoluteFilePath();
            if (!t->LastOpenError().isEmpty())
                twtool::err() << ": " << t->LastOpenError();
            twtool::err() << "\n";
            return 1;
        }
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    tw::TProjectTreeView* view = t->TreeView();
    tw::TProjectTreeItem* root = view && view->TopCount() ? view->Top(0) : nullptr;
    if (!root) {
        twtool::err() << "the project has no root item\n";
        return 1;
    }
    for (const QString& a : std::as_const(args)) {
        const QFileInfo f(a);
        if (f.isDir())
            addFolder(*t, root, QDir(f.absoluteFilePath()));
        else if (f.isFile())
            addScript(*t, root, f);
        else {
            twtool::err() << "no such file or folder: " << a << "\n";
            return 1;
        }
    }
    // Every script of the project takes part, or only the named ones (then the root stays unchecked).
    QStringList onlyPaths;
    for (const QString& o : std::as_const(only))
        onlyPaths << QFileInfo(o).absoluteFilePath();
    int picked = 0;
    for (tw::TProjectTreeItem* n : view->AllItems()) {
        tw::TSQLItem* it = n->Data();
        const bool script = it && it->IsFileType();
        n->Selected = script && (only.isEmpty() || onlyPaths.contains(QFileInfo(it->OriginPath()).absoluteFilePath()) ||
                                 only.contains(it->ProjectItemPath()));
        picked += n->Selected ? 1 : 0;
    }
    root->Checked = only.isEmpty();
    if (!only.isEmpty() && picked == 0) {
        twtool::err() << "--only names no script of the project\n";
        return 1;
    }
    twtool::useProgramDataFile();
    if (!agent.isEmpty())
        tw::InitializeSharedPlotoperator(QFileInfo(agent).absoluteFilePath());
    tw::InstallFlowchartRestyleHook();

    settings.KeepDOTFiles = keepDot;
    settings.KeepLocalDiagramSettings = keepLocal;
    settings.FormatScript = !noFormat;
    settings.GeneratePseudocode = pseudocode;
    settings.Preprocessor = preprocessor;
    settings.PreprocOffAction = tw::poaSkip;
    settings.Log = tw::TAnalysisLogSettings::FromRegistry();
    settings.Options = std::make_shared<tw::TOptionRec>(tw::ProfileDefaultOptionRec());
    if (!format.isEmpty())
        settings.Options->DIAGRAM_Output = imageFormatOf(format);

    tw::TPAOptions options;
    options.SQLTree = t.get();
    options.AutoRun = true;
    TToolRunView runView;
    runView.Quiet = quiet;
    tw::TAnalysisRun run(options, &runView, settings);
    run.Unattended = true;
    run.SaveEachScript = true;
    run.Hidden = true;
    tw::TAnalysisDatabase* db = t->AnalysisDatabase();
    run.ConfigureAnalyzer = [&runView, db](tw::TProjectAnalyzer& pa) {
        runView.Analyzer = &pa;
        configureAnalyzer(pa, db);
    };
    QElapsedTimer timer;
    timer.start();
    try {
        run.Execute();
        if (!run.Failure().isEmpty()) {
            // What was committed script by script stays; the rest is not saved.
            twtool::err() << "analysis failed: " << run.Failure() << "\n";
            t->CloseProject();
            return 1;
        }
        t->SetProjectModifiedFlag(true);
        t->Save();
    } catch (const std::exception& e) {
        twtool::err() << "analysis failed: " << e.what() << "\n";
        t->CloseProject();
        return 1;
    }
    const double secs = timer.elapsed() / 1000.0;
    QStringList parts;
    for (auto it = runView.Totals.cbegin(); it != runView.Totals.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    QStringList severities;
    for (auto it = run.SeverityStatistics().cbegin(); it != run.SeverityStatistics().cend(); ++it)
        severities << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    const int diagrams = run.CRUD1Count() + run.CRUD2Count() + run.FlowchartCount() + run.CallTreeCount();
    const QString logName = run.LogFileName();
    twtool::out() << "scripts " << runView.Scripts << ": " << parts.join(QStringLiteral(", ")) << "\n"
                  << "findings by severity " << (severities.isEmpty() ? QStringLiteral("none") : severities.join(QStringLiteral(", ")))
                  << "\n"
                  << "steps " << run.TotalSteps() << ": crud1 " << run.CRUD1Count() << ", crud2 " << run.CRUD2Count()
                  << ", flowcharts " << run.FlowchartCount() << ", call trees " << run.CallTreeCount() << "\n"
                  << "seconds " << QString::number(secs, 'f', 1) << ", scripts per second "
                  << QString::number(secs > 0 ? runView.Scripts / secs : 0.0, 'f', 1) << "\n"
                  << "diagrams " << diagrams << ", diagrams per second "
                  << QString::number(secs > 0 ? diagrams / secs : 0.0, 'f', 1) << "\n"
                  << "project " << projectFile.absoluteFilePath() << "\n"
                  << "log " << logName << "\n"
                  << "run log " << logName << "\n";
    t->CloseProject();
    if (run.Broken())
        return 1;
    return 0;
}

// twtool instrument [--define] [--preprocessor] FILE: the script with every trace switched on.
int cmdInstrument(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool define = twtool::takeFlag(args, QStringLiteral("--define"));
    const bool preprocessor = twtool::takeFlag(args, QStringLiteral("--preprocessor"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool instrument [--define] [--preprocessor] FILE|-\n";
        return 2;
    }
    rtl::StringList source;
    try {
        source.setText(twtool::readInput(args.first()));
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    QString error;
    if (!tw::RegisterAllTraces(source, &error)) {
        twtool::err() << "error: " << error << "\n";
        return 1;
    }
    const tw::TInstrumentedCodeResult r = tw::GenerateInstrumentedCode(source, define, preprocessor);
    if (!r.Ok) {
        twtool::err() << "error: " << r.Error << "\n";
        return 1;
    }
    for (int i = 0; i < r.Lines.count(); ++i)
        twtool::out() << r.Lines[i] << "\n";
    return 0;
}

} // namespace

TW_COMMAND("instrument", "[--define] [--preprocessor] FILE   the script's instrumented code with every trace on",
           cmdInstrument);
TW_COMMAND("analyze",
           "[--no-format] [--preprocessor] [--pseudocode] [--quiet] [--crud] [--crud2] [--flowcharts] [--calltrees] "
           "[--validate KIND=mark|remove]... [--agent DIR] [--format F] [--only PATH]... PROJECT.tpj [FILE|FOLDER]...   "
           "add the files, run the analysis of the project's scripts (or the named ones) with its diagram passes, one "
           "status line each, then totals",
           cmdAnalyze);
