// The page toolkit: links bar, row classes, the summary wrapper, the page
// templates of the data file and the shared report routines.
#include "ReportTestSupport.h"

#include "common/DiagramKeys.h"
#include "common/LangText.h"
#include "platform/files/TextFiles.h"
#include "report/ReportBrowser.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"

using namespace tw;

namespace {

class Toolkit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetReportOptionsDefaults();
        ScriptPageFlags() = TScriptPageFlags{true, true, true, true, true, true, true, true, true};
    }
    void TearDown() override { ScriptPageFlags() = TScriptPageFlags{}; }
};

} // namespace

TEST_F(Toolkit, LinksBarFollowsOptionsAndPageData)
{
    const QString key = MakeItemFileKey(QStringLiteral("a.sql"), 7);
    QString bar = ScriptPageLinksHtml(key, QStringLiteral("cm"));
    const QStringList entries = bar.split(QStringLiteral("\r\n"));
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(bar.count(QStringLiteral("<a href=\"") + key), 8);
    EXPECT_EQ(bar.count(QStringLiteral("</a> |")), 7);
    EXPECT_EQ(entries[3], QStringLiteral("<a href=\"") + key +
                              QStringLiteral("_cm.html\" target=\"tree_view\" class=\"alternative\">Code Metrics</a> |"));
    EXPECT_EQ(bar.count(QStringLiteral("alternative")), 1);
    EXPECT_TRUE(entries[7].endsWith(QStringLiteral(">Script Summary</a>")));

    // No autofixes in the script; then the code audit switched off as a whole.
    ScriptPageFlags().HasAutofix = false;
    bar = ScriptPageLinksHtml(key, QString());
    EXPECT_EQ(bar.split(QStringLiteral("\r\n"))[1],
              QStringLiteral("<span style=\"color: Gray;\" title=\"There is no information for this page\">Autofixes</span> |"));
    ReportOptions().CodeAudit_Enable = false;
    bar = ScriptPageLinksHtml(key, QString());
    EXPECT_EQ(bar.count(QStringLiteral("This page has been disabled in the report options")), 7);
    EXPECT_TRUE(bar.endsWith(QStringLiteral("_sm.html\" target=\"tree_view\">Script Summary</a>")));
}

TEST_F(Toolkit, RowClassesAndUrlHashes)
{
    EXPECT_EQ(RowClassAttr(0), QStringLiteral(" class=\"even_line\""));
    EXPECT_EQ(RowClassAttr(1), QString());
    EXPECT_EQ(RowClassAttr(1, QStringLiteral(" total ")), QStringLiteral(" class=\"total\""));
    EXPECT_EQ(RowClassAttr(2, QStringLiteral("total")), QStringLiteral(" class=\"even_line total\""));
    EXPECT_EQ(EscapeHashInUrl(QStringLiteral("a#b/#")), QStringLiteral("a%23b/%23"));
}

TEST_F(Toolkit, SharedRoutines)
{
    EXPECT_EQ(MakeItemFileKey(QStringLiteral("Pkg"), 42), DiagramFileKey(QStringLiteral("Pkg")) + "00000042");
    EXPECT_EQ(MakeItemFileKey(QStringLiteral("Pkg"), 123456789), DiagramFileKey(QStringLiteral("Pkg")) + "123456789");
    EXPECT_EQ(MarkupProductName(QStringLiteral("by TARNWELL and tarnwell")),
              QStringLiteral("by <font nowrap=\"yes\"><i>TARN</i>WELL</font> and <font nowrap=\"yes\"><i>tarn</i>well</font>"));
    const QString f1 = QStringLiteral("%d error in %d script/%d ошибка в %d скрипте/");
    const QString f2 = QStringLiteral("%d error in %d scripts/x/");
    const QString f3 = QStringLiteral("%d errors in %d script/x/");
    const QString f4 = QStringLiteral("%d errors in %d scripts/x/");
    EXPECT_EQ(FormatIssueScriptCount(1, 1, f1, f2, f3, f4), QStringLiteral("1 error in 1 script"));
    EXPECT_EQ(FormatIssueScriptCount(1, 3, f1, f2, f3, f4), QStringLiteral("1 error in 3 scripts"));
    EXPECT_EQ(FormatIssueScriptCount(5, 1, f1, f2, f3, f4), QStringLiteral("5 errors in 1 script"));
    EXPECT_EQ(FormatIssueScriptCount(5, 2, f1, f2, f3, f4), QStringLiteral("5 errors in 2 scripts"));
    EXPECT_EQ(ReportFooterHtml(false), QString());
    EXPECT_EQ(OpenFileInBrowser(QStringLiteral("/nonexistent/r.html"), 1), 2);
    EXPECT_EQ(OpenFileInBrowser(QStringLiteral("file:///nonexistent/r.html"), 1), 2);
}

TEST_F(Toolkit, FreeingTheObjectsOfListsAndTrees)
{
    static int alive = 0;
    struct Counted {
        Counted() { ++alive; }
        ~Counted() { --alive; }
    };
    rtl::StringList list;
    list.addObject(QStringLiteral("a"), new Counted);
    list.addObject(QStringLiteral("b"), nullptr);
    TTree root;
    root.SetData(new Counted);
    auto* child = new TTree(&root);
    child->SetData(new Counted);
    (new TTree(child))->SetData(new Counted);
    new TTree(&root);
    EXPECT_EQ(alive, 4);
    FreeStringListObjects<Counted>(&list);
    FreeTreeData<Counted>(&root);
    FreeTreeData<Counted>(nullptr);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(root.Count(), 0);
    EXPECT_EQ(root.Data(), nullptr);
}

// The templates hold the tags the writers fill and leave open what the writers close.
TEST_F(Toolkit, PageTemplatesOfTheDataFile)
{
    rtest::UseBuildDataFile data;
    auto filled = [](const QString& name) {
        rtl::StringList values;
        values.add(QStringLiteral("meta_charset=utf-8"));
        values.add(QStringLiteral("page_subtitle=SUB"));
        values.add(QStringLiteral("page_links=<p a=\"b=c\">"));
        values.add(QStringLiteral("fname1=up.html"));
        values.add(QStringLiteral("fname2=down.html"));
        rtl::StringList page;
        AppendReportTemplate(name, page, values);
        return page.text();
    };
    auto open = [](const QString& text, const char* tag) {
        return text.count(QStringLiteral("<") + QLatin1String(tag)) - text.count(QStringLiteral("</") + QLatin1String(tag) + ">");
    };
    for (const QString& name : ReportPageTemplateNames()) {
        const QString t = filled(name);
        ASSERT_FALSE(t.isEmpty()) << name.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("<%meta_charset%>"))) << name.toStdString();
        if (t.contains(QStringLiteral("<head>"))) {
            EXPECT_TRUE(t.contains(QStringLiteral("charset=utf-8"))) << name.toStdString();
        }
        // No link source given: its tag stays, invisible as a comment.
        if (name != QLatin1String("head1") && name != QLatin1String("head_err_list") && !name.startsWith("index2")) {
            EXPECT_TRUE(t.contains(QStringLiteral("<!--link_source-->"))) << name.toStdString();
        }
    }
    const QString body1 = filled(QStringLiteral("body1"));
    EXPECT_EQ(open(body1, "div"), 1);
    EXPECT_EQ(open(body1, "ul"), 1);
    EXPECT_TRUE(body1.contains(QStringLiteral("<p a=\"b=c\">")));
    EXPECT_TRUE(body1.contains(QStringLiteral("SUB")));
    const QString metrics = filled(QStringLiteral("metrics_header"));
    EXPECT_EQ(open(metrics, "table"), 1);
    EXPECT_TRUE(metrics.trimmed().endsWith(QStringLiteral(">")));
    EXPECT_TRUE(metrics.lastIndexOf(QStringLiteral("<table class")) > metrics.lastIndexOf(QStringLiteral("</table>")));
    EXPECT_TRUE(filled(QStringLiteral("body_summary")).startsWith(QStringLiteral("<body")));
    for (const char* frames : {"index2", "index2_error"}) {
        const QString t = filled(QLatin1String(frames));
        EXPECT_TRUE(t.contains(QStringLiteral("</head>")));
        EXPECT_TRUE(t.contains(QStringLiteral("src=\"up.html\"")) && t.contains(QStringLiteral("src=\"down.html\"")));
        EXPECT_TRUE(t.contains(QStringLiteral("name=\"src_code\"")) && t.contains(QStringLiteral("name=\"tree_view\"")));
    }
}

TEST_F(Toolkit, SummaryPageWrapper)
{
    rtest::UseBuildDataFile data;
    const QString dir = rtest::freshDir(QStringLiteral("wrap")) + QLatin1Char('/');
    auto write = [&](const QString& key, const QString& bodyLine) {
        rtl::StringList page(QStringList{"<html>", "<head></head>", bodyLine, "<p>figures</p>", "</body>", "</html>"});
        SaveStringsCheckedEnc(page, dir + key + "_sm.html", &TEncoding::UTF8());
    };
    write(QStringLiteral("k1"), QStringLiteral("<body>"));
    write(QStringLiteral("k2"), QStringLiteral("<body class=\"x\">"));
    WrapSummaryPage(nullptr, dir, QStringLiteral("k1"), QStringLiteral("sm"), QStringLiteral("RIGHT"),
                    QStringLiteral("Folder A"), QString());
    WrapSummaryPage(nullptr, dir, QStringLiteral("k2"), QStringLiteral("sm"), QStringLiteral("RIGHT"),
                    QStringLiteral("Folder A"), QStringLiteral("<p>from disk</p>"));
    const QStringList k1 = rtest::lines(dir + "k1_sm.html");
    const QString t1 = k1.join('\n');
    EXPECT_TRUE(t1.contains(QStringLiteral("<body class=\"page_body\">")));
    EXPECT_TRUE(t1.contains(QStringLiteral("Folder A")));
    EXPECT_FALSE(t1.contains(QStringLiteral("RIGHT"))) << "no project item: no links table";
    EXPECT_LT(t1.indexOf("figures"), t1.indexOf("hideBottomFrame"));
    EXPECT_EQ(t1.count(QStringLiteral("</body>")), 1);
    EXPECT_EQ(t1.count(QStringLiteral("</html>")), 1);
    EXPECT_TRUE(t1.trimmed().endsWith(QStringLiteral("</body>\n</html>")));
    const QString t2 = rtest::lines(dir + "k2_sm.html").join('\n');
    EXPECT_TRUE(t2.contains(QStringLiteral("<body class=\"x\">")));
    EXPECT_FALSE(t2.contains(QStringLiteral("page_body")));
    EXPECT_EQ(t2.count(QStringLiteral("</body>")), 1);
    EXPECT_TRUE(t2.contains(QStringLiteral("hideBottomFrame")));
}
