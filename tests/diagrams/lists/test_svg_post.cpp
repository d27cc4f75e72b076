// The node and arrow description of SVG diagrams, the rewriting of their
// source-line links and of image maps, and tooltips turned into titles.
#include "diagrams/lists/SvgPostProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

rtl::StringList lines(const QString& text)
{
    rtl::StringList l;
    l.setText(text);
    return l;
}

QString svgFixture() { return twtest::readText(twtest::sourceDir() + QStringLiteral("/tests/diagrams/lists/fixtures/ab.svg")); }

} // namespace

TEST(SvgObjectsJson, GraphvizNodesAndEdges)
{
    EXPECT_EQ(BuildSvgObjectsJson(lines(svgFixture())),
              QStringLiteral("[{\"objectID\":\"A\",\"nodeID\":\"node1\",\"arrowsFrom\":[\"edge1\"],\"arrowsTo\":[]},"
                             "{\"objectID\":\"B\",\"nodeID\":\"node2\",\"arrowsFrom\":[],\"arrowsTo\":[\"edge1\"]}]"));
}

TEST(SvgObjectsJson, ScanBoundsCaseAndSelfLoops)
{
    struct Case {
        const char* name;
        const char* text;
        const char* json;
    } cases[] = {
        {"no svg line", "<!-- A -->\n<g id=\"node1\">\n", "[]"},
        // The comment on the last line has no line after it and is not examined.
        {"comment on the last line", "<svg>\n<!-- A -->", "[]"},
        {"edge end differs in case", "<svg>\n<!-- Pkg.P -->\n<g id=\"node1\">\n<!-- PKG.p&#45;&gt;X -->\n<g id=\"edge7\">\n",
         "[{\"objectID\":\"Pkg.P\",\"nodeID\":\"node1\",\"arrowsFrom\":[\"edge7\"],\"arrowsTo\":[]}]"},
        {"self loop", "<svg>\n<!-- A -->\n<g id=\"node1\">\n<!-- A&#45;&gt;A -->\n<g id=\"edge1\">\n",
         "[{\"objectID\":\"A\",\"nodeID\":\"node1\",\"arrowsFrom\":[\"edge1\"],\"arrowsTo\":[]}]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildSvgObjectsJson(lines(QString::fromUtf8(c.text))), QString::fromUtf8(c.json)) << c.name;
}

TEST(DiagramLinks, SvgAndMapLinksPointAtTheReportSourcePages)
{
    const TDiagramLinkKeys keys{{17, QStringLiteral("SCRIPT_A")}};
    struct Case {
        bool svg;
        const char* in;
        const char* out;
    } cases[] = {
        {true, "<a xlink:href=\"#1#17#LINE_42#x\">",
         "<a xlink:href=\"SCRIPT_A_sc.html#line_42\" target=\"src_code\">"},
        {true, "<a xlink:href=\"#1#99#LINE_42#x\" >", "<a style=\"cursor: default\">"},
        // The greedy pattern takes the text up to the last quote before ">": the
        // second link of the line goes with the first match.
        {true, "<a xlink:href=\"#1#17#LINE_42#x\">P</a><a xlink:href=\"#1#18#LINE_5#y\">Q</a>",
         "<a xlink:href=\"SCRIPT_A_sc.html#line_42\" target=\"src_code\">Q</a>"},
        {true, "<g id=\"node1\">", "<g id=\"node1\">"},
        {false, "<area shape=\"rect\" href=\"#3#17#LINE_7#P\"/>",
         "<area shape=\"rect\" href=\"SCRIPT_A_sc.html#line_7\" target=\"src_code\"/>"},
        {false, "<area href=\"#3#18#LINE_7#P\"/>", "<area style=\"cursor: default\"/>"},
        // An area line keeps what follows its link: the map needs its coords.
        {false, "<area shape=\"poly\" id=\"node1\" href=\"#3#17#LINE_7#P\" title=\"P\" alt=\"\" coords=\"1,2,3,4\"/>",
         "<area shape=\"poly\" id=\"node1\" href=\"SCRIPT_A_sc.html#line_7\" target=\"src_code\" title=\"P\" alt=\"\" "
         "coords=\"1,2,3,4\"/>"},
    };
    for (const Case& c : cases) {
        rtl::StringList l = lines(QString::fromUtf8(c.in));
        c.svg ? RewriteSvgLinks(l, keys) : RewriteMapLinks(l, keys);
        EXPECT_EQ(l[0], QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(DiagramLinks, OnlyTheFirstLinkOfALineIsLookedAt)
{
    // Two links each closed on its own: the first match decides, the second
    // link (another script) is left as it was.
    rtl::StringList l = lines(QStringLiteral("<area href=\"#1#17#LINE_1#a\"> <area href=\"#1#18#LINE_2#b\">"));
    RewriteDiagramLinks(l, {{17, QStringLiteral("K")}, {18, QStringLiteral("L")}},
                        QStringLiteral("href=\"#\\d+#(\\d+)#LINE_(\\d+)#[^\"]+\""), QStringLiteral("href=\"%s#%d\""),
                        QStringLiteral("x"));
    EXPECT_EQ(l[0], QStringLiteral("<area href=\"K#1\"> <area href=\"#1#18#LINE_2#b\">"));
}

TEST(SvgTitles, AttributesBecomeTitleLines)
{
    rtl::StringList l = lines(QStringLiteral("<title>P</title><g>\n<a xlink:href=\"#x\" xlink:title=\"a\">\n"
                                             "<a xlink:title=\" \t\">\n<a xlink:title=\"P&#10;Q\" id=\"k\">\n<text>"));
    ConvertSvgTitles(l);
    EXPECT_EQ(l.toQStringList(),
              (QStringList{QStringLiteral("<g>"), QStringLiteral("<a xlink:href=\"#x\" >"),
                           QStringLiteral("<title  style=\"white-space:pre;\"><pre>a</pre></title>"),
                           QStringLiteral("<a >"), QStringLiteral("<a  id=\"k\">"),
                           QStringLiteral("<title  style=\"white-space:pre;\"><pre>P&#10;Q</pre></title>"),
                           QStringLiteral("<text>")}));
}
