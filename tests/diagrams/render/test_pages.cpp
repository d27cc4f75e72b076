// Diagram pages as files: markers, settings block, header, map, legend and
// the decision to render a call tree again.
#include "RenderTestSupport.h"
#include "app/ProgramSettings.h"
#include "common/DiagramPages.h"
#include "common/PrintQt.h"
#include "diagrams/render/DiagramPage.h"
#include "diagrams/render/DiagramRendering.h"
#include "diagrams/render/Plotoperator.h"
#include "plsql/format/FormatState.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QMap>

using namespace tw;
using rendertest::Folder;
using rendertest::Write;

namespace {

class PagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeSharedPlotoperator(QStringLiteral(TW_PLOTOP_FOLDER)); }
    static void TearDownTestSuite() { FinalizeSharedPlotoperator(); }
    void SetUp() override { CurrentOptions() = ProfileDefaultOptionRec(); }
};

// Header and legend shown, as the default profile has them.
template <class T>
T Shown()
{
    T s;
    s.ShowHeader = true;
    s.ShowLegend = true;
    return s;
}

QString Text(const QString& file) { return QString::fromUtf8(twtest::readFile(file)); }

// Every "<!--key=value-->" line of the settings block.
QMap<QString, QString> SettingsBlock(const QString& page)
{
    QMap<QString, QString> m;
    const QString text = Text(page);
    const qsizetype a = text.indexOf("<!--generation settings-->");
    const qsizetype b = text.indexOf("<!--end of generation settings-->");
    for (const QString& line : text.mid(a, b - a).split("\r\n")) {
        const qsizetype eq = line.indexOf('=');
        if (line.startsWith("<!--") && eq > 0)
            m[line.mid(4, eq - 4)] = line.mid(eq + 1).chopped(3);
    }
    return m;
}

const QByteArray kFlowDot =
    "digraph G {\n"
    "  a [label=\"begin\", URL=\"#00000001#00000007#LINE_00000003#x\", tooltip=\"say \\\"hi\\\"\\nnow\"];\n"
    "  b [label=\"end\", tooltip=\" \"];\n"
    "  a -> b;\n"
    "}\n";

} // namespace

TEST_F(PagesTest, FlowchartPageMarkersAndSettings)
{
    const QString dir = Folder("flowpage");
    const QString dot = Write(dir + "/f1.dot", kFlowDot);
    TFlowchartLocalOptions settings;
    settings.ShowHeader = false;
    settings.ShowLegend = true;
    settings.CodeAbbr = 2;
    settings.LinearOnly = true;
    settings.LayoutType = 1;
    RenderFlowchartFiles(dot, dir + "/f1", "PKG.PROC", "PROCEDURE", dofPNG, 4294967295u, "Proj", "PKG.PROC",
                         "2024-01-02 10:11", "s.sql", settings, 0, 0, false, true);
    const QString page = dir + "/f1.html";
    const QByteArray bytes = twtest::readFile(page);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF<html>\r\n<!--DOTCRC//4294967295//ENDOFCRC-->\r\n"
                                 "<!--IMGFILE//f1.png//ENDIMGFILE--><head>\r\n"))
        << bytes.left(200).constData();
    EXPECT_LT(bytes.indexOf("//ENDOFCRC-->"), 200);
    EXPECT_EQ(ReadDiagramDotCRC(page), 4294967295LL);
    EXPECT_EQ(ReadDiagramImageName(page), "f1.png");
    EXPECT_EQ(DiagramImageFormat(page), dofPNG);
    EXPECT_TRUE(twtest::readFile(dir + "/f1.png").startsWith("\x89PNG"));
    EXPECT_TRUE(twtest::readFile(dir + "/f1_l.png").startsWith("\x89PNG"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/f1.map")) << "the page writer consumes the map";

    const QString text = Text(page);
    EXPECT_TRUE(text.contains("<img src=\"f1.png\" border=\"0\" alt=\"\" onerror=\"img_error(this, 'PNG');\" usemap=\"#map1\">"));
    EXPECT_TRUE(text.contains("   <map name=\"map1\">\r\n<area shape="));
    EXPECT_TRUE(text.contains("href=\"#00000001#00000007#LINE_00000003#x\""));
    // Graphviz breaks the tooltip's line itself; the break survives into the page.
    EXPECT_TRUE(text.contains("title=\"say &quot;hi&quot;\r\nnow\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("title=\" \" ")) << "blank titles are dropped";
    EXPECT_TRUE(text.contains("<img src=\"f1_l.png\" border=\"0\" alt=\"\">"));
    EXPECT_FALSE(text.contains("<style")) << "no header: no style block";
    EXPECT_TRUE(text.contains("<!--end of generation settings-->"));
    EXPECT_TRUE(text.contains("-->\r\n\r\n<!--end of generation settings-->"));
    EXPECT_TRUE(text.endsWith("</body>\r\n</html>\r\n"));

    // The block round-trips every setting; the page reader takes its two.
    const QMap<QString, QString> block = SettingsBlock(page);
    EXPECT_EQ(block.keys(), (QStringList{"CodeAbbr", "LayoutType", "LinearOnly", "ShowHeader", "ShowLegend"}));
    EXPECT_EQ(block["ShowHeader"], "no");
    EXPECT_EQ(block["ShowLegend"], "yes");
    EXPECT_EQ(block["CodeAbbr"], "2");
    EXPECT_EQ(block["LinearOnly"], "yes");
    EXPECT_EQ(block["LayoutType"], "1");
    TCRUDLocalOptions read;
    EXPECT_TRUE(ReadDiagramGenerationSettings(page, read));
    EXPECT_FALSE(read.ShowHeader);
    EXPECT_TRUE(read.ShowLegend);
}

TEST_F(PagesTest, FlowchartHeaderVariants)
{
    const QString dir = Folder("flowheader");
    auto settings = Shown<TFlowchartLocalOptions>();
    struct Case {
        const char* name;
        QString project;
        int subtype, excluded;
        QStringList present, absent;
    };
    const Case cases[] = {
        {"header", "Proj", 0, 3,
         {"<style type=\"text/css\">", "Tarnwell&nbsp;-&nbsp;Flowchart&nbsp;Diagram</h2>",
          "    <td class=\"title\">Proj&nbsp;one.sql</td>", "    <td class=\"title\">2024-01-02&nbsp;10:11</td>",
          "Excluded Code Lines:</th>\r\n    <td class=\"title\" colspan=\"4\">3</td>",
          "  font-family: Verdana, Verdana, Geneva, Arial, Helvetica, sans-serif;"},
         {}},
        {"pseudocode", "Proj", 1, 0, {"Pseudocode&nbsp;Flowchart&nbsp;Diagram</h2>"}, {"Excluded Code Lines"}},
        {"no project name", "", 0, 0, {}, {"<style", "<h2", "Object&nbsp;Name:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString image = dir + "/p.png";
        WriteDiagramHTMLPage(image, dir + "/none.map", true, "X\tPROCEDURE", dir + "/p_l.png", c.project, "X",
                             "2024-01-02 10:11", dofPNG, settings, c.subtype, " one.sql", QString(), c.excluded);
        const QString text = Text(dir + "/p.html");
        for (const QString& s : c.present)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        EXPECT_TRUE(text.contains("   <map name=\"map1\">\r\n</map>")) << "a missing map gives an empty block";
    }
}

TEST_F(PagesTest, VisioFlowchartOfALinkedGraph)
{
    const QString dir = Folder("flowvdx");
    const QString dot = Write(dir + "/v.dot", rendertest::kUrlGraph);
    auto settings = Shown<TFlowchartLocalOptions>();
    RenderFlowchartFiles(dot, dir + "/v", "P", "PROCEDURE", dofVDX, 1, "Proj", "P", "today", "s.sql", settings, 0, 0,
                         false, true);
    EXPECT_TRUE(twtest::readFile(dir + "/v.vdx").contains("VisioDocument")) << "links are stripped before Visio output";
    const QString text = Text(dir + "/v.html");
    EXPECT_TRUE(text.contains("<param name=\"SRC\" value=\"v.vdx\">"));
    EXPECT_TRUE(text.contains("function onObjectError()"));
    EXPECT_FALSE(text.contains("<map"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/v.map"));
    EXPECT_EQ(SharedPlotoperator().ConsecutiveErrorCount(), 0u);
}

TEST_F(PagesTest, CallTreeRendersOncePerDotText)
{
    const QString dir = Folder("calltree");
    const QByteArray dotText = "digraph CT {\n  a [URL=\"internal://calltree/open?x\"];\n  a -> b;\n}\n";
    const QString dot = dir + "/ct.dot";
    auto settings = Shown<TCallTreeLocalOptions>();
    settings.ExcludedObjects = "A,B<C>";
    TPlotoperator& renderer = SharedPlotoperator();

    Write(dot, dotText);
    EXPECT_TRUE(RenderCallTreeFiles(dot, dofPNG, "A\tPROCEDURE", true, "Proj", "NO_PACKAGE.A", "today", settings, false));
    const uint32_t renders = renderer.MakeGraphUsageCount();
    EXPECT_GE(renders, 1u);
    EXPECT_TRUE(QFileInfo::exists(dot)) << "a rendered call tree keeps its DOT file";
    const QString page = dir + "/ct.html";
    const QString first = Text(page);
    EXPECT_TRUE(first.contains("Call&nbsp;Tree&nbsp;Diagram</h2>"));
    EXPECT_TRUE(first.contains("href=\"internal://calltree/open?x\""));

    // The same DOT text again: nothing is rendered, the page is rewritten from its own map.
    Write(dot, dotText);
    EXPECT_FALSE(RenderCallTreeFiles(dot, dofPNG, "A\tPROCEDURE", true, "Proj", "NO_PACKAGE.A", "today", settings, false));
    EXPECT_EQ(renderer.MakeGraphUsageCount(), renders);
    EXPECT_FALSE(QFileInfo::exists(dot));
    EXPECT_TRUE(Text(page).contains("href=\"internal://calltree/open?x\""));
    EXPECT_TRUE(Text(page).contains("<!--ExcludedObjects=A,B&lt;C&gt;-->"));

    // Another format makes the page out of date; check-only answers without touching the files.
    Write(dot, dotText);
    EXPECT_TRUE(RenderCallTreeFiles(dot, dofGIF, "A\tPROCEDURE", true, "Proj", "NO_PACKAGE.A", "today", settings, true));
    EXPECT_FALSE(QFileInfo::exists(dot));
    EXPECT_FALSE(QFileInfo::exists(dir + "/ct.gif"));
    EXPECT_EQ(ReadDiagramImageName(page), "ct.png");

    // A page whose image is gone is out of date.
    QFile::remove(dir + "/ct.png");
    Write(dot, dotText);
    EXPECT_TRUE(RenderCallTreeFiles(dot, dofPNG, "A\tPROCEDURE", true, "Proj", "NO_PACKAGE.A", "today", settings, false));
    EXPECT_GT(renderer.MakeGraphUsageCount(), renders);
    EXPECT_TRUE(QFileInfo::exists(dir + "/ct.png"));
}

TEST_F(PagesTest, CallTreePageParts)
{
    const QString dir = Folder("ctparts");
    auto settings = Shown<TCallTreeLocalOptions>();
    settings.CallLevel = 4;
    const QString dot = Write(dir + "/t.dot", "digraph T {\ncomment=\"DIAGRAM TRUNCATED\";\n\ncomment=\"DIAGRAM DENERATION SKIPPED\";\n}\n");
    WriteCallTreeHTMLPage(dir + "/t.png", dir + "/t.map", true, "T\tPACKAGE", QString(), "Proj", "NO_PACKAGE.T",
                          "today", dot, dofPNG, settings, QString());
    QString text = Text(dir + "/t.html");
    EXPECT_TRUE(text.contains("Diagram was truncated, the number of nodes exceeded the allowed maximum"));
    EXPECT_FALSE(text.contains("Diagram generation was skipped")) << "marks after the first empty line do not count";
    EXPECT_TRUE(text.contains("legend4.gif\" border=\"0\" alt=\"\">\r\n</td> <td>\r\n<img src=\" "));
    EXPECT_TRUE(text.contains("    <td class=\"title\">T</td>")) << "the NO_PACKAGE prefix is dropped";
    EXPECT_TRUE(text.contains("    <td class=\"title\">4</td>"));
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF<html>\r\n<!--")) << "no head comments, no markers";
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/t.html"), -1);

    settings.ShowLegend = false;
    WriteCallTreeHTMLPage(dir + "/t.png", dir + "/t.map", true, "T\tPACKAGE", QString(), "Proj", "T", "today", dot,
                          dofPNG, settings, QString());
    text = Text(dir + "/t.html");
    EXPECT_FALSE(text.contains("legend"));
    EXPECT_FALSE(text.contains("<tr> <td>\r\n<table> <tr> <td>"));
}

TEST(PageReaders, SettingsBlockAndMapTitles)
{
    const QString dir = Folder("readers");
    CurrentOptions() = ProfileDefaultOptionRec();
    TCRUDLocalOptions o;
    o.ShowHeader = false;
    EXPECT_FALSE(ReadDiagramGenerationSettings(dir + "/none.html", o));
    EXPECT_TRUE(o.ShowHeader) << "a missing page gives the defaults";
    Write(dir + "/crud.html", "<html>\r\n<!--generation settings-->\r\n<!--ShowHeader=no-->\r\n<!--ShowLegend=yes-->\r\n"
                              "<!--end of generation settings-->\r\n<!--ShowLegend=no-->\r\n");
    EXPECT_TRUE(ReadDiagramGenerationSettings(dir + "/crud.html", o));
    EXPECT_FALSE(o.ShowHeader);
    EXPECT_TRUE(o.ShowLegend);
    Write(dir + "/plain.html", "<html><body></body></html>\r\n");
    EXPECT_FALSE(ReadDiagramGenerationSettings(dir + "/plain.html", o));
    EXPECT_TRUE(o.ShowHeader);

    EXPECT_EQ(UnescapeImageMapTitle("<area title=\"a\\\"b\\nc\" alt=\"\\n\">"), "<area title=\"a\"b\r\nc\" alt=\"\\n\">");
    EXPECT_EQ(UnescapeImageMapTitle("<area title=\"\\{x\\|y\\}\\q\">"), "<area title=\"{x|y}\\q\">");
    EXPECT_EQ(UnescapeImageMapTitle("<area href=\"\\n\">"), "<area href=\"\\n\">");
}

TEST_F(PagesTest, PreviousCallTreeGoesToTempOnce)
{
    const QString dir = Folder("cttemp");
    const QString temp = dir + "/Temp";
    CallTreeTempFolder = temp;
    auto settings = Shown<TCallTreeLocalOptions>();
    const QString dot = dir + "/k.dot";
    auto render = [&](const QByteArray& text) {
        Write(dot, text);
        return RenderCallTreeFiles(dot, dofPNG, "K\tPACKAGE", true, "Proj", "K", "today", settings, false);
    };
    EXPECT_TRUE(render("digraph K { a -> b }\n"));
    EXPECT_FALSE(QFileInfo::exists(temp + "/k.html")) << "nothing to keep before the first page";
    EXPECT_TRUE(render("digraph K { a -> c }\n"));
    EXPECT_TRUE(QFileInfo::exists(temp + "/k.html"));
    EXPECT_TRUE(QFileInfo::exists(temp + "/k.png"));
    EXPECT_TRUE(QFileInfo::exists(temp + "/k_l.png"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/k.png")) << "the new image replaced the moved one";
    const QByteArray kept = twtest::readFile(temp + "/k.html");
    EXPECT_TRUE(render("digraph K { a -> d }\n"));
    EXPECT_EQ(twtest::readFile(temp + "/k.html"), kept) << "the Temp folder keeps the first previous version";
    CallTreeTempFolder.clear();

    // Without a page only the image is made, and the map is not left behind.
    RenderCallTreeImage(dot, dir + "/img.svg", dofSVG, "K\tPACKAGE", false, "Proj", "K", "today", settings);
    EXPECT_TRUE(twtest::readFile(dir + "/img.svg").contains("<svg"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/img.map"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/img.html"));
}
