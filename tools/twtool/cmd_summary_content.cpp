// summary render: the content of one dashboard widget as its views read it
// (label captions, chart points, grid rows); summary trend: the plotted values
// of quality-trend items; summary legends: the legend swatches as PNG files;
// summary format-percent: one percentage fragment.
#include "twtool.h"
#include "shared_helpers.h"

#include "common/ReportPieces.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "summary/gui/ChartImages.h"
#include "summary/DashboardContent.h"
#include "summary/QualityTrend.h"
#include "summary/SummaryEngine.h"
#include "summary/SummaryRegistry.h"
#include "summary/WidgetHTML.h"

#include <QMap>

namespace {

QString oneLine(QString s)
{
    return s.replace(QLatin1String("\r\n"), QLatin1String("\\r\\n"));
}

void printRows(const QList<tw::TGridRow>& rows, int level)
{
    for (const tw::TGridRow& r : rows) {
        twtool::out() << "row level=" << level << " html=" << int(r.IsHTML) << " buttons=" << int(r.ForceButtons)
                      << " image=" << r.ImageIndex << "\t" << oneLine(r.Text);
        for (const QString& c : r.ColumnTexts)
            twtool::out() << "\t" << oneLine(c);
        twtool::out() << "\n";
        printRows(r.Children, level + 1);
    }
}

// The controls of the widgets that share the code-lines group.
const QMap<QString, QStringList>& codeLinesControls()
{
    static const QMap<QString, QStringList> m = {
        {"wgCodeLines", {"wglLOC", "wgcCodeLines"}},      {"wgDuplicates", {"wglDuplicates", "wgcDuplicates"}},
        {"wgCycloComp", {"wglCycloComp", "wgcCycloCompPerMethod"}}, {"wgMI", {"wglMI", "wgcMiPerMethodPie"}},
        {"wgHVolume", {"wglHVolume", "wgcHVolumePerMethodPie"}},
        {"wgIntfCmp", {"wglIntfCmp", "wgcIntfCmpPerMethodPie"}},
    };
    return m;
}

int cmdRender(QStringList args)
{
    QStringList selects = twtool::takeOptions(args, QStringLiteral("--select"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool summary render PROJECT.tpj WIDGET [--select PATH]...\n";
        return 2;
    }
    const tw::TWidgetRecord* widget = tw::GetWidgetStruct(args[1]);
    if (!widget) {
        twtool::err() << "twtool summary render: no widget " << args[1] << "\n";
        return 2;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    tw::TProjectTreeSummaryItems items(t->TreeView());
    QList<tw::ISummaryItem*> selection;
    if (!twtool::selectSummaryItems(*t, items, selects, &selection))
        return 1;
    struct Sink : tw::TDashboardContent {
        QStringList errors;
        void LogError(const QString& m) override { errors << m; }
    } content;
    tw::TSummaryEngine e;
    e.Init();
    e.ProjectID = int(t->ProjectID);
    e.ShowFileExtensions = tw::ShowFileExtensions();
    e.Sink = &content;
    content.SetRawData(&e.RawData());
    e.RequestedGroups = tw::TWidgetGroups{widget->WidgetGroup};
    if (tw::TSummarySort* opts = widget->POptions.isEmpty() ? nullptr : e.FindSummarySort(widget->POptions)) {
        opts->FilterType = -1;
        opts->GroupingMode = -1;
    }
    e.CurSelectedItems = selection;
    e.DoExternalFill(t->AnalysisDatabase(), selection);

    const QStringList only = codeLinesControls().value(widget->Container);
    auto shown = [&](const QString& name) { return only.isEmpty() || only.contains(name); };
    for (auto it = content.Labels.cbegin(); it != content.Labels.cend(); ++it) {
        if (!shown(it.key()))
            continue;
        twtool::out() << "label " << it.key() << "\t" << oneLine(it->Caption) << "\n";
        if (it->ShowHint)
            twtool::out() << "hint " << it.key() << "\t" << it->Hint << "\n";
    }
    for (auto it = content.Charts.cbegin(); it != content.Charts.cend(); ++it) {
        if (!shown(it.key()))
            continue;
        static const char* const kinds[] = {"pie", "bar", "line"};
        twtool::out() << "chart " << it.key() << " " << kinds[it->Kind] << (it->Visible ? "" : " hidden") << "\n";
        for (int s = 0; s < it->Series.size(); ++s) {
            const tw::TChartSeries& series = it->Series[s];
            if (it->Series.size() > 1)
                twtool::out() << "series " << s << "\t" << series.Title << (series.Active ? "" : "\tinactive") << "\n";
            for (const tw::TChartPoint& p : series.Points)
                twtool::out() << "point " << p.X << "\t" << QString::number(p.Y, 'g', 10) << "\t" << p.Label << "\t"
                              << tw::ColorToHex(p.Color) << "\n";
        }
    }
    for (auto it = content.Grids.cbegin(); it != content.Grids.cend(); ++it) {
        twtool::out() << "grid " << it.key() << (it->Visible ? "" : " hidden") << "\n";
        for (int i = 0; i < it->Headers.size(); ++i)
            twtool::out() << "header " << i << "\t" << oneLine(it->Headers[i]) << "\n";
        printRows(it->Rows, 0);
    }
    if (content.ParserNoErrorsVisible)
        twtool::out() << "label lblParserNoErrors\t" << content.ParserNoErrorsText << "\n";
    for (const QString& m : content.errors)
        twtool::err() << m << "\n";
    return content.errors.isEmpty() ? 0 : 1;
}

int cmdTrend(const QStringList& args)
{
    if (args.isEmpty()) {
        twtool::err() << "usage: twtool summary trend DATE,HIGH,FLAGGED,DEBT,PARSER... (newest first)\n";
        return 2;
    }
    tw::TQualityTrendData data;
    for (const QString& a : args) {
        const QStringList f = a.split(QLatin1Char(','));
        bool ok[5] = {};
        if (f.size() == 5) {
            const double d = f[0].toDouble(&ok[0]);
            const int hi = f[1].toInt(&ok[1]), fm = f[2].toInt(&ok[2]), pe = f[4].toInt(&ok[4]);
            const double td = f[3].toDouble(&ok[3]);
            if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) {
                data.AddData(d, hi, fm, td, pe);
                continue;
            }
        }
        twtool::err() << "twtool summary trend: bad item " << a << "\n";
        return 2;
    }
    const QVector<tw::TQualityTrendScaled> s = tw::ScaleData(data.Points());
    for (int i = 0; i < s.size(); ++i) {
        auto f = [](double v) { return QString::number(v, 'f', 2); };
        twtool::out() << data.Points()[i].Date << "\t" << f(s[i].HighIssuesScaled) << "\t"
                      << f(s[i].FlaggedMetricsScaled) << "\t" << f(s[i].TechDeptScaled) << "\t"
                      << f(s[i].ParserErrorsScaled) << "\n";
    }
    return 0;
}

} // namespace

// Handles the content sub-commands of "summary"; -1 for any other.
int summaryContentCommand(const QString& sub, const QStringList& args)
{
    if (sub == QLatin1String("render"))
        return cmdRender(args);
    if (sub == QLatin1String("trend"))
        return cmdTrend(args);
    if (sub == QLatin1String("legends")) {
        if (args.size() != 1) {
            twtool::err() << "usage: twtool summary legends DIR\n";
            return 2;
        }
        try {
            tw::SaveLegendImages(args[0]);
        } catch (const std::exception& e) {
            twtool::err() << "twtool summary legends: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (sub == QLatin1String("format-percent")) {
        bool ok1 = false, ok2 = false;
        const double part = args.value(0).toDouble(&ok1), total = args.value(1).toDouble(&ok2);
        if (args.size() != 3 || !ok1 || !ok2 || total <= 0) {
            twtool::err() << "usage: twtool summary format-percent PART TOTAL COLOR (TOTAL > 0)\n";
            return 2;
        }
        twtool::out() << tw::FormatPercentHTML(part, total, args[2]);
        return 0;
    }
    return -1;
}
