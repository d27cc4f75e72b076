// The pages of each script: the fixture report's pages as a browser loads
// them, and the page writers over small hand-made inputs.
#include "ReportTestSupport.h"

#include "platform/rtl/StringList.h"
#include "plsql/format/FormatState.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportToolkit.h"
#include "report/ScriptPages.h"
#include "review/rules/CustomRules.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace tw;

namespace {

const QString kAllCategories = QStringLiteral("1~1~1~1~1~1~1~1~1~1~1~1~1~1~1");

// The page text without its byte-order mark, line breaks as "\n".
QString pageText(const QString& file) { return rtest::lines(file).join(QLatin1Char('\n')); }

// The key of the script whose source page holds the text.
QString keyOf(const QString& folder, const QString& text)
{
    for (const QFileInfo& fi : QDir(folder).entryInfoList({QStringLiteral("*_sc.html")}, QDir::Files))
        if (pageText(fi.absoluteFilePath()).contains(text))
            return fi.fileName().chopped(8);
    return QString();
}

// One page of the report folder to open, with a probe that runs after it loaded.
struct PageProbe {
    QString page, probe, hash;
};

// Opens the pages in headless Chromium, all in one run: each page in a frame
// of a harness page, with a hook that reports a script error. The result per
// page: "PAGE-OK" when it ran without a script error and its probe held,
// "PAGE-FAILED" when the probe failed, "PAGE-ERROR: ..." on a script error.
QStringList loadInBrowser(const QString& chromium, const QString& folder, const QList<PageProbe>& probes)
{
    QStringList frames, copies;
    for (int i = 0; i < probes.size(); ++i) {
        const PageProbe& p = probes[i];
        QString text = rtest::lines(folder + p.page).join(QLatin1Char('\n'));
        const QString hook =
            "<head><script>window.__errs = 0; window.onerror = function (m) { window.__errs++; document.title = "
            "'PAGE-ERROR: ' + m; }; window.addEventListener('load', function () { if (window.__errs) return; var ok = "
            "true; try { " +
            (p.probe.isEmpty() ? QStringLiteral("ok = true;") : p.probe) +
            " } catch (e) { ok = false; } document.title = ok ? 'PAGE-OK' : 'PAGE-FAILED'; });</script>";
        text.replace(QRegularExpression(QStringLiteral("<head>"), QRegularExpression::CaseInsensitiveOption), hook);
        const QString copy = QStringLiteral("probe%1_").arg(i) + p.page;
        QFile f(folder + copy);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(text.toUtf8());
        copies << folder + copy;
        frames << QStringLiteral("<iframe src=\"%1%2\"></iframe>").arg(copy, p.hash);
    }
    const QString harness = folder + QStringLiteral("probe_harness.html");
    QFile h(harness);
    if (!h.open(QIODevice::WriteOnly))
        return {};
    h.write(("<html><head><title>harness</title></head><body>" + frames.join(QString()) +
             "<pre id=\"result\"></pre><script>window.addEventListener('load', function () { var out = []; var f = "
             "document.getElementsByTagName('iframe'); for (var i = 0; i < f.length; i++) { var t; try { t = "
             "f[i].contentDocument.title; } catch (e) { t = 'unreadable: ' + e; } out.push(t); } "
             "document.getElementById('result').textContent = out.join('\\n'); });</script></body></html>")
                .toUtf8());
    h.close();
    QProcess pr;
    pr.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        "--allow-file-access-from-files",
                        "--user-data-dir=" + twtest::scratchDir() + "/chromium-profile-script-pages", "--dump-dom",
                        "file://" + harness});
    pr.waitForFinished(120000);
    for (const QString& c : copies)
        QFile::remove(c);
    QFile::remove(harness);
    const QString dom = QString::fromUtf8(pr.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<pre id=\"result\">([^<]*)</pre>")).match(dom);
    return m.hasMatch() ? m.captured(1).split(QLatin1Char('\n')) : QStringList{QStringLiteral("no result in: ") + dom.left(300)};
}

class ScriptPagesReport : public ::testing::Test {
protected:
    static QString folder;
    static void SetUpTestSuite()
    {
        const QString out = rtest::freshDir(QStringLiteral("script-pages"));
        QByteArray o, e;
        const int rc = rtest::tool({"report", rtest::Fixture::get().project, out + "/R.html", "--opt",
                                    "CodeAudit_CR_Details=" + kAllCategories, "--opt",
                                    "CodeAudit_SV_Details=1~1~1~1~1~1~1~1~1~1~1"},
                                   &o, &e);
        ASSERT_EQ(rc, 0) << e.toStdString();
        folder = out + QStringLiteral("/R/");
    }
};
QString ScriptPagesReport::folder;

} // namespace

TEST_F(ScriptPagesReport, EntryPagesListingAndErrorList)
{
    const QString ok = keyOf(folder, QStringLiteral("ok_proc"));
    const QString err = keyOf(folder, QStringLiteral("err_proc"));
    ASSERT_FALSE(ok.isEmpty());
    ASSERT_FALSE(err.isEmpty());

    const QString index = pageText(folder + "index_" + ok + ".html");
    EXPECT_TRUE(index.contains("</head>\n\n<script>\n  var tabIdLocal = 'cr'\n</script>")) << index.toStdString();
    EXPECT_TRUE(index.contains("src=\"" + ok + "_sc.html\""));
    for (const char* page : {"_cr.html", "_sv.html", "_cm.html"})
        EXPECT_TRUE(QFileInfo::exists(folder + ok + page)) << page;
    const QStringList listing = rtest::lines(folder + ok + "_sc.html");
    const QString prefix = "<a name=\"line_8\" class=\"anchor_code_line\"></a><span id=\"src_line_8\"><span "
                           "class=\"line_number\">00000008</span> ";
    const qsizetype at = listing.indexOf(QRegularExpression("^" + QRegularExpression::escape(prefix) + ".*"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(listing[at].mid(prefix.size()), "<span style=\"font-weight: bold;\">BEGIN</span></span>");
    EXPECT_TRUE(listing[at - 1].startsWith(QString(prefix).replace("8", "7")));

    // The script the parser rejected: the error frameset, its list and no other page.
    const QString errIndex = pageText(folder + "index_" + err + ".html");
    EXPECT_TRUE(errIndex.contains("<frameset rows=\"35%,65%\""));
    EXPECT_TRUE(errIndex.contains("<frame name=\"tree_view\" src=\"" + err + "_error.html\""));
    EXPECT_FALSE(QFileInfo::exists(folder + err + "_cr.html"));
    const QString list = pageText(folder + err + "_error.html");
    EXPECT_TRUE(list.contains("    <th>Error Num</th>\n    <th>Line Number</th>\n    <th>Position</th>\n"
                              "    <th>Actual</th>\n    <th>Expecting</th>"));
    EXPECT_TRUE(list.contains("<td class=\"even_line\" align=\"right\"><a href=\"" + err + "_sc.html#line_4\">4</a></td>"));
    // Expected tokens: the first 1000 characters, escaped.
    EXPECT_TRUE(list.contains("&lt;character literal&gt;"));
    EXPECT_FALSE(list.contains("<character literal>"));

    // The tree record carries the parser status cell with its indicators.
    const QString tree = pageText(folder + "MainTree.js");
    EXPECT_TRUE(tree.contains("<span><span style=\\\"padding-right: 10px;\\\">")) << tree.left(2000).toStdString();
    EXPECT_TRUE(tree.contains("<img class=\\\"img_parser_stat\\\" margin-top: 2px; src=\\\"radio_check_red.gif\\\">"));
}

TEST_F(ScriptPagesReport, PagesLoadInTheBrowserWithoutScriptErrors)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (Debian package chromium, see scripts/deps.sh); pages not opened";
    const QString ok = keyOf(folder, QStringLiteral("ok_proc"));
    const QString warn = keyOf(folder, QStringLiteral("warn_proc"));
    const QString err = keyOf(folder, QStringLiteral("err_proc"));
    QList<PageProbe> probes;
    for (const QString& key : {ok, err, warn})
        for (const QString& suffix : {"_sc.html", "_error.html", "_cr.html", "_sv.html", "_cm.html", "_ax.html"})
            if (QFileInfo::exists(folder + key + suffix))
                probes.append({key + suffix, QString(), QString()});
    probes.append({"index_" + ok + ".html", QString(), QString()});
    probes.append({"index_" + err + ".html", QString(), QString()});
    ASSERT_GE(probes.size(), 10);
    // A click unfolds a review rule.
    probes.append({ok + "_cr.html",
                   "var li = document.querySelector('li.ExpandClosed'); li.firstElementChild.click(); "
                   "ok = li.className.indexOf('ExpandOpen') >= 0 && "
                   "getComputedStyle(li.querySelector('ul.Container')).display !== 'none';",
                   QString()});
    // A rationale link of the review page lands on its rule.
    const QRegularExpressionMatch link =
        QRegularExpression("href=\"rationales.html#(\\d+)\"").match(pageText(folder + ok + "_cr.html"));
    ASSERT_TRUE(link.hasMatch());
    const QString id = link.captured(1);
    probes.append({"rationales.html",
                   "var r = document.getElementById('" + id +
                       "'); ok = !!r && r.className.indexOf('current') >= 0 && "
                       "r.getElementsByTagName('h3')[0].textContent.length > 0;",
                   "#" + id});
    const QStringList results = loadInBrowser(chromium, folder, probes);
    ASSERT_EQ(results.size(), probes.size()) << results.join('\n').toStdString();
    for (int i = 0; i < probes.size(); ++i)
        EXPECT_EQ(results[i].toStdString(), "PAGE-OK") << probes[i].page.toStdString() << " " << probes[i].probe.toStdString();

    // The source frame of the entry page marks the line an address names (alone:
    // the harness would offer every entry page's source frame).
    const QStringList marked = loadInBrowser(
        chromium, folder,
        {{"index_" + ok + ".html",
          "var f = FindFrame('src_code', top); showCodeLine('x.html#line_7'); showCodeLine('x.html#line_8'); "
          "ok = f.document.getElementById('src_line_8').className === 'marked_line' && "
          "f.document.getElementById('src_line_7').className === '';",
          QString()}});
    EXPECT_EQ(marked.join('\n').toStdString(), "PAGE-OK");
}

namespace {

// Rules without storage.
class MemoryRules : public TCRCustomRuleDefinitionCollection {
public:
    ComPtr<TCRCustomRuleDefinition> MakeRule() override
    {
        return ComPtr<TCRCustomRuleDefinition>(new TCRCustomRuleDefinition());
    }
    void LoadBuiltinRules() override {}
    void LoadRulesFile(const QString&) override {}
    void RevertBuiltinRule(TCRCustomRuleDefinition*) override {}
};

class PageWriters : public ::testing::Test {
protected:
    rtest::UseBuildDataFile data;
    ComPtr<MemoryRules> rules{new MemoryRules()};
    TOptionRec savedOptions = CurrentOptions();
    void SetUp() override
    {
        ResetReportOptionsDefaults();
        ScriptPageFlags() = TScriptPageFlags{};
        ScriptPageChoices() = TScriptPageChoices{};
        CurrentOptions() = ProfileDefaultOptionRec();
        SetReportReviewRules(rules.get());
    }
    void TearDown() override
    {
        SetReportReviewRules(nullptr);
        ScriptPageFlags() = TScriptPageFlags{};
        CurrentOptions() = savedOptions;
    }
};

QString joined(const rtl::StringList& page) { return page.toQStringList().join(QLatin1Char('\n')); }

} // namespace

TEST(SourceListing, BalanceLineTagsMovesClosersAndReopensBold)
{
    struct Case {
        const char* what;
        QStringList in, out;
    };
    const Case cases[] = {
        {"closer at a line start goes up", {"a", "<span>b", "</span>c"}, {"a", "<span>b</span>", "c"}},
        {"over blank lines, both closers in order",
         {"<i><span>x", "  ", " </span></i>y"},
         {"<i><span>x</span></i>", "  ", " y"}},
        {"the first line is never changed", {"</span>a", "b"}, {"</span>a", "b"}},
        {"a tag already ending the line above is not doubled", {"a</b>", "</b>c"}, {"a</b>", "c"}},
        {"a bold run over three lines",
         {"x", "y", "z", "p <b>q", "r", "s</b> t"},
         {"x", "y", "z", "p <b>q</b>", "<b>r</b>", "<b>s</b> t"}},
        {"a blank line inside a run is not wrapped", {"<b>a", "  ", "b</b>"}, {"<b>a</b>", "  ", "<b>b</b>"}},
    };
    for (const Case& c : cases) {
        QStringList lines = c.in;
        BalanceLineTags(lines);
        EXPECT_EQ(lines, c.out) << c.what;
    }
}

TEST(SourceListing, EmptyTextAndNumberedLines)
{
    rtl::StringList source, page;
    WriteSourceListing(source, page, true, true);
    EXPECT_EQ(page.toQStringList(), QStringList{"No source code"});

    QByteArray out, err;
    const QString file = twtest::scratchDir() + "/listing.sql";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BEGIN\n  /* one\n  two */ NULL;\nEND;\n");
    f.close();
    ASSERT_EQ(rtest::tool({"report-listing", file}, &out, &err), 0) << err.toStdString();
    const QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "<pre class=\"no_top_margin\" id=\"codeSource\">");
    EXPECT_TRUE(lines[2].startsWith("<a name=\"line_2\" class=\"anchor_code_line\"></a><span id=\"src_line_2\"><span "
                                    "class=\"line_number\">00000002</span> "));
    EXPECT_EQ(lines[5], "</pre>");
    // Every line closes what it opens.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(lines[i].count("<span"), lines[i].count("</span>")) << lines[i].toStdString();
}

TEST_F(PageWriters, StartTabFollowsFlagsAndLinksBarFromTwtool)
{
    struct Case {
        std::initializer_list<bool TScriptPageFlags::*> flags;
        const char* tab;
    };
    using F = TScriptPageFlags;
    const Case cases[] = {
        {{}, "cr"},
        {{&F::HasCodeReview, &F::HasCallTree}, "cr"},
        {{&F::HasCallTree, &F::HasScriptSummary}, "tr"},
        {{&F::HasScriptSummary}, "sm"},
        {{&F::HasCRUD, &F::HasScriptSummary}, "rd"},
        {{&F::HasFlowchart, &F::HasCallTree}, "fc"},
        {{&F::HasCodeMetrics, &F::HasFlowchart}, "cm"},
        {{&F::HasAutofix, &F::HasCodeMetrics}, "ax"},
        {{&F::HasStructureView, &F::HasAutofix, &F::HasCRUD}, "sv"},
    };
    for (const Case& c : cases) {
        ScriptPageFlags() = TScriptPageFlags{};
        for (bool F::*flag : c.flags)
            ScriptPageFlags().*flag = true;
        EXPECT_EQ(ScriptStartTab(), QLatin1String(c.tab));
    }
    // The option off: the page is not the start tab even with its data.
    ScriptPageFlags() = TScriptPageFlags{};
    ScriptPageFlags().HasCallTree = ScriptPageFlags().HasCodeMetrics = true;
    ReportOptions().CodeAudit_CodeMetrics = false;
    EXPECT_EQ(ScriptStartTab(), "tr");

    QByteArray out, err;
    ASSERT_EQ(rtest::tool({"report-links", "K", "tr", "--has", "tr,sm", "--opt", "CodeAudit_Flowchart=False"}, &out, &err), 0)
        << err.toStdString();
    const QStringList bar = QString::fromUtf8(out).trimmed().split('\n');
    ASSERT_EQ(bar.size(), 8);
    EXPECT_EQ(bar[5], "<a href=\"K_tr.html\" target=\"tree_view\" class=\"alternative\">Call Tree</a> |");
    EXPECT_TRUE(bar[4].contains("This page has been disabled in the report options"));
    EXPECT_TRUE(bar[0].contains("There is no information for this page"));
    EXPECT_EQ(rtest::tool({"report-links", "K", "tr", "--has", "xx"}, &out, &err), 2);
}

TEST_F(PageWriters, ReviewTreeFoldsSwitchedOffCategoriesAndLinksRationales)
{
    rules->GetById(501, true)->SetObjective(QStringLiteral("Keep it simple"));
    rules->GetById(502, true);
    ReportOptions().CodeAudit_CR_Details = QStringLiteral("1~0~1~");
    ReportOptions().CodeAudit_CR_Names = QStringLiteral("A\tB\tC");
    ScriptPageFlags().HasCodeReview = true;

    std::vector<std::unique_ptr<TObjAuxInfo>> infos;
    auto info = [&](int id) {
        infos.push_back(std::make_unique<TObjAuxInfo>());
        infos.back()->_ID = id;
        return infos.back().get();
    };
    TTree tree;
    auto* a = new TTree(&tree);
    a->SetText("A");
    auto* rule = new TTree(a);
    rule->SetText("<html><b>Rule one</b>");
    rule->SetName("2");
    rule->SetData(info(501));
    auto* alert = new TTree(rule);
    alert->SetText("<a href=\"K_sc.html#line_3\">Line: 3</a>");
    alert->SetData(info(501));
    auto* plain = new TTree(a);
    plain->SetText("x < y & \"z\"");
    plain->SetData(info(502));
    new TTree(plain);  // a child without data: not written
    (new TTree(plain))->SetData(info(502));
    auto* zero = new TTree(a);
    zero->SetText("never shown");
    zero->SetName("0");
    (new TTree(zero))->SetData(info(501));
    auto* b = new TTree(&tree);
    b->SetText(" b ");
    (new TTree(b))->SetText("hidden rule");
    auto* c = new TTree(&tree);
    c->SetText("C");

    rtl::StringList page;
    WriteReviewTreePage(nullptr, &tree, page, "K", kCodeReviewPageTitle, "right", "sub", QString());
    const QString html = joined(page);
    EXPECT_TRUE(html.contains("  <li class=\"Node IsRoot ExpandOpen\">\n    <div class=\"Expand\"></div>\n"
                              "    <div class=\"Content\"><span class=\"tree_level_1\">A </span></div>"));
    EXPECT_TRUE(html.contains("  <li class=\"Node IsRoot ExpandLeaf\">\n    <div class=\"Expand\"></div>\n"
                              "    <div class=\"Content\"><span class=\"silver_bold\"> b  </span></div>\n  </li>"));
    EXPECT_FALSE(html.contains("hidden rule"));
    EXPECT_TRUE(html.contains("<li class=\"Node IsRoot ExpandLeaf IsLast\">")) << "C has no children";
    EXPECT_TRUE(html.contains("<span class=\"tree_level_2\"><b>Rule one</b> (2) - <a href=\"rationales.html#501\">"
                              "Rationale:&nbsp;Keep it simple</a></span></div>"));
    EXPECT_TRUE(html.contains("<span class=\"tree_level_2\">x &lt; y &amp; &quot;z&quot;  - <a href=\"rationales.html#502\">"
                              "Rationale:&nbsp;(Not specified)</a></span>"));
    EXPECT_TRUE(html.contains("            <div class=\"Content\"><a href=\"K_sc.html#line_3\">Line: 3</a></div>"));
    EXPECT_FALSE(html.contains("never shown"));
    EXPECT_EQ(html.count("<li class=\"Node ExpandLeaf IsLast\">"), 2) << html.toStdString();
    EXPECT_TRUE(html.contains("class=\"alternative\">Code Review</a>"));

    // The suppressed findings caption goes just before the footer marker.
    InsertBeforeFooter(page, "<div class=\"table_caption\">Suppressed: 3</div>");
    const QStringList lines = page.toQStringList();
    const qsizetype marker = lines.indexOf(kBeforeFooterLine);
    ASSERT_GT(marker, 0);
    EXPECT_EQ(lines[marker - 1], "<div class=\"table_caption\">Suppressed: 3</div>");

    EXPECT_EQ(CollectCollapsedGroups("cr"), QStringList{"B"});
    ReportOptions().CodeAudit_SV_Details = QStringLiteral("0~1~0~1~1~1~1~1~1~1~1~0~0");
    EXPECT_EQ(CollectCollapsedGroups("sv"), (QStringList{"Declaration Analysis", "Cursor Analysis"}));
}

TEST_F(PageWriters, StructureItemsAreIssueTextsWithLinks)
{
    TReportTreeNode source;
    TReportTreeNode* group = source.AddChild("DML Analysis");
    TReportTreeNode* entry = group->AddChild("UPDATE");
    entry->Name = "1";
    entry->Data = std::make_unique<TTreeAuxRec>();
    TReportTreeNode* item = entry->AddChild("accounts <t>");
    item->Data = std::make_unique<TTreeAuxRec>();
    item->Data->_line1_current = 12;
    TTree tree;
    auto* g = new TTree(&tree);
    g->SetText(group->Text);
    auto* e = new TTree(g);
    e->SetText(entry->Text);
    e->SetName(entry->Name);
    e->SetData(entry->Data.get());
    auto* i = new TTree(e);
    i->SetText(item->Text);
    i->SetData(item->Data.get());
    rtl::StringList page;
    WriteReviewTreePage(nullptr, &tree, page, "K", kStructureViewPageTitle, "", "", QString());
    const QString html = joined(page);
    EXPECT_TRUE(html.contains("<span class=\"tree_level_2\">UPDATE (1)</span>")) << "no rationale on this page";
    EXPECT_TRUE(html.contains("<div class=\"Content\"><a href=\"K_sc.html#line_12\">Line: 12</a>;   accounts &lt;t&gt;</div>"))
        << html.toStdString();
}

TEST_F(PageWriters, MetricsTableColoursLimitsAndPercentages)
{
    CurrentOptions().M_Max_V_G = 10;
    TReportMetricList list;
    auto add = [&](const char* name, int start, int level, int grouping, int vg) {
        TReportMetricItem* m = list.Add();
        m->F_ProcName = QLatin1String(name);
        m->F_start_line = start;
        m->FItemLevel = level;
        m->FGrouping = grouping;
        m->F_Vg = vg;
        m->FMI = 100;
        m->F_LOC = 40;
        return m;
    };
    add("P1", 3, 1, -1, 25)->FImageIndex = 2;
    add("P2", 9, 2, -1, 4);
    add("P3", 15, 2, -1, 4);
    add("SCRIPT", 1, 1, 1, 12)->FMI = 0; // percentages of flagged code
    add("", -1, 0, -1, 0);
    rtl::StringList page, result;
    result.add("stale");
    MetricsToHTML(list, page, "K", "right", "sub", QString(), &result);
    const QStringList lines = page.toQStringList();
    auto rowCells = [&](int row) {
        QStringList cells;
        int seen = 0;
        for (qsizetype i = lines.indexOf("    <th>Total</th>"); i < lines.size(); ++i)
            if (lines[i] == "  <tr>" && i + 1 < lines.size() && lines[i + 1].startsWith("    <td") && ++seen == row)
                for (qsizetype j = i + 1; j < lines.size() && lines[j] != "  </tr>"; ++j)
                    cells << lines[j];
        return cells;
    };
    const QStringList first = rowCells(1);
    ASSERT_EQ(first.size(), 26) << first.join("\n").toStdString();
    EXPECT_TRUE(first[0].contains("src=\"redflag.gif\""));
    EXPECT_TRUE(first[0].contains("href=\"K_sc.html#line_3\">P1</a>"));
    EXPECT_EQ(first[2], "    <td nowrap  class=\"redbg\" align=\"right\">25</td>");
    EXPECT_EQ(first[3], "    <td nowrap  style=\"background-color: #C7EEFD;\" align=\"right\">100</td>");

    const QStringList second = rowCells(2);
    EXPECT_TRUE(second[0].startsWith("    <td nowrap  class=\"even_line\" style=\"padding-top"));
    EXPECT_EQ(second[2], "    <td nowrap  style=\"background-color: #FFEFEF;\" align=\"right\">4</td>");
    EXPECT_EQ(second[15], "    <td nowrap  class=\"even_line\" align=\"right\">0</td>") << "violations take the row class";
    EXPECT_TRUE(second[0].contains("url('tree_i.gif')")) << "a later row at depth 2 follows";
    EXPECT_TRUE(rowCells(3)[0].contains("url('tree_i_half.gif')"));

    const QStringList summary = rowCells(4);
    EXPECT_EQ(summary[2], "    <td nowrap  class=\"redbg\" title=\"12% of code violates the Code Metrics limits defined at "
                          "&quot;Code Analyzer Options&quot; on the &quot;Code Metrics Options&quot; page\" "
                          "align=\"right\">12% flagged</td>");
    EXPECT_EQ(summary[4], "    <td nowrap  style=\"background-color: #E6F7FE;\" align=\"right\">40</td>");

    const QStringList global = rowCells(5);
    EXPECT_EQ(global[0], "    <td nowrap ><img border=\"0\" src=\"empty.gif\" alt=\"\" title=\"\">&nbsp;"
                         "<span style=\"position: relative; top: -3px;\">GLOBAL</span></td>");
    // Vg 25 over the limit in P1; the summary row's four percentages: Vg 12 > 0 only.
    EXPECT_EQ(result.toQStringList(), QStringList{"2"});

    rtl::StringList empty;
    MetricsToHTML(TReportMetricList(), empty, "K", "", "", QString(), &result);
    EXPECT_EQ(result.toQStringList(), QStringList{"0"});
    EXPECT_TRUE(joined(empty).contains("    <th>Total</th>"));
    EXPECT_TRUE(joined(empty).contains("</table>"));
}

TEST_F(PageWriters, ErrorAndAutofixListsShowSourceAsText)
{
    rtl::StringList errors;
    errors.addObject("  0001", new QStringList{"7", "3", "<", QString(999, 'x') + "<<"});
    errors.addObject("  0002", new QStringList{"9", "1", "IF a<b THEN", " "});
    rtl::StringList page;
    WriteErrorListPage(errors, page, "K", "right", "sub", QString());
    const QString html = joined(page);
    EXPECT_TRUE(html.contains("    <td class=\"even_line\">&lt;</td>"));
    EXPECT_TRUE(html.contains("    <td class=\"even_line\">" + QString(999, 'x') + "&lt;</td>")) << "cut, then escaped";
    EXPECT_TRUE(html.contains("    <td align=\"right\"><a href=\"K_sc.html#line_9\">9</a></td>"));
    EXPECT_TRUE(html.contains("    <td>IF a&lt;b THEN</td>\n    <td>&nbsp;</td>"));
    EXPECT_FALSE(html.contains("restoreBottomFrame"));
    for (int i = 0; i < errors.count(); ++i)
        delete errors.objectAs<QStringList>(i);

    rtl::StringList fixes;
    fixes.addObject("  0001", new QStringList{"  0001", "Different tokens", "4", "2", "IF a<b THEN", "IF a < b THEN"});
    rtl::StringList ax;
    WriteAutofixPage(fixes, ax, "K", "right", "sub", QString());
    const QString axHtml = joined(ax);
    EXPECT_TRUE(axHtml.contains("    <td class=\"even_line\" align=\"right\"><a href=\"K_sc.html#line_4\">4</a></td>"));
    EXPECT_TRUE(axHtml.contains("<td class=\"even_line\">IF a&lt;b THEN</td>\n    <td class=\"even_line\">IF a &lt; b THEN</td>"));
    EXPECT_TRUE(axHtml.contains("restoreBottomFrame"));
    delete fixes.objectAs<QStringList>(0);
}

TEST_F(PageWriters, DiagramListPagesTouchOnlyFilesOfThePageFolder)
{
    const QString root = rtest::freshDir("diagram-lists");
    const QString folder = root + "/pages/";
    QDir().mkpath(folder);
    auto write = [](const QString& file, const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(folder + "fc_list.html", "<html><body>\n<%Custom_Header%>\n<img src=\"fc1.png\">\n</body></html>\n");
    write(folder + "fc1.png", "png");
    write(root + "/outside.txt", "keep");
    write(folder + "FlowChartList.lst", "fc_list.html\nfc1.png\n../outside.txt\n" + root.toUtf8() + "/outside.txt\n");
    ScriptPageFlags().HasFlowchart = true;
    rtl::StringList page;
    WriteFlowchartListPage(page, folder, "K", "right", "<b>sub</b>");
    const QString html = joined(page);
    EXPECT_TRUE(html.contains("<div class=\"subtitle\">\n<b>sub</b>\n</div> <!-- div subtitle -->\n<p> <!-- Links -->"));
    EXPECT_TRUE(html.contains("class=\"alternative\">Flowchart</a>"));
    EXPECT_FALSE(html.contains("Custom_Header"));
    EXPECT_FALSE(QFileInfo::exists(folder + "fc_list.html"));
    EXPECT_FALSE(QFileInfo::exists(folder + "fc1.png"));
    EXPECT_TRUE(QFileInfo::exists(root + "/outside.txt")) << "a listed file outside the page folder stays";
    EXPECT_TRUE(QFileInfo::exists(folder + "FlowChartList.lst"));

    // Call trees: the list page goes, the listed images are copied in.
    QDir().mkpath(root + "/work");
    write(root + "/work/tr.png", "image");
    write(folder + "tr_list.html", "<html><body><%custom_header%></body></html>\n");
    write(folder + "CallTreeList.lst", "tr_list.html\n" + root.toUtf8() + "/work/tr.png\n");
    rtl::StringList tr;
    WriteCallTreeListPage(tr, folder, "K", "", "s");
    EXPECT_TRUE(joined(tr).contains("<p> <!-- Links -->"));
    EXPECT_FALSE(QFileInfo::exists(folder + "tr_list.html"));
    EXPECT_EQ(twtest::readFile(folder + "tr.png"), "image");

    // No list file, or a first file that is missing: an empty page.
    QFile::remove(folder + "CallTreeList.lst");
    rtl::StringList none;
    WriteCallTreeListPage(none, folder, "K", "", "s");
    EXPECT_TRUE(none.isEmpty());
    write(folder + "FlowChartList.lst", "gone.html\n");
    WriteFlowchartListPage(none, folder, "K", "", "s");
    EXPECT_TRUE(none.isEmpty());
}

TEST(ScriptStatusCell, ArtefactImagesAndIconClasses)
{
    EXPECT_EQ(ArtefactStateImageHtml(0), "<img class=\"img_parser_stat\" src=\"radio_check_red.gif\">");
    EXPECT_EQ(ArtefactStateImageHtml(1), "<img class=\"img_parser_stat\" src=\"radio_check.gif\">");
    EXPECT_EQ(ArtefactStateImageHtml(2), "<img class=\"img_parser_stat\" src=\"radiooncirlegray.gif\">");
    EXPECT_EQ(ArtefactStateImageHtml(3), "<img class=\"img_parser_stat\" src=\"radiooncirlered.gif\">");
    EXPECT_EQ(ArtefactStateImageHtml(4), "");
    EXPECT_EQ(FormsItemIconClass(nullptr), "");
    EXPECT_EQ(FillStatusCell("<span%s><span%s>100%s</span>", " a=\"%s\"", " b"), "<span a=\"%s\"><span b>100%s</span>");
}
