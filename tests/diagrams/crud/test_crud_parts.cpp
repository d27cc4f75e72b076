// CRUD page parts: styles, print rules, object links and pop-up data,
// image maps, page rewrites and single-document series.
#include "diagrams/calltree/GraphFixture.h"
#include "diagrams/crud/CRUDGenerator.h"
#include "diagrams/crud/CRUDPageParts.h"
#include "common/DiagramKeys.h"
#include "platform/files/TextFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tw;

namespace {

QString write(const QString& name, const QByteArray& bytes)
{
    const QString path = twtest::scratchDir() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CRUDStyles, ScreenPrintAndExternalForms)
{
    TOptionRec o = ProfileDefaultOptionRec();
    o.CRUD_CreateColor = 0x0000FF;   // red background
    o.CRUD_CreateFGColor = 0x000000; // black text
    rtl::StringList inlineStyle;
    AddCRUDStyles(&inlineStyle, o, false, true);
    const QString s = inlineStyle.text();
    EXPECT_TRUE(s.startsWith("<style type=\"text/css\">\r\n<!--\r\nbody, table {"));
    EXPECT_TRUE(s.contains(".col_create {color: #000000; background-color: #FF0000 !important; text-align: center;}"));
    EXPECT_TRUE(s.contains(".rep_table .col_empty {text-align: center;}"));
    // With colour printing the print block holds only the black-on-white rules.
    EXPECT_TRUE(s.contains("<style type=\"text/css\" media=\"print\">"));
    EXPECT_TRUE(s.endsWith(".even {background-color: #FFFFFF;}\r\n</style>\r\n"));

    rtl::StringList external;
    AddCRUDStyles(&external, o, true, true);
    EXPECT_FALSE(external.text().contains("<style"));
    EXPECT_TRUE(external.text().startsWith(".table1_caption {"));

    rtl::StringList print;
    AddCRUDPrintStyles(&print, o, false);
    EXPECT_TRUE(print.text().endsWith(".odd {\r\nbackground-color: #FFFFFF;\r\n}\r\n</style>\r\n"));
    EXPECT_TRUE(print.text().contains("table.second th.header_up {"));

    AddCRUDStyles(nullptr, o, false, true); // no list: nothing, no crash
}

TEST(CRUDStyles, PrintRulesAreInsertedIntoASavedPageOnce)
{
    TOptionRec o = ProfileDefaultOptionRec();
    rtl::StringList page;
    page.add("<html><head>");
    AddCRUDStyles(&page, o, false, true);
    page.add("</head></html>");
    const QString src = twtest::scratchDir() + "/print_src.html", dst = twtest::scratchDir() + "/print_dst.html";
    SaveStringsChecked(page, src);
    SetCRUDPrintStyle(src, dst, false);
    const QString once = QString::fromUtf8(read(dst));
    EXPECT_TRUE(once.contains(".odd {\r\nbackground-color: #FFFFFF;\r\n}\r\n</style>"));
    EXPECT_EQ(once.count("table.second th.noborder_up {"), 2); // screen rule and print rule

    // Its own output already holds the rules: no target is written.
    const QString again = twtest::scratchDir() + "/print_again.html";
    SetCRUDPrintStyle(dst, again, false);
    EXPECT_FALSE(QFile::exists(again));
    // A page without a print block and a missing source write nothing either.
    SetCRUDPrintStyle(write("plain.html", "<html></html>"), again, false);
    SetCRUDPrintStyle(twtest::scratchDir() + "/missing.html", again, false);
    EXPECT_FALSE(QFile::exists(again));
}

TEST(CRUDParts, SmallTextsAndFilterPrerequisitesOnce)
{
    EXPECT_EQ(VerticalCaptionText("ABCDEFGH"), "ABCD<br>EFGH<br>");
    EXPECT_EQ(VerticalCaptionText("AB&NBSP;C"), "AB C<br>");
    EXPECT_EQ(GenerateCRUDSpans("CX"), "<span class=\"col_create_text\">C</span><span >X</span>");

    ctfix::Graph g;
    TCRUDGenerator gen(g.db.get());
    EXPECT_EQ(gen.CRUDObjectFileName("P1", "PROCEDURE", "SCOTT"), DiagramFileKey("SCOTT_P1").toLower() + "_prc.html");
    gen.FOpts.Suffix = "_v2";
    EXPECT_EQ(gen.CRUDObjectFileName("B", "SCHED. JOB", "X"), DiagramFileKey("X_B").toLower() + "_v2_sjob.html");

    rtl::StringList l;
    TOptionRec o = ProfileDefaultOptionRec();
    AddCRUDFilterPrerequisites(&l, o, false, true, true);
    AddCRUDFilterPrerequisites(&l, o, false, true, true);
    EXPECT_EQ(l.text().count("<!-- CRUDFilterPrerequisites -->"), 1);
    EXPECT_TRUE(l.text().contains("function collapseOrExpand(rootid, recursive, sectionid, refreshFunc, switchtitle)"));
    // Every line of the cell menu script begins and ends with a tab.
    for (const QString& line : TCRUDGenerator::AddCrudNodePopupMenu().split("\r\n"))
        EXPECT_TRUE(line.startsWith('\t') && line.endsWith('\t')) << line.toStdString();
}

TEST(CRUDLinks, SourceAndCallTreeLinks)
{
    ctfix::Graph g;
    g.item(3, 11, 0, "PKG.P1", "PROCEDURE", 120, 130);
    TCRUDGenerator gen(g.db.get());
    gen.FProjectID = 0;
    // A one-part name gets no source link but a call-tree link.
    EXPECT_EQ(gen.CRUDObjectLinkTarget("EMP", false), "");
    EXPECT_TRUE(gen.CRUDObjectLinkTarget("EMP", true).startsWith("internal://calltree/open?%23"));
    EXPECT_TRUE(gen.CRUDObjectAnchor("EMP", false, true).startsWith("<a  class=\"crud_link\" href=\"internal://calltree"));
    // Found objects link to their line; unknown ones to line 1 of themselves.
    EXPECT_EQ(gen.CodeNavigateLink("PKG.P1", 11, 9), "internal://code/navigate?#00000000#00000003#LINE_00000120#PKG.P1");
    EXPECT_EQ(gen.CodeNavigateLink("PKG.NONE", 11, 9), "internal://code/navigate?#00000000#00000009#LINE_00000001#PKG.NONE");
    EXPECT_TRUE(gen.CodeNavigateLink("PKG.NONE", 6, 9).contains("#LINE_00000000#"));
    gen.FLinkTemplate = "script_sc.html#line_%d";
    EXPECT_EQ(gen.CRUDObjectLinkTarget("PKG.P1", false), "script_sc.html#line_120");
    gen.FNeedIDInHref = true;
    EXPECT_TRUE(gen.CRUDObjectAnchor("PKG.P1", true, false).startsWith("<a  id=\""));
}

TEST(CRUDLinks, CallTreeImagesAreCachedAndPopupItemsCollected)
{
    ctfix::Graph g;
    TOptionRec o = ProfileDefaultOptionRec();
    o.DIAGRAM_Output = 2; // PNG
    TCRUDGenerator gen(g.db.get());
    gen.FProjectID = 0;
    gen.SetOptions(o);
    gen.FNeedCRUDCallTreePopup = true;
    gen.FCanGenerateCallTrees = false; // images are taken when they already exist
    gen.FCRUDDir = twtest::scratchDir() + "/crudimg";
    QDir().mkpath(gen.FCRUDDir);
    rtl::StringList files;
    gen.FFileList = &files;
    TCRUDObjectCache cache;
    cache.insert("PKG", TDataRecord{});
    // No image: no onclick, and the empty result is cached as such.
    EXPECT_FALSE(gen.CRUDObjectAnchor("PKG", false, true, &cache).contains("onclick"));
    EXPECT_EQ(files.count(), 0);

    QJsonArray popups;
    gen.FJSNodeExtInfoArray = &popups;
    popups.append(QJsonArray());
    TRowParams group(7, true, true, false, "PKG", "PKG", "T1");
    const QString a = gen.CRUDObjectPopupAnchor(group, "PKG", false, true, &cache);
    EXPECT_EQ(a, "<a  class=\"crud_link\" href=\"javascript:void(0)\" onclick=\"processNodeClick(event, 0, 0)\" "
                 "objname=\"PKG\">");
    // A group row: only the project-tree item, linked by the package name.
    const QJsonArray items = popups.at(0).toArray().at(0).toObject().value("ObjectInfo").toArray();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.at(0).toObject().value("text").toString(), "Locate in Project Tree");
    EXPECT_TRUE(items.at(0).toObject().value("objectUrl").toString().endsWith("#LINE_00000000#PKG"));

    // The pop-up and legend file land in the file list; the maps of listed images are collected.
    rtl::StringList maps;
    const QString img = write("crudimg/CalX.png", "png");
    write("crudimg/CalX.map", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"x\">\n");
    files.add(img);
    files.add(twtest::scratchDir() + "/crudimg/none.png");
    TCRUDGenerator::CollectCallTreeMaps(&files, &maps);
    EXPECT_EQ(maps.text(), "<!-- begin_maps -->\r\n<map name=\"CalX.png\">\r\n<area shape=\"rect\" coords=\"1,2,3,4\" "
                           "href=\"x\">\r\n</map>\r\n<!-- end_maps -->\r\n");
}

TEST(CRUDLinks, PageRewrites)
{
    rtl::StringList page;
    page.setText("a\r\n<script><!-- Start Locate in Source Code objects crud node -->\r\nx\r\n<!-- End Locate in Source "
                 "Code objects crud node --></script>\r\nb");
    TCRUDGenerator::DelOldCrudNodesFromCRUD2(page);
    EXPECT_EQ(page.text(), "a\r\n<script></script>\r\nb\r\n");
    rtl::StringList unchanged;
    unchanged.setText("a\r\n<!-- Start Locate in Source Code objects crud node -->\r\nb");
    TCRUDGenerator::DelOldCrudNodesFromCRUD2(unchanged);
    EXPECT_EQ(unchanged.count(), 3);

    const QByteArray noLinks = "x\n<!-- Start Locate in Source Code objects -->\n{\"a\": 1}\n<!-- End Locate in Source "
                               "Code objects -->\n";
    const QString quiet = write("crud2_nolinks.html", noLinks);
    TCRUDGenerator::ReplaceCrud2NodeLinks("tree", quiet);
    EXPECT_EQ(read(quiet), noLinks); // byte for byte

    const QString withLinks = write(
        "crud2_links.html",
        "<!-- Start Locate in Source Code objects -->\n{\"LineNo\": 4, \"Link\": "
        "\"internal://code/navigate?#00000000#00000012#LINE_00000004#\"},\n{\"LineNo\": 5, \"Link\": "
        "\"internal://code/navigate?#00000000#00000099#LINE_00000005#\"}\n<!-- End Locate in Source Code objects -->\n");
    const QString tree = "var nodes = [{text: \"s.sql\", link: \"index_rep1_00000012.html\"}];";
    TCRUDGenerator::ReplaceCrud2NodeLinks(tree, withLinks);
    const QString text = QString::fromUtf8(read(withLinks));
    EXPECT_TRUE(text.contains("\"Link\": \"rep1_00000012_sc.html#line_4\"")) << text.toStdString();
    // A script that is not in the report tree gets an empty link.
    EXPECT_TRUE(text.contains("\"LineNo\": 5, \"Link\": \"\"")) << text.toStdString();
}

TEST(CRUDPages, SingleDocumentSeriesIsWrappedByAnExternalTableCall)
{
    ctfix::Graph g;
    g.access(1, "NO_PACKAGE.P1", "T1", 0, 3);
    g.access(2, "NO_PACKAGE.P2", "T2", 2, 8);
    ctfix::ProfileScope p;
    TCRUDLocalOptions single;
    single.SingleDoc = true;
    rtl::StringList rows, links;
    int groups = 0;
    for (const char* t : {"T1", "T2"})
        EXPECT_TRUE(GenerateDataCRUDMatrixHTML(0, t, &rows, "Proj", false, true, false, true, true, false, false, false, 0,
                                               nullptr, *p, QString(), single, g.db.get(), false, nullptr, groups, &links,
                                               false));
    EXPECT_FALSE(rows.text().contains("<html>"));
    EXPECT_FALSE(rows.text().contains("</table>"));
    EXPECT_FALSE(rows.text().contains("</body>"));
    EXPECT_EQ(rows.text().count("<tr>"), 2);
    EXPECT_EQ(links.text().count("\"crud\": \"R\""), 1);
    EXPECT_EQ(links.text().count("\"crud\": \"U\""), 1);

    TCRUDLocalOptions wrap;
    wrap.ExternalCRUDTable = true;
    rtl::StringList page;
    page.assign(rows);
    EXPECT_FALSE(GenerateDataCRUDMatrixHTML(0, "T1", &page, "Proj", false, true, false, true, true, false, false, false, 0,
                                            nullptr, *p, QString(), wrap, g.db.get(), false, nullptr, groups, nullptr,
                                            false));
    const QString html = page.text();
    EXPECT_TRUE(html.startsWith("<html>"));
    EXPECT_EQ(html.count("\n<tr>\r\n"), 3); // the heading row and the two rows placed before
    EXPECT_TRUE(html.contains("</table>\r\n<!--REP_DATA_END-->"));
    EXPECT_TRUE(html.endsWith("</body>\r\n</html>\r\n"));
}
