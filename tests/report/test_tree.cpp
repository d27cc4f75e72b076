// The report tree: MainTree.js read back by node, the filter menu of
// common.js, Object_Tree.html, and the record, path and statistics helpers.
#include "ReportTestSupport.h"

#include "project/model/ProjectHost.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportOptionsTree.h"
#include "report/ReportRunHost.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"
#include "report/ReportTree.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>

using namespace tw;

namespace {

const char* const kReadTree =
    "const fs=require('fs'),vm=require('vm');"
    "const src=fs.readFileSync(process.argv[1],'utf8');"
    "const ctx={};vm.runInNewContext(src+';this.t=mainTree',ctx);"
    "if(!Array.isArray(ctx.t))throw new Error('not an array');"
    "const out={};(function walk(a){for(const n of a){out[n.text]=n;if(n.children)walk(n.children);}})(ctx.t);"
    "process.stdout.write(JSON.stringify(out));";

// The records of MainTree.js by their text; empty when node cannot read it.
QJsonObject readTree(const QString& file)
{
    QByteArray out, err;
    const int rc = twtest::runProgram(QStringLiteral("/usr/bin/node"), {"-e", kReadTree, file}, &out, &err);
    EXPECT_EQ(rc, 0) << err.toStdString();
    return QJsonDocument::fromJson(out).object();
}

// No "}," line right before a line holding "]".
bool commasBeforeClosersGone(const QStringList& l)
{
    for (int i = 1; i < l.size(); ++i)
        if (l[i].contains(QLatin1Char(']')) && l[i - 1].trimmed() == QLatin1String("},"))
            return false;
    return true;
}

QString reportOf(const QString& out, const QStringList& opts)
{
    QStringList args = {"report", rtest::Fixture::get().project, out + "/W.html"};
    for (const QString& o : opts)
        args << "--opt" << o;
    QByteArray o, e;
    EXPECT_EQ(rtest::tool(args, &o, &e), 0) << e.toStdString();
    return out + "/W/";
}

class ReportTree : public ::testing::Test {
protected:
    twtest::ProjectServices services;
    std::unique_ptr<rtest::UseBuildDataFile> data;
    std::unique_ptr<TMySQLTree> tree;
    QString out;
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(rtest::Fixture::get().project));
        data = std::make_unique<rtest::UseBuildDataFile>();
        ResetReportOptionsDefaults();
        ReportOptions().ViewChmAfterCreation = false;
        out = rtest::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        if (tree)
            tree->CloseProject();
        tree.reset();
        data.reset();
    }
    TMySQLTree& project()
    {
        if (!tree) {
            const QString path = rtest::Fixture::get().project;
            tree = std::make_unique<TMySQLTree>(QFileInfo(path).absolutePath(), &twtest::projectPrefs());
            CommandLineJobState().Active = true;
            EXPECT_TRUE(tree->Open(path));
        }
        return *tree;
    }
    TProjectTreeItem* find(const QString& caption)
    {
        for (TProjectTreeItem* n : project().TreeView()->AllItems())
            if (n->Text == caption)
                return n;
        return nullptr;
    }
};

} // namespace

TEST_F(ReportTree, MainTreeRecordsCarryTheStatusKeys)
{
    const QString folder = reportOf(out, {});
    const QJsonObject t = readTree(folder + "MainTree.js");
    ASSERT_TRUE(t.contains("err.sql")) << QJsonDocument(t).toJson().toStdString();
    const QJsonObject err = t["err.sql"].toObject(), ok = t["ok.sql"].toObject(), warn = t["warn.sql"].toObject(),
                      fresh = t["new.sql"].toObject();
    EXPECT_TRUE(err["sterr"].toBool());
    EXPECT_FALSE(err["stoks"].toBool());
    EXPECT_TRUE(ok["stoks"].toBool());
    EXPECT_TRUE(ok["stokalrt"].toBool());
    EXPECT_TRUE(ok["alrtcdrvw"].toBool());
    EXPECT_FALSE(ok["stoknalrt"].toBool());
    int groups = 0;
    for (auto it = ok.begin(); it != ok.end(); ++it)
        if (it.key().startsWith("cr_group_")) {
            EXPECT_TRUE(it.value().toBool()) << it.key().toStdString();
            ++groups;
        }
    EXPECT_GE(groups, 1);
    EXPECT_TRUE(warn["stoks"].toBool());
    EXPECT_FALSE(warn["stoknalrt"].toBool());
    EXPECT_TRUE(fresh["stnew"].toBool());
    EXPECT_TRUE(fresh["nlnk"].toBool());
    for (const char* k : {"rswb", "rswbok", "rswbfe", "rswbutd", "rswbce"}) {
        ASSERT_TRUE(fresh.contains(k)) << k;
        EXPECT_FALSE(fresh[k].toBool()) << k;
    }
    // Folders hold their scripts, each record linked to its page.
    EXPECT_EQ(t["A"].toObject()["node_type"].toString(), "folder");
    EXPECT_EQ(t["A"].toObject()["children"].toArray().size(), 3);
    EXPECT_TRUE(ok["link"].toString().endsWith(".html"));
    EXPECT_TRUE(commasBeforeClosersGone(rtest::lines(folder + "MainTree.js")));
}

TEST_F(ReportTree, FilterMenuIsWrittenIntoCommonJs)
{
    const QString folder = reportOf(out, {});
    const QString js = twtest::readText(folder + "common.js");
    EXPECT_TRUE(js.contains("var filterFields = ["));
    EXPECT_TRUE(js.contains("    ['', 'No filter', 'No filter', '', 'menucheckitem', 'false', 'false']"));
    EXPECT_TRUE(js.contains("['', '', '', '', 'menuseparator', 'true', 'false']"));
    EXPECT_TRUE(js.contains("filterComboboxWidth = 145;"));
    // One script in error: enabled with its count; no broken links: disabled and no count.
    EXPECT_TRUE(js.contains("['sterr', 'Status Error&nbsp;[1]', 'Status Error', '', 'menucheckitem', 'false', 'false']"));
    EXPECT_TRUE(js.contains("['lnflbrk', '&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Broken', 'Broken', '', "
                            "'menucheckitem', 'true', 'false']"));
    EXPECT_TRUE(js.contains("['cr_group_1', '&nbsp;&nbsp;&nbsp;&nbsp;"));
    // The script still parses.
    QByteArray o, e;
    EXPECT_EQ(twtest::runProgram("/usr/bin/node", {"-e", "require('vm').runInNewContext(require('fs').readFileSync("
                                                "process.argv[1],'utf8'),{})",
                                          folder + "common.js"},
                                 &o, &e),
              0)
        << e.toStdString();

    EXPECT_EQ(FilterMenuCheckItem("Total Links", "Cap", "", 2, 5),
              ", \r\n    ['totallinks', '&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Cap&nbsp;[5]', 'Cap', '', "
              "'menucheckitem', 'false', 'false']");
    // Without common.js the step writes nothing.
    const QString empty = rtest::freshDir("no_common") + "/";
    TProjectReportGenerator g;
    WriteFilterMenu(g, empty);
    EXPECT_TRUE(QDir(empty).isEmpty());
}

TEST_F(ReportTree, ObjectTreePageFollowsTheOptions)
{
    struct Case {
        QStringList opts;
        const char* line35;
        const char* line39;
    };
    const Case cases[] = {
        {{}, "      tree._expandTopmost2();", "        createMainTreeToolbar(tree, self, true);"},
        {{"ExpandMainTree=1", "ShowMainTreeLegend=False"}, "      tree._expandAll2();",
         "        createMainTreeToolbar(tree, self, false);"},
        {{"ExpandMainTree=0"}, "      tree._collapseAll2();", "        createMainTreeToolbar(tree, self, true);"}};
    for (const Case& c : cases) {
        const QString folder = reportOf(out, c.opts);
        const QStringList page = rtest::lines(folder + "Object_Tree.html");
        // The six link lines of the tree store stand at line 6.
        const int links = page.indexOf("<script type=\"text/javascript\" src=\"tree-store.js\"></script>") - 5;
        ASSERT_GE(links, 0);
        EXPECT_EQ(page.value(34 + links - 1), c.line35) << c.opts.join(' ').toStdString();
        EXPECT_EQ(page.value(38 + links - 1), c.line39);
        EXPECT_EQ(page.value(0), "<html>");
        EXPECT_EQ(page.value(page.size() - 2), "</html>");
    }
}

TEST_F(ReportTree, AFolderWithEveryChildHiddenIsAnEmptyLeaf)
{
    TProjectTreeItem* fresh = find("new.sql");
    ASSERT_TRUE(fresh);
    fresh->Hidden = true;
    project().TreeView()->FilteredVisibility = true;
    TNullReportRunHost host;
    MakeProjectReport(&project(), project().TreeView(), out + "/W.html", &host, QString(), "fx", false);
    const QJsonObject t = readTree(out + "/W/MainTree.js");
    const QJsonObject b = t["B"].toObject();
    EXPECT_EQ(b["iconCls"].toString(), "empty_folder");
    EXPECT_TRUE(b["leaf"].toBool());
    EXPECT_FALSE(b.contains("children"));
    EXPECT_TRUE(b["link"].toString().endsWith("_sm.html"));
    EXPECT_FALSE(t.contains("new.sql"));
    EXPECT_TRUE(AreAllChildrenHidden(find("B")));
    EXPECT_FALSE(AreAllChildrenHidden(find("A")));
}

TEST_F(ReportTree, NamesThatBreakScriptsAreEscaped)
{
    // A caption with a backslash, quotes, a line break and "</script>" still parses and reads back.
    TProjectTreeItem* ok = find("ok.sql");
    ASSERT_TRUE(ok);
    const QString odd = QStringLiteral("O'Brien \\ \"x\"\n</script>\u2028");
    ok->Text = odd;
    TNullReportRunHost host;
    MakeProjectReport(&project(), project().TreeView(), out + "/W.html", &host, QString(), "fx", false);
    const QJsonObject t = readTree(out + "/W/MainTree.js");
    EXPECT_TRUE(t.contains(QStringLiteral("O'Brien \\ &quot;x&quot;\n&lt;/script&gt;\u2028")))
        << QStringList(t.keys()).join('|').toStdString();
    EXPECT_EQ(JsStringText("a\\b\"c'd</e\x01"), "a\\\\b\\\"c\\'d<\\/e\\u0001");
}

TEST(ReportTreeHelpers, LinkStatisticsAndNodePath)
{
    struct Case {
        TSourceType source;
        TRefresh_Status status;
        TRefreshResultType result;
        std::int32_t TReportCounters::*counters[4];
    };
    using C = TReportCounters;
    const Case cases[] = {
        {stFile, rsDel, rrtNone, {&C::FStatLinkedFilesBroken, &C::FRefStatDel, &C::FStatTotalLinksBroked, nullptr}},
        {stNone, rsNone, rrtNone, {&C::FStatNonLinked, nullptr, nullptr, nullptr}},
        {stDelete, rsNone, rrtNone, {&C::FStatNonLinked, nullptr, nullptr, nullptr}},
        {stDB, rsUpToDate, rrtRefreshEncodingError,
         {&C::FStatLinkedDBValid, &C::FStatTotalLinksValid, &C::FRefStatUpToDate, &C::FRefStatEncodingError}},
        {stFile, rsWriteBack, rrtWriteBackStatementError,
         {&C::FStatLinkedFilesValid, &C::FStatTotalLinksValid, &C::FRefStatWriteBack, &C::FRefStatWriteBackFileError}},
        {stFile, rsWriteBack, rrtWriteBackCompileError,
         {&C::FStatLinkedFilesValid, &C::FStatTotalLinksValid, &C::FRefStatWriteBack,
          &C::FRefStatWriteBackCompileError}},
        // An encoding error counts only for a refreshed status.
        {stFile, rsDel, rrtRefreshEncodingError,
         {&C::FStatLinkedFilesBroken, &C::FRefStatDel, &C::FStatTotalLinksBroked, nullptr}},
    };
    for (const Case& c : cases) {
        TReportCounters counted;
        CountLinkStatistics(counted, c.source, c.status, c.result);
        TReportCounters expected;
        for (std::int32_t TReportCounters::*m : c.counters)
            if (m)
                expected.*m += 1;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&counted), sizeof counted),
                  QByteArray(reinterpret_cast<const char*>(&expected), sizeof expected))
            << int(c.source) << " " << int(c.status) << " " << int(c.result);
    }

    // Paths: plain text, or ancestors as links to their summary pages.
    TProjectTreeView view;
    TProjectTreeItem* top = view.AddItem(nullptr, "fx");
    TProjectTreeItem* a = view.AddItem(top, "A");
    TProjectTreeItem* s = view.AddItem(a, "ok.sql");
    TProjectTreeItem* bare = view.AddItem(nullptr, "bare");
    for (TProjectTreeItem* n : {top, a, s}) {
        new TSQLItem(n, nullptr, n == s ? itSQLFile : itFolder);
    }
    top->Data()->SetCodeID(1);
    a->Data()->SetCodeID(2);
    s->Data()->SetCodeID(3);
    const QString ka = TreeItemFileKey(a) + "_sm", kt = TreeItemFileKey(top) + "_sm";
    struct PathCase {
        TProjectTreeItem* node;
        bool target, links;
        QString expected;
    };
    const PathCase paths[] = {
        {s, false, false, "fx &gt; A &gt; ok.sql"},
        {s, true, true,
         "<a href=\"" + kt + ".html\" target=\"page_view\" onClick=\"return !selectnode('" + kt + "');\">fx</a> &gt; "
         "<a href=\"" + ka + ".html\" target=\"page_view\" onClick=\"return !selectnode('" + ka + "');\">A</a> &gt; "
         "<span style=\"color: #92241C;\">ok.sql</span>"},
        {a, false, true,
         "<a href=\"" + kt + ".html\" onClick=\"return !selectnode('" + kt + "');\">fx</a> &gt; "
         "<span style=\"color: #92241C;\">A</span>"},
        {bare, false, false, ""},
        {nullptr, false, false, ""}};
    for (const PathCase& p : paths)
        EXPECT_EQ(ReportNodePathHtml(p.node, p.target, p.links), p.expected);
    EXPECT_EQ(NodePathText(s), "A -> ok.sql");
    EXPECT_EQ(NodePathText(a), "A");
    EXPECT_EQ(NodePathText(top), "");
    EXPECT_EQ(CodeStatusLabelHtml(isOK, true, -1).indexOf("["), -1);
    EXPECT_TRUE(CodeStatusLabelHtml(isOK, true, 0).endsWith("&nbsp;[0]</b></font>"));
    EXPECT_EQ(CodeStatusWord(isError, true), "Error");
    EXPECT_TRUE(StatusFontOpenTag(isOK, true).startsWith("<no_typography><font"));
}

TEST(ReportTreeHelpers, RecordsCloseIntoAValidArray)
{
    rtl::StringList l;
    l.add("var mainTree = [");
    WriteTreeFolderRecord(l, 0, "top", "t_sm.html", "folder", "", 0, "undefined");
    TNodeFilter f;
    WriteTreeNodeRecord(l, 1, "F", "", "f_sm.html", "folder", &f, "", 0, true, "undefined");
    CloseTreeNodeRecord(l, 1, true); // every child skipped
    WriteTreeNodeRecord(l, 1, "s", "<td class=\"x\">OK</td>", "s.html", "sql_file", &f, "hint", 3, false, "undefined");
    CloseTreeNodeRecord(l, 1, false);
    CloseTreeNodeRecord(l, 0, true);
    l.add("];");
    // As the run completes it: no "}," before a closing bracket.
    rtl::StringList done;
    done.setText(l.text());
    for (int i = 1; i < done.count(); ++i)
        if (done[i].contains(']') && done[i - 1].trimmed() == "},") {
            QString p = done[i - 1];
            p.remove(p.indexOf(','), 1);
            done.setStrings(i - 1, p);
        }
    const QString file = rtest::freshDir("records") + "/MainTree.js";
    QFile fo(file);
    ASSERT_TRUE(fo.open(QIODevice::WriteOnly));
    fo.write(done.text().toUtf8());
    fo.close();
    const QJsonObject t = readTree(file);
    EXPECT_EQ(t["F"].toObject()["children"].toArray().size(), 0);
    EXPECT_EQ(t["s"].toObject()["column_1"].toString(), "<td class=\"x\">OK</td>");
    EXPECT_EQ(t["s"].toObject()["maskimg"].toInt(), 3);
    EXPECT_TRUE(t["top"].toObject()["readability"].toBool());
    EXPECT_TRUE(t["top"].toObject()["stoks"].toBool());
    EXPECT_FALSE(t["s"].toObject()["stoks"].toBool() && t["s"].toObject()["sterr"].toBool());
}

TEST_F(ReportTree, BenchmarkFiveThousandScripts)
{
    // A generated tree: 50 folders of 100 scripts, page writers off.
    TProjectTreeView view;
    TProjectTreeItem* top = view.AddItem(nullptr, "bench");
    new TSQLItem(top, nullptr, itProject);
    int id = 1;
    top->Data()->SetCodeID(id++);
    for (int f = 0; f < 50; ++f) {
        TProjectTreeItem* folder = view.AddItem(top, QString("F%1").arg(f));
        new TSQLItem(folder, nullptr, itFolder);
        folder->Data()->SetCodeID(id++);
        for (int s = 0; s < 100; ++s) {
            TProjectTreeItem* n = view.AddItem(folder, QString("s%1_%2.sql").arg(f).arg(s));
            new TSQLItem(n, nullptr, itSQLFile);
            n->Data()->SetCodeID(id++);
        }
    }
    TProjectReportGenerator g;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(CollectIncludedScripts(g, &view), 5051);
    rtl::StringList lines;
    lines.add("var mainTree = [");
    WriteTreeLevel(g, lines, top);
    lines.add("];");
    const QString file = rtest::freshDir("bench") + "/MainTree.js";
    SaveReportPage(lines, file);
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("[ bench    ] walk and MainTree.js of 5,000 scripts: %.2f s\n", seconds);
    EXPECT_EQ(g.Counters.FStatTotal, 5000);
    EXPECT_EQ(readTree(file).size(), 5051);
}

TEST(ReportOptionsTree, ScriptReadsBackAnyTitle)
{
    const char* read =
        "const fs=require('fs'),vm=require('vm');const ctx={};"
        "vm.runInNewContext(fs.readFileSync(process.argv[1],'utf8')+';this.t=optionsTree',ctx);"
        "process.stdout.write(JSON.stringify(ctx.t));";
    auto parse = [&](const rtl::StringList& l) {
        const QString file = rtest::freshDir("options") + "/OptionsTree.js";
        QFile fo(file);
        EXPECT_TRUE(fo.open(QIODevice::WriteOnly));
        fo.write(l.text().toUtf8());
        fo.close();
        QByteArray o, e;
        EXPECT_EQ(twtest::runProgram("/usr/bin/node", {"-e", read, file}, &o, &e), 0) << e.toStdString();
        return QJsonDocument::fromJson(o).array();
    };
    TObjectOptionsRec opt;
    ResetReportOptionsDefaults(opt);
    const QString title = QStringLiteral("O'Brien \\ \"x\"");
    opt.DocTitle = title;
    opt.DocComments = "first line\r\nsecond line";
    opt.IncludeReportDescription = true;
    CurrentReportTemplateFile() = "weekly.stf";
    rtl::StringList withTemplate;
    WriteOptionsTree(&withTemplate, opt, nullptr);
    CurrentReportTemplateFile().clear();
    const QJsonArray t = parse(withTemplate);
    ASSERT_GE(t.size(), 1);
    const QJsonArray descr = t[0].toObject()["children"].toArray();
    ASSERT_EQ(descr.size(), 3);
    EXPECT_EQ(descr[0].toObject()["column_1"].toString(), title);
    EXPECT_EQ(descr[2].toObject()["column_1"].toString(), "first line\r\nsecond line");
    EXPECT_EQ(t.last().toObject()["text"].toString(), "<b>Sorting Options</b>");

    rtl::StringList plain;
    WriteOptionsTree(&plain, opt, nullptr);
    const QJsonArray p = parse(plain);
    ASSERT_GE(p.size(), 3);
    EXPECT_TRUE(p[0].toObject()["text"].toString().contains("Create and save report in its own folder"));
    EXPECT_TRUE(p[0].toObject()["leaf"].toBool());
    EXPECT_TRUE(p[1].toObject()["text"].toString().contains("Open report after generation"));
    EXPECT_EQ(plain[1], "    {");
    // Code audit off greys every leaf below it.
    opt.CodeAudit_Enable = false;
    rtl::StringList off;
    WriteOptionsTree(&off, opt, nullptr);
    for (const QJsonValue& v : parse(off)[2].toObject()["children"].toArray())
        EXPECT_TRUE(v.toObject()["column_1"].toString().contains("Disabled"));
}
