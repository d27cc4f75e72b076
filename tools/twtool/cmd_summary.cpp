// summary figures: the figures of a project selection as the dashboard's
// worker computes them; summary lists: the rows of one ranked-list widget,
// one block per render call; summary short-number: the short form of a count.
#include "twtool.h"
#include "shared_helpers.h"

#include "common/ShortNumber.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "summary/SummaryEngine.h"
#include "summary/SummaryRegistry.h"

#include <QElapsedTimer>
#include <optional>

int summaryContentCommand(const QString& sub, const QStringList& args);
int summaryExportCommand(const QString& sub, const QStringList& args);

namespace {

int cmdSummaryLists(QStringList args);

int cmdSummary(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString usage = QStringLiteral(
        "usage: twtool summary figures PROJECT.tpj [--select PATH]... [--option Name=Value]...\n"
        "       twtool summary lists PROJECT.tpj WIDGET [--select PATH]... [--max N] [--sort TEXT] [--filter N]\n"
        "                            [--filter-value TEXT] [--grouping N] [--option Name=Value]... [--time]\n"
        "       twtool summary short-number N\n"
        "       twtool summary render PROJECT.tpj WIDGET [--select PATH]...\n"
        "       twtool summary trend DATE,HIGH,FLAGGED,DEBT,PARSER...\n"
        "       twtool summary legends DIR\n"
        "       twtool summary format-percent PART TOTAL COLOR\n"
        "       twtool summary export PROJECT.tpj OUT (--csv|--html|--xml) WIDGET... [--select PATH]... [--job]\n"
        "       twtool summary xlsx PROJECT.tpj OUT.xlsx [WIDGET...] [--select PATH]...\n"
        "       twtool summary sheet-names TITLE...\n");
    if (args.isEmpty()) {
        twtool::err() << usage;
        return 2;
    }
    const QString sub = args.takeFirst();
    if (sub == QLatin1String("short-number")) {
        bool ok = false;
        const int n = args.size() == 1 ? args[0].toInt(&ok) : 0;
        if (!ok) {
            twtool::err() << usage;
            return 2;
        }
        twtool::out() << tw::GetShortNumber(n) << "\n";
        return 0;
    }
    if (sub == QLatin1String("lists"))
        return cmdSummaryLists(args);
    if (const int rc = summaryContentCommand(sub, args); rc >= 0)
        return rc;
    if (const int rc = summaryExportCommand(sub, args); rc >= 0)
        return rc;
    if (sub != QLatin1String("figures")) {
        twtool::err() << usage;
        return 2;
    }
    QStringList selects = twtool::takeOptions(args, QStringLiteral("--select"));
    tw::TOptionRec options = tw::ProfileDefaultOptionRec();
    if (!twtool::takeOptionAssignments(args, options, QStringLiteral("summary figures")))
        return 2;
    const bool timing = twtool::takeFlag(args, QStringLiteral("--time"));
    if (args.size() != 1) {
        twtool::err() << usage;
        return 2;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    tw::TProjectTreeSummaryItems items(t->TreeView());
    QList<tw::ISummaryItem*> selection;
    if (!twtool::selectSummaryItems(*t, items, selects, &selection))
        return 1;
    struct Sink : tw::ISummarySink {
        QStringList errors;
        void LogError(const QString& m) override { errors << m; }
    } sink;
    tw::TSummaryEngine e;
    e.Init();
    e.ProjectID = int(t->ProjectID);
    e.Options = options;
    e.ShowFileExtensions = tw::ShowFileExtensions();
    e.Sink = &sink;
    e.CurSelectedItems = selection;
    QElapsedTimer clock;
    clock.start();
    e.DoExternalFill(t->AnalysisDatabase(), selection);
    const qint64 ms = clock.elapsed();
    twtool::out() << "Scope=" << tw::ScopeName(e.QTrendScope()) << "\n";
    for (const QString& l : tw::WidgetsRawDataLines(e.RawData()))
        twtool::out() << l << "\n";
    for (const QString& l : tw::ProblemsLines(e.Problems()))
        twtool::out() << l << "\n";
    for (const QString& m : sink.errors)
        twtool::err() << m << "\n";
    if (timing)
        twtool::err() << "seconds: " << QString::number(ms / 1000.0, 'f', 3) << "\n";
    return sink.errors.isEmpty() ? 0 : 1;
}

QString TopRowLine(const tw::TTopComplexRow& r)
{
    return QStringList{r.DisplayUnitName, r.ClearUnitName, r.ScriptName, r.FullScriptPath, r.ObjectType,
                       r.ClusterName, QString::number(r.CodeID), QString::number(r.Complexity),
                       QString::number(r.ScriptCount), QString::number(r.BookletID), r.RuleGUID, r.CodeElement,
                       r.Severity, r.Package}
        .join(QLatin1Char('\t'));
}

int cmdSummaryLists(QStringList args)
{
    const QString usage = QStringLiteral(
        "usage: twtool summary lists PROJECT.tpj WIDGET [--select PATH]... [--max N] [--sort TEXT] [--filter N]\n"
        "                            [--filter-value TEXT] [--grouping N] [--option Name=Value]... [--time]\n"
        "  --filter and --grouping default to -1 (no filter, by subprogram)\n");
    QStringList selects = twtool::takeOptions(args, QStringLiteral("--select"));
    tw::TOptionRec options = tw::ProfileDefaultOptionRec();
    if (!twtool::takeOptionAssignments(args, options, QStringLiteral("summary lists")))
        return 2;
    auto intOption = [&](const char* name, std::optional<int>& value) {
        const QString v = twtool::takeOption(args, QLatin1String(name));
        if (v.isNull())
            return true;
        bool ok = false;
        value = v.toInt(&ok);
        if (!ok)
            twtool::err() << "twtool summary lists: " << name << " wants a number\n";
        return ok;
    };
    std::optional<int> maxRows, filter, grouping;
    if (!intOption("--max", maxRows) || !intOption("--filter", filter) || !intOption("--grouping", grouping))
        return 2;
    const QString sort = twtool::takeOption(args, QStringLiteral("--sort"));
    const QString filterValue = twtool::takeOption(args, QStringLiteral("--filter-value"));
    const bool timing = twtool::takeFlag(args, QStringLiteral("--time"));
    if (args.size() != 2) {
        twtool::err() << usage;
        return 2;
    }
    const tw::TWidgetRecord* widget = tw::GetWidgetStruct(args[1]);
    if (!widget || widget->POptions.isEmpty()) {
        twtool::err() << "twtool summary lists: " << args[1] << " is no list widget\n";
        return 2;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    tw::TProjectTreeSummaryItems items(t->TreeView());
    QList<tw::ISummaryItem*> selection;
    if (!twtool::selectSummaryItems(*t, items, selects, &selection))
        return 1;

    struct Sink : tw::ISummarySink {
        QStringList errors;
        QList<QStringList> blocks;
        QElapsedTimer clock;
        qint64 firstMs = -1;
        void block(QStringList lines)
        {
            if (firstMs < 0)
                firstMs = clock.elapsed();
            blocks << lines;
        }
        void dataRows(const tw::TSummaryThread& t)
        {
            QStringList lines;
            for (const QStringList& r : t.FDataRows)
                lines << r.join(QLatin1Char('\t'));
            block(lines);
        }
        void topRows(const tw::TSummaryThread& t)
        {
            QStringList lines;
            for (const tw::TTopComplexRow& r : t.FTopComplexRows)
                lines << TopRowLine(r);
            block(lines);
        }
        void RenderCodeMetricsByMethod(const tw::TSummaryThread& t) override { dataRows(t); }
        void RenderParserErrors(const tw::TSummaryThread& t) override { dataRows(t); }
        void RenderTopList(tw::TWidgetGroup, const tw::TSummaryThread& t) override { topRows(t); }
        void RenderTopViolatedRules(const tw::TSummaryThread& t) override { topRows(t); }
        void LogError(const QString& m) override { errors << m; }
    } sink;
    tw::TSummaryEngine e;
    e.Init();
    e.ProjectID = int(t->ProjectID);
    e.Options = options;
    e.ShowFileExtensions = tw::ShowFileExtensions();
    e.Sink = &sink;
    e.RequestedGroups = tw::TWidgetGroups{widget->WidgetGroup};
    tw::TSummarySort* opts = e.FindSummarySort(widget->POptions);
    // Without options the list is unfiltered and, for code metrics, by subprogram.
    opts->FilterType = -1;
    opts->GroupingMode = -1;
    if (maxRows)
        opts->MaxRows = *maxRows;
    if (filter)
        opts->FilterType = *filter;
    if (grouping)
        opts->GroupingMode = *grouping;
    if (!sort.isNull())
        opts->SortList = sort;
    if (!filterValue.isNull())
        opts->FilterOptString = filterValue;
    e.CurSelectedItems = selection;
    sink.clock.start();
    e.DoExternalFill(t->AnalysisDatabase(), selection);
    const qint64 ms = sink.clock.elapsed();
    twtool::out() << "TotalRows=" << opts->TotalRows << "\n";
    for (int i = 0; i < sink.blocks.size(); ++i) {
        twtool::out() << "-- render " << (i + 1) << ": " << sink.blocks[i].size() << " rows\n";
        for (const QString& l : sink.blocks[i])
            twtool::out() << l << "\n";
    }
    for (const QString& m : sink.errors)
        twtool::err() << m << "\n";
    if (timing)
        twtool::err() << "first render ms: " << sink.firstMs << "\nall ms: " << ms << "\n";
    return sink.errors.isEmpty() ? 0 : 1;
}

} // namespace

TW_COMMAND("summary", "figures PROJECT.tpj [--select PATH]... [--option Name=Value]... [--time] | lists PROJECT.tpj "
                      "WIDGET [--select PATH]... [--max N] [--sort TEXT] [--filter N] [--grouping N] | short-number N | render "
                      "PROJECT.tpj WIDGET [--select PATH]... | trend D,HI,FM,TD,PE... | legends DIR | format-percent "
                      "PART TOTAL COLOR | export | xlsx | sheet-names   "
                      "summary figures and ranked lists of a selection",
           cmdSummary);
