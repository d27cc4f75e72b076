// twtool bulk-export: the export wizard's run on a project, its settings from
// a "key=value" file, its questions answered from a list.
#include "tools/twtool/twtool.h"

#if defined(HAVE_TW_DIAGRAMS_EXPORT)
#include "analysis/Preprocessor.h"
#include "common/AppHooks.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/export/BulkExport.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "diagrams/render/Plotoperator.h"
#include "plsql/format/FormatState.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "tools/twtool/shared_helpers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

namespace {

// Prints every box; overwrite questions take the next listed answer.
struct Presenter : tw::IMessagePresenter {
    QStringList answers;
    int present(tw::MessageBoxRequest& r) override
    {
        twtool::out() << "message: " << QString(r.text).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        if ((r.buttons & tw::btnSet(tw::mbYesToAll)) || (r.buttons & tw::btnSet(tw::mbYes))) {
            const QString a = answers.isEmpty() ? QStringLiteral("yes") : answers.takeFirst();
            static const QHash<QString, int> codes = {{"yes", tw::mrYes},      {"no", tw::mrNo},
                                                      {"all", tw::mrYesToAll}, {"none", tw::mrNoToAll},
                                                      {"cancel", tw::mrCancel}};
            return codes.value(a, tw::mrNo);
        }
        return tw::HeadlessMessagePresenter::safeResult(r);
    }
};

bool flag(const QString& v)
{
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           v.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
}

tw::TBulkExportNode* findNode(tw::TBulkExportItemTree& tree, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto walk = [&](tw::TBulkExportNode* start, int from) -> tw::TBulkExportNode* {
        tw::TBulkExportNode* n = start;
        for (int i = from; i < parts.size(); ++i) {
            tw::TBulkExportNode* next = nullptr;
            const int count = n ? n->Count() : tree.TopCount();
            for (int c = 0; c < count && !next; ++c) {
                tw::TBulkExportNode* x = n ? n->Child(c) : tree.Top(c);
                if (x->Text.compare(parts.at(i), Qt::CaseInsensitive) == 0)
                    next = x;
                if (!next && x->ForceButtons) {
                    tree.ExpandNode(x);
                }
            }
            if (!next)
                return nullptr;
            n = next;
            if (i + 1 < parts.size())
                tree.ExpandNode(n);
        }
        return n;
    };
    if (tw::TBulkExportNode* n = walk(nullptr, 0))
        return n;
    // Script modes: paths below the project node.
    return tree.TopCount() ? walk(tree.Top(0), 0) : nullptr;
}

const char* const kUsage =
    "[--time] SETTINGS PROJECT.tpj   (SETTINGS: key=value lines: mode=scripts|pseudocode|flowcharts|"
    "calltrees, target, archive, keep-structure, project-folder, encoding=0..3, bom, unix, prefix, suffix, "
    "extension (empty: keep), preprocess, var=NAME=VALUE, format=0..5, html-page, agent=DIR, answers=yes,no,all,"
    "none,cancel, check=PATH|*)";

int cmdBulkExport(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool time = twtool::takeFlag(args, QStringLiteral("--time"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool bulk-export " << kUsage << "\n";
        return 2;
    }
    QString text;
    try {
        text = twtool::readInput(args[0]);
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    tw::TBulkExportSettings s;
    tw::BulkExportMode mode = tw::BulkExportMode::Project;
    QStringList checks, vars;
    Presenter presenter;
    QString agent;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        const QString key = eq < 0 ? line : line.left(eq).trimmed();
        const QString v = eq < 0 ? QString() : line.mid(eq + 1);
        if (key == QLatin1String("mode")) {
            static const QHash<QString, tw::BulkExportMode> modes = {{"flowcharts", tw::BulkExportMode::Flowcharts},
                                                                     {"calltrees", tw::BulkExportMode::CallTrees},
                                                                     {"scripts", tw::BulkExportMode::Project},
                                                                     {"pseudocode", tw::BulkExportMode::Pseudocode}};
            if (!modes.contains(v)) {
                twtool::err() << "unknown mode: " << v << "\n";
                return 2;
            }
            mode = modes.value(v);
        } else if (key == QLatin1String("target")) {
            s.TargetFolder = v.isEmpty() ? QString() : QFileInfo(v).absoluteFilePath();
        } else if (key == QLatin1String("archive")) {
            s.AsFiles = false;
            s.ArchiveFileName = v;
        } else if (key == QLatin1String("keep-structure")) {
            s.ScriptKeepStructure = s.DiagramTreeStructure = flag(v);
        } else if (key == QLatin1String("project-folder")) {
            s.ScriptCreateFolder = s.DiagramProjectFolder = flag(v);
        } else if (key == QLatin1String("encoding")) {
            s.Encoding = v.toInt();
        } else if (key == QLatin1String("bom")) {
            s.WriteBOM = flag(v);
        } else if (key == QLatin1String("unix")) {
            s.UnixLineBreaks = flag(v);
        } else if (key == QLatin1String("prefix")) {
            s.AddPrefix = true;
            s.Prefix = v;
        } else if (key == QLatin1String("suffix")) {
            s.AddSuffix = true;
            s.Suffix = v;
        } else if (key == QLatin1String("extension")) {
            s.KeepExtension = v.isEmpty();
            s.Extension = v;
        } else if (key == QLatin1String("preprocess")) {
            s.Preprocess = flag(v);
        } else if (key == QLatin1String("var")) {
            vars << v;
        } else if (key == QLatin1String("format")) {
            s.DiagramFormat = v.toInt();
        } else if (key == QLatin1String("html-page")) {
            s.MakePage = flag(v);
        } else if (key == QLatin1String("answers")) {
            presenter.answers = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (key == QLatin1String("check")) {
            checks << v;
        } else if (key == QLatin1String("agent")) {
            agent = v;
        } else {
            twtool::err() << "unknown setting: " << key << "\n";
            return 2;
        }
    }
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    auto t = twtool::openProject(args[1]);
    if (!t)
        return 1;
    if (!agent.isEmpty())
        tw::InitializeSharedPlotoperator(QFileInfo(agent).absoluteFilePath());
    tw::InstallFlowchartRestyleHook();
    tw::InstallCallTreeServices();

    tw::TBulkExportItemTree tree(mode);
    if (tw::IsDiagramExportMode(mode))
        tree.FillDiagramTree(t.get());
    else
        tree.PopulateFromProjectTree(t->TreeView(), false);
    for (const QString& c : std::as_const(checks)) {
        if (c == QLatin1String("*")) {
            tree.SetRootChecks(true);
            continue;
        }
        tw::TBulkExportNode* n = findNode(tree, c);
        if (!n) {
            twtool::err() << "no such item: " << c << "\n";
            return 1;
        }
        tree.SetChecked(n, true);
    }
    tw::setMessagePresenter(&presenter);
    tw::TBulkExportRun run(tree, t.get());
    run.Settings = s;
    run.AskVariables = [&vars](const QString&, tw::TVarTable& table) {
        for (const QString& v : std::as_const(vars)) {
            const int eq = int(v.indexOf(QLatin1Char('=')));
            const QString name = (eq < 0 ? v : v.left(eq)).trimmed().toUpper();
            const int i = table.IndexOfVar(name);
            if (i >= 0)
                table.Def(i)->Value = eq < 0 ? QString() : v.mid(eq + 1).trimmed();
        }
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    int rc = 0;
    try {
        if (!run.ExportActionExecute())
            rc = 1;
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        rc = 1;
    }
    const qint64 ms = timer.elapsed();
    tw::setMessagePresenter(nullptr);
    for (const QString& f : run.ExportedFileList())
        twtool::out() << "exported: " << f << "\n";
    if (time)
        twtool::err() << "items: " << run.ExportedCount() << " in " << ms << " ms ("
                      << (ms > 0 ? run.ExportedCount() * 1000.0 / ms : 0.0) << " per second)\n";
    return rc;
}

} // namespace

TW_COMMAND("bulk-export", kUsage, cmdBulkExport);
#endif
