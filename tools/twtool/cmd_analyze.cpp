// twtool analyze: creates or opens a project, adds script files and folders,
// analyses every script of the project and prints one line per script with
// its status, then the totals.
#include "tools/twtool/twtool.h"

#include "analysis/InstrumentedCodeGeneration.h"
#include "analysis/ProjectAnalyzer.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/calltree/MutatingTriggers.h"
#include "diagrams/flowchart/FlowchartStack.h"
#include "diagrams/render/DiagramPostProcess.h"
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

tw::TPreferencesRec& prefs()
{
    static tw::TPreferencesRec* p = [] {
        auto* r = new tw::TPreferencesRec();
        tw::TPreferencesRec::Init(*r);
        return r;
    }();
    return *p;
}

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

int cmdAnalyze(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool noFormat = twtool::takeFlag(args, QStringLiteral("--no-format"));
    const bool preprocessor = twtool::takeFlag(args, QStringLiteral("--preprocessor"));
    const bool pseudocode = twtool::takeFlag(args, QStringLiteral("--pseudocode"));
    const bool quiet = twtool::takeFlag(args, QStringLiteral("--quiet"));
    const bool flowcharts = twtool::takeFlag(args, QStringLiteral("--flowcharts"));
    if (args.isEmpty() || !args.first().endsWith(QLatin1String(".tpj"), Qt::CaseInsensitive)) {
        twtool::err() << "usage: twtool analyze [--no-format] [--preprocessor] [--pseudocode] [--flowcharts] [--quiet] "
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
            twtool::err() << "cannot open the project " << projectFile.absoluteFilePath() << "\n";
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
    // Every script of the project takes part.
    for (tw::TProjectTreeItem* n : view->AllItems())
        n->Selected = n->Data() && n->Data()->IsFileType();

    const QString logDir = t->GetProjectLogsFolder();
    QDir().mkpath(logDir);
    const QString logName = logDir + QStringLiteral("/analysis.log");
    QFile log(logName);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        twtool::err() << "cannot write the log " << logName << "\n";
        return 1;
    }
    tw::TProjectAnalyzer pa;
    pa.AnalysisDatabase = t->AnalysisDatabase();
    pa.ProjectTree = view;
    pa.FormattingEnabled = !noFormat;
    pa.GeneratePseudocode = pseudocode;
    pa.PreprocessorSwitch = preprocessor;
    pa.PreprocOffAction = tw::poaSkip;
    pa.HiddenJob = true;
    pa.DebugLog = [&log](tw::TLogLevel, const QString& text) {
        // The log treats its texts as formats; the sink writes them as they read.
        log.write((QString(text).replace(QStringLiteral("%%"), QStringLiteral("%")) + QStringLiteral("\n")).toUtf8());
        log.flush();
    };
    pa.OnMessage = [](const QString& m) { twtool::err() << m << "\n"; };
    // The diagram subsystem's passes over the call graph.
    tw::TAnalysisDatabase* db = t->AnalysisDatabase();
    pa.ScriptAnalyzer().ResolvePackageCalls = [db](tw::TScriptAnalyzer* a) {
        tw::ResolvePackageCallTargets(*db, 0, a->CodeId(), QStringLiteral("<CHECK_IN_PACKAGE>"));
    };
    pa.ResolveSameSchemaCalls = [db](int codeId) {
        tw::ResolvePackageCallTargets(*db, 0, codeId, QStringLiteral("<CHECK_IN_SAME_SCHEMA>"));
    };
    pa.ScriptAnalyzer().DetectMutatingTriggers = [db](tw::TCodeReviewEngine& engine, const QString& guid) {
        const tw::TOptionRec& o = *engine.Options;
        tw::TMutatingTriggerDetector d;
        d.SetAnalysisDatabase(db);
        if (o.CR_CallAnalysisMaxNesting > 0)
            d.SetMaxNestingLevel(o.CR_CallAnalysisMaxNesting);
        if (o.CR_CallAnalysisMaxNodes > 0)
            d.MaxNodes = o.CR_CallAnalysisMaxNodes;
        if (o.CR_CallAnalysisMaxMutations > 0)
            d.FMaxAlertsPerObject = o.CR_CallAnalysisMaxMutations;
        d.AlertRuleGUID = guid;
        d.CreateAlert = [&engine] { return engine.NewAlert(); };
        d.Detect(engine.CodeID);
    };
    if (flowcharts) {
        // Trees build their flowcharts with the diagram subsystem's builder, into the project's folder.
        tw::RegisterFlowchartBuilder();
        pa.ScriptAnalyzer().Options.FLOW_DoMake = true;
        pa.RunFlowcharts = true;
        pa.ScriptAnalyzer().RenumberFlowcharts = [db](tw::TScriptAnalyzer* a) {
            tw::UpdateFlowchartLineNumbers(db->_DB.Handle(), a->FlowchartDir, a->CodeId(),
                                           a->FormattingEnabled ? &a->Output() : nullptr,
                                           a->FormattingEnabled ? nullptr : &a->Checker().TokensCorrespondence);
        };
    }
    QMap<QString, int> totals;
    int scripts = 0;
    pa.OnProgress = [&](tw::TProjectAnalyzer*, tw::TProjectTreeItem* item, tw::TProjectAnalyzer::TProgressEventStatus s,
                        const QString&) {
        if (s != tw::TProjectAnalyzer::esScriptAnalysisFinished || !item || !item->Data())
            return;
        const QString status = tw::CodeStatusText(tw::GetItemCodeStatus(item));
        totals[status] += 1;
        ++scripts;
        if (!quiet) {
            twtool::out() << status << "\t" << item->Data()->ProjectItemPath();
            const QString e = pa.ScriptAnalyzer().LastError();
            if (!e.isEmpty())
                twtool::out() << "\t" << e;
            twtool::out() << "\n";
            twtool::out().flush();
        }
    };
    QElapsedTimer timer;
    timer.start();
    try {
        pa.Analyze();
        t->SetProjectModifiedFlag(true);
        t->Save();
    } catch (const rtl::Exception& e) {
        twtool::err() << "analysis failed: " << e.message() << "\n";
        t->CloseProject();
        return 1;
    } catch (const std::exception& e) {
        twtool::err() << "analysis failed: " << e.what() << "\n";
        t->CloseProject();
        return 1;
    }
    const double secs = timer.elapsed() / 1000.0;
    QStringList parts;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    QStringList severities;
    for (auto it = pa.CRSeverityStatistics().cbegin(); it != pa.CRSeverityStatistics().cend(); ++it)
        severities << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    twtool::out() << "scripts " << scripts << ": " << parts.join(QStringLiteral(", ")) << "\n"
                  << "findings by severity " << (severities.isEmpty() ? QStringLiteral("none") : severities.join(QStringLiteral(", ")))
                  << "\n"
                  << "seconds " << QString::number(secs, 'f', 1) << ", scripts per second "
                  << QString::number(secs > 0 ? scripts / secs : 0.0, 'f', 1) << "\n"
                  << "project " << projectFile.absoluteFilePath() << "\n"
                  << "log " << logName << "\n";
    t->CloseProject();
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
           "[--no-format] [--preprocessor] [--pseudocode] [--quiet] PROJECT.tpj [FILE|FOLDER]...   add the files, "
           "analyse the project's scripts, one status line each, then totals",
           cmdAnalyze);
