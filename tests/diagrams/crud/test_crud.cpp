// CRUD matrices of a script and of a data object: rows, export data, pages.
#include "diagrams/calltree/GraphFixture.h"
#include "diagrams/crud/CRUDGenerator.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tw;

namespace {

// A script (code id 1) reading T1 in P1 and P2 and updating T1 in P2.
void crudScript(ctfix::Graph& g)
{
    g.access(1, "NO_PACKAGE.P1", "T1", 0, 3);
    g.access(1, "NO_PACKAGE.P2", "T1", 0, 7);
    g.access(1, "NO_PACKAGE.P2", "T1", 2, 8);
}

QStringList rowValues(const TCRUDRow& r)
{
    QStringList v;
    for (int i = 0; i < r.CellsCount(); ++i)
        v << r.CRUDCell(i).Value;
    return v;
}

} // namespace

TEST(CRUDExport, ScriptMatrixOneAndTwo)
{
    ctfix::Graph g;
    crudScript(g);
    ctfix::ProfileScope p;
    TCRUDGenerator gen(g.db.get());
    gen.FProjectID = 0;
    gen.FCodeID = 1;
    gen.SetOptions(*p);
    TCRUDDataForExport data(true);
    ASSERT_TRUE(gen.GenCRUDExportData(&data, etCRUD1));
    ASSERT_EQ(data.TablesCount(), 2);
    const TCRUDTable& m1 = data.CRUDTable(0);
    ASSERT_EQ(m1.RowsCount(), 1);
    EXPECT_EQ(rowValues(m1.CRUDRow(0)), QStringList({"T1", "", "R", "U", ""}));
    EXPECT_EQ(m1.CRUDRow(0).CRUDCell(2).Color, 0x0000FF);
    const TCRUDTable& m2 = data.CRUDTable(1);
    ASSERT_EQ(m2.RowsCount(), 1);
    EXPECT_EQ(rowValues(m2.CRUDRow(0)), QStringList({"T1", "R", "RU"}));
    EXPECT_EQ(m2.CRUDRow(0).CRUDCell(1).DataSet.at(0).Value, "NO_PACKAGE.P1");
    // Header: title, project, counts (Subprograms = 2 stored objects), legend.
    ASSERT_EQ(data.HeaderRowsCount(), 4);
    EXPECT_EQ(data.CRUDHeaderRow(2).CRUDCell(3).Value, "2");
    EXPECT_EQ(data.CRUDHeaderRow(1).CRUDCell(3).Value, "1");

    // Data objects on top: the stored-object count still counts stored objects.
    p->CRUD_SecondTableOrientation = 1;
    gen.SetOptions(*p);
    TCRUDDataForExport top(true);
    ASSERT_TRUE(gen.GenCRUDExportData(&top, etCRUD1));
    EXPECT_EQ(top.CRUDTable(1).RowsCount(), 2);
    EXPECT_EQ(top.CRUDHeaderRow(2).CRUDCell(3).Value, "2");

    // A script without data access: false, one table with its titles.
    TCRUDGenerator none(g.db.get());
    none.FProjectID = 0;
    none.FCodeID = 99;
    TCRUDDataForExport empty(true);
    EXPECT_FALSE(none.GenCRUDExportData(&empty, etCRUD1));
    EXPECT_EQ(empty.TablesCount(), 1);
    EXPECT_GT(empty.CRUDTable(0).ExtHeaderRowsCount(), 0);
}

TEST(CRUDExport, LettersMergeInOrderAndDataObjectMatrix)
{
    EXPECT_EQ(MergeCRUDLetters("D", "C"), "CD");
    EXPECT_EQ(MergeCRUDLetters(MergeCRUDLetters("D", "C"), "R"), "CRD");
    EXPECT_EQ(MergeCRUDLetters("RX", ""), "R");

    ctfix::Graph g;
    g.access(1, "PKG.PROC1", "T1", 0);
    g.access(1, "PKG.PROC2", "T1", 3);
    g.access(2, "NO_PACKAGE.SOLO", "T1", 1);
    ctfix::ProfileScope p;
    TCRUDGenerator gen(g.db.get());
    gen.FProjectID = 0;
    gen.FTable = "T1";
    gen.SetOptions(*p);
    TCRUDDataForExport layout(false);
    ASSERT_TRUE(gen.GenCRUDExportData(&layout, etCRUD2));
    const TCRUDTable& t = layout.CRUDTable(0);
    QStringList names;
    for (int i = 0; i < t.RowsCount(); ++i)
        names << t.CRUDRow(i).CRUDCell(0).Value;
    // Rows follow the raw stored-object names: "NO_PACKAGE.SOLO" sorts before "PKG".
    EXPECT_EQ(names, QStringList({"SOLO", "PKG", "    PROC1", "    PROC2"}));
    EXPECT_EQ(rowValues(t.CRUDRow(0)).mid(2), QStringList({"C", "", "", ""}));
    EXPECT_EQ(rowValues(t.CRUDRow(1)).mid(2), QStringList({"", "R", "", "D"}));
    EXPECT_EQ(rowValues(t.CRUDRow(2)).mid(2), QStringList({"", "R", "", ""}));

    TCRUDDataForExport transport(true);
    TCRUDGenerator gen2(g.db.get());
    gen2.FProjectID = 0;
    gen2.FTable = "T1";
    ASSERT_TRUE(gen2.GenCRUDExportData(&transport, etCRUD2));
    EXPECT_EQ(transport.CRUDTable(0).CRUDRow(2).CRUDCell(0).Value, "PKG.PROC1");
}

TEST(CRUDPages, ScriptPageAndNoDataMessage)
{
    ctfix::Graph g;
    crudScript(g);
    ctfix::ProfileScope p;
    rtl::StringList out;
    TCRUDLocalOptions opts;
    opts.ShowHeader = true;
    opts.ShowLegend = false;
    ASSERT_TRUE(GenerateCRUDMatrixHTML(0, 1, &out, "Proj", false, 0, "/s.sql", false, true, false, true, true, QString(),
                                       false, nullptr, *p, QString(), opts, g.db.get()));
    const QString html = out.text();
    EXPECT_TRUE(html.contains("<table name=\"matrix-1\">"));
    EXPECT_TRUE(html.contains("</table>\r\n<!-- CRUD_LEGEND -->"));
    EXPECT_TRUE(html.contains("    <th class=\"chdr_item_name\">Project Script:</th>\r\n"
                              "    <td class=\"chdr_item_value\">Proj/s.sql</td>"));
    EXPECT_TRUE(html.contains("    font-size     : 9pt;"));
    EXPECT_TRUE(html.contains("<table class=\"crud1_filter\"><tr><th align=\"right\">Filter:</th><td>\r\n"));
    EXPECT_FALSE(html.contains("Legend:</th>"));
    EXPECT_TRUE(html.contains("<td>&nbsp;</td>\r\n<td class=\"col_read\">R</td>\r\n<td class=\"col_update\">U</td>\r\n<td>&nbsp;</td>"));
    EXPECT_TRUE(html.contains("name=\"matrix-2\""));
    EXPECT_TRUE(html.contains("<td align=\"center\" class=\"empty_cell_cube\"><span class=\"col_read_text\">R</span><span "
                              "class=\"col_update_text\">U</span></td>\r\n<td class=\"last\"></td>"));
    // The stair header of the default caption layout: one caption row per column.
    EXPECT_TRUE(html.contains("<th style=\"vertical-align: middle;\" rowspan=\"3\">Data Object / Stored Object</th>"));
    EXPECT_TRUE(html.contains("<th valign=\"center\" class=\"noborder_up odd\" rowspan=\"2\">&nbsp;</th>"));
    // Data-object names open their call tree through the internal link, URL-encoded.
    EXPECT_TRUE(html.contains("<td><a  class=\"crud_link\" href=\"internal://calltree/open?"
                              "%2300000000%2300000000%23LINE_00000000%23TABLE%20T1\" objname=\"T1\">T1</a></td>"));

    rtl::StringList none;
    EXPECT_FALSE(GenerateCRUDMatrixHTML(0, 42, &none, "Proj", false, 0, "", false, true, false, true, true, QString(), false,
                                        nullptr, *p, QString(), opts, g.db.get()));
    EXPECT_TRUE(none.text().contains(
        "<p>No CRUD1 type matrix possible, script does not contain data access statements!</p>"));
    rtl::StringList quiet;
    EXPECT_FALSE(GenerateCRUDMatrixHTML(0, 42, &quiet, "Proj", false, 0, "", false, true, false, true, false, QString(),
                                        false, nullptr, *p, QString(), opts, g.db.get()));
    EXPECT_EQ(quiet.count(), 0);
}

namespace {

// A data-object page whose names and code lines hold an apostrophe, a
// backslash and a script end tag.
QString hostilePage(ctfix::Graph& g, rtl::StringList& out)
{
    const QString evil = "NO_PACKAGE.O'BRIEN\\X</script><script>window.injected=1</script>";
    g.edge(1, "NO_PACKAGE", evil, "<table>", "T1", 0, 5, 0, "select 'a\\', \"b\" </script> from t1");
    ctfix::ProfileScope p;
    int groups = 0;
    TCRUDLocalOptions opts;
    opts.ShowHeader = true;
    opts.ShowLegend = true;
    EXPECT_TRUE(GenerateDataCRUDMatrixHTML(0, "T1", &out, "P'roj", false, true, false, true, true, false, false, false, 0,
                                           nullptr, *p, QString(), opts, g.db.get(), false, nullptr, groups, nullptr,
                                           false));
    return out.text();
}

} // namespace

TEST(CRUDPages, NamesAndCodeLinesAreEscapedForScripts)
{
    ctfix::Graph g;
    rtl::StringList out;
    const QString html = hostilePage(g, out);
    // No raw end tag of the name or the code line reaches the page.
    EXPECT_EQ(html.count("</script><script>window.injected"), 0);
    EXPECT_FALSE(html.contains("O'BRIEN\\X</script>"));
    // The cell passes the stored object as the query reads it.
    EXPECT_TRUE(html.contains("CRUDNodeClick(event, &quot;NO_PACKAGE.O\\u0027BRIEN\\\\X\\u003c/script\\u003e"));
    EXPECT_TRUE(html.contains("\"SourceCode\": \"select \\u0027a\\\\\\u0027, \\\"b\\\" \\u003c/script\\u003e from t1\""));
    EXPECT_EQ(JSValue("a'b\\c\"d</e>&"), "\"a\\u0027b\\\\c\\\"d\\u003c/e\\u003e\\u0026\"");
}

namespace {

// Opens the page in headless Chromium with a probe that runs after load and
// writes PAGE-OK or PAGE-FAILED into the title; a script error gives PAGE-ERROR.
QString runProbe(const QString& chromium, QString text, const QString& probe, const QString& name)
{
    text.replace("</body>", "<script>window.addEventListener('load', function () { var ok = true; try { " + probe +
                                " } catch (e) { ok = false; } if (document.title !== 'PAGE-ERROR') document.title = ok ? "
                                "'PAGE-OK' : 'PAGE-FAILED'; });</script></body>");
    text.replace("<head>", "<head><script>window.onerror = function () { document.title = 'PAGE-ERROR'; };</script>");
    const QString page = twtest::scratchDir() + "/" + name + ".html";
    QFile f(page);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(text.toUtf8());
    f.close();
    QProcess pr;
    pr.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        "--user-data-dir=" + twtest::scratchDir() + "/chromium-profile-" + name, "--dump-dom",
                        "file://" + page});
    pr.waitForFinished(60000);
    return QString::fromUtf8(pr.readAllStandardOutput());
}

} // namespace

TEST(CRUDPages, HeadlessChromiumFindsNoScriptError)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (Debian package chromium, see scripts/deps.sh); page not opened";
    ctfix::Graph g;
    rtl::StringList out;
    hostilePage(g, out);
    // Clicking a cell opens the menu with the edge's source line; nothing injected ran.
    const QString dom = runProbe(chromium, out.text(),
                                 "document.querySelector('td.cursor_pointer a').click(); "
                                 "var m = document.querySelector('.tw_menu'); "
                                 "ok = !window.injected && !!m && m.textContent.indexOf('Locate in Source Code') >= 0 && "
                                 "m.textContent.indexOf('select') >= 0 && "
                                 "document.getElementById('stored_object_count').textContent === '1';",
                                 "crud_page");
    EXPECT_TRUE(dom.contains("<title>PAGE-OK</title>")) << dom.left(400).toStdString();

    // The filter: only D checked hides Matrix 1 rows without D and Matrix 2 rows without any D.
    ctfix::Graph g2;
    g2.access(1, "NO_PACKAGE.P1", "T1", 0);
    g2.access(1, "NO_PACKAGE.P2", "T2", 3);
    ctfix::ProfileScope p;
    p->CRUD_TypeCaptionSecondTable = 0;
    TCRUDLocalOptions opts;
    rtl::StringList page;
    ASSERT_TRUE(GenerateCRUDMatrixHTML(0, 1, &page, "Proj", false, 0, "", false, true, false, true, true, QString(), false,
                                       nullptr, *p, QString(), opts, g2.db.get()));
    const QString filtered = runProbe(
        chromium, page.text(),
        "var d = document.getElementById('filter-d'); d.checked = true; doFilter(); "
        "var m1 = getTabsByName('matrix-1')[0].rows, m2 = getTabsByName('matrix-2')[0].rows; "
        "var shown = function (rows) { var r = []; for (var i = 1; i < rows.length; i++) if (rows[i].style.display !== "
        "'none') r.push(rows[i].cells[0].textContent); return r.join(','); }; "
        "ok = shown(m1) === 'T2' && shown(m2) === 'T2' && "
        "getTabsByName('matrix-1')[0].className.indexOf('filterEnabled') >= 0;",
        "crud_filter");
    EXPECT_TRUE(filtered.contains("<title>PAGE-OK</title>")) << filtered.left(400).toStdString();
}

TEST(CRUDPages, ModifiedScriptCrossLinksAndModes)
{
    ctfix::Graph g;
    // Three data objects each accessed by three subprograms: nine Matrix 2 entries.
    for (int t = 1; t <= 3; ++t)
        for (int s = 1; s <= 3; ++s)
            g.access(1, QStringLiteral("NO_PACKAGE.P%1").arg(s), QStringLiteral("T%1").arg(t), 0);
    ctfix::ProfileScope p;
    TCRUDLocalOptions opts;
    rtl::StringList out;
    ASSERT_TRUE(GenerateCRUDMatrixHTML(0, 1, &out, "Proj", false, 0, "", false, true, false, true, true, QString(), false,
                                       nullptr, *p, QString(), opts, g.db.get()));
    EXPECT_TRUE(out.text().contains("<a href=\"#table2\">... go to Matrix 2</a>"));
    EXPECT_FALSE(out.text().contains("<!--LinkTable1-->"));

    p->CRUD_TypeCaptionSecondTable = 4;
    rtl::StringList numbered;
    ASSERT_TRUE(GenerateCRUDMatrixHTML(0, 1, &numbered, "Proj", false, 0, "", false, true, false, true, true, QString(),
                                       false, nullptr, *p, QString(), opts, g.db.get()));
    EXPECT_TRUE(numbered.text().contains("<th style=\"text-align: center;\"><div title=\"P3\">3</div></th>"));
    EXPECT_TRUE(numbered.text().contains("\">3. P3</a></div></th>"));
    p->CRUD_TypeCaptionSecondTable = 3;
    rtl::StringList modified;
    ASSERT_TRUE(GenerateCRUDMatrixHTML(0, 1, &modified, "Proj", true, 0, "", false, true, false, true, true, QString(),
                                       false, nullptr, *p, QString(), opts, g.db.get()));
    EXPECT_TRUE(modified.text().contains("<p>The selected script has been modified but not analyzed yet."));
    EXPECT_FALSE(modified.text().contains("matrix-1"));

    rtl::StringList body;
    ASSERT_TRUE(GenerateCRUDMatrixHTML(0, 1, &body, "Proj", false, 0, "", true, true, false, true, true, QString(), false,
                                       nullptr, *p, QString(), opts, g.db.get()));
    EXPECT_FALSE(body.text().contains("<html>"));
    EXPECT_EQ(body.text().count("<!-- CRUDFilterPrerequisites -->"), 1);

    TCRUDGenerator gen(g.db.get());
    gen.FProjectID = 0;
    gen.FTable = "T1";
    gen.FMode = 5;
    rtl::StringList bad;
    try {
        gen.CRUDByDataToHTML(&bad, *p);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "TCRUDGenerator.CRUDByDataToHTML: Unknown AMode (5)!");
    }
    gen.FMode = 3;
    rtl::StringList m3;
    ASSERT_TRUE(gen.CRUDByDataToHTML(&m3, *p));
    EXPECT_FALSE(m3.text().contains("name=\"data_object\">Data Object Name"));
    EXPECT_TRUE(m3.text().contains("<td name=\"data_object\"><a  class=\"crud_link\""));
    EXPECT_TRUE(m3.text().contains("objname=\"T1\">T1</a></td>"));
}

TEST(CRUDPages, DataObjectPageWithSubprogramGroups)
{
    ctfix::Graph g;
    g.access(1, "PKG.PROC1", "T1", 0);
    g.access(1, "PKG.PROC2", "T1", 3);
    g.access(2, "NO_PACKAGE.SOLO", "T1", 1);
    g.access(3, "LAST.ONLY", "T1", 2);
    ctfix::ProfileScope p;
    rtl::StringList out;
    int groups = 4;
    TCRUDLocalOptions opts;
    ASSERT_TRUE(GenerateDataCRUDMatrixHTML(0, "T1", &out, "Proj", false, true, false, true, true, false, false, false, 2,
                                           nullptr, *p, QString(), opts, g.db.get(), true, nullptr, groups, nullptr,
                                           false));
    const QString html = out.text();
    // Every name opens its item menu; a standalone unit sits under no group.
    EXPECT_TRUE(html.contains("<tr parsid=\"summary\">\r\n<td><div style=\"margin-left: 20px\"><a  class=\"crud_link\" "
                              "href=\"javascript:void(0)\" onclick=\"processNodeClick(event, 0, "));
    // Groups are numbered on from the caller's counter, in the query's order (LAST, then PKG).
    EXPECT_TRUE(html.contains("<tr class=\"proc_header\" parsid=\"summary_4\">\r\n    <td>\r\n\t<a href=\"#\" >\r\n\t\t<img "
                              "class=\"img_LAST expand_img\""));
    EXPECT_TRUE(html.contains("<tr class=\"proc_header\" parsid=\"summary_5\">"));
    EXPECT_TRUE(html.contains("<tr parsid=\"summary_5\" class=\"PKG SUB_PROC1 collapsed\" style=\"display: none\">"));
    EXPECT_TRUE(html.contains("onclick=\"collapseOrExpand(&quot;PKG&quot;, false, &quot;summary&quot;, refreshFunc"));
    // The item lists reach the page script; the group rows' cells are plain.
    EXPECT_TRUE(html.contains("var NodeExtInfo = [[{\"ObjectInfo\":[{\"objectUrl\":"));
    EXPECT_TRUE(html.contains("Locate in Project Tree"));
    EXPECT_TRUE(html.contains("<!-- CRUDAddPopUpMenu end -->"));
    EXPECT_TRUE(html.contains("toggleExpandIcons(document, false);"));
    EXPECT_EQ(groups, 6);
}
