// The dashboard content made of the worker's results: label HTML, legend
// swatches, chart data and images, grid rows and the quality trend.
#include "common/LangText.h"
#include "plsql/tree/OptionRec.h"
#include "summary/gui/ChartImages.h"
#include "summary/DashboardContent.h"
#include "summary/QualityTrend.h"
#include "summary/WidgetHTML.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace tw;

namespace {

QString pct(const QString& inner, const QString& color = QStringLiteral("#60606f"))
{
    return QStringLiteral("<font name=\"Tahoma\" size=12 color=\"%1\"><span><b>(%2%)</b></span></font>\r\n")
        .arg(color, inner);
}

// A worker that never runs: the renders read its public figures.
struct Worker {
    TSummaryThreadParams params;
    TQualityTrendData trend;
    std::unique_ptr<TSummaryThread> t;
    explicit Worker(const std::function<void(TSummaryThreadParams&)>& setup = {})
    {
        params.Options = ProfileDefaultOptionRec();
        params.QTrend = &trend;
        if (setup)
            setup(params);
        t = std::make_unique<TSummaryThread>(params, nullptr, nullptr);
    }
};

int g_lang = 0;
int langHook() { return g_lang; }

} // namespace

TEST(WidgetHTML, FormatPercentRightAlignsInThreePlaces)
{
    const struct {
        double part, total;
        const char* inner;
    } cases[] = {{1, 3, "&nbsp;&nbsp;33"}, {3, 3, "100"}, {0, 5, "&nbsp;&nbsp;&nbsp;&nbsp;0"},
                 {1, 40, "&nbsp;&nbsp;&nbsp;&nbsp;2"}, {1, 8, "&nbsp;&nbsp;12"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatPercentHTML(c.part, c.total, QStringLiteral("#60606f")), pct(QString::fromLatin1(c.inner)))
            << c.part << "/" << c.total;
}

TEST(WidgetHTML, CountLinksAndRowIndents)
{
    EXPECT_EQ(MakeCountLinkHTML(QStringLiteral("diagcrud"), 0, {}), QStringLiteral("0"));
    EXPECT_EQ(MakeCountLinkHTML(QStringLiteral("diagcrud"), 1500, {}), QStringLiteral("<a href=\"diagcrud\">1.5k</a>"));
    EXPECT_EQ(MakeCountLinkHTML(QStringLiteral("x"), 7, QStringLiteral("#686868")),
              QStringLiteral("<a href=\"x\"><font name=\"Tahoma\" color=\"#686868\">7</font></a>"));

    const QString withImage =
        MakeWidgetRowHTML(QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("legend_010.png"), {}, 60, 1,
                          QStringLiteral("S"));
    const QString without = MakeWidgetRowHTML(QStringLiteral("C"), QStringLiteral("V"), {}, {}, 76, 1, QStringLiteral("S"));
    EXPECT_TRUE(withImage.contains(QStringLiteral("<ind width=\"135\" pos=\"abs\">S</td></tr></table></P>")));
    EXPECT_TRUE(without.contains(QStringLiteral("<ind width=\"135\" pos=\"abs\">S")));
    EXPECT_TRUE(withImage.contains(QStringLiteral("<tr><td width=\"16\"><img src=\"legend_010.png\"></td><td width=\"60\"")));
    EXPECT_FALSE(without.contains(QStringLiteral("<img")));

    // The whole one-line form, and details after a spacer.
    EXPECT_EQ(MakeWidgetRowHTML(QStringLiteral("Cap"), QStringLiteral("9"), {}, {QStringLiteral("d")}, 10, 1, {}),
              QStringLiteral("<P class=\"like-div\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"background-color: "
                             "inherit;\"><tr><td width=\"10\" align=\"left\" valign=\"top\"><font name=\"Tahoma\" size=14 "
                             "color=\"#686868\"><span width=\"10\">Cap</span></font>\r\n</td><td width=\"59\"><font "
                             "name=\"Tahoma\" size=16 color=\"#000000\"><span><b>9</b></span></font>\r\n</td><td><ind "
                             "width=\"69\" pos=\"abs\"><p><font size=1> </font></p><font name=\"Tahoma\" size=12 "
                             "color=\"#000000\"><p>d</p></font>\r\n</td></tr></table></P>"));
    // Mode 0 ignores image, width and suffix; mode 2 has no value column.
    EXPECT_EQ(MakeWidgetRowHTML(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("i.png"), {}, 5, 0,
                                QStringLiteral("S")),
              QStringLiteral("<font name=\"Tahoma\" size=14 color=\"#686868\"><p>A</p></font>\r\n<b><font name=\"Tahoma\" "
                             "size=17 color=\"#000000\"><p>B</p></font></b>\r\n<p><font size=8> </font></p>"));
    EXPECT_FALSE(MakeWidgetRowHTML(QStringLiteral("A"), QStringLiteral("B"), {}, {}, 5, 2, QStringLiteral("S"))
                     .contains(QStringLiteral("<ind")));
    EXPECT_EQ(WrapWidgetHTML(QStringLiteral("x")), QStringLiteral("<html auto_margins=\"no\">x"));
}

TEST(WidgetHTML, ShownOfTotalText)
{
    TSummarySort o;
    o.TotalRows = 57;
    o.MaxRows = -1;
    EXPECT_EQ(ShownOfTotalText(o, 0), QStringLiteral("[shown: all of 57]"));
    o.MaxRows = 10;
    EXPECT_EQ(ShownOfTotalText(o, 0), QStringLiteral("[shown: top 10 of 57]"));
    o.MaxRows = 100;
    EXPECT_EQ(ShownOfTotalText(o, 0), QStringLiteral("[shown: top 57 of 57]"));
    EXPECT_EQ(ShownOfTotalText(o, 1), QStringLiteral("[показано: топ 57 из 57]"));
}

TEST(QualityTrend, ScaledValuesOfTheExampleAndFlatLines)
{
    TQualityTrendData d;
    // Rows come newest first.
    d.AddData(2, 9, 4, 7.2, 1);
    d.AddData(1, 5, 2, 3.5, 0);
    QVector<TQualityTrendScaled> s = ScaleData(d.Points());
    ASSERT_EQ(s.size(), 2);
    EXPECT_NEAR(s[0].HighIssuesScaled, 55.56, 0.005);
    EXPECT_NEAR(s[0].FlaggedMetricsScaled, 60, 1e-9);
    EXPECT_NEAR(s[0].TechDeptScaled, 68.61, 0.005);
    EXPECT_NEAR(s[0].ParserErrorsScaled, 30, 1e-9);
    EXPECT_NEAR(s[1].HighIssuesScaled, 100, 1e-9);
    EXPECT_NEAR(s[1].FlaggedMetricsScaled, 110, 1e-9);
    EXPECT_NEAR(s[1].TechDeptScaled, 120, 1e-9);
    EXPECT_NEAR(s[1].ParserErrorsScaled, 130, 1e-9);

    // The same date merges; equal measures everywhere give flat lines.
    TQualityTrendData flat;
    flat.AddData(5, 2, 2, 2, 2);
    flat.AddData(4, 1, 1, 1, 1);
    flat.AddData(4, 1, 1, 1, 1);
    ASSERT_EQ(flat.Count(), 2);
    EXPECT_EQ(flat.Points()[0].HighIssues, 2);
    EXPECT_EQ(flat.Points()[0].TechDebt, 2);
    s = ScaleData(flat.Points());
    for (const TQualityTrendScaled& v : s) {
        EXPECT_DOUBLE_EQ(v.HighIssuesScaled, 0);
        EXPECT_DOUBLE_EQ(v.FlaggedMetricsScaled, 10);
        EXPECT_DOUBLE_EQ(v.TechDeptScaled, 20);
        EXPECT_DOUBLE_EQ(v.ParserErrorsScaled, 30);
    }
}

TEST(QualityTrend, CommonBaseOfALargeDebtDoesNotWrap)
{
    // With the debt beyond 2^31 the base stays the smallest measure (3).
    TQualityTrendData d;
    d.AddData(2, 10, 6, 5e9, 5);
    d.AddData(1, 12, 8, 3e9, 3);
    const QVector<TQualityTrendScaled> s = ScaleData(d.Points());
    EXPECT_NEAR(s[0].HighIssuesScaled, 100, 1e-9);        // 12 - 3 is the maximum
    EXPECT_NEAR(s[1].HighIssuesScaled, 7.0 / 9 * 100, 1e-9);
    EXPECT_NEAR(s[0].TechDeptScaled, (3e9 - 3) / (5e9 - 3) * 100 + 20, 1e-6);
    EXPECT_NEAR(s[1].TechDeptScaled, 120, 1e-9);
}

TEST(QualityTrend, HoverIndexAndHint)
{
    const QVector<double> xs = {0, 1, 2};
    EXPECT_EQ(QTrendHoverIndex(xs, 0.2), 0);
    EXPECT_EQ(QTrendHoverIndex(xs, 0.5), 1); // a tie takes the right point
    EXPECT_EQ(QTrendHoverIndex(xs, 1.7), 2);
    EXPECT_EQ(QTrendHoverIndex(xs, -3), 0);
    EXPECT_EQ(QTrendHoverIndex(xs, 2), -1);
    EXPECT_EQ(QTrendHoverIndex(xs, 2.4), -1);
    EXPECT_EQ(QTrendHoverIndex({}, 0), -1);

    TQualityTrendData d;
    d.AddData(45000, 7, 3, 12, 1);
    TOptionRec o = ProfileDefaultOptionRec();
    const QStringList lines = BuildHintText(d.Points(), 0, o, 0).split(QStringLiteral("<br>"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<font color=\"000000\">Date: ")));
    EXPECT_EQ(lines[1], QStringLiteral("<font color=\"800080\">Critical and major issues: 7 </font>"));
    EXPECT_EQ(lines[2], QStringLiteral("<font color=\"008000\">Flagged Code Metrics: 3 </font>"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("<font color=\"0000FF\">Technical Debt: ")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("12")));
    EXPECT_EQ(lines[4], QStringLiteral("<font color=\"FF0000\">Parser errors: 1 </font>"));
    EXPECT_TRUE(BuildHintText(d.Points(), -1, o, 0).isEmpty());
}

TEST(ChartImages, LegendSwatches)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/legends");
    SaveLegendImages(dir);
    for (int n = 0; n < LegendImageCount; ++n) {
        const QImage img(QDir(dir).filePath(LegendImageName(n)));
        ASSERT_FALSE(img.isNull()) << n;
        EXPECT_EQ(img.size(), QSize(16, 12)) << n;
    }
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/legend_033.png")));
    const QImage i27(dir + QStringLiteral("/legend_027.png"));
    EXPECT_EQ(i27.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(i27.pixelColor(1, 1), QColor(0, 0, 0));
    EXPECT_EQ(i27.pixelColor(2, 2), QColor(255, 255, 255));
    EXPECT_EQ(i27.pixelColor(13, 9), QColor(255, 255, 255));
    EXPECT_EQ(i27.pixelColor(14, 10), QColor(0, 0, 0));
    EXPECT_EQ(i27.pixelColor(15, 11).alpha(), 0);
    EXPECT_EQ(QImage(dir + QStringLiteral("/legend_030.png")).pixelColor(2, 2), QColor(0xBF, 0x7F, 0xBF));
    const QImage i28(dir + QStringLiteral("/legend_028.png"));
    EXPECT_EQ(i28.pixelColor(0, 0), QColor(255, 255, 255));
}

TEST(DashboardContent, CyclomaticBarsAndTheirImage)
{
    Worker w([](TSummaryThreadParams& p) { p.Options.M_Max_V_G = 10; });
    TSummaryThread& t = *w.t;
    t.FCycloCompMethodsInRanges = {5, 9, 7, 6, 5, 4, 4, 3, 3, 2, 2, 2, 1, 1, 1};
    t.FCycloCompMoreThanLast = 3;
    TDashboardContent c;
    c.ShowWidgetLoading(QStringLiteral("wgCycloComp"));
    c.RenderCodeLines(t);
    EXPECT_FALSE(c.LoadingWidgets.contains(QStringLiteral("wgCycloComp")));
    const TChartContent& ch = c.Charts[QStringLiteral("wgcCycloCompPerMethod")];
    EXPECT_EQ(ch.Kind, ckBar);
    const QList<TChartPoint>& bars = ch.Series[0].Points;
    ASSERT_EQ(bars.size(), 16);
    EXPECT_EQ(bars.last().Label, QStringLiteral(">15"));
    EXPECT_EQ(bars.last().Y, 3);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bars[i].Color, i < 10 ? RGBColor(127, 127, 255) : RGBColor(255, 127, 127)) << i;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QImage img = DrawChartImage(ch, 320, 200);
    bool blue = false, red = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor px = img.pixelColor(x, y);
            blue |= px == QColor(127, 127, 255);
            red |= px == QColor(255, 127, 127);
        }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
    const QString png = twtest::scratchDir() + QStringLiteral("/vg.png");
    SaveChartImage(ch, png, 320, 200);
    EXPECT_EQ(QImage(png).size(), QSize(320, 200));
}

TEST(DashboardContent, CodeLinesLabelsAndPies)
{
    Worker w([](TSummaryThreadParams& p) {
        p.Options.M_Min_Comment_percent = 25;
        p.Options.M_Max_HVolume = 1000;
        p.Options.M_Max_Interface_Cmplx = 7;
    });
    TSummaryThread& t = *w.t;
    t.FLOC = 600;
    t.FCommentLines = 200;
    t.FBlankLines = 200;
    t.FHVolumeMethodsInRanges = {4, 1};
    t.FIntfCmpMethodsInRanges = {3, 2};
    t.FMiMethodsInRanges = {5, 0};
    t.FCycloCompSubprogram = 1500;
    TDashboardContent c;
    c.RenderCodeLines(t);
    const TLabelContent& loc = c.Labels[QStringLiteral("wglLOC")];
    EXPECT_TRUE(loc.Caption.contains(pct(QStringLiteral("&nbsp;&nbsp;20"), QStringLiteral("#ff0000"))));
    EXPECT_TRUE(loc.Caption.contains(pct(QStringLiteral("&nbsp;&nbsp;60"))));
    EXPECT_TRUE(loc.ShowHint);
    EXPECT_EQ(loc.Hint, QStringLiteral("Red indicates: the \"lines of comments\" percentage is below the defined minimum (=25%)"));
    EXPECT_TRUE(c.Labels[QStringLiteral("wglCycloComp")].Caption.contains(QStringLiteral("<b>1.5k</b>")));
    EXPECT_TRUE(c.Labels[QStringLiteral("wglCycloComp")].Caption.contains(QStringLiteral("<b>&nbsp;</b>")));

    const QList<TChartPoint>& hv = c.Charts[QStringLiteral("wgcHVolumePerMethodPie")].Series[0].Points;
    ASSERT_EQ(hv.size(), 2);
    EXPECT_EQ(hv[0].Label, QStringLiteral("Halstead Volume <= 1000"));
    EXPECT_EQ(hv[1].Label, QStringLiteral("Halstead Volume > 1000"));
    EXPECT_EQ(c.Charts[QStringLiteral("wgcIntfCmpPerMethodPie")].Series[0].Points[1].Label,
              QStringLiteral("Interface Complexity > 7"));
    const QList<TChartPoint>& lines = c.Charts[QStringLiteral("wgcCodeLines")].Series[0].Points;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].Color, RGBColor(127, 191, 127));

    // No lines at all: "N/A" three times, an empty pie, the hint untouched.
    t.FLOC = t.FCommentLines = t.FBlankLines = 0;
    c.RenderCodeLines(t);
    EXPECT_EQ(c.Labels[QStringLiteral("wglLOC")].Caption.count(QStringLiteral("N/A")), 3);
    EXPECT_TRUE(c.Charts[QStringLiteral("wgcCodeLines")].Series[0].Points.isEmpty());
    EXPECT_TRUE(c.Labels[QStringLiteral("wglLOC")].ShowHint);
}

TEST(DashboardContent, ErrorsAndAlertsTree)
{
    Worker w;
    TSummaryThread& t = *w.t;
    t.FProblems.CR_Total = {9, 3};
    t.FProblems.CR_Categories = {{QStringLiteral("Naming <rules>"), {4, 2}},
                                 {QStringLiteral("(##Suppressed_CR_Rule_Violations##)"), {2, 1}},
                                 {QStringLiteral("Style"), {3, 0}}};
    TDashboardContent c;
    c.RenderErrorsAutofixes(t);
    const QList<TGridRow>& rows = c.Grids[QStringLiteral("eltErrorsAutofixes")].Rows;
    QStringList top;
    for (const TGridRow& r : rows)
        top << r.Text;
    EXPECT_EQ(top, QStringList({"Errors", "Autofixes", "Flagged Code Metrics", "Code Review",
                                "Suppressed Code Review Rule Violations", "Duplicated Code"}));
    const TGridRow& review = rows[3];
    EXPECT_TRUE(review.Expanded);
    ASSERT_EQ(review.Children.size(), 2);
    EXPECT_EQ(review.Children[0].Text, QStringLiteral("Naming &lt;rules&gt;"));
    EXPECT_EQ(review.Children[0].ColumnTexts,
              QStringList({"4", "<html><p align=\"right\"><a href=\"cr_groupNaming &lt;rules&gt;\">2</a></p>"}));
    EXPECT_EQ(review.Children[1].ColumnTexts[1], QStringLiteral("<html><p align=\"right\"><a href=\"cr_groupStyle\">0</a></p>"));
    EXPECT_EQ(rows[4].ColumnTexts[1],
              QStringLiteral("<html><p align=\"right\"><a href=\"cr_group(##Suppressed_CR_Rule_Violations##)\">1</a></p>"));
}

TEST(DashboardContent, ParserErrorsNoErrorsText)
{
    TWidgetsRawData raw;
    Worker w;
    TDashboardContent c;
    c.SetRawData(&raw);
    const struct {
        std::array<int, ScriptStatusCount> statuses;
        const char* text;
    } cases[] = {
        {{0, 0, 0, 0, 1}, "Script has been newly added and was not analyzed by the Parser"},
        {{0, 0, 0, 0, 2}, "Scripts have been newly added and were not analyzed by the Parser"},
        {{3, 0, 0, 0, 0, 1}, "No errors"},
        {{0, 0, 0, 0, 0, 1}, "Script has been modified and was not re-analyzed by the Parser"},
        {{0, 0, 0, 2}, "Scripts contain non-supported code/content and were skipped by the Parser"},
    };
    for (const auto& k : cases) {
        raw.Project_ScriptStatuses = k.statuses;
        c.Grids.clear();
        c.ShowWidgetLoading(QStringLiteral("wgParserErrors"));
        c.RenderParserErrors(*w.t);
        EXPECT_EQ(c.ParserNoErrorsText, QString::fromUtf8(k.text));
        EXPECT_TRUE(c.ParserNoErrorsVisible);
        EXPECT_FALSE(c.Grids[QStringLiteral("eltParserErrors")].Visible);
        EXPECT_FALSE(c.LoadingWidgets.contains(QStringLiteral("wgParserErrors")));
    }
    // A batch with a row shows the grid; the loading mark stays until the closing call.
    w.t->FDataRows = {{"a<b>.sql", "12", "3", "x", "y", "42", "a.sql", "\\a.sql"}};
    c.ShowWidgetLoading(QStringLiteral("wgParserErrors"));
    c.RenderParserErrors(*w.t);
    EXPECT_TRUE(c.LoadingWidgets.contains(QStringLiteral("wgParserErrors")));
    const TGridContent& g = c.Grids[QStringLiteral("eltParserErrors")];
    ASSERT_EQ(g.Rows.size(), 1);
    EXPECT_EQ(g.Rows[0].Text, QStringLiteral("<html><a href=\"lineno\t42\t12\">a&lt;b&gt;.sql</a>"));
    EXPECT_EQ(g.Rows[0].ColumnTexts.size(), 7);
    EXPECT_EQ(g.Rows[0].ImageIndex, 2);
    EXPECT_TRUE(g.Visible);
    EXPECT_FALSE(c.ParserNoErrorsVisible);
}

TEST(DashboardContent, RankedListRowsEscapeNames)
{
    Worker w([](TSummaryThreadParams& p) {
        for (TSummarySort& s : p.Sorts)
            if (s.Name == QStringLiteral("FTopComplexPkgsByVgOpts"))
                s.MaxRows = 10, s.TotalRows = 57;
    });
    TSummaryThread& t = *w.t;
    TDashboardContent c;
    c.RenderTopList(wggTopComplexPkgsByVg, t);
    TGridContent& g = c.Grids[QStringLiteral("eltTopComplexPkgsByVg")];
    EXPECT_EQ(g.Headers[0], QStringLiteral("Object Name [shown: top 10 of 57]"));
    ASSERT_EQ(g.Rows.size(), 1);
    EXPECT_EQ(g.Rows[0].Text, QStringLiteral("No PL/SQL objects in the selected analyzed scripts"));

    TTopComplexRow r;
    r.CodeID = 5;
    r.ClearUnitName = QStringLiteral("A\"<B");
    r.DisplayUnitName = QStringLiteral("A\"<B (package)");
    r.Complexity = 31;
    r.ScriptName = QStringLiteral("s.sql");
    t.FTopComplexRows = {r};
    c.RenderTopList(wggTopAvgMethodMI, t);
    const TGridContent& a = c.Grids[QStringLiteral("eltTopAvgMethodMI")];
    ASSERT_EQ(a.Rows.size(), 1);
    EXPECT_EQ(a.Rows[0].Text, QStringLiteral("<html><a href=\"5\tA&quot;&lt;B\">A&quot;&lt;B (package)</a>"));
    EXPECT_EQ(a.Rows[0].ColumnTexts, QStringList({"31", "5", "A\"<B", "s.sql", ""}));
    EXPECT_TRUE(a.Headers[0].startsWith(QStringLiteral("Package Name [shown: ")));
}

TEST(DashboardContent, CodeMetricsPlacementAndButtons)
{
    TOptionRec o = ProfileDefaultOptionRec();
    auto row = [](const QString& name, const QString& proc, int childCount, int vg) {
        QStringList r;
        for (int i = 0; i < 38; ++i)
            r << QString();
        r[0] = name;
        r[3] = QString::number(vg); // the V(g) field
        r[4] = childCount > 1 ? QStringLiteral("0") : QStringLiteral("100"); // MI, or its flagged share
        r[29] = QStringLiteral("7");
        r[30] = proc;
        r[35] = QString::number(childCount);
        return r;
    };
    TGridContent g;
    TDashboardContent::AddCodeMetricsItem(g, {}, row(QStringLiteral("P1"), QStringLiteral("P1"), 1, 2), 2, o);
    const QList<int> inner =
        TDashboardContent::AddCodeMetricsItem(g, {}, row(QStringLiteral("P1.P2"), QStringLiteral("P2"), 1, 50), 2, o);
    EXPECT_EQ(inner, QList<int>({0, 0}));
    ASSERT_EQ(g.Rows.size(), 1);
    ASSERT_EQ(g.Rows[0].Children.size(), 1);
    EXPECT_TRUE(g.Rows[0].Expanded);
    EXPECT_EQ(TDashboardContent::DisplayText(g.Rows[0].Children[0].Text), QStringLiteral("P2"));
    EXPECT_TRUE(g.Rows[0].Children[0].Text.startsWith(QStringLiteral("<html><a href=\"7\tP2\t")));
    EXPECT_EQ(g.Rows[0].Children[0].ImageIndex, 2); // V(g) 50 is over the maximum
    EXPECT_EQ(g.Rows[0].ImageIndex, 0);
    EXPECT_EQ(g.Rows[0].ColumnTexts.size(), 37);
    // An unknown enclosing name stays at the top level with its whole name.
    TDashboardContent::AddCodeMetricsItem(g, {}, row(QStringLiteral("X.Y"), QStringLiteral("Y"), 1, 1), 2, o);
    EXPECT_EQ(TDashboardContent::DisplayText(g.Rows[1].Text), QStringLiteral("X.Y"));

    TGridContent groups;
    TDashboardContent::AddCodeMetricsItem(groups, {}, row(QStringLiteral("PKG"), {}, 1, 0), 0, o);
    TDashboardContent::AddCodeMetricsItem(groups, {}, row(QStringLiteral("PKG2"), {}, 3, 40), 0, o);
    TDashboardContent::AddCodeMetricsItem(groups, {}, row(QStringLiteral("S"), {}, 3, 0), -1, o);
    EXPECT_FALSE(groups.Rows[0].ForceButtons);
    EXPECT_TRUE(groups.Rows[1].ForceButtons);
    EXPECT_EQ(groups.Rows[1].ImageIndex, 2); // a share above 0 flags a group
    EXPECT_FALSE(groups.Rows[2].ForceButtons);
}

TEST(DashboardContent, CodeMetricsHeader)
{
    const struct {
        int max, filter, grouping;
        const char* header;
        bool filtered, buttons;
    } cases[] = {{-1, -1, -1, "Subprogram\r\nAll of 40", false, false},
                 {10, -1, 0, "Object\r\n0 of 40", false, true},
                 {-1, 2, 1, "Script\r\n0 of 40", true, true}};
    for (const auto& k : cases) {
        Worker w([&](TSummaryThreadParams& p) {
            for (TSummarySort& s : p.Sorts)
                if (s.Name == QStringLiteral("FCodeMetricsByMethodOpts"))
                    s.MaxRows = k.max, s.FilterType = k.filter, s.GroupingMode = k.grouping, s.TotalRows = 40;
        });
        TDashboardContent c;
        c.UpdateCodeMetricsByMethodHeader(*w.t);
        const TGridContent& g = c.Grids[QStringLiteral("eltCodeMetricsByMethod")];
        EXPECT_EQ(g.Headers[0], QString::fromLatin1(k.header));
        EXPECT_EQ(g.Filtered, k.filtered);
        EXPECT_EQ(g.ShowButtons, k.buttons);
        EXPECT_EQ(g.Section1Visible, k.grouping != 1);
    }
}

TEST(DashboardContent, SyncLabelsAndPies)
{
    TWidgetsRawData raw;
    Worker w;
    TDashboardContent c;
    c.SetRawData(&raw);
    c.RenderSync(*w.t);
    EXPECT_EQ(c.Charts[QStringLiteral("wgcSync2")].Series[0].Points.size(), 1);
    EXPECT_EQ(c.Charts[QStringLiteral("wgcSync3")].Series[0].Points[0].Label, QStringLiteral("No link"));
    EXPECT_EQ(c.Charts[QStringLiteral("wgcSync3")].Series[0].Points[0].Y, 0);
    EXPECT_FALSE(c.Labels[QStringLiteral("wglSyncStatus")].Caption.contains(QStringLiteral("<a href")));

    raw.Sync_LinkType_FileSystem = 4;
    raw.Sync_BrokenLink_File = 1;
    raw.Sync_Status_EncodingError = 2;
    raw.Sync_Status_Added = 2;
    c.RenderSync(*w.t);
    const QString links = c.Labels[QStringLiteral("wglLinkType")].Caption;
    EXPECT_TRUE(links.contains(QStringLiteral("<a href=\"lnflbrk\"><font name=\"Tahoma\" color=\"#686868\">1</font></a>")));
    EXPECT_TRUE(links.contains(QStringLiteral("&nbsp;&nbsp;broken</span>")));
    const QString statuses = c.Labels[QStringLiteral("wglSyncStatus")].Caption;
    EXPECT_TRUE(statuses.contains(QStringLiteral("legend_029.png")));
    const QList<TChartPoint>& st = c.Charts[QStringLiteral("wgcSync3")].Series[0].Points;
    ASSERT_EQ(st.size(), 1); // encoding errors get no slice
    EXPECT_EQ(st[0].Color, LegendColors(0).Fill);
    EXPECT_EQ(c.Charts[QStringLiteral("wgcSync2")].Series[0].Points[1].Label, QStringLiteral("File (broken)"));
}

TEST(DashboardContent, QualityTrendAndDiagrams)
{
    Worker w([](TSummaryThreadParams& p) { p.QTrendScope = ssFolder; });
    TDashboardContent c;
    c.RenderQualityTrend(*w.t);
    EXPECT_TRUE(c.Labels[QStringLiteral("wglQTrend")].Caption.contains(QStringLiteral("Nothing to show for the selection.")));
    EXPECT_FALSE(c.Charts[QStringLiteral("wgcQTrend")].Visible);

    Worker p([](TSummaryThreadParams& p) { p.QTrendScope = ssProject; });
    p.trend.AddData(45001, 9, 4, 7.2, 1);
    p.trend.AddData(45000, 5, 2, 3.5, 0);
    c.RenderQualityTrend(*p.t);
    const TChartContent& ch = c.Charts[QStringLiteral("wgcQTrend")];
    EXPECT_TRUE(ch.Visible);
    ASSERT_EQ(ch.Series.size(), 5);
    EXPECT_FALSE(ch.Series[0].Active);
    EXPECT_NEAR(ch.Series[3].Points[0].Y, 68.61, 0.005);
    EXPECT_EQ(ch.Series[1].Points[1].Label, QStringLiteral("9"));
    for (int i = 30; i <= 33; ++i)
        EXPECT_TRUE(c.Labels[QStringLiteral("wglQTrend")].Caption.contains(LegendImageName(i)));
    EXPECT_FALSE(c.Labels[QStringLiteral("wglQTrendBegin")].Caption.isEmpty());
    const QImage img = DrawChartImage(ch, 200, 100);
    EXPECT_FALSE(img.isNull());

    // A count of -1 leaves its label alone; 0 shows without a link.
    w.t->FCRUD1Count = 0;
    w.t->FFlowchartsCount = 1500;
    c.RenderDiagrams(*w.t);
    EXPECT_TRUE(c.Labels[QStringLiteral("wglCRUD1")].Caption.contains(QStringLiteral("<p>0</p>")));
    EXPECT_TRUE(c.Labels[QStringLiteral("wglFlowcharts")].Caption.contains(QStringLiteral("<a href=\"diagflchrt\">1.5k</a>")));
    EXPECT_FALSE(c.Labels.contains(QStringLiteral("wglCallTrees")));
}

TEST(DashboardContent, TextsKeepTheLanguageOfInit)
{
    setLanguageIndexHook(&langHook);
    g_lang = 1;
    TDashboardContent c; // Init runs here, in Russian
    g_lang = 0;
    Worker w;
    w.t->FLOC = 10;
    c.RenderCodeLines(*w.t);
    EXPECT_TRUE(c.Labels[QStringLiteral("wglLOC")].Caption.contains(QStringLiteral("Строк кода")));
    EXPECT_EQ(c.Captions[QStringLiteral("aPageRemove")], QStringLiteral("Удалить вкладку"));
    c.Init();
    c.RenderCodeLines(*w.t);
    EXPECT_TRUE(c.Labels[QStringLiteral("wglLOC")].Caption.contains(QStringLiteral("Lines of code")));
    EXPECT_EQ(c.Captions[QStringLiteral("aPageRemove")], QStringLiteral("Remove Tab"));
    setLanguageIndexHook(nullptr);
}

TEST(DashboardContent, FitFirstColumn)
{
    EXPECT_EQ(FitFirstColumnWidth(300, {80}, true, false, 17), 218);
    EXPECT_EQ(FitFirstColumnWidth(300, {80}, true, true, 17), 201);
    EXPECT_EQ(FitFirstColumnWidth(300, {80}, true, true, 17, [](int) { return false; }), 218);
    EXPECT_EQ(FitFirstColumnWidth(300, {80}, false, false, 17), 201);
    EXPECT_EQ(FitFirstColumnWidth(80, {80}, true, false, 17), -1);
}

TEST(DashboardContent, CaptionTableCoversGridsExportsCombosAndCopies)
{
    TDashboardContent c;
    auto cap = [&](const char* name) { return c.Captions.value(QString::fromUtf8(name)); };
    EXPECT_EQ(cap("aTopComplexPkgsByVgShowTop50"), QStringLiteral("Show Top 50"));
    EXPECT_EQ(cap("aTopAvgMethodMIShowAll"), QStringLiteral("Show All"));
    EXPECT_FALSE(c.Captions.contains(QStringLiteral("aParserErrorsShowTop10"))); // no row limit there
    EXPECT_EQ(cap("aParserErrorsExportCSV"), QStringLiteral("CSV..."));
    EXPECT_EQ(cap("miParserErrorsExportAllTables"), QStringLiteral("Export All Summary Tables to"));
    EXPECT_EQ(cap("miTopViolatedRulesExportTable"), QStringLiteral("Export Table \"Top Violated Code Review Rules\" to"));
    EXPECT_EQ(cap("aTopAvgMethodHVolumeLocate.Hint"), QStringLiteral("Locate package"));
    EXPECT_FALSE(c.Captions.contains(QStringLiteral("aCodeMetricsByMethodLocateScript.Hint")));
    EXPECT_EQ(cap("miCodeLinesExport"), QStringLiteral("Export Graph \"Code\" to"));
    EXPECT_EQ(cap("miDiagramsExport"), QStringLiteral("Export \"Diagrams\" to"));
    EXPECT_EQ(cap("aErrorsAutofixesExportToExcel"), QStringLiteral("Excel..."));
    EXPECT_FALSE(c.Captions.contains(QStringLiteral("aCodeLinesExportToCSV"))); // graphs: HTML and XML only
    // The drop-down's action items stand five blanks in, after the actions have their texts.
    EXPECT_EQ(cap("miExportAllTablesCSVMain"), QStringLiteral("     CSV..."));
    EXPECT_EQ(cap("miExportAllHTMLMain"), QStringLiteral("     HTML (Graphics and Tables combined)..."));
    EXPECT_EQ(cap("miPanelsQTrend"), QStringLiteral("Panels"));
    EXPECT_EQ(cap("miShowTopValuesTCHV"), QStringLiteral("Show Top Values"));
    EXPECT_EQ(cap("aTopViolatedRulesFilterReadability"), QStringLiteral("Readability"));
    // Shown hints: the limit boxes and the category filter; the layout action's hint is only set.
    EXPECT_TRUE(c.ShownHints.contains(QStringLiteral("cbCMByMethodLimitFilter")));
    EXPECT_TRUE(c.ShownHints.contains(QStringLiteral("cbTopViolatedRulesFilter")));
    EXPECT_FALSE(c.ShownHints.contains(QStringLiteral("aDefaultLayout")));
    EXPECT_EQ(cap("cbCMByMethodLimitFilter.Hint"), QStringLiteral("No filter applied"));

    // Combo boxes start on the item numbered -1.
    const TComboContent& limit = c.Combos[QStringLiteral("cbTopAvgMethodIntfCmpLimitFilter")];
    ASSERT_EQ(limit.Items.size(), 4);
    EXPECT_EQ(limit.Items[0].Text, QStringLiteral("All"));
    EXPECT_EQ(limit.Items[3].Text, QStringLiteral("Top 100"));
    EXPECT_EQ(limit.Items[3].Number, 100);
    EXPECT_EQ(limit.ItemIndex, 0);
    const TComboContent& filter = c.Combos[QStringLiteral("cbCMByMethodFilter")];
    ASSERT_EQ(filter.Items.size(), 7);
    EXPECT_EQ(filter.Items[6].Text, QStringLiteral("Non-Flagged Only"));
    EXPECT_EQ(filter.Items[6].Number, 5);
    EXPECT_EQ(c.Combos[QStringLiteral("cbCMByMethodGrouping")].Items[2].Number, 1);
    EXPECT_EQ(c.Combos.size(), 12);

    setLanguageIndexHook(&langHook);
    g_lang = 1;
    c.Init();
    g_lang = 0;
    setLanguageIndexHook(nullptr);
    EXPECT_EQ(cap("miCodeMetricsByMethodExportTable"), QStringLiteral("Экспорт таблицы \"Метрики кода\" в"));
    EXPECT_EQ(cap("miPanelsCL"), QStringLiteral("Панели"));
    EXPECT_EQ(cap("aTopViolatedRulesFilterReadability"), QStringLiteral("Readability")); // English only
    EXPECT_EQ(c.Combos[QStringLiteral("cbTopViolatedRulesLimitFilter")].Items[1].Text, QStringLiteral("Топ 10"));
    EXPECT_EQ(cap("aExportAllGraphsXML"), QStringLiteral("XML..."));
}

TEST(DashboardContent, BatchesAreSortedInByTheGridsSettings)
{
    Worker w;
    TDashboardContent c;
    TGridContent& g = c.Grids[QStringLiteral("eltParserErrors")];
    g.SortColumn = 1; // the line
    g.SortNumeric = true;
    w.t->FDataRows = {{"b.sql", "30", "1", "x", "y", "2", "b.sql", "b"}, {"a.sql", "4", "1", "x", "y", "1", "a.sql", "a"}};
    c.RenderParserErrors(*w.t);
    w.t->FDataRows = {{"c.sql", "12", "1", "x", "y", "3", "c.sql", "c"}};
    c.RenderParserErrors(*w.t);
    auto lines = [&] {
        QStringList l;
        for (const TGridRow& r : g.Rows)
            l << r.ColumnTexts[0];
        return l.join(u',');
    };
    EXPECT_EQ(lines(), QStringLiteral("4,12,30")); // numeric, not text order
    g.SortColumn = 0; // by the shown script name, descending
    g.SortNumeric = false;
    g.SortAscending = false;
    SortGridRows(g);
    EXPECT_EQ(lines(), QStringLiteral("12,30,4"));
    // Without sort settings rows keep their arrival order.
    TGridContent plain;
    plain.Rows = g.Rows;
    SortGridRows(plain);
    EXPECT_EQ(plain.Rows[0].ColumnTexts[0], QStringLiteral("12"));
}
