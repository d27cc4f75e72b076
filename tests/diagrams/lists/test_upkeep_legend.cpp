// Diagram pages moved aside before scripts are analysed again, the parser
// status legend page, and the page helpers of the list frames.
#include "ListsFixture.h"

#include "common/DiagramKeys.h"
#include "diagrams/lists/DiagramPageHelpers.h"
#include "diagrams/lists/DiagramReanalysis.h"
#include "diagrams/lists/DiagramRows.h"
#include "diagrams/render/DiagramLegend.h"
#include "diagrams/lists/ParserStatusLegend.h"
#include "project/model/ProjectTree.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

using namespace tw;
using listfix::Project;

namespace {

QString key(const QString& name) { return DiagramFileKey(name); }

} // namespace

TEST(Reanalysis, CallTreePagesMoveToTempOrAreDroppedWhenTempHasThem)
{
    Project p(QStringLiteral("re-move"));
    const QString a = key(QStringLiteral("PKG.A")), b = key(QStringLiteral("PKG.B"));
    listfix::diagramPage(CallTreeFolder, a + QStringLiteral(".html"), a + QStringLiteral(".gif"));
    listfix::writeFile(CallTreeFolder + a + QStringLiteral("_l.png"), "legend");
    listfix::diagramPage(CallTreeFolder, b + QStringLiteral(".html"), b + QStringLiteral(".gif"));
    listfix::writeFile(CallTreeTempFolder + b + QStringLiteral(".html"), "previous");

    MoveCallTreePageToTemp(QStringLiteral("PKG.A"));
    MoveCallTreePageToTemp(QStringLiteral("PKG.B"));
    for (const QString& f : {a + QStringLiteral(".html"), a + QStringLiteral(".gif"), a + QStringLiteral("_l.png"),
                             b + QStringLiteral(".html"), b + QStringLiteral(".gif")})
        EXPECT_FALSE(QFileInfo::exists(CallTreeFolder + f)) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(CallTreeTempFolder + a + QStringLiteral(".gif")));
    EXPECT_TRUE(QFileInfo::exists(CallTreeTempFolder + a + QStringLiteral("_l.png")));
    EXPECT_EQ(twtest::readText(CallTreeTempFolder + b + QStringLiteral(".html")), QStringLiteral("previous"));
    EXPECT_FALSE(QFileInfo::exists(CallTreeTempFolder + b + QStringLiteral(".gif")));
}

TEST(Reanalysis, ResetClearsTheCallTreeFlagsOfEveryScriptReached)
{
    Project p(QStringLiteral("re-reset"));
    TSQLItem* main = p.script(QStringLiteral("main.prc"));
    TSQLItem* lib = p.script(QStringLiteral("lib.pkb"));
    TSQLItem* other = p.script(QStringLiteral("other.prc"));
    p.edge(main->CodeID(), QStringLiteral("NO_PACKAGE.MAIN"), QStringLiteral("LIB.P"), lib->CodeID());
    p.edge(lib->CodeID(), QStringLiteral("LIB.P"), QStringLiteral("LIB.Q"), lib->CodeID());
    for (TSQLItem* s : {main, lib, other}) {
        s->SetCallTreeGenerated(true);
        s->SetCallTreeHaveInvalid(true);
    }
    const QString m = key(QStringLiteral("NO_PACKAGE.MAIN"));
    listfix::diagramPage(CallTreeFolder, m + QStringLiteral(".html"), m + QStringLiteral(".gif"));

    ResetCallTreesOfScript(p.t.get(), main->CodeID());
    EXPECT_TRUE(QFileInfo::exists(CallTreeTempFolder + m + QStringLiteral(".html")));
    for (TSQLItem* s : {main, lib}) {
        EXPECT_FALSE(s->CallTreeGenerated());
        EXPECT_FALSE(s->CallTreeHaveInvalid());
    }
    EXPECT_TRUE(other->CallTreeGenerated());
    EXPECT_TRUE(other->CallTreeHaveInvalid());
}

TEST(Reanalysis, Crud2PagesOfTheScriptsTablesMoveToTemp)
{
    Project p(QStringLiteral("re-crud2"));
    const int s = p.script(QStringLiteral("s.pkb"))->CodeID();
    const int other = p.script(QStringLiteral("o.pkb"))->CodeID();
    p.edge(s, QStringLiteral("PKG.P"), QStringLiteral("<table>.EMP"), 0, 0, 1);
    p.edge(s, QStringLiteral("PKG.P"), QStringLiteral("<table>.DEPT"), 0, 0, 1);
    p.edge(other, QStringLiteral("PKG.X"), QStringLiteral("<table>.BONUS"), 0, 0, 1);
    const QString emp = key(QStringLiteral("<table>.EMP")) + QStringLiteral(".html");
    const QString dept = key(QStringLiteral("<table>.DEPT")) + QStringLiteral(".html");
    const QString bonus = key(QStringLiteral("<table>.BONUS")) + QStringLiteral(".html");
    for (const QString& f : {emp, dept, bonus})
        listfix::writeFile(CRUD2Folder + f, "page");
    listfix::writeFile(CRUD2TempFolder + dept, "previous");

    MoveCRUD2PagesOfScriptToTemp(p.db(), 0, s);
    EXPECT_FALSE(QFileInfo::exists(CRUD2Folder + emp));
    EXPECT_EQ(twtest::readText(CRUD2TempFolder + emp), QStringLiteral("page"));
    EXPECT_FALSE(QFileInfo::exists(CRUD2Folder + dept));
    EXPECT_EQ(twtest::readText(CRUD2TempFolder + dept), QStringLiteral("previous"));
    EXPECT_TRUE(QFileInfo::exists(CRUD2Folder + bonus));
    EXPECT_FALSE(QFileInfo::exists(CRUD2TempFolder + bonus));
}

TEST(Reanalysis, OutdatedFlagsLookIntoTempWhenThePageMovedThere)
{
    Project p(QStringLiteral("re-flags"));
    TSQLItem* s = p.script(QStringLiteral("s.pkb"));
    p.flowchart(s->CodeID(), QString(), QStringLiteral("P"), QStringLiteral("p.html"));
    listfix::diagramPage(FlowchartTempFolder, QStringLiteral("p.html"), QStringLiteral("p.gif"), true);
    p.t->SetState(tsSaved);
    UpdateFlowchartHaveInvalid(p.t.get(), p.nodeOf(s));
    EXPECT_TRUE(s->FlowchartHaveInvalid());
    EXPECT_EQ(p.t->State(), tsDirty);
    // The work folder's own page comes first.
    listfix::diagramPage(FlowchartFolder, QStringLiteral("p.html"), QStringLiteral("p.gif"), false);
    UpdateFlowchartHaveInvalid(p.t.get(), p.nodeOf(s));
    EXPECT_FALSE(s->FlowchartHaveInvalid());
}

TEST(LegendPage, ArrowUnderTheFlagOfTheDiagramKindAndImagesOnce)
{
    Project p(QStringLiteral("legend"));
    TmpFolder = p.dir + QStringLiteral("/Tmp/");
    struct Case {
        int arrow;
        int cell; // -1: none
    } cases[] = {{6, 6}, {0, 0}, {7, -1}, {-1, -1}};
    for (const Case& c : cases) {
        const QString path = MakeParserStatusLegendPage(QStringLiteral("no_calltree_generated.html"),
                                                        QStringLiteral("No call tree yet.<br>Draw it./Нет/"), c.arrow);
        EXPECT_EQ(path, QDir(TmpFolder).filePath(QStringLiteral("no_calltree_generated.html")));
        const QStringList lines = twtest::readText(path).split(QStringLiteral("\r\n"));
        QList<int> arrows;
        int cell = -1;
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("    <td align=\"center\">"))) {
                ++cell;
                if (l.contains(QLatin1String("arrowtop.png")))
                    arrows << cell;
            }
        EXPECT_EQ(cell, 6);
        EXPECT_EQ(arrows, c.cell < 0 ? QList<int>{} : QList<int>{c.cell}) << c.arrow;
        EXPECT_EQ(twtest::readText(path).count(QLatin1String("No call tree yet.<br>Draw it.")), 3);
    }
    for (const char* image : {"arrowtop", "corner", "linehor", "linever", "rbblack", "rbred"})
        EXPECT_FALSE(QImage(TmpFolder + QLatin1String(image) + QStringLiteral(".png")).isNull()) << image;
    // Present images are not extracted again: no data file is opened.
    setDataFileOpener(nullptr);
    setDataFileName(p.dir + QStringLiteral("/no-such-data-file"));
    EXPECT_NO_THROW(MakeParserStatusLegendPage(QStringLiteral("x.html"), QStringLiteral("x"), 5));
    QFile::remove(TmpFolder + QStringLiteral("rbred.png"));
    EXPECT_THROW(MakeParserStatusLegendPage(QStringLiteral("x.html"), QStringLiteral("x"), 5), std::exception);
}

TEST(PageHelpers, BrowserLocationsAndFileNames)
{
    struct Case {
        const char* url;
        const char* file;
    } cases[] = {
        {"file:///C:/Work/Page.html#LINE_12", "C:\\Work\\Page.html"},
        {"FILE:///C:/Work/Page.html", "FILE:\\\\\\C:\\Work\\Page.html"},
        {"file:///tmp/My%20Page.HTML#x", "tmp\\My Page.HTML"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowserUrlToFileName(QString::fromLatin1(c.url)), QString::fromLatin1(c.file)) << c.url;
    EXPECT_EQ(ExtractFileNameAnySeparator(QStringLiteral("a/b\\c.gif")), QStringLiteral("c.gif"));
    EXPECT_EQ(ExtractFileNameAnySeparator(QStringLiteral("c.gif")), QStringLiteral("c.gif"));
}

TEST(PageHelpers, CallTreePageNamesPreferTheNumberedPage)
{
    Project p(QStringLiteral("ct-names"));
    const QString numbered = NumberedDiagramFileName(QStringLiteral("PKG.P"), 4) + QStringLiteral(".html");
    const QString plain = NameHashKey(QStringLiteral("PKG.P"), false) + QStringLiteral(".html");
    EXPECT_EQ(CallTreePageFileName(QStringLiteral("PKG.P"), 4), numbered);
    listfix::writeFile(CallTreeFolder + plain, "old page");
    EXPECT_EQ(CallTreePageFileName(QStringLiteral("PKG.P"), 4), plain);
    EXPECT_EQ(CallTreePageFileName(QStringLiteral("PKG.P"), -1),
              NumberedDiagramFileName(QStringLiteral("PKG.P"), -1) + QStringLiteral(".html"));
    listfix::writeFile(CallTreeFolder + numbered, "new page");
    EXPECT_EQ(CallTreePageFileName(QStringLiteral("PKG.P"), 4), numbered);
}

TEST(PageHelpers, CrudPageForAnOutsideBrowser)
{
    Project p(QStringLiteral("crud-copy"));
    const QString src = p.dir + QStringLiteral("/src/"), dst = p.dir + QStringLiteral("/dst/");
    listfix::writeFile(src + QStringLiteral("m.png"), "png");
    listfix::writeFile(src + QStringLiteral("sub/pic.png"), "png");
    listfix::writeFile(src + QStringLiteral("page.html"),
                       "<html><body>\n<a href=\"x.html\">X</a> <img src=\"m.png\">\n<img src=\"sub/pic.png\">\n"
                       "<map name=\"m\">\n<area href=\"y\">\n");
    QDir().mkpath(dst);
    SaveCRUDPageForExternalView(src + QStringLiteral("page.html"), dst + QStringLiteral("page.html"));
    const QString out = twtest::readText(dst + QStringLiteral("page.html"));
    EXPECT_TRUE(out.contains(QLatin1String("<span style=\"color: #0000FF; text-decoration: none;\">X</span>")));
    EXPECT_FALSE(out.contains(QLatin1String("<map")));
    const QStringList lines = out.trimmed().split(QRegularExpression(QStringLiteral("[\r\n]+")));
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{QStringLiteral("</body>"), QStringLiteral("</html>")}));
    EXPECT_TRUE(QFileInfo::exists(dst + QStringLiteral("m.png")));
    EXPECT_FALSE(QFileInfo::exists(dst + QStringLiteral("sub/pic.png")));
    EXPECT_FALSE(QFileInfo::exists(dst + QStringLiteral("pic.png")));
}

TEST(PageHelpers, SvgToPngInAPrivateFolderLeavesOnlyThePicture)
{
    Project p(QStringLiteral("svg-png"));
    const QString tmp = p.dir + QStringLiteral("/tmp/");
    QDir().mkpath(tmp);
    const QString svg = twtest::sourceDir() + QStringLiteral("/tests/diagrams/lists/fixtures/ab.svg");
    // A file of the same name already there is not overwritten.
    listfix::writeFile(tmp + QStringLiteral("ab.png"), "someone else's");
    QString png;
    ASSERT_TRUE(ConvertSvgToPng(svg, tmp, png));
    EXPECT_NE(png, tmp + QStringLiteral("ab.png"));
    EXPECT_EQ(twtest::readText(tmp + QStringLiteral("ab.png")), QStringLiteral("someone else's"));
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 40);
    QStringList left = QDir(tmp).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("ab.png"), QFileInfo(png).fileName()}));
    QString none;
    EXPECT_FALSE(ConvertSvgToPng(tmp + QStringLiteral("missing.svg"), tmp, none));
}
