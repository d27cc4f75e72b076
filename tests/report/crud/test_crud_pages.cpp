// The CRUD pages of the report: a script's CRUD page with its source links,
// call tree pop-ups and image maps, and the CRUD2 page assembled from the
// work folder's per-object pages.
#include "CrudFixture.h"

#include "app/ProgramSettings.h"
#include "plsql/format/FormatState.h"
#include "project/model/MySQLTree.h"
#include "report/CRUDReportPages.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tw;
using crudtest::CrudFixture;
using crudtest::keyOf;
using crudtest::pageText;

namespace {

const QString kT1Anchor = QStringLiteral("<a [^>]*objname=\"SCHEMA%3A%3CDEFAULT%3E\\.T1\"[^>]*>");

QStringList matches(const QString& pattern, const QString& text, int group = 0)
{
    QStringList r;
    for (auto it = QRegularExpression(pattern).globalMatch(text); it.hasNext();)
        r << it.next().captured(group);
    return r;
}

// The node menu array of a page, parsed.
QJsonArray nodeMenu(const QString& page)
{
    const qsizetype at = page.indexOf("var NodeExtInfo = ");
    EXPECT_GE(at, 0);
    const qsizetype from = at + 18, to = page.indexOf(';', from);
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(page.mid(from, to - from).toUtf8(), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << page.mid(from, to - from).toStdString();
    return d.array();
}

struct Host : IReportRunHost {
    QStringList log;
    bool aborted = false, breakAtCRUD2 = false;
    void SetProgressMax(int) override {}
    void StepProgress() override {}
    bool IsAborted() override { return aborted; }
    void LogLine(const QString& text, TLineType) override
    {
        log << text;
        if (breakAtCRUD2 && text == QLatin1String("CRUD2"))
            aborted = true;
    }
    void ProcessEvents() override {}
    void ReportFailed(const QString&) override {}
    int OpenInBrowser(const QString&) override { return 33; }
};

// The fixture project open in this process, with one run made over it; the
// run's generator then assembles CRUD2 bodies from changed work folders.
class CrudRun : public ::testing::Test {
protected:
    twtest::ProjectServices services;
    std::unique_ptr<rtest::UseBuildDataFile> data;
    std::unique_ptr<TMySQLTree> tree;
    std::unique_ptr<TProjectReportGenerator> g;
    Host host;
    QString out, okKey, writerKey;

    void SetUp() override
    {
        const CrudFixture& f = CrudFixture::get();
        data = std::make_unique<rtest::UseBuildDataFile>();
        ResetReportOptionsDefaults();
        ReportOptions().ViewChmAfterCreation = false;
        CurrentOptions() = ProfileDefaultOptionRec();
        out = rtest::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        tree = std::make_unique<TMySQLTree>(QFileInfo(f.project).absolutePath(), &twtest::projectPrefs());
        ASSERT_TRUE(tree->Open(f.project));
        okKey = keyOf(f.pages, "ok_proc");
        writerKey = keyOf(f.pages, "writer_pkg");
        ASSERT_FALSE(okKey.isEmpty());
        ASSERT_FALSE(writerKey.isEmpty());
    }
    void TearDown() override
    {
        CurrentOptions() = ProfileDefaultOptionRec();
        if (tree)
            tree->CloseProject();
        tree.reset();
        data.reset();
    }
    void makeRun()
    {
        g = std::make_unique<TProjectReportGenerator>();
        g->Make(tree.get(), tree->TreeView(), out + "/R.html", &host, QString(), QStringLiteral("cx"), false);
    }
    // A copy of the CRUD2 work folder to change.
    QString crud2Copy(const QString& name)
    {
        const QString to = out + "/" + name + "/";
        QDir().mkpath(to);
        for (const QFileInfo& fi : QDir(CRUD2Folder).entryInfoList(QDir::Files))
            QFile::copy(fi.absoluteFilePath(), to + fi.fileName());
        return to;
    }
    static QString pageOf(const QString& folder, const QString& table)
    {
        for (const QFileInfo& fi : QDir(folder).entryInfoList({"*.html"}, QDir::Files))
            if (twtest::readText(fi.absoluteFilePath()).contains("Call Tree for table: " + table))
                return fi.absoluteFilePath();
        return QString();
    }
    static void edit(const QString& file, const std::function<void(QString&)>& change)
    {
        QString text = twtest::readText(file);
        change(text);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    QString body(const QString& crud2)
    {
        rtl::StringList lines;
        EXPECT_TRUE(BuildCRUD2Matrices(*g, g->PageFolder(), int(tree->ProjectID), &lines, crud2));
        return lines.text();
    }
};

} // namespace

TEST(ScriptCRUDPage, LinksPopupsAndMapsOfTheFixtureReport)
{
    const CrudFixture& f = CrudFixture::get();
    const QString key = keyOf(f.pages, "ok_proc");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_TRUE(pageText(f.pages + key + "_cm.html").contains(key + "_rd.html\" target=\"tree_view\""));
    const QString rd = pageText(f.pages + key + "_rd.html");
    EXPECT_FALSE(QFileInfo::exists(f.pages + "CRUD.html")) << "the intermediate page is consumed";
    EXPECT_TRUE(rd.contains("<div class=\"filter_box\" id=\"filter_box\">"));
    // The procedure's own link and the call tree map's: source lines of the script.
    EXPECT_TRUE(matches("href=\"" + key + "_sc\\.html#line_(\\d+)\" target=\"src_code\"", rd, 1).contains("1"));
    EXPECT_FALSE(rd.contains("internal://"));

    // The first link to T1 opens its call tree; the later one has no link.
    const QStringList t1 = matches(kT1Anchor, rd);
    ASSERT_EQ(t1.size(), 2) << rd.toStdString();
    const QRegularExpressionMatch popup =
        QRegularExpression("id = \"\\d+\" href=\"javascript:;\" onclick=\"show_call_tree\\(this, '([^']+)', 'Call Tree for "
                           "table: T1', '([^']+\\.png)'\\);\"")
            .match(t1[0]);
    ASSERT_TRUE(popup.hasMatch()) << t1[0].toStdString();
    EXPECT_FALSE(t1[1].contains("href")) << t1[1].toStdString();
    EXPECT_TRUE(QFileInfo::exists(f.pages + popup.captured(1)));
    EXPECT_TRUE(QFileInfo::exists(f.pages + popup.captured(2)));
    // The call tree's image map is inline, its links point at the source page; no map file is left.
    const qsizetype map = rd.indexOf("<map name=\"" + popup.captured(1) + "\">");
    ASSERT_GE(map, 0);
    EXPECT_TRUE(rd.mid(map, rd.indexOf("</map>", map) - map).contains("href=\"" + key + "_sc.html#line_"));
    EXPECT_TRUE(QDir(f.pages).entryList({"*.map"}).isEmpty());
    // The profile's output is SVG: the page lists the image's element ids.
    EXPECT_TRUE(rd.contains("var svgIDs = [\""));
    EXPECT_TRUE(rd.contains("<div id=\"crudcalltree\""));
    EXPECT_TRUE(rd.contains("<div class=\"legend_color\" id=\"diagram_legend\">"));
    EXPECT_TRUE(rd.contains("<div class=\"table1_caption\">Matrix 1: Data Object\n<!--LinkTable2--><span style=\"margin-left: "
                            "40px; font-weight: normal;\"><label><input type=\"checkbox\" checked "
                            "onclick=\"show_legend_onclick(this);\">Show legend</label></span>"));
}

TEST_F(CrudRun, ScriptPageFollowsOutputFormatAndAge)
{
    const int codeId = okKey.right(8).toInt();
    const QString page = CRUDFolder + QStringLiteral("%1.html").arg(codeId, 8, 10, QLatin1Char('0'));
    ASSERT_TRUE(QFileInfo::exists(page));
    const double written = rtl::QDateTimeToDateTime(QFileInfo(page).lastModified());
    struct Case {
        const char* name;
        int output;
        double lastAnalyzed;
        bool page, svg;
    };
    for (const Case& c : {Case{"png", 2, written - 1, true, false}, Case{"svg", 3, written - 1, true, true},
                          Case{"older than the analysis", 3, written + 1.0 / 24, false, false}}) {
        SCOPED_TRACE(c.name);
        const QString folder = rtest::freshDir(QStringLiteral("crud-%1").arg(c.output)) + "/";
        CurrentOptions().DIAGRAM_Output = c.output;
        WriteScriptCRUDPage(folder, okKey, ScriptSourceLinkTemplate(okKey), codeId, c.lastAnalyzed, true, CRUDFolder,
                            CallTreeFolder);
        ASSERT_EQ(QFileInfo::exists(folder + "CRUD.html"), c.page);
        if (c.page)
            EXPECT_EQ(twtest::readText(folder + "CRUD.html").contains("var svgIDs = ["), c.svg);
        else
            EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    // In a report run the older page gives the script no CRUD page and no link to it.
    const QDateTime old = QDateTime::currentDateTime().addYears(-1);
    const QDateTime kept = QFileInfo(page).lastModified();
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    makeRun();
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(kept, QFileDevice::FileModificationTime);
    }
    EXPECT_FALSE(QFileInfo::exists(g->PageFolder() + okKey + "_rd.html"));
    EXPECT_FALSE(pageText(g->PageFolder() + okKey + "_cm.html").contains("_rd.html"));
    EXPECT_TRUE(QFileInfo::exists(g->PageFolder() + writerKey + "_rd.html"));
}

TEST(CRUD2Page, ThreeDataObjectsOfTheFixtureReport)
{
    const CrudFixture& f = CrudFixture::get();
    const QString page = pageText(f.pages + "CRUD2.html");
    const QString okKey = keyOf(f.pages, "ok_proc"), writerKey = keyOf(f.pages, "writer_pkg");
    EXPECT_TRUE(page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\""));
    EXPECT_EQ(matches("<tr id=\"crud2_table_\\d\"[^>]*>", page),
              (QStringList{"<tr id=\"crud2_table_0\">", "<tr id=\"crud2_table_1\" style=\"display: none;\">",
                           "<tr id=\"crud2_table_2\" style=\"display: none;\">"}));
    EXPECT_EQ(matches("\n    \\[\"crud2_table_\\d\", [^\n]*\\](,?)(?=\n)", page, 1), (QStringList{",", ",", ""}));
    EXPECT_EQ(matches("    \\[\"crud2_table_(\\d)\", ", page, 1), (QStringList{"0", "1", "2"}));
    for (const char* n : {"0", "1", "2"})
        EXPECT_TRUE(page.contains(QStringLiteral("processNodeClick(event, %1, ").arg(n))) << n;
    EXPECT_EQ(matches("showCRUD2_local\\(this, 'crud2_table_(\\d)'", page, 1), (QStringList{"0", "1", "2"}));
    EXPECT_TRUE(page.contains("  load_diagram_page(\"#92241C\", \"\", \"\", \"\", \"crud2_table_0_link\");"));
    EXPECT_TRUE(page.contains("parsid=\"summary_2\""));
    EXPECT_FALSE(page.contains("internal://"));

    // The node menus, one row per matrix, point into the report.
    const QJsonArray menu = nodeMenu(page);
    ASSERT_EQ(menu.size(), 3);
    const QString all = QString::fromUtf8(QJsonDocument(menu).toJson(QJsonDocument::Compact));
    EXPECT_TRUE(all.contains("\"objectNode\":\"index_" + okKey + "\"")) << all.toStdString();
    EXPECT_TRUE(all.contains("\"objectNode\":\"index_" + writerKey + "\""));
    EXPECT_TRUE(all.contains("\"objectUrl\":\"" + writerKey + "_sc.html#line_8\""));
    EXPECT_TRUE(all.contains("\"text\":\"Locate in Report Tree\""));
    EXPECT_FALSE(all.contains("Locate in Project Tree"));
    // The cells' source lines of every object, merged, and their images beside the page.
    EXPECT_TRUE(page.contains("\"Link\": \"" + okKey + "_sc.html#line_5\""));
    EXPECT_TRUE(page.contains("\"Link\": \"" + okKey + "_sc.html#line_6\""));
    EXPECT_TRUE(page.contains("\"Link\": \"" + writerKey + "_sc.html#line_12\""));
    for (const QString& image : matches("\"img_link\":\"([^\"]+)\"", all, 1))
        EXPECT_TRUE(QFileInfo::exists(f.pages + image)) << image.toStdString();
    EXPECT_EQ(page.count("<div id=\"crudcalltree\""), 1);
}

TEST_F(CrudRun, CRUD2NumberingLegendsAndInvalidNotice)
{
    makeRun();
    ASSERT_TRUE(QFileInfo::exists(g->PageFolder() + "CRUD2.html"));
    EXPECT_EQ(g->Counters.FCRUD2Count, 3u);

    // A page without matrix markers takes no number; the one after it takes the next.
    const QString noMatrix = crud2Copy("no-matrix");
    edit(pageOf(noMatrix, "T2"), [](QString& t) { t.remove("<!--REP_DATA_BEGIN-->"); });
    QString b = body(noMatrix);
    EXPECT_EQ(g->Counters.FCRUD2Count, 2u);
    EXPECT_EQ(matches("<tr id=\"crud2_table_(\\d)\"", b, 1), (QStringList{"0", "1"}));
    EXPECT_TRUE(b.contains("Data Object Name: ") && !b.contains(">T2</a>"));
    EXPECT_TRUE(b.contains("processNodeClick(event, 1, "));
    EXPECT_EQ(nodeMenu(b).size(), 2);

    // Two out-of-date pages: one notice; with the legend off every legend is hidden.
    const QString invalid = crud2Copy("invalid");
    for (const char* t : {"T1", "T3"})
        edit(pageOf(invalid, t), [](QString& s) { s.replace("<body", "<div id=\"invalid-mark\"></div>\n<body"); });
    CurrentOptions().CRUD_ShowLegend = false;
    b = body(invalid);
    EXPECT_EQ(b.count("The diagram/matrix is invalid"), 1);
    EXPECT_TRUE(b.left(b.indexOf('\n', b.indexOf('\n') + 1)).contains("invalid-mark")) << "the notice comes first";
    EXPECT_EQ(matches("id=\"crud2_table_\\d_legend\"( style=\"display: none;\")?", b, 1),
              QStringList(3, " style=\"display: none;\""));

    // One data object: no selector list and no start call; the name in bold above its matrix.
    const QString one = crud2Copy("one");
    QFile::remove(pageOf(one, "T1"));
    QFile::remove(pageOf(one, "T3"));
    b = body(one);
    EXPECT_FALSE(b.contains("onClick=\"showCRUD2_local("));
    EXPECT_FALSE(b.contains("load_diagram_page("));
    EXPECT_TRUE(b.contains("            <div style=\"font-weight: bold; margin-top: 6px;\">T2</div>"));
}

TEST_F(CrudRun, ItemsOfScriptsOutsideTheReportAreRemoved)
{
    makeRun();
    // writer.sql leaves the report: T3 (its alone) goes, its items in T1's menu go.
    const int writer = writerKey.right(8).toInt();
    g->FIncludedCodeIdList.removeAll(writer);
    g->FIncludedCodeIDListSerialized = QString::number(okKey.right(8).toInt());
    const QString b = body(CRUD2Folder);
    EXPECT_EQ(matches("showCRUD2_local\\(this, 'crud2_table_(\\d)'", b, 1), (QStringList{"0", "1"}));
    const QString menu = QString::fromUtf8(QJsonDocument(nodeMenu(b)).toJson(QJsonDocument::Compact));
    EXPECT_FALSE(menu.contains(QStringLiteral("#%1#").arg(writer, 8, 10, QLatin1Char('0')))) << menu.toStdString();
    EXPECT_TRUE(menu.contains("\"ObjectInfo\":[\"Cannot locate the script in the Report Tree because the script is not "
                              "included in the report.\"]"));
    EXPECT_TRUE(menu.contains("Locate in Report Tree"));
}

TEST_F(CrudRun, BreakDuringTheAssemblyWritesNoPage)
{
    host.breakAtCRUD2 = true;
    makeRun();
    EXPECT_TRUE(host.aborted);
    EXPECT_FALSE(QFileInfo::exists(g->PageFolder() + "CRUD2.html"));
    ASSERT_FALSE(host.log.isEmpty());
    EXPECT_TRUE(host.log.last().startsWith("Generation has been aborted by user on: ")) << host.log.last().toStdString();
}

TEST(ImageMap, SourceLinksOfTheMapAreRewritten)
{
    const QString dir = rtest::freshDir(QStringLiteral("image-map")) + "/";
    auto write = [](const QString& file, const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(dir + "ct.html", "<img usemap=\"#m\">\n<map id=\"m\" name=\"m\">\n<area shape=\"rect\" "
                           "href=\"internal://code/navigate?#00000000#00000003#LINE_00000012#P\" coords=\"1,2\"/>\n"
                           "<area href=\"other.html\"/>\n</map>\n");
    RewriteImageMapLinks(dir + "ct.html", dir + "ct.map", ScriptSourceLinkTemplate("K"));
    EXPECT_EQ(rtest::lines(dir + "ct.map").mid(0, 2),
              (QStringList{"<area shape=\"rect\" href=\"K_sc.html#line_12\" target=\"src_code\" coords=\"1,2\"/>",
                           "<area href=\"other.html\"/>"}));
    // A page without a map, or no page, writes nothing.
    write(dir + "plain.html", "<img src=\"a.svg\">\n");
    for (const char* page : {"plain.html", "none.html"}) {
        RewriteImageMapLinks(dir + page, dir + "x.map", ScriptSourceLinkTemplate("K"));
        EXPECT_FALSE(QFileInfo::exists(dir + "x.map")) << page;
    }
}
