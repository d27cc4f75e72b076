// Legend images, the invalid-diagram banner, code positions in flowchart
// links, the repairs of renderer output and the shared file routines.
#include "RenderTestSupport.h"
#include "common/PrintQt.h"
#include "diagrams/render/DiagramLegend.h"
#include "diagrams/render/DiagramPostProcess.h"
#include "diagrams/render/DiagramRendering.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Exception.h"
#include "plsql/lexer/YaccLib.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace tw;
using rendertest::Folder;
using rendertest::Write;

TEST(Legend, GeometryFollowsTheFontSize)
{
    const QString dir = Folder("legend");
    struct Case {
        int size, H, W, callTreeHeight, flowHeight;
    };
    for (const Case& c : {Case{8, 20, 48, 96, 66}, Case{9, 22, 54, 102, 70}, Case{4, 10, 24, 66, 46}}) {
        SCOPED_TRACE(c.size);
        TOptionRec p = ProfileDefaultOptionRec();
        p.DIAGRAMLegend_FontSize = c.size;
        SaveDiagramLegendImage(dir + "/ct_l.png", p, 1);
        EXPECT_EQ(LegendBoxHeight(), c.H);
        EXPECT_EQ(LegendBoxWidth(), c.W);
        QImage ct(dir + "/ct_l.png");
        EXPECT_EQ(ct.height(), c.callTreeHeight);
        SaveDiagramLegendImage(dir + "/fl_l.png", p, 0);
        QImage fl(dir + "/fl_l.png");
        EXPECT_EQ(fl.height(), c.flowHeight);
        EXPECT_EQ(fl.width(), ct.width()) << "one width serves both kinds";
        // The first box of the call-tree legend: border black, fill the data-set colour.
        EXPECT_EQ(ct.pixelColor(16, 5), QColor(Qt::black));
        EXPECT_EQ(ct.pixelColor(17, 6).rgb(), QColor(0xFF, 0xE4, 0xB5).rgb());
    }
}

TEST(Legend, HeadsAndReplacement)
{
    const QString dir = Folder("legendheads");
    TOptionRec p = ProfileDefaultOptionRec();
    p.CALLTREE_DeleteArrowColor = 0x0000FF;     // red dot head
    p.CALLTREE_SubroutineArrowColor = 0x00FF00; // green triangle head
    auto countColour = [](const QImage& img, QRgb rgb) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == rgb;
        return n;
    };
    p.DIAGRAMLegend_FontSize = 4;   // H = 10: no triangles, dots still drawn
    SaveDiagramLegendImage(dir + "/l.png", p, 1);
    QImage small(dir + "/l.png");
    const int greenSmall = countColour(small, qRgb(0, 255, 0));
    EXPECT_GT(countColour(small, qRgb(255, 0, 0)), 60) << "shaft and dot";
    EXPECT_EQ(greenSmall, 61) << "the shaft alone";
    p.DIAGRAMLegend_FontSize = 8;
    SaveDiagramLegendImage(dir + "/l.png", p, 1);
    QImage big(dir + "/l.png");
    EXPECT_GT(countColour(big, qRgb(0, 255, 0)), 61 + 20) << "with a triangle head";
    EXPECT_NE(big.size(), small.size()) << "the second drawing replaced the file";
}

TEST(Legend, NumberedFileName)
{
    EXPECT_EQ(NumberedDiagramFileName("abc", 0), "1da93ff4e31a4eb89095c1c0a5202dff");
    EXPECT_EQ(NumberedDiagramFileName("abc", 2), DiagramFileKey("2abc"));
    EXPECT_EQ(DiagramFileKey("a1"), "f563e2a9db6d5d2c3ca06552ee66094a");
    EXPECT_NE(DiagramFileKey("abc"), DiagramFileKey("ABC"));
}

TEST(InvalidMark, InsertedOnceAfterTheBody)
{
    struct Case {
        const char* name;
        QStringList lines;
        int index, expectAt;
        bool inserted;
    };
    const Case cases[] = {
        {"body with attributes", {"<html>", "<body style=\"x\">", "<p>"}, -1, 2, true},
        {"plain body", {"<html>", "<body>", "<p>"}, -1, 2, true},
        {"no body", {"<html>", "<p>"}, -1, 0, true},
        {"<bodyx> is no body", {"<bodyx>", "<p>"}, -1, 0, true},
        {"already marked", {"<body>", "<h1 id=\"invalid-mark\">"}, -1, -1, false},
        {"index at the last line", {"<html>", "<p>"}, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::StringList l(c.lines);
        EXPECT_EQ(InsertDiagramInvalidMark(l, c.index), c.inserted);
        if (c.inserted) {
            EXPECT_TRUE(l[c.expectAt].startsWith("<div id=\"inv-wrapper\"><h1 id=\"invalid-mark\""));
            EXPECT_TRUE(l[c.expectAt].contains("The diagram/matrix is invalid"));
            EXPECT_EQ(l.count(), c.lines.size() + 1);
        } else {
            EXPECT_EQ(l.count(), c.lines.size());
        }
    }
    const QString dir = Folder("invalid");
    const QString page = Write(dir + "/p.html", "\xEF\xBB\xBF<html>\r\n<body>\r\n</body>\r\n</html>\r\n");
    EXPECT_TRUE(MarkDiagramFileInvalid(page));
    EXPECT_FALSE(MarkDiagramFileInvalid(page));
    const QByteArray bytes = twtest::readFile(page);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<html>")) << "saved in its own encoding";
    EXPECT_EQ(bytes.count("invalid-mark"), 1);
    EXPECT_FALSE(MarkDiagramFileInvalid(dir + "/none.html"));
}

TEST(FlowchartLinks, LineNumbersToTheSource)
{
    const QString dir = Folder("links");
    const QString dot = Write(dir + "/f.dot",
                              "digraph G {\n"
                              "comment=\"flowchart\";\n"
                              "  n1 [URL=\"#00000005#00000042#LINE_00000057#stmt\", label=\"x\"];\n"
                              "  n2 [URL=\"#0000000x#00000042#LINE_00000057#bad\"];\n"
                              "}\n");
    TSourceLines source(true);
    for (int i = 1; i <= 60; ++i)
        source.AddLine(QStringLiteral("line %1").arg(i), i < 50 ? i : i + 10);
    FixDotLineNumbers(dot, &source, nullptr);
    const QString once = QString::fromUtf8(twtest::readFile(dot));
    EXPECT_TRUE(once.contains("comment=\"flowchart (Line numbers processed)\";"));
    EXPECT_TRUE(once.contains("  n1 [URL=\"#00000005#00000042#LINE_00000050#stmt\", label=\"x\"];"));
    EXPECT_TRUE(once.contains("#0000000x#00000042#LINE_00000057#bad")) << "unreadable fields stay";
    FixDotLineNumbers(dot, &source, nullptr);
    EXPECT_EQ(QString::fromUtf8(twtest::readFile(dot)), once) << "a converted file is left alone";
}

TEST(RendererOutput, Repairs)
{
    rtl::StringList svg(QStringList{"<g id=\"node1\">", "<title>a</title>", "<g id=\"a_node1\"><a xlink:title=\"full text\">",
                                    "<a xlink:href=\"x\" xlink:title=\" \">", "</g>"});
    RepairSvgTooltips(svg);
    EXPECT_EQ(svg.toQStringList(),
              (QStringList{"<g id=\"node1\">", "", "<g id=\"a_node1\"><a >",
                           "<title  style=\"white-space:pre;\"><pre>full text</pre></title>", "<a xlink:href=\"x\" >", "</g>"}));

    rtl::StringList vdx(QStringList{"<VisioDocument>", "<x/>", "<!--<Font>Arial</Font>-->", "<!--<FaceNames>F</FaceNames>-->",
                                    "<!--<Font>late</Font>-->"});
    RepairVisioFonts(vdx);
    EXPECT_EQ(vdx.toQStringList(), (QStringList{"<VisioDocument>", "<FaceNames>F</FaceNames>", "<x/>", "<Font>Arial</Font>",
                                                "<!--<Font>late</Font>-->"}));

    EXPECT_EQ(StripDotLinks("digraph G { a [label=\"URL=x\", URL=\"a.html\", tooltip=\"t\"]; edge [edgeURL=u,headhref=\"h\"];"
                            " URL=\"g\"; b -> c [labeltooltip=<<b>x</b>>] }"),
              "digraph G { a [label=\"URL=x\", ]; edge []; b -> c [] }");
}

TEST(SharedProcs, StringListFiles)
{
    const QString dir = Folder("lists");
    TEncodedStringList lines(QStringList{"<html>", "Grüße", ""});
    SaveStringsCheckedEnc(lines, dir + "/b.html", &TEncoding::UTF8());
    EXPECT_TRUE(twtest::readFile(dir + "/b.html").startsWith("\xEF\xBB\xBF<html>\r\nGr\xC3\xBC\xC3\x9F" "e\r\n\r\n"));
    TEncodedStringList back;
    LoadStringsRetrying(back, dir + "/b.html");
    EXPECT_TRUE(back.writeBOM()) << "the mark is kept for the save back";
    EXPECT_EQ(back.toQStringList(), lines.toQStringList());
    EXPECT_THROW(LoadStringsRetrying(back, dir + "/none.txt"), rtl::EFileError);
    // A failed save asks Retry or Ignore; the headless answer is Ignore, which raises.
    SetFileRetryDelays(0, 0);
    EXPECT_THROW(SaveStringsWithPromptOwnEnc(back, dir + "/no/such/folder/x.html"), rtl::EFileError);
    SetFileRetryDelays(-1, -1);

    TCallTreeLocalOptions ct;
    ct.ShowHeader = true;
    ct.ShowLegend = true;
    ct.ExcludedObjects = "A,<B>";
    ct.CallLevel = 3;
    EXPECT_EQ(ct.ToSettingsText(),
              "<!--ShowHeader=yes-->\r\n<!--DataFlow=no-->\r\n<!--IncludeSystemObjects=no-->\r\n<!--ShowLegend=yes-->\r\n"
              "<!--CallLevel=3-->\r\n<!--Relations=0-->\r\n<!--ExcludedObjects=A,&lt;B&gt;-->\r\n<!--LayoutType=0-->\r\n");
}
