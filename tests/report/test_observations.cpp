// The observation model as the walk fills it, and its pages written from a
// model built by hand and from the fx report.
#include "ReportTestSupport.h"

#include "common/LangText.h"
#include "project/model/MySQLTree.h"
#include "report/Observations.h"
#include "report/ReportOptions.h"

#include <QRegularExpression>

#include <cstdio>

using namespace tw;

namespace {

int g_lang = 0;
int testLanguage() { return g_lang; }

// A script node of the given status; Review groups are display names with alert counts.
struct Node {
    QString caption = QStringLiteral("s.sql");
    TSQLItemStatus status = isOK;
    bool folder = false;
    QList<std::pair<QString, int>> groups;
    int suppressed = 0;
    int flagged = -1; // -1: no metrics, else the flagged-count line
    int autofixes = 0;
    int errors = 0;
    TRefresh_Status link = rsNone;
    TRefreshResultType result = rrtNone;
};

// Keeps what the input points at alive while the model is filled.
struct Walk {
    TObservationModel m;
    TObservationScript* add(const Node& n)
    {
        TObservationNodeInput in;
        in.Caption = n.caption;
        in.Path = QStringLiteral("P &gt; ") + HTMLEscapeTextForTest(n.caption);
        in.Href = QStringLiteral("k_") + QString::number(m.FObservationScripts.Count()) + QStringLiteral(".html");
        in.Status = n.status;
        in.IsFolder = n.folder;
        rtl::StringList errors, autofixes, flagged;
        TReportMetricList metrics;
        std::vector<std::unique_ptr<QStringList>> cols;
        auto columns = [&](rtl::StringList& list, const QString& key, const QStringList& c) {
            cols.push_back(std::make_unique<QStringList>(c));
            list.addObject(key, cols.back().get());
        };
        for (int i = 0; i < n.errors; ++i)
            columns(errors, QString::number(i + 1), {QString::number(10 + i), "3", "<tok>", "x"});
        for (int i = 0; i < n.autofixes; ++i)
            columns(autofixes, QString(), {"0001", "Kind", "4", "2", "a < b", ""});
        if (n.flagged >= 0) {
            TReportMetricItem* item = metrics.Add();
            item->F_ProcName = QStringLiteral("p1");
            item->F_start_line = 3;
            item->FImageIndex = n.flagged > 0 ? 2 : 0;
            flagged.add(QString::number(n.flagged));
        }
        in.Errors = &errors;
        in.Autofixes = &autofixes;
        in.Metrics = &metrics;
        in.FlaggedCount = &flagged;
        TCRStats review;
        std::vector<std::unique_ptr<TCRStats::TRuleGroupStat>> groups;
        for (const auto& [name, alerts] : n.groups) {
            groups.push_back(std::make_unique<TCRStats::TRuleGroupStat>(&review));
            groups.back()->DisplayName = name;
            groups.back()->ID = name;
            groups.back()->AlertCount = alerts;
            review.DisplayRuleGroupsStat.push_back(groups.back().get());
        }
        review.SuppressedAlertCount = n.suppressed;
        in.Review = &review;
        in.HasLink = n.link != rsNone;
        in.Link.Status = n.link;
        in.Link.Result = n.result;
        in.Link.StatusText = QStringLiteral("Written back");
        in.Link.Description = QStringLiteral("ORA-00942: <table> missing");
        return AddNodeObservations(m, in);
    }
    static QString HTMLEscapeTextForTest(const QString& s)
    {
        return QString(s).replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    }
};

QString page(const QString& folder, const QString& name) { return rtest::lines(folder + name).join('\n'); }

// The files of the folder, sorted.
QStringList filesOf(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    return files;
}

// A script's name on the pages: its caption, without extension unless extensions are shown.
QString shown(const QString& base) { return ShowFileExtensions() ? base + ".sql" : base; }

} // namespace

TEST(Observations, StatusesJoinTheirObservations)
{
    struct Case {
        TSQLItemStatus status;
        const char* joins; // the collection the script's group lands in, empty for none
    };
    const Case cases[] = {{isError, "Error"},     {isPreprocessorError, "Error"}, {isSkipped, "Skipped"},
                          {isModified, "Modified"}, {isNew, "New"},             {isUndefined, "New"},
                          {isNotAvail, ""},          {isWarningNoWarning, ""}};
    for (const Case& c : cases) {
        Walk w;
        Node n;
        n.status = c.status;
        n.errors = 2;
        n.groups = {{"Naming", 3}};
        n.flagged = 1;
        n.autofixes = 1;
        w.add(n);
        const QMap<QString, const TObservationIssueGroupCollection*> parser = {
            {"Error", &w.m.FErrorScripts}, {"Skipped", &w.m.FSkippedScripts},
            {"Modified", &w.m.FModifiedScripts}, {"New", &w.m.FNewScripts}};
        for (auto it = parser.begin(); it != parser.end(); ++it)
            EXPECT_EQ(it.value()->Count(), it.key() == QLatin1String(c.joins) ? 1 : 0) << c.status << " " << c.joins;
        // Only an OK script gets review, metrics and autofix groups.
        EXPECT_EQ(w.m.FCodeReviewGroups.Count(), 0) << c.status;
        EXPECT_EQ(w.m.FMetricsScripts_Flagged.Count() + w.m.FAutofixesScripts.Count(), 0) << c.status;
        EXPECT_EQ(w.m.FParserStatusTotalCount.Count(), *c.joins ? 1 : 0) << c.status;
    }
    // The error group lists the errors; the Skipped one has the count 1 and no issues.
    Walk w;
    Node e;
    e.status = isError;
    e.errors = 3;
    EXPECT_EQ(w.add(e)->ErrorCount, 3);
    Node s;
    s.status = isSkipped;
    w.add(s);
    EXPECT_EQ(w.m.FErrorScripts.GetTotalIssueCount(), 3);
    EXPECT_EQ(w.m.FSkippedScripts.GetTotalIssueCount(), 0);
    EXPECT_EQ(w.m.FSkippedScripts.Item(0)->IssuesCount, 1);
    EXPECT_EQ(w.m.FTotalCount.Count(), 2);
}

TEST(Observations, DistinctScriptsAndReviewGroups)
{
    Walk w;
    Node a;
    a.status = isWarning; // counts as OK
    a.groups = {{"Naming", 2}, {"", 1}};
    a.flagged = 2;
    a.autofixes = 3;
    TObservationScript* s = w.add(a);
    EXPECT_EQ(s->CountCodeReview, 3);
    EXPECT_EQ(s->CodeMetricsRedFlagCount, 2);
    EXPECT_EQ(s->AutofixCount, 3);
    // One script in four observations is one script with issues.
    EXPECT_EQ(w.m.FTotalCount.Count(), 1);
    EXPECT_EQ(w.m.FCodeReviewTotalCount.Count(), 1);
    EXPECT_EQ(w.m.FParserStatusTotalCount.Count(), 0);
    EXPECT_EQ(w.m.FMetricsScripts_Flagged.GetTotalIssueCount(), 2);
    EXPECT_EQ(w.m.FAutofixesScripts.GetTotalIssueCount(), 3);

    Node b;
    b.caption = QStringLiteral("t.sql");
    b.groups = {{"Naming", 4}};
    b.flagged = 0; // metrics without a flagged value
    w.add(b);
    ASSERT_EQ(w.m.FCodeReviewGroups.Count(), 2);
    const TObservationEpicItem* naming = w.m.FCodeReviewGroups.Find("Naming");
    ASSERT_TRUE(naming);
    EXPECT_EQ(naming->IssueCount, 6);
    EXPECT_EQ(naming->ObservationGroupID, 0);
    EXPECT_EQ(naming->Scripts().Count(), 2);
    EXPECT_EQ(naming->Scripts().Item(1)->CategoryID, 0);
    EXPECT_EQ(w.m.FCodeReviewGroups.ListBelongsToGroup(&naming->Scripts()), naming);
    EXPECT_EQ(w.m.FCodeReviewGroups.ListBelongsToGroup(&w.m.FErrorScripts), nullptr);
    // A blank group name is keyed by the placeholder.
    EXPECT_EQ(w.m.FCodeReviewGroups.GetFilterJsonID("(Not specified)"), "cr_group_1");
    EXPECT_EQ(w.m.FCodeReviewGroups.GetFilterJsonID("Naming"), "cr_group_0");
    EXPECT_EQ(w.m.FCodeReviewGroups.GetFilterJsonID("naming"), "cr_group");
    EXPECT_EQ(w.m.FCodeReviewGroups.GetCategoryObservationGroupID("Nope"), -1);
    EXPECT_EQ(w.m.FMetricsScripts_NotFlagged.Count(), 1);
    EXPECT_EQ(w.m.FTotalCount.Count(), 2);
    EXPECT_EQ(w.m.FCodeReviewTotalCount.Count(), 2);
}

TEST(Observations, LinksFoldersAndBrokenLists)
{
    Walk w;
    Node folder;
    folder.folder = true;
    folder.status = isError;
    folder.errors = 2;
    folder.link = rsDel;
    TObservationScript* f = w.add(folder);
    EXPECT_EQ(w.m.FErrorScripts.Count(), 0) << "a folder joins no parser status observation";
    EXPECT_EQ(w.m.FBrokenObjects.Count(), 1);
    ASSERT_TRUE(f->LinkInfo);
    EXPECT_TRUE(f->LinkInfo->IsFolder);
    struct Case {
        TRefreshResultType result;
        int writeBackError, compileError;
    };
    for (const Case& c : {Case{rrtWriteBackStatementError, 1, 0}, Case{rrtWriteBackFileError, 1, 0},
                          Case{rrtWriteBackCompileError, 0, 1}, Case{rrtWriteBackOk, 0, 0}}) {
        Walk v;
        Node n;
        n.status = isNotAvail;
        n.link = rsWriteBack;
        n.result = c.result;
        EXPECT_TRUE(v.add(n)->LinkInfo);
        EXPECT_EQ(v.m.FWriteBackError.Count(), c.writeBackError) << c.result;
        EXPECT_EQ(v.m.FWriteBackCompileError.Count(), c.compileError) << c.result;
        EXPECT_EQ(v.m.FTotalCount.Count(), c.writeBackError + c.compileError);
    }
    Node plain;
    plain.link = rsUpdate;
    EXPECT_FALSE(w.add(plain)->LinkInfo);
    // A flagged-count line that is no number ends the run.
    TObservationNodeInput bad;
    rtl::StringList flagged;
    flagged.add(QStringLiteral("x"));
    bad.FlaggedCount = &flagged;
    EXPECT_THROW(AddNodeObservations(w.m, bad), std::exception);
}

TEST(Observations, DetailTablesEscapeAndCut)
{
    Walk w;
    Node e;
    e.status = isError;
    TObservationScript* s = w.add(e);
    TObservationScriptIssueGroup* g = w.m.FErrorScripts.Item(0);
    g->AddIssue(QStringLiteral("7"), {"12", "4", "<x>", QString(1200, 'a') + "<"});
    rtl::StringList p;
    WriteErrorObservationTable(p, *g);
    const QString html = p.text();
    EXPECT_TRUE(html.contains("    <td class=\"even_line\" align=\"right\">12</td>"));
    EXPECT_TRUE(html.contains("    <td class=\"even_line\">&lt;x&gt;</td>"));
    EXPECT_TRUE(html.contains("    <td class=\"even_line\">" + QString(1000, 'a') + "</td>")) << "cut before escaping";
    EXPECT_EQ(p[p.count() - 4], "</table>");
    EXPECT_EQ(p[p.count() - 1], "");

    // Suppressed violations: a heading row before the first issue of each rule.
    Node sup;
    sup.suppressed = 3;
    w.add(sup);
    TObservationScriptIssueGroup* sg = w.m.FSuppressedCRViolationsScripts.Item(0);
    sg->AddIssue("3", {"Rule <b>A</b>", "x := 1;"});
    sg->AddIssue("5", {"Rule <b>A</b>", "y := 2;"});
    sg->AddIssue("9", {"Rule B", ""});
    p.clear();
    WriteCodeReviewObservationTable(p, *sg);
    EXPECT_EQ(p.text().count("colspan=\"3\""), 2);
    EXPECT_TRUE(p.text().contains("<td class=\"even_line\" colspan=\"3\"><b>Rule <b>A</b></b></td>")) << "rule titles are HTML";
    EXPECT_TRUE(p.text().contains("    <td class=\"even_line\">&nbsp;</td>"));

    // Write-back errors: the description escaped, its lines kept.
    s->LinkInfo = std::make_unique<TObservationScriptLinkInfo>();
    s->LinkInfo->ErrorDescription = QStringLiteral("ORA-1 <x>\r\nline 2");
    p.clear();
    WriteLinkErrorObservationTable(p, *g, QStringLiteral("Compile Error"));
    EXPECT_TRUE(p.text().contains("    <th>Compile Error</th>"));
    EXPECT_TRUE(p.text().contains("ORA-1 &lt;x&gt;<br>line 2")) << p.text().toStdString();

    // Links bar: a count of 0 is plain text.
    EXPECT_EQ(ObservationLinksBarItem("Autofixes", "k.html", "ax", 0, false), "Autofixes&nbsp;[0] &nbsp;<b>|</b>&nbsp; ");
    EXPECT_EQ(ObservationLinksBarItem("Call Tree", "k.html", "tr", 2, true),
              "<a href=\"k.html\" onClick=\"return !selectnode('k', 'tr');\">Call Tree&nbsp;[2]</a>");
}

TEST(Observations, MetricsTableListsFlaggedRowsOnly)
{
    Walk w;
    Node n;
    n.flagged = 1;
    w.add(n);
    TObservationScriptIssueGroup* g = w.m.FMetricsScripts_Flagged.Item(0);
    TReportMetricList more;
    TReportMetricItem* plain = more.Add();
    plain->F_ProcName = QStringLiteral("quiet");
    g->AddMetricsColumns(more);
    ASSERT_EQ(g->IssuesList().size(), 2u);
    rtl::StringList p;
    WriteMetricsObservationTable(p, *g);
    EXPECT_TRUE(p.text().contains("redflag.gif")) << p.text().toStdString();
    EXPECT_TRUE(p.text().contains(">p1</span></td>"));
    EXPECT_FALSE(p.text().contains("quiet"));
    // With no flagged count every row is listed, without flags.
    g->IssuesCount = 0;
    p.clear();
    WriteMetricsObservationTable(p, *g);
    EXPECT_TRUE(p.text().contains("<span>quiet</span></td>"));
}

class ObservationPages : public ::testing::Test {
protected:
    QString folder;
    void SetUp() override
    {
        ResetReportOptionsDefaults();
        folder = rtest::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())) +
                 "/";
    }
    void TearDown() override
    {
        g_lang = 0;
        setLanguageIndexHook(nullptr);
    }
};

TEST_F(ObservationPages, AProjectWithoutFindingsWritesTheEmptyStates)
{
    TObservationModel m;
    WriteObservationPages(m, folder);
    QStringList expected({"ObservationsHTML_Broken.html", "ObservationsHTML_WriteBackCompileError.html",
                           "ObservationsHTML_WriteBackError.html", "Observations.html", "Observations_CR.html",
                           "Observations_Status.html", "Observations_SyncStatus.html", "index_Observations_Autofix.html",
                           "index_Observations_CR_Group_-1.html", "index_Observations_Error.html",
                           "index_Observations_Metrics.html", "index_Observations_Modified.html",
                           "index_Observations_New.html", "index_Observations_Skipped.html"});
    expected.sort();
    EXPECT_EQ(filesOf(folder), expected);
    const struct {
        const char* file;
        const char* text;
    } empty[] = {
        {"Observations.html", "No scripts with observations"},
        {"Observations_Status.html", "No scripts with parser status different from <b>\"OK\"</b>"},
        {"Observations_CR.html", "No scripts with <b>\"Code Review\"</b> item"},
        {"Observations_SyncStatus.html", "No items (scripts/folders) with Linked Sources</b>"},
        {"index_Observations_Error.html", "No scripts with parser status <b>\"Error\"</b>"},
        {"index_Observations_Metrics.html", "No scripts with <b>\"Code Metrics\"</b> item"},
        {"index_Observations_Autofix.html", "No scripts with <b>\"Autofixes\"</b> item"},
        {"index_Observations_CR_Group_-1.html", "No scripts with <b>\"Suppressed Code Review Rule Violations\"</b> item"},
        {"ObservationsHTML_WriteBackError.html", "No items (scripts/folders) with sync status <b>\"Write failure\"</b>"},
        {"ObservationsHTML_WriteBackCompileError.html",
         "No items (scripts/folders) with sync status <b>\"Written back (compile error)\"</b>"}};
    for (const auto& e : empty)
        EXPECT_TRUE(page(folder, e.file).contains(QStringLiteral("    <td>") + QString::fromUtf8(e.text) + "</td>"))
            << e.file;
    // Crumbs: none on the overview, the parser status crumb on the status lists; the list's own link is marked.
    EXPECT_FALSE(page(folder, "Observations.html").contains("onClick=\"return !selectnode('Observations');\""));
    const QString skipped = page(folder, "index_Observations_Skipped.html");
    EXPECT_TRUE(skipped.contains("<a href=\"Observations_Status.html\" target=\"page_view\" onClick=\"return "
                                 "!selectnode('Observations_Status');\">Parser Status</a> &gt;"));
    EXPECT_TRUE(skipped.contains("<a href=\"index_Observations_Skipped.html\" onClick=\"return "
                                 "!selectnode('index_Observations_Skipped');\" target=\"page_view\" "
                                 "class=\"alternative\">Skipped</a> - "));
    EXPECT_EQ(skipped.count("class=\"alternative\""), 1);
    EXPECT_TRUE(page(folder, "index_Observations_Metrics.html").contains("  (Shows only flagged Code Metrics values)"));
}

TEST_F(ObservationPages, OverviewCountsAndColours)
{
    Walk w;
    Node e;
    e.status = isError;
    e.errors = 3;
    w.add(e);
    for (TSQLItemStatus st : {isSkipped, isModified, isNew}) {
        Node n;
        n.caption = QStringLiteral("st%1.sql").arg(int(st));
        n.status = st;
        w.add(n);
    }
    Node wb;
    wb.caption = QStringLiteral("wb.sql");
    wb.status = isNotAvail;
    wb.link = rsWriteBack;
    wb.result = rrtWriteBackCompileError;
    w.add(wb);
    Node ok;
    ok.caption = QStringLiteral("ok.sql");
    ok.flagged = 2;
    w.add(ok);
    WriteObservationPages(w.m, folder);
    const QString o = page(folder, "Observations.html");
    EXPECT_TRUE(o.contains("  <tr title=\"3 Parser Errors were detected in 1 script\">")) << o.toStdString();
    const QString cell = QStringLiteral("    <td class=\"even_line\" align=\"right\"><no_typography><font name=\"Tahoma\" "
                                        "color=\"%1\"><b>%2</b></font></td>");
    EXPECT_TRUE(o.contains(cell.arg("#FF0000", "3") + "\n" + cell.arg("#FF0000", "1")));
    const QString single = QStringLiteral("    <td class=\"even_line\" align=\"right\" colspan=\"2\"><no_typography><font "
                                          "name=\"Tahoma\" color=\"%1\"><b>1</b></font></td>");
    EXPECT_TRUE(o.contains(single.arg("#A0A0A0"))) << "Skipped";
    EXPECT_TRUE(o.contains(single.arg("#009933"))) << "Modified";
    EXPECT_TRUE(o.contains(single.arg("#000000"))) << "New";
    EXPECT_TRUE(o.contains("    <td class=\"even_line\" align=\"right\" colspan=\"2\"><font name=\"Tahoma\" "
                           "color=\"#FF8900\"><b>1</b></font></td>"))
        << "written back with a compile error";
    EXPECT_TRUE(o.contains(cell.arg("#0000FF", "2"))) << "flagged metrics";
    // The parser status row: errors plus scripts, 3 + 4, over 4 scripts; six scripts with issues in all.
    EXPECT_TRUE(o.contains("  <tr title=\"7 Parser alerts were detected in 4 scripts\">"));
    EXPECT_TRUE(o.contains("Report Observations: &nbsp;6<span"));
    // The compile-error list is a frameset with its list above and the details below.
    EXPECT_TRUE(QFileInfo::exists(folder + "fr_ObservationsHTML_WriteBackCompileError.html"));
    EXPECT_TRUE(page(folder, "ObservationsHTML_WriteBackCompileError.html")
                    .contains("  <frame scrolling=Auto src=\"ObservationsHTML_WriteBackCompileError_det.html\" "
                              "name=\"observ_det\""));
    EXPECT_TRUE(page(folder, "ObservationsHTML_WriteBackCompileError_det.html").contains("    <th>Compile Error</th>"));

    g_lang = 1;
    setLanguageIndexHook(&testLanguage);
    WriteObservationPages(w.m, folder);
    EXPECT_TRUE(page(folder, "Observations.html").contains(QStringLiteral("  <tr title=\"Найдено 3 ошибок в 1 скрипте.\">")));
}

TEST_F(ObservationPages, AReviewGroupGetsItsFramesetAndDetailPage)
{
    Walk w;
    Node a;
    a.caption = QStringLiteral("a<b>&c.sql");
    a.groups = {{"One", 1}, {"Two", 1}, {"Group <3>", 2}};
    TObservationScript* first = w.add(a);
    first->ActualVersionComment = QStringLiteral("  ");
    Node b;
    b.caption = QStringLiteral("b.sql");
    b.groups = {{"Group <3>", 1}};
    w.add(b);
    TObservationEpicItem* g = w.m.FCodeReviewGroups.Find("Group <3>");
    ASSERT_TRUE(g);
    ASSERT_EQ(g->ObservationGroupID, 2);
    g->Scripts().Item(0)->AddIssue("4", {"Title", "code"});
    WriteObservationPages(w.m, folder);
    for (const char* f : {"Observations_CR_Group_2.html", "index_Observations_CR_Group_2.html",
                          "Observations_CR_Group_2_det.html"})
        EXPECT_TRUE(QFileInfo::exists(folder + f)) << f;
    EXPECT_TRUE(page(folder, "index_Observations_CR_Group_2.html")
                    .contains("src=\"Observations_CR_Group_2_det.html#a_0\" name=\"observ_det\""));
    const QString list = page(folder, "Observations_CR_Group_2.html");
    EXPECT_TRUE(list.contains("    <th>Code Review in Script</th>"));
    EXPECT_TRUE(list.contains("<a href=\"Observations_CR_Group_2_det.html#a_1\" target=\"observ_det\" "
                              "onclick=\"showObservDet(this, 'det_1');\" id=\"det_1\" title=\"P &gt; b.sql\">" + shown("b") + "</a>"));
    EXPECT_TRUE(list.contains(">" + shown("a&lt;b&gt;&amp;c") + "</a>")) << "the name escaped in its link";
    EXPECT_TRUE(list.contains("Group &lt;3&gt;")) << "the group name escaped";
    EXPECT_FALSE(list.contains("Group <3>"));
    EXPECT_TRUE(list.contains("    <td class=\"even_line\">&nbsp;</td>\n  </tr>")) << "a blank version comment";
    EXPECT_TRUE(list.contains("    [\"det_0\"],\n    [\"det_1\"]\n  ];"));

    const QString det = page(folder, "Observations_CR_Group_2_det.html");
    EXPECT_TRUE(det.contains("<div id=\"det_0\">"));
    EXPECT_TRUE(det.contains("<div id=\"det_1\" style=\"display: none;\">"));
    EXPECT_TRUE(det.contains("    [\"det_0\"],\n    [\"det_1\"]\n  ];"));
    EXPECT_TRUE(det.contains("title=\"Displays Code Review -&gt; Group &lt;3&gt; details for the selected script"));
    EXPECT_TRUE(det.contains("\"Group &lt;3&gt;\" issues in Script: 2"));
    EXPECT_TRUE(det.contains("<a href=\"k_0.html\" onClick=\"return !selectnode('k_0', 'cr');\">Code Review&nbsp;[4]</a>"
                             " &nbsp;<b>|</b>&nbsp; Flagged Code Metrics&nbsp;[0] &nbsp;<b>|</b>&nbsp; "));
}

TEST(ObservationReport, TwtoolWritesThePagesOfTheFxProject)
{
    rtest::UseBuildDataFile data;
    const QString out = rtest::freshDir("observations-fx");
    QByteArray o, e;
    ASSERT_EQ(rtest::tool({"report", rtest::Fixture::get().project, out + "/W.html", "--opt", "IncludeObservations=True"},
                          &o, &e),
              0)
        << e.toStdString();
    const QString f = out + "/W/";
    // err.sql in error, new.sql never analysed, ok.sql with review alerts.
    for (const char* name : {"Observations.html", "Observations_Error.html", "index_Observations_Error.html",
                             "Observations_Error_det.html", "index_Observations_New.html", "Observations_CR.html",
                             "Observations_CR_Group_0.html", "Observations_CR_Group_0_det.html"})
        EXPECT_TRUE(QFileInfo::exists(f + name)) << name;
    const QString det = page(f, "Observations_Error_det.html");
    EXPECT_TRUE(det.contains("onClick=\"return !selectnode('")) << det.toStdString();
    EXPECT_TRUE(det.contains(shown("err") + "</a>"));
    EXPECT_TRUE(page(f, "index_Observations_New.html").contains("target=\"page_view\" onClick=\"return !selectnode('"));
    // The tree's group keys are those of the model.
    EXPECT_TRUE(page(f, "common.js").contains("['cr_group_0', '&nbsp;&nbsp;&nbsp;&nbsp;"));
    EXPECT_TRUE(page(f, "MainTree.js").contains("cr_group_0:true"));
}
