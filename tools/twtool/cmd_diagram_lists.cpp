// twtool diagram-list, diagram-page, svg-json, legend-page: the diagram object
// lists of a project, the pages of several diagrams, the node description of
// an SVG diagram and the parser status legend page.
#include "tools/twtool/twtool.h"

#if defined(HAVE_TW_DIAGRAMS) && defined(HAVE_TW_PROJECT)
#include "app/ProgramSettings.h"
#include "common/ReportPieces.h"
#include "diagrams/lists/DiagramListPages.h"
#include "diagrams/lists/DiagramRows.h"
#include "diagrams/lists/ParserStatusLegend.h"
#include "diagrams/lists/SvgPostProcess.h"
#include "plsql/format/FormatState.h"
#include "platform/files/TextFiles.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "tools/twtool/shared_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

void printRows(const tw::TDiagramRow* parent, const tw::TDiagramRowTree& tree, int depth)
{
    const int n = parent ? parent->Count() : tree.TopCount();
    for (int i = 0; i < n; ++i) {
        const tw::TDiagramRow* r = parent ? parent->Child(i) : tree.Top(i);
        twtool::out() << QString(depth * 2, QLatin1Char(' ')) << r->Kind << '\t' << r->Caption << '\t'
                      << r->Columns.join(QLatin1Char('\t')) << '\n';
        printRows(r, tree, depth + 1);
    }
}

// Focuses the script (tree path or code id) in the project tree; false when there is none.
bool focusScript(tw::TMySQLTree& t, const QString& script)
{
    bool isNumber = false;
    const int codeId = script.toInt(&isNumber);
    for (tw::TProjectTreeItem* n : t.TreeView()->AllItems()) {
        const bool match = isNumber ? (n->Data() && n->Data()->CodeID() == codeId) : n == twtool::findPath(t, script);
        if (match && n->Data()) {
            t.TreeView()->Focused = n;
            return true;
        }
    }
    return false;
}

void useDataFile(const QString& data)
{
    if (data.isEmpty())
        twtool::useProgramDataFile();
    else {
        tw::setDataFileOpener(nullptr);
        tw::setDataFileName(data);
    }
}

int cmdDiagramList(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString script = twtool::takeOption(args, QStringLiteral("--script"));
    const bool tables = twtool::takeFlag(args, QStringLiteral("--tables"));
    const bool time = twtool::takeFlag(args, QStringLiteral("--time"));
    if (args.size() != 2 || (args[0] != QLatin1String("flowcharts") && args[0] != QLatin1String("calltrees"))) {
        twtool::err() << "usage: twtool diagram-list flowcharts|calltrees [--script PATH|CODEID] [--tables] [--time] "
                         "PROJECT\n";
        return 2;
    }
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    auto t = twtool::openProject(args[1]);
    if (!t)
        return 1;
    if (!script.isEmpty() && !focusScript(*t, script)) {
        twtool::err() << "no such script: " << script << "\n";
        return 1;
    }
    tw::TDiagramRowTree tree;
    QElapsedTimer timer;
    timer.start();
    try {
        if (args[0] == QLatin1String("flowcharts")) {
            const int codeId = t->TreeView()->Focused && !script.isEmpty() ? t->TreeView()->Focused->Data()->CodeID() : 0;
            tw::FillFlowchartObjectList(t->AnalysisDatabase(), tree, nullptr, codeId, 0, t->TreeView());
        } else {
            tw::FillCallTreeObjectList(t.get(), tree, script.isEmpty(), tables);
        }
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        return 1;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    printRows(nullptr, tree, 0);
    if (time)
        twtool::err() << "fill: " << ms << " ms\n";
    return 0;
}

int cmdDiagramPage(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool legend = twtool::takeFlag(args, QStringLiteral("--legend"));
    const bool title = twtool::takeFlag(args, QStringLiteral("--title"));
    const bool time = twtool::takeFlag(args, QStringLiteral("--time"));
    const QString data = twtool::takeOption(args, QStringLiteral("--data"));
    tw::TDiagramPageOptions opts;
    opts.NoLinkTemplate = twtool::takeFlag(args, QStringLiteral("--no-link-template"));
    opts.NoFooter = twtool::takeFlag(args, QStringLiteral("--no-footer"));
    opts.NoSyncAll = twtool::takeFlag(args, QStringLiteral("--no-sync-all"));
    const QStringList keyArgs = twtool::takeOptions(args, QStringLiteral("--link"));
    if (args.size() != 5 || (args[0] != QLatin1String("flowcharts") && args[0] != QLatin1String("calltrees"))) {
        twtool::err() << "usage: twtool diagram-page flowcharts|calltrees [--legend] [--title] [--no-link-template] "
                         "[--no-footer] [--no-sync-all] [--link CODEID=KEY]... [--data FILE|FOLDER] [--time] PROJECT "
                         "CODEID OUTPUT STEM\n";
        return 2;
    }
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    useDataFile(data);
    auto t = twtool::openProject(args[1]);
    if (!t)
        return 1;
    tw::TSQLItem* item = t->IndexOf(args[2].toInt(), false);
    if (!item) {
        twtool::err() << "no script with code id " << args[2] << "\n";
        return 1;
    }
    tw::TDiagramLinkKeys keys;
    for (const QString& k : keyArgs)
        keys.insert(k.section(QLatin1Char('='), 0, 0).toInt(), k.section(QLatin1Char('='), 1));
    const QString out = QDir(args[3]).absolutePath();
    QDir().mkpath(out);
    const bool flowcharts = args[0] == QLatin1String("flowcharts");
    (flowcharts ? tw::FlowchartPageOptions() : tw::CallTreePageOptions()) = opts;
    rtl::StringList page;
    QElapsedTimer timer;
    timer.start();
    int count = 0;
    try {
        count = flowcharts ? tw::WriteFlowchartPageOfItem(page, item, out, args[4], legend, title,
                                                          keys.isEmpty() ? nullptr : &keys)
                           : tw::WriteCallTreePageOfItem(page, item, out, args[4], legend, title,
                                                         keys.isEmpty() ? nullptr : &keys);
        tw::SaveStringsChecked(page, QDir(out).filePath(flowcharts ? QStringLiteral("FlowChart.html")
                                                                   : QStringLiteral("CallTree.html")));
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        return 1;
    }
    if (time)
        twtool::err() << "page: " << timer.nsecsElapsed() / 1e6 << " ms\n";
    twtool::out() << count << "\n";
    return 0;
}

int cmdSvgJson(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool svg-json FILE|-\n";
        return 2;
    }
    rtl::StringList lines;
    try {
        lines.setText(twtool::readInput(args[0]));
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    twtool::out() << tw::BuildSvgObjectsJson(lines) << "\n";
    return 0;
}

int cmdLegendPage(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString data = twtool::takeOption(args, QStringLiteral("--data"));
    const QString folder = twtool::takeOption(args, QStringLiteral("--folder"));
    bool ok = false;
    const int arrow = args.size() == 3 ? args[2].toInt(&ok) : 0;
    if (!ok) {
        twtool::err() << "usage: twtool legend-page [--data FILE|FOLDER] [--folder TMP] FILE TEXT ARROW\n";
        return 2;
    }
    useDataFile(data);
    if (!folder.isEmpty())
        tw::TmpFolder = folder;
    try {
        twtool::out() << tw::MakeParserStatusLegendPage(args[0], args[1], arrow) << "\n";
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

TW_COMMAND("diagram-list",
           "flowcharts|calltrees [--script PATH|CODEID] [--tables] [--time] PROJECT   the rows of a diagram object "
           "list: kind, caption and the column texts, indented by level",
           cmdDiagramList);
TW_COMMAND("diagram-page",
           "flowcharts|calltrees [--legend] [--title] [--no-link-template] [--no-footer] [--no-sync-all] "
           "[--link CODEID=KEY]... [--data F] [--time] PROJECT CODEID OUTPUT STEM   the page of a script's diagrams "
           "with its images and list file; prints the number of diagrams",
           cmdDiagramPage);
TW_COMMAND("svg-json", "FILE|-   the nodes and arrows of an SVG diagram as JSON", cmdSvgJson);
TW_COMMAND("legend-page", "[--data F] [--folder TMP] FILE TEXT ARROW   writes the parser status legend page",
           cmdLegendPage);

#endif
