#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/DiagramPages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

using namespace tw;

namespace {

QString freshDir(const QString& name)
{
    const QString dir = twtest::scratchDir() + "/pages/" + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QStringList sortedLines(const rtl::StringList& l)
{
    QStringList r = l.toQStringList();
    r.sort();
    return r;
}

} // namespace

TEST(DiagramPages, DotCrcMarker)
{
    const QString dir = freshDir("crc");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/none.html"), 0);

    writeFile(dir + "/ok.html", "<!--DOTCRC//3380677981//ENDOFCRC-->\r\n<!--IMGFILE//k.png//ENDIMGFILE-->\r\n");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/ok.html"), 3380677981);
    writeFile(dir + "/max.html", "<!--DOTCRC//4294967295//ENDOFCRC-->");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/max.html"), qint64(0xFFFFFFFFu));
    writeFile(dir + "/wide.html", "<!--DOTCRC//4294967297//ENDOFCRC-->");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/wide.html"), 1);

    // A marker beyond the first 200 bytes, no marker, no number: all -1.
    writeFile(dir + "/late.html", QByteArray(201, ' ') + "<!--DOTCRC//5//ENDOFCRC-->");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/late.html"), -1);
    writeFile(dir + "/cut.html", QByteArray(180, ' ') + "<!--DOTCRC//5//ENDOFCRC-->");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/cut.html"), -1);
    writeFile(dir + "/nomark.html", "<html></html>");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/nomark.html"), -1);
    writeFile(dir + "/bad.html", "<!--DOTCRC//12x//ENDOFCRC-->");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/bad.html"), -1);
    writeFile(dir + "/empty.html", "");
    EXPECT_EQ(ReadDiagramDotCRC(dir + "/empty.html"), -1);
}

TEST(DiagramPages, ImageNameFormatAndLargeImage)
{
    const QString dir = freshDir("image");
    const QString page = dir + "/k1.html";
    // No page: the page's name with .gif.
    EXPECT_EQ(ReadDiagramImageName(page), "k1.gif");
    EXPECT_EQ(DiagramImageFileExt(page), ".gif");

    writeFile(page, "<!--DOTCRC//1//ENDOFCRC-->\r\n<!--IMGFILE//k1.svg//ENDIMGFILE-->\r\n<img src=\"k1.svg\">");
    // Named but not beside the page.
    EXPECT_EQ(ReadDiagramImageName(page), "k1.gif");
    writeFile(dir + "/k1.svg", "<svg/>");
    bool large = true;
    EXPECT_EQ(ReadDiagramImageName(page, &large), "k1.svg");
    EXPECT_FALSE(large);
    EXPECT_EQ(DiagramImagePath(page), dir + "/k1.svg");
    EXPECT_EQ(DiagramImageFormat(page), 3);
    EXPECT_EQ(DiagramImageFileExt(page), ".svg");

    // A big page names its large image near the end.
    writeFile(page, "<!--DOTCRC//1//ENDOFCRC-->\r\n<!--IMGFILE//k1.JPEG//ENDIMGFILE-->\r\n" + QByteArray(3000, 'x') +
                        "<a href=\"K1_L.PNG\">large</a>");
    writeFile(dir + "/k1.JPEG", "j");
    EXPECT_EQ(ReadDiagramImageName(page, &large), "k1.JPEG");
    EXPECT_TRUE(large);
    EXPECT_EQ(DiagramImageFormat(page), 1);
    EXPECT_EQ(DiagramImageFileExt(page), ".JPEG");

    // A name with a folder in it is never followed out of the page's folder.
    QDir().mkpath(dir + "/sub");
    writeFile(dir + "/sub/x.png", "p");
    writeFile(page, "<!--IMGFILE//sub/x.png//ENDIMGFILE-->");
    EXPECT_EQ(ReadDiagramImageName(page), "k1.gif");
    writeFile(page, "<!--IMGFILE//../image/k1.svg//ENDIMGFILE-->");
    EXPECT_EQ(ReadDiagramImageName(page), "k1.gif");
    writeFile(page, "<!--IMGFILE//k1.jpg//ENDIMGFILE-->");
    writeFile(dir + "/k1.jpg", "j");
    EXPECT_EQ(DiagramImageFormat(page), 0);

    EXPECT_EQ(LargeImageFileName(dir + "/k1.svg"), dir + "/k1_l.png");
    EXPECT_EQ(LargeImageFileName("k1.dot"), "k1_l.png");
}

TEST(DiagramPages, TypeProjectAndAuthorMarkers)
{
    rtl::StringList page(QStringList{"<html>", "<!--IMGTYPE//2//ENDIMGTYPE-->"});
    EXPECT_EQ(ReadDiagramImageType(page), 2);
    EXPECT_EQ(ReadDiagramImageType(rtl::StringList(QStringList{"<!--IMGTYPE//png//ENDIMGTYPE-->"})), 0);
    EXPECT_EQ(ReadDiagramImageType(rtl::StringList()), 0);

    const QString dir = freshDir("report");
    writeFile(dir + "/r.html", "<!--PROJECTNAME//Billing 2//PROJECTNAME-->\r\n" + QByteArray(5000, ' ') +
                                   "<!--AUTHOR//J. Smith//AUTHOR-->");
    EXPECT_EQ(ReadReportProjectName(dir + "/r.html"), "Billing 2");
    EXPECT_EQ(ReadReportAuthor(dir + "/r.html"), "J. Smith");
    EXPECT_EQ(ReadReportProjectName(dir + "/none.html"), "");
    EXPECT_EQ(ReadReportAuthor(dir + "/none.html"), "");
    writeFile(dir + "/late.html", QByteArray(1200, ' ') + "<!--PROJECTNAME//P//PROJECTNAME-->");
    EXPECT_EQ(ReadReportProjectName(dir + "/late.html"), "");
}

TEST(DiagramPages, CallTreePageFilesAndOtherFormats)
{
    const QString dir = freshDir("calltree");
    const QString page = dir + "/root.html";
    rtl::StringList files;
    QString legend = "stale";
    ListCallTreePageFiles(page, files, legend);
    EXPECT_EQ(files.count(), 0);
    EXPECT_EQ(legend, "");

    writeFile(page,
              "<!--IMGTYPE//2//ENDIMGTYPE-->\r\n"
              "<a href=\"javascript:void(0)\" onclick=\"show_call_tree(this, 'aa.png', 'PKG.A', 'leg.html');\">A</a>\r\n"
              "<a href=\"javascript:\" onclick=\"show_call_tree(this, '../outside/bb.png', 'B', '../x.html');\">B</a>\r\n"
              "<a href=\"javascript:\" onclick=\"show_call_tree(this, 'cc.png', 'C', 'leg.html');\">C</a>\r\n");
    for (const char* f : {"aa.html", "aa.png", "aa.map", "aa.dot", "aab.png", "cc.png", "leg.html", "other.png"})
        writeFile(dir + "/" + f, "x");
    QDir().mkpath(dir + "/aa.folder");

    int format = -1;
    ListCallTreePageFiles(page, files, legend, &format);
    EXPECT_EQ(format, 2);
    EXPECT_EQ(sortedLines(files), QStringList({"aa.dot", "aa.html", "aa.map", "aa.png", "cc.png"}));
    EXPECT_EQ(legend, "leg.html");

    // PNG pages get .gif and .jpeg variants, never a second .png one; then the legend.
    ListDiagramFiles(page, files, true);
    QStringList got = files.toQStringList();
    EXPECT_EQ(got.size(), 5 + 5 * 2 + 1);
    EXPECT_EQ(got.last(), "leg.html");
    EXPECT_TRUE(got.contains("aa.gif"));
    EXPECT_TRUE(got.contains("aa.jpeg"));
    EXPECT_TRUE(got.contains("cc.jpeg"));
    EXPECT_EQ(got.count("aa.png"), 1);
    for (const QString& f : got)
        EXPECT_FALSE(f.contains('/')) << f.toStdString();

    ListDiagramFiles(page, files, false);
    EXPECT_EQ(files.count(), 6);
}

TEST(DiagramPages, ImageMapExtraction)
{
    const QString dir = freshDir("map");
    writeFile(dir + "/k.cmapx", "junk\r\n  <map id=\"G\" name=\"G\">  \r\n<area shape=\"rect\" href=\"a\"/>\r\n"
                                "<area shape=\"rect\" href=\"b\"/>\r\n</map>\r\ntrailer\r\n");
    ExtractImageMapFile(dir + "/k.cmapx", dir + "/k.map", "<map id=\"G\" name=\"G\">");
    EXPECT_EQ(twtest::readFile(dir + "/k.map"), QByteArray("<area shape=\"rect\" href=\"a\"/>\r\n"
                                                           "<area shape=\"rect\" href=\"b\"/>\r\n"));
    ExtractImageMapFile(dir + "/k.cmapx", dir + "/none.map", "<map id=\"X\">");
    EXPECT_EQ(twtest::readFile(dir + "/none.map"), QByteArray());
    EXPECT_THROW(ExtractImageMapFile(dir + "/missing", dir + "/m.map", "<map>"), std::exception);
}
