// The report's browser library in headless Chromium: the fx report's entry
// page and tree, and synthetic trees for the filter, lazy rendering, the
// toolbar, the options tree and the tab panel. No test may leave a script error.
#include "report/ReportTestSupport.h"
#include "support/BrowserTest.h"

#include "report/ReportIndex.h"
#include "report/ReportOptionsTree.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

using twtest::HeadlessChromium;

namespace {

// The report tree window of the entry page, for expressions run in the top window.
const QString kTree = QStringLiteral("frames['left_frame'].frames['object_tree']");

QString js(const QString& body) { return QStringLiteral("(function(){ var tw = ") + kTree + QStringLiteral("; ") + body + QStringLiteral(" })()"); }

// The fx report, made once through twtool.
const QString& fxReport()
{
    static const QString entry = [] {
        const QString out = rtest::freshDir(QStringLiteral("fx-report"));
        QByteArray o, e;
        const int rc = rtest::tool({"report", rtest::Fixture::get().project, out + "/Weekly.html"}, &o, &e);
        EXPECT_EQ(rc, 0) << e.toStdString();
        // The pages behind the nodes are not the library's: stand-ins take the
        // links that have none yet, so that the page view stays readable.
        const QString pages = out + QStringLiteral("/Weekly/");
        const QRegularExpression linkRe(QStringLiteral("link: \"([^\"]+)\""));
        auto it = linkRe.globalMatch(twtest::readText(pages + QStringLiteral("MainTree.js")));
        while (it.hasNext()) {
            const QString link = it.next().captured(1);
            QFile page(pages + link);
            if (!page.exists() && page.open(QIODevice::WriteOnly))
                page.write("<html><body><h3>" + link.toUtf8() + "</h3></body></html>");
        }
        return out + QStringLiteral("/Weekly.html");
    }();
    return entry;
}

// A copy of the fx report whose tree is the given MainTree.js text.
QString syntheticReport(const QString& name, const QByteArray& mainTree)
{
    const QString out = rtest::freshDir(name);
    const QString src = QFileInfo(fxReport()).absolutePath();
    std::function<void(const QString&, const QString&)> copy = [&](const QString& from, const QString& to) {
        QDir().mkpath(to);
        for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (fi.isDir())
                copy(fi.absoluteFilePath(), to + QLatin1Char('/') + fi.fileName());
            else
                QFile::copy(fi.absoluteFilePath(), to + QLatin1Char('/') + fi.fileName());
        }
    };
    copy(src, out);
    QFile f(out + QStringLiteral("/Weekly/MainTree.js"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(mainTree);
    return out + QStringLiteral("/Weekly.html");
}

// Tree records as the report writes them: every filter key, true only where named.
const QStringList kKeys = {"stoks", "sterr", "stnew", "lnfls", "lnkdb"};

QJsonObject node(const QString& id, const QStringList& trueKeys, const QJsonArray& children = {},
                 const QString& type = QStringLiteral("undefined"))
{
    QJsonObject o{{"id", id},          {"text", id},   {"link", id + ".html"}, {"iconCls", "folder"},
                  {"type", type},      {"column_1", "<span class=\"st\">OK</span>"}};
    const bool folder = !children.isEmpty() || type == QLatin1String("global_observations") || id.startsWith('F');
    o.insert("leaf", !folder);
    o.insert("node_type", folder ? "folder" : "leaf");
    for (const QString& k : kKeys)
        o.insert(k, trueKeys.contains(k));
    if (folder)
        o.insert("children", children);
    return o;
}

QByteArray mainTreeJs(const QJsonArray& roots)
{
    return "var mainTree = " + QJsonDocument(roots).toJson(QJsonDocument::Compact) + ";\n";
}

// Observations (expanded by the test), F1 linked with unlinked children, F2
// unlinked, F3 new with old children, a folder of 120 scripts one level down
// (the tree page opens the top level).
QByteArray filterTree()
{
    QJsonArray big;
    for (int i = 0; i < 120; ++i)
        big.append(node(QStringLiteral("big_%1").arg(i), {"stoks"}));
    return mainTreeJs({node("obs", {}, {node("obs_1", {}), node("obs_2", {})}, "global_observations"),
                       node("F1", {"lnfls"}, {node("s1", {"sterr"}), node("s2", {"stoks"})}),
                       node("F2", {}, {node("s3", {"stoks"})}),
                       node("F3", {"stnew"}, {node("s4", {"stoks"})}),
                       node("Fbig", {}, {node("big", {}, big)}),
                       node("lone", {"stoks"})});
}

struct Browser : twtest::BrowserTest {
    void prepare(HeadlessChromium::Options& o) override
    {
        data = std::make_unique<rtest::UseBuildDataFile>();
        o.fileAccess = fileAccess();
    }
    virtual bool fileAccess() const { return true; }

    void openReport(const QString& entry)
    {
        ASSERT_TRUE(browser.open(entry)) << browser.error().toStdString();
        ASSERT_TRUE(browser.waitFor(kTree + ".Ext.getCmp('tree-panel').rendered && " + kTree +
                                    ".Ext.getCmp('bmFilter') != undefined"))
            << browser.error().toStdString();
        // The page sets the tree frame's width a tenth of a second after loading; clicks wait for it.
        browser.pause(400);
    }
    QJsonValue eval(const QString& body) { return browser.evaluate(js(body)); }
    // The ids of the tree's nodes that are hidden, in tree order.
    QStringList hidden()
    {
        return eval("var r = []; tw.Ext.getCmp('tree-panel').root.cascade(function(n){ if (n.hidden) r.push(n.id); });"
                    " return r;")
            .toVariant()
            .toStringList();
    }
    std::unique_ptr<rtest::UseBuildDataFile> data;
};

// Saves a screenshot under the scratch folder, prints its path, and copies it
// to $TW_SCREENSHOT_DIR when that is set (the scratch folder goes at exit).
QString shoot(HeadlessChromium& b, const QString& name)
{
    const QString file = twtest::scratchDir() + QLatin1Char('/') + name;
    if (!b.screenshot(file))
        return QString();
    std::printf("screenshot: %s\n", qPrintable(file));
    const QString keep = qEnvironmentVariable("TW_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + QLatin1Char('/') + name);
        QFile::copy(file, keep + QLatin1Char('/') + name);
    }
    return file;
}

// Distinct colours of a PNG: a blank page has one.
int colourCount(const QString& png)
{
    const QImage img(png);
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            colours.insert(img.pixel(x, y));
    return int(colours.size());
}

} // namespace

TEST_F(Browser, EntryPageShowsTheTreeAndLoadsTheSelectedPage)
{
    openReport(fxReport());
    // The root entries of MainTree.js, each with its status column.
    const QJsonArray roots = eval("var t = tw.Ext.getCmp('tree-panel'), r = [];"
                                  " for (var i = 0; i < t.root.childNodes.length; i++) {"
                                  "   var n = t.root.childNodes[i], cells = n.ui.elNode.querySelectorAll('.x-tree-col');"
                                  "   r.push([n.text, cells.length, cells[1].textContent.trim()]); }"
                                  " return [tw.mainTree.length, r];")
                                 .toArray();
    ASSERT_EQ(roots.size(), 2);
    const QJsonArray rows = roots[1].toArray();
    EXPECT_EQ(rows.size(), roots[0].toInt());
    ASSERT_FALSE(rows.isEmpty());
    for (const QJsonValue& r : rows)
        EXPECT_EQ(r.toArray().at(1).toInt(), 2) << QJsonDocument(r.toArray()).toJson().toStdString();
    EXPECT_TRUE(browser.waitFor(kTree + ".document.querySelectorAll('.x-tree-node-el').length > 0"));

    // A click on err.sql loads its link into the page view and selects it.
    const QString link = eval("var n = tw.Ext.getCmp('tree-panel').root.findChildBy(function(c){"
                              " return /err\\.sql/.test(c.text); }, null, true); tw.Ext.getCmp('tree-panel')._ensureVisible(n);"
                              " return n.attributes.link;")
                             .toString();
    ASSERT_FALSE(link.isEmpty());
    ASSERT_TRUE(browser.waitFor(kTree + ".Ext.getCmp('tree-panel').root.findChildBy(function(c){ return /err\\.sql/.test(c.text); }, null, true).ui.rendered"));
    ASSERT_TRUE(browser.click(js("var n = tw.Ext.getCmp('tree-panel').root.findChildBy(function(c){"
                                 " return /err\\.sql/.test(c.text); }, null, true); return n.ui.anchor;")))
        << browser.error().toStdString();
    EXPECT_TRUE(browser.waitFor("frames['page_view'].location.href.endsWith('/" + link + "')"))
        << browser.evaluate("frames['page_view'].location.href").toString().toStdString() << " " << link.toStdString();
    EXPECT_TRUE(eval("return tw.Ext.getCmp('tree-panel').getSelectionModel().getSelectedNode().attributes.link;")
                    .toString() == link);

    const QString shot = shoot(browser, QStringLiteral("report-entry-page.png"));
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_GT(colourCount(shot), 8);
}

TEST_F(Browser, StatusFilterKeepsObservationsAndClearRestores)
{
    openReport(fxReport());
    const QString errVisible = "var n = tw.Ext.getCmp('tree-panel').root.findChildBy(function(c){"
                               " return /err\\.sql/.test(c.text); }, null, true); return tw.nodeShown(n);";
    eval("tw.filterMainTree('sterr');");
    EXPECT_TRUE(eval(errVisible).toBool());
    EXPECT_FALSE(hidden().isEmpty()) << "ok.sql and the other scripts are hidden";
    EXPECT_EQ(eval("return tw.Ext.getCmp('bClearFilter').tooltip;").toString(), QStringLiteral("Clear Filter"));
    EXPECT_TRUE(eval("return tw.Ext.getCmp('tree-panel').el.hasClass('redTree');").toBool());
    eval("tw.Ext.getCmp('bClearFilter').onClick();");
    EXPECT_EQ(hidden(), QStringList());
    EXPECT_FALSE(eval("return tw.Ext.getCmp('tree-panel').el.hasClass('redTree');").toBool());
    EXPECT_EQ(eval("return tw.Ext.getCmp('bClearFilter').tooltip;").toString(), QStringLiteral("Choose Filter"));

    // The synthetic tree: observations stay visible and collapsed, and open again after clearing.
    openReport(syntheticReport(QStringLiteral("filter-report"), filterTree()));
    eval("tw.Ext.getCmp('tree-panel').getNodeById('obs').expand();");
    eval("tw.filterMainTree('sterr');");
    const QStringList first = hidden();
    EXPECT_EQ(first, QStringList({"s2", "F2", "s3", "F3", "s4", "Fbig", "big"}) << [] {
        QStringList l;
        for (int i = 0; i < 120; ++i)
            l << QStringLiteral("big_%1").arg(i);
        l << QStringLiteral("lone");
        return l;
    }());
    EXPECT_EQ(eval("var o = tw.Ext.getCmp('tree-panel').getNodeById('obs'); return [o.hidden, o.expanded, "
                   "o.firstChild.hidden];")
                  .toArray()
                  .toVariantList(),
              QVariantList({false, false, false}));
    // The selection moves to the first shown node after the observations.
    EXPECT_EQ(eval("return tw.Ext.getCmp('tree-panel').getSelectionModel().getSelectedNode().id;").toString(),
              QStringLiteral("F1"));
    EXPECT_EQ(eval("return tw.Ext.getCmp('bmFilter').text;").toString().contains(QStringLiteral("Status Error")),
              eval("return tw.Ext.getCmp('filterMenu').getItem('sterr') != undefined;").toBool());
    // The same filter again hides nothing more.
    eval("tw.filterMainTree('sterr');");
    EXPECT_EQ(hidden(), first);
    eval("tw.filterMainTree('');");
    EXPECT_EQ(hidden(), QStringList());
    EXPECT_TRUE(eval("return tw.Ext.getCmp('tree-panel').getNodeById('obs').expanded;").toBool());
}

TEST_F(Browser, LinkFilterKeepsAMatchingFolderOthersDoNot)
{
    openReport(syntheticReport(QStringLiteral("link-report"), filterTree()));
    eval("tw.filterMainTree('lnfls');");
    QStringList h = hidden();
    EXPECT_FALSE(h.contains("F1")) << "its own flag matches";
    EXPECT_TRUE(h.contains("s1") && h.contains("s2") && h.contains("F2")) << h.join(' ').toStdString();
    // stnew is no link filter: F3 matches itself but its children are hidden, so it goes.
    eval("tw.filterMainTree('stnew');");
    h = hidden();
    EXPECT_TRUE(h.contains("F3") && h.contains("F1")) << h.join(' ').toStdString();
    EXPECT_FALSE(h.contains("obs"));
}

TEST_F(Browser, LargeFolderRendersInSlicesBeforeItOpens)
{
    openReport(syntheticReport(QStringLiteral("slice-report"), filterTree()));
    const QJsonValue counts = browser.evaluate(js(
        "return new Promise(function(done){"
        " var n = tw.Ext.getCmp('tree-panel').getNodeById('big'), seen = [];"
        " var look = function(){ seen.push([n.ui.ctNode.childNodes.length, n.expanded,"
        "   n.ui.ctNode.style.display != 'none']); };"
        " n.expand(); look();"
        " var tick = function(){ look(); if (n.expanded || seen.length > 20) done(seen); else tw.setTimeout(tick, 0); };"
        " tw.setTimeout(tick, 0); });"));
    EXPECT_EQ(QJsonDocument(counts.toArray()).toJson(QJsonDocument::Compact).toStdString(),
              "[[50,false,false],[100,false,false],[120,true,true]]");
    EXPECT_EQ(eval("return tw.teExpandingNodes.length;").toInt(), 0);
}

TEST_F(Browser, LegendSwitchAndExpandButtonsMaskThePanel)
{
    openReport(fxReport());
    const QString rows = "frames['left_frame'].document.getElementById('left_frameset').rows";
    const QString box = js("return tw.document.getElementById(tw.Ext.getCmp('cbxLegend').inputEl.id);");
    const bool shown = eval("return tw.Ext.getCmp('cbxLegend').getValue();").toBool();
    ASSERT_TRUE(shown) << "the report shows its legend by default";
    ASSERT_TRUE(browser.click(box)) << browser.error().toStdString();
    EXPECT_TRUE(browser.waitFor(rows + " == '100%,0%'"));
    ASSERT_TRUE(browser.click(box));
    EXPECT_TRUE(browser.waitFor(rows + " == '58%,42%'"));

    for (const char* icon : {"icon-expand-all", "icon-collapse-all", "icon-expand-topmost"}) {
        eval("var el = tw.Ext.getCmp('treePnl').el; tw.maskLog = [];"
             " var m = el.mask, u = el.unmask;"
             " el.mask = function(){ tw.maskLog.push('mask:' + tw.teTimer); return m.apply(el, arguments); };"
             " el.unmask = function(){ tw.maskLog.push('unmask'); return u.apply(el, arguments); };");
        ASSERT_TRUE(browser.click(js(QStringLiteral("return tw.document.querySelector('#main_tree_toolbar .%1');").arg(icon))))
            << icon << browser.error().toStdString();
        EXPECT_TRUE(browser.waitFor(kTree + ".teTimer === false && " + kTree + ".maskLog.length >= 2")) << icon;
        const QVariantList log = eval("return tw.maskLog;").toArray().toVariantList();
        EXPECT_EQ(log.value(0).toString(), QStringLiteral("mask:bulk-expand")) << icon;
        EXPECT_EQ(log.last().toString(), QStringLiteral("unmask")) << icon;
        EXPECT_FALSE(eval("return tw.Ext.getCmp('treePnl').el.isMasked();").toBool()) << icon;
    }
    // Collapse All was the second: after Expand Topmost the folders are open one level
    // (the summary entries at the top are leaves).
    EXPECT_TRUE(eval("var n = tw.Ext.getCmp('tree-panel').root.firstChild; while (n && n.isLeaf()) n = n.nextSibling;"
                     " return n != null && n.expanded;")
                    .toBool());
}

TEST_F(Browser, OptionsTreeAndPinnableTabs)
{
    // A page as the summary pages write it, with a synthetic OptionsTree.js.
    const QString dir = rtest::freshDir(QStringLiteral("options-page"));
    rtl::StringList links;
    tw::ExtractTreeStoreFiles(dir, &links);
    rtl::StringList page;
    tw::WriteOptionsTreePageHead(page, links, QStringLiteral("Options"), false);
    page.add(QStringLiteral("<div id=\"options_tree_toolbar\"></div>"));
    page.add(QStringLiteral("<div id=\"options_tree\"></div>"));
    page.add(QStringLiteral("</body></html>"));
    QFile f(dir + QStringLiteral("/options.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(page.text().toUtf8());
    f.close();
    rtl::StringList tree;
    tree.add(QStringLiteral("var optionsTree = ["));
    tw::AddOptionsFolderNode(tree, 1, QStringLiteral("Report Content"), QStringLiteral("Enabled"));
    tw::AddOptionsLeafNode(tree, 2, QStringLiteral("Code Review"), QStringLiteral("Enabled"));
    tw::AddOptionsLeafNode(tree, 2, QStringLiteral("Flowchart"), tw::OptionEnabledHtml(false));
    tw::CloseOptionsFolderNode(tree, 1);
    tw::AddOptionsLeafNode(tree, 1, QStringLiteral("Author"), QStringLiteral("Me & \"you\""));
    tree.add(QStringLiteral("];"));
    QFile t(dir + QStringLiteral("/OptionsTree.js"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(tree.text().toUtf8());
    t.close();
    ASSERT_TRUE(browser.open(dir + QStringLiteral("/options.html"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor("document.querySelectorAll('#options_tree .x-tree-node-el').length == 4"));
    EXPECT_EQ(browser.evaluate("Array.prototype.map.call(document.querySelectorAll('#options_tree .x-tree-node-el'),"
                               " function(e){ return e.textContent.trim().replace(/\\s+/g, ' '); }).join('|')")
                  .toString(),
              QStringLiteral("Report ContentEnabled|Code ReviewEnabled|FlowchartDisabled|AuthorMe & \"you\""));
    ASSERT_TRUE(browser.click("document.querySelector('#options_tree_toolbar .icon-collapse-all')"));
    EXPECT_TRUE(browser.waitFor("!Ext.getCmp('tree-panel').root.firstChild.expanded"));

    // A tab panel with its close menu: pin, unpin, close.
    browser.evaluate("window.tabs = new Ext.ux.PinnableTabPanel({ renderTo: document.body, width: 400, height: 120,"
                     " plugins: [{ ptype: 'tabclosemenu' }],"
                     " items: [{ id: 'ta', title: 'A', html: 'a' }, { id: 'tb', title: 'B', html: 'b' },"
                     "         { id: 'tc', title: 'C', html: 'c' }] }); true");
    const QString state = "tabs.items.map(function(t){ return t.id + (t.pinned ? '*' : '') +"
                          " (t.closeEl.style.display == 'none' ? '' : 'x'); }).join(' ') + ' | ' +"
                          " tabs.getActiveTab().id";
    EXPECT_EQ(browser.evaluate(state).toString(), QStringLiteral("tax tbx tcx | ta"));
    ASSERT_TRUE(browser.click("Ext.getCmp('ta').pinEl"));
    EXPECT_EQ(browser.evaluate(state).toString(), QStringLiteral("ta* tbx tcx | ta"));
    EXPECT_EQ(browser.evaluate("Ext.getCmp('ta').pinEl.title").toString(), QStringLiteral("Unpin Tab"));
    ASSERT_TRUE(browser.click("Ext.getCmp('tb').closeEl"));
    // One closable tab is left: it loses its close button; the pinned one cannot close.
    EXPECT_EQ(browser.evaluate(state).toString(), QStringLiteral("ta* tc | ta"));
    EXPECT_FALSE(browser.evaluate("tabs.closeTab('tc')").toBool());
    ASSERT_TRUE(browser.click("Ext.getCmp('ta').pinEl"));
    EXPECT_EQ(browser.evaluate("Ext.getCmp('ta').pinEl.title").toString(), QStringLiteral("Pin Tab"));
    EXPECT_EQ(browser.evaluate(state).toString(), QStringLiteral("tax tcx | ta"));
    // "Close Other Tabs" from the close menu of C.
    browser.evaluate("Ext.getCmp('tc').tabEl.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true,"
                     " clientX: 20, clientY: 20 })); true");
    ASSERT_TRUE(browser.click("Ext.getCmp(tabs.id + '-closeothers').itemEl"));
    EXPECT_EQ(browser.evaluate(state).toString(), QStringLiteral("tc | tc"));
    EXPECT_FALSE(shoot(browser, QStringLiteral("report-options-tree.png")).isEmpty());
}

struct BrowserWithoutFileAccess : Browser {
    bool fileAccess() const override { return false; }
    void TearDown() override
    {
        // Only the start page's own scripts count here: the other frames cannot reach theirs.
        QStringList own;
        for (const QString& e : browser.scriptErrors())
            if (e.contains(QStringLiteral("checksecurity.html")) || e.contains(QStringLiteral("/libs/")))
                own << e;
        EXPECT_EQ(own, QStringList()) << own.join('\n').toStdString();
    }
};

TEST_F(BrowserWithoutFileAccess, StartPageShowsTheBrowserNotification)
{
    // A folder whose name the shell would take apart: the command quotes it.
    const QString fxPages = QFileInfo(fxReport()).absolutePath() + QStringLiteral("/Weekly");
    const QString entry = syntheticReport(QStringLiteral("sec \"$x\\"), twtest::readFile(fxPages + "/MainTree.js"));
    tw::WriteCheckSecurityPage(QFileInfo(entry).absolutePath() + QStringLiteral("/Weekly"), QStringLiteral("Weekly.html"));
    ASSERT_TRUE(browser.open(entry)) << browser.error().toStdString();
    QJsonValue box;
    for (int i = 0; i < 100 && !box.isObject(); ++i) {
        box = browser.evaluateInFrame(QStringLiteral("checksecurity.html"),
                                      "(function(){ var b = document.getElementById('ext-msgbox');"
                                      " return b && b.style.display != 'none' ? { title: b.querySelector('.x-window-header').textContent,"
                                      " text: b.querySelector('.ext-mb-text').textContent } : null; })()");
        if (!box.isObject())
            browser.pause(100);
    }
    ASSERT_TRUE(box.isObject()) << browser.error().toStdString();
    EXPECT_EQ(box.toObject().value("title").toString(), QStringLiteral("Browser Notification"));
    const QString text = box.toObject().value("text").toString();
    EXPECT_TRUE(text.contains(QStringLiteral("chromium --allow-file-access-from-files \"") + twtest::scratchDir() +
                              QStringLiteral("/sec \\\"\\$x\\\\/Weekly.html\"")))
        << text.toStdString();
    EXPECT_FALSE(shoot(browser, QStringLiteral("report-check-security.png")).isEmpty());
}

TEST_F(Browser, ReportSummaryRendersItsOptionsTreeAndTheDashboardPage)
{
    const QString pages = QFileInfo(fxReport()).absolutePath() + QStringLiteral("/Weekly/");
    ASSERT_TRUE(browser.open(pages + QStringLiteral("ReportSummary.html"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor("document.querySelectorAll('#options_tree .x-tree-node-el').length > 5"))
        << browser.error().toStdString();
    EXPECT_GT(browser.evaluate("document.querySelectorAll('#options_tree_toolbar *').length").toInt(), 0);
    const QString shot = shoot(browser, QStringLiteral("report-summary.png"));
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_GT(colourCount(shot), 10);

    ASSERT_TRUE(browser.open(pages + QStringLiteral("Project_sm.html"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor("document.readyState == 'complete'"));
    // Every chart image of the page loads.
    EXPECT_TRUE(browser.waitFor("Array.prototype.every.call(document.images, function(i){ return i.complete; })"));
    EXPECT_EQ(browser.evaluate("Array.prototype.filter.call(document.querySelectorAll('img[alt=graph]'),"
                               " function(i){ return i.naturalWidth > 0; }).length")
                  .toInt(),
              browser.evaluate("document.querySelectorAll('img[alt=graph]').length").toInt());
    EXPECT_GE(browser.evaluate("document.querySelectorAll('img[alt=graph]').length").toInt(), 4);
    EXPECT_FALSE(shoot(browser, QStringLiteral("report-project-summary.png")).isEmpty());
}
