// The report's summary pages on the fx fixture (OK, Warning, Error, New):
// ReportSummary.html, the top entries of MainTree.js, the dashboard pages of
// the project and the folders with and without a display, and the analysis
// history report.
#include "ReportTestSupport.h"

#include "report/ExportPage.h"
#include "report/Observations.h"
#include "report/ReportDashboard.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/SummaryPages.h"
#include "app/Preferences.h"
#include "app/QkIniFile.h"
#include "summary/SummaryRegistry.h"

#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

using namespace tw;

namespace {

struct Report {
    QString folder; // the page folder
    QString page(const QString& name) const { return twtest::readText(folder + name); }
};

Report makeReport(const QString& name, const QStringList& opts = {}, const QProcessEnvironment* env = nullptr)
{
    const QString out = rtest::freshDir(name);
    QStringList args{"report", rtest::Fixture::get().project, out + "/R.html"};
    for (const QString& o : opts)
        args << "--opt" << o;
    if (env) {
        QProcess p;
        p.setProcessEnvironment(*env);
        p.start(rtest::twtool(), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    } else {
        QByteArray o, e;
        EXPECT_EQ(rtest::tool(args, &o, &e), 0) << e.toStdString();
    }
    return {out + "/R/"};
}

// The key of the summary page whose subtitle names the folder.
QString folderPage(const Report& r, const QString& folder)
{
    for (const QString& f : QDir(r.folder).entryList({"*_sm.html"}))
        if (r.page(f).contains(QStringLiteral("<span style=\"color: #92241C;\">") + folder + QStringLiteral("</span>")))
            return f;
    return QString();
}

QString cellsOf(const QString& page, const QString& caption)
{
    const qsizetype at = page.indexOf(caption);
    return at < 0 ? QString() : page.mid(at, page.indexOf(QStringLiteral("</table>"), at) - at);
}

} // namespace

TEST(ReportSummaryPage, OverviewCountsLinksAndTemplate)
{
    const Report r = makeReport(QStringLiteral("summary-default"), {"DocTitle=A <b>&amp; Tarnwell", "DocAuthor= "});
    const QString page = r.page(QStringLiteral("ReportSummary.html"));
    // The header is escaped; the product name is still marked up; a blank author is "&nbsp;".
    EXPECT_TRUE(page.contains(QStringLiteral("A &lt;b&gt;&amp;amp; <font nowrap=\"yes\"><i>Tarn</i>well</font></td>")))
        << cellsOf(page, "Report Header").toStdString();
    EXPECT_TRUE(cellsOf(page, "Report Header").contains(QStringLiteral("<td class=\"even_line\">&nbsp;</td>")));
    const QString overview = cellsOf(page, QStringLiteral("Project Overview"));
    EXPECT_TRUE(overview.contains(QStringLiteral("<td class=\"even_line total\" align=\"right\">4</td>"))) << "Total Scripts";
    // Error: one script, a filter link in the error colour; Skipped: zero in blue without a link.
    EXPECT_TRUE(overview.contains(QStringLiteral("<span style=\"color: #FF0000\"><a href=\"javascript: void(0);\" "
                                                 "onClick=\"filterMainTree('sterr'); return false;\">1</a>")))
        << overview.toStdString();
    EXPECT_TRUE(overview.contains(QStringLiteral("<td class=\"even_line total\" align=\"right\"><span style=\"color: "
                                                 "#0000FF\">0</span></td>")));
    EXPECT_TRUE(overview.contains(QStringLiteral("filterMainTree('stnew')")));
    EXPECT_FALSE(overview.contains(QStringLiteral("filterMainTree('stskpd')")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Report template</b>: default")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td id=\"options_tree_toolbar\"></td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td id=\"options_tree\"></td>")));
    EXPECT_TRUE(r.page(QStringLiteral("OptionsTree.js")).contains(QStringLiteral("optionsTree")));
    EXPECT_EQ(cellsOf(page, QStringLiteral("Script Attributes Summary")).count(QStringLiteral("Not available")), 0);

    const Report off = makeReport(QStringLiteral("summary-no-audit"), {"CodeAudit_Enable=False"});
    const QString attributes = cellsOf(off.page(QStringLiteral("ReportSummary.html")), "Script Attributes Summary");
    EXPECT_EQ(attributes.count(QStringLiteral("<span style=\"font-weight: normal;\" title=\"This value has been disabled "
                                              "in the report options\">Not available</span>")),
              7)
        << attributes.toStdString();
    // "OK >> No Alert" is never a link without the audit.
    EXPECT_FALSE(off.page(QStringLiteral("ReportSummary.html")).contains(QStringLiteral("stoknalrt")));
}

TEST(ReportSummaryPage, TopEntriesOfTheTree)
{
    const Report bare = makeReport(QStringLiteral("summary-top-bare"),
                                   {"IncludeObservations=False", "SummaryForProject=False", "CodeAudit_CRUD2=False"});
    const QString tree = bare.page(QStringLiteral("MainTree.js"));
    const qsizetype first = tree.indexOf(QStringLiteral("text: \""));
    EXPECT_TRUE(tree.mid(first).startsWith(QStringLiteral("text: \"Report Summary\""))) << tree.left(800).toStdString();
    EXPECT_EQ(tree.count(QStringLiteral("type: \"global_observations\"")), 1);
    EXPECT_FALSE(tree.contains(QStringLiteral("Project Summary")));
    EXPECT_FALSE(QFileInfo::exists(bare.folder + "Project_sm.html"));

    const Report obs = makeReport(QStringLiteral("summary-top-obs"), {"IncludeObservations=True"});
    const QString t = obs.page(QStringLiteral("MainTree.js"));
    const QRegularExpression folder(QStringLiteral("text: \"Report Observations \\[(\\d+)\\]\""));
    ASSERT_TRUE(folder.match(t).hasMatch()) << t.left(2000).toStdString();
    const qsizetype parser = t.indexOf(QRegularExpression(QStringLiteral("text: \"Parser Status \\[\\d+\\]\"")));
    const qsizetype error = t.indexOf(QStringLiteral("text: \"Error [1]\""));
    EXPECT_GT(parser, t.indexOf(folder));
    EXPECT_GT(error, parser);
    EXPECT_TRUE(t.contains(QStringLiteral("link: \"index_Observations_Error.html\"")));
    EXPECT_TRUE(QFileInfo::exists(obs.folder + "Project_sm.html"));
    EXPECT_TRUE(t.contains(QStringLiteral("text: \"Project Summary\"")));
}

TEST(ReportSummaryPage, NoObservationsFolderWithoutObservations)
{
    ResetReportOptionsDefaults();
    ReportOptions().IncludeObservations = true;
    ReportOptions().SummaryForProject = false;
    TProjectReportGenerator g;
    const QString text = MakeReportTreeTopEntries(g, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("text: \"Report Summary\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("Report Observations")));
    EXPECT_TRUE(text.contains(QStringLiteral("type: \"undefined\""))) << "observations on: not the only global entry";
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    ResetReportOptionsDefaults();
}

TEST(ReportSummaryPage, FolderPagesAndTheirSwitches)
{
    const Report r = makeReport(QStringLiteral("summary-folders"));
    const QString a = folderPage(r, QStringLiteral("A"));
    ASSERT_FALSE(a.isEmpty());
    const QString page = r.page(a);
    const QRegularExpression subtitle(QStringLiteral("<div class=\"page_subtitle\">(.*)</div>"));
    const QString sub = subtitle.match(page).captured(1);
    EXPECT_EQ(sub.count(QStringLiteral("</span>")), sub.count(QStringLiteral("</span>|&nbsp;&nbsp;&nbsp;Folder Summary")));
    EXPECT_GE(sub.count(QStringLiteral("Folder Summary")), 1) << sub.toStdString();
    // The dashboard's widgets, their tabs and the chart images of the layout.
    EXPECT_TRUE(page.contains(QStringLiteral("class=\"dashboard-title\""))) << page.left(3000).toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Code Metrics - Totals")));
    const QString assets = a.left(a.size() - 5) + QStringLiteral("_files/");
    EXPECT_TRUE(QFileInfo::exists(r.folder + assets + "wgcCodeLines.png")) << assets.toStdString();
    EXPECT_TRUE(QFileInfo::exists(r.folder + assets + "legend_000.png"));
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"") + assets.chopped(1) + QStringLiteral("\\wgcCodeLines.png\"")));
    // The errors of a folder's label are no filter call but plain text.
    EXPECT_FALSE(page.contains(QStringLiteral("filterMainTree('sterr', ''")));
    EXPECT_TRUE(QFileInfo::exists(r.folder + "Project_sm.html"));
    EXPECT_TRUE(r.page(QStringLiteral("Project_sm.html")).contains(QStringLiteral("filterMainTree('sterr')")));

    const Report off = makeReport(QStringLiteral("summary-folders-off"), {"SummaryForFolder=False"});
    const QString disabled = off.page(folderPage(off, QStringLiteral("A")));
    EXPECT_TRUE(disabled.contains(QStringLiteral("<p>This page has been disabled in the report options</p>")));
    EXPECT_FALSE(disabled.contains(QStringLiteral("class=\"dashboard-title\"")));
}

TEST(ReportSummaryPage, SamePagesWithoutADisplay)
{
    const Report with = makeReport(QStringLiteral("summary-display"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Report without = makeReport(QStringLiteral("summary-nodisplay"), {}, &env);
    auto summaryFiles = [](const QString& folder) {
        QStringList l;
        for (const QString& f : rtest::filesBelow(folder))
            if (f.contains(QLatin1String("_sm")))
                l << f;
        return l;
    };
    const QStringList files = summaryFiles(with.folder);
    EXPECT_GE(files.filter(QRegularExpression(QStringLiteral("_sm_files/wgc.*\\.png$"))).size(), 6);
    EXPECT_EQ(summaryFiles(without.folder), files);
    for (const QString& f : files.filter(QStringLiteral(".png")))
        EXPECT_GT(QFileInfo(without.folder + f).size(), 100) << f.toStdString();
}

TEST(AnalysisHistoryReport, RunsNewestFirstWithTheirModes)
{
    const QString dir = rtest::freshDir(QStringLiteral("history"));
    QByteArray o, e;
    ASSERT_EQ(rtest::tool({"report-history", rtest::Fixture::get().project, dir + "/one.html"}, &o, &e), 0)
        << e.toStdString();
    EXPECT_TRUE(twtest::readText(dir + "/one.html").contains(QStringLiteral("The project has been analyzed 1 time.")));

    const QString copy = dir + "/fx.tpj";
    ASSERT_TRUE(QFile::copy(rtest::Fixture::get().project, copy));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &db), SQLITE_OK);
    // An aborted run a day later and a validating one two days later (dates in days).
    const char* sql =
        "INSERT INTO AnalysisStat (STARTED, FINISHED, SCRIPTS_TOTAL, SCRIPTS_ANALYZED, ANALYSIS_TERMINATED, "
        "CRUD1_MODE, CRUD1_COUNT) SELECT STARTED + 1, FINISHED + 1, 4, 2, 1, 'MAKE', 3 FROM AnalysisStat;"
        "INSERT INTO AnalysisStat (STARTED, FINISHED, SCRIPTS_TOTAL, SCRIPTS_ANALYZED, ANALYSIS_TERMINATED, "
        "FLOWCHART_MODE, FLOWCHART_COUNT) SELECT MAX(STARTED) + 1, MAX(FINISHED) + 1, 4, 4, 0, 'VALIDATE AND MARK', 7 "
        "FROM AnalysisStat;";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_EQ(rtest::tool({"report-history", copy, dir + "/three.html"}, &o, &e), 0) << e.toStdString();
    const QString page = twtest::readText(dir + "/three.html");
    EXPECT_TRUE(page.contains(QStringLiteral("The project has been analyzed 3 times.")));
    const QStringList rows = page.split(QStringLiteral("  <tr>")).mid(3);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0].contains(QStringLiteral(" class=\"even_line\"")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("<td class=\"even_line\">")));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("<td class=\"even_line\">")));
    // Newest first: the validating run, then the aborted one, then the fixture's own.
    EXPECT_TRUE(rows[0].contains(DiagramGenModeHtml(7, QStringLiteral("VALIDATE AND MARK"))));
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Validated<div style=\"font-size: 8px\">Mark invalid and</div><div "
                                                "style=\"font-size: 8px\">keep valid</div>")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("<div style=\"color: #FF0000\">Aborted</div>")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("2&nbsp;of&nbsp;4")));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("Completed")));
    EXPECT_EQ(DiagramGenModeHtml(2, QStringLiteral("other")), QStringLiteral("<div>2</div><div class=\"diagram-gen-mode\"></div>"));
}

TEST(ExportPageHeader, BannerBlocksAndRemarks)
{
    rtl::StringList page;
    WriteExportPageHeader(QStringLiteral("T & U"), QStringLiteral("x_files"), page, true, {}, nullptr);
    const QString banner = page.text();
    EXPECT_TRUE(banner.contains(QStringLiteral("<title>T &amp; U</title>")));
    EXPECT_TRUE(banner.contains(QStringLiteral("href=\"x_files\\trnw.css\"")));
    EXPECT_TRUE(banner.contains(QStringLiteral("<div style=\"white-space:nowrap;\">Not&nbsp;available</div>")));
    EXPECT_TRUE(banner.endsWith(QStringLiteral("<br>\r\n")));

    TarExportHeaderInfo h;
    AddExportHeaderRow(h, AddExportHeaderInfo(h, TSectionTypes{stTable1}, QStringLiteral("Export Time Stamp:"), true),
                       QStringLiteral("ts"), QStringLiteral("now"));
    const int t = AddExportHeaderInfo(h, TSectionTypes{stTable2}, QStringLiteral("T"), false);
    for (const char* v : {"T", "x", "--"})
        AddExportHeaderRow(h, t, QStringLiteral("c"), QLatin1String(v));
    AddExportHeaderInfo(h, TSectionTypes{stRemark, stRemarkTitle}, QStringLiteral("a<b"), true);
    rtl::StringList blocks;
    WriteExportPageHeader(QStringLiteral("T"), QString(), blocks, true, h, nullptr);
    WriteExportHeaderTables(blocks, h);
    const QString text = blocks.text();
    EXPECT_TRUE(text.contains(QStringLiteral("<div style=\"white-space:nowrap;\">now</div>")));
    EXPECT_TRUE(text.contains(QStringLiteral("style=\"color: Gray;\"><i>T</i>")));
    EXPECT_TRUE(text.contains(QStringLiteral("align=\"center\"><div style=\"white-space:nowrap; font-size: 7pt\">--</div>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<span class=\"title_tree\">a&lt;b</span>")));
}

TEST(ReportDashboardLayout, DefaultLayoutCopyAndExportRules)
{
    TReportDashboard d;
    d.RestoreDefaultLayout();
    ASSERT_EQ(d.State().Tabs.size(), 4);
    EXPECT_FALSE(d.Widget(QStringLiteral("wgParserErrors"))->Visible);
    EXPECT_FALSE(d.Widget(QStringLiteral("wgSync"))->Visible);
    EXPECT_TRUE(d.Widget(QStringLiteral("wgTopViolatedRules"))->Maximized);
    const QRect files = d.Widget(QStringLiteral("wgFilesFolders"))->Bounds;
    EXPECT_EQ(d.Widget(QStringLiteral("wgErrorsAutofixes"))->Bounds.topLeft(), QPoint(files.right() + 1 + 4, files.top()));

    TDashboardLayoutState other;
    other.Tabs = {QStringLiteral("Mine")};
    TLayoutWidget w;
    w.Container = QStringLiteral("wgSync");
    w.Dashboard = 0;
    w.Visible = true;
    w.Bounds = QRect(10, 20, 300, 100);
    other.Widgets = {w};
    d.CopyState(other);
    EXPECT_EQ(d.State().Tabs, QStringList({"Mine"}));
    EXPECT_EQ(d.Widget(QStringLiteral("wgSync"))->Bounds, QRect(10, 20, 300, 100));
    EXPECT_EQ(d.Widget(QStringLiteral("wgSync"))->Dashboard, 0);
    EXPECT_EQ(d.GetWidgetBoundsRect().isNull(), false);

    EXPECT_EQ(TReportDashboard::LabelHtmlToWebHtml(
                  QStringLiteral("<font name=\"Tahoma\" size=15 color=\"#282d65\">x</font><p>y</p>")),
              QStringLiteral("<span style=\"font-face: Tahoma; font-size:13px; color:#282d65\">x</span><div>y</div>"));
}

TEST(ReportDashboardLayout, WorkspaceStoredLayoutRoundTripAndRestoreRules)
{
    const QString dir = rtest::freshDir(QStringLiteral("dashboard-ini"));
    // No file, or no stored dashboard: no layout.
    TDashboardLayoutState none;
    EXPECT_FALSE(StoredWorkspaceLayout(none, dir + "/missing.ini"));

    TReportDashboard d;
    d.RestoreDefaultLayout();
    d.State().Tabs.append(QStringLiteral("Mine"));
    d.State().UserAdded.append(true);
    TLayoutWidget* sync = d.Widget(QStringLiteral("wgSync"));
    sync->Dashboard = 4;
    sync->Visible = true;
    sync->Bounds = QRect(12, 34, 320, 140);
    d.Widget(QStringLiteral("wgDuplicates"))->Visible = false;
    d.Widget(QStringLiteral("wgDuplicates"))->Dashboard = -1;
    {
        TQkIniFile ini(dir + "/saved.ini");
        d.DashboardsStateSave(ini);
    }
    TDashboardLayoutState back;
    ASSERT_TRUE(StoredWorkspaceLayout(back, dir + "/saved.ini"));
    EXPECT_EQ(back.Tabs, d.State().Tabs);
    EXPECT_EQ(back.UserAdded.value(4), true);
    for (const TLayoutWidget& w : back.Widgets) {
        const TLayoutWidget* mine = d.Widget(w.Container);
        EXPECT_EQ(w.Visible, mine->Visible) << w.Container.toStdString();
        if (w.Visible) { // hidden ones are parked off every tab
            EXPECT_EQ(w.Dashboard, mine->Dashboard) << w.Container.toStdString();
            EXPECT_EQ(w.Bounds, mine->Bounds) << w.Container.toStdString();
        }
        EXPECT_EQ(w.Maximized, mine->Maximized) << w.Container.toStdString();
    }

    // A file written by hand: the caption found in any letter case, a size
    // kept without Width/Height, an unknown name skipped, the hidden widgets
    // of a program tab removing that tab, an empty user tab kept.
    const QString hand = dir + "/hand.ini";
    twtest::writeFile(hand, QStringLiteral(
        "[\\Software\\Tarnwell\\Summary\\Dashboards80]\nCount=2\nActiveDashboard=GENERAL\n"
        "[\\Software\\Tarnwell\\Summary\\Dashboards80\\1]\nCaption=GENERAL\nUserAdded=0\nWidgetCount=3\n"
        "Maximized Widget=wgMI\n"
        "[\\Software\\Tarnwell\\Summary\\Dashboards80\\1\\1]\nName=MI\nTop=5\nLeft=6\nVisible=1\nCollapsed=0\n"
        "[\\Software\\Tarnwell\\Summary\\Dashboards80\\1\\2]\nName=NoSuchWidget\nTop=1\nLeft=1\n"
        "[\\Software\\Tarnwell\\Summary\\Dashboards80\\2]\nCaption=Empty one\nUserAdded=1\nWidgetCount=0\n"
        "[\\Software\\Tarnwell\\Summary\\Hidden Widgets]\nCount=3\n1=CycloComp\n2=HVolume\n3=IntfCmp\n").toUtf8());
    TDashboardLayoutState h;
    ASSERT_TRUE(StoredWorkspaceLayout(h, hand));
    EXPECT_EQ(h.Tabs, QStringList({"General", "Code Review", "Code Metrics - Details", "Empty one"}));
    auto find = [&](const char* name) {
        for (const TLayoutWidget& w : h.Widgets)
            if (w.Container == QLatin1String(name))
                return w;
        return TLayoutWidget{};
    };
    const TLayoutWidget mi = find("wgMI");
    EXPECT_EQ(mi.Dashboard, 0);
    EXPECT_TRUE(mi.Maximized);
    EXPECT_EQ(mi.Bounds.topLeft(), QPoint(6, 5));
    EXPECT_EQ(mi.Bounds.size(), GetWidgetStruct(QStringLiteral("wgMI"))->InitialRect.size());
    EXPECT_FALSE(find("wgCycloComp").Visible);
    EXPECT_EQ(find("wgTopViolatedRules").Dashboard, 1);
}

TEST(ReportDashboardLayout, PreferencesAndTheWidgetOptionsCaption)
{
    TReportDashboard d;
    d.Init();
    d.RestoreDefaultLayout();
    TPreferencesRec p;
    p.SummaryTopCodeMetricsByMethodRows = 2;
    p.SummaryTopViolatedRulesRows = 4;
    p.SummaryTopComplexPkgsByVgRows = 7; // out of range: the limit stays
    d.ApplyPreferences(p);
    auto sort = [&](const char* name) {
        for (const TSummarySort& s : d.State().Sorts)
            if (s.Name == QLatin1String(name))
                return s;
        return TSummarySort{};
    };
    EXPECT_EQ(sort("FCodeMetricsByMethodOpts").MaxRows, 50);
    EXPECT_EQ(sort("FCodeMetricsByMethodOpts").FilterType, -1);
    EXPECT_EQ(sort("FCodeMetricsByMethodOpts").GroupingMode, -1);
    EXPECT_EQ(sort("FCodeMetricsByMethodOpts").SortList, QStringLiteral("2-DESC~"));
    EXPECT_EQ(sort("FTopViolatedRulesOpts").MaxRows, -1);
    EXPECT_EQ(sort("FTopComplexPkgsByVgOpts").MaxRows, 10);

    d.Content().Grids[QStringLiteral("eltCodeMetricsByMethod")].Headers = {"Name", "Type", "Technical\r\nDebt?"};
    EXPECT_EQ(d.GetWidgetOptionsCaption(QStringLiteral("wgCodeMetricsByMethod")),
              QStringLiteral("Top 50; Sorted by Technical Debt (desc); Filter: Filter Off; Grouped By Subprogram"));
    d.Content().Grids[QStringLiteral("eltCodeMetricsByMethod")].Headers = {"Name"};
    p.SummaryCodeMetricsByMethodSorting = QStringLiteral("3-ASC~1-DESC~");
    d.ApplyPreferences(p);
    EXPECT_EQ(d.GetWidgetOptionsCaption(QStringLiteral("wgCodeMetricsByMethod")),
              QStringLiteral("Top 50; Sorted by Cyclomatic Complexity, Script (desc); Filter: Filter Off; Grouped By Subprogram"));
    EXPECT_EQ(d.GetWidgetOptionsCaption(QStringLiteral("wgMI")), QString());

    // The page's title line carries it.
    const Report r = makeReport(QStringLiteral("summary-options-caption"));
    const QString page = r.page(QStringLiteral("Project_sm.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("padding-left: 40px; font-weight: bold; \">[ Top 10; Sorted by ")))
        << [&] {
               QString all;
               auto it = QRegularExpression(QStringLiteral("<b>([^<]*)</b></span> <span[^>]*>(\\[[^]]*\\])")).globalMatch(page);
               while (it.hasNext()) {
                   const auto m = it.next();
                   all += m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char('\n');
               }
               return all.toStdString();
           }();
}
