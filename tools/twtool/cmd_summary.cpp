// summary figures: the figures of a project selection as the dashboard's
// worker computes them; summary short-number: the short form of a count.
#include "twtool.h"
#include "shared_helpers.h"

#include "common/ShortNumber.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "summary/SummaryEngine.h"

#include <QElapsedTimer>

namespace {

int cmdSummary(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString usage = QStringLiteral(
        "usage: twtool summary figures PROJECT.tpj [--select PATH]... [--option Name=Value]...\n"
        "       twtool summary short-number N\n");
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
    if (sub != QLatin1String("figures")) {
        twtool::err() << usage;
        return 2;
    }
    QStringList selects;
    for (;;) {
        const QString s = twtool::takeOption(args, QStringLiteral("--select"));
        if (s.isNull())
            break;
        selects << s;
    }
    tw::TOptionRec options = tw::ProfileDefaultOptionRec();
    for (;;) {
        const QString a = twtool::takeOption(args, QStringLiteral("--option"));
        if (a.isNull())
            break;
        QString error;
        if (!tw::ApplyOptionAssignment(options, a, &error)) {
            twtool::err() << "twtool summary figures: " << error << "\n";
            return 2;
        }
    }
    const bool timing = twtool::takeFlag(args, QStringLiteral("--time"));
    if (args.size() != 1) {
        twtool::err() << usage;
        return 2;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    if (selects.isEmpty())
        selects << QString();
    tw::TProjectTreeSummaryItems items(t->TreeView());
    QList<tw::ISummaryItem*> selection;
    for (const QString& path : selects) {
        tw::TProjectTreeItem* node = twtool::findPath(*t, path);
        if (!node) {
            twtool::err() << "no item " << path << "\n";
            return 1;
        }
        selection << items.Item(node);
    }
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

} // namespace

TW_COMMAND("summary", "figures PROJECT.tpj [--select PATH]... [--option Name=Value]... [--time] | short-number N   "
                      "summary figures of a selection",
           cmdSummary);
