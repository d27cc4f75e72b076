// Pages of several diagrams: the diagram lists with their list files and
// maps, the rendered page with its copied images, and the one-shot options.
#include "ListsFixture.h"

#include "diagrams/lists/DiagramListPages.h"
#include "diagrams/lists/DiagramRows.h"

#include <QFileInfo>

using namespace tw;
using listfix::Project;

namespace {

QString outFolder(const Project& p, const QString& name)
{
    const QString out = p.dir + QStringLiteral("/out-") + name;
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    return out;
}

unsigned optionBytes(const TDiagramPageOptions& o)
{
    return unsigned(o.NoLinkTemplate) | unsigned(o.NoFooter) << 8 | unsigned(o.NoSyncAll) << 16 | unsigned(o.Unused) << 24;
}

} // namespace

TEST(FlowchartPage, ThreeDiagramsOfAScriptWithTheirImagesListFileAndMaps)
{
    Project p(QStringLiteral("fc-page"));
    TSQLItem* s = p.script(QStringLiteral("s.pkb"));
    const qint64 first = p.flowchart(s->CodeID(), QStringLiteral("PKG"), QStringLiteral("A"), QStringLiteral("a.html"));
    p.flowchart(s->CodeID(), QStringLiteral("PKG"), QStringLiteral("N"), QStringLiteral("n.html"), first, 0,
                QStringLiteral("PACKAGE PROCEDURE"));
    p.flowchart(s->CodeID(), QStringLiteral("PKG"), QStringLiteral("B"), QStringLiteral("b.html"));
    listfix::diagramPage(FlowchartFolder, QStringLiteral("a.html"), QStringLiteral("a.gif"));
    listfix::diagramPage(FlowchartFolder, QStringLiteral("n.html"), QStringLiteral("n.gif"), true);
    listfix::diagramPage(FlowchartFolder, QStringLiteral("b.html"), QStringLiteral("b.gif"));
    listfix::writeFile(FlowchartFolder + QStringLiteral("n_l.png"), "PNG-legend");
    const QString out = outFolder(p, QStringLiteral("three"));

    FlowchartPageOptions().NoFooter = true;
    rtl::StringList page;
    EXPECT_EQ(WriteFlowchartPageOfItem(page, s, out, QStringLiteral("S"), true, true, nullptr), 3);
    EXPECT_EQ(optionBytes(FlowchartPageOptions()), 0u);
    for (const char* f : {"S_fc_0.gif", "S_fc_1.gif", "S_fc_2.gif", "flowchart_legend.png", "a.map"})
        EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(QLatin1String(f)))) << f;

    const QStringList list = twtest::readText(QDir(out).filePath(QStringLiteral("FlowChartList.lst")))
                                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first(), QDir(out).filePath(QStringLiteral("FlowChart.html")));
    EXPECT_TRUE(list.contains(QDir(out).filePath(QStringLiteral("n.map"))));
    // Without a dictionary the map links open the script's own source page.
    EXPECT_EQ(twtest::readText(QDir(out).filePath(QStringLiteral("a.map"))).trimmed(),
              QStringLiteral("<area shape=\"rect\" href=\"S_sc.html#line_12\" target=\"src_code\" coords=\"1,2,3,4\"/>"));

    const QString html = page.text();
    // The nested flowchart follows its parent, indented, with its bare type.
    const int a = int(html.indexOf(QLatin1String("id=\"diag0\""))), n = int(html.indexOf(QLatin1String("id=\"diag1\""))),
              b = int(html.indexOf(QLatin1String("id=\"diag2\"")));
    EXPECT_TRUE(a >= 0 && a < n && n < b);
    EXPECT_TRUE(html.contains(QLatin1String("style=\"padding-left: 19px;\"")));
    EXPECT_TRUE(html.contains(QLatin1String("src=\"S_fc_1.gif\"")));
    EXPECT_TRUE(html.contains(QLatin1String("(PROCEDURE)")));
    EXPECT_FALSE(html.contains(QLatin1String("PACKAGE PROCEDURE")));
    EXPECT_TRUE(html.contains(QLatin1String("flowchart_legend.png")));
    EXPECT_TRUE(html.contains(QLatin1String("var diagramCount = 3")));
    EXPECT_TRUE(html.contains(QLatin1String("id=\"invalid-mark\"")));
}

TEST(FlowchartPage, EmptyListFailedItemsAndCopyErrors)
{
    Project p(QStringLiteral("fc-empty"));
    TSQLItem* s = p.script(QStringLiteral("s.pkb"));
    const QString out = outFolder(p, QStringLiteral("empty"));
    listfix::writeFile(QDir(out).filePath(QStringLiteral("FlowChartList.lst")), "old\r\n");
    FlowchartPageOptions().NoLinkTemplate = true;
    FlowchartPageOptions().Unused = 7;
    rtl::StringList page;
    EXPECT_EQ(WriteFlowchartPageOfItem(page, s, out, QStringLiteral("S"), false, false, nullptr), 0);
    EXPECT_TRUE(page.text().contains(QLatin1String("No Flowchart Diagram")));
    EXPECT_TRUE(page.text().contains(QLatin1String("var diagramCount = 0")));
    EXPECT_FALSE(page.text().contains(QLatin1String("invalid-mark")));
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("FlowChartList.lst"))));
    EXPECT_EQ(optionBytes(FlowchartPageOptions()), 0u);

    // A page whose image is missing stays in the list as failed.
    p.flowchart(s->CodeID(), QString(), QStringLiteral("F"), QStringLiteral("f.html"));
    listfix::diagramPage(FlowchartFolder, QStringLiteral("f.html"), QStringLiteral("f.gif"));
    QFile::remove(FlowchartFolder + QStringLiteral("f.gif"));
    page.clear();
    EXPECT_EQ(WriteFlowchartPageOfItem(page, s, out, QStringLiteral("S"), false, true, nullptr), 1);
    EXPECT_TRUE(page.text().contains(QLatin1String("Generation of the Flowchart Diagram has failed.</b>")));

    // An image that cannot be copied turns the page into the error page.
    listfix::diagramPage(FlowchartFolder, QStringLiteral("f.html"), QStringLiteral("f.gif"));
    QDir().mkpath(QDir(out).filePath(QStringLiteral("S_fc_0.gif/x")));
    FlowchartPageOptions().NoSyncAll = true;
    page.clear();
    EXPECT_EQ(WriteFlowchartPageOfItem(page, s, out, QStringLiteral("S"), false, true, nullptr), 1);
    EXPECT_TRUE(page.text().contains(QLatin1String("An error has occurred during flowchart page generation: Failed to "
                                                   "copy file")));
    EXPECT_EQ(optionBytes(FlowchartPageOptions()), 0u);
}

TEST(FlowchartPage, MissingTemplateRaisesAndStillClearsTheOptions)
{
    Project p(QStringLiteral("fc-template"));
    TSQLItem* s = p.script(QStringLiteral("s.pkb"));
    const QString empty = p.dir + QStringLiteral("/no-templates");
    QDir().mkpath(empty + QStringLiteral("/HTMLREPORT"));
    setDataFileOpener(nullptr);
    setDataFileName(empty);
    FlowchartPageOptions().NoFooter = true;
    rtl::StringList page;
    page.add(QStringLiteral("kept"));
    try {
        WriteFlowchartPageOfItem(page, s, outFolder(p, QStringLiteral("t")), QStringLiteral("S"), false, false, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Flowcharts Template not found!"));
    }
    EXPECT_EQ(page.text().trimmed(), QStringLiteral("kept"));
    EXPECT_EQ(optionBytes(FlowchartPageOptions()), 0u);
}

TEST(CallTreePage, SvgRowsFromTheListWithTitlesLinksAndNumbering)
{
    Project p(QStringLiteral("ct-svg"));
    TDiagramRowTree tree;
    auto row = [&](const QString& page, const QString& image, const QString& name) {
        listfix::diagramPage(CallTreeFolder, page, image);
        TDiagramRow* r = AddCallTreeDiagramRow(tree, nullptr, QStringLiteral("PKG"), name, QStringLiteral("3"),
                                               drkPackageMember);
        r->SetColumn(3, page);
        return r;
    };
    TDiagramRow* empty = row(QStringLiteral("e.html"), QStringLiteral("e.svg"), QStringLiteral("PKG.E"));
    listfix::writeFile(CallTreeFolder + QStringLiteral("e.svg"), " ");
    TDiagramRow* full = row(QStringLiteral("f.html"), QStringLiteral("f.svg"), QStringLiteral("PKG.F"));
    listfix::writeFile(CallTreeFolder + QStringLiteral("f.svg"),
                       "<?xml?>\n<svg>\n<!-- PKG.F -->\n<g id=\"node1\">\n<a xlink:href=\"#1#3#LINE_9#x\" "
                       "xlink:title=\"PKG.F\">\n<title>PKG.F</title>\n</g>\n</svg>\n");
    TDiagramRow* missing = row(QStringLiteral("m.html"), QStringLiteral("m.svg"), QStringLiteral("PKG.M"));
    missing->SetColumn(5, QStringLiteral("F"));
    const QString out = outFolder(p, QStringLiteral("svg"));

    rtl::StringList page;
    EXPECT_EQ(MakeCallTreeMultiSelectText(page, {empty, full, missing}, out, QStringLiteral("S"), false, true), 2);
    const QString html = page.text();
    // The empty SVG is left out and the next diagram takes its number.
    EXPECT_TRUE(html.contains(QLatin1String("id=\"img0\" data=\"f.svg\"")));
    EXPECT_FALSE(html.contains(QLatin1String("e.svg")));
    EXPECT_TRUE(html.contains(QLatin1String(
        "var svgIDs = [[{\"objectID\":\"PKG.F\",\"nodeID\":\"node1\",\"arrowsFrom\":[],\"arrowsTo\":[]}]];")));
    const QString svg = twtest::readText(QDir(out).filePath(QStringLiteral("f.svg")));
    EXPECT_TRUE(svg.startsWith(QLatin1String("<svg>")));
    EXPECT_TRUE(svg.contains(QLatin1String("<title  style=\"white-space:pre;\"><pre>PKG.F</pre></title>")));
    EXPECT_FALSE(svg.contains(QLatin1String("<title>")));
    EXPECT_EQ(optionBytes(CallTreePageOptions()), 0u);
}

TEST(CallTreePage, ObjectNamesAreEscapedInThePage)
{
    Project p(QStringLiteral("ct-escape"));
    TDiagramRowTree tree;
    listfix::diagramPage(CallTreeFolder, QStringLiteral("x.html"), QStringLiteral("x.gif"));
    TDiagramRow* r = AddCallTreeDiagramRow(tree, nullptr, QString(), QStringLiteral("NO_PACKAGE.<b>X&Y</b>"),
                                           QStringLiteral("3"), drkStandalone);
    r->SetColumn(3, QStringLiteral("x.html"));
    rtl::StringList page;
    EXPECT_EQ(MakeCallTreeMultiSelectText(page, {r}, outFolder(p, QStringLiteral("esc")), QStringLiteral("S"), false,
                                          true),
              1);
    EXPECT_TRUE(page.text().contains(QLatin1String("&lt;b&gt;X&amp;Y&lt;/b&gt;")));
    EXPECT_FALSE(page.text().contains(QLatin1String("<b>X")));
    // The map keeps its markup.
    EXPECT_TRUE(page.text().contains(QLatin1String("<area shape=\"rect\"")));
}

TEST(CallTreePage, LimitsOfTruncatedAndSkippedDiagramsAndTheCrudCallTree)
{
    Project p(QStringLiteral("ct-limits"));
    TDiagramRowTree tree;
    QList<TDiagramRow*> rows;
    const char* heads[] = {"", "Diagram was truncated, the number of nodes exceeded the allowed maximum",
                           "Diagram generation was skipped: the number of nodes exceeded the allowed maximum"};
    for (int i = 0; i < 3; ++i) {
        const QString page = QStringLiteral("l%1.html").arg(i);
        listfix::diagramPage(CallTreeFolder, page, QStringLiteral("l%1.gif").arg(i));
        if (*heads[i])
            listfix::writeFile(CallTreeFolder + page,
                               "<html><!--IMGFILE//l" + QByteArray::number(i) +
                                   ".gif//ENDIMGFILE-->\n<h2 style=\"font-size: 10pt; margin-bottom: 0px;\">" + heads[i] +
                                   "</h2>\n</html>\n");
        TDiagramRow* r = AddCallTreeDiagramRow(tree, nullptr, QString(), QStringLiteral("NO_PACKAGE.L%1").arg(i),
                                               QStringLiteral("3"), drkStandalone);
        r->SetColumn(3, page);
        rows << r;
    }
    TCalltreeList list(rows);
    list.Folder = CallTreeFolder;
    list.FOutputFolder = outFolder(p, QStringLiteral("limits"));
    list.Update();
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.GetLimitState(list.Item(i)), i) << i;
    rtl::StringList page;
    WriteCallTreeListPage(page, list, list.FOutputFolder, QStringLiteral("S"), false, true, nullptr);
    EXPECT_EQ(page.text().count(QLatin1String("Diagram was truncated")), 1);
    EXPECT_TRUE(page.text().contains(QLatin1String("Diagram generation\\nwas skipped")));

    // The CRUD view: the call tree of one object, without map checks.
    TSQLItem* s = p.script(QStringLiteral("s.pkb"));
    s->CRUDCallTreeObjName = QStringLiteral("PKG.READER");
    p.edge(s->CodeID(), QStringLiteral("PKG.READER"), QStringLiteral("<table>.EMP"), 0, 0, 1);
    const QString key = DiagramFileKey(s->CRUDCallTreeObjName);
    listfix::diagramPage(CallTreeFolder, key + QStringLiteral(".html"), key + QStringLiteral(".gif"));
    page.clear();
    EXPECT_EQ(WriteCRUDCallTreePageOfItem(page, s, outFolder(p, QStringLiteral("crud")), QStringLiteral("S"), false, true), 1);
    EXPECT_TRUE(page.text().contains(QLatin1String(">READER<")));
    EXPECT_TRUE(page.text().contains(QStringLiteral("src=\"%1.gif\"").arg(key)));
}
